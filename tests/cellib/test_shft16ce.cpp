// SHFT16CE on the kernel: start-up, the addressed tap, the write table and the start-up
// wait for clean clock and enable levels.
#include <string>

#include "cellib/shft16ce_v.h"
#include "cellib_fixture.h"

namespace {

using ct::ns;
using ct::ps;
using ct::slv;
using ct::text;
using tarn::ForceMode;
using tarn::Sim;

// Root that elaborates one SHFT16CE as the top instance, INIT from bits (leftmost
// element 0) or its default.
class Root : public Tarn__s6 {
public:
    explicit Root(std::string init)
        : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0),
          init_(std::move(init)) {}
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        cell = static_cast<Cellib_shft16ce_shft16ce_v*>(createCellib_shft16ce_shft16ce_v("shfte"));
        if (!init_.empty()) {
            for (char& c : init_) c = c == '1' ? 1 : 0;
            cell->setGeneric("INIT", init_.data(), MKConstrArr(1, 0, static_cast<int>(init_.size()) - 1, Tarn::to),
                             TarnStandardPkg::Bit_vector);
        }
        cell->constructPorts();
        cell->checkTopLevelPortsConstrainted();
        cell->vhdlArchImplement();
        cell->architectureInstantiate(config);
        addChild(cell);
        return config;
    }
    Cellib_shft16ce_shft16ce_v* cell = nullptr;

private:
    std::string init_;
};

constexpr const char* kA5C3 = "1010010111000011";  // INIT X"A5C3", element 0 first

class Shft16ce : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Sim::resetAll();
        TarnDesign::initDesign();
        ct::packages();
    }
    void build(const std::string& init = "") {
        Sim::resetAll();
        TarnDesign::initDesign();
        root = new Root(init);
        Sim::elaborate(root);
        c = root->cell;
        Sim::runUntil(0);
    }
    void set(Tarn__s1& s, char v) {
        tarn::ForceStep st;
        st.bytes.push_back(slv(std::string(1, v))[0]);
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    }
    void address(const char* a3a2a1a0) {
        set(c->a3, a3a2a1a0[0]);
        set(c->a2, a3a2a1a0[1]);
        set(c->a1, a3a2a1a0[2]);
        set(c->a0, a3a2a1a0[3]);
    }
    void at(long long t) { Sim::runUntil(t); }
    std::string reg() { return text(c->shift_reg); }
    std::string q() { return text(c->q); }
    Tarn__s7* write() { return Sim::processes()[1]; }
    // A fresh cell (INIT X"A5C3", D 'H', address 0000); its register.
    std::string start() {
        build(kA5C3);
        address("0000");
        set(c->d, 'H');
        return reg();
    }

    Root* root = nullptr;
    Cellib_shft16ce_shft16ce_v* c = nullptr;
};

// INIT is bit_vector(0 to 15): an actual of another length stops the elaboration with a
// message that names the instance, instead of building the state from other bytes.
TEST_F(Shft16ce, InitOfAnotherLengthIsAnElaborationError) {
    for (const std::string& init : {std::string("10100101"), std::string(17, '1'), std::string("1")}) {
        Sim::resetAll();
        TarnDesign::initDesign();
        root = new Root(init);
        std::string msg;
        try {
            Sim::elaborate(root);
        } catch (const TarnError& e) {
            msg = e.message.c_str();
        }
        EXPECT_EQ(msg, "Generic INIT of /shfte has 16 elements, its actual " +
                           std::to_string(init.size()));
    }
    build("1111000011110000");  // 16 elements still elaborate
    EXPECT_EQ(text(c->shift_reg), "X1111000011110000");
}

