// ddr_w_queue ":309": read side of the byte FIFO memory.
#include "work/my_arch/proc_util.h"

using namespace wq;

// Reads completed groups of words back out of the byte memory and times the DDR write strobe to
// match. Work_ddr_w_queue_my_arch_P1125 flips bit 4 of hit_cntr or evt_cntr after sixteen bytes;
// run finds the flip by comparing it with hit_b4 and evt_b4, then steps rp through the four words
// of the filled half. The body runs at a rising clk edge with strobe at '1', and an event word
// being written takes port B ahead of a read.
Work_ddr_w_queue_my_arch_P1310::Work_ddr_w_queue_my_arch_P1310(const char* label,
                                                               Work_ddr_w_queue_my_arch* region)
    : Tarn__s7(Work_ddr_w_queue_my_arch::filename, label, region), region_(region) {
    result_ = nullptr;
    r0_ = TarnMemPool::getTarnConstraints(1);
    r1_ = TarnMemPool::getTarnConstraints(1);
    r2_ = TarnMemPool::getTarnConstraints(1);
    r3_ = TarnMemPool::getTarnConstraints(1);
    std::memset(t_, 0, sizeof t_);
    Work_ddr_w_queue_my_arch* a = region_;
    a->clk.registerAttrib(2);
    wait_.initialize(this);
    a->clk.__f4(&wait_);
    a->clk.wakeOnlyOn(&wait_, tarnValueSet(k1));  // a falling edge does nothing
    drv_fifo_ab_ = new Tarn__s2(this, &a->fifo_ab, nullptr);
    drv_rp_ = new Tarn__s2(this, &a->rp, nullptr);
    drv_evt_b4_ = new Tarn__s2(this, &a->evt_b4, nullptr);
    drv_hit_b4_ = new Tarn__s2(this, &a->hit_b4, nullptr);
    drv_en_out_ = new Tarn__s2(this, &a->en_out, nullptr);
    drv_en_out_dl_ = new Tarn__s2(this, &a->en_out_dl, nullptr);
    drv_ddr_w_we_ = new Tarn__s2(this, &a->ddr_w_we, nullptr);

    drv_fifo_ab_->__f5();  // 314
    drv_fifo_ab_->markAsBitDriven();
    drv_rp_->__f5();       // 321
    drv_evt_b4_->__f5();   // 325
    drv_hit_b4_->__f5();   // 328
    drv_rp_->markAsBitDriven();  // 331 rp(1 downto 0)
    drv_en_out_->__f5();     // 334
    drv_en_out_dl_->__f5();  // 340
    drv_ddr_w_we_->__f5();   // 342
}

Work_ddr_w_queue_my_arch_P1310::~Work_ddr_w_queue_my_arch_P1310() = default;

