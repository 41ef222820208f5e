// std_logic_arith operators and comparisons: every member against exact integer
// arithmetic over small operands, then the metavalue, range and null rules.
#include <climits>
#include <vector>

#include "tests/ieee/test_std_logic_arith_fixture.h"

using namespace arith_test;

namespace {

using Arith = Ieee_std_logic_arith;

// An operand of any of the four kinds.
struct Opd {
    char kind;  // 'U' UNSIGNED, 'S' SIGNED, 'I' INTEGER, 'L' STD_ULOGIC
    // The text is empty unless a vector is wanted, which gives the null range (-1 downto 0), so
    // scalar operands still carry a valid vector to stream in failure messages.
    Vec v{""};
    int i = 0;
    char s = 0;
    long long value() const {  // the number it stands for
        if (kind == 'I') return i;
        if (kind == 'L') return s == code('1') || s == code('H');
        // Builds the value leftmost first, so "101" runs 1, 2, 5. Elements other than '1' and 'H'
        // add nothing, which makes 'L' count as '0'.
        long long x = 0;
        for (char c : v.bytes) x = 2 * x + (c == code('1') || c == code('H'));
        // Two's complement correction: a SIGNED whose leftmost element is '1' or 'H' loses 2**n,
        // so "101" becomes 5 - 8 = -3. The empty check keeps bytes[0] from being read on a null
        // vector, whose value stays 0.
        if (kind == 'S' && !v.bytes.empty() && (v.bytes[0] == code('1') || v.bytes[0] == code('H')))
            x -= 1LL << v.bytes.size();
        return x;
    }
    // Scalars report length 0, and resultLength relies on that to tell a vector beside a scalar
    // from two vectors.
    int len() const { return kind == 'U' || kind == 'S' ? v.r.len : 0; }
};

using OpFn = char* (*)(Arith&, TarnConstraints*, const Opd&, const Opd&);
using CmpFn = int (*)(Arith&, const Opd&, const Opd&);

#define VV(m) [](Arith& p, TarnConstraints* o, const Opd& l, const Opd& r) { \
    return p.m(o, l.v.b(), &l.v.r, r.v.b(), &r.v.r); }
#define VI(m) [](Arith& p, TarnConstraints* o, const Opd& l, const Opd& r) { \
    return p.m(o, l.v.b(), &l.v.r, r.i); }
#define IV(m) [](Arith& p, TarnConstraints* o, const Opd& l, const Opd& r) { \
    return p.m(o, l.i, r.v.b(), &r.v.r); }
#define VL(m) [](Arith& p, TarnConstraints* o, const Opd& l, const Opd& r) { \
    return p.m(o, l.v.b(), &l.v.r, r.s); }
#define LV(m) [](Arith& p, TarnConstraints* o, const Opd& l, const Opd& r) { \
    return p.m(o, l.s, r.v.b(), &r.v.r); }
// The comparison wrappers take no result range, because these members return an int directly.
#define CVV(m) [](Arith& p, const Opd& l, const Opd& r) { return p.m(l.v.b(), &l.v.r, r.v.b(), &r.v.r); }
#define CVI(m) [](Arith& p, const Opd& l, const Opd& r) { return p.m(l.v.b(), &l.v.r, r.i); }
#define CIV(m) [](Arith& p, const Opd& l, const Opd& r) { return p.m(l.i, r.v.b(), &r.v.r); }

// The kind letters l and r must agree with the macro used for fn: they decide which operands are
// generated and which result length is expected, while the macro decides which fields reach the
// member.
struct OpRow {
    const char* name;
    char op, l, r;
    OpFn fn;
};

