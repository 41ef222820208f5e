// work.ddr_w_queue(my_arch): DDR write/read request queue. Takes hit bytes from four
// prioritised sources and event bytes, buffers them in block memories, streams full
// buffers to the DDR memory as write bursts and arbitrates DDR read requests.
#pragma once

#include <cstdarg>

#include "engine/tarn.h"

class Work_ddr_w_queue_my_arch : public Tarn__s6 {
public:
    explicit Work_ddr_w_queue_my_arch(const char* instName);
    ~Work_ddr_w_queue_my_arch() override;

    void reset() override;
    void architectureInstantiate(TarnConfigDecl* config) override;
    void vhdlArchImplement() override;
    void constructPorts() override;
    void constructObject();

    // Generic.
    Tarn__s4 swap_byte;  // BOOLEAN := FALSE

    // Ports, entity order. The port "reset" is the member reset_ (reset() is the
    // region's virtual operation); its engine name is "reset".
    Tarn__s1 clk;
    Tarn__s1 n_strobe;
    Tarn__s1 reset_;
    Tarn__s1 run;
    Tarn__s1 circular;
    Tarn__s1 skip;
    Tarn__s1 mem_test;
    Tarn__s1 hit_data;     // (35 downto 0)
    Tarn__s1 hit_addr;     // (5 downto 0)
    Tarn__s1 hit_rqst;     // (3 downto 0)
    Tarn__s1 hit_end;      // (3 downto 0)
    Tarn__s1 hit_gnt;      // out (3 downto 0)
    Tarn__s1 evt_end;
    Tarn__s1 evt_we;
    Tarn__s1 evt_data_in;  // (7 downto 0)
    Tarn__s1 ddr_w_we;     // out
    Tarn__s1 ddr_w_data;   // out (35 downto 0)
    Tarn__s1 ddr_req;      // out
    Tarn__s1 ddr_read;     // out
    Tarn__s1 ddr_gnt;
    Tarn__s1 ddr_length;   // out (3 downto 0)
    Tarn__s1 ddr_addr;     // out (22 downto 0)
    Tarn__s1 sb_addr;      // (3 downto 0)
    Tarn__s1 sb_rqst;
    Tarn__s1 sb_gnt;       // out
    Tarn__s1 sb_g_en;      // out (15 downto 0)
    Tarn__s1 sc_addr;      // (3 downto 0)
    Tarn__s1 sc_rqst;
    Tarn__s1 sc_gnt;       // out
    Tarn__s1 sc_ch_en;     // out (11 downto 0)
    Tarn__s1 re_hit;       // out
    Tarn__s1 we_sb;        // out
    Tarn__s1 we_sc;        // out
    Tarn__s1 sorter_wa;    // out (7 downto 0)
    Tarn__s1 w_data;       // (31 downto 0)
    Tarn__s1 evt_wp;       // (22 downto 0)
    Tarn__s1 page_reg;     // (10 downto 0)
    Tarn__s1 addr;         // (22 downto 0)
    Tarn__s1 we_byte;      // (3 downto 0)
    Tarn__s1 rfifo_afull;
    Tarn__s1 sel_mod;
    Tarn__s1 rd_ram;
    Tarn__s1 ram_dav;      // out
    Tarn__s1 rd_rqst;
    Tarn__s1 vme_blt;
    Tarn__s1 evt_size;     // out (31 downto 0)

