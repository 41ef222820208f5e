// ddr_w_queue ":396": address table and write queue.
#include "work/my_arch/proc_util.h"

using namespace wq;

// Maintains a table of DDR pointers and the queue of write requests that refer to its entries. At
// strobed edges run loads the table through port A, first by rst_cntr and later from channel, page
// or address values, and builds a queue entry in wqueue_i from flags, length and entry number,
// with we_wqueuep as its push flag. Then, at every rising clk edge, it drives the queue strobes,
// passes the pointer in a_buf_do to ddr_addr and works out its successor for a_buf_dib. The size
// of that step depends on the entry number and end mark in wqueue_o.
Work_ddr_w_queue_my_arch_P2297::Work_ddr_w_queue_my_arch_P2297(const char* label,
                                                               Work_ddr_w_queue_my_arch* region)
    : Tarn__s7(Work_ddr_w_queue_my_arch::filename, label, region), region_(region) {
    result_ = nullptr;
    r0_ = TarnMemPool::getTarnConstraints(1);
    r1_ = TarnMemPool::getTarnConstraints(1);
    r2_ = TarnMemPool::getTarnConstraints(1);
    r3_ = TarnMemPool::getTarnConstraints(1);
    r4_ = TarnMemPool::getTarnConstraints(1);
    r5_ = TarnMemPool::getTarnConstraints(1);
    std::memset(t_, 0, sizeof t_);
    Work_ddr_w_queue_my_arch* a = region_;
    a->clk.registerAttrib(2);
    wait_.initialize(this);
    a->clk.__f4(&wait_);
    a->clk.wakeOnlyOn(&wait_, tarnValueSet(k1));  // a falling edge does nothing
    drv_a_buf_aa_ = new Tarn__s2(this, &a->a_buf_aa, nullptr);
    drv_ld_ram_addr_ = new Tarn__s2(this, &a->ld_ram_addr, nullptr);
    drv_mem_test_dl_ = new Tarn__s2(this, &a->mem_test_dl, nullptr);
    drv_we_a_buf_a_ = new Tarn__s2(this, &a->we_a_buf_a, nullptr);
    drv_we_wqueuep_ = new Tarn__s2(this, &a->we_wqueuep, nullptr);
    drv_a_buf_dia_ = new Tarn__s2(this, &a->a_buf_dia, nullptr);
    drv_we_vme_evt_dl_ = new Tarn__s2(this, &a->we_vme_evt_dl, nullptr);
    drv_wqueue_i_ = new Tarn__s2(this, &a->wqueue_i, nullptr);
    drv_re_wqueue_ = new Tarn__s2(this, &a->re_wqueue, nullptr);
    drv_re_rqueue_ = new Tarn__s2(this, &a->re_rqueue, nullptr);
    drv_we_a_buf_b_ = new Tarn__s2(this, &a->we_a_buf_b, nullptr);
    drv_ddr_length_ = new Tarn__s2(this, &a->ddr_length, nullptr);
    drv_we_wqueue_ = new Tarn__s2(this, &a->we_wqueue, nullptr);
    drv_a_buf_dib_ = new Tarn__s2(this, &a->a_buf_dib, nullptr);
    drv_ec_ddr_addr_ = new Tarn__s2(this, &a->ec_ddr_addr, nullptr);
    drv_ddr_addr_ = new Tarn__s2(this, &a->ddr_addr, nullptr);

    // One registration per assignment statement, in source order.
    drv_a_buf_aa_->__f5(4, 8);  // 401 a_buf_aa(4 downto 0)
    drv_a_buf_aa_->markAsBitDriven();
    drv_a_buf_aa_->__f5(4, 8);  // 403
    drv_a_buf_aa_->__f5(4, 8);  // 405
    drv_ld_ram_addr_->__f5();   // 408
    drv_mem_test_dl_->__f5();   // 412
    drv_we_a_buf_a_->__f5();    // 414
    drv_we_wqueuep_->__f5();    // 419
    static constexpr int kDiaStatements = 6;  // 421, 423, 432, 435, 438, 440
    // The six statements assign the same slice, so each pass registers the same elements; the
    // driver is marked once, after the first registration.
    for (int i = 0; i < kDiaStatements; ++i) {
        drv_a_buf_dia_->__f5(9, 31);  // a_buf_dia(22 downto 0)
        if (i == 0) drv_a_buf_dia_->markAsBitDriven();
    }
    drv_we_vme_evt_dl_->__f5();  // 449
    drv_wqueue_i_->__f5(0, 1);   // 451 wqueue_i(7 downto 6)
    drv_wqueue_i_->markAsBitDriven();
    drv_wqueue_i_->__f5(0, 1);   // 453
    drv_wqueue_i_->__f5(0, 1);   // 455
    drv_wqueue_i_->__f5(4, 7);   // 459 wqueue_i(3 downto 0)
    drv_wqueue_i_->__f5(4, 7);   // 461
    drv_wqueue_i_->__f5(4, 7);   // 464
    drv_wqueue_i_->__f5(2, 3);   // 467 wqueue_i(5 downto 4)
    drv_wqueue_i_->__f5(2, 3);   // 469
    drv_wqueue_i_->__f5(2, 3);   // 471
    drv_wqueue_i_->__f5(2, 3);   // 473
    drv_re_wqueue_->__f5();      // 476
    drv_re_rqueue_->__f5();      // 477
    drv_we_a_buf_b_->__f5();     // 478
    drv_ddr_length_->__f5();     // 480
    drv_we_wqueue_->__f5();      // 487
    // a_buf_dib slices of lines 492 to 521, positions from bit 31.
    static constexpr int kDib[16][2] = {{9, 29},  {9, 27},  {28, 29}, {11, 29},
                                        {9, 9},   {10, 10}, {9, 10},  {11, 19},
                                        {20, 29}, {9, 9},   {10, 10}, {9, 10},
                                        {9, 14},  {15, 29}, {15, 22}, {23, 29}};
    // Each pair is a first and a last element, whereas commitSlice in run takes a first element
    // and a length: {9, 27} here, bits 22 to 4, goes with 9 and 19 there. A slice changed in run
    // needs its pair changed as well.
    for (int i = 0; i < 16; ++i) {
        drv_a_buf_dib_->__f5(kDib[i][0], kDib[i][1]);
        if (i == 0) drv_a_buf_dib_->markAsBitDriven();
    }
    drv_ec_ddr_addr_->__f5();    // 525
    drv_ddr_addr_->__f5(0, 18);  // 530 ddr_addr(22 downto 4)
    drv_ddr_addr_->markAsBitDriven();
    drv_ddr_addr_->__f5(19, 22);  // 532 ddr_addr(3 downto 0)
}

