// VITAL_Primitives: multiplexers and decoders with path delays.
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"
#include "ieee/vital_timing.h"

using namespace vital_prim;

using P = Ieee_vital_primitives;
using PS = P::ProcSupport;

namespace {

constexpr int kSched = P::SC_Size;

// Makes a separate constraints object with the same bounds and direction, so that a local built
// with it does not share the range object that describes the signal.
TarnConstraints* copyOf(const TarnConstraints* r) { return MKConstr(r->left, r->right, r->dir); }

// The range of one of the timing package's std_logic_vector2, 3, 4 and 8 subtypes.
const TarnConstraints* vectorRange(int width) {
    Ieee_vital_timing* t = IeeeVital_timing;
    // Callers ask for 2, 3, 4 or 8 only. The default branch stands for 8, so any other width would
    // get the 8 element range without notice.
    switch (width) {
        case 2: return t->std_logic_vector2.constraints(1);
        case 3: return t->std_logic_vector3.constraints(1);
        case 4: return t->std_logic_vector4.constraints(1);
        default: return t->std_logic_vector8.constraints(1);
    }
}

// Element i of a delay array read through range r (the alias of the signal's range).
const char* tpdAt(const char* tpd, const TarnConstraints& r, int i) {
    // Each element is a pair of 8 byte times, hence 16. For a range 3 downto 0, i = 1 sits at
    // position 2 and its delays start at byte 32. Widening before the product keeps the offset
    // from overflowing an int.
    return tpd + static_cast<long long>(r.pos(i)) * 16;
}

// TRUE when every element of tpd seen through r is VitalZeroDelay01; stops at the first
// element that is not.
bool allZero(const char* tpd, const TarnConstraints& r) {
    // k counts the elements while i walks the declared indexes in the direction of r, so 3 downto
    // 0 is visited as 3, 2, 1, 0. A range of length 0 skips the loop and gives true.
    for (int k = 0, i = r.left; k < r.length(); ++k, i += r.dir)
        if (!PS::isZero01(tpdAt(tpd, r, i))) return false;
    return true;
}

// BufPath (and InvPath into a second array) on every element of r from its initial edge.
void initPaths(Tarn__s7* process, const char* values, const TarnConstraints& r, const char* tpd,
               char* bufSchd, char* invSchd) {
    P* p = IeeeVital_primitives;
    // One position serves all the arrays: the level, the delay pair and the schedule records of
    // element i are found at the same pos. The caller therefore has to supply schedule arrays with
    // at least r.length() records. invSchd may be null when no inverted path is wanted.
    for (int k = 0, i = r.left; k < r.length(); ++k, i += r.dir) {
        long long pos = r.pos(i);
        char e = PS::initialEdge(values[pos]);
        p->FJ5(process, bufSchd + pos * kSched, e, tpdAt(tpd, r, i));
        if (invSchd) p->FMP(process, invSchd + pos * kSched, e, tpdAt(tpd, r, i));
    }
}

// CurValue, GetSchedDelay and VitalGlitchOnEvent of a vector output.
void vectorOutput(Tarn__s7* process, Tarn__s1* q, int qIndex, int qOffset,
                  const TarnConstraints* qRange, Tarn__s2* qDriver, TarnConstraints* scratch,
                  Tarn__s4& newvalue, Tarn__s4& glitch_data, Tarn__s4& new_schd, Tarn__s4& dly,
                  Tarn__s4& glch) {
    P* p = IeeeVital_primitives;
    // FHW leaves the range of its result in scratch, and FXZ needs that range together with c.
    // Only after FXZ may scratch be overwritten.
    char* c = p->FHW(scratch, glitch_data.value, glitch_data.range());
    p->FXZ(process, dly.value, dly.range(), glch.value, glch.range(), newvalue.value,
           newvalue.range(), c, scratch, new_schd.value, new_schd.range());
    // scratch now becomes the range that goes with kQ. FvQ reads the delays and glitch times that
    // FXZ has just put in dly and glch, so the two calls cannot change places. No result map is
    // applied here, so newvalue has to arrive already mapped.
    scratch->setConstraints(1, 1, Tarn::to);
    p->FvQ(process, q, qIndex, qOffset, qRange, qDriver, PS::kQ, scratch, glitch_data.value,
           glitch_data.range(), newvalue.value, newvalue.range(), dly.value, dly.range(),
           P::XOnly, glch.value, glch.range(), TARN_WARNING);
}

}  // namespace

// ---- VitalMUX2 ------------------------------------------------------------------------------

