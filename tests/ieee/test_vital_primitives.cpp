// VITAL_Primitives: the package tables, messages, value functions, schedule algebra,
// edges, output schedules and the truth-table engine.
#include <algorithm>

#include "tests/ieee/test_vital_primitives_fixture.h"

namespace vp_test {
namespace {

class VitalPrimitives : public ::testing::Test {
protected:
    void SetUp() override {
        bench();
        // Drops whatever bench() has reported, so that a test expecting an empty report sees only
        // its own output.
        takeReports();
    }
};

// The position of a character here is the code of that edge symbol, so '/' is 5 and 'V' is 11.
// edgeChar() and edgeCode() convert in the two directions; the order must match the package's edge
// type.
constexpr const char* kEdges = "UX01\\/FRfrxV";
char edgeChar(int e) { return kEdges[e]; }
char edgeCode(char c) { return static_cast<char>(std::string(kEdges).find(c)); }
// Table symbols work the same way: '/' is 0, 'X' is 16 and 'S' is 22. The 23 symbols fix the row
// width of the state tables, and those from 'X' to 'Z' form the six-symbol subrange of truth
// tables.
constexpr const char* kSymbols = "/\\PNrfpnRF^vEAD*X01-BZS";
int sym(char c) { return static_cast<int>(std::string(kSymbols).find(c)); }

TEST_F(VitalPrimitives, LookupTables) {
    Ieee_vital_primitives* p = vp();
    struct Edge { char prev, cur, edge; };
    for (Edge e : {Edge{'0', '1', '/'}, {'1', '0', '\\'}, {'U', 'U', 'U'}, {'Z', 'Z', 'X'},
                   {'Z', 'W', 'x'}, {'W', 'Z', 'x'}, {'0', 'H', '/'}, {'U', '1', 'R'},
                   {'L', 'X', 'r'}, {'H', '-', 'f'}})
        EXPECT_EQ(edgeChar(p->logictoedge.value[code(e.prev) * 9 + code(e.cur)]), e.edge)
            << e.prev << e.cur;
    auto stm = [&](char pv, char cv, char s) {
        // Values here are only 'X', '0' and '1', with codes 1 to 3, hence the - 1. For '0', '1'
        // and '/' the index is ((2 - 1) * 3 + 3 - 1) * 23 + 0 = 115.
        return p->statetablematch.value[((code(pv) - 1) * 3 + code(cv) - 1) * 23 + sym(s)];
    };
    EXPECT_EQ(stm('X', 'X', 'S'), 0);
    EXPECT_EQ(stm('X', 'X', 'B'), 0);
    EXPECT_EQ(stm('0', '0', 'S'), 1);
    EXPECT_EQ(stm('1', '1', 'B'), 1);
    EXPECT_EQ(stm('0', '1', '/'), 1);
    EXPECT_EQ(stm('1', '0', '/'), 0);
    // Truth-table symbols start at 'X', which is 16, so that is subtracted. For '1' and '-' the
    // index is (3 - 1) * 6 + 19 - 16 = 15.
    auto ttm = [&](char v, char s) { return p->truthtablematch.value[(code(v) - 1) * 6 + sym(s) - 16]; };
    EXPECT_EQ(ttm('X', 'B'), 0);
    EXPECT_EQ(ttm('0', 'B'), 1);
    EXPECT_EQ(ttm('1', '-'), 1);
    EXPECT_EQ(ttm('X', 'X'), 1);
    // The enable chooses the row and the data the column. An active-low enable passes the data at
    // 'L' and gives 'Z' at 'H'.
    auto bufif0 = [&](char e, char d) { return lit(p->bufif0_table.value[code(e) * 9 + code(d)]); };
    EXPECT_EQ(bufif0('L', 'H'), '1');
    EXPECT_EQ(bufif0('H', '0'), 'Z');
    EXPECT_EQ(bufif0('U', '1'), 'U');
    EXPECT_EQ(bufif0('X', 'U'), 'X');
    EXPECT_EQ(lit(p->invif1_table.value[code('1') * 9 + code('L')]), '1');
    // Offset 5 in the subrange is 'Z', the one symbol refused as a truth-table input.
    for (int s = 0; s < 6; ++s) EXPECT_EQ(p->validtruthtableinput.value[s], s == 5 ? 0 : 1);
    // The state-table arrays cover the full symbol list, so sym() is used without the offset of
    // 16.
    EXPECT_EQ(p->validstatetablestate.value[sym('S')], 0);
    EXPECT_EQ(p->validstatetablestate.value[sym('B')], 1);
    EXPECT_EQ(p->validstatetableinput.value[sym('Z')], 0);
    EXPECT_EQ(p->vitalerrorseverity.value[Ieee_vital_primitives::ErrTabWidSml], TARN_ERROR);
    for (char e : {Ieee_vital_primitives::ErrTabWidLrg, Ieee_vital_primitives::ErrTabResSml,
                   Ieee_vital_primitives::ErrTabResLrg, Ieee_vital_primitives::ErrNegDel})
        EXPECT_EQ(p->vitalerrorseverity.value[static_cast<int>(e)], TARN_WARNING);
    EXPECT_EQ(p->msgtabressml.toString().str(), "Result of Truth/State table has too many elements.");
    EXPECT_EQ(p->msgtabreslrg.toString().str(), "Result of Truth/State table has too few elements.");
    EXPECT_EQ(p->msgnegdel.length(), 66);
    EXPECT_EQ(p->msgvctlng.length(), 34);
    // One schedule is five 8-byte times, 40 bytes, so an array of two takes 80.
    EXPECT_EQ(p->SchedArray2.size(), 80);
    // Two 8-byte times come first, then the one-byte values at 16 and 17, and padding brings the
    // size to 24. CurrentValueAndSame builds its records by hand with this layout.
    EXPECT_EQ(p->GlitchDataType.size(), 24);
    EXPECT_EQ(p->GlitchDataType.fieldOffset(2), 16);
    EXPECT_EQ(p->GlitchDataType.fieldOffset(3), 17);
    // The fields are inp0, inp1, InpX and then the two glitch times. HIGH stands for a change that
    // is not coming, and 0 lies in the past.
    EXPECT_EQ(rd(p->defschedtype.value), (Sched{HIGH, HIGH, 0, 0, 0}));
    EXPECT_EQ(rd(p->defschedand.value), (Sched{HIGH, 0, 0, HIGH, 0}));
    EXPECT_EQ(p->primglitchmode.value[0], 2);
    EXPECT_EQ(edgeChar(p->initialedge.value[static_cast<int>(code('L'))]), 'F');
    EXPECT_EQ(lit(p->statetableoutmap.value[sym('S')]), 'W');
    EXPECT_EQ(lit(p->truthtableoutmap.value[sym('B') - 16]), '-');
}

TEST_F(VitalPrimitives, MessagesAndErrors) {
    Ieee_vital_primitives* p = vp();
    TarnConstraints r;
    // An id without a message of its own gets the fallback text. Its range is returned through r
    // as 1 to 22, matching the 22 characters.
    char* m = p->FnP(&r, 9);
    EXPECT_EQ(std::string(m, 22), "Unknown error message.");
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 22);
    EXPECT_EQ(r.dir, 1);

