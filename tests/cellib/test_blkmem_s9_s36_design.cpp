// The write queue's byte-to-word memory i_fifo (BLKMEM_S9_S36) inside the elaborated
// design: hit bytes written through port A come back as 36-bit words on fifo_do.
#include <gtest/gtest.h>

#include <utility>

#include "tests/support/design_bench.h"

using tarn::Sim;
using test_support::str;

namespace {

class FifoMemory : public test_support::DesignBench {};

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
