// Cell model SHFT16CE (architecture SHFT16CE_V): one-bit, 16-deep shift register with
// clock enable; Q shows the tap selected by A3..A0.
#pragma once

#include "engine/tarn.h"

class Cellib_shft16ce_shft16ce_v : public Tarn__s6 {
public:
    explicit Cellib_shft16ce_shft16ce_v(const char* instName);
    ~Cellib_shft16ce_shft16ce_v() override;

    void reset() override {}
    void architectureInstantiate(TarnConfigDecl*) override {}
    void vhdlArchImplement() override;
    void constructPorts() override;
    void constructObject();

    // Generic INIT : bit_vector(0 to 15).
    Tarn__s4 init;
    // Ports.
    Tarn__s1 q;
    Tarn__s1 a0;
    Tarn__s1 a1;
    Tarn__s1 a2;
    Tarn__s1 a3;
    Tarn__s1 ce;
    Tarn__s1 clk;
    Tarn__s1 d;
    // Initial value of shift_reg: the converted generic and 'X' & it.
    TarnConstraints* initRange;
    char* initBytes;
    TarnConstraints* catRange;
    char* catBytes;
    // shift_reg(16 downto 0): taps 15..0; element 16 is read for an unclean address.
    Tarn__s1 shift_reg;
};

Tarn__s6* createCellib_shft16ce_shft16ce_v(const char* instName);

// Drives Q from the addressed tap.
class Cellib_shft16ce_shft16ce_v_vitalreadbehavior : public Tarn__s7 {
public:
    Cellib_shft16ce_shft16ce_v_vitalreadbehavior(const char* label,
                                                 Cellib_shft16ce_shft16ce_v* region);
    ~Cellib_shft16ce_shft16ce_v_vitalreadbehavior() override;
    void execute() override;
    void reset() override {}

private:
    Cellib_shft16ce_shft16ce_v* region_;
    Tarn__s2* drv_q_;
    TarnWaitInfo wait_;
    Tarn__s4 valid_addr;
    Tarn__s4 length;
    Tarn__s4 addr;
    char aggregate_[4];  // (A3, A2, A1, A0)
    char result0_;     // all_bits_01
    int result1_;      // vector_to_natural
};

// Shifts on an enabled rising clock edge; 'X' clock or enable levels fill with 'X'.
class Cellib_shft16ce_shft16ce_v_vitalwritebehavior : public Tarn__s7 {
public:
    Cellib_shft16ce_shft16ce_v_vitalwritebehavior(const char* label,
                                                  Cellib_shft16ce_shft16ce_v* region);
    ~Cellib_shft16ce_shft16ce_v_vitalwritebehavior() override;
    void execute() override;
    void reset() override {}

private:
    Cellib_shft16ce_shft16ce_v* region_;
    Tarn__s2* drv_shift_reg_;
    TarnWaitInfo wait1_;  // start-up: until CE, CLK and CLK'LAST_VALUE are clean
    TarnWaitInfo wait2_;  // on CLK
    // With shortcuts, running with CE '0': on CE taking another value instead of wait2_
    // (ceWait_ says it is the one armed); a CLK event then does nothing.
    TarnWaitInfo wait3_;
    bool ceWait_ = false;
    void armRunning();
    Tarn__s4 first_time;
    char t0_, t1_, t2_;   // condition terms
    void allX();
    void activate();  // the process body past the early exit (out of line)
};
