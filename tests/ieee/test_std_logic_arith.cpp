// std_logic_arith: package object, bit helpers, MAKE_BINARY, arithmetic kernels,
// conversions and shifts.
#include <climits>
#include <functional>
#include <vector>

#include "tests/ieee/test_std_logic_arith_fixture.h"

using namespace arith_test;

namespace {

using Arith = Ieee_std_logic_arith;

// Checks the arithmetic package by calling its functions directly on small literal vectors and
// comparing the returned elements, the result range and the text gathered in reports() with tables
// of expected values. Functions write the result's range into the TarnConstraints passed first and
// return the elements. State carries over from row to row inside a test: report counts add up
// until reports() is cleared, and some functions share a warning gate, warning1, that lets one
// message out and then stays shut. The order of rows and calls is therefore part of several
// expectations.
class ArithKernels : public ArithTest {};

// The low n bits of v read as a two's complement number.
long long signedOf(long long v, int n) {
    // n must lie in 1 to 63: a shift by 64 is undefined, and n = 0 would make the shift by n - 1
    // below negative.
    const unsigned long long m = (1ULL << n) - 1, u = static_cast<unsigned long long>(v) & m;
    // With the top bit set, the value is u - 2^n, written as u - m - 1 so that 2^n itself is never
    // needed. For v = 0xffff and n = 16, u and m are both 65535 and the result is -1; for v = -8
    // and n = 4, u is 8, m is 15 and the result is -8.
    return u >> (n - 1) ? static_cast<long long>(u) - static_cast<long long>(m) - 1
                        : static_cast<long long>(u);
}

TEST_F(ArithKernels, PackageTypesAndTables) {
    Arith& a = p();
    EXPECT_STREQ(a.unitName(), "std_logic_arith");
    EXPECT_EQ(a.blockType(), TARN_REGION_PACKAGE);
    // Compared by address: the element type has to be the very std_logic object of the
    // std_logic_1164 package, not an equal copy.
    EXPECT_EQ(a.UNSIGNED.elementType(), &IeeeStd_logic_1164->std_logic);
    EXPECT_EQ(a.SIGNED.elementType(), &IeeeStd_logic_1164->std_logic);
    EXPECT_EQ(a.SMALL_INT.low(), 0);
    EXPECT_EQ(a.SMALL_INT.high(), 1);
    // ASSERT rather than EXPECT, because the comparisons below read nine bytes from each table and
    // must not run on a shorter one.
    ASSERT_EQ(a.tbl_binary.size(), 9);
    ASSERT_EQ(a.is_x.size(), 9);
    // Both tables are indexed by element code in the order U X 0 1 Z W L H -. 'L' at index 6
    // therefore maps to '0' and 'H' at index 7 to '1', while the five other non-binary codes map
    // to 'X'.
    EXPECT_EQ(str(a.tbl_binary.value, 9), "XX01XX01X");
    // The explicit length 9 is needed because the literal contains zero bytes; without it the
    // string would end after the first two elements.
    EXPECT_EQ(std::string(a.is_x.value, 9), std::string("\1\1\0\0\1\1\0\0\1", 9));
}

TEST_F(ArithKernels, BitHelpers) {
    // The helpers answer '0' or '1' even for metavalues. PellAnd gives '0' only if an operand is
    // '0' or 'L', so 'U' and 'Z' give '1'; PellOr gives '1' only if one is '1' or 'H'; PellXor
    // needs one low and one high operand, so 'X' and '1' give '0'.
    struct Row {
        char a, b;
        char x, n, o;  // PellXor, PellAnd, PellOr
    } rows[] = {
        {'0', '1', '1', '0', '1'}, {'L', 'H', '1', '0', '1'}, {'H', '0', '1', '0', '1'},
        {'1', '1', '0', '1', '1'}, {'0', 'L', '0', '0', '0'}, {'X', '1', '0', '1', '1'},
        {'X', '0', '0', '0', '0'}, {'U', 'Z', '0', '1', '0'}, {'-', 'W', '0', '1', '0'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(1, r.a) + r.b);
        EXPECT_EQ(PellXor(code(r.a), code(r.b)), code(r.x));
        EXPECT_EQ(PellAnd(code(r.a), code(r.b)), code(r.n));
        EXPECT_EQ(PellOr(code(r.a), code(r.b)), code(r.o));
    }
    EXPECT_EQ(PellExpo(2, 10), 1024);
    // A negative exponent is treated like zero and gives 1.
    EXPECT_EQ(PellExpo(5, -3), 1);
    EXPECT_EQ(PellExpo(7, 0), 1);
    EXPECT_EQ(PellExpo(2, 31), INT_MIN);  // wraps
    EXPECT_EQ(PellExpo(2, 32), 0);
    // 3^21 is 10460353203; taking away 2 * 2^32 leaves 1870418611, which fits an int, so a wrapped
    // result can look like an ordinary positive number.
    EXPECT_EQ(PellExpo(3, 21), static_cast<int>(10460353203LL & 0xffffffff));

    // The complement keeps everything up to and including the rightmost one and inverts what lies
    // to its left. In "01H0" the '0' and the 'H' stay as they are, and "01" becomes "10". An 'X'
    // left of that one turns into '0', as "X01" to "011" shows.
    struct Tc {
        const char *in, *out;
    } tcs[] = {{"0110", "1010"}, {"01H0", "10H0"}, {"1000", "1000"},
               {"0000", "0000"}, {"0001", "1111"}, {"X01", "011"}};
    for (const Tc& t : tcs) {
        Vec v(t.in);
        PellTwosComp(v.bytes.data(), static_cast<int>(v.bytes.size()));
        EXPECT_EQ(str(v.b(), v.r.len), t.out) << t.in;
    }
    // A null pointer with length 0 must be accepted without touching memory; returning is the
    // whole check.
    PellTwosComp(nullptr, 0);
}

TEST_F(ArithKernels, MakeBinaryAndNonBinaryTest) {
    Vec v("0LH1", 0, 3, 1);
    TarnConstraints r;
    using Fn = char* (Arith::*)(TarnConstraints*, const char*, const TarnConstraints*);
    // All seven functions share one signature and must behave alike here: 'L' and 'H' become '0'
    // and '1', and the result keeps the argument's own range instead of being renumbered to 3
    // downto 0.
    for (Fn f : {&Arith::F2k, &Arith::F2X, &Arith::F3A, &Arith::F4b, &Arith::F4P, &Arith::F5r,
                 &Arith::F62}) {
        char* out = (p().*f)(&r, v.b(), &v.r);
        EXPECT_EQ(str(out, r.len), "0011");
        EXPECT_EQ(range(r), "0 to 3");
    }
    EXPECT_EQ(reports(), "");

    Vec z("01Z0");
    // One 'Z' turns the entire result into 'X'. The second pass shows that this warning does not
    // go through the once-only gate.
    for (int call = 1; call <= 2; ++call) {
        char* out = p().F4P(&r, z.b(), &z.r);
        EXPECT_EQ(str(out, r.len), "XXXX");
        EXPECT_EQ(count(reports(), kXWarning), call);  // every call
    }
    Vec null("", -1, 0, -1);
    p().F2k(&r, null.b(), &null.r);
    EXPECT_EQ(r.len, 0);
    EXPECT_EQ(range(r), "-1 downto 0");

    EXPECT_EQ(p().F24(code('H')), code('1'));
    EXPECT_EQ(p().F24(code('L')), code('0'));
    EXPECT_EQ(p().F24(code('W')), code('X'));
    // Two warnings from the F4P loop plus one from F24 of 'W'; reports() has not been cleared in
    // between.
    EXPECT_EQ(count(reports(), kXWarning), 3);

    // Fd looks for an element other than '0', '1', 'L' and 'H'. A null vector has no such element
    // and gives false.
    Vec bin("01LH"), dash("01-0");
    EXPECT_FALSE(p().Fd(bin.b(), &bin.r));
    EXPECT_TRUE(p().Fd(dash.b(), &dash.r));
    EXPECT_FALSE(p().Fd(null.b(), &null.r));

    // Result-type functions: all 'U'.
    Vec a("101", 5, 3, -1), b("11");
    // Only the lengths of the operands matter, 3 and 2 here: F6G yields 6 elements and F7G yields
    // 5, both numbered down to 0 although a runs from 5 downto 3.
    char* out = p().F6G(&r, a.b(), &a.r, b.b(), &b.r);
    EXPECT_EQ(str(out, r.len), "UUUUUU");
    EXPECT_EQ(range(r), "5 downto 0");
    out = p().F7G(&r, a.b(), &a.r, b.b(), &b.r);
    EXPECT_EQ(str(out, r.len), "UUUUU");
    EXPECT_EQ(range(r), "4 downto 0");
}

// A byte outside 'U'..'-' must not index outside the tables; it reads as 'X'.
TEST_F(ArithKernels, ByteOutsideTheCodesReadsAsX) {
    const char x = code('X');
    // 9 is the first value past the last code. 0x80 and 0xff are negative where char is signed, so
    // an index taken from them without conversion would land before the table.
    for (char bad : {char(9), char(0x40), char(0x7f), char(0x80), char(0xff)}) {
        reports().clear();
        EXPECT_EQ(p().F24(bad), x) << int(bad);
        EXPECT_EQ(count(reports(), kXWarning), 1);
        TarnConstraints r;
        std::string v{code('0'), bad, code('1')};
        TarnConstraints vr(2, 0, -1);
        char* out = p().F2k(&r, v.data(), &vr);
        EXPECT_EQ(str(out, r.len), "XXX") << int(bad);
        // The adder's table walk: the same sum as with an 'X' in its place.
        Vec b("0011"), withX("01X1");
        // Index 2 is where withX holds its 'X', so the two operands differ in that byte alone and
        // can share the range withX.r.
        std::string a = withX.bytes;
        a[2] = bad;
        // The expected text is copied into a std::string before the second call, so it does not
        // depend on how long the first result's buffer stays valid.
        std::string want = str(p().Plus_Unsigned(&r, withX.b(), &withX.r, b.b(), &b.r), 4);
        EXPECT_EQ(str(p().Plus_Unsigned(&r, a.data(), &withX.r, b.b(), &b.r), 4), want) << int(bad);
    }
}

TEST_F(ArithKernels, AddAndSubtractKernels) {
    using K = char* (Arith::*)(TarnConstraints*, const char*, const TarnConstraints*,
                               const char*, const TarnConstraints*);
    // Sums and differences wrap at the operand length: 0111 + 0001 gives 1000, and 0101 - 0111 (5
    // - 7) gives 1110, which is -2. One metavalue in either operand makes the whole result 'X',
    // and these kernels report nothing about it.
    struct Row {
        K k;
        const char *a, *b, *out;
    } rows[] = {
        {&Arith::Plus_Signed, "0111", "0001", "1000"},
        {&Arith::Plus_Unsigned, "1111", "0001", "0000"},
        {&Arith::Plus_Unsigned, "0LH1", "0001", "0100"},
        {&Arith::Minus_Unsigned, "0000", "0001", "1111"},
        {&Arith::Minus_Signed, "0101", "0111", "1110"},
        {&Arith::Minus_Signed, "1000", "1000", "0000"},
        {&Arith::Plus_Unsigned, "X000", "0001", "XXXX"},
        {&Arith::Minus_Unsigned, "0000", "X001", "XXXX"},
        {&Arith::Plus_Signed, "", "", ""},
    };
    for (const Row& row : rows) {
        // The left operand gets the unusual ascending range 9 to 8 + length, so 9 to 12 for four
        // elements and the null range 9 to 8 for none. The result must still be numbered length -
        // 1 downto 0.
        Vec a(row.a, 9, 8 + static_cast<int>(std::strlen(row.a)), 1), b(row.b);
        TarnConstraints r;
        char* out = (p().*row.k)(&r, a.b(), &a.r, b.b(), &b.r);
        EXPECT_EQ(str(out, r.len), row.out) << row.a << " " << row.b;
        EXPECT_EQ(r.left, r.len - 1);
        EXPECT_EQ(r.dir, -1);
        // PellTwosComp works in place, so a subtraction that applied it to the caller's array
        // would show up here as a changed right operand.
        EXPECT_EQ(str(b.b(), b.r.len), row.b) << "operand modified";
    }
    EXPECT_EQ(reports(), "");
}

// Products of every length around the integer limits and the frame array, against
// 64-bit arithmetic.
TEST_F(ArithKernels, MultiplyKernelsMatchIntegerProducts) {
    struct Row {
        long long a, b;
        int la, lb;
    } rows[] = {
        {-8, -8, 4, 4},          {-8, 7, 4, 4},        {0xffff, 0xffff, 16, 16},
        {0xffff, 0xffff, 17, 16}, {-16384, 16383, 16, 15}, {-16384, -32768, 15, 16},
        {12345, -321, 16, 16},    {-1, -1, 20, 20},    {0, 5, 1, 3},
        {-40000, 1234567, 30, 30}, {1LL << 40, -(1LL << 19), 42, 21},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.a) + "*" + std::to_string(row.b));
        TarnConstraints r;
        const int n = row.la + row.lb;
        Vec a(bitsOf(row.a, row.la)), b(bitsOf(row.b, row.lb));
        char* out = p().Mult_Signed(&r, a.b(), &a.r, b.b(), &b.r);
        // The row's numbers go through signedOf first, since a pattern may mean something else as
        // a signed number: 0xffff in 16 elements is -1, so its square is 1, while in 17 elements
        // it stays 65535.
        EXPECT_EQ(str(out, r.len), bitsOf(signedOf(row.a, row.la) * signedOf(row.b, row.lb), n));
        EXPECT_EQ(range(r), std::to_string(n - 1) + " downto 0");
        // The same bit patterns read as unsigned numbers.
        const auto ua = static_cast<unsigned long long>(row.a) & ((1ULL << row.la) - 1);
        const auto ub = static_cast<unsigned long long>(row.b) & ((1ULL << row.lb) - 1);
        // An unsigned product of n elements is below 2^n, so up to 63 elements it fits a long
        // long. The widest row has 42 + 21 = 63; a longer one would skip the unsigned check.
        if (n <= 63) {
            out = p().Mult_Unsigned(&r, a.b(), &a.r, b.b(), &b.r);
            EXPECT_EQ(str(out, r.len), bitsOf(static_cast<long long>(ua * ub), n));
        }
    }
    // Sixteen ones squared: integer path (32) and shift-and-add path (33) agree.
    TarnConstraints r;
    Vec ones(std::string(16, '1')), ones17("0" + std::string(16, '1'));
    char* out = p().Mult_Unsigned(&r, ones.b(), &ones.r, ones.b(), &ones.r);
    // 65535 squared is 4294836225, or 0xFFFE0001: fifteen ones, sixteen zeros and a final one.
    const std::string sq = std::string(15, '1') + std::string(16, '0') + "1";
    EXPECT_EQ(str(out, r.len), sq);
    out = p().Mult_Unsigned(&r, ones17.b(), &ones17.r, ones.b(), &ones.r);
    EXPECT_EQ(str(out, r.len), "0" + sq);
    EXPECT_EQ(reports(), "");
}

