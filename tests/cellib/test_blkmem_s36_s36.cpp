// BLKMEM_S36_S36 on its own: elaboration, the two ports' reads and writes in every write
// mode, set/reset, initial contents, attribute reports, collisions and timing checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cellib/blkmem_s36_s36_v.h"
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
using Mem = Cellib_blkmem_s36_s36_blkmem_s36_s36_v;
using Behavior = Cellib_blkmem_s36_s36_blkmem_s36_s36_v_vitalbehavior;
using V = blkmem::Vars<blkmem::S36S36>;

namespace {

// Simulator times here count femtoseconds: one picosecond is 1000 units and one nanosecond
// 1000000. runFor(1) is therefore the smallest step forward, and PS / 2 is a whole 500 units.
constexpr long long PS = 1000;
constexpr long long NS = 1000000;
// The index of a character is the byte a signal holds for it, in the order of the std_ulogic
// literals: 'U' is 0, 'X' is 1, '0' is 2 and '1' is 3. Both code() and str() depend on this order.
const char kCodes[] = "UX01ZWLH-";

char code(char c) {
    for (int i = 0; i < 9; ++i)
        if (kCodes[i] == c) return static_cast<char>(i);
    // A character outside the nine codes becomes 1, which is 'X'.
    return 1;
}

// The cast keeps the byte from being a negative index and the modulo keeps the index inside the
// nine codes. A byte of 11 would print as '0', since 11 % 9 is 2, so the text alone cannot prove
// that a byte was in range.
std::string str(const char* v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += kCodes[static_cast<unsigned char>(v[i]) % 9];
    return out;
}
std::string str(const Tarn__s1& s) { return str(s.value, s.length()); }

// n-bit '0'/'1' text of v, most significant first.
std::string bin(unsigned long long v, int n) {
    std::string s;
    // Bits of v above n are dropped and missing ones come out as '0'; bin(5, 4) gives "0101". The
    // shift is done on 64 bits, so n must not exceed 64.
    for (int i = n - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
    return s;
}

using Actual = test_support::GenericActual;
using test_support::bits;
using test_support::flag;
using test_support::text;

// INIT_xx value (256 bits) with the given 32-bit words at word positions 0..7 (word 0 last).
std::string initWords(const std::vector<std::pair<int, unsigned>>& words) {
    std::string s(256, '0');
    // Text runs from the most significant bit, so word w starts at 256 - 32 * (w + 1): word 0
    // takes characters 224 to 255 and word 7 takes 0 to 31. A position above 7 makes the offset
    // negative, which replace() rejects with std::out_of_range.
    for (auto [w, v] : words) s.replace(256 - 32 * (w + 1), 32, bin(v, 32));
    return s;
}

// Root that elaborates one BLKMEM_S36_S36 instance with the given generic actuals.
struct MemRoot : test_support::BlkmemRoot<Mem> {
    // The instance label given here comes back in the collision reports as "/i_a_buf", so changing
    // it breaks the text that CollisionsByModeAndOrder expects.
    explicit MemRoot(std::vector<Actual> actuals)
        : BlkmemRoot(createCellib_blkmem_s36_s36_blkmem_s36_s36_v, "i_a_buf", std::move(actuals)) {}
};

// Severity and full text of each report since the last elaborate(). It sits outside the fixture
// because the sink is a plain function; elaborate() empties it, so cases in one loop do not see
// each other's reports.
std::vector<std::pair<int, std::string>> g_reports;

// Severity is read from the prefix of the text: 0 for a note, 1 for a warning, 2 for an error and
// 3 for whatever starts differently. The text is copied by its length, so the caller's buffer need
// not outlive the call.
void captureReport(void*, const char* text, int len) {
    std::string s(text, static_cast<std::size_t>(len));
    int sev = s.find("** Note") == 0 ? 0 : s.find("** Warning") == 0 ? 1 : s.find("** Error") == 0 ? 2 : 3;
    g_reports.emplace_back(sev, s);
}

// Tests first call elaborate(), which builds a new instance and points m at it, then drive ports
// with set(), cycle() or op() and compare doa() and dob() with word(). A forced value only shows
// its effect once the simulation runs, so a run has to come between driving and checking. Calling
// elaborate() again within a test starts over with new memory, generics and reports.
class BlkmemS36 : public ::testing::Test {
protected:
    // Each package is created only while its global pointer is null, so one already made in the
    // same test program is kept. The packages are not released here, as later elaborations use
    // them too.
    static void SetUpTestSuite() {
        if (!IeeeStd_logic_1164) IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
        if (!StdTextio) StdTextio = new Std_textio("TEXTIO");
        if (!IeeeVital_timing) IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
        if (!IeeeVital_primitives) IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
        if (!CellibVpkg) CellibVpkg = new Cellib_vpkg("VPKG");
    }
    // Runs after a fatal assertion as well, so reports raised outside this fixture do not land in
    // g_reports.
    void TearDown() override { Sim::setReportSink(nullptr, nullptr); }

    // Elaborates with the actuals and holds every input at a quiet level.
    void elaborate(std::vector<Actual> actuals = {}) {
        // The old simulation state goes first, then the design is initialised. The report list is
        // emptied and the sink installed before the new root is built, so that reports made during
        // elaboration are caught too.
        Sim::resetAll();
        TarnDesign::initDesign();
        g_reports.clear();
        Sim::setReportSink(captureReport, nullptr);
        root = new MemRoot(std::move(actuals));
        Sim::elaborate(root);
        // Elaboration that throws leaves before this line, so m is not updated; in a fresh fixture
        // it then stays null. Pointers taken from m or behavior() before a new elaborate() do not
        // refer to the new instance.
        m = root->mem;
        for (Tarn__s1* s : {&m->clka, &m->clkb, &m->ena, &m->enb, &m->ssra, &m->ssrb, &m->wea,
                            &m->web})
            set(*s, "0");
        set(m->addra, bin(0, 9));
        set(m->addrb, bin(0, 9));
        set(m->dia, bin(0, 32));
        set(m->dib, bin(0, 32));
        set(m->dipa, "0000");
        set(m->dipb, "0000");
    }
    // Finds the process by its label on each call. The cast relies on that label alone, and the
    // result is null if no process carries it.
    Behavior* behavior() {
        for (Tarn__s7* p : Sim::processes())
            if (std::strcmp(p->label(), ":VITALBehavior") == 0) return static_cast<Behavior*>(p);
        return nullptr;
    }
    // The leftmost character goes into the first byte, which for a downto vector is the highest
    // bit. Give one character for each element of the signal. Freeze holds the value against the
    // signal's own drivers until another force replaces it.
    void set(Tarn__s1& s, const std::string& v) {
        ForceStep st;
        for (char c : v) st.bytes.push_back(code(c));
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    }
    // Rising edge of clk now, falling edge 5 ns later; the run stops 10 ns on.
    void cycle(Tarn__s1& clk) {
        // The clock is low again halfway through the run, so the next call gets a true rising
        // edge. Each call moves time on by 10 ns, far beyond the default 100 ps output delay, so
        // outputs have settled on return.
        Sim::force(&clk, ForceMode::Freeze, {{{code('1')}, 0}, {{code('0')}, 5 * NS}}, 0, 0);
        Sim::runFor(10 * NS);
    }
    // One port operation: enable, write enable, address, data, parity, then a clock cycle.
    void op(char port, bool write, int addr, unsigned data = 0, unsigned par = 0) {
        // A whole operation takes 11 ns. The enables are lowered at the end so that the port stays
        // idle while the other one works; address and data keep their last values, which some
        // tests use later.
        bool a = port == 'A';
        set(a ? m->ena : m->enb, "1");
        set(a ? m->wea : m->web, write ? "1" : "0");
        set(a ? m->addra : m->addrb, bin(addr, 9));
        set(a ? m->dia : m->dib, bin(data, 32));
        set(a ? m->dipa : m->dipb, bin(par, 4));
        // Gives the inputs time to pass through the wire delays before the clock rises. With
        // default generics they need only delta cycles.
        Sim::runFor(1 * NS);
        cycle(a ? m->clka : m->clkb);
        set(a ? m->ena : m->enb, "0");
        set(a ? m->wea : m->web, "0");
    }
    // Parity stands before data, giving 36 characters in the same layout as word(), INIT_A and
    // SRVAL_A.
    std::string doa() { return str(m->dopa) + str(m->doa); }
    std::string dob() { return str(m->dopb) + str(m->dob); }
    std::string word(unsigned data, unsigned par) { return bin(par, 4) + bin(data, 32); }
    // Joins the captured texts for failure messages, so a failed check shows what the model really
    // said.
    std::string reports() {
        std::string s;
        for (auto& r : g_reports) s += r.second;
        return s;
    }

    // Null until elaborate() has run, and replaced each time it runs.
    MemRoot* root = nullptr;
    Mem* m = nullptr;
};

TEST_F(BlkmemS36, ElaboratesGenericsPortsSignalsAndProcesses) {
    elaborate();
    // Generics: defaults by kind.
    EXPECT_STREQ(m->generic[blkmem::gen::tipd_addra].declName(), "tipd_addra");
    // Plain numbers here pin the position of generics in the list. Other tests write limits
    // straight into generics by index, so a shifted list would make them change the wrong one.
    EXPECT_STREQ(m->generic[21].declName(), "tsetup_addra_clka_negedge_posedge");
    EXPECT_STREQ(m->generic[44].declName(), "tsetup_web_clkb_posedge_posedge");
    EXPECT_STREQ(m->generic[45].declName(), "thold_addra_clka_negedge_posedge");
    EXPECT_STREQ(m->generic[68].declName(), "thold_web_clkb_posedge_posedge");
    EXPECT_STREQ(m->generic[136].declName(), "init_3f");
    EXPECT_STREQ(m->generic[144].declName(), "initp_07");
    EXPECT_STREQ(m->generic[151].declName(), "write_mode_b");
    const Tarn__s4& tpd = m->generic[blkmem::gen::tpd_clka_doa];
    ASSERT_EQ(tpd.length(), 32);
    long long t[2];
    // Each element is a pair of 8-byte times, rise then fall, so 16 bytes. Elements are stored
    // from bit 31 down, which puts bit 0 at offset 16 * 31.
    std::memcpy(t, tpd.value + 16 * 31, 16);
    EXPECT_EQ(t[0], 100 * PS);
    EXPECT_EQ(t[1], 100 * PS);
    EXPECT_EQ(m->generic[blkmem::gen::tipd_dia].length(), 32);
    EXPECT_EQ(m->generic[blkmem::gen::tipd_dipb].length(), 4);
    EXPECT_EQ(m->generic[blkmem::gen::tsetup_a].length(), 9);
    EXPECT_EQ(m->generic[blkmem::gen::init_a].length(), 36);
    EXPECT_EQ(std::string(m->generic[blkmem::gen::sim_collision_check].value, 3), "ALL");
    // Ports and delayed inputs.
    EXPECT_EQ(m->doa.length(), 32);
    EXPECT_EQ(m->dopb.length(), 4);
    EXPECT_EQ(m->addrb.length(), 9);
    // Nothing has run yet, so the delayed inputs still show their initial 'X' although elaborate()
    // has already forced the ports.
    EXPECT_EQ(str(m->dia_ipd), std::string(32, 'X'));
    EXPECT_EQ(str(m->clka_ipd), "X");
    // One behaviour process and 98 wire delays, the behaviour first.
    ASSERT_EQ(Sim::processes().size(), 99u);
    Behavior* b = behavior();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Sim::processes()[0], b);
    EXPECT_STREQ(Sim::processes()[1]->label(), ":79897");
    EXPECT_STREQ(Sim::processes()[98]->label(), ":79922");
    EXPECT_EQ(V::count, 337);
    EXPECT_STREQ(b->var(0).declName(), "tviol_addra0_clka_posedge");
    EXPECT_STREQ(b->var(V::inA - 1).declName(), "tviol_wea_clka_posedge");
    EXPECT_STREQ(b->var(V::tmkr + V::nIn - 1).declName(), "tmkr_web_clkb_posedge");
    EXPECT_STREQ(b->var(V::glitch + 35).declName(), "dopa_glitchdata3");
    EXPECT_STREQ(b->var(V::count - 1).declName(), "collision_type");
    // 512 words of 32 data bits are 16384 elements, and 512 times 4 parity bits are 2048.
    EXPECT_EQ(b->var(V::mem).size(), 16384);
    EXPECT_EQ(b->var(V::memp).size(), 2048);
}

// No clock edge is given, so the zeros on both ports come from the default initial output values
// and not from a read.
TEST_F(BlkmemS36, DefaultsGiveZeroOutputsAfterOneDeltaAndNoReport) {
    elaborate();
    Sim::runFor(1 * NS);
    EXPECT_EQ(doa(), word(0, 0));
    EXPECT_EQ(dob(), word(0, 0));
    EXPECT_TRUE(g_reports.empty()) << reports();
    Behavior* b = behavior();
    EXPECT_EQ(*reinterpret_cast<int*>(b->var(V::collision_type).value), 3);
    EXPECT_EQ(b->var(V::first_time).value[0], 0);
}

// Port outputs after a write of a new word over an old one, by write mode.
struct ModeCase {
    const char* mode;
    bool newOnWrite;   // the write shows the new word (else the old one, or nothing new)
    bool oldOnWrite;
};

TEST_F(BlkmemS36, WriteModesOnBothPorts) {
    // The lower-case entry shows that the write mode is matched without regard to case. Only the
    // port under test gets the mode; the other keeps its default.
    const ModeCase cases[] = {{"WRITE_FIRST", true, false},
                              {"READ_FIRST", false, true},
                              {"NO_CHANGE", false, false},
                              {"read_first", false, true}};
    for (const ModeCase& c : cases) {
        for (char port : {'A', 'B'}) {
            SCOPED_TRACE(std::string(c.mode) + " port " + port);
            elaborate({text(port == 'A' ? "WRITE_MODE_A" : "WRITE_MODE_B", c.mode),
                       text("SIM_COLLISION_CHECK", "NONE")});
            char other = port == 'A' ? 'B' : 'A';
            auto out = [&](char p) { return p == 'A' ? doa() : dob(); };
            op(port, true, 17, 0x11111111u, 0x1);
            op(port, false, 3, 0, 0);  // the outputs move away from word 17
            // Word 3 was never written, so the outputs hold zeros here. That differs from both the
            // old and the new word 17, which lets the check tell a NO_CHANGE port from one that
            // shows either word.
            std::string before = out(port);
            op(port, true, 17, 0xdeadbeefu, 0xa);
            const std::string expected = c.newOnWrite   ? word(0xdeadbeefu, 0xa)
                                         : c.oldOnWrite ? word(0x11111111u, 0x1)
                                                        : before;
            EXPECT_EQ(out(port), expected);
            // Reading through the other port proves that the write reached the shared memory in
            // every mode, including those that did not show it on the writing port.
            op(other, false, 17);
            EXPECT_EQ(out(other), word(0xdeadbeefu, 0xa));
            op(port, false, 17);
            EXPECT_EQ(out(port), word(0xdeadbeefu, 0xa));
            EXPECT_TRUE(g_reports.empty()) << reports();
        }
    }
}

TEST_F(BlkmemS36, ReadDataAppearsAfterTheClockToOutputDelay) {
    elaborate({bits("INIT_00", initWords({{2, 0x0000ffffu}})), text("SIM_COLLISION_CHECK", "NONE")});
    set(m->ena, "1");
    set(m->addra, bin(2, 9));
    Sim::runFor(1 * NS);
    // A single step leaves the clock high, and time is stepped by hand so that both sides of the
    // default 100 ps delay can be seen: at 99 ps the old zeros remain, at 101 ps word 2 is out.
    Sim::force(&m->clka, ForceMode::Freeze, {{{code('1')}, 0}}, 0, 0);
    Sim::runFor(99 * PS);
    EXPECT_EQ(str(m->doa), bin(0, 32));
    Sim::runFor(2 * PS);
    EXPECT_EQ(str(m->doa), bin(0x0000ffffu, 32));
}

TEST_F(BlkmemS36, InitialContentsFromInitAndInitp) {
    // Word 0 bit 0, words 8 and 15 from INIT_01, bit 31 of word 511; parity words 0 and 511.
    std::string initp0(256, '0');
    // The last four characters are the parity of word 0, here 5.
    initp0.replace(252, 4, "0101");
    std::string initp7(256, '0');
    // Each INITP value covers 64 words of 4 bits, so INITP_07 holds words 448 to 511 and its first
    // four characters belong to word 511, here 9.
    initp7.replace(0, 4, "1001");
    std::string init3f(256, '0');
    // Each INIT value holds 8 words, so INIT_3F, row 63, covers words 504 to 511. Its first
    // character is bit 31 of word 511.
    init3f[0] = '1';
    // Position 0 in INIT_01 is word 8 and position 7 is word 15. Word 1 is left at zero and read
    // as well, to show that bits do not spill into a neighbour.
    elaborate({bits("INIT_00", initWords({{0, 1u}})),
               bits("INIT_01", initWords({{0, 0x80000008u}, {7, 0x0000000fu}})),
               bits("INIT_3F", init3f), bits("INITP_00", initp0), bits("INITP_07", initp7),
               text("SIM_COLLISION_CHECK", "NONE")});
    const std::pair<int, std::string> expect[] = {
        {0, word(1u, 0x5)},   {1, word(0, 0)},          {8, word(0x80000008u, 0)},
        {15, word(0xf, 0)},   {511, word(0x80000000u, 0x9)}};
    for (const auto& [addr, w] : expect) {
        op('B', false, addr);
        EXPECT_EQ(dob(), w) << "word " << addr;
    }
    EXPECT_TRUE(g_reports.empty()) << reports();
}

TEST_F(BlkmemS36, SetResetLoadsSrvalAfterTheWrite) {
    elaborate({bits("SRVAL_A", "1010" + bin(0x12345678u, 32)),
               bits("INIT_A", "0001" + bin(0xcafe0000u, 32)), text("SIM_COLLISION_CHECK", "NONE")});
    Sim::runFor(1 * NS);
    // Before the first clock edge the outputs show INIT_A, with the leading four bits on the
    // parity output.
    EXPECT_EQ(doa(), word(0xcafe0000u, 0x1));
    set(m->ssra, "1");
    // Set/reset and write happen on the same edge: the outputs take SRVAL_A instead of the written
    // word, but the write still goes through. The read of word 5 after SSRA is low proves the
    // second half.
    op('A', true, 5, 0x0badf00du, 0x3);
    EXPECT_EQ(doa(), word(0x12345678u, 0xa));
    set(m->ssra, "0");
    op('A', false, 5);
    EXPECT_EQ(doa(), word(0x0badf00du, 0x3));
}

// One generic setting and the report it should cause. All strings in texts must occur in that
// single report, and doubled spaces in them count.
struct AttributeCase {
    Actual actual;
    int severity;            // -1: no report
    std::vector<std::string> texts;
};

TEST_F(BlkmemS36, AttributeReports) {
    // An unknown collision setting is an error, while the other reports here are warnings.
    // SIM_COLLISION_CHECK is accepted in all upper or all lower case, but the mixed "Warning_Only"
    // is refused. For the 36-bit INIT_A, 40 zero bits pass silently and 44 give a warning. The
    // INIT_B case must stay last, because the check after the loop reads its outputs.
    const AttributeCase cases[] = {
        {text("SIM_COLLISION_CHECK", "Warning_Only"), 2,
         {"Attribute Syntax Error The attribute SIM_COLLISION_CHECK on BLKMEM_S36_S36 instance  "
          "is set to  Warning_Only.\nLegal Values for this attribute are ALL, NONE, WARNING_ONLY "
          "or GENERATE_X_ONLY"}},
        {text("SIM_COLLISION_CHECK", "warning_only"), -1, {}},
        {text("WRITE_MODE_B", "READ-FIRST"), 1,
         {" Attribute Syntax Warning  The attribute  WRITE_MODE_B  on /BLKMEM_S36_S36 instance  "
          "is set to  READ-FIRST.\n The Legal values for this attribute are  WRITE_FIRST, "
          "READ_FIRST or NO_CHANGE "}},
        {bits("INIT_A", std::string(40, '0')), -1, {}},
        {bits("INIT_A", std::string(44, '0')), 1,
         {"Length of INIT_A passed is greater than expected one.\nIgnoring the extra leading bits "
          "as those bits are all zeros.\n"}},
        {bits("SRVAL_B", "1" + std::string(36, '0')), 1,
         {" Attribute Syntax Warning  The attribute  SRVAL_B  on /BLKMEM_S36_S36 instance  is set "
          "to  37 bit value .\n The expected length for this attribute is 36 bit value "}},
        {bits("INIT_B", std::string(20, '1')), 1,
         {" The attribute  INIT_B  on /BLKMEM_S36_S36 instance  is set to  20 bit value .\n The "
          "expected length for this attribute is 36 bit value  Remaining MSB's of INIT_B are "
          "padded with 0's "}},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.actual.name + " = " + c.actual.value.substr(0, 44));
        elaborate({c.actual});
        Sim::runFor(1 * NS);
        if (c.severity < 0) {
            EXPECT_TRUE(g_reports.empty()) << reports();
            continue;
        }
        // A fatal check, because the lines below index g_reports[0]. It ends the whole test, so
        // later cases are not run after a failure here.
        ASSERT_EQ(g_reports.size(), 1u) << reports();
        EXPECT_EQ(g_reports[0].first, c.severity);
        for (const std::string& t : c.texts)
            EXPECT_NE(g_reports[0].second.find(t), std::string::npos) << g_reports[0].second;
    }
    // A short INIT_B keeps its bits low and zeros above them.
    EXPECT_EQ(dob(), word(0xfffffu, 0));
}

