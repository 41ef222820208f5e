// ddr_w_queue ":187": hit and event input.
#include "work/my_arch/proc_util.h"

using namespace wq;

// Runs one clocked VHDL process that sequences the reset, arbitrates four hit sources, counts hit
// and event bytes, and prepares the data of two memory ports and the write enable of port B. The
// constructor makes one driver per target signal and registers the elements its assignments cover;
// execute hands the object to runActivation, and run holds the process body. At a rising clk edge
// run copies n_strobe to strobe, and the rest goes ahead when strobe is '1'. Conditions and
// operands come from the signals in region_ and results go into the drivers, so one step sees
// another's result at a later edge.
Work_ddr_w_queue_my_arch_P1125::Work_ddr_w_queue_my_arch_P1125(const char* label,
                                                               Work_ddr_w_queue_my_arch* region)
    : Tarn__s7(Work_ddr_w_queue_my_arch::filename, label, region), region_(region) {
    r0_ = TarnMemPool::getTarnConstraints(1);
    r1_ = TarnMemPool::getTarnConstraints(1);
    r2_ = TarnMemPool::getTarnConstraints(1);
    result_ = nullptr;
    result2_ = nullptr;
    std::memset(t_, 0, sizeof t_);
    Work_ddr_w_queue_my_arch* a = region_;
    a->clk.registerAttrib(2);
    wait_.initialize(this);
    a->clk.__f4(&wait_);
    a->clk.wakeOnlyOn(&wait_, tarnValueSet(k1));  // a falling edge does nothing
    drv_strobe_ = new Tarn__s2(this, &a->strobe, nullptr);
    drv_rst_cntr_ = new Tarn__s2(this, &a->rst_cntr, nullptr);
    drv_rst_cycle_ = new Tarn__s2(this, &a->rst_cycle, nullptr);
    drv_idle_dl_ = new Tarn__s2(this, &a->idle_dl, nullptr);
    drv_we_hit_ = new Tarn__s2(this, &a->we_hit, nullptr);
    drv_hit_cntr_ = new Tarn__s2(this, &a->hit_cntr, nullptr);
    drv_src_sel_ = new Tarn__s2(this, &a->src_sel, nullptr);
    drv_hit_gnt_ = new Tarn__s2(this, &a->hit_gnt, nullptr);
    drv_idle_ = new Tarn__s2(this, &a->idle, nullptr);
    drv_fifo_dia_ = new Tarn__s2(this, &a->fifo_dia, nullptr);
    drv_group_flag_ = new Tarn__s2(this, &a->group_flag, nullptr);
    drv_event_end_ = new Tarn__s2(this, &a->event_end, nullptr);
    drv_evt_cntr_ = new Tarn__s2(this, &a->evt_cntr, nullptr);
    drv_we_vme_evt_ = new Tarn__s2(this, &a->we_vme_evt, nullptr);
    drv_fifo_dib_ = new Tarn__s2(this, &a->fifo_dib, nullptr);

    // One registration per assignment statement, in source order.
    drv_strobe_->__f5();                          // 190
    drv_rst_cntr_->__f5();                        // 193
    drv_rst_cycle_->__f5();                       // 198
    drv_idle_dl_->__f5();                         // 202
    drv_we_hit_->__f5();                          // 203
    // The two numbers are the first and last element counted from the left, so bit 3 of the
    // five-element hit_cntr is element 1. Element 0, which is bit 4, belongs to the second
    // registration alone, because the clearing statement leaves it untouched.
    drv_hit_cntr_->__f5(1, 4);                    // 205 hit_cntr(3 downto 0)
    drv_hit_cntr_->markAsBitDriven();
    drv_hit_cntr_->__f5(0, 4);                    // 207
    drv_src_sel_->__f5();                         // 210
    drv_hit_gnt_->__f5();                         // 211
    drv_idle_->__f5();                            // 230
    drv_fifo_dia_->__f5(1, 8);                    // 237 fifo_dia(7 downto 0)
    drv_fifo_dia_->markAsBitDriven();
    drv_group_flag_->__f5(0, 1);                  // 238 group_flag(5 downto 4)
    drv_group_flag_->markAsBitDriven();
    drv_fifo_dia_->__f5(1, 8);                    // 239
    drv_group_flag_->__f5(0, 1);                  // 240
    drv_fifo_dia_->__f5(1, 8);                    // 241
    drv_group_flag_->__f5(0, 1);                  // 242
    drv_fifo_dia_->__f5(1, 8);                    // 243
    drv_group_flag_->__f5(0, 1);                  // 244
    drv_group_flag_->__f5(2, 5);                  // 246 group_flag(3 downto 0)
    drv_event_end_->__f5();                       // 248
    drv_evt_cntr_->__f5();                        // 251
    drv_evt_cntr_->markAsBitDriven();
    drv_we_vme_evt_->__f5();                      // 258
    drv_fifo_dib_->__f5(4, 35);                   // 274 fifo_dib(31 downto 0)
    drv_fifo_dib_->markAsBitDriven();
    drv_fifo_dib_->__f5(4, 11);                   // 277 (31 downto 24)
    drv_fifo_dib_->__f5(12, 19);                  // 280 (23 downto 16)
    drv_fifo_dib_->__f5(20, 27);                  // 283 (15 downto 8)
    drv_fifo_dib_->__f5(28, 35);                  // 286 (7 downto 0)
    drv_fifo_dib_->__f5(0, 3);                    // 290 (35 downto 32)
    drv_fifo_dib_->__f5(0, 3);                    // 292
    drv_fifo_dib_->__f5(0, 3);                    // 294
    drv_fifo_dib_->__f5(4, 11);                   // 298
    drv_fifo_dib_->__f5(12, 19);                  // 299
    drv_fifo_dib_->__f5(20, 27);                  // 300
    drv_fifo_dib_->__f5(28, 35);                  // 301
    drv_fifo_dib_->__f5(0, 3);                    // 303
}

