// ddr_w_queue ":710": output queue to the sorter.
#include "work/my_arch/proc_util.h"

using namespace wq;

// The process waits on clk alone, so a change on strobe, o_req or rst_cycle is acted on only at
// the next rising edge.
Work_ddr_w_queue_my_arch_P3040::Work_ddr_w_queue_my_arch_P3040(const char* label,
                                                               Work_ddr_w_queue_my_arch* region)
    : Tarn__s7(Work_ddr_w_queue_my_arch::filename, label, region), region_(region) {
    r0_ = TarnMemPool::getTarnConstraints(1);
    r1_ = TarnMemPool::getTarnConstraints(1);
    r2_ = TarnMemPool::getTarnConstraints(1);
    r3_ = TarnMemPool::getTarnConstraints(1);
    result_ = nullptr;
    std::memset(t_, 0, sizeof t_);
    Work_ddr_w_queue_my_arch* a = region_;
    a->clk.registerAttrib(2);
    wait_.initialize(this);
    a->clk.__f4(&wait_);
    a->clk.wakeOnlyOn(&wait_, tarnValueSet(k1));  // a falling edge does nothing
    drv_o_cntr_ = new Tarn__s2(this, &a->o_cntr, nullptr);
    drv_we_sb_ = new Tarn__s2(this, &a->we_sb, nullptr);
    drv_we_sc_ = new Tarn__s2(this, &a->we_sc, nullptr);
    drv_re_oqueue_ = new Tarn__s2(this, &a->re_oqueue, nullptr);
    drv_sorter_wa_ = new Tarn__s2(this, &a->sorter_wa, nullptr);
    drv_re_hit_ = new Tarn__s2(this, &a->re_hit, nullptr);
    drv_o_cntr_->__f5();
    drv_we_sb_->__f5();
    drv_we_sc_->__f5();
    drv_re_oqueue_->__f5();
    drv_sorter_wa_->__f5();
    drv_re_hit_->__f5();
}

Work_ddr_w_queue_my_arch_P3040::~Work_ddr_w_queue_my_arch_P3040() = default;

// Inputs are read from region_ and results go to the driver buffers. By the rules of VHDL signal
// assignment, the later tests therefore see o_cntr and re_oqueue as they stood before this edge.
// Each exit calls wait_.setStatus(true) first; a new return path needs it too.
template <bool F>
void Work_ddr_w_queue_my_arch_P3040::run() {
    Work_ddr_w_queue_my_arch* a = region_;
    Ieee_std_logic_1164* s = p1164();

    const ActivationLines<F> line(Work_ddr_w_queue_my_arch::filename, 712);
    if (!eventAndOne(a->clk)) {
        wait_.setStatus(true);
        return;
    }
    line(713);
    // Without the strobe no driver is written, so the counter and the outputs hold.
    if (a->strobe.value[0] != k1) {
        wait_.setStatus(true);
        return;
    }
    const char* oqueue_o = a->oqueue_o.value;  // bit k at position 6 - k
    const bool rst = a->rst_cycle.value[0] == k1;

    line(714);
    // A re_oqueue raised on an earlier edge clears the counter here, so the next entry counts from
    // 0.
    if (rst || a->o_req.value[0] == k0 || a->re_oqueue.value[0] == k1) {
        line(715);
        std::memcpy(drv_o_cntr_->value, kZeros, len::o_cntr);
        commitSignal<F, len::o_cntr>(drv_o_cntr_, held_o_cntr_);
        line(716);
        drv_we_sb_->value[0] = k0;
        commitPort<F, 1>(drv_we_sb_, held_we_sb_);
        line(717);
        drv_we_sc_->value[0] = k0;
        commitPort<F, 1>(drv_we_sc_, held_we_sc_);
    } else if (a->ram_dav_i.value[0] == k0) {
        line(719);  // o_cntr <= o_cntr + 1
        plusOneInto<len::o_cntr>(drv_o_cntr_->value, r0_, a->o_cntr.value, a->o_cntr.range());
        commitSignal<F, len::o_cntr>(drv_o_cntr_, held_o_cntr_);
        line(720);  // we_sb <= not oqueue_o(4)
        // Bit 4 selects one of the two enables: '0' raises we_sb, '1' raises we_sc.
        drv_we_sb_->value[0] = (char)s->G1M(oqueue_o[2]);
        commitPort<F, 1>(drv_we_sb_, held_we_sb_);
        line(721);  // we_sc <= oqueue_o(4)
        drv_we_sc_->value[0] = oqueue_o[2];
        commitPort<F, 1>(drv_we_sc_, held_we_sc_);
    }

    // Read the entry out once its words are counted.
    line(723);
    // Compared with '0' instead of using !rst, so a metavalue on rst_cycle also blocks the
    // read-out.
    bool done = a->rst_cycle.value[0] == k0;
    if (done) {  // oqueue_o(6 downto 5) = o_cntr(3 downto 2)
        using L = Downto<6, 5>;
        using R = Downto<3, 2>;
        static_assert(L::length == R::length);
        L::set(r0_);
        R::set(r1_);
        done = vecEqual<L::length>(oqueue_o, r0_, a->o_cntr.value, r1_);
    }
    // Together the two tests match o_cntr = 4 * oqueue_o(6 downto 5) + 2; a field of "01" needs
    // "0110", which is 6.
    if (done) {  // o_cntr(1 downto 0) = "10"
        using S = Downto<1, 0>;
        // r0_ and r1_ are shared scratch, so their ranges are set again before each comparison.
        S::set(r0_);
        literalRange<S::length>(r1_);
        done = vecEqual<S::length>(a->o_cntr.value + 2, r0_, k10, r1_);
    }
    if (done) {
        line(724);
        drv_re_oqueue_->value[0] = k1;
    } else {
        line(726);
        drv_re_oqueue_->value[0] = k0;
    }
    commitSignal<F, 1>(drv_re_oqueue_, held_re_oqueue_);

    line(728);  // sorter_wa <= oqueue_o(3 downto 0) & o_cntr
    // Uses the count from before the increment, so the address goes out with the write enable set
    // on the same edge. With "0101" in oqueue_o(3 downto 0) and a count of "0010" it is
    // "01010010".
    Cat(drv_sorter_wa_->value).bits(oqueue_o + 3, 4).bits(a->o_cntr.value, 4);
    commitPort<F, len::sorter_wa>(drv_sorter_wa_, held_sorter_wa_);

    line(729);  // re_hit <= o_req and not rst_cycle
    t_[0] = (char)s->G1M(a->rst_cycle.value[0]);
    drv_re_hit_->value[0] = (char)s->G10(a->o_req.value[0], t_[0]);
    commitPort<F, 1>(drv_re_hit_, held_re_hit_);

    wait_.setStatus(true);
}

void Work_ddr_w_queue_my_arch_P3040::execute() {
    runActivation(this);
}
