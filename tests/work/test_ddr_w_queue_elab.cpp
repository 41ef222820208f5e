// ddr_w_queue elaboration: hierarchy, ports, signals, initial values, line table,
// statement registration and constant drivers (the run with the cell instances absent is
// test_ddr_w_queue_elab_bare).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"
#include "ieee/std_logic_unsigned.h"
#include "kernel/tarn_sim.h"
#include "tests/support/design_packages.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"
#include "work/my_arch.h"

using tarn::ForceMode;
using tarn::Sim;

namespace {

// Compares the elaborated write queue with hand-written tables of its ports, signals, source lines
// and statements. The fixture resets the kernel and elaborates a new design for each test but does
// not run it, so the structural tests read the state that elaboration left. Tests that need moving
// values start the run themselves and then deposit values on internal signals. Objects are reached
// by name through Sim or as members of top.
constexpr long long NS = 1000000;
using test_support::step;
using test_support::str;

// The root as the program builds it: the write queue as top instance "ddr_w_queue".
using Root = test_support::UnitRoot<Work_ddr_w_queue_my_arch>;

// One expected signal. left gives both shape and length: -1 stands for a std_logic of length 1,
// while 35 stands for a std_logic_vector(35 downto 0) of length 36.
struct Obj {
    const char* name;
    int kind;
    int left;  // -1: scalar; vectors descend to 0
};

// Position matters: entry i is compared with the i-th signal of the top region. A new port must go
// in at its place in the declaration order, and the expected count of 46 must change with it.
const Obj kPorts[] = {
    {"clk", 1, -1},        {"n_strobe", 1, -1},   {"reset", 1, -1},      {"run", 1, -1},
    {"circular", 1, -1},   {"skip", 1, -1},       {"mem_test", 1, -1},   {"hit_data", 1, 35},
    {"hit_addr", 1, 5},    {"hit_rqst", 1, 3},    {"hit_end", 1, 3},     {"hit_gnt", 2, 3},
    {"evt_end", 1, -1},    {"evt_we", 1, -1},     {"evt_data_in", 1, 7}, {"ddr_w_we", 2, -1},
    {"ddr_w_data", 2, 35}, {"ddr_req", 2, -1},    {"ddr_read", 2, -1},   {"ddr_gnt", 1, -1},
    {"ddr_length", 2, 3},  {"ddr_addr", 2, 22},   {"sb_addr", 1, 3},     {"sb_rqst", 1, -1},
    {"sb_gnt", 2, -1},     {"sb_g_en", 2, 15},    {"sc_addr", 1, 3},     {"sc_rqst", 1, -1},
    {"sc_gnt", 2, -1},     {"sc_ch_en", 2, 11},   {"re_hit", 2, -1},     {"we_sb", 2, -1},
    {"we_sc", 2, -1},      {"sorter_wa", 2, 7},   {"w_data", 1, 31},     {"evt_wp", 1, 22},
    {"page_reg", 1, 10},   {"addr", 1, 22},       {"we_byte", 1, 3},     {"rfifo_afull", 1, -1},
    {"sel_mod", 1, -1},    {"rd_ram", 1, -1},     {"ram_dav", 2, -1},    {"rd_rqst", 1, -1},
    {"vme_blt", 1, -1},    {"evt_size", 2, 31},
};

// These follow the ports directly, so entry j is compared at index 46 + j. The initial-value test
// also walks this table and expects '0' in every bit, with idle and idle_dl as the two exceptions.
const Obj kSignals[] = {
    {"strobe", 0x20, -1},      {"idle", 0x20, -1},          {"idle_dl", 0x20, -1},
    {"ch_addr", 0x20, 5},      {"ld_ch_addr", 0x20, -1},    {"ld_ram_addr", 0x20, -1},
    {"src_sel", 0x20, 3},      {"hit_cntr", 0x20, 4},       {"fifo_dia", 0x20, 8},
    {"fifo_aa", 0x20, 10},     {"fifo_ab", 0x20, 8},        {"we_vme_evt", 0x20, -1},
    {"we_vme_evt_dl", 0x20, -1}, {"fifo_dib", 0x20, 35},    {"fifo_do", 0x20, 35},
    {"evt_cntr", 0x20, 4},     {"sel_evt_byte", 0x20, 1},   {"we_hit", 0x20, -1},
    {"scan", 0x20, 3},         {"rst_cycle", 0x20, -1},     {"rst_cntr", 0x20, 4},
    {"rp", 0x20, 3},           {"group_flag", 0x20, 5},     {"event_end", 0x20, -1},
    {"g_flag", 0x20, 5},       {"e_end", 0x20, -1},         {"hit_b4", 0x20, -1},
    {"evt_b4", 0x20, -1},      {"en_out", 0x20, -1},        {"en_out_dl", 0x20, -1},
    {"evt_size_di", 0x20, 15}, {"no_evt", 0x20, -1},        {"we_evt_size", 0x20, -1},
    {"ram_dav_i", 0x20, -1},   {"ram_dav_dl", 0x20, -1},    {"vme_read", 0x20, -1},
    {"dec_vme_wc", 0x20, -1},  {"vme_wc", 0x20, 1},         {"a_buf_do", 0x20, 31},
    {"a_buf_dia", 0x20, 31},   {"a_buf_dib", 0x20, 31},     {"a_buf_aa", 0x20, 8},
    {"a_buf_ab", 0x20, 8},     {"we_a_buf_a", 0x20, -1},    {"we_a_buf_b", 0x20, -1},
    {"we_wqueuep", 0x20, -1},  {"we_wqueue", 0x20, -1},     {"re_wqueue", 0x20, -1},
    {"wqueue_i", 0x20, 7},     {"wqueue_o", 0x20, 7},       {"r_length", 0x20, 1},
    {"rqueue_i", 0x20, 6},     {"rqueue_o", 0x20, 6},       {"rp_rqueue", 0x20, 3},
    {"we_rqueuep", 0x20, -1},  {"we_rqueue", 0x20, -1},     {"re_rqueue", 0x20, -1},
    {"o_cntr", 0x20, 3},       {"oqueue_o", 0x20, 6},       {"rp_oqueue", 0x20, 3},
    {"re_oqueue", 0x20, -1},   {"o_req", 0x20, -1},         {"vme_r_req", 0x20, -1},
    {"mem_rqst", 0x20, 1},     {"ddr_read_i", 0x20, -1},    {"w_req", 0x20, -1},
    {"r_req", 0x20, -1},       {"sb_gnt_i", 0x20, -1},      {"sc_gnt_i", 0x20, -1},
    {"start_ram_dav", 0x20, -1}, {"ec_lfsr", 0x20, -1},     {"ec_ddr_addr", 0x20, -1},
    {"mem_test_dl", 0x20, -1}, {"ram_cntr", 0x20, 3},       {"rp_wqueue", 0x20, 3},
    {"lfsr", 0x20, 31},        {"tst_addr", 0x20, 31},
};

class DdrWQueueElab : public ::testing::Test {
protected:
    void SetUp() override {
        // The order counts: the kernel is cleared before the new design is set up, the packages
        // exist before elaboration needs them, and top is read from the root only once it is
        // elaborated.
        Sim::resetAll();
        TarnDesign::initDesign();
        test_support::buildPackages();  // the cell models read textio, vpkg and the VITAL packages
        // No generic list is passed, so swap_byte keeps its default, which TopRegion expects to be
        // FALSE.
        root = new Root(createWork_ddr_w_queue_my_arch, "ddr_w_queue");
        Sim::elaborate(root);
        top = root->top;
    }

