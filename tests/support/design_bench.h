// A test fixture around the whole design: the nine packages, ddr_w_queue elaborated as
// the program does it, freeze forces by text and a 10 ns clock cycle.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kernel/tarn_sim.h"
#include "tests/support/design_packages.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"
#include "work/my_arch.h"

namespace test_support {

class DesignBench : public ::testing::Test {
protected:
    static constexpr long long PS = 1000;
    static constexpr long long NS = 1000000;

    void SetUp() override {
        tarn::Sim::resetAll();
        TarnDesign::initDesign();
        buildPackages();
        root = new UnitRoot<Work_ddr_w_queue_my_arch>(createWork_ddr_w_queue_my_arch,
                                                      "ddr_w_queue");
        tarn::Sim::elaborate(root);
        top = root->top;
    }
    // Holds s at the value given as text (std_logic characters from the left element).
    void set(Tarn__s1& s, const std::string& v) {
        tarn::Sim::force(&s, tarn::ForceMode::Freeze, {step(v)}, 0, 0);
    }
    // One clock cycle: clk '1' for 5 ns, then '0' for 5 ns.
    void cycle() {
        set(top->clk, "1");
        tarn::Sim::runFor(5 * NS);
        set(top->clk, "0");
        tarn::Sim::runFor(5 * NS);
    }
    // v as n binary digits, most significant first.
    static std::string bin(unsigned long long v, int n) {
        std::string s;
        for (int i = n - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
        return s;
    }

    UnitRoot<Work_ddr_w_queue_my_arch>* root = nullptr;
    Work_ddr_w_queue_my_arch* top = nullptr;
};

}  // namespace test_support
