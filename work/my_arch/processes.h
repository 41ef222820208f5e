// The processes of ddr_w_queue(my_arch): the clocked stages of the write queue and the
// conditional assignment of sel_evt_byte. Private to the unit: my_arch.cpp creates them.
#pragma once

#include "engine/tarn.h"
#include "work/held.h"

class Work_ddr_w_queue_my_arch;

// ":187" hit and event input: clock enable, reset cycle, hit arbiter, FIFO port A data,
// event-byte packing and VME words on FIFO port B.
class Work_ddr_w_queue_my_arch_P1125 : public Tarn__s7 {
public:
    Work_ddr_w_queue_my_arch_P1125(const char* label, Work_ddr_w_queue_my_arch* region);
    ~Work_ddr_w_queue_my_arch_P1125() override;
    void execute() override;
    template <bool F> void run();  // F: the fast form (wq::fastActivation)
    void reset() override {}

private:
    Work_ddr_w_queue_my_arch* region_;
    Tarn__s2* drv_strobe_;
    wq::Held held_strobe_;
    Tarn__s2* drv_rst_cntr_;
    wq::Held held_rst_cntr_;
    Tarn__s2* drv_rst_cycle_;
    wq::Held held_rst_cycle_;
    Tarn__s2* drv_idle_dl_;
    wq::Held held_idle_dl_;
    Tarn__s2* drv_we_hit_;
    wq::Held held_we_hit_;
    Tarn__s2* drv_hit_cntr_;
    wq::Held held_hit_cntr_;
    Tarn__s2* drv_src_sel_;
    wq::Held held_src_sel_;
    Tarn__s2* drv_hit_gnt_;
    wq::Held held_hit_gnt_;
    Tarn__s2* drv_idle_;
    wq::Held held_idle_;
    Tarn__s2* drv_fifo_dia_;
    wq::Held held_fifo_dia_;
    Tarn__s2* drv_group_flag_;
    wq::Held held_group_flag_;
    Tarn__s2* drv_event_end_;
    wq::Held held_event_end_;
    Tarn__s2* drv_evt_cntr_;
    wq::Held held_evt_cntr_;
    Tarn__s2* drv_we_vme_evt_;
    wq::Held held_we_vme_evt_;
    Tarn__s2* drv_fifo_dib_;
    wq::Held held_fifo_dib_;
    TarnWaitInfo wait_;
    char* result_;           // transient result of the last vector operation
    TarnConstraints* r0_;    // scratch ranges: slices, literals, results
    TarnConstraints* r1_;
    TarnConstraints* r2_;
    char t_[4];              // intermediate std_ulogic values
    char* result2_;          // second operand result (vector "and")
};

// ":308" sel_evt_byte <= not evt_cntr(1 downto 0) when swap_byte else evt_cntr(1 downto 0)
class Work_ddr_w_queue_my_arch_P1142 : public Tarn__s7 {
public:
    Work_ddr_w_queue_my_arch_P1142(const char* label, Work_ddr_w_queue_my_arch* region);
    ~Work_ddr_w_queue_my_arch_P1142() override;
    void execute() override;

private:
    Work_ddr_w_queue_my_arch* region_;
    TarnWaitInfo wait_;
    Tarn__s2* drv_sel_evt_byte_;
    char* result_;
    TarnConstraints* r0_;
    int n_;
    TarnConstraints* r1_;
};

