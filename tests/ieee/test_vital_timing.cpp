// VITAL_Timing without signals: the package object's layouts and tables, transition
// delays, path selection, timing-data initialisation and the message texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/tarn_sim.h"
#include "tests/support/packages.h"
#include "tests/support/reports.h"
#include "tests/support/values.h"

using tarn::Sim;
using V = Ieee_vital_timing;

namespace {

// One simulation time unit is a femtosecond, so a nanosecond is 1,000,000 units. The literal
// 11500000 used further down therefore prints as 11.5 ns.
constexpr long long NS = 1000000;
// The largest time value. Path selection returns it when no path condition holds and the default
// delay is not asked for.
constexpr long long kHigh = TarnStandardPkg::MaxLongLong;
using test_support::code;
using test_support::rd64;
using test_support::Str;
using test_support::wr64;

using Report = test_support::ReportLine;

// The package is built once for the suite, while a new fixture object per test gives each test its
// own empty report list. Report texts reach that list through the sink, already parsed into
// severity and text.
class VitalTiming : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::buildVitalTiming(); }
    void SetUp() override {
        p = IeeeVital_timing;
        Sim::setReportSink(&VitalTiming::sink, this);
    }
    // The sink holds a pointer to this fixture, which is destroyed after the test, so it must be
    // unhooked here or a later report would write into a dead object.
    void TearDown() override { Sim::setReportSink(nullptr, nullptr); }
    static void sink(void* ctx, const char* text, int len) {
        static_cast<VitalTiming*>(ctx)->reports.push_back(test_support::parseReport(text, len));
    }
    Ieee_vital_timing* p = nullptr;
    std::vector<Report> reports;
};


// Sizes are in bytes with 8 per time: 2 delays make 16, 6 make 48 and 12 make 96. The symbol table
// needs 3 x 3 x 16 = 144 bytes and the edge table 9 x 9 = 81. An access type is as large as the
// variable that holds the pointer.
TEST_F(VitalTiming, RecordLayoutsAndSizes) {
    EXPECT_EQ(p->VitalDelayType01.size(), 16);
    EXPECT_EQ(p->VitalDelayType01Z.size(), 48);
    EXPECT_EQ(p->VitalDelayType01ZX.size(), 96);
    EXPECT_EQ(p->std_logic_vector2.size(), 2);
    EXPECT_EQ(p->std_logic_vector8.size(), 8);
    EXPECT_EQ(p->VitalOutputMapType.size(), 9);
    EXPECT_EQ(p->HiLoStrType.size(), 12);
    EXPECT_EQ(p->EdgeSymbolMatchType.size(), 144);
    EXPECT_EQ(p->EdgeRable.size(), 81);
    EXPECT_EQ(p->VitalTimeArrayPT.size(), static_cast<int>(sizeof(TarnAccessVar)));

    // Offsets are listed in declaration order, so a field that is added, dropped or moved shows up
    // here. The tests and the package code read these records by raw offset, which makes the
    // layout a contract between them.
    struct Layout {
        TarnRecordType* type;
        int size;
        std::vector<int> offsets;
    } layouts[] = {
        {&p->VitalTimingDataType, 136,
         {V::TD_NotFirstFlag, V::TD_RefLast, V::TD_RefTime, V::TD_HoldEn, V::TD_TestLast,
          V::TD_TestTime, V::TD_SetupEn, V::TD_TestLastA, V::TD_TestTimeA, V::TD_HoldEnA,
          V::TD_SetupEnA}},
        {&p->VitalPeriodDataType, 32, {V::PD_Last, V::PD_Rise, V::PD_Fall, V::PD_NotFirstFlag}},
        {&p->VitalGlitchDataType, 24,
         {V::GD_SchedTime, V::GD_GlitchTime, V::GD_SchedValue, V::GD_LastValue}},
        {&p->VitalPathType, 24, {0, 8, V::PA_Cond}},
        {&p->VitalPath01Type, 32, {0, 8, V::PA01_Cond}},
        {&p->VitalPath01ZType, 64, {0, 8, V::PA01Z_Cond}},
        {&p->VitalSkewDataType, 40,
         {V::SD_ExpectedType, V::SD_Signal1Old1, V::SD_Signal2Old1, V::SD_Signal1Old2,
          V::SD_Signal2Old2}},
        {&p->CheckInfoType, 40,
         {V::CI_Violation, V::CI_CheckKind, V::CI_ObsTime, V::CI_ExpTime, V::CI_DetTime,
          V::CI_State}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.type->declName());
        EXPECT_EQ(l.type->size(), l.size);
        // This has to stop the test on a mismatch, because the loop below indexes the offsets by
        // the type's own field count.
        ASSERT_EQ(l.type->fieldCount(), static_cast<int>(l.offsets.size()));
        for (int i = 0; i < l.type->fieldCount(); ++i)
            EXPECT_EQ(l.type->fieldOffset(i), l.offsets[i]) << l.type->fieldName(i);
    }
    // The fixed fields keep their places; the access fields follow at their alignment.
    EXPECT_EQ(V::TD_SetupEn, 32);
    // The condition follows the change time (8 bytes) and two delays (16 bytes), so it sits at 24.
    // Padding to the 8-byte alignment then makes the record 32 bytes, the stride used for arrays
    // of these paths.
    EXPECT_EQ(V::PA01_Cond, 24);
}

