// vpkg: the package's declarations and state tables, the conversions, the overlap
// computation and the message texts.
#include <cstring>

#include "cellib_fixture.h"

namespace {

using ct::slv;
using ct::text;

// Exercises the package object behind CellibVpkg as generated cells would see it: its type objects
// and constant tables are compared with literal expectations, and its functions are called with
// raw element buffers plus separate range objects. The package is built once for the suite, so the
// tests share that object and the simulation clock. Diagnostics don't come back as return values;
// they are collected in the reports member, which is started and stopped around each test. Tests
// that loop over cases clear the collected items themselves before they count them.
class Vpkg : public ::testing::Test {
protected:
    // The order matters: the reset comes first, then the design, then the packages that pkg() and
    // the Ieee globals point to. This runs once, so simulated time that one test consumes stays
    // consumed for the tests after it.
    static void SetUpTestSuite() {
        tarn::Sim::resetAll();
        TarnDesign::initDesign();
        ct::packages();
    }
    void SetUp() override { reports.start(); }
    void TearDown() override { reports.stop(); }
    // Reads the global at each call, so it follows the pointer rather than a copy taken during
    // setup.
    Cellib_vpkg* pkg() { return CellibVpkg; }
    ct::Reports reports;
};

// ---- Declarations -------------------------------------------------------------------

TEST_F(Vpkg, TypesHaveTheirNamesLiteralsFieldsAndDimensions) {
    Cellib_vpkg& p = *pkg();
    EXPECT_STREQ(p.instName(), "VPKG");
    EXPECT_STREQ(p.unitName(), "VPKG");
    EXPECT_EQ(p.blockType(), TARN_REGION_PACKAGE);

    EXPECT_STREQ(p.memory_collision_type.declName(), "memory_collision_type");
    EXPECT_EQ(p.memory_collision_type.literalCount(), 3);
    // The positions are pinned because they serve as codes: the collision report further down
    // takes 0, 1 and 2 as its kind and picks its text by them.
    EXPECT_EQ(p.memory_collision_type.position("read_a_write_b"), 0);
    EXPECT_EQ(p.memory_collision_type.position("read_b_write_a"), 1);
    EXPECT_EQ(p.memory_collision_type.position("write_a_write_b"), 2);

    EXPECT_STREQ(p.OtherGenericsType.declName(), "OtherGenericsType");
    ASSERT_EQ(p.OtherGenericsType.fieldCount(), 2);
    EXPECT_STREQ(p.OtherGenericsType.fieldName(0), "BooleanVal");
    EXPECT_EQ(p.OtherGenericsType.fieldType(0), TarnStandardPkg::Boolean);
    EXPECT_STREQ(p.OtherGenericsType.fieldName(1), "IntegerVal");
    EXPECT_EQ(p.OtherGenericsType.fieldType(1), TarnStandardPkg::Integer);

    // Element types are compared by address, so an equal but separate std_logic type object would
    // fail.
    TarnType* sl = &IeeeStd_logic_1164->std_logic;
    const struct {
        // Pointers to members let the table name the fields without an object; p.*a.member binds
        // them to the package in the loop.
        TarnArrayType Cellib_vpkg::*member;
        const char* name;
        int dims;
        // The multi-dimensional types have std_logic as their element whatever their dimension
        // count, while the Sub types form a chain of one-dimensional arrays: std_logic_vector4Sub1
        // holds Sub2, Sub2 holds Sub3, and Sub3 holds std_logic.
        TarnType* elem;  // null: the Sub type declared just before
    } arrays[] = {
        {&Cellib_vpkg::std_logic_vector1, "std_logic_vector1", 1, sl},
        {&Cellib_vpkg::std_logic_vector2Sub1, "std_logic_vector2Sub1", 1, sl},
        {&Cellib_vpkg::std_logic_vector2, "std_logic_vector2", 2, sl},
        {&Cellib_vpkg::std_logic_vector3Sub2, "std_logic_vector3Sub2", 1, sl},
        {&Cellib_vpkg::std_logic_vector3Sub1, "std_logic_vector3Sub1", 1, &p.std_logic_vector3Sub2},
        {&Cellib_vpkg::std_logic_vector3, "std_logic_vector3", 3, sl},
        {&Cellib_vpkg::std_logic_vector4Sub3, "std_logic_vector4Sub3", 1, sl},
        {&Cellib_vpkg::std_logic_vector4Sub2, "std_logic_vector4Sub2", 1, &p.std_logic_vector4Sub3},
        {&Cellib_vpkg::std_logic_vector4Sub1, "std_logic_vector4Sub1", 1, &p.std_logic_vector4Sub2},
        {&Cellib_vpkg::std_logic_vector4, "std_logic_vector4", 4, sl},
    };
    for (const auto& a : arrays) {
        TarnArrayType& t = p.*a.member;
        EXPECT_STREQ(t.declName(), a.name);
        EXPECT_EQ(t.dimensions(), a.dims) << a.name;
        EXPECT_EQ(t.elementType(), a.elem) << a.name;
        EXPECT_FALSE(t.isConstrained()) << a.name;
        // Dimensions are numbered from 1, so the loop includes a.dims; a four-dimensional type is
        // asked for index types 1 to 4.
        for (int d = 1; d <= a.dims; ++d) EXPECT_EQ(t.indexType(d), TarnStandardPkg::Natural) << a.name;
    }
}

TEST_F(Vpkg, TableSymbolConstants) {
    const struct {
        Tarn__s4 Cellib_vpkg::*member;
        const char* name;
        // Used in two ways below: as the byte stored in the constant and as the index that must
        // give the literal. For l, byte 17 must be stored and literal(17) must read '0', quotes
        // included. This ties the stored number to the enumeration's order.
        int pos;
        const char* literal;
    } symbols[] = {
        {&Cellib_vpkg::l, "l", 17, "'0'"}, {&Cellib_vpkg::h, "h", 18, "'1'"},
        {&Cellib_vpkg::x, "x", 19, "'-'"}, {&Cellib_vpkg::s, "s", 22, "'S'"},
        {&Cellib_vpkg::r, "r", 0, "'/'"},  {&Cellib_vpkg::u, "u", 16, "'X'"},
        {&Cellib_vpkg::v, "v", 20, "'B'"},
    };
    for (const auto& c : symbols) {
        Tarn__s4& k = pkg()->*c.member;
        EXPECT_STREQ(k.declName(), c.name);
        EXPECT_EQ(k.type(), &IeeeVital_timing->VitalTableSymbolType) << c.name;
        // A symbol is held as an array constant of one element; the size is asserted before
        // value[0] is read.
        ASSERT_EQ(k.size(), 1);
        EXPECT_EQ(k.value[0], c.pos) << c.name;
        EXPECT_STREQ(IeeeVital_timing->VitalTableSymbolType.literal(c.pos), c.literal) << c.name;
    }
}

// Every state table cell for cell: name, type, rows x columns (rows ascending from 0) and
// each row's symbols in order ('0' '1' '-' 'S' at their positions 17, 18, 19 and 22).
TEST_F(Vpkg, StateTablesHaveTheirShapesAndSymbols) {
    const struct {
        Tarn__s4 Cellib_vpkg::*member;
        const char* name;
        int rows, cols;
        // Rows are joined without separators, so a cell is found at row * cols + col. In
        // dflop_q_tab, with 4 rows of 5, row 1 starts at character 5 and reads 011-1: three
        // inputs, the present state '-', and the next state '1'.
        const char* cells;  // row by row, inputs, then the present and the next state
    } tables[] = {
    {&Cellib_vpkg::dflop_q_tab, "dflop_q_tab", 4, 5,
     "001-0" "011-1" "1---S" "--0-S"},
    {&Cellib_vpkg::dflop_aclr_q_tab, "dflop_aclr_q_tab", 5, 6,
     "001--0" "0110-1" "1--0-S" "--00-S" "---1-0"},
    {&Cellib_vpkg::dflop_aclr_en_q_tab, "dflop_aclr_en_q_tab", 9, 8,
     "000-1--0" "00-01--0" "011-10-1" "01-010-1" "0-011--0" "0-1110-1" "1----0-S" "----00-S"
     "-----1-0"},
    {&Cellib_vpkg::dflop_aclr_apre_q_tab, "dflop_aclr_apre_q_tab", 6, 7,
     "0001--0" "01-10-1" "1-0-0-S" "--000-S" "--1-0-1" "----1-0"},
    {&Cellib_vpkg::dflop_aclr_apre_en_q_tab, "dflop_aclr_apre_en_q_tab", 10, 9,
     "0000-1--0" "000-01--0" "00-011--0" "0-11-10-1" "0-1-010-1" "0--1110-1" "10----0-S"
     "-0---00-S" "-1----0-1" "------1-0"},
    {&Cellib_vpkg::dflop_en_q_tab, "dflop_en_q_tab", 8, 7,
     "000-1-0" "00-01-0" "011-1-1" "01-01-1" "0-011-0" "0-111-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::dflop_apre_q_tab, "dflop_apre_q_tab", 5, 6,
     "0001-0" "01-1-1" "1-0--S" "--00-S" "--1--1"},
    {&Cellib_vpkg::dflop_apre_en_q_tab, "dflop_apre_en_q_tab", 9, 8,
     "0000-1-0" "000-01-0" "00-011-0" "0-11-1-1" "0-1-01-1" "0--111-1" "10-----S" "-0---0-S"
     "-1-----1"},
    {&Cellib_vpkg::dflop_srst_q_tab, "dflop_srst_q_tab", 5, 6,
     "00-1-0" "0101-1" "0-11-0" "1----S" "---0-S"},
    {&Cellib_vpkg::dflop_srst_en_q_tab, "dflop_srst_en_q_tab", 9, 8,
     "000--1-0" "00-0-1-0" "011-01-1" "01-001-1" "0-01-1-0" "0-1101-1" "0---11-0" "1------S"
     "-----0-S"},
    {&Cellib_vpkg::dflop_srst_sset_q_tab, "dflop_srst_sset_q_tab", 6, 7,
     "000-1-0" "01-01-1" "0-101-1" "0--11-0" "1-----S" "----0-S"},
    {&Cellib_vpkg::dflop_srst_sset_en_q_tab, "dflop_srst_sset_en_q_tab", 10, 9,
     "0000--1-0" "000-0-1-0" "00-01-1-0" "01---01-1" "0-11-01-1" "0-1-001-1" "0--1101-1"
     "0----11-0" "1-------S" "------0-S"},
    {&Cellib_vpkg::dflop_sset_q_tab, "dflop_sset_q_tab", 5, 6,
     "0001-0" "01-1-1" "0-11-1" "1----S" "---0-S"},
    {&Cellib_vpkg::dflop_sset_en_q_tab, "dflop_sset_en_q_tab", 9, 8,
     "0000-1-0" "000-01-0" "00-011-0" "01---1-1" "0-11-1-1" "0-1-01-1" "0--111-1" "1------S"
     "-----0-S"},
    {&Cellib_vpkg::dflop_apre_aclr_q_tab, "dflop_apre_aclr_q_tab", 6, 7,
     "0001--0" "01--0-S" "0--00-S" "0---1-0" "1-----1" "-0110-1"},
    {&Cellib_vpkg::tflop_aclr_q_tab, "tflop_aclr_q_tab", 7, 7,
     "0001--0" "00110-1" "01010-1" "0111--0" "1---0-S" "---00-S" "----1-0"},
    {&Cellib_vpkg::tflop_apre_q_tab, "tflop_apre_q_tab", 7, 7,
     "00001-0" "00111-0" "0-011-1" "0-101-1" "10----S" "-0--0-S" "-1----1"},
    {&Cellib_vpkg::tflop_aclr_apre_q_tab, "tflop_aclr_apre_q_tab", 8, 8,
     "00001--0" "00111--0" "0-0110-1" "0-1010-1" "10---0-S" "-0--00-S" "-1---0-1" "-----1-0"},
    {&Cellib_vpkg::in_dflop_q_tab, "in_dflop_q_tab", 4, 5,
     "001-0" "011-1" "1---S" "--0-S"},
    {&Cellib_vpkg::in_dflop_en_q_tab, "in_dflop_en_q_tab", 8, 7,
     "000-1-0" "00-01-0" "011-1-1" "01-01-1" "0-011-0" "0-111-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::in_latch_q_tab, "in_latch_q_tab", 3, 4,
     "01-0" "11-1" "-0-S"},
    {&Cellib_vpkg::in_latch_lowgate_q_tab, "in_latch_lowgate_q_tab", 3, 4,
     "00-0" "01-1" "1--S"},
    {&Cellib_vpkg::io_capture1_q_tab, "io_capture1_q_tab", 9, 8,
     "000-11-0" "00-111-0" "011-11-1" "01-111-1" "0-0011-0" "0-1011-1" "1------S" "----0--S"
     "-----0-S"},
    {&Cellib_vpkg::io_capture2_q_tab, "io_capture2_q_tab", 8, 7,
     "00-11-0" "0-111-0" "11-11-1" "1-111-1" "-0011-0" "-1011-1" "---0--S" "----0-S"},
    {&Cellib_vpkg::io_capture3_q_tab, "io_capture3_q_tab", 8, 7,
     "000-1-0" "00-11-0" "011-1-1" "01-11-1" "0-001-0" "0-101-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::io_capture4_q_tab, "io_capture4_q_tab", 9, 8,
     "000-11-0" "00-111-0" "011-11-1" "01-111-1" "0-0011-0" "0-1011-1" "1------S" "----0--S"
     "-----0-S"},
    {&Cellib_vpkg::io_capture4_int_tab, "io_capture4_int_tab", 3, 4,
     "00-0" "01-1" "1--S"},
    {&Cellib_vpkg::io_capture5_q_tab, "io_capture5_q_tab", 8, 7,
     "000-1-0" "00-11-0" "011-1-1" "01-11-1" "0-001-0" "0-101-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::io_capture6_q_tab, "io_capture6_q_tab", 8, 7,
     "00-11-0" "0-111-0" "11-11-1" "1-111-1" "-0011-0" "-1011-1" "---0--S" "----0-S"},
    {&Cellib_vpkg::dlatch_aclr_q_tab, "dlatch_aclr_q_tab", 4, 5,
     "01--0" "110-1" "-00-S" "--1-0"},
    {&Cellib_vpkg::dlatch_aclr_gen_q_tab, "dlatch_aclr_gen_q_tab", 5, 6,
     "011--0" "1110-1" "-0-0-S" "--00-S" "---1-0"},
    {&Cellib_vpkg::dlatch_aclr_apre_q_tab, "dlatch_aclr_apre_q_tab", 5, 6,
     "001--0" "1-10-1" "-000-S" "-1-0-1" "---1-0"},
    {&Cellib_vpkg::dlatch_aclr_apre_gen_q_tab, "dlatch_aclr_apre_gen_q_tab", 6, 7,
     "0011--0" "1-110-1" "-00-0-S" "-0-00-S" "-1--0-1" "----1-0"},
    {&Cellib_vpkg::dlatch_aclr_apre_lowgate_q_tab, "dlatch_aclr_apre_lowgate_q_tab", 5, 6,
     "000--0" "01-0-1" "1-00-S" "--10-1" "---1-0"},
    {&Cellib_vpkg::dlatch_aclr_lowgate_q_tab, "dlatch_aclr_lowgate_q_tab", 4, 5,
     "00--0" "010-1" "1-0-S" "--1-0"},
    {&Cellib_vpkg::dlatch_gen_q_tab, "dlatch_gen_q_tab", 4, 5,
     "011-0" "111-1" "-0--S" "--0-S"},
    {&Cellib_vpkg::dlatch_apre_q_tab, "dlatch_apre_q_tab", 4, 5,
     "001-0" "1-1-1" "-00-S" "-1--1"},
    {&Cellib_vpkg::dlatch_apre_gen_q_tab, "dlatch_apre_gen_q_tab", 5, 6,
     "0011-0" "1-11-1" "-00--S" "-0-0-S" "-1---1"},
    {&Cellib_vpkg::dlatch_apre_lowgate_q_tab, "dlatch_apre_lowgate_q_tab", 4, 5,
     "000-0" "01--1" "1-0-S" "--1-1"},
    {&Cellib_vpkg::ram_level_o_tab, "ram_level_o_tab", 3, 4,
     "01-0" "11-1" "-0-S"},
    {&Cellib_vpkg::ram_sync_o_tab, "ram_sync_o_tab", 8, 7,
     "000-1-0" "00-01-0" "011-1-1" "01-01-1" "0-011-0" "0-111-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::ram_sync_negedge_o_tab, "ram_sync_negedge_o_tab", 8, 7,
     "100-0-0" "10-00-0" "111-0-1" "11-00-1" "1-010-0" "1-110-1" "0-----S" "----1-S"},
    {&Cellib_vpkg::dualedge_dflop_q_tab, "dualedge_dflop_q_tab", 6, 5,
     "001-0" "011-1" "100-0" "110-1" "1---S" "--0-S"},
    {&Cellib_vpkg::dualedge_dflop_aclr_q_tab, "dualedge_dflop_aclr_q_tab", 7, 6,
     "001--0" "0110-1" "100--0" "1100-1" "1--0-S" "--00-S" "---1-0"},
    {&Cellib_vpkg::dualedge_dflop_aclr_en_q_tab, "dualedge_dflop_aclr_en_q_tab", 11, 8,
     "000-1--0" "00-01--0" "011-10-1" "01-010-1" "0-011--0" "0-1110-1" "1-010--0" "1-1100-1"
     "1----0-S" "----00-S" "-----1-0"},
    {&Cellib_vpkg::dualedge_dflop_aclr_apre_q_tab, "dualedge_dflop_aclr_apre_q_tab", 8, 7,
     "0001--0" "01-10-1" "1000--0" "11-00-1" "1-0-0-S" "--000-S" "--1-0-1" "----1-0"},
    {&Cellib_vpkg::dualedge_dflop_aclr_apre_en_q_tab, "dualedge_dflop_aclr_apre_en_q_tab", 12, 9,
     "0000-1--0" "000-01--0" "00-011--0" "10-010--0" "0-11-10-1" "0-1-010-1" "0--1110-1"
     "1--1100-1" "10----0-S" "-0---00-S" "-1----0-1" "------1-0"},
    {&Cellib_vpkg::dualedge_dflop_apre_q_tab, "dualedge_dflop_apre_q_tab", 7, 6,
     "0001-0" "01-1-1" "1000-0" "11-0-1" "1-0--S" "--00-S" "--1--1"},
    {&Cellib_vpkg::dualedge_dflop_apre_en_q_tab, "dualedge_dflop_apre_en_q_tab", 11, 8,
     "0000-1-0" "000-01-0" "00-011-0" "10-010-0" "0-11-1-1" "0-1-01-1" "0--111-1" "1--110-1"
     "10-----S" "-0---0-S" "-1-----1"},
    };
    // The loop checks just the tables listed here, so the count catches an entry that was dropped
    // from the list by accident.
    ASSERT_EQ(sizeof tables / sizeof tables[0], 49u);
    for (const auto& t : tables) {
        Tarn__s4& k = pkg()->*t.member;
        EXPECT_STREQ(k.declName(), t.name);
        EXPECT_EQ(k.type(), &IeeeVital_primitives->VitalStateTableType) << t.name;
        // The size counts cells while the range counts rows: dflop_q_tab has size 20 but the range
        // 0 to 3. A change to a table's row count has to show up in both.
        ASSERT_EQ(k.size(), t.rows * t.cols) << t.name;
        EXPECT_EQ(k.range()->left, 0) << t.name;
        EXPECT_EQ(k.range()->right, t.rows - 1) << t.name;
        EXPECT_EQ(k.range()->dir, 1) << t.name;
        // Checks the expectation itself. A string one character short or long would shift the
        // later rows, and a short one would let the loop below read past its end.
        ASSERT_EQ(std::strlen(t.cells), static_cast<std::size_t>(t.rows * t.cols)) << t.name;
        for (int row = 0; row < t.rows; ++row) {
            std::string want, got;
            for (int col = 0; col < t.cols; ++col) {
                const char s = t.cells[row * t.cols + col];
                // Translates the readable symbol to its enumeration position, so 001-0 becomes the
                // bytes 17, 17, 18, 19, 17. Anything other than '0', '1' and '-' falls through to
                // 22, so a mistyped character in the strings above is treated as 'S'.
                want += static_cast<char>(s == '0' ? 17 : s == '1' ? 18 : s == '-' ? 19 : 22);
                got += k.value[row * t.cols + col];
            }
            // A row is compared as a whole, so a failure is reported once per row and prints the
            // expected symbols in readable form instead of the raw bytes.
            EXPECT_EQ(got, want) << t.name << " row " << row << " "
                                << std::string(t.cells + row * t.cols, t.cols);
        }
    }
}

// Turns one stored row back into text, the reverse of the mapping in the test above. A literal
// such as '0' carries its quotes, so index 1 picks the symbol between them. The caller must pass
// the table's true column count, since it also sets where the row starts.
std::string symbols(const Tarn__s4& t, int row, int cols) {
    std::string out;
    for (int c = 0; c < cols; ++c)
        out += IeeeVital_timing->VitalTableSymbolType.literal(t.value[row * cols + c])[1];
    return out;
}

TEST_F(Vpkg, StateTableRowsInOrder) {
    Cellib_vpkg& p = *pkg();
    // The first row as raw bytes: hexadecimal 11, 12 and 13 are 17, 18 and 19, the positions of
    // '0', '1' and '-'. The explicit length 5 is needed because the table bytes have no terminator
    // to rely on.
    EXPECT_EQ(std::string(p.dflop_q_tab.value, 5), std::string("\x11\x11\x12\x13\x11", 5));
    // first matching row decides: inputs 1 0 0 match rows 2, 4 and 5
    EXPECT_EQ(symbols(p.dualedge_dflop_q_tab, 2, 5), "100-0");
    // Row 2 has to come before this one. If 1---S were tried first, inputs 1 0 0 would hold the
    // old state and the 0 from row 2 would not be reached.
    EXPECT_EQ(symbols(p.dualedge_dflop_q_tab, 4, 5), "1---S");
    // Row 3 of this table, 0---1-0, demands a 0 in the first column, so with both the first and
    // the fifth input at 1 only this row matches and the result is 1.
    EXPECT_EQ(symbols(p.dflop_apre_aclr_q_tab, 4, 7), "1-----1");  // preset wins
    // Here the priority is the other way round: row 4, --1-0-1, demands a 0 in the fifth column,
    // so with both controls at 1 this last row decides and gives 0.
    EXPECT_EQ(symbols(p.dflop_aclr_apre_q_tab, 5, 7), "----1-0");  // clear wins
    EXPECT_EQ(symbols(p.ram_sync_negedge_o_tab, 7, 7), "----1-S");
    EXPECT_EQ(symbols(p.dualedge_dflop_aclr_apre_en_q_tab, 11, 9), "------1-0");
    // twins: equal values, distinct constants
    EXPECT_EQ(std::string(p.ram_sync_o_tab.value, 56), std::string(p.dflop_en_q_tab.value, 56));
    // The length 56 is 8 rows of 7 columns, so the complete tables are compared.
    EXPECT_EQ(std::string(p.ram_sync_o_tab.value, 56), std::string(p.in_dflop_en_q_tab.value, 56));
    // This compares the two value pointers, not the contents: the constants must have storage of
    // their own even though their bytes agree.
    EXPECT_NE(p.ram_sync_o_tab.value, p.dflop_en_q_tab.value);
    EXPECT_EQ(std::string(p.in_latch_q_tab.value, 12), std::string(p.ram_level_o_tab.value, 12));
}

TEST_F(Vpkg, ConstructionWithoutTheVitalPackagesIsAnError) {
    // The global is shared by the whole suite, so it is saved here and put back before the
    // expectation is evaluated; later tests look up table types through it.
    Ieee_vital_primitives* keep = IeeeVital_primitives;
    IeeeVital_primitives = nullptr;
    // Allocation is split from construction so that the test still holds the memory when the
    // constructor throws. It is then released with the matching operator delete and without a
    // destructor call, because the object never came into being.
    void* mem = TarnDeclaration::operator new(sizeof(Cellib_vpkg));
    std::string message;
    try {
        new (mem) Cellib_vpkg("VPKG");
    } catch (const TarnError& e) {
        // The text is copied out because the exception object ends with the handler. If nothing is
        // thrown, message stays empty and the comparison below fails.
        message = e.message.str();
    }
    TarnDeclaration::operator delete(mem);
    IeeeVital_primitives = keep;
    EXPECT_EQ(message, "VPKG needs the package VITAL_Primitives");
}

// ---- Conversions --------------------------------------------------------------------

TEST_F(Vpkg, VectorToNaturalAndAllBits01) {
    const struct {
        const char* v;
        int left, right, dir;
        // The expected value also covers input that is not clean: an element other than '1' counts
        // as 0 and the rest keep their weight, so 01H1 gives 4 + 1 = 5. Longer vectors keep their
        // low 32 bits as a signed int, which is why 32 ones give -1 and the 33-bit case gives 1.
        int natural;
        // True if the vector holds nothing but '0' and '1'. Weak levels fail too, as the 'L' case
        // shows, and a null vector passes because it has no element to object to.
        bool clean;
    } cases[] = {
        {"0101", 3, 0, -1, 5, true},
        {"01H1", 3, 0, -1, 5, false},  // 'H' adds nothing and is not clean
        {"UUUU", 3, 0, -1, 0, false},
        {"0110", 3, 0, -1, 6, true},
        {"01H0", 3, 0, -1, 4, false},
        {"1000", 0, 3, 1, 1, true},  // ascending: index 3 most significant
        {"", 0, -1, 1, 0, true},     // null vector
        {"11111111111111111111111111111111", 31, 0, -1, -1, true},
        {"100000000000000000000000000000001", 32, 0, -1, 1, true},  // low 32 bits
        {"10110011101", 10, 0, -1, 1437, true},                    // a word and a tail
        {"100000001", 8, 0, -1, 257, true},
        {"1111000011110000", 15, 0, -1, 61680, true},              // two words
        {"0101X01011110000", 15, 0, -1, 0x5AF0 & ~0x0800, false},  // 'X' in the first word
        {"01L1101011110000", 15, 0, -1, 0x5AF0 & ~0x2000, false},  // 'L' in the first word
        {"01011010111100Z0", 15, 0, -1, 0x5AF0 & ~0x0002, false},  // 'Z' in the second
        {"0101101-", 7, 0, -1, 0x5A, false},                       // '-' at a word's end
    };
    for (const auto& c : cases) {
        std::string b = slv(c.v);
        TarnConstraints r(c.left, c.right, c.dir);
        // The range decides the weights, not the position in the buffer. With 0 to 3, the leftmost
        // element of 1000 has index 0 and weight 1, so the result is 1; with 3 downto 0 the same
        // text would be 8.
        EXPECT_EQ(pkg()->G1Lc(b.data(), &r), c.natural) << c.v;
        EXPECT_EQ(pkg()->G1Li(b.data(), &r), c.clean ? 1 : 0) << c.v;
        // bits01Value receives a length but no range, so it can't be told about ascending vectors;
        // those cases end here.
        if (c.dir != -1) continue;
        // Both at once, as the cells call them for their (n - 1 downto 0) addresses.
        int value = -7;
        // The output is written only on success. The start value -7 isn't among the expected
        // numbers, so finding it unchanged after 01H1 shows that no partial result leaked out.
        EXPECT_EQ(cellib::bits01Value(b.data(), static_cast<int>(b.size()), value), c.clean) << c.v;
        EXPECT_EQ(value, c.clean ? c.natural : -7) << c.v;
    }
    // Unclean and overlong inputs are handled silently; callers learn of them through the results
    // alone.
    EXPECT_TRUE(reports.items.empty());
}

TEST_F(Vpkg, AddressToIndex) {
    const struct {
        const char* addr;
        // Any element that isn't '0' or '1' yields the number of words, one past the last index:
        // 16 for four bits and 32 for five. The weak levels 'L' and 'H' count as unusable as well,
        // so 1L10 gives 16 and not 10.
        int index;
    } four[] = {{"0000", 0}, {"0101", 5}, {"1010", 10}, {"1111", 15}, {"1X10", 16},
                {"1L10", 16}, {"0H00", 16}, {"UUUU", 16}, {"000Z", 16}},
      five[] = {{"00000", 0}, {"10011", 19}, {"11111", 31}, {"0000Z", 32}, {"L0000", 32}};
    // No range is passed, so the address width is fixed by the function chosen: four elements for
    // G1KV and five for G1L5.
    for (const auto& c : four) EXPECT_EQ(pkg()->G1KV(slv(c.addr).data()), c.index) << c.addr;
    for (const auto& c : five) EXPECT_EQ(pkg()->G1L5(slv(c.addr).data()), c.index) << c.addr;
}

TEST_F(Vpkg, HexToVector) {
    const struct {
        const char* hex;
        const char* bits;
        // One entry for each bad digit. Conversion works from the right, so Z1y0 reports y before
        // Z, while the result keeps the written order with XXXX in the place of each bad digit.
        std::vector<std::string> warnings;  // in report order
    } cases[] = {
        {"12aF", "0001001010101111", {}},
        {"0000", "0000000000000000", {}},
        {"12G4", "00010010XXXX0100", {"G"}},
        {"Z1y0", "XXXX0001XXXX0000", {"y", "Z"}},  // the rightmost first
        {"FFFFFFFF", "11111111111111111111111111111111", {}},
        {"89abCDEf", "10001001101010111100110111101111", {}},
        {"0000000 ", "0000000000000000000000000000XXXX", {" "}},
    };
    for (const auto& c : cases) {
        reports.items.clear();
        // A placeholder that the call must overwrite: four digits have to give 15 downto 0 and
        // eight digits 31 downto 0, so 0 to 0 can't pass by accident.
        TarnConstraints r(0, 0, 1);
        const int n = static_cast<int>(std::strlen(c.hex));
        // The functions get no length, so the digit count selects between them: G1KA for four
        // digits and G1KK for eight.
        char* out = n == 4 ? pkg()->G1KA(&r, c.hex) : pkg()->G1KK(&r, c.hex);
        EXPECT_EQ(text(out, r.length()), c.bits) << c.hex;
        EXPECT_EQ(r.left, 4 * n - 1);
        EXPECT_EQ(r.right, 0);
        EXPECT_EQ(r.dir, -1);
        // Asserted so that the loop below can't index past the reports that were collected. Both
        // hex digit cases are accepted without a warning, as 12aF shows.
        ASSERT_EQ(reports.items.size(), c.warnings.size()) << c.hex;
        for (std::size_t k = 0; k < c.warnings.size(); ++k) {
            EXPECT_EQ(reports.items[k].severity, "Warning");
            EXPECT_EQ(reports.items[k].message, "WARNING: Unknown Hex digit in INIT: " + c.warnings[k]);
        }
    }
}

TEST_F(Vpkg, VectorImage) {
    const struct {
        const char* v;
        int left, right, dir;
        // Only '0', '1', 'X' and 'U' print as themselves; 'Z', 'W', 'L', 'H' and '-' come out as
        // X. The image starts with the highest index, so 01U with the range 0 to 2 prints elements
        // 2, 1, 0 as U10.
        const char* image;
    } cases[] = {
        {"01XU", 3, 0, -1, "01XU"},
        {"ZWLH-", 4, 0, -1, "XXXXX"},
        {"01U", 0, 2, 1, "U10"},  // ascending prints reversed
        {"", 0, -1, 1, ""},
    };
    for (const auto& c : cases) {
        std::string b = slv(c.v);
        // vr describes the input and r is filled in by the call. The image's range runs from the
        // vector's length downto 1, so a null vector gives 0 downto 1 and an empty string.
        TarnConstraints vr(c.left, c.right, c.dir), r;
        char* out = pkg()->G1Lq(&r, b.data(), &vr);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(r.length())), c.image) << c.v;
        EXPECT_EQ(r.left, vr.length());
        EXPECT_EQ(r.right, 1);
        EXPECT_EQ(r.dir, -1);
    }
}

