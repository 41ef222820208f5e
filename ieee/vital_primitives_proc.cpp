// VITAL_Primitives: the shared steps of the resumable procedure classes and the logic
// gates with path delays (vector gates and gates of 2, 3 and 4 inputs).
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"
#include "ieee/vital_timing.h"

using namespace vital_prim;

using P = Ieee_vital_primitives;

// ---- Shared steps ----------------------------------------------------------------------

const char P::ProcSupport::kQ[] = "q";

// Looks up the wait entry the current process holds for elements from..to of s and enables it. If
// the lookup gives null, nothing is armed and the call has no effect.
void P::ProcSupport::armWait(Tarn__s1* s, int from, int to) {
    TarnWaitInfo* w = s->findWaitInfo(from, to, globalKernel->getCurrentProcess());
    if (w) w->setStatus(true);
}

// Constructs a local in place with placement new. The slot's earlier content is not destroyed
// first, so this must run just once per slot; both gate classes guard it with firstCall. A null
// range selects the constructor for types that need no bounds of their own.
void P::ProcSupport::local(Tarn__s4& slot, const char* name, TarnType* type,
                           TarnConstraints* range, const char* init) {
    if (range)
        new (&slot) Tarn__s4(name, type, range, init, false);
    else
        new (&slot) Tarn__s4(name, type, init, false);
    if (!init) slot.setDefaultValue(nullptr);
}

// Works on element codes of one byte each, which is why the element count serves as the byte
// count. An empty vector is skipped.
void P::ProcSupport::fill(Tarn__s4& v, char code) {
    if (v.size() > 0) std::memset(v.value, code, static_cast<std::size_t>(v.size()));
}

// A 01 delay is a pair of 64-bit times, rise and fall, hence 16 bytes. The gate counts as
// undelayed only if both equal the package's zero constant.
bool P::ProcSupport::isZero01(const char* tpd) {
    return TarnBaseArrayType::Equal(tpd, 16, IeeeVital_timing->vitalzerodelay01.value, 16);
}

// The 01Z form holds six transition times of 8 bytes each, hence 48 bytes.
bool P::ProcSupport::isZero01Z(const char* tpd) {
    return TarnBaseArrayType::Equal(tpd, 48, IeeeVital_timing->vitalzerodelay01z.value, 48);
}

// Turns a computed value into the output value through the caller's result map. If the range check
// returns for a bad index, the test after it still keeps the read inside the map: with mapLength
// 4, value 3 reads the last entry, while 4 or -1 gives kX.
char P::ProcSupport::mapped(const char* resultMap, int mapLength, int value) {
    TarnBaseArrayType::checkRangeOfIndexOp(0, mapLength - 1, Tarn::to, value);
    if (value < 0 || value >= mapLength) return kX;
    return resultMap[value];
}

// The bytes must be in the driver's buffer before __f24 runs, because that call receives only the
// position, the count and a 0, not the data. A count of zero copies nothing but still makes the
// call.
void P::ProcSupport::assignNow(Tarn__s2* drv, int pos, const char* bytes, int count) {
    if (count > 0) std::memcpy(drv->value, bytes, static_cast<std::size_t>(count));
    drv->__f24(pos, count, 0);
}

// Returns a delay table with at least need entries, so that callers can index it by data position
// without a length test. A table that is long enough, or one with no range, is returned as it is.
// A shorter one is copied into pad, and the entries it lacks become zero delays. The result may
// point into pad, so pad must outlive its use.
const char* P::ProcSupport::padDelays(Tarn__s4& pad, const char* tpd,
                                      const TarnConstraints* tpdRange, int need) {
    if (!tpdRange || tpdRange->length() >= need) return tpd;
    const int have = tpdRange->length();
    sizeNotMatching(need, have, 1);
    // The first short table constructs pad; later ones only change its bounds, since constructing
    // it again would overwrite a live object.
    if (!pad.type())
        new (&pad) Tarn__s4("tpd", &IeeeVital_timing->VitalDelayArrayType01,
                            MKConstr(0, need - 1, Tarn::to), nullptr, false);
    else
        pad.resetConstr(0, need - 1, Tarn::to);
    // Clearing comes before the copy so that the tail stays zero. With need 4 and have 2, 64 bytes
    // are cleared and the first 32 are then overwritten.
    std::memset(pad.value, 0, static_cast<std::size_t>(need) * 16);
    if (have > 0) std::memcpy(pad.value, tpd, static_cast<std::size_t>(have) * 16);
    return pad.value;
}

