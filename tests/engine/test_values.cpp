// Value objects, LINE strings, access values and file objects.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/tarn.h"

namespace {

// Copies by size() and not up to a NUL, because element code 0 ('U') is an ordinary byte in these
// values.
std::string bytesOf(const Tarn__s4& v) { return std::string(v.value, static_cast<std::size_t>(v.size())); }

// The later members keep the addresses of earlier ones (slv4 points at slv, x01v at x01), so the
// declaration order matters and a Types object must stay in place while its types are in use. slv,
// x01v and times carry no range of their own; a value of those types gets one separately.
struct Types {
    TarnArrayType slv{"std_logic_vector", "", TarnStdLogic::Std_ulogic, TarnStandardPkg::Natural};
    TarnArrayType slv4{"slv4", "", &slv, 3, 0, -1};
    // Covers positions 1 to 3 of the base enumeration, so the leftmost value is 1 and not 0. That
    // lets the tests tell a real leftmost fill from plain zeroed memory.
    TarnEnumType x01{"X01", "", 1, 3, 1, TarnStdLogic::Std_ulogic};
    TarnArrayType x01v{"x01v", "", &x01, TarnStandardPkg::Natural};
    TarnArrayType times{"VitalTimeArrayT", "", TarnStandardPkg::Time, TarnStandardPkg::Integer};
};

TEST(ValueObject, ConstructorForms) {
    Types t;
    const char init4[] = {2, 3, 2, 3};
    int n32 = 32;
    TarnConstraints r8(7, 0, -1);

    // Constant / variable: (name, type, [range,] bytes, flag).
    Tarn__s4 scalar("n", TarnStandardPkg::Integer, reinterpret_cast<char*>(&n32), false);
    Tarn__s4 constrained("v", &t.slv4, init4, false);
    Tarn__s4 ranged("w", &t.slv, &r8, nullptr, true);
    // Generic: (name, bytes, [range,] type, flag).
    Tarn__s4 generic("g", reinterpret_cast<char*>(&n32), TarnStandardPkg::Integer, false);
    Tarn__s4 genericArr("init", init4, MKConstr(0, 3, 1), &t.slv, false);

    // size is in bytes and length in elements: an integer has size 4 and length 0, while a logic
    // vector uses one byte per element, so both numbers agree.
    struct Row {
        Tarn__s4* v;
        const char* name;
        int size;
        int length;
        bool local;
    };
    const Row rows[] = {
        {&scalar, "n", 4, 0, false},     {&constrained, "v", 4, 4, false}, {&ranged, "w", 8, 8, true},
        {&generic, "g", 4, 0, false},    {&genericArr, "init", 4, 4, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(r.v->declName(), r.name);
        EXPECT_EQ(r.v->size(), r.size);
        EXPECT_EQ(r.v->length(), r.length);
        EXPECT_EQ(r.v->isLocal(), r.local);
    }
    EXPECT_EQ(*reinterpret_cast<int*>(scalar.value), 32);
    EXPECT_EQ(*reinterpret_cast<int*>(generic.value), 32);
    EXPECT_EQ(bytesOf(constrained), std::string(init4, 4));
    EXPECT_EQ(bytesOf(genericArr), std::string(init4, 4));
    EXPECT_EQ(bytesOf(ranged), std::string(8, '\0'));  // no bytes: leftmost, 'U'
    // The range comes from slv4 itself, 3 downto 0, as the constructor was given none.
    EXPECT_EQ(constrained.range()->left, 3);
    EXPECT_EQ(ranged.constr()->dir, -1);
    EXPECT_EQ(scalar.constr(), nullptr);
    EXPECT_EQ(genericArr.type(), &t.slv);

    Tarn__s4 noInit("i", TarnStandardPkg::Integer, nullptr, false);
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
    // spelled as one negated literal.
    EXPECT_EQ(*reinterpret_cast<int*>(noInit.value), -2147483647 - 1);  // INTEGER'LEFT

    // Built empty first, then constructed in place, as package and process members are.
    Tarn__s4 slot;
    EXPECT_EQ(slot.size(), 0);
    EXPECT_EQ(slot.type(), nullptr);
    // Placement new runs over the empty object without a destructor call first, which is why an
    // empty value has to start with no size and no type.
    new (&slot) Tarn__s4("late", &t.x01v, MKConstr(0, 2, 1), nullptr, false);
    EXPECT_EQ(bytesOf(slot), std::string(3, '\1'));  // 'X', the leftmost of X01
}

TEST(ValueObject, LocalsArePreparedWithoutReallocating) {
    Types t;
    Tarn__s4 result("result", &t.slv, MKConstr(7, 0, -1), nullptr, true);
    char* storage = result.value;
    struct Step {
        int left, right, dir;
        int size;
    };
    // Prepared at each call with a range that fits: the storage stays where it is.
    const Step steps[] = {{7, 0, -1, 8}, {0, 3, 1, 4}, {1, 8, 1, 8}, {0, -1, 1, 0}, {5, 0, -1, 6}};
    for (int call = 0; call < 1000; ++call) {
        const Step& s = steps[call % 5];
        // Type first, then range, then contents: the fill needs the element type for its leftmost
        // value and the range for its length.
        result.resetType(&t.slv);
        result.resetConstr(s.left, s.right, s.dir);
        result.setDefaultValue(nullptr);
        ASSERT_EQ(result.size(), s.size);
        ASSERT_EQ(result.length(), s.size);
        // Comparing the address is what proves that no reallocation took place; the size checks
        // alone would pass either way.
        ASSERT_EQ(result.value, storage);
        ASSERT_EQ(bytesOf(result), std::string(static_cast<std::size_t>(s.size), '\0'));
    }
    // A longer value grows it; shorter ones afterwards reuse the grown storage.
    result.resetConstr(0, 99, 1);
    EXPECT_EQ(result.size(), 100);
    char* grown = result.value;
    result.resetConstr(0, 9, 1);
    EXPECT_EQ(result.value, grown);

    // Re-typed to a constrained type: range and size follow the type.
    result.resetType(&t.slv4);
    EXPECT_EQ(result.size(), 4);
    EXPECT_EQ(result.range()->left, 3);
    // Re-typed to an element type with another leftmost value.
    result.resetType(&t.x01v);
    result.resetConstr(0, 2, 1);
    result.reset();
    EXPECT_EQ(bytesOf(result), std::string(3, '\1'));

    Tarn__s4 len("length", TarnStandardPkg::Integer, nullptr, true);
    char* ls = len.value;
    for (int i = 0; i < 100; ++i) {
        // The new integer is written into the existing four bytes; the address check after the
        // loop confirms that the storage did not move.
        len.resetValue(TarnSA::intToMem(i));
        ASSERT_EQ(*reinterpret_cast<int*>(len.value), i);
    }
    EXPECT_EQ(len.value, ls);
    // Null bytes mean the leftmost value of the type, just as in the constructor.
    len.resetValue(nullptr);
    EXPECT_EQ(*reinterpret_cast<int*>(len.value), -2147483647 - 1);

    // TIME elements: leftmost TIME'LOW in every element.
    Tarn__s4 tv("t", &t.times, MKConstr(0, 2, 1), nullptr, false);
    // Three TIME elements of 8 bytes each.
    EXPECT_EQ(tv.size(), 24);
    long long e[3];
    // Copied out with memcpy, so the test makes no assumption about the alignment of the char
    // storage.
    std::memcpy(e, tv.value, 24);
    for (long long x : e) EXPECT_EQ(x, -TarnStandardPkg::MaxLongLong);
}

TEST(ValueObject, GenericAssignReplacesValueAndRange) {
    Types t;
    const char def[] = {2, 2, 2, 2};
    Tarn__s4 g("init", def, MKConstr(0, 3, 1), &t.slv, false);
    const char actual[] = {3, 3, 2, 2, 3, 3, 2, 2};
    TarnConstraints r(7, 0, -1);
    // The range goes in with the bytes, because the value grows from 4 elements to 8 and its
    // bounds turn from 0 to 3 into 7 downto 0.
    g.assign(actual, &r);
    EXPECT_EQ(g.size(), 8);
    EXPECT_EQ(g.range()->left, 7);
    EXPECT_EQ(bytesOf(g), std::string(actual, 8));
    int n = 5;
    Tarn__s4 s("n", reinterpret_cast<char*>(&n), TarnStandardPkg::Integer, false);
    int m = 9;
    // A scalar has no range, so null is passed for it.
    s.assign(reinterpret_cast<char*>(&m), nullptr);
    EXPECT_EQ(*reinterpret_cast<int*>(s.value), 9);
}

TEST(ValueObject, RecordValuesGetFieldDefaults) {
    TarnEnumType x01("X01", "", 1, 3, 1, TarnStdLogic::Std_ulogic);
    // The count 4 must match the number of name and type pairs that follow it.
    TarnRecordType period("VitalPeriodDataType", "", 4, "last", &x01, "rise", TarnStandardPkg::Time,
                          "fall", TarnStandardPkg::Time, "notfirstflag", TarnStandardPkg::Boolean);
    Tarn__s4 v("pd", &period, nullptr, false);
    // Fields are aligned to their size: last at 0, rise at 8, fall at 16, notfirstflag at 24, and
    // the end is padded from 25 to 32.
    EXPECT_EQ(v.size(), 32);
    // The field default is the leftmost of X01, again 1 and not 0.
    EXPECT_EQ(v.value[0], 1);
    long long rise;
    std::memcpy(&rise, v.value + 8, 8);
    EXPECT_EQ(rise, -TarnStandardPkg::MaxLongLong);
    EXPECT_EQ(v.value[24], 0);
}

// ---- LINE strings ----

TarnStringVar* makeLine(const char* text) {
    // The range runs from 1 to n, so empty text would give the null range 1 to 0. The object is on
    // the heap and belongs to the caller.
    int n = static_cast<int>(std::strlen(text));
    return new TarnStringVar("tline", TarnStandardPkg::String, MKConstr(1, n, 1), text, false);
}

// Goes through the counted string, so NULs inside the line are kept in the comparison.
std::string textOf(const TarnStringVar& s) { return std::string(s.toString().str()); }

// One line object passes through all the edits, so each check depends on the state the previous
// step left behind.
TEST(StringVar, EditOperations) {
    TarnStringVar* line = makeLine("abc");
    EXPECT_EQ(textOf(*line), "abc");
    EXPECT_EQ(line->length(), 3);
    EXPECT_STREQ(line->declName(), "tline");

    line->append(" de");
    line->append("fg\0h", 4);  // by length, NUL included
    EXPECT_EQ(textOf(*line), std::string("abc defg\0h", 10));
    // Every edit keeps the bounds at 1 to length; here 3 + 3 + 4 = 10 characters.
    EXPECT_EQ(line->range()->left, 1);
    EXPECT_EQ(line->range()->right, 10);
    EXPECT_EQ(line->range()->dir, 1);

    line->expandIfNeededAndAssign("  12 34  x");
    EXPECT_EQ(textOf(*line), "  12 34  x");
    EXPECT_EQ(line->removeLeadingSpace(), 2);
    char tok[8];
    // The token ends at the space, which stays in the line, so the remainder starts with a blank.
    EXPECT_EQ(line->getToken(tok, sizeof tok), 2);
    EXPECT_STREQ(tok, "12");
    EXPECT_EQ(textOf(*line), " 34  x");
    // The index counts from 0, unlike the line's own range, which starts at 1. Positions outside
    // the line read as 0.
    EXPECT_EQ(line->getRawData(1), '3');
    EXPECT_EQ(line->getRawData(99), 0);
    EXPECT_EQ(line->getRawData(-1), 0);
    char raw[8] = {'.', '.', '.', '.', '.', '.', '.', '.'};
    // From offset 1 five characters remain, so five are copied, although ten were asked for and
    // raw holds eight. The dots behind them show that no terminator is added.
    line->copyRawData(raw, 1, 10);  // clamped to the line
    EXPECT_EQ(std::string(raw, 8), "34  x...");
    line->removeHead(100);
    EXPECT_EQ(line->length(), 0);
    // An empty line yields length 0 and still terminates the buffer.
    EXPECT_EQ(line->getToken(tok, sizeof tok), 0);
    EXPECT_STREQ(tok, "");

    // A token longer than the buffer is cut to it and still taken whole.
    line->expandIfNeededAndAssign("abcdefghijkl rest");
    // One of the four bytes is reserved for the terminator, which leaves three characters.
    EXPECT_EQ(line->getToken(tok, 4), 3);
    EXPECT_STREQ(tok, "abc");
    EXPECT_EQ(textOf(*line), " rest");

    // Long lines grow; appending a line to itself works.
    std::string big(5000, 'x');
    line->expandIfNeededAndAssign(big.c_str());
    EXPECT_EQ(line->length(), 5000);
    // The source is the line's own storage, which may move while it doubles to 10000, so the old
    // text must stay readable until it has been copied.
    line->append(line->value, line->length());
    EXPECT_EQ(textOf(*line), std::string(10000, 'x'));
    // Source and destination overlap here. No length is passed, so this also relies on a
    // terminator behind the 10000 characters.
    line->expandIfNeededAndAssign(line->value + 9990);
    EXPECT_EQ(textOf(*line), std::string(10, 'x'));

    // Null bytes fill the range with the leftmost character, NUL, whereas the empty text below
    // goes with the null range 1 to 0.
    TarnStringVar blank("msg", TarnStandardPkg::String, MKConstr(1, 3, 1), nullptr, false);
    EXPECT_EQ(textOf(blank), std::string(3, '\0'));
    TarnStringVar empty("e", TarnStandardPkg::String, MKConstr(1, 0, 1), "", false);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.range()->right, 0);

    TarnAccessVar L("l", nullptr, line);
    // The handle now owns the line. Deallocating resets the handle to null, which makes the second
    // call harmless; line itself must not be used after this.
    TarnAccessVar::deallocate(L);
    EXPECT_TRUE(L.isPointerNull());
    TarnAccessVar::deallocate(L);  // null: nothing
}

TEST(AccessVar, PlainHandle) {
    Types t;
    TarnAccessType ptrType("VitalLogicArrayPT", "", &t.slv);
    TarnAccessVar a("p", &ptrType);
    EXPECT_TRUE(a.isPointerNull());
    EXPECT_EQ(a.all(), nullptr);
    a.setValuesDefaultValue();  // null: nothing
    auto* obj = new Tarn__s4("", &t.slv, MKConstr(0, 3, 1), "\3\3\3\3", false);
    a.setValue(obj);
    // Acts on the object behind the handle, turning its four '1' elements into the leftmost value
    // while the handle keeps pointing at it.
    a.setValuesDefaultValue();
    EXPECT_EQ(bytesOf(*obj), std::string(4, '\0'));

    // Copied bytewise inside record bytes, as value buffers do.
    alignas(8) char rec[2 * sizeof(TarnAccessVar)];
    std::memcpy(rec + sizeof(TarnAccessVar), static_cast<void*>(&a), sizeof a);
    TarnAccessVar b;
    // The copy carries name, type and pointer, and both handles then refer to the same object
    // without any count of owners.
    std::memcpy(static_cast<void*>(&b), rec + sizeof(TarnAccessVar), sizeof b);
    EXPECT_EQ(b.all(), obj);
    EXPECT_EQ(b.type(), &ptrType);
    EXPECT_STREQ(b.name(), "p");
    // Released through one handle alone: a still holds the old address, and a second deallocation
    // through it would free the object twice.
    TarnAccessVar::deallocate(b);
    EXPECT_TRUE(b.isPointerNull());
}

// ---- File objects ----

class FileVarTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    // File objects keep a pointer to this type, so it lives in the fixture and outlasts those
    // created in a test body.
    TarnFileType text{"Text", "", TarnStandardPkg::String, true};
    void SetUp() override {
        // The test name is part of the path, so tests of this fixture do not share files within a
        // run.
        dir = std::filesystem::temp_directory_path() /
              ("tarn_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    // Runs after the test body has returned, when its local file objects are already destroyed.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FileVarTest, WriteAppendAndReadLinesOfAnyLength) {
    std::string path = (dir / "out.txt").string();
    // Longer than 64 KiB, so a reader with a fixed buffer of that size would split or cut the
    // line.
    std::string longLine(70000, 'q');
    {
        // Open kinds are 1 for reading, 2 for writing and 3 for appending. The inner block
        // destroys the object before the file is opened again.
        TarnFileVar f("F", &text, path.c_str(), 2);
        EXPECT_TRUE(f.isOpen());
        EXPECT_EQ(f.fileMode(), 2);
        EXPECT_EQ(f.fileType(), &text);
        EXPECT_TRUE(f.WriteLine("first"));
        EXPECT_TRUE(f.WriteLine(""));
        EXPECT_TRUE(f.WriteLine(longLine.c_str(), static_cast<int>(longLine.size())));
        std::string s;
        EXPECT_FALSE(f.ReadLine(s));  // not open for reading
    }
    {
        TarnFileVar f("F", &text, path.c_str(), 3);
        // The explicit length carries the NUL into the file; the three earlier lines have to
        // survive this open.
        EXPECT_TRUE(f.WriteLine("a\0b", 3));
    }
    {
        // The temporary stream is flushed and closed at the end of the statement. Its text has no
        // newline, so the reader must return an unterminated last line.
        std::ofstream(path, std::ios::app) << "no newline at end";
    }
    TarnFileVar f("F", &text, path.c_str(), 1);
    EXPECT_FALSE(f.WriteLine("x"));
    std::vector<std::string> got;
    std::string s;
    while (!f.Endfile()) {
        // ASSERT leaves the test on a failed read; otherwise the loop could spin without reaching
        // the end.
        ASSERT_TRUE(f.ReadLine(s));
        got.push_back(s);
    }
    EXPECT_FALSE(f.ReadLine(s));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "first");
    EXPECT_EQ(got[1], "");
    EXPECT_EQ(got[2], longLine);
    EXPECT_EQ(got[3], std::string("a\0b", 3));
    EXPECT_EQ(got[4], "no newline at end");
}

TEST_F(FileVarTest, OpenFailuresAreClearErrors) {
    // The parent directory is not created, so even the kinds that would create a file must fail.
    std::string missing = (dir / "missing" / "nope.txt").string();
    struct Row {
        int kind;
        const char* expect;
    };
    const Row rows[] = {{1, "cannot open file for reading"}, {2, "cannot open file for writing"},
                        {3, "cannot open file for appending"}, {7, "invalid open kind"}};
    for (const Row& r : rows) {
        try {
            TarnFileVar f("F", &text, missing.c_str(), r.kind);
            // Reached only when the constructor returns without throwing.
            ADD_FAILURE() << "no error for kind " << r.kind;
        } catch (const TarnError& e) {
            std::string m = e.message.str();
            EXPECT_NE(m.find(r.expect), std::string::npos) << m;
            EXPECT_NE(m.find("nope.txt"), std::string::npos) << m;
        }
    }
}

TEST(FileVar, StandardStreams) {
    TarnFileType text("Text", "", TarnStandardPkg::String, true);
    // STD_INPUT and STD_OUTPUT select the process streams and are not looked up as paths.
    TarnFileVar in("INPUT", &text, "STD_INPUT", 1);
    TarnFileVar out("OUTPUT", &text, "STD_OUTPUT", 2);
    EXPECT_TRUE(in.isOpen());
    EXPECT_TRUE(out.isOpen());
    EXPECT_EQ(in.fileMode(), 1);
    EXPECT_EQ(out.fileMode(), 2);
    TarnFileVar none;
    EXPECT_FALSE(none.isOpen());
    // An unopened file reports its end, so a loop of the form "while not Endfile" stops at once.
    EXPECT_TRUE(none.Endfile());
    EXPECT_FALSE(none.WriteLine("x"));
}

}  // namespace
