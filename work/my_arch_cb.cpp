// work.ddr_w_queue(my_arch): the unconditional concurrent signal assignments.
#include <cstring>

#include "ieee/std_logic_1164.h"
#include "work/line_hook.h"
#include "work/my_arch.h"

using Arch = Work_ddr_w_queue_my_arch;

namespace {

using namespace tarn::logic;

const char kZeros[16] = {k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0};

inline void line(int l) { wq::reportLine(l, Arch::filename); }

inline Arch* arch(Tarn__s6* a) { return static_cast<Arch*>(a); }

// target <= (others => '0'): n elements into the staging buffer.
inline void zeros(Tarn__s2* d, int n) { std::memcpy(d->value, kZeros, static_cast<std::size_t>(n)); }

}  // namespace

// ld_ch_addr <= '0';
void Work_ddr_w_queue_my_arch_P521Execute(Tarn__s6*, Tarn__s2* d) {
    line(151);
    zeros(d, 1);
    d->__f25();
}

// sb_g_en <= (others => '0');
void Work_ddr_w_queue_my_arch_P524Execute(Tarn__s6*, Tarn__s2* d) {
    line(152);
    zeros(d, wq::len::sb_g_en);
    d->__f26();
}

// sc_ch_en <= (others => '0');
void Work_ddr_w_queue_my_arch_P527Execute(Tarn__s6*, Tarn__s2* d) {
    line(153);
    zeros(d, wq::len::sc_ch_en);
    d->__f26();
}

// ram_dav <= ram_dav_i;
void Work_ddr_w_queue_my_arch_P529Execute(Tarn__s6* a, Tarn__s2* d) {
    line(154);
    d->value[0] = arch(a)->ram_dav_i.value[0];
    d->__f26();
}

// fifo_aa <= "000000" & hit_cntr(4 downto 2) & not hit_cntr(1 downto 0);
// byte k of a group of four (k = hit_cntr(1 downto 0)) goes to offset 3 - k.
// Built in the staging buffer; the vector "not" element by element (the same table).
void Work_ddr_w_queue_my_arch_P1325Execute(Tarn__s6* a, Tarn__s2* d) {
    const char* hit_cntr = arch(a)->hit_cntr.value;  // bit k at position 4 - k
    Ieee_std_logic_1164* s = IeeeStd_logic_1164;
    line(351);
    char* v = d->value;
    std::memcpy(v, kZeros, 6);
    std::memcpy(v + 6, hit_cntr, 3);
    v[9] = static_cast<char>(s->G1M(hit_cntr[3]));
    v[10] = static_cast<char>(s->G1M(hit_cntr[4]));
    d->__f25();
}

// a_buf_aa(8 downto 5) <= "0000";
void Work_ddr_w_queue_my_arch_P1564Execute(Tarn__s6*, Tarn__s2* d) {
    line(391);
    zeros(d, 4);
    d->__f24(0, 4, 0);
}

// a_buf_ab(8 downto 6) <= "000";
void Work_ddr_w_queue_my_arch_P1571Execute(Tarn__s6*, Tarn__s2* d) {
    line(392);
    zeros(d, 3);
    d->__f24(0, 3, 0);
}

// a_buf_dia(31 downto 23) <= "000000000";
void Work_ddr_w_queue_my_arch_P1578Execute(Tarn__s6*, Tarn__s2* d) {
    line(393);
    zeros(d, 9);
    d->__f24(0, 9, 0);
}

// a_buf_dib(31 downto 23) <= "000000000";
void Work_ddr_w_queue_my_arch_P1585Execute(Tarn__s6*, Tarn__s2* d) {
    line(394);
    zeros(d, 9);
    d->__f24(0, 9, 0);
}

// a_buf_dib(1 downto 0) <= "00";
void Work_ddr_w_queue_my_arch_P1592Execute(Tarn__s6*, Tarn__s2* d) {
    line(395);
    zeros(d, 2);
    d->__f24(30, 2, 0);
}

// ddr_w_data <= fifo_do;
void Work_ddr_w_queue_my_arch_P2299Execute(Tarn__s6* a, Tarn__s2* d) {
    line(535);
    static_assert(wq::len::ddr_w_data == wq::len::fifo_do);
    std::memcpy(d->value, arch(a)->fifo_do.value, wq::len::ddr_w_data);
    d->__f26();
}

// evt_size(31 downto 16) <= (others => '0');
void Work_ddr_w_queue_my_arch_P2454Execute(Tarn__s6*, Tarn__s2* d) {
    line(567);
    zeros(d, 16);
    d->__f24(0, 16, 0);
}

// evt_size_di(15) <= '0';
void Work_ddr_w_queue_my_arch_P2458Execute(Tarn__s6*, Tarn__s2* d) {
    line(568);
    zeros(d, 1);
    d->__f24(0, 1, 0);
}

// evt_size_di(1 downto 0) <= "00";
void Work_ddr_w_queue_my_arch_P2465Execute(Tarn__s6*, Tarn__s2* d) {
    line(569);
    zeros(d, 2);
    d->__f24(14, 2, 0);
}

// sb_gnt <= sb_gnt_i;
void Work_ddr_w_queue_my_arch_P2925Execute(Tarn__s6* a, Tarn__s2* d) {
    line(685);
    d->value[0] = arch(a)->sb_gnt_i.value[0];
    d->__f26();
}

// sc_gnt <= sc_gnt_i;
void Work_ddr_w_queue_my_arch_P2927Execute(Tarn__s6* a, Tarn__s2* d) {
    line(686);
    d->value[0] = arch(a)->sc_gnt_i.value[0];
    d->__f26();
}

// ddr_read <= ddr_read_i;
void Work_ddr_w_queue_my_arch_P2929Execute(Tarn__s6* a, Tarn__s2* d) {
    line(687);
    d->value[0] = arch(a)->ddr_read_i.value[0];
    d->__f26();
}