TEST_F(ArithKernels, MultiplyBeyondTheFrameArray) {
    // 700 x 700 elements: every cell of the 1400-element product starts at '0'.
    const std::string ones(700, '1');
    // Multiplying by one must reproduce the 700 ones in the lower half; multiplying by two moves
    // them up one place, leaving 699 leading zeros and a trailing '0'.
    Vec a(ones), one(std::string(699, '0') + "1"), two(std::string(698, '0') + "10");
    TarnConstraints r;
    char* out = p().Mult_Unsigned(&r, a.b(), &a.r, one.b(), &one.r);
    EXPECT_EQ(str(out, r.len), std::string(700, '0') + ones);
    out = p().Mult_Unsigned(&r, a.b(), &a.r, two.b(), &two.r);
    EXPECT_EQ(str(out, r.len), std::string(699, '0') + ones + "0");
    // -1 * -1 over 1400 elements.
    out = p().Mult_Signed(&r, a.b(), &a.r, a.b(), &a.r);
    EXPECT_EQ(str(out, r.len), std::string(1399, '0') + "1");
}

TEST_F(ArithKernels, MultiplyNullAndMetavalues) {
    TarnConstraints r;
    // The product's length is the sum of the operand lengths even when one operand is null, so 0 +
    // 3 elements come back as "000". Only two null operands give a null result.
    Vec null("", -1, 0, -1), v("101"), neg("1011"), x("10U1");
    char* out = p().Mult_Unsigned(&r, null.b(), &null.r, v.b(), &v.r);
    EXPECT_EQ(str(out, r.len), "000");
    out = p().Mult_Signed(&r, neg.b(), &neg.r, null.b(), &null.r);
    EXPECT_EQ(str(out, r.len), "0000");
    out = p().Mult_Signed(&r, null.b(), &null.r, null.b(), &null.r);
    EXPECT_EQ(r.len, 0);

    // Lengths 4 + 3 and 40 + 4 cover a short and a long product with a metavalue. The four
    // multiplications of both passes together may emit just one warning.
    for (int call = 0; call < 2; ++call) {
        out = p().Mult_Unsigned(&r, x.b(), &x.r, v.b(), &v.r);
        EXPECT_EQ(str(out, r.len), "XXXXXXX");
        Vec forty(std::string(40, '1'));
        out = p().Mult_Unsigned(&r, forty.b(), &forty.r, x.b(), &x.r);
        EXPECT_EQ(str(out, r.len), std::string(44, 'X'));
    }
    EXPECT_EQ(count(reports(), kXWarning), 1);  // once per run
    EXPECT_EQ(warning1, 0);

    // Spent by a conversion first: the multiplier says nothing.
    warning1 = 1;
    // Clearing the text does not reopen the gate; setting warning1 to 1 does. The conversion then
    // uses up the single message, and the multiplication after it stays silent.
    reports().clear();
    Vec ux("1X");
    p().Conv_Unsigned_ZeroExt(&r, ux.b(), &ux.r, 4);
    p().Mult_Signed(&r, x.b(), &x.r, v.b(), &v.r);
    EXPECT_EQ(count(reports(), kXWarning), 1);
}