TEST_F(VitalTiming, Constants) {
    EXPECT_EQ(p->vitalzerodelay.size(), 8);
    EXPECT_EQ(rd64(p->vitalzerodelay.value), 0);
    // These constants are compared over their full declared size, so a stray byte in the padding
    // or in a late field fails as well.
    for (Tarn__s4* c : {&p->vitalzerodelay01, &p->vitalzerodelay01z, &p->vitalzerodelay01zx,
                        &p->vitalskewdatainit})
        EXPECT_EQ(std::string(c->value, c->size()), std::string(c->size(), '\0'))
            << c->declName();
    EXPECT_EQ(p->vitalzerodelay01.size(), 16);
    EXPECT_EQ(p->vitalskewdatainit.size(), 40);
    // Only the first byte is set, to 1, which is the position of 'X' in std_ulogic. The remaining
    // 31 bytes, the two edge times and the flag among them, must be zero.
    std::string period(p->vitalperioddatainit.value, 32);
    EXPECT_EQ(period, std::string(1, '\1') + std::string(31, '\0'));
    // The map is the identity over the nine std_ulogic positions; \10 is octal for 8. The length
    // is passed explicitly because the literal starts with a zero byte and would otherwise be read
    // as empty.
    EXPECT_EQ(std::string(p->vitaldefaultoutputmap.value, 9),
              std::string("\0\1\2\3\4\5\6\7\10", 9));
    EXPECT_EQ(std::string(p->vitaldefaultresultmap.value, 4), std::string("\0\1\2\3", 4));
    EXPECT_EQ(std::string(p->vitaldefaultresultzmap.value, 5), std::string("\0\1\2\3\4", 5));
    // Indexed by error number: error 0 has severity 2 and errors 1 to 3 have severity 1. The error
    // calls in MessagesAndErrors show the same pairing, with number 3 reported at 1 and number 0
    // at 2.
    EXPECT_EQ(std::string(p->vitalerrorseverity.value, 4), "\2\1\1\1");
    EXPECT_EQ(rd64(p->notrigger.value), -1 * NS);
    EXPECT_EQ(std::string(p->logiccvttable.value, 9), "UX01ZWLH-");
    EXPECT_EQ(std::string(p->hilostr.value, 4), "  X ");
    EXPECT_EQ(std::string(p->hilostr.value + 4, 8), " LowHigh");

    // The lengths include the trailing blank, since a signal name is appended directly behind the
    // text. The unknown-error message takes no name and ends in a full stop.
    struct { TarnStringVar* m; int len; char last; } msgs[] = {
        {&p->msgnopath, 63, ' '}, {&p->msgnegpath, 71, ' '}, {&p->msgnegdel, 66, ' '},
        {&p->msgvctlng, 34, ' '}, {&p->msgunknown, 22, '.'}};
    for (auto& m : msgs) {
        EXPECT_EQ(m.m->size(), m.len) << m.m->declName();
        EXPECT_EQ(m.m->value[m.len - 1], m.last) << m.m->declName();
    }
    EXPECT_EQ(std::string(p->msgnopath.value, 31), "No Delay Path Condition TRUE.  ");

    // The range is 1 downto 0, with -1 standing for the descending direction.
    const TarnConstraints* r = p->std_logic_vector2.constraints(1);
    EXPECT_EQ(r->left, 1);
    EXPECT_EQ(r->right, 0);
    EXPECT_EQ(r->dir, -1);
}