TEST_F(Shft16ce, ElaboratesItsPortsSignalAndGeneric) {
    build();
    EXPECT_STREQ(c->unitName(), "SHFT16CE");
    EXPECT_STREQ(c->archName(), "SHFT16CE_V");
    const char* names[] = {"q", "a0", "a1", "a2", "a3", "ce", "clk", "d"};
    Tarn__s1* ports[] = {&c->q, &c->a0, &c->a1, &c->a2, &c->a3, &c->ce, &c->clk, &c->d};
    for (int k = 0; k < 8; ++k) {
        EXPECT_STREQ(ports[k]->name(), names[k]);
        EXPECT_EQ(ports[k]->kind(), k == 0 ? TARN_SIG_OUT : TARN_SIG_IN);
    }
    EXPECT_STREQ(c->shift_reg.name(), "shift_reg");
    EXPECT_EQ(c->shift_reg.range()->left, 16);
    EXPECT_EQ(c->shift_reg.range()->dir, -1);
    EXPECT_STREQ(c->init.declName(), "init");
    EXPECT_EQ(reg(), "X0000000000000000");
    // start-up: the addresses are 'U', Q reads element 16
    EXPECT_EQ(q(), "X");
    int n = 0;
    for (Tarn__s7* p : Sim::processes()) {
        EXPECT_STREQ(p->label(), n == 0 ? ":VITALReadBehavior" : ":VITALWriteBehavior");
        EXPECT_STREQ(p->fileName(), "cellib_VITAL");
        ++n;
    }
    EXPECT_EQ(n, 2);
}

TEST_F(Shft16ce, QShowsTheAddressedTap) {
    build(kA5C3);
    const std::string r = reg();
    ASSERT_EQ(r, std::string("X") + kA5C3);
    for (int k = 0; k < 16; ++k) {
        std::string a;
        for (int b = 3; b >= 0; --b) a += (k >> b) & 1 ? '1' : '0';
        address(a.c_str());
        at(Sim::now() + ns);
        EXPECT_EQ(q()[0], r[16 - k]) << a;
    }
    for (const char* a : {"1X10", "L000", "000H", "U000", "0Z00", "-000"}) {
        address("0000");
        at(Sim::now() + ns);
        address(a);
        at(Sim::now() + ns);
        EXPECT_EQ(q(), "X") << a;
    }
}

TEST_F(Shft16ce, InitBitsFillTheTapsFromTheRight) {
    build("0000000000000001");  // X"0001"
    address("0000");
    at(ns);
    EXPECT_EQ(q(), "1");
    address("0001");
    at(2 * ns);
    EXPECT_EQ(q(), "0");
}

// Brings the write process to its running state with CLK '0' and CE '0', then CLK to
// `last` (at 2 ns), CE to `ce` (3 ns) and CLK to `next` (4 ns).
struct Edge {
    char last, next, ce;
    enum { None, Shift, AllX } effect;
};

TEST_F(Shft16ce, WriteTable) {
    const Edge rows[] = {
        {'0', '1', '1', Edge::Shift}, {'0', '1', 'X', Edge::AllX}, {'0', '1', '0', Edge::None},
        {'0', '1', 'U', Edge::None},  {'0', '1', 'Z', Edge::None}, {'0', '1', 'W', Edge::None},
        {'0', '1', 'L', Edge::None},  {'0', '1', 'H', Edge::None}, {'0', '1', '-', Edge::None},
        {'0', 'X', '1', Edge::AllX},  {'0', 'X', 'X', Edge::AllX}, {'0', 'X', 'U', Edge::AllX},
        {'0', 'X', '0', Edge::None},  {'0', 'H', '1', Edge::None}, {'0', 'Z', '1', Edge::None},
        {'X', '1', '1', Edge::AllX},  {'X', '1', 'U', Edge::AllX}, {'X', '1', 'H', Edge::AllX},
        {'X', '1', '0', Edge::None},  {'X', '0', '1', Edge::None}, {'X', 'Z', 'X', Edge::None},
        {'L', '1', '1', Edge::None},  {'U', '1', '1', Edge::None}, {'Z', '1', 'X', Edge::None},
        {'H', 'X', '1', Edge::None},  {'1', '0', '1', Edge::None}, {'1', 'X', '1', Edge::None},
    };
    for (const Edge& e : rows) {
        build(kA5C3);
        const std::string before = reg();
        set(c->d, 'L');
        set(c->ce, '0');
        set(c->clk, '1');
        at(ns);
        set(c->clk, '0');  // clean levels: running
        at(2 * ns);
        if (e.last != '0') set(c->clk, e.last);
        at(3 * ns);
        set(c->ce, e.ce);
        at(4 * ns);
        ASSERT_EQ(reg(), before);
        set(c->clk, e.next);
        at(4 * ns + 99 * ps);
        EXPECT_EQ(reg(), before);
        at(4 * ns + 100 * ps);
        std::string want = before;
        if (e.effect == Edge::Shift) want = "X" + before.substr(2) + "L";
        if (e.effect == Edge::AllX) want = std::string(17, 'X');
        EXPECT_EQ(reg(), want) << e.last << " -> " << e.next << " CE " << e.ce;
    }
}

