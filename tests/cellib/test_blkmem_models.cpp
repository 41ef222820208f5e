// The three block-memory models side by side, each case run on every model: output path
// delays and glitch reports, input wire delays, addresses with metalogical bits, exact
// control levels, the output stage, collisions, timing checks and the controls they
// sample, attribute values and lengths, initial contents, the generics and the behaviour
// variables against their tables, reset and destruction. Expected values are worked out
// from the model's rules (port words, lanes of the wide port, report texts), never taken
// from the model's own tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cellib/blkmem/blkmem_impl.h"
#include "cellib/blkmem_s36_s36_v.h"
#include "cellib/blkmem_s9_s36_v.h"
#include "cellib/blkmem_s9_s9_v.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/kernel_impl.h"
#include "kernel/tarn_sim.h"
#include "std/textio.h"
#include "tests/cellib/cellib_fixture.h"
#include "tests/support/blkmem_root.h"
#include "tests/support/reports.h"
#include "tests/support/values.h"

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;

namespace {

constexpr long long PS = 1000;
constexpr long long NS = 1000000;
using test_support::code;
using test_support::str;

std::string bin(unsigned long long v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
    return s;
}
// n characters, '1' where (i + phase) % period == 0.
std::string pattern(int n, int period, int phase) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i + phase) % period == 0 ? '1' : '0';
    return s;
}
// A time as textio writes it in ns: "1.5 ns", "3 ns", "0.999 ns".
std::string ns(long long fs) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld", fs / NS);
    std::string s = buf;
    long long frac = fs % NS;
    if (frac) {
        std::snprintf(buf, sizeof buf, "%06lld", frac);
        std::string f = buf;
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += "." + f;
    }
    return s + " ns";
}

// The models: shape, factory and the design's instance name.
struct M36 {
    using P = blkmem::S36S36;
    static Tarn__s6* create(const char* n) { return createCellib_blkmem_s36_s36_blkmem_s36_s36_v(n); }
    static constexpr const char* inst = "i_a_buf";
};
struct M936 {
    using P = blkmem::S9S36;
    static Tarn__s6* create(const char* n) { return createCellib_blkmem_s9_s36_blkmem_s9_s36_v(n); }
    static constexpr const char* inst = "i_fifo";
};
struct M99 {
    using P = blkmem::S9S9;
    static Tarn__s6* create(const char* n) { return createCellib_blkmem_s9_s9_blkmem_s9_s9_v(n); }
    static constexpr const char* inst = "i_evt_size";
};

using Actual = test_support::GenericActual;
using test_support::bits;
using test_support::flag;
using test_support::text;

struct Report {
    int severity;  // 0 note, 1 warning, 2 error, 3 failure
    std::string text;  // the message alone
    std::string process;
};
std::vector<Report> g_reports;

void captureReport(void*, const char* t, int len) {
    test_support::ReportLine line = test_support::parseReport(t, len);
    Report r{line.severity, line.text, ""};
    std::string s(t, static_cast<std::size_t>(len));
    std::size_t p = s.find("Process: ");
    if (line.severity >= 0 && p != std::string::npos) r.process = s.substr(p + 9, s.size() - p - 10);
    g_reports.push_back(r);
}

template <class M>
class BlkmemModels : public ::testing::Test {
protected:
    using P = typename M::P;
    using Mem = typename P::Model;
    using Beh = blkmem::Behavior<P>;
    static constexpr int EA = P::widthA + P::parA;  // port A word: parity bits, then data
    static constexpr int EB = P::widthB + P::parB;
    static constexpr int R = P::widthB / P::widthA;  // port-A words in a memory word
    static constexpr int kB = 5;                     // the shared word's port B address
    static constexpr int kLane = R == 1 ? 0 : 2;     // the lane port A addresses in it
    static constexpr int kA = kB * R + kLane;        // port A address inside word kB

    struct Root : test_support::BlkmemRoot<Mem> {
        explicit Root(std::vector<Actual> a)
            : test_support::BlkmemRoot<Mem>(M::create, M::inst, std::move(a)) {}
    };

    static void SetUpTestSuite() { ct::packages(); }
    void TearDown() override { Sim::setReportSink(nullptr, nullptr); }

    // Elaborates with the actuals and holds every input at '0'.
    void elaborate(std::vector<Actual> actuals = {}) {
        Sim::resetAll();
        TarnDesign::initDesign();
        g_reports.clear();
        Sim::setReportSink(captureReport, nullptr);
        root = new Root(std::move(actuals));
        Sim::elaborate(root);
        m = root->mem;
        for (Tarn__s1* s : {&m->clka, &m->clkb, &m->ena, &m->enb, &m->ssra, &m->ssrb, &m->wea,
                            &m->web})
            set(*s, "0");
        set(m->addra, bin(0, P::addrA));
        set(m->addrb, bin(0, P::addrB));
        wordIn('A', std::string(EA, '0'));
        wordIn('B', std::string(EB, '0'));
    }
    Beh* behavior() {
        for (Tarn__s7* p : Sim::processes())
            if (std::strcmp(p->label(), ":VITALBehavior") == 0) return static_cast<Beh*>(p);
        return nullptr;
    }
    // A registered generic by its name.
    Tarn__s4& generic(const char* name) {
        for (Tarn__s4* g : m->impl()->vars)
            if (std::strcmp(g->declName(), name) == 0) return *g;
        ADD_FAILURE() << "no generic " << name;
        return *m->impl()->vars[0];
    }
    // A registered variable of the behaviour process by its name.
    Tarn__s4& variable(const char* name) {
        for (Tarn__s4* v : behavior()->impl()->vars)
            if (std::strcmp(v->declName(), name) == 0) return *v;
        ADD_FAILURE() << "no variable " << name;
        return *behavior()->impl()->vars[0];
    }
    // Every variable's value bytes, by name.
    std::vector<std::pair<std::string, std::string>> snapshot() {
        std::vector<std::pair<std::string, std::string>> out;
        for (Tarn__s4* v : behavior()->impl()->vars)
            out.emplace_back(v->declName(), std::string(v->value, static_cast<std::size_t>(v->size())));
        return out;
    }
    void set(Tarn__s1& s, const std::string& v) {
        ForceStep st;
        for (char c : v) st.bytes.push_back(code(c));
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    }
    Tarn__s1& clk(char p) { return p == 'A' ? m->clka : m->clkb; }
    // Rising edge now, falling edge 5 ns later.
    void pulse(char p) {
        Sim::force(&clk(p), ForceMode::Freeze, {{{code('1')}, 0}, {{code('0')}, 5 * NS}}, 0, 0);
    }
    void cycle(char p) {
        pulse(p);
        Sim::runFor(10 * NS);
    }
    // A port word as parity bits then data bits, most significant first.
    void wordIn(char p, const std::string& w) {
        const int par = p == 'A' ? P::parA : P::parB;
        set(p == 'A' ? m->dipa : m->dipb, w.substr(0, par));
        set(p == 'A' ? m->dia : m->dib, w.substr(par));
    }
    std::string doa() { return str(m->dopa) + str(m->doa); }
    std::string dob() { return str(m->dopb) + str(m->dob); }
    std::string out(char p) { return p == 'A' ? doa() : dob(); }
    std::string addr(char p, unsigned a) { return bin(a, p == 'A' ? P::addrA : P::addrB); }
    int width(char p) const { return p == 'A' ? EA : EB; }
    // Puts one port operation on the inputs.
    void put(char p, const char* en, const char* we, const std::string& a, const std::string& w) {
        set(p == 'A' ? m->ena : m->enb, en);
        set(p == 'A' ? m->wea : m->web, we);
        set(p == 'A' ? m->addra : m->addrb, a);
        wordIn(p, w);
    }
    void op(char p, bool write, unsigned a, const std::string& w = "") {
        put(p, "1", write ? "1" : "0", addr(p, a), w.empty() ? std::string(width(p), '0') : w);
        Sim::runFor(1 * NS);
        cycle(p);
        set(p == 'A' ? m->ena : m->enb, "0");
        set(p == 'A' ? m->wea : m->web, "0");
    }
    // Lane k of a memory word (port B word) as a port A word, and the reverse.
    static std::string lane(const std::string& b, int k) {
        return b.substr(P::parB - (k + 1) * P::parA, P::parA) +
               b.substr(P::parB + P::widthB - (k + 1) * P::widthA, P::widthA);
    }
    static std::string withLane(std::string b, int k, const std::string& a) {
        b.replace(P::parB - (k + 1) * P::parA, P::parA, a.substr(0, P::parA));
        b.replace(P::parB + P::widthB - (k + 1) * P::widthA, P::widthA, a.substr(P::parA));
        return b;
    }
    std::string reports() {
        std::string s;
        for (auto& r : g_reports) s += "[" + r.text + "]\n";
        return s;
    }
    // Hexadecimal text of an address as the collision report writes it.
    static std::string hex(unsigned v, int bitsLen) {
        int digits = (bitsLen + 3) / 4;
        std::string s;
        for (int d = digits - 1; d >= 0; --d) s += "0123456789abcdef"[(v >> (4 * d)) & 15];
        return s;
    }
    // The collision report of kind 0 read_a_write_b, 1 read_b_write_a, 2 write_a_write_b.
    std::string collision(int kind, long long at) {
        std::string head = std::string(" Memory Collision Error on ") + P::entity + ": /" + M::inst +
                           " at simulation time " + ns(at) + ".\n";
        const std::string ha = hex(kA, P::addrA), hb = hex(kB, P::addrB);
        if (kind == 0)
            return head + " A read was performed on address " + ha +
                   " (hex) of port A while a write was requested to the same address on Port B "
                   " The write will be successful however the read value is unknown until the "
                   "next CLKA cycle  ";
        if (kind == 1)
            return head + " A read was performed on address " + hb +
                   " (hex) of port B while a write was requested to the same address on Port A "
                   " The write will be successful however the read value is unknown until the "
                   "next CLKB cycle  ";
        return head + " A write was requested to the same address simultaneously at both Port A "
                      "and Port B of the RAM. The contents written to the RAM at address location " +
               ha + " (hex) of Port A and address location " + hb +
               " (hex) of Port B are unknown. ";
    }

    Root* root = nullptr;
    Mem* m = nullptr;
};

using Models = ::testing::Types<M36, M936, M99>;
class ModelNames {
public:
    template <class T>
    static std::string GetName(int) {
        if (std::is_same_v<T, M36>) return "S36S36";
        if (std::is_same_v<T, M936>) return "S9S36";
        return "S9S9";
    }
};
TYPED_TEST_SUITE(BlkmemModels, Models, ModelNames);

// Output ports: name, port, width, delay generic.
struct OutPort {
    const char* name;
    char port;
    bool parity;
    const char* tpd;
};
const OutPort kOuts[4] = {{"DOA", 'A', false, "tpd_clka_doa"},
                          {"DOPA", 'A', true, "tpd_clka_dopa"},
                          {"DOB", 'B', false, "tpd_clkb_dob"},
                          {"DOPB", 'B', true, "tpd_clkb_dopb"}};

// ---- Output path delays -------------------------------------------------------------------

// Bit i of an output takes element i of its delay generic (position w-1-i), rise and fall
// apart; every other bit of the port keeps the default 100 ps.
TYPED_TEST(BlkmemModels, EveryOutputBitTakesItsOwnPathDelay) {
    using P = typename TestFixture::P;
    for (const OutPort& o : kOuts) {
        const int w = o.port == 'A' ? (o.parity ? P::parA : P::widthA)
                                    : (o.parity ? P::parB : P::widthB);
        const int par = o.port == 'A' ? P::parA : P::parB;
        for (int bit : {0, w / 2, w - 1}) {
            if (bit == w / 2 && (bit == 0 || bit == w - 1)) continue;
            SCOPED_TRACE(std::string(o.name) + "(" + std::to_string(bit) + ")");
            this->elaborate({text("SIM_COLLISION_CHECK", "NONE")});
            Tarn__s4& g = this->generic(o.tpd);
            ASSERT_EQ(g.length(), w);
            const long long pair[2] = {300 * PS, 400 * PS};
            std::memcpy(g.value + 16 * (w - 1 - bit), pair, 16);
            // Position of the bit in the port word string (parity bits first).
            const int at = o.parity ? par - 1 - bit : par + (w - 1 - bit);
            const int e = this->width(o.port);
            auto allBut = [&](char all, char one) {
                std::string s(e, all);
                s[at] = one;
                return s;
            };
            this->put(o.port, "1", "1", this->addr(o.port, 3), std::string(e, '1'));
            Sim::runFor(1 * NS);
            this->pulse(o.port);
            Sim::runFor(150 * PS);
            EXPECT_EQ(this->out(o.port), allBut('1', '0'));
            Sim::runFor(149 * PS);
            EXPECT_EQ(this->out(o.port), allBut('1', '0'));
            Sim::runFor(2 * PS);
            EXPECT_EQ(this->out(o.port), std::string(e, '1'));
            Sim::runFor(10 * NS);
            this->wordIn(o.port, std::string(e, '0'));
            Sim::runFor(1 * NS);
            this->pulse(o.port);
            Sim::runFor(150 * PS);
            EXPECT_EQ(this->out(o.port), allBut('0', '1'));
            Sim::runFor(249 * PS);
            EXPECT_EQ(this->out(o.port), allBut('0', '1'));
            Sim::runFor(2 * PS);
            EXPECT_EQ(this->out(o.port), std::string(e, '0'));
            EXPECT_TRUE(g_reports.empty()) << this->reports();
        }
    }
}

