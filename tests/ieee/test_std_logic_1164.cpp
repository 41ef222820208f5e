// std_logic_1164: types, resolution, operators and conversions against the standard's
// tables.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ieee/std_logic_1164.h"
#include "kernel/tarn_sim.h"
#include "tests/support/reports.h"
#include "tests/support/values.h"

namespace {

using Pkg = Ieee_std_logic_1164;
using test_support::capture;
using test_support::code;
using test_support::codes;
using test_support::kLits;
using test_support::reports;
using test_support::str;
// Turns BIT bytes 0 and 1 into the characters '0' and '1'. BIT results need this instead of str(),
// because their bytes are not positions in kLits.
std::string bits(const char* bytes, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>('0' + bytes[i]);
    return out;
}
// The reverse of bits() for operands: "0120" becomes the bytes 0, 1, 2, 0. A 2 is passed on
// purpose as a byte that is no BIT value.
std::string bitBytes(const std::string& b) {
    std::string out;
    for (char c : b) out += static_cast<char>(c - '0');
    return out;
}

// Builds the package on the first call and returns the same object afterwards, so all tests share
// it. The design is initialised and the report sink installed before the constructor runs, and the
// global pointer is set to the new object.
Pkg& pkg() {
    static Pkg* p = [] {
        TarnDesign::initDesign();
        tarn::Sim::setReportSink(capture, nullptr);
        IeeeStd_logic_1164 = new Pkg("std_logic_1164");
        return IeeeStd_logic_1164;
    }();
    return *p;
}

// Bytes that end right before an inaccessible page: reading past them faults.
class Guarded {
public:
    // Maps two pages, closes the second and places the bytes at the very end of the first. With a
    // 4096-byte page, nine bytes start at offset 4087, so reading a tenth one faults. The content
    // must fit in one page, or data_ would fall before base_.
    explicit Guarded(const std::string& bytes) {
        long page = sysconf(_SC_PAGESIZE);
        base_ = static_cast<char*>(
            mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // The order of the two tests matters: mprotect runs only once mmap has succeeded, because
        // base_ is no usable address otherwise.
        if (base_ == MAP_FAILED || mprotect(base_ + page, page, PROT_NONE) != 0)
            throw std::bad_alloc();
        data_ = base_ + page - bytes.size();
        std::memcpy(data_, bytes.data(), bytes.size());
        size_ = 2 * page;
    }
    // Releases both pages, so a pointer from data() must not be used after the object is gone.
    ~Guarded() { munmap(base_, size_); }
    const char* data() const { return data_; }

private:
    char* base_;
    char* data_;
    std::size_t size_;
};

class Std1164 : public ::testing::Test {
protected:
    // Reports gather in one shared text. Clearing it before each test lets a test compare
    // reports() with "" without seeing messages from earlier ones.
    void SetUp() override {
        pkg();
        reports().clear();
    }
};

TEST_F(Std1164, TypesAndTables) {
    Pkg& p = pkg();
    // The bounds are positions in the order U, X, 0, 1, Z, W, L, H, '-'. X01 therefore runs from 1
    // to 3 and UX01Z from 0 to 4.
    struct { TarnEnumType* t; const char* name; int left, right; } subtypes[] = {
        {&p.std_logic, "std_logic", 0, 8}, {&p.X01, "X01", 1, 3}, {&p.X01Z, "X01Z", 1, 4},
        {&p.UX01, "UX01", 0, 3}, {&p.UX01Z, "UX01Z", 0, 4},
    };
    for (auto& s : subtypes) {
        SCOPED_TRACE(s.name);
        EXPECT_STREQ(s.t->declName(), s.name);
        EXPECT_EQ(s.t->left(), s.left);
        EXPECT_EQ(s.t->right(), s.right);
        EXPECT_EQ(s.t->dir(), 1);
        EXPECT_EQ(s.t->base(), TarnStdLogic::Std_ulogic);
        EXPECT_EQ(s.t->resolutionRegion(), &p);
        EXPECT_EQ(s.t->resolutionArgType(), &p.std_ulogic_vector);
        EXPECT_TRUE(s.t->resolutionFn() == static_cast<TarnResolutionFn>(&Pkg::Gx));
    }
    EXPECT_EQ(p.std_logic_vector.elementType(), &p.std_logic);
    EXPECT_EQ(p.std_logic_vector.indexType(1), TarnStandardPkg::Natural);
    EXPECT_EQ(p.std_ulogic_vector.elementType(), TarnStdLogic::Std_ulogic);
    EXPECT_FALSE(p.std_logic_vector.isConstrained());
    EXPECT_EQ(p.std_ulogic.literalCount(), 9);
    EXPECT_EQ(p.stdlogic_table.dimensions(), 2);
    // Two-operand tables hold one entry for each pair, 9 * 9 = 81. The one-operand tables below
    // hold 9.
    for (Tarn__s4* t : {&p.resolution_table, &p.and_table, &p.or_table, &p.xor_table})
        EXPECT_EQ(t->size(), 81) << t->declName();
    for (Tarn__s4* t : {&p.not_table, &p.cvt_to_x01, &p.cvt_to_x01z, &p.cvt_to_ux01})
        EXPECT_EQ(t->size(), 9) << t->declName();
    EXPECT_EQ(str(p.cvt_to_x01z.value, 9), "XX01ZX01X");
}

// Rows: left operand 'U'..'-', columns: right operand 'U'..'-'.
using Table = const char* [9];
// 'U' wins over everything, and a strong value wins over a weak one: row '0', column 'H' gives
// '0'. Two conflicting strong values give 'X', two conflicting weak ones 'W'.
const Table kResolved = {"UUUUUUUUU", "UXXXXXXXX", "UX0X0000X", "UXX11111X", "UX01ZWLHX",
                         "UX01WWWWX", "UX01LWLWX", "UX01HWWHX", "UXXXXXXXX"};

// Resolves the drivers over a range of matching length and returns the result as a literal. The
// right bound follows from the direction: three drivers with left 3 and dir -1 give 3 downto 1.
// The first character belongs to the left bound either way.
std::string resolve(const std::string& drivers, int left, int dir) {
    TarnConstraints r(left, left + dir * (static_cast<int>(drivers.size()) - 1), dir);
    std::string b = codes(drivers);
    return std::string(1, kLits[pkg().Gx(b.data(), &r) & 0xff]);
}

TEST_F(Std1164, ResolutionTable) {
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b) {
            std::string d{kLits[a], kLits[b]};
            EXPECT_EQ(resolve(d, 0, 1), std::string(1, kResolved[a][b])) << d;
            EXPECT_EQ(resolve(d, 1, -1), std::string(1, kResolved[a][b])) << d << " downto";
        }
}

TEST_F(Std1164, ResolutionSpecialCases) {
    // The range 0 to -1 has no elements, so the null pointer must not be read. A signal without
    // drivers resolves to 'Z'.
    TarnConstraints none(0, -1, 1);
    EXPECT_EQ(pkg().Gx(nullptr, &none), code('Z'));
    for (int v = 0; v < 9; ++v) {  // a single driver passes unchanged, even '-' and 'U'
        std::string d(1, kLits[v]);
        EXPECT_EQ(resolve(d, 5, 1), d);
        EXPECT_EQ(resolve(d, 5, -1), d);
    }
    // Longer lists show that the table is applied step by step. In "LHZ0", 'L' with 'H' gives 'W',
    // 'Z' leaves it at 'W', and the strong '0' then wins. A '-' passes unchanged only when it is
    // alone; together with '0' it gives 'X'.
    struct { const char* drivers; const char* expect; } cases[] = {
        {"1ZL", "1"}, {"LH", "W"}, {"ZH", "H"}, {"01", "X"}, {"ZZZZ", "Z"},
        {"LLLU", "U"}, {"-0", "X"}, {"ZZ-Z", "X"}, {"HHZH", "H"}, {"LHZ0", "0"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(resolve(c.drivers, 0, 1), c.expect) << c.drivers;
        EXPECT_EQ(resolve(c.drivers, 3, -1), c.expect) << c.drivers << " downto";
    }
}

// Ties a scalar operator to its expected results. The function takes and returns codes 0 to 8, and
// table[a][b] holds the literal for left operand a and right operand b.
struct BinaryCase {
    const char* name;
    int (Pkg::*fn)(char, char);
    Table table;
};
// kVector refers to these entries by position, from 0 for "and" to 5 for "xnor", so reordering
// them would pair vector operators with the wrong table. In "and", row '0' is all zeros because
// '0' decides the result even against 'U'.
const BinaryCase kBinary[] = {
    {"and", &Pkg::G10, {"UU0UUU0UU", "UX0XXX0XX", "000000000", "UX01XX01X", "UX0XXX0XX",
                        "UX0XXX0XX", "000000000", "UX01XX01X", "UX0XXX0XX"}},
    {"nand", &Pkg::G18, {"UU1UUU1UU", "UX1XXX1XX", "111111111", "UX10XX10X", "UX1XXX1XX",
                         "UX1XXX1XX", "111111111", "UX10XX10X", "UX1XXX1XX"}},
    {"or", &Pkg::G1g, {"UUU1UUU1U", "UXX1XXX1X", "UX01XX01X", "111111111", "UXX1XXX1X",
                       "UXX1XXX1X", "UX01XX01X", "111111111", "UXX1XXX1X"}},
    {"nor", &Pkg::G1q, {"UUU0UUU0U", "UXX0XXX0X", "UX10XX10X", "000000000", "UXX0XXX0X",
                        "UXX0XXX0X", "UX10XX10X", "000000000", "UXX0XXX0X"}},
    {"xor", &Pkg::G1y, {"UUUUUUUUU", "UXXXXXXXX", "UX01XX01X", "UX10XX10X", "UXXXXXXXX",
                        "UXXXXXXXX", "UX01XX01X", "UX10XX10X", "UXXXXXXXX"}},
    {"xnor", &Pkg::G1G, {"UUUUUUUUU", "UXXXXXXXX", "UX10XX10X", "UX01XX01X", "UXXXXXXXX",
                         "UXXXXXXXX", "UX10XX10X", "UX01XX01X", "UXXXXXXXX"}},
};

TEST_F(Std1164, ScalarOperatorTables) {
    for (const BinaryCase& op : kBinary)
        for (int a = 0; a < 9; ++a)
            for (int b = 0; b < 9; ++b)
                EXPECT_EQ(kLits[(pkg().*op.fn)(static_cast<char>(a), static_cast<char>(b))],
                          op.table[a][b])
                    << op.name << "(" << kLits[a] << ", " << kLits[b] << ")";
    // Weak levels are inverted to strong ones, 'L' to '1' and 'H' to '0'. 'U' stays 'U', and the
    // remaining values give 'X'.
    const char* notRow = "UX10XX10X";
    for (int a = 0; a < 9; ++a)
        EXPECT_EQ(kLits[pkg().G1M(static_cast<char>(a))], notRow[a]) << kLits[a];
}

TEST_F(Std1164, ScalarConversionTables) {
    struct { const char* name; int (Pkg::*fn)(char); const char* row; } cases[] = {
        {"To_X01", &Pkg::G4T, "XX01XX01X"},  {"To_X01Z", &Pkg::G5v, "XX01ZX01X"},
        {"To_UX01", &Pkg::G66, "UX01XX01X"},
    };
    for (auto& c : cases)
        for (int a = 0; a < 9; ++a)
            EXPECT_EQ(kLits[(pkg().*c.fn)(static_cast<char>(a))], c.row[a]) << c.name << kLits[a];
    // Only '0', '1', 'L' and 'H' have a bit value; the other five take xmap. The rows therefore
    // differ exactly at U, X, Z, W and '-'.
    const char* toBit0 = "000100010";  // To_bit with xmap '0', then with '1'
    const char* toBit1 = "110111011";
    const char* isX = "110011001";
    for (int a = 0; a < 9; ++a) {
        char s = static_cast<char>(a);
        EXPECT_EQ(pkg().G3M(s, 0), toBit0[a] - '0') << kLits[a];
        EXPECT_EQ(pkg().G3M(s, 1), toBit1[a] - '0') << kLits[a];
        EXPECT_EQ(pkg().G6V(s), isX[a] - '0') << kLits[a];
    }
}

// A byte outside 'U'..'-' must not index outside the tables; it reads as 'X'.
TEST_F(Std1164, ByteOutsideTheCodesReadsAsX) {
    Pkg& p = pkg();
    const char x = code('X');
    // 9 is the first code past '-'. Where char is signed, 0x80 and 0xff are negative, so a check
    // of the upper bound alone would let them index before the table.
    for (char bad : {char(9), char(0x40), char(0x7f), char(0x80), char(0xff)}) {
        for (const BinaryCase& op : kBinary)
            for (char b = 0; b < 9; ++b) {
                // The expected value is the operator's own result for 'X', not 'X' itself: "and"
                // of a bad byte with '0' is still '0'.
                EXPECT_EQ((p.*op.fn)(bad, b), (p.*op.fn)(x, b)) << op.name << int(bad);
                EXPECT_EQ((p.*op.fn)(b, bad), (p.*op.fn)(b, x)) << op.name << int(bad);
            }
        EXPECT_EQ(p.G1M(bad), x);
        EXPECT_EQ(p.G4T(bad), x);
        EXPECT_EQ(p.G5v(bad), x);
        EXPECT_EQ(p.G66(bad), x);
        // The bad byte stands once at the end and once between two valid drivers, so neither
        // position may escape the check during resolution.
        std::string two{code('1'), bad}, three{code('H'), bad, code('L')};
        TarnConstraints r2(0, 1, 1), r3(2, 0, -1);
        EXPECT_EQ(p.Gx(two.data(), &r2), x);
        EXPECT_EQ(p.Gx(three.data(), &r3), x);
        TarnConstraints rr, r1(1, 1, 1);
        const char* v = p.G3x(&rr, &bad, &r1);
        EXPECT_EQ(v[0], x);
        v = p.G4G(&rr, &bad, &r1);
        EXPECT_EQ(v[0], x);
    }
}

using VecBinary = char* (Pkg::*)(TarnConstraints*, const char*, const TarnConstraints*,
                                 const char*, const TarnConstraints*);
// Ties a vector operator to the scalar table that predicts each of its elements. The name is also
// the one expected in the message about unequal lengths.
struct VectorCase {
    const char* name;
    VecBinary fn;
    int scalar;  // index into kBinary
};
// Each operator appears twice because it has two overloads, and both must give the same results.
const VectorCase kVector[] = {
    {"and", &Pkg::G1W, 0}, {"and", &Pkg::G24, 0}, {"nand", &Pkg::G2c, 1},
    {"nand", &Pkg::G2k, 1}, {"or", &Pkg::G2u, 2}, {"or", &Pkg::G2C, 2},
    {"nor", &Pkg::G2K, 3}, {"nor", &Pkg::G2T, 3}, {"xor", &Pkg::G31, 4},
    {"xor", &Pkg::G39, 4}, {"xnor", &Pkg::G3h, 5}, {"xnor", &Pkg::G3r, 5},
};

TEST_F(Std1164, VectorOperatorsCombineFromTheLeft) {
    // Every pair of values once: 81 elements, l (80 downto 0) and r (0 to 80).
    std::string l, r;
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b) {
            // Position 9 * a + b holds the pair (a, b), so the expected result is simply the nine
            // table rows joined together.
            l += static_cast<char>(a);
            r += static_cast<char>(b);
        }
    Guarded gl(l), gr(r);
    // The ranges run in opposite directions, so l(80) meets r(0). Elements pair up by their place
    // from the left, not by equal index.
    TarnConstraints lr(80, 0, -1), rr(0, 80, 1);
    for (const VectorCase& op : kVector) {
        // The result range starts as 7 downto 7, so the checks below pass only if the operator
        // writes all three fields. Results are numbered 1 to N whatever the operand ranges are.
        TarnConstraints res(7, 7, -1);
        const char* v = (pkg().*op.fn)(&res, gl.data(), &lr, gr.data(), &rr);
        EXPECT_EQ(res.left, 1);
        EXPECT_EQ(res.right, 81);
        EXPECT_EQ(res.dir, 1);
        EXPECT_EQ(res.length(), 81);
        std::string expect;
        for (int a = 0; a < 9; ++a) expect += kBinary[op.scalar].table[a];
        EXPECT_EQ(str(v, 81), expect) << op.name;
    }
    const char* notRow = "UX10XX10X";
    for (auto fn : {&Pkg::G3x, &Pkg::G3D}) {
        TarnConstraints res;
        TarnConstraints nr(8, 0, -1);
        // The guarded operand is unmapped at the end of this statement while v is read afterwards,
        // so the result must not point into the operand.
        const char* v = (pkg().*fn)(&res, Guarded(codes(kLits)).data() , &nr);
        EXPECT_EQ(str(v, 9), notRow);
        EXPECT_EQ(res.left, 1);
        EXPECT_EQ(res.right, 9);
        EXPECT_EQ(res.dir, 1);
    }
    EXPECT_EQ(reports(), "");
}

// A length mismatch is reported as a failure, yet the call still returns a vector as long as the
// left operand, filled with 'U'. Both orders are tried: 4 against 3 gives "UUUU", 3 against 4
// gives "UUU". The guard pages catch a read past the shorter operand.
TEST_F(Std1164, VectorOperatorsOfUnequalLengths) {
    Guarded four(codes("0101")), three(codes("110"));
    TarnConstraints r4(3, 0, -1), r3(0, 2, 1);
    for (const VectorCase& op : kVector) {
        std::string msg = std::string("arguments of overloaded '") + op.name +
                          "' operator are not of the same length";
        for (bool leftLonger : {true, false}) {
            // Both overloads and both orders produce the same message, so an earlier report would
            // hide a missing one if it were kept.
            reports().clear();
            TarnConstraints res;
            const char* v = leftLonger
                                ? (pkg().*op.fn)(&res, four.data(), &r4, three.data(), &r3)
                                : (pkg().*op.fn)(&res, three.data(), &r3, four.data(), &r4);
            int n = leftLonger ? 4 : 3;
            EXPECT_EQ(str(v, n), std::string(n, 'U')) << op.name;
            EXPECT_EQ(res.left, 1);
            EXPECT_EQ(res.right, n);
            EXPECT_EQ(res.dir, 1);
            EXPECT_NE(reports().find("** Failure: " + msg + "\n"), std::string::npos)
                << reports();
        }
    }
}

TEST_F(Std1164, NullVectors) {
    // The operand range is empty, so its null data pointer must not be read. The result range
    // starts with length 1 to expose a call that leaves it unchanged.
    TarnConstraints null(0, -1, 1), res(5, 5, 1);
    for (const VectorCase& op : kVector) {
        (pkg().*op.fn)(&res, nullptr, &null, nullptr, &null);
        EXPECT_EQ(res.left, 1);
        EXPECT_EQ(res.right, 0);
        EXPECT_EQ(res.length(), 0);
    }
    pkg().G3x(&res, nullptr, &null);
    EXPECT_EQ(res.length(), 0);
    pkg().G4g(&res, nullptr, &null);
    // Conversions that number their result N-1 downto 0 give -1 downto 0 when N is 0, unlike the
    // operators' 1 to 0.
    EXPECT_EQ(res.left, -1);
    EXPECT_EQ(res.right, 0);
    EXPECT_EQ(res.dir, -1);
    EXPECT_EQ(res.length(), 0);
    // An empty vector contains no unknown element, so the answer is 0.
    EXPECT_EQ(pkg().G6I(nullptr, &null), 0);
    EXPECT_EQ(reports(), "");
}

// Results are transient copies: a later call leaves an earlier result intact.
TEST_F(Std1164, ResultsSurviveLaterCalls) {
    std::string a = codes("1100"), b = codes("1010"), c = codes("01");
    TarnConstraints r4(0, 3, 1), r2(1, 0, -1), res1, res2;
    const char* first = pkg().G1W(&res1, a.data(), &r4, b.data(), &r4);
    // The second call has its own operands and length, and both results are read only afterwards.
    // A buffer shared between calls would turn the first result, "1000", into something else.
    const char* second = pkg().G1W(&res2, c.data(), &r2, c.data(), &r2);
    EXPECT_EQ(str(first, 4), "1000");
    EXPECT_EQ(res1.length(), 4);
    EXPECT_EQ(str(second, 2), "01");
    // The operand was 1 downto 0, but the result is renumbered 1 to 2.
    EXPECT_EQ(res2.right, 2);
}

using VecConv = char* (Pkg::*)(TarnConstraints*, const char*, const TarnConstraints*);
// One conversion with its input and expected literals. bitInput decides how the input is encoded:
// bitBytes() stores '1' as 1, codes() stores it as 3.
struct ConversionCase {
    const char* name;
    VecConv fn;
    bool bitInput;     // operand is a BIT_VECTOR ("0", "1", "2" bytes)
    const char* in;
    const char* out;
    bool downto;       // result N-1 downto 0, else 1 to N
};
// Conversions between the two logic vector types keep all nine values, while the To_ functions
// reduce strength, turning "LHZ-" into "01XX". A BIT byte of 2 becomes 'U', even for To_X01, whose
// other results never contain 'U'.
const ConversionCase kConversions[] = {
    {"To_StdLogicVector(bv)", &Pkg::G4g, true, "10", "10", true},
    {"To_StdLogicVector(bv)", &Pkg::G4g, true, "0120", "01U0", true},
    {"To_StdLogicVector(bv)", &Pkg::G4g, true, "1011001001101", "1011001001101", true},
    {"To_StdLogicVector(bv)", &Pkg::G4g, true, "1011001001120110100", "10110010011U0110100", true},
    {"To_StdULogicVector(bv)", &Pkg::G4u, true, "0000000011111111", "0000000011111111", true},
    {"To_StdLogicVector(sulv)", &Pkg::G4n, false, "UX01ZWLH-", "UX01ZWLH-", true},
    {"To_StdULogicVector(bv)", &Pkg::G4u, true, "1102", "110U", true},
    {"To_StdULogicVector(slv)", &Pkg::G4A, false, "-HLWZ10XU", "-HLWZ10XU", true},
    {"To_X01(slv)", &Pkg::G4G, false, "LHZ-", "01XX", false},
    {"To_X01(slv)", &Pkg::G4G, false, "UX01ZWLH-", "XX01XX01X", false},
    {"To_X01(sulv)", &Pkg::G4M, false, "UX01ZWLH-", "XX01XX01X", false},
    {"To_X01(bv) slv", &Pkg::G4Z, true, "0121", "01U1", false},
    {"To_X01(bv) sulv", &Pkg::G55, true, "2100", "U100", false},
    {"To_X01Z(slv)", &Pkg::G5h, false, "UX01ZWLH-", "XX01ZX01X", false},
    {"To_X01Z(sulv)", &Pkg::G5p, false, "UX01ZWLH-", "XX01ZX01X", false},
    {"To_X01Z(bv) slv", &Pkg::G5B, true, "012", "01U", false},
    {"To_X01Z(bv) sulv", &Pkg::G5H, true, "110", "110", false},
    {"To_UX01(slv)", &Pkg::G5U, false, "UX01ZWLH-", "UX01XX01X", false},
    {"To_UX01(sulv)", &Pkg::G60, false, "UX01ZWLH-", "UX01XX01X", false},
    {"To_UX01(bv) slv", &Pkg::G6c, true, "01", "01", false},
    {"To_UX01(bv) sulv", &Pkg::G6i, true, "2", "U", false},
};

TEST_F(Std1164, VectorConversions) {
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(std::string(c.name) + " " + c.in);
        std::string in = c.bitInput ? bitBytes(c.in) : codes(c.in);
        int n = static_cast<int>(in.size());
        Guarded g(in);
        // The input range starts at 10, so bounds copied from the operand would be noticed. Four
        // elements come in as 10 to 13 and must leave as 3 downto 0 or 1 to 4.
        TarnConstraints inRange(10, 10 + n - 1, 1), res;
        const char* v = (pkg().*c.fn)(&res, g.data(), &inRange);
        EXPECT_EQ(str(v, n), c.out);
        EXPECT_EQ(res.length(), n);
        EXPECT_EQ(res.left, c.downto ? n - 1 : 1);
        EXPECT_EQ(res.right, c.downto ? 0 : n);
        EXPECT_EQ(res.dir, c.downto ? -1 : 1);
    }
    // The vector forms turn a BIT byte of 2 into 'U' silently; the scalar forms in BitConversions
    // report an error for it.
    EXPECT_EQ(reports(), "");
}

