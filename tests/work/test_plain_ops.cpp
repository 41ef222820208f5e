// The design processes' "=" and "/=" of std_logic_unsigned: on the bytes for vectors of the
// same length with only '0' and '1'; every other operand goes to the package's operator,
// with its numeric comparison, its handling of metavalues and its warning.
#include "tests/ieee/test_std_logic_arith_fixture.h"
#include "work/plain_ops.h"

using namespace arith_test;

namespace {

class PlainOps : public ArithTest {};

TEST_F(PlainOps, EqualAndNotEqual) {
    struct Row {
        const char *l, *r;
        bool equal;
        bool meta;  // a metavalue: "/=" converts the operand and warns, "=" does not
    } rows[] = {
        {"1101", "1101", true, false},
        {"1101", "1100", false, false},
        {"0", "1", false, false},
        {"1111111111111111111", "1111111111111111111", true, false},
        {"1111111111111111111", "1111111110111111111", false, false},
        {"0011", "11", true, false},   // unequal lengths: compared as numbers
        {"0100", "11", false, false},
        {"11", "0011", true, false},
        {"HL", "10", true, false},     // 'H' and 'L' count as '1' and '0'
        {"1L", "11", false, false},
        {"1X", "1X", true, true},      // a metavalue: the package's way (all 'X')
        {"X1", "01", false, true},
        {"1101", "U101", false, true},
    };
    for (const Row& row : rows) {
        for (bool ne : {false, true}) {
            Vec l(row.l), r(row.r, 0, static_cast<int>(std::strlen(row.r)) - 1, 1);
            warning1 = 1;
            reports().clear();
            const bool got = ne ? wq::vecNotEqual(l.b(), &l.r, r.b(), &r.r)
                                : wq::vecEqual(l.b(), &l.r, r.b(), &r.r);
            const char* op = ne ? " /= " : " = ";
            EXPECT_EQ(got, ne ? !row.equal : row.equal) << row.l << op << row.r;
            EXPECT_EQ(count(reports(), kXWarning), row.meta && ne ? 1 : 0) << row.l << op << row.r;
        }
    }
}

// "+ 1" and "- 1": modulo 2**length in the operand's range; a metavalue gives the package's
// all-'X' result and its warning.
TEST_F(PlainOps, PlusAndMinusOne) {
    struct Row {
        bool minus;
        const char *v, *out;
        bool meta;
    } rows[] = {
        {false, "0110", "0111", false},
        {false, "0111", "1000", false},
        {false, "1111", "0000", false},
        {false, "1", "0", false},
        {false, "0000000000000000000", "0000000000000000001", false},
        {false, "0101111111111111111", "0110000000000000000", false},
        {true, "1000", "0111", false},
        {true, "0000", "1111", false},
        {true, "0110", "0101", false},
        {false, "01X1", "XXXX", true},
        {false, "0000001X00000000000", "XXXXXXXXXXXXXXXXXXX", true},
        {true, "0L10", "0001", false},  // 'L' counts as '0': "0010" - 1
    };
    for (const Row& row : rows) {
        Vec v(row.v, 3 + static_cast<int>(std::strlen(row.v)) - 1, 3, -1);
        warning1 = 1;
        reports().clear();
        TarnConstraints r;
        const char* out = row.minus ? wq::minusOne(&r, v.b(), &v.r) : wq::plusOne(&r, v.b(), &v.r);
        EXPECT_EQ(str(out, r.len), row.out) << row.v << (row.minus ? " - 1" : " + 1");
        EXPECT_EQ(r.left, v.r.left);
        EXPECT_EQ(r.right, 3);
        EXPECT_EQ(r.dir, -1);
        EXPECT_EQ(count(reports(), kXWarning), row.meta ? 1 : 0) << row.v;
    }
}

}  // namespace