// Every binary "+", "-" and "*", in declaration order.
const OpRow kOps[] = {
    {"Add30", '+', 'U', 'U', VV(Add30)},   {"Add39", '+', 'S', 'S', VV(Add39)},
    {"Add47", '+', 'U', 'S', VV(Add47)},   {"Add55", '+', 'S', 'U', VV(Add55)},
    {"Add64", '+', 'U', 'I', VI(Add64)},   {"Add72", '+', 'I', 'U', IV(Add72)},
    {"Add80", '+', 'S', 'I', VI(Add80)},   {"Add88", '+', 'I', 'S', IV(Add88)},
    {"Add97", '+', 'U', 'L', VL(Add97)},   {"Add105", '+', 'L', 'U', LV(Add105)},
    {"Add113", '+', 'S', 'L', VL(Add113)}, {"Add121", '+', 'L', 'S', LV(Add121)},
    {"Add129", '+', 'U', 'U', VV(Add129)}, {"Add137", '+', 'S', 'S', VV(Add137)},
    {"Add145", '+', 'U', 'S', VV(Add145)}, {"Add153", '+', 'S', 'U', VV(Add153)},
    {"Add161", '+', 'U', 'I', VI(Add161)}, {"Add169", '+', 'I', 'U', IV(Add169)},
    {"Add177", '+', 'S', 'I', VI(Add177)}, {"Add185", '+', 'I', 'S', IV(Add185)},
    {"Add193", '+', 'U', 'L', VL(Add193)}, {"Add201", '+', 'L', 'U', LV(Add201)},
    {"Add209", '+', 'S', 'L', VL(Add209)}, {"Add217", '+', 'L', 'S', LV(Add217)},
    {"Subtract225", '-', 'U', 'U', VV(Subtract225)}, {"Subtract233", '-', 'S', 'S', VV(Subtract233)},
    {"Subtract241", '-', 'U', 'S', VV(Subtract241)}, {"Subtract249", '-', 'S', 'U', VV(Subtract249)},
    {"Subtract257", '-', 'U', 'I', VI(Subtract257)}, {"Subtract265", '-', 'I', 'U', IV(Subtract265)},
    {"Subtract273", '-', 'S', 'I', VI(Subtract273)}, {"Subtract281", '-', 'I', 'S', IV(Subtract281)},
    {"Subtract289", '-', 'U', 'L', VL(Subtract289)}, {"Subtract297", '-', 'L', 'U', LV(Subtract297)},
    {"Subtract305", '-', 'S', 'L', VL(Subtract305)}, {"Subtract313", '-', 'L', 'S', LV(Subtract313)},
    {"Subtract321", '-', 'U', 'U', VV(Subtract321)}, {"Subtract329", '-', 'S', 'S', VV(Subtract329)},
    {"Subtract337", '-', 'U', 'S', VV(Subtract337)}, {"Subtract345", '-', 'S', 'U', VV(Subtract345)},
    {"Subtract353", '-', 'U', 'I', VI(Subtract353)}, {"Subtract361", '-', 'I', 'U', IV(Subtract361)},
    {"Subtract369", '-', 'S', 'I', VI(Subtract369)}, {"Subtract377", '-', 'I', 'S', IV(Subtract377)},
    {"Subtract385", '-', 'U', 'L', VL(Subtract385)}, {"Subtract393", '-', 'L', 'U', LV(Subtract393)},
    {"Subtract401", '-', 'S', 'L', VL(Subtract401)}, {"Subtract409", '-', 'L', 'S', LV(Subtract409)},
    {"Multiply465", '*', 'U', 'U', VV(Multiply465)}, {"Multiply473", '*', 'S', 'S', VV(Multiply473)},
    {"Multiply481", '*', 'S', 'U', VV(Multiply481)}, {"Multiply489", '*', 'U', 'S', VV(Multiply489)},
    {"Multiply497", '*', 'U', 'U', VV(Multiply497)}, {"Multiply505", '*', 'S', 'S', VV(Multiply505)},
    {"Multiply513", '*', 'S', 'U', VV(Multiply513)}, {"Multiply521", '*', 'U', 'S', VV(Multiply521)},
};

// Result length: two vectors at the longer length (an UNSIGNED beside a SIGNED counts
// one more), a vector with a scalar at the vector's length; products at the sum of the
// lengths, one more for UNSIGNED times SIGNED.
int resultLength(const OpRow& row, const Opd& l, const Opd& r) {
    // An UNSIGNED needs an extra leading zero to be read as SIGNED without changing its value,
    // hence the additional element for mixed kinds.
    const bool mixed = (row.l == 'U' && row.r == 'S') || (row.l == 'S' && row.r == 'U');
    // The bool adds 0 or 1. UNSIGNED "11" times SIGNED "11" expects 2 + 2 + 1 = 5 elements.
    if (row.op == '*') return l.len() + r.len() + mixed;
    if (l.len() && r.len()) {
        // Only the UNSIGNED side is widened before the longer length is taken. UNSIGNED of 3
        // beside SIGNED of 2 gives max(4, 2) = 4, but UNSIGNED of 2 beside SIGNED of 3 gives
        // max(3, 3) = 3.
        return std::max(l.len() + (mixed && row.l == 'U'), r.len() + (mixed && row.r == 'U'));
    }
    // At least one length is 0 here, so the sum is simply the length of the vector operand.
    return l.len() + r.len();
}

