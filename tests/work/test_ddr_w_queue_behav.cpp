// ddr_w_queue behaviour that the Tcl benches cannot reach: the generic swap_byte, the
// sensitivity of the sel_evt_byte assignment, and the line hook of the processes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/tarn_sim.h"
#include "tests/support/design_packages.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"
#include "work/my_arch.h"

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;

namespace {

constexpr long long NS = 1000000;
constexpr long long C = 10 * NS;  // clock period
using test_support::step;
using test_support::str;

// The write queue as top instance, with its generic swap_byte.
using Root = test_support::UnitRoot<Work_ddr_w_queue_my_arch>;

struct Hooked {
    int line;
    const char* file;
};
std::vector<Hooked> g_hooked;
void recordLine(int line, const char* file) { g_hooked.push_back({line, file}); }
// As recordLine, without the reports of the activations that a falling edge of g_clk
// gives (with the default hook the clocked processes' wake filters leave those out; the
// plain build has no filters).
const Tarn__s1* g_clk = nullptr;
void recordLineButFallingEdges(int line, const char* file) {
    // An event to other than '1'.
    if (tarn::kShortcuts && g_clk->__f2() && g_clk->value[0] != 3) return;
    recordLine(line, file);
}

// Bench as in the Tcl scripts: rising edges at 5, 15, ... ns; enabled edges at 15, 35, ...
class WriteQueue : public ::testing::Test {
protected:
    void build(bool swap) {
        Sim::resetAll();
        TarnDesign::initDesign();
        test_support::buildPackages();
        root = new Root(createWork_ddr_w_queue_my_arch, "ddr_w_queue",
                        {{"swap_byte", TarnSA::charToMem(swap ? 1 : 0), TarnStandardPkg::Boolean}});
        Sim::elaborate(root);
        a = root->top;
        Sim::force(&a->clk, ForceMode::Freeze, {step("0"), step("1", 5 * NS)}, 10 * NS, 0);
        Sim::force(&a->n_strobe, ForceMode::Freeze, {step("1"), step("0", 10 * NS)}, 20 * NS, 0);
        for (Tarn__s1* s : {&a->reset_, &a->circular, &a->skip, &a->mem_test, &a->evt_end,
                            &a->evt_we, &a->ddr_gnt, &a->sb_rqst, &a->sc_rqst, &a->rfifo_afull,
                            &a->rd_ram, &a->rd_rqst, &a->vme_blt, &a->hit_data, &a->hit_addr,
                            &a->hit_rqst, &a->hit_end, &a->evt_data_in, &a->sb_addr,
                            &a->sc_addr, &a->w_data, &a->evt_wp, &a->page_reg, &a->addr,
                            &a->we_byte})
            set(*s, std::string(s->length(), '0'));
        set(a->run, "1");
        set(a->sel_mod, "1");
        Sim::runUntil(6 * NS);
    }
    void TearDown() override { globalKernel->lineTraceHook = saved_; }

    void set(Tarn__s1& s, const std::string& v) { Sim::force(&s, ForceMode::Freeze, {step(v)}, 0, 0); }
    void hold(Tarn__s1& s, const std::string& v) { set(s, v); }
    // A repeating waveform of (value, time) steps.
    void wave(Tarn__s1& s, const std::vector<std::pair<std::string, long long>>& steps,
              long long period) {
        std::vector<ForceStep> seq;
        for (const auto& [v, t] : steps) seq.push_back(step(v, t));
        Sim::force(&s, ForceMode::Freeze, seq, period, 0);
    }
    static std::string bits(unsigned long long v, int w) {
        std::string out;
        for (int i = w - 1; i >= 0; --i) out += ((v >> i) & 1) ? '1' : '0';
        return out;
    }
    // Through the next enabled edge, to 1 ns after it.
    void enabled(int n = 1) {
        for (int i = 0; i < n; ++i) {
            long long k = (Sim::now() - 6 * NS) / (10 * NS);
            Sim::runFor((k % 2 == 0 ? 10 : 20) * NS);
        }
    }
    void resetCycle() {
        set(a->reset_, "1");
        enabled();
        set(a->reset_, "0");
        enabled(31);
    }
    // Four event bytes at consecutive enabled edges.
    void eventWord(const char* const bytes[4]) {
        set(a->evt_we, "1");
        for (int i = 0; i < 4; ++i) {
            set(a->evt_data_in, bytes[i]);
            enabled();
        }
        set(a->evt_we, "0");
    }