// Both ports enabled on word 5, the second clock 0.5 ns after the first (inside the 1 ns
// window). Outputs and the word: 'A' port A's data, 'B' port B's, 'X' all 'X', '0' zeros.
struct CollisionCase {
    // One collision set-up with its expected report and outputs. The last letter is what port B
    // reads from word 5 once the collision is over.
    const char* check;
    const char* modeA;
    const char* modeB;
    bool writeA, writeB;
    bool bFirst;
    const char* report;  // text after the line break, "" for none
    char doa, dob, word;
};

TEST_F(BlkmemS36, CollisionsByModeAndOrder) {
    const char* ww = " A write was requested to the same address simultaneously at both Port A and "
                     "Port B of the RAM. The contents written to the RAM at address location 005 "
                     "(hex) of Port A and address location 005 (hex) of Port B are unknown. ";
    const char* raw = " A read was performed on address 005 (hex) of port A while a write was "
                      "requested to the same address on Port B  The write will be successful "
                      "however the read value is unknown until the next CLKA cycle  ";
    const char* rbw = " A read was performed on address 005 (hex) of port B while a write was "
                      "requested to the same address on Port A  The write will be successful "
                      "however the read value is unknown until the next CLKB cycle  ";
    // WARNING_ONLY reports but leaves the data alone, so the later write stays in the word;
    // GENERATE_X_ONLY marks without a report, and ALL does both. In a read against a write the
    // word keeps the written data and only the reading port turns 'X'. With a READ_FIRST port A
    // and both ports writing, order matters: if B is clocked first the word ends with A's data, if
    // A is first it ends as 'X'.
    const CollisionCase cases[] = {
        {"ALL", "WRITE_FIRST", "WRITE_FIRST", true, true, false, ww, 'X', 'X', 'X'},
        {"ALL", "WRITE_FIRST", "WRITE_FIRST", true, true, true, ww, 'X', 'X', 'X'},
        {"WARNING_ONLY", "WRITE_FIRST", "WRITE_FIRST", true, true, false, ww, 'A', 'B', 'B'},
        {"GENERATE_X_ONLY", "WRITE_FIRST", "WRITE_FIRST", true, true, false, "", 'X', 'X', 'X'},
        {"NONE", "WRITE_FIRST", "WRITE_FIRST", true, true, false, "", 'A', 'B', 'B'},
        {"ALL", "WRITE_FIRST", "WRITE_FIRST", false, true, false, raw, 'X', 'B', 'B'},
        {"ALL", "READ_FIRST", "WRITE_FIRST", true, true, true, ww, 'X', 'X', 'A'},
        {"ALL", "READ_FIRST", "WRITE_FIRST", true, false, false, rbw, '0', 'X', 'A'},
        {"ALL", "READ_FIRST", "WRITE_FIRST", true, true, false, ww, 'X', 'X', 'X'},
        // A NO_CHANGE port's own outputs are never marked.
        {"ALL", "NO_CHANGE", "WRITE_FIRST", true, true, true, ww, '0', 'X', 'X'},
        {"ALL", "WRITE_FIRST", "NO_CHANGE", true, true, false, ww, 'X', '0', 'X'},
        {"ALL", "NO_CHANGE", "NO_CHANGE", true, true, false, ww, '0', '0', 'X'},
    };
    for (const CollisionCase& c : cases) {
        SCOPED_TRACE(std::string(c.check) + " " + c.modeA + "/" + c.modeB +
                     (c.bFirst ? " B first" : " A first") + (c.writeA ? " A writes" : "") +
                     (c.writeB ? " B writes" : ""));
        elaborate({text("SIM_COLLISION_CHECK", c.check), text("WRITE_MODE_A", c.modeA),
                   text("WRITE_MODE_B", c.modeB)});
        set(m->ena, "1");
        set(m->enb, "1");
        set(m->wea, c.writeA ? "1" : "0");
        set(m->web, c.writeB ? "1" : "0");
        set(m->addra, bin(5, 9));
        set(m->addrb, bin(5, 9));
        set(m->dia, bin(0xaaaaaaaau, 32));
        set(m->dipa, "1010");
        set(m->dib, bin(0x55555555u, 32));
        set(m->dipb, "0101");
        Sim::runFor(1 * NS);
        const std::vector<ForceStep> pulse = {{{code('1')}, 0}, {{code('0')}, 5 * NS}};
        Sim::force(c.bFirst ? &m->clkb : &m->clka, ForceMode::Freeze, pulse, 0, 0);
        // The first edge came at 1 ns, so the second falls at 1.5 ns, the time that the expected
        // report quotes.
        Sim::runFor(500 * PS);
        Sim::force(c.bFirst ? &m->clka : &m->clkb, ForceMode::Freeze, pulse, 0, 0);
        // Long enough for the output delay after the second edge, while both clocks are still
        // high.
        Sim::runFor(1 * NS);
        auto expect = [&](char k) {
            return k == 'X' ? std::string(36, 'X')
                   : k == 'A' ? word(0xaaaaaaaau, 0xa)
                   : k == 'B' ? word(0x55555555u, 0x5)
                              : word(0, 0);
        };
        EXPECT_EQ(doa(), expect(c.doa));
        EXPECT_EQ(dob(), expect(c.dob));
        if (*c.report) {
            ASSERT_EQ(g_reports.size(), 1u) << reports();
            // Severity is error for WARNING_ONLY as well; that setting only stops the marking with
            // 'X'.
            EXPECT_EQ(g_reports[0].first, 2);
            const std::string head = " Memory Collision Error on BLKMEM_S36_S36: /i_a_buf at "
                                     "simulation time 1.5 ns.\n";
            EXPECT_NE(g_reports[0].second.find(head + c.report), std::string::npos)
                << g_reports[0].second;
        } else {
            EXPECT_TRUE(g_reports.empty()) << reports();
        }
        // Lets both clocks fall and moves well out of the collision window, so the read that
        // follows cannot collide again.
        Sim::runFor(10 * NS);
        // ENB stays at '1' and WEB goes to '0', so the next CLKB edge reads word 5 through port B
        // while port A is disabled.
        for (Tarn__s1* s : {&m->ena, &m->wea, &m->web}) set(*s, "0");
        cycle(m->clkb);
        EXPECT_EQ(dob(), expect(c.word));
    }
}

