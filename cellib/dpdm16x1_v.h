// Cell model DPDM16X1 (architecture DPDM16X1_V): 16x1 dual-port distributed memory,
// synchronous write on WCLK with WE, asynchronous reads on SPO (A3..A0) and DPO
// (DPRA3..DPRA0).
#pragma once

#include "engine/tarn.h"

class Cellib_dpdm16x1_dpdm16x1_v : public Tarn__s6 {
public:
    explicit Cellib_dpdm16x1_dpdm16x1_v(const char* instName);
    ~Cellib_dpdm16x1_dpdm16x1_v() override;

    void reset() override {}
    void architectureInstantiate(TarnConfigDecl*) override {}
    void vhdlArchImplement() override;
    void constructPorts() override;
    void constructObject();

    // Generic INIT : bit_vector(0 to 15).
    Tarn__s4 init;
    // Ports.
    Tarn__s1 dpo;
    Tarn__s1 spo;
    Tarn__s1 a0;
    Tarn__s1 a1;
    Tarn__s1 a2;
    Tarn__s1 a3;
    Tarn__s1 d;
    Tarn__s1 dpra0;
    Tarn__s1 dpra1;
    Tarn__s1 dpra2;
    Tarn__s1 dpra3;
    Tarn__s1 wclk;
    Tarn__s1 we;
    // Initial value of mem: the converted generic and 'X' & it.
    TarnConstraints* initRange;
    char* initBytes;
    TarnConstraints* catRange;
    char* catBytes;
    // mem(16 downto 0): words 15..0; element 16 stands for every unclean address.
    Tarn__s1 mem;
};

Tarn__s6* createCellib_dpdm16x1_dpdm16x1_v(const char* instName);

// Drives SPO and DPO from the addressed words.
class Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior : public Tarn__s7 {
public:
    Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior(const char* label,
                                                 Cellib_dpdm16x1_dpdm16x1_v* region);
    ~Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior() override;
    void execute() override;
    void reset() override {}

private:
    Cellib_dpdm16x1_dpdm16x1_v* region_;
    Tarn__s2* drv_spo_;
    Tarn__s2* drv_dpo_;
    TarnWaitInfo wait_;
    Tarn__s4 index_sp;
    Tarn__s4 index_dp;
    char aggregate_[4];  // (A3, A2, A1, A0) or (DPRA3, DPRA2, DPRA1, DPRA0)
    int result_;       // address4_to_index
};

// Stores D on a rising edge of WCLK while WE is '1'.
class Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior : public Tarn__s7 {
public:
    Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior(const char* label,
                                                  Cellib_dpdm16x1_dpdm16x1_v* region);
    ~Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior() override;
    void execute() override;
    void reset() override {}

private:
    Cellib_dpdm16x1_dpdm16x1_v* region_;
    Tarn__s2* drv_mem_;
    TarnWaitInfo wait_;
    Tarn__s4 index_sp;
    Tarn__s4 index_dp;
    char aggregate_[4];  // (A3, A2, A1, A0)
    int result_;       // address4_to_index
    char t0_, t1_, t2_;  // condition terms
    void activate();  // the process body past the early exit (out of line)
};
