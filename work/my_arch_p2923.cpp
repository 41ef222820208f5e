// ddr_w_queue ":570": DDR arbiter and read queue.
#include "work/my_arch/proc_util.h"

using namespace wq;

// Each signal the process assigns gets its own driver, and the driver is then told which elements
// of the signal it covers. The drivers must be created before the __f5 calls, which go through
// their pointers. The wait is likewise initialized before it is attached to clk.
Work_ddr_w_queue_my_arch_P2923::Work_ddr_w_queue_my_arch_P2923(const char* label,
                                                               Work_ddr_w_queue_my_arch* region)
    : Tarn__s7(Work_ddr_w_queue_my_arch::filename, label, region), region_(region) {
    result_ = nullptr;
    result2_ = nullptr;
    // One-element range records that run() reuses as scratch. An operand range holds good just for
    // the comparison or addition that follows it, so a new comparison must fill the records it
    // passes instead of relying on an earlier step.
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
    drv_we_evt_size_ = new Tarn__s2(this, &a->we_evt_size, nullptr);
    drv_evt_size_di_ = new Tarn__s2(this, &a->evt_size_di, nullptr);
    drv_no_evt_ = new Tarn__s2(this, &a->no_evt, nullptr);
    drv_sb_gnt_i_ = new Tarn__s2(this, &a->sb_gnt_i, nullptr);
    drv_sc_gnt_i_ = new Tarn__s2(this, &a->sc_gnt_i, nullptr);
    drv_we_rqueuep_ = new Tarn__s2(this, &a->we_rqueuep, nullptr);
    drv_rqueue_i_ = new Tarn__s2(this, &a->rqueue_i, nullptr);
    drv_start_ram_dav_ = new Tarn__s2(this, &a->start_ram_dav, nullptr);
    drv_ram_cntr_ = new Tarn__s2(this, &a->ram_cntr, nullptr);
    drv_ram_dav_i_ = new Tarn__s2(this, &a->ram_dav_i, nullptr);
    drv_ram_dav_dl_ = new Tarn__s2(this, &a->ram_dav_dl, nullptr);
    drv_vme_wc_ = new Tarn__s2(this, &a->vme_wc, nullptr);
    drv_dec_vme_wc_ = new Tarn__s2(this, &a->dec_vme_wc, nullptr);
    drv_vme_r_req_ = new Tarn__s2(this, &a->vme_r_req, nullptr);
    drv_ddr_read_i_ = new Tarn__s2(this, &a->ddr_read_i, nullptr);
    drv_mem_rqst_ = new Tarn__s2(this, &a->mem_rqst, nullptr);
    drv_a_buf_ab_ = new Tarn__s2(this, &a->a_buf_ab, nullptr);
    drv_vme_read_ = new Tarn__s2(this, &a->vme_read, nullptr);
    drv_we_rqueue_ = new Tarn__s2(this, &a->we_rqueue, nullptr);
    drv_ddr_req_ = new Tarn__s2(this, &a->ddr_req, nullptr);

    // One registration per assignment statement, in source order.
    drv_we_evt_size_->__f5();        // 575
    // The two numbers are first and last positions, counted from the leftmost element:
    // evt_size_di(14) is at 1 and evt_size_di(4) at 11. commitSlice in run() takes a start and a
    // length instead, so a_buf_ab(5 downto 0) is 3, 8 here but 3, 6 there.
    drv_evt_size_di_->__f5(1, 11);   // 577 evt_size_di(14 downto 4)
    drv_evt_size_di_->markAsBitDriven();
    drv_no_evt_->__f5();             // 581
    drv_sb_gnt_i_->__f5();           // 586
    drv_sc_gnt_i_->__f5();           // 587
    drv_we_rqueuep_->__f5();         // 588
    drv_rqueue_i_->__f5();           // 590
    drv_start_ram_dav_->__f5();      // 604
    drv_ram_cntr_->__f5();           // 607
    drv_ram_dav_i_->__f5();          // 616
    drv_ram_dav_dl_->__f5();         // 625
    drv_vme_wc_->__f5();             // 627
    drv_dec_vme_wc_->__f5();         // 628
    drv_vme_wc_->markAsBitDriven();  // 632 vme_wc(1)
    drv_vme_r_req_->__f5();          // 648
    drv_ddr_read_i_->__f5();         // 656
    drv_mem_rqst_->__f5(1, 1);       // 657 mem_rqst(0)
    drv_mem_rqst_->markAsBitDriven();
    drv_a_buf_ab_->__f5(3, 8);       // 658 a_buf_ab(5 downto 0)
    drv_a_buf_ab_->markAsBitDriven();
    drv_mem_rqst_->__f5(1, 1);       // 660
    drv_mem_rqst_->__f5(1, 1);       // 663
    drv_vme_read_->__f5();           // 665
    drv_a_buf_ab_->__f5(3, 8);       // 666
    drv_mem_rqst_->__f5(1, 1);       // 668
    drv_a_buf_ab_->__f5(3, 8);       // 671
    drv_mem_rqst_->__f5(1, 1);       // 673
    drv_a_buf_ab_->__f5(3, 8);       // 676
    drv_we_rqueue_->__f5();          // 680
    drv_mem_rqst_->__f5(0, 0);       // 681 mem_rqst(1)
    drv_ddr_req_->__f5();            // 682
}

