// work.shft_fifo(Behavioral): first-word-fall-through FIFO of width n built from n
// 16-deep shift registers, a 4-bit word counter and an output register.
#pragma once

#include "engine/tarn.h"
#include "work/held.h"

class Work_shft_fifo_behavioral : public Tarn__s6 {
public:
    explicit Work_shft_fifo_behavioral(const char* instName);
    ~Work_shft_fifo_behavioral() override;

    void reset() override {}
    void architectureInstantiate(TarnConfigDecl* config) override;
    void vhdlArchImplement() override;
    void constructPorts() override;
    void constructObject();

    // Generic.
    Tarn__s4 n;
    // Ports, entity order.
    Tarn__s1 rst;
    Tarn__s1 din;
    Tarn__s1 we;
    Tarn__s1 clk;
    Tarn__s1 re;
    Tarn__s1 dav;
    Tarn__s1 dout;
    Tarn__s1 rp;
    // Signals.
    Tarn__s1 q;
    Tarn__s1 a;
    Tarn__s1 empty;
    Tarn__s1 dav_i;

    TarnConstraints* scratch;  // literal ranges

    static const char* const filename;
    static const char* const entFileName;
};

Tarn__s6* createWork_shft_fifo_behavioral(const char* instName);

// Concurrent assignments rp <= a and dav <= dav_i.
void Work_shft_fifo_behavioral_P24Execute(Tarn__s6* arch, Tarn__s2* driver);
void Work_shft_fifo_behavioral_P26Execute(Tarn__s6* arch, Tarn__s2* driver);

// empty <= '1' when a = "1111" else '0'.
class Work_shft_fifo_behavioral_P66 : public Tarn__s7 {
public:
    Work_shft_fifo_behavioral_P66(const char* label, Work_shft_fifo_behavioral* region);
    ~Work_shft_fifo_behavioral_P66() override;
    void execute() override;
    void reset() override {}

private:
    Work_shft_fifo_behavioral* region_;
    Tarn__s2* drv_empty_;
    TarnWaitInfo wait_;
    TarnConstraints* scratch_;
};

// The clocked process: counter, output register and data-valid flag.
class Work_shft_fifo_behavioral_P141 : public Tarn__s7 {
public:
    Work_shft_fifo_behavioral_P141(const char* label, Work_shft_fifo_behavioral* region);
    ~Work_shft_fifo_behavioral_P141() override;
    void execute() override;
    template <bool F> void run();  // F: the fast form (wq::fastActivation)
    void reset() override {}

private:
    Work_shft_fifo_behavioral* region_;
    Tarn__s2* drv_a_;
    Tarn__s2* drv_dout_;
    Tarn__s2* drv_dav_i_;
    wq::Held held_a_, held_dout_, held_dav_i_;  // what each driver was given last
    TarnWaitInfo wait_;
    TarnConstraints* scratch_;
    char* result_;  // transient result of the last vector operation
    char t0_, t1_, t2_, t3_;  // intermediate std_ulogic results
};

// Component SHFT16CE: generic map, port map, instance factory.
void GM1(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
void PM1(Tarn__s6* parent, Tarn__s6* child, int count, va_list items);
Tarn__s6* IF1(Tarn__s6* parent, const char* instName, int count, va_list items);