// A second write 500 ps after the first, while bit i's 1 ns rise is pending, is a glitch on
// that bit alone; the report names it and the bit goes 'X' at the preempted time.
TYPED_TEST(BlkmemModels, GlitchReportNamesTheOutputBit) {
    using P = typename TestFixture::P;
    for (const OutPort& o : kOuts) {
        const int w = o.port == 'A' ? (o.parity ? P::parA : P::widthA)
                                    : (o.parity ? P::parB : P::widthB);
        const int par = o.port == 'A' ? P::parA : P::parB;
        const int bit = w - 1;
        const std::string name = std::string(o.name) + "(" + std::to_string(bit) + ")";
        SCOPED_TRACE(name);
        this->elaborate({text("SIM_COLLISION_CHECK", "NONE"), flag("XON", true), flag("MSGON", true)});
        Tarn__s4& g = this->generic(o.tpd);
        const long long pair[2] = {1 * NS, 1 * NS};
        std::memcpy(g.value + 16 * (w - 1 - bit), pair, 16);
        const int at = o.parity ? par - 1 - bit : par + (w - 1 - bit);
        const int e = this->width(o.port);
        this->put(o.port, "1", "1", this->addr(o.port, 3), std::string(e, '1'));
        Sim::runFor(2 * NS);
        const long long t0 = Sim::now();
        Sim::force(&this->clk(o.port), ForceMode::Freeze,
                   {{{code('1')}, 0}, {{code('0')}, 300 * PS}, {{code('1')}, 500 * PS},
                    {{code('0')}, 5 * NS}},
                   0, 0);
        Sim::runFor(400 * PS);
        this->wordIn(o.port, std::string(e, '0'));
        Sim::runFor(700 * PS);  // t0 + 1.1 ns: the bit shows 'X' from t0 + 1 ns
        EXPECT_EQ(this->out(o.port)[at], 'X') << this->out(o.port);
        Sim::runFor(500 * PS);  // t0 + 1.6 ns
        EXPECT_EQ(this->out(o.port), std::string(e, '0'));
        ASSERT_EQ(g_reports.size(), 1u) << this->reports();
        EXPECT_EQ(g_reports[0].severity, 1);
        EXPECT_EQ(g_reports[0].text, "VitalGlitch: GLITCH Detected on port " + name +
                                         " ; Preempted Future Value := 1 @ " + ns(t0 + 1 * NS) +
                                         "; Newly Scheduled Value := 0 @ " +
                                         ns(t0 + 1500 * PS) + ";");
        EXPECT_EQ(g_reports[0].process, std::string("/") + TypeParam::inst + "/:VITALBehavior");
    }
}

// ---- Input wire delays ----------------------------------------------------------------------

// Each input element takes the pair of its own tipd generic (element i at position w-1-i):
// with (0, 1 ns) it rises one delta later and falls 1 ns later, with (2 ns, 0) the reverse;
// the other elements of the input keep zero delays.
TYPED_TEST(BlkmemModels, EachInputTakesItsOwnWireDelay) {
    using P = typename TestFixture::P;
    struct In {
        const char* name;
        int width;  // 0 scalar
        Tarn__s1 P::Model::*port;
        Tarn__s1 P::Model::*ipd;
    };
    using Mm = typename P::Model;
    const In ins[14] = {
        {"addra", P::addrA, &Mm::addra, &Mm::addra_ipd}, {"clka", 0, &Mm::clka, &Mm::clka_ipd},
        {"dia", P::widthA, &Mm::dia, &Mm::dia_ipd},      {"dipa", P::parA, &Mm::dipa, &Mm::dipa_ipd},
        {"ena", 0, &Mm::ena, &Mm::ena_ipd},              {"ssra", 0, &Mm::ssra, &Mm::ssra_ipd},
        {"wea", 0, &Mm::wea, &Mm::wea_ipd},              {"addrb", P::addrB, &Mm::addrb, &Mm::addrb_ipd},
        {"clkb", 0, &Mm::clkb, &Mm::clkb_ipd},           {"dib", P::widthB, &Mm::dib, &Mm::dib_ipd},
        {"dipb", P::parB, &Mm::dipb, &Mm::dipb_ipd},     {"enb", 0, &Mm::enb, &Mm::enb_ipd},
        {"ssrb", 0, &Mm::ssrb, &Mm::ssrb_ipd},           {"web", 0, &Mm::web, &Mm::web_ipd},
    };
    for (const In& in : ins) {
        for (bool riseSlow : {false, true}) {
            const int n = in.width ? in.width : 1;
            const int bit = in.width ? n - 1 - n / 3 : 0;  // a middle element
            SCOPED_TRACE(std::string(in.name) + "(" + std::to_string(bit) + ")" +
                         (riseSlow ? " rise 2 ns" : " fall 1 ns"));
            this->elaborate({text("SIM_COLLISION_CHECK", "NONE")});
            auto* m = this->m;
            const std::string gname = std::string("tipd_") + in.name;
            Tarn__s4& g = this->generic(gname.c_str());
            ASSERT_EQ(g.size(), 16 * n);
            const long long pair[2] = {riseSlow ? 2 * NS : 0, riseSlow ? 0 : 1 * NS};
            std::memcpy(g.value + 16 * (n - 1 - bit), pair, 16);
            Tarn__s1& port = m->*in.port;
            Tarn__s1& ipd = m->*in.ipd;
            Sim::runFor(5 * NS);
            ASSERT_EQ(str(ipd), std::string(n, '0'));
            this->set(port, std::string(n, '1'));
            Sim::runFor(1);
            std::string v(n, '1');
            if (riseSlow) v[n - 1 - bit] = '0';
            EXPECT_EQ(str(ipd), v) << "one delta after the rise";
            Sim::runFor(2 * NS);
            EXPECT_EQ(str(ipd), std::string(n, '1'));
            this->set(port, std::string(n, '0'));
            Sim::runFor(1);
            v = std::string(n, '0');
            if (!riseSlow) v[n - 1 - bit] = '1';
            EXPECT_EQ(str(ipd), v) << "one delta after the fall";
            Sim::runFor(1 * NS);
            EXPECT_EQ(str(ipd), std::string(n, '0'));
        }
    }
}

// ---- Clock edges --------------------------------------------------------------------------

// A port operates only at a rising edge of its delayed clock: an event whose last value is
// '0' after To_X01 and whose new value is '1' after To_X01.
TYPED_TEST(BlkmemModels, OnlyARisingEdgeOperates) {
    struct Edge { char from, to; bool operates; };
    const Edge edges[] = {{'0', '1', true},  {'L', 'H', true},  {'0', 'H', true}, {'L', '1', true},
                          {'X', '1', false}, {'U', '1', false}, {'Z', 'H', false}, {'W', '1', false},
                          {'1', '0', false}, {'H', '1', false}, {'0', 'X', false}, {'1', 'H', false}};
    for (char p : {'A', 'B'}) {
        for (const Edge& e : edges) {
            SCOPED_TRACE(std::string(1, p) + " clock '" + e.from + "' to '" + e.to + "'");
            this->elaborate({text("SIM_COLLISION_CHECK", "NONE")});
            const int w = this->width(p);
            const std::string w5 = pattern(w, 3, 0), d = pattern(w, 3, 1);
            this->op(p, true, 5, w5);
            this->set(this->clk(p), std::string(1, e.from));
            Sim::runFor(1 * NS);
            this->put(p, "1", "1", this->addr(p, 6), d);
            Sim::runFor(1 * NS);
            this->set(this->clk(p), std::string(1, e.to));
            Sim::runFor(1 * NS);
            EXPECT_EQ(this->out(p), e.operates ? d : w5);
            this->set(this->clk(p), "0");
            this->set(p == 'A' ? this->m->ena : this->m->enb, "0");
            Sim::runFor(1 * NS);
            this->op(p, false, 6);
            EXPECT_EQ(this->out(p), e.operates ? d : std::string(w, '0'));
            EXPECT_TRUE(g_reports.empty()) << this->reports();
        }
    }
}

// ---- Addresses with metalogical bits ------------------------------------------------------

// An operation whose sampled address has a bit other than '0' or '1' neither reads nor
// writes: the last valid address (5, sampled by a clock cycle without enable) is left
// alone, the outputs keep word 6 (read before), WRITE_FIRST still shows the input data.
struct BadAddressCase {
    char port;
    const char* mode;
    bool write;
    char bad;  // the metalogical bit
    int bit;   // its position in the address (0 the lowest)
};

TYPED_TEST(BlkmemModels, InvalidAddressNeitherReadsNorWrites) {
    const BadAddressCase cases[] = {
        {'A', "WRITE_FIRST", true, 'X', 0}, {'A', "READ_FIRST", true, 'H', 3},
        {'A', "NO_CHANGE", true, 'Z', 1},   {'A', "WRITE_FIRST", false, 'L', 2},
        {'B', "WRITE_FIRST", true, 'H', 0}, {'B', "READ_FIRST", true, 'X', 2},
        {'B', "NO_CHANGE", true, 'U', 1},   {'B', "READ_FIRST", false, 'W', 4},
    };
    for (const BadAddressCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.port) + " " + c.mode + (c.write ? " write" : " read") +
                     " with '" + c.bad + "'");
        const char p = c.port;
        this->elaborate({text("SIM_COLLISION_CHECK", "NONE"),
                         text(p == 'A' ? "WRITE_MODE_A" : "WRITE_MODE_B", c.mode)});
        const int e = this->width(p);
        const std::string w5 = pattern(e, 3, 0), w6 = pattern(e, 3, 1), w2 = pattern(e, 2, 0);
        this->op(p, true, 5, w5);
        this->op(p, true, 6, w6);
        this->op(p, false, 6);
        ASSERT_EQ(this->out(p), w6);
        this->put(p, "0", "0", this->addr(p, 5), std::string(e, '0'));  // samples address 5
        Sim::runFor(1 * NS);
        this->cycle(p);
        std::string a = this->addr(p, 5);
        a[a.size() - 1 - c.bit] = c.bad;
        this->put(p, "1", c.write ? "1" : "0", a, w2);
        Sim::runFor(1 * NS);
        this->cycle(p);
        const bool showsData = c.write && std::string(c.mode) == "WRITE_FIRST";
        EXPECT_EQ(this->out(p), showsData ? w2 : w6);
        this->set(p == 'A' ? this->m->ena : this->m->enb, "0");
        this->set(p == 'A' ? this->m->wea : this->m->web, "0");
        this->op(p, false, 5);
        EXPECT_EQ(this->out(p), w5);
        this->op(p, false, 6);
        EXPECT_EQ(this->out(p), w6);
        EXPECT_TRUE(g_reports.empty()) << this->reports();
    }
}

// ---- Exact control levels -----------------------------------------------------------------

// The port operation takes its enable, write enable and set/reset only when exactly '1':
// 'H' (and 'X') do not count. Word 5 holds W5; SRVAL is S.
struct LevelCase {
    const char* en;
    const char* we;
    const char* ssr;
    char out;    // 'W' the word read, 'D' the input data, 'S' SRVAL, 'P' unchanged (word 6)
    bool wrote;  // the word at 5 holds the input data afterwards
};

