// VRAK_pack: address constants and the pad record types.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/packages.h"

namespace {

// Compares the built VRAK_pack package object with tables written out by hand: its region data,
// its 32-bit address constants and its two pad record types. The suite setup initialises the
// design and then builds the package, once, before the first test; the tests only read it through
// p. Constants become integers through decode, and records are checked field by field through
// expectFields. Both paths compare the std_logic types by address, so a type of the same shape but
// another identity fails.
class VrakPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TarnDesign::initDesign();
        test_support::buildVrakPack();
    }
    // Bound when a test's fixture object is constructed, which gtest does after SetUpTestSuite, so
    // the package pointer is dereferenced only once buildVrakPack has run.
    const Mylib_vrak_pack& p = *MylibVrak_pack;
};

// Value of a std_logic_vector(31 downto 0) constant, element 31 first; -1 if any
// element is neither '0' nor '1'.
long long decode(const Tarn__s4& c) {
    long long v = 0;
    for (int i = 0; i < 32; ++i) {
        char e = c.value[i];
        if (e != 2 && e != 3) return -1;
        // Codes 2 and 3 stand for '0' and '1'. For 0x0028 the ones sit at positions 26 and 28, so
        // v runs 1, 2, 5, 10, 20, 40. In a long long even a set element 31 stays positive, which
        // keeps -1 free as the error value.
        v = v * 2 + (e == 3);
    }
    return v;
}

TEST_F(VrakPack, Region) {
    EXPECT_STREQ(p.instName(), "VRAK_pack");
    EXPECT_STREQ(p.unitName(), "VRAK_pack");
    EXPECT_EQ(p.archName(), nullptr);
    EXPECT_EQ(p.blockType(), TARN_REGION_PACKAGE);
    ASSERT_NE(p.lineTable(), nullptr);
    EXPECT_EQ(p.lineTable()[0].path, nullptr);
    EXPECT_EQ(p.lineTable()[0].lines, nullptr);
}

TEST_F(VrakPack, AddressConstants) {
    struct Want { const Tarn__s4& c; const char* name; long long value; };
    const Want wants[] = {
        {p.cmd_addr, "cmd_addr", 0x0000},       {p.csr_addr, "csr_addr", 0x0004},
        {p.kvel_en_addr, "kvel_en_addr", 0x0008}, {p.size_addr, "size_addr", 0x000C},
        {p.rp_addr, "rp_addr", 0x0010},         {p.wp_addr, "wp_addr", 0x0014},
        {p.fpga_addr, "fpga_addr", 0x0018},     {p.flash_addr, "flash_addr", 0x001C},
        {p.page_addr, "page_addr", 0x0020},     {p.tx_addr, "tx_addr", 0x0028},
        {p.rx_addr, "rx_addr", 0x002C},         {p.flash_w_buf, "flash_w_buf", 0x1000},
        {p.flash_r_buf, "flash_r_buf", 0x1200}, {p.monitor_buf, "monitor_buf", 0x1800},
        {p.tx_buf, "tx_buf", 0x2000},           {p.rx_buf, "rx_buf", 0x2800},
        {p.page_buf, "page_buf", 0x4000},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        EXPECT_STREQ(w.c.declName(), w.name);
        EXPECT_EQ(w.c.type(), &IeeeStd_logic_1164->std_logic_vector);
        EXPECT_EQ(w.c.range()->left, 31);
        EXPECT_EQ(w.c.range()->right, 0);
        EXPECT_EQ(w.c.range()->dir, -1);
        EXPECT_EQ(w.c.size(), 32);
        EXPECT_EQ(decode(w.c), w.value);
        EXPECT_FALSE(w.c.isLocal());
    }
    // page_buf: element 14 (position 17) is the only '1'.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(p.page_buf.value[i], i == 31 - 14 ? 3 : 2) << i;
}

struct Field { const char* name; int width; };  // width 0: std_logic

void expectFields(const TarnRecordType& r, const char* name, const std::vector<Field>& want) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(r.declName(), name);
    // The count is asserted first because the loop indexes want by the record's own field count. A
    // failure leaves only this function; the caller goes on with its next record.
    ASSERT_EQ(r.fieldCount(), static_cast<int>(want.size()));
    for (int i = 0; i < r.fieldCount(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_STREQ(r.fieldName(i), want[i].name);
        TarnType* t = r.fieldType(i);
        if (want[i].width == 0) {
            EXPECT_EQ(t, &IeeeStd_logic_1164->std_logic);
            continue;
        }
        // The cast gives null for a field that is not an array, and the assertion below stops
        // before it is used.
        auto* a = dynamic_cast<TarnArrayType*>(t);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->base(), &IeeeStd_logic_1164->std_logic_vector);
        ASSERT_TRUE(a->isConstrained());
        // A width n means (n-1 downto 0): {"am", 6} expects left 5, right 0, direction -1 and
        // length 6.
        EXPECT_EQ(a->constraints(1)->left, want[i].width - 1);
        EXPECT_EQ(a->constraints(1)->right, 0);
        EXPECT_EQ(a->constraints(1)->dir, -1);
        EXPECT_EQ(a->constraints(1)->length(), want[i].width);
    }
}

TEST_F(VrakPack, PadRecords) {
    expectFields(p.vme_pad, "vme_pad",
                 {{"resetn", 0}, {"t_dtack", 0}, {"dtackn", 0}, {"berrn", 0}, {"iackn", 0},
                  {"iackinn", 0}, {"iackoutn", 0}, {"irq1n", 0}, {"irq2n", 0}, {"irq4n", 0},
                  {"irq7n", 0}, {"sysfailn", 0}, {"writen", 0}, {"asn", 0}, {"dsn", 2},
                  {"am", 6}, {"a", 32}, {"gan", 5}, {"gapn", 0}, {"d_dir", 0}, {"a_dir", 0},
                  {"oen", 0}, {"d", 32}});
    expectFields(p.mem_pad, "mem_pad",
                 {{"mdq", 16}, {"ma", 13}, {"mba", 2}, {"dm", 2}, {"dqs", 2}, {"we_n", 0},
                  {"ras_n", 0}, {"cas_n", 0}, {"cs_n", 0}, {"mclke", 0}, {"mclk", 0},
                  {"mclk_n", 0}});
}

}  // namespace