TEST_F(Vpkg, VectorHexImage) {
    const struct {
        const char* v;
        // The caller chooses the number of digits. Digits are formed from bit 0 upwards, so 1 0010
        // 1110 becomes 12e in three places, and a fourth place is left as NUL instead of being
        // padded with '0'.
        int len;
        // A std::string with an explicit length, because an image may contain NUL characters. The
        // literals are written in two pieces since \012 in one piece would be read as a single
        // octal escape.
        std::string image;
    } cases[] = {
        {"100101110", 3, "12e"},
        {"1111", 1, "f"},
        {"00000000", 2, "00"},
        {"100101110", 4, std::string("\0" "12e", 4)},  // leading character stays NUL
        {"0X01", 1, std::string(1, '\0')},             // unclean nibble: no digit
        {"1X0100011", 3, std::string("1\0" "3", 3)},
        {"101", 1, "5"},                               // a partial nibble alone
        {"10111001010", 3, "5ca"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        std::string b = slv(c.v);
        const int n = static_cast<int>(b.size());
        // For the empty vector this gives -1 downto 0, a null range, so no nibble is processed.
        TarnConstraints vr(n - 1, 0, Tarn::downto), r;
        char* out = pkg()->G1Ly(&r, b.data(), &vr, c.len);
        // The length comes from the returned range and not from a terminator, otherwise an image
        // with a NUL in the middle would be cut short.
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(r.length())), c.image) << c.v;
        EXPECT_EQ(r.left, c.len);
        EXPECT_EQ(r.right, 1);
        EXPECT_EQ(r.dir, -1);
    }
    EXPECT_TRUE(reports.items.empty());
}