Work_ddr_w_queue_my_arch_P2297::~Work_ddr_w_queue_my_arch_P2297() = default;

template <bool F>
void Work_ddr_w_queue_my_arch_P2297::run() {
    Work_ddr_w_queue_my_arch* a = region_;
    Ieee_std_logic_1164* s = p1164();

    const ActivationLines<F> line(Work_ddr_w_queue_my_arch::filename, 398);
    if (!eventAndOne(a->clk)) {
        wait_.setStatus(true);
        return;
    }
    const char* a_buf_do = a->a_buf_do.value;  // bit k at position 31 - k
    const char* wqueue_o = a->wqueue_o.value;  // bit k at position 7 - k

    line(399);
    if (a->strobe.value[0] == k1) {
        const bool rst = a->rst_cycle.value[0] == k1;
        // run1 and run0 aren't opposites: a std_logic value such as 'X' makes both false. Steps
        // that test run0 then take their run-mode branch, while those that test run1 take the
        // other.
        const bool run1 = a->run.value[0] == k1;
        const bool run0 = a->run.value[0] == k0;

        // Port A address.
        line(400);
        if (rst) {
            line(401);
            // Table address and table contents are both taken from rst_cntr at the same edge, so
            // each count writes its own entry. Outside a reset cycle the address is fixed: entry
            // 12 for a channel address, entry 14 for the rest.
            std::memcpy(drv_a_buf_aa_->value, a->rst_cntr.value, 5);
        } else if (a->ld_ch_addr.value[0] == k1) {
            line(403);
            std::memcpy(drv_a_buf_aa_->value, k01100, 5);
        } else {
            line(405);
            std::memcpy(drv_a_buf_aa_->value, k01110, 5);
        }
        commitSlice<F>(drv_a_buf_aa_, held_a_buf_aa_, 4, 5);

        // Load request.
        line(407);
        // Works as a request latch, set while sel_mod is '0' and held until we_a_buf_a is seen.
        // After sel_mod goes to '1', the first strobed edge sets the enable and the second clears
        // the latch.
        if (a->sel_mod.value[0] == k0) {
            line(408);
            drv_ld_ram_addr_->value[0] = k1;
            commitSignal<F, 1>(drv_ld_ram_addr_, held_ld_ram_addr_);
        } else if (a->we_a_buf_a.value[0] == k1) {
            line(410);
            drv_ld_ram_addr_->value[0] = k0;
            commitSignal<F, 1>(drv_ld_ram_addr_, held_ld_ram_addr_);
        }

        line(412);
        drv_mem_test_dl_->value[0] = a->mem_test.value[0];
        commitSignal<F, 1>(drv_mem_test_dl_, held_mem_test_dl_);

        // Port A write enable.
        line(413);
        if (a->mem_test.value[0] == k1) {
            line(414);
            // mem_test_dl still holds mem_test from the previous strobed edge, so the enable is
            // set at just one strobed edge at the start of a test.
            drv_we_a_buf_a_->value[0] = (char)s->G1M(a->mem_test_dl.value[0]);
        } else {
            line(416);  // (not reset and rst_cycle) or ld_ch_addr or (ld_ram_addr and sel_mod)
            t_[0] = (char)s->G1M(a->reset_.value[0]);
            t_[1] = (char)s->G10(t_[0], a->rst_cycle.value[0]);
            t_[2] = (char)s->G1g(t_[1], a->ld_ch_addr.value[0]);
            t_[3] = (char)s->G10(a->ld_ram_addr.value[0], a->sel_mod.value[0]);
            drv_we_a_buf_a_->value[0] = (char)s->G1g(t_[2], t_[3]);
        }
        commitSignal<F, 1>(drv_we_a_buf_a_, held_we_a_buf_a_);

        // Port A data and the write-queue push flag.
        line(418);
        if (rst || a->mem_test.value[0] == k1) {
            line(419);
            drv_we_wqueuep_->value[0] = k0;
            commitSignal<F, 1>(drv_we_wqueuep_, held_we_wqueuep_);
            line(420);
            using S = Downto<3, 0>;
            S::set(r0_);
            literalRange<S::length>(r1_);
            // Entry n gets n in bits 20 to 17 and zeros elsewhere: a count of 00101 writes 5 times
            // 2^17, which is 655360. The low four bits of the count alone matter, so 5 and 21 give
            // the same contents. Entry 13 has a constant of its own.
            if (vecEqual<S::length>(a->rst_cntr.value + 1, r0_, k1101, r1_)) {
                line(421);
                std::memcpy(drv_a_buf_dia_->value, kEntry13, 23);
            } else {
                line(423);  // "00" & rst_cntr(3 downto 0) & seventeen '0'
                Cat(drv_a_buf_dia_->value).bits(kZeros, 2).bits(a->rst_cntr.value + 1, 4)
                    .bits(kZeros, 17);
            }
            commitSlice<F>(drv_a_buf_dia_, held_a_buf_dia_, 9, 23);
        } else if (run0) {
            // VME mode.
            line(426);
            bool push = false;
            // The flag has to read '0' before it can be set, so in this mode it is never set at
            // two strobed edges in a row.
            if (a->we_wqueuep.value[0] == k0) {
                const char* addr = a->addr.value;  // bit k at position 22 - k
                using S = Downto<1, 0>;
                S::set(r0_);
                literalRange<S::length>(r1_);
                // A block transfer pushes when we_byte(3) is written at an address ending in 11,
                // the fourth word of its group.
                push = addr[10] == k1 && vecEqual<S::length>(addr + 21, r0_, kOnes, r1_) &&
                       a->vme_blt.value[0] == k1 && a->we_byte.value[0] == k1;
                if (!push) {
                    using S = Downto<5, 4>;
                    S::set(r0_);
                    // Outside a block transfer a nonzero length field means that words are
                    // waiting, and that is enough to push. r1_ still holds the two-element range
                    // set for the comparison above and fits this one too.
                    push = vecNotEqual<S::length>(a->wqueue_i.value + 2, r0_, kZeros, r1_) &&
                           a->vme_blt.value[0] == k0;
                }
            }
            if (push) {
                line(428);
                drv_we_wqueuep_->value[0] = k1;
            } else {
                line(430);
                drv_we_wqueuep_->value[0] = k0;
            }
            commitSignal<F, 1>(drv_we_wqueuep_, held_we_wqueuep_);
            line(432);  // a_buf_dia(22 downto 0) <= page_reg & addr(11 downto 0)
            Cat(drv_a_buf_dia_->value).bits(a->page_reg.value, 11).bits(a->addr.value + 11, 12);
            commitSlice<F>(drv_a_buf_dia_, held_a_buf_dia_, 9, 23);
        } else {
            // Run mode.
            line(434);
            // If neither load condition holds, nothing is committed and a_buf_dia keeps its value.
            // A channel address lands in bits 20 to 15.
            if (a->ld_ch_addr.value[0] == k1) {
                line(435);  // "00" & ch_addr & fifteen '0'
                Cat(drv_a_buf_dia_->value).bits(kZeros, 2).bits(a->ch_addr.value, 6)
                    .bits(kZeros, 15);
                commitSlice<F>(drv_a_buf_dia_, held_a_buf_dia_, 9, 23);
            } else if (a->ld_ram_addr.value[0] == k1) {
                line(437);
                // With circular at '1' addr supplies all 23 bits; otherwise page_reg replaces bits
                // 22 to 12 and addr supplies the low twelve.
                if (a->circular.value[0] == k1) {
                    line(438);
                    std::memcpy(drv_a_buf_dia_->value, a->addr.value, 23);
                } else {
                    line(440);  // page_reg & addr(11 downto 0)
                    Cat(drv_a_buf_dia_->value).bits(a->page_reg.value, 11)
                        .bits(a->addr.value + 11, 12);
                }
                commitSlice<F>(drv_a_buf_dia_, held_a_buf_dia_, 9, 23);
            }
            line(443);  // the read-out of a FIFO half reached its fourth word
            using S = Downto<1, 0>;
            S::set(r0_);
            literalRange<S::length>(r1_);
            // An event write can hold rp at 11 for a second strobed edge. The test of we_wqueuep
            // keeps the same group from being pushed twice.
            if (vecEqual<S::length>(a->rp.value + 2, r0_, kOnes, r1_) &&
                a->we_wqueuep.value[0] == k0) {
                line(444);
                drv_we_wqueuep_->value[0] = k1;
            } else {
                line(446);
                drv_we_wqueuep_->value[0] = k0;
            }
            commitSignal<F, 1>(drv_we_wqueuep_, held_we_wqueuep_);
        }

        line(449);
        drv_we_vme_evt_dl_->value[0] = a->we_vme_evt.value[0];
        commitSignal<F, 1>(drv_we_vme_evt_dl_, held_we_vme_evt_dl_);

        // Entry flags.
        line(450);
        if (run0) {
            line(451);
            std::memcpy(drv_wqueue_i_->value, kZeros, 2);
        } else if (a->rp.value[0] == k0) {
            line(453);  // g_flag(5 downto 4)
            std::memcpy(drv_wqueue_i_->value, a->g_flag.value, 2);
        } else {
            line(455);  // '0' & e_end
            Cat(drv_wqueue_i_->value).bit(k0).bit(a->e_end.value[0]);
        }
        commitSlice<F>(drv_wqueue_i_, held_wqueue_i_, 0, 2);

        // Entry number.
        line(457);
        if (run1) {
            line(458);
            // Event words go to entry 13, and skip sends hit words there too. Outside run mode the
            // number is 14, the entry that port A loads from the VME address.
            if (a->skip.value[0] == k1 || a->rp.value[0] == k1) {
                line(459);
                std::memcpy(drv_wqueue_i_->value, k1101, 4);
            } else {
                line(461);  // g_flag(3 downto 0)
                std::memcpy(drv_wqueue_i_->value, a->g_flag.value + 2, 4);
            }
        } else {
            line(464);
            std::memcpy(drv_wqueue_i_->value, k1110, 4);
        }
        commitSlice<F>(drv_wqueue_i_, held_wqueue_i_, 4, 4);

        // Length field.
        line(466);
        using S = Downto<5, 4>;
        S::set(r0_);
        literalRange<S::length>(r1_);
        // The field means words less one. A group read out in run mode has four words, hence 11.
        if (a->mem_test.value[0] == k1 || run1) {
            line(467);
            std::memcpy(drv_wqueue_i_->value, kOnes, 2);
            // The order of these tests matters. A single VME word raises the field to 01; the next
            // strobed edge sets the push flag and the last branch brings the field back to 00,
            // which stands for one word. In a block, three counted words give 11 and the fourth
            // sets the push flag. Clearing comes ahead of counting, so the enable of that fourth
            // word isn't counted into the next entry.
            commitSlice<F>(drv_wqueue_i_, held_wqueue_i_, 2, 2);
        } else if (a->we_wqueuep.value[0] == k1) {
            line(469);
            std::memcpy(drv_wqueue_i_->value, kZeros, 2);
            commitSlice<F>(drv_wqueue_i_, held_wqueue_i_, 2, 2);
        } else if (a->we_vme_evt.value[0] == k1) {
            line(471);  // wqueue_i(5 downto 4) + 1
            plusOneInto<S::length>(drv_wqueue_i_->value, r2_, a->wqueue_i.value + 2, r0_);
            commitSlice<F>(drv_wqueue_i_, held_wqueue_i_, 2, 2);
        } else if (vecNotEqual<S::length>(a->wqueue_i.value + 2, r0_, kZeros, r1_) &&
                   a->vme_blt.value[0] == k0) {
            line(473);  // wqueue_i(5 downto 4) - 1
            minusOneInto<S::length>(drv_wqueue_i_->value, r2_, a->wqueue_i.value + 2, r0_);
            commitSlice<F>(drv_wqueue_i_, held_wqueue_i_, 2, 2);
        }
    }

    // From here on at every rising edge, whatever strobe holds.
    const bool rst = a->rst_cycle.value[0] == k1;
    // The first three terms are common to lines 476 to 478.
    line(476);  // re_wqueue <= not n_strobe and not rst_cycle and ddr_gnt and not ddr_read_i
    // strobe takes the value of n_strobe at this same edge, so the three strobes gated with its
    // inverse are up while strobe is '0'. we_wqueue further down uses n_strobe itself and is up
    // together with strobe.
    t_[0] = (char)s->G1M(a->n_strobe.value[0]);
    t_[1] = (char)s->G1M(a->rst_cycle.value[0]);
    t_[2] = (char)s->G10(t_[0], t_[1]);
    // t_[2] and t_[3] are read again for the next two outputs, so nothing in between may overwrite
    // them.
    t_[2] = (char)s->G10(t_[2], a->ddr_gnt.value[0]);
    t_[3] = (char)s->G1M(a->ddr_read_i.value[0]);
    drv_re_wqueue_->value[0] = (char)s->G10(t_[2], t_[3]);
    commitSignal<F, 1>(drv_re_wqueue_, held_re_wqueue_);
    line(477);  // re_rqueue <= not n_strobe and not rst_cycle and ddr_gnt and a_buf_ab(5)
    drv_re_rqueue_->value[0] = (char)s->G10(t_[2], a->a_buf_ab.value[3]);
    commitSignal<F, 1>(drv_re_rqueue_, held_re_rqueue_);
    line(478);  // ... and ddr_gnt and (not mem_test or not ddr_read_i)
    t_[4] = (char)s->G1M(a->mem_test.value[0]);
    t_[4] = (char)s->G1g(t_[4], t_[3]);
    drv_we_a_buf_b_->value[0] = (char)s->G10(t_[2], t_[4]);
    commitSignal<F, 1>(drv_we_a_buf_b_, held_we_a_buf_b_);

    // DDR length.
    line(479);
    if (rst) {
        line(480);
        std::memcpy(drv_ddr_length_->value, kOnes, len::ddr_length);
    } else if (a->ddr_read_i.value[0] == k0) {
        line(482);  // "00" & wqueue_o(5 downto 4)
        Cat(drv_ddr_length_->value).bits(kZeros, 2).bits(wqueue_o + 2, 2);
    } else {
        line(484);  // not a_buf_do(3 downto 0), element by element
        // Inverting the low four address bits gives the distance to the end of a block of 16:
        // offset 5, or 0101, gives 1010, which is 10 and covers offsets 5 to 15 as words less one.
        for (int k = 0; k < 4; ++k)
            drv_ddr_length_->value[k] = static_cast<char>(s->G1M(a_buf_do[28 + k]));
    }
    commitPort<F, len::ddr_length>(drv_ddr_length_, held_ddr_length_);

    // Queue write.
    line(486);
    if (a->mem_test.value[0] == k0) {
        line(487);
        drv_we_wqueue_->value[0] = (char)s->G10(a->n_strobe.value[0], a->we_wqueuep.value[0]);
    } else {
        line(489);  // tst_addr(1) and tst_addr(0) and we_vme_evt and n_strobe
        // In a memory test one entry is queued for four test words, at the address ending in 11.
        t_[4] = (char)s->G10(a->tst_addr.value[30], a->tst_addr.value[31]);
        t_[5] = (char)s->G10(t_[4], a->we_vme_evt.value[0]);
        drv_we_wqueue_->value[0] = (char)s->G10(t_[5], a->n_strobe.value[0]);
    }
    commitSignal<F, 1>(drv_we_wqueue_, held_we_wqueue_);

    // Next pointer of the selected entry, into a_buf_dib(22 downto 2).
    char* dib = drv_a_buf_dib_->value;
    line(491);
    if (a->mem_test.value[0] == k1) {
        line(492);  // a_buf_dib(22 downto 2) <= a_buf_do(22 downto 2) + 1
        using S = Downto<22, 2>;
        S::set(r0_);
        // Bit 2 is the lowest bit counted, so one step moves the address by 4, one group of words.
        // Bits 1 and 0 are not assigned in this process.
        plusOneInto<S::length>(dib, r1_, a_buf_do + 9, r0_);
        commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 9, 21);
    } else if (a->vme_read.value[0] == k1) {
        line(494);  // a_buf_dib(22 downto 4) <= a_buf_do(22 downto 4) + 1
        using S = Downto<22, 4>;
        S::set(r0_);
        // A read moves on to the next multiple of 16 wherever it started, in keeping with the read
        // length above: 36 becomes 48.
        plusOneInto<S::length>(dib, r1_, a_buf_do + 9, r0_);
        commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 9, 19);
        line(495);
        std::memcpy(dib, kZeros, 2);
        commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 28, 2);
    } else {
        using S = Downto<3, 0>;
        S::set(r0_);
        literalRange<S::length>(r1_);
        if (vecEqual<S::length>(wqueue_o + 4, r0_, k1101, r1_)) {
            // Entry 13: events.
            line(497);
            bool wrapped;
            // Bit 6 is the end mark. Without it the pointer moves by 4; with it the rest of the
            // 4096-word page is given up, so 0x201234 becomes 0x202000.
            if (wqueue_o[1] == k0) {
                line(498);  // a_buf_dib(20 downto 2) <= a_buf_do(20 downto 2) + 1
                using S = Downto<20, 2>;
                S::set(r0_);
                plusOneInto<S::length>(dib, r1_, a_buf_do + 11, r0_);
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 11, 19);
                line(499);
                literalRange<S::length>(r2_);
                // Looks at the pointer before the increment: all ones there means that the sum
                // just committed has wrapped to zero.
                wrapped = vecEqual<S::length>(a_buf_do + 11, r0_, kOnes, r2_);
            } else {
                line(506);  // a_buf_dib(20 downto 12) <= a_buf_do(20 downto 12) + 1
                using S = Downto<20, 12>;
                S::set(r0_);
                plusOneInto<S::length>(dib, r1_, a_buf_do + 11, r0_);
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 11, 9);
                line(507);
                std::memcpy(dib, kZeros, 10);
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 20, 10);
                line(508);
                literalRange<S::length>(r2_);
                wrapped = vecEqual<S::length>(a_buf_do + 11, r0_, kOnes, r2_);
            }
            // The page bits 22 and 21 step 01, 10, 11, 01 when the field wraps.
            const int base = wqueue_o[1] == k0 ? 500 : 509;
            if (wrapped) {
                line(base);  // a_buf_dib(22) <= a_buf_do(22) xor a_buf_do(21)
                // Page 00 maps to itself, since both inputs are '0', so a pointer in one of the
                // other three pages cannot step into it. Both one-element results use dib[0], so
                // the first must be committed before the second is stored.
                dib[0] = (char)s->G1y(a_buf_do[9], a_buf_do[10]);
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 9, 1);
                line(base + 1);  // a_buf_dib(21) <= a_buf_do(22)
                dib[0] = a_buf_do[9];
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 10, 1);
            } else {
                line(base + 3);  // a_buf_dib(22 downto 21) <= a_buf_do(22 downto 21)
                std::memcpy(dib, a_buf_do + 9, 2);
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 9, 2);
            }
        } else {
            // Hit sources and VME entry 14.
            line(516);  // a_buf_dib(22 downto 17) <= a_buf_do(22 downto 17)
            // Bits 22 to 17 are carried over unchanged, so the pointer wraps within its own 131072
            // words and cannot run into the range of the next entry.
            std::memcpy(dib, a_buf_do + 9, 6);
            commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 9, 6);
            line(517);
            // Here an end mark skips to the next multiple of 512: 0x0A0234 becomes 0x0A0400.
            if (wqueue_o[1] == k0) {
                line(518);  // a_buf_dib(16 downto 2) <= a_buf_do(16 downto 2) + 1
                using S = Downto<16, 2>;
                S::set(r0_);
                plusOneInto<S::length>(dib, r1_, a_buf_do + 15, r0_);
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 15, 15);
            } else {
                line(520);  // a_buf_dib(16 downto 9) <= a_buf_do(16 downto 9) + 1
                using S = Downto<16, 9>;
                S::set(r0_);
                plusOneInto<S::length>(dib, r1_, a_buf_do + 15, r0_);
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 15, 8);
                line(521);
                std::memcpy(dib, kZeros, 7);
                commitSlice<F>(drv_a_buf_dib_, held_a_buf_dib_, 23, 7);
            }
        }
    }

    line(524);
    if (a->mem_test.value[0] == k0) {
        line(525);
        drv_ec_ddr_addr_->value[0] = k1;
        commitSignal<F, 1>(drv_ec_ddr_addr_, held_ec_ddr_addr_);
    } else if (a->ddr_gnt.value[0] == k1) {
        line(527);
        drv_ec_ddr_addr_->value[0] = a->ddr_read_i.value[0];
        commitSignal<F, 1>(drv_ec_ddr_addr_, held_ec_ddr_addr_);
    }

    // DDR address.
    line(529);
    // Tests the enable as it stood before this edge, so a change takes effect one clk edge later.
    // The low four bits below are loaded without this condition.
    if (a->ec_ddr_addr.value[0] == k1) {
        line(530);  // ddr_addr(22 downto 4) <= a_buf_do(22 downto 4)
        std::memcpy(drv_ddr_addr_->value, a_buf_do + 9, 19);
        commitSlice<F>(drv_ddr_addr_, held_ddr_addr_, 0, 19);
    }
    line(532);  // ddr_addr(3 downto 0) <= a_buf_do(3 downto 0)
    std::memcpy(drv_ddr_addr_->value, a_buf_do + 28, 4);
    commitSlice<F>(drv_ddr_addr_, held_ddr_addr_, 19, 4);

    wait_.setStatus(true);
}

void Work_ddr_w_queue_my_arch_P2297::execute() {
    runActivation(this);
}