// ":309" FIFO read side: port B address, read pointer, output enable, DDR write strobe.
class Work_ddr_w_queue_my_arch_P1310 : public Tarn__s7 {
public:
    Work_ddr_w_queue_my_arch_P1310(const char* label, Work_ddr_w_queue_my_arch* region);
    ~Work_ddr_w_queue_my_arch_P1310() override;
    void execute() override;
    template <bool F> void run();  // F: the fast form (wq::fastActivation)
    void reset() override {}

private:
    Work_ddr_w_queue_my_arch* region_;
    Tarn__s2* drv_fifo_ab_;
    wq::Held held_fifo_ab_;
    Tarn__s2* drv_rp_;
    wq::Held held_rp_;
    Tarn__s2* drv_evt_b4_;
    wq::Held held_evt_b4_;
    Tarn__s2* drv_hit_b4_;
    wq::Held held_hit_b4_;
    Tarn__s2* drv_en_out_;
    wq::Held held_en_out_;
    Tarn__s2* drv_en_out_dl_;
    wq::Held held_en_out_dl_;
    Tarn__s2* drv_ddr_w_we_;
    wq::Held held_ddr_w_we_;
    TarnWaitInfo wait_;
    char* result_;
    TarnConstraints* r0_;
    TarnConstraints* r1_;
    TarnConstraints* r2_;
    TarnConstraints* r3_;
    char t_[2];
};

// ":396" address table and write queue: pointer table ports, queue entries, next pointer,
// DDR address and length.
class Work_ddr_w_queue_my_arch_P2297 : public Tarn__s7 {
public:
    Work_ddr_w_queue_my_arch_P2297(const char* label, Work_ddr_w_queue_my_arch* region);
    ~Work_ddr_w_queue_my_arch_P2297() override;
    void execute() override;
    template <bool F> void run();  // F: the fast form (wq::fastActivation)
    void reset() override {}

private:
    Work_ddr_w_queue_my_arch* region_;
    Tarn__s2* drv_a_buf_aa_;
    wq::Held held_a_buf_aa_;
    Tarn__s2* drv_ld_ram_addr_;
    wq::Held held_ld_ram_addr_;
    Tarn__s2* drv_mem_test_dl_;
    wq::Held held_mem_test_dl_;
    Tarn__s2* drv_we_a_buf_a_;
    wq::Held held_we_a_buf_a_;
    Tarn__s2* drv_we_wqueuep_;
    wq::Held held_we_wqueuep_;
    Tarn__s2* drv_a_buf_dia_;
    wq::Held held_a_buf_dia_;
    Tarn__s2* drv_we_vme_evt_dl_;
    wq::Held held_we_vme_evt_dl_;
    Tarn__s2* drv_wqueue_i_;
    wq::Held held_wqueue_i_;
    Tarn__s2* drv_re_wqueue_;
    wq::Held held_re_wqueue_;
    Tarn__s2* drv_re_rqueue_;
    wq::Held held_re_rqueue_;
    Tarn__s2* drv_we_a_buf_b_;
    wq::Held held_we_a_buf_b_;
    Tarn__s2* drv_ddr_length_;
    wq::Held held_ddr_length_;
    Tarn__s2* drv_we_wqueue_;
    wq::Held held_we_wqueue_;
    Tarn__s2* drv_a_buf_dib_;
    wq::Held held_a_buf_dib_;
    Tarn__s2* drv_ec_ddr_addr_;
    wq::Held held_ec_ddr_addr_;
    Tarn__s2* drv_ddr_addr_;
    wq::Held held_ddr_addr_;
    TarnWaitInfo wait_;
    char* result_;
    TarnConstraints* r0_;
    TarnConstraints* r1_;
    TarnConstraints* r2_;
    TarnConstraints* r3_;
    TarnConstraints* r4_;
    TarnConstraints* r5_;
    char t_[6];
};