// ---------------------------------------------------------------------------------------
// Conversions

TEST_F(ArithKernels, ExtensionConversions) {
    using C = char* (Arith::*)(TarnConstraints*, const char*, const TarnConstraints*, int);
    // The last part of each name decides the fill, not the argument type: "10" widened to 4 gives
    // "1110" from both SignExt forms and "0010" from Conv_Signed_ZeroExt.
    const C uz = &Arith::Conv_Unsigned_ZeroExt, sz = &Arith::Conv_Signed_ZeroExt,
            us = &Arith::Conv_Unsigned_SignExt, ss = &Arith::Conv_Signed_SignExt;
    // The whole argument is tested before it is cut: "X101" to 3 elements gives "XXX" although the
    // 'X' itself would be dropped. Otherwise shortening keeps the rightmost elements, and 'L' and
    // 'H' come out as '0' and '1'.
    struct Row {
        C f;
        const char* arg;
        int size;
        const char* out;
    } rows[] = {
        {uz, "0H1", 5, "00011"}, {uz, "0Z1", 5, "XXXXX"}, {uz, "X101", 3, "XXX"},
        {uz, "1101", 2, "01"},   {uz, "1101", 4, "1101"}, {uz, "LLHH", 4, "0011"},
        {ss, "10", 4, "1110"},   {us, "10", 4, "1110"},   {sz, "10", 4, "0010"},
        {ss, "H0", 4, "1110"},   {ss, "01", 4, "0001"},   {ss, "1101", 2, "01"},
        {uz, "", 3, "000"},      {ss, "", 3, "000"},      {uz, "101", 0, ""},
        {ss, "101", -2, ""},     {uz, "1U", 1, "X"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.arg) + " to " + std::to_string(row.size));
        Vec a(row.arg, 0, static_cast<int>(std::strlen(row.arg)) - 1, 1);
        TarnConstraints r;
        char* out = (p().*row.f)(&r, a.b(), &a.r, row.size);
        EXPECT_EQ(str(out, r.len), row.out);
        // The bounds follow the size even when it is not positive: size -2 gives the null range -3
        // downto 0.
        EXPECT_EQ(range(r), std::to_string(row.size - 1) + " downto 0");
    }
    // One gated warning for the whole table.
    EXPECT_EQ(count(reports(), kXWarning), 1);
}