TYPED_TEST(BlkmemModels, ControlsCountOnlyWhenExactlyOne) {
    const LevelCase cases[] = {
        {"1", "1", "0", 'D', true},  {"H", "1", "0", 'P', false}, {"X", "1", "0", 'P', false},
        {"1", "H", "0", 'W', false}, {"1", "X", "0", 'W', false}, {"1", "0", "1", 'S', false},
        {"1", "0", "H", 'W', false}, {"1", "1", "H", 'D', true},  {"1", "1", "1", 'S', true},
        {"1", "0", "X", 'W', false},
    };
    for (char p : {'A', 'B'}) {
        for (const LevelCase& c : cases) {
            SCOPED_TRACE(std::string(1, p) + " en " + c.en + " we " + c.we + " ssr " + c.ssr);
            const int e = this->width(p);
            const std::string w5 = pattern(e, 3, 0), w6 = pattern(e, 3, 1), d = pattern(e, 3, 2);
            const std::string s = pattern(e, 2, 1);
            this->elaborate({text("SIM_COLLISION_CHECK", "NONE"), bits(p == 'A' ? "SRVAL_A" : "SRVAL_B", s)});
            this->op(p, true, 5, w5);
            this->op(p, false, 6, "");
            this->op(p, true, 6, w6);  // WRITE_FIRST: the outputs show word 6
            this->set(p == 'A' ? this->m->ssra : this->m->ssrb, c.ssr);
            this->put(p, c.en, c.we, this->addr(p, 5), d);
            Sim::runFor(1 * NS);
            this->cycle(p);
            const std::string want = c.out == 'W' ? w5 : c.out == 'D' ? d : c.out == 'S' ? s : w6;
            EXPECT_EQ(this->out(p), want);
            this->set(p == 'A' ? this->m->ssra : this->m->ssrb, "0");
            this->op(p, false, 5);
            EXPECT_EQ(this->out(p), c.wrote ? d : w5);
            EXPECT_TRUE(g_reports.empty()) << this->reports();
        }
    }
}

// ---- Output strength mapping ----------------------------------------------------------------

// With no violation the output stage passes the strong value: 'L' and 'H' become '0' and
// '1', 'Z', 'W', '-' and 'X' become 'X', 'U' stays 'U'.
TYPED_TEST(BlkmemModels, OutputsCarryTheStrongValueOfEachBit) {
    const std::string in = "LHZW-UX01", outv = "01XXXUX01";
    for (char p : {'A', 'B'}) {
        SCOPED_TRACE(std::string("port ") + p);
        this->elaborate({text("SIM_COLLISION_CHECK", "NONE")});
        const int e = this->width(p);
        for (int shift = 0; shift < 9; ++shift) {
            std::string w, want;
            for (int i = 0; i < e; ++i) {
                w += in[(i + shift) % 9];
                want += outv[(i + shift) % 9];
            }
            this->op(p, true, 7, w);  // WRITE_FIRST: the outputs take the data inputs
            EXPECT_EQ(this->out(p), want) << "shift " << shift;
            this->op(p, false, 7);
            EXPECT_EQ(this->out(p), want) << "read back, shift " << shift;
        }
        EXPECT_TRUE(g_reports.empty()) << this->reports();
    }
}

// A hold violation found 600 ps after the edge (later than the 100 ps clock-to-output
// delay) turns the port's outputs 'X' at once, one delta later, except a 'U' bit; they stay
// marked through activations without a port operation, until the next read.
TYPED_TEST(BlkmemModels, ViolationMarksOutputsUntilTheNextOperation) {
    using P = typename TestFixture::P;
    for (char p : {'A', 'B'}) {
        SCOPED_TRACE(std::string("port ") + p);
        const bool ra = p == 'A';
        const std::string lo = ra ? "a" : "b";
        this->elaborate({flag("TIMINGCHECKSON", true), flag("XON", true),
                         text("SIM_COLLISION_CHECK", "NONE")});
        auto* m = this->m;
        const int w = ra ? P::widthA : P::widthB, e = this->width(p);
        for (const char* edge : {"negedge", "posedge"}) {
            const std::string n = "thold_di" + lo + "_clk" + lo + "_" + edge + "_posedge";
            const long long lim = 2 * NS;
            std::memcpy(this->generic(n.c_str()).value + 8 * (w - 1), &lim, 8);
        }
        std::string d = pattern(e, 3, 0);
        d[e - w] = 'U';  // the top data bit
        d[e - 1] = '0';  // DI(0)
        this->put(p, "1", "1", this->addr(p, 3), d);
        Sim::runFor(2 * NS);
        const long long t0 = Sim::now();
        this->pulse(p);
        Sim::runFor(300 * PS);
        EXPECT_EQ(this->out(p), d);
        Sim::runFor(300 * PS);
        this->set(ra ? m->dia : m->dib, bin(1, w));  // DI(0) rises 600 ps after the edge
        Sim::runFor(1);
        std::string marked(e, 'X');
        marked[e - w] = 'U';
        EXPECT_EQ(Sim::now(), t0 + 600 * PS + 1);
        EXPECT_EQ(this->out(p), marked);
        this->set(ra ? m->addra : m->addrb, this->addr(p, 4));  // wakes the process, no operation
        Sim::runFor(10 * NS);
        EXPECT_EQ(this->out(p), marked);
        this->set(ra ? m->wea : m->web, "0");
        this->set(ra ? m->addra : m->addrb, this->addr(p, 3));
        Sim::runFor(1 * NS);
        this->cycle(p);
        std::string stored = d;  // the word holds the data written at the edge
        EXPECT_EQ(this->out(p), stored);
        EXPECT_TRUE(g_reports.empty()) << this->reports();
    }
}

// ---- Collisions -------------------------------------------------------------------------

// Both ports enabled on one word (port A's byte kA lies in port B's word kB), the second
// clock `gap` after the first (0: both in one cycle), collision mode ALL unless the case
// names another. Port A codes: 'X' all 'X', 'A'
// its data, 'B' its lane of port B's data, '0' zeros, 'S' SRVAL_A. Port B and memory codes:
// 'B' port B's data, 'b' the same with the lane 'X', 'c' the same with port A's data in the
// lane, 'A' zeros with port A's data in the lane, 'a' and 'z' zeros with the lane 'X', '0'
// zeros, 'S' SRVAL_B.
struct CollisionCase {
    const char* what;
    const char* modeA;
    const char* modeB;
    const char* weA;
    const char* weB;
    bool ssrA, ssrB;
    char first;  // 'A' or 'B'; the other clock follows after gap
    long long gap;
    std::vector<int> kinds;  // reports in order: 0 read_a_write_b, 1 read_b_write_a, 2 write_a_write_b
    char doa, dob, word;
    const char* enA = "1";
    const char* check = "ALL";
    bool enBLate = false;  // ENB rises only after the clocks' first events
};

TYPED_TEST(BlkmemModels, CollisionCases) {
    using F = TestFixture;
    const CollisionCase cases[] = {
        // Port B READ_FIRST writes, port A reads 0.5 ns later: only E3 sees it.
        {"E3: READ_FIRST write on B, A reads", "WRITE_FIRST", "READ_FIRST", "0", "1", false, false,
         'B', 500 * PS, {0}, 'X', '0', 'B'},
        {"E4: READ_FIRST write on A, B reads", "READ_FIRST", "WRITE_FIRST", "1", "0", false, false,
         'A', 500 * PS, {1}, '0', 'z', 'A'},
        // E3 and E4 need clocks whose last events differ.
        {"E3 off: both clocks at once", "WRITE_FIRST", "READ_FIRST", "0", "1", false, false, 'A', 0,
         {}, '0', '0', 'B'},
        {"E4 off: both clocks at once", "READ_FIRST", "WRITE_FIRST", "1", "0", false, false, 'A', 0,
         {}, '0', '0', 'A'},
        // The flagged port reads.
        {"A reads, B wrote first", "WRITE_FIRST", "WRITE_FIRST", "0", "1", false, false, 'B',
         500 * PS, {0}, 'X', 'B', 'B'},
        {"B reads, A wrote first", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false, false, 'A',
         500 * PS, {1}, 'A', 'z', 'A'},
        // ENB sampled '0' at the clocks' first events: the check is off at A's write, whose
        // edge only its history keeps; a reading port B in READ_FIRST leaves E2 to watch.
        {"B reads, A wrote first, ENB late", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false, false,
         'A', 500 * PS, {1}, 'A', 'z', 'A', "1", "ALL", true},
        {"READ_FIRST B reads, A wrote first, ENB late", "WRITE_FIRST", "READ_FIRST", "1", "0",
         false, false, 'A', 500 * PS, {1}, 'A', 'z', 'A', "1", "ALL", true},
        // The reference port writes while the test port reads (second terms of E1, E2).
        {"B reads, A writes 0.5 ns later", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false, false,
         'B', 500 * PS, {1}, 'A', 'z', 'A'},
        {"A reads, B writes 0.5 ns later", "WRITE_FIRST", "WRITE_FIRST", "0", "1", false, false,
         'A', 500 * PS, {0}, 'X', 'B', 'B'},
        // An enable of 'H' takes no part in a collision (nor in the operation).
        {"ENA H", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false, false, 'A', 500 * PS, {}, '0',
         '0', '0', "H"},
        // Write-write collisions by write mode: a NO_CHANGE port's outputs are left alone; a
        // READ_FIRST port A still writes its lane in the deferred write, over the mark; a
        // READ_FIRST port B writes its whole word there.
        {"A NO_CHANGE writes after B", "NO_CHANGE", "WRITE_FIRST", "1", "1", false, false, 'B',
         500 * PS, {2}, '0', 'b', 'b'},
        {"B NO_CHANGE writes after A", "WRITE_FIRST", "NO_CHANGE", "1", "1", false, false, 'A',
         500 * PS, {2}, 'X', '0', 'b'},
        {"A READ_FIRST writes after B", "READ_FIRST", "WRITE_FIRST", "1", "1", false, false, 'B',
         500 * PS, {2}, 'X', 'b', 'c'},
        {"B READ_FIRST writes after A", "WRITE_FIRST", "READ_FIRST", "1", "1", false, false, 'A',
         500 * PS, {2}, 'X', 'z', 'B'},
        // The collision modes: reports only with WARNING_ONLY and ALL, 'X' only with
        // GENERATE_X_ONLY and ALL; port A's colliding write is dropped in every mode.
        {"WARNING_ONLY: A reads after B's write", "WRITE_FIRST", "WRITE_FIRST", "0", "1", false,
         false, 'B', 500 * PS, {0}, 'B', 'B', 'B', "1", "WARNING_ONLY"},
        {"GENERATE_X_ONLY: A reads after B's write", "WRITE_FIRST", "WRITE_FIRST", "0", "1", false,
         false, 'B', 500 * PS, {}, 'X', 'B', 'B', "1", "GENERATE_X_ONLY"},
        {"WARNING_ONLY: A writes after B's write", "WRITE_FIRST", "WRITE_FIRST", "1", "1", false,
         false, 'B', 500 * PS, {2}, 'A', 'B', 'B', "1", "WARNING_ONLY"},
        {"GENERATE_X_ONLY: A writes after B's write", "WRITE_FIRST", "WRITE_FIRST", "1", "1", false,
         false, 'B', 500 * PS, {}, 'X', 'b', 'b', "1", "GENERATE_X_ONLY"},
        {"GENERATE_X_ONLY: B reads after A's write", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false,
         false, 'A', 500 * PS, {}, 'A', 'z', 'A', "1", "GENERATE_X_ONLY"},
        // Both clocks in one cycle without collision detection: port A's operation, then port
        // B's, then the deferred READ_FIRST writes, port A's first.
        {"NONE: both WRITE_FIRST at once", "WRITE_FIRST", "WRITE_FIRST", "1", "1", false, false,
         'A', 0, {}, 'A', 'B', 'B', "1", "NONE"},
        {"NONE: both READ_FIRST at once", "READ_FIRST", "READ_FIRST", "1", "1", false, false, 'A',
         0, {}, '0', '0', 'B', "1", "NONE"},
        {"NONE: READ_FIRST A, WRITE_FIRST B at once", "READ_FIRST", "WRITE_FIRST", "1", "1", false,
         false, 'A', 0, {}, '0', 'B', 'c', "1", "NONE"},
        {"NONE: WRITE_FIRST A, READ_FIRST B at once", "WRITE_FIRST", "READ_FIRST", "1", "1", false,
         false, 'A', 0, {}, 'A', 'A', 'B', "1", "NONE"},
        {"NONE: NO_CHANGE A, B reads at once", "NO_CHANGE", "WRITE_FIRST", "1", "0", false, false,
         'A', 0, {}, '0', 'A', 'A', "1", "NONE"},
        // The window is 1 ns: 0.999 ns inside, 1 ns outside.
        {"B reads 0.999 ns after A's write", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false, false,
         'A', 999 * PS, {1}, 'A', 'z', 'A'},
        {"B reads 1 ns after A's write", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false, false, 'A',
         1 * NS, {}, 'A', 'A', 'A'},
        {"A reads 0.999 ns after B's write", "WRITE_FIRST", "WRITE_FIRST", "0", "1", false, false,
         'B', 999 * PS, {0}, 'X', 'B', 'B'},
        {"A reads 1 ns after B's write", "WRITE_FIRST", "WRITE_FIRST", "0", "1", false, false, 'B',
         1 * NS, {}, 'B', 'B', 'B'},
        // Set/reset comes after the collision's 'X'.
        {"SSRA over A's marked read", "WRITE_FIRST", "WRITE_FIRST", "0", "1", true, false, 'B',
         500 * PS, {0}, 'S', 'B', 'B'},
        {"SSRB over B's marked read", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false, true, 'A',
         500 * PS, {1}, 'A', 'S', 'A'},
        // Port A's view of a WEB that is neither '0' nor '1': a write-write collision.
        {"WEB X, both clocks at once", "WRITE_FIRST", "WRITE_FIRST", "1", "X", false, false, 'A',
         0, {2, 1}, 'X', 'z', 'z'},
        {"WEB H, both clocks at once", "WRITE_FIRST", "WRITE_FIRST", "1", "H", false, false, 'A',
         0, {2, 1}, 'X', 'z', 'z'},
        {"WEB 0, both clocks at once", "WRITE_FIRST", "WRITE_FIRST", "1", "0", false, false, 'A',
         0, {1, 1}, 'A', 'a', 'A'},
    };
    const std::string da = pattern(F::EA, 3, 0), db = pattern(F::EB, 3, 1);
    const std::string sa = pattern(F::EA, 2, 1), sb = pattern(F::EB, 2, 0);
    ASSERT_NE(F::lane(db, F::kLane), da);
    const std::string zeroB(F::EB, '0'), xA(F::EA, 'X');
    auto wantA = [&](char k) {
        return k == 'X' ? xA : k == 'A' ? da : k == 'B' ? F::lane(db, F::kLane) : k == 'S' ? sa
                                                                                   : std::string(F::EA, '0');
    };
    auto wantB = [&](char k) {
        return k == 'B' ? db
               : k == 'A' ? F::withLane(zeroB, F::kLane, da)
               : k == 'a' ? F::withLane(zeroB, F::kLane, xA)
               : k == 'z' ? F::withLane(zeroB, F::kLane, xA)
               : k == 'b' ? F::withLane(db, F::kLane, xA)
               : k == 'c' ? F::withLane(db, F::kLane, da)
               : k == 'S' ? sb
                          : zeroB;
    };
    for (const CollisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        this->elaborate({text("WRITE_MODE_A", c.modeA), text("WRITE_MODE_B", c.modeB),
                         bits("SRVAL_A", sa), bits("SRVAL_B", sb), text("SIM_COLLISION_CHECK", c.check)});
        auto* m = this->m;
        this->put('A', c.enA, c.weA, this->addr('A', F::kA), da);
        this->put('B', "1", c.weB, this->addr('B', F::kB), db);
        this->set(m->ssra, c.ssrA ? "1" : "0");
        this->set(m->ssrb, c.ssrB ? "1" : "0");
        if (c.enBLate) {
            this->set(m->enb, "0");
            Sim::runFor(1 * NS);
            this->set(m->enb, "1");
            Sim::runFor(1 * NS);
        } else {
            Sim::runFor(2 * NS);
        }
        const long long t0 = Sim::now();
        const char second = c.first == 'A' ? 'B' : 'A';
        this->pulse(c.first);
        if (c.gap) Sim::runFor(c.gap);
        this->pulse(second);
        Sim::runFor(1 * NS);
        EXPECT_EQ(this->doa(), wantA(c.doa));
        EXPECT_EQ(this->dob(), wantB(c.dob));
        ASSERT_EQ(g_reports.size(), c.kinds.size()) << this->reports();
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(g_reports[i].severity, 2);
            EXPECT_EQ(g_reports[i].text, this->collision(c.kinds[i], t0 + c.gap)) << i;
        }
        Sim::runFor(10 * NS);
        for (Tarn__s1* s : {&m->ena, &m->wea, &m->web, &m->ssra, &m->ssrb}) this->set(*s, "0");
        this->cycle('B');
        EXPECT_EQ(this->dob(), wantB(c.word)) << "memory word";
    }
}