// Produces the operands to try for one kind. Vectors are exhaustive, with 2**len patterns, so len
// has to stay small: the tests loop over the product of two such lists for every table row.
// INTEGER and STD_ULOGIC ignore len and return fixed lists.
std::vector<Opd> operands(char kind, int len) {
    std::vector<Opd> out;
    if (kind == 'I') {
        // Most of these do not fit in two or three elements, so they exercise the cut to the
        // result length. The extremes of int are included because negating or widening them
        // carelessly would overflow; the expected values are computed in long long.
        for (int v : {0, 1, -1, 5, -6, 17, -100, INT_MAX, INT_MIN, INT_MIN + 1})
            out.push_back({'I', Vec(""), v, 0});
    } else if (kind == 'L') {
        // Only elements with a binary meaning are used, since the exhaustive tests also require
        // that nothing is reported.
        for (char c : {'0', '1', 'L', 'H'}) out.push_back({'L', Vec(""), 0, code(c)});
    } else {
        for (int v = 0; v < (1 << len); ++v) {
            std::string t = bitsOf(v, len);
            if (v == 5 && len == 3) t = "HLH";  // 'L' and 'H' count as '0' and '1'
            // The range is ascending (0 to len-1), so a result range of (n-1 downto 0) cannot have
            // been copied from the operand.
            out.push_back({kind, Vec(t, 0, len - 1, 1), 0, 0});
        }
    }
    return out;
}

class ArithOperators : public ArithTest {};

// Runs each row of kOps over every operand pair and checks elements, result range and silence
// against long long arithmetic. It uses ASSERT so that one broken member stops the test at its
// first bad pair instead of flooding the log.
TEST_F(ArithOperators, EveryOperatorMatchesIntegerArithmetic) {
    for (const OpRow& row : kOps) {
        // Left longer, right longer and equal lengths, so that extension of either side is
        // covered. The single-element pair includes the SIGNED "1", which is -1.
        for (auto [ll, rl] : {std::pair{3, 2}, std::pair{2, 3}, std::pair{1, 1}}) {
            for (const Opd& l : operands(row.l, ll)) {
                for (const Opd& r : operands(row.r, rl)) {
                    TarnConstraints rr;
                    char* out = row.fn(p(), &rr, l, r);
                    const int n = resultLength(row, l, r);
                    // The arithmetic is done in long long, so even INT_MIN combined with a small
                    // vector stays exact before it is cut.
                    long long exact = row.op == '+'   ? l.value() + r.value()
                                      : row.op == '-' ? l.value() - r.value()
                                                      : l.value() * r.value();
                    // bitsOf keeps just the low n bits, which is the expected wrap-around:
                    // UNSIGNED "111" + "11" is 10, or "010" in three elements, and "000" - "01" is
                    // -1, or "111".
                    ASSERT_EQ(str(out, rr.len), bitsOf(exact, n))
                        << row.name << " " << str(l.v.b(), l.len()) << l.i << " "
                        << str(r.v.b(), r.len()) << r.i;
                    ASSERT_EQ(range(rr), std::to_string(n - 1) + " downto 0") << row.name;
                }
            }
        }
    }
    EXPECT_EQ(reports(), "");
}

