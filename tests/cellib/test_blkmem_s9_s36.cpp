// BLKMEM_S9_S36 on its own: the byte port A on the lanes of port B's words, write modes,
// set/reset, initial contents, attribute reports, collisions and timing checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cellib/blkmem_s9_s36_v.h"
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
using Mem = Cellib_blkmem_s9_s36_blkmem_s9_s36_v;
using Behavior = Cellib_blkmem_s9_s36_blkmem_s9_s36_v_vitalbehavior;
using V = blkmem::Vars<blkmem::S9S36>;

namespace {

// Simulation time counts in femtoseconds, so 1 ps is 1000 units.
constexpr long long PS = 1000;
constexpr long long NS = 1000000;
// A character's index here is the byte that a signal stores for it: 'U' is 0, '0' is 2 and '1' is
// 3.
const char kCodes[] = "UX01ZWLH-";

char code(char c) {
    for (int i = 0; i < 9; ++i)
        if (kCodes[i] == c) return static_cast<char>(i);
    // Characters outside the table turn into code 1, which is 'X'.
    return 1;
}

std::string str(const char* v, int n) {
    std::string out;
    // The unsigned cast and the modulo keep the index within the nine codes whatever byte is
    // stored.
    for (int i = 0; i < n; ++i) out += kCodes[static_cast<unsigned char>(v[i]) % 9];
    return out;
}
std::string str(const Tarn__s1& s) { return str(s.value, s.length()); }

// n-bit '0'/'1' text of v, most significant first.
std::string bin(unsigned long long v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
    return s;
}

using Actual = test_support::GenericActual;
using test_support::bits;
using test_support::flag;
using test_support::text;

// Root that elaborates one BLKMEM_S9_S36 instance with the given generic actuals.
struct MemRoot : test_support::BlkmemRoot<Mem> {
    explicit MemRoot(std::vector<Actual> actuals)
        : BlkmemRoot(createCellib_blkmem_s9_s36_blkmem_s9_s36_v, "i_fifo", std::move(actuals)) {}
};

// Severity and full text of each report, in order of arrival. Severities are 0 note, 1 warning, 2
// error and 3 for other prefixes.
std::vector<std::pair<int, std::string>> g_reports;

void captureReport(void*, const char* text, int len) {
    std::string s(text, static_cast<std::size_t>(len));
    // The prefix counts only at position 0, so a severity word quoted further inside a message
    // does not change the class.
    int sev = s.find("** Note") == 0 ? 0 : s.find("** Warning") == 0 ? 1 : s.find("** Error") == 0 ? 2 : 3;
    g_reports.emplace_back(sev, s);
}

class BlkmemS9S36 : public ::testing::Test {
protected:
    // The package objects are globals shared by the whole test program. The null checks keep one
    // that another suite has already created.
    static void SetUpTestSuite() {
        if (!IeeeStd_logic_1164) IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
        if (!StdTextio) StdTextio = new Std_textio("TEXTIO");
        if (!IeeeVital_timing) IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
        if (!IeeeVital_primitives) IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
        if (!CellibVpkg) CellibVpkg = new Cellib_vpkg("VPKG");
    }
    void TearDown() override { Sim::setReportSink(nullptr, nullptr); }

