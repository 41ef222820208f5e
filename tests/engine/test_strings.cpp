// Engine strings, number texts, text utilities, transient memory and range records.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/tarn.h"

namespace {

TEST(Dtoa, ShortestRoundTripWithoutExponent) {
    struct Row {
        double v;
        const char* text;
    };
    // The text is the shortest decimal that reads back as the same double, so 0.1 stays 0.1 and
    // 1.0 / 3.0 takes 16 digits. Large and small values are padded with zeros: 1.5e-7 gives
    // 0.00000015.
    const Row rows[] = {
        {2.0, "2"},
        {10.5, "10.5"},
        {0.001, "0.001"},
        {-3.25, "-3.25"},
        {0.0, "0"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {123456789.125, "123456789.125"},
        {2.5e-3, "0.0025"},
    };
    for (const Row& r : rows) EXPECT_STREQ(TarnString::dtoa(r.v).c_str(), r.text) << r.text;
    // Extremes read back exactly and never use an exponent.
    for (double v : {DBL_MAX, -DBL_MAX, DBL_MIN, 5e-324, 0.1 + 0.2}) {
        // 5e-324 is the smallest positive double. 0.1 + 0.2 is not the double nearest to 0.3 and
        // needs 17 digits.
        TarnString s = TarnString::dtoa(v);
        EXPECT_EQ(std::strpbrk(s.c_str(), "eE"), nullptr);
        EXPECT_EQ(std::strtod(s.c_str(), nullptr), v) << s.c_str();
    }
}

TEST(TarnString, Operations) {
    TarnString a("abc"), b("de", 2), n(static_cast<const char*>(nullptr));
    EXPECT_EQ(n.length(), 0);
    TarnString ab(a, b);
    EXPECT_STREQ(~ab, "abcde");
    EXPECT_EQ(ab.length(), 5);
    ab.removeLeading(2);
    EXPECT_STREQ(static_cast<const char*>(ab), "cde");
    // Three characters are left, so asking for ten empties the string instead of running past its
    // end.
    ab.removeLeading(10);
    EXPECT_EQ(ab.length(), 0);
    // With an explicit length the embedded zero byte counts as a character; a length found by
    // strlen would be 1.
    TarnString withNul("a\0b", 3);
    EXPECT_EQ(withNul.length(), 3);
    TarnError e(TarnString("boom"));
    EXPECT_STREQ(e.message.c_str(), "boom");
}

TEST(TarnDeclaration, NameIsCopied) {
    char buf[8] = "sig";
    TarnDeclaration d(buf);
    buf[0] = 'x';
    EXPECT_STREQ(d.declName(), "sig");
    d.setDeclName("other");
    EXPECT_STREQ(d.declName(), "other");
    d.setDeclName(nullptr);
    EXPECT_EQ(d.declName(), nullptr);
    TarnDeclaration empty;
    EXPECT_EQ(empty.declName(), nullptr);
}

TEST(TarnUtils, CaseInsensitiveCompare) {
    EXPECT_EQ(TarnUtils::strcasecmp("INIT_A", "init_a"), 0);
    EXPECT_LT(TarnUtils::strcasecmp("abc", "abd"), 0);
    EXPECT_GT(TarnUtils::strcasecmp("abcd", "ABC"), 0);
    EXPECT_EQ(TarnUtils::strncasecmp("TRUEx", "true", 4), 0);
    // The limit of 5 reaches past the four letters of "fals", so its end is compared with 'e' and
    // the texts differ.
    EXPECT_NE(TarnUtils::strncasecmp("fals", "false", 5), 0);
}

TEST(TarnUtils, GetInt) {
    struct Row {
        const char* text;
        bool ok;
        int value;
    };
    // A number out of range returns false but stores the nearest INTEGER bound; malformed text
    // returns false and stores 0. "12a" is rejected as a whole, not read as 12.
    const Row rows[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-17", true, -17},
        {"+5", true, 5},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, INT_MAX},
        {"-2147483649", false, INT_MIN},
        {"12345678901", false, INT_MAX},
        {"99999999999999999999999", false, INT_MAX},
        {"abc", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.5", false, 0},
    };
    for (const Row& r : rows) {
        // 77 is not the expected value of any row, so a call that left v alone would fail.
        int v = 77;
        EXPECT_EQ(TarnUtils::getInt(r.text, v), r.ok) << r.text;
        EXPECT_EQ(v, r.value) << r.text;
    }
}

TEST(TarnUtils, GetReal) {
    struct Row {
        const char* text;
        bool ok;
        double value;
    };
    // strtod by itself accepts "inf", "nan" and the leading part of "1.5x", so a true result has
    // to mean more than that strtod found a number. 1e999 is beyond the range of a double.
    const Row rows[] = {
        {"1", true, 1.0},      {"-2.5", true, -2.5}, {"1.5e3", true, 1500.0}, {"+0.25", true, 0.25},
        {"3.14159", true, 3.14159}, {"abc", false, 0}, {"1.5x", false, 0},    {"", false, 0},
        {"1e999", false, 0},   {"inf", false, 0},    {"nan", false, 0},       {"--1", false, 0},
    };
    for (const Row& r : rows) {
        double v = 0;
        EXPECT_EQ(TarnUtils::getReal(r.text, v), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
}

TEST(MemPool, TransientBlocksStayIntactWhileLaterOnesAreTaken) {
    TarnMemPool::recycle();
    // 64 pending 256-byte operands plus a 16 KiB result, several rounds without a rewind.
    for (int round = 0; round < 40; ++round) {
        // One round takes 64 * 256 + 16384 = 32768 bytes, so 40 rounds ask for 1310720 bytes. Fill
        // values run from 0 to 63 + 39 = 102 and never equal the 0x7e of the big block, so an
        // overlap with it shows up.
        std::vector<char*> blocks;
        for (int i = 0; i < 64; ++i) {
            char* p = TarnMemPool::getTransientMemory(256);
            std::memset(p, i + round, 256);
            blocks.push_back(p);
        }
        char* big = TarnMemPool::getTransientMemory(16384);
        std::memset(big, 0x7e, 16384);
        for (int i = 0; i < 64; ++i)
            for (int k = 0; k < 256; ++k) ASSERT_EQ(blocks[i][k], static_cast<char>(i + round));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big) % 16, 0u);
    }
}

TEST(MemPool, RecycleReusesTheSameStorage) {
    TarnMemPool::recycle();
    char* first = TarnMemPool::getTransientMemory(100);
    // The rewind goes back to the same place however much was taken in between, here 1000000
    // bytes.
    for (int i = 0; i < 1000; ++i) TarnMemPool::getTransientMemory(1000);
    TarnMemPool::recycle();
    EXPECT_EQ(TarnMemPool::getTransientMemory(100), first);
    // Without a rewind the pool wraps around instead of growing.
    std::vector<char*> seen;
    // 5000 * 1024 is 5120000 bytes, more than the 4 MiB (4194304) allowed below between the lowest
    // and highest address, so the test passes only if storage is reused. A block therefore stays
    // valid only until the pool comes round to it again.
    for (int i = 0; i < 5000; ++i) seen.push_back(TarnMemPool::getTransientMemory(1024));
    std::uintptr_t lo = UINTPTR_MAX, hi = 0;
    for (char* p : seen) {
        lo = std::min(lo, reinterpret_cast<std::uintptr_t>(p));
        hi = std::max(hi, reinterpret_cast<std::uintptr_t>(p));
    }
    EXPECT_LT(hi - lo, 4u << 20);
}

TEST(MemPool, LargeRequestsAreServedWhole) {
    TarnMemPool::recycle();
    const int sizes[] = {300000, 2000000, 1 << 20, 5000000};
    std::vector<char*> blocks;
    for (int i = 0; i < 4; ++i) {
        char* p = TarnMemPool::getTransientMemory(sizes[i]);
        std::memset(p, 'a' + i, static_cast<std::size_t>(sizes[i]));
        blocks.push_back(p);
        // This zeroed block would damage a large one if the pool handed out overlapping storage at
        // its edges; the first and last bytes are checked below.
        char* small = TarnMemPool::getTransientMemory(64);
        std::memset(small, 0, 64);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(blocks[i][0], 'a' + i);
        EXPECT_EQ(blocks[i][sizes[i] - 1], 'a' + i);
    }
    EXPECT_NE(TarnMemPool::getTransientMemory(0), nullptr);
    EXPECT_NE(TarnMemPool::getTransientMemory(-5), nullptr);
    TarnMemPool::recycle();
}

#if defined(__SANITIZE_ADDRESS__)
// Sanitized builds make the bytes past a transient block unaddressable.
TEST(MemPoolDeathTest, ReadingPastATransientBlockIsCaught) {
    // p[10] is the first byte past the ten requested. volatile keeps the compiler from dropping a
    // read whose value is unused.
    EXPECT_DEATH(
        {
            volatile char* p = TarnMemPool::getTransientMemory(10);
            TarnMemPool::getTransientMemory(10);
            (void)p[10];
        },
        "use-after-poison|AddressSanitizer");
}
#endif

TEST(MemPool, RangeRecordsAndScalarBytes) {
    TarnConstraints* c = TarnMemPool::getTarnConstraints(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c[i].len, 0);
        EXPECT_EQ(c[i].dir, 1);
    }
    c[2].setConstraints(7, 0, -1);
    TarnConstraints* d = TarnMemPool::getTarnConstraints(1);
    d->setConstraints(1, 4, 1);
    TarnMemPool::recycle();
    EXPECT_EQ(c[2].length(), 8);  // kept for good, untouched by later requests and rewinds
    EXPECT_EQ(d->length(), 4);

    TarnConstraints* m = MKConstr(15, 0, -1);
    EXPECT_EQ(m->left, 15);
    EXPECT_EQ(m->length(), 16);
    // The first argument is the number of ranges, followed by left, right and direction for each.
    TarnConstraints* a = MKConstrArr(3, 1, 3, 1, 1, 3, 1, 0, 15, 1);
    EXPECT_EQ(a[0].length(), 3);
    EXPECT_EQ(a[2].right, 15);
    EXPECT_EQ(a[2].length(), 16);
    TarnConstraints nul(0, -1, 1);
    // A range whose bounds run against its direction is null: 0 to -1 and 3 downto 5 both have
    // length 0.
    EXPECT_EQ(nul.length(), 0);
    EXPECT_EQ(TarnConstraints(3, 5, -1).length(), 0);
    // pos() counts from the left bound: 7 - 5 = 2.
    EXPECT_EQ(TarnConstraints(7, 0, -1).pos(5), 2);
    // Lengths beyond INTEGER saturate instead of wrapping negative.
    EXPECT_EQ(TarnConstraints(INT_MIN, 0, 1).length(), INT_MAX);
    // This range holds 4294967296 values, twice what an int can count.
    EXPECT_EQ(TarnConstraints(INT_MAX, INT_MIN, -1).length(), INT_MAX);

    EXPECT_EQ(*TarnSA::charToMem(3), 3);
    int i;
    std::memcpy(&i, TarnSA::intToMem(-123456), 4);
    EXPECT_EQ(i, -123456);
    long long t;
    std::memcpy(&t, TarnSA::int64ToMem(-1000000), 8);
    EXPECT_EQ(t, -1000000);
    double r;
    std::memcpy(&r, TarnSA::realToMem(2.5), 8);
    EXPECT_EQ(r, 2.5);
}

}  // namespace
