// ddr_w_queue ":308": sel_evt_byte <= not evt_cntr(1 downto 0) when swap_byte
//                                     else evt_cntr(1 downto 0);
#include "work/my_arch/proc_util.h"

using namespace wq;

// Recomputes the byte-lane selector when the low two bits of evt_cntr wake it, and passes them on
// plain or inverted, so that event byte 0 goes to lane 0 or lane 3.
Work_ddr_w_queue_my_arch_P1142::Work_ddr_w_queue_my_arch_P1142(const char* label,
                                                               Work_ddr_w_queue_my_arch* region)
    : Tarn__s7(Work_ddr_w_queue_my_arch::filename, label, region), region_(region) {
    result_ = nullptr;
    n_ = 0;
    r0_ = TarnMemPool::getTarnConstraints(1);
    r1_ = TarnMemPool::getTarnConstraints(1);
    wait_.initialize(this);
    // evt_cntr(1 downto 0) appears twice: once per appearance.
    region_->evt_cntr.__f4(&wait_, 3, 4);
    region_->evt_cntr.__f4(&wait_, 3, 4);
    drv_sel_evt_byte_ = new Tarn__s2(this, &region_->sel_evt_byte, nullptr);
    drv_sel_evt_byte_->__f5();
}

Work_ddr_w_queue_my_arch_P1142::~Work_ddr_w_queue_my_arch_P1142() = default;

void Work_ddr_w_queue_my_arch_P1142::execute() {
    Work_ddr_w_queue_my_arch* a = region_;
    // swap_byte is compared with plain zero and not with k1, and wait_ isn't registered with it,
    // so a change of swap_byte alone doesn't start this process.
    if (a->swap_byte.value[0] != 0) {
        r0_->setConstraints(1, 0, Tarn::downto);
        // G3x sets r1_ to the range of its result, so the length in the copy below is valid only
        // after this call.
        result_ = p1164()->G3x(r1_, a->evt_cntr.value + 3, r0_);
        TARNMEMARRAYCPY(drv_sel_evt_byte_->value, 2, result_, r1_->length());
    } else {
        std::memcpy(drv_sel_evt_byte_->value, a->evt_cntr.value + 3, len::sel_evt_byte);
    }
    drv_sel_evt_byte_->__f25();
    wait_.setStatus(true);
}