TEST_F(ArithKernels, IntegerToVectorAtTheExtremes) {
    using C = char* (Arith::*)(TarnConstraints*, int, int);
    // Short sizes keep the low bits, so -5 (...11011) in 3 bits is "011" and INT_MIN in 1 bit is
    // "0". Sizes above 32 must be filled with the sign, which a plain shift of a 32-bit int by the
    // bit position could not do.
    struct Row {
        int arg, size;
        const char* out;  // null: the two's complement of arg in size bits
    } rows[] = {
        {-1, 3, "111"},  {5, 3, "101"},   {-6, 4, "1010"}, {-5, 3, "011"}, {100, 4, "0100"},
        {0, 0, ""},      {7, -1, ""},
        {-2147483647, 32, "10000000000000000000000000000001"},
        {-2147483646, 32, "10000000000000000000000000000010"},
        {INT_MIN, 32, nullptr}, {INT_MAX, 32, nullptr}, {INT_MIN, 40, nullptr},
        {-2147483647, 40, nullptr}, {INT_MAX, 34, nullptr}, {-1, 70, nullptr},
        {INT_MIN, 1, "0"}, {-2147483647, 31, nullptr},
    };
    // The unsigned form has to match the signed one for negative arguments too, so one table
    // serves all three functions.
    for (C f : {&Arith::Conv_Signed_Integer, &Arith::Conv_Unsigned_Integer, &Arith::Ghw}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.arg) + " to " + std::to_string(row.size));
            TarnConstraints r;
            char* out = (p().*f)(&r, row.arg, row.size);
            EXPECT_EQ(str(out, r.len), row.out ? row.out : bitsOf(row.arg, row.size));
            EXPECT_EQ(range(r), std::to_string(row.size - 1) + " downto 0");
        }
    }
    EXPECT_EQ(reports(), "");
}