    Root* root = nullptr;
    Work_ddr_w_queue_my_arch* a = nullptr;
    TarnLineHook saved_ = globalKernel->lineTraceHook;
};

const char* const kBytes[4] = {"10000001", "01000010", "00100100", "00011000"};

// A start address from the channel register (ld_ch_addr, which the design holds at '0'):
// a_buf_dia(22 downto 0) <= "00" & ch_addr & fifteen '0' at an enabled edge in run mode;
// the bits above 22 have no driver in the unit.
TEST_F(WriteQueue, ChannelStartAddress) {
    build(false);
    resetCycle();
    hold(a->ld_ch_addr, "1");
    hold(a->ch_addr, "101101");
    enabled();
    EXPECT_EQ(str(a->a_buf_dia).substr(9), "00" "101101" "000000000000000");
    hold(a->ch_addr, "010011");
    enabled();
    EXPECT_EQ(str(a->a_buf_dia).substr(9), "00" "010011" "000000000000000");
}

TEST_F(WriteQueue, EventBytesFillTheLanesInOrder) {
    build(false);
    resetCycle();
    EXPECT_EQ(str(a->sel_evt_byte), "00");
    eventWord(kBytes);
    EXPECT_EQ(str(a->fifo_dib), "0000" "10000001" "01000010" "00100100" "00011000");
    EXPECT_EQ(str(a->we_vme_evt), "1");
    EXPECT_EQ(str(a->evt_cntr), "00100");
    EXPECT_EQ(str(a->sel_evt_byte), "00");
}

TEST_F(WriteQueue, SwapByteReversesTheLanes) {
    build(true);
    EXPECT_EQ(str(a->sel_evt_byte), "11");  // from evt_cntr = 00000 at the first run
    resetCycle();
    const struct {
        const char* cntr;
        const char* sel;
    } cases[] = {{"00000", "11"}, {"00001", "10"}, {"00010", "01"}, {"00011", "00"},
                 {"11110", "01"}, {"0000X", "1X"}};
    for (const auto& c : cases) {
        set(a->evt_cntr, c.cntr);
        Sim::runFor(NS / 10);  // between two edges
        EXPECT_EQ(str(a->sel_evt_byte), c.sel) << "evt_cntr " << c.cntr;
    }
    Sim::noforce(&a->evt_cntr);
    enabled();
    eventWord(kBytes);
    EXPECT_EQ(str(a->fifo_dib), "0000" "00011000" "00100100" "01000010" "10000001");
    EXPECT_EQ(str(a->we_vme_evt), "1");
}

TEST_F(WriteQueue, SelEvtByteWakesOnlyOnTheLowCounterBits) {
    build(false);
    resetCycle();
    const struct {
        const char* cntr;
        unsigned long long activations;
    } cases[] = {{"10000", 0}, {"00000", 0}, {"00001", 1}, {"00011", 1}, {"00001", 1},
                 {"10001", 0}};
    for (const auto& c : cases) {
        unsigned long long before = Sim::activationCount();
        set(a->evt_cntr, c.cntr);
        Sim::runFor(NS / 10);  // no clock edge in between
        EXPECT_EQ(Sim::activationCount() - before, c.activations) << "evt_cntr " << c.cntr;
    }
}

// Every line that a process of the unit reports is in the unit's line table; the lines
// of one activation ascend; the conditional assignment reports none; and a run through
// every mode reaches every statement of the table except the two that load ch_addr
// (ld_ch_addr is held at '0').
TEST_F(WriteQueue, EveryStatementReportsItsLine) {
    build(false);
    g_hooked.clear();
    globalKernel->lineTraceHook = recordLine;
    resetCycle();

    // Run mode under traffic: each source in turn, events, sorter reads, VME reads and
    // DDR grants at one enabled edge in eight.
    set(a->page_reg, "00000000001");
    wave(a->hit_rqst, {{"1000", 0}, {"0100", 60 * C}, {"0010", 120 * C}, {"0001", 180 * C}},
         240 * C);
    wave(a->hit_data, {{std::string(36, '0'), 0}, {std::string(18, '1') + std::string(18, '0'), 8 * C}},
         16 * C);
    wave(a->evt_we, {{"1", 0}, {"0", 64 * C}}, 68 * C);
    wave(a->sb_rqst, {{"1", 0}, {"0", 4 * C}}, 40 * C);
    wave(a->sc_rqst, {{"0", 0}, {"1", 20 * C}, {"0", 24 * C}}, 40 * C);
    wave(a->rd_ram, {{"0", 0}, {"1", 100 * C}}, 200 * C);
    wave(a->vme_blt, {{"0", 0}, {"1", 300 * C}}, 400 * C);
    wave(a->ddr_gnt, {{"0", 0}, {"1", C + C / 10}, {"0", 2 * C + C / 10}}, 16 * C);
    enabled(400);
    for (Tarn__s1* s : {&a->hit_rqst, &a->evt_we, &a->sb_rqst, &a->sc_rqst, &a->rd_ram,
                        &a->vme_blt})
        set(*s, std::string(s->length(), '0'));
    enabled(40);

    // VME words: flags set, bytes written, the length counted up, pushed and counted down.
    set(a->run, "0");
    set(a->sel_mod, "0");
    enabled(2);
    set(a->sel_mod, "1");
    set(a->addr, "00000000001000000000011");
    set(a->we_byte, "1111");
    set(a->vme_blt, "1");
    enabled(2);
    set(a->we_byte, "1010");
    set(a->vme_blt, "0");
    enabled(2);
    set(a->we_byte, "0000");
    enabled(4);
    set(a->addr, std::string(23, '0'));
    enabled(2);

    // Start addresses from the VME side, with and without circular.
    set(a->run, "1");
    for (const char* circ : {"1", "0"}) {
        set(a->circular, circ);
        set(a->sel_mod, "0");
        enabled();
        set(a->sel_mod, "1");
        enabled(2);
    }

    // Writes of entry 13 at the queue head, with and without the end flag, and of a hit
    // entry with the end flag, with pointers whose fields wrap; granted, so that event
    // sizes are written.
    hold(a->w_req, "1");
    hold(a->r_req, "0");
    for (const char* head : {"00001101", "01001101", "01000011"}) {
        hold(a->wqueue_o, head);
        for (unsigned long long p : {0x007FFFFCull, 0x00000010ull, 0x001FF000ull}) {
            hold(a->a_buf_do, bits(p, 32));
            enabled(8);
        }
    }
    for (Tarn__s1* s : {&a->w_req, &a->r_req, &a->wqueue_o, &a->a_buf_do}) Sim::noforce(s);

    // VME reads alone, granted: the word count goes up, then down in block transfers.
    hold(a->w_req, "0");
    hold(a->r_req, "0");
    set(a->rd_ram, "1");
    enabled(30);
    set(a->vme_blt, "1");
    enabled(30);
    set(a->rd_ram, "0");
    set(a->vme_blt, "0");

    // An output-queue entry that is read out.
    hold(a->o_req, "1");
    hold(a->oqueue_o, "0000000");
    enabled(20);
    Sim::noforce(&a->o_req);
    Sim::noforce(&a->oqueue_o);

    // Memory test with VME reads of the test pattern.
    set(a->run, "0");
    set(a->mem_test, "1");
    set(a->rd_ram, "1");
    hold(a->a_buf_do, bits(0xC, 32));
    enabled(20);
    set(a->ddr_gnt, "0");  // the last read's data-valid window runs out
    enabled(30);
    globalKernel->lineTraceHook = saved_;

    const Tarn::LineNumberTable* table = a->lineTable();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table[0].lines, nullptr);
    std::set<int> known(table[0].lines + 1, table[0].lines + 1 + table[0].lines[0]);
    const std::set<int> first = {189, 311, 398, 572, 712, 737};
    const std::set<int> concurrent = {151, 152, 153, 154, 351, 391, 392, 393, 394,
                                      395, 535, 567, 568, 569, 685, 686, 687};
    std::set<int> seen;
    int previous = 0;
    ASSERT_FALSE(g_hooked.empty());
    for (const Hooked& h : g_hooked) {
        if (std::strcmp(h.file, Work_ddr_w_queue_my_arch::filename) != 0) continue;  // FIFOs
        if (!known.count(h.line)) {
            ADD_FAILURE() << "line " << h.line << " is not in the line table";
            continue;
        }
        if (first.count(h.line) || concurrent.count(h.line)) {
            previous = h.line;  // a new activation
        } else {
            EXPECT_GT(h.line, previous) << "line " << h.line << " after " << previous;
            previous = h.line;
        }
        seen.insert(h.line);
    }
    EXPECT_EQ(seen.count(308), 0u);
    for (int line : known) {
        if (line == 403 || line == 435 || concurrent.count(line)) continue;
        EXPECT_TRUE(seen.count(line)) << "line " << line << " never reported";
    }
    EXPECT_EQ(seen.count(403) + seen.count(435), 0u);
}

