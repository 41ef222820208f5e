// mylib.VRAK_pack.
#include "mylib/vrak_pack.h"

#include <array>

#include "ieee/std_logic_1164.h"

// Builds a package object from address constants, held as 32-element std_logic_vector values, and
// two record types for pad groups. Each address goes from a number through bits into a value
// object that copies it. The element and vector types come from IeeeStd_logic_1164, so that
// package must exist before the constructor runs. This pointer starts null, and the constructor
// does not set it.
Mylib_vrak_pack* MylibVrak_pack = nullptr;

namespace {

Tarn::LineNumberTable kNoLines[] = {{nullptr, nullptr}};

TarnArrayType* slv() { return &IeeeStd_logic_1164->std_logic_vector; }

// std_logic_vector(31 downto 0) value of an address: element 31 first.
std::array<char, 32> bits(unsigned v) {
    std::array<char, 32> b{};
    // For 0x0004 the shift reaches bit 2 at i = 29, so b[29] becomes k1 and the other elements k0.
    for (int i = 0; i < 32; ++i) b[i] = (v >> (31 - i)) & 1u ? tarn::logic::k1 : tarn::logic::k0;
    return b;
}

TarnType* sl() { return &IeeeStd_logic_1164->std_logic; }
// Anonymous subtype std_logic_vector(left downto 0) of a record field.
TarnType* vec(int left) { return new TarnArrayType("", "", slv(), left, 0, Tarn::downto); }

}  // namespace

// The array from bits is a temporary that lasts until the initialiser ends, which is long enough
// because setup copies its bytes.
#define VRAK_ADDR(name, v) name(#name, slv(), MKConstr(31, 0, Tarn::downto), bits(v).data(), false)

// The 23 and 12 count the name and type pairs after them, so adding or removing a field must
// change the number too.
Mylib_vrak_pack::Mylib_vrak_pack(const TarnString& name)
    : Tarn__s6(false, name, "VRAK_pack", nullptr, kNoLines, TARN_REGION_PACKAGE, 32),
      VRAK_ADDR(cmd_addr, 0x0000),
      VRAK_ADDR(csr_addr, 0x0004),
      VRAK_ADDR(kvel_en_addr, 0x0008),
      VRAK_ADDR(size_addr, 0x000C),
      VRAK_ADDR(rp_addr, 0x0010),
      VRAK_ADDR(wp_addr, 0x0014),
      VRAK_ADDR(fpga_addr, 0x0018),
      VRAK_ADDR(flash_addr, 0x001C),
      VRAK_ADDR(page_addr, 0x0020),
      VRAK_ADDR(tx_addr, 0x0028),
      VRAK_ADDR(rx_addr, 0x002C),
      VRAK_ADDR(flash_w_buf, 0x1000),
      VRAK_ADDR(flash_r_buf, 0x1200),
      VRAK_ADDR(monitor_buf, 0x1800),
      VRAK_ADDR(tx_buf, 0x2000),
      VRAK_ADDR(rx_buf, 0x2800),
      VRAK_ADDR(page_buf, 0x4000),
      vme_pad("vme_pad", "", 23,
              "resetn", sl(), "t_dtack", sl(), "dtackn", sl(), "berrn", sl(), "iackn", sl(),
              "iackinn", sl(), "iackoutn", sl(), "irq1n", sl(), "irq2n", sl(), "irq4n", sl(),
              "irq7n", sl(), "sysfailn", sl(), "writen", sl(), "asn", sl(), "dsn", vec(1),
              "am", vec(5), "a", vec(31), "gan", vec(4), "gapn", sl(), "d_dir", sl(),
              "a_dir", sl(), "oen", sl(), "d", vec(31)),
      mem_pad("mem_pad", "", 12,
              "mdq", vec(15), "ma", vec(12), "mba", vec(1), "dm", vec(1), "dqs", vec(1),
              "we_n", sl(), "ras_n", sl(), "cas_n", sl(), "cs_n", sl(), "mclke", sl(),
              "mclk", sl(), "mclk_n", sl()) {}

#undef VRAK_ADDR

Mylib_vrak_pack::~Mylib_vrak_pack() = default;
