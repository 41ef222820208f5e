// Dual-port block memory, shared by the block-memory cell models: the region with its
// generics, ports, delayed inputs, constants and memory types; the default builders of
// the array-valued timing generics; the wire-delay block with one process per input bit;
// and the behaviour process. A model supplies a shape (port widths, depths, names) and
// names the instantiations.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "engine/tarn.h"

namespace blkmem {

// Source file of the cell library, passed by every process of a block-memory model.
inline constexpr const char* kFileName = "cellib_VITAL";

// The generics by index (registration order).
namespace gen {
enum : int {
    timingcheckson = 0, xon = 1, msgon = 2,
    tipd_addra = 3, tipd_clka, tipd_dia, tipd_dipa, tipd_ena, tipd_ssra, tipd_wea,
    tipd_addrb = 10, tipd_clkb, tipd_dib, tipd_dipb, tipd_enb, tipd_web, tipd_ssrb,
    tpd_clka_doa = 17, tpd_clka_dopa, tpd_clkb_dob, tpd_clkb_dopb,
    tsetup_a = 21, tsetup_b = 33, thold_a = 45, thold_b = 57,  // 12 each: addr di dip en ssr we, negedge then posedge
    tpw_clka_negedge = 69, tpw_clka_posedge, tpw_clkb_negedge, tpw_clkb_posedge,
    init_00 = 73, initp_00 = 137,
    init_a = 145, init_b, sim_collision_check, srval_a, srval_b, write_mode_a, write_mode_b,
    count = 152
};
}  // namespace gen

// Which port range a vector generic or signal follows.
enum class Lane : int { None, AddrA, DiA, DipA, AddrB, DiB, DipB };

// Elements of a lane in shape P.
template <class P>
constexpr int laneWidth(Lane l) {
    switch (l) {
    case Lane::AddrA: return P::addrA;
    case Lane::DiA: return P::widthA;
    case Lane::DipA: return P::parA;
    case Lane::AddrB: return P::addrB;
    case Lane::DiB: return P::widthB;
    case Lane::DipB: return P::parB;
    default: return 0;
    }
}

// Kinds of generic values.
enum class GenKind : int { Bool, Delay01, DelayArray01, Delay, DelayArray, Bits, Text };

struct GenericInfo {
    GenKind kind;
    Lane lane;         // vector timing generics
    long long delay;   // default delay of every element (fs)
};

// Kind, range and default of generic k.
inline GenericInfo genericInfo(int k);
// Registered (lower-case) name of generic k.
inline const char* genericName(int k);
// True for the generics whose default a builder makes (the array-valued timing ones).
constexpr bool hasBuilder(int k) {
    return (k >= 3 && k <= 26) || (k >= 33 && k <= 38) || (k >= 45 && k <= 50) ||
           (k >= 57 && k <= 62);
}

// Default builder of array-valued generic K of shape P.
template <class P, int K>
class GenericDefault : public TarnGenValCtor {
public:
    GenericDefault();
    ~GenericDefault() override = default;
};

template <class P> class Behavior;
template <class P> class WireDelayBlock;

// One elaborated block-memory instance.
template <class P>
class Region : public Tarn__s6 {
public:
    using gPE_3_ = GenericDefault<P, 3>;   using gPE_4_ = GenericDefault<P, 4>;
    using gPE_5_ = GenericDefault<P, 5>;   using gPE_6_ = GenericDefault<P, 6>;
    using gPE_7_ = GenericDefault<P, 7>;   using gPE_8_ = GenericDefault<P, 8>;
    using gPE_9_ = GenericDefault<P, 9>;   using gPE_10_ = GenericDefault<P, 10>;
    using gPE_11_ = GenericDefault<P, 11>; using gPE_12_ = GenericDefault<P, 12>;
    using gPE_13_ = GenericDefault<P, 13>; using gPE_14_ = GenericDefault<P, 14>;
    using gPE_15_ = GenericDefault<P, 15>; using gPE_16_ = GenericDefault<P, 16>;
    using gPE_17_ = GenericDefault<P, 17>; using gPE_18_ = GenericDefault<P, 18>;
    using gPE_19_ = GenericDefault<P, 19>; using gPE_20_ = GenericDefault<P, 20>;
    using gPE_21_ = GenericDefault<P, 21>; using gPE_22_ = GenericDefault<P, 22>;
    using gPE_23_ = GenericDefault<P, 23>; using gPE_24_ = GenericDefault<P, 24>;
    using gPE_25_ = GenericDefault<P, 25>; using gPE_26_ = GenericDefault<P, 26>;
    using gPE_33_ = GenericDefault<P, 33>; using gPE_34_ = GenericDefault<P, 34>;
    using gPE_35_ = GenericDefault<P, 35>; using gPE_36_ = GenericDefault<P, 36>;
    using gPE_37_ = GenericDefault<P, 37>; using gPE_38_ = GenericDefault<P, 38>;
    using gPE_45_ = GenericDefault<P, 45>; using gPE_46_ = GenericDefault<P, 46>;
    using gPE_47_ = GenericDefault<P, 47>; using gPE_48_ = GenericDefault<P, 48>;
    using gPE_49_ = GenericDefault<P, 49>; using gPE_50_ = GenericDefault<P, 50>;
    using gPE_57_ = GenericDefault<P, 57>; using gPE_58_ = GenericDefault<P, 58>;
    using gPE_59_ = GenericDefault<P, 59>; using gPE_60_ = GenericDefault<P, 60>;
    using gPE_61_ = GenericDefault<P, 61>; using gPE_62_ = GenericDefault<P, 62>;

