// Cell library package vcomponents: the global set/reset, tristate, preload and JTAG
// signals shared by the library's cells.
#pragma once

#include "engine/tarn.h"

class Cellib_vcomponents : public Tarn__s6 {
public:
    explicit Cellib_vcomponents(const TarnString& name);
    ~Cellib_vcomponents() override;

    Tarn__s1 gsr;
    Tarn__s1 gts;
    Tarn__s1 prld;
    Tarn__s1 jtag_tdo_glbl;
    Tarn__s1 jtag_tdi_glbl;
    Tarn__s1 jtag_tms_glbl;
    Tarn__s1 jtag_tck_glbl;
    Tarn__s1 jtag_trst_glbl;
    Tarn__s1 jtag_capture_glbl;
    Tarn__s1 jtag_reset_glbl;
    Tarn__s1 jtag_shift_glbl;
    Tarn__s1 jtag_update_glbl;
    Tarn__s1 jtag_sel1_glbl;
    Tarn__s1 jtag_sel2_glbl;
    Tarn__s1 jtag_sel3_glbl;
    Tarn__s1 jtag_sel4_glbl;
    Tarn__s1 jtag_user_tdo1_glbl;
    Tarn__s1 jtag_user_tdo2_glbl;
    Tarn__s1 jtag_user_tdo3_glbl;
    Tarn__s1 jtag_user_tdo4_glbl;
};

extern Cellib_vcomponents* CellibVcomponents;