    // Elaborates with the actuals and holds every input at a quiet level.
    void elaborate(std::vector<Actual> actuals = {}) {
        // Some tests call this many times in a loop, so the simulator state is reset first. The
        // report list is emptied and the sink installed before Sim::elaborate(), so reports raised
        // during elaboration are kept as well.
        Sim::resetAll();
        TarnDesign::initDesign();
        g_reports.clear();
        Sim::setReportSink(captureReport, nullptr);
        root = new MemRoot(std::move(actuals));
        Sim::elaborate(root);
        m = root->mem;
        // With enables, write enables and set/reset all at '0', a test has to raise just what it
        // uses. These forces take no time; the caller still has to run the simulator.
        for (Tarn__s1* s : {&m->clka, &m->clkb, &m->ena, &m->enb, &m->ssra, &m->ssrb, &m->wea,
                            &m->web})
            set(*s, "0");
        set(m->addra, bin(0, 11));
        set(m->addrb, bin(0, 9));
        set(m->dia, bin(0, 8));
        set(m->dib, bin(0, 32));
        set(m->dipa, "0");
        set(m->dipb, "0000");
    }
    // Finds the process by its label; the cast relies on that label belonging to this behaviour
    // class. Gives null if no process has it.
    Behavior* behavior() {
        for (Tarn__s7* p : Sim::processes())
            if (std::strcmp(p->label(), ":VITALBehavior") == 0) return static_cast<Behavior*>(p);
        return nullptr;
    }
    // The leftmost character goes to the leftmost element, so the text should be as long as the
    // signal. The freeze lasts until a later force on the same signal.
    void set(Tarn__s1& s, const std::string& v) {
        ForceStep st;
        for (char c : v) st.bytes.push_back(code(c));
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    }
    // Only schedules the edges and lets no time pass. Tests can therefore pulse both clocks at one
    // instant, or run 500 ps between two pulses.
    void pulse(Tarn__s1& clk) {
        Sim::force(&clk, ForceMode::Freeze, {{{code('1')}, 0}, {{code('0')}, 5 * NS}}, 0, 0);
    }
    // Rising edge of clk now, falling edge 5 ns later; the run stops 10 ns on.
    void cycle(Tarn__s1& clk) {
        pulse(clk);
        Sim::runFor(10 * NS);
    }
    // Puts one port operation on the inputs: enable, write enable, address, data, parity.
    void setup(char port, bool write, int addr, unsigned data, unsigned par) {
        // Port A takes an 11-bit byte address and port B a 9-bit word address. Byte address 4 * w
        // + k is lane k of word w, so address 41 is lane 1 of word 10.
        bool a = port == 'A';
        set(a ? m->ena : m->enb, "1");
        set(a ? m->wea : m->web, write ? "1" : "0");
        set(a ? m->addra : m->addrb, bin(addr, a ? 11 : 9));
        set(a ? m->dia : m->dib, bin(data, a ? 8 : 32));
        set(a ? m->dipa : m->dipb, bin(par, a ? 1 : 4));
    }
    // One port operation with a clock cycle of its own.
    void op(char port, bool write, int addr, unsigned data = 0, unsigned par = 0) {
        // Inputs settle for 1 ns before the edge, so one operation takes 11 ns. Enable and write
        // enable drop afterwards, which keeps this port idle while the other is clocked. Set/reset
        // is left as the test put it.
        setup(port, write, addr, data, par);
        Sim::runFor(1 * NS);
        cycle(port == 'A' ? m->clka : m->clkb);
        set(port == 'A' ? m->ena : m->enb, "0");
        set(port == 'A' ? m->wea : m->web, "0");
    }
    // Port outputs as parity bits then data bits, most significant first.
    std::string doa() { return str(m->dopa) + str(m->doa); }
    std::string dob() { return str(m->dopb) + str(m->dob); }
    // Uses the same layout as doa(), so expected and actual strings compare directly: byteA(0xa5,
    // 1) is "110100101".
    static std::string byteA(unsigned data, unsigned par) { return bin(par, 1) + bin(data, 8); }
    static std::string word(unsigned data, unsigned par) { return bin(par, 4) + bin(data, 32); }
    std::string reports() {
        std::string s;
        for (auto& r : g_reports) s += r.second;
        return s;
    }