    static constexpr const char* filename = kFileName;

    explicit Region(const char* instName);
    ~Region() override = default;

    void reset() override {}
    void architectureInstantiate(TarnConfigDecl* config) override;
    void vhdlArchImplement() override;
    void constructPorts() override;
    void constructObject();

    // Splits a flat vector into the rows of the data or parity memory (bytes of the
    // array type in transient memory).
    const char* vectorToWordArray(int count, int width, const char* slv,
                                  const TarnConstraints* slvRange);
    const char* vectorToParityArray(int count, int width, const char* slv,
                                    const TarnConstraints* slvRange);

    Tarn__s4 generic[gen::count];

    Tarn__s1 doa, dob, dopa, dopb, addra, addrb, clka, clkb, dia, dib, dipa, dipb, ena, enb, ssra,
        ssrb, wea, web;

    Tarn__s4 setup_all, setup_read_first, length_a, length_b, width_a, width_b, parity_width_a,
        parity_width_b;

    TarnArrayType Two_D_array_typeBase, Two_D_array_type, Two_D_parity_array_typeBase,
        Two_D_parity_array_type;

    Tarn__s1 addra_ipd, clka_ipd, dia_ipd, dipa_ipd, ena_ipd, ssra_ipd, wea_ipd, addrb_ipd,
        clkb_ipd, dib_ipd, dipb_ipd, enb_ipd, ssrb_ipd, web_ipd;

private:
    const char* splitRows(Tarn__s4& rows, Tarn__s4& row, bool& made, const char* rowsName,
                          TarnArrayType& type, int count, int width, const char* slv,
                          const TarnConstraints* slvRange);
};

// The fourteen wire-delay statements in source order.
struct WireStatement {
    Lane lane;              // Lane::None for a scalar port
    const char* genLabel;   // generate label of a vector port
    int tipd;               // generic index of the delay
};
inline constexpr std::array<WireStatement, 14> kWireStatements = {{
    {Lane::AddrA, "ADDRA_DELAY", gen::tipd_addra}, {Lane::None, nullptr, gen::tipd_clka},
    {Lane::DiA, "DIA_DELAY", gen::tipd_dia},       {Lane::DipA, "DIPA_DELAY", gen::tipd_dipa},
    {Lane::None, nullptr, gen::tipd_ena},          {Lane::None, nullptr, gen::tipd_ssra},
    {Lane::None, nullptr, gen::tipd_wea},          {Lane::AddrB, "ADDRB_DELAY", gen::tipd_addrb},
    {Lane::None, nullptr, gen::tipd_clkb},         {Lane::DiB, "DIB_DELAY", gen::tipd_dib},
    {Lane::DipB, "DIPB_DELAY", gen::tipd_dipb},    {Lane::None, nullptr, gen::tipd_enb},
    {Lane::None, nullptr, gen::tipd_ssrb},         {Lane::None, nullptr, gen::tipd_web},
}};

// The block statement "WireDelay": every input port onto its delayed signal.
template <class P>
class WireDelayBlock : public Tarn__s6 {
public:
    WireDelayBlock(const char* name, typename P::Model* owner, TarnConfigDecl* config);
    ~WireDelayBlock() override = default;
    void architectureInstantiate(TarnConfigDecl* config) override;
    void vhdlArchImplement() override;
    void constructObject() {}