// ---- Timing checks -------------------------------------------------------------------------

// Every setup limit of one port is 1 ns; the port's inputs rise 0.5 ns before its clock.
// The violations are reported in check order, one per bit, each naming its bit: EN, SSR,
// WE, ADDR(0..), then DIP(0..) and DI(0..) (the 9/9 model: DI(0..) and then DIP(0)). EN and
// WE held at a level instead check the enables: To_X01 of it must be '1'.
struct OrderCase {
    const char* en;  // "r" rises with the others, else held at this level
    const char* we;
    bool ssrAddr;    // SSR and ADDR checked
    bool data;       // DIP and DI checked
};

TYPED_TEST(BlkmemModels, SetupChecksRunInOrderAndNameTheirBit) {
    using P = typename TestFixture::P;
    const bool dataFirst = std::is_same_v<P, blkmem::S9S9>;
    const OrderCase cases[] = {
        {"r", "r", true, true},  {"H", "r", true, true}, {"r", "H", true, true},
        {"r", "X", true, false}, {"r", "0", true, false}, {"r", "L", true, false},
        {"X", "r", false, false},
    };
    for (char p : {'A', 'B'}) {
        const char* pn = p == 'A' ? "a" : "b";
        const std::string clkName = p == 'A' ? "CLKA" : "CLKB";
        const int na = p == 'A' ? P::addrA : P::addrB, nd = p == 'A' ? P::widthA : P::widthB,
                  npar = p == 'A' ? P::parA : P::parB;
        for (const OrderCase& c : cases) {
            SCOPED_TRACE(std::string(1, p) + " en " + c.en + " we " + c.we);
            this->elaborate({flag("TIMINGCHECKSON", true), flag("XON", true), flag("MSGON", true),
                             text("SIM_COLLISION_CHECK", "NONE")});
            for (const char* in : {"addr", "di", "dip", "en", "ssr", "we"}) {
                const std::string name = std::string("tsetup_") + in + pn + "_clk" + pn + "_posedge_posedge";
                Tarn__s4& g = this->generic(name.c_str());
                for (int k = 0; k < g.size() / 8; ++k) {
                    const long long lim = 1 * NS;
                    std::memcpy(g.value + 8 * k, &lim, 8);
                }
            }
            auto* m = this->m;
            const bool ra = p == 'A';
            const bool enR = std::string(c.en) == "r", weR = std::string(c.we) == "r";
            this->set(ra ? m->ena : m->enb, enR ? "0" : c.en);
            this->set(ra ? m->wea : m->web, weR ? "0" : c.we);
            Sim::runFor(5 * NS);
            if (enR) this->set(ra ? m->ena : m->enb, "1");
            if (weR) this->set(ra ? m->wea : m->web, "1");
            this->set(ra ? m->ssra : m->ssrb, "1");
            this->set(ra ? m->addra : m->addrb, std::string(na, '1'));
            this->wordIn(p, std::string(this->width(p), '1'));
            Sim::runFor(500 * PS);
            const long long edge = Sim::now();
            this->pulse(p);
            Sim::runFor(1 * NS);
            std::vector<std::string> names;
            const std::string up = ra ? "A" : "B";
            if (enR) names.push_back("EN" + up);
            if (c.ssrAddr) {
                names.push_back("SSR" + up);
                if (weR) names.push_back("WE" + up);
                for (int i = 0; i < na; ++i) names.push_back("ADDR" + up + "(" + std::to_string(i) + ")");
            }
            std::vector<std::string> dip, di;
            for (int i = 0; i < npar; ++i) dip.push_back("DIP" + up + "(" + std::to_string(i) + ")");
            for (int i = 0; i < nd; ++i) di.push_back("DI" + up + "(" + std::to_string(i) + ")");
            if (c.data) {
                for (const auto& n : dataFirst ? di : dip) names.push_back(n);
                for (const auto& n : dataFirst ? dip : di) names.push_back(n);
            }
            ASSERT_EQ(g_reports.size(), names.size()) << this->reports();
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_EQ(g_reports[i].severity, 1);
                EXPECT_EQ(g_reports[i].text, std::string(P::header) + " SETUP High VIOLATION ON " +
                                                 names[i] + " WITH RESPECT TO " + clkName +
                                                 ";\n  Expected := 1 ns; Observed := 0.5 ns; At : " +
                                                 ns(edge))
                    << i;
            }
            // The port's outputs are marked, the other port's are not.
            const char other = ra ? 'B' : 'A';
            EXPECT_EQ(this->out(p), std::string(this->width(p), names.empty() ? '0' : 'X'));
            EXPECT_EQ(this->out(other), std::string(this->width(other), '0'));
        }
    }
}

// One input bit changes 0.5 ns before its clock edge and only its own element of the setup
// limit is 1 ns: one report, naming that bit (element i of the input and of the limit are
// both at position w-1-i).
TYPED_TEST(BlkmemModels, OneBitViolationIsItsOwn) {
    using P = typename TestFixture::P;
    for (char p : {'A', 'B'}) {
        const bool ra = p == 'A';
        const std::string up = ra ? "A" : "B", lo = ra ? "a" : "b";
        struct In { const char* name; int width; };
        const In ins[3] = {{"ADDR", ra ? P::addrA : P::addrB},
                           {"DI", ra ? P::widthA : P::widthB},
                           {"DIP", ra ? P::parA : P::parB}};
        for (const In& in : ins) {
            for (int bit : {0, in.width - 1, in.width / 3}) {
                const std::string name = in.name + up + "(" + std::to_string(bit) + ")";
                SCOPED_TRACE(name);
                this->elaborate({flag("TIMINGCHECKSON", true), flag("XON", true),
                                 flag("MSGON", true), text("SIM_COLLISION_CHECK", "NONE")});
                std::string lower = in.name;
                for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a');
                const std::string gname = "tsetup_" + lower + lo + "_clk" + lo + "_posedge_posedge";
                Tarn__s4& g = this->generic(gname.c_str());
                ASSERT_EQ(g.length(), in.width);
                const long long lim = 1 * NS;
                std::memcpy(g.value + 8 * (in.width - 1 - bit), &lim, 8);
                auto* m = this->m;
                this->set(ra ? m->ena : m->enb, "1");
                this->set(ra ? m->wea : m->web, "1");
                Sim::runFor(5 * NS);
                Tarn__s1& sig = std::string(in.name) == "ADDR" ? (ra ? m->addra : m->addrb)
                                : std::string(in.name) == "DI"  ? (ra ? m->dia : m->dib)
                                                                : (ra ? m->dipa : m->dipb);
                std::string v(in.width, '0');
                v[in.width - 1 - bit] = '1';
                this->set(sig, v);
                Sim::runFor(500 * PS);
                const long long edge = Sim::now();
                this->pulse(p);
                Sim::runFor(1 * NS);
                ASSERT_EQ(g_reports.size(), 1u) << this->reports();
                EXPECT_EQ(g_reports[0].text, std::string(P::header) + " SETUP High VIOLATION ON " +
                                                 name + " WITH RESPECT TO CLK" + up +
                                                 ";\n  Expected := 1 ns; Observed := 0.5 ns; At : " +
                                                 ns(edge));
            }
        }
    }
}

