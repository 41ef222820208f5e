// Wake filters: an event resumes a process at a filtered wait only for the chosen new values.
#include <cstring>
#include <string>
#include <vector>

#include "kernel_fixture.h"

namespace {

using namespace kt;
using tarn::Sim;

std::string name(char v) { return std::string(1, "UX01Z"[static_cast<int>(v)]); }

// What a process saw when it resumed: the value, 'EVENT and 'LAST_VALUE of each signal.
std::string seen(Tarn__s1* s) {
    std::string t(1, "UX01Z"[static_cast<int>(s->value[0])]);
    if (s->__f2()) t += std::string("<") + "UX01Z"[static_cast<int>(s->__f3()[0])];
    return t;
}

class WakeFilter : public KernelTest {
protected:
    // The filters are a shortcut: the plain build resumes a filtered wait at every event,
    // as the general wake does (its bad uses are still reported, below).
    void SetUp() override {
        KernelTest::SetUp();
        if (!tarn::kShortcuts) GTEST_SKIP() << "the plain build has no wake filters";
    }
};

class WakeFilterUse : public KernelTest {};

// clk runs through every change of value; the process wakes on '1' and 'X' only, and on
// resuming sees the event and the value before it, also after filtered changes.
TEST_F(WakeFilter, OnlyTheChosenNewValuesResume) {
    Design d;
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, U);
    clk->registerAttrib(6);
    std::vector<std::string> trace;
    Proc* p = new Proc(":clocked", d.top, {clk}, {}, [&](Proc*) { trace.push_back(seen(clk)); });
    clk->wakeOnlyOn(&p->wait, tarnValueSet(L1, X));
    Proc* plain = new Proc(":plain", d.top, {clk}, {}, nullptr);  // after it on clk: every event
    Proc* drv = handDriver(d.top, {clk});
    Sim::runUntil(0);
    ASSERT_EQ(trace, std::vector<std::string>{"U"});  // the first run is no wake-up
    trace.clear();
    const struct {
        char v;
        const char* seen;  // null: no resumption
    } steps[] = {
        {L0, nullptr}, {L1, "1<0"}, {Z, nullptr}, {X, "X<Z"}, {U, nullptr}, {L1, "1<U"},
        {L1, nullptr},  // no event
        {X, "X<1"},    {L0, nullptr}, {Z, nullptr}, {L1, "1<Z"}, {U, nullptr}, {X, "X<U"},
    };
    for (const auto& s : steps) {
        std::size_t before = trace.size();
        drv->drv[0]->value[0] = s.v;
        drv->drv[0]->__f25();
        Sim::runFor(1 * ns);
        if (s.seen) {
            ASSERT_EQ(trace.size(), before + 1) << "to " << name(s.v);
            EXPECT_EQ(trace.back(), s.seen);
        } else {
            EXPECT_EQ(trace.size(), before) << "to " << name(s.v);
        }
    }
    EXPECT_EQ(p->runs, 7);
    EXPECT_EQ(plain->runs, 13);  // the first run and twelve events
}

// A filtered change in the same cycle as an unfiltered one: the process resumes once and
// sees both events.
TEST_F(WakeFilter, AnotherSignalStillResumesAndBothEventsShow) {
    Design d;
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, L1);
    Tarn__s1* en = scalar("en", d.top, Types::get().logic, L0);
    clk->registerAttrib(6);
    en->registerAttrib(6);
    std::vector<std::string> trace;
    Proc* p = new Proc(":clocked", d.top, {clk, en}, {},
                       [&](Proc*) { trace.push_back(seen(clk) + " " + seen(en)); });
    clk->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    Proc* drv = handDriver(d.top, {clk, en});
    Sim::runUntil(0);
    trace.clear();
    auto set = [&](std::initializer_list<std::pair<int, char>> vs) {
        for (auto [i, v] : vs) {
            drv->drv[i]->value[0] = v;
            drv->drv[i]->__f25();
        }
        Sim::runFor(1 * ns);
    };
    set({{0, L0}});            // filtered
    set({{0, L1}, {1, L1}});   // both wake
    set({{0, L0}, {1, L0}});   // en wakes, clk's fall shows
    set({{1, X}});             // en wakes alone
    EXPECT_EQ(trace, (std::vector<std::string>{"1<0 1<0", "0<1 0<1", "0 X<0"}));
}