    // Internal signals, declaration order.
    Tarn__s1 strobe;
    Tarn__s1 idle;            // '1'
    Tarn__s1 idle_dl;         // '1'
    Tarn__s1 ch_addr;         // (5 downto 0)
    Tarn__s1 ld_ch_addr;
    Tarn__s1 ld_ram_addr;
    Tarn__s1 src_sel;         // (3 downto 0)
    Tarn__s1 hit_cntr;        // (4 downto 0)
    Tarn__s1 fifo_dia;        // (8 downto 0)
    Tarn__s1 fifo_aa;         // (10 downto 0)
    Tarn__s1 fifo_ab;         // (8 downto 0)
    Tarn__s1 we_vme_evt;
    Tarn__s1 we_vme_evt_dl;
    Tarn__s1 fifo_dib;        // (35 downto 0)
    Tarn__s1 fifo_do;         // (35 downto 0)
    Tarn__s1 evt_cntr;        // (4 downto 0)
    Tarn__s1 sel_evt_byte;    // (1 downto 0)
    Tarn__s1 we_hit;
    Tarn__s1 scan;            // (3 downto 0)
    Tarn__s1 rst_cycle;
    Tarn__s1 rst_cntr;        // (4 downto 0)
    Tarn__s1 rp;              // (3 downto 0)
    Tarn__s1 group_flag;      // (5 downto 0)
    Tarn__s1 event_end;
    Tarn__s1 g_flag;          // (5 downto 0)
    Tarn__s1 e_end;
    Tarn__s1 hit_b4;
    Tarn__s1 evt_b4;
    Tarn__s1 en_out;
    Tarn__s1 en_out_dl;
    Tarn__s1 evt_size_di;     // (15 downto 0)
    Tarn__s1 no_evt;
    Tarn__s1 we_evt_size;
    Tarn__s1 ram_dav_i;
    Tarn__s1 ram_dav_dl;
    Tarn__s1 vme_read;
    Tarn__s1 dec_vme_wc;
    Tarn__s1 vme_wc;          // (1 downto 0)
    Tarn__s1 a_buf_do;        // (31 downto 0)
    Tarn__s1 a_buf_dia;       // (31 downto 0)
    Tarn__s1 a_buf_dib;       // (31 downto 0)
    Tarn__s1 a_buf_aa;        // (8 downto 0)
    Tarn__s1 a_buf_ab;        // (8 downto 0)
    Tarn__s1 we_a_buf_a;
    Tarn__s1 we_a_buf_b;
    Tarn__s1 we_wqueuep;
    Tarn__s1 we_wqueue;
    Tarn__s1 re_wqueue;
    Tarn__s1 wqueue_i;        // (7 downto 0)
    Tarn__s1 wqueue_o;        // (7 downto 0)
    Tarn__s1 r_length;        // (1 downto 0)
    Tarn__s1 rqueue_i;        // (6 downto 0)
    Tarn__s1 rqueue_o;        // (6 downto 0)
    Tarn__s1 rp_rqueue;       // (3 downto 0)
    Tarn__s1 we_rqueuep;
    Tarn__s1 we_rqueue;
    Tarn__s1 re_rqueue;
    Tarn__s1 o_cntr;          // (3 downto 0)
    Tarn__s1 oqueue_o;        // (6 downto 0)
    Tarn__s1 rp_oqueue;       // (3 downto 0)
    Tarn__s1 re_oqueue;
    Tarn__s1 o_req;
    Tarn__s1 vme_r_req;
    Tarn__s1 mem_rqst;        // (1 downto 0)
    Tarn__s1 ddr_read_i;
    Tarn__s1 w_req;
    Tarn__s1 r_req;
    Tarn__s1 sb_gnt_i;
    Tarn__s1 sc_gnt_i;
    Tarn__s1 start_ram_dav;
    Tarn__s1 ec_lfsr;
    Tarn__s1 ec_ddr_addr;
    Tarn__s1 mem_test_dl;
    Tarn__s1 ram_cntr;        // (3 downto 0)
    Tarn__s1 rp_wqueue;       // (3 downto 0)
    Tarn__s1 lfsr;            // (31 downto 0)
    Tarn__s1 tst_addr;        // (31 downto 0)

    // Scratch range records of the concurrent-assignment callbacks (":351" uses five).
    TarnConstraints* scratch[6];

    // Source path of the unit: the file name every process, concurrent assignment and
    // line-hook call of this unit gives the engine.
    static const char* const filename;
    static const char* const entFileName;
};

