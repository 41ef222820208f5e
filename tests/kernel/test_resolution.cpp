// Resolution as VHDL defines it: the function is called for every resolved signal with a
// source, one source included, and a port is one source of its actual whose value is its
// own sources resolved: a parent driver P and a child's out port driven by C1 and C2 give
// R(P, R(C1, C2)). A function declared to return a lone source unchanged, or associative
// and commutative, may be called less in the normal build, with the same values.
#include "kernel_fixture.h"

namespace {

using namespace kt;
using tarn::Sim;

// A pull-up: 'Z' yields to any other value, equal values stay, different ones give 'X';
// nothing but 'Z' gives '1'.
class PullUpPkg : public Tarn__s6 {
public:
    PullUpPkg() : Tarn__s6(false, "pullup", "pullup", nullptr, nullptr, TARN_REGION_PACKAGE, 0) {}
    int resolve(const char* v, const TarnConstraints* r) {
        char res = Z;
        for (int i = 0; i < r->length(); ++i) {
            if (v[i] == Z) continue;
            res = res == Z || res == v[i] ? v[i] : char(X);
        }
        return res == Z ? char(L1) : res;
    }
};

// Exactly one '1' gives '1', more give 'X', none '0'.
class OneHotPkg : public Tarn__s6 {
public:
    OneHotPkg() : Tarn__s6(false, "onehot", "onehot", nullptr, nullptr, TARN_REGION_PACKAGE, 0) {}
    int resolve(const char* v, const TarnConstraints* r) {
        int ones = 0;
        for (int i = 0; i < r->length(); ++i) ones += v[i] == L1;
        return ones == 0 ? L0 : ones == 1 ? L1 : X;
    }
};

template <class Pkg>
TarnEnumType* resolvedBy(const char* name, unsigned traits = TarnResolveGeneral) {
    static Pkg* pkg = new Pkg;
    return new TarnEnumType(name, "", 0, 4, 1, Types::get().ulogic, Types::get().ulogicArr,
                            static_cast<TarnResolutionFn>(&Pkg::resolve), pkg, traits);
}

class Resolution : public KernelTest {};

// s <= v, after a delta.
void assign(Proc* d, char v) {
    d->drv[0]->value[0] = v;
    d->drv[0]->__f25();
}

// A signal declared 'Z' with one driver: '1' from time 0, '0' after s <= '0', '1' again
// after s <= 'Z'. A signal with no source keeps its declared 'Z'.
TEST_F(Resolution, OneSourceIsResolved) {
    TarnEnumType* pullUp = resolvedBy<PullUpPkg>("pullup");
    Design d;
    Tarn__s1* s = scalar("s", d.top, pullUp, Z);
    Tarn__s1* none = scalar("none", d.top, pullUp, Z);
    Proc* drv = handDriver(d.top, {s});
    Sim::runUntil(0);
    EXPECT_EQ(s->value[0], L1);
    std::string seen;
    for (char v : {L0, Z}) {
        assign(drv, v);
        Sim::runFor(1 * ns);
        seen += char('0' + s->value[0]);
    }
    EXPECT_EQ(seen, std::string({char('0' + L0), char('0' + L1)}));
    EXPECT_EQ(none->value[0], Z);
}

// A chain of instances under top: level 1 has an out port on top's s, level 2 an out
// port on level 1's, and so on; each level drives its signal with `drivers` hand drivers.
struct Chain {
    Design d;
    Tarn__s1* s = nullptr;
    std::vector<Proc*> drivers;  // top's first, then each level's, in order
    Chain(TarnEnumType* t, std::vector<int> perLevel, bool driversBeforeAssociation = false) {
        s = scalar("s", d.top, t, L0);
        Tarn__s6* parent = d.top;
        Tarn__s1* actual = s;
        for (std::size_t k = 0; k < perLevel.size(); ++k) {
            Tarn__s1* sig = actual;
            if (k > 0) {
                auto* u = new Arch("u");
                parent->addChild(u);
                sig = scalar("p", u, t, L0, TARN_SIG_OUT);
                if (!driversBeforeAssociation) u->connectSig("p", actual, nullptr, nullptr);
                for (int i = 0; i < perLevel[k]; ++i) drivers.push_back(handDriver(u, {sig}));
                if (driversBeforeAssociation) u->connectSig("p", actual, nullptr, nullptr);
                parent = u;
            } else {
                for (int i = 0; i < perLevel[k]; ++i) drivers.push_back(handDriver(d.top, {sig}));
            }
            actual = sig;
        }
        Sim::runUntil(0);
    }
    // s after each driver in turn goes to '1', from '0' at the start.
    std::string wave() {
        std::string w(1, char('0' + s->value[0]));
        for (Proc* p : drivers) {
            assign(p, L1);
            Sim::runFor(1 * ns);
            w += char('0' + s->value[0]);
        }
        return w;
    }
};

std::string codes(std::initializer_list<char> l) {
    std::string s;
    for (char c : l) s += char('0' + c);
    return s;
}

// With "exactly one '1'": P, C1, C2 to '1' in turn give '0', '1', 'X', then
// R('1', R('1', '1')) = R('1', 'X') = '1'; one level further, R(P, R(C1, R(G1, G2))).
TEST_F(Resolution, PortsResolveNested) {
    const struct Row {
        const char* what;
        std::vector<int> perLevel;
        bool driversFirst;
        std::string wave;
    } rows[] = {
        {"P; C1, C2", {1, 2}, false, codes({L0, L1, X, L1})},
        {"P; C1, C2, the port's drivers made before its association", {1, 2}, true,
         codes({L0, L1, X, L1})},
        {"P; C1; G1, G2", {1, 1, 2}, false, codes({L0, L1, X, L1, X})},
        // s's one source is the port: R(R(C1, C2)), and R('X') is '0'.
        {"no parent driver: C1, C2", {0, 2}, false, codes({L0, L1, L0})},
        {"no parent driver: C1; G1, G2", {0, 1, 2}, false, codes({L0, L1, L0, L1})},
    };
    TarnEnumType* oneHot = resolvedBy<OneHotPkg>("onehot");
    for (const Row& row : rows) {
        Sim::resetAll();
        Sim::setReportSink(&Capture::sink, &out);
        Chain c(oneHot, row.perLevel, row.driversFirst);
        EXPECT_EQ(c.wave(), row.wave) << row.what;
    }
    EXPECT_EQ(out.text, "");
}

// Counts its calls; 'Z' yields to anything, equal values stay, otherwise 'X': a lone
// value comes back unchanged, and the function is associative and commutative.
class CountingPkg : public Tarn__s6 {
public:
    CountingPkg() : Tarn__s6(false, "count", "count", nullptr, nullptr, TARN_REGION_PACKAGE, 0) {}
    static inline int calls = 0;
    int resolve(const char* v, const TarnConstraints* r) {
        ++calls;
        char res = Z;
        for (int i = 0; i < r->length(); ++i) {
            if (v[i] == Z) continue;
            res = res == Z || res == v[i] ? v[i] : char(X);
        }
        return res;
    }
};

// The same function declared or not: the same values; declared, the normal build calls it
// once per update of a nested element and not at all for a lone driver.
TEST_F(Resolution, DeclaredTraitsCallLessForTheSameValues) {
    const unsigned both = TarnResolveLoneUnchanged | TarnResolveAssociative;
    TarnEnumType* general = resolvedBy<CountingPkg>("general");
    TarnEnumType* declared = resolvedBy<CountingPkg>("declared", both);
    const struct Row {
        const char* what;
        std::vector<int> perLevel;
        int generalCalls, declaredCalls;  // per update, in the normal build
    } rows[] = {
        {"one driver", {1}, 1, 0},
        {"one driver on a child's port", {0, 1}, 2, 0},
        {"P; C1, C2", {1, 2}, 2, 1},
        {"P; C1; G1, G2", {1, 1, 2}, 3, 1},
    };
    for (const Row& row : rows) {
        std::string waves[2];
        int calls[2];
        for (int k = 0; k < 2; ++k) {
            Sim::resetAll();
            Chain c(k ? declared : general, row.perLevel);
            CountingPkg::calls = 0;
            assign(c.drivers.back(), Z);
            Sim::runFor(1 * ns);
            calls[k] = CountingPkg::calls;
            waves[k] = c.wave();
        }
        EXPECT_EQ(waves[1], waves[0]) << row.what;
        EXPECT_EQ(calls[0], row.generalCalls) << row.what;
        EXPECT_EQ(calls[1], tarn::kShortcuts ? row.declaredCalls : row.generalCalls) << row.what;
    }
}

}  // namespace