// Each wait of a process has its own filter; only the wait the process is suspended at
// counts.
TEST_F(WakeFilter, EachWaitHasItsOwnFilter) {
    Design d;
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    Tarn__s1* b = scalar("b", d.top, Types::get().logic, L0);
    struct TwoWaits : Tarn__s7 {
        TarnWaitInfo w1, w2;
        std::vector<int> trace;
        TwoWaits(Tarn__s6* parent, Tarn__s1* a, Tarn__s1* b) : Tarn__s7("t.vhd", ":two", parent) {
            w1.initialize(this);
            w2.initialize(this);
            a->__f4(&w1);
            b->__f4(&w1);
            a->__f4(&w2);
            a->wakeOnlyOn(&w1, tarnValueSet(L0, L1));  // b unfiltered at w1
            a->wakeOnlyOn(&w2, tarnValueSet(X));
            a->wakeOnlyOn(&w2, tarnValueSet(L1));  // replaces the set
            globalDesign->addProcess(this, 255);
        }
        void execute() override {
            trace.push_back(resumePoint);
            resumePoint = resumePoint == 1 ? 2 : 1;
            (resumePoint == 1 ? w1 : w2).setStatus(true);
        }
    };
    auto* t = new TwoWaits(d.top, a, b);
    Proc* drv = handDriver(d.top, {a, b});
    auto step = [&](int i, char v) {
        drv->drv[i]->value[0] = v;
        drv->drv[i]->__f25();
        Sim::runFor(1 * ns);
        return t->trace.size();
    };
    Sim::runUntil(0);  // at w1
    EXPECT_EQ(step(0, X), 1u);   // a -> 'X': filtered at w1
    EXPECT_EQ(step(1, Z), 2u);   // b wakes: now at w2
    EXPECT_EQ(step(1, L1), 2u);  // b is not in w2
    EXPECT_EQ(step(0, X), 2u);   // no event
    EXPECT_EQ(step(0, L0), 2u);  // filtered at w2
    EXPECT_EQ(step(0, X), 2u);   // left out by the second call
    EXPECT_EQ(step(0, L1), 3u);  // wakes: at w1
    EXPECT_EQ(step(0, L0), 4u);  // a -> '0' wakes at w1: at w2
    EXPECT_EQ(t->trace, (std::vector<int>{0, 1, 2, 1}));
}

// On a vector each element is filtered by its own new value.
TEST_F(WakeFilter, VectorElementsEachByTheirOwnValue) {
    Design d;
    Tarn__s1* v = vec("v", d.top, 3);
    Proc* p = new Proc(":r", d.top, {v}, {}, nullptr);
    v->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    Proc* drv = handDriver(d.top, {v});
    Sim::runUntil(0);
    auto set = [&](const char (&vals)[3]) {
        for (int i = 0; i < 3; ++i) drv->drv[0]->value[i] = vals[i];
        drv->drv[0]->__f25();
        Sim::runFor(1 * ns);
        return p->runs;
    };
    EXPECT_EQ(set({L0, L0, L0}), 1);
    EXPECT_EQ(set({L0, L1, L0}), 2);
    EXPECT_EQ(set({X, L1, Z}), 2);
    EXPECT_EQ(set({L1, L0, Z}), 3);
}