    // Both pointers are null until elaborate() runs, and each call of it replaces them.
    MemRoot* root = nullptr;
    Mem* m = nullptr;
};

TEST_F(BlkmemS9S36, ElaboratesGenericsPortsSignalsAndProcesses) {
    elaborate();
    namespace g = blkmem::gen;
    // Vector generics follow their port's width; INIT_A and SRVAL_A default to 12 bits.
    const std::pair<int, int> lengths[] = {
        {g::tipd_addra, 11}, {g::tipd_dia, 8},     {g::tipd_dipa, 1},      {g::tipd_addrb, 9},
        {g::tipd_dib, 32},   {g::tipd_dipb, 4},    {g::tpd_clka_doa, 8},   {g::tpd_clka_dopa, 1},
        {g::tpd_clkb_dob, 32}, {g::tsetup_a, 11},  {g::tsetup_a + 4, 1},   {g::thold_b + 2, 32},
        {g::init_a, 12},     {g::srval_a, 12},     {g::init_b, 36},        {g::init_00, 256}};
    for (auto [k, len] : lengths) EXPECT_EQ(m->generic[k].length(), len) << m->generic[k].declName();
    // Sixteen bytes hold two 8-byte times, while the set-up limit checked next holds one.
    EXPECT_EQ(m->generic[g::tipd_clka].size(), 16);
    EXPECT_EQ(m->generic[g::tsetup_a + 4].size(), 8);
    EXPECT_STREQ(m->generic[g::tipd_web].declName(), "tipd_web");
    EXPECT_STREQ(m->generic[g::tsetup_a + 5].declName(), "tsetup_dipa_clka_posedge_posedge");
    long long t[2];
    // The value is raw storage, so it is copied out as bytes into two 64-bit times.
    std::memcpy(t, m->generic[g::tpd_clka_dopa].value, 16);
    EXPECT_EQ(t[0], 100 * PS);
    EXPECT_EQ(t[1], 100 * PS);
    // Ports and delayed inputs.
    EXPECT_EQ(m->doa.length(), 8);
    EXPECT_EQ(m->dopa.length(), 1);
    EXPECT_EQ(m->dob.length(), 32);
    EXPECT_EQ(m->addra.length(), 11);
    // No simulation time has run since elaboration, so the delayed copies still show their initial
    // 'X', not the levels that elaborate() forced.
    EXPECT_EQ(str(m->addra_ipd), std::string(11, 'X'));
    EXPECT_EQ(str(m->dipa_ipd), "X");
    // One behaviour process and 73 wire delays, the behaviour first.
    ASSERT_EQ(Sim::processes().size(), 74u);
    Behavior* b = behavior();
    ASSERT_NE(b, nullptr);
    // The fixed positions checked here pin down the creation order of the processes as well as
    // their labels.
    EXPECT_EQ(Sim::processes()[0], b);
    EXPECT_STREQ(Sim::processes()[1]->label(), ":97330");
    EXPECT_STREQ(Sim::processes()[21]->label(), ":97337");  // DIPA, its one bit
    EXPECT_STREQ(Sim::processes()[73]->label(), ":97355");
    // 260 variables: 71 setup/hold pairs, 45 glitch records.
    EXPECT_EQ(V::count, 260);
    EXPECT_STREQ(b->var(10).declName(), "tviol_addra10_clka_posedge");
    EXPECT_STREQ(b->var(V::inA - 1).declName(), "tviol_wea_clka_posedge");
    EXPECT_STREQ(b->var(V::tmkr + V::nIn - 1).declName(), "tmkr_web_clkb_posedge");
    EXPECT_STREQ(b->var(V::glitch + 8).declName(), "dopa_glitchdata0");
    EXPECT_STREQ(b->var(V::count - 1).declName(), "collision_type");
    // One byte is stored per bit: 512 words of 32 data bits, then 512 words of 4 parity bits.
    EXPECT_EQ(b->var(V::mem).size(), 16384);
    EXPECT_EQ(b->var(V::memp).size(), 2048);
    // Nine bits, one parity and eight data, although the INIT_A generic itself defaults to 12.
    EXPECT_EQ(b->var(V::ini_a).length(), 9);
    EXPECT_EQ(b->var(V::addra_ipd_sampled).length(), 11);
    // Highest parity index of each port: 0 for the single bit of port A, 3 for the four of port B.
    EXPECT_EQ(*reinterpret_cast<int*>(b->var(V::dopa_ov_msb).value), 0);
    EXPECT_EQ(*reinterpret_cast<int*>(b->var(V::dopb_ov_msb).value), 3);
}

// F2T and F3A cut a flat (n downto 0) vector into the words of the (511 downto 0) arrays.
TEST_F(BlkmemS9S36, WordArrayBuildersCutTheFlatImage) {
    elaborate();
    std::vector<char> flat(16384);
    // The i / 5 term breaks the plain 0/1 alternation. The pattern repeats after ten bits, so
    // neighbouring words start at different points in it and a word cut from the wrong place shows
    // up.
    for (std::size_t i = 0; i < flat.size(); ++i) flat[i] = static_cast<char>(2 + (i * 7 + i / 5) % 2);
    // Word i of the result (stored at position 511 - i) is flat(w*i + w - 1 downto w*i).
    auto expectWords = [&](const char* out, int count, int width, int stored, int words) {
        for (int i = 0; i < words; ++i) {
            // The arrays run from 511 down to 0, so word 0 is the last row in storage and word 511
            // the first.
            const char* row = out + (511 - i) * stored;
            // The flat image also starts with its highest bit. For word 0 of 32 bits, bit 31 sits
            // at position 16383 - 31 = 16352.
            const int left = words * width - 1 - (width * i + width - 1);  // position of the msb
            const std::string want =
                i < count ? std::string(flat.data() + left, width) : std::string(stored, '\0');
            ASSERT_EQ(std::string(row, stored), want) << "word " << i;
        }
    };
    struct Case {
        int count;
        std::vector<std::string> reports;  // word 512 of 513 is neither read nor stored
    };
    // With a count of 513, word 512 would need bits 16384 to 16415 of an image that ends at 16383.
    // Both ends of the slice are reported, then the index of the word itself, in that order.
    const Case cases[] = {{512, {}},
                          {0, {}},
                          {100, {}},
                          {513,
                           {"Index 16415 is out of range 16383 downto 0",
                            "Index 16384 is out of range 16383 downto 0",
                            "Index 512 is out of range 511 downto 0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        g_reports.clear();
        const TarnConstraints range(16383, 0, Tarn::downto);
        expectWords(m->F2T(c.count, 32, flat.data(), &range), c.count, 32, 32, 512);
        ASSERT_EQ(g_reports.size(), c.reports.size()) << reports();
        // Reports are matched by position, so their order matters; only the given fragment has to
        // occur in each.
        for (std::size_t i = 0; i < c.reports.size(); ++i)
            EXPECT_NE(g_reports[i].second.find(c.reports[i]), std::string::npos) << g_reports[i].second;
    }
    g_reports.clear();
    // Parity takes 512 * 4 = 2048 bits, so just the first 2048 bytes of the flat buffer are read
    // here.
    const TarnConstraints prange(2047, 0, Tarn::downto);
    expectWords(m->F3A(512, 4, flat.data(), &prange), 512, 4, 4, 512);
    EXPECT_TRUE(g_reports.empty()) << reports();
}

TEST_F(BlkmemS9S36, DefaultsGiveZeroOutputsAfterOneDeltaAndNoReport) {
    elaborate();
    Sim::runFor(1 * NS);
    EXPECT_EQ(doa(), byteA(0, 0));
    EXPECT_EQ(dob(), word(0, 0));
    EXPECT_TRUE(g_reports.empty()) << reports();
}

TEST_F(BlkmemS9S36, PortABytesAreTheLanesOfPortBWords) {
    elaborate({text("SIM_COLLISION_CHECK", "NONE")});
    // Port A writes the four bytes of word 1 (addresses 4 to 7) and a byte of word 511.
    const unsigned bytes[4] = {0x11, 0x22, 0xab, 0x8c};
    const unsigned pars[4] = {1, 0, 1, 1};
    // Address 4 + k is lane k of word 1, so this loop fills that word from its lowest byte
    // upwards.
    for (int k = 0; k < 4; ++k) op('A', true, 4 + k, bytes[k], pars[k]);
    op('A', true, 2047, 0xf0, 1);
    op('B', false, 1);
    // Lane 0 is the low byte, so the last byte written, 0x8c, ends up on top. Parity bits 1, 0, 1,
    // 1 for lanes 0 to 3 give 1 + 4 + 8 = 0xd.
    EXPECT_EQ(dob(), word(0x8cab2211u, 0xd));
    op('B', false, 511);
    // Byte 2047 is 4 * 511 + 3, the top lane, hence data bits 31 to 24 and parity bit 3.
    EXPECT_EQ(dob(), word(0xf0000000u, 0x8));
    op('B', false, 0);
    EXPECT_EQ(dob(), word(0, 0));
    // A byte write changes its lane only.
    op('A', true, 6, 0x5a, 0);
    op('B', false, 1);
    // Lane 2 goes from 0xab to 0x5a and its parity bit clears, taking 0xd to 0x9.
    EXPECT_EQ(dob(), word(0x8c5a2211u, 0x9));
    // Port B writes a word; port A reads its lanes with their parity bits.
    op('B', true, 300, 0x76543210u, 0x6);
    // Word 300 starts at byte 1200. Parity 0x6 sets the bits of lanes 1 and 2, thus bytes 1201 and
    // 1202. Byte 1199 belongs to word 299 and must still be zero.
    const std::pair<int, std::string> reads[] = {{1200, byteA(0x10, 0)},
                                                 {1201, byteA(0x32, 1)},
                                                 {1202, byteA(0x54, 1)},
                                                 {1203, byteA(0x76, 0)},
                                                 {1199, byteA(0, 0)},
                                                 {6, byteA(0x5a, 0)}};
    for (const auto& [addr, expected] : reads) {
        op('A', false, addr);
        EXPECT_EQ(doa(), expected) << "address " << addr;
    }
    EXPECT_TRUE(g_reports.empty()) << reports();
}

// Outputs of the writing port after a write over an old value, by write mode.
struct ModeCase {
    const char* mode;
    // At most one of the two flags is set; with both false the outputs must not move.
    bool newOnWrite;  // the write shows the new value
    bool oldOnWrite;  // the write shows the old value (else the outputs keep theirs)
};

TEST_F(BlkmemS9S36, WriteModesOnBothPorts) {
    // The lower-case spelling must work too: the loop expects no attribute report for any of the
    // three modes.
    const ModeCase cases[] = {{"WRITE_FIRST", true, false},
                              {"READ_FIRST", false, true},
                              {"no_change", false, false}};
    for (const ModeCase& c : cases) {
        for (char port : {'A', 'B'}) {
            SCOPED_TRACE(std::string(c.mode) + " port " + port);
            // A fresh elaboration for each mode and port starts from zeroed memory, so the
            // neighbouring address read below is known to hold zero.
            elaborate({text(port == 'A' ? "WRITE_MODE_A" : "WRITE_MODE_B", c.mode),
                       text("SIM_COLLISION_CHECK", "NONE")});
            const bool a = port == 'A';
            // Port A: byte 41 (word 10, lane 1); port B: word 10.
            const int addr = a ? 41 : 10;
            const unsigned oldData = a ? 0x3c : 0x11111111u, newData = a ? 0xc5 : 0xdeadbeefu;
            const unsigned oldPar = a ? 0 : 0x1, newPar = a ? 1 : 0xa;
            auto out = [&] { return a ? doa() : dob(); };
            auto val = [&](unsigned d, unsigned p) { return a ? byteA(d, p) : word(d, p); };
            op(port, true, addr, oldData, oldPar);
            // Zero differs from both the old and the new value, so the three possible outcomes of
            // the write can be told apart.
            op(port, false, addr + 1);  // the outputs move away
            const std::string before = out();
            op(port, true, addr, newData, newPar);
            // The conditions are tried in order: new value, old value, then the outputs from
            // before the write.
            const std::string expected = c.newOnWrite   ? val(newData, newPar)
                                         : c.oldOnWrite ? val(oldData, oldPar)
                                                        : before;
            EXPECT_EQ(out(), expected);
            op(port, false, addr);
            // In all three modes the write itself must reach memory; the mode affects just the
            // outputs during the write.
            EXPECT_EQ(out(), val(newData, newPar));
            op(a ? 'B' : 'A', false, a ? 10 : 41);
            // Seen from the other port, byte 41 is lane 1 of word 10. Data 0xc5 with parity 1
            // reads as 0xc500 and 0x2. The other way round, lane 1 of 0xdeadbeef is 0xbe, and bit
            // 1 of parity 0xa is 1.
            EXPECT_EQ(a ? dob() : doa(), a ? word(newData << 8, 0x2) : byteA(0xbe, 1));
            EXPECT_TRUE(g_reports.empty()) << reports();
        }
    }
}

TEST_F(BlkmemS9S36, SetResetSplitsSrvalIntoParityAndData) {
    // The leading bits are parity: "1" followed by "01011010" gives parity 1 and data 0x5a for
    // port A, and "1001" gives 0x9 for port B.
    elaborate({bits("SRVAL_A", "101011010"), bits("SRVAL_B", "1001" + bin(0x12345678u, 32)),
               bits("INIT_A", "000" + std::string(9, '1')), text("SIM_COLLISION_CHECK", "NONE")});
    Sim::runFor(1 * NS);
    // INIT_A has 12 bits, but the three extra ones are zeros, so the lower nine are used and no
    // report is expected.
    EXPECT_EQ(doa(), byteA(0xff, 1));
    EXPECT_TRUE(g_reports.empty()) << reports();
    set(m->ssra, "1");
    set(m->ssrb, "1");
    // Writes while set/reset is active: the outputs must show SRVAL_A, not the written 0x77.
    op('A', true, 9, 0x77, 0);
    EXPECT_EQ(doa(), byteA(0x5a, 1));
    op('B', false, 2);
    EXPECT_EQ(dob(), word(0x12345678u, 0x9));
    set(m->ssra, "0");
    op('A', false, 9);  // the write under set/reset went to memory
    EXPECT_EQ(doa(), byteA(0x77, 0));
}

TEST_F(BlkmemS9S36, InitialContentsWalkTheImageByteByByte) {
    std::string init00(256, '0');
    // Text position p is bit 255 - p, so positions 248 to 255 are bits 7 to 0.
    init00.replace(248, 8, bin(0xa5, 8));  // last two hex digits: address 0
    init00.replace(240, 8, bin(0x3c, 8));  // the two before: address 1
    std::string init3f(256, '0');
    init3f[0] = '1';  // word 511 bit 31: address 2047 bit 7
    std::string initp0(256, '0');
    // Parity bits 0 and 2 are set, which belong to bytes 0 and 2.
    initp0.replace(252, 4, "0101");
    std::string initp7(256, '0');
    // The top four parity bits belong to word 511: bytes 2047 and 2044 get '1', the two between
    // them '0'.
    initp7.replace(0, 4, "1001");
    elaborate({bits("INIT_00", init00), bits("INIT_3F", init3f), bits("INITP_00", initp0),
               bits("INITP_07", initp7), text("SIM_COLLISION_CHECK", "NONE")});
    const std::pair<int, std::string> expect[] = {
        {0, byteA(0xa5, 1)}, {1, byteA(0x3c, 0)},    {2, byteA(0, 1)},
        {3, byteA(0, 0)},    {2047, byteA(0x80, 1)}, {2044, byteA(0, 1)}};
    for (const auto& [addr, expected] : expect) {
        op('A', false, addr);
        EXPECT_EQ(doa(), expected) << "address " << addr;
    }
    op('B', false, 0);
    // Port B sees the same bytes as one word: byte 1 above byte 0 gives 0x3ca5, and the parity
    // bits give 0x5.
    EXPECT_EQ(dob(), word(0x3ca5u, 0x5));
    EXPECT_TRUE(g_reports.empty()) << reports();
}

struct AttributeCase {
    // The single generic actual that this case passes; the others keep their defaults.
    Actual actual;
    int severity;  // -1: no report
    std::string text;
    std::string initialA;  // DOPA & DOA after the first activation ("" not checked)
};

TEST_F(BlkmemS9S36, AttributeLengthsAndValues) {
    const std::string initShort = " Attribute Syntax Warning  The attribute  INIT_A  on /BLKMEM_S9_S36 instance  is set to  ";
    // Extra leading bits are dropped: "100000000011" keeps "000000011", which is parity 0 and data
    // 0x03, with a warning. Twelve bits with zeros on top pass silently, but sixteen still draw a
    // warning. Short values are filled with zeros on the left, so eight bits always give parity 0.
    const AttributeCase cases[] = {
        {bits("INIT_A", "100000001"), -1, "", byteA(0x01, 1)},
        {bits("INIT_A", "000111111111"), -1, "", byteA(0xff, 1)},
        {bits("INIT_A", "100000000011"), 1,
         initShort + "12 bit value .\n The expected length for this attribute is 9 bit value ",
         byteA(0x03, 0)},
        {bits("INIT_A", std::string(7, '0') + "110000001"), 1,
         "Length of INIT_A passed is greater than expected one.\nIgnoring the extra leading bits "
         "as those bits are all zeros.\n",
         byteA(0x81, 1)},
        {bits("INIT_A", "10010110"), 1,
         initShort + "8 bit value .\n The expected length for this attribute is 9 bit value  "
                     "Remaining MSB's of INIT_A are padded with 0's ",
         byteA(0x96, 0)},
        {bits("INIT_A", ""), 1,
         initShort + "0 bit value .\n The expected length for this attribute is 9 bit value  "
                     "Remaining MSB's of INIT_A are padded with 0's ",
         byteA(0, 0)},
        {bits("INIT_B", std::string(40, '0')), -1, "", ""},
        {bits("INIT_B", std::string(12, '1')), 1,
         " The attribute  INIT_B  on /BLKMEM_S9_S36 instance  is set to  12 bit value .\n The "
         "expected length for this attribute is 36 bit value  Remaining MSB's of INIT_B are "
         "padded with 0's ",
         ""},
        {bits("SRVAL_A", "010000000000"), 1,
         " The attribute  SRVAL_A  on /BLKMEM_S9_S36 instance  is set to  12 bit value .\n The "
         "expected length for this attribute is 9 bit value ",
         ""},
        {text("SIM_COLLISION_CHECK", "None"), 2,
         "Attribute Syntax Error The attribute SIM_COLLISION_CHECK on BLKMEM_S9_S36 instance  "
         "is set to  None.\nLegal Values for this attribute are ALL, NONE, WARNING_ONLY or "
         "GENERATE_X_ONLY",
         ""},
        {text("WRITE_MODE_A", "WRITE_LATER"), 1,
         " Attribute Syntax Warning  The attribute  WRITE_MODE_A  on /BLKMEM_S9_S36 instance  "
         "is set to  WRITE_LATER.\n The Legal values for this attribute are  WRITE_FIRST, "
         "READ_FIRST or NO_CHANGE ",
         ""},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.actual.name + " = " + c.actual.value);
        elaborate({c.actual});
        // The attribute checks run in the simulation, so some time must pass before reports and
        // initial outputs can be examined.
        Sim::runFor(1 * NS);
        if (!c.initialA.empty()) {
            EXPECT_EQ(doa(), c.initialA);
        }
        if (c.severity < 0) {
            EXPECT_TRUE(g_reports.empty()) << reports();
            continue;
        }
        // Exactly one report is allowed, so an attribute may not be reported twice or set off a
        // second message.
        ASSERT_EQ(g_reports.size(), 1u) << reports();
        EXPECT_EQ(g_reports[0].first, c.severity);
        EXPECT_NE(g_reports[0].second.find(c.text), std::string::npos) << g_reports[0].second;
    }
}

// Two accesses to one word whose clock edges are 500 ps apart, collision checks ALL.
struct CollisionCase {
    const char* what;
    // Selects which port gets the first edge; the other follows 500 ps later.
    bool aFirst;  // CLKA rises first
    bool weA, weB;
    int addrA, addrB;
    const char* kind;       // text of the report ("" none)
    std::string doa, dob;   // outputs after the second edge
    std::string wordAfter;  // word addrB read back on port B afterwards
};

TEST_F(BlkmemS9S36, CollisionsMarkTheSharedLaneOnly) {
    const unsigned dia = 0xa5, dib = 0x76543210u;
    // Parity 0x2 is "0010", and the bit of lane 1 turns into 'X', giving "00X0". In the data, byte
    // 0x32 is replaced by eight 'X' while 0x76, 0x54 and 0x10 stay.
    const std::string lane1X = std::string(2, '0') + "X" + "0" + bin(0x7654, 16) +
                               std::string(8, 'X') + bin(0x10, 8);  // DIB with lane 1 'X'
    // Byte address 13 is 4 * 3 + 1, lane 1 of word 3, so it meets port B's address 3. The last
    // case uses word 4 and must stay silent.
    const CollisionCase cases[] = {
        {"write-write", true, true, true, 13, 3,
         " A write was requested to the same address simultaneously at both Port A and Port B of "
         "the RAM. The contents written to the RAM at address location 00d (hex) of Port A and "
         "address location 003 (hex) of Port B are unknown. ",
         std::string(9, 'X'), lane1X, lane1X},
        {"A reads, B writes", true, false, true, 13, 3,
         " A read was performed on address 00d (hex) of port A while a write was requested to "
         "the same address on Port B ",
         std::string(9, 'X'), word(dib, 0x2), word(dib, 0x2)},
        {"B reads, A writes", false, true, false, 13, 3,
         " A read was performed on address 003 (hex) of port B while a write was requested to "
         "the same address on Port A ",
         byteA(dia, 1), std::string(2, '0') + "X0" + std::string(16, '0') + std::string(8, 'X') +
                            std::string(8, '0'),
         word(dia << 8, 0x2)},
        {"other words", true, true, true, 13, 4, "", byteA(dia, 1), word(dib, 0x2), word(dib, 0x2)},
    };
    for (const CollisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // No actuals are passed, so the default collision setting is what is tested.
        elaborate();
        setup('A', c.weA, c.addrA, dia, 1);
        setup('B', c.weB, c.addrB, dib, 0x2);
        Sim::runFor(1 * NS);
        pulse(c.aFirst ? m->clka : m->clkb);
        // The second edge comes at 1 ns + 500 ps, which is the 1.5 ns expected in the report text.
        Sim::runFor(500 * PS);
        pulse(c.aFirst ? m->clkb : m->clka);
        Sim::runFor(10 * NS);
        if (*c.kind) {
            ASSERT_EQ(g_reports.size(), 1u) << reports();
            EXPECT_EQ(g_reports[0].first, 2);
            EXPECT_NE(g_reports[0].second.find(" Memory Collision Error on BLKMEM_S9_S36: "),
                      std::string::npos)
                << g_reports[0].second;
            EXPECT_NE(g_reports[0].second.find(" at simulation time 1.5 ns.\n"), std::string::npos)
                << g_reports[0].second;
            EXPECT_NE(g_reports[0].second.find(c.kind), std::string::npos) << g_reports[0].second;
        } else {
            EXPECT_TRUE(g_reports.empty()) << reports();
        }
        EXPECT_EQ(doa(), c.doa);
        EXPECT_EQ(dob(), c.dob);
        // ENB stays at '1' with WEB at '0', so the next CLKB edge reads word addrB and shows what
        // memory holds after the collision.
        for (Tarn__s1* s : {&m->ena, &m->wea, &m->web}) set(*s, "0");
        cycle(m->clkb);
        EXPECT_EQ(dob(), c.wordAfter);
    }
}

TEST_F(BlkmemS9S36, ReadFirstOnBothPortsAtOneEdgeDefersLaneThenWord) {
    elaborate({text("WRITE_MODE_A", "READ_FIRST"), text("WRITE_MODE_B", "READ_FIRST")});
    // Gives word 9 a known old value, which both ports must show during the later writes.
    op('B', true, 9, 0x44332211u, 0xf);  // old word 9
    // Byte 38 is 4 * 9 + 2, so port A writes into the word that port B overwrites.
    setup('A', true, 38, 0xee, 0);       // word 9, lane 2
    setup('B', true, 9, 0xcafef00du, 0x5);
    Sim::runFor(1 * NS);
    // No time runs between the two pulses, so both clocks rise at the same instant.
    pulse(m->clka);
    pulse(m->clkb);
    Sim::runFor(10 * NS);
    EXPECT_TRUE(g_reports.empty()) << reports();
    // Lane 2 of the old word 0x44332211 is 0x33, with its parity bit set.
    EXPECT_EQ(doa(), byteA(0x33, 1));
    EXPECT_EQ(dob(), word(0x44332211u, 0xf));
    for (Tarn__s1* s : {&m->ena, &m->wea, &m->web}) set(*s, "0");
    cycle(m->clkb);
    // Lane 2 reads 0xfe from port B's word and not 0xee from port A.
    EXPECT_EQ(dob(), word(0xcafef00du, 0x5));  // port B's write came last
}

TEST_F(BlkmemS9S36, SetupViolationOnTheTopAddressBit) {
    // This test switches timing checks, 'X' generation and messages on explicitly, since it needs
    // both the report and the 'X' outputs.
    elaborate({flag("TIMINGCHECKSON", true), flag("XON", true), flag("MSGON", true),
               text("SIM_COLLISION_CHECK", "NONE")});
    // ADDRA(10) set-up limit of 2 ns for a rising bit: element 0 of the (10 downto 0) array.
    long long lim[11] = {2 * NS};
    // Overwrites the generic's storage after elaboration, and does so before any time runs, so the
    // behaviour process meets the new limit from its first activation.
    std::memcpy(m->generic[blkmem::gen::tsetup_a + 1].value, lim, sizeof lim);
    set(m->ena, "1");
    Sim::runFor(5 * NS);
    set(m->addra, bin(1u << 10, 11));
    // The address changes at 5 ns and CLKA rises at 6 ns: 1 ns observed against the 2 ns required.
    Sim::runFor(1 * NS);
    cycle(m->clka);
    ASSERT_EQ(g_reports.size(), 1u) << reports();
    EXPECT_EQ(g_reports[0].first, 1);
    EXPECT_NE(g_reports[0].second.find("/BLKMEM_S9_S36 SETUP High VIOLATION ON ADDRA(10) WITH "
                                       "RESPECT TO CLKA;\n  Expected := 2 ns; Observed := 1 ns; "
                                       "At : 6 ns"),
              std::string::npos)
        << g_reports[0].second;
    // One late address bit spoils the whole output of port A, parity included.
    EXPECT_EQ(doa(), std::string(9, 'X'));
    EXPECT_EQ(dob(), word(0, 0));  // port B's flag stays '0'
}

}  // namespace
