// std_logic_unsigned: the operators as the design calls them, ranges of both
// directions, and no heap allocation once each operator has run.
#include <climits>

#include "tests/ieee/test_std_logic_arith_fixture.h"
#include "tests/support/alloc_count.h"

using namespace arith_test;
using test_support::g_allocs;
using test_support::g_counting;

namespace {

class UnsignedOperators : public ArithTest {
protected:
    // Reads the member r, so the operator passed as the argument must have been given &r; it
    // completes before this body runs.
    std::string run(char* out) { return str(out, r.len) + " " + range(r); }
    TarnConstraints r;
};

TEST_F(UnsignedOperators, PackageObject) {
    EXPECT_STREQ(u().unitName(), "STD_LOGIC_UNSIGNED");
    EXPECT_EQ(u().blockType(), TARN_REGION_PACKAGE);
    EXPECT_EQ(u().Fg(3, 7), 7);
    EXPECT_EQ(u().Fg(-1, -4), -1);
}

// Unlike the std_logic_arith operators, these keep the operand's own bounds and direction, so all
// three range fields are checked for every row.
TEST_F(UnsignedOperators, PlusAndMinusWithInteger) {
    // The bounds are varied on purpose: 10 to 13 and 20 downto 2 show that index values carry no
    // weight, only position does. In the row with INT_MIN, the integer is 0 modulo 2**4, so "LHHH"
    // keeps its value 7 but comes back as plain "0111".
    struct Row {
        bool minus;
        const char* v;
        int left, right, dir;
        int i;
        const char* out;
    } rows[] = {
        {false, "11111111", 7, 0, -1, 1, "00000000"},   // carry out of the leftmost lost
        {false, "0011", 0, 3, 1, 1, "0100"},            // leftmost is most significant
        {false, "0111", 10, 13, 1, 9, "0000"},
        {false, "1010", 3, 0, -1, -1, "1001"},
        {false, "1010", 3, 0, -1, INT_MAX, "1001"},     // taken modulo 2**4
        {false, "0000000000000000000", 20, 2, -1, 1, "0000000000000000001"},
        {false, "1111111111111111111", 20, 2, -1, 1, "0000000000000000000"},
        {true, "0000", 3, 0, -1, 1, "1111"},
        {true, "0000", 0, 3, 1, 1, "1111"},
        {true, "0101", 3, 0, -1, -3, "1000"},
        {true, "LHHH", 3, 0, -1, INT_MIN, "0111"},
        {false, "0H1L", 3, 0, -1, 1, "0111"},
    };
    for (const Row& row : rows) {
        Vec v(row.v, row.left, row.right, row.dir);
        char* out = row.minus ? u().Subtract67(&r, v.b(), &v.r, row.i)
                              : u().Add26(&r, v.b(), &v.r, row.i);
        EXPECT_EQ(str(out, r.len), row.out) << row.v << (row.minus ? " - " : " + ") << row.i;
        EXPECT_EQ(r.left, row.left);
        EXPECT_EQ(r.right, row.right);
        EXPECT_EQ(r.dir, row.dir);
    }
    // The range record of the operand may serve as the result's too.
    Vec v("0111", 4, 1, -1);
    // One record is both input and output here, so the operator must not overwrite the range
    // before it has finished reading it. 7 + 1 gives "1000" with the bounds 4 downto 1 intact.
    TarnConstraints shared = v.r;
    char* out = u().Add26(&shared, v.b(), &shared, 1);
    EXPECT_EQ(str(out, shared.len) + " " + range(shared), "1000 4 downto 1");
    EXPECT_EQ(reports(), "");
}

// Two-vector results use (n-1 downto 0), while a vector beside an integer or a STD_ULOGIC keeps
// the vector's range, as the "0 to 3" results show.
TEST_F(UnsignedOperators, OtherVectorResults) {
    Vec a("1111", 0, 3, 1), b("00000001"), c("0110", 3, 0, -1);
    EXPECT_EQ(run(u().Add17(&r, a.b(), &a.r, b.b(), &b.r)), "00010000 7 downto 0");
    EXPECT_EQ(run(u().Subtract59(&r, a.b(), &a.r, b.b(), &b.r)), "00001110 7 downto 0");
    // 1 - 15 = -14, which is 242 modulo 2**8.
    EXPECT_EQ(run(u().Subtract59(&r, b.b(), &b.r, a.b(), &a.r)), "11110010 7 downto 0");
    // The product has 4 + 8 = 12 elements.
    EXPECT_EQ(run(u().Multiply105(&r, a.b(), &a.r, b.b(), &b.r)), "000000001111 11 downto 0");
    // 3 + 15 = 18, cut to four elements as 2.
    EXPECT_EQ(run(u().Add34(&r, 3, a.b(), &a.r)), "0010 0 to 3");
    EXPECT_EQ(run(u().Subtract75(&r, 3, c.b(), &c.r)), "1101 3 downto 0");
    EXPECT_EQ(run(u().Add43(&r, a.b(), &a.r, code('1'))), "0000 0 to 3");
    EXPECT_EQ(run(u().Add51(&r, code('H'), c.b(), &c.r)), "0111 3 downto 0");
    EXPECT_EQ(run(u().Subtract83(&r, c.b(), &c.r, code('1'))), "0101 3 downto 0");
    EXPECT_EQ(run(u().Subtract91(&r, code('1'), c.b(), &c.r)), "1011 3 downto 0");
    EXPECT_EQ(run(u().Add97(&r, c.b(), &c.r)), "0110 3 downto 0");
    // The second operand is a shift count: "0110" moves left by 1, and '0' fills the right.
    EXPECT_EQ(run(u().G4m(&r, c.b(), &c.r, b.b(), &b.r)), "1100 3 downto 0");
    Vec two("10"), zeros(std::string(33, '0'));
    // Shifts right by 2 with '0' filled in from the left; the result descends although the operand
    // ascends.
    EXPECT_EQ(run(u().G4v(&r, a.b(), &a.r, two.b(), &two.r)), "0011 3 downto 0");
    EXPECT_EQ(u().G4B(c.b(), &c.r), 6);
    EXPECT_EQ(u().G4B(a.b(), &a.r), 15);
    // Silence has to be checked before the next call, which reports on purpose.
    EXPECT_EQ(reports(), "");
    // The value is zero, but 33 elements are refused for their length alone. The call still
    // returns, with 0, after the failure is reported.
    EXPECT_EQ(u().G4B(zeros.b(), &zeros.r), 0);
    EXPECT_EQ(count(reports(), "** Failure: " + kTooLarge), 1);
}

TEST_F(UnsignedOperators, Comparisons) {
    using VV = int (Ieee_std_logic_unsigned::*)(const char*, const TarnConstraints*, const char*,
                                                const TarnConstraints*);
    using U = Ieee_std_logic_unsigned;
    struct Row {
        VV f;
        const char *l, *r;
        bool want;
    } rows[] = {
        {&U::Equal_StdV_StdV, "0011", "11", true},   {&U::Equal_StdV_StdV, "1011", "11", false},
        {&U::Equal_StdV_StdV, "HL", "10", true},     {&U::Equal_StdV_StdV, "1X", "10", false},
        {&U::notEqual233, "0011", "11", false},      {&U::notEqual233, "X1", "X0", false},
        {&U::notEqual233, "X1", "01", true},         {&U::notEqual233, "0110", "0111", true},
        {&U::Less113, "011", "1000", true},          {&U::LessEqual137, "1000", "1000", true},
        {&U::Greater_StdV_StdV, "100", "11", true},  {&U::GreaterEqual185, "11", "0011", true},
        {&U::GreaterEqual185, "10", "0011", false},
    };
    for (const Row& row : rows) {
        // The left vector ascends and the right one descends, so a comparison that paired elements
        // by index instead of significance would fail.
        Vec l(row.l, 0, static_cast<int>(std::strlen(row.l)) - 1, 1), rv(row.r);
        EXPECT_EQ((u().*row.f)(l.b(), &l.r, rv.b(), &rv.r), row.want) << row.l << " " << row.r;
    }
    // 5 serves as the vector for the INTEGER forms. Members with the integer first keep that
    // order, so Less129 tests 6 < 5.
    Vec v("0101");
    EXPECT_TRUE(u().Less121(v.b(), &v.r, 6));
    EXPECT_FALSE(u().Less129(6, v.b(), &v.r));
    EXPECT_TRUE(u().LessEqual145(v.b(), &v.r, 5));
    EXPECT_TRUE(u().LessEqual153(5, v.b(), &v.r));
    EXPECT_FALSE(u().Greater169(v.b(), &v.r, 5));
    EXPECT_TRUE(u().Greater177(6, v.b(), &v.r));
    EXPECT_TRUE(u().GreaterEqual193(v.b(), &v.r, 5));
    EXPECT_FALSE(u().GreaterEqual201(4, v.b(), &v.r));
    EXPECT_TRUE(u().Equal217(v.b(), &v.r, 5));
    // 37 is "100101"; its low five bits, "00101", are 5.
    EXPECT_TRUE(u().Equal225(37, v.b(), &v.r));  // cut to five elements
    EXPECT_TRUE(u().notEqual241(v.b(), &v.r, 4));
    EXPECT_FALSE(u().notEqual249(5, v.b(), &v.r));
    // Several table rows hold metavalues, but they share the gate armed in SetUp, and the INTEGER
    // comparisons add nothing.
    EXPECT_EQ(count(reports(), kXWarning), 1);
}

// The design's operators run at every clock edge: after the first call of each, no
// further call allocates.
TEST_F(UnsignedOperators, DesignOperatorsDoNotAllocate) {
    Vec a("0000000000000000000", 20, 2, -1), b("1101", 3, 0, -1), c("1101", 0, 3, 1);
    auto round = [&] {
        char* out = u().Add26(&r, a.b(), &a.r, 1);
        // Feeds the sum back so that a counts up by one per round. Copying into the existing bytes
        // keeps the test itself from allocating.
        std::memcpy(a.bytes.data(), out, a.bytes.size());
        out = u().Subtract67(&r, b.b(), &b.r, 1);
        int eq = u().Equal_StdV_StdV(b.b(), &b.r, c.b(), &c.r);
        int ne = u().notEqual233(a.b(), &a.r, c.b(), &c.r);
        return eq + ne;
    };
    // Lets first-call allocations happen before counting begins.
    round();
    g_allocs = 0;
    g_counting = true;
    for (int i = 0; i < 1000; ++i) round();
    // Counting stops before the assertions, whose own allocations would otherwise be included.
    g_counting = false;
    EXPECT_EQ(g_allocs.load(), 0);
    // One uncounted round plus 1000 counted ones, which shows that the operators really did their
    // work while being measured.
    EXPECT_EQ(str(a.b(), a.r.len), bitsOf(1001, 19));
}

}  // namespace