// Fixed cases with literal results, independent of the helper functions that compute the
// expectations above, plus the unary operators and null operands.
TEST_F(ArithOperators, EdgeCases) {
    TarnConstraints r;
    // The operator call is an argument of run, so it has finished and filled r before the body
    // reads the length and range.
    auto run = [&](char* out) { return str(out, r.len) + " " + range(r); };
    Vec u1111("1111"), u0000("0000"), u0011("0011"), u111("111"), s1("1"), u01("01", 0, 1, 1),
        u0001("0001", 0, 3, 1), s11("11"), u11("11"), s1000("1000"), s0101("0101", 0, 3, 1),
        s0001("0001", 0, 3, 1), null("", -1, 0, -1);
    EXPECT_EQ(run(p().Add64(&r, u1111.b(), &u1111.r, 1)), "0000 3 downto 0");
    EXPECT_EQ(run(p().Subtract257(&r, u0000.b(), &u0000.r, 1)), "1111 3 downto 0");
    // 17 is reduced modulo 2**4 to 1 before it matters.
    EXPECT_EQ(run(p().Add64(&r, u0000.b(), &u0000.r, 17)), "0001 3 downto 0");
    EXPECT_EQ(run(p().Add64(&r, u0011.b(), &u0011.r, -1)), "0010 3 downto 0");
    // Widened to four elements, 7 + (-1) = 6. Reading the SIGNED "1" as +1 would give "1000"
    // instead.
    EXPECT_EQ(run(p().Add47(&r, u111.b(), &u111.r, s1.b(), &s1.r)), "0110 3 downto 0");
    EXPECT_EQ(run(p().Add97(&r, u1111.b(), &u1111.r, code('1'))), "0000 3 downto 0");
    EXPECT_EQ(run(p().Subtract289(&r, u0000.b(), &u0000.r, code('1'))), "1111 3 downto 0");
    // The two-element operand is extended on the left to "0001", so the sum is 2. Both operands
    // ascend, yet the result descends.
    EXPECT_EQ(run(p().Add30(&r, u01.b(), &u01.r, u0001.b(), &u0001.r)), "0010 3 downto 0");
    EXPECT_EQ(run(p().Multiply473(&r, s11.b(), &s11.r, s11.b(), &s11.r)), "0001 3 downto 0");
    // 3 * -1 = -3, which is "11101" in five elements.
    EXPECT_EQ(run(p().Multiply489(&r, u11.b(), &u11.r, s11.b(), &s11.r)), "11101 4 downto 0");
    // A null vector gives a null result even beside a nonzero integer; the expected text starts
    // with a space because no elements precede it.
    EXPECT_EQ(run(p().Add64(&r, null.b(), &null.r, 5)), " -1 downto 0");

    // Unary operators: "+" keeps the range, "-" and ABS give (n-1 downto 0).
    EXPECT_EQ(run(p().Add415(&r, s0101.b(), &s0101.r)), "0101 0 to 3");
    EXPECT_EQ(run(p().Add445(&r, s0101.b(), &s0101.r)), "0101 0 to 3");
    EXPECT_EQ(run(p().Subtract427(&r, s0001.b(), &s0001.r)), "1111 3 downto 0");
    EXPECT_EQ(run(p().Subtract451(&r, s0001.b(), &s0001.r)), "1111 3 downto 0");
    // The operand is -8, and +8 has no four-element SIGNED form, so the pattern comes back
    // unchanged, without a report.
    EXPECT_EQ(run(p().G7k(&r, s1000.b(), &s1000.r)), "1000 3 downto 0");
    EXPECT_EQ(run(p().G7K(&r, s1000.b(), &s1000.r)), "1000 3 downto 0");
    // A non-negative operand comes back with its own ascending range, unlike the negative operand
    // two lines up.
    EXPECT_EQ(run(p().G7k(&r, s0101.b(), &s0101.r)), "0101 0 to 3");
    Vec s1011("1011", 0, 3, 1);
    // -5 is negated to 5, and the result descends although the operand ascends.
    EXPECT_EQ(run(p().G7K(&r, s1011.b(), &s1011.r)), "0101 3 downto 0");
    for (auto f : {&Arith::Subtract427, &Arith::G7k, &Arith::Subtract451, &Arith::G7K}) {
        (p().*f)(&r, null.b(), &null.r);
        EXPECT_EQ(r.len, 0);
    }
    EXPECT_EQ(reports(), "");
}