TEST_F(VitalTiming, EnumerationPositions) {
    // The edge symbols fill positions 0 to 15 and the level symbols start right behind them with
    // 'X' at 16. The edge subtype is checked below to be exactly that 0 to 15 part, so inserting a
    // literal shifts both.
    EXPECT_EQ(p->VitalTableSymbolType.position("'*'"), 15);
    EXPECT_EQ(p->VitalTableSymbolType.position("'X'"), 16);
    EXPECT_EQ(p->VitalTableSymbolType.position("'S'"), 22);
    EXPECT_STREQ(p->VitalTableSymbolType.literal(1), "'\\'");
    EXPECT_EQ(p->VitalTableSymbolType.literalCount(), 23);
    EXPECT_EQ(p->VitalTransitionType.position("trz0"), 5);
    EXPECT_EQ(p->VitalTransitionType.position("trzx"), 11);
    EXPECT_EQ(p->VitalEdgeSymbolType.low(), 0);
    EXPECT_EQ(p->VitalEdgeSymbolType.high(), 15);
    EXPECT_EQ(p->VitalGlitchKindType.position("vitaltransport"), 3);
    EXPECT_EQ(p->CheckType.position("periodcheck"), 5);
    EXPECT_EQ(p->VitalSkewExpectedType.position("s2f"), 4);
}

// Each edge symbol against the transitions it matches (previous, present as X01).
TEST_F(VitalTiming, EdgeSymbolMatchTable) {
    // The order is the enumeration order, so the index of a character is its position in the type;
    // 'R', for instance, is 8. The doubled backslash is one character.
    const char* symbols = "/\\PNrfpnRF^vEAD*";
    // Each string lists two-letter transitions separated by blanks. The blank keeps the substring
    // search from matching across two entries, as a searched pair has no blank in it.
    const char* const matches[16] = {"01",       "10",       "01 X1", "10 X0", "0X",
                                     "1X",       "01 0X",    "10 1X", "01 0X X1",
                                     "10 1X X0", "X1",       "X0",    "X0 X1", "0X X1",
                                     "1X X0",    "01 10 0X 1X X0 X1"};
    const char* x01 = "X01";
    for (int s = 0; s < 16; ++s)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                // The table is indexed by previous value, present value and symbol, in that order.
                // For '/' on a change from '0' to '1', a is 1, b is 2 and s is 0, so the entry is
                // (1 * 3 + 2) * 16 + 0 = 80.
                std::string pair = {x01[a], x01[b]};
                bool expect = std::string(matches[s]).find(pair) != std::string::npos;
                EXPECT_EQ(p->edgesymbolmatch.value[(a * 3 + b) * 16 + s], expect ? 1 : 0)
                    << symbols[s] << " " << pair;
            }
}

TEST_F(VitalTiming, EdgeTables) {
    // Rows are the previous value and columns the present one, nine of each. A change from '0' (2)
    // to 'Z' (4) is entry 2 * 9 + 4 = 22. Weak levels rank with strong ones, so 'H' to '1' is no
    // edge but 'L' to '1' is.
    auto pos = [&](char a, char b) { return p->posedge.value[code(a) * 9 + code(b)]; };
    auto neg = [&](char a, char b) { return p->negedge.value[code(a) * 9 + code(b)]; };
    EXPECT_EQ(pos('0', 'Z'), 1);
    EXPECT_EQ(pos('U', 'H'), 1);
    EXPECT_EQ(pos('H', '1'), 0);
    EXPECT_EQ(pos('1', '0'), 0);
    EXPECT_EQ(pos('L', '1'), 1);
    EXPECT_EQ(neg('1', 'X'), 1);
    EXPECT_EQ(neg('L', '0'), 0);
    EXPECT_EQ(neg('Z', 'L'), 1);
    EXPECT_EQ(neg('H', 'L'), 1);
    int rising = 0, falling = 0;
    for (int i = 0; i < 81; ++i) {
        rising += p->posedge.value[i];
        falling += p->negedge.value[i];
        // A transition may be a rising edge, a falling edge or neither, but not both at once.
        EXPECT_FALSE(p->posedge.value[i] && p->negedge.value[i]) << i;
    }
    // 2 x 7 into '1'/'H' plus 2 x 7 out of '0'/'L' less the 4 counted twice.
    EXPECT_EQ(rising, 24);
    EXPECT_EQ(falling, 24);
}

TEST_F(VitalTiming, MinimumAndMaximum) {
    // F7M gives the smaller and F83 the larger argument. Equal arguments, negative times and the
    // largest time all come back unchanged.
    EXPECT_EQ(p->F7M(5 * NS, 5 * NS), 5 * NS);
    EXPECT_EQ(p->F7M(-1, 3), -1);
    EXPECT_EQ(p->F83(-1 * NS, 0), 0);
    EXPECT_EQ(p->F83(0, kHigh), kHigh);
}

