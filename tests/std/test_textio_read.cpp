// std.textio READ of every type: good, absent, empty, short and malformed lines.
#include <functional>
#include <sstream>

#include "textio_fixture.h"

namespace {

// A read on L; returns VALUE (and GOOD) as text. Untouched values show as their
// initial marks: '=' for bytes and characters, -999 for numbers, '-' for GOOD.
using Reader = std::function<std::string(Std_textio&, TarnAccessVar&)>;

// 7 is the mark the readers store before the call, so " -" means READ never wrote GOOD. The
// leading space separates the flag from the value, as in "1 T".
std::string g(char good) { return good == 7 ? " -" : good ? " T" : " F"; }
// The mark 7 shows as '='. Other codes are added to '0', so 0 and 1 become digits and a stray 2
// would show as "2" and fail the comparison.
std::string b(char v) { return v == 7 ? "=" : std::string(1, static_cast<char>('0' + v)); }

// Both variables start at 7, which is neither 0 nor 1, so the result tells a value that was
// written from one left alone: a failed read gives "= F".
Reader bitG() {
    return [](Std_textio& t, TarnAccessVar& L) { char v = 7, k = 7; t.Read1(nullptr, L, v, k); return b(v) + g(k); };
}
// Without GOOD the text holds the value only, so a failure shows as '=' here and otherwise through
// the row's reports.
Reader bit() {
    return [](Std_textio& t, TarnAccessVar& L) { char v = 7; t.Read2(nullptr, L, v); return b(v); };
}
// Each element is shown separately, so a read that stops half way stays visible: "01x1" read into
// four elements gives "01==".
std::string bv(const std::vector<char>& v) {
    std::string s;
    for (char c : v) s += b(c);
    return s;
}
Reader bitsG(int n) {
    return [n](Std_textio& t, TarnAccessVar& L) {
        std::vector<char> v(static_cast<std::size_t>(n), 7);
        char k = 7;
        // Left bound, right bound and direction, -1 for descending: n = 4 gives 3 downto 0. With n
        // = 0 the bounds are -1 downto 0, a null range, and the row expects GOOD true with only
        // the blank consumed.
        TarnConstraints r(n - 1, 0, -1);
        t.Read3(nullptr, L, v.data(), &r, k);
        return bv(v) + g(k);
    };
}
Reader bits(int n) {
    return [n](Std_textio& t, TarnAccessVar& L) {
        std::vector<char> v(static_cast<std::size_t>(n), 7);
        TarnConstraints r(n - 1, 0, -1);
        t.Read4(nullptr, L, v.data(), &r);
        return bv(v);
    };
}
// BOOLEAN goes through b() as well, so TRUE appears in the table as 1 and FALSE as 0.
Reader boolG() {
    return [](Std_textio& t, TarnAccessVar& L) { char v = 7, k = 7; t.Read5(nullptr, L, v, k); return b(v) + g(k); };
}
Reader boolean() {
    return [](Std_textio& t, TarnAccessVar& L) { char v = 7; t.Read6(nullptr, L, v); return b(v); };
}
Reader chrG() {
    return [](Std_textio& t, TarnAccessVar& L) {
        // The mark is the character '=' itself, so a row whose line held '=' could not tell a read
        // from an untouched value.
        char v = '=', k = 7;
        t.Read7(nullptr, L, v, k);
        return std::string(1, v) + g(k);
    };
}
Reader chr() {
    return [](Std_textio& t, TarnAccessVar& L) { char v = '='; t.Read8(nullptr, L, v); return std::string(1, v); };
}
// -999 is the mark for numbers, so no row may use it as a value to be read.
Reader intG() {
    return [](Std_textio& t, TarnAccessVar& L) {
        int v = -999;
        char k = 7;
        t.Read9(nullptr, L, v, k);
        return std::to_string(v) + g(k);
    };
}
Reader integer() {
    return [](Std_textio& t, TarnAccessVar& L) { int v = -999; t.Read10(nullptr, L, v); return std::to_string(v); };
}
// Default stream formatting drops a trailing ".0": 1000.0 prints as "1000" and the untouched mark
// as "-999", the same text as for the integer readers.
std::string r(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
Reader realG() {
    return [](Std_textio& t, TarnAccessVar& L) {
        double v = -999;
        char k = 7;
        t.Read11(nullptr, L, v, k);
        return r(v) + g(k);
    };
}
Reader real() {
    return [](Std_textio& t, TarnAccessVar& L) { double v = -999; t.Read12(nullptr, L, v); return r(v); };
}
Reader strG(int n) {
    return [n](Std_textio& t, TarnAccessVar& L) {
        std::string v(static_cast<std::size_t>(n), '=');
        char k = 7;
        // An ascending range, 1 to n, whose length matches the n bytes of v that READ may fill.
        // With n = 0 it is 1 to 0, a null range, which the table expects to succeed even on an
        // absent line.
        TarnConstraints rg(1, n, 1);
        t.Read13(nullptr, L, v.data(), &rg, k);
        return v + g(k);
    };
}
Reader str(int n) {
    return [n](Std_textio& t, TarnAccessVar& L) {
        std::string v(static_cast<std::size_t>(n), '=');
        TarnConstraints rg(1, n, 1);
        t.Read14(nullptr, L, v.data(), &rg);
        return v;
    };
}
Reader timeG() {
    return [](Std_textio& t, TarnAccessVar& L) {
        // The value is a 64-bit count of femtoseconds: "10 ns" gives 10 * 1000000 = 10000000, and
        // "1.5 ps" gives 1500.
        long long v = -999;
        char k = 7;
        t.Read15(nullptr, L, v, k);
        return std::to_string(v) + g(k);
    };
}
Reader time() {
    return [](Std_textio& t, TarnAccessVar& L) { long long v = -999; t.Read16(nullptr, L, v); return std::to_string(v); };
}

const char* const ABSENT = nullptr;
// Expected for an empty, non-null line. The forms with GOOD report it too for BIT, BIT_VECTOR,
// BOOLEAN and INTEGER, but not for CHARACTER, STRING and TIME.
const std::string E = "Error: Textio read:: called on empty string or line";
const std::string NULL_LINE = "Error: TEXTIO function READ: Line Type of parameter is NULL";
// Also expected when BIT is read without GOOD from an absent line.
const std::string BAD_BIT = "Error: Invalid data, only \"0\" and \"1\" are allowed";
// Expected for a line of fewer than four characters or an absent one; "maybe" and "nope" are long
// enough to compare and fail without a report.
const std::string BAD_BOOL = "Error: Invalid data, only \"true\" and \"false\" are allowed";
const std::string NON_INT = "Error: Read a non-integer, a integer is expected";
// Covers an absent line and a blank one as well as a malformed number, whereas INTEGER has
// NULL_LINE for the absent line.
const std::string NON_REAL = "Error: Read a non-real, a real is expected";

struct ReadCase {
    const char* what;
    const char* line;  // ABSENT: L is null
    Reader read;
    std::string value;
    std::string rest;  // the line afterwards ("<null>" when absent)
    std::vector<std::string> reports = {};
};

}  // namespace

// Each row reads once from a fresh line and checks four things: the value text, the identity of
// the line object, the characters left over and the reports.
TEST_F(TextioTest, ReadTable) {
    const std::string longText(3000, 'w');
    // The two blanks are skipped and 3000 characters fill the string, so "tail" must remain. Rows
    // keep only the c_str() pointer, so these strings have to outlive the table unchanged.
    const std::string longLine = "  " + longText + "tail";
    const std::string farNumber = std::string(2000, ' ') + "99";
    // A row without a last field expects no report. Leading blanks are consumed even by most
    // failing reads, but the bad token is treated differently by type: BIT leaves "x1" in the
    // line, while INTEGER drops "abc" and leaves " x".
    const ReadCase cases[] = {
        // BIT
        {"bit", " 1x", bitG(), "1 T", "x"},
        {"bit 0", "0", bit(), "0", ""},
        {"bit blanks", "   ", bitG(), "= F", ""},
        {"bit blanks, no GOOD", "   ", bit(), "=", ""},
        {"bit bad", " x1", bitG(), "= F", "x1"},
        {"bit bad, no GOOD", " x1", bit(), "=", "x1", {BAD_BIT}},
        {"bit absent", ABSENT, bitG(), "= F", "<null>"},
        {"bit absent, no GOOD", ABSENT, bit(), "=", "<null>", {BAD_BIT}},
        {"bit empty", "", bitG(), "= F", "", {E}},
        {"bit empty, no GOOD", "", bit(), "=", "", {E}},
        // BIT_VECTOR
        {"bit_vector", " 0110 more", bitsG(4), "0110 T", " more"},
        {"bit_vector, no GOOD", "1001", bits(4), "1001", ""},
        {"bit_vector bad", " 01x1", bitsG(4), "01== F", "01x1"},
        {"bit_vector bad, no GOOD", "01x1", bits(4), "01==", "01x1",
         {"Failure: read(Line,Bit_Vector) -- Invalid data, only \"0\" and \"1\" are allowed"}},
        {"bit_vector short", "10101", bitsG(8), "======== F", "10101"},
        {"bit_vector short, no GOOD", "  10101", bits(8), "========", "10101",
         {"Failure: read(Line,Bit_Vector) -- line has too few characters, 5, for bit_vector of 8 bits"}},
        {"bit_vector absent", ABSENT, bits(2), "==", "<null>"},
        {"bit_vector empty", "", bitsG(2), "== F", "", {E}},
        {"bit_vector empty, no GOOD", "", bits(2), "==", "", {E}},
        {"null bit_vector", " x", bitsG(0), " T", "x"},
        // BOOLEAN
        {"boolean TRUE", " TRUE", boolG(), "1 T", ""},
        {"boolean false", "false rest", boolean(), "0", " rest"},
        {"boolean prefix true", "trueish", boolean(), "1", "ish"},
        {"boolean prefix false", "FalseY", boolG(), "0 T", "Y"},
        {"boolean neither", "maybe", boolG(), "= F", "maybe"},
        {"boolean neither, no GOOD", "maybe", boolean(), "=", "maybe"},
        {"boolean four neither", "nope", boolean(), "=", "nope"},
        {"boolean short", " no", boolG(), "= F", "no"},
        {"boolean short, no GOOD", " no", boolean(), "=", "no", {BAD_BOOL}},
        {"boolean absent, no GOOD", ABSENT, boolean(), "=", "<null>", {BAD_BOOL}},
        {"boolean empty", "", boolG(), "= F", "", {E}},
        // CHARACTER
        {"character skips blanks", " x", chrG(), "x T", ""},
        {"character keeps blanks, no GOOD", " x", chr(), " ", "x"},
        {"character blanks", "  ", chrG(), "= F", ""},
        {"character empty", "", chrG(), "= F", ""},
        {"character empty, no GOOD", "", chr(), "?", "", {E}},
        {"character absent", ABSENT, chrG(), "= F", "<null>"},
        {"character absent, no GOOD", ABSENT, chr(), "=", "<null>"},
        // INTEGER
        {"integer", "  -42 next", intG(), "-42 T", " next"},
        {"integer, no GOOD", "7", integer(), "7", ""},
        {"integer out of range", "12345678901", intG(), "-999 F", ""},
        {"integer out of range, no GOOD", "12345678901 x", integer(), "-999", " x",
         {"Error: integer value is out of range"}},
        {"integer letters, no GOOD", "abc x", integer(), "-999", " x", {NON_INT}},
        {"integer blanks, no GOOD", "   ", integer(), "-999", "", {NON_INT}},
        {"integer absent, no GOOD", ABSENT, integer(), "-999", "<null>", {NULL_LINE}},
        {"integer empty", "", intG(), "-999 F", "", {E}},
        {"integer after a long line", farNumber.c_str(), integer(), "99", ""},
        // REAL
        {"real", " 2.5 x", realG(), "2.5 T", " x"},
        {"real exponent, no GOOD", "1e3", real(), "1000", ""},
        {"real bad", "x2", realG(), "-999 F", ""},
        {"real bad, no GOOD", "x2", real(), "-999", "", {NON_REAL}},
        {"real blanks, no GOOD", "  ", real(), "-999", "", {NON_REAL}},
        {"real absent, no GOOD", ABSENT, real(), "-999", "<null>", {NON_REAL}},
        {"real empty, no GOOD", "", real(), "-999", "", {E}},
        // STRING
        {"string", "  abcd", strG(3), "abc T", "d"},
        {"string, no GOOD", "  abcd", str(3), "abc", "d"},
        {"string short", " ab", strG(3), "=== F", "ab"},
        {"string short, no GOOD", " ab", str(3), "===", "ab",
         {"Error: length of string read is less than the string size"}},
        {"string null", ABSENT, strG(0), " T", "<null>"},
        {"string null, no GOOD", "", str(0), "", ""},
        {"string absent, no GOOD", ABSENT, str(2), "==", "<null>", {NULL_LINE}},
        {"string empty", "", strG(2), "== F", ""},
        {"string empty, no GOOD", "", str(2), "==", "", {E}},
        {"string longer than 1024", longLine.c_str(), str(3000), longText, "tail"},
        // TIME
        {"time ns", "10 ns", time(), "10000000", ""},
        {"time ps", " 1.5 ps rest", timeG(), "1500 T", " rest"},
        {"time min", "2 min", time(), "120000000000000000", ""},
        {"time HR", "1 HR", time(), "3600000000000000000", ""},
        {"time sec", "-0.25 sec", time(), "-250000000000000", ""},
        {"time saturates", "3 hr", time(), "9223372036854775807", ""},
        {"time bad unit", "10 xs", timeG(), "-999 F", ""},
        {"time bad unit, no GOOD", "10 xs", time(), "-999", "",
         {"Error: read xs a unit is expected"}},
        {"time no unit, no GOOD", "10", time(), "-999", "", {"Error: unit is missing"}},
        {"time no number, no GOOD", "ns", time(), "-999", "", {"Error: value is missing"}},
        {"time absent, no GOOD", ABSENT, time(), "-999", "<null>",
         {"Error: TEXTIO read: empty line is read"}},
        {"time empty", "", timeG(), "-999 F", ""},
        {"time empty, no GOOD", "", time(), "-999", "", {E}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one fixture object, so reports of the previous row would otherwise be
        // counted again.
        reports.clear();
        // Only a null pointer gives an absent line; "" still goes through lineOf and gives an
        // empty line, for which different reports are expected.
        TarnAccessVar L = c.line ? lineOf(c.line) : newVar();
        // Taken before the read to show that READ shortens the line in its existing string object
        // instead of putting a new one in L.
        TarnStringVar* before = obj(L);
        EXPECT_EQ(c.read(*pkg, L), c.value);
        EXPECT_EQ(obj(L), before);
        EXPECT_EQ(text(L), c.rest);
        // Compares whole vectors, so the number, order, severity and wording of the reports all
        // count.
        EXPECT_EQ(reports, c.reports);
        // Reached even after a mismatch, because EXPECT_ checks do not leave the test as ASSERT_
        // checks would.
        TarnAccessVar::deallocate(L);
    }
}

// Tokens far longer than the initial scratch buffer are read whole.
TEST_F(TextioTest, ReadLongTokens) {
    const std::string zeros(1500, '0');
    // Three tokens: 1503 characters worth 2.5, then 1200 digits that fit no int, then 1502
    // characters worth 42. The leading zeros add length without changing the value.
    TarnAccessVar L = lineOf(zeros + "2.5 " + std::string(1200, '5') + " " + zeros + "42");
    double v = 0;
    char good = 0;
    pkg->Read11(nullptr, L, v, good);
    EXPECT_EQ(good, 1);
    EXPECT_EQ(v, 2.5);
    int i = 0;
    pkg->Read9(nullptr, L, i, good);
    EXPECT_EQ(good, 0);  // 1200 digits: out of range
    // Succeeds only if the failed read above consumed all 1200 digits; anything left of them would
    // be read here in place of 42.
    pkg->Read9(nullptr, L, i, good);
    EXPECT_EQ(good, 1);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(text(L), "");
    TarnAccessVar::deallocate(L);
    // The out-of-range read signals its failure through GOOD alone.
    EXPECT_TRUE(reports.empty());
}