    // Named signals of the top region, in creation order.
    std::vector<Tarn__s1*> topSignals() const {
        std::vector<Tarn__s1*> out;
        // Sim::signals() also holds signals of other regions, such as those of the FIFOs. The
        // owner test drops them and keeps the relative order of the rest, on which the table
        // comparisons rely.
        for (Tarn__s1* s : Sim::signals())
            if (s->owner() == top) out.push_back(s);
        return out;
    }

    Root* root = nullptr;
    Work_ddr_w_queue_my_arch* top = nullptr;
};

TEST_F(DdrWQueueElab, TopRegion) {
    ASSERT_EQ(Sim::top(), top);
    EXPECT_STREQ(top->instName(), "ddr_w_queue");
    EXPECT_STREQ(top->unitName(), "ddr_w_queue");
    EXPECT_STREQ(top->archName(), "my_arch");
    EXPECT_EQ(top->blockType(), TARN_REGION_ARCH);
    // The root is the parent of the write queue but adds no part to its path, which starts at the
    // top instance.
    EXPECT_EQ(top->parent(), root);
    EXPECT_STREQ(top->path(), "/ddr_w_queue");
    EXPECT_STREQ(Work_ddr_w_queue_my_arch::filename, "ddr_w_queue");
    EXPECT_STREQ(Work_ddr_w_queue_my_arch::entFileName, "ddr_w_queue");
    EXPECT_EQ(top->swap_byte.value[0], 0);  // FALSE
    EXPECT_STREQ(top->swap_byte.declName(), "swap_byte");
}

TEST_F(DdrWQueueElab, PortsAndSignalsInOrder) {
    std::vector<Tarn__s1*> sigs = topSignals();
    const size_t np = std::size(kPorts), ns = std::size(kSignals);
    ASSERT_EQ(np, 46u);
    ASSERT_EQ(ns, 77u);
    // At least, not exactly: top also owns the constant drivers of the cell instances that are
    // present. These come after the 123 declared objects, so the table indexes stay valid.
    ASSERT_GE(sigs.size(), np + ns);
    for (size_t i = 0; i < np + ns; ++i) {
        // Index 45 is the last port, evt_size; index 46 is the first signal, strobe; index 122 is
        // the last signal, tst_addr.
        const Obj& o = i < np ? kPorts[i] : kSignals[i - np];
        const Tarn__s1* s = sigs[i];
        SCOPED_TRACE(o.name);
        EXPECT_STREQ(s->name(), o.name);
        EXPECT_EQ(s->kind(), o.kind);
        if (o.left < 0) {
            EXPECT_FALSE(s->isArray());
            EXPECT_EQ(s->type(), &IeeeStd_logic_1164->std_logic);
            EXPECT_EQ(s->length(), 1);
        } else {
            EXPECT_TRUE(s->isArray());
            EXPECT_EQ(s->type(), &IeeeStd_logic_1164->std_logic_vector);
            // All vectors here descend to 0, with -1 as the direction. For hit_data that gives
            // left 35, right 0 and length 36.
            EXPECT_EQ(s->range()->left, o.left);
            EXPECT_EQ(s->range()->right, 0);
            EXPECT_EQ(s->range()->dir, -1);
            EXPECT_EQ(s->length(), o.left + 1);
        }
        // The lookup by bare name must return the very object found by position, not just one with
        // an equal name.
        EXPECT_EQ(Sim::findSignal(o.name), s);
    }
    // The port "reset" and the member reset_ are one object.
    EXPECT_EQ(Sim::findSignal("/ddr_w_queue/reset"), &top->reset_);
    EXPECT_EQ(sigs[np], &top->strobe);
    EXPECT_EQ(sigs[np + ns - 1], &top->tst_addr);
}

TEST_F(DdrWQueueElab, InitialValuesBeforeTheRun) {
    // Ports have no value of their own yet and read 'U' in every bit, so hit_data is expected as
    // 36 times 'U'. This holds only before the run, as processes may then drive the outputs.
    for (const Obj& o : kPorts) EXPECT_EQ(str(*Sim::findSignal(o.name)), std::string(o.left < 0 ? 1 : o.left + 1, 'U')) << o.name;
    for (const Obj& o : kSignals) {
        std::string want(o.left < 0 ? 1 : o.left + 1, '0');
        if (!std::strcmp(o.name, "idle") || !std::strcmp(o.name, "idle_dl")) want = "1";
        EXPECT_EQ(str(*Sim::findSignal(o.name)), want) << o.name;
    }
}

TEST_F(DdrWQueueElab, LineNumberTable) {
    const Tarn::LineNumberTable* t = top->lineTable();
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t[0].path, "ddr_w_queue");
    // An entry with null path and null lines ends the table, so t[0] is the only real one.
    EXPECT_EQ(t[1].path, nullptr);
    EXPECT_EQ(t[1].lines, nullptr);
    const int* l = t[0].lines;
    // Element 0 holds the count and the lines themselves sit at 1 to 297. This is why the ranges
    // below start at l + 1 and end before l + 298.
    ASSERT_EQ(l[0], 297);
    const std::vector<int> conc = {151, 152, 153, 154, 351, 391, 392, 393, 394,
                                   395, 535, 567, 568, 569, 685, 686, 687};
    // The 17 concurrent assignments come first, at elements 1 to 17, ahead of all process lines
    // even where their line numbers are higher.
    EXPECT_EQ(std::vector<int>(l + 1, l + 18), conc);
    // The process lines: per process ascending, the processes in source order.
    struct Block { int count, first, last; };
    // The counts add up to 280; with the 17 concurrent lines that makes the 297 of the table. A
    // change to one block must keep this sum in step with l[0].
    const Block blocks[] = {{76, 189, 303}, {23, 311, 346}, {82, 398, 532},
                            {75, 572, 682}, {14, 712, 729}, {10, 737, 749}};
    const int* p = l + 18;
    for (const Block& b : blocks) {
        EXPECT_EQ(p[0], b.first);
        EXPECT_EQ(p[b.count - 1], b.last);
        // is_sorted accepts equal neighbours; the set of unique lines further down rules out
        // duplicates.
        EXPECT_TRUE(std::is_sorted(p, p + b.count));
        p += b.count;
    }
    EXPECT_EQ(p, l + 298);
    std::set<int> unique(l + 1, l + 298);
    EXPECT_EQ(unique.size(), 297u);
    EXPECT_EQ(unique.count(308), 0u);  // the conditional assignment reports no line
    long long sum = 0;
    for (int i = 1; i <= 297; ++i) sum += l[i];
    // The blocks fix only their counts, ends and order. The sum also notices a single line that
    // moved inside a block.
    EXPECT_EQ(sum, 135882);  // checksum of the whole list
}

