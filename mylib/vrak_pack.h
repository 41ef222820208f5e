// mylib.VRAK_pack: the board's register and buffer addresses and the pad groups of the
// VME bus and DDR memory interfaces.
#pragma once

#include "engine/tarn.h"

class Mylib_vrak_pack : public Tarn__s6 {
public:
    explicit Mylib_vrak_pack(const TarnString& name);
    ~Mylib_vrak_pack() override;

    // Addresses, std_logic_vector(31 downto 0).
    Tarn__s4 cmd_addr;
    Tarn__s4 csr_addr;
    Tarn__s4 kvel_en_addr;
    Tarn__s4 size_addr;
    Tarn__s4 rp_addr;
    Tarn__s4 wp_addr;
    Tarn__s4 fpga_addr;
    Tarn__s4 flash_addr;
    Tarn__s4 page_addr;
    Tarn__s4 tx_addr;
    Tarn__s4 rx_addr;
    Tarn__s4 flash_w_buf;
    Tarn__s4 flash_r_buf;
    Tarn__s4 monitor_buf;
    Tarn__s4 tx_buf;
    Tarn__s4 rx_buf;
    Tarn__s4 page_buf;

    // Pad groups.
    TarnRecordType vme_pad;
    TarnRecordType mem_pad;
};

extern Mylib_vrak_pack* MylibVrak_pack;
