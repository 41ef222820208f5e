// The write queue's address table i_a_buf (BLKMEM_S36_S36) inside the elaborated design:
// words written through port A come back on a_buf_do through port B.
#include <gtest/gtest.h>

#include <string>

#include "cellib/blkmem_s36_s36_v.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"
#include "ieee/std_logic_unsigned.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/tarn_sim.h"
#include "std/textio.h"
#include "work/my_arch.h"

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;

namespace {

constexpr long long PS = 1000;
constexpr long long NS = 1000000;
const char kCodes[] = "UX01ZWLH-";

std::string str(const Tarn__s1& s) {
    std::string out;
    for (int i = 0; i < s.length(); ++i) out += kCodes[static_cast<unsigned char>(s.value[i]) % 9];
    return out;
}
std::string bin(unsigned long long v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
    return s;
}

class Root : public Tarn__s6 {
public:
    Root() : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0) {}
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        top = static_cast<Work_ddr_w_queue_my_arch*>(createWork_ddr_w_queue_my_arch("ddr_w_queue"));
        top->constructPorts();
        top->checkTopLevelPortsConstrainted();
        top->vhdlArchImplement();
        top->architectureInstantiate(config);
        addChild(top);
        return config;
    }
    Work_ddr_w_queue_my_arch* top = nullptr;
};

class AddressTable : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::resetAll();
        TarnDesign::initDesign();
        if (!IeeeStd_logic_1164) IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
        if (!StdTextio) StdTextio = new Std_textio("TEXTIO");
        if (!IeeeVital_timing) IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
        if (!IeeeVital_primitives) IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
        if (!IeeeStd_logic_arith) IeeeStd_logic_arith = new Ieee_std_logic_arith("std_logic_arith");
        if (!CellibVpkg) CellibVpkg = new Cellib_vpkg("VPKG");
        if (!IeeeStd_logic_unsigned)
            IeeeStd_logic_unsigned = new Ieee_std_logic_unsigned("STD_LOGIC_UNSIGNED");
        root = new Root;
        Sim::elaborate(root);
        top = root->top;
    }
    void set(Tarn__s1& s, const std::string& v) {
        ForceStep st;
        for (char c : v) st.bytes.push_back(static_cast<char>(std::string(kCodes).find(c)));
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    }
    void cycle() {
        set(top->clk, "1");
        Sim::runFor(5 * NS);
        set(top->clk, "0");
        Sim::runFor(5 * NS);
    }
    Root* root = nullptr;
    Work_ddr_w_queue_my_arch* top = nullptr;
};

TEST_F(AddressTable, StoresAndReturnsWords) {
    Tarn__s6* cell = Sim::findRegion("i_a_buf");
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->unitName(), "BLKMEM_S36_S36");
    ASSERT_NE(Sim::findRegion("i_a_buf/WireDelay"), nullptr);
    set(top->clk, "0");
    set(top->strobe, "1");
    Sim::runFor(10 * NS);
    const unsigned words[][2] = {{3, 0x00123456u}, {17, 0x007fff00u}, {255, 0x00000001u}};
    set(top->we_a_buf_a, "1");
    for (const auto& w : words) {
        set(top->a_buf_aa, bin(w[0], 9));
        set(top->a_buf_dia, bin(w[1], 32));
        cycle();
    }
    set(top->we_a_buf_a, "0");
    for (const auto& w : words) {
        set(top->a_buf_ab, bin(w[0], 9));
        Sim::runFor(1 * NS);
        set(top->clk, "1");
        Sim::runFor(99 * PS);
        EXPECT_NE(str(top->a_buf_do), bin(w[1], 32)) << "before the clock-to-output delay";
        Sim::runFor(2 * PS);
        EXPECT_EQ(str(top->a_buf_do), bin(w[1], 32)) << "word " << w[0];
        Sim::runFor(5 * NS);
        set(top->clk, "0");
        Sim::runFor(5 * NS);
    }
    EXPECT_EQ(Sim::errorCount(), 0);
}

}  // namespace
