// std.textio: package object, WRITE of every type, WRITELINE and READLINE.
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

#include "tests/support/files.h"
#include "textio_fixture.h"

namespace {

// Runs the std.textio package object through its Write, Writeline and Readline calls and compares
// line text, ranges and reports with literal expectations. Small factories wrap one value with its
// justification and field into a Writer, so that the same write can be repeated on different
// lines. A line is an access variable that starts null, gets its object from the first write or
// read, grows with further writes and is null again after Writeline. Messages collect in reports,
// which is cleared wherever a later step needs a fresh list. The file tests work on temporary
// files that they remove at the end.
constexpr long long fs = 1, ps = 1000, ns = 1000000, us = 1000000000LL;
// Times count femtoseconds, so a second is 10^15 and a signed 64-bit value ends near 9223 seconds;
// the table's 90 * sec fits.
constexpr long long sec = 1000000000000000LL;
// These must equal the positions of the SIDE literals, which PackageObject checks as 0 and 1.
constexpr char RIGHT = 0, LEFT = 1;

using Writer = std::function<void(Std_textio&, TarnAccessVar&)>;

// The lambda copies its arguments because the Writer is called after this function has returned.
// The text goes out as pointer plus range 1 to size, so an embedded NUL counts as a character, and
// "" gives the null range 1 to 0.
Writer str(std::string s, char j = RIGHT, int field = 0) {
    return [=](Std_textio& t, TarnAccessVar& L) {
        TarnConstraints r(1, static_cast<int>(s.size()), 1);
        t.Write7(nullptr, L, s.data(), &r, j, field);
    };
}
Writer bit(char v, char j = RIGHT, int field = 0) {
    return [=](Std_textio& t, TarnAccessVar& L) { t.Write1(nullptr, L, v, j, field); };
}
Writer bits(std::vector<char> v, char j = RIGHT, int field = 0) {
    return [=](Std_textio& t, TarnAccessVar& L) {
        // Descending, as bit vectors usually are: four bits give 3 downto 0, and an empty vector
        // gives -1 downto 0, a null range under which no element may be read.
        TarnConstraints r(static_cast<int>(v.size()) - 1, 0, -1);
        t.Write2(nullptr, L, v.data(), &r, j, field);
    };
}
Writer boolean(char v, char j = RIGHT, int field = 0) {
    return [=](Std_textio& t, TarnAccessVar& L) { t.Write3(nullptr, L, v, j, field); };
}
Writer chr(char v, char j = RIGHT, int field = 0) {
    return [=](Std_textio& t, TarnAccessVar& L) { t.Write4(nullptr, L, v, j, field); };
}
Writer integer(int v, char j = RIGHT, int field = 0) {
    return [=](Std_textio& t, TarnAccessVar& L) { t.Write5(nullptr, L, v, j, field); };
}
// Write6 takes digits last, after the field, while here it comes second. With 0 digits the table
// expects the image form, 2.5 as "2.5", instead of a fixed number of decimals.
Writer real(double v, int digits, char j = RIGHT, int field = 0) {
    return [=](Std_textio& t, TarnAccessVar& L) { t.Write6(nullptr, L, v, j, field, digits); };
}
// The unit decides both the scaling and the name written: 10500 ps with unit ns becomes "10.5 ns".
Writer time(long long v, long long unit, char j = RIGHT, int field = 0) {
    return [=](Std_textio& t, TarnAccessVar& L) { t.Write8(nullptr, L, v, j, field, unit); };
}

struct WriteCase {
    const char* what;
    Writer write;
    // A std::string rather than a char pointer, so that the cases with a NUL keep their full
    // length.
    std::string text;         // what the write appends
    const char* report = "";  // expected report, "" for none
};

}  // namespace

TEST_F(TextioTest, PackageObject) {
    EXPECT_STREQ(pkg->instName(), "TEXTIO");
    EXPECT_EQ(pkg->blockType(), TARN_REGION_PACKAGE);
    EXPECT_STREQ(pkg->LINE.declName(), "Line");
    EXPECT_EQ(pkg->LINE.designated(), TarnStandardPkg::String);
    EXPECT_STREQ(pkg->TEXT.declName(), "Text");
    EXPECT_EQ(pkg->TEXT.elementType(), TarnStandardPkg::String);
    EXPECT_STREQ(pkg->SIDE.declName(), "Side");
    // One name is given in upper case and the other in lower case; both must be found.
    EXPECT_EQ(pkg->SIDE.position("RIGHT"), 0);
    EXPECT_EQ(pkg->SIDE.position("left"), 1);
    EXPECT_STREQ(pkg->WIDTH.declName(), "Width");
    EXPECT_EQ(pkg->WIDTH.low(), 0);
    EXPECT_EQ(pkg->WIDTH.high(), INT_MAX);
    // Mode 1 is read and 2 is write; the file tests below also open with 3, append.
    EXPECT_EQ(pkg->INPUT.fileMode(), 1);
    EXPECT_EQ(pkg->OUTPUT.fileMode(), 2);
    EXPECT_EQ(pkg->INPUT.fileType(), &pkg->TEXT);
    EXPECT_EQ(pkg->OUTPUT.fileType(), &pkg->TEXT);
}