// A single metavalue anywhere in either operand turns the whole result to 'X' at its normal
// length. The rows share one warning gate, armed by SetUp, so their order does not affect the
// total.
TEST_F(ArithOperators, MetavaluesGiveAllXAndOneWarning) {
    TarnConstraints r;
    struct Row {
        OpFn fn;
        Opd l, r;
        const char* out;
    } rows[] = {
        {VV(Add30), {'U', Vec("0110")}, {'U', Vec("001X")}, "XXXX"},
        {VV(Subtract233), {'S', Vec("U110")}, {'S', Vec("01")}, "XXXX"},
        {VI(Add161), {'U', Vec("0Z")}, {'I', Vec(""), 1}, "XX"},
        {IV(Subtract361), {'I', Vec(""), 3}, {'U', Vec("10W")}, "XXX"},
        {VV(Add47), {'U', Vec("1-1")}, {'S', Vec("01")}, "XXXX"},
        {VV(Multiply465), {'U', Vec("1X")}, {'U', Vec("11")}, "XXXX"},
        {VV(Multiply489), {'U', Vec("11")}, {'S', Vec("0X")}, "XXXXX"},
        {VV(Subtract321), {'U', Vec("1111")}, {'U', Vec("000U")}, "XXXX"},
    };
    // The gate is deliberately not re-armed between rows: eight calls with metavalues must leave
    // exactly one report.
    for (const Row& row : rows) {
        char* out = row.fn(p(), &r, row.l, row.r);
        EXPECT_EQ(str(out, r.len), row.out);
        EXPECT_EQ(r.left, r.len - 1);
    }
    EXPECT_EQ(count(reports(), kXWarning), 1);

    // A non-binary STD_ULOGIC operand reports at every call.
    reports().clear();
    Vec v("0101");
    // The gate was used up by the rows above, yet the count grows with each call, so this warning
    // does not depend on it. The count is cumulative because the reports are not cleared inside
    // the loop.
    for (int call = 1; call <= 3; ++call) {
        EXPECT_EQ(str(p().Add97(&r, v.b(), &v.r, code('Z')), r.len), "XXXX");
        EXPECT_EQ(count(reports(), kXWarning), call);
    }
    // "-" of UNSIGNED and a non-binary STD_ULOGIC with the gate still armed: twice.
    warning1 = 1;
    reports().clear();
    EXPECT_EQ(str(p().Subtract289(&r, v.b(), &v.r, code('U')), r.len), "XXXX");
    EXPECT_EQ(count(reports(), kXWarning), 2);
}

// ---------------------------------------------------------------------------------------
// Comparisons

struct CmpRow {
    const char* name;
    const char* op;
    char l, r;
    CmpFn fn;
};

// Each of the six relations appears with the same eight operand combinations; STD_ULOGIC operands
// do not occur here.
const CmpRow kCmps[] = {
    {"Less529", "<", 'U', 'U', CVV(Less529)},   {"Less537", "<", 'S', 'S', CVV(Less537)},
    {"Less545", "<", 'U', 'S', CVV(Less545)},   {"Less553", "<", 'S', 'U', CVV(Less553)},
    {"Less561", "<", 'U', 'I', CVI(Less561)},   {"Less569", "<", 'I', 'U', CIV(Less569)},
    {"Less577", "<", 'S', 'I', CVI(Less577)},   {"Less585", "<", 'I', 'S', CIV(Less585)},
    {"LessEqual593", "<=", 'U', 'U', CVV(LessEqual593)},
    {"LessEqual601", "<=", 'S', 'S', CVV(LessEqual601)},
    {"LessEqual609", "<=", 'U', 'S', CVV(LessEqual609)},
    {"LessEqual617", "<=", 'S', 'U', CVV(LessEqual617)},
    {"LessEqual625", "<=", 'U', 'I', CVI(LessEqual625)},
    {"LessEqual633", "<=", 'I', 'U', CIV(LessEqual633)},
    {"LessEqual641", "<=", 'S', 'I', CVI(LessEqual641)},
    {"LessEqual649", "<=", 'I', 'S', CIV(LessEqual649)},
    {"Greater_Unsigned_Unsigned", ">", 'U', 'U', CVV(Greater_Unsigned_Unsigned)},
    {"Greater665", ">", 'S', 'S', CVV(Greater665)},   {"Greater673", ">", 'U', 'S', CVV(Greater673)},
    {"Greater681", ">", 'S', 'U', CVV(Greater681)},   {"Greater689", ">", 'U', 'I', CVI(Greater689)},
    {"Greater697", ">", 'I', 'U', CIV(Greater697)},   {"Greater705", ">", 'S', 'I', CVI(Greater705)},
    {"Greater713", ">", 'I', 'S', CIV(Greater713)},
    {"GreaterEqual721", ">=", 'U', 'U', CVV(GreaterEqual721)},
    {"GreaterEqual729", ">=", 'S', 'S', CVV(GreaterEqual729)},
    {"GreaterEqual737", ">=", 'U', 'S', CVV(GreaterEqual737)},
    {"GreaterEqual745", ">=", 'S', 'U', CVV(GreaterEqual745)},
    {"GreaterEqual753", ">=", 'U', 'I', CVI(GreaterEqual753)},
    {"GreaterEqual761", ">=", 'I', 'U', CIV(GreaterEqual761)},
    {"GreaterEqual769", ">=", 'S', 'I', CVI(GreaterEqual769)},
    {"GreaterEqual777", ">=", 'I', 'S', CIV(GreaterEqual777)},
    {"Equal_Unsigned_Unsigned", "=", 'U', 'U', CVV(Equal_Unsigned_Unsigned)},
    {"Equal793", "=", 'S', 'S', CVV(Equal793)}, {"Equal801", "=", 'U', 'S', CVV(Equal801)},
    {"Equal809", "=", 'S', 'U', CVV(Equal809)}, {"Equal817", "=", 'U', 'I', CVI(Equal817)},
    {"Equal825", "=", 'I', 'U', CIV(Equal825)}, {"Equal833", "=", 'S', 'I', CVI(Equal833)},
    {"Equal841", "=", 'I', 'S', CIV(Equal841)},
    {"notEqual849", "/=", 'U', 'U', CVV(notEqual849)},
    {"notEqual857", "/=", 'S', 'S', CVV(notEqual857)},
    {"notEqual865", "/=", 'U', 'S', CVV(notEqual865)},
    {"notEqual873", "/=", 'S', 'U', CVV(notEqual873)},
    {"notEqual881", "/=", 'U', 'I', CVI(notEqual881)},
    {"notEqual889", "/=", 'I', 'U', CIV(notEqual889)},
    {"notEqual897", "/=", 'S', 'I', CVI(notEqual897)},
    {"notEqual905", "/=", 'I', 'S', CIV(notEqual905)},
};