// A signal added to the wait after the filter wakes on every value; the filtered one
// keeps its set.
TEST_F(WakeFilter, ASignalAddedLaterIsNotFiltered) {
    Design d;
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, L0);
    Tarn__s1* rst = scalar("rst", d.top, Types::get().logic, L0);
    Proc* p = new Proc(":clocked", d.top, {clk}, {}, nullptr);
    clk->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    rst->__f4(&p->wait);
    Proc* drv = handDriver(d.top, {clk, rst});
    Sim::runUntil(0);
    auto step = [&](int i, char v) {
        drv->drv[i]->value[0] = v;
        drv->drv[i]->__f25();
        Sim::runFor(1 * ns);
        return p->runs;
    };
    EXPECT_EQ(step(1, X), 2);
    EXPECT_EQ(step(1, L0), 3);
    EXPECT_EQ(step(0, X), 3);
    EXPECT_EQ(step(0, L1), 4);
    EXPECT_EQ(step(1, Z), 5);
}

// A port associated after its processes registered: their filters move with the
// sensitivity onto the actual; a wait that reaches the actual unfiltered as well wakes
// on every value.
TEST_F(WakeFilter, FiltersFollowAPortOntoItsActual) {
    Design d;
    Tarn__s1* s = scalar("s", d.top, Types::get().logic, L0);
    auto* u = new Arch("u");
    d.top->addChild(u);
    Tarn__s1* p = scalar("p", u, Types::get().logic, L0, TARN_SIG_IN);
    Proc* onPort = new Proc(":port", u, {p}, {}, nullptr);
    p->wakeOnlyOn(&onPort->wait, tarnValueSet(L1));
    Proc* both = new Proc(":both", u, {p, s}, {}, nullptr);
    p->wakeOnlyOn(&both->wait, tarnValueSet(L1));
    Proc* twice = new Proc(":twice", u, {p, s}, {}, nullptr);
    p->wakeOnlyOn(&twice->wait, tarnValueSet(L1));
    s->wakeOnlyOn(&twice->wait, tarnValueSet(X));
    u->connectSig("p", s, nullptr, nullptr);
    Proc* drv = handDriver(d.top, {s});
    Sim::runUntil(0);
    std::vector<int> runs;
    for (char v : {L1, L0, X, Z, L1}) {
        drv->drv[0]->value[0] = v;
        drv->drv[0]->__f25();
        Sim::runFor(1 * ns);
        runs.push_back(onPort->runs * 100 + both->runs * 10 + twice->runs);
    }
    // Each count starts at 1 (the first run).
    EXPECT_EQ(runs, (std::vector<int>{222, 232, 243, 253, 364}));
}

// Several value sets on one element, registered out of the processes' order: an event
// runs each process whose set holds the new value once, in the order the processes were
// made, also one woken through two elements in the same cycle.
TEST_F(WakeFilter, SeveralValueSetsOnOneElementRunInProcessOrder) {
    Design d;
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, L0);
    Tarn__s1* en = scalar("en", d.top, Types::get().logic, L0);
    std::string trace;
    auto proc = [&](const char* label, char tag) {
        return new Proc(label, d.top, {}, {}, [&trace, tag](Proc*) { trace += tag; });
    };
    Proc* a = proc(":a", 'a');
    Proc* b = proc(":b", 'b');
    Proc* c = proc(":c", 'c');
    Proc* e = proc(":e", 'e');
    clk->__f4(&e->wait);
    clk->wakeOnlyOn(&e->wait, tarnValueSet(L1));
    clk->__f4(&c->wait);
    clk->wakeOnlyOn(&c->wait, tarnValueSet(X, L1));
    clk->__f4(&b->wait);
    en->__f4(&a->wait);
    clk->__f4(&a->wait);
    clk->wakeOnlyOn(&a->wait, tarnValueSet(L0, L1));
    Proc* drv = handDriver(d.top, {clk, en});
    Sim::runUntil(0);
    trace.clear();
    const struct {
        char clk, en;
        const char* runs;
    } steps[] = {
        {L1, L0, "abce"}, {L0, L0, "ab"},
        {X, L1, "abc"},   // a through en alone
        {L1, L0, "abce"},  // a through both
        {Z, L0, "b"},     {L0, L1, "ab"},
    };
    for (const auto& s : steps) {
        trace.clear();
        drv->drv[0]->value[0] = s.clk;
        drv->drv[0]->__f25();
        drv->drv[1]->value[0] = s.en;
        drv->drv[1]->__f25();
        Sim::runFor(1 * ns);
        EXPECT_EQ(trace, s.runs) << "clk " << name(s.clk) << " en " << name(s.en);
    }
}

