// Byte-array helpers, index and slice checks, INTEGER mod/rem/**, and the reports they
// make through the kernel.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/tarn.h"
#include "kernel/tarn_sim.h"

namespace {

// Collects the first line of every report.
class Reports : public ::testing::Test {
protected:
    // Oldest report first. take() empties it, so a comparison sees just the reports made since the
    // previous take().
    std::vector<std::string> lines;
    // Static because the kernel gets a plain function plus a context pointer, from which the
    // fixture is recovered. The text is built from len, not from a terminator. Without a newline,
    // find() returns npos and substr() keeps the whole text.
    static void sink(void* ctx, const char* text, int len) {
        std::string s(text, static_cast<std::size_t>(len));
        static_cast<Reports*>(ctx)->lines.push_back(s.substr(0, s.find('\n')));
    }
    // The sink gets a raw pointer to this fixture. gtest makes a new fixture for each test, so
    // TearDown has to clear the sink, or a later report would reach a destroyed object.
    void SetUp() override { tarn::Sim::setReportSink(&Reports::sink, this); }
    void TearDown() override { tarn::Sim::setReportSink(nullptr, nullptr); }
    std::vector<std::string> take() {
        std::vector<std::string> r;
        r.swap(lines);
        return r;
    }
};

std::string err(const std::string& m) { return "** Error: " + m; }
std::string sizeMsg(int a, int b, int d) {
    return err("Array lengths do not match: " + std::to_string(a) + " and " + std::to_string(b) +
               " (dimension " + std::to_string(d) + ")");
}
std::string indexMsg(int v, int l, const char* dir, int r) {
    return err("Index " + std::to_string(v) + " is out of range " + std::to_string(l) + " " + dir +
               " " + std::to_string(r));
}

using Helpers = Reports;

TEST_F(Helpers, MemCmp) {
    // A count of zero or less compares nothing, so even different texts come out equal.
    EXPECT_TRUE(TARNMEMCMP("abc", "xyz", 0));
    EXPECT_TRUE(TARNMEMCMP("abc", "xyz", -3));
    EXPECT_TRUE(TARNMEMCMP("abcd", "abcd", 4));
    EXPECT_FALSE(TARNMEMCMP("abcd", "abce", 4));
    EXPECT_TRUE(take().empty());
}

TEST_F(Helpers, ArrayCopyReportsAndNeverWritesPastTheDestination) {
    struct Row {
        int dstLen, srcLen;
        const char* after;  // destination bytes and the guard byte after the copy
        std::vector<std::string> reports;
    };
    const Row rows[] = {
        {4, 4, "ABCD#", {}},
        {4, 3, "ABCd#", {sizeMsg(4, 3, 1)}},
        {4, 5, "ABCD#", {sizeMsg(4, 5, 1)}},
        {4, 0, "abcd#", {sizeMsg(4, 0, 1)}},
    };
    for (const Row& r : rows) {
        // Bytes 0 to 3 are the destination and '#' is the guard. With lengths 4 and 5, four bytes
        // are copied, the guard stays and the call still returns 5, the source length. With 4 and
        // 3, 'd' keeps its old value.
        char dst[5] = {'a', 'b', 'c', 'd', '#'};
        EXPECT_EQ(TARNMEMARRAYCPY(dst, r.dstLen, "ABCDE", r.srcLen), r.srcLen);
        EXPECT_EQ(std::string(dst, 5), r.after);
        EXPECT_EQ(take(), r.reports);
    }
    COMPAREDIMSIZE(3, 3, 2);
    EXPECT_TRUE(take().empty());
    COMPAREDIMSIZE(3, 2, 2);
    EXPECT_EQ(take(), std::vector<std::string>{sizeMsg(3, 2, 2)});
}

TEST_F(Helpers, IndexChecks) {
    struct Row {
        int l, r, d, i;
        bool reported;
    };
    // Direction 1 or -1 turns the check on: 8 and -1 fall outside 0 to 7 and are reported, while
    // the bounds themselves pass. With direction 0 or 2, even index 99 gives no report.
    const Row rows[] = {
        {7, 0, -1, 8, true}, {0, 7, 1, 8, true},  {7, 0, -1, 0, false}, {7, 0, -1, -1, true},
        {0, 7, 1, -1, true}, {0, 7, 1, 7, false}, {7, 0, 0, 99, false}, {7, 0, 2, 99, false},
    };
    for (const Row& r : rows) {
        TarnBaseArrayType::checkRangeOfIndexOp(r.l, r.r, r.d, r.i);
        std::vector<std::string> want;
        if (r.reported) want.push_back(indexMsg(r.i, r.l, r.d < 0 ? "downto" : "to", r.r));
        EXPECT_EQ(take(), want) << r.l << " " << r.r << " " << r.d << " " << r.i;
    }
}

TEST_F(Helpers, SliceChecks) {
    struct Row {
        int l, r, d, sl, sr, sd;
        std::vector<int> reported;
    };
    // The two slice bounds are checked separately, left first: 8 downto -1 on 7 downto 0 gives two
    // reports, and 9 to 9 gives the same one twice. An array direction of 5 switches the check
    // off, but a slice direction of 0 does not.
    const Row rows[] = {
        {7, 0, -1, 9, 8, -1, {9, 8}}, {7, 0, -1, 3, 4, -1, {}},  {0, 7, 1, 6, 9, 1, {9}},
        {0, 7, 1, 5, 2, 1, {}},       {0, 7, 1, -2, 3, 1, {-2}}, {7, 0, -1, 5, 2, -1, {}},
        {7, 0, -1, 8, -1, -1, {8, -1}}, {0, 7, 5, 9, 9, 1, {}},  {0, 7, 1, 9, 9, 0, {9, 9}},
    };
    for (const Row& r : rows) {
        TarnBaseArrayType::checkRangeOfSliceOp(r.l, r.r, r.d, r.sl, r.sr, r.sd);
        std::vector<std::string> want;
        for (int v : r.reported) want.push_back(indexMsg(v, r.l, r.d < 0 ? "downto" : "to", r.r));
        EXPECT_EQ(take(), want) << r.l << " " << r.r << " " << r.sl << " " << r.sr;
    }
}

TEST_F(Helpers, MemSetInt64) {
    long long slots[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    TARNMEMSETINT64(slots, -5000000, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(slots[i], -5000000);
    EXPECT_EQ(slots[6], 1);
    TARNMEMSETINT64(slots, 9, 0);
    TARNMEMSETINT64(slots, 9, -2);
    EXPECT_EQ(slots[0], -5000000);
}

using IntegerOps = Reports;

TEST_F(IntegerOps, ModRemPow) {
    struct Row {
        int a, b;
        int mod, rem;
    };
    // mod takes the divisor's sign and rem the dividend's: -7 = 3 * -3 + 2 gives mod 2, and -7 = 3
    // * -2 - 1 gives rem -1. INT_MIN by -1 is special because the quotient 2147483648 does not fit
    // an int, and plain C++ division is undefined there.
    const Row rows[] = {
        {7, 3, 1, 1},
        {-7, 3, 2, -1},
        {7, -3, -2, 1},
        {-7, -3, -1, -1},
        {6, 3, 0, 0},
        {-6, 3, 0, 0},
        {0, 5, 0, 0},
        {INT_MIN, -1, 0, 0},
        {INT_MIN, 1, 0, 0},
        {INT_MIN, 2, 0, 0},
        {INT_MIN, 3, 1, -2},
        {INT_MAX, INT_MIN, -1, INT_MAX},
        {INT_MIN, INT_MAX, INT_MAX - 1, -1},
        {-1, INT_MIN, -1, -1},
        {5, 2, 1, 1},
        {-5, 2, 1, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TarnType::Mod(r.a, r.b), r.mod) << r.a << " mod " << r.b;
        EXPECT_EQ(TarnType::Rem(r.a, r.b), r.rem) << r.a << " rem " << r.b;
    }
    EXPECT_TRUE(take().empty());

    struct PowRow {
        int a, b, result;
    };
    // Results at the edge of INTEGER must not be reported: 46340 squared is the largest square
    // that fits, and -2 to the power 31 is exactly INT_MIN. With exponent INT_MAX, -1 stays -1
    // because the exponent is odd.
    const PowRow pows[] = {
        {2, 0, 1},   {0, 0, 1},     {2, 10, 1024}, {-2, 3, -8},       {-2, 31, INT_MIN},
        {2, 30, 1 << 30}, {1, INT_MAX, 1}, {-1, INT_MAX, -1}, {-1, 2, 1}, {0, 5, 0},
        {10, 9, 1000000000}, {46340, 2, 2147395600}, {INT_MIN, 1, INT_MIN},
    };
    for (const PowRow& p : pows) EXPECT_EQ(TarnType::Pow(p.a, p.b), p.result) << p.a << "**" << p.b;
    EXPECT_TRUE(take().empty());

    // Faults: reported with the operands, then a defined result.
    EXPECT_EQ(TarnType::Mod(5, 0), 0);
    EXPECT_EQ(TarnType::Rem(-5, 0), 0);
    EXPECT_EQ(TarnType::Pow(2, -1), 0);
    EXPECT_EQ(TarnType::Pow(2, 31), INT_MIN);  // low 32 bits
    // Drops the reports of the four faults above, so the next comparison covers one call.
    take();
    TarnType::Pow(3, INT_MAX);  // by squaring: returns at once
    EXPECT_EQ(take(), std::vector<std::string>{err("INTEGER overflow: 3 ** 2147483647")});
    // The low 32 bits of 10000000000: taking away 2 * 4294967296 leaves 1410065408.
    EXPECT_EQ(TarnType::Pow(10, 10), 1410065408);
    EXPECT_EQ(take(), std::vector<std::string>{err("INTEGER overflow: 10 ** 10")});
    TarnType::Mod(5, 0);
    TarnType::Rem(-5, 0);
    TarnType::Pow(2, -1);
    EXPECT_EQ(take(), (std::vector<std::string>{err("Division by zero: 5 mod 0"),
                                                err("Division by zero: -5 rem 0"),
                                                err("Negative exponent: 2 ** -1")}));
}

TEST(PathName, RegionPathAsString) {
    Tarn__s6 region(false, "ddr_w_queue", "ddr_w_queue", "my_arch", nullptr, TARN_REGION_ARCH, 0);
    TarnConstraints r;
    // The call writes the text's range into r. The bytes are then read by r.length(), so the check
    // does not rely on a terminator.
    char* bytes = TarnStringVar::getPathName('e', &r, &region);
    std::string expect = region.path();
    ASSERT_FALSE(expect.empty());
    EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(r.length())), expect);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, static_cast<int>(expect.size()));
    EXPECT_EQ(r.dir, 1);
}

}  // namespace
