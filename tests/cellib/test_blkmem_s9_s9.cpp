// BLKMEM_S9_S9 on its own: two byte ports over 2048 words with their parity bits, write
// modes, set/reset, initial contents, attribute reports, deferred port-B writes,
// collisions and the order of the timing checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cellib/blkmem_s9_s9_v.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/tarn_sim.h"
#include "tests/support/blkmem_root.h"
#include "std/textio.h"

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;
using Mem = Cellib_blkmem_s9_s9_blkmem_s9_s9_v;
using Behavior = Cellib_blkmem_s9_s9_blkmem_s9_s9_v_vitalbehavior;
using V = blkmem::Vars<blkmem::S9S9>;
namespace g = blkmem::gen;

namespace {

// Time is counted in femtoseconds here, so a picosecond is 1000 units and a nanosecond 1000000;
// every delay and run length passed to the kernel is built from these two.
constexpr long long PS = 1000;
constexpr long long NS = 1000000;
// A character's position in this string is its std_ulogic code: 'U' is 0, 'X' is 1, '0' is 2 and
// '1' is 3. Both code() and str() rely on that order.
const char kCodes[] = "UX01ZWLH-";

char code(char c) {
    for (int i = 0; i < 9; ++i)
        if (kCodes[i] == c) return static_cast<char>(i);
    // A character outside the nine becomes 'X', so a mistyped literal drives an unknown and not a
    // valid level.
    return 1;
}

// Turns n raw value bytes into text, leftmost element first. The cast and the modulo keep the
// table index within 0 to 8 for whatever byte arrives.
std::string str(const char* v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += kCodes[static_cast<unsigned char>(v[i]) % 9];
    return out;
}
std::string str(const Tarn__s1& s) { return str(s.value, s.length()); }

// n-bit '0'/'1' text of v, most significant first.
std::string bin(unsigned v, int n) {
    // Bits of v above n are dropped: bin(0xa5, 8) gives "10100101", and bin(0xa5, 4) gives "0101".
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
    return s;
}
// Parity bit then data byte, as a port shows them (DOPx & DOx).
std::string byte9(unsigned data, unsigned par) { return bin(par, 1) + bin(data, 8); }
// Nine 'X's stand for an unknown parity bit together with an unknown data byte, in the layout that
// byte9 produces.
const std::string kX9(9, 'X');

using Actual = test_support::GenericActual;
using test_support::bits;
using test_support::bitsDown;
using test_support::flag;
using test_support::text;

// Root that elaborates one BLKMEM_S9_S9 instance with the given generic actuals.
struct MemRoot : test_support::BlkmemRoot<Mem> {
    // The label "i_evt_size" becomes part of the instance path, which the Collisions test looks
    // for in the report text.
    explicit MemRoot(std::vector<Actual> actuals)
        : BlkmemRoot(createCellib_blkmem_s9_s9_blkmem_s9_s9_v, "i_evt_size", std::move(actuals)) {}
};

// Filled by captureReport in order of arrival, with the severity (0 note, 1 warning, 2 error, 3
// anything else) beside the full text. It is cleared by elaborate(), and by tests that need a
// fresh count halfway.
std::vector<std::pair<int, std::string>> g_reports;

void captureReport(void*, const char* text, int len) {
    // The length builds the string, so the text needs no terminating null.
    std::string s(text, static_cast<std::size_t>(len));
    // rfind with position 0 can match only at the start, which makes each call a prefix test; a
    // severity word later in the message has no effect.
    int sev = s.rfind("** Note", 0) == 0 ? 0 : s.rfind("** Warning", 0) == 0 ? 1 : s.rfind("** Error", 0) == 0 ? 2 : 3;
    g_reports.emplace_back(sev, s);
}

// Fixture around one memory instance. A test calls elaborate(), then drives ports with op(), or
// with setup() and pulse() where edges must coincide or be closely spaced, and reads outputs as
// nine-character strings. elaborate() may be called repeatedly within a test, each time starting a
// fresh simulation.
class BlkmemS9S9 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each package is a process-wide global and is created only while its pointer is null, so
        // one set serves all the tests in this suite.
        if (!IeeeStd_logic_1164) IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
        if (!StdTextio) StdTextio = new Std_textio("TEXTIO");
        if (!IeeeVital_timing) IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
        if (!IeeeVital_primitives) IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
        if (!CellibVpkg) CellibVpkg = new Cellib_vpkg("VPKG");
    }
    // Detaches the sink, so that a report raised between tests does not land in g_reports.
    void TearDown() override { Sim::setReportSink(nullptr, nullptr); }

    // Elaborates with the actuals and holds every input at a quiet level.
    void elaborate(std::vector<Actual> actuals = {}) {
        // The kernel is reset before the new root is built, and the sink is attached before
        // elaboration, so reports raised while elaborating are captured too. The inputs are forced
        // last, because their signals exist only after Sim::elaborate; no simulated time has
        // passed on return.
        Sim::resetAll();
        TarnDesign::initDesign();
        g_reports.clear();
        Sim::setReportSink(captureReport, nullptr);
        root = new MemRoot(std::move(actuals));
        Sim::elaborate(root);
        m = root->mem;
        for (Tarn__s1* s : {&m->clka, &m->clkb, &m->ena, &m->enb, &m->ssra, &m->ssrb, &m->wea,
                            &m->web, &m->dipa, &m->dipb})
            set(*s, "0");
        for (Tarn__s1* s : {&m->addra, &m->addrb}) set(*s, bin(0, 11));
        for (Tarn__s1* s : {&m->dia, &m->dib}) set(*s, bin(0, 8));
    }
    // The label is checked before the downcast, because the process list also holds the wire-delay
    // processes. Returns null when no label matches, so a caller must test the result.
    Behavior* behavior() {
        for (Tarn__s7* p : Sim::processes())
            if (std::strcmp(p->label(), ":VITALBehavior") == 0) return static_cast<Behavior*>(p);
        return nullptr;
    }
    // Forces one code per character, leftmost element first, so the text must be as long as the
    // signal. The frozen value stays until a later force replaces it.
    void set(Tarn__s1& s, const std::string& v) {
        ForceStep st;
        for (char c : v) st.bytes.push_back(code(c));
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    }
    // Only schedules the two edges; time does not move. Two pulses issued without a run in between
    // therefore give both clocks the same rising edge.
    void pulse(Tarn__s1& clk) {
        Sim::force(&clk, ForceMode::Freeze, {{{code('1')}, 0}, {{code('0')}, 5 * NS}}, 0, 0);
    }
    // Rising edge of clk now, falling edge 5 ns later; the run stops 10 ns on.
    void cycle(Tarn__s1& clk) {
        // Stopping 5 ns after the falling edge leaves the clock low and gives the outputs time to
        // settle before they are read.
        pulse(clk);
        Sim::runFor(10 * NS);
    }
    Tarn__s1& clk(char port) { return port == 'A' ? m->clka : m->clkb; }
    // Puts one port operation on the inputs: enable, write enable, address, data, parity.
    void setup(char port, bool write, int addr, unsigned data = 0, unsigned par = 0) {
        // The enable is always raised, while set/reset is left as the test put it. No time passes,
        // so single inputs can still be overridden before the next run, as the control and address
        // test does.
        bool a = port == 'A';
        set(a ? m->ena : m->enb, "1");
        set(a ? m->wea : m->web, write ? "1" : "0");
        set(a ? m->addra : m->addrb, bin(addr, 11));
        set(a ? m->dia : m->dib, bin(data, 8));
        set(a ? m->dipa : m->dipb, bin(par, 1));
    }
    // Drops enables and write enables only; addresses, data and set/reset keep their levels.
    void idle() {
        for (Tarn__s1* s : {&m->ena, &m->enb, &m->wea, &m->web}) set(*s, "0");
    }
    // One port operation with a clock cycle of its own.
    void op(char port, bool write, int addr, unsigned data = 0, unsigned par = 0) {
        // The 1 ns before the edge lets the new inputs pass through their wire delays. One
        // operation takes 11 ns in total: 1 ns of set-up and a 10 ns cycle.
        setup(port, write, addr, data, par);
        Sim::runFor(1 * NS);
        cycle(clk(port));
        idle();
    }
    // Parity comes first, so the result compares directly with byte9() and kX9.
    std::string doa() { return str(m->dopa) + str(m->doa); }
    std::string dob() { return str(m->dopb) + str(m->dob); }
    std::string out(char port) { return port == 'A' ? doa() : dob(); }
    // The word at addr, read on port B.
    std::string word(int addr) {
        // This is a real read on port B, so it replaces that port's outputs: check dob() before
        // calling it. Set/reset B must not be '1', or SRVAL_B would be returned in place of the
        // word.
        op('B', false, addr);
        return dob();
    }
    std::string reports() {
        std::string s;
        for (auto& r : g_reports) s += r.second;
        return s;
    }

    // Both pointers are replaced by each elaborate() call, so a signal or process pointer taken
    // earlier must not be used afterwards.
    MemRoot* root = nullptr;
    Mem* m = nullptr;
};