TEST_F(Vpkg, VectorHexImageTooShortReportsTheDigitIndex) {
    std::string b = slv("100101110");
    TarnConstraints vr(8, 0, Tarn::downto), r;
    // Nine bits need three digits but two are allowed. Digits 1 and 2 receive e and 2; the third
    // has index 3, outside 2 downto 1, and causes the single error. The call still returns the
    // digits that fitted.
    char* out = pkg()->G1Ly(&r, b.data(), &vr, 2);
    EXPECT_EQ(std::string(out, 2), "2e");
    ASSERT_EQ(reports.items.size(), 1u);
    EXPECT_EQ(reports.items[0].severity, "Error");
}

TEST_F(Vpkg, VectorHexImageOfAnotherRange) {
    std::string b = slv("00010010");
    // Nibbles are cut at fixed indices, 7 downto 4 and 3 downto 0, whatever range the vector has.
    // Here the lower cut asks for index 0, which 8 downto 1 lacks, so its digit stays NUL; bit 8
    // isn't part of either cut.
    TarnConstraints vr(8, 1, Tarn::downto), r;  // bit 0 is missing
    char* out = pkg()->G1Ly(&r, b.data(), &vr, 2);
    EXPECT_EQ(std::string(out, 2), std::string("2\0", 2));  // slv(7 downto 4) = "0010"
    ASSERT_EQ(reports.items.size(), 1u);  // the slice (3 downto 0)
    EXPECT_EQ(reports.items[0].severity, "Error");
    // Without this the error from the first call would be counted with those of the second.
    reports.items.clear();
    TarnConstraints up(0, 7, Tarn::to);  // ascending: null slices
    out = pkg()->G1Ly(&r, b.data(), &up, 2);
    // The failed slices leave the digit 0 here, unlike the NUL that the out-of-range slice left
    // above.
    EXPECT_EQ(std::string(out, 2), "00");
    EXPECT_EQ(reports.items.size(), 2u);  // one length mismatch per nibble
}