TEST_F(DdrWQueueElab, StatementsRegisteredInSourceOrder) {
    struct Stmt { const char* label; bool conc; };
    // A label is a colon and the statement's source line. A process is labelled two lines before
    // the first line it reports, for example :187 against 189. The conditional assignment :308 is
    // registered as well, but not as a TarnConcSigAssign.
    const Stmt want[] = {
        {":151", true}, {":152", true}, {":153", true}, {":154", true}, {":187", false},
        {":308", false}, {":309", false}, {":351", true}, {":391", true}, {":392", true},
        {":393", true}, {":394", true}, {":395", true}, {":396", false}, {":535", true},
        {":567", true}, {":568", true}, {":569", true}, {":570", false}, {":685", true},
        {":686", true}, {":687", true}, {":710", false}, {":735", false},
    };
    std::vector<Tarn__s7*> mine;
    for (Tarn__s7* p : Sim::processes())
        if (p->parentRegion() == top) mine.push_back(p);
    ASSERT_EQ(mine.size(), std::size(want));
    for (size_t i = 0; i < mine.size(); ++i) {
        SCOPED_TRACE(want[i].label);
        EXPECT_STREQ(mine[i]->label(), want[i].label);
        EXPECT_STREQ(mine[i]->fileName(), "ddr_w_queue");
        auto* c = dynamic_cast<TarnConcSigAssign*>(mine[i]);
        EXPECT_EQ(c != nullptr, want[i].conc);
        if (c) {
            // The + 1 skips the colon, so ":351" gives 351.
            EXPECT_EQ(c->line(), std::atoi(want[i].label + 1));
        }
    }
    // The design's own statements come before those of its instances.
    EXPECT_EQ(Sim::processes()[0], mine[0]);
}