// XON decides the marking and MSGON the report of a violation, each on its own; with the
// timing checks off neither happens.
TYPED_TEST(BlkmemModels, XonMarksAndMsgonReports) {
    struct Flags { bool checks, xon, msgon; };
    const Flags cases[] = {{true, true, true}, {true, false, true}, {true, true, false},
                           {true, false, false}, {false, true, true}};
    for (char p : {'A', 'B'}) {
        for (const Flags& c : cases) {
            SCOPED_TRACE(std::string(1, p) + (c.checks ? " checks" : " no checks") +
                         (c.xon ? " xon" : "") + (c.msgon ? " msgon" : ""));
            this->elaborate({flag("TIMINGCHECKSON", c.checks), flag("XON", c.xon),
                             flag("MSGON", c.msgon), text("SIM_COLLISION_CHECK", "NONE")});
            auto* m = this->m;
            const long long lim = 1 * NS;
            std::memcpy(this->generic(p == 'A' ? "tsetup_ena_clka_posedge_posedge"
                                               : "tsetup_enb_clkb_posedge_posedge")
                            .value,
                        &lim, 8);
            Sim::runFor(5 * NS);
            this->set(p == 'A' ? m->ena : m->enb, "1");  // 0.5 ns before the edge
            Sim::runFor(500 * PS);
            this->pulse(p);
            Sim::runFor(1 * NS);
            EXPECT_EQ(g_reports.size(), c.checks && c.msgon ? 1u : 0u) << this->reports();
            EXPECT_EQ(this->out(p), std::string(this->width(p), c.checks && c.xon ? 'X' : '0'));
            EXPECT_EQ(this->out(p == 'A' ? 'B' : 'A'), std::string(this->width(p == 'A' ? 'B' : 'A'), '0'));
        }
    }
}

// One input bit changes 500 ps before or after its clock edge against a 1 ns limit held in
// one of its four limit generics: only the generic of that edge and side fires. The limit
// named after a rising input edge bounds the setup of a high value and the hold of a low
// one; the one named after a falling edge, the setup of a low value and the hold of a high.
struct LimitCase {
    const char* kind;   // "tsetup" or "thold"
    const char* edge;   // "posedge" or "negedge" of the input
    bool rise;          // the input rises (else falls)
    bool after;         // the change follows the clock edge
    const char* report; // kind of the report, "" for none
};

TYPED_TEST(BlkmemModels, EachLimitGenericBoundsItsOwnEdge) {
    using P = typename TestFixture::P;
    const LimitCase cases[] = {
        {"tsetup", "posedge", true, false, "SETUP High"}, {"tsetup", "negedge", false, false, "SETUP  Low"},
        {"tsetup", "negedge", true, false, ""},           {"tsetup", "posedge", false, false, ""},
        {"thold", "negedge", false, true, "HOLD High"},   {"thold", "posedge", true, true, "HOLD  Low"},
        {"thold", "posedge", false, true, ""},            {"thold", "negedge", true, true, ""},
    };
    for (char p : {'A', 'B'}) {
        const bool ra = p == 'A';
        const std::string up = ra ? "A" : "B", lo = ra ? "a" : "b";
        // DI(top bit) and the scalar SSR.
        for (bool scalar : {false, true}) {
            const int w = ra ? P::widthA : P::widthB;
            const int bit = w - 1;
            const std::string in = scalar ? "ssr" : "di";
            const std::string name = scalar ? "SSR" + up : "DI" + up + "(" + std::to_string(bit) + ")";
            for (const LimitCase& c : cases) {
                const std::string gname = std::string(c.kind) + "_" + in + lo + "_clk" + lo + "_" + c.edge + "_posedge";
                SCOPED_TRACE(gname + (c.rise ? " rise" : " fall") + (c.after ? " after" : " before"));
                this->elaborate({flag("TIMINGCHECKSON", true), flag("XON", true), flag("MSGON", true),
                                 text("SIM_COLLISION_CHECK", "NONE")});
                auto* m = this->m;
                Tarn__s4& g = this->generic(gname.c_str());
                const long long lim = 1 * NS;
                std::memcpy(g.value + (scalar ? 0 : 8 * (w - 1 - bit)), &lim, 8);
                Tarn__s1& sig = scalar ? (ra ? m->ssra : m->ssrb) : (ra ? m->dia : m->dib);
                auto value = [&](bool high) {
                    if (scalar) return std::string(high ? "1" : "0");
                    std::string v(w, '0');
                    if (high) v[0] = '1';
                    return v;
                };
                this->set(ra ? m->ena : m->enb, "1");
                this->set(ra ? m->wea : m->web, "1");
                this->set(sig, value(!c.rise));
                Sim::runFor(5 * NS);
                if (!c.after) {
                    this->set(sig, value(c.rise));
                    Sim::runFor(500 * PS);
                }
                const long long edge = Sim::now();
                this->pulse(p);
                if (c.after) {
                    Sim::runFor(500 * PS);
                    this->set(sig, value(c.rise));
                }
                Sim::runFor(2 * NS);
                if (!*c.report) {
                    EXPECT_TRUE(g_reports.empty()) << this->reports();
                    continue;
                }
                ASSERT_EQ(g_reports.size(), 1u) << this->reports();
                EXPECT_EQ(g_reports[0].text, std::string(P::header) + " " + c.report + " VIOLATION ON " +
                                                 name + " WITH RESPECT TO CLK" + up +
                                                 ";\n  Expected := 1 ns; Observed := 0.5 ns; At : " +
                                                 ns(c.after ? edge + 500 * PS : edge));
            }
        }
    }
}

// The pulse-width check of each clock takes that clock's own limits: a 2 ns high phase
// against a 3 ns posedge limit, a 2 ns low phase against a 3 ns negedge limit. It is
// enabled by the port's sampled enable through To_X01 ('H' counts, '0' does not).
TYPED_TEST(BlkmemModels, PulseWidthOfEachClockPhase) {
    using P = typename TestFixture::P;
    for (char p : {'A', 'B'}) {
        const std::string up = p == 'A' ? "A" : "B", lo = p == 'A' ? "a" : "b";
        for (int k = 0; k < 6; ++k) {
            const char* en = k < 2 ? "1" : k < 4 ? "H" : "0";
            const bool high = k % 2 == 0;
            SCOPED_TRACE("CLK" + up + (high ? " high" : " low") + " enable " + en);
            this->elaborate({flag("TIMINGCHECKSON", true), flag("XON", true), flag("MSGON", true),
                             text("SIM_COLLISION_CHECK", "NONE")});
            const std::string gname = "tpw_clk" + lo + (high ? "_posedge" : "_negedge");
            const long long lim = 3 * NS;
            std::memcpy(this->generic(gname.c_str()).value, &lim, 8);
            this->set(p == 'A' ? this->m->ena : this->m->enb, en);
            Sim::runFor(5 * NS);
            const long long t0 = Sim::now();
            // High 2 ns, low 2 ns, high again 4 ns, then low.
            Sim::force(&this->clk(p), ForceMode::Freeze,
                       {{{code('1')}, 0}, {{code('0')}, 2 * NS}, {{code('1')}, 4 * NS}, {{code('0')}, 8 * NS}},
                       0, 0);
            Sim::runFor(10 * NS);
            if (*en == '0') {
                EXPECT_TRUE(g_reports.empty()) << this->reports();
                continue;
            }
            ASSERT_EQ(g_reports.size(), 1u) << this->reports();
            EXPECT_EQ(g_reports[0].text, std::string(P::header) + " PULSE WIDTH " + (high ? "High" : " Low") +
                                             " VIOLATION ON CLK" + up +
                                             ";\n  Expected := 3 ns; Observed := 2 ns; At : " +
                                             ns(t0 + (high ? 2 : 4) * NS));
        }
    }
}

// ---- Sampling at every clock event ------------------------------------------------------------

// The controls are sampled at every event of the port's delayed clock, not only at rising
// edges: a falling edge after WE dropped disables the data hold check of a later data
// change, and a change of CLKA from '1' to 'H' after EN dropped disables a collision at
// port B's edge.
TYPED_TEST(BlkmemModels, EveryClockEventSamplesTheControls) {
    using F = TestFixture;
    using P = typename F::P;
    for (char p : {'A', 'B'}) {
        const bool ra = p == 'A';
        const char q = ra ? 'B' : 'A';
        const std::string up = ra ? "A" : "B", lo = ra ? "a" : "b";
        // WE dropped: the data hold check; EN dropped: the address hold check.
        for (int k = 0; k < 4; ++k) {
            const bool en = k >= 2, fall = k % 2 == 1;
            SCOPED_TRACE(up + (en ? " EN" : " WE") +
                         (fall ? ": falling edge before the input change" : ": clock still high"));
            this->elaborate({flag("TIMINGCHECKSON", true), flag("XON", true), flag("MSGON", true),
                             text("SIM_COLLISION_CHECK", "NONE")});
            auto* m = this->m;
            const int w = en ? (ra ? P::addrA : P::addrB) : (ra ? P::widthA : P::widthB);
            const std::string in = en ? "addr" : "di";
            for (const char* edge : {"negedge", "posedge"}) {
                const std::string n = "thold_" + in + lo + "_clk" + lo + "_" + edge + "_posedge";
                Tarn__s4& g = this->generic(n.c_str());
                const long long lim = 2 * NS;
                std::memcpy(g.value + 8 * (w - 1), &lim, 8);  // bit 0
            }
            this->set(ra ? m->ena : m->enb, "1");
            this->set(ra ? m->wea : m->web, "1");
            Sim::runFor(5 * NS);
            const long long edge = Sim::now();
            Sim::force(&this->clk(p), ForceMode::Freeze,
                       {{{code('1')}, 0}, {{code('0')}, fall ? 400 * PS : 5 * NS}}, 0, 0);
            Sim::runFor(200 * PS);
            if (en) this->set(ra ? m->ena : m->enb, "0");
            else this->set(ra ? m->wea : m->web, "0");
            Sim::runFor(400 * PS);
            if (en) this->set(ra ? m->addra : m->addrb, bin(1, w));
            else this->set(ra ? m->dia : m->dib, bin(1, w));
            Sim::runFor(1 * NS);
            if (fall) {
                EXPECT_TRUE(g_reports.empty()) << this->reports();
            } else {
                ASSERT_EQ(g_reports.size(), 1u) << this->reports();
                EXPECT_EQ(g_reports[0].text, std::string(P::header) + " HOLD  Low VIOLATION ON " +
                                                 (en ? "ADDR" : "DI") + up +
                                                 "(0) WITH RESPECT TO CLK" + up +
                                                 ";\n  Expected := 2 ns; Observed := 0.6 ns; At : " +
                                                 ns(edge + 600 * PS));
            }
        }
        for (bool hEvent : {false, true}) {
            SCOPED_TRACE(up + (hEvent ? ": the clock goes to 'H'" : ": the clock stays '1'"));
            this->elaborate({});
            auto* m = this->m;
            const std::string da = pattern(F::EA, 3, 0), db = pattern(F::EB, 3, 1);
            this->put('A', "1", ra ? "1" : "0", this->addr('A', F::kA), da);
            this->put('B', "1", ra ? "0" : "1", this->addr('B', F::kB), db);
            Sim::runFor(2 * NS);
            const long long t0 = Sim::now();
            Sim::force(&this->clk(p), ForceMode::Freeze,
                       {{{code('1')}, 0}, {{code(hEvent ? 'H' : '1')}, 300 * PS}, {{code('0')}, 5 * NS}},
                       0, 0);
            Sim::runFor(200 * PS);
            this->set(ra ? m->ena : m->enb, "0");
            Sim::runFor(300 * PS);
            this->pulse(q);
            Sim::runFor(1 * NS);
            // Without the collision the reading port sees the written data.
            const std::string zeroB(F::EB, '0');
            if (hEvent) {
                EXPECT_TRUE(g_reports.empty()) << this->reports();
                if (ra) EXPECT_EQ(this->dob(), F::withLane(zeroB, F::kLane, da));
                else EXPECT_EQ(this->doa(), F::lane(db, F::kLane));
            } else {
                ASSERT_EQ(g_reports.size(), 1u) << this->reports();
                EXPECT_EQ(g_reports[0].text, this->collision(ra ? 1 : 0, t0 + 500 * PS));
                if (ra) EXPECT_EQ(this->dob(), F::withLane(zeroB, F::kLane, std::string(F::EA, 'X')));
                else EXPECT_EQ(this->doa(), std::string(F::EA, 'X'));
            }
        }
    }
}