// ---- Overlap ------------------------------------------------------------------------

TEST_F(Vpkg, ComputeBitOverlap) {
    const struct {
        int addr_a, addr_b, wa, wb;
        bool overlap;
        // The ovl pair counts bits from the start of the memory, while the a and b pairs count
        // within each port's own word. For addresses 5 and 1 with widths 8 and 32, port A covers
        // 40 to 47 and port B 32 to 63. The overlap is 40 to 47, which is 0 to 7 for A and 40 - 32
        // = 8 to 47 - 32 = 15 for B.
        int ovl_lsb, ovl_msb, a_lsb, a_msb, b_lsb, b_msb;
    } cases[] = {
        {3, 3, 32, 32, true, 96, 127, 0, 31, 0, 31},
        {0, 1, 32, 32, false, -7, -7, -7, -7, -7, -7},  // outputs keep their values
        {5, 1, 8, 32, true, 40, 47, 0, 7, 8, 15},
        {4, 2, 8, 32, false, -7, -7, -7, -7, -7, -7},
        {1, 6, 32, 8, true, 48, 55, 16, 23, 0, 7},
        {7, 1, 8, 32, true, 56, 63, 0, 7, 24, 31},
        {2, 2, 4, 4, true, 8, 11, 0, 3, 0, 3},
        {0, 0, 1, 4, true, 0, 0, 0, 0, 0, 0},
        {3, 0, 1, 4, true, 3, 3, 0, 0, 3, 3},
    };
    for (const auto& c : cases) {
        // The start value 5 is neither result, so the flag has to be written in both outcomes. The
        // six positions start at -7 and must keep that value when the words don't meet, as with
        // the adjacent ranges 0 to 31 and 32 to 63.
        char overlap = 5;
        int o[6] = {-7, -7, -7, -7, -7, -7};
        pkg()->G1M5(nullptr, c.addr_a, c.addr_b, c.wa, c.wb, overlap, o[0], o[1], o[2], o[3], o[4],
                    o[5]);
        EXPECT_EQ(overlap, c.overlap ? 1 : 0) << c.addr_a << " " << c.addr_b;
        const int want[6] = {c.ovl_lsb, c.ovl_msb, c.a_lsb, c.a_msb, c.b_lsb, c.b_msb};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(o[k], want[k]) << c.addr_a << " " << c.addr_b << " #" << k;
    }
}