// A filtered fan-out registered in process order runs in that order, also when a process
// made before all of them joins the same cycle through another element, before or after
// the fan-out is queued, and when one of the fan-out is queued already.
TEST_F(WakeFilter, AnOrderedFanOutAndAnEarlierProcessRunInProcessOrder) {
    Design d;
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, L0);
    Tarn__s1* en = scalar("en", d.top, Types::get().logic, L0);
    Tarn__s1* go = scalar("go", d.top, Types::get().logic, L0);
    std::string trace;
    auto proc = [&](const char* label, char tag) {
        return new Proc(label, d.top, {}, {}, [&trace, tag](Proc*) { trace += tag; });
    };
    Proc* a = proc(":a", 'a');
    Proc* b = proc(":b", 'b');
    Proc* c = proc(":c", 'c');
    Proc* e = proc(":e", 'e');
    for (Proc* p : {b, c, e}) {
        clk->__f4(&p->wait);
        clk->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    }
    en->__f4(&a->wait);
    go->__f4(&c->wait);
    Proc* drv = handDriver(d.top, {clk, en, go});
    Sim::runUntil(0);
    const struct {
        int first, second;  // drivers committed in this order (-1: none)
        char clk, en, go;
        const char* runs;
    } steps[] = {
        {0, 1, L1, L1, L0, "abce"},  // the fan-out queued first, then a
        {1, 0, L0, L0, L0, "a"},
        {1, 0, L1, L1, L0, "abce"},  // a first, then the fan-out
        {0, -1, L0, L0, L0, ""},
        {2, 0, L1, L0, L1, "bce"},   // c queued through go before the fan-out
        {0, 2, L0, L0, L0, "c"},
        {0, 1, L1, L0, L0, "abce"},
    };
    for (const auto& s : steps) {
        trace.clear();
        const char v[3] = {s.clk, s.en, s.go};
        for (int i : {s.first, s.second}) {
            if (i < 0) continue;
            drv->drv[i]->value[0] = v[i];
            drv->drv[i]->__f25();
        }
        Sim::runFor(1 * ns);
        EXPECT_EQ(trace, s.runs) << "clk " << name(s.clk) << " en " << name(s.en) << " go "
                                 << name(s.go);
    }
}