    typename P::Model* owner;

private:
    template <int S>
    void createProcesses();
};

// Wire delay of scalar statement S.
template <class P, int S>
class ScalarWireDelay : public Tarn__s7 {
public:
    ScalarWireDelay(const char* label, WireDelayBlock<P>* block);
    ~ScalarWireDelay() override = default;
    void execute() override;

    WireDelayBlock<P>* block;
    TarnWaitInfo wait[1];
    Tarn__s2* driver = nullptr;
    bool wired = false;  // the kernel makes the zero-delay assignment (zeroDelayWire)
};

// Wire delay of element i of vector statement S.
template <class P, int S>
class BitWireDelay : public Tarn__s7 {
public:
    BitWireDelay(const char* label, WireDelayBlock<P>* block, int i);
    ~BitWireDelay() override = default;
    void execute() override;

    int i;
    WireDelayBlock<P>* block;
    TarnWaitInfo wait[1];
    Tarn__s2* driver = nullptr;
    bool wired = false;  // the kernel makes the zero-delay assignment (zeroDelayWire)
};

// Positions of the behaviour variables, in declaration order.
template <class P>
struct Vars {
    static constexpr int inA = P::addrA + P::widthA + P::parA + 3;  // checked port-A inputs
    static constexpr int inB = P::addrB + P::widthB + P::parB + 3;
    static constexpr int nIn = inA + inB;
    // Within a port's block: addr bits, di bits, dip bits, en, ssr, we.
    static constexpr int tviol = 0;
    static constexpr int pviol_clka = nIn, pviol_clkb = nIn + 1;
    static constexpr int tviol_clka_clkb_all = nIn + 2, tviol_clka_clkb_read_first = nIn + 3,
                         tviol_clkb_clka_all = nIn + 4, tviol_clkb_clka_read_first = nIn + 5;
    static constexpr int tmkr = nIn + 6;
    static constexpr int pinfo_clka = tmkr + nIn, pinfo_clkb = pinfo_clka + 1;
    static constexpr int tmkr_clka_clkb_all = pinfo_clka + 2,
                         tmkr_clka_clkb_read_first = tmkr_clka_clkb_all + 1,
                         tmkr_clkb_clka_all = tmkr_clka_clkb_all + 2,
                         tmkr_clkb_clka_read_first = tmkr_clka_clkb_all + 3;
    // Glitch data: doa bits, dopa bits, dob bits, dopb bits.
    static constexpr int glitch = tmkr_clka_clkb_all + 4;
    static constexpr int nOut = P::widthA + P::parA + P::widthB + P::parB;
    static constexpr int mem_slv = glitch + nOut, memp_slv = mem_slv + 1, mem = mem_slv + 2,
                         memp = mem_slv + 3;
    static constexpr int rest = mem_slv + 4;
    enum : int {
        address_a = rest, address_b, doa_ov_lsb, doa_ov_msb, dob_ov_lsb, dob_ov_msb,
        dopa_ov_lsb, dopa_ov_msb, dopb_ov_lsb, dopb_ov_msb,
        first_time, has_overlap, has_overlap_p,
        init_a_val, init_b_val, ini_a, ini_a_unbound, ini_b, ini_b_unbound,
        is_valid, olpp_lsb, olpp_msb, olp_lsb, olp_msb,
        srval_a_val, srval_b_val, srva_a, srva_a_unbound, srva_b, srva_b_unbound,
        valid_addra, valid_addrb, wr_a_later, wr_b_later,
        violationa, violationb, violationclkab, violationclkab_s0, violation_s1, violation_s3,
        wr_mode_a, wr_mode_b, doa_zd, dob_zd, dopa_zd, dopb_zd,
        addra_ipd_sampled, addrb_ipd_sampled,
        ena_ipd_sampled, enb_ipd_sampled, ssra_ipd_sampled, ssrb_ipd_sampled, wea_ipd_sampled,
        web_ipd_sampled,
        full_4bit_words, needed_bits, collision_type,
        count
    };
    // `templine` is registered between these two.
    static constexpr int templineAfter = srva_b_unbound;
};

// The behaviour process ":VITALBehavior".
template <class P>
class Behavior : public Tarn__s7 {
public:
    using V = Vars<P>;
    Behavior(const char* label, typename P::Model* owner);
    ~Behavior() override = default;
    void execute() override;
    void reset() override;

