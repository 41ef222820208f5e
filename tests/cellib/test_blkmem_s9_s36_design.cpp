// The write queue's byte-to-word memory i_fifo (BLKMEM_S9_S36) inside the elaborated
// design: hit bytes written through port A come back as 36-bit words on fifo_do.
#include <gtest/gtest.h>

#include <string>

#include "cellib/blkmem_s9_s36_v.h"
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

class FifoMemory : public ::testing::Test {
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

TEST_F(FifoMemory, HitBytesComeBackAsWords) {
    Tarn__s6* cell = Sim::findRegion("i_fifo");
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->unitName(), "BLKMEM_S9_S36");
    EXPECT_STREQ(cell->archName(), "BLKMEM_S9_S36_V");
    ASSERT_NE(Sim::findRegion("i_fifo/WireDelay"), nullptr);
    set(top->clk, "0");
    set(top->strobe, "1");
    set(top->we_vme_evt, "0");
    set(top->fifo_dib, bin(0, 36));
    Sim::runFor(10 * NS);
    // Eight hit bytes: words 5 and 6, lanes 0 to 3 each.
    set(top->we_hit, "1");
    for (int i = 0; i < 8; ++i) {
        set(top->fifo_aa, bin(20 + i, 11));
        set(top->fifo_dia, bin(0x100 | (0x10 * i + i), 9));  // bit 8 is not connected
        cycle();
    }
    set(top->we_hit, "0");
    const std::pair<int, unsigned> words[] = {{5, 0x33221100u}, {6, 0x77665544u}, {7, 0}};
    for (const auto& [w, v] : words) {
        set(top->fifo_ab, bin(w, 9));
        Sim::runFor(1 * NS);
        set(top->clk, "1");
        Sim::runFor(99 * PS);
        EXPECT_NE(str(top->fifo_do), bin(v, 36)) << "before the clock-to-output delay";
        Sim::runFor(2 * PS);
        // DIPA is tied to '0', so every parity bit reads '0'.
        EXPECT_EQ(str(top->fifo_do), bin(v, 36)) << "word " << w;
        Sim::runFor(5 * NS);
        set(top->clk, "0");
        Sim::runFor(5 * NS);
    }
    EXPECT_EQ(Sim::errorCount(), 0);
}

}  // namespace