// An INTEGER compares by its value cut to the common length (the vector's, one more
// beside an UNSIGNED).
long long compared(const Opd& o, const Opd& other) {
    if (o.kind != 'I') return o.value();
    const int n = other.len() + (other.kind == 'U');
    // The remainder in C++ takes the sign of the dividend, so m is added and the remainder taken
    // again to land in 0..m-1. For -6 beside a SIGNED of 2, m is 4: -2 + 4 = 2.
    const long long m = 1LL << n, v = ((o.value() % m) + m) % m;
    // The upper half stands for negative numbers, so that 2 becomes 2 - 4 = -2. In the same way
    // INT_MAX beside an UNSIGNED counts as -1.
    return v >= m / 2 ? v - m : v;
}

TEST_F(ArithOperators, EveryComparisonMatchesIntegerOrder) {
    for (const CmpRow& row : kCmps) {
        const std::string op = row.op;
        for (auto [ll, rl] : {std::pair{3, 2}, std::pair{2, 3}, std::pair{2, 2}}) {
            for (const Opd& l : operands(row.l, ll)) {
                for (const Opd& r : operands(row.r, rl)) {
                    // Each side is reduced against the other, so the arguments swap. Vectors pass
                    // through with their full value, whatever the lengths.
                    const long long a = compared(l, r), b = compared(r, l);
                    const bool want = op == "<"    ? a < b
                                      : op == "<=" ? a <= b
                                      : op == ">"  ? a > b
                                      : op == ">=" ? a >= b
                                      : op == "="  ? a == b
                                                   : a != b;
                    // The member returns int and is compared with a bool, so a true result has to
                    // be exactly 1, not merely nonzero.
                    ASSERT_EQ(row.fn(p(), l, r), want)
                        << row.name << " " << str(l.v.b(), l.len()) << l.i << " "
                        << str(r.v.b(), r.len()) << r.i;
                }
            }
        }
    }
    EXPECT_EQ(reports(), "");
}