// Elements without a bit value are replaced by xmap: "1HLZ" gives "1100" with 0 and "1101" with 1.
// Both overloads number the result N-1 downto 0.
TEST_F(Std1164, ToBitvector) {
    struct { const char* in; char xmap; const char* out; } cases[] = {
        {"1HLZ", 0, "1100"}, {"1HLZ", 1, "1101"}, {"UX01ZWLH-", 1, "110111011"},
        {"UX01ZWLH-", 0, "000100010"},
    };
    for (auto fn : {&Pkg::G3V, &Pkg::G43})
        for (auto& c : cases) {
            std::string in = codes(c.in);
            int n = static_cast<int>(in.size());
            Guarded g(in);
            TarnConstraints inRange(0, n - 1, 1), res;
            const char* v = (pkg().*fn)(&res, g.data(), &inRange, c.xmap);
            EXPECT_EQ(bits(v, n), c.out) << c.in;
            EXPECT_EQ(res.left, n - 1);
            EXPECT_EQ(res.right, 0);
            EXPECT_EQ(res.dir, -1);
        }
}

// A byte of 2 matches neither BIT value, so the function reaches its end without a return, reports
// that and yields 'U'. The two valid values must come first, while the report text is still empty.
TEST_F(Std1164, BitConversions) {
    struct { const char* name; int (Pkg::*fn)(char); } cases[] = {
        {"To_StdULogic", &Pkg::G49}, {"To_X01", &Pkg::G5b}, {"To_X01Z", &Pkg::G5N},
        {"To_UX01", &Pkg::G6q},
    };
    for (auto& c : cases) {
        EXPECT_EQ((pkg().*c.fn)(0), code('0'));
        EXPECT_EQ((pkg().*c.fn)(1), code('1'));
        EXPECT_EQ(reports(), "");
        EXPECT_EQ((pkg().*c.fn)(2), code('U'));
        std::string msg = std::string("Function ") + c.name + " ended without a Return statement";
        EXPECT_NE(reports().find("** Error: " + msg), std::string::npos) << reports();
        // The next function's check for an empty report text would fail if this message stayed.
        reports().clear();
    }
}

// One element among U, X, Z, W and '-' makes the whole vector count as unknown, wherever it
// stands: first in "W000", last in "1110X". Weak 'L' and 'H' do not.
TEST_F(Std1164, IsX) {
    struct { const char* in; int expect; } cases[] = {
        {"01LH", 0}, {"0-", 1}, {"U", 1}, {"1110X", 1}, {"HZ", 1}, {"W000", 1}, {"LLLLL", 0},
    };
    for (auto fn : {&Pkg::G6I, &Pkg::G6P})
        for (auto& c : cases) {
            std::string in = codes(c.in);
            int n = static_cast<int>(in.size());
            TarnConstraints r(n - 1, 0, -1);
            EXPECT_EQ((pkg().*fn)(Guarded(in).data(), &r), c.expect) << c.in;
        }
    // The braces list three characters: '0', a byte outside the codes, and '1'. The operators
    // treat such a byte as 'X', but this test does not count it.
    std::string odd{2, 9, 3};  // bytes above '-' are not X
    TarnConstraints r3(0, 2, 1);
    EXPECT_EQ(pkg().G6P(odd.data(), &r3), 0);
}

}  // namespace