// Port A writes in a collision with a port-B read while its sampled address has an 'X' bit:
// the write goes at once to the last valid address (5, from both ports' earlier reads),
// whatever the write mode; the address is not tested in that branch. CLKA rises 0.5 ps
// after CLKB, inside the 1 ps removal window. Port A's outputs: WRITE_FIRST puts DIA on
// them, the other modes leave them as the earlier read left them (zeros).
TEST_F(BlkmemS36, CollisionWriteWithInvalidAddressGoesToTheLastValidAddress) {
    const struct {
        const char* modeA;
        bool doaTakesData;
    } cases[] = {{"READ_FIRST", false}, {"WRITE_FIRST", true}, {"NO_CHANGE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeA);
        elaborate({text("SIM_COLLISION_CHECK", "ALL"), text("WRITE_MODE_A", c.modeA)});
        // These two reads make 5 the last valid address of each port and leave zeros on both
        // outputs. The address forced afterwards has 'X' in bit 3, so it could mean word 5 or word
        // 13.
        op('A', false, 5);
        op('B', false, 5);
        set(m->ena, "1");
        set(m->enb, "1");
        set(m->wea, "1");
        set(m->addra, "00000X101");
        set(m->dia, bin(0xaaaaaaaau, 32));
        set(m->dipa, "1010");
        Sim::runFor(1 * NS);
        // Drops whatever was reported during the preparation, so the count below covers the
        // collision alone.
        g_reports.clear();
        const std::vector<ForceStep> pulse = {{{code('1')}, 0}, {{code('0')}, 5 * NS}};
        Sim::force(&m->clkb, ForceMode::Freeze, pulse, 0, 0);
        Sim::runFor(PS / 2);
        Sim::force(&m->clka, ForceMode::Freeze, pulse, 0, 0);
        Sim::runFor(1 * NS);
        EXPECT_EQ(doa(), c.doaTakesData ? word(0xaaaaaaaau, 0xa) : word(0, 0));
        EXPECT_EQ(dob(), std::string(36, 'X'));
        ASSERT_EQ(g_reports.size(), 1u) << reports();
        EXPECT_NE(g_reports[0].second.find(
                      " A read was performed on address 005 (hex) of port B while a write was "
                      "requested to the same address on Port A "),
                  std::string::npos)
            << g_reports[0].second;
        Sim::runFor(10 * NS);
        for (Tarn__s1* s : {&m->ena, &m->wea, &m->web}) set(*s, "0");
        // Port B still has address 5 and is enabled, so this read shows that port A's data really
        // went into word 5.
        cycle(m->clkb);
        EXPECT_EQ(dob(), word(0xaaaaaaaau, 0xa));
    }
}

// A data bit rises 1 ns before its port's clock edge against a 2 ns set-up limit.
struct SetupCase {
    // The three flags become the generics TIMINGCHECKSON, XON and MSGON. Reporting and marking are
    // separate: a violation can do either without the other, and neither happens with the checks
    // off.
    const char* what;
    bool checks, xon, msgon;
    char port;       // 'A': DIA(5) against CLKA, 'B': DIB(0) against CLKB
    const char* en;  // the port's enable and write enable
    const char* we;
    bool report;
    bool marked;     // the port's outputs turn 'X'
};

TEST_F(BlkmemS36, SetupChecksOnDataBits) {
    // Data is checked only while the port is writing, as the last case shows. An enable of 'H'
    // counts as a '1'.
    const SetupCase cases[] = {
        {"report and mark", true, true, true, 'A', "1", "1", true, true},
        {"port B bit 0", true, true, true, 'B', "1", "1", true, true},
        {"enable H counts as 1", true, true, true, 'A', "H", "1", true, true},
        {"checks off", false, true, true, 'A', "1", "1", false, false},
        {"report only", true, false, true, 'A', "1", "1", true, false},
        {"mark only", true, true, false, 'A', "1", "1", false, true},
        {"no write: data not checked", true, true, true, 'A', "1", "0", false, false},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.what);
        elaborate({flag("TIMINGCHECKSON", c.checks), flag("XON", c.xon), flag("MSGON", c.msgon),
                   text("SIM_COLLISION_CHECK", "NONE")});
        const bool a = c.port == 'A';
        const int bit = a ? 5 : 0;
        std::vector<long long> lim(32, 0);
        // Limits are stored from bit 31 down, so bit 5 is element 26 and bit 0 is element 31.
        // Every other bit keeps a zero limit, which allows just one report.
        lim[31 - bit] = 2 * NS;
        // Overwrites the elaborated generic in place, before the first run. Offset 3 in the set-up
        // block is the limit for a rising data bit; offset 2 is the one for a falling bit.
        std::memcpy(m->generic[(a ? blkmem::gen::tsetup_a : blkmem::gen::tsetup_b) + 3].value,
                    lim.data(), 32 * 8);
        set(a ? m->ena : m->enb, c.en);
        set(a ? m->wea : m->web, c.we);
        Sim::runFor(5 * NS);
        set(a ? m->dia : m->dib, bin(1u << bit, 32));
        // The data bit rises at 5 ns and the clock at 6 ns, which gives the observed 1 ns and the
        // time in the report.
        Sim::runFor(1 * NS);
        cycle(a ? m->clka : m->clkb);
        if (c.report) {
            ASSERT_EQ(g_reports.size(), 1u) << reports();
            EXPECT_EQ(g_reports[0].first, 1);
            const std::string want = std::string("/BLKMEM_S36_S36 SETUP High VIOLATION ON ") +
                                     (a ? "DIA(5) WITH RESPECT TO CLKA" : "DIB(0) WITH RESPECT TO CLKB") +
                                     ";\n  Expected := 2 ns; Observed := 1 ns; At : 6 ns";
            EXPECT_NE(g_reports[0].second.find(want), std::string::npos) << g_reports[0].second;
        } else {
            EXPECT_TRUE(g_reports.empty()) << reports();
        }
        // The port that was not clocked must keep its zeros, since a violation marks only the
        // outputs of its own port.
        const std::string mine = a ? doa() : dob(), other = a ? dob() : doa();
        if (c.marked) {
            EXPECT_EQ(mine, std::string(36, 'X'));
        } else {
            EXPECT_EQ(mine.find('X'), std::string::npos) << mine;
        }
        EXPECT_EQ(other, word(0, 0));
    }
}