TEST_F(ArithOperators, ComparisonEdgeCases) {
    // Covers what integer order cannot predict: metavalues and null vectors. With "=" on UNSIGNED,
    // "X0" equals "1U" as both hold a metavalue, but not "10". A null UNSIGNED equals "000" and
    // differs from "001". In the INTEGER rows, 100 is cut to four bits beside "101", giving 4, so
    // 5 < 100 is expected to be false, while 5 < 6 is true.
    struct Row {
        CmpFn fn;
        const char *l, *r;
        int i;  // INTEGER operand, where the member takes one
        bool want;
    } rows[] = {
        {CVV(Equal_Unsigned_Unsigned), "0011", "11", 0, true},
        {CVV(Equal_Unsigned_Unsigned), "0111", "11", 0, false},
        {CVV(Equal_Unsigned_Unsigned), "0LH", "01", 0, true},
        {CVV(Equal_Unsigned_Unsigned), "X0", "1U", 0, true},
        {CVV(Equal_Unsigned_Unsigned), "X0", "10", 0, false},
        {CVV(Equal_Unsigned_Unsigned), "", "000", 0, true},
        {CVV(Equal_Unsigned_Unsigned), "", "001", 0, false},
        {CVV(Equal_Unsigned_Unsigned), "", "", 0, true},
        {CVV(Greater_Unsigned_Unsigned), "1X", "0X", 0, true},
        {CVV(Greater_Unsigned_Unsigned), "X1", "00", 0, false},
        {CVV(Greater_Unsigned_Unsigned), "010", "11", 0, false},
        {CVV(Greater_Unsigned_Unsigned), "100", "11", 0, true},
        {CVV(Greater_Unsigned_Unsigned), "H", "L", 0, true},
        {CVV(Greater_Unsigned_Unsigned), "", "", 0, false},
        {CVV(Greater_Unsigned_Unsigned), "11", "0H1", 0, false},
        {CVV(notEqual849), "0011", "11", 0, false},
        {CVV(notEqual849), "X1", "X0", 0, false},
        {CVV(notEqual849), "X1", "01", 0, true},
        {CVV(notEqual849), "0H", "1", 0, false},
        {CVI(Less561), "101", "", 100, false},
        {CVI(Less561), "101", "", 6, true},
        {CVV(Less537), "1000", "0111", 0, true},
        {CVV(Less537), "0111", "1000", 0, false},
        {CVV(Less537), "11", "1", 0, false},
        {CVV(Less545), "11", "011", 0, false},
        {CVV(LessEqual609), "11", "011", 0, true},
        {CVV(Less537), "XX", "XX", 0, false},
        {CVV(LessEqual601), "X", "X", 0, true},
        {CVV(LessEqual601), "XX", "XX", 0, false},
        {CVV(LessEqual593), "XX", "XX", 0, false},
        {CVV(Less537), "10", "XX", 0, true},
        {CVV(Greater665), "01", "01", 0, false},
        {CVV(GreaterEqual729), "01", "01", 0, true},
        {CVV(Less529), "", "", 0, false},
        {CVV(LessEqual593), "", "", 0, true},
        {CVV(Less537), "", "", 0, false},
        {CVV(LessEqual601), "", "", 0, true},
        {CVV(Greater665), "", "", 0, false},
        {CVV(GreaterEqual729), "", "", 0, true},
        {CVI(Less577), "", "", -5, false},
        {CVI(LessEqual641), "", "", 7, true},
        {CVV(Equal793), "", "", 0, true},
        {CVV(notEqual857), "", "", 0, false},
    };
    for (const Row& row : rows) {
        // Both operands are labelled 'U' even for SIGNED members. That is harmless because the
        // wrappers never read kind; the chosen member alone decides how the elements are read.
        Opd l{'U', Vec(row.l)}, r{'U', Vec(row.r)};
        // The integer is stored on both sides, so a row works whichever side its wrapper takes it
        // from.
        l.i = r.i = row.i;
        EXPECT_EQ(row.fn(p(), l, r), row.want) << row.l << " " << row.r << " " << row.i;
    }
    // Many rows contain metavalues, but the first report closes the gate for the remaining ones.
    EXPECT_EQ(count(reports(), kXWarning), 1);

    // Element-wise kernels look at l's indexes in r's range.
    Vec a("01L", 2, 0, -1), b("01L", 2, 0, -1), c("010", 0, 2, 1), n("", -1, 0, -1);
    EXPECT_TRUE(p().F16h(a.b(), &a.r, b.b(), &b.r));
    EXPECT_FALSE(p().F16h(a.b(), &a.r, c.b(), &c.r));  // 'L' differs from '0'
    // Here 'L' does count as '0', so the pair that F16h rejects is accepted.
    EXPECT_TRUE(p().F16G(a.b(), &a.r, c.b(), &c.r));
    // A null left operand has no index to check, so the result is true whatever the right one
    // holds.
    EXPECT_TRUE(p().F16h(n.b(), &n.r, a.b(), &a.r));
    // Identical operands make both of these kernels false.
    EXPECT_FALSE(p().FMM(a.b(), &a.r, b.b(), &b.r));
    EXPECT_FALSE(p().FN0(a.b(), &a.r, b.b(), &b.r));
}

}  // namespace