Work_ddr_w_queue_my_arch_P1125::~Work_ddr_w_queue_my_arch_P1125() = default;

namespace {
// A four-element source select: two constant elements, then two elements of hit_addr.
inline void pair(char* dst, const char* head, const char* addr) {
    std::memcpy(dst, head, 2);
    std::memcpy(dst + 2, addr, 2);
}
}  // namespace

// Slice results are built at the start of a driver's value buffer, and the offset given to
// commitSlice says where in the signal they belong, so a buffer must be committed before it is
// filled again. r0_, r1_ and t_ are scratch shared by the steps; each step has to set those it
// passes on.
template <bool F>
void Work_ddr_w_queue_my_arch_P1125::run() {
    Work_ddr_w_queue_my_arch* a = region_;
    Ieee_std_logic_1164* s = p1164();

    const ActivationLines<F> line(Work_ddr_w_queue_my_arch::filename, 189);
    if (!eventAndOne(a->clk)) {
        // Each way out of run sets the status of wait_ first, and a new early return has to do the
        // same.
        wait_.setStatus(true);
        return;
    }
    line(190);  // strobe <= n_strobe
    // This copy has to stand ahead of the strobe test: below it, a strobe of '0' could not return
    // to '1'.
    drv_strobe_->value[0] = a->n_strobe.value[0];
    commitSignal<F, 1>(drv_strobe_, held_strobe_);

    line(191);
    // Reads the signal and not the driver filled just above, so the decision rests on the n_strobe
    // of the previous rising edge.
    if (a->strobe.value[0] != k1) {
        wait_.setStatus(true);
        return;
    }

    // Reset counter.
    line(192);
    // Counting needs reset_ released and rst_cycle still '1'. Work_ddr_w_queue_my_arch_P2297 uses
    // the count as table address and table contents during that time.
    if (a->reset_.value[0] == k1 || a->rst_cycle.value[0] == k0) {
        line(193);
        std::memcpy(drv_rst_cntr_->value, kZeros, len::rst_cntr);
        commitSignal<F, len::rst_cntr>(drv_rst_cntr_, held_rst_cntr_);
    } else {
        line(195);  // rst_cntr <= rst_cntr + 1
        plusOneInto<len::rst_cntr>(drv_rst_cntr_->value, r0_, a->rst_cntr.value,
                                   a->rst_cntr.range());
        commitSignal<F, len::rst_cntr>(drv_rst_cntr_, held_rst_cntr_);
    }

    // Reset flag.
    line(197);
    // The flag outlasts reset_ until rst_cntr reads 11101, which is 29. Counting from 0, the
    // thirtieth strobed edge after the release sees 29 and clears the flag while the counter moves
    // on to 30; the edge after that finds rst_cycle at '0' and clears the counter.
    if (a->reset_.value[0] == k1) {
        line(198);
        drv_rst_cycle_->value[0] = k1;
        commitSignal<F, 1>(drv_rst_cycle_, held_rst_cycle_);
    } else {
        literalRange<len::rst_cntr>(r0_);
        if (vecEqual<len::rst_cntr>(a->rst_cntr.value, a->rst_cntr.range(), k11101, r0_)) {
            line(200);
            drv_rst_cycle_->value[0] = k0;
            commitSignal<F, 1>(drv_rst_cycle_, held_rst_cycle_);
        }
    }

    line(202);  // idle_dl <= idle or rst_cycle
    // idle_dl and we_hit delay idle by two steps: when idle falls at strobed edge n, idle_dl falls
    // at n+1 and we_hit rises at n+2, so hit_cntr first counts at n+3. The we_hit step must go on
    // reading the signal idle_dl, or one step of the delay is lost.
    drv_idle_dl_->value[0] = (char)s->G1g(a->idle.value[0], a->rst_cycle.value[0]);
    commitSignal<F, 1>(drv_idle_dl_, held_idle_dl_);
    line(203);  // we_hit <= not idle_dl and not rst_cycle
    t_[0] = (char)s->G1M(a->idle_dl.value[0]);
    t_[1] = (char)s->G1M(a->rst_cycle.value[0]);
    // rst_cycle enters here as well as through idle_dl, so we_hit drops one strobed edge sooner
    // when a reset cycle begins.
    drv_we_hit_->value[0] = (char)s->G10(t_[0], t_[1]);
    commitSignal<F, 1>(drv_we_hit_, held_we_hit_);

    // Burst counter.
    line(204);
    // Clears the low four bits alone. Bit 4 survives between bursts, and
    // Work_ddr_w_queue_my_arch_P1310 compares it with hit_b4 to notice a completed group of
    // sixteen bytes.
    if (a->we_hit.value[0] == k0) {
        line(205);  // hit_cntr(3 downto 0) <= "0000"
        std::memcpy(drv_hit_cntr_->value, kZeros, 4);
        commitSlice<F>(drv_hit_cntr_, held_hit_cntr_, 1, 4);
    } else {
        line(207);  // hit_cntr <= hit_cntr + 1
        using S = Downto<4, 0>;
        S::set(r0_);
        // Adds over all five bits so that the sixteenth byte carries into bit 4, as in 01111 to
        // 10000. A burst cut short loses its low bits to the clear above and leaves bit 4 as it
        // was.
        plusOneInto<S::length>(drv_hit_cntr_->value, r1_, a->hit_cntr.value, r0_);
        commitSlice<F>(drv_hit_cntr_, held_hit_cntr_, 0, 5);
    }

    // Arbiter of the four hit sources.
    const char* hit_rqst = a->hit_rqst.value;
    line(209);
    // Outside a reset cycle a source is chosen while idle is '1', with bit 3 of hit_rqst (element
    // 0) tested first and bit 0 last. While idle is '0', src_sel keeps its value.
    if (a->rst_cycle.value[0] == k1) {
        line(210);
        std::memcpy(drv_src_sel_->value, kZeros, len::src_sel);
        commitSignal<F, len::src_sel>(drv_src_sel_, held_src_sel_);
        line(211);
        std::memcpy(drv_hit_gnt_->value, kZeros, len::hit_gnt);
        commitPort<F, len::hit_gnt>(drv_hit_gnt_, held_hit_gnt_);
    } else if (a->idle.value[0] == k1) {
        line(213);
        if (hit_rqst[0] == k1) {
            line(214);
            std::memcpy(drv_src_sel_->value, k1100, len::src_sel);
            commitSignal<F, len::src_sel>(drv_src_sel_, held_src_sel_);
            line(215);
            std::memcpy(drv_hit_gnt_->value, k1000, len::hit_gnt);
            commitPort<F, len::hit_gnt>(drv_hit_gnt_, held_hit_gnt_);
        } else if (hit_rqst[1] == k1) {
            line(217);  // src_sel <= "10" & hit_addr(5 downto 4)
            // Requester 2 supplies the low half of src_sel from its own pair in hit_addr: with
            // bits 5 and 4 at 01, src_sel becomes 1001.
            pair(drv_src_sel_->value, k10, a->hit_addr.value);
            commitSignal<F, len::src_sel>(drv_src_sel_, held_src_sel_);
            line(218);
            std::memcpy(drv_hit_gnt_->value, k0100, len::hit_gnt);
            commitPort<F, len::hit_gnt>(drv_hit_gnt_, held_hit_gnt_);
        } else if (hit_rqst[2] == k1) {
            line(220);  // src_sel <= "01" & hit_addr(3 downto 2)
            pair(drv_src_sel_->value, k01, a->hit_addr.value + 2);
            commitSignal<F, len::src_sel>(drv_src_sel_, held_src_sel_);
            line(221);
            std::memcpy(drv_hit_gnt_->value, k0010, len::hit_gnt);
            commitPort<F, len::hit_gnt>(drv_hit_gnt_, held_hit_gnt_);
        } else {
            line(223);  // src_sel <= "00" & hit_addr(1 downto 0)
            pair(drv_src_sel_->value, kZeros, a->hit_addr.value + 4);
            commitSignal<F, len::src_sel>(drv_src_sel_, held_src_sel_);
            line(224);  // hit_gnt <= "000" & hit_rqst(0)
            std::memcpy(drv_hit_gnt_->value, kZeros, 3);
            // This branch also runs when nothing is requested. Copying the request bit then gives
            // a grant of 0000 instead of a false grant to source 0.
            drv_hit_gnt_->value[3] = hit_rqst[3];
            commitPort<F, len::hit_gnt>(drv_hit_gnt_, held_hit_gnt_);
        }
    } else {
        using S = Downto<3, 0>;
        S::set(r0_);
        literalRange<S::length>(r1_);
        if (vecEqual<S::length>(a->hit_cntr.value + 1, r0_, k1101, r1_)) {
            line(227);
            std::memcpy(drv_hit_gnt_->value, kZeros, len::hit_gnt);
            commitPort<F, len::hit_gnt>(drv_hit_gnt_, held_hit_gnt_);
        }
    }

    // Idle flag.
    line(229);
    if (a->rst_cycle.value[0] == k1) {
        line(230);
        drv_idle_->value[0] = k1;
        commitSignal<F, 1>(drv_idle_, held_idle_);
    } else {
        // The burst ends at count 13 because idle takes two more strobed edges to reach we_hit.
        // The edge that sees 13 sets idle and counts to 14, the next sees 14 and sets idle_dl, and
        // the one after sees 15, clears we_hit and carries into bit 4. That makes sixteen counts,
        // so the constant and the delay have to change together.
        bool endOfBurst = a->run.value[0] == k0;
        if (!endOfBurst) {
            using S = Downto<3, 0>;
            S::set(r0_);
            literalRange<S::length>(r1_);
            endOfBurst = vecEqual<S::length>(a->hit_cntr.value + 1, r0_, k1101, r1_);
        }
        // The end of a burst is tested before pending requests, so idle stays '1' for at least one
        // strobed edge, in which the arbiter can choose again. With neither an end nor a request
        // the flag holds.
        if (endOfBurst) {
            line(232);
            drv_idle_->value[0] = k1;
            commitSignal<F, 1>(drv_idle_, held_idle_);
        } else {
            literalRange<len::hit_rqst>(r1_);
            if (vecNotEqual<len::hit_rqst>(hit_rqst, a->hit_rqst.range(), kZeros, r1_)) {
                line(234);
                drv_idle_->value[0] = k0;
                commitSignal<F, 1>(drv_idle_, held_idle_);
            }
        }
    }

    // Hit byte of the selected source to port A, its ninth bit and end flag to the flags.
    line(236);  // case src_sel(3 downto 2)
    {
        const char* sel = a->src_sel.value;
        const char* hd = a->hit_data.value;
        const char* he = a->hit_end.value;
        int dataPos, flagPos, endPos, dataLine;
        // Source k owns nine bits from bit 9k of hit_data. Bit 35 is element 0, so its byte starts
        // at element 28 - 9k: 28, 19, 10, 1. TARNMEMCMP counts as true on a match, the reverse of
        // memcmp. The last branch takes 11 and any value not matched before it.
        if (TARNMEMCMP(sel, kZeros, 2)) {
            dataPos = 28, flagPos = 27, endPos = 3, dataLine = 237;  // bits 7..0, 8
        } else if (TARNMEMCMP(sel, k01, 2)) {
            dataPos = 19, flagPos = 18, endPos = 2, dataLine = 239;  // bits 16..9, 17
        } else if (TARNMEMCMP(sel, k10, 2)) {
            dataPos = 10, flagPos = 9, endPos = 1, dataLine = 241;   // bits 25..18, 26
        } else {
            dataPos = 1, flagPos = 0, endPos = 0, dataLine = 243;    // bits 34..27, 35
        }
        line(dataLine);  // fifo_dia(7 downto 0) <= hit_data(9k+7 downto 9k)
        std::memcpy(drv_fifo_dia_->value, hd + dataPos, 8);
        commitSlice<F>(drv_fifo_dia_, held_fifo_dia_, 1, 8);
        line(dataLine + 1);  // group_flag(5 downto 4) <= hit_data(9k+8) & hit_end(k)
        drv_group_flag_->value[0] = hd[flagPos];
        drv_group_flag_->value[1] = he[endPos];
        commitSlice<F>(drv_group_flag_, held_group_flag_, 0, 2);
    }
    line(246);  // group_flag(3 downto 0) <= src_sel
    // Reuses the buffer elements that held the two flag bits, which is why those were committed
    // first.
    std::memcpy(drv_group_flag_->value, a->src_sel.value, 4);
    commitSlice<F>(drv_group_flag_, held_group_flag_, 2, 4);

    line(247);
    if (a->evt_we.value[0] == k1) {
        line(248);
        // Sampled together with evt_we, so the end mark holds its value between bytes.
        drv_event_end_->value[0] = a->evt_end.value[0];
        commitSignal<F, 1>(drv_event_end_, held_event_end_);
    }

    // Event byte counter.
    line(250);
    // A reset cycle clears bit 4 too, whereas a gap in evt_we clears just the low four bits. After
    // five bytes 00101 falls back to 00000; the sixteenth byte takes 01111 to 10000, and the
    // change in bit 4 stays.
    if (a->rst_cycle.value[0] == k1) {
        line(251);
        std::memcpy(drv_evt_cntr_->value, kZeros, len::evt_cntr);
        commitSignal<F, len::evt_cntr>(drv_evt_cntr_, held_evt_cntr_);
    } else if (a->evt_we.value[0] == k0) {
        line(253);  // evt_cntr(3 downto 0) <= "0000"
        std::memcpy(drv_evt_cntr_->value, kZeros, 4);
        commitSlice<F>(drv_evt_cntr_, held_evt_cntr_, 1, 4);
    } else {
        line(255);  // evt_cntr <= evt_cntr + 1
        plusOneInto<len::evt_cntr>(drv_evt_cntr_->value, r0_, a->evt_cntr.value,
                                   a->evt_cntr.range());
        commitSignal<F, len::evt_cntr>(drv_evt_cntr_, held_evt_cntr_);
    }

    // Port B write enable.
    const char* we_byte = a->we_byte.value;
    line(257);
    if (a->rst_cycle.value[0] == k1) {
        line(258);
        drv_we_vme_evt_->value[0] = k0;
        commitSignal<F, 1>(drv_we_vme_evt_, held_we_vme_evt_);
    } else if (a->run.value[0] == k0) {
        line(260);
        if (a->mem_test.value[0] == k1) {
            line(261);
            drv_we_vme_evt_->value[0] = a->ec_lfsr.value[0];
            commitSignal<F, 1>(drv_we_vme_evt_, held_we_vme_evt_);
        } else {
            // addr(12) = '1' and (we_byte(3) = '1' or (we_byte /= "0000" and vme_blt = '0'))
            bool wr = a->addr.value[10] == k1;
            if (wr) {
                // With vme_blt at '1' we_byte(3) alone decides, so a block transfer raises the
                // enable on the write of that byte; with vme_blt at '0' any byte will do.
                wr = we_byte[0] == k1;
                if (!wr) {
                    literalRange<len::we_byte>(r0_);
                    wr = vecNotEqual<len::we_byte>(we_byte, a->we_byte.range(), kZeros, r0_) &&
                         a->vme_blt.value[0] == k0;
                }
            }
            if (wr) {
                line(263);
                drv_we_vme_evt_->value[0] = k1;
                commitSignal<F, 1>(drv_we_vme_evt_, held_we_vme_evt_);
            } else {
                line(265);
                drv_we_vme_evt_->value[0] = k0;
                commitSignal<F, 1>(drv_we_vme_evt_, held_we_vme_evt_);
            }
        }
    } else {
        using S = Downto<1, 0>;
        S::set(r0_);
        literalRange<S::length>(r1_);
        // Run mode writes one word for four event bytes. At a count ending in 11 the fourth byte
        // goes into fifo_dib, and at the same edge Work_ddr_w_queue_my_arch_P1310 puts the write
        // address into fifo_ab, so data, address and enable change together.
        if (vecEqual<S::length>(a->evt_cntr.value + 3, r0_, kOnes, r1_)) {
            line(268);
            drv_we_vme_evt_->value[0] = k1;
            commitSignal<F, 1>(drv_we_vme_evt_, held_we_vme_evt_);
        } else {
            line(270);
            drv_we_vme_evt_->value[0] = k0;
            commitSignal<F, 1>(drv_we_vme_evt_, held_we_vme_evt_);
        }
    }

    // Port B data.
    line(272);
    if (a->run.value[0] == k0) {
        line(273);
        if (a->mem_test.value[0] == k1) {
            line(274);  // fifo_dib(31 downto 0) <= lfsr
            std::memcpy(drv_fifo_dib_->value, a->lfsr.value, 32);
            commitSlice<F>(drv_fifo_dib_, held_fifo_dib_, 4, 32);
        } else if (a->addr.value[10] == k1) {
            // Byte lane k of w_data where we_byte(k) = '1'; lane 0 is bits 31..24.
            static constexpr int kIfLine[4] = {276, 279, 282, 285};
            for (int k = 0; k < 4; ++k) {
                line(kIfLine[k]);
                // Lanes whose enable isn't '1' get no commit and keep their byte, so a word can be
                // built up over several writes. For k = 1 the test reads we_byte(1) and elements 8
                // to 15 of w_data go to elements 12 to 19.
                if (we_byte[3 - k] == k1) {
                    line(kIfLine[k] + 1);
                    std::memcpy(drv_fifo_dib_->value, a->w_data.value + 8 * k, 8);
                    commitSlice<F>(drv_fifo_dib_, held_fifo_dib_, 4 + 8 * k, 8);
                }
            }
        }
        line(289);
        if (a->mem_test.value[0] == k1) {
            line(290);
            std::memcpy(drv_fifo_dib_->value, kZeros, 4);
            commitSlice<F>(drv_fifo_dib_, held_fifo_dib_, 0, 4);
        } else if (a->sel_mod.value[0] == k0 || a->we_vme_evt.value[0] == k1) {
            line(292);
            std::memcpy(drv_fifo_dib_->value, kOnes, 4);
            commitSlice<F>(drv_fifo_dib_, held_fifo_dib_, 0, 4);
        } else {
            line(294);  // fifo_dib(35 downto 32) <= fifo_dib(35 downto 32) and not we_byte
            for (int k = 0; k < 4; ++k)  // element by element, both four long
                drv_fifo_dib_->value[k] =
                    static_cast<char>(s->G10(a->fifo_dib.value[k], static_cast<char>(s->G1M(we_byte[k]))));
            commitSlice<F>(drv_fifo_dib_, held_fifo_dib_, 0, 4);
        }
    } else {
        line(297);  // case sel_evt_byte: the event byte goes to the selected lane
        const char* sel = a->sel_evt_byte.value;
        int lane = TARNMEMCMP(sel, kZeros, 2) ? 0 : TARNMEMCMP(sel, k01, 2) ? 1
                 : TARNMEMCMP(sel, k10, 2)    ? 2 : 3;
        // evt_we isn't tested here. Between event bursts the low count bits rest at 0, so the same
        // lane is overwritten until a byte is counted.
        line(298 + lane);
        std::memcpy(drv_fifo_dib_->value, a->evt_data_in.value, 8);
        commitSlice<F>(drv_fifo_dib_, held_fifo_dib_, 4 + 8 * lane, 8);
        line(303);
        std::memcpy(drv_fifo_dib_->value, kZeros, 4);
        commitSlice<F>(drv_fifo_dib_, held_fifo_dib_, 0, 4);
    }
    wait_.setStatus(true);
}

void Work_ddr_w_queue_my_arch_P1125::execute() {
    runActivation(this);
}