TEST_F(VitalTiming, CalcDelayTables) {
    long long d01[2] = {1 * NS, 2 * NS};
    long long d01z[6] = {1 * NS, 2 * NS, 3 * NS, 4 * NS, 5 * NS, 6 * NS};
    const char* a = reinterpret_cast<const char*>(d01);
    const char* z = reinterpret_cast<const char*>(d01z);
    // With tr01 = 1 and tr10 = 2, a change to a known level takes that direction's delay. 'Z'
    // behaves as the opposite of the level it leaves, so 'Z' from 'L' takes tr01 and 'Z' from 'H'
    // takes tr10. Where the direction is open, 'Z' from 'X' takes the larger delay and 'X' from
    // 'Z' the smaller.
    struct { char nv, ov; long long ns; } c01[] = {
        {'Z', 'X', 2}, {'X', 'Z', 1}, {'H', '0', 1}, {'L', '1', 2}, {'-', '-', 2},
        {'Z', 'L', 1}, {'Z', 'H', 2}, {'Z', 'Z', 2}, {'W', '0', 1}, {'U', '1', 2},
        {'1', 'Z', 1}, {'0', 'U', 2},
    };
    for (auto& c : c01)
        EXPECT_EQ(p->G7y(code(c.nv), code(c.ov), a), c.ns * NS) << c.nv << " from " << c.ov;
    // The six delays are tr01, tr10, tr0z, trz1, tr1z and trz0. An unknown old value takes the
    // larger of the candidates: '0' from 'X' is max(tr10 2, trz0 6) = 6. A new unknown takes the
    // smaller, so the output turns 'X' early: 'X' from 'H' is min(tr10 2, tr1z 5) = 2.
    struct { char nv, ov; long long ns; } c01z[] = {
        {'X', '0', 1}, {'Z', 'Z', 5}, {'0', 'X', 6}, {'W', 'Z', 4}, {'Z', '1', 5},
        {'1', '0', 1}, {'0', '1', 2}, {'Z', 'L', 3}, {'X', 'H', 2}, {'0', 'Z', 6},
        {'1', 'Z', 4}, {'1', 'U', 4}, {'Z', '-', 5}, {'-', 'W', 2},
    };
    for (auto& c : c01z)
        EXPECT_EQ(p->G7I(code(c.nv), code(c.ov), z), c.ns * NS) << c.nv << " from " << c.ov;
    // The single-delay form returns its delay whatever the transition.
    EXPECT_EQ(p->G7n(code('0'), code('1'), 7 * NS), 7 * NS);
}