Work_ddr_w_queue_my_arch_P2923::~Work_ddr_w_queue_my_arch_P2923() = default;

// Performs one activation of a clocked VHDL process. Conditions and right-hand sides read the
// region's signals, while results are built in the drivers' buffers, so a step works with values
// from before the edge and not with what an earlier step has just assigned. Blocks therefore hand
// work to each other across edges: start_ram_dav raises ram_dav_i one enabled edge later, for
// example. Reading a driver's buffer in place of the signal would remove that delay.
template <bool F>
void Work_ddr_w_queue_my_arch_P2923::run() {
    Work_ddr_w_queue_my_arch* a = region_;
    Ieee_std_logic_1164* s = p1164();

    const ActivationLines<F> line(Work_ddr_w_queue_my_arch::filename, 572);
    // A VHDL process also runs once at initialization, with no clock event, so the edge is tested
    // here even though the wait already filters clk. This exit has to set the wait again just as
    // the normal end does.
    if (!eventAndOne(a->clk)) {
        wait_.setStatus(true);
        return;
    }
    const char* a_buf_do = a->a_buf_do.value;  // bit k at position 31 - k
    // A std_logic value such as 'U' or 'X' equals neither k0 nor k1. Tests against '0' and against
    // '1' are therefore not complements, and swapping == k0 for != k1 changes what happens on
    // undefined input.
    const char ddr_gnt = a->ddr_gnt.value[0];

    line(573);
    // Everything in this block moves only on rising edges where strobe is '1'. A signal that no
    // branch assigns keeps its value, which several branches below depend on.
    if (a->strobe.value[0] == k1) {
        const bool rst = a->rst_cycle.value[0] == k1;

        // Event size.
        line(574);
        // Past this test a write has been granted, since the grant is present and the direction is
        // not read. The size can be taken only then.
        if (rst || ddr_gnt == k0 || a->ddr_read_i.value[0] == k1) {
            line(575);
            drv_we_evt_size_->value[0] = k0;
            commitSignal<F, 1>(drv_we_evt_size_, held_we_evt_size_);
        } else {
            // a_buf_ab(3 downto 0) = "1101" and (wqueue_o(6) = '1' or a_buf_do(11 downto 2)
            // is all '1')
            using S = Downto<3, 0>;
            S::set(r0_);
            literalRange<S::length>(r1_);
            // a_buf_ab is nine elements wide, so index 3 is at position 5. Only the low four bits
            // are compared, so both 13 (001101) and 45 (101101) would match; 45 is a sorter read
            // address and has already been excluded by the ddr_read_i test.
            bool last = vecEqual<S::length>(a->a_buf_ab.value + 5, r0_, k1101, r1_);
            if (last && a->wqueue_o.value[1] != k1) {
                using S = Downto<11, 2>;
                S::set(r0_);
                literalRange<S::length>(r1_);
                last = vecEqual<S::length>(a_buf_do + 20, r0_, kOnes, r1_);
            }
            if (last) {
                line(577);  // evt_size_di(14 downto 4) <= ('0' & a_buf_do(11 downto 2)) + 1
                char sum[11];
                // The leading '0' makes room for the carry: a field of 1023 plus 1 gives 1024,
                // which needs eleven bits. A field of 5 gives 6.
                Cat(sum).bit(k0).bits(a_buf_do + 20, 10);
                using S = Downto<10, 0>;
                S::set(r1_);
                plusOneInto<S::length>(drv_evt_size_di_->value, r2_, sum, r1_);
                commitSlice<F>(drv_evt_size_di_, held_evt_size_di_, 1, 11);
                line(578);
                drv_we_evt_size_->value[0] = k1;
                commitSignal<F, 1>(drv_we_evt_size_, held_we_evt_size_);
            }
        }

        line(580);
        // Reset forces the "equal" result without comparing, so no_evt is '1' after reset whatever
        // the two page values are.
        bool same = rst;
        if (!same) {
            using S = Downto<22, 12>;  // evt_wp(22 downto 12)
            static_assert(S::length == len::page_reg);
            S::set(r0_);
            same = vecEqual<len::page_reg>(a->page_reg.value, a->page_reg.range(),
                                           a->evt_wp.value, r0_);
        }
        if (same) {
            line(581);
            drv_no_evt_->value[0] = k1;
        } else {
            line(583);
            drv_no_evt_->value[0] = k0;
        }
        commitSignal<F, 1>(drv_no_evt_, held_no_evt_);

        // Sorter grants: one enabled cycle each, sb before sc.
        line(585);
        bool full = rst;
        if (!full) {
            using S = Downto<3, 2>;
            S::set(r0_);
            literalRange<S::length>(r1_);
            // Grants stop while rp_rqueue is 8 to 11, where its top two bits are "10". Reset takes
            // the same path and clears both grants and the push.
            full = vecEqual<S::length>(a->rp_rqueue.value, r0_, k10, r1_);
        }
        char sb = k0, sc = k0, push = k0;
        int base;
        if (full) {
            base = 586;
        } else if (a->sb_rqst.value[0] == k1 && a->sb_gnt_i.value[0] == k0) {
            line(590);  // rqueue_i <= r_length & '0' & sb_addr
            Cat(drv_rqueue_i_->value).bits(a->r_length.value, 2).bit(k0).bits(a->sb_addr.value, 4);
            commitSignal<F, len::rqueue_i>(drv_rqueue_i_, held_rqueue_i_);
            // Requiring the grant to be '0' stops a request that stays high from being granted on
            // two enabled edges in a row, and lets sc in between. With both requests held, the
            // grants go sb, sc, sb, sc.
            sb = k1, push = k1, base = 591;
        } else if (a->sc_rqst.value[0] == k1 && a->sc_gnt_i.value[0] == k0) {
            line(595);  // rqueue_i <= r_length & '1' & sc_addr
            Cat(drv_rqueue_i_->value).bits(a->r_length.value, 2).bit(k1).bits(a->sc_addr.value, 4);
            commitSignal<F, len::rqueue_i>(drv_rqueue_i_, held_rqueue_i_);
            sc = k1, push = k1, base = 596;
        } else {
            base = 600;
        }
        // The four outcomes assign the same three signals on consecutive source lines, so base
        // selects the reported lines while sb, sc and push carry the values.
        line(base);
        drv_sb_gnt_i_->value[0] = sb;
        commitSignal<F, 1>(drv_sb_gnt_i_, held_sb_gnt_i_);
        line(base + 1);
        drv_sc_gnt_i_->value[0] = sc;
        commitSignal<F, 1>(drv_sc_gnt_i_, held_sc_gnt_i_);
        line(base + 2);
        drv_we_rqueuep_->value[0] = push;
        commitSignal<F, 1>(drv_we_rqueuep_, held_we_rqueuep_);

        line(604);  // start_ram_dav <= ddr_gnt and ddr_read_i
        drv_start_ram_dav_->value[0] = (char)s->G10(ddr_gnt, a->ddr_read_i.value[0]);
        commitSignal<F, 1>(drv_start_ram_dav_, held_start_ram_dav_);

        // Read word counter.
        line(605);
        // The counter is reloaded for as long as ram_dav_i is '0', so it already holds the start
        // value when data valid rises, and it counts only while valid is high.
        if (a->ram_dav_i.value[0] == k0) {
            line(606);
            if (a->mem_test.value[0] == k1) {
                line(607);
                std::memcpy(drv_ram_cntr_->value, kZeros, len::ram_cntr);
            } else {
                line(609);  // '0' & addr(2 downto 0)
                Cat(drv_ram_cntr_->value).bit(k0).bits(a->addr.value + 20, 3);
            }
        } else {
            line(612);  // ram_cntr <= ram_cntr + 1
            plusOneInto<len::ram_cntr>(drv_ram_cntr_->value, r0_, a->ram_cntr.value,
                                       a->ram_cntr.range());
        }
        commitSignal<F, len::ram_cntr>(drv_ram_cntr_, held_ram_cntr_);

        // Read data valid.
        line(614);
        if (a->mem_test.value[0] == k1) {
            line(615);
            // In this mode the counter starts at 0 and valid drops on the edge that sees it all
            // ones. The counter is four bits, so valid lasts 16 enabled cycles unless
            // start_ram_dav is '1' again at that edge.
            if (a->start_ram_dav.value[0] == k1) {
                line(616);
                drv_ram_dav_i_->value[0] = k1;
                commitSignal<F, 1>(drv_ram_dav_i_, held_ram_dav_i_);
            } else {
                literalRange<len::ram_cntr>(r0_);
                if (vecEqual<len::ram_cntr>(a->ram_cntr.value, a->ram_cntr.range(), kOnes, r0_)) {
                    line(618);
                    drv_ram_dav_i_->value[0] = k0;
                    commitSignal<F, 1>(drv_ram_dav_i_, held_ram_dav_i_);
                }
            }
        } else {
            bool stop = a->rd_ram.value[0] == k0;
            if (!stop && a->ram_dav_i.value[0] == k1) {
                using S = Downto<2, 0>;
                S::set(r0_);
                literalRange<S::length>(r1_);
                // Only the low three counter bits are tested, so a burst ends at the eight-word
                // boundary. Starting from address 5, valid covers counts 5, 6 and 7, three words.
                // Clearing rd_ram ends it early; rfifo_afull does not, as it is checked only
                // before a start.
                stop = vecEqual<S::length>(a->ram_cntr.value + 1, r0_, kOnes, r1_);
            }
            if (stop) {
                line(621);
                drv_ram_dav_i_->value[0] = k0;
                commitSignal<F, 1>(drv_ram_dav_i_, held_ram_dav_i_);
            } else if (a->rfifo_afull.value[0] == k0) {
                literalRange<len::vme_wc>(r0_);
                // Waiting for ram_dav_dl to fall keeps valid low for at least two enabled cycles
                // between bursts. The counter needs that gap to reload from addr, since the edge
                // that ends a burst still increments it.
                if (vecNotEqual<len::vme_wc>(a->vme_wc.value, a->vme_wc.range(), kZeros, r0_) &&
                    a->ram_dav_dl.value[0] == k0) {
                    line(623);
                    drv_ram_dav_i_->value[0] = k1;
                    commitSignal<F, 1>(drv_ram_dav_i_, held_ram_dav_i_);
                }
            }
        }
        line(625);
        drv_ram_dav_dl_->value[0] = a->ram_dav_i.value[0];
        commitSignal<F, 1>(drv_ram_dav_dl_, held_ram_dav_dl_);

        // VME read word count.
        const char* vme_wc = a->vme_wc.value;  // bit 1 at position 0
        line(626);
        if (a->rd_ram.value[0] == k0) {
            line(627);
            std::memcpy(drv_vme_wc_->value, kZeros, len::vme_wc);
            commitSignal<F, len::vme_wc>(drv_vme_wc_, held_vme_wc_);
            line(628);
            drv_dec_vme_wc_->value[0] = k0;
            commitSignal<F, 1>(drv_dec_vme_wc_, held_dec_vme_wc_);
        } else {
            line(630);
            if (a->vme_read.value[0] == k1 && ddr_gnt == k1) {
                line(631);
                // Bit 3 of a_buf_do, at position 28, decides whether the grant adds two or one.
                // The sum wraps modulo 4: adding 2 turns 01 into 11, and 11 into 01.
                if (a_buf_do[28] == k0) {
                    line(632);  // vme_wc(1) <= not vme_wc(1): adds 2
                    drv_vme_wc_->value[0] = (char)s->G1M(vme_wc[0]);
                    commitSlice<F>(drv_vme_wc_, held_vme_wc_, 0, 1);
                } else {
                    // Adds 1 to the two-bit count: 01 becomes 10. Both bits are computed from the
                    // signal's old value, and each result is built at value[0] because the commit
                    // call supplies the target position.
                    line(634);  // vme_wc(1) <= vme_wc(1) xor vme_wc(0)
                    drv_vme_wc_->value[0] = (char)s->G1y(vme_wc[0], vme_wc[1]);
                    commitSlice<F>(drv_vme_wc_, held_vme_wc_, 0, 1);
                    line(635);  // vme_wc(0) <= not vme_wc(0)
                    drv_vme_wc_->value[0] = (char)s->G1M(vme_wc[1]);
                    commitSlice<F>(drv_vme_wc_, held_vme_wc_, 1, 1);
                }
            } else if (a->dec_vme_wc.value[0] == k1) {
                // Subtracts 1: 10 becomes 01, and 01 becomes 00. A grant for a VME read takes
                // precedence, so a decrement that coincides with one waits.
                line(638);  // vme_wc(1) <= vme_wc(1) xnor vme_wc(0)
                drv_vme_wc_->value[0] = (char)s->G1G(vme_wc[0], vme_wc[1]);
                commitSlice<F>(drv_vme_wc_, held_vme_wc_, 0, 1);
                line(639);  // vme_wc(0) <= not vme_wc(0)
                drv_vme_wc_->value[0] = (char)s->G1M(vme_wc[1]);
                commitSlice<F>(drv_vme_wc_, held_vme_wc_, 1, 1);
            }
            line(641);
            // Outside mem_test these are also the conditions that start a burst, so with vme_blt
            // set each burst start schedules one decrement for the next enabled edge.
            bool dec = a->ram_dav_i.value[0] == k0 && a->ram_dav_dl.value[0] == k0 &&
                       a->rfifo_afull.value[0] == k0;
            if (dec) {
                literalRange<len::vme_wc>(r0_);
                dec = vecNotEqual<len::vme_wc>(vme_wc, a->vme_wc.range(), kZeros, r0_) &&
                      a->vme_blt.value[0] == k1;
            }
            if (dec) {
                line(642);
                drv_dec_vme_wc_->value[0] = k1;
                commitSignal<F, 1>(drv_dec_vme_wc_, held_dec_vme_wc_);
            } else if (a->vme_read.value[0] == k0 || ddr_gnt == k0) {
                // The flag is dropped only on an edge without a VME read grant, the same edge on
                // which the count can consume it. If a grant intervenes, the flag stays up and the
                // decrement is not lost.
                line(644);
                drv_dec_vme_wc_->value[0] = k0;
                commitSignal<F, 1>(drv_dec_vme_wc_, held_dec_vme_wc_);
            }
        }

        // VME read request.
        line(647);
        // This case comes first and so overrides the stop conditions below, even rd_ram at '0'.
        bool more = a->mem_test.value[0] == k1 && ddr_gnt == k1;
        if (more) {
            using S = Downto<3, 2>;
            S::set(r0_);
            literalRange<S::length>(r1_);
            more = vecEqual<S::length>(a_buf_do + 28, r0_, kOnes, r1_);
        }
        if (more) {
            line(648);
            drv_vme_r_req_->value[0] = k1;
        } else if (a->rd_ram.value[0] == k0 || vme_wc[0] == k1 ||
                   (vme_wc[1] == k1 && a->vme_blt.value[0] == k0) ||
                   (ddr_gnt == k1 && a->vme_read.value[0] == k0)) {
            // Requests stop once the count is 2 or 3, or is 1 without vme_blt. With vme_blt set, a
            // count of 1 still allows another request.
            line(651);
            drv_vme_r_req_->value[0] = k0;
        } else {
            line(653);
            drv_vme_r_req_->value[0] = k1;
        }
        commitSignal<F, 1>(drv_vme_r_req_, held_vme_r_req_);

        // DDR request arbiter: VME read, then sorter read, then write.
        line(655);
        if (rst) {
            line(656);
            drv_ddr_read_i_->value[0] = k1;
            commitSignal<F, 1>(drv_ddr_read_i_, held_ddr_read_i_);
            line(657);
            drv_mem_rqst_->value[0] = k0;
            commitSlice<F>(drv_mem_rqst_, held_mem_rqst_, 1, 1);
            line(658);
            std::memcpy(drv_a_buf_ab_->value, kZeros, 6);
            commitSlice<F>(drv_a_buf_ab_, held_a_buf_ab_, 3, 6);
        } else if (ddr_gnt == k1) {
            // The grant removes the pending request, and no new one is chosen on this edge. The
            // next choice is made at the earliest on the following enabled edge.
            line(660);
            drv_mem_rqst_->value[0] = k0;
            commitSlice<F>(drv_mem_rqst_, held_mem_rqst_, 1, 1);
        } else if (a->mem_rqst.value[1] == k0) {
            // A choice is made only when no request is pending, so direction, vme_read and buffer
            // address stay fixed until the grant. base remains 0 when nobody asks, and then
            // nothing is assigned.
            line(662);
            int base = 0;
            char dir = k0, vme = k0;
            if (a->vme_r_req.value[0] == k1) {
                base = 663, dir = k1, vme = k1;
            } else if (a->r_req.value[0] == k1) {
                base = 668, dir = k1;
            } else if (a->w_req.value[0] == k1) {
                base = 673;
            }
            if (base) {
                line(base);
                drv_mem_rqst_->value[0] = k1;
                commitSlice<F>(drv_mem_rqst_, held_mem_rqst_, 1, 1);
                line(base + 1);
                drv_ddr_read_i_->value[0] = dir;
                commitSignal<F, 1>(drv_ddr_read_i_, held_ddr_read_i_);
                line(base + 2);
                drv_vme_read_->value[0] = vme;
                commitSignal<F, 1>(drv_vme_read_, held_vme_read_);
                line(base + 3);
                if (base == 663) {
                    std::memcpy(drv_a_buf_ab_->value, k001110, 6);  // entry 14
                } else if (base == 668) {  // '1' & rqueue_o(4 downto 0)
                    // The leading '1' places sorter reads in entries 32 to 63, while writes use 0
                    // to 15. Queue bits 00011 give 100011, entry 35.
                    Cat(drv_a_buf_ab_->value).bit(k1).bits(a->rqueue_o.value + 2, 5);
                } else {  // "00" & wqueue_o(3 downto 0)
                    Cat(drv_a_buf_ab_->value).bits(kZeros, 2).bits(a->wqueue_o.value + 4, 4);
                }
                commitSlice<F>(drv_a_buf_ab_, held_a_buf_ab_, 3, 6);
            }
        }
    }

    // From here on at every rising edge, whatever strobe holds.
    line(680);  // we_rqueue <= we_rqueuep and n_strobe and not rst_cycle
    // t_[0], not reset, is shared by the next three assignments and must be computed first; t_[2],
    // not grant, is shared by the last two.
    t_[0] = (char)s->G1M(a->rst_cycle.value[0]);
    t_[1] = (char)s->G10(a->we_rqueuep.value[0], a->n_strobe.value[0]);
    drv_we_rqueue_->value[0] = (char)s->G10(t_[1], t_[0]);
    commitSignal<F, 1>(drv_we_rqueue_, held_we_rqueue_);
    line(681);  // mem_rqst(1) <= mem_rqst(0) and not ddr_gnt and not rst_cycle
    t_[2] = (char)s->G1M(ddr_gnt);
    // Position 1 of mem_rqst is bit 0, the request set by the arbiter, and the result goes to bit
    // 1 at position 0.
    t_[3] = (char)s->G10(a->mem_rqst.value[1], t_[2]);
    drv_mem_rqst_->value[0] = (char)s->G10(t_[3], t_[0]);
    commitSlice<F>(drv_mem_rqst_, held_mem_rqst_, 0, 1);
    line(682);  // ddr_req <= mem_rqst(1) and not ddr_gnt and not rst_cycle
    // This uses bit 1 as it was before the edge, so ddr_req rises two clock edges after the
    // arbiter sets bit 0, provided no grant or reset comes between. A grant clears ddr_req at the
    // next rising edge even when strobe is low.
    t_[3] = (char)s->G10(a->mem_rqst.value[0], t_[2]);
    drv_ddr_req_->value[0] = (char)s->G10(t_[3], t_[0]);
    commitPort<F, 1>(drv_ddr_req_, held_ddr_req_);

    wait_.setStatus(true);
}

void Work_ddr_w_queue_my_arch_P2923::execute() {
    runActivation(this);
}