TEST_F(ArithKernels, ConvInteger) {
    using C = int (Arith::*)(const char*, const TarnConstraints*);
    const C cu = &Arith::Conv_Integer_Unsigned, cs = &Arith::Conv_Integer_Signed;
    // Row order matters: the "U1" row uses up the gated 'X' warning, so later rows expect none,
    // whereas the conversion warning appears each time. A full 32 elements are taken as the bit
    // pattern of an int, which is why 32 ones read as unsigned give -1.
    struct Row {
        C f;
        std::string arg;
        int value;
        int xWarnings, convWarnings;
    } rows[] = {
        {cu, std::string(32, '1'), -1, 0, 0},
        {cu, "1" + std::string(31, '0'), INT_MIN, 0, 0},
        {cu, "0" + std::string(31, '1'), INT_MAX, 0, 0},
        {cu, "HL1", 5, 0, 0},
        {cu, "", 0, 0, 0},
        {cu, "U1", 0, 1, 1},
        {cu, "1-", 0, 0, 1},  // the gate is spent by now
        {cs, "1000", -8, 0, 0},
        {cs, "1", -1, 0, 0},
        {cs, "H111", -1, 0, 0},
        {cs, "0111", 7, 0, 0},
        {cs, "1" + std::string(31, '0'), INT_MIN, 0, 0},
        {cs, "1" + std::string(30, '0') + "1", INT_MIN + 1, 0, 0},
        {cs, "0" + std::string(31, '1'), INT_MAX, 0, 0},
        {cs, "X000", 0, 0, 0},  // the sign is not tested
        {cs, "0X00", 0, 0, 1},
        {cs, "", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arg);
        // Makes the counts apply to this row alone; the gate stays as the earlier rows left it.
        reports().clear();
        Vec a(row.arg);
        EXPECT_EQ((p().*row.f)(a.b(), &a.r), row.value);
        EXPECT_EQ(count(reports(), kXWarning), row.xWarnings);
        EXPECT_EQ(count(reports(), kConvIntWarning), row.convWarnings);
    }

    // 33 elements: FAILURE report from the unsigned form, stop request from the signed.
    reports().clear();
    Vec big(std::string(33, '1'));
    EXPECT_EQ(p().Conv_Integer_Unsigned(big.b(), &big.r), 0);
    EXPECT_EQ(count(reports(), "** Failure: " + kTooLarge), 1);
    // Without this, the stopRequested check below could pass on a request left by the unsigned
    // call instead of the signed one.
    tarn::Sim::clearStop();  // a FAILURE report may break the run; the conversion goes on
    reports().clear();
    p().Conv_Integer_Signed(big.b(), &big.r);
    EXPECT_NE(reports().find(kTooLarge), std::string::npos);
    EXPECT_TRUE(tarn::Sim::stopRequested());
    EXPECT_EQ(tarn::Sim::stopReason(), tarn::StopReason::ErrorStop);
    tarn::Sim::clearStop();

    reports().clear();
    EXPECT_EQ(p().Conv_Integer_Ulogic(code('H')), 1);
    EXPECT_EQ(p().Conv_Integer_Ulogic(code('L')), 0);
    // 'Z' and 'U' convert to 0 just like 'L'; only the two warnings counted below tell them apart.
    EXPECT_EQ(p().Conv_Integer_Ulogic(code('Z')), 0);
    EXPECT_EQ(p().Conv_Integer_Ulogic(code('U')), 0);
    EXPECT_EQ(count(reports(), kConvIntWarning), 2);
    EXPECT_EQ(count(reports(), kXWarning), 0);
    EXPECT_EQ(p().GfZ(-17), -17);
}