// Gives the edge code used to prime a schedule at start-up, when there is no earlier value to
// compare with. It depends only on the present value of the input.
char P::ProcSupport::initialEdge(char v) {
    return IeeeVital_primitives->initialedge.value[ulogicIndex(v)];
}

// Runs FWY on the delay and glitch delay kept in dly and glch. These are stored as raw bytes, so
// they are read into 64-bit variables, passed on and written back, which keeps them available to
// later steps. It must run before glitchOnEvent, whose callers read both times from the same two
// locals.
void P::ProcSupport::schedDelay(Tarn__s7* process, Tarn__s4& dly, Tarn__s4& glch,
                                char newValue, const char* glitchData, const char* newSched) {
    P* pkg = IeeeVital_primitives;
    long long d = rd64(dly.value), g = rd64(glch.value);
    pkg->FWY(process, d, g, newValue, static_cast<char>(pkg->FHy(glitchData)), newSched);
    wr64(dly.value, d);
    wr64(glch.value, g);
}

void P::ProcSupport::glitchOnEvent(Tarn__s7* process, Tarn__s1* q, int qIndex, int qOffset,
                                   Tarn__s2* qDriver, TarnConstraints* scratch,
                                   Tarn__s4& glitchData, char value, long long delay,
                                   long long glitchDelay) {
    // The range 1 to 1 describes the one-character name kQ. This overwrites whatever range scratch
    // held, so a caller that used it for the delay table must be done with that by now.
    scratch->setConstraints(1, 1, Tarn::to);
    IeeeVital_primitives->FsY(process, q, qIndex, qOffset, qDriver, kQ, scratch,
                              glitchData.value, value, delay, P::XOnly, glitchDelay,
                              TARN_WARNING);
}

namespace {

using PS = P::ProcSupport;

// Size in bytes of one schedule record. It is both the stride through schedule arrays and the
// length of every schedule copy below.
constexpr int kSched = P::SC_Size;

long long timeOf(const Tarn__s4& v) { return rd64(v.value); }

}  // namespace

// ---- Vector gates ------------------------------------------------------------------------

template <int Kind>
P::VectorGate<Kind>::VectorGate() : result(nullptr), temp(0), scratch2(nullptr) {
    // One range object is borrowed from the pool and reused in every step. Only the paired kinds,
    // XOR and XNOR, need a second one, because they describe the schedule arrays and the delay
    // table at the same time.
    scratch = TarnMemPool::getTarnConstraints(1);
    if constexpr (kPaired) scratch2 = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// Stores the call's arguments and prepares the locals; no output is driven until execute runs.
// Signals, ranges, delays and result map are kept as pointers, so they must stay valid while the
// gate is being resumed.
template <int Kind>
void P::VectorGate<Kind>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                              Tarn__s2* qDriver, Tarn__s1* Data, int DataIndex, int DataOffset,
                              const TarnConstraints* DataRange, const char* tpd,
                              const TarnConstraints* tpdRange, const char* ResultMap) {
    process = process_;
    q_sig = q;
    q_index = qIndex;
    q_offset = qOffset;
    q_driver = qDriver;
    data_sig = Data;
    data_index = DataIndex;
    data_offset = DataOffset;
    data_range = DataRange;
    tpd_data_q = PS::padDelays(tpd_pad, tpd, tpdRange, DataRange->length());
    tpd_range = tpdRange;
    resultmap = ResultMap;
    // The first call must come after data_range is stored, as buildLocals takes its array bounds
    // from it. Locals built there already have their starting values, so the resets below are
    // skipped.
    if (firstCall) {
        buildLocals();
        firstCall = 0;
        return;
    }
    // A repeated call must undo what an earlier run left behind. The scan in execute can only
    // clear allzerodelay, so without setting it back to true a gate that once had delays would
    // never take the zero-delay path again.
    PS::fill(lastdata, kU);
    lastdata.reset();
    allzerodelay.resetValue(TarnSA::charToMem(1));
}