// ":570" DDR arbiter, read queue, event sizes and VME read data valid.
class Work_ddr_w_queue_my_arch_P2923 : public Tarn__s7 {
public:
    Work_ddr_w_queue_my_arch_P2923(const char* label, Work_ddr_w_queue_my_arch* region);
    ~Work_ddr_w_queue_my_arch_P2923() override;
    void execute() override;
    template <bool F> void run();  // F: the fast form (wq::fastActivation)
    void reset() override {}

private:
    Work_ddr_w_queue_my_arch* region_;
    Tarn__s2* drv_we_evt_size_;
    wq::Held held_we_evt_size_;
    Tarn__s2* drv_evt_size_di_;
    wq::Held held_evt_size_di_;
    Tarn__s2* drv_no_evt_;
    wq::Held held_no_evt_;
    Tarn__s2* drv_sb_gnt_i_;
    wq::Held held_sb_gnt_i_;
    Tarn__s2* drv_sc_gnt_i_;
    wq::Held held_sc_gnt_i_;
    Tarn__s2* drv_we_rqueuep_;
    wq::Held held_we_rqueuep_;
    Tarn__s2* drv_rqueue_i_;
    wq::Held held_rqueue_i_;
    Tarn__s2* drv_start_ram_dav_;
    wq::Held held_start_ram_dav_;
    Tarn__s2* drv_ram_cntr_;
    wq::Held held_ram_cntr_;
    Tarn__s2* drv_ram_dav_i_;
    wq::Held held_ram_dav_i_;
    Tarn__s2* drv_ram_dav_dl_;
    wq::Held held_ram_dav_dl_;
    Tarn__s2* drv_vme_wc_;
    wq::Held held_vme_wc_;
    Tarn__s2* drv_dec_vme_wc_;
    wq::Held held_dec_vme_wc_;
    Tarn__s2* drv_vme_r_req_;
    wq::Held held_vme_r_req_;
    Tarn__s2* drv_ddr_read_i_;
    wq::Held held_ddr_read_i_;
    Tarn__s2* drv_mem_rqst_;
    wq::Held held_mem_rqst_;
    Tarn__s2* drv_a_buf_ab_;
    wq::Held held_a_buf_ab_;
    Tarn__s2* drv_vme_read_;
    wq::Held held_vme_read_;
    Tarn__s2* drv_we_rqueue_;
    wq::Held held_we_rqueue_;
    Tarn__s2* drv_ddr_req_;
    wq::Held held_ddr_req_;
    TarnWaitInfo wait_;
    char* result_;
    char* result2_;
    TarnConstraints* r0_;
    TarnConstraints* r1_;
    TarnConstraints* r2_;
    TarnConstraints* r3_;
    char t_[4];
};

// ":710" output queue to the sorter: word count, write enables, write address.
class Work_ddr_w_queue_my_arch_P3040 : public Tarn__s7 {
public:
    Work_ddr_w_queue_my_arch_P3040(const char* label, Work_ddr_w_queue_my_arch* region);
    ~Work_ddr_w_queue_my_arch_P3040() override;
    void execute() override;
    template <bool F> void run();  // F: the fast form (wq::fastActivation)
    void reset() override {}

private:
    Work_ddr_w_queue_my_arch* region_;
    Tarn__s2* drv_o_cntr_;
    wq::Held held_o_cntr_;
    Tarn__s2* drv_we_sb_;
    wq::Held held_we_sb_;
    Tarn__s2* drv_we_sc_;
    wq::Held held_we_sc_;
    Tarn__s2* drv_re_oqueue_;
    wq::Held held_re_oqueue_;
    Tarn__s2* drv_sorter_wa_;
    wq::Held held_sorter_wa_;
    Tarn__s2* drv_re_hit_;
    wq::Held held_re_hit_;
    TarnWaitInfo wait_;
    TarnConstraints* r0_;
    TarnConstraints* r1_;
    TarnConstraints* r2_;
    TarnConstraints* r3_;
    char* result_;
    char t_[2];
};

// ":735" memory test: test address and 32-bit linear-feedback register.
class Work_ddr_w_queue_my_arch_P3120 : public Tarn__s7 {
public:
    Work_ddr_w_queue_my_arch_P3120(const char* label, Work_ddr_w_queue_my_arch* region);
    ~Work_ddr_w_queue_my_arch_P3120() override;
    void execute() override;
    template <bool F> void run();  // F: the fast form (wq::fastActivation)
    void reset() override {}

private:
    Work_ddr_w_queue_my_arch* region_;
    Tarn__s2* drv_ec_lfsr_;
    wq::Held held_ec_lfsr_;
    Tarn__s2* drv_tst_addr_;
    wq::Held held_tst_addr_;
    Tarn__s2* drv_lfsr_;
    wq::Held held_lfsr_;
    TarnWaitInfo wait_;
    TarnConstraints* r0_;
    TarnConstraints* r1_;
    char* result_;
    char t_[4];
};