// ---- Messages -----------------------------------------------------------------------

// A STRING argument: its bytes and the range (1 to length).
struct Str {
    // Must stay declared before r: members are initialised in declaration order, and both
    // constructors take the range's right bound from s.size().
    std::string s;
    // An empty text gives 1 to 0, the null range, which is how the tests pass an omitted part of a
    // message.
    TarnConstraints r;
    Str(const char* t) : s(t), r(1, static_cast<int>(s.size()), Tarn::to) {}  // NOLINT
    Str(const std::string& t) : s(t), r(1, static_cast<int>(s.size()), Tarn::to) {}  // NOLINT
    // Points into this object's own string, so the Str has to outlive the call that receives the
    // pointer.
    const char* b() const { return s.data(); }
    const TarnConstraints* c() const { return &r; }
};

TEST_F(Vpkg, ReportGenericValueTexts) {
    // The leading and trailing spaces are part of the arguments. The messages are joined without
    // trimming, so these spaces explain the double blanks in the expected texts.
    const Str header(" Attribute Syntax Warning "), name("INIT_A"), entity("BLKMEM_S36_S36"),
        none(""), unit(" bit value "), expect(" The expected length for this attribute is "),
        tail(" tail"), legal(" The Legal values for this attribute are "),
        value("READ_LAST"), values("WRITE_FIRST, READ_FIRST or NO_CHANGE"), inst("u1");
    // Ends in a blank because the text after the instance name begins with one; with an empty
    // instance name, two blanks meet there.
    const std::string lead = " Attribute Syntax Warning  The attribute INIT_A on BLKMEM_S36_S36 instance ";
    // The five calls differ in the type of the value they print. In this one both the value 20 and
    // the expected length 36 are integers, and the unit is printed after each of them.
    pkg()->G1Nt(nullptr, header.b(), header.c(), name.b(), name.c(), entity.b(), entity.c(),
                none.b(), none.c(), 20, unit.b(), unit.c(), expect.b(), expect.c(), 36, tail.b(),
                tail.c(), TARN_WARNING);
    pkg()->G1MY(nullptr, header.b(), header.c(), name.b(), name.c(), entity.b(), entity.c(),
                inst.b(), inst.c(), value.b(), value.c(), none.b(), none.c(), legal.b(), legal.c(),
                values.b(), values.c(), none.b(), none.c(), TARN_ERROR);
    // The value 1 is passed as a boolean and must print as TRUE, not as a digit.
    pkg()->G1NY(nullptr, header.b(), header.c(), name.b(), name.c(), entity.b(), entity.c(),
                none.b(), none.c(), 1, none.b(), none.c(), legal.b(), legal.c(), values.b(),
                values.c(), none.b(), none.c(), TARN_NOTE);
    // A negative integer keeps its sign, and the unit follows the list of legal values as well as
    // the number. Failure severity doesn't end the run here: the next call still has to deliver
    // the fifth report.
    pkg()->G1Pu(nullptr, header.b(), header.c(), name.b(), name.c(), entity.b(), entity.c(),
                none.b(), none.c(), -3, unit.b(), unit.c(), legal.b(), legal.c(), values.b(),
                values.c(), tail.b(), tail.c(), TARN_FAILURE);
    pkg()->G1Q0(nullptr, header.b(), header.c(), name.b(), name.c(), entity.b(), entity.c(),
                none.b(), none.c(), 2.5, none.b(), none.c(), legal.b(), legal.c(), values.b(),
                values.c(), none.b(), none.c(), TARN_WARNING);
    const struct {
        const char* severity;
        std::string message;
    } want[] = {
        {"Warning", lead + " is set to  20 bit value .\n The expected length for this attribute "
                           "is 36 bit value  tail"},
        {"Error", " Attribute Syntax Warning  The attribute INIT_A on BLKMEM_S36_S36 instance u1 "
                  "is set to  READ_LAST.\n The Legal values for this attribute are WRITE_FIRST, "
                  "READ_FIRST or NO_CHANGE"},
        {"Note", lead + " is set to  TRUE.\n The Legal values for this attribute are WRITE_FIRST, "
                        "READ_FIRST or NO_CHANGE"},
        {"Failure", lead + " is set to  -3 bit value .\n The Legal values for this attribute are "
                           "WRITE_FIRST, READ_FIRST or NO_CHANGE bit value  tail"},
        {"Warning", lead + " is set to  2.5.\n The Legal values for this attribute are "
                           "WRITE_FIRST, READ_FIRST or NO_CHANGE"},
    };
    // Reports are matched by position, so the entries in want must follow the order of the calls
    // above.
    ASSERT_EQ(reports.items.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(reports.items[k].severity, want[k].severity) << k;
        EXPECT_EQ(reports.items[k].message, want[k].message) << k;
    }
}