// Every write, once onto a null line (a new "tline" of range 1 to n) and once onto a
// line that already holds text.
TEST_F(TextioTest, WriteTable) {
    const std::string big(3000, 'q');
    // A field is a minimum width, so "abc" in field 2 stays whole. For times it covers the number
    // alone: 2 ns right in 6 is five spaces and "2", then " ns". 2.675 gives "2.67" because the
    // nearest double lies just below it, and the large time ends in 680 instead of 678, the
    // nearest double again. With the invalid unit of 2 ns the quotient 2.5 and a space are still
    // written, without a unit name, beside the report.
    const WriteCase cases[] = {
        {"string", str("abc"), "abc"},
        {"string right 5", str("abc", RIGHT, 5), "  abc"},
        {"string left 5", str("abc", LEFT, 5), "abc  "},
        {"field never cuts", str("abc", RIGHT, 2), "abc"},
        {"null string", str(""), ""},
        {"null string field 3", str("", LEFT, 3), "   "},
        {"string with NUL", str(std::string("a\0b", 3)), std::string("a\0b", 3)},
        {"longer than 1024", str(big), big},
        {"long field", str("x", RIGHT, 2000), std::string(1999, ' ') + "x"},
        {"bit 1", bit(1), "1"},
        {"bit 0 left 3", bit(0, LEFT, 3), "0  "},
        {"bit_vector", bits({0, 1, 1, 0}), "0110"},
        {"bit_vector right 6", bits({1, 0}, RIGHT, 6), "    10"},
        {"null bit_vector", bits({}), ""},
        {"boolean true", boolean(1), "TRUE"},
        {"boolean false left 7", boolean(0, LEFT, 7), "FALSE  "},
        {"character", chr('x'), "x"},
        {"line feed", chr('\n'), "\n"},
        {"NUL character", chr('\0'), std::string(1, '\0')},
        {"character right 3", chr('x', RIGHT, 3), "  x"},
        {"integer 0", integer(0), "0"},
        {"integer negative", integer(-42), "-42"},
        {"integer low", integer(INT_MIN), "-2147483648"},
        {"integer left 4", integer(7, LEFT, 4), "7   "},
        {"real digits 2", real(3.14159, 2), "3.14"},
        {"real digits 2 right 6", real(3.14159, 2, RIGHT, 6), "  3.14"},
        {"real rounds exactly", real(2.675, 2), "2.67"},
        {"real negative", real(-0.5, 3), "-0.500"},
        {"real longer than image", real(1e20, 1), "100000000000000000000.0"},
        {"real image", real(2.5, 0), "2.5"},
        {"time 2 ns", time(2 * ns, ns), "2 ns"},
        {"time 10.5 ns", time(10500 * ps, ns), "10.5 ns"},
        {"time 0.001 ns", time(1 * ps, ns), "0.001 ns"},
        {"time 1 fs in ns", time(1 * fs, ns), "0.000001 ns"},
        {"time zero", time(0, ns), "0 ns"},
        {"time negative", time(-3 * ns, ns), "-3 ns"},
        {"time in ps", time(5 * ns, ps), "5000 ps"},
        {"time in us", time(1500 * ns, us), "1.5 us"},
        {"time in sec", time(90 * sec, sec), "90 sec"},
        {"time in min", time(90 * sec, 60 * sec), "1.5 min"},
        {"time right 6", time(2 * ns, ns, RIGHT, 6), "     2 ns"},
        {"time left 6", time(2 * ns, ns, LEFT, 6), "2      ns"},
        {"time large", time(123456789012345678LL, fs), "123456789012345680 fs"},
        {"invalid UNIT", time(5 * ns, 2 * ns), "2.5 ", "Error: invalid UNIT"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole list is compared, so a case without an expected report also fails on an
        // unexpected one.
        std::vector<std::string> want;
        if (*c.report) want.push_back(c.report);

        reports.clear();
        TarnAccessVar L = newVar();
        c.write(*pkg, L);
        // Asserted because the checks below look into the line object.
        ASSERT_FALSE(L.isPointerNull());
        EXPECT_EQ(text(L), c.text);
        EXPECT_STREQ(obj(L)->declName(), "tline");
        EXPECT_EQ(obj(L)->range()->left, 1);
        EXPECT_EQ(obj(L)->range()->right, static_cast<int>(c.text.size()));
        EXPECT_EQ(obj(L)->range()->dir, 1);
        EXPECT_EQ(reports, want);
        TarnAccessVar::deallocate(L);

        reports.clear();
        L = lineOf("ab");
        // Appending must keep the same object, so other holders of the pointer would see the
        // longer line.
        TarnStringVar* before = obj(L);
        c.write(*pkg, L);
        EXPECT_EQ(obj(L), before);
        // Padding applies to the appended part alone: "abc" right in 5 gives "ab  abc", and the
        // right bound becomes 5 + 2 = 7.
        EXPECT_EQ(text(L), "ab" + c.text);
        EXPECT_EQ(obj(L)->range()->right, static_cast<int>(c.text.size()) + 2);
        EXPECT_EQ(reports, want);
        TarnAccessVar::deallocate(L);
    }
}

// A message built the way the cell models build theirs.
TEST_F(TextioTest, MessageOfSeveralWrites) {
    TarnAccessVar L = newVar();
    str(" Memory Collision Error on ")(*pkg, L);
    str("BLKMEM_S9_S9")(*pkg, L);
    str(" at simulation time ")(*pkg, L);
    time(12345 * ps, ns)(*pkg, L);
    str(".")(*pkg, L);
    // A line feed written as a character is ordinary content: it stays inside the line and does
    // not end it.
    chr('\n')(*pkg, L);
    str("A port address: ")(*pkg, L);
    integer(511)(*pkg, L);
    EXPECT_EQ(text(L),
              " Memory Collision Error on BLKMEM_S9_S9 at simulation time 12.345 ns.\n"
              "A port address: 511");
    TarnAccessVar::deallocate(L);
    EXPECT_TRUE(reports.empty());
}

// ---- files

namespace {

std::string tempPath(const char* tag) {
    // The tag separates the tests of one run, and the process id separates runs that share the
    // temporary directory.
    return testing::TempDir() + "textio_" + tag + "_" + std::to_string(getpid()) + ".txt";
}

using test_support::readFile;
using test_support::writeFile;

}  // namespace

TEST_F(TextioTest, WritelineWritesAndConsumesTheLine) {
    const std::string path = tempPath("out");
    {
        // The inner block ends the life of F before the file is read back, so the comparison does
        // not depend on a file that is still open.
        TarnFileVar F("f", &pkg->TEXT, path.c_str(), 2);
        TarnAccessVar L = lineOf("first");
        pkg->Writeline(nullptr, F, L);
        EXPECT_TRUE(L.isPointerNull());
        pkg->Writeline(nullptr, F, L);  // null line: an empty line
        EXPECT_TRUE(L.isPointerNull());
        // An empty line object must write the same single newline as a null line, hence the three
        // newlines in a row after "first".
        L = lineOf("");
        pkg->Writeline(nullptr, F, L);
        EXPECT_TRUE(L.isPointerNull());
        // Checks that the length comes from the range: output stopping at the NUL would lose the
        // 2000 characters behind it.
        L = lineOf(std::string("a\0b", 3) + std::string(2000, 'z'));
        pkg->Writeline(nullptr, F, L);
        EXPECT_TRUE(L.isPointerNull());
    }
    EXPECT_EQ(readFile(path), "first\n\n\n" + std::string("a\0b", 3) + std::string(2000, 'z') + "\n");
    EXPECT_TRUE(reports.empty());
    std::remove(path.c_str());
}

TEST_F(TextioTest, WritelineAppendsAndRejectsReadFiles) {
    const std::string path = tempPath("app");
    writeFile(path, "old\n");
    {
        TarnFileVar F("f", &pkg->TEXT, path.c_str(), 3);
        TarnAccessVar L = lineOf("new");
        pkg->Writeline(nullptr, F, L);
        EXPECT_TRUE(reports.empty());
    }
    EXPECT_EQ(readFile(path), "old\nnew\n");
    {
        // The same file opened for reading: the write is refused with a report and the file stays
        // as it was, yet the line is consumed and L becomes null.
        TarnFileVar F("f", &pkg->TEXT, path.c_str(), 1);
        TarnAccessVar L = lineOf("lost");
        pkg->Writeline(nullptr, F, L);
        EXPECT_EQ(reports,
                  std::vector<std::string>{"Error: This file is not open in write or append mode: Text"});
        EXPECT_TRUE(L.isPointerNull());
    }
    EXPECT_EQ(readFile(path), "old\nnew\n");
    std::remove(path.c_str());
}

TEST_F(TextioTest, ReadlineLinesOfAnyLength) {
    const std::string path = tempPath("in");
    const std::string longLine(5000, 'k');
    // The last line has no newline and must still be delivered as a line; the end of file is
    // reported only by the read after it.
    writeFile(path, "first\n\n" + longLine + "\nlast");
    TarnFileVar F("f", &pkg->TEXT, path.c_str(), 1);

    TarnAccessVar L = newVar();
    pkg->Readline(nullptr, F, L);  // null L: a new line
    ASSERT_FALSE(L.isPointerNull());
    EXPECT_EQ(text(L), "first");
    EXPECT_STREQ(obj(L)->declName(), "tline");
    EXPECT_EQ(obj(L)->range()->right, 5);
    // Kept to show that later reads refill this object while its length goes from 5 to 0, 5000 and
    // 4.
    TarnStringVar* reused = obj(L);

    const char* const expected[] = {"", longLine.c_str(), "last"};
    for (const char* want : expected) {
        pkg->Readline(nullptr, F, L);  // non-null L: the same object takes the line
        EXPECT_EQ(obj(L), reused);
        EXPECT_EQ(text(L), want);
        EXPECT_EQ(obj(L)->range()->left, 1);
        EXPECT_EQ(obj(L)->range()->right, static_cast<int>(std::strlen(want)));
    }
    EXPECT_TRUE(reports.empty());

    pkg->Readline(nullptr, F, L);  // at the end: L unchanged
    EXPECT_EQ(reports,
              std::vector<std::string>{"Error: already at the end of file, nothing to read"});
    EXPECT_EQ(obj(L), reused);
    EXPECT_EQ(text(L), "last");
    TarnAccessVar::deallocate(L);

    reports.clear();
    // At the end of file a null line stays null: no empty object is made, and one report is added.
    TarnAccessVar N = newVar();
    pkg->Readline(nullptr, F, N);
    EXPECT_TRUE(N.isPointerNull());
    EXPECT_EQ(reports.size(), 1u);
    std::remove(path.c_str());
}

TEST_F(TextioTest, ReadlineEmptyLineOnNullLine) {
    const std::string path = tempPath("empty");
    writeFile(path, "\n");
    TarnFileVar F("f", &pkg->TEXT, path.c_str(), 1);
    TarnAccessVar L = newVar();
    pkg->Readline(nullptr, F, L);
    // An empty line is still a line: L gets an object with the null range 1 to 0, which tells it
    // apart from the end of file, where L would stay null.
    ASSERT_FALSE(L.isPointerNull());
    EXPECT_EQ(obj(L)->range()->left, 1);
    EXPECT_EQ(obj(L)->range()->right, 0);
    EXPECT_EQ(obj(L)->length(), 0);
    TarnAccessVar::deallocate(L);
    std::remove(path.c_str());
}

TEST_F(TextioTest, ReadlineOnAFileNotOpenForReading) {
    const std::string path = tempPath("wr");
    TarnFileVar F("f", &pkg->TEXT, path.c_str(), 2);
    TarnAccessVar L = lineOf("kept");
    pkg->Readline(nullptr, F, L);
    // Asserted because the next line indexes the first report. Only that one is compared, so
    // further reports would not fail the test.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0], "Error: This file is not open in read modeText");
    EXPECT_EQ(text(L), "kept");
    TarnAccessVar::deallocate(L);
    std::remove(path.c_str());
}

TEST_F(TextioTest, WritelineToStandardOutput) {
    testing::internal::CaptureStdout();
    TarnAccessVar L = newVar();
    str("value = ")(*pkg, L);
    integer(12)(*pkg, L);
    pkg->Writeline(nullptr, pkg->OUTPUT, L);
    // L is null after the first call, so this one adds the empty line seen as the second newline.
    pkg->Writeline(nullptr, pkg->OUTPUT, L);
    // Pushes out what the C library still buffers before the captured text is compared.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "value = 12\n\n");
    EXPECT_TRUE(L.isPointerNull());
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextioTest, ReadlineFromStandardInput) {
    const std::string path = tempPath("stdin");
    writeFile(path, "typed line\n");
    // Puts the process's standard input on the temporary file, so INPUT can be read without a
    // terminal. The redirection lasts beyond this test.
    ASSERT_NE(std::freopen(path.c_str(), "r", stdin), nullptr);
    TarnAccessVar L = newVar();
    pkg->Readline(nullptr, pkg->INPUT, L);
    EXPECT_EQ(text(L), "typed line");
    // The single line is used up, so this read meets the end of file and reports it.
    pkg->Readline(nullptr, pkg->INPUT, L);
    EXPECT_EQ(reports,
              std::vector<std::string>{"Error: already at the end of file, nothing to read"});
    TarnAccessVar::deallocate(L);
    std::remove(path.c_str());
}
