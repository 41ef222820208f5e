// std_logic_unsigned inside a running process, the way the design uses it: an 8-bit
// counter with synchronous reset on a forced clock, counting up with "+" and down with
// "-", and a terminal-count flag from "=".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/tarn_sim.h"
#include "tests/ieee/test_std_logic_arith_fixture.h"
#include "tests/support/packages.h"
#include "tests/support/reports.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"

using tarn::ForceMode;
using tarn::Sim;

namespace {

// Kernel times are counted in femtoseconds, so 1 ns is 1,000,000 units.
constexpr long long NS = 1000000;
using arith_test::kXWarning;

using test_support::capture;
using test_support::code;
using test_support::reports;
using test_support::step;
using test_support::str;

Tarn::LineNumberTable kNoLines[] = {{nullptr, nullptr}};

class Counter;

// process (clk): on a rising edge, up <= 0 / up + 1, down <= 0 / down - 1, and
// tc <= '1' when up = "11111111".
class CountProcess : public Tarn__s7 {
public:
    explicit CountProcess(Counter* c);
    // Runs for each activation of the process, whatever clk has changed to; the edge test inside
    // decides whether the counters move.
    void execute() override;

private:
    Counter* c_;
    TarnWaitInfo wait_;
    Tarn__s2 *up_, *down_, *tc_;
    TarnConstraints* scratch_;
};

class Counter : public Tarn__s6 {
public:
    Counter() : Tarn__s6(false, "counter", "counter", "rtl", kNoLines, TARN_REGION_ARCH, 0) {}
    void vhdlArchImplement() override {
        Ieee_std_logic_1164* p = IeeeStd_logic_1164;
        clk.initialize("clk", &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        rst.initialize("rst", &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        tc.initialize("tc", &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        // up runs 7 downto 0 and down runs 0 to 7, so the arithmetic is tried on both range
        // directions. In both, value[0] is the leftmost and most significant bit.
        up.initialize("up", &p->std_logic_vector, MKConstr(7, 0, -1), this, TARN_SIG_SIGNAL,
                      nullptr, true);
        down.initialize("down", &p->std_logic_vector, MKConstr(0, 7, 1), this, TARN_SIG_SIGNAL,
                        nullptr, true);
        for (Tarn__s1* s : {&clk, &rst, &tc, &up, &down}) s->setDefaultValue(nullptr);
        // The process is created after the five signals are initialized, because its constructor
        // hooks the wait to clk and builds drivers on up, down and tc.
        globalDesign->addProcess(new CountProcess(this), 255);
    }
    Tarn__s1 clk{nullptr}, rst{nullptr}, tc{nullptr}, up{nullptr}, down{nullptr};
};

CountProcess::CountProcess(Counter* c) : Tarn__s7("counter.vhd", ":count", c), c_(c) {
    c->clk.registerAttrib(2);
    wait_.initialize(this);
    c->clk.__f4(&wait_);
    up_ = new Tarn__s2(this, &c->up, nullptr);
    down_ = new Tarn__s2(this, &c->down, nullptr);
    tc_ = new Tarn__s2(this, &c->tc, nullptr);
    up_->__f5();
    down_->__f5();
    tc_->__f5();
    scratch_ = TarnMemPool::getTarnConstraints(1);
}

void CountProcess::execute() {
    Ieee_std_logic_unsigned* u = IeeeStd_logic_unsigned;
    if (c_->clk.__f2() && c_->clk.value[0] == code('1')) {
        // The reset is synchronous: rst is looked at only inside the clock test. At 15 ns both
        // counters are filled with '0' through their drivers.
        if (c_->rst.value[0] == code('1')) {
            std::memset(up_->value, code('0'), 8);
            std::memset(down_->value, code('0'), 8);
        } else {
            // The operand is the signal's present value and the result goes to the driver, so the
            // step starts from the count before this edge. The call leaves the result's range in
            // scratch_, which the copy below needs; copy before the next call, which reuses
            // scratch_.
            char* v = u->Add26(scratch_, c_->up.value, c_->up.range(), 1);
            TARNMEMARRAYCPY(up_->value, 8, v, scratch_->length());
            v = u->Subtract67(scratch_, c_->down.value, c_->down.range(), 1);
            TARNMEMARRAYCPY(down_->value, 8, v, scratch_->length());
        }
        // The number 3 is the position of '1' in std_logic. scratch_ now becomes the range of this
        // constant, which is possible only because both results have already been copied out.
        const char ones[8] = {3, 3, 3, 3, 3, 3, 3, 3};
        scratch_->setConstraints(0, 7, 1);
        // The comparison reads up before this edge's update, so tc lags by one clock: it turns '1'
        // on the edge that wraps up from 11111111 to 00000000.
        tc_->value[0] = u->Equal_StdV_StdV(c_->up.value, c_->up.range(), ones, scratch_)
                            ? code('1')
                            : code('0');
        up_->__f25();
        down_->__f25();
        tc_->__f25();
    }
    wait_.setStatus(true);
}

using Root = test_support::UnitRoot<Counter>;

TEST(UnsignedCounter, CountsWrapsAndWarnsOnceFromTheProcess) {
    Sim::resetAll();
    TarnDesign::initDesign();
    // The sink is installed before anything runs, so the warning from the first edge is captured.
    Sim::setReportSink(capture, nullptr);
    test_support::buildArithmetic();
    auto* root = new Root();
    Sim::elaborate(root);
    Counter* c = root->top;

    // Rising edges at 5, 15, 25, ... ns; reset seen only at the edge at 15 ns.
    Sim::force(&c->clk, ForceMode::Freeze, {step("0", 0), step("1", 5 * NS)}, 10 * NS, 0);
    Sim::force(&c->rst, ForceMode::Freeze, {step("0", 0), step("1", 12 * NS), step("0", 22 * NS)},
               0, 0);

    Sim::runUntil(10 * NS);  // the first edge adds 1 to 'U's
    EXPECT_EQ(str(c->up.value, 8), "XXXXXXXX");
    EXPECT_EQ(str(c->down.value, 8), "XXXXXXXX");
    Sim::runUntil(20 * NS);
    EXPECT_EQ(str(c->up.value, 8), "00000000");
    Sim::runUntil(30 * NS);
    EXPECT_EQ(str(c->up.value, 8), "00000001");
    // Counting down from 00000000 borrows through all eight bits, so the first step after reset
    // gives 11111111.
    EXPECT_EQ(str(c->down.value, 8), "11111111");
    // This stops at 2570 ns. The counting edges run from 25 ns to 2565 ns in steps of 10 ns, which
    // makes 255; up is then 255 and down is 256 - 255 = 1.
    Sim::runUntil(30 * NS + 254 * 10 * NS);  // 255 counts after the reset
    EXPECT_EQ(str(c->up.value, 8), "11111111");
    EXPECT_EQ(str(c->down.value, 8), "00000001");
    EXPECT_EQ(str(c->tc.value, 1), "0");
    Sim::runUntil(40 * NS + 254 * 10 * NS);
    EXPECT_EQ(str(c->up.value, 8), "00000000");  // carry out of bit 7 lost
    EXPECT_EQ(str(c->down.value, 8), "00000000");
    EXPECT_EQ(str(c->tc.value, 1), "1");

    // One warning in the whole run, made at 5 ns by the counting process.
    size_t at = reports().find(kXWarning);
    // Add26 and Subtract67 both meet 'U's at 5 ns, and the comparison at 15 ns still sees 'X's,
    // yet the text must appear exactly once.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(reports().find(kXWarning, at + 1), std::string::npos);
    const std::string after = reports().substr(at);
    EXPECT_NE(after.find("Time: 5 ns  Delta: 0  Process: /counter/:count"), std::string::npos)
        << after;
}

}  // namespace