// DIA(3) changes 500 ps before or after a CLKA edge (ENA and WEA '1') against a 1 ns limit in
// one timing generic: only the generic of that edge and side fires.
struct LimitCase {
    // One limit generic, the data change to apply and the report it should give. The change and
    // the generic are chosen separately, so a mismatch can be tested as well.
    int generic;      // index of the limit generic
    bool rise;        // DIA(3) rises (else falls)
    bool after;       // the change follows the clock edge
    const char* kind; // text of the report, "" for none
};

TEST_F(BlkmemS36, SetupAndHoldLimitsByDataEdge) {
    namespace g = blkmem::gen;
    const int dia = 2;  // generic offset of DIA's negedge limit within a block
    // Set-up uses the generic of the edge the data makes before the clock, so a rise is reported
    // as "High". Hold names the level that should have stayed: a fall after the clock uses the
    // negedge limit and reads "HOLD High". The cases with empty text put the limit in the generic
    // of the opposite edge and must stay silent. The double space before "Low" is part of the
    // message.
    const LimitCase cases[] = {
        {g::tsetup_a + dia + 1, true, false, "SETUP High"},
        {g::tsetup_a + dia, false, false, "SETUP  Low"},
        {g::tsetup_a + dia, true, false, ""},
        {g::thold_a + dia, false, true, "HOLD High"},
        {g::thold_a + dia + 1, true, true, "HOLD  Low"},
        {g::thold_a + dia + 1, false, true, ""},
    };
    for (const LimitCase& c : cases) {
        elaborate({flag("TIMINGCHECKSON", true), flag("XON", true), flag("MSGON", true),
                   text("SIM_COLLISION_CHECK", "NONE")});
        // Comes after elaborate() because the name is read from the new instance.
        SCOPED_TRACE(std::string(m->generic[c.generic].declName()) + (c.rise ? " rise" : " fall") +
                     (c.after ? " after" : " before"));
        std::vector<long long> lim(32, 0);
        lim[31 - 3] = 1 * NS;
        std::memcpy(m->generic[c.generic].value, lim.data(), 32 * 8);
        // The value 8 is bit 3 alone, so no other data bit changes and DIA(3) is the only one that
        // can be reported.
        const std::string from = bin(c.rise ? 0 : 8, 32), to = bin(c.rise ? 8 : 0, 32);
        set(m->ena, "1");
        set(m->wea, "1");
        set(m->dia, from);
        Sim::runFor(5 * NS);
        if (!c.after) {
            set(m->dia, to);
            Sim::runFor(500 * PS);
        }
        Sim::force(&m->clka, ForceMode::Freeze, {{{code('1')}, 0}, {{code('0')}, 5 * NS}}, 0, 0);
        if (c.after) {
            Sim::runFor(500 * PS);
            set(m->dia, to);
        }
        // For a hold case the violation comes 500 ps after the edge, when the outputs have already
        // taken the written data; marking then replaces it with 'X'.
        Sim::runFor(10 * NS);
        if (!*c.kind) {
            EXPECT_TRUE(g_reports.empty()) << reports();
            EXPECT_EQ(doa().find('X'), std::string::npos) << doa();
            continue;
        }
        ASSERT_EQ(g_reports.size(), 1u) << reports();
        const std::string want = std::string("/BLKMEM_S36_S36 ") + c.kind +
                                 " VIOLATION ON DIA(3) WITH RESPECT TO CLKA;\n  Expected := 1 ns; "
                                 "Observed := 0.5 ns";
        EXPECT_NE(g_reports[0].second.find(want), std::string::npos) << g_reports[0].second;
        EXPECT_EQ(doa(), std::string(36, 'X'));
    }
}