P::Gg9::Gg9() : result(nullptr), temp(0), temp2(0) {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// Stores the arguments on every call and builds the locals on the first one only. A later call
// resets none of them; execute fills the four input schedules from initial edges whenever it
// chooses state 2.
void P::Gg9::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset, Tarn__s2* qDriver,
                 Tarn__s1* d1, int d1Index, int d1Offset, Tarn__s1* d0, int d0Index,
                 int d0Offset, Tarn__s1* dSel, int dSelIndex, int dSelOffset,
                 const char* tpdD1, const char* tpdD0, const char* tpdDsel,
                 const char* ResultMap) {
    process = process_;
    q_sig = q, q_index = qIndex, q_offset = qOffset, q_driver = qDriver;
    d1_sig = d1, d1_index = d1Index, d1_offset = d1Offset;
    d0_sig = d0, d0_index = d0Index, d0_offset = d0Offset;
    dsel_sig = dSel, dsel_index = dSelIndex, dsel_offset = dSelOffset;
    tpd_d1_q = tpdD1, tpd_d0_q = tpdD0, tpd_dsel_q = tpdDsel;
    resultmap = ResultMap;
    if (!firstCall) return;
    P* pkg = IeeeVital_primitives;
    PS::local(newvalue, "newvalue", &IeeeStd_logic_1164->UX01, nullptr, nullptr);
    PS::local(glitch_data, "glitch_data", &pkg->GlitchDataType, nullptr, nullptr);
    PS::local(new_schd, "new_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(dly, "dly", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(glch, "glch", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(d1_schd, "d1_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(d0_schd, "d0_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(dsel_bschd, "dsel_bschd", &pkg->SchedType, nullptr, nullptr);
    PS::local(dsel_ischd, "dsel_ischd", &pkg->SchedType, nullptr, nullptr);
    PS::local(d1_edge, "d1_edge", &pkg->EdgeType, nullptr, nullptr);
    PS::local(d0_edge, "d0_edge", &pkg->EdgeType, nullptr, nullptr);
    PS::local(dsel_edge, "dsel_edge", &pkg->EdgeType, nullptr, nullptr);
    firstCall = 0;
}

// The first pass decides between state 1, with all three delays zero, and state 2, and resumeState
// keeps that choice for later passes. State 1 computes q and assigns it with no delay. State 2
// goes from edges to input schedules, then to one output schedule, then to a delay and a glitch
// time, which glitchOnEvent uses to drive q.
int P::Gg9::execute() {
    P* p = IeeeVital_primitives;
    char d1 = d1_sig->value[d1_offset], d0 = d0_sig->value[d0_offset];
    char s = dsel_sig->value[dsel_offset];
    if (resumeState != 1 && resumeState != 2) {
        temp = PS::isZero01(tpd_d1_q);
        temp2 = PS::isZero01(tpd_d0_q);
        resumeState = temp && temp2 && PS::isZero01(tpd_dsel_q) ? 1 : 2;
        if (resumeState == 2) {
            p->FJ5(process, d1_schd.value, PS::initialEdge(d1), tpd_d1_q);
            p->FJ5(process, d0_schd.value, PS::initialEdge(d0), tpd_d0_q);
            // The select gets two schedules because q can follow it or move against it. With d1 =
            // 1 and d0 = 0 a rising select raises q; with d1 = 0 and d0 = 1 the same edge lowers
            // it. A data input can only be followed, so one schedule is enough there.
            p->FJ5(process, dsel_bschd.value, PS::initialEdge(s), tpd_dsel_q);
            p->FMP(process, dsel_ischd.value, PS::initialEdge(s), tpd_dsel_q);
        }
    }
    if (resumeState == 1) {
        temp = static_cast<char>(p->Gfa(d1, d0, s, resultmap));
        assign(q_driver, q_index, temp, 0, false);
    } else {
        auto edge = [p](Tarn__s1* sig, int index, int offset) {
            return static_cast<char>(p->FFW(sig, index, offset));
        };
        p->FJ5(process, d1_schd.value, edge(d1_sig, d1_index, d1_offset), tpd_d1_q);
        p->FJ5(process, d0_schd.value, edge(d0_sig, d0_index, d0_offset), tpd_d0_q);
        p->FJ5(process, dsel_bschd.value, edge(dsel_sig, dsel_index, dsel_offset), tpd_dsel_q);
        p->FMP(process, dsel_ischd.value, edge(dsel_sig, dsel_index, dsel_offset), tpd_dsel_q);
        // The default map keeps newvalue plain for schedDelay. The user's resultmap is applied
        // once, in the call of glitchOnEvent below; using it here as well would map the value
        // twice.
        newvalue.value[0] = static_cast<char>(
            p->Gfa(d1, d0, s, IeeeVital_timing->vitaldefaultresultmap.value));
        result = p->F1g2(d1_schd.value, d0_schd.value, dsel_bschd.value, dsel_ischd.value);
        std::memcpy(new_schd.value, result, kSched);
        PS::schedDelay(process, dly, glch, newvalue.value[0], glitch_data.value, new_schd.value);
        PS::glitchOnEvent(process, q_sig, q_index, q_offset, q_driver, scratch, glitch_data,
                          PS::mapped(resultmap, 4, newvalue.value[0]), rd64(dly.value),
                          rd64(glch.value));
    }
    PS::armWait(d1_sig, d1_index, d1_index);
    return 1;
}

// ---- VitalMUX4, VitalMUX8, VitalMUX -----------------------------------------------------------

template <int Width>
P::Mux<Width>::Mux() : result(nullptr), temp(0) {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// Form for the fixed widths, which takes no signal ranges. They come from the timing package
// instead: 4 data inputs go with 2 selects, 8 with 3. Both must be set before store, which asks
// them for their length.
template <int Width>
void P::Mux<Width>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                        Tarn__s2* qDriver, Tarn__s1* Data, int DataIndex, int DataOffset,
                        Tarn__s1* dSel, int dSelIndex, int dSelOffset, const char* tpdData,
                        const TarnConstraints* tpdDataRange, const char* tpdDsel,
                        const TarnConstraints* tpdDselRange, const char* ResultMap)
    requires(Width != 0)
{
    data_range = vectorRange(Width);
    dsel_range = vectorRange(Width == 4 ? 2 : 3);
    store(process_, q, qIndex, qOffset, qDriver, Data, DataIndex, DataOffset, dSel, dSelIndex,
          dSelOffset, tpdData, tpdDataRange, tpdDsel, tpdDselRange, ResultMap);
}

// Form for Width 0, where the caller supplies both signal ranges. Only the pointers are kept, so
// the range objects have to stay alive as long as execute may run.
template <int Width>
void P::Mux<Width>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                        Tarn__s2* qDriver, Tarn__s1* Data, int DataIndex, int DataOffset,
                        const TarnConstraints* DataRange, Tarn__s1* dSel, int dSelIndex,
                        int dSelOffset, const TarnConstraints* dSelRange, const char* tpdData,
                        const TarnConstraints* tpdDataRange, const char* tpdDsel,
                        const TarnConstraints* tpdDselRange, const char* ResultMap)
    requires(Width == 0)
{
    data_range = DataRange;
    dsel_range = dSelRange;
    store(process_, q, qIndex, qOffset, qDriver, Data, DataIndex, DataOffset, dSel, dSelIndex,
          dSelOffset, tpdData, tpdDataRange, tpdDsel, tpdDselRange, ResultMap);
}

template <int Width>
void P::Mux<Width>::store(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                          Tarn__s2* qDriver, Tarn__s1* Data, int DataIndex, int DataOffset,
                          Tarn__s1* dSel, int dSelIndex, int dSelOffset, const char* tpdData,
                          const TarnConstraints* tpdDataRange, const char* tpdDsel,
                          const TarnConstraints* tpdDselRange, const char* ResultMap) {
    process = process_;
    q_sig = q, q_index = qIndex, q_offset = qOffset, q_driver = qDriver;
    data_sig = Data, data_index = DataIndex, data_offset = DataOffset;
    dsel_sig = dSel, dsel_index = dSelIndex, dsel_offset = dSelOffset;
    // execute reads the delays through data_range and dsel_range, so the arrays returned by
    // padDelays must hold a pair for each element: with Width 4, four pairs or 64 bytes for the
    // data and two pairs or 32 bytes for the selects.
    tpd_data_q = PS::padDelays(tpd_data_pad, tpdData, tpdDataRange, data_range->length());
    tpd_data_range = tpdDataRange;
    tpd_dsel_q = PS::padDelays(tpd_dsel_pad, tpdDsel, tpdDselRange, dsel_range->length());
    tpd_dsel_range = tpdDselRange;
    resultmap = ResultMap;
    if (firstCall) {
        buildLocals();
        firstCall = 0;
        return;
    }
    // These three locals are put back by hand to what buildLocals gives them on the first call.
    // allzerodelay matters most: execute only ever clears it, so a false left from before would
    // rule out state 1.
    PS::fill(lastdata, kU);
    PS::fill(lastdsel, kU);
    allzerodelay.resetValue(TarnSA::charToMem(1));
}

// Runs once per object, from the first store, when the ranges are already known. With Width 0 the
// array sizes are fixed here, so a later set must pass ranges of the same length.
template <int Width>
void P::Mux<Width>::buildLocals() {
    P* pkg = IeeeVital_primitives;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    PS::local(lastdata, "lastdata", &sl->std_logic_vector, copyOf(data_range), nullptr);
    PS::fill(lastdata, kU);
    PS::local(lastdsel, "lastdsel", &sl->std_logic_vector, copyOf(dsel_range), nullptr);
    PS::fill(lastdsel, kU);
    PS::local(newvalue, "newvalue", &sl->UX01, nullptr, nullptr);
    PS::local(glitch_data, "glitch_data", &pkg->GlitchDataType, nullptr, nullptr);
    PS::local(new_schd, "new_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(dly, "dly", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(glch, "glch", TarnStandardPkg::Time, nullptr, nullptr);
    // Widths 4 and 8 have array types in the package that already carry their bounds, so no
    // constraints are passed. The general array types get their bounds here, each local with its
    // own copy of the signal's range.
    if constexpr (Width == 4) {
        PS::local(data_schd, "data_schd", &pkg->SchedArray4, nullptr, nullptr);
        PS::local(data_edge, "data_edge", &pkg->EdgeArray4, nullptr, nullptr);
        PS::local(dsel_edge, "dsel_edge", &pkg->EdgeArray2, nullptr, nullptr);
        PS::local(dsel_bschd, "dsel_bschd", &pkg->SchedArray2, nullptr, nullptr);
        PS::local(dsel_ischd, "dsel_ischd", &pkg->SchedArray2, nullptr, nullptr);
    } else if constexpr (Width == 8) {
        PS::local(data_schd, "data_schd", &pkg->SchedArray8, nullptr, nullptr);
        PS::local(data_edge, "data_edge", &pkg->EdgeArray8, nullptr, nullptr);
        PS::local(dsel_edge, "dsel_edge", &pkg->EdgeArray3, nullptr, nullptr);
        PS::local(dsel_bschd, "dsel_bschd", &pkg->SchedArray3, nullptr, nullptr);
        PS::local(dsel_ischd, "dsel_ischd", &pkg->SchedArray3, nullptr, nullptr);
    } else {
        PS::local(data_schd, "data_schd", &pkg->SchedArray, copyOf(data_range), nullptr);
        PS::local(data_edge, "data_edge", &pkg->EdgeArray, copyOf(data_range), nullptr);
        PS::local(dsel_edge, "dsel_edge", &pkg->EdgeArray, copyOf(dsel_range), nullptr);
        PS::local(dsel_bschd, "dsel_bschd", &pkg->SchedArray, copyOf(dsel_range), nullptr);
        PS::local(dsel_ischd, "dsel_ischd", &pkg->SchedArray, copyOf(dsel_range), nullptr);
    }
    PS::local(allzerodelay, "allzerodelay", TarnStandardPkg::Boolean, nullptr,
              TarnSA::charToMem(1));
}

template <int Width>
int P::Mux<Width>::execute() {
    P* p = IeeeVital_primitives;
    const char* data = data_sig->value + data_offset;
    const char* sel = dsel_sig->value + dsel_offset;
    if (resumeState != 1 && resumeState != 2) {
        // The flag starts true, and a nonzero delay on a select clears it; the data delays are
        // then not examined at all. One nonzero pair among the selects or the data is enough to
        // choose state 2.
        if (!allZero(tpd_dsel_q, *dsel_range)) allzerodelay.value[0] = 0;
        if (allzerodelay.value[0] && !allZero(tpd_data_q, *data_range))
            allzerodelay.value[0] = 0;
        resumeState = allzerodelay.value[0] ? 1 : 2;
        if (resumeState == 2) {
            // Data elements get just the direct schedule, the selects the inverted one as well,
            // for the reason given in VitalMUX2. Both sets are ready before delayedStep runs
            // further down in this same pass.
            initPaths(process, data, *data_range, tpd_data_q, data_schd.value, nullptr);
            initPaths(process, sel, *dsel_range, tpd_dsel_q, dsel_bschd.value,
                      dsel_ischd.value);
        }
    }
    if (resumeState == 1) {
        // Without delays one function serves all widths, since data_range and dsel_range describe
        // the fixed forms too. The user's map goes straight in, as no schedule needs the plain
        // value.
        temp = static_cast<char>(p->GeY(data, data_range, sel, dsel_range, resultmap));
        assign(q_driver, q_index, temp, 0, false);
    } else {
        delayedStep();
    }
    PS::armWait(data_sig, data_index, data_index + data_range->length() - 1);
    return 1;
}

// State 2 for all widths. Edges are found first for the data and then for the selects, each set
// feeding its own schedules; these are then merged into one record for q, which yields the delay
// and the glitch time.
template <int Width>
void P::Mux<Width>::delayedStep() {
    P* p = IeeeVital_primitives;
    const char* data = data_sig->value + data_offset;
    const char* sel = dsel_sig->value + dsel_offset;
    const TarnConstraints& dr = *data_range;
    const TarnConstraints& sr = *dsel_range;
    p->FGh(process, data_sig, data_index, data_offset, data_range, lastdata.value,
           lastdata.range(), data_edge.value, data_edge.range());
    // scratch tells FKG how to index tpd_data_q, which is read through the signal's range. It is
    // one shared object, so it is set again before the select delays are read; FKG and FPn for the
    // selects then use the same setting.
    scratch->setConstraints(dr.left, dr.right, dr.dir);
    p->FKG(process, data_schd.value, data_schd.range(), data_edge.value, data_edge.range(),
           tpd_data_q, scratch);
    p->FGh(process, dsel_sig, dsel_index, dsel_offset, dsel_range, lastdsel.value,
           lastdsel.range(), dsel_edge.value, dsel_edge.range());
    scratch->setConstraints(sr.left, sr.right, sr.dir);
    p->FKG(process, dsel_bschd.value, dsel_bschd.range(), dsel_edge.value, dsel_edge.range(),
           tpd_dsel_q, scratch);
    p->FPn(process, dsel_ischd.value, dsel_ischd.range(), dsel_edge.value, dsel_edge.range(),
           tpd_dsel_q, scratch);
    const char* map = IeeeVital_timing->vitaldefaultresultmap.value;
    // The fixed widths have functions that need no ranges; the general form passes them along. All
    // three branches leave a value in newvalue that resultmap has not touched, and one schedule
    // record behind result.
    if constexpr (Width == 4) {
        newvalue.value[0] = static_cast<char>(p->Gfn(data, sel, map));
        result = p->F1gt(data_schd.value, dsel_bschd.value, dsel_ischd.value);
    } else if constexpr (Width == 8) {
        newvalue.value[0] = static_cast<char>(p->GfA(data, sel, map));
        result = p->F1hq(data_schd.value, dsel_bschd.value, dsel_ischd.value);
    } else {
        newvalue.value[0] = static_cast<char>(p->GeY(data, data_range, sel, dsel_range, map));
        result = p->F1kB(data_schd.value, data_schd.range(), dsel_bschd.value,
                         dsel_bschd.range(), dsel_ischd.value, dsel_ischd.range());
    }
    std::memcpy(new_schd.value, result, kSched);
    PS::schedDelay(process, dly, glch, newvalue.value[0], glitch_data.value, new_schd.value);
    PS::glitchOnEvent(process, q_sig, q_index, q_offset, q_driver, scratch, glitch_data,
                      PS::mapped(resultmap, 4, newvalue.value[0]), rd64(dly.value),
                      rd64(glch.value));
}

template class P::Mux<4>;
template class P::Mux<8>;
template class P::Mux<0>;

// ---- VitalDECODER2 ------------------------------------------------------------------------

P::GhR::GhR() : result(nullptr), temp(0) {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

void P::GhR::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset, Tarn__s2* qDriver,
                 Tarn__s1* Data, int DataIndex, int DataOffset, Tarn__s1* Enable,
                 int EnableIndex, int EnableOffset, const char* tpdData,
                 const char* tpdEnable, const char* ResultMap) {
    process = process_;
    q_sig = q, q_index = qIndex, q_offset = qOffset, q_driver = qDriver;
    data_sig = Data, data_index = DataIndex, data_offset = DataOffset;
    enable_sig = Enable, enable_index = EnableIndex, enable_offset = EnableOffset;
    tpd_data_q = tpdData, tpd_enable_q = tpdEnable;
    resultmap = ResultMap;
    P* pkg = IeeeVital_primitives;
    if (!firstCall) {
        // enable_schd is the one local built with an explicit starting value, so it alone is
        // restored when set is called again.
        enable_schd.resetValue(pkg->defschedtype.value);
        return;
    }
    PS::local(newvalue, "newvalue", &IeeeVital_timing->std_logic_vector2, nullptr, nullptr);
    PS::local(glitch_data, "glitch_data", &pkg->GlitchArray2, nullptr, nullptr);
    PS::local(new_schd, "new_schd", &pkg->SchedArray2, nullptr, nullptr);
    PS::local(dly, "dly", &pkg->TimeArray2, nullptr, nullptr);
    PS::local(glch, "glch", &pkg->TimeArray2, nullptr, nullptr);
    PS::local(enable_schd, "enable_schd", &pkg->SchedType, nullptr, pkg->defschedtype.value);
    PS::local(data_bschd, "data_bschd", &pkg->SchedType, nullptr, nullptr);
    PS::local(data_ischd, "data_ischd", &pkg->SchedType, nullptr, nullptr);
    firstCall = 0;
}

int P::GhR::execute() {
    P* p = IeeeVital_primitives;
    char d = data_sig->value[data_offset], e = enable_sig->value[enable_offset];
    if (resumeState != 1 && resumeState != 2) {
        resumeState = PS::isZero01(tpd_enable_q) && PS::isZero01(tpd_data_q) ? 1 : 2;
        if (resumeState == 2) {
            // data_ischd is needed because the outputs move in opposite directions: while the
            // enable is 1, a rising data input raises one output and lowers the other. The enable
            // can only move an output in its own direction, so it has a single schedule.
            p->FJ5(process, data_bschd.value, PS::initialEdge(d), tpd_data_q);
            p->FMP(process, data_ischd.value, PS::initialEdge(d), tpd_data_q);
            p->FJ5(process, enable_schd.value, PS::initialEdge(e), tpd_enable_q);
        }
    }
    if (resumeState == 1) {
        PS::assignNow(q_driver, q_index, p->Gh0(d, e, resultmap), 2);
    } else {
        auto edge = [p](Tarn__s1* sig, int index, int offset) {
            return static_cast<char>(p->FFW(sig, index, offset));
        };
        p->FJ5(process, data_bschd.value, edge(data_sig, data_index, data_offset), tpd_data_q);
        p->FMP(process, data_ischd.value, edge(data_sig, data_index, data_offset), tpd_data_q);
        p->FJ5(process, enable_schd.value, edge(enable_sig, enable_index, enable_offset),
               tpd_enable_q);
        // Here resultmap is applied at once, unlike in the multiplexers, because vectorOutput does
        // no mapping. The copy length 2 is the number of outputs, one byte each.
        std::memcpy(newvalue.value, p->Gh0(d, e, resultmap), 2);
        result = p->F1n2(scratch, data_bschd.value, data_ischd.value, enable_schd.value);
        // F1n2 leaves the range of its result in scratch, so for two outputs 2 * kSched bytes are
        // copied. This has to happen before vectorOutput, which sets scratch to other ranges.
        TARNMEMARRAYCPY(new_schd.value, new_schd.size(), result, kSched * scratch->length());
        vectorOutput(process, q_sig, q_index, q_offset, vectorRange(2), q_driver, scratch,
                     newvalue, glitch_data, new_schd, dly, glch);
    }
    PS::armWait(data_sig, data_index, data_index);
    return 1;
}

// ---- VitalDECODER4, VitalDECODER8, VitalDECODER ---------------------------------------------

template <int Width>
P::Decoder<Width>::Decoder() : result(nullptr), temp(0) {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// Width counts the outputs, and the data range follows from it: 4 outputs take 2 data bits, 8 take
// 3. data_range has to be set before store, which uses its length to pad the delays.
template <int Width>
void P::Decoder<Width>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                            Tarn__s2* qDriver, Tarn__s1* Data, int DataIndex, int DataOffset,
                            Tarn__s1* Enable, int EnableIndex, int EnableOffset,
                            const char* tpdData, const TarnConstraints* tpdDataRange,
                            const char* tpdEnable, const char* ResultMap)
    requires(Width != 0)
{
    q_range = vectorRange(Width);
    data_range = vectorRange(Width == 4 ? 2 : 3);
    store(process_, q, qIndex, qOffset, qDriver, Data, DataIndex, DataOffset, Enable,
          EnableIndex, EnableOffset, tpdData, tpdDataRange, tpdEnable, ResultMap);
}

// The caller's two ranges have to fit each other: 3 data elements decode to 8 outputs, and the
// decoded values are copied into storage sized by q_range.
template <int Width>
void P::Decoder<Width>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                            const TarnConstraints* qRange, Tarn__s2* qDriver, Tarn__s1* Data,
                            int DataIndex, int DataOffset, const TarnConstraints* DataRange,
                            Tarn__s1* Enable, int EnableIndex, int EnableOffset,
                            const char* tpdData, const TarnConstraints* tpdDataRange,
                            const char* tpdEnable, const char* ResultMap)
    requires(Width == 0)
{
    q_range = qRange;
    data_range = DataRange;
    store(process_, q, qIndex, qOffset, qDriver, Data, DataIndex, DataOffset, Enable,
          EnableIndex, EnableOffset, tpdData, tpdDataRange, tpdEnable, ResultMap);
}

template <int Width>
void P::Decoder<Width>::store(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                              Tarn__s2* qDriver, Tarn__s1* Data, int DataIndex, int DataOffset,
                              Tarn__s1* Enable, int EnableIndex, int EnableOffset,
                              const char* tpdData, const TarnConstraints* tpdDataRange,
                              const char* tpdEnable, const char* ResultMap) {
    process = process_;
    q_sig = q, q_index = qIndex, q_offset = qOffset, q_driver = qDriver;
    data_sig = Data, data_index = DataIndex, data_offset = DataOffset;
    enable_sig = Enable, enable_index = EnableIndex, enable_offset = EnableOffset;
    // Only the data delays go through padDelays, since the enable has a single pair.
    tpd_data_q = PS::padDelays(tpd_data_pad, tpdData, tpdDataRange, data_range->length());
    tpd_data_range = tpdDataRange;
    tpd_enable_q = tpdEnable;
    resultmap = ResultMap;
    if (firstCall) {
        buildLocals();
        firstCall = 0;
        return;
    }
    // Restores what buildLocals sets up on the first call, so that edges are again judged against
    // U and the delay test in execute starts from true.
    PS::fill(lastdata, kU);
    allzerodelay.resetValue(TarnSA::charToMem(1));
}

// What belongs to the outputs is sized by q_range, what belongs to the data by data_range. With
// Width 4 the newvalue, glitch, schedule and time arrays have four elements, while the data edges
// and data schedules have two.
template <int Width>
void P::Decoder<Width>::buildLocals() {
    P* pkg = IeeeVital_primitives;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    PS::local(lastdata, "lastdata", &sl->std_logic_vector, copyOf(data_range), nullptr);
    PS::fill(lastdata, kU);
    if constexpr (Width == 4) {
        PS::local(newvalue, "newvalue", &IeeeVital_timing->std_logic_vector4, nullptr, nullptr);
        PS::local(glitch_data, "glitch_data", &pkg->GlitchArray4, nullptr, nullptr);
        PS::local(new_schd, "new_schd", &pkg->SchedArray4, nullptr, nullptr);
        PS::local(dly, "dly", &pkg->TimeArray4, nullptr, nullptr);
        PS::local(glch, "glch", &pkg->TimeArray4, nullptr, nullptr);
    } else if constexpr (Width == 8) {
        PS::local(newvalue, "newvalue", &IeeeVital_timing->std_logic_vector8, nullptr, nullptr);
        PS::local(glitch_data, "glitch_data", &pkg->GlitchArray8, nullptr, nullptr);
        PS::local(new_schd, "new_schd", &pkg->SchedArray8, nullptr, nullptr);
        PS::local(dly, "dly", &pkg->TimeArray8, nullptr, nullptr);
        PS::local(glch, "glch", &pkg->TimeArray8, nullptr, nullptr);
    } else {
        PS::local(newvalue, "newvalue", &sl->std_logic_vector, copyOf(q_range), nullptr);
        PS::local(glitch_data, "glitch_data", &pkg->GlitchDataArrayType, copyOf(q_range),
                  nullptr);
        PS::local(new_schd, "new_schd", &pkg->SchedArray, copyOf(q_range), nullptr);
        PS::local(dly, "dly", &pkg->VitalTimeArray, copyOf(q_range), nullptr);
        PS::local(glch, "glch", &pkg->VitalTimeArray, copyOf(q_range), nullptr);
    }
    PS::local(enable_schd, "enable_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(enable_edge, "enable_edge", &pkg->EdgeType, nullptr, nullptr);
    if constexpr (Width == 4) {
        PS::local(data_edge, "data_edge", &pkg->EdgeArray2, nullptr, nullptr);
        PS::local(data_bschd, "data_bschd", &pkg->SchedArray2, nullptr, nullptr);
        PS::local(data_ischd, "data_ischd", &pkg->SchedArray2, nullptr, nullptr);
    } else if constexpr (Width == 8) {
        PS::local(data_edge, "data_edge", &pkg->EdgeArray3, nullptr, nullptr);
        PS::local(data_bschd, "data_bschd", &pkg->SchedArray3, nullptr, nullptr);
        PS::local(data_ischd, "data_ischd", &pkg->SchedArray3, nullptr, nullptr);
    } else {
        PS::local(data_edge, "data_edge", &pkg->EdgeArray, copyOf(data_range), nullptr);
        PS::local(data_bschd, "data_bschd", &pkg->SchedArray, copyOf(data_range), nullptr);
        PS::local(data_ischd, "data_ischd", &pkg->SchedArray, copyOf(data_range), nullptr);
    }
    PS::local(allzerodelay, "allzerodelay", TarnStandardPkg::Boolean, nullptr,
              TarnSA::charToMem(1));
}

template <int Width>
void P::Decoder<Width>::zeroStep() {
    P* p = IeeeVital_primitives;
    const char* data = data_sig->value + data_offset;
    char e = enable_sig->value[enable_offset];
    if constexpr (Width == 4) {
        PS::assignNow(q_driver, q_index, p->Gha(data, e, resultmap), 4);
    } else {
        // Width 8 takes this path too, with n fixed at 8 and GgQ given its 3 element data_range.
        // GgQ reports the length of its result through scratch. The values are put in the driver's
        // buffer before __f24 is called for the n elements from q_index.
        const int n = Width == 8 ? 8 : q_range->length();
        result = p->GgQ(scratch, data, data_range, e, resultmap);
        TARNMEMARRAYCPY(q_driver->value, n, result, scratch->length());
        q_driver->__f24(q_index, n, 0);
    }
}

template <int Width>
int P::Decoder<Width>::execute() {
    P* p = IeeeVital_primitives;
    if (resumeState != 1 && resumeState != 2) {
        // The enable is tested first, and a nonzero delay there settles the matter without a look
        // at the data delays. resumeState then keeps the choice, so later passes go directly to
        // zeroStep or delayedStep.
        if (!PS::isZero01(tpd_enable_q))
            allzerodelay.value[0] = 0;
        else if (!allZero(tpd_data_q, *data_range))
            allzerodelay.value[0] = 0;
        resumeState = allzerodelay.value[0] ? 1 : 2;
        if (resumeState == 2) {
            // Both schedule arrays are filled, since one data bit can raise one output and lower
            // another. With two data bits and the enable at 1, going from 01 to 11 lowers output 1
            // and raises output 3.
            initPaths(process, data_sig->value + data_offset, *data_range, tpd_data_q,
                      data_bschd.value, data_ischd.value);
            p->FJ5(process, enable_schd.value,
                   PS::initialEdge(enable_sig->value[enable_offset]), tpd_enable_q);
        }
    }
    if (resumeState == 1)
        zeroStep();
    else
        delayedStep();
    PS::armWait(data_sig, data_index, data_index + data_range->length() - 1);
    return 1;
}

template <int Width>
void P::Decoder<Width>::delayedStep() {
    P* p = IeeeVital_primitives;
    const char* data = data_sig->value + data_offset;
    char e = enable_sig->value[enable_offset];
    const TarnConstraints& dr = *data_range;
    p->FGh(process, data_sig, data_index, data_offset, data_range, lastdata.value,
           lastdata.range(), data_edge.value, data_edge.range());
    // scratch carries the data range for both FKG and FPn, which read the same delays. The edges
    // in data_edge come from FGh above, so that call has to stay first.
    scratch->setConstraints(dr.left, dr.right, dr.dir);
    p->FKG(process, data_bschd.value, data_bschd.range(), data_edge.value, data_edge.range(),
           tpd_data_q, scratch);
    p->FPn(process, data_ischd.value, data_ischd.range(), data_edge.value, data_edge.range(),
           tpd_data_q, scratch);
    p->FJ5(process, enable_schd.value,
           static_cast<char>(p->FFW(enable_sig, enable_index, enable_offset)), tpd_enable_q);
    if constexpr (Width == 4) {
        std::memcpy(newvalue.value, p->Gha(data, e, resultmap), 4);
        result = p->F1nx(scratch, data_bschd.value, data_ischd.value, enable_schd.value);
    } else if constexpr (Width == 8) {
        std::memcpy(newvalue.value, p->Ghk(data, e, resultmap), 8);
        result = p->F1pN(scratch, data_bschd.value, data_ischd.value, enable_schd.value);
    } else {
        // result and scratch are used twice in this branch. The values from GgQ have to be copied
        // to newvalue before F1sU replaces both with the schedules and their range.
        result = p->GgQ(scratch, data, data_range, e, resultmap);
        TARNMEMARRAYCPY(newvalue.value, newvalue.size(), result, scratch->length());
        result = p->F1sU(scratch, data_bschd.value, data_bschd.range(), data_ischd.value,
                         data_ischd.range(), enable_schd.value);
    }
    // scratch now holds the range of the output schedules, so the byte count is kSched for each
    // output, 8 * kSched with Width 8. vectorOutput changes scratch, hence the copy comes first.
    TARNMEMARRAYCPY(new_schd.value, new_schd.size(), result, kSched * scratch->length());
    vectorOutput(process, q_sig, q_index, q_offset, q_range, q_driver, scratch, newvalue,
                 glitch_data, new_schd, dly, glch);
}

template class P::Decoder<4>;
template class P::Decoder<8>;
template class P::Decoder<0>;