// With the kernel's default hook the kernel holds the last line reported and its unit's
// file, as a hook that sees every report but those of falling-edge activations would have
// it last (a user hook sees those too, the default one's wake filters leave them out; in
// the plain build, without filters, as a hook that sees every report): at
// stops within clock cycles (between the edge of the write queue's processes and that of
// the FIFOs') and after edges of every mode.
TEST_F(WriteQueue, DefaultHookHoldsTheLastReportedLine) {
    const long long stops[] = {NS / 10, 2 * NS, 3 * NS, 5 * NS, 7 * NS, 20 * NS, 13 * NS};
    std::vector<Hooked> expected;
    std::vector<Hooked> got;
    for (bool hooked : {true, false}) {
        build(false);
        g_clk = &a->clk;
        globalKernel->lineTraceHook = hooked ? recordLineButFallingEdges : saved_;
        resetCycle();
        for (int round = 0; round < 3; ++round) {
            if (round == 1) eventWord(kBytes);
            if (round == 2) set(a->run, "0");
            for (long long t : stops) {
                g_hooked.clear();
                globalKernel->currentLine = -1;  // so that a stop without reports shows
                globalKernel->currentFile = nullptr;
                Sim::runFor(t);
                if (hooked)
                    expected.push_back(g_hooked.empty() ? Hooked{-1, nullptr} : g_hooked.back());
                else
                    got.push_back({globalKernel->currentLine, globalKernel->currentFile});
            }
        }
        globalKernel->lineTraceHook = saved_;
    }
    ASSERT_EQ(got.size(), expected.size());
    std::set<std::string> files;  // stops that end in either unit's process
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].line, expected[i].line) << "stop " << i;
        EXPECT_EQ(got[i].file, expected[i].file) << "stop " << i;
        if (expected[i].file) files.insert(expected[i].file);
    }
    EXPECT_EQ(files.size(), 2u);
}

}  // namespace