template <bool F>
void Work_ddr_w_queue_my_arch_P1310::run() {
    Work_ddr_w_queue_my_arch* a = region_;
    Ieee_std_logic_1164* s = p1164();

    const ActivationLines<F> line(Work_ddr_w_queue_my_arch::filename, 311);
    if (!eventAndOne(a->clk)) {
        wait_.setStatus(true);
        return;
    }
    line(312);
    if (a->strobe.value[0] != k1) {
        wait_.setStatus(true);
        return;
    }
    const bool rst = a->rst_cycle.value[0] == k1;
    const char* evt_cntr = a->evt_cntr.value;

    // Port B address.
    line(313);
    if (rst) {
        line(314);
        std::memcpy(drv_fifo_ab_->value, kZeros, len::fifo_ab);
        commitSignal<F, len::fifo_ab>(drv_fifo_ab_, held_fifo_ab_);
    } else {
        using S = Downto<1, 0>;
        S::set(r0_);
        literalRange<S::length>(r1_);
        // A count ending in 11 means a fourth event byte, so this edge's address goes to the write
        // and not to the read. Address bit 3 is '1' for events and '0' for hits, bit 2 is the half
        // and bits 1 and 0 the word: a count of 10111 gives 1101.
        if (vecEqual<S::length>(evt_cntr + 3, r0_, kOnes, r1_)) {
            line(316);  // fifo_ab(3 downto 0) <= '1' & evt_cntr(4 downto 2)
            Cat(drv_fifo_ab_->value).bit(k1).bits(evt_cntr, 3);
            commitSlice<F>(drv_fifo_ab_, held_fifo_ab_, 5, 4);
        } else {
            line(318);  // fifo_ab(3 downto 0) <= rp
            std::memcpy(drv_fifo_ab_->value, a->rp.value, 4);
            commitSlice<F>(drv_fifo_ab_, held_fifo_ab_, 5, 4);
        }
    }

    // Read pointer.
    line(320);
    if (rst) {
        line(321);
        std::memcpy(drv_rp_->value, kZeros, len::rp);
        commitSignal<F, len::rp>(drv_rp_, held_rp_);
    } else if (a->en_out.value[0] == k0) {
        line(323);
        r0_->setConstraints(0, 1, Tarn::to);
        // rp takes the old evt_b4, which is the half just completed: once evt_cntr has gone from
        // 01111 to 10000, rp becomes 1000 and evt_b4 becomes '1'. Events go first; a finished hit
        // half still differs from hit_b4 and waits for a later load.
        if (a->evt_b4.value[0] != evt_cntr[0]) {
            line(324);  // rp <= '1' & evt_b4 & "00"
            Cat(drv_rp_->value).bit(k1).bit(a->evt_b4.value[0]).bits(kZeros, 2);
            commitSignal<F, len::rp>(drv_rp_, held_rp_);
            line(325);
            drv_evt_b4_->value[0] = evt_cntr[0];
            commitSignal<F, 1>(drv_evt_b4_, held_evt_b4_);
        } else {
            line(327);  // rp <= '0' & hit_b4 & "00"
            Cat(drv_rp_->value).bit(k0).bit(a->hit_b4.value[0]).bits(kZeros, 2);
            commitSignal<F, len::rp>(drv_rp_, held_rp_);
            line(328);
            drv_hit_b4_->value[0] = a->hit_cntr.value[0];
            commitSignal<F, 1>(drv_hit_b4_, held_hit_b4_);
        }
    } else {
        using S = Downto<1, 0>;
        S::set(r0_);
        literalRange<S::length>(r1_);
        // rp stands still while an event write has port B, so no word is skipped. Adding over the
        // low two bits alone keeps the pointer inside its half.
        if (vecNotEqual<S::length>(evt_cntr + 3, r0_, kOnes, r1_)) {
            line(331);  // rp(1 downto 0) <= rp(1 downto 0) + 1
            plusOneInto<S::length>(drv_rp_->value, r2_, a->rp.value + 2, r0_);
            commitSlice<F>(drv_rp_, held_rp_, 2, 2);
        }
    }

    // Output enable.
    line(333);
    if (rst) {
        line(334);
        drv_en_out_->value[0] = k0;
        commitSignal<F, 1>(drv_en_out_, held_en_out_);
    } else {
        using S = Downto<1, 0>;
        S::set(r0_);
        literalRange<S::length>(r1_);
        bool last = vecEqual<S::length>(a->rp.value + 2, r0_, kOnes, r1_) &&
                    vecNotEqual<S::length>(evt_cntr + 3, r0_, kOnes, r1_);
        // The end is tested before new work, so en_out falls for at least one strobed edge, in
        // which rp can be loaded again. Without event writes in between, a half keeps en_out at
        // '1' for four strobed edges.
        if (last) {
            line(336);
            drv_en_out_->value[0] = k0;
            commitSignal<F, 1>(drv_en_out_, held_en_out_);
        } else if (a->hit_b4.value[0] != a->hit_cntr.value[0] ||
                   a->evt_b4.value[0] != evt_cntr[0]) {
            line(338);
            drv_en_out_->value[0] = k1;
            commitSignal<F, 1>(drv_en_out_, held_en_out_);
        }
    }

    line(340);  // en_out_dl <= en_out and not rst_cycle
    t_[0] = (char)s->G1M(a->rst_cycle.value[0]);
    drv_en_out_dl_->value[0] = (char)s->G10(a->en_out.value[0], t_[0]);
    commitSignal<F, 1>(drv_en_out_dl_, held_en_out_dl_);

    // DDR write strobe.
    line(341);
    if (rst) {
        line(342);
        drv_ddr_w_we_->value[0] = k0;
    } else if (a->run.value[0] == k0) {
        line(344);
        drv_ddr_w_we_->value[0] = a->we_vme_evt.value[0];
    } else {
        line(346);  // ddr_w_we <= en_out_dl and not we_vme_evt
        // fifo_ab takes rp at one strobed edge and the strobe for that word follows at the next,
        // by way of en_out_dl. we_vme_evt masks the strobe whose address slot went to an event
        // word.
        t_[1] = (char)s->G1M(a->we_vme_evt.value[0]);
        drv_ddr_w_we_->value[0] = (char)s->G10(a->en_out_dl.value[0], t_[1]);
    }
    // The three branches above just fill the buffer, and this single commit serves them all.
    commitPort<F, 1>(drv_ddr_w_we_, held_ddr_w_we_);
    wait_.setStatus(true);
}

void Work_ddr_w_queue_my_arch_P1310::execute() {
    runActivation(this);
}