// ---- Attribute values that are not legal -------------------------------------------------------

// A SIM_COLLISION_CHECK that is not legal is reported and collision detection stays ALL (a
// collision is both reported and marked); a WRITE_MODE that is not legal is reported and
// the port stays WRITE_FIRST.
TYPED_TEST(BlkmemModels, IllegalAttributesKeepTheirDefaults) {
    using F = TestFixture;
    using P = typename F::P;
    for (const char* v : {"Warning_Only", "NONE ", "", "generate-x-only", "aLL"}) {
        SCOPED_TRACE(std::string("SIM_COLLISION_CHECK '") + v + "'");
        this->elaborate({text("SIM_COLLISION_CHECK", v)});
        Sim::runFor(1 * NS);
        ASSERT_EQ(g_reports.size(), 1u) << this->reports();
        EXPECT_EQ(g_reports[0].severity, 2);
        EXPECT_EQ(g_reports[0].text, std::string("Attribute Syntax Error The attribute SIM_COLLISION_CHECK on ") +
                                         P::entity + " instance  is set to  " + v +
                                         ".\nLegal Values for this attribute are ALL, NONE, "
                                         "WARNING_ONLY or GENERATE_X_ONLY");
        EXPECT_EQ(*reinterpret_cast<int*>(this->variable("collision_type").value), 3);
        g_reports.clear();
        this->put('A', "1", "0", this->addr('A', F::kA), std::string(F::EA, '0'));
        this->put('B', "1", "1", this->addr('B', F::kB), pattern(F::EB, 3, 1));
        Sim::runFor(1 * NS);
        const long long t0 = Sim::now();
        this->pulse('B');
        Sim::runFor(500 * PS);
        this->pulse('A');
        Sim::runFor(1 * NS);
        ASSERT_EQ(g_reports.size(), 1u) << this->reports();
        EXPECT_EQ(g_reports[0].text, this->collision(0, t0 + 500 * PS));
        EXPECT_EQ(this->doa(), std::string(F::EA, 'X'));
    }
    for (char p : {'A', 'B'}) {
        for (const char* v : {"Read_First", "NO-CHANGE", "READ_FIRST ", "write_First"}) {
            const std::string g = p == 'A' ? "WRITE_MODE_A" : "WRITE_MODE_B";
            SCOPED_TRACE(g + " '" + v + "'");
            this->elaborate({text("SIM_COLLISION_CHECK", "NONE"), text(g, v)});
            Sim::runFor(1 * NS);
            ASSERT_EQ(g_reports.size(), 1u) << this->reports();
            EXPECT_EQ(g_reports[0].severity, 1);
            EXPECT_EQ(g_reports[0].text, " Attribute Syntax Warning  The attribute  " + g + "  on " +
                                             P::header + " instance  is set to  " + v +
                                             ".\n The Legal values for this attribute are  "
                                             "WRITE_FIRST, READ_FIRST or NO_CHANGE ");
            EXPECT_EQ(*reinterpret_cast<int*>(
                          this->variable(p == 'A' ? "wr_mode_a" : "wr_mode_b").value),
                      0);
            g_reports.clear();
            const int e = this->width(p);
            this->op(p, true, 9, pattern(e, 3, 0));
            this->op(p, false, 10);
            this->op(p, true, 9, pattern(e, 3, 1));  // WRITE_FIRST: shows the new word
            EXPECT_EQ(this->out(p), pattern(e, 3, 1));
            EXPECT_TRUE(g_reports.empty()) << this->reports();
        }
    }
}

// ---- Initial contents -----------------------------------------------------------------------

// The memory starts as the flat images INIT_3F & ... & INIT_00 and INITP_07 & ... & INITP_00:
// a port word at address a holds data bits w*a+w-1 downto w*a and parity bits p*a+p-1
// downto p*a of them (w, p the port's widths), on either port.
TYPED_TEST(BlkmemModels, InitialContentsFollowTheFlatImage) {
    using P = typename TestFixture::P;
    std::vector<Actual> acts = {text("SIM_COLLISION_CHECK", "NONE")};
    std::vector<std::string> init(64, std::string(256, '0')), initp(8, std::string(256, '0'));
    init[0] = pattern(256, 7, 1);
    init[1] = pattern(256, 5, 3);
    init[63] = pattern(256, 3, 0);
    initp[0] = pattern(256, 3, 1);
    initp[7] = pattern(256, 2, 0);
    char name[16];
    for (int k : {0, 1, 63}) {
        std::snprintf(name, sizeof name, "INIT_%02X", k);
        acts.push_back(bits(name, init[k]));
    }
    for (int k : {0, 7}) {
        std::snprintf(name, sizeof name, "INITP_%02X", k);
        acts.push_back(bits(name, initp[k]));
    }
    this->elaborate(acts);
    // Bit j of a flat image: bit j % 256 of generic j / 256, whose leftmost bit is bit 255.
    auto flat = [](const std::vector<std::string>& g, int j) { return g[j / 256][255 - j % 256]; };
    auto word = [&](int a, int w, int par) {
        std::string s;
        for (int j = par * a + par - 1; j >= par * a; --j) s += flat(initp, j);
        for (int j = w * a + w - 1; j >= w * a; --j) s += flat(init, j);
        return s;
    };
    for (char p : {'A', 'B'}) {
        const int w = p == 'A' ? P::widthA : P::widthB, par = p == 'A' ? P::parA : P::parB;
        const int words = 16384 / w;
        for (int a : {0, 1, 2, 3, 7, 8, 15, 31, 32, 63, words - 1, words - 2}) {
            this->op(p, false, static_cast<unsigned>(a));
            EXPECT_EQ(this->out(p), word(a, w, par)) << p << " address " << a;
        }
    }
    EXPECT_TRUE(g_reports.empty()) << this->reports();
}

// ---- Attribute lengths ------------------------------------------------------------------------

// INIT_A, INIT_B, SRVAL_A, SRVAL_B of another length than the port word (E bits): longer
// ones keep their low E bits (silently when the extra bits are '0' and the length is
// 4 * (E / 4) + 4, with the two-line warning at another length, with the syntax warning
// when an extra bit is '1'); shorter ones are padded with '0' and reported.
TYPED_TEST(BlkmemModels, AttributeLengthsFitThePortWord) {
    using P = typename TestFixture::P;
    for (const char* attr : {"INIT_A", "INIT_B", "SRVAL_A", "SRVAL_B"}) {
        const char p = attr[std::strlen(attr) - 1];
        const int e = this->width(p);
        const int nLen = 4 * (e / 4) + 4;
        const std::string low = pattern(e, 3, 2);  // the low E bits of every value below
        struct Len { int len; char extra; int report; };  // 0 none, 1 two lines, 2 syntax, 3 shorter
        const Len lens[] = {{nLen, '0', 0}, {nLen + 4, '0', 1}, {e + 1, '1', 2}, {e + 2, '0', 1},
                            {e - 4, '0', 3}, {0, '0', 3}, {e, '0', 0}};
        for (const Len& l : lens) {
            SCOPED_TRACE(std::string(attr) + " of " + std::to_string(l.len) + " bits");
            std::string v;
            if (l.len >= e) v = std::string(l.len - e, '0') + low;
            else v = low.substr(e - l.len);
            if (l.extra == '1') v[0] = '1';
            this->elaborate({text("SIM_COLLISION_CHECK", "NONE"), bits(attr, v)});
            Sim::runFor(1 * NS);
            const std::string name = std::string(" ") + attr + " ";
            const std::string head = std::string(" Attribute Syntax Warning  The attribute ") + name +
                                     " on " + P::header + " instance  is set to  " +
                                     std::to_string(l.len) + " bit value .\n The expected length for "
                                     "this attribute is " + std::to_string(e) + " bit value ";
            if (l.report == 0) {
                EXPECT_TRUE(g_reports.empty()) << this->reports();
            } else {
                ASSERT_EQ(g_reports.size(), 1u) << this->reports();
                EXPECT_EQ(g_reports[0].severity, 1);
                const std::string want =
                    l.report == 1 ? std::string("Length of ") + attr +
                                        " passed is greater than expected one.\nIgnoring the extra "
                                        "leading bits as those bits are all zeros.\n"
                    : l.report == 2 ? head
                                    : head + " Remaining MSB's of " + attr + " are padded with 0's ";
                EXPECT_EQ(g_reports[0].text, want);
            }
            const std::string fitted = l.len >= e ? low : std::string(e - l.len, '0') + v;
            if (attr[0] == 'I') {
                EXPECT_EQ(this->out(p), fitted);
            } else {
                this->set(p == 'A' ? this->m->ssra : this->m->ssrb, "1");
                this->op(p, false, 1);
                EXPECT_EQ(this->out(p), fitted);
            }
        }
    }
}

// ---- Generics and variables against their tables ---------------------------------------------

enum class GenType { Bool, D01, DA01, D, DA, Bits, Str };
struct GenRow {
    std::string name;
    GenType type;
    int n;              // elements of an array generic
    long long delay;    // delay of every element of a delay generic
    std::string text;   // default of a STRING generic
};

// The 152 generics in registration order with their types and defaults, from the model's
// generic list (port ranges by model: addresses, data and parity widths, INIT_x lengths).
template <class P>
std::vector<GenRow> genericTable() {
    std::vector<GenRow> t;
    for (const char* n : {"timingcheckson", "xon", "msgon"}) t.push_back({n, GenType::Bool, 0, 0, ""});
    struct In { const char* name; int n; };
    const In tipdA[7] = {{"addra", P::addrA}, {"clka", 0}, {"dia", P::widthA}, {"dipa", P::parA},
                         {"ena", 0}, {"ssra", 0}, {"wea", 0}};
    const In tipdB[7] = {{"addrb", P::addrB}, {"clkb", 0}, {"dib", P::widthB}, {"dipb", P::parB},
                         {"enb", 0}, {"web", 0}, {"ssrb", 0}};
    for (const In* list : {tipdA, tipdB})
        for (int i = 0; i < 7; ++i)
            t.push_back({std::string("tipd_") + list[i].name, list[i].n ? GenType::DA01 : GenType::D01,
                         list[i].n, 0, ""});
    t.push_back({"tpd_clka_doa", GenType::DA01, P::widthA, 100 * PS, ""});
    t.push_back({"tpd_clka_dopa", GenType::DA01, P::parA, 100 * PS, ""});
    t.push_back({"tpd_clkb_dob", GenType::DA01, P::widthB, 100 * PS, ""});
    t.push_back({"tpd_clkb_dopb", GenType::DA01, P::parB, 100 * PS, ""});
    for (const char* kind : {"tsetup", "thold"})
        for (const char* port : {"a", "b"}) {
            const bool a = *port == 'a';
            const In ins[6] = {{"addr", a ? P::addrA : P::addrB}, {"di", a ? P::widthA : P::widthB},
                               {"dip", a ? P::parA : P::parB}, {"en", 0}, {"ssr", 0}, {"we", 0}};
            for (const In& in : ins)
                for (const char* edge : {"negedge", "posedge"})
                    t.push_back({std::string(kind) + "_" + in.name + port + "_clk" + port + "_" +
                                     edge + "_posedge",
                                 in.n ? GenType::DA : GenType::D, in.n, 0, ""});
        }
    for (const char* n : {"tpw_clka_negedge", "tpw_clka_posedge", "tpw_clkb_negedge", "tpw_clkb_posedge"})
        t.push_back({n, GenType::D, 0, 0, ""});
    char name[16];
    for (int k = 0; k < 64; ++k) {
        std::snprintf(name, sizeof name, "init_%02x", k);
        t.push_back({name, GenType::Bits, 256, 0, ""});
    }
    for (int k = 0; k < 8; ++k) {
        std::snprintf(name, sizeof name, "initp_%02x", k);
        t.push_back({name, GenType::Bits, 256, 0, ""});
    }
    const int lenA = P::widthA == 32 ? 36 : 12, lenB = P::widthB == 32 ? 36 : 12;
    t.push_back({"init_a", GenType::Bits, lenA, 0, ""});
    t.push_back({"init_b", GenType::Bits, lenB, 0, ""});
    t.push_back({"sim_collision_check", GenType::Str, 3, 0, "ALL"});
    t.push_back({"srval_a", GenType::Bits, lenA, 0, ""});
    t.push_back({"srval_b", GenType::Bits, lenB, 0, ""});
    t.push_back({"write_mode_a", GenType::Str, 11, 0, "WRITE_FIRST"});
    t.push_back({"write_mode_b", GenType::Str, 11, 0, "WRITE_FIRST"});
    return t;
}