// Cell instances whose model yields a region are elaborated; the others are skipped
// with no region, no constant drivers and no error. The FIFOs always exist.
TEST_F(DdrWQueueElab, HierarchyAndConstantDrivers) {
    // Each FIFO must be found both by its name relative to top and by its full path, and both
    // lookups must give the same region.
    for (const char* fifo : {"i_wqueue", "i_rqueue", "i_oqueue"}) {
        Tarn__s6* r = Sim::findRegion(fifo);
        ASSERT_NE(r, nullptr) << fifo;
        EXPECT_STREQ(r->unitName(), "shft_fifo");
        EXPECT_EQ(r->parent(), top);
        EXPECT_EQ(Sim::findRegion(std::string("/ddr_w_queue/") + fifo), r);
    }
    // The output widths match the signals wqueue_o (7 downto 0), rqueue_o (6 downto 0) and
    // oqueue_o (6 downto 0).
    EXPECT_EQ(Sim::findSignal("i_wqueue/dout")->length(), 8);
    EXPECT_EQ(Sim::findSignal("i_rqueue/dout")->length(), 7);
    EXPECT_EQ(Sim::findSignal("i_oqueue/dout")->length(), 7);

    // Constant drivers expected per present instance: reverse port order.
    const std::vector<std::string> dpdm = {"DPRA3", "DPRA2", "DPRA1", "A3", "A2", "A1"};
    struct Inst { std::string path; std::vector<std::string> formals; };
    std::vector<Inst> insts;
    for (int i = 0; i <= 5; ++i) insts.push_back({"g_g_flag(" + std::to_string(i) + ")/i_g_flag", dpdm});
    insts.push_back({"i_evt_end", dpdm});
    insts.push_back({"i_fifo", {"SSRB", "SSRA", "DIPA"}});
    insts.push_back({"i_a_buf", {"SSRB", "SSRA", "ENB", "DIPB", "DIPA"}});
    for (int i = 0; i <= 1; ++i)
        insts.push_back({"g_evt_size(" + std::to_string(i) + ")/i_evt_size",
                         {"WEB", "SSRA", "DIPB", "DIPA", "DIB"}});
    std::vector<std::string> want;
    // An instance without a region adds no names, so the expected list adapts to the cells that
    // are present. With all of them it has 60 names: 42 from the seven instances that use dpdm, 3
    // from i_fifo, 5 from i_a_buf and 10 from the two i_evt_size.
    for (const Inst& in : insts)
        if (Tarn__s6* r = Sim::findRegion(in.path)) {
            // The path names the generate label, yet the parent is top itself: the generate adds
            // no region between them.
            EXPECT_EQ(r->parent(), top);
            for (const std::string& f : in.formals) want.push_back("constDriverFor_" + f);
        }
    std::vector<std::string> got;
    for (Tarn__s1* s : topSignals())
        if (s->kind() == TARN_SIG_CONSTDRIVER) got.push_back(s->name());
    // The whole lists are compared, so a missing, additional or misplaced driver fails.
    EXPECT_EQ(got, want);
    for (Tarn__s1* s : topSignals()) {
        if (s->kind() != TARN_SIG_CONSTDRIVER) continue;
        // ENB is the one input tied to '1'; the others are tied to '0'. Searching for the first
        // other character works for any width.
        const char* bit = std::string(s->name()) == "constDriverFor_ENB" ? "1" : "0";
        EXPECT_EQ(str(*s).find_first_not_of(bit), std::string::npos) << s->name();
    }
}