TEST_F(Vpkg, ReportMemoryCollisionTexts) {
    const Str header(" Memory Collision Error on "), entity("BLKMEM_S36_S36"),
        inst("/ddr_w_queue/i_mem");
    const std::string first =
        " Memory Collision Error on BLKMEM_S36_S36: /ddr_w_queue/i_mem at simulation time ";
    const std::string readA =
        " A read was performed on address %A (hex) of port A while a write was requested to "
        "the same address on Port B  The write will be successful however the read value is "
        "unknown until the next CLKA cycle  ";
    const std::string readB =
        " A read was performed on address %B (hex) of port B while a write was requested to "
        "the same address on Port A  The write will be successful however the read value is "
        "unknown until the next CLKB cycle  ";
    const std::string both =
        " A write was requested to the same address simultaneously at both Port A and Port B "
        "of the RAM. The contents written to the RAM at address location %A (hex) of Port A and "
        "address location %B (hex) of Port B are unknown. ";
    // Builds the expected text by putting the hex digits in place of the markers. A marker that is
    // absent is skipped, so for the read texts, which name one address, the other port's digits go
    // unused.
    auto fill = [](std::string s, const std::string& a, const std::string& b) {
        std::size_t p;
        if ((p = s.find("%A")) != std::string::npos) s.replace(p, 2, a);
        if ((p = s.find("%B")) != std::string::npos) s.replace(p, 2, b);
        return s;
    };
    const struct {
        // Selects the text: 0 for a read on port A against a write on port B, 1 for the reverse, 2
        // for two writes.
        char kind;
        const char* a;
        const char* b;
        // The digit count is the address width divided by four, rounded up, and taken for each
        // port separately: 100 0000 0001 has 11 bits and prints as 401, while its partner with 9
        // bits prints as 003.
        std::string a_hex, b_hex;
        const std::string* second;
    } cases[] = {
        {0, "100101110", "00000001", "12e", "01", &readA},  // 9 bits: 3 digits
        {1, "100101110", "00100011", "12e", "23", &readB},  // 8 bits: 2 digits
        {2, "10000000001", "000000011", "401", "003", &both},  // 11 bits: 3 digits
        {0, "", "0001", "", "1", &readA},                    // null address: no digit
    };
    for (const auto& c : cases) {
        reports.items.clear();
        std::string a = slv(c.a), b = slv(c.b);
        TarnConstraints ar(static_cast<int>(a.size()) - 1, 0, Tarn::downto),
            br(static_cast<int>(b.size()) - 1, 0, Tarn::downto);
        pkg()->G1Qm(nullptr, header.b(), header.c(), entity.b(), entity.c(), inst.b(), inst.c(),
                    c.kind, a.data(), &ar, b.data(), &br, TARN_ERROR);
        ASSERT_EQ(reports.items.size(), 1u);
        EXPECT_EQ(reports.items[0].severity, "Error");
        // The fixed 0 ns holds only while the suite's shared clock hasn't moved, so this test
        // depends on running before the next one, which advances time.
        EXPECT_EQ(reports.items[0].message,
                  first + "0 ns.\n" + fill(*c.second, c.a_hex, c.b_hex));
    }
}