TEST_F(VitalTiming, ExtendToFillDelay) {
    long long d01[2] = {1 * NS, 2 * NS};
    const long long* r = reinterpret_cast<const long long*>(p->G76(reinterpret_cast<char*>(d01)));
    // The six values are copied out at once, so the test does not depend on how long the returned
    // memory stays valid. Two delays expand by direction: tr0z and trz1 take tr01, while tr1z and
    // trz0 take tr10.
    std::vector<long long> got(r, r + 6);
    EXPECT_EQ(got, (std::vector<long long>{1 * NS, 2 * NS, 1 * NS, 1 * NS, 2 * NS, 2 * NS}));
    r = reinterpret_cast<const long long*>(p->G70(3 * NS));
    EXPECT_EQ(std::vector<long long>(r, r + 6), std::vector<long long>(6, 3 * NS));
    // A six-delay argument passes through unchanged, including these values of a few femtoseconds.
    long long d01z[6] = {1, 2, 3, 4, 5, 6};
    r = reinterpret_cast<const long long*>(p->G7c(reinterpret_cast<char*>(d01z)));
    EXPECT_EQ(std::vector<long long>(r, r + 6), (std::vector<long long>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(VitalTiming, MessagesAndErrors) {
    TarnConstraints range;
    // The returned text is not terminated; its extent comes back in the range, here 1 to 63, so
    // the last character is at index 62. A number without a message, such as 7 below, gives the
    // unknown-error text.
    char* text = p->F9m(&range, 1);
    EXPECT_EQ(range.left, 1);
    EXPECT_EQ(range.right, 63);
    EXPECT_EQ(text[62], ' ');
    text = p->F9m(&range, 7);
    EXPECT_EQ(std::string(text, range.length()), "Unknown error message.");

    Str glitch("VitalGlitch"), q("q"), r("r");
    // The three calls append a string, nothing and a single character to the message. Error 3
    // gives the prefix "VitalGlitch: " of 13 characters, a text of 66 and the one-letter name,
    // which makes the 80 checked below.
    p->Fab(nullptr, glitch.text.data(), &glitch.range, 3, q.text.data(), &q.range);
    p->F9T(nullptr, r.text.data(), &r.range, 0);
    p->Faw(nullptr, r.text.data(), &r.range, 0, 'q');
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].severity, 1);
    EXPECT_EQ(reports[0].text,
              "VitalGlitch: Negative delay. New output value not scheduled. Output signal is: q");
    EXPECT_EQ(reports[0].text.size(), 80u);
    EXPECT_EQ(reports[1].severity, 2);
    EXPECT_EQ(reports[1].text, "r: Vector (array) lengths not equal. ");
    EXPECT_EQ(reports[2].severity, 2);
    EXPECT_EQ(reports[2].text, "r: Vector (array) lengths not equal. q");
}

// One path record of VitalPath01Type.
struct Path01 {
    // The age of the input's last change, not an absolute time. The selection subtracts it from
    // the path delay to get what is left to wait.
    long long change;
    long long rise, fall;
    bool cond;
};
std::vector<char> paths01(const std::vector<Path01>& ps) {
    // The extra byte gives an empty path list a real buffer address too. Bytes not written below
    // stay zero.
    std::vector<char> bytes(ps.size() * 32 + 1, 0);
    for (std::size_t i = 0; i < ps.size(); ++i) {
        char* e = bytes.data() + 32 * i;
        wr64(e, ps[i].change);
        wr64(e + 8, ps[i].rise);
        wr64(e + 16, ps[i].fall);
        e[V::PA01_Cond] = ps[i].cond;
    }
    return bytes;
}

TEST_F(VitalTiming, SelectPathDelay01) {
    // The tested transition in the table is '0' to '1', so a default result shows as 7 ns; 9 ns
    // would mean the wrong element was picked.
    long long dflt[2] = {7 * NS, 9 * NS};
    // Among paths with a true condition the youngest change wins, even if its delay is longer:
    // ages 1 and 2 with delays 6 and 1 give 6 - 1 = 5. Equal ages go to the smaller delay, 3 - 1 =
    // 2. An age equal to the delay leaves 0, but an age of 6 against a delay of 5 falls back to
    // the default 7.
    struct Case {
        const char* what;
        std::vector<Path01> paths;
        bool ignoreDefault;
        long long expect;
    } cases[] = {
        {"no path, default not ignored", {}, false, kHigh},
        {"no path, default ignored", {}, true, 7 * NS},
        {"all conditions false", {{0, 1 * NS, 1 * NS, false}}, false, kHigh},
        {"all conditions false, default", {{0, 1 * NS, 1 * NS, false}}, true, 7 * NS},
        {"equal change times: smaller delay",
         {{1 * NS, 5 * NS, 5 * NS, true}, {1 * NS, 3 * NS, 3 * NS, true}}, false, 2 * NS},
        {"older input ignored",
         {{1 * NS, 6 * NS, 6 * NS, true}, {2 * NS, 1 * NS, 1 * NS, true}}, false, 5 * NS},
        {"older input first, then newer",
         {{2 * NS, 1 * NS, 1 * NS, true}, {1 * NS, 6 * NS, 6 * NS, true}}, false, 5 * NS},
        {"remaining delay", {{2 * NS, 5 * NS, 5 * NS, true}}, false, 3 * NS},
        {"delay already passed", {{6 * NS, 5 * NS, 5 * NS, true}}, false, 7 * NS},
        {"delay just run out", {{5 * NS, 5 * NS, 5 * NS, true}}, false, 0},
        {"condition false skipped",
         {{0, 1 * NS, 1 * NS, false}, {1 * NS, 4 * NS, 4 * NS, true}}, false, 3 * NS},
    };
    Str name("Q");
    for (const Case& c : cases) {
        std::vector<char> bytes = paths01(c.paths);
        // For an empty list this is the null range 0 to -1, so the bytes must not be read.
        TarnConstraints r(0, static_cast<int>(c.paths.size()) - 1, Tarn::to);
        long long got = p->FgX(code('1'), code('0'), name.text.data(), &name.range, bytes.data(),
                               &r, reinterpret_cast<char*>(dflt), c.ignoreDefault);
        EXPECT_EQ(got, c.expect) << c.what;
    }
    // Transition direction picks the element: falling uses tr10.
    std::vector<char> bytes = paths01({{0, 5 * NS, 3 * NS, true}});
    // The bounds start at 4 on purpose: the first record belongs to the left bound, not to index
    // 0.
    TarnConstraints one(4, 4, Tarn::to);
    EXPECT_EQ(p->FgX(code('0'), code('1'), name.text.data(), &name.range, bytes.data(), &one,
                     reinterpret_cast<char*>(dflt), false),
              3 * NS);
}

TEST_F(VitalTiming, SelectPathDelayScalarAndZ) {
    // Two scalar path records of 24 bytes. Both inputs changed 1 ns ago, so the smaller delay
    // counts and 2 - 1 = 1 ns remains, not the 9 ns default. The range is descending, which must
    // not affect the result.
    std::vector<char> scalar(48, 0);
    wr64(scalar.data(), 1 * NS);
    wr64(scalar.data() + 8, 4 * NS);
    scalar[V::PA_Cond] = 1;
    wr64(scalar.data() + 24, 1 * NS);
    wr64(scalar.data() + 32, 2 * NS);
    scalar[24 + V::PA_Cond] = 1;
    TarnConstraints two(1, 0, Tarn::downto);
    Str name("Q");
    EXPECT_EQ(p->Ffx(code('1'), code('0'), name.text.data(), &name.range, scalar.data(), &two,
                     9 * NS, false),
              1 * NS);

    std::vector<char> z(64, 0);
    wr64(z.data(), 0);
    for (int i = 0; i < 6; ++i) wr64(z.data() + 8 + 8 * i, (i + 1) * NS);
    z[V::PA01Z_Cond] = 1;
    TarnConstraints one(0, 0, Tarn::to);
    // A zero default makes a wrong fallback visible as 0 instead of the expected fifth delay.
    long long dflt[6] = {};
    EXPECT_EQ(p->Fin(code('Z'), code('1'), name.text.data(), &name.range, z.data(), &one,
                     reinterpret_cast<char*>(dflt), false),
              5 * NS);  // tr1z
}

TEST_F(VitalTiming, TimingDataInit) {
    char* td = p->G4q();
    // The record is copied before it is inspected, so the checks read a stable image of the 136
    // bytes.
    std::vector<char> bytes(td, td + 136);
    EXPECT_EQ(bytes[V::TD_NotFirstFlag], 0);
    EXPECT_EQ(bytes[V::TD_RefLast], code('X'));
    EXPECT_EQ(bytes[V::TD_TestLast], code('X'));
    EXPECT_EQ(rd64(&bytes[V::TD_RefTime]), 0);
    EXPECT_EQ(rd64(&bytes[V::TD_TestTime]), 0);
    EXPECT_EQ(bytes[V::TD_HoldEn], 0);
    EXPECT_EQ(bytes[V::TD_SetupEn], 0);
    struct { int off; TarnAccessType* type; } access[] = {
        {V::TD_TestLastA, &p->VitalLogicArrayPT},
        {V::TD_TestTimeA, &p->VitalTimeArrayPT},
        {V::TD_HoldEnA, &p->VitalBoolArrayPT},
        {V::TD_SetupEnA, &p->VitalBoolArrayPT}};
    // The four array fields start as null pointers but already carry their access type. Both
    // enable arrays share one type.
    for (auto& a : access) {
        TarnAccessVar v;
        std::memcpy(static_cast<void*>(&v), &bytes[a.off], sizeof v);
        EXPECT_TRUE(v.isPointerNull());
        EXPECT_EQ(v.type(), a.type);
    }
}

// CheckInfoType bytes.
std::vector<char> checkInfo(bool violation, char kind, long long obs, long long exp,
                            long long det, char state) {
    // Builds the 40-byte record that FwQ reads and FAd fills. Padding is left zero.
    std::vector<char> ci(40, 0);
    ci[V::CI_Violation] = violation;
    ci[V::CI_CheckKind] = kind;
    wr64(&ci[V::CI_ObsTime], obs);
    wr64(&ci[V::CI_ExpTime], exp);
    wr64(&ci[V::CI_DetTime], det);
    ci[V::CI_State] = state;
    return ci;
}

TEST_F(VitalTiming, ReportViolationTexts) {
    Str test("D"), ref("CLK"), none(""), hdr("U1");
    // The state is printed as a four-character column, "High", " Low" or "  X ", which explains
    // the uneven blanks in the expected texts. The pulse-width and period rows pass an empty
    // reference name and expect no "WITH RESPECT TO" part.
    struct Case {
        char kind, state;
        const Str* ref;
        const char* expect;
    } cases[] = {
        {0, code('1'), &ref,
         "U1 SETUP High VIOLATION ON D WITH RESPECT TO CLK;\n"
         "  Expected := 2 ns; Observed := 1 ns; At : 11.5 ns"},
        {1, code('0'), &ref,
         "U1 HOLD  Low VIOLATION ON D WITH RESPECT TO CLK;\n"
         "  Expected := 2 ns; Observed := 1 ns; At : 11.5 ns"},
        {2, code('X'), &ref,
         "U1 RECOVERY   X  VIOLATION ON D WITH RESPECT TO CLK;\n"
         "  Expected := 2 ns; Observed := 1 ns; At : 11.5 ns"},
        {3, code('1'), &ref,
         "U1 REMOVAL High VIOLATION ON D WITH RESPECT TO CLK;\n"
         "  Expected := 2 ns; Observed := 1 ns; At : 11.5 ns"},
        {4, code('1'), &none,
         "U1 PULSE WIDTH High VIOLATION ON D;\n"
         "  Expected := 2 ns; Observed := 1 ns; At : 11.5 ns"},
        {5, code('0'), &none,
         "U1 PERIOD  Low VIOLATION ON D;\n"
         "  Expected := 2 ns; Observed := 1 ns; At : 11.5 ns"},
    };
    for (const Case& c : cases) {
        reports.clear();
        std::vector<char> ci = checkInfo(true, c.kind, 1 * NS, 2 * NS, 11500000, c.state);
        p->FwQ(nullptr, test.text.data(), &test.range, c.ref->text.data(), &c.ref->range,
               hdr.text.data(), &hdr.range, ci.data(), 1);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].severity, 1);
        EXPECT_EQ(reports[0].text, c.expect);
    }
    reports.clear();
    // With the violation flag clear the same call must stay silent, although observed 1 ns is
    // below expected 2 ns: the flag decides, not the times.
    std::vector<char> ci = checkInfo(false, 0, 1 * NS, 2 * NS, 0, code('1'));
    p->FwQ(nullptr, test.text.data(), &test.range, ref.text.data(), &ref.range, hdr.text.data(),
           &hdr.range, ci.data(), 1);
    EXPECT_TRUE(reports.empty());
}

