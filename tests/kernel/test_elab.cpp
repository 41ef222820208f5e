// Elaboration: instances, generate scopes, generic and port maps, element, slice and
// constant actuals, paths, lookup and elaboration errors.
#include <cstring>
#include <new>

#include "kernel_fixture.h"

namespace {

using namespace kt;
using tarn::Sim;

// Component "leaf": generic N (INTEGER, default 4), generic INIT (vector, default "01"),
// ports D (in, N elements) and Q (out, N elements); Q follows D.
class Leaf : public Tarn__s6 {
public:
    Tarn__s4 n;
    Tarn__s4 init;
    Tarn__s1 d{nullptr};
    Tarn__s1 q{nullptr};
    // Builds just the generics. The ports wait for constructPorts, because their range comes from
    // N, and N may be set between the factory call and that point.
    explicit Leaf(const char* name) : Tarn__s6(false, name, "leaf", "rtl", nullptr, TARN_REGION_ARCH, 0) {
        int four = 4;
        // n and init already exist as default-constructed members, so they are built again in
        // place. This keeps their addresses, which addVar registers with the region.
        new (&n) Tarn__s4("n", reinterpret_cast<char*>(&four), TarnStandardPkg::Integer, false);
        addVar(&n);
        const char bits[2] = {L0, L1};
        new (&init) Tarn__s4("init", bits, MKConstr(0, 1, 1), Types::get().logicVec, false);
        addVar(&init);
    }
    int width() const {
        int w;
        std::memcpy(&w, n.value, 4);
        return w;
    }
    // Sizes both ports as (N - 1 downto 0), so N = 4 gives (3 downto 0) with the leftmost element
    // at position 0. The range is taken from N once, here, so GMleaf has to run first.
    void constructPorts() override {
        int w = width();
        d.initialize("d", Types::get().logicVec, MKConstr(w - 1, 0, -1), this, TARN_SIG_IN, nullptr, true);
        d.setDefaultValue(nullptr);
        q.initialize("q", Types::get().logicVec, MKConstr(w - 1, 0, -1), this, TARN_SIG_OUT, nullptr, true);
        q.setDefaultValue(nullptr);
        setInterfaceConstructed();
    }
    // The process is sensitive to d and drives q. It reads d.value when it runs rather than when
    // it is made, so it sees the storage the port has after all connections are done.
    void vhdlArchImplement() override {
        new Proc(":10", this, {&d}, {&q}, [this](Proc* p) {
            std::memcpy(p->drv[0]->value, d.value, static_cast<std::size_t>(d.length()));
            p->drv[0]->__f26();
        });
    }
};

// Counts calls of IFleaf over the whole program run; IFnone leaves it alone. A test that checks it
// has to reset it first.
int factoryCalls = 0;
Tarn__s6* IFleaf(Tarn__s6*, const char* name, int, va_list) {
    ++factoryCalls;
    return new Leaf(name);
}
Tarn__s6* IFnone(Tarn__s6*, const char*, int, va_list) { return nullptr; }

// Items: N as the address of an INTEGER (or null), INIT as (bytes, range) or (null, null).
void GMleaf(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    // count is the number of generics, not of variadic arguments. N takes one pointer and INIT
    // two, so a count of 2 goes with three pointers, read strictly in this order.
    const char* nv = count > 0 ? va_arg(items, const char*) : nullptr;
    int four = 4;
    child->setGeneric("N", nv ? nv : reinterpret_cast<const char*>(&four), TarnStandardPkg::Integer);
    const char* iv = nullptr;
    TarnConstraints* ir = nullptr;
    if (count > 1) {
        iv = va_arg(items, const char*);
        ir = va_arg(items, TarnConstraints*);
    }
    static const char bits[2] = {L0, L1};
    // Without bytes for INIT, value and range are replaced together, so a range passed beside a
    // null value is ignored and the two cannot disagree in length.
    if (!iv) {
        iv = bits;
        ir = MKConstrArr(1, 0, 1, 1);
    }
    child->setGeneric("INIT", iv, ir, Types::get().logicVec);
}

// Here count is the number of (formal, actual) pairs, so "D", d, "Q", q goes with 2. A null actual
// is passed on to connectSig and leaves that port open.
void PMleaf(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    for (int i = 0; i < count; ++i) {
        const char* formal = va_arg(items, const char*);
        Tarn__s1* actual = va_arg(items, Tarn__s1*);
        child->connectSig(formal, actual, nullptr, nullptr);
    }
}

// Instance of leaf with N = width and the given port actuals.
Leaf* place(TarnConfigDecl* c, Tarn__s6* parent, const char* label, int width, Tarn__s1* d,
            Tarn__s1* q, TarnIFFunc f = IFleaf) {
    // Each step needs the one before: setGeneric settles N, constructPorts sizes the ports from
    // it, connectSig finds these ports by name, and then the process is made. A null from the
    // factory ends the work at once.
    auto* child = static_cast<Leaf*>(c->instantiate(parent, label, "leaf", f, 0));
    if (!child) return nullptr;
    c->setGeneric(parent, child, GMleaf, 2, reinterpret_cast<const char*>(&width), nullptr, nullptr);
    child->constructPorts();
    c->connectSig(parent, child, PMleaf, 2, "D", d, "Q", q);
    child->vhdlArchImplement();
    c->architectureInstantiate(child);
    return child;
}

std::size_t childCount(Tarn__s6* r) {
    std::size_t n = 0;
    for (Tarn__s6* x : Sim::regions()) n += x->parent() == r;
    return n;
}

// Fixture that elaborates one architecture named top under a fresh root. Both pointers stay set
// after elaborate, so a test can inspect the design and attach more processes to it.
class Elab : public KernelTest {
protected:
    Root* root = nullptr;
    Arch* top = nullptr;
    // impl declares the signals and processes of top, inst places its children. impl runs first,
    // so signals it stores through captured pointers are ready as actuals in inst. An error thrown
    // in inst passes out to the test.
    void elaborate(std::function<void(Arch*)> impl, std::function<void(Arch*, TarnConfigDecl*)> inst) {
        root = new Root;
        top = new Arch("top");
        top->implement = std::move(impl);
        top->instantiate = std::move(inst);
        root->build = [this](TarnConfigDecl* c, Tarn__s6* r) {
            top->constructPorts();
            top->checkTopLevelPortsConstrainted();
            top->vhdlArchImplement();
            top->architectureInstantiate(c);
            // top joins the root only after its children are placed. Errors raised while placing
            // them still name paths such as /top/u, as ErrorsNameTheCulprit expects.
            r->addChild(top);
        };
        Sim::elaborate(root);
    }
};

TEST_F(Elab, ForGenerateElementActualsAndPaths) {
    Tarn__s1 *a = nullptr, *b = nullptr;
    elaborate(
        [&](Arch* t) {
            a = vec("a", t, 4);
            b = vec("b", t, 4);
        },
        [&](Arch* t, TarnConfigDecl* c) {
            for (int i = 3; i != -1; --i) {  // g: for i in 3 downto 0
                c->enterBlock("g", i);
                // Index i of (3 downto 0) is position 3 - i, so g(2) gets position 1 of a and b.
                // Both aliases end with this pass of the loop, so a bound port must refer to the
                // storage of a and b, not to the alias object.
                Tarn__s1 da(a, nullptr, 3 - i, 3 - i, Types::get().logic);
                Tarn__s1 qb(b, nullptr, 3 - i, 3 - i, Types::get().logic);
                place(c, t, "u", 1, &da, &qb);
                c->exitBlock("g", i);
            }
            // The loop ends when i equals one past the upper bound, -1 + 1 = 0, which holds at
            // once. The body never runs, so childCount stays at 4 and /top/e(0) does not exist.
            for (int i = 0; i != -1 + 1; ++i) {  // e: for i in 0 to -1 (null range)
                c->enterBlock("e", i);
                place(c, t, "u", 1, a, b);
                c->exitBlock("e", i);
            }
        });
    EXPECT_EQ(Sim::top(), top);
    ASSERT_EQ(childCount(top), 4u);
    Tarn__s1* q2 = Sim::findSignal("/top/g(2)/u/q");
    ASSERT_NE(q2, nullptr);
    EXPECT_EQ(Sim::findSignal("G(2)/U/Q"), q2);
    EXPECT_EQ(Sim::signalPath(q2), "/top/g(2)/u/q");
    EXPECT_EQ(q2->value, b->value + 1);  // element 2 of (3 downto 0) is at position 1
    EXPECT_NE(Sim::findRegion("/top/g(0)/u"), nullptr);
    EXPECT_EQ(Sim::findSignal("/top/e(0)/u/q"), nullptr);
    // The port adds no delta: b follows a one delta after a changes.
    Proc* drv = new Proc(":drv", top, {}, {a}, nullptr);
    // Lets the activity of time 0 settle, so that the deltas counted from d0 belong to the new
    // pattern alone.
    Sim::runUntil(1 * ns);
    const char pattern[4] = {L1, L0, L1, L1};
    std::memcpy(drv->drv[0]->value, pattern, 4);
    drv->drv[0]->__f25();
    unsigned long long d0 = Sim::deltaCount();
    Sim::runUntil(2 * ns);
    EXPECT_EQ(std::memcmp(b->value, pattern, 4), 0);
    EXPECT_EQ(Sim::deltaCount() - d0, 2u);  // a, then b
}

TEST_F(Elab, SliceActualConstantActualAndOpenPort) {
    Tarn__s1 *a = nullptr, *b = nullptr, *c1 = nullptr;
    Leaf *k = nullptr, *o = nullptr;
    elaborate(
        [&](Arch* t) {
            a = vec("a", t, 4);
            b = vec("b", t, 2);
            c1 = vec("c", t, 2);
        },
        [&](Arch* t, TarnConfigDecl* c) {
            {
                Tarn__s1 sl(a, nullptr, 1, 2, Types::get().logicVec);  // a(2 downto 1)
                place(c, t, "s", 2, &sl, b);
            }
            const char one[2] = {L1, L0};
            // A constant actual is a signal of its own that starts as '1', '0' and has no process
            // driving it. It is made with new, so it outlives this callback, as the design needs
            // it during the run.
            auto* cd = new Tarn__s1("constDriverFor_D", Types::get().logicVec, MKConstr(0, 1, 1), t,
                                    TARN_SIG_CONSTDRIVER, one, true);
            k = place(c, t, "k", 2, cd, c1);
            o = place(c, t, "o", 2, nullptr, nullptr);
        });
    Proc* drv = new Proc(":drv", top, {}, {a}, nullptr);
    Sim::runUntil(1 * ns);
    // Positions 1 and 2, which the slice covers, hold '1' and 'Z' between two '0' values, so a
    // slice shifted by one place would show up in b.
    const char pattern[4] = {L0, L1, Z, L0};
    std::memcpy(drv->drv[0]->value, pattern, 4);
    drv->drv[0]->__f25();
    Sim::runUntil(2 * ns);
    EXPECT_EQ(b->value[0], L1);
    EXPECT_EQ(b->value[1], Z);
    EXPECT_EQ(c1->value[0], L1);  // from the constant driver
    EXPECT_EQ(c1->value[1], L0);
    EXPECT_EQ(o->q.value[0], U);  // open ports keep their own storage
    EXPECT_NE(o->d.value, a->value);
    EXPECT_NE(k, nullptr);
}

// Ports bound from the bottom up: ports already collapsed onto an instance's port move
// on with it when that port is bound to its actual, over three levels.
TEST_F(Elab, PortsBoundBottomUpShareTheActual) {
    Tarn__s1* s = nullptr;
    Leaf *a = nullptr, *b = nullptr, *k = nullptr;
    elaborate([&](Arch* t) { s = vec("s", t, 2); },
              [&](Arch* t, TarnConfigDecl* c) {
                  int two = 2;
                  // Does the first half of place: the instance, its generics and its ports, but no
                  // connection and no process, so the test can choose the order of the connections
                  // itself.
                  auto open = [&](Tarn__s6* parent, const char* label) {
                      auto* l = static_cast<Leaf*>(c->instantiate(parent, label, "leaf", IFleaf, 0));
                      c->setGeneric(parent, l, GMleaf, 2, reinterpret_cast<const char*>(&two), nullptr,
                                    nullptr);
                      l->constructPorts();
                      return l;
                  };
                  a = open(t, "a");
                  b = open(a, "b");
                  k = place(c, b, "k", 2, &b->d, nullptr);  // k.D onto b.D first,
                  c->connectSig(a, b, PMleaf, 1, "D", &a->d);  // then b.D onto a.D,
                  c->connectSig(t, a, PMleaf, 1, "D", s);      // then a.D onto s
                  // Unlike these two, k got its process inside place, before b.D was bound further
                  // up. Its sensitivity therefore has to follow the port to s; the check of k.Q
                  // below fails if it does not.
                  for (Leaf* l : {b, a}) {
                      l->vhdlArchImplement();
                      c->architectureInstantiate(l);
                  }
              });
    ASSERT_NE(k, nullptr);
    for (Leaf* l : {a, b, k}) EXPECT_EQ(l->d.value, s->value) << l->path();
    Proc* drv = new Proc(":drv", top, {}, {s}, nullptr);
    const char v[2] = {L1, L0};
    std::memcpy(drv->drv[0]->value, v, 2);
    drv->drv[0]->__f25();
    Sim::runFor(1 * ns);
    EXPECT_EQ(k->q.value[0], L1);
    EXPECT_EQ(k->q.value[1], L0);
}

TEST_F(Elab, OutPortsOfTwoInstancesResolveOnOneSignal) {
    Tarn__s1 *x = nullptr, *y = nullptr, *bus = nullptr;
    elaborate(
        [&](Arch* t) {
            x = vec("x", t, 1);
            y = vec("y", t, 1);
            bus = vec("bus", t, 1);
        },
        [&](Arch* t, TarnConfigDecl* c) {
            place(c, t, "u1", 1, x, bus);
            place(c, t, "u2", 1, y, bus);
        });
    Proc* drv = new Proc(":drv", top, {}, {x, y}, nullptr);
    struct Case {
        char x, y, want;
    } cases[] = {{L0, Z, L0}, {Z, L1, L1}, {L0, L1, X}, {Z, Z, Z}};
    // The rows run one after the other on the same design, each writing both drivers. The last row
    // therefore also shows that the 'X' of the row before gives way to 'Z'.
    for (const Case& k : cases) {
        drv->drv[0]->value[0] = k.x;
        drv->drv[0]->__f25();
        drv->drv[1]->value[0] = k.y;
        drv->drv[1]->__f25();
        Sim::runFor(1 * ns);
        EXPECT_EQ(bus->value[0], k.want) << int(k.x) << " " << int(k.y);
    }
}

TEST_F(Elab, NullFactorySkipsAndGenericsMapOrDefault) {
    Leaf *dflt = nullptr, *mapped = nullptr;
    // Starts as a non-null marker that is never dereferenced, so the null check below proves that
    // place returned null.
    Tarn__s6* none = reinterpret_cast<Tarn__s6*>(1);
    elaborate(nullptr, [&](Arch* t, TarnConfigDecl* c) {
        factoryCalls = 0;
        none = place(c, t, "absent", 4, nullptr, nullptr, IFnone);
        // Unmapped: one (null, null) pair per generic keeps the defaults.
        dflt = static_cast<Leaf*>(c->instantiate(t, "dflt", "leaf", IFleaf, 0));
        // A count of 1 makes GMleaf read one null for N and nothing for INIT; both then take their
        // defaults, 4 and two elements.
        c->setGeneric(t, dflt, GMleaf, 1, nullptr);
        const char bits[3] = {L1, L1, L0};
        int eight = 8;
        mapped = static_cast<Leaf*>(c->instantiate(t, "mapped", "leaf", IFleaf, 0));
        c->setGeneric(t, mapped, GMleaf, 2, reinterpret_cast<const char*>(&eight), bits,
                      MKConstr(2, 0, -1));
    });
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(factoryCalls, 2);
    EXPECT_EQ(childCount(top), 2u);
    EXPECT_EQ(dflt->width(), 4);
    EXPECT_EQ(dflt->init.length(), 2);
    // These reads happen after eight and bits have gone out of scope, so the generics must hold
    // their own copies.
    EXPECT_EQ(mapped->width(), 8);
    ASSERT_EQ(mapped->init.length(), 3);
    EXPECT_EQ(mapped->init.range()->left, 2);
    EXPECT_EQ(mapped->init.value[2], L0);
}

TEST_F(Elab, ErrorsNameTheCulprit) {
    struct Case {
        const char* name;
        std::function<void(Arch*, TarnConfigDecl*)> inst;
        const char* msg;
    } cases[] = {
        {"unknown formal",
         [](Arch* t, TarnConfigDecl* c) {
             auto* l = static_cast<Leaf*>(c->instantiate(t, "u", "leaf", IFleaf, 0));
             l->constructPorts();
             c->connectSig(t, l, PMleaf, 1, "NOPE", l);
         },
         "Unknown port NOPE in instance /top/u"},
        {"unknown generic",
         [](Arch* t, TarnConfigDecl* c) {
             auto* l = c->instantiate(t, "u", "leaf", IFleaf, 0);
             l->setGeneric("WIDTH", "x", TarnStandardPkg::Integer);
         },
         "Unknown generic WIDTH in instance /top/u"},
        {"duplicate instance",
         [](Arch* t, TarnConfigDecl* c) {
             c->instantiate(t, "u", "leaf", IFleaf, 0);
             // Names are compared without regard to case, and the message gives the spelling of
             // the second instance.
             c->instantiate(t, "U", "leaf", IFleaf, 0);
         },
         "Duplicate instance name U in /top"},
        {"length mismatch",
         [](Arch* t, TarnConfigDecl* c) {
             auto* l = static_cast<Leaf*>(c->instantiate(t, "u", "leaf", IFleaf, 0));
             l->constructPorts();
             Tarn__s1* s = vec("s", t, 3);
             c->connectSig(t, l, PMleaf, 1, "d", s);
         },
         "Port d of /top/u has 4 elements, its actual s 3"},
    };
    for (const Case& c : cases) {
        // The previous row left elaboration by an exception, so each row starts from a reset
        // simulator.
        Sim::resetAll();
        try {
            elaborate(nullptr, c.inst);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TarnError& e) {
            EXPECT_EQ(std::string(e.message.c_str()), c.msg) << c.name;
        }
    }
}

// A memory has dozens of generics: each is found by its name in any case, the first of
// two with one name takes the value, and one added after a lookup is found as well.
TEST_F(Elab, GenericsOfARegionWithManyAreFoundByName) {
    Leaf* l = nullptr;
    std::vector<Tarn__s4*> g;
    // Keeps each added generic in g, so its index is its order of adding: 0 to 39 for INIT_0 to
    // INIT_39, 40 for the second init_7 and 41 for LATE.
    auto add = [&](const std::string& name) {
        int zero = 0;
        g.push_back(new Tarn__s4(name.c_str(), reinterpret_cast<char*>(&zero), TarnStandardPkg::Integer, false));
        l->addVar(g.back());
    };
    auto value = [](const Tarn__s4* v) {
        int x;
        std::memcpy(&x, v->value, 4);
        return x;
    };
    elaborate(nullptr, [&](Arch* t, TarnConfigDecl* c) {
        l = static_cast<Leaf*>(c->instantiate(t, "mem", "leaf", IFleaf, 0));
        for (int i = 0; i < 40; ++i) add("INIT_" + std::to_string(i));
        add("init_7");
        int five = 5, six = 6, nine = 9, one = 1;
        l->setGeneric("Init_7", reinterpret_cast<const char*>(&five), TarnStandardPkg::Integer);
        l->setGeneric("init_39", reinterpret_cast<const char*>(&six), TarnStandardPkg::Integer);
        l->setGeneric("N", reinterpret_cast<const char*>(&nine), TarnStandardPkg::Integer);
        add("LATE");
        l->setGeneric("late", reinterpret_cast<const char*>(&one), TarnStandardPkg::Integer);
        // INIT_39 is the last of the series, so INIT_40 is one past it. The error is caught inside
        // the callback, which lets elaboration finish and the checks below run.
        try {
            l->setGeneric("INIT_40", reinterpret_cast<const char*>(&one), TarnStandardPkg::Integer);
            ADD_FAILURE() << "no error";
        } catch (const TarnError& e) {
            EXPECT_EQ(std::string(e.message.c_str()), "Unknown generic INIT_40 in instance /top/mem");
        }
    });
    ASSERT_EQ(g.size(), 42u);
    EXPECT_EQ(value(g[7]), 5);
    EXPECT_EQ(value(g[40]), 0);  // the second init_7
    EXPECT_EQ(value(g[39]), 6);
    EXPECT_EQ(value(g[41]), 1);
    EXPECT_EQ(l->width(), 9);
    for (int i : {0, 6, 8, 38}) EXPECT_EQ(value(g[i]), 0) << i;
}

TEST_F(Elab, SameLabelInDifferentGenerateBodiesIsFine) {
    elaborate(nullptr, [](Arch* t, TarnConfigDecl* c) {
        for (int i = 0; i < 2; ++i) {
            c->enterBlock("g", i);
            c->instantiate(t, "u", "leaf", IFleaf, 0);
            c->exitBlock("g", i);
        }
    });
    // Both instances have top itself as parent; the generate index only enters their path, which
    // is why the two u do not clash.
    EXPECT_EQ(childCount(top), 2u);
}

TEST_F(Elab, TopLevelDuplicateAndUnconstrainedPort) {
    auto* r = new Root;
    r->addChild(new Arch("top"));
    EXPECT_THROW(r->addChild(new Arch("TOP")), TarnError);

    // A vector port initialised without a range has no length of its own, and at the top level it
    // has no actual to take one from.
    struct Open : Arch {
        Tarn__s1 p{nullptr};
        Open() : Arch("open") {}
        void constructPorts() override {
            p.initialize("p", Types::get().logicVec, this, TARN_SIG_IN, nullptr);
        }
    } open;
    open.constructPorts();
    try {
        open.checkTopLevelPortsConstrainted();
        ADD_FAILURE();
    } catch (const TarnError& e) {
        EXPECT_EQ(std::string(e.message.c_str()), "Top-level port p of /open is unconstrained");
    }
}

TEST_F(Elab, BlockRegionsAndConcurrentAssignments) {
    Tarn__s1 *a = nullptr, *b = nullptr, *c2 = nullptr;
    Tarn__s6* blk = nullptr;
    elaborate(
        [&](Arch* t) {
            a = vec("a", t, 4);
            b = vec("b", t, 4);
            c2 = vec("c", t, 4);
            // b <= a;  c(1 downto 0) <= a(3 downto 2);
            auto* p1 = TarnConcSigAssign::createConcSigAssign(
                ":20", t, 20, "t.vhd",
                [](Tarn__s6* arch, Tarn__s2* d) {
                    Tarn__s1* src = Sim::findSignal("/top/a");
                    std::memcpy(d->value, src->value, 4);
                    (void)arch;
                    d->__f25();
                },
                b, 'w', a, 'e');
            globalDesign->addProcess(p1, 255);
            globalDesign->addProcess(p1, 255);  // registered once
            auto* p2 = TarnConcSigAssign::createConcSigAssign(
                ":21", t, 21, "t.vhd",
                [](Tarn__s6*, Tarn__s2* d) {
                    Tarn__s1* src = Sim::findSignal("/top/a");
                    // Positions 0 and 1 of a are a(3 downto 2). They go to the start of d->value,
                    // and __f24 then assigns them to two elements from position 2 on, which is c(1
                    // downto 0).
                    std::memcpy(d->value, src->value, 2);
                    d->__f24(2, 2, 0);
                },
                2, 3, c2, 'r', a, 0, 1, 'e');
            globalDesign->addProcess(p2, 255);
        },
        [&](Arch* t, TarnConfigDecl* c) {
            blk = new Tarn__s6(false, "wiredelay", nullptr, nullptr, nullptr, TARN_REGION_BLOCK, 0);
            t->addBlock(blk);
            c->enterBlock("wiredelay");
            place(c, blk, "u", 4, a, nullptr);
            c->exitBlock("wiredelay");
        });
    EXPECT_STREQ(blk->path(), "/top/wiredelay");
    EXPECT_NE(Sim::findSignal("/top/wiredelay/u/d"), nullptr);
    // These are p1, counted once despite its two registrations, p2, and the process of the leaf in
    // the block. The test's own driver is made later.
    EXPECT_EQ(Sim::processes().size(), 3u);
    Proc* drv = new Proc(":drv", top, {}, {a}, nullptr);
    Sim::runUntil(1 * ns);
    const char pattern[4] = {L1, L0, Z, X};
    std::memcpy(drv->drv[0]->value, pattern, 4);
    drv->drv[0]->__f25();
    Sim::runUntil(2 * ns);
    EXPECT_EQ(std::memcmp(b->value, pattern, 4), 0);
    EXPECT_EQ(c2->value[2], L1);
    EXPECT_EQ(c2->value[3], L0);
    EXPECT_EQ(c2->value[0], U);
}

}  // namespace
