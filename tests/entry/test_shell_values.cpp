// Time and value text of the shell: parsing, printing, every rejection.
#include <gtest/gtest.h>

#include "kernel/shell/shell_impl.h"
#include "tests/support/values.h"

using namespace tarn::shell;

namespace {

// Femtoseconds in one nanosecond. parseTime and formatTime count in femtoseconds, so "2.5 us" is
// 2500 * NS = 2500000000.
constexpr long long NS = 1000000;

// The space before the unit is optional, outer blanks are dropped and unit case is ignored. A bare
// number counts as nanoseconds: "7" gives 7000000. A fraction is accepted if the product is a
// whole number of femtoseconds, as ".5 ns" is with 500000.
TEST(ShellTime, ParsesForms) {
    const struct {
        const char* text;
        long long fs;
    } cases[] = {
        {"100 ns", 100 * NS}, {"100ns", 100 * NS},    {"2.5 us", 2500 * NS},
        {"7", 7 * NS},        {"1250 ps", 1250000},   {"3 FS", 3},
        {"1 sec", 1000000000000000LL},                {"0.5 ms", 500000 * NS},
        {" 10   ns ", 10 * NS}, {"0", 0},             {".5 ns", 500000},
        {"-0 ns", 0},         {"1.000 ps", 1000},
    };
    for (const auto& c : cases) {
        // No accepted text yields -1, so a parser that returns true without storing a time fails
        // the comparison even for "0".
        long long fs = -1;
        std::string err;
        EXPECT_TRUE(parseTime(c.text, fs, err)) << c.text << ": " << err;
        EXPECT_EQ(fs, c.fs) << c.text;
    }
}

// "0.0000001 ps" would be 0.0001 fs, and "10000 sec" would be 10^19 fs, more than a signed 64-bit
// count can hold. Exponents are not part of the number syntax, so "1e3 ns" fails on its unit.
TEST(ShellTime, RejectsWithReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"10 parsecs", "unknown unit \"parsecs\""},
        {"-5 ns", "negative time"},
        {"abc", "expected a number"},
        {"", "expected a number"},
        {"ns", "expected a number"},
        {"1.5 fs", "not a whole number of femtoseconds"},
        {"0.0000001 ps", "not a whole number"},
        {"10000 sec", "too large"},
        {"99999999999999999999", "too large"},
        {"5 n s", "unknown unit"},
        {"1e3 ns", "unknown unit"},
    };
    for (const auto& c : cases) {
        long long fs = 0;
        std::string err;
        EXPECT_FALSE(parseTime(c.text, fs, err)) << c.text;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
    }
}