// One setup/hold decision and its correction for the internal delays, per test level.
TEST_F(VitalTiming, InternalTimingCheckDecisionAndCorrection) {
    // A reference edge is judged as setup, with observed time refTime - testTime; a data event as
    // hold, with testTime - refTime. A hold is named for the level before the change, so rising
    // data uses the low limit. With testDelay 3, a hold seen as 11 - 10 = 1 becomes a setup: the
    // data really changed at 11 - 3 = 8, so 10 - 8 = 2 is observed against 6 + 3 = 9.
    struct Case {
        const char* what;
        char test;                       // test signal value
        long long testDelay, refDelay;   // ns
        long long sh, sl, hh, hl;        // ns
        long long refTime, testTime;     // ns
        bool refEdge, testEvent, msgOn;
        bool violation;
        char kind, state;                // expected CheckKind and State ('-': not checked)
        long long obs, exp, det;         // ns, checked on a violation (det only with msgOn)
        char setupEn, holdEn;            // after the call (both 1 before)
    } cases[] = {
        {"setup, low data", '0', 0, 0, 9, 3, 1, 9, 10, 8, true, false, true,
         true, 0, '0', 2, 3, 10, 0, 1},
        {"setup, X data: larger limits", 'X', 0, 0, 2, 4, 1, 3, 10, 7, true, false, true,
         true, 0, 'X', 3, 4, 10, 0, 1},
        {"setup met with zero hold limit", '1', 0, 0, 5, 0, 0, 0, 10, 10, true, false, true,
         false, '-', '-', 0, 0, 0, 0, 1},
        {"hold, rising data is a low-level hold", '1', 0, 0, 5, 0, 0, 2, 10, 11, false, true,
         true, true, 1, '0', 1, 2, 11, 1, 0},
        {"hold, X data", 'X', 0, 0, 0, 0, 1, 3, 10, 12, false, true, true,
         true, 1, 'X', 2, 3, 12, 1, 0},
        {"hold met keeps the hold check armed", '0', 0, 0, 0, 0, 1, 0, 10, 12, false, true,
         true, false, '-', '-', 0, 0, 0, 1, 1},
        {"test delay: hold reported as setup", 'L', 3, 0, 6, 4, 2, 0, 10, 11, false, true,
         true, true, 0, '1', 2, 9, 10, 1, 0},
        {"same violation without message: no correction", 'L', 3, 0, 6, 4, 2, 0, 10, 11,
         false, true, false, true, 1, '1', 1, 2, -1, 1, 0},
        {"ref delay: X setup reported as hold", 'X', 0, 2, 3, 3, 1, 2, 10, 9, true, false,
         true, true, 1, 'X', 1, 4, 9, 0, 1},
        {"ref delay: high setup reported as low hold", 'H', 0, 2, 3, 3, 1, 2, 10, 9, true,
         false, true, true, 1, '0', 1, 4, 9, 0, 1},
        {"neither edge nor event", '1', 0, 0, 9, 9, 9, 9, 10, 10, false, false, true,
         false, '-', '-', 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record starts with the opposite violation flag and values no row expects, so a field
        // the call fails to write shows up. The row without a message relies on it too: its
        // detection time stays at -1 ns.
        std::vector<char> ci = checkInfo(!c.violation, 5, -1, -1, -1 * NS, code('0'));
        char setupEn = 1, holdEn = 1;
        p->FAd(nullptr, code(c.test), code('1'), c.testDelay * NS, c.refDelay * NS, c.sh * NS,
               c.sl * NS, c.hh * NS, c.hl * NS, c.refTime * NS, c.refEdge, c.testTime * NS,
               c.testEvent, setupEn, holdEn, ci.data(), c.msgOn);
        EXPECT_EQ(ci[V::CI_Violation], c.violation);
        EXPECT_EQ(setupEn, c.setupEn);
        EXPECT_EQ(holdEn, c.holdEn);
        // Without a violation the other fields have no agreed content, hence the '-' entries in
        // those rows.
        if (!c.violation) continue;
        EXPECT_EQ(ci[V::CI_CheckKind], c.kind);
        EXPECT_EQ(ci[V::CI_State], code(c.state));
        EXPECT_EQ(rd64(&ci[V::CI_ObsTime]), c.obs * NS);
        EXPECT_EQ(rd64(&ci[V::CI_ExpTime]), c.exp * NS);
        EXPECT_EQ(rd64(&ci[V::CI_DetTime]), c.det * NS);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(VitalTiming, ReportGlitchTexts) {
    Str routine("VitalGlitch"), port("DOA(0)");
    // A false array flag leaves out the index, so the port name stands alone. The next call passes
    // 3 and true and gets "(3)" appended. Its preempted time of 26 ns lies after the new 25.5 ns
    // and is worded as negative, whereas the equal times here are worded as future.
    p->FjU(nullptr, routine.text.data(), &routine.range, port.text.data(), &port.range, 25 * NS,
           code('1'), 25 * NS, code('0'), 0, false, 1);
    p->FjU(nullptr, routine.text.data(), &routine.range, port.text.data(), &port.range, 26 * NS,
           code('Z'), 25500000, code('X'), 3, true, 2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].severity, 1);
    EXPECT_EQ(reports[0].text,
              "VitalGlitch: GLITCH Detected on port DOA(0) ; Preempted Future Value := 1 @ 25 "
              "ns; Newly Scheduled Value := 0 @ 25 ns;");
    EXPECT_EQ(reports[1].severity, 2);
    EXPECT_EQ(reports[1].text,
              "VitalGlitch: GLITCH Detected on port DOA(0)(3); Negative Preempted Value := Z @ "
              "26 ns; Newly Scheduled Value := X @ 25.5 ns;");
}

TEST_F(VitalTiming, ReportSkewViolationTexts) {
    Str s1("S1"), s2("S2"), none(""), hdr("H");
    // The second name is the signal in violation and the first the one it is measured against; an
    // empty first name drops that clause. In the call below, 1 selects out of phase and the final
    // false turns the text into a possible violation.
    p->FUH(nullptr, s1.text.data(), &s1.range, s2.text.data(), &s2.range, 2 * NS, 12 * NS,
           hdr.text.data(), &hdr.range, 1, 0, true);
    p->FUH(nullptr, none.text.data(), &none.range, s2.text.data(), &s2.range, 2 * NS, 12 * NS,
           hdr.text.data(), &hdr.range, 2, 1, false);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].text,
              "H IN PHASE SKEW VIOLATION ON S2 WITH RESPECT TO S1;\n At : 12 ns; Skew Limit : 2 "
              "ns");
    EXPECT_EQ(reports[1].severity, 2);
    EXPECT_EQ(reports[1].text,
              "H POSSIBLE OUT OF PHASE SKEW VIOLATION ON S2;\n At : 12 ns; Skew Limit : 2 ns");
}

}  // namespace
