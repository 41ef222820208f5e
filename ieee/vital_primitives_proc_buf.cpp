// VITAL_Primitives: buffers, inverters, the identity primitive and the three-state
// enables with path delays.
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"
#include "ieee/vital_timing.h"

using namespace vital_prim;

using P = Ieee_vital_primitives;
using PS = P::ProcSupport;

namespace {

// Minus one nanosecond, with times counted in femtoseconds. VitalBUF, VitalINV and VitalIDENT pass
// it as the last argument of glitchOnEvent because they work out no glitch time; the three-state
// enables pass the g that comes with F100 instead.
constexpr long long kMinus1ns = -1000000;

// VitalDelayType01Z elements.
enum : int { Tr01 = 0, Tr10 = 8, Tr0z = 16, Trz1 = 24, Tr1z = 32, Trz0 = 40 };

}  // namespace

// ---- VitalBUF and VitalINV ---------------------------------------------------------------

template <bool Invert>
P::BufInv<Invert>::BufInv() : temp(0), mintime(0) {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// Can be called again on the same object: the arguments are stored afresh each time, while
// firstCall lets the locals be built only once. Signals, delays and map are kept as bare pointers,
// so what they point to has to outlive the later calls of execute.
template <bool Invert>
void P::BufInv<Invert>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                            Tarn__s2* qDriver, Tarn__s1* a, int aIndex, int aOffset,
                            const char* tpd, const char* ResultMap) {
    process = process_;
    q_sig = q, q_index = qIndex, q_offset = qOffset, q_driver = qDriver;
    a_sig = a, a_index = aIndex, a_offset = aOffset;
    tpd_a_q = tpd;
    resultmap = ResultMap;
    if (!firstCall) return;
    P* pkg = IeeeVital_primitives;
    PS::local(newvalue, "newvalue", &IeeeStd_logic_1164->UX01, nullptr, nullptr);
    PS::local(glitch_data, "glitch_data", &pkg->GlitchDataType, nullptr, nullptr);
    if constexpr (Invert) PS::local(new_schd, "new_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(dly, "dly", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(glch, "glch", TarnStandardPkg::Time, nullptr, nullptr);
    firstCall = 0;
}

// Runs one pass of the process. The first pass picks a state from the delays and keeps it in
// resumeState: 1 when both are zero, 2 otherwise. Later passes find 1 or 2 there and skip the
// test. Both states end by arming the wait on the one element of a.
template <bool Invert>
int P::BufInv<Invert>::execute() {
    P* pkg = IeeeVital_primitives;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    if (resumeState != 1 && resumeState != 2) resumeState = PS::isZero01(tpd_a_q) ? 1 : 2;
    char a = a_sig->value[a_offset];
    char v = static_cast<char>(Invert ? sl->G1M(a) : sl->G66(a));
    if (resumeState == 1) {
        temp = PS::mapped(resultmap, 4, v);
        assign(q_driver, q_index, temp, 0, false);
    } else {
        newvalue.value[0] = v;
        long long tr01 = rd64(tpd_a_q + Tr01), tr10 = rd64(tpd_a_q + Tr10);
        long long d;
        // The edge is that of the input, but the delay has to be that of the output. With Invert,
        // E_Rise on a makes q fall, so d is tr10; without it the same edge gives tr01. An edge in
        // neither group has no clear direction, and d is then what FjF makes of both delays.
        switch (pkg->FFW(a_sig, a_index, a_offset)) {
            case E_1: case E_Rise: case E_R: case E_r: d = Invert ? tr10 : tr01; break;
            case E_0: case E_Fall: case E_F: case E_f: d = Invert ? tr01 : tr10; break;
            default:
                mintime = pkg->FjF(tr01, tr10);
                d = mintime;
                break;
        }
        wr64(dly.value, d);
        PS::glitchOnEvent(process, q_sig, q_index, q_offset, q_driver, scratch, glitch_data,
                          PS::mapped(resultmap, 4, newvalue.value[0]), d, kMinus1ns);
    }
    PS::armWait(a_sig, a_index, a_index);
    return 1;
}

template class P::BufInv<false>;
template class P::BufInv<true>;

// ---- VitalIDENT ----------------------------------------------------------------------------

P::GdD::GdD() : pair(nullptr), temp(0), temp2(0), mintime(0) {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

void P::GdD::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset, Tarn__s2* qDriver,
                 Tarn__s1* a, int aIndex, int aOffset, const char* tpd, const char* ResultMap) {
    process = process_;
    q_sig = q, q_index = qIndex, q_offset = qOffset, q_driver = qDriver;
    a_sig = a, a_index = aIndex, a_offset = aOffset;
    tpd_a_q = tpd;
    resultmap = ResultMap;
    if (!firstCall) return;
    P* pkg = IeeeVital_primitives;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    v2.~TarnArrayType();
    new (&v2) TarnArrayType("v2", "", &sl->std_logic_vector, 0, 1, Tarn::to);
    PS::local(newvalue, "newvalue", &sl->UX01Z, nullptr, nullptr);
    PS::local(glitch_data, "glitch_data", &pkg->GlitchDataType, nullptr, nullptr);
    PS::local(dly, "dly", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(glch, "glch", TarnStandardPkg::Time, nullptr, nullptr);
    firstCall = 0;
}

// In state 2 the delay depends on the step from the previous output to the new input, so newvalue
// carries data from one pass to the next.
int P::GdD::execute() {
    P* pkg = IeeeVital_primitives;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    if (resumeState != 1 && resumeState != 2) resumeState = PS::isZero01Z(tpd_a_q) ? 1 : 2;
    char a = a_sig->value[a_offset];
    if (resumeState == 1) {
        temp = PS::mapped(resultmap, 5, pkg->FFL(a));
        assign(q_driver, q_index, temp, 0, false);
    } else {
        // (previous output, new input) as X01Z pairs, the first match deciding.
        static const char kPairs[15][2] = {{k0, k0}, {k0, k1}, {k0, kZ}, {k0, kX}, {k1, k0},
                                           {k1, k1}, {k1, kZ}, {k1, kX}, {kZ, k0}, {kZ, k1},
                                           {kZ, kZ}, {kZ, kX}, {kX, k0}, {kX, k1}, {kX, kZ}};
        // newvalue still holds the output of the last pass, as it was before resultmap was
        // applied. The assignment of the new value further down has to stay after this read, or
        // the pair would hold the new value twice.
        temp = static_cast<char>(sl->G5v(newvalue.value[0]));
        temp2 = static_cast<char>(sl->G5v(a));
        pair = TarnBaseArrayType::conCat(pair, scratch, &sl->std_logic_vector, 'c',
                                         static_cast<int>(temp), 'c', static_cast<int>(temp2),
                                         'e');
        // c ends as the index of the matching pair, or as 15 when none matches, which leaves X to
        // X for the default case. For example, a previous 0 and a new Z match entry 2, so d is
        // read at Tr0z, byte 16 of tpd_a_q.
        int c = 0;
        while (c < 15 && !TARNMEMCMP(pair, kPairs[c], 2)) ++c;
        auto t = [this](int off) { return rd64(tpd_a_q + off); };
        long long d;
        // A step to X takes the delay of leaving the old level: 0 to X is entry 3 and uses Tr01, 1
        // to X is entry 7 and uses Tr10. An unchanged 0 or 1 takes the delay of arriving there,
        // Tr10 or Tr01. Where two delays fit equally, as for Z to X, FjF gets both.
        switch (c) {
            case 0: case 4: case 7: case 12: d = t(Tr10); break;
            case 1: case 3: case 5: case 13: d = t(Tr01); break;
            case 2: d = t(Tr0z); break;
            case 6: d = t(Tr1z); break;
            case 8: d = t(Trz0); break;
            case 9: d = t(Trz1); break;
            case 10: d = 0; break;
            case 11: mintime = pkg->FjF(t(Trz1), t(Trz0)); d = mintime; break;
            case 14: mintime = pkg->FjF(t(Tr0z), t(Tr1z)); d = mintime; break;
            default: mintime = pkg->FjF(t(Tr01), t(Tr10)); d = mintime; break;
        }
        wr64(dly.value, d);
        newvalue.value[0] = static_cast<char>(pkg->FFL(a));
        PS::glitchOnEvent(process, q_sig, q_index, q_offset, q_driver, scratch, glitch_data,
                          PS::mapped(resultmap, 5, newvalue.value[0]), d, kMinus1ns);
    }
    PS::armWait(a_sig, a_index, a_index);
    return 1;
}

// ---- Three-state enables ---------------------------------------------------------------------

template <int Kind>
P::TriState<Kind>::TriState() : result(nullptr), temp(0) {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// On a repeated call only TriInvIf0 has locals to restore, namely ne1_schd and ne0_schd, which
// start from defschedtype. The other kinds return with their locals as they are.
template <int Kind>
void P::TriState<Kind>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                            Tarn__s2* qDriver, Tarn__s1* Data, int DataIndex, int DataOffset,
                            Tarn__s1* Enable, int EnableIndex, int EnableOffset,
                            const char* tpdData, const char* tpdEnable, const char* ResultMap) {
    process = process_;
    q_sig = q, q_index = qIndex, q_offset = qOffset, q_driver = qDriver;
    data_sig = Data, data_index = DataIndex, data_offset = DataOffset;
    enable_sig = Enable, enable_index = EnableIndex, enable_offset = EnableOffset;
    tpd_data_q = tpdData;
    tpd_enable_q = tpdEnable;
    resultmap = ResultMap;
    P* pkg = IeeeVital_primitives;
    constexpr bool kInitNe = Kind == TriInvIf0;  // "ne1_schd", "ne0_schd" := DefSchedType
    if (!firstCall) {
        if constexpr (kInitNe) {
            ne1_schd.resetValue(pkg->defschedtype.value);
            ne0_schd.resetValue(pkg->defschedtype.value);
        }
        return;
    }
    PS::local(newvalue, "newvalue", &IeeeStd_logic_1164->UX01Z, nullptr, nullptr);
    if constexpr (kInvData) PS::local(new_schd, "new_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(glitch_data, "glitch_data", &pkg->GlitchDataType, nullptr, nullptr);
    PS::local(d_schd, "d_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(e1_schd, "e1_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(e0_schd, "e0_schd", &pkg->SchedType, nullptr, nullptr);
    if constexpr (kLowEnable) {
        const char* init = kInitNe ? pkg->defschedtype.value : nullptr;
        PS::local(ne1_schd, "ne1_schd", &pkg->SchedType, nullptr, init);
        PS::local(ne0_schd, "ne0_schd", &pkg->SchedType, nullptr, init);
    }
    PS::local(dly, "dly", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(glch, "glch", TarnStandardPkg::Time, nullptr, nullptr);
    firstCall = 0;
}

// The map is a parameter because the two states need different ones. State 1 passes resultmap and
// drives the result directly. State 2 passes the default map, so that F100 gets the plain value,
// and applies resultmap afterwards.
template <int Kind>
int P::TriState<Kind>::value(const char* map) const {
    P* p = IeeeVital_primitives;
    char d = data_sig->value[data_offset], e = enable_sig->value[enable_offset];
    if constexpr (Kind == TriBufIf1) return p->GcC(d, e, map);
    else if constexpr (Kind == TriBufIf0) return p->Gcs(d, e, map);
    else if constexpr (Kind == TriInvIf1) return p->Ge6(d, e, map);
    else return p->GdW(d, e, map);
}

// Refreshes d_schd, e1_schd and e0_schd from one data edge and one enable edge. Kinds with
// inverted data go through FMP in place of FJ5, and those with a low enable through FUe in place
// of FRy, so execute can share the rest.
template <int Kind>
void P::TriState<Kind>::paths(char dataEdge, char enableEdge) {
    P* p = IeeeVital_primitives;
    if constexpr (kInvData)
        p->FMP(process, d_schd.value, dataEdge, tpd_data_q);
    else
        p->FJ5(process, d_schd.value, dataEdge, tpd_data_q);
    if constexpr (kLowEnable)
        p->FUe(process, e1_schd.value, e0_schd.value, enableEdge, tpd_enable_q);
    else
        p->FRy(process, e1_schd.value, e0_schd.value, enableEdge, tpd_enable_q);
}

template <int Kind>
int P::TriState<Kind>::execute() {
    P* p = IeeeVital_primitives;
    if (resumeState != 1 && resumeState != 2) {
        bool zero = PS::isZero01(tpd_data_q) && PS::isZero01Z(tpd_enable_q);
        resumeState = zero ? 1 : 2;
        // The schedules need some content before the first real edge, and initialEdge derives it
        // from the present levels. The same pass then goes on into state 2 and calls paths again
        // with the edges from FFW.
        if (!zero)
            paths(PS::initialEdge(data_sig->value[data_offset]),
                  PS::initialEdge(enable_sig->value[enable_offset]));
    }
    if (resumeState == 1) {
        temp = static_cast<char>(value(resultmap));
        assign(q_driver, q_index, temp, 0, false);
    } else {
        paths(static_cast<char>(p->FFW(data_sig, data_index, data_offset)),
              static_cast<char>(p->FFW(enable_sig, enable_index, enable_offset)));
        newvalue.value[0] =
            static_cast<char>(value(IeeeVital_timing->vitaldefaultresultzmap.value));
        // With a low enable, F100 gets the F144 results and not e1_schd and e0_schd themselves.
        // Each result is copied at once, before the next call replaces the pointer, and the
        // originals stay as they are for paths to update on the next pass.
        if constexpr (kLowEnable) {
            result = p->F144(e1_schd.value);
            std::memcpy(ne1_schd.value, result, SC_Size);
            result = p->F144(e0_schd.value);
            std::memcpy(ne0_schd.value, result, SC_Size);
        }
        if constexpr (kInvData) {
            result = p->F144(d_schd.value);
            std::memcpy(new_schd.value, result, SC_Size);
        }
        const char* s = kInvData ? new_schd.value : d_schd.value;
        const char* e1 = kLowEnable ? ne1_schd.value : e1_schd.value;
        const char* e0 = kLowEnable ? ne0_schd.value : e0_schd.value;
        long long d = rd64(dly.value), g = rd64(glch.value);
        p->F100(process, d, g, newvalue.value[0], static_cast<char>(p->FHy(glitch_data.value)),
                s, e1, e0);
        wr64(dly.value, d);
        wr64(glch.value, g);
        PS::glitchOnEvent(process, q_sig, q_index, q_offset, q_driver, scratch, glitch_data,
                          PS::mapped(resultmap, 5, newvalue.value[0]), d, g);
    }
    PS::armWait(data_sig, data_index, data_index);
    return 1;
}

template class P::TriState<P::TriBufIf1>;
template class P::TriState<P::TriBufIf0>;
template class P::TriState<P::TriInvIf1>;
template class P::TriState<P::TriInvIf0>;