// A unit is used only if it divides the time exactly: 2500 * NS stays "2500 ns" because 2.5 us is
// not whole, while 60 seconds become "1 min". Zero prints in fs.
TEST(ShellTime, PrintsInLargestExactUnit) {
    const struct {
        long long fs;
        const char* text;
    } cases[] = {
        {0, "0 fs"},          {125 * NS, "125 ns"}, {1250000, "1250 ps"},
        {1000 * NS, "1 us"},  {1, "1 fs"},          {2500 * NS, "2500 ns"},
        {1000000000000000LL, "1 sec"},              {1000000000000LL * 3, "3 ms"},
        {60000000000000000LL, "1 min"},             {7200000000000000000LL, "2 hr"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatTime(c.fs), c.text);
}

// Parsed elements are positions in kLits, not characters: '0' is stored as 2 and '1' as 3.
ValueCodec logic(int n, bool array = true) {
    return charCodec(test_support::kLits, true, n, array);
}

std::string show(const std::vector<char>& v) {
    return test_support::str(v.data(), static_cast<int>(v.size()));
}

// Each hex digit stands for four elements. A short number is filled with '0' on the left, and
// surplus leading bits are dropped if they are zero: "16#1#" is 0001 and becomes "001" for three
// elements. Underscores between digits are skipped.
TEST(ShellValue, ParsesLogicStringsAndHex) {
    const struct {
        const char* text;
        int len;
        const char* expect;
    } cases[] = {
        {"0", 1, "0"},           {"z", 1, "Z"},           {"'1'", 1, "1"},
        {"01ZX", 4, "01ZX"},     {"uxwlh-01", 8, "UXWLH-01"}, {"\"0101\"", 4, "0101"},
        {"16#3F", 8, "00111111"}, {"x\"3F\"", 8, "00111111"}, {"X\"a5\"", 8, "10100101"},
        {"16#F", 8, "00001111"}, {"16#0FF", 8, "11111111"}, {"16#1", 1, "1"},
        {"16#1#", 3, "001"},     {"x\"1_F\"", 8, "00011111"},
    };
    for (const auto& c : cases) {
        std::vector<char> out;
        std::string err;
        ASSERT_TRUE(parseValue(logic(c.len), c.text, out, err)) << c.text << ": " << err;
        EXPECT_EQ(show(out), c.expect) << c.text;
    }
}

// Plain literal strings must match the length exactly and are not padded as hex is, so "0101" is
// refused for eight elements. x"1FF" needs nine bits and is refused rather than cut.
TEST(ShellValue, RejectsWithReason) {
    const struct {
        const char* text;
        int len;
        const char* reason;
    } cases[] = {
        {"Q", 1, "bad value 'Q'"},
        {"01Q1", 4, "bad value 'Q'"},
        {"0101", 8, "has 4 elements, not 8"},
        {"010101010", 8, "has 9 elements, not 8"},
        {"x\"1FF\"", 8, "does not fit in 8 elements"},
        {"16#G", 8, "bad hex value"},
        {"16#", 8, "bad"},
        {"", 1, "empty value"},
    };
    for (const auto& c : cases) {
        std::vector<char> out;
        std::string err;
        EXPECT_FALSE(parseValue(logic(c.len), c.text, out, err)) << c.text;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
    }
}

// The literals are "01", so the stored bytes are 0 and 1, and hex A becomes 1, 0, 1, 0. 'Z' is not
// among these literals and is refused.
TEST(ShellValue, BitElementsAreCaseSensitiveCharacters) {
    ValueCodec bits = charCodec("01", false, 4, true);
    std::vector<char> out;
    std::string err;
    ASSERT_TRUE(parseValue(bits, "16#A", out, err)) << err;
    EXPECT_EQ(out, (std::vector<char>{1, 0, 1, 0}));
    EXPECT_FALSE(parseValue(bits, "01Z0", out, err));
}

// Signed reads the leftmost element as the two's complement sign, so a lone "1" is -1. 'L' and 'H'
// count as 0 and 1, but a value holding 'X' or 'U' prints as its literals in the numeric radixes
// too. The 72 ones give 2^72 - 1, which no 64-bit integer can hold.
TEST(ShellValue, PrintsInEveryRadix) {
    const struct {
        const char* value;
        Radix radix;
        const char* text;
    } cases[] = {
        {"00111111", Radix::Binary, "00111111"}, {"00111111", Radix::Hex, "3F"},
        {"00111111", Radix::Unsigned, "63"},     {"11111111", Radix::Signed, "-1"},
        {"10000000", Radix::Signed, "-128"},     {"01111111", Radix::Signed, "127"},
        {"LH", Radix::Unsigned, "1"},            {"101", Radix::Hex, "5"},
        {"0X11", Radix::Hex, "0X11"},            {"UUUU", Radix::Unsigned, "UUUU"},
        {"1", Radix::Signed, "-1"},
        {"111111111111111111111111111111111111111111111111111111111111111111111111", Radix::Unsigned,
         "4722366482869645213695"},
    };
    for (const auto& c : cases) {
        std::string v = c.value;
        std::vector<char> bytes;
        std::string err;
        ASSERT_TRUE(parseValue(logic(static_cast<int>(v.size())), v, bytes, err)) << err;
        EXPECT_EQ(formatValue(logic(static_cast<int>(v.size())), bytes.data(), c.radix), c.text)
            << c.value;
    }
}

// Random text from the characters that matter never crashes a parser and every
// rejection says why.
TEST(ShellParsers, RandomTextIsAcceptedOrRefusedWithAReason) {
    const std::string alphabet = "0123456789.-+# \"'xXnsufmpeUZLH_,";
    // The fixed seed produces the same texts on each run, so a failure can be repeated.
    unsigned seed = 12345;
    // Unsigned arithmetic wraps without undefined behaviour. Callers shift the result by 16
    // because the low bits of such a generator repeat after short periods.
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int n = 0; n < 20000; ++n) {
        std::string t;
        // Lengths run from 0 to 11, so empty text is tried as well.
        int len = static_cast<int>(next() >> 16) % 12;
        for (int i = 0; i < len; ++i) t += alphabet[(next() >> 16) % alphabet.size()];
        long long fs = 0;
        std::string err;
        if (!parseTime(t, fs, err)) EXPECT_FALSE(err.empty()) << t;
        else EXPECT_GE(fs, 0) << t;
        for (int width : {1, 4, 8}) {
            std::vector<char> out;
            // Without this, a reason left by parseTime or by the previous width would satisfy the
            // check for a non-empty message.
            err.clear();
            if (parseValue(logic(width), t, out, err)) {
                ASSERT_EQ(out.size(), static_cast<size_t>(width)) << t;
                for (char c : out) EXPECT_TRUE(c >= 0 && c <= 8) << t;
            } else {
                EXPECT_FALSE(err.empty()) << t;
            }
        }
    }
}

}  // namespace