TEST_F(BlkmemS36, PulseWidthOfTheClockHighPhase) {
    elaborate({flag("TIMINGCHECKSON", true), flag("XON", true), flag("MSGON", true),
               text("SIM_COLLISION_CHECK", "NONE")});
    const long long tpw = 6 * NS;
    std::memcpy(m->generic[blkmem::gen::tpw_clka_posedge].value, &tpw, 8);
    set(m->ena, "1");
    Sim::runFor(2 * NS);
    // The clock rises at 2 ns and falls at 7 ns. The width is known only at the falling edge, so
    // the report carries 7 ns and the outputs turn 'X' then, even though the port was only
    // reading.
    cycle(m->clka);  // high for 5 ns
    ASSERT_EQ(g_reports.size(), 1u) << reports();
    EXPECT_NE(g_reports[0].second.find("/BLKMEM_S36_S36 PULSE WIDTH High VIOLATION ON CLKA;\n  "
                                       "Expected := 6 ns; Observed := 5 ns; At : 7 ns"),
              std::string::npos)
        << g_reports[0].second;
    EXPECT_EQ(doa(), std::string(36, 'X'));
    EXPECT_EQ(dob(), word(0, 0));
}

}  // namespace

namespace {

TEST_F(BlkmemS36, WireDelaysTakeTheElementOfTheirBit) {
    elaborate();
    // Settles the forced zeros while the delays are still at their defaults, so that the changes
    // below start from a known '0'.
    Sim::runFor(1 * NS);
    // DIA(5): rise 2 ns, fall 3 ns; CLKA: rise 1 ns. Element i is the (L - i)-th pair.
    long long dia5[2] = {2 * NS, 3 * NS};
    // Bit 5 is element 31 - 5 = 26, at byte 416. The new delay works although the simulation has
    // already run, because it is looked up when the input changes.
    std::memcpy(m->generic[blkmem::gen::tipd_dia].value + 16 * (31 - 5), dia5, 16);
    long long clka[2] = {1 * NS, 0};
    std::memcpy(m->generic[blkmem::gen::tipd_clka].value, clka, 16);
    set(m->dia, bin((1u << 5) | (1u << 6), 32));
    set(m->clka, "1");
    Sim::runFor(1);  // the zero delays land in the next delta cycles
    // Bit 6 kept its zero delay and has arrived; bit 5 has to wait 2 ns.
    EXPECT_EQ(str(m->dia_ipd), bin(1u << 6, 32));
    EXPECT_EQ(str(m->clka_ipd), "0");
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(m->clka_ipd), "1");
    EXPECT_EQ(str(m->dia_ipd), bin(1u << 6, 32));
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(m->dia_ipd), bin((1u << 5) | (1u << 6), 32));
    set(m->dia, bin(0, 32));
    // Bit 6 falls at once, and bit 5 is still high 1 ps before its 3 ns fall delay is over. The
    // next picosecond ends exactly on 3 ns, and a run includes events at its end time.
    Sim::runFor(2 * NS + 999 * PS);
    EXPECT_EQ(str(m->dia_ipd), bin(1u << 5, 32));
    Sim::runFor(1 * PS);
    EXPECT_EQ(str(m->dia_ipd), bin(0, 32));
}