    TarnConstraints rr(1, 7, 1), ir(1, 3, 1);
    struct Case {
        int kind;
        char id;
        const char* expect;
    };
    // The kind chooses the form of the error call: the message alone, with a string appended, or
    // with a single character appended.
    for (Case c : {Case{0, Ieee_vital_primitives::ErrTabWidSml,
                        "** Error: Routine: Width of the Truth/State table is too small.\n"},
                   {1, Ieee_vital_primitives::ErrNegDel,
                    "** Warning: Routine: Negative delay. New output value not scheduled. "
                    "Output signal is: abc\n"},
                   {2, Ieee_vital_primitives::ErrInpSym,
                    "** Error: Routine: Illegal symbol in the input portion of a Truth/State "
                    "table.Z\n"}}) {
        if (c.kind == 0) p->FpG(nullptr, "Routine", &rr, c.id);
        if (c.kind == 1) p->FpZ(nullptr, "Routine", &rr, c.id, "abc", &ir);
        if (c.kind == 2) p->Fqi(nullptr, "Routine", &rr, c.id, 'Z');
        std::string got = takeReports();
        // Only the first line is compared; the text after the first newline is left out of the
        // check.
        EXPECT_EQ(got.substr(0, got.find('\n') + 1), c.expect);
    }
}

TEST_F(VitalPrimitives, GlitchMinTimeAndReportGlitch) {
    Ieee_vital_primitives* p = vp();
    long long t = advance(10 * NS);
    // Times before NOW are discarded and the smaller of the rest is returned, or 0 if none is
    // left. NOW itself still counts, as the second case shows.
    EXPECT_EQ(p->Fkt(t - 3, t - 1), 0);
    EXPECT_EQ(p->Fkt(t - 3, t), t);
    EXPECT_EQ(p->Fkt(t + 5, t + 2), t + 2);
    EXPECT_EQ(p->Fkt(t + 5, t - 2), t + 5);
    EXPECT_EQ(p->Fkb(4, 7), 7);
    EXPECT_EQ(p->FjF(4, 7), 4);

    TarnConstraints rr(1, 4, 1), nr(1, 1, 1);
    // The preempted value was due at 12 ns, after the new one at 11 ns, and nothing is reported.
    // The next calls show that an earlier or equal preempted time is reported.
    p->FqR(nullptr, "Prim", &rr, "q", &nr, 12 * NS, code('1'), 11 * NS, code('0'), 0, 0, 1);
    EXPECT_EQ(takeReports(), "");
    p->FqR(nullptr, "Prim", &rr, "q", &nr, 10 * NS, code('1'), 12500000, code('0'), 0, 0, 1);
    std::string got = takeReports();
    EXPECT_EQ(got.substr(0, got.find('\n')),
              "** Warning: Prim: GLITCH Detected on port q ; Preempted Future Value := 1 @ 10 ns; "
              "Newly Scheduled Value := 0 @ 12.5 ns;");
    // The last three arguments are the index, the flag that makes the port print as q(7), and the
    // severity, where 2 gives an error and 1 a warning.
    p->FqR(nullptr, "Prim", &rr, "q", &nr, 10 * NS, code('Z'), 10 * NS, code('H'), 7, 1, 2);
    got = takeReports();
    EXPECT_EQ(got.substr(0, got.find('\n')),
              "** Error: Prim: GLITCH Detected on port q(7); Preempted Future Value := Z @ 10 ns; "
              "Newly Scheduled Value := H @ 10 ns;");
}

TEST_F(VitalPrimitives, GateFunctions) {
    Ieee_vital_primitives* p = vp();
    using Fn = int (Ieee_vital_primitives::*)(const char*, const TarnConstraints*, const char*);
    struct Case {
        Fn f;
        const char* data;
        char expect;
    };
    // With no inputs a gate gives its operator's neutral value, inverted for the negated gates. A
    // deciding input beats an unknown one: "U0" in G1e gives '1', because the '0' alone settles a
    // NAND.
    for (Case c : {Case{&Ieee_vital_primitives::GQ, "", '1'}, {&Ieee_vital_primitives::GY, "", '0'},
                   {&Ieee_vital_primitives::G16, "", '0'}, {&Ieee_vital_primitives::G1e, "", '0'},
                   {&Ieee_vital_primitives::G1n, "", '1'}, {&Ieee_vital_primitives::G1w, "", '1'},
                   {&Ieee_vital_primitives::GQ, "1HL", '0'}, {&Ieee_vital_primitives::G16, "111", '1'},
                   {&Ieee_vital_primitives::GY, "0Z", 'X'}, {&Ieee_vital_primitives::G1e, "U0", '1'},
                   {&Ieee_vital_primitives::G1w, "1H", '1'}, {&Ieee_vital_primitives::G1n, "0L", '1'}}) {
        std::string d = codes(c.data);
        // An empty string yields the range 0 to -1, a null range, so the same line serves the
        // cases without inputs.
        TarnConstraints r(0, static_cast<int>(d.size()) - 1, 1);
        EXPECT_EQ(lit((p->*c.f)(d.data(), &r, defMap())), c.expect) << c.data;
    }
    // A result map is indexed by the codes of U, X, 0 and 1. This one swaps the last two, so the
    // NAND of two '1's, normally '0', comes out as '1'.
    const char inverted[4] = {code('U'), code('X'), code('1'), code('0')};
    EXPECT_EQ(lit(p->G3k(code('1'), code('1'), inverted)), '1');
    EXPECT_EQ(lit(p->G3G(code('1'), code('0'), defMap())), '0');
    EXPECT_EQ(lit(p->G4v(code('1'), code('H'), code('1'), defMap())), '0');
    EXPECT_EQ(lit(p->G4U(code('1'), code('1'), code('1'), defMap())), '0');
    EXPECT_EQ(lit(p->G58(code('1'), code('1'), code('1'), code('U'), defMap())), 'U');
    EXPECT_EQ(lit(p->G65(code('0'), code('0'), code('L'), code('0'), defMap())), '1');
    EXPECT_EQ(lit(p->G5C(code('1'), code('1'), code('1'), code('0'), defMap())), '1');
    EXPECT_EQ(lit(p->Gcf(code('H'), defMap())), '1');
    EXPECT_EQ(lit(p->Gcf(code('Z'), defMap())), 'X');
    EXPECT_EQ(lit(p->GdL(code('L'), defMap())), '1');
    // The Z map lets 'Z' through, while the default map used above turns it into 'X'. 'W' becomes
    // 'X' under both.
    EXPECT_EQ(lit(p->GcK(code('Z'), defZMap())), 'Z');
    EXPECT_EQ(lit(p->GcK(code('W'), defZMap())), 'X');
    // These gates take data first and enable second, the reverse of the index order in
    // bufif0_table. The same inputs 'H' and 'L' drive '1' with an active-low enable and give 'Z'
    // with an active-high one.
    EXPECT_EQ(lit(p->Gcs(code('H'), code('L'), defZMap())), '1');
    EXPECT_EQ(lit(p->GcC(code('H'), code('L'), defZMap())), 'Z');
    EXPECT_EQ(lit(p->GdW(code('H'), code('0'), defZMap())), '0');
    EXPECT_EQ(lit(p->Ge6(code('0'), code('H'), defZMap())), '1');
    EXPECT_EQ(lit(p->Ge6(code('0'), code('W'), defZMap())), 'X');
}

// The scalar gates of two to four inputs on every combination of the nine values, against
// the IEEE 1164 rules written out here, with the default map and a map that moves every
// value (applied once, to the final value).
TEST_F(VitalPrimitives, ScalarGatesOnEveryInputCombination) {
    Ieee_vital_primitives* p = vp();
    using P = Ieee_vital_primitives;
    enum Op { And, Or, Xor };
    // The order of the tests is the rule: a deciding value wins over everything, then 'U' wins
    // over the other unknowns. XOR has no deciding value, so it looks for unknowns first and then
    // counts the ones for parity.
    auto reference = [](Op op, bool invert, const std::string& in) {
        auto any = [&](const char* set) { return in.find_first_of(set) != std::string::npos; };
        char v;
        if (op == And)
            v = any("0L") ? '0' : any("U") ? 'U' : any("XZW-") ? 'X' : '1';
        else if (op == Or)
            v = any("1H") ? '1' : any("U") ? 'U' : any("XZW-") ? 'X' : '0';
        else if (any("U"))
            v = 'U';
        else if (any("XZW-"))
            v = 'X';
        else
            v = std::count_if(in.begin(), in.end(), [](char c) { return c == '1' || c == 'H'; }) % 2
                    ? '1'
                    : '0';
        // Inversion touches only '0' and '1'; 'U' and 'X' stay as they are.
        if (invert && (v == '0' || v == '1')) v = v == '0' ? '1' : '0';
        return v;
    };
    struct Gate {
        const char* name;
        Op op;
        bool invert;
        // There is one member pointer for each input count, and the argument lists differ, so
        // call() below picks the pointer by n.
        int (P::*f2)(char, char, const char*);
        int (P::*f3)(char, char, char, const char*);
        int (P::*f4)(char, char, char, char, const char*);
    } gates[] = {
        {"AND", And, false, &P::G2Q, &P::G3T, &P::G58},
        {"OR", Or, false, &P::G30, &P::G45, &P::G5n},
        {"XOR", Xor, false, &P::G3a, &P::G4h, &P::G5C},
        {"NAND", And, true, &P::G3k, &P::G4v, &P::G5R},
        {"NOR", Or, true, &P::G3w, &P::G4H, &P::G65},
        {"XNOR", Xor, true, &P::G3G, &P::G4U, &P::G6j},
    };
    const std::string values = "UX01ZWLH-";
    // None of the four results maps to itself, so a gate that skipped the map would fail. The NAND
    // of two '1's is '0' and must come out as 'H'.
    const char moved[4] = {code('W'), code('-'), code('H'), code('L')};  // for U X 0 1
    auto mapped = [&](char v) { return lit(moved[std::string("UX01").find(v)]); };
    int checked = 0;
    for (const Gate& g : gates) {
        for (int n = 2; n <= 4; ++n) {
            int combos = 1;
            for (int k = 0; k < n; ++k) combos *= 9;
            for (int m = 0; m < combos; ++m) {
                std::string in;
                // The base-9 digits of m, lowest first, select the inputs. For n = 2, m = 21 gives
                // digits 3 and 2, so the inputs are "10".
                for (int k = 0, r = m; k < n; ++k, r /= 9) in += values[r % 9];
                const char a = code(in[0]), b = code(in[1]);
                // The zeros only fill unused inputs; call() does not pass them to the gate.
                const char c = n > 2 ? code(in[2]) : 0, d = n > 3 ? code(in[3]) : 0;
                auto call = [&](const char* map) {
                    if (n == 2) return lit((p->*g.f2)(a, b, map));
                    if (n == 3) return lit((p->*g.f3)(a, b, c, map));
                    return lit((p->*g.f4)(a, b, c, d, map));
                };
                const char want = reference(g.op, g.invert, in);
                ASSERT_EQ(call(defMap()), want) << g.name << n << " " << in;
                ASSERT_EQ(call(moved), mapped(want)) << g.name << n << " " << in << " mapped";
                ++checked;
            }
        }
    }
    // Guards against loops that silently check too little: six gates with 7371 combinations each
    // make 44226.
    EXPECT_EQ(checked, 6 * (81 + 729 + 6561));
}

TEST_F(VitalPrimitives, Multiplexers) {
    Ieee_vital_primitives* p = vp();
    // The order is the input for select '1', the input for select '0', then the select. If the
    // select is unknown but both inputs agree, their common value still comes out.
    EXPECT_EQ(lit(p->Gfa(code('1'), code('H'), code('Z'), defMap())), '1');
    EXPECT_EQ(lit(p->Gfa(code('0'), code('1'), code('Z'), defMap())), 'X');
    EXPECT_EQ(lit(p->Gfa(code('U'), code('U'), code('Z'), defMap())), 'U');
    EXPECT_EQ(lit(p->Gfa(code('1'), code('0'), code('L'), defMap())), '0');
    // Data(3) first.
    struct Mux4 { const char* data; const char* sel; char expect; };
    // An unknown select bit leaves several candidates, and the result is known only if they agree.
    // With "-1" the candidates are Data(3) and Data(1), so "1010" gives '1' and "1000" gives 'X'.
    for (Mux4 c : {Mux4{"1010", "-1", '1'}, {"1000", "-1", 'X'}, {"0010", "LH", '1'},
                   {"0100", "10", '1'}, {"1000", "11", '1'}, {"0001", "00", '1'},
                   {"1111", "XX", '1'}, {"1110", "XX", 'X'}, {"HLLL", "1X", 'X'}}) {
        std::string d = codes(c.data), s = codes(c.sel);
        EXPECT_EQ(lit(p->Gfn(d.data(), s.data(), defMap())), c.expect) << c.data << " " << c.sel;
    }
    // Select "X00" means input 4 or input 0. Both are '1' here; clearing Data(0) next makes the
    // result 'X'.
    std::string d8 = codes("00010001"), s8 = codes("X00");
    EXPECT_EQ(lit(p->GfA(d8.data(), s8.data(), defMap())), '1');
    d8 = codes("00010000");
    EXPECT_EQ(lit(p->GfA(d8.data(), s8.data(), defMap())), 'X');
    s8 = codes("100");
    EXPECT_EQ(lit(p->GfA(d8.data(), s8.data(), defMap())), '1');

    auto mux = [&](const char* data, const char* sel, const char* map) {
        std::string d = codes(data), s = codes(sel);
        // Both ranges descend to 0, so the leftmost character is the highest index. An empty
        // select string becomes -1 downto 0, a null range.
        TarnConstraints dr(static_cast<int>(d.size()) - 1, 0, -1), sr(static_cast<int>(s.size()) - 1, 0, -1);
        return lit(p->GeY(d.data(), &dr, s.data(), &sr, map));
    };
    // Shows that the 'X' for a missing input goes through the result map as well and is not
    // returned directly.
    const char mapXto0[4] = {code('U'), code('0'), code('0'), code('1')};
    EXPECT_EQ(mux("111", "11", defMap()), 'X');   // input 3 is missing
    EXPECT_EQ(mux("111", "11", mapXto0), '0');
    EXPECT_EQ(mux("011", "10", defMap()), '0');
    EXPECT_EQ(mux("100000", "11", defMap()), '0');  // leftmost two ignored
    EXPECT_EQ(mux("010000", "11", defMap()), '0');
    EXPECT_EQ(mux("001000", "11", defMap()), '1');
    // Without select bits the result is 'X', even though there is just one input.
    EXPECT_EQ(mux("1", "", defMap()), 'X');
    EXPECT_EQ(mux("0000000000000010", "0001", defMap()), '1');
    EXPECT_EQ(mux("1000000000000000", "1111", defMap()), '1');
    // Select "X111" can mean input 15 or input 7, and both are '1'. In the next case input 7 is
    // '0', so the result is unknown.
    EXPECT_EQ(mux("1000000010000000", "X111", defMap()), '1');
    EXPECT_EQ(mux("1000000000000000", "X111", defMap()), 'X');
}

TEST_F(VitalPrimitives, Decoders) {
    Ieee_vital_primitives* p = vp();
    auto dec4 = [&](const char* data, char en) {
        std::string d = codes(data);
        return str(p->Gha(d.data(), code(en), defMap()), 4);
    };
    EXPECT_EQ(dec4("01", '0'), "0000");
    EXPECT_EQ(dec4("11", 'L'), "0000");
    EXPECT_EQ(dec4("01", 'X'), "00X0");  // Result(3) first: Result(1) is 'X'
    // An unknown data bit marks each output it could select: "X1" may be 3 or 1, so these two
    // become 'X' and the others stay '0'.
    EXPECT_EQ(dec4("X1", '1'), "X0X0");
    EXPECT_EQ(dec4("10", 'H'), "0100");
    EXPECT_EQ(str(p->Gh0(code('U'), code('1'), defMap()), 2), "UU");
    EXPECT_EQ(str(p->Gh0(code('0'), code('1'), defMap()), 2), "01");
    std::string d3 = codes("110");
    EXPECT_EQ(str(p->Ghk(d3.data(), code('1'), defMap()), 8), "01000000");
    // The map applies to each element of the result, so the selected output becomes '0' and the
    // other seven become '1'.
    const char inv[4] = {code('U'), code('X'), code('1'), code('0')};
    EXPECT_EQ(str(p->Ghk(d3.data(), code('1'), inv), 8), "10111111");

    TarnConstraints rr;
    std::string d = codes("1010");
    TarnConstraints dr(3, 0, -1);
    char* r = p->GgQ(&rr, d.data(), &dr, code('1'), defMap());
    ASSERT_EQ(rr.length(), 16);
    std::string want(16, '0');
    // "1010" is 10, and Result(15) comes first, so Result(10) sits at position 15 - 10 = 5.
    want[15 - 10] = '1';
    EXPECT_EQ(str(r, 16), want);
    // Null data gives a single 'X' with range 0 to 0, not an empty result.
    TarnConstraints er(0, -1, 1);
    r = p->GgQ(&rr, d.data(), &er, code('1'), defMap());
    EXPECT_EQ(str(r, rr.length()), "X");
    EXPECT_EQ(rr.left, 0);
    EXPECT_EQ(rr.right, 0);
    TarnConstraints r2(1, 0, -1);
    r = p->GgQ(&rr, d.data(), &r2, code('1'), defMap());
    EXPECT_EQ(str(r, rr.length()), "0100");  // Data "10" selects Result(2)
    EXPECT_EQ(rr.left, 3);
}

// Schedules relative to NOW = t.
class Schedules : public VitalPrimitives {
protected:
    void SetUp() override {
        VitalPrimitives::SetUp();
        // Time moves forward so that NOW is above zero; the tests need valid times before it, such
        // as t - 2 ns. The base set-up has to run first, since it builds the bench.
        t = advance(5 * NS);
    }
    long long t = 0;
    // Arguments are offsets from NOW. HIGH is kept unshifted, since it is a marker and not a time.
    // An offset of 0 means NOW, while 0 - t produces the absolute time 0.
    Sched at(long long a, long long b, long long c, long long d, long long e) {
        auto f = [&](long long x) { return x == HIGH ? HIGH : t + x; };
        return {f(a), f(b), f(c), f(d), f(e)};
    }
    // Writes a schedule in the 40-byte form that the package functions take.
    char* bytes(const Sched& s) {
        char* p = TarnMemPool::getTransientMemory(40);
        wr(p, s);
        return p;
    }
};

TEST_F(Schedules, BasicOperators) {
    Ieee_vital_primitives* p = vp();
    Sched a = at(5 * NS, 15 * NS, 15 * NS, 5 * NS, 15 * NS);
    Sched b = at(10 * NS, 7 * NS, 10 * NS, 10 * NS, 7 * NS);
    char* pa = bytes(a);
    char* pb = bytes(b);
    // F14y acts as AND: a '0' needs only the earlier input, so inp0 is min(5, 10) = 5, while a '1'
    // needs both, so inp1 is max(15, 7) = 15. F15m, the OR, swaps the two rules.
    EXPECT_EQ(rd(p->F14y(pa, pb)), at(5 * NS, 15 * NS, 10 * NS, 5 * NS, 15 * NS));
    EXPECT_EQ(rd(p->F15m(pa, pb)), at(10 * NS, 7 * NS, 10 * NS, 10 * NS, 7 * NS));
    // InpX follows the same rule as Fkt: a past time is dropped in favour of a future one, and two
    // past times give 0.
    Sched x1{0, 0, t - 2 * NS, 0, 0}, x2{0, 0, t + 3 * NS, 0, 0}, x3{0, 0, t - 1 * NS, 0, 0};
    EXPECT_EQ(rd(p->F14y(bytes(x1), bytes(x2))).InpX, t + 3 * NS);
    EXPECT_EQ(rd(p->F14y(bytes(x1), bytes(x3))).InpX, 0);
    // F144 is the inversion. Applied twice it restores the schedule, and applied to the AND and OR
    // results it must reproduce the NAND and NOR forms.
    EXPECT_EQ(rd(p->F144(p->F144(pa))), a);
    EXPECT_EQ(rd(p->F16a(pa, pb)), rd(p->F144(p->F14y(pa, pb))));
    EXPECT_EQ(rd(p->F16Z(pa, pb)), rd(p->F144(p->F15m(pa, pb))));
}

TEST_F(Schedules, ExclusiveOrArraysMatchFixedForms) {
    Ieee_vital_primitives* p = vp();
    Sched s[6] = {at(1 * NS, HIGH, 1 * NS, 1 * NS, 0), at(HIGH, 2 * NS, 2 * NS, 0, 2 * NS),
                  at(3 * NS, HIGH, 3 * NS, 3 * NS, 0), at(HIGH, 4 * NS, 4 * NS, 0, 4 * NS),
                  at(HIGH, 6 * NS, 6 * NS, 0, 6 * NS), at(5 * NS, HIGH, 5 * NS, 5 * NS, 0)};
    char b[120], i[120];
    for (int k = 0; k < 3; ++k) {
        // Each input has two schedules, kept at the same index of b and i: the even entries of s
        // go to b and the odd ones to i.
        wr(b + 40 * k, s[2 * k]);
        wr(i + 40 * k, s[2 * k + 1]);
    }
    TarnConstraints r3(1, 3, 1), r2(1, 2, 1);
    Sched x3 = rd(p->F1b3(b, i, b + 40, i + 40, b + 80, i + 80));
    EXPECT_EQ(rd(p->F1dH(b, &r3, i, &r3)), x3);
    // The shorter range over the same buffers takes just the first two inputs, so no separate data
    // is needed.
    EXPECT_EQ(rd(p->F1dH(b, &r2, i, &r2)), rd(p->F17S(b, i, b + 40, i + 40)));
    EXPECT_EQ(rd(p->F1eQ(b, &r3, i, &r3)), rd(p->F1bD(b, i, b + 40, i + 40, b + 80, i + 80)));
    EXPECT_EQ(rd(p->F1eQ(b, &r2, i, &r2)), rd(p->F19r(b, i, b + 40, i + 40)));
    // XOR and XNOR must differ on this data; otherwise the equalities above could hold even with
    // the two mixed up.
    EXPECT_FALSE(rd(p->F1dH(b, &r3, i, &r3)) == rd(p->F1eQ(b, &r3, i, &r3)));
}

TEST_F(Schedules, MultiplexerAndDecoderSchedules) {
    Ieee_vital_primitives* p = vp();
    char data[16 * 40], sb[4 * 40], si[4 * 40];
    // Data, sb and si get times that do not overlap, and each element has its own, so a wrong
    // element or a swapped buffer changes the result.
    for (int k = 0; k < 16; ++k) wr(data + 40 * k, at((k + 1) * NS, HIGH, (k + 1) * NS, (k + 1) * NS, 0));
    for (int k = 0; k < 4; ++k) {
        wr(sb + 40 * k, at(HIGH, (20 + k) * NS, (20 + k) * NS, 0, (20 + k) * NS));
        wr(si + 40 * k, at((30 + k) * NS, HIGH, (30 + k) * NS, (30 + k) * NS, 0));
    }
    // Data of 3 with 2 select bits: ldat(4) is defschedand.
    TarnConstraints d3(2, 0, -1), s2(1, 0, -1);
    char ldat[160];
    std::memcpy(ldat, p->defschedand.value, 40);
    std::memcpy(ldat + 40, data, 120);
    EXPECT_EQ(rd(p->F1kB(data, &d3, sb, &s2, si, &s2)), rd(p->F1gt(ldat, sb, si)));
    // Data of 5: the leftmost is ignored.
    TarnConstraints d5(4, 0, -1), d4(3, 0, -1);
    EXPECT_EQ(rd(p->F1kB(data, &d5, sb, &s2, si, &s2)), rd(p->F1kB(data + 40, &d4, sb, &s2, si, &s2)));
    // Four select bits: sb(4) with the lower half, NOT SI(4) with the upper half.
    TarnConstraints d16(16, 1, -1), s4(4, 1, -1), d8(8, 1, -1), s3(3, 1, -1);
    // The ranges descend, so Data(8) starts after eight 40-byte entries and the first half of the
    // buffer is the upper one. sb + 40 and si + 40 skip the leftmost select bit, which chooses
    // between the halves.
    Sched lower = rd(p->F1ir(data + 8 * 40, &d8, sb + 40, &s3, si + 40, &s3));
    Sched upper = rd(p->F1ir(data, &d8, sb + 40, &s3, si + 40, &s3));
    Sched l = lower, u = upper;
    char* a1 = p->F14y(sb, bytes(l));
    char* a2 = p->F14y(p->F144(si), bytes(u));
    EXPECT_EQ(rd(p->F1ir(data, &d16, sb, &s4, si, &s4)), rd(p->F15m(a1, a2)));
    EXPECT_EQ(rd(p->F1hq(data, sb, si)), rd(p->F1ir(data, &d8, sb, &s3, si, &s3)));
    TarnConstraints s0(0, -1, 1);
    // A null select range gives the all-zero schedule and does not pick any data.
    EXPECT_EQ(rd(p->F1ir(data, &d8, sb, &s0, si, &s0)), (Sched{0, 0, 0, 0, 0}));

    TarnConstraints rr, rf;
    TarnConstraints a2r(1, 0, -1);
    char* g = p->F1sU(&rr, sb, &a2r, si, &a2r, data);
    char* f = p->F1nx(&rf, sb, si, data);
    ASSERT_EQ(rr.length(), 4);
    EXPECT_EQ(rf.left, 3);
    // The general decoder must equal the fixed 2-bit one byte for byte: four results of 40 bytes
    // are 160.
    EXPECT_EQ(std::memcmp(g, f, 160), 0);
    TarnConstraints a4r(3, 0, -1), a3r(2, 0, -1);
    g = p->F1sU(&rr, sb, &a4r, si, &a4r, data);
    ASSERT_EQ(rr.length(), 16);
    // The 16 results are held in a local buffer while further package calls build the expected
    // value.
    char gc[640];
    std::memcpy(gc, g, 640);
    // The leftmost select bit joins the enable, and the 3-bit decoder does the rest. This gives
    // the upper eight results, the first 320 bytes of the sixteen.
    char* e1 = p->F14y(data, sb);
    f = p->F1pN(&rf, sb + 40, si + 40, e1);
    EXPECT_EQ(std::memcmp(gc, f, 320), 0);
    TarnConstraints z(0, -1, 1);
    // Null select input returns the two-element default array with range 1 downto 0.
    g = p->F1sU(&rr, sb, &z, si, &z, data);
    EXPECT_EQ(rr.left, 1);
    EXPECT_EQ(rr.right, 0);
    EXPECT_EQ(std::memcmp(g, p->defschedarray2.value, 80), 0);
    g = p->F1n2(&rr, sb, si, data);
    // Result(1) comes first and combines the enable with the select's sb schedule. Result(0) uses
    // the inverted si schedule instead.
    EXPECT_EQ(rd(g), rd(p->F14y(data, sb)));
    EXPECT_EQ(rd(g + 40), rd(p->F14y(data, p->F144(si))));
}

// 2 ** 31 select combinations overflow INTEGER: both forms of VitalMUX report it and give
// 'X' at once (the schedule one that moves the output now), whatever the select values.
TEST_F(Schedules, MuxWithThirtyOneSelectBitsReportsTheOverflowAtOnce) {
    Ieee_vital_primitives* p = vp();
    const std::string overflow = "** Error: INTEGER overflow: 2 ** 31";
    char data[4 * 40], sb[31 * 40], si[31 * 40];
    for (int k = 0; k < 4; ++k) wr(data + 40 * k, at((k + 1) * NS, HIGH, (k + 1) * NS, (k + 1) * NS, 0));
    for (int k = 0; k < 31; ++k) {
        wr(sb + 40 * k, at(HIGH, 2 * NS, 2 * NS, 0, 2 * NS));
        wr(si + 40 * k, at(3 * NS, HIGH, 3 * NS, 3 * NS, 0));
    }
    TarnConstraints d4(3, 0, -1), s31(30, 0, -1);
    // An offset from NOW of zero in each field: the output moves immediately, and the data and
    // select times play no part.
    EXPECT_EQ(rd(p->F1kB(data, &d4, sb, &s31, si, &s31)), (Sched{t, t, t, t, t}));
    EXPECT_EQ(firstLine(takeReports()), overflow);
    const char mapXto0[4] = {code('U'), code('0'), code('0'), code('1')};
    std::string d = codes("1111");
    for (char s : {'0', '1', 'X'}) {
        std::string sel = codes(std::string(31, s));
        EXPECT_EQ(lit(p->GeY(d.data(), &d4, sel.data(), &s31, defMap())), 'X') << s;
        EXPECT_EQ(firstLine(takeReports()), overflow) << s;
        // The 'X' given on overflow still passes through the result map. The call reports again,
        // so the text is taken afterwards to keep the next round's first line its own.
        EXPECT_EQ(lit(p->GeY(d.data(), &d4, sel.data(), &s31, mapXto0)), '0') << s;
        takeReports();
    }
}

TEST_F(Schedules, PathAndEnableSchedules) {
    Ieee_vital_primitives* p = vp();
    // The first delay is for a rising output and the second for a falling one.
    long long tpd[2] = {2 * NS, 3 * NS};
    const char* d = reinterpret_cast<const char*>(tpd);
    Sched start{HIGH, HIGH, 0, 0, 0};
    struct Case { char edge; bool inv; Sched expect; };
    // Fields describe the input's change, delays the output's. A rising input on an inverting path
    // fills inp1, but with the 3 ns falling delay. Edges to or from unknown set only InpX, to the
    // smaller delay of 2 ns, and steady values leave the start schedule alone.
    for (Case c : {Case{'/', false, at(HIGH, 2 * NS, 2 * NS, 0 - t, 2 * NS)},
                   {'/', true, at(HIGH, 3 * NS, 3 * NS, 0 - t, 3 * NS)},
                   {'F', false, at(3 * NS, HIGH, 3 * NS, 3 * NS, 0 - t)},
                   {'\\', true, at(2 * NS, HIGH, 2 * NS, 2 * NS, 0 - t)},
                   {'x', false, at(HIGH, HIGH, 2 * NS, 0 - t, 0 - t)},
                   {'r', false, at(HIGH, HIGH, 2 * NS, 0 - t, 0 - t)},
                   {'f', true, at(HIGH, HIGH, 2 * NS, 0 - t, 0 - t)},
                   {'1', false, start}, {'V', true, start}, {'U', false, start}}) {
        char s[40];
        // The call updates the schedule in place, so each case starts from a fresh copy.
        wr(s, start);
        if (c.inv)
            p->FMP(nullptr, s, edgeCode(c.edge), d);
        else
            p->FJ5(nullptr, s, edgeCode(c.edge), d);
        EXPECT_EQ(rd(s), c.expect) << c.edge << c.inv;
    }
    // Array form: element i with Iedg(i) and tpd(i).
    char sa[80], e[2] = {edgeCode('/'), edgeCode('\\')};
    wr(sa, start);
    wr(sa + 40, start);
    long long tpds[4] = {1 * NS, 2 * NS, 3 * NS, 4 * NS};
    TarnConstraints r(1, 0, -1);
    p->FKG(nullptr, sa, &r, e, &r, reinterpret_cast<const char*>(tpds), &r);
    EXPECT_EQ(rd(sa).inp1, t + 1 * NS);
    // The second element has its own delay pair, 3 ns and 4 ns, and a falling edge takes the
    // latter.
    EXPECT_EQ(rd(sa + 40).inp0, t + 4 * NS);

    // VitalDelayType01Z: tr01 tr10 tr0z trz1 tr1z trz0.
    long long tz[6] = {1 * NS, 2 * NS, 3 * NS, 4 * NS, 5 * NS, 6 * NS};
    const char* z = reinterpret_cast<const char*>(tz);
    char s1[40], s0[40];
    wr(s1, start);
    wr(s0, start);
    p->FRy(nullptr, s1, s0, edgeCode('/'), z);
    // A rising enable on this form takes the output out of 'Z', so the two schedules use trz1 = 4
    // ns and trz0 = 6 ns. FUe below reads the same edge as disabling and takes tr1z = 5 ns and
    // tr0z = 3 ns.
    EXPECT_EQ(rd(s1).inp1, t + 4 * NS);
    EXPECT_EQ(rd(s0).inp1, t + 6 * NS);
    p->FUe(nullptr, s1, s0, edgeCode('/'), z);
    EXPECT_EQ(rd(s1).inp1, t + 5 * NS);
    EXPECT_EQ(rd(s0).inp1, t + 3 * NS);
    p->FUe(nullptr, s1, s0, edgeCode('x'), z);
    // An 'x' edge puts the smallest of the six delays, 1 ns, into InpX of both schedules and sets
    // inp1 back to HIGH.
    EXPECT_EQ(rd(s1).InpX, t + 1 * NS);
    EXPECT_EQ(rd(s0).InpX, t + 1 * NS);
    EXPECT_EQ(rd(s0).inp1, HIGH);
}

TEST_F(Schedules, OutputDelays) {
    Ieee_vital_primitives* p = vp();
    Sched s = at(HIGH, 2 * NS, 7 * NS, 5 * NS, 9 * NS);
    char* b = bytes(s);
    struct Case { char nv, cv; long long dly, glch; };
    // Delays come back relative to NOW, so an unset HIGH becomes HIGH - t. The new value selects
    // inp1, inp0 or InpX. A glitch time is given only where a driven '0' or '1' level equals the
    // current value exactly: '1' against 'H' gives -1 ns, meaning none.
    for (Case c : {Case{'1', '1', 2 * NS, 5 * NS}, {'1', 'H', 2 * NS, -1 * NS}, {'1', '0', 2 * NS, -1 * NS},
                   {'Z', 'Z', 7 * NS, -1 * NS}, {'U', 'U', 7 * NS, -1 * NS}, {'-', '-', 7 * NS, -1 * NS},
                   {'L', 'L', HIGH - t, 9 * NS}}) {
        long long dly = 0, glch = 0;
        p->FWY(nullptr, dly, glch, code(c.nv), code(c.cv), b);
        EXPECT_EQ(dly, c.dly) << c.nv << c.cv;
        EXPECT_EQ(glch, c.glch) << c.nv << c.cv;
    }
    // Vector form pairs elements from the right.
    char ns[80];
    wr(ns, at(1 * NS, 2 * NS, 3 * NS, 0, 0));
    wr(ns + 40, at(4 * NS, 5 * NS, 6 * NS, 0, 0));
    std::string nv = codes("01"), cv = codes("00");
    long long nd[2], gd[2];
    TarnConstraints r01(0, 1, 1), r10(1, 0, -1);
    p->FXZ(nullptr, reinterpret_cast<char*>(nd), &r10, reinterpret_cast<char*>(gd), &r10,
           nv.data(), &r01, cv.data(), &r01, ns, &r10);
    // The position in the vector decides the pairing, not the index: '1' is the rightmost new
    // value although its range ascends, and it takes inp1 = 5 ns from the rightmost schedule.
    EXPECT_EQ(nd[1], 5 * NS);  // NewValue(1) = '1' with NewSched's rightmost
    EXPECT_EQ(gd[1], -1 * NS);
    EXPECT_EQ(nd[0], 1 * NS);
    EXPECT_EQ(gd[0], 0);  // Glch1 of NewSched's leftmost, at NOW

    // Three-state form.
    Sched in = at(4 * NS, 3 * NS, 8 * NS, -1 * NS, 6 * NS), e1 = at(1 * NS, 2 * NS, 9 * NS, 7 * NS, 0),
          e0 = at(5 * NS, 6 * NS, 10 * NS, 11 * NS, 0);
    char *pi = bytes(in), *p1 = bytes(e1), *p0 = bytes(e0);
    struct Z { char cv, nv; long long dly, glch; };
    // The current value comes first in these cases, while the call takes the new value first.
    // Driving '0' waits for data and enable, the later of 4 ns and 6 ns; leaving '1' for 'Z' takes
    // the enable's 1 ns. A glitch of 0 - t is the absolute time 0 less NOW.
    for (Z c : {Z{'Z', '0', 6 * NS, 0 - t}, Z{'X', 'W', 9 * NS, 0 - t}, Z{'0', '0', 6 * NS, 6 * NS},
                Z{'1', 'Z', 1 * NS, -1 * NS}, Z{'Z', '1', 3 * NS, 6 * NS}, Z{'Z', 'Z', 10 * NS, 0 - t},
                Z{'0', '1', 3 * NS, 7 * NS}}) {
        long long dly = 0, glch = 0;
        p->F100(nullptr, dly, glch, code(c.nv), code(c.cv), pi, p1, p0);
        EXPECT_EQ(dly, c.dly) << c.cv << c.nv;
        EXPECT_EQ(glch, c.glch) << c.cv << c.nv;
    }
}

TEST_F(VitalPrimitives, CurrentValueAndSame) {
    Ieee_vital_primitives* p = vp();
    long long t = advance(1 * NS);
    // Builds one 24-byte record: scheduled time, glitch time, scheduled value and current value,
    // with the rest left zero.
    auto gd = [&](long long sched, long long glitch, char sv, char cv) {
        std::string g(24, '\0');
        std::memcpy(&g[0], &sched, 8);
        std::memcpy(&g[8], &glitch, 8);
        g[16] = code(sv);
        g[17] = code(cv);
        return g;
    };
    // The scheduled value holds once its time has come. Before that, a glitch time already reached
    // gives 'X', and otherwise the current value stands.
    EXPECT_EQ(lit(p->FHy(gd(t, t + 5, '1', '0').data())), '1');
    EXPECT_EQ(lit(p->FHy(gd(t + 5, t, '1', '0').data())), 'X');
    EXPECT_EQ(lit(p->FHy(gd(t + 5, t + 2, '1', '0').data())), '0');
    // The first element's glitch time has passed as well, yet it gives '1', because the scheduled
    // time is looked at first. The result keeps the input's range, 3 to 4.
    std::string v = gd(t, 0, '1', '0') + gd(t + 5, t, '0', '1');
    TarnConstraints r(3, 4, 1), out;
    char* c = p->FHW(&out, v.data(), &r);
    EXPECT_EQ(str(c, 2), "1X");
    EXPECT_EQ(out.left, 3);
    EXPECT_EQ(out.right, 4);
    // Two values count as the same after strength is removed, so '1' and 'H' give '1'. Unknown or
    // differing values give 'X'.
    EXPECT_EQ(lit(p->FIH(code('1'), code('H'))), '1');
    EXPECT_EQ(lit(p->FIH(code('Z'), code('W'))), 'X');
    EXPECT_EQ(lit(p->FIH(code('0'), code('1'))), 'X');
    EXPECT_EQ(lit(p->FFL(code('W'))), 'X');
    EXPECT_EQ(lit(p->FFL(code('Z'))), 'Z');
    EXPECT_EQ(edgeChar(p->FHn(code('H'))), '1');
}

// Truth tables: rows of symbols, the last columns outputs.
struct Table {
    std::string bytes;
    TarnConstraints range[2];
    // Rows are stored one after another as symbol codes. They must all have the same length,
    // because the column range is taken from the last row.
    Table(std::initializer_list<const char*> rows) {
        int w = 0;
        for (const char* r : rows) {
            w = static_cast<int>(std::strlen(r));
            for (const char* c = r; *c; ++c) bytes += static_cast<char>(sym(*c));
        }
        range[0].setConstraints(0, static_cast<int>(rows.size()) - 1, 1);
        range[1].setConstraints(0, w - 1, 1);
    }
};

TEST_F(VitalPrimitives, TruthTables) {
    Ieee_vital_primitives* p = vp();
    auto scalar = [&](const Table& t, const char* in) {
        std::string d = codes(in);
        TarnConstraints r(0, static_cast<int>(d.size()) - 1, 1);
        return lit(p->GiE(t.bytes.data(), t.range, d.data(), &r));
    };
    auto vec = [&](const Table& t, const char* in) {
        std::string d = codes(in);
        // Input is descending here and ascending in the scalar helper, so both directions are
        // tried. The number of outputs is the table width less the number of inputs.
        TarnConstraints r(static_cast<int>(d.size()) - 1, 0, -1), out;
        char* v = p->Giw(&out, t.bytes.data(), t.range, d.data(), &r);
        return str(v, out.length());
    };
    Table inverter{"01", "10"};
    EXPECT_EQ(scalar(inverter, "H"), '0');
    // An input that matches no row gives 'X' without any report.
    EXPECT_EQ(scalar(inverter, "U"), 'X');
    EXPECT_EQ(takeReports(), "");
    Table first{"1-1", "110"};
    // Both rows match "11"; the first one wins.
    EXPECT_EQ(scalar(first, "11"), '1');
    Table xmatch{"X1", "-0", "BZ"};
    // Inputs lose their strength before matching, so 'W' meets the 'X' row. The rows after it are
    // not reached.
    EXPECT_EQ(scalar(xmatch, "W"), '1');
    Table bmatch{"B1", "X0"};
    // 'B' matches '0' or '1' but not an unknown, so '-' falls through to the second row.
    EXPECT_EQ(scalar(bmatch, "L"), '1');
    EXPECT_EQ(scalar(bmatch, "-"), '0');
    Table outputs{"0-1Z", "1B00"};
    // A '-' in an output column comes out as 'X', while 'Z' is kept.
    EXPECT_EQ(vec(outputs, "0"), "X1Z");
    EXPECT_EQ(takeReports(), "");
    // One illegal output symbol turns the whole result into 'X', including the columns that hold
    // valid symbols.
    EXPECT_EQ(vec(outputs, "1"), "XXX");
    EXPECT_EQ(firstLine(takeReports()),
              "** Error: VitalTruthTable: Illegal symbol in the output portion of a Truth/State "
              "table.B");
    Table badInput{"10", "Z1"};
    // The first row does not match '0', so the search reaches the 'Z' and stops with an error.
    EXPECT_EQ(scalar(badInput, "0"), 'X');
    EXPECT_EQ(firstLine(takeReports()),
              "** Error: VitalTruthTable: Illegal symbol in the input portion of a Truth/State "
              "table.Z");
    EXPECT_EQ(scalar(badInput, "1"), '0');  // first row matches before the 'Z'
    EXPECT_EQ(takeReports(), "");
    // Two inputs use up both columns and leave none for an output. The vector form then returns an
    // empty result and the scalar form 'X', each with the error.
    Table narrow{"01", "10"};
    EXPECT_EQ(vec(narrow, "01"), "");
    EXPECT_NE(takeReports().find("** Error: VitalTruthTable: Width of the Truth/State table is too small."),
              std::string::npos);
    EXPECT_EQ(scalar(narrow, "01"), 'X');
    std::string r = takeReports();
    EXPECT_NE(r.find("Width of the Truth/State table is too small."), std::string::npos);
    // Two output columns are one more than a scalar result can hold. That is only a warning, and a
    // value is still returned.
    Table two{"011", "100"};
    EXPECT_EQ(scalar(two, "0"), '1');
    EXPECT_NE(takeReports().find("** Warning: VitalTruthTable: Result of Truth/State table has too few elements."),
              std::string::npos);
}

}  // namespace
}  // namespace vp_test