template <int Kind>
void P::VectorGate<Kind>::buildLocals() {
    P* pkg = IeeeVital_primitives;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    const TarnConstraints& r = *data_range;
    PS::local(lastdata, "lastdata", &sl->std_logic_vector, MKConstr(r.left, r.right, r.dir),
              nullptr);
    PS::fill(lastdata, kU);
    PS::local(data_edge, "data_edge", &pkg->EdgeArray, MKConstr(r.left, r.right, r.dir),
              nullptr);
    // XOR and XNOR keep two schedules per input, because the output may follow an input or oppose
    // it depending on the other inputs. These arrays are indexed from 1 to the length, whereas the
    // single array of the other kinds uses Data's own bounds.
    if constexpr (kPaired) {
        PS::local(data_schd[0], "datab_schd", &pkg->SchedArray, MKConstr(1, r.length(), Tarn::to),
                  nullptr);
        PS::local(data_schd[1], "datai_schd", &pkg->SchedArray, MKConstr(1, r.length(), Tarn::to),
                  nullptr);
    } else {
        PS::local(data_schd[0], "data_schd", &pkg->SchedArray, MKConstr(r.left, r.right, r.dir),
                  nullptr);
    }
    PS::local(newvalue, "newvalue", &sl->UX01, nullptr, nullptr);
    PS::local(glitch_data, "glitch_data", &pkg->GlitchDataType, nullptr, nullptr);
    PS::local(new_schd, "new_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(dly, "dly", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(glch, "glch", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(allzerodelay, "allzerodelay", TarnStandardPkg::Boolean, nullptr,
              TarnSA::charToMem(1));
}

// Runs one activation: a fresh start picks a path, then the gate is evaluated, the wait on all
// data elements is armed and 1 is returned. resumeState holds the choice, 1 for no delays and 2
// for delays, so later activations skip the scan and the priming of schedules.
template <int Kind>
int P::VectorGate<Kind>::execute() {
    P* pkg = IeeeVital_primitives;
    const TarnConstraints& r = *data_range;
    const int n = r.length();
    if (resumeState != 1 && resumeState != 2) {
        // Here i is the VHDL index and r.pos(i) the storage position. For a range of 7 downto 4, i
        // runs 7, 6, 5, 4 while the positions are 0 to 3, so the delays are read at byte offsets
        // 0, 16, 32 and 48. One non-zero delay settles the matter and ends the scan.
        for (int k = 0, i = r.left; k < n; ++k, i += r.dir) {
            TarnBaseArrayType::checkRangeOfIndexOp(r.left, r.right, r.dir, i);
            if (!PS::isZero01(tpd_data_q + static_cast<long long>(r.pos(i)) * 16)) {
                allzerodelay.value[0] = 0;
                break;
            }
        }
        if (!allzerodelay.value[0]) {
            const TarnConstraints* sr = data_schd[0].range();
            for (int k = 0, i = r.left; k < n; ++k, i += r.dir) {
                // The check is left out for paired kinds because their schedules are numbered from
                // 1, so an index from Data's range would not fit. They are reached by position
                // instead.
                if constexpr (!kPaired)
                    TarnBaseArrayType::checkRangeOfIndexOp(sr->left, sr->right, sr->dir, i);
                TarnBaseArrayType::checkRangeOfIndexOp(r.left, r.right, r.dir, i);
                const long long pos = r.pos(i);
                char e = PS::initialEdge(data_sig->value[data_offset + pos]);
                const char* tpd = tpd_data_q + pos * 16;
                // AND and OR prime their schedules with FJ5, NAND and NOR with FMP, and the paired
                // kinds fill one array with each. The same split returns in delayedStep, and the
                // two places must agree.
                if constexpr (kPaired) {
                    pkg->FJ5(process, data_schd[0].value + pos * kSched, e, tpd);
                    pkg->FMP(process, data_schd[1].value + pos * kSched, e, tpd);
                } else if constexpr (Kind == GateNand || Kind == GateNor) {
                    pkg->FMP(process, data_schd[0].value + pos * kSched, e, tpd);
                } else {
                    pkg->FJ5(process, data_schd[0].value + pos * kSched, e, tpd);
                }
            }
        }
        resumeState = allzerodelay.value[0] ? 1 : 2;
    }
    // With no delays the value function applies resultmap itself, and the result is assigned at
    // once. Edges, schedules and glitch handling are not used on this path.
    if (resumeState == 1) {
        const char* d = data_sig->value + data_offset;
        int v;
        if constexpr (Kind == GateAnd) v = pkg->GQ(d, data_range, resultmap);
        else if constexpr (Kind == GateOr) v = pkg->GY(d, data_range, resultmap);
        else if constexpr (Kind == GateXor) v = pkg->G16(d, data_range, resultmap);
        else if constexpr (Kind == GateNand) v = pkg->G1e(d, data_range, resultmap);
        else if constexpr (Kind == GateNor) v = pkg->G1n(d, data_range, resultmap);
        else v = pkg->G1w(d, data_range, resultmap);
        temp = static_cast<char>(v);
        assign(q_driver, q_index, temp, 0, false);
    } else {
        delayedStep();
    }
    PS::armWait(data_sig, data_index, data_index + n - 1);
    return 1;
}

