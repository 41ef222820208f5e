// The write queue's address table i_a_buf (BLKMEM_S36_S36) inside the elaborated design:
// words written through port A come back on a_buf_do through port B.
#include <gtest/gtest.h>

#include "tests/support/design_bench.h"

using tarn::Sim;
using test_support::str;

namespace {

class AddressTable : public test_support::DesignBench {};

TEST_F(AddressTable, StoresAndReturnsWords) {
    Tarn__s6* cell = Sim::findRegion("i_a_buf");
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->unitName(), "BLKMEM_S36_S36");
    ASSERT_NE(Sim::findRegion("i_a_buf/WireDelay"), nullptr);
    set(top->clk, "0");
    set(top->strobe, "1");
    Sim::runFor(10 * NS);
    // Pairs of 9-bit address and data word. Neighbouring entries differ in data, so output left
    // from the previous read cannot pass for the next word.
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
        // The address settles for 1 ns before the rising edge that samples it.
        Sim::runFor(1 * NS);
        set(top->clk, "1");
        // The two waits put the checks 99 ps and 101 ps after the edge, on either side of a 100 ps
        // output delay.
        Sim::runFor(99 * PS);
        EXPECT_NE(str(top->a_buf_do), bin(w[1], 32)) << "before the clock-to-output delay";
        Sim::runFor(2 * PS);
        EXPECT_EQ(str(top->a_buf_do), bin(w[1], 32)) << "word " << w[0];
        Sim::runFor(5 * NS);
        set(top->clk, "0");
        // Completes the low half, so the next pass sees a fresh rising edge.
        Sim::runFor(5 * NS);
    }
    EXPECT_EQ(Sim::errorCount(), 0);
}

}  // namespace