// Default bytes of a generic by its row.
std::string defaultBytes(const GenRow& r) {
    std::string b;
    auto time = [&](long long v) { b.append(reinterpret_cast<const char*>(&v), 8); };
    switch (r.type) {
    case GenType::Bool: b = std::string(1, '\0'); break;
    case GenType::D01: time(0); time(0); break;
    case GenType::DA01: for (int i = 0; i < r.n; ++i) { time(r.delay); time(r.delay); } break;
    case GenType::D: time(0); break;
    case GenType::DA: for (int i = 0; i < r.n; ++i) time(0); break;
    case GenType::Bits: b = std::string(static_cast<std::size_t>(r.n), '\0'); break;
    case GenType::Str: b = r.text; break;
    }
    return b;
}

TarnType* genType(GenType t) {
    Ieee_vital_timing* vt = IeeeVital_timing;
    switch (t) {
    case GenType::Bool: return TarnStandardPkg::Boolean;
    case GenType::D01: return &vt->VitalDelayType01;
    case GenType::DA01: return &vt->VitalDelayArrayType01;
    case GenType::D: return &vt->VitalDelayType;
    case GenType::DA: return &vt->VitalDelayArrayType;
    case GenType::Bits: return TarnStandardPkg::Bit_vector;
    case GenType::Str: return TarnStandardPkg::String;
    }
    return nullptr;
}

// The registered generics, in order, hold the names, types, ranges and defaults of the
// table, and keep them after the transient memory their defaults were built in is reused.
TYPED_TEST(BlkmemModels, GenericsMatchTheirTable) {
    using P = typename TestFixture::P;
    this->elaborate();
    for (int k = 0; k < 64; ++k) std::memset(TarnMemPool::getTransientMemory(4096), 0x5a, 4096);
    const std::vector<GenRow> t = genericTable<P>();
    ASSERT_EQ(t.size(), 152u);
    const auto& vars = this->m->impl()->vars;
    ASSERT_EQ(vars.size(), t.size());
    for (std::size_t k = 0; k < t.size(); ++k) {
        const GenRow& r = t[k];
        const Tarn__s4& g = *vars[k];
        SCOPED_TRACE(std::to_string(k) + " " + r.name);
        EXPECT_EQ(std::string(g.declName()), r.name);
        EXPECT_EQ(g.type(), genType(r.type));
        const std::string want = defaultBytes(r);
        ASSERT_EQ(g.size(), static_cast<int>(want.size()));
        EXPECT_EQ(std::string(g.value, want.size()), want);
        if (r.type == GenType::DA01 || r.type == GenType::DA) {
            EXPECT_EQ(g.range()->left, r.n - 1);
            EXPECT_EQ(g.range()->right, 0);
            EXPECT_EQ(g.range()->dir, Tarn::downto);
        } else if (r.type == GenType::Bits || r.type == GenType::Str) {
            const int first = r.type == GenType::Str ? 1 : 0;
            EXPECT_EQ(g.range()->left, first);
            EXPECT_EQ(g.range()->right, first + r.n - 1);
            EXPECT_EQ(g.range()->dir, Tarn::to);
        }
    }
}

// Each default builder fills its buffer with the generic's default; destroying one through
// its base (the deleting destructor) leaves the buffer, which belongs to the engine.
template <class B>
void checkBuilder(const GenRow& r) {
    SCOPED_TRACE(r.name);
    const std::string want = defaultBytes(r);
    B b;
    EXPECT_EQ(std::string(b.getVal(), want.size()), want);
    TarnGenValCtor* h = new B;
    char* buf = h->getVal();
    delete h;
    EXPECT_EQ(std::string(buf, want.size()), want);
}

TYPED_TEST(BlkmemModels, DefaultBuildersMakeTheArrayDefaults) {
    using P = typename TestFixture::P;
    using Mem = typename TestFixture::Mem;
    const std::vector<GenRow> t = genericTable<P>();
#define BUILDER(k) checkBuilder<typename Mem::gPE_##k##_>(t[k])
    BUILDER(3); BUILDER(4); BUILDER(5); BUILDER(6); BUILDER(7); BUILDER(8); BUILDER(9);
    BUILDER(10); BUILDER(11); BUILDER(12); BUILDER(13); BUILDER(14); BUILDER(15); BUILDER(16);
    BUILDER(17); BUILDER(18); BUILDER(19); BUILDER(20); BUILDER(21); BUILDER(22); BUILDER(23);
    BUILDER(24); BUILDER(25); BUILDER(26); BUILDER(33); BUILDER(34); BUILDER(35); BUILDER(36);
    BUILDER(37); BUILDER(38); BUILDER(45); BUILDER(46); BUILDER(47); BUILDER(48); BUILDER(49);
    BUILDER(50); BUILDER(57); BUILDER(58); BUILDER(59); BUILDER(60); BUILDER(61); BUILDER(62);
#undef BUILDER
}

// The behaviour process's variables, registered in declaration order, with their types,
// ranges and initial values right after construction.
struct VarRow {
    std::string name;
    TarnType* type;
    int n;          // elements of a vector, -1 a scalar
    int fill;       // every byte of the value, -1 not checked
    int integer;    // initial INTEGER value, or -1 not checked
};

TYPED_TEST(BlkmemModels, VariablesMatchTheirTable) {
    using F = TestFixture;
    using P = typename F::P;
    this->elaborate();
    auto* m = this->m;
    TarnType* ul = TarnStdLogic::Std_ulogic;
    TarnType* bo = TarnStandardPkg::Boolean;
    TarnType* in = TarnStandardPkg::Integer;
    TarnType* slv = &IeeeStd_logic_1164->std_logic_vector;
    Ieee_vital_timing* vt = IeeeVital_timing;
    const int U = 0, X = 1, Z0 = 2, T = 1, FA = 0;
    std::vector<VarRow> t;
    auto inputs = [&](const char* prefix) {
        for (int port = 0; port < 2; ++port) {
            const char* s = port ? "b" : "a";
            const int na = port ? P::addrB : P::addrA, nd = port ? P::widthB : P::widthA,
                      np = port ? P::parB : P::parA;
            std::vector<std::string> names;
            for (int i = 0; i < na; ++i) names.push_back("addr" + std::string(s) + std::to_string(i));
            for (int i = 0; i < nd; ++i) names.push_back("di" + std::string(s) + std::to_string(i));
            for (int i = 0; i < np; ++i) names.push_back("dip" + std::string(s) + std::to_string(i));
            for (const char* c : {"en", "ssr", "we"}) names.push_back(c + std::string(s));
            for (const auto& n : names) {
                const std::string full = std::string(prefix) + "_" + n + "_clk" + s + "_posedge";
                if (std::string(prefix) == "tviol") t.push_back({full, ul, -1, Z0, -1});
                else t.push_back({full, &vt->VitalTimingDataType, -1, -1, -1});
            }
        }
    };
    inputs("tviol");
    t.push_back({"pviol_clka", ul, -1, Z0, -1});
    t.push_back({"pviol_clkb", ul, -1, Z0, -1});
    for (const char* n : {"tviol_clka_clkb_all", "tviol_clka_clkb_read_first", "tviol_clkb_clka_all",
                          "tviol_clkb_clka_read_first"})
        t.push_back({n, ul, -1, Z0, -1});
    inputs("tmkr");
    t.push_back({"pinfo_clka", &vt->VitalPeriodDataType, -1, -1, -1});
    t.push_back({"pinfo_clkb", &vt->VitalPeriodDataType, -1, -1, -1});
    for (const char* n : {"tmkr_clka_clkb_all", "tmkr_clka_clkb_read_first", "tmkr_clkb_clka_all",
                          "tmkr_clkb_clka_read_first"})
        t.push_back({n, &vt->VitalTimingDataType, -1, -1, -1});
    const std::pair<const char*, int> outs[4] = {
        {"doa", P::widthA}, {"dopa", P::parA}, {"dob", P::widthB}, {"dopb", P::parB}};
    for (const auto& o : outs)
        for (int i = 0; i < o.second; ++i)
            t.push_back({std::string(o.first) + "_glitchdata" + std::to_string(i),
                         &vt->VitalGlitchDataType, -1, -1, -1});
    t.push_back({"mem_slv", slv, P::lengthB * P::widthB, Z0, -1});
    t.push_back({"memp_slv", slv, P::lengthB * P::parB, Z0, -1});
    t.push_back({"mem", &m->Two_D_array_type, -2, Z0, -1});
    t.push_back({"memp", &m->Two_D_parity_array_type, -2, Z0, -1});
    for (const char* n : {"address_a", "address_b", "doa_ov_lsb", "doa_ov_msb", "dob_ov_lsb", "dob_ov_msb"})
        t.push_back({n, in, -1, -1, -1});
    t.push_back({"dopa_ov_lsb", in, -1, -1, 0});
    t.push_back({"dopa_ov_msb", in, -1, -1, P::parA - 1});
    t.push_back({"dopb_ov_lsb", in, -1, -1, 0});
    t.push_back({"dopb_ov_msb", in, -1, -1, P::parB - 1});
    t.push_back({"first_time", bo, -1, T, -1});
    t.push_back({"has_overlap", bo, -1, FA, -1});
    t.push_back({"has_overlap_p", bo, -1, FA, -1});
    const int lenA = P::widthA == 32 ? 36 : 12, lenB = P::widthB == 32 ? 36 : 12;
    t.push_back({"init_a_val", slv, lenA, X, -1});
    t.push_back({"init_b_val", slv, lenB, X, -1});
    t.push_back({"ini_a", slv, F::EA, Z0, -1});
    t.push_back({"ini_a_unbound", slv, lenA, U, -1});
    t.push_back({"ini_b", slv, F::EB, Z0, -1});
    t.push_back({"ini_b_unbound", slv, lenB, U, -1});
    t.push_back({"is_valid", bo, -1, T, -1});
    for (const char* n : {"olpp_lsb", "olpp_msb", "olp_lsb", "olp_msb"}) t.push_back({n, in, -1, -1, -1});
    t.push_back({"srval_a_val", slv, lenA, X, -1});
    t.push_back({"srval_b_val", slv, lenB, X, -1});
    t.push_back({"srva_a", slv, F::EA, Z0, -1});
    t.push_back({"srva_a_unbound", slv, lenA, U, -1});
    t.push_back({"srva_b", slv, F::EB, Z0, -1});
    t.push_back({"srva_b_unbound", slv, lenB, U, -1});
    for (const char* n : {"valid_addra", "valid_addrb", "wr_a_later", "wr_b_later"}) t.push_back({n, bo, -1, FA, -1});
    for (const char* n : {"violationa", "violationb", "violationclkab"}) t.push_back({n, ul, -1, Z0, -1});
    for (const char* n : {"violationclkab_s0", "violation_s1", "violation_s3"}) t.push_back({n, bo, -1, FA, -1});
    t.push_back({"wr_mode_a", in, -1, -1, 0});
    t.push_back({"wr_mode_b", in, -1, -1, 0});
    t.push_back({"doa_zd", slv, P::widthA, Z0, -1});
    t.push_back({"dob_zd", slv, P::widthB, Z0, -1});
    t.push_back({"dopa_zd", slv, P::parA, Z0, -1});
    t.push_back({"dopb_zd", slv, P::parB, Z0, -1});
    t.push_back({"addra_ipd_sampled", slv, P::addrA, X, -1});
    t.push_back({"addrb_ipd_sampled", slv, P::addrB, X, -1});
    for (const char* n : {"ena_ipd_sampled", "enb_ipd_sampled", "ssra_ipd_sampled", "ssrb_ipd_sampled",
                          "wea_ipd_sampled", "web_ipd_sampled"})
        t.push_back({n, ul, -1, X, -1});
    t.push_back({"full_4bit_words", in, -1, -1, 0});
    t.push_back({"needed_bits", in, -1, -1, 0});
    t.push_back({"collision_type", in, -1, -1, 3});

    const int count = 2 * (P::addrA + P::widthA + P::parA + 3 + P::addrB + P::widthB + P::parB + 3) + 12 +
                      P::widthA + P::parA + P::widthB + P::parB + 4 + 57;
    ASSERT_EQ(static_cast<int>(t.size()), count);
    const auto& vars = this->behavior()->impl()->vars;
    ASSERT_EQ(vars.size(), t.size());
    for (std::size_t k = 0; k < t.size(); ++k) {
        const VarRow& r = t[k];
        const Tarn__s4& v = *vars[k];
        SCOPED_TRACE(std::to_string(k) + " " + r.name);
        EXPECT_EQ(std::string(v.declName()), r.name);
        EXPECT_EQ(v.type(), r.type);
        if (r.n >= 0) {
            EXPECT_EQ(v.length(), r.n);
            EXPECT_EQ(v.range()->left, r.n - 1);
            EXPECT_EQ(v.range()->right, 0);
            EXPECT_EQ(v.range()->dir, Tarn::downto);
        }
        if (r.fill >= 0) {
            EXPECT_EQ(std::string(v.value, static_cast<std::size_t>(v.size())),
                      std::string(static_cast<std::size_t>(v.size()), static_cast<char>(r.fill)));
        }
        if (r.integer >= 0) {
            EXPECT_EQ(*reinterpret_cast<const int*>(v.value), r.integer);
        }
    }
    // The memory words: mem holds length_b words of width_b bits, memp their parity bits.
    EXPECT_EQ(this->variable("mem").size(), P::lengthB * P::widthB);
    EXPECT_EQ(this->variable("memp").size(), P::lengthB * P::parB);
    // Timing and period data start as their init values.
    const Tarn__s4& td = this->variable("tmkr_ena_clka_posedge");
    EXPECT_EQ(td.value[Ieee_vital_timing::TD_NotFirstFlag], 0);
    EXPECT_EQ(td.value[Ieee_vital_timing::TD_RefLast], X);
    EXPECT_EQ(td.value[Ieee_vital_timing::TD_TestLast], X);
    EXPECT_EQ(std::string(this->variable("pinfo_clkb").value, 32), std::string(vt->vitalperioddatainit.value, 32));
    // The LINE variable, null.
    const auto& acc = this->behavior()->impl()->accVars;
    ASSERT_EQ(acc.size(), 1u);
    EXPECT_STREQ(acc[0]->name(), "templine");
    EXPECT_TRUE(acc[0]->isPointerNull());
}