template <int Kind>
void P::VectorGate<Kind>::delayedStep() {
    P* pkg = IeeeVital_primitives;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    const TarnConstraints& r = *data_range;
    const int n = r.length();
    // Works out the edge of each element from Data and lastdata. It has to come first, since every
    // schedule update below reads data_edge.
    pkg->FGh(process, data_sig, data_index, data_offset, data_range, lastdata.value,
             lastdata.range(), data_edge.value, data_edge.range());
    // Describes the delay table with Data's bounds, so that an element and its delay share an
    // index even if the caller's table was declared with other bounds.
    scratch->setConstraints(r.left, r.right, r.dir);
    if constexpr (kPaired) {
        // The schedules are seen through Data's range.
        scratch2->setConstraints(r.left, r.right, r.dir);
        pkg->FKG(process, data_schd[0].value, scratch2, data_edge.value, data_edge.range(),
                 tpd_data_q, scratch);
        pkg->FPn(process, data_schd[1].value, scratch2, data_edge.value, data_edge.range(),
                 tpd_data_q, scratch);
        // The default map is used here because resultmap is applied later, in the glitchOnEvent
        // call. Using resultmap here as well would map the value twice.
        const char* map = IeeeVital_timing->vitaldefaultresultmap.value;
        const char* d = data_sig->value + data_offset;
        if constexpr (Kind == GateXor) {
            newvalue.value[0] = static_cast<char>(pkg->G16(d, data_range, map));
            result = pkg->F1dH(data_schd[0].value, data_schd[0].range(), data_schd[1].value,
                               data_schd[1].range());
        } else {
            newvalue.value[0] = static_cast<char>(pkg->G1w(d, data_range, map));
            result = pkg->F1eQ(data_schd[0].value, data_schd[0].range(), data_schd[1].value,
                               data_schd[1].range());
        }
        // The combining functions return a pointer to a record. It is copied into new_schd, the
        // one place the common tail of this method reads.
        std::memcpy(new_schd.value, result, kSched);
    } else {
        constexpr bool kInv = Kind == GateNand || Kind == GateNor;
        constexpr bool kAnd = Kind == GateAnd || Kind == GateNand;
        if constexpr (kInv)
            pkg->FPn(process, data_schd[0].value, data_schd[0].range(), data_edge.value,
                     data_edge.range(), tpd_data_q, scratch);
        else
            pkg->FKG(process, data_schd[0].value, data_schd[0].range(), data_edge.value,
                     data_edge.range(), tpd_data_q, scratch);
        const TarnConstraints* sr = data_schd[0].range();
        // The reduction starts from the neutral value, 1 for AND and 0 for OR, so the first
        // element decides the first result. For AND over 1, 0, 1 the value goes 1, 0, 0; NAND then
        // turns the final 0 into 1.
        char v = kAnd ? k1 : k0;
        // The running schedule has no neutral record to start from, so it begins as a copy of the
        // first element's. The loop still visits that element, which means its first pass combines
        // the record with itself.
        if (n > 0) std::memcpy(new_schd.value, data_schd[0].value, kSched);
        for (int k = 0, i = r.left; k < n; ++k, i += r.dir) {
            char di = data_sig->value[data_offset + r.pos(i)];
            v = static_cast<char>(kAnd ? sl->G10(v, di) : sl->G1g(v, di));
            TarnBaseArrayType::checkRangeOfIndexOp(sr->left, sr->right, sr->dir, i);
            const char* si = data_schd[0].value + static_cast<long long>(sr->pos(i)) * kSched;
            result = kAnd ? pkg->F14y(new_schd.value, si) : pkg->F15m(new_schd.value, si);
            std::memcpy(new_schd.value, result, kSched);
        }
        // Value and schedule are both inverted once, after the whole reduction. Inverting inside
        // the loop would give a different function, as NAND is not associative.
        if constexpr (kInv) {
            v = static_cast<char>(sl->G1M(v));
            result = pkg->F144(new_schd.value);
            std::memcpy(new_schd.value, result, kSched);
        }
        newvalue.value[0] = v;
    }
    // newvalue is passed unmapped to the delay choice, and only the value sent to the output goes
    // through resultmap. It is of subtype UX01, whose four values have positions 0 to 3, hence the
    // map length of 4.
    PS::schedDelay(process, dly, glch, newvalue.value[0], glitch_data.value, new_schd.value);
    PS::glitchOnEvent(process, q_sig, q_index, q_offset, q_driver, scratch, glitch_data,
                  PS::mapped(resultmap, 4, newvalue.value[0]), timeOf(dly), timeOf(glch));
}

