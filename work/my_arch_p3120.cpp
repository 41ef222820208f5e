// ddr_w_queue ":735": memory-test address and pattern generator.
#include "work/my_arch/proc_util.h"

using namespace wq;

Work_ddr_w_queue_my_arch_P3120::Work_ddr_w_queue_my_arch_P3120(const char* label,
                                                               Work_ddr_w_queue_my_arch* region)
    : Tarn__s7(Work_ddr_w_queue_my_arch::filename, label, region), region_(region) {
    r0_ = TarnMemPool::getTarnConstraints(1);
    r1_ = TarnMemPool::getTarnConstraints(1);
    result_ = nullptr;
    std::memset(t_, 0, sizeof t_);
    Work_ddr_w_queue_my_arch* a = region_;
    a->clk.registerAttrib(2);
    wait_.initialize(this);
    a->clk.__f4(&wait_);
    a->clk.wakeOnlyOn(&wait_, tarnValueSet(k1));  // a falling edge does nothing
    drv_ec_lfsr_ = new Tarn__s2(this, &a->ec_lfsr, nullptr);
    drv_tst_addr_ = new Tarn__s2(this, &a->tst_addr, nullptr);
    drv_lfsr_ = new Tarn__s2(this, &a->lfsr, nullptr);
    drv_ec_lfsr_->__f5();
    drv_tst_addr_->__f5();
    drv_lfsr_->__f5();
}

Work_ddr_w_queue_my_arch_P3120::~Work_ddr_w_queue_my_arch_P3120() = default;

template <bool F>
void Work_ddr_w_queue_my_arch_P3120::run() {
    Work_ddr_w_queue_my_arch* a = region_;
    Ieee_std_logic_1164* s = p1164();

    const ActivationLines<F> line(Work_ddr_w_queue_my_arch::filename, 737);
    if (!eventAndOne(a->clk)) {
        wait_.setStatus(true);
        return;
    }
    line(738);
    // Without the strobe the enable, address and pattern all hold, even when mem_test has changed.
    if (a->strobe.value[0] != k1) {
        wait_.setStatus(true);
        return;
    }
    const bool test = a->mem_test.value[0] == k1;

    line(739);  // mem_test = '1' and rp_wqueue(3 downto 2) /= "10"
    bool enable = test;
    if (enable) {
        using S = Downto<3, 2>;
        S::set(r0_);
        literalRange<S::length>(r1_);
        // Bit 3 is the leftmost element, so the slice needs no offset. The enable drops only while
        // the two bits read "10".
        enable = vecNotEqual<S::length>(a->rp_wqueue.value, r0_, k10, r1_);
    }
    if (enable) {
        line(740);
        drv_ec_lfsr_->value[0] = k1;
    } else {
        line(742);
        drv_ec_lfsr_->value[0] = k0;
    }
    commitSignal<F, 1>(drv_ec_lfsr_, held_ec_lfsr_);

    line(744);
    // This test comes before the one on ec_lfsr, so each run starts from the same address and
    // pattern even if the enable is still '1'.
    if (a->mem_test.value[0] == k0) {
        line(745);
        std::memcpy(drv_tst_addr_->value, kZeros, len::tst_addr);
        commitSignal<F, len::tst_addr>(drv_tst_addr_, held_tst_addr_);
        line(746);
        // Zero is a usable start because the feedback is inverted: the register goes 0, 1, 2, 4,
        // 9. The state that would lock up is all '1', which shifts in another '1', and it cannot
        // be reached from zero.
        std::memcpy(drv_lfsr_->value, kZeros, len::lfsr);
        commitSignal<F, len::lfsr>(drv_lfsr_, held_lfsr_);
    } else if (a->ec_lfsr.value[0] == k1) {
        line(748);  // tst_addr <= tst_addr + 1
        // ec_lfsr is read as it was before this edge, so stepping starts and stops one strobed
        // edge after the enable condition changes. The carry out of the top bit is dropped, so the
        // address wraps from all '1' to zero.
        plusOneInto<len::tst_addr>(drv_tst_addr_->value, r0_, a->tst_addr.value,
                                   a->tst_addr.range());
        commitSignal<F, len::tst_addr>(drv_tst_addr_, held_tst_addr_);
        line(749);  // lfsr(30 downto 0) & not (lfsr(31) xor lfsr(21) xor lfsr(1) xor lfsr(0))
        const char* lfsr = a->lfsr.value;  // bit k at position 31 - k
        // Positions 0, 10, 30 and 31 are bits 31, 21, 1 and 0; t_ carries the partial results from
        // one gate to the next.
        t_[0] = (char)s->G1y(lfsr[0], lfsr[10]);
        t_[1] = (char)s->G1y(t_[0], lfsr[30]);
        t_[2] = (char)s->G1y(t_[1], lfsr[31]);
        t_[3] = (char)s->G1M(t_[2]);
        // Starting at position 1 drops bit 31 and moves the rest up one place, with the feedback
        // entering as bit 0. The source is the signal and the target the driver's buffer, so no
        // bit is overwritten before it is read.
        Cat(drv_lfsr_->value).bits(lfsr + 1, 31).bit(t_[3]);
        commitSignal<F, len::lfsr>(drv_lfsr_, held_lfsr_);
    }

    wait_.setStatus(true);
}

void Work_ddr_w_queue_my_arch_P3120::execute() {
    runActivation(this);
}