TEST_F(Shft16ce, ShiftMovesTheTapsAndQFollows) {
    build(kA5C3);
    address("0000");
    set(c->ce, '1');
    set(c->d, '1');
    set(c->clk, '0');
    at(ns);
    set(c->clk, '1');  // completes the start-up condition and shifts at once
    at(ns + 100 * ps);
    std::string r = std::string("X") + kA5C3;
    r = "X" + r.substr(2) + "1";
    EXPECT_EQ(reg(), r);
    EXPECT_EQ(q(), "1");
    set(c->d, 'Z');
    set(c->clk, '0');
    at(2 * ns);
    set(c->clk, '1');
    at(3 * ns);
    r = "X" + r.substr(2) + "Z";
    EXPECT_EQ(reg(), r);
    EXPECT_EQ(q(), "Z");
    address("0001");
    at(4 * ns);
    EXPECT_EQ(q(), "1");
}

// Every element assignment is inertial with the whole 100 ps as reject limit: a second
// edge 60 ps after the first drops the pending tap-0 value when D differs; the other
// taps get the same values again and keep theirs.
TEST_F(Shft16ce, ASecondEdgeWithinTheDelayReplacesThePendingTap0) {
    build(kA5C3);
    const std::string start = std::string("X") + kA5C3;
    set(c->ce, '1');
    set(c->d, '0');
    set(c->clk, '0');
    at(ns);
    set(c->clk, '1');  // tap 0 := '0' at 1.1 ns
    at(ns + 40 * ps);
    set(c->clk, '0');
    set(c->d, '1');
    at(ns + 60 * ps);
    set(c->clk, '1');  // tap 0 := '1' at 1.16 ns
    const std::string shifted = "X" + start.substr(2) + start[16];  // tap 0 stays '1'
    at(ns + 100 * ps);
    EXPECT_EQ(reg(), shifted);
    at(ns + 160 * ps);
    EXPECT_EQ(reg(), shifted);
}

TEST_F(Shft16ce, NoEdgeCountsBeforeTheStartUpCondition) {
    build(kA5C3);
    const std::string before = reg();
    set(c->ce, 'X');
    set(c->clk, '0');
    at(ns);
    set(c->clk, '1');  // CE 'X' at a rising edge, yet still waiting: nothing
    at(2 * ns);
    set(c->clk, 'X');
    at(3 * ns);
    EXPECT_EQ(reg(), before);
    set(c->ce, '1');
    set(c->clk, '0');  // CLK'LAST_VALUE 'X': still waiting
    at(4 * ns);
    EXPECT_EQ(reg(), before);
    set(c->ce, '0');  // CLK'LAST_VALUE is still 'X': waiting
    at(5 * ns);
    EXPECT_EQ(reg(), before);
    set(c->ce, '1');
    at(6 * ns);
    set(c->clk, '1');  // completes the start-up condition: shifts
    at(7 * ns);
    const std::string shifted = "X" + before.substr(2) + "U";
    EXPECT_EQ(reg(), shifted);
    // running: an event on CE alone wakes no more than one on D, which nothing reads
    unsigned long long n0 = Sim::activationCount();
    set(c->d, '0');
    at(8 * ns);
    unsigned long long n1 = Sim::activationCount();
    set(c->ce, 'X');
    at(9 * ns);
    EXPECT_EQ(Sim::activationCount() - n1, n1 - n0);
    EXPECT_EQ(reg(), shifted);
}

// Calls f(from, to, ce) for every change of a level from `from` to `to` and every third
// level ce; why() names the case.
template <class F>
void everyChange(F f) {
    const std::string levels = ct::kCodes;
    for (char from : levels)
        for (char to : levels)
            for (char ce : levels)
                if (to != from) f(from, to, ce);
}