// The template bodies live in this source file, so each kind used elsewhere has to be instantiated
// here or it will not link.
template class P::VectorGate<P::GateAnd>;
template class P::VectorGate<P::GateOr>;
template class P::VectorGate<P::GateXor>;
template class P::VectorGate<P::GateNand>;
template class P::VectorGate<P::GateNor>;
template class P::VectorGate<P::GateXnor>;

// ---- Gates of 2, 3 and 4 inputs ----------------------------------------------------------

namespace {
// Names for the schedule locals, indexed by input number. Four entries cover the widest gate.
const char* const kSchdNames[] = {"a_schd", "b_schd", "c_schd", "d_schd"};
const char* const kBufNames[] = {"ab_schd", "bb_schd", "cb_schd", "db_schd"};
const char* const kInvNames[] = {"ai_schd", "bi_schd", "ci_schd", "di_schd"};
}  // namespace

template <int N, int Kind>
P::ScalarGate<N, Kind>::ScalarGate() : temp(0), result{} {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// Common end of the three set overloads, which fill the input and delay arrays before calling it.
// The locals are built only on the first call.
template <int N, int Kind>
void P::ScalarGate<N, Kind>::store(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                                   Tarn__s2* qDriver, const char* ResultMap) {
    process = process_;
    q_sig = q;
    q_index = qIndex;
    q_offset = qOffset;
    q_driver = qDriver;
    resultmap = ResultMap;
    if (!firstCall) return;  // no local has an initial value
    P* pkg = IeeeVital_primitives;
    // Paired kinds use 2 * N slots: the first N hold the following schedules and the next N the
    // inverting ones. For N = 3, input 1 owns slots 1 and 4.
    if constexpr (kPaired) {
        for (int k = 0; k < N; ++k)
            PS::local(schd[k], kBufNames[k], &pkg->SchedType, nullptr, nullptr);
        for (int k = 0; k < N; ++k)
            PS::local(schd[N + k], kInvNames[k], &pkg->SchedType, nullptr, nullptr);
    } else {
        for (int k = 0; k < N; ++k)
            PS::local(schd[k], kSchdNames[k], &pkg->SchedType, nullptr, nullptr);
    }
    PS::local(newvalue, "newvalue", &IeeeStd_logic_1164->UX01, nullptr, nullptr);
    PS::local(glitch_data, "glitch_data", &pkg->GlitchDataType, nullptr, nullptr);
    PS::local(new_schd, "new_schd", &pkg->SchedType, nullptr, nullptr);
    PS::local(dly, "dly", TarnStandardPkg::Time, nullptr, nullptr);
    PS::local(glch, "glch", TarnStandardPkg::Time, nullptr, nullptr);
    firstCall = 0;
}

// The requires clause leaves one usable overload per gate size. Input signals and delay tables are
// kept as pointers and read only when execute runs, so both must still be valid then.
template <int N, int Kind>
void P::ScalarGate<N, Kind>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                                 Tarn__s2* qDriver, Tarn__s1* a, int aIndex, int aOffset,
                                 Tarn__s1* b, int bIndex, int bOffset, const char* tpd_a_q,
                                 const char* tpd_b_q, const char* ResultMap)
    requires(N == 2)
{
    in_sig[0] = a, in_index[0] = aIndex, in_offset[0] = aOffset;
    in_sig[1] = b, in_index[1] = bIndex, in_offset[1] = bOffset;
    tpd[0] = tpd_a_q, tpd[1] = tpd_b_q;
    store(process_, q, qIndex, qOffset, qDriver, ResultMap);
}