TEST_F(BlkmemS36, MissingPackageIsAnElaborationError) {
    Cellib_vpkg* saved = CellibVpkg;
    // The suite set-up has already filled the pointer, so it is cleared by hand. It must be put
    // back after the try block, or every later elaboration in this program would fail.
    CellibVpkg = nullptr;
    try {
        elaborate();
        // Reached only if elaborate() did not throw. It records a failure without returning, so
        // the pointer is still restored.
        ADD_FAILURE() << "elaborated without VPKG";
    } catch (const TarnError& e) {
        EXPECT_STREQ(e.message, "Cell model BLKMEM_S36_S36 needs package VPKG, which is not elaborated");
    }
    CellibVpkg = saved;
}

}  // namespace

namespace {

TEST_F(BlkmemS36, WordArrayFillsTheCountedRowsOnly) {
    elaborate();
    // Three rows of 32 bits in one downto vector: the last character is bit 0 of row 0 and the
    // first is bit 31 of row 2. A single '1' at each end shows any reversal of rows or bits.
    std::vector<char> v(96, code('0'));
    v[95] = code('1');  // bit 0: row 0 bit 0
    v[0] = code('1');   // bit 95: row 2 bit 31
    TarnConstraints r(95, 0, Tarn::downto);
    // A full set of 512 rows leaves no element unset. The temporary string lives until the end of
    // this statement, by which time str() has copied the result.
    std::string full = str(m->F2V(512, 32, std::string(16384, code('1')).data(),
                                  MKConstr(16383, 0, Tarn::downto)),
                           16384);
    EXPECT_EQ(full, std::string(16384, '1'));
    // Three rows fill the low 96 elements, which are the last 96 characters; the other 16288 keep
    // 'U'.
    std::string rows = str(m->F2V(3, 32, v.data(), &r), 16384);
    EXPECT_EQ(rows.substr(16384 - 32), bin(1, 32));                 // row 0
    EXPECT_EQ(rows.substr(16384 - 64, 32), bin(0, 32));             // row 1
    EXPECT_EQ(rows.substr(16384 - 96, 32), bin(0x80000000u, 32));   // row 2
    EXPECT_EQ(rows.substr(0, 16384 - 96), std::string(16384 - 96, 'U'));
    // The last four characters of v are "0001", so they land in parity row 0 and the other 2044
    // elements keep 'U'.
    std::string parity = str(m->F3C(1, 4, v.data() + 92, MKConstr(3, 0, Tarn::downto)), 2048);
    EXPECT_EQ(parity.substr(2044), "0001");
    EXPECT_EQ(parity.substr(0, 2044), std::string(2044, 'U'));
}

}  // namespace