// The length of every vector port and signal of ddr_w_queue, each declared
// (length - 1 downto 0): elaboration gives each its range from here, and the processes and
// assignments take the lengths of their whole-signal operations from here.
namespace wq::len {
// Ports.
inline constexpr int hit_data = 36;
inline constexpr int hit_addr = 6;
inline constexpr int hit_rqst = 4;
inline constexpr int hit_end = 4;
inline constexpr int hit_gnt = 4;
inline constexpr int evt_data_in = 8;
inline constexpr int ddr_w_data = 36;
inline constexpr int ddr_length = 4;
inline constexpr int ddr_addr = 23;
inline constexpr int sb_addr = 4;
inline constexpr int sb_g_en = 16;
inline constexpr int sc_addr = 4;
inline constexpr int sc_ch_en = 12;
inline constexpr int sorter_wa = 8;
inline constexpr int w_data = 32;
inline constexpr int evt_wp = 23;
inline constexpr int page_reg = 11;
inline constexpr int addr = 23;
inline constexpr int we_byte = 4;
inline constexpr int evt_size = 32;
// Internal signals.
inline constexpr int ch_addr = 6;
inline constexpr int src_sel = 4;
inline constexpr int hit_cntr = 5;
inline constexpr int fifo_dia = 9;
inline constexpr int fifo_aa = 11;
inline constexpr int fifo_ab = 9;
inline constexpr int fifo_dib = 36;
inline constexpr int fifo_do = 36;
inline constexpr int evt_cntr = 5;
inline constexpr int sel_evt_byte = 2;
inline constexpr int scan = 4;
inline constexpr int rst_cntr = 5;
inline constexpr int rp = 4;
inline constexpr int group_flag = 6;
inline constexpr int g_flag = 6;
inline constexpr int evt_size_di = 16;
inline constexpr int vme_wc = 2;
inline constexpr int a_buf_do = 32;
inline constexpr int a_buf_dia = 32;
inline constexpr int a_buf_dib = 32;
inline constexpr int a_buf_aa = 9;
inline constexpr int a_buf_ab = 9;
inline constexpr int wqueue_i = 8;
inline constexpr int wqueue_o = 8;
inline constexpr int r_length = 2;
inline constexpr int rqueue_i = 7;
inline constexpr int rqueue_o = 7;
inline constexpr int rp_rqueue = 4;
inline constexpr int o_cntr = 4;
inline constexpr int oqueue_o = 7;
inline constexpr int rp_oqueue = 4;
inline constexpr int mem_rqst = 2;
inline constexpr int ram_cntr = 4;
inline constexpr int rp_wqueue = 4;
inline constexpr int lfsr = 32;
inline constexpr int tst_addr = 32;
}  // namespace wq::len

Tarn__s6* createWork_ddr_w_queue_my_arch(const char* instName);

// Unconditional concurrent assignments, in source order.
void Work_ddr_w_queue_my_arch_P521Execute(Tarn__s6* arch, Tarn__s2* driver);   // :151
void Work_ddr_w_queue_my_arch_P524Execute(Tarn__s6* arch, Tarn__s2* driver);   // :152
void Work_ddr_w_queue_my_arch_P527Execute(Tarn__s6* arch, Tarn__s2* driver);   // :153
void Work_ddr_w_queue_my_arch_P529Execute(Tarn__s6* arch, Tarn__s2* driver);   // :154
void Work_ddr_w_queue_my_arch_P1325Execute(Tarn__s6* arch, Tarn__s2* driver);  // :351
void Work_ddr_w_queue_my_arch_P1564Execute(Tarn__s6* arch, Tarn__s2* driver);  // :391
void Work_ddr_w_queue_my_arch_P1571Execute(Tarn__s6* arch, Tarn__s2* driver);  // :392
void Work_ddr_w_queue_my_arch_P1578Execute(Tarn__s6* arch, Tarn__s2* driver);  // :393
void Work_ddr_w_queue_my_arch_P1585Execute(Tarn__s6* arch, Tarn__s2* driver);  // :394
void Work_ddr_w_queue_my_arch_P1592Execute(Tarn__s6* arch, Tarn__s2* driver);  // :395
void Work_ddr_w_queue_my_arch_P2299Execute(Tarn__s6* arch, Tarn__s2* driver);  // :535
void Work_ddr_w_queue_my_arch_P2454Execute(Tarn__s6* arch, Tarn__s2* driver);  // :567
void Work_ddr_w_queue_my_arch_P2458Execute(Tarn__s6* arch, Tarn__s2* driver);  // :568
void Work_ddr_w_queue_my_arch_P2465Execute(Tarn__s6* arch, Tarn__s2* driver);  // :569
void Work_ddr_w_queue_my_arch_P2925Execute(Tarn__s6* arch, Tarn__s2* driver);  // :685
void Work_ddr_w_queue_my_arch_P2927Execute(Tarn__s6* arch, Tarn__s2* driver);  // :686
void Work_ddr_w_queue_my_arch_P2929Execute(Tarn__s6* arch, Tarn__s2* driver);  // :687

// Components: generic map, port map and instance factory of each.
// DPDM16X1
void GMe(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
void PMe(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
Tarn__s6* IFe(Tarn__s6* parent, const char* instName, int count, va_list items);
// BLKMEM_S9_S36
void GMf(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
void PMf(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
Tarn__s6* IFf(Tarn__s6* parent, const char* instName, int count, va_list items);
// BLKMEM_S36_S36
void GM10(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
void PM10(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
Tarn__s6* IF10(Tarn__s6* parent, const char* instName, int count, va_list items);
// shft_fifo
void GM11(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
void PM11(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
Tarn__s6* IF11(Tarn__s6* parent, const char* instName, int count, va_list items);
// BLKMEM_S9_S9
void GM12(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
void PM12(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
Tarn__s6* IF12(Tarn__s6* parent, const char* instName, int count, va_list items);