template <int N, int Kind>
void P::ScalarGate<N, Kind>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                                 Tarn__s2* qDriver, Tarn__s1* a, int aIndex, int aOffset,
                                 Tarn__s1* b, int bIndex, int bOffset, Tarn__s1* c, int cIndex,
                                 int cOffset, const char* tpd_a_q, const char* tpd_b_q,
                                 const char* tpd_c_q, const char* ResultMap)
    requires(N == 3)
{
    in_sig[0] = a, in_index[0] = aIndex, in_offset[0] = aOffset;
    in_sig[1] = b, in_index[1] = bIndex, in_offset[1] = bOffset;
    in_sig[2] = c, in_index[2] = cIndex, in_offset[2] = cOffset;
    tpd[0] = tpd_a_q, tpd[1] = tpd_b_q, tpd[2] = tpd_c_q;
    store(process_, q, qIndex, qOffset, qDriver, ResultMap);
}

template <int N, int Kind>
void P::ScalarGate<N, Kind>::set(Tarn__s7* process_, Tarn__s1* q, int qIndex, int qOffset,
                                 Tarn__s2* qDriver, Tarn__s1* a, int aIndex, int aOffset,
                                 Tarn__s1* b, int bIndex, int bOffset, Tarn__s1* c, int cIndex,
                                 int cOffset, Tarn__s1* d, int dIndex, int dOffset,
                                 const char* tpd_a_q, const char* tpd_b_q, const char* tpd_c_q,
                                 const char* tpd_d_q, const char* ResultMap)
    requires(N == 4)
{
    in_sig[0] = a, in_index[0] = aIndex, in_offset[0] = aOffset;
    in_sig[1] = b, in_index[1] = bIndex, in_offset[1] = bOffset;
    in_sig[2] = c, in_index[2] = cIndex, in_offset[2] = cOffset;
    in_sig[3] = d, in_index[3] = dIndex, in_offset[3] = dOffset;
    tpd[0] = tpd_a_q, tpd[1] = tpd_b_q, tpd[2] = tpd_c_q, tpd[3] = tpd_d_q;
    store(process_, q, qIndex, qOffset, qDriver, ResultMap);
}

// Zero-delay value function of the gate.
template <int N, int Kind>
int P::ScalarGate<N, Kind>::zeroValue() {
    P* p = IeeeVital_primitives;
    // The map goes into the value function, so the returned value is already the one to drive. The
    // delayed path instead computes an unmapped value and maps it at the end.
    const char* m = resultmap;
    if constexpr (N == 2) {
        char a = in(0), b = in(1);
        if constexpr (Kind == GateAnd) return p->G2Q(a, b, m);
        else if constexpr (Kind == GateOr) return p->G30(a, b, m);
        else if constexpr (Kind == GateXor) return p->G3a(a, b, m);
        else if constexpr (Kind == GateNand) return p->G3k(a, b, m);
        else if constexpr (Kind == GateNor) return p->G3w(a, b, m);
        else return p->G3G(a, b, m);
    } else if constexpr (N == 3) {
        char a = in(0), b = in(1), c = in(2);
        if constexpr (Kind == GateAnd) return p->G3T(a, b, c, m);
        else if constexpr (Kind == GateOr) return p->G45(a, b, c, m);
        else if constexpr (Kind == GateXor) return p->G4h(a, b, c, m);
        else if constexpr (Kind == GateNand) return p->G4v(a, b, c, m);
        else if constexpr (Kind == GateNor) return p->G4H(a, b, c, m);
        else return p->G4U(a, b, c, m);
    } else {
        char a = in(0), b = in(1), c = in(2), d = in(3);
        if constexpr (Kind == GateAnd) return p->G58(a, b, c, d, m);
        else if constexpr (Kind == GateOr) return p->G5n(a, b, c, d, m);
        else if constexpr (Kind == GateXor) return p->G5C(a, b, c, d, m);
        else if constexpr (Kind == GateNand) return p->G5R(a, b, c, d, m);
        else if constexpr (Kind == GateNor) return p->G65(a, b, c, d, m);
        else return p->G6j(a, b, c, d, m);
    }
}