namespace {

// Both clocks rise in one simulation cycle on word 5 (which starts at zero).
struct SameEdgeCase {
    // One simultaneous clocking of both ports, with the expected number of reports, outputs and
    // final word as port B reads it.
    const char* check;
    const char* modeA;
    const char* modeB;
    bool writeA, writeB;
    int reports;     // all of kind read_a_write_b
    char doa, dob, word;  // 'A' port A's data, 'B' port B's, 'X', '0'
};

TEST_F(BlkmemS36, BothClocksInOneCycle) {
    // With both ports writing, B's data ends up in the word. What B reads depends on A's mode: a
    // WRITE_FIRST port A stores its data before a READ_FIRST port B reads the old word, so B shows
    // A's data. If A is READ_FIRST too, its write comes after B's read and both show zeros.
    const SameEdgeCase cases[] = {
        {"NONE", "WRITE_FIRST", "WRITE_FIRST", true, true, 0, 'A', 'B', 'B'},
        {"NONE", "READ_FIRST", "READ_FIRST", true, true, 0, '0', '0', 'B'},
        {"NONE", "WRITE_FIRST", "READ_FIRST", true, true, 0, 'A', 'A', 'B'},
        {"ALL", "WRITE_FIRST", "WRITE_FIRST", false, true, 2, 'X', 'B', 'B'},
        // A READ_FIRST write against a read: the clocks' last events are equal, no check.
        {"ALL", "READ_FIRST", "WRITE_FIRST", true, false, 0, '0', '0', 'A'},
    };
    for (const SameEdgeCase& c : cases) {
        SCOPED_TRACE(std::string(c.check) + " " + c.modeA + "/" + c.modeB);
        elaborate({text("SIM_COLLISION_CHECK", c.check), text("WRITE_MODE_A", c.modeA),
                   text("WRITE_MODE_B", c.modeB)});
        for (Tarn__s1* s : {&m->ena, &m->enb}) set(*s, "1");
        set(m->wea, c.writeA ? "1" : "0");
        set(m->web, c.writeB ? "1" : "0");
        set(m->addra, bin(5, 9));
        set(m->addrb, bin(5, 9));
        set(m->dia, bin(0xaaaaaaaau, 32));
        set(m->dipa, "1010");
        set(m->dib, bin(0x55555555u, 32));
        set(m->dipb, "0101");
        Sim::runFor(1 * NS);
        const std::vector<ForceStep> pulse = {{{code('1')}, 0}, {{code('0')}, 5 * NS}};
        // Both clocks are forced with no run in between, so their edges fall in the same
        // simulation cycle.
        Sim::force(&m->clka, ForceMode::Freeze, pulse, 0, 0);
        Sim::force(&m->clkb, ForceMode::Freeze, pulse, 0, 0);
        Sim::runFor(1 * NS);
        auto expect = [&](char k) {
            return k == 'X' ? std::string(36, 'X')
                   : k == 'A' ? word(0xaaaaaaaau, 0xa)
                   : k == 'B' ? word(0x55555555u, 0x5)
                              : word(0, 0);
        };
        EXPECT_EQ(doa(), expect(c.doa));
        EXPECT_EQ(dob(), expect(c.dob));
        // A fatal check on the exact count: the read against a write under ALL gives two reports
        // for the one pair of edges, both naming port A as the reader.
        ASSERT_EQ(static_cast<int>(g_reports.size()), c.reports) << reports();
        for (auto& r : g_reports)
            EXPECT_NE(r.second.find(" A read was performed on address 005 (hex) of port A"),
                      std::string::npos)
                << r.second;
        // Both clocks fall during this run; then only port B stays enabled, with its write enable
        // low, and its next edge reads what is left in word 5.
        Sim::runFor(10 * NS);
        for (Tarn__s1* s : {&m->ena, &m->wea, &m->web}) set(*s, "0");
        cycle(m->clkb);
        EXPECT_EQ(dob(), expect(c.word));
    }
}

}  // namespace