std::string why(char from, char to, char ce) {
    return std::string("CLK ") + from + " -> " + to + " CE " + ce;
}

// Every level change of CLK, for every CE level, once running: the register after 100 ps,
// Q at address 0 (tap 0) and the process still in its closing wait. Expected from the
// write table: only '0' -> '1' with CE '1' shifts; '0' -> '1' with CE 'X', '0' -> 'X' and
// 'X' -> '1' with CE not '0' fill with 'X'; nothing else changes anything.
TEST_F(Shft16ce, EveryClockChangeForEveryEnableLevel) {
    auto effect = [](char last, char next, char ce) {
        if (last == '0' && next == '1') return ce == '1' ? Edge::Shift : ce == 'X' ? Edge::AllX : Edge::None;
        if (last == '0' && next == 'X') return ce != '0' ? Edge::AllX : Edge::None;
        if (last == 'X' && next == '1') return ce != '0' ? Edge::AllX : Edge::None;
        return Edge::None;
    };
    everyChange([&](char last, char next, char ce) {
        const std::string before = start();
        set(c->ce, '0');
        set(c->clk, '1');
        at(ns);
        set(c->clk, '0');  // clean levels: running
        at(2 * ns);
        ASSERT_EQ(write()->resumePoint, 2);
        if (last != '0') set(c->clk, last);  // with CE '0': no effect
        at(3 * ns);
        set(c->ce, ce);
        at(4 * ns);
        ASSERT_EQ(reg(), before);
        set(c->clk, next);
        at(4 * ns + 99 * ps);
        EXPECT_EQ(reg(), before);
        at(5 * ns);
        const auto e = effect(last, next, ce);
        const std::string want = e == Edge::Shift  ? "X" + before.substr(2) + "H"
                                 : e == Edge::AllX ? std::string(17, 'X')
                                                   : before;
        const std::string w = why(last, next, ce);
        EXPECT_EQ(reg(), want) << w;
        EXPECT_EQ(q(), want.substr(16)) << w;
        EXPECT_EQ(write()->resumePoint, 2) << w;
    });
}

// The start-up wait, for every CE level and every CLK change: it ends (resume point 2)
// exactly when CE, CLK'LAST_VALUE and CLK are all '0' or '1', and the event that ends it
// is itself an edge ('0' -> '1' with CE '1' shifts). A CE change with clean CLK levels
// ends it exactly when the new CE is '0' or '1', and shifts nothing.
TEST_F(Shft16ce, StartUpEndsExactlyOnCleanLevels) {
    auto clean = [](char v) { return v == '0' || v == '1'; };
    everyChange([&](char last, char next, char ce) {
        const std::string before = start();
        set(c->ce, ce);
        if (last != 'U') set(c->clk, last);  // CLK'LAST_VALUE 'U': still waiting
        at(ns);
        ASSERT_EQ(write()->resumePoint, 1);
        set(c->clk, next);
        at(2 * ns);
        const std::string w = why(last, next, ce);
        const bool ends = clean(ce) && clean(last) && clean(next);
        EXPECT_EQ(write()->resumePoint, ends ? 2 : 1) << w;
        const bool shifts = ce == '1' && last == '0' && next == '1';
        EXPECT_EQ(reg(), shifts ? "X" + before.substr(2) + "H" : before) << w;
    });
    everyChange([&](char from, char to, char third) {
        // CE changes (once, not for each third level); a clean CE before would have ended
        // the wait already.
        if (third != 'U' || clean(from)) return;
        const std::string before = start();
        set(c->ce, from);
        set(c->clk, '1');
        at(ns);
        set(c->clk, '0');
        at(2 * ns);
        ASSERT_EQ(write()->resumePoint, 1);
        set(c->ce, to);
        at(3 * ns);
        const std::string w = std::string("CE ") + from + " -> " + to;
        EXPECT_EQ(write()->resumePoint, clean(to) ? 2 : 1) << w;
        EXPECT_EQ(reg(), before) << w;
    });
}

}  // namespace