TEST_F(ArithKernels, UlogicToVector) {
    using C = char* (Arith::*)(TarnConstraints*, char, int);
    // The element goes to the rightmost place with '0' before it, so 'H' in 3 elements is "001". A
    // metavalue fills the entire result instead.
    struct Row {
        C f;
        char arg;
        int size;
        const char* out;
    } rows[] = {
        {&Arith::GgQ, 'H', 3, "001"}, {&Arith::Ghn, 'L', 2, "00"}, {&Arith::GhV, '1', 1, "1"},
        {&Arith::Ghn, 'Z', 2, "XX"},  {&Arith::GgQ, 'U', 4, "XXXX"}, {&Arith::GhV, '-', 3, "XXX"},
    };
    int expected = 0;
    for (const Row& row : rows) {
        TarnConstraints r;
        char* out = (p().*row.f)(&r, code(row.arg), row.size);
        EXPECT_EQ(str(out, r.len), row.out) << row.arg;
        EXPECT_EQ(range(r), std::to_string(row.size - 1) + " downto 0");
        if (row.out[0] == 'X') ++expected;
        EXPECT_EQ(count(reports(), kXWarning), expected);  // every call
    }
}

TEST_F(ArithKernels, VectorToStdLogicVector) {
    using C = char* (Arith::*)(TarnConstraints*, const char*, const TarnConstraints*, int);
    // GhM and Gic repeat the leftmost element when widening, so "H0L" in 5 elements is "11100",
    // while GhE fills with '0'. Both rows that hold a metavalue warn, so this warning is not
    // limited to one per run.
    struct Row {
        C f;
        const char* arg;
        int size;
        const char* out;
        bool warns;
    } rows[] = {
        {&Arith::Gi4, "1X", 4, "XXXX", true},   {&Arith::Gic, "10", 4, "1110", false},
        {&Arith::Gi4, "1101", 2, "01", false},  {&Arith::GhM, "10", 4, "1110", false},
        {&Arith::GhM, "01", 4, "0001", false},  {&Arith::GhE, "1H", 4, "0011", false},
        {&Arith::GhE, "1101", 3, "101", false}, {&Arith::Gic, "H0L", 5, "11100", false},
        {&Arith::GhM, "Z1", 3, "XXX", true},    {&Arith::Gi4, "11", 0, "", false},
    };
    int expected = 0;
    for (const Row& row : rows) {
        Vec a(row.arg, 3, 3 + static_cast<int>(std::strlen(row.arg)) - 1, 1);
        TarnConstraints r;
        char* out = (p().*row.f)(&r, a.b(), &a.r, row.size);
        EXPECT_EQ(str(out, r.len), row.out) << row.arg;
        EXPECT_EQ(range(r), std::to_string(row.size - 1) + " downto 0");
        // The bool adds 0 or 1, keeping a running total to match reports(), which is not cleared
        // between rows.
        expected += row.warns;
        EXPECT_EQ(count(reports(), kXWarning), expected) << row.arg;
    }
    TarnConstraints r;
    char* out = p().Ghw(&r, 5, 4);
    EXPECT_EQ(str(out, r.len), "0101");
}

