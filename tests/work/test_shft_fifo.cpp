// shft_fifo on its own: counter, empty, dav and rp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"
#include "ieee/std_logic_unsigned.h"
#include "kernel/tarn_sim.h"
#include "tests/support/design_packages.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"
#include "work/behavioral.h"

using tarn::ForceMode;
using tarn::Sim;

namespace {

constexpr long long NS = 1000000;

using test_support::step;
using test_support::str;

// Root that elaborates one shft_fifo of width n as the top instance.
using FifoRoot = test_support::UnitRoot<Work_shft_fifo_behavioral>;
FifoRoot* makeRoot(int width) {
    return new FifoRoot(createWork_shft_fifo_behavioral, "shft_fifo",
                        {{"N", TarnSA::intToMem(width), TarnStandardPkg::Integer}});
}

std::vector<int> g_lines;
void recordLine(int l, const char*) { g_lines.push_back(l); }

class ShftFifo : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::resetAll();
        TarnDesign::initDesign();
        test_support::buildPackages();  // the shift registers read vpkg
        root = makeRoot(8);
        Sim::elaborate(root);
        f = root->top;
        // Clock: rising edges at 5, 15, 25, ... ns.
        Sim::force(&f->clk, ForceMode::Freeze, {step("0"), step("1", 5 * NS)}, 10 * NS, 0);
        set(f->rst, '0');
        set(f->we, '0');
        set(f->re, '0');
        set(f->din, "10100101");
    }
    void set(Tarn__s1& s, const std::string& v) { Sim::force(&s, ForceMode::Freeze, {step(v)}, 0, 0); }
    void set(Tarn__s1& s, char c) { set(s, std::string(1, c)); }
    // Runs through the next rising edge and 1 ns beyond it.
    void edge() {
        long long t = Sim::now();
        long long next = (t < 5 * NS) ? 5 * NS : ((t - 5 * NS) / (10 * NS) + 1) * 10 * NS + 5 * NS;
        Sim::runUntil(next + NS);
    }
    void resetEdge() {
        set(f->rst, '1');
        edge();
        set(f->rst, '0');
    }

    FifoRoot* root = nullptr;
    Work_shft_fifo_behavioral* f = nullptr;
};

TEST_F(ShftFifo, PortsStartUndefined) {
    Sim::runUntil(1 * NS);
    EXPECT_EQ(str(f->rp), "UUUU");
    EXPECT_EQ(str(f->dav), "U");
    EXPECT_EQ(str(f->dout), "UUUUUUUU");
    EXPECT_EQ(f->din.length(), 8);
    EXPECT_EQ(f->q.length(), 8);
}

TEST_F(ShftFifo, ResetEmptiesTheFifo) {
    resetEdge();
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(f->rp), "1111");
    EXPECT_EQ(str(f->empty), "1");
    EXPECT_EQ(str(f->dav), "0");
}

// Reset of a FIFO that holds words: the counter goes back to "1111" from a value that
// shares its left bit, and dav falls.
TEST_F(ShftFifo, ResetOfAFilledFifoEmptiesIt) {
    resetEdge();
    set(f->we, '1');
    for (int i = 0; i < 10; ++i) edge();  // the first word goes to the output register
    EXPECT_EQ(str(f->a), "1000");
    EXPECT_EQ(str(f->dav), "1");
    set(f->we, '0');
    resetEdge();
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(f->a), "1111");
    EXPECT_EQ(str(f->empty), "1");
    EXPECT_EQ(str(f->dav), "0");
}

TEST_F(ShftFifo, OneWordWrittenThenLoadedIntoTheOutputRegister) {
    resetEdge();
    set(f->we, '1');
    edge();  // the write: a becomes 0000, dav stays 0
    EXPECT_EQ(str(f->a), "0000");
    EXPECT_EQ(str(f->rp), "0000");
    EXPECT_EQ(str(f->empty), "0");
    EXPECT_EQ(str(f->dav), "0");
    set(f->we, '0');
    edge();  // internal read: the output register is free
    EXPECT_EQ(str(f->a), "1111");
    EXPECT_EQ(str(f->dav), "1");
    EXPECT_EQ(str(f->empty), "1");
    edge();  // nothing read: dav holds
    EXPECT_EQ(str(f->dav), "1");
    set(f->re, '1');
    edge();  // read with nothing stored: dav falls
    EXPECT_EQ(str(f->dav), "0");
}

