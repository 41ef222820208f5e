// The design processes' "=", "/=", "+ 1" and "- 1" of std_logic_unsigned: on the bytes for
// vectors of a constant length with only '0' and '1'; every other operand goes to the
// package's operator, with its handling of 'L', 'H' and metavalues and its warning.
#include "tests/ieee/test_std_logic_arith_fixture.h"
#include "work/plain_ops.h"

using namespace arith_test;

namespace {

class PlainOps : public ArithTest {};

// Calls f.template operator()<N>() with n as the constant N, for the lengths of the
// design's slices and literals (two words and a tail among them).
template <class F>
void withLength(int n, F&& f) {
    switch (n) {
        case 2: return f.template operator()<2>();
        case 4: return f.template operator()<4>();
        case 5: return f.template operator()<5>();
        case 8: return f.template operator()<8>();
        case 9: return f.template operator()<9>();
        case 11: return f.template operator()<11>();
        case 19: return f.template operator()<19>();
        case 32: return f.template operator()<32>();
        default: FAIL() << "no form for length " << n;
    }
}
constexpr int kLengths[] = {2, 4, 5, 8, 9, 11, 19, 32};

// "=" and "/=" of N elements each, with the deciding elements in the first word, in the
// last word and in the tail (the operands share the other elements, which keeps their
// numeric comparison): 'L' and 'H' count as '0' and '1'; a metavalue takes the package's
// way (all 'X', so "1X" = "1X"), and "/=" converts the operand and warns, "=" does not.
TEST_F(PlainOps, EqualAndNotEqualOfConstantLength) {
    struct Row {
        const char *l, *r;
        bool equal, meta;
    } rows[] = {
        {"11", "11", true, false}, {"10", "11", false, false}, {"01", "00", false, false},
        {"HL", "10", true, false}, {"1L", "11", false, false}, {"1X", "1X", true, true},
        {"X1", "01", false, true}, {"1U", "10", false, true},
    };
    for (int n : kLengths) {
        for (const Row& row : rows) {
            for (int at : {0, n / 2 - 1, n - 2}) {  // where the pair sits
                std::string l(n, '0'), r(n, '0');
                for (int k = 0; k < n; ++k) l[k] = r[k] = "0110"[k % 4];
                l.replace(at, 2, row.l);
                r.replace(at, 2, row.r);
                for (bool ne : {false, true}) {
                    Vec lv(l), rv(r, 0, n - 1, 1);
                    warning1 = 1;
                    reports().clear();
                    bool got = false;
                    withLength(n, [&]<int N>() {
                        got = ne ? wq::vecNotEqual<N>(lv.b(), &lv.r, rv.b(), &rv.r)
                                 : wq::vecEqual<N>(lv.b(), &lv.r, rv.b(), &rv.r);
                    });
                    const char* op = ne ? " /= " : " = ";
                    EXPECT_EQ(got, ne ? !row.equal : row.equal) << l << op << r;
                    EXPECT_EQ(count(reports(), kXWarning), row.meta && ne ? 1 : 0) << l << op << r;
                }
            }
        }
    }
}

// v + 1 or v - 1 of a string of '0' and '1', modulo 2**length.
std::string stepped(std::string v, bool up) {
    const char carry = up ? '1' : '0';
    int i = static_cast<int>(v.size()) - 1;
    for (; i >= 0 && v[i] == carry; --i) v[i] = up ? '0' : '1';
    if (i >= 0) v[i] = carry;
    return v;
}

// "+ 1" and "- 1" of a constant length into a buffer: the elements of the result and
// nothing beyond them; 'L' and 'H' count as '0' and '1'; a metavalue anywhere gives all 'X'
// and the package's warning.
TEST_F(PlainOps, PlusAndMinusOneOfConstantLengthIntoABuffer) {
    for (int n : kLengths) {
        const std::string ones(n, '1'), zeros(n, '0');
        std::string alt(n, '0'), trail(n, '0');
        for (int k = 0; k < n; ++k) alt[k] = "01"[k % 2];
        for (int k = n / 2; k < n; ++k) trail[k] = '1';
        std::string lowL = alt, highMeta = alt, lastMeta = alt;
        lowL[n - 1] = alt[n - 1] == '1' ? 'H' : 'L';
        highMeta[0] = 'X';
        lastMeta[n - 1] = 'U';
        for (bool up : {true, false}) {
            struct Case {
                std::string v, out;
                bool meta;
            } cases[] = {
                {ones, stepped(ones, up), false},   {zeros, stepped(zeros, up), false},
                {alt, stepped(alt, up), false},     {trail, stepped(trail, up), false},
                {lowL, stepped(alt, up), false},    {highMeta, std::string(n, 'X'), true},
                {lastMeta, std::string(n, 'X'), true},
            };
            for (const Case& c : cases) {
                Vec v(c.v, n + 2, 3, -1);
                char dst[40];
                std::memset(dst, 0x55, sizeof dst);
                warning1 = 1;
                reports().clear();
                TarnConstraints r;
                withLength(n, [&]<int N>() {
                    if (up)
                        wq::plusOneInto<N>(dst, &r, v.b(), &v.r);
                    else
                        wq::minusOneInto<N>(dst, &r, v.b(), &v.r);
                });
                const char* op = up ? " + 1" : " - 1";
                EXPECT_EQ(str(dst, n), c.out) << c.v << op;
                for (int k = n; k < static_cast<int>(sizeof dst); ++k)
                    ASSERT_EQ(dst[k], 0x55) << c.v << op << ": byte " << k << " written";
                EXPECT_EQ(count(reports(), kXWarning), c.meta ? 1 : 0) << c.v << op;
            }
        }
    }
}

}  // namespace