template <int N, int Kind>
int P::ScalarGate<N, Kind>::execute() {
    P* pkg = IeeeVital_primitives;
    if (resumeState != 1 && resumeState != 2) {
        // temp serves first as the flag for all delays being zero and later as the output byte.
        // That works because the flag is saved in resumeState before temp is overwritten.
        temp = 1;
        for (int k = 0; k < N && temp; ++k) temp = PS::isZero01(tpd[k]);
        // A single delayed input sends the whole gate down the delayed path, so schedules are
        // primed for all inputs, including those whose own delay is zero.
        if (!temp) {
            for (int k = 0; k < N; ++k) {
                char e = PS::initialEdge(in(k));
                if constexpr (kPaired) {
                    pkg->FJ5(process, schd[k].value, e, tpd[k]);
                    pkg->FMP(process, schd[N + k].value, e, tpd[k]);
                } else if constexpr (Kind == GateNand || Kind == GateNor) {
                    pkg->FMP(process, schd[k].value, e, tpd[k]);
                } else {
                    pkg->FJ5(process, schd[k].value, e, tpd[k]);
                }
            }
        }
        resumeState = temp ? 1 : 2;
    }
    if (resumeState == 1) {
        temp = static_cast<char>(zeroValue());
        assign(q_driver, q_index, temp, 0, false);
    } else {
        delayedStep();
    }
    PS::armWait(in_sig[0], in_index[0], in_index[0]);
    return 1;
}