TEST_F(Vpkg, ReportMemoryCollisionPrintsNowInNanoseconds) {
    // The target is relative to the current time because the clock is shared, and an absolute 1500
    // ps might already lie in the past.
    tarn::Sim::runUntil(tarn::Sim::now() + 1500 * ct::ps);
    const Str header("H"), entity("E"), inst("I");
    std::string a = slv("0001");
    TarnConstraints ar(3, 0, Tarn::downto);
    pkg()->G1Qm(nullptr, header.b(), header.c(), entity.b(), entity.c(), inst.b(), inst.c(), 1,
                a.data(), &ar, a.data(), &ar, TARN_WARNING);
    ASSERT_EQ(reports.items.size(), 1u);
    long long now = tarn::Sim::now();
    // Dividing by 1e6 converts the clock's count to nanoseconds, so 1500 ps after time zero reads
    // 1.5 and the fraction is kept.
    std::string t = TarnString::dtoa(static_cast<double>(now) / 1e6).str();
    // The fixed parts around the number are 25 characters before it and 5 after it, including the
    // newline, hence 30. The rest of the message is covered by the test above.
    EXPECT_EQ(reports.items[0].message.substr(0, 30 + t.size()),
              "HE: I at simulation time " + t + " ns.\n");
    EXPECT_EQ(reports.items[0].severity, "Warning");
}