TEST_F(BlkmemS9S9, ElaboratesGenericsPortsSignalsAndProcesses) {
    elaborate();
    // Both ports: 11 address, 8 data and 1 parity bit; INIT_x and SRVAL_x default to 12 bits.
    const std::pair<int, int> lengths[] = {
        {g::tipd_addra, 11},   {g::tipd_dia, 8},       {g::tipd_dipa, 1},  {g::tipd_addrb, 11},
        {g::tipd_dib, 8},      {g::tipd_dipb, 1},      {g::tpd_clka_doa, 8}, {g::tpd_clkb_dob, 8},
        {g::tpd_clkb_dopb, 1}, {g::tsetup_b, 11},      {g::thold_b + 2, 8}, {g::thold_b + 5, 1},
        {g::init_a, 12},       {g::init_b, 12},        {g::srval_a, 12},   {g::srval_b, 12},
        {g::init_00 + 63, 256}, {g::initp_00 + 7, 256}, {g::write_mode_b, 11}};
    // The 64 INIT_xx generics follow one another, so init_00 + 63 is INIT_3F (0x3f = 63). 64 times
    // 256 bits gives the 16384 data bits, and 8 INITP_xx times 256 the 2048 parity bits.
    for (auto [k, len] : lengths) EXPECT_EQ(m->generic[k].length(), len) << m->generic[k].declName();
    // Sixteen bytes hold one delay pair: two 8-byte times, rise first and then fall.
    EXPECT_EQ(m->generic[g::tipd_clkb].size(), 16);
    EXPECT_STREQ(m->generic[g::init_00 + 63].declName(), "init_3f");
    EXPECT_STREQ(m->generic[g::tipd_ssrb].declName(), "tipd_ssrb");
    long long t[2];
    std::memcpy(t, m->generic[g::tpd_clkb_dopb].value, 16);
    EXPECT_EQ(t[0], 100 * PS);
    EXPECT_EQ(t[1], 100 * PS);
    EXPECT_EQ(*reinterpret_cast<const int*>(m->length_b.value), 2048);
    EXPECT_EQ(*reinterpret_cast<const int*>(m->width_b.value), 8);
    EXPECT_EQ(m->Two_D_array_type.size(), 16384);
    EXPECT_EQ(m->Two_D_parity_array_type.size(), 2048);
    for (Tarn__s1* s : {&m->doa, &m->dob, &m->dia, &m->dib}) EXPECT_EQ(s->length(), 8);
    for (Tarn__s1* s : {&m->dopa, &m->dopb}) EXPECT_EQ(s->length(), 1);
    // No time has run, so the delayed copy still has its initial 'X's although addrb is already
    // forced to zeros.
    EXPECT_EQ(str(m->addrb_ipd), std::string(11, 'X'));
    // The behaviour process, then 11 + 1 + 8 + 1 + 3 wire delays per port.
    ASSERT_EQ(Sim::processes().size(), 49u);
    Behavior* b = behavior();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Sim::processes()[0], b);
    // Port A's delays take indices 1 to 24 and port B's 25 to 48. The bits of one vector share a
    // label, which is why 1 and 11 agree: they are the ends of the eleven address bits. Port B's
    // data delays start at 25 + 11 = 36.
    const std::pair<int, const char*> labels[] = {
        {1, ":100650"},  {11, ":100650"}, {12, ":100652"}, {13, ":100654"}, {21, ":100657"},
        {22, ":100659"}, {24, ":100661"}, {25, ":100664"}, {36, ":100666"}, {45, ":100671"},
        {48, ":100675"}};
    for (auto [i, label] : labels) EXPECT_STREQ(Sim::processes()[i]->label(), label) << i;
    // 183 variables.
    EXPECT_EQ(V::count, 183);
    const std::pair<int, const char*> names[] = {
        {19, "tviol_dipa0_clka_posedge"}, {V::inA - 1, "tviol_wea_clka_posedge"},
        {V::nIn - 1, "tviol_web_clkb_posedge"}, {V::tmkr + V::nIn - 1, "tmkr_web_clkb_posedge"},
        {V::glitch + 8, "dopa_glitchdata0"}, {V::glitch + 17, "dopb_glitchdata0"},
        {V::mem, "mem"}, {V::count - 1, "collision_type"}};
    for (auto [k, name] : names) EXPECT_STREQ(b->var(k).declName(), name) << k;
    EXPECT_EQ(b->var(V::mem_slv).length(), 16384);
    EXPECT_EQ(b->var(V::memp_slv).length(), 2048);
    EXPECT_EQ(b->var(V::ini_b).length(), 9);
    EXPECT_EQ(b->var(V::ini_b_unbound).length(), 12);
    EXPECT_EQ(*reinterpret_cast<int*>(b->var(V::dopb_ov_msb).value), 0);
}