// Updates the schedule of every input from its latest edge, combines values and schedules in the
// same shape, then chooses the delay and drives the output. Unlike the vector gate it keeps no
// copy of old data: FFW is given the signal itself and derives the edge from it.
template <int N, int Kind>
void P::ScalarGate<N, Kind>::delayedStep() {
    P* p = IeeeVital_primitives;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    for (int k = 0; k < N; ++k) {
        if constexpr (kPaired) {
            p->FJ5(process, schd[k].value, static_cast<char>(p->FFW(in_sig[k], in_index[k],
                                                                    in_offset[k])),
                   tpd[k]);
            p->FMP(process, schd[N + k].value,
                   static_cast<char>(p->FFW(in_sig[k], in_index[k], in_offset[k])), tpd[k]);
        } else if constexpr (Kind == GateNand || Kind == GateNor) {
            p->FMP(process, schd[k].value,
                   static_cast<char>(p->FFW(in_sig[k], in_index[k], in_offset[k])), tpd[k]);
        } else {
            p->FJ5(process, schd[k].value,
                   static_cast<char>(p->FFW(in_sig[k], in_index[k], in_offset[k])), tpd[k]);
        }
    }
    auto s = [this](int k) -> const char* { return schd[k].value; };
    auto c = [](int v) { return static_cast<char>(v); };
    char v;
    char* r;
    if constexpr (Kind == GateAnd || Kind == GateOr) {
        constexpr bool kAnd = Kind == GateAnd;
        v = in(0);
        // r stays null only until the first pass, which takes s(0) instead. With N = 3, result[0]
        // combines inputs 0 and 1, and result[1] combines result[0] with input 2. N is at least 2,
        // so r is set when the loop ends.
        r = nullptr;
        for (int k = 1; k < N; ++k) {
            v = c(kAnd ? sl->G10(v, in(k)) : sl->G1g(v, in(k)));
            result[k - 1] = kAnd ? p->F14y(k == 1 ? s(0) : r, s(k)) : p->F15m(k == 1 ? s(0) : r, s(k));
            r = result[k - 1];
        }
    } else if constexpr (Kind == GateNand || Kind == GateNor) {
        constexpr bool kAnd = Kind == GateNand;
        // f and fs combine two values or two schedules plainly, while nf and nfs also invert. Each
        // pair must be applied in the same grouping, so that the schedule describes the value it
        // is paired with.
        auto f = [&](char x, char y) { return c(kAnd ? sl->G10(x, y) : sl->G1g(x, y)); };
        auto nf = [&](char x, char y) { return c(kAnd ? sl->G18(x, y) : sl->G1q(x, y)); };
        auto fs = [&](const char* x, const char* y) { return kAnd ? p->F14y(x, y) : p->F15m(x, y); };
        auto nfs = [&](const char* x, const char* y) {
            return kAnd ? p->F16a(x, y) : p->F16Z(x, y);
        };
        if constexpr (N == 2) {
            v = nf(in(0), in(1));
            r = result[0] = nfs(s(0), s(1));
        } else if constexpr (N == 3) {
            // Only the last combination inverts. For NAND of 1, 1, 1 the inner step gives 1 and
            // the outer one 0, which is correct; inverting in both steps would give 0 and then 1.
            v = nf(f(in(0), in(1)), in(2));
            result[0] = fs(s(0), s(1));
            r = result[1] = nfs(result[0], s(2));
        } else {
            // Four inputs are combined as two plain pairs joined by one inverting step, so
            // result[0] and result[1] must both be set before result[2] is formed.
            v = nf(f(in(0), in(1)), f(in(2), in(3)));
            result[0] = fs(s(0), s(1));
            result[1] = fs(s(2), s(3));
            r = result[2] = nfs(result[0], result[1]);
        }
    } else {
        // Folding with XOR yields the parity of the inputs, and XNOR inverts it once at the end.
        // For 1, 1, 1 the fold goes 1, 0, 1, so XOR gives 1 and XNOR gives 0.
        v = in(0);
        for (int k = 1; k < N; ++k) v = c(sl->G1y(v, in(k)));
        if constexpr (Kind == GateXnor) v = c(sl->G1M(v));
        constexpr bool kIsXor = Kind == GateXor;
        // Schedules are passed as a following and inverting pair for each input, not in slot
        // order. For N = 2 the slots are therefore read as 0, 2, 1, 3.
        if constexpr (N == 2)
            r = kIsXor ? p->F17S(s(0), s(N), s(1), s(N + 1)) : p->F19r(s(0), s(N), s(1), s(N + 1));
        else if constexpr (N == 3)
            r = kIsXor ? p->F1b3(s(0), s(N), s(1), s(N + 1), s(2), s(N + 2))
                   : p->F1bD(s(0), s(N), s(1), s(N + 1), s(2), s(N + 2));
        else
            r = kIsXor ? p->F1cg(s(0), s(N), s(1), s(N + 1), s(2), s(N + 2), s(3), s(N + 3))
                   : p->F1d5(s(0), s(N), s(1), s(N + 1), s(2), s(N + 2), s(3), s(N + 3));
        result[0] = r;
    }
    newvalue.value[0] = v;
    // r points at a record returned by the combining function, so it is copied into the gate's own
    // local before the delay is chosen from it.
    std::memcpy(new_schd.value, r, kSched);
    PS::schedDelay(process, dly, glch, newvalue.value[0], glitch_data.value, new_schd.value);
    PS::glitchOnEvent(process, q_sig, q_index, q_offset, q_driver, scratch, glitch_data,
                  PS::mapped(resultmap, 4, newvalue.value[0]), timeOf(dly), timeOf(glch));
}

// All six kinds are instantiated for each of the three sizes, 18 classes in total. A new size
// would also need its own set overload and a branch in zeroValue.
template class P::ScalarGate<2, P::GateAnd>;
template class P::ScalarGate<2, P::GateOr>;
template class P::ScalarGate<2, P::GateXor>;
template class P::ScalarGate<2, P::GateNand>;
template class P::ScalarGate<2, P::GateNor>;
template class P::ScalarGate<2, P::GateXnor>;
template class P::ScalarGate<3, P::GateAnd>;
template class P::ScalarGate<3, P::GateOr>;
template class P::ScalarGate<3, P::GateXor>;
template class P::ScalarGate<3, P::GateNand>;
template class P::ScalarGate<3, P::GateNor>;
template class P::ScalarGate<3, P::GateXnor>;
template class P::ScalarGate<4, P::GateAnd>;
template class P::ScalarGate<4, P::GateOr>;
template class P::ScalarGate<4, P::GateXor>;
template class P::ScalarGate<4, P::GateNand>;
template class P::ScalarGate<4, P::GateNor>;
template class P::ScalarGate<4, P::GateXnor>;