// Filters, sensitivity and processes given or taken while the simulation runs take
// effect at the next event; a wait initialised again wakes on every value once armed.
TEST_F(WakeFilter, RegistrationsAfterTheStartTakeEffect) {
    Design d;
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, L0);
    Tarn__s1* rst = scalar("rst", d.top, Types::get().logic, L0);
    Proc* p = new Proc(":p", d.top, {clk}, {}, nullptr);
    Proc* drv = handDriver(d.top, {clk, rst});
    Sim::runUntil(0);
    Proc* late = nullptr;
    Proc* plain = nullptr;
    // The runs of p, late and plain ('-': not there).
    auto step = [&](int i, char v) {
        drv->drv[i]->value[0] = v;
        drv->drv[i]->__f25();
        Sim::runFor(1 * ns);
        std::string r;
        for (Proc* q : {p, late, plain}) r += q ? std::to_string(q->runs) : "-";
        return r;
    };
    EXPECT_EQ(step(0, L1), "2--");
    clk->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    EXPECT_EQ(step(0, L0), "2--");
    EXPECT_EQ(step(0, L1), "3--");
    late = new Proc(":late", d.top, {clk}, {}, nullptr);
    clk->wakeOnlyOn(&late->wait, tarnValueSet(L0));
    EXPECT_EQ(step(0, L0), "31-");  // its first run
    EXPECT_EQ(step(0, L1), "41-");
    EXPECT_EQ(step(0, L0), "42-");
    rst->__f4(&p->wait);
    EXPECT_EQ(step(1, L1), "52-");
    EXPECT_EQ(step(0, X), "52-");
    p->wait.initialize(p);  // disarms it too
    p->wait.setStatus(true);
    EXPECT_EQ(step(0, L0), "63-");
    plain = new Proc(":plain", d.top, {clk}, {}, nullptr);  // unfiltered on the filtered clk
    EXPECT_EQ(step(0, X), "731");
    EXPECT_EQ(step(0, L1), "832");
    delete late;
    late = nullptr;
    EXPECT_EQ(step(0, L0), "9-3");
}

// A wait initialised again starts with no filter: a filter given afterwards on another
// element leaves the earlier elements waking on every value.
TEST_F(WakeFilter, AWaitInitialisedAgainKeepsNoEarlierFilter) {
    Design d;
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, L0);
    Tarn__s1* rst = scalar("rst", d.top, Types::get().logic, L0);
    Proc* p = new Proc(":p", d.top, {clk, rst}, {}, nullptr);
    clk->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    Proc* drv = handDriver(d.top, {clk, rst});
    Sim::runUntil(0);
    auto step = [&](int i, char v) {
        drv->drv[i]->value[0] = v;
        drv->drv[i]->__f25();
        Sim::runFor(1 * ns);
        return p->runs;
    };
    EXPECT_EQ(step(0, L1), 2);
    EXPECT_EQ(step(0, L0), 2);  // filtered
    p->wait.initialize(p);
    p->wait.setStatus(true);
    rst->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    EXPECT_EQ(step(0, L1), 3);
    EXPECT_EQ(step(1, L1), 4);
    EXPECT_EQ(step(1, L0), 4);  // filtered by the new filter
    EXPECT_EQ(step(0, L0), 5);  // clk wakes on every value again
    EXPECT_EQ(step(0, X), 6);
    EXPECT_EQ(step(0, L1), 7);
    // Initialised again with no new filter: every event of either signal resumes it.
    p->wait.initialize(p);
    p->wait.setStatus(true);
    EXPECT_EQ(step(1, L1), 8);
    EXPECT_EQ(step(1, L0), 9);
    EXPECT_EQ(step(0, L0), 10);
}

TEST_F(WakeFilterUse, BadUseIsReported) {
    Design d;
    int zero = 0;
    Tarn__s1* n = new Tarn__s1("n", TarnStandardPkg::Integer, d.top, TARN_SIG_SIGNAL,
                               reinterpret_cast<char*>(&zero));
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    Tarn__s1* b = scalar("b", d.top, Types::get().logic, L0);
    Proc* p = new Proc(":p", d.top, {n, a}, {}, nullptr);
    n->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    b->wakeOnlyOn(&p->wait, tarnValueSet(L1));
    EXPECT_NE(out.text.find("** Error: Wake filter: n is not of an enumeration type of at most 16 values"),
              std::string::npos)
        << out.text;
    EXPECT_NE(out.text.find("** Error: Wake filter: b: the wait of /top/:p is not sensitive to it"),
              std::string::npos)
        << out.text;
    // Neither call filters anything.
    Proc* drv = handDriver(d.top, {n, b});
    Sim::runUntil(0);
    int one = 1;
    std::memcpy(drv->drv[0]->value, &one, 4);
    drv->drv[0]->__f25();
    Sim::runFor(1 * ns);
    EXPECT_EQ(p->runs, 2);
}

}  // namespace