// ---------------------------------------------------------------------------------------
// Shifts

TEST_F(ArithKernels, ShiftLeftAndRight) {
    using S = char* (Arith::*)(TarnConstraints*, const char*, const TarnConstraints*, const char*,
                               const TarnConstraints*);
    const S shlU = &Arith::Gfu, shlS = &Arith::GfC, shrU = &Arith::GfK, shrS = &Arith::GfT;
    // The count is read as unsigned: "11" shifts by 3, not by -1. Left shifts move elements
    // unchanged, so "0H11" becomes "H110"; shrS fills with the sign and shrU with '0'. An 'X' in
    // the count makes the result all 'X', but only the right shift reports it.
    struct Row {
        S f;
        const char *arg, *count, *out;
        int warnings;
    } rows[] = {
        {shlU, "0111", "01", "1110", 0},   {shlU, "0111", "100", "0000", 0},
        {shlU, "0111", "0X", "XXXX", 0},   {shlU, "0111", "", "0111", 0},
        {shlU, "0H11", "01", "H110", 0},   {shlU, "0111", "H0", "1100", 0},
        {shlS, "0101", "1", "1010", 0},    {shlS, "0101", "11", "1000", 0},
        {shlS, "0101", "1000", "0000", 0}, {shrS, "1000", "01", "1100", 0},
        {shrS, "1000", "11", "1111", 0},   {shrS, "0100", "10", "0001", 0},
        {shrU, "1000", "10", "0010", 0},   {shrU, "1000", "X0", "XXXX", 1},
        {shrU, "1011", "0", "1011", 0},    {shrU, "1011", "L1", "0101", 0},
    };
    int expected = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.arg) + " by " + row.count);
        Vec a(row.arg, 0, 3, 1), c(row.count);
        TarnConstraints r;
        char* out = (p().*row.f)(&r, a.b(), &a.r, c.b(), &c.r);
        EXPECT_EQ(str(out, r.len), row.out);
        EXPECT_EQ(range(r), "3 downto 0");
        expected += row.warnings;
        EXPECT_EQ(count(reports(), kXWarning), expected);
    }
    // SHR of an 'X' count reports at every call.
    Vec a("1000"), c("X0");
    TarnConstraints r;
    p().GfK(&r, a.b(), &a.r, c.b(), &c.r);
    EXPECT_EQ(count(reports(), kXWarning), expected + 1);

    // SHL by a 33-element count: FAILURE report, ARG unshifted.
    reports().clear();
    Vec big(std::string(33, '1'));
    char* out = p().Gfu(&r, a.b(), &a.r, big.b(), &big.r);
    EXPECT_EQ(str(out, r.len), "1000");
    EXPECT_EQ(count(reports(), kTooLarge), 1);
    // A 32-element count with its leftmost element set shifts everything out.
    Vec huge("1" + std::string(31, '0'));
    // This count is 2^31, which is negative once held in an int. The result must be all zeros, so
    // such a count may not be mistaken for one below the vector's length.
    out = p().Gfu(&r, a.b(), &a.r, huge.b(), &huge.r);
    EXPECT_EQ(str(out, r.len), "0000");
    // Null ARG.
    Vec null("", -1, 0, -1), one("1");
    for (S f : {shlU, shlS, shrU, shrS}) {
        (p().*f)(&r, null.b(), &null.r, one.b(), &one.r);
        EXPECT_EQ(r.len, 0);
    }
}

}  // namespace