TEST_F(ShftFifo, WriteAndInternalReadAtOneEdgeKeepTheCounter) {
    resetEdge();
    set(f->we, '1');
    edge();  // one word stored
    edge();  // write + internal read (dav_i = '0'): counter stays
    EXPECT_EQ(str(f->a), "0000");
    EXPECT_EQ(str(f->dav), "1");
    set(f->re, '0');
    edge();  // write, output full and not read: counter grows
    EXPECT_EQ(str(f->a), "0001");
}

TEST_F(ShftFifo, MetavalueWriteEnableCountsDown) {
    resetEdge();
    set(f->we, '1');
    edge();
    edge();  // a = 0000, dav = 1, output register holds a word
    set(f->we, 'X');
    edge();  // internal-read term is '0' (re = 0, dav_i = 1): 'X' /= '0', else branch
    EXPECT_EQ(str(f->a), "1111");
}

TEST_F(ShftFifo, ClockedProcessReportsItsLines) {
    resetEdge();
    g_lines.clear();
    TarnLineHook saved = globalKernel->lineTraceHook;
    globalKernel->lineTraceHook = recordLine;
    set(f->we, '1');
    edge();
    globalKernel->lineTraceHook = saved;
    // The falling edge at 10 ns reports line 66 alone (first), then the rising edge at
    // 15 ns walks the write branch; rp and dav follow in the next delta.
    std::vector<int> edges = {66, 66, 67, 70, 71, 76, 77, 79};
    ASSERT_GE(g_lines.size(), edges.size());
    EXPECT_TRUE(std::equal(edges.begin(), edges.end(), g_lines.begin()))
        << "falling-edge line 66, then the rising-edge sequence, not found at the start";
    EXPECT_NE(std::find(g_lines.begin(), g_lines.end(), 50), g_lines.end());
}

// The clocked process runs on every event of clk: with a line hook of its own installed,
// a falling edge activates it and it reports its first statement's line, 66, and nothing
// else runs (the other processes and assignments wait on other signals). With the
// kernel's default hook restored the run goes on as before.
TEST_F(ShftFifo, FallingEdgeActivatesTheClockedProcessUnderAUserHook) {
    resetEdge();  // 6 ns: the next clk event is the falling edge at 10 ns
    g_lines.clear();
    TarnLineHook saved = globalKernel->lineTraceHook;
    globalKernel->lineTraceHook = recordLine;
    const unsigned long long before = Sim::activationCount();
    Sim::runUntil(11 * NS);
    const unsigned long long runs = Sim::activationCount() - before;
    globalKernel->lineTraceHook = saved;
    EXPECT_EQ(g_lines, std::vector<int>{66});
    EXPECT_EQ(runs, 1u + 8u) << "the clocked process and the eight shift registers";
    set(f->we, '1');
    edge();
    EXPECT_EQ(str(f->a), "0000");
}

}  // namespace

namespace {

TEST(ShftFifoGenerate, OneShiftRegisterPerBitFromTheLeftIndex) {
    Sim::resetAll();
    TarnDesign::initDesign();
    test_support::buildPackages();
    auto* root = makeRoot(7);
    Sim::elaborate(root);
    std::vector<std::string> paths;
    for (Tarn__s6* r : Sim::regions())
        if (r->parent() == root->top) paths.push_back(r->path());
    std::vector<std::string> want;
    for (int i = 6; i >= 0; --i) want.push_back("/shft_fifo/g1(" + std::to_string(i) + ")/shfte");
    EXPECT_EQ(paths, want);
    EXPECT_NE(Sim::findSignal("/shft_fifo/g1(3)/shfte/q"), nullptr);
}

}  // namespace