TEST_F(Vpkg, ReportBadAddressSetsTheMemoryToX) {
    const Str none("");
    std::string addr = slv("01X0");
    TarnConstraints ar(3, 0, Tarn::downto);
    // Both directions are run because the fill must reach every element whichever way the memory's
    // range counts.
    for (int dir : {Tarn::downto, Tarn::to}) {
        reports.items.clear();
        std::string mem = slv("0101");
        // The bounds must agree with the direction: 3 downto 0 or 0 to 3. Mixed up, they would
        // describe a null range and nothing would be filled.
        TarnConstraints mr = dir < 0 ? TarnConstraints(3, 0, dir) : TarnConstraints(0, 3, dir);
        pkg()->G1LF(nullptr, addr.data(), &ar, mem.data(), &mr);
        EXPECT_EQ(text(mem.data(), 4), "XXXX");
        ASSERT_EQ(reports.items.size(), 1u);
        EXPECT_EQ(reports.items[0].severity, "Warning");
        EXPECT_EQ(reports.items[0].message,
                  "Invalid ADDRESS: 01X0. Memory contents will be set to 'X'.");
    }
    // a null memory: the warning alone
    reports.items.clear();
    TarnConstraints nr(0, -1, Tarn::to);
    // A single byte to point at. It has to remain 0, which shows that a null range causes no write
    // through the pointer.
    char none_mem = 0;
    pkg()->G1LF(nullptr, addr.data(), &ar, &none_mem, &nr);
    EXPECT_EQ(none_mem, 0);
    EXPECT_EQ(reports.items.size(), 1u);
}

TEST_F(Vpkg, ReportAccessCollision) {
    const Str writer("Port A"), reader("Port B"), inst("/top/u1");
    std::string addr = slv("1U0");
    TarnConstraints ar(2, 0, Tarn::downto);
    const std::string writeText =
        "WRITE COLLISION detected at Port A in instance /top/u1. Contents of address 1U0 will be "
        "wholly or partially set to 'X'.";
    const std::string readText =
        "Attempting to read some or all of contents of address 1U0 from Port B while writing "
        "from Port A in instance /top/u1";
    const struct {
        // Compared exactly, including case and length: WRITE, Write and reads produce neither a
        // report nor a change to the memory.
        const char* kind;
        // Both ends are inclusive indices into the memory. For 2 and 5 the elements 5 down to 2
        // become 'X', which are characters 2 to 5 of the text because element 7 is leftmost.
        int lo, hi;
        const char* after;  // memory (7 downto 0), leftmost element 7
        const std::string* message;
        // Elements outside the memory are reported one by one and the others are still written:
        // for 6 to 9, the indices 8 and 9 give two errors while 6 and 7 become 'X'.
        int indexErrors;
    } cases[] = {
        {"write", 2, 5, "01XXXX01", &writeText, 0},
        {"write", 5, 2, "01010101", &writeText, 0},  // hi < lo: nothing written
        {"write", 6, 9, "XX010101", &writeText, 2},  // 9 and 8 lie outside
        {"read", 0, 7, "01010101", &readText, 0},
        {"WRITE", 0, 7, "01010101", nullptr, 0},
        {"Write", 0, 7, "01010101", nullptr, 0},
        {"reads", 0, 7, "01010101", nullptr, 0},
    };
    for (const auto& c : cases) {
        reports.items.clear();
        std::string mem = slv("01010101");
        TarnConstraints mr(7, 0, Tarn::downto);
        const Str kind(c.kind);
        pkg()->G1Mr(nullptr, addr.data(), &ar, c.lo, c.hi, kind.b(), kind.c(), writer.b(),
                    writer.c(), reader.b(), reader.c(), inst.b(), inst.c(), mem.data(), &mr);
        EXPECT_EQ(text(mem.data(), 8), c.after) << c.kind << " " << c.lo << " " << c.hi;
        // An empty span such as 5 to 2 still yields the collision warning, so the message is
        // counted separately from the index errors.
        ASSERT_EQ(reports.items.size(), (c.message ? 1u : 0u) + c.indexErrors) << c.kind;
        if (c.message) {
            EXPECT_EQ(reports.items[0].severity, "Warning");
            EXPECT_EQ(reports.items[0].message, *c.message);
        }
        // Starts at 1 because the warning is issued before the memory is touched and so takes item
        // 0.
        for (int k = 1; k <= c.indexErrors; ++k) EXPECT_EQ(reports.items[k].severity, "Error");
    }
}

// Only the unit's name is passed, so the outcome depends on the simulator's own settings; under
// those of this suite the check must add no report.
TEST_F(Vpkg, CheckTimeResolutionIsSilent) {
    const Str unit("BLKMEM_S36_S36");
    pkg()->G1Qs(nullptr, unit.b(), unit.c());
    EXPECT_TRUE(reports.items.empty());
}

}  // namespace