    Tarn__s4& var(int k) { return vars[k]; }

    typename P::Model* owner;
    Tarn__s2* drvDOA = nullptr;
    Tarn__s2* drvDOPA = nullptr;
    Tarn__s2* drvDOB = nullptr;
    Tarn__s2* drvDOPB = nullptr;
    // wait[0] on every input; with shortcuts wait[1] on the two clocks alone, armed
    // instead while an activation without a clock event would change nothing (armWaits).
    TarnWaitInfo wait[tarn::kShortcuts ? 2 : 1];
    TarnAccessVar templine;
    Tarn__s4 vars[V::count];

private:
    // Until this time some output bit's path delay may still act; afterwards, with the
    // zero-delay outputs unchanged, every bit's value is already scheduled.
    long long quietFrom = 0x7fffffffffffffffLL;
    // The same for each output DOA, DOPA, DOB, DOPB.
    long long quietOut[4] = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL, 0x7fffffffffffffffLL,
                             0x7fffffffffffffffLL};
    char zdLast[V::nOut] = {};  // the zero-delay outputs as the path delays last saw them
    bool addrSampled = true;  // the last sampling changed an address
    // A zero-delay output may differ from what the last output pass saw (the first
    // activation, a port operation's copy that changed it, a marking with 'X').
    bool zdWritten = true;
    // Clock-to-clock histories that some enabled check can read (from the write modes).
    bool recordAll = true, recordReadFirstA = true, recordReadFirstB = true;
    char& b(int k) { return vars[k].value[0]; }
    // n bytes from src into the zero-delay output variable zdVar; with shortcuts a copy
    // that changes nothing leaves zdWritten as it is.
    void setZd(int zdVar, const char* src, int n) {
        char* zd = vars[zdVar].value;
        if (tarn::kShortcuts && std::memcmp(zd, src, static_cast<std::size_t>(n)) == 0) return;
        std::memcpy(zd, src, static_cast<std::size_t>(n));
        zdWritten = true;
    }
    int& n(int k) { return *reinterpret_cast<int*>(vars[k].value); }
    void armWaits(bool checks);
    void firstActivation();
    void decodeLength(const Tarn__s4& attr, int target, int unbound, int e, const char* name,
                      const char* longLine, const char* shortTail);
    void sample(bool eventA, bool eventB);
    void timingChecks();
    void violationFlags();
    void addresses();
    void clockCollisions(bool clocked);
    void quietCollisions(int collisionType);  // clockCollisions with no clock moved
    void portA(bool rise);
    void portB(bool rise);
    void deferredWrites();
    void outputs(bool mark);
    void outputPass(bool mark);
    template <class F>
    void forEachOutput(F&& f);
    void reportCollision(int kind);
    void writeA();
    void readA();
    void writeB();
    void readB();
    void markMemory(int word);
    void markAOutput();
    void markBOutput();
};

}  // namespace blkmem