// A port's address turns invalid ('X' in bit 2, a '1' of the address) while both ports sit
// on one word: the overlap of the last two valid addresses stays, so the other port's
// access 0.5 ns apart is still a collision. An invalid address reads and writes nothing
// outside the collision branches, which use the port's last valid address. The report
// shows the sampled address, the digit holding the 'X' left at its initial character.
// Codes as in CollisionCases.
struct StaleCase {
    const char* what;
    char bad;      // the port whose address has the 'X'
    char first;
    const char* weA;
    const char* weB;
    int kind;
    char doa, dob, word;
};

TYPED_TEST(BlkmemModels, StaleOverlapOfAnInvalidAddress) {
    using F = TestFixture;
    using P = typename F::P;
    const StaleCase cases[] = {
        {"B writes after A's invalid write", 'A', 'A', "1", "1", 2, 'X', 'b', 'b'},
        {"A's invalid write after B reads", 'A', 'B', "1", "0", 1, 'A', 'z', 'A'},
        {"B's invalid write after A's write", 'B', 'A', "1", "1", 2, 'X', 'b', 'z'},
    };
    const std::string da = pattern(F::EA, 3, 0), db = pattern(F::EB, 3, 1);
    const std::string zeroB(F::EB, '0'), xA(F::EA, 'X');
    auto wantB = [&](char k) {
        return k == 'b' ? F::withLane(db, F::kLane, xA)
               : k == 'A' ? F::withLane(zeroB, F::kLane, da)
                          : F::withLane(zeroB, F::kLane, xA);
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        this->elaborate({});
        auto* m = this->m;
        // Both addresses valid on the shared word, sampled by a cycle of each port without enable.
        this->put('A', "0", "0", this->addr('A', F::kA), da);
        this->put('B', "0", "0", this->addr('B', F::kB), db);
        Sim::runFor(1 * NS);
        this->cycle('A');
        this->cycle('B');
        std::string aa = this->addr('A', F::kA), ab = this->addr('B', F::kB);
        std::string& bad = c.bad == 'A' ? aa : ab;
        bad[bad.size() - 1 - 2] = 'X';
        this->put('A', "1", c.weA, aa, da);
        this->put('B', "1", c.weB, ab, db);
        Sim::runFor(1 * NS);
        const long long t0 = Sim::now();
        this->pulse(c.first);
        Sim::runFor(500 * PS);
        this->pulse(c.first == 'A' ? 'B' : 'A');
        Sim::runFor(1 * NS);
        EXPECT_EQ(this->doa(), c.doa == 'X' ? xA : da);
        EXPECT_EQ(this->dob(), wantB(c.dob));
        ASSERT_EQ(g_reports.size(), 1u) << this->reports();
        std::string ha = F::hex(F::kA, P::addrA), hb = F::hex(F::kB, P::addrB);
        (c.bad == 'A' ? ha : hb).back() = '\0';
        const std::string head = std::string(" Memory Collision Error on ") + P::entity + ": /" +
                                 TypeParam::inst + " at simulation time " + ns(t0 + 500 * PS) + ".\n";
        const std::string want =
            c.kind == 2 ? head + " A write was requested to the same address simultaneously at both "
                                 "Port A and Port B of the RAM. The contents written to the RAM at "
                                 "address location " + ha + " (hex) of Port A and address location " +
                              hb + " (hex) of Port B are unknown. "
                        : head + " A read was performed on address " + hb +
                              " (hex) of port B while a write was requested to the same address on "
                              "Port A  The write will be successful however the read value is "
                              "unknown until the next CLKB cycle  ";
        EXPECT_EQ(g_reports[0].text, want);
        Sim::runFor(10 * NS);
        for (Tarn__s1* s : {&m->ena, &m->wea, &m->web}) this->set(*s, "0");
        this->set(m->addrb, this->addr('B', F::kB));
        Sim::runFor(1 * NS);
        this->cycle('B');
        EXPECT_EQ(this->dob(), wantB(c.word)) << "memory word";
    }
}

// ---- Reset and destruction ---------------------------------------------------------------------

// reset makes the LINE variable null and touches nothing else, neither right after
// construction nor between runs: the attributes are not decoded again, the memory keeps
// its contents, the region's reset does nothing.
TYPED_TEST(BlkmemModels, ResetOnlyClearsTheLine) {
    using F = TestFixture;
    const std::string initA = pattern(F::EA, 2, 0), w = pattern(F::EA, 3, 1);
    this->elaborate({text("SIM_COLLISION_CHECK", "NONE"), text("WRITE_MODE_B", "Write_First"),
                     bits("INIT_A", initA)});
    TarnAccessVar* line = this->behavior()->impl()->accVars.at(0);
    Tarn__s4 held("held", TarnStandardPkg::String, MKConstr(1, 2, Tarn::to), "ab", false);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "between runs" : "after construction");
        if (pass) {
            Sim::runFor(1 * NS);
            EXPECT_EQ(this->doa(), initA);
            this->op('A', true, 5, w);
            this->op('A', false, 6);
        }
        const auto before = this->snapshot();
        std::vector<std::string> generics;
        for (Tarn__s4* g : this->m->impl()->vars) generics.emplace_back(g->value, static_cast<std::size_t>(g->size()));
        line->setValue(&held);
        this->behavior()->reset();
        this->m->reset();
        EXPECT_TRUE(line->isPointerNull());
        EXPECT_STREQ(line->name(), "templine");
        EXPECT_EQ(line->type(), &StdTextio->LINE);
        EXPECT_EQ(this->snapshot(), before);
        std::vector<std::string> after;
        for (Tarn__s4* g : this->m->impl()->vars) after.emplace_back(g->value, static_cast<std::size_t>(g->size()));
        EXPECT_EQ(after, generics);
    }
    this->op('A', false, 5);
    EXPECT_EQ(this->doa(), w);
    ASSERT_EQ(g_reports.size(), 1u) << this->reports();  // the WRITE_MODE_B warning, once
    EXPECT_NE(g_reports[0].text.find(" WRITE_MODE_B "), std::string::npos);
}

// Destroying the behaviour process, a wire-delay process or the wire-delay block through
// their bases frees none of the drivers and none of the other processes: the ports and
// delayed signals keep their drivers and values, the remaining wire delays go on.
TYPED_TEST(BlkmemModels, DestructionLeavesDriversAndOtherProcesses) {
    using F = TestFixture;
    using P = typename F::P;
    this->elaborate({text("SIM_COLLISION_CHECK", "NONE")});
    auto* m = this->m;
    // Drivers of each element of a signal, as the engine holds them.
    auto drivers = [](Tarn__s1& sig) {
        std::string n;
        tarn::Net* net = sig.net();
        tarn::NetElem* el = net->elems ? net->elems : &net->one;
        for (int i = 0; i < sig.length() || (i == 0 && sig.length() == 0); ++i)
            n += std::to_string(el[sig.netOffset() + i].drv.size());
        return n;
    };
    auto live = [] {
        int n = 0;
        for (Tarn__s7* p : Sim::processes()) n += p != nullptr;
        return n;
    };
    const std::string w = pattern(F::EB, 3, 2), w2 = pattern(F::EB, 2, 1);
    this->op('B', true, 4, w);
    ASSERT_EQ(this->dob(), w);
    const int all = live();
    Tarn__s1* ports[4] = {&m->doa, &m->dopa, &m->dob, &m->dopb};
    std::string before[4];
    for (int k = 0; k < 4; ++k) before[k] = drivers(*ports[k]);
    EXPECT_EQ(before[2], std::string(P::widthB, '1'));
    // The behaviour process, with the new output word still on its way.
    this->put('B', "1", "1", this->addr('B', 4), w2);
    Sim::runFor(1 * NS);
    this->pulse('B');
    Sim::runFor(50 * PS);
    typename F::Beh* b = this->behavior();
    Tarn__s2* drv[4] = {b->drvDOA, b->drvDOPA, b->drvDOB, b->drvDOPB};
    Tarn__s7* base = b;
    delete base;
    EXPECT_EQ(live(), all - 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(drivers(*ports[k]), before[k]) << k;
        EXPECT_EQ(drv[k]->signal(), ports[k]) << k;
    }
    Sim::runFor(100 * PS);
    EXPECT_EQ(this->dob(), w2);  // the scheduled values still arrive
    // The wire delay of DIB(0), its 1 ns transaction pending.
    blkmem::BitWireDelay<P, 9>* bit0 = nullptr;
    for (Tarn__s7* p : Sim::processes())
        if (p && std::strcmp(p->label(), P::wireLabels[9]) == 0 &&
            static_cast<blkmem::BitWireDelay<P, 9>*>(p)->i == 0)
            bit0 = static_cast<blkmem::BitWireDelay<P, 9>*>(p);
    ASSERT_NE(bit0, nullptr);
    const long long pair[2] = {1 * NS, 1 * NS};
    std::memcpy(this->generic("tipd_dib").value + 16 * (P::widthB - 1), pair, 16);
    Sim::runFor(10 * NS);
    this->set(m->dib, std::string(P::widthB, '1'));
    Sim::runFor(500 * PS);
    const std::string ipdDrivers = drivers(m->dib_ipd);
    Tarn__s2* bitDriver = bit0->driver;
    Tarn__s7* bitBase = bit0;
    delete bitBase;
    EXPECT_EQ(live(), all - 2);
    EXPECT_EQ(drivers(m->dib_ipd), ipdDrivers);
    EXPECT_EQ(bitDriver->signal(), &m->dib_ipd);
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(m->dib_ipd), std::string(P::widthB, '1'));
    this->set(m->dib, std::string(P::widthB, '0'));
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(m->dib_ipd), std::string(P::widthB - 1, '0') + "1");  // bit 0 no longer follows
    // The block: its processes stay registered.
    Tarn__s6* block = nullptr;
    for (Tarn__s6* r : Sim::regions())
        if (r->blockType() == TARN_REGION_BLOCK && std::strcmp(r->instName(), "WireDelay") == 0) block = r;
    ASSERT_NE(block, nullptr);
    delete block;
    EXPECT_EQ(live(), all - 2);
}

}  // namespace