// F2R and F3y cut a flat (n downto 0) vector into the words of the (2047 downto 0) arrays.
TEST_F(BlkmemS9S9, WordArrayBuildersCutTheFlatImage) {
    elaborate();
    // 16392 is 2049 words of 8, one more than the array holds, for the case that runs past its
    // end.
    std::vector<char> flat(16392);
    // The codes repeat as 2, 3, 2 with period 3. As 8 is not a multiple of 3, neighbouring words
    // differ, and a word cut one place off is noticed.
    for (std::size_t i = 0; i < flat.size(); ++i) flat[i] = static_cast<char>(2 + (i * 5 + i / 3) % 2);
    struct Case {
        int count, flatLen;
        std::vector<std::string> reports;
    };
    // The count may be smaller than the array, zero or negative, which leaves the remaining words
    // untouched and reports nothing. A count of 2049 reports index 2048, yet the 2048 words in
    // range must still be right.
    const Case cases[] = {{2048, 16384, {}},
                          {16, 128, {}},
                          {0, 16384, {}},
                          {-3, 16384, {}},
                          {2049, 16392, {"Index 2048 is out of range 2047 downto 0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        g_reports.clear();
        const TarnConstraints range(c.flatLen - 1, 0, Tarn::downto);
        const char* out = m->F2R(c.count, 8, flat.data(), &range);
        // Word i (at position 2047 - i) is flat(8i + 7 downto 8i); words not taken stay 'U'.
        for (int i = 0; i < 2048; ++i) {
            // The flat image runs downward, so word 0 is its last eight bytes: for 16384 elements,
            // word 0 starts at 16376 and word 2047 at 0. For words beyond the count this can go
            // negative, so it is used only when i < c.count.
            const int msb = c.flatLen - 1 - (8 * i + 7);
            const std::string want =
                i < c.count ? std::string(flat.data() + msb, 8) : std::string(8, '\0');
            // ASSERT stops at the first wrong word and spares the log up to 2048 failures.
            ASSERT_EQ(std::string(out + (2047 - i) * 8, 8), want) << "word " << i;
        }
        ASSERT_EQ(g_reports.size(), c.reports.size()) << reports();
        for (std::size_t i = 0; i < c.reports.size(); ++i)
            EXPECT_NE(g_reports[i].second.find(c.reports[i]), std::string::npos) << g_reports[i].second;
    }
    g_reports.clear();
    const TarnConstraints prange(2047, 0, Tarn::downto);
    // With one-bit words, the flat vector and the array run downward in the same order, so the
    // result must equal the first 2048 input bytes unchanged.
    EXPECT_EQ(std::memcmp(m->F3y(2048, 1, flat.data(), &prange), flat.data(), 2048), 0);
    EXPECT_TRUE(g_reports.empty()) << reports();
}

TEST_F(BlkmemS9S9, DefaultsGiveZeroOutputsAfterTheirPathDelayAndNoReport) {
    elaborate();
    Sim::runFor(1 * NS);
    EXPECT_EQ(doa(), byte9(0, 0));
    EXPECT_EQ(dob(), byte9(0, 0));
    EXPECT_TRUE(g_reports.empty()) << reports();
    // A read shows the word 100 ps after the clock edge.
    op('A', true, 77, 0xc3, 1);
    setup('B', false, 77);
    Sim::runFor(1 * NS);
    pulse(m->clkb);
    // 99 ps after the edge the old output must still stand, and one more picosecond must bring the
    // new one. This pins the delay at exactly the 100 ps default, not merely at most that.
    Sim::runFor(99 * PS);
    EXPECT_EQ(dob(), byte9(0, 0));
    Sim::runFor(1 * PS);
    EXPECT_EQ(dob(), byte9(0xc3, 1));
}

TEST_F(BlkmemS9S9, BothPortsShareEveryWordAndItsParityBit) {
    elaborate({text("SIM_COLLISION_CHECK", "NONE")});
    op('A', true, 0, 0x01, 1);
    op('A', true, 2047, 0x80, 0);
    op('B', true, 1024, 0x5a, 1);
    op('B', true, 1, 0xff, 0);
    // The first, last and middle words are written, half through each port, and each is read back
    // through both. Words 2 and 1023, next to written ones, must still be zero.
    const std::pair<int, std::string> words[] = {{0, byte9(0x01, 1)},    {2047, byte9(0x80, 0)},
                                                 {1024, byte9(0x5a, 1)}, {1, byte9(0xff, 0)},
                                                 {2, byte9(0, 0)},       {1023, byte9(0, 0)}};
    for (const auto& [addr, want] : words) {
        op('A', false, addr);
        EXPECT_EQ(doa(), want) << "A at " << addr;
        op('B', false, addr);
        EXPECT_EQ(dob(), want) << "B at " << addr;
    }
    EXPECT_TRUE(g_reports.empty()) << reports();
}

// Outputs of the writing port after a write over an old value, by write mode.
TEST_F(BlkmemS9S9, WriteModesOnBothPorts) {
    struct ModeCase {
        const char* mode;
        char shows;  // 'n' new value, 'o' old value, 'k' outputs keep theirs
    };
    // The lower-case "read_first" is deliberate: the attribute accepts it without a report,
    // whereas the mixed-case "Read_First" draws a warning in the attribute test.
    const ModeCase cases[] = {{"WRITE_FIRST", 'n'}, {"read_first", 'o'}, {"NO_CHANGE", 'k'}};
    for (const ModeCase& c : cases) {
        for (char port : {'A', 'B'}) {
            SCOPED_TRACE(std::string(c.mode) + " port " + port);
            elaborate({text(port == 'A' ? "WRITE_MODE_A" : "WRITE_MODE_B", c.mode),
                       text("SIM_COLLISION_CHECK", "NONE")});
            op(port, true, 300, 0x3c, 0);
            // Word 301 is still zero, so the outputs now differ from both the old 0x3c and the new
            // 0xc5. Otherwise kept outputs could not be told from a read of the old word.
            op(port, false, 301);  // the outputs move away
            const std::string before = out(port);
            op(port, true, 300, 0xc5, 1);
            // The outputs are compared before word() runs, because that read overwrites port B's
            // outputs when port B is the writing port.
            EXPECT_EQ(out(port), c.shows == 'n' ? byte9(0xc5, 1) : c.shows == 'o' ? byte9(0x3c, 0) : before);
            EXPECT_EQ(word(300), byte9(0xc5, 1));
            EXPECT_TRUE(g_reports.empty()) << reports();
        }
    }
}

// Enables and write enables must be exactly '1'; a metalogical address writes nothing.
TEST_F(BlkmemS9S9, ControlsAndAddressesOfPortA) {
    struct Case {
        const char* what;
        const char *en, *we, *addr;
        std::string doa;   // after the edge
        std::string word;  // word 9 afterwards
    };
    // Both strings must outlive the cases, which keep only their c_str() pointers. In addrX the
    // unknown is bit 3, so the address could be word 1 or word 9.
    const std::string addr9 = bin(9, 11), addrX = "0000000X001";
    // When the enable is 'H' the edge is ignored and DOA keeps the 0x11 shown by the first write;
    // when the write enable is 'H' the same value comes from a read. With an unknown address the
    // new data still reaches DOA in the default write mode, but word 9 keeps 0x11.
    const Case cases[] = {
        {"write", "1", "1", addr9.c_str(), byte9(0x66, 1), byte9(0x66, 1)},
        {"enable H", "H", "1", addr9.c_str(), byte9(0x11, 0), byte9(0x11, 0)},
        {"write enable H reads", "1", "H", addr9.c_str(), byte9(0x11, 0), byte9(0x11, 0)},
        {"address with X", "1", "1", addrX.c_str(), byte9(0x66, 1), byte9(0x11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        elaborate({text("SIM_COLLISION_CHECK", "NONE")});
        op('A', true, 9, 0x11, 0);
        // Address 0 is only a placeholder: the three forces that follow replace enable, write
        // enable and address before any time passes.
        setup('A', true, 0, 0x66, 1);
        set(m->ena, c.en);
        set(m->wea, c.we);
        set(m->addra, c.addr);
        Sim::runFor(1 * NS);
        cycle(m->clka);
        idle();
        EXPECT_EQ(doa(), c.doa);
        EXPECT_EQ(word(9), c.word);
    }
}

TEST_F(BlkmemS9S9, SetResetSplitsSrvalIntoParityAndData) {
    // The low nine bits count, with the parity bit on top. "101011010" splits into parity 1 and
    // 01011010 = 0x5a; of the twelve bits "000110011001" the leading three are ignored, leaving
    // parity 1 and 0x99.
    elaborate({bits("SRVAL_A", "101011010"), bits("SRVAL_B", "000110011001"),
               bits("INIT_A", "000011110000"), bits("INIT_B", "100000001"),
               text("SIM_COLLISION_CHECK", "NONE")});
    Sim::runFor(1 * NS);
    EXPECT_EQ(doa(), byte9(0xf0, 0));  // INIT_x, not SRVAL_x, at the start
    EXPECT_EQ(dob(), byte9(0x01, 1));
    EXPECT_TRUE(g_reports.empty()) << reports();
    set(m->ssra, "1");
    set(m->ssrb, "1");
    // Set/reset overrides what the outputs show, but does not block the write of 0x77, which
    // word(9) confirms once set/reset B is low again.
    op('A', true, 9, 0x77, 0);
    EXPECT_EQ(doa(), byte9(0x5a, 1));
    op('B', false, 9);
    EXPECT_EQ(dob(), byte9(0x99, 1));
    set(m->ssrb, "0");
    EXPECT_EQ(word(9), byte9(0x77, 0));  // the write under set/reset went to memory
    set(m->ssra, "H");                    // set/reset needs exactly '1'
    op('A', false, 9);
    EXPECT_EQ(doa(), byte9(0x77, 0));
}

TEST_F(BlkmemS9S9, InitialContentsReadAsNumbersMostSignificantBitFirst) {
    std::string init00(256, '0');
    // String index 255 is the rightmost character, hence bit 0 of the number. Bit b stands at
    // index 255 - b, so the eight characters from 240 are bits 15 down to 8.
    init00[255] = '1';                     // bit 0: word 0 bit 0
    init00.replace(240, 8, bin(0xa5, 8));  // bits 15..8: word 1
    std::string init3f(256, '0');
    init3f[0] = '1';  // bit 255: word 2047 bit 7
    std::string init05(256, '0');
    // Each INIT_xx covers 32 words, so INIT_05 starts at word 160. Bit 20 lies in byte 20 / 8 = 2
    // at bit 4, which gives word 162 and the value 0x10.
    init05[255 - 20] = '1';  // given (255 downto 0): index 20 is word 162 bit 4
    std::string initp0(256, '0');
    // The last four characters are bits 3 to 0, so "0110" sets the parity of words 2 and 1 and
    // leaves 3 and 0 clear.
    initp0.replace(252, 4, "0110");  // parity of words 2 and 1
    std::string initp7(256, '0');
    // INITP_07 covers words 7 * 256 = 1792 to 2047. Its leftmost bit belongs to word 2047, and the
    // expected zero at 1792 shows the order is not reversed.
    initp7[0] = '1';  // parity of word 2047
    elaborate({bits("INIT_00", init00), bits("INIT_3F", init3f), bitsDown("INIT_05", init05),
               bits("INITP_00", initp0), bits("INITP_07", initp7), text("SIM_COLLISION_CHECK", "NONE")});
    const std::pair<int, std::string> expect[] = {
        {0, byte9(0x01, 0)},    {1, byte9(0xa5, 1)},    {2, byte9(0, 1)},   {3, byte9(0, 0)},
        {162, byte9(0x10, 0)},  {2047, byte9(0x80, 1)}, {2046, byte9(0, 0)}, {1792, byte9(0, 0)}};
    for (const auto& [addr, want] : expect) {
        op('A', false, addr);
        EXPECT_EQ(doa(), want) << "address " << addr;
    }
    EXPECT_TRUE(g_reports.empty()) << reports();
}

TEST_F(BlkmemS9S9, AttributeLengthsAndValues) {
    struct Case {
        Actual actual;
        int severity;  // -1: no report
        std::string text;
        std::string initialA;  // DOPA & DOA after the first activation ("" not checked)
    };
    const std::string on = " on /BLKMEM_S9_S9 instance  is set to  ";
    const std::string initA = " Attribute Syntax Warning  The attribute  INIT_A " + on;
    const std::string pad = " Remaining MSB's of INIT_A are padded with 0's ";
    // Nine bits fit exactly, and twelve, the default length of the generic, also pass silently.
    // Other longer values warn: with zero leading bits the extra ones are dropped as harmless, and
    // with a '1' among them, as in "1000000011", the length is reported and the low nine bits
    // 000000011 remain. Shorter values are padded with zeros on the left, so "1111" gives 0x0f.
    const Case cases[] = {
        {bits("INIT_A", "100000000"), -1, "", byte9(0, 1)},
        {bits("INIT_A", "000111111111"), -1, "", byte9(0xff, 1)},
        {bits("INIT_A", std::string(7, '0') + "110000001"), 1,
         "Length of INIT_A passed is greater than expected one.\nIgnoring the extra leading bits "
         "as those bits are all zeros.\n",
         byte9(0x81, 1)},
        {bits("INIT_A", "0110000001"), 1,
         "Length of INIT_A passed is greater than expected one.\nIgnoring", byte9(0x81, 1)},
        {bits("INIT_A", "1000000011"), 1,
         initA + "10 bit value .\n The expected length for this attribute is 9 bit value ",
         byte9(0x03, 0)},
        {bits("INIT_A", "1111"), 1,
         initA + "4 bit value .\n The expected length for this attribute is 9 bit value " + pad,
         byte9(0x0f, 0)},
        {bits("INIT_A", ""), 1,
         initA + "0 bit value .\n The expected length for this attribute is 9 bit value " + pad,
         byte9(0, 0)},
        {bits("SRVAL_B", "11"), 1,
         " The attribute  SRVAL_B " + on + "2 bit value .\n The expected length for this "
         "attribute is 9 bit value  Remaining MSB's of SRVAL_B are padded with 0's ",
         byte9(0, 0)},
        {text("SIM_COLLISION_CHECK", "generate_x_only"), -1, "", ""},
        {text("SIM_COLLISION_CHECK", "All"), 2,
         "Attribute Syntax Error The attribute SIM_COLLISION_CHECK on BLKMEM_S9_S9 instance  "
         "is set to  All.\nLegal Values for this attribute are ALL, NONE, WARNING_ONLY or "
         "GENERATE_X_ONLY",
         ""},
        {text("WRITE_MODE_B", "Read_First"), 1,
         " Attribute Syntax Warning  The attribute  WRITE_MODE_B " + on + "Read_First.\n The "
         "Legal values for this attribute are  WRITE_FIRST, READ_FIRST or NO_CHANGE ",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actual.name + " = " + c.actual.value);
        elaborate({c.actual});
        // One nanosecond covers the first activation and the 100 ps path delay, after which the
        // initial value is on the outputs.
        Sim::runFor(1 * NS);
        if (!c.initialA.empty()) {
            EXPECT_EQ(doa(), c.initialA);
        }
        if (c.severity < 0) {
            EXPECT_TRUE(g_reports.empty()) << reports();
            continue;
        }
        // ASSERT, because the two checks that follow index the first report.
        ASSERT_EQ(g_reports.size(), 1u) << reports();
        EXPECT_EQ(g_reports[0].first, c.severity);
        EXPECT_NE(g_reports[0].second.find(c.text), std::string::npos) << g_reports[0].second;
    }
    // Several faulty attributes: one report each, in a fixed order, once.
    elaborate({text("WRITE_MODE_B", "x"), bits("SRVAL_A", "1"), text("WRITE_MODE_A", "y"),
               bits("INIT_B", "1"), text("SIM_COLLISION_CHECK", "z"), bits("INIT_A", "1"),
               bits("SRVAL_B", "1")});
    Sim::runFor(1 * NS);
    // The extra clocked write activates the process again; the count of seven then shows that the
    // attribute checks ran only once.
    op('A', true, 3);
    // The spaces around the names keep a search for one attribute from matching inside a longer
    // word.
    const char* order[] = {"SIM_COLLISION_CHECK", " INIT_A ",       " INIT_B ",      " SRVAL_A ",
                           " SRVAL_B ",           " WRITE_MODE_A ", " WRITE_MODE_B "};
    ASSERT_EQ(g_reports.size(), 7u) << reports();
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(g_reports[i].second.find(order[i]), std::string::npos) << g_reports[i].second;
}

// READ_FIRST writes of port B wait for the end of the activation.
TEST_F(BlkmemS9S9, DeferredPortBWrites) {
    struct Case {
        const char *modeA, *modeB;
        std::string doa, dob;  // after the common edge
        std::string word;      // word 40 afterwards
    };
    const unsigned dia = 0xa1, dib = 0xb2;
    const Case cases[] = {
        // Port B reads the old word; the word holds DIB at the end.
        {nullptr, "READ_FIRST", "", byte9(0x0e, 1), byte9(dib, 0)},
        // Both READ_FIRST: both show the old word; port A's deferred write, then port B's.
        {"READ_FIRST", "READ_FIRST", byte9(0x0e, 1), byte9(0x0e, 1), byte9(dib, 0)},
        // Port A writes in its own phase; port B reads that, then writes after it.
        {"WRITE_FIRST", "READ_FIRST", byte9(dia, 1), byte9(dia, 1), byte9(dib, 0)},
        // Port B writes at once; port A's deferred write comes last.
        {"READ_FIRST", "WRITE_FIRST", byte9(0x0e, 1), byte9(dib, 0), byte9(dia, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modeA ? c.modeA : "-") + " / " + c.modeB);
        std::vector<Actual> actuals = {text("WRITE_MODE_B", c.modeB), text("SIM_COLLISION_CHECK", "NONE")};
        // A null modeA leaves port A in its default mode and without a clock edge in the step
        // under test, so its outputs are not compared either.
        if (c.modeA) actuals.push_back(text("WRITE_MODE_A", c.modeA));
        elaborate(actuals);
        op('A', true, 40, 0x0e, 1);
        if (c.modeA) setup('A', true, 40, dia, 1);
        setup('B', true, 40, dib, 0);
        Sim::runFor(1 * NS);
        // pulse() takes no time, so CLKA rises at the same instant as the CLKB edge that cycle()
        // starts, and both ports are handled together.
        if (c.modeA) pulse(m->clka);
        cycle(m->clkb);
        idle();
        if (!c.doa.empty()) {
            EXPECT_EQ(doa(), c.doa);
        }
        EXPECT_EQ(dob(), c.dob);
        // Read last, since this replaces port B's outputs. It shows which of the two writes
        // reached the word later.
        EXPECT_EQ(word(40), c.word);
        EXPECT_TRUE(g_reports.empty()) << reports();
    }
}

// Two accesses to one word whose clock edges are 500 ps apart: the second edge finds the
// collision.
TEST_F(BlkmemS9S9, Collisions) {
    struct Case {
        const char* what;
        const char* mode;  // SIM_COLLISION_CHECK
        bool aFirst;       // CLKA rises first
        bool weA, weB;
        int addrB;
        const char* kind;  // text of the report ("" none)
        std::string doa, dob;
        std::string word;  // word 5 afterwards
        // Last in the struct and with a default, so only the case that needs READ_FIRST on port B
        // has to name it.
        const char* modeB = "WRITE_FIRST";
    };
    const unsigned dia = 0xa5, dib = 0x3c;
    const char* both = " A write was requested to the same address simultaneously at both Port A "
                       "and Port B of the RAM. The contents written to the RAM at address "
                       "location 005 (hex) of Port A and address location 005 (hex) of Port B "
                       "are unknown. ";
    // WARNING_ONLY reports and keeps the data, GENERATE_X_ONLY gives 'X' without a report, ALL
    // does both and NONE neither. When one port only reads, just its outputs turn unknown and the
    // write stands. With both writing under WARNING_ONLY, the word is expected to hold port B's
    // data whichever clock rises first.
    const Case cases[] = {
        {"both write, B's edge, warning only", "WARNING_ONLY", true, true, true, 5, both,
         byte9(dia, 1), byte9(dib, 0), byte9(dib, 0)},
        {"both write, A's edge, warning only", "WARNING_ONLY", false, true, true, 5, both,
         byte9(dia, 1), byte9(dib, 0), byte9(dib, 0)},
        {"both write, A's edge, X only", "GENERATE_X_ONLY", false, true, true, 5, "", kX9, kX9, kX9},
        {"both write, B's edge, all", "ALL", true, true, true, 5, both, kX9, kX9, kX9},
        {"A reads, B writes", "ALL", true, false, true, 5,
         " A read was performed on address 005 (hex) of port A while a write was requested to "
         "the same address on Port B  The write will be successful however the read value is "
         "unknown until the next CLKA cycle  ",
         kX9, byte9(dib, 0), byte9(dib, 0)},
        {"B reads, A writes", "ALL", false, true, false, 5,
         " A read was performed on address 005 (hex) of port B while a write was requested to "
         "the same address on Port A  The write will be successful however the read value is "
         "unknown until the next CLKB cycle  ",
         byte9(dia, 1), kX9, byte9(dia, 1)},
        {"both write, none", "NONE", true, true, true, 5, "", byte9(dia, 1), byte9(dib, 0), byte9(dib, 0)},
        {"other words", "ALL", true, true, true, 6, "", byte9(dia, 1), byte9(dib, 0), byte9(dia, 1)},
        // The deferred write replaces the 'X' in the word, not on the outputs.
        {"both write, B's edge, X only, B read first", "GENERATE_X_ONLY", true, true, true, 5, "",
         kX9, kX9, byte9(dib, 0), "READ_FIRST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        elaborate({text("SIM_COLLISION_CHECK", c.mode), text("WRITE_MODE_B", c.modeB)});
        op('A', true, 5, 0x11, 0);
        setup('A', c.weA, 5, dia, 1);
        setup('B', c.weB, c.addrB, dib, 0);
        Sim::runFor(1 * NS);
        pulse(c.aFirst ? m->clka : m->clkb);
        // At 500 ps the first port's outputs have already passed their 100 ps delay, so an 'X' on
        // them afterwards must come from the second edge.
        Sim::runFor(500 * PS);
        pulse(c.aFirst ? m->clkb : m->clka);
        Sim::runFor(10 * NS);
        idle();
        if (*c.kind) {
            ASSERT_EQ(g_reports.size(), 1u) << reports();
            EXPECT_EQ(g_reports[0].first, 2);
            const std::string& r = g_reports[0].second;
            EXPECT_EQ(r.rfind("** Error:  Memory Collision Error on BLKMEM_S9_S9: ", 0), 0u) << r;
            // The time is that of the second edge: 11 ns for the first op, 1 ns of set-up and 0.5
            // ns between the clocks make 12.5 ns.
            EXPECT_NE(r.find("i_evt_size at simulation time 12.5 ns.\n"), std::string::npos) << r;
            EXPECT_NE(r.find(c.kind), std::string::npos) << r;
        } else {
            EXPECT_TRUE(g_reports.empty()) << reports();
        }
        EXPECT_EQ(doa(), c.doa);
        EXPECT_EQ(dob(), c.dob);
        EXPECT_EQ(word(5), c.word);
    }
}

// Bit i of a port, its delayed copy and its output use element i of their delay generics.
TEST_F(BlkmemS9S9, WireAndPathDelaysFollowTheirElement) {
    elaborate({text("SIM_COLLISION_CHECK", "NONE")});
    // tipd_dia element 0 (the last pair of (7 downto 0)): rise 1 ns; tpd_clka_doa element 0:
    // 300 ps both ways.
    const long long rise[2] = {1 * NS, 0}, slow[2] = {300 * PS, 300 * PS};
    // A delay pair takes 16 bytes and element 7 comes first, so element 0 starts at byte 16 * 7.
    // The values are patched after elaboration but before any time runs.
    std::memcpy(m->generic[g::tipd_dia].value + 16 * 7, rise, 16);
    std::memcpy(m->generic[g::tpd_clka_doa].value + 16 * 7, slow, 16);
    Sim::runFor(1 * NS);
    set(m->dia, "10000001");
    // One femtosecond is enough for the bits without a wire delay, so bit 7 arrives while bit 0
    // still waits for its 1 ns.
    Sim::runFor(1);
    EXPECT_EQ(str(m->dia_ipd), "10000000");
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(m->dia_ipd), "10000001");
    setup('A', true, 4, 0x81, 0);
    Sim::runFor(1 * NS);
    pulse(m->clka);
    // Bit 7 keeps the default 100 ps and changes now; bit 0 needs 300 ps, reached after the next
    // 200 ps.
    Sim::runFor(100 * PS);
    EXPECT_EQ(str(m->doa), "10000000");
    Sim::runFor(200 * PS);
    EXPECT_EQ(str(m->doa), "10000001");
}

// A port's checks run enable, set/reset, write enable, address, data, parity; each
// violation makes that port's outputs 'X' and leaves the other port's alone.
TEST_F(BlkmemS9S9, SetupViolationsInCheckOrder) {
    elaborate({flag("TIMINGCHECKSON", true), flag("XON", true), flag("MSGON", true),
               text("SIM_COLLISION_CHECK", "NONE")});
    // Set-up limits of 2 ns for a rising DIA(7) (element 7: the first of (7 downto 0)),
    // DIPA(0) and ADDRA(10).
    const long long lim = 2 * NS;
    // Only the first time in each vector is changed, so a single element of data, parity and
    // address gets a limit. They are patched in a different order from the one in which the checks
    // must report.
    std::memcpy(m->generic[g::tsetup_a + 3].value, &lim, 8);
    std::memcpy(m->generic[g::tsetup_a + 5].value, &lim, 8);
    std::memcpy(m->generic[g::tsetup_a + 1].value, &lim, 8);
    set(m->ena, "1");
    set(m->wea, "1");
    // Enable and write enable settle 6 ns before the edge. The other three inputs change at 5 ns
    // and the clock rises at 6 ns, which leaves 1 ns where 2 ns are required.
    Sim::runFor(5 * NS);
    set(m->dipa, "1");
    set(m->dia, bin(0x80, 8));
    set(m->addra, bin(1u << 10, 11));
    Sim::runFor(1 * NS);
    cycle(m->clka);
    const char* order[] = {"ADDRA(10)", "DIA(7)", "DIPA(0)"};
    ASSERT_EQ(g_reports.size(), 3u) << reports();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_reports[i].first, 1);
        EXPECT_NE(g_reports[i].second.find(std::string("/BLKMEM_S9_S9 SETUP High VIOLATION ON ") +
                                           order[i] +
                                           " WITH RESPECT TO CLKA;\n  Expected := 2 ns; "
                                           "Observed := 1 ns; At : 6 ns"),
                  std::string::npos)
            << g_reports[i].second;
    }
    EXPECT_EQ(doa(), kX9);
    EXPECT_EQ(dob(), byte9(0, 0));
}

}  // namespace