// fifo_aa <= "000000" & hit_cntr(4 downto 2) & not hit_cntr(1 downto 0)
TEST_F(DdrWQueueElab, FifoAddressFollowsHitCounter) {
    // Lets the initial run of the processes pass before the first deposit, so that it cannot
    // replace a deposited value.
    Sim::runUntil(1 * NS);
    // For "10110" the upper bits 101 are kept and the lower bits 10 inverted to 01, which gives
    // "000000" "101" "01". In "000UX" the inverted bits stay U and X, as the std_logic "not"
    // defines.
    const struct { const char* hit_cntr; const char* fifo_aa; } cases[] = {
        {"00000", "00000000011"}, {"10110", "00000010101"}, {"000UX", "000000000UX"},
        {"11111", "00000011100"}, {"01001", "00000001010"},
    };
    long long t = 1 * NS;
    for (const auto& c : cases) {
        Sim::force(&top->hit_cntr, ForceMode::Deposit, {step(c.hit_cntr)}, 0, 0);
        t += NS;
        Sim::runUntil(t);
        EXPECT_EQ(str(top->fifo_aa), c.fifo_aa) << c.hit_cntr;
    }
}

// The port copies follow their sources one delta later.
TEST_F(DdrWQueueElab, PortCopiesFollowSources) {
    Sim::runUntil(1 * NS);
    // The single bits start at '0', so a '1' on the port shows that the copy ran. The 36-bit word
    // contains all nine std_logic values, so a copy that normalised weak or unknown ones would
    // fail.
    const struct { Tarn__s1* src; Tarn__s1* dst; const char* v; } cases[] = {
        {&top->ram_dav_i, &top->ram_dav, "1"},
        {&top->sb_gnt_i, &top->sb_gnt, "1"},
        {&top->sc_gnt_i, &top->sc_gnt, "1"},
        {&top->ddr_read_i, &top->ddr_read, "1"},
        {&top->fifo_do, &top->ddr_w_data, "1010UX01ZWLH-00011110000111100001100"},
    };
    for (const auto& c : cases) {
        Sim::force(c.src, ForceMode::Deposit, {step(c.v)}, 0, 0);
        Sim::runUntil(Sim::now() + NS);
        EXPECT_EQ(str(*c.dst), c.v) << c.dst->name();
    }
}

// The hook is a plain function without access to the fixture, so the lines are collected in a
// global that the test clears first.
std::vector<int> g_lines;
void recordLine(int l, const char*) { g_lines.push_back(l); }

// The constant assignments run once, in the initial run, each reporting its line.
TEST_F(DdrWQueueElab, InitialRunReportsEveryAssignmentLine) {
    TarnLineHook saved = globalKernel->lineTraceHook;
    g_lines.clear();
    globalKernel->lineTraceHook = recordLine;
    // Only the initial run takes place while the hook is set, so lines from later activations
    // cannot get into the list.
    Sim::initialize();
    // Restored before the checks, so that no later test runs with this hook.
    globalKernel->lineTraceHook = saved;
    // The set tells whether a line was reported, not how often.
    std::set<int> seen(g_lines.begin(), g_lines.end());
    for (int l : {151, 152, 153, 154, 351, 391, 392, 393, 394, 395, 535, 567, 568, 569, 685, 686, 687})
        EXPECT_EQ(seen.count(l), 1u) << l;
    // The conditional assignment runs without reporting, in agreement with its absence from the
    // line table.
    EXPECT_EQ(seen.count(308), 0u);
}

}  // namespace
