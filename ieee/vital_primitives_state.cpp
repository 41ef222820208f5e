// VITAL_Primitives: the state-table engine: row matching, output conversion, the table
// lookup, VitalStateTable on variables (vector and single output) and on signals.
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"

using namespace vital_prim;

using P = Ieee_vital_primitives;
using PS = P::ProcSupport;

namespace {

// Evaluates state tables whose rows hold input symbols, then state symbols, then output symbols;
// the first matching row decides. Values are reduced to X, 0 or 1, then FCK walks the rows, asking
// FBR whether a symbol fits a previous and a current value and FBb what an output symbol yields.
// The vector variable form and both signal forms share FCK and its static working storage, while
// the single-output variable form runs its own loop over the same match table. The signal forms
// are resumable objects: set must run before execute, which evaluates, arms a wait on the inputs
// and evaluates again when resumed.
const Lit kRoutine("VitalStateTable");
// Symbol codes run from 0 to 22. The number is also the stride of one block in statetablematch, so
// it cannot change without a new layout of that table.
constexpr int kSymbols = 23;  // '/' .. 'S'

// Integer locals keep their value as raw bytes; memcpy reads it without relying on the alignment
// or declared type of that storage.
int geti(const Tarn__s4& v) {
    int x;
    std::memcpy(&x, v.value, sizeof x);
    return x;
}
void seti(Tarn__s4& v, int x) { std::memcpy(v.value, &x, sizeof x); }

// A std_logic_vector local re-constrained to (0 to n - 1) and filled with one value.
void prepare(Tarn__s4& v, int n, char code) {
    // n = 0 gives the range 0 to -1, a null range, so the local then has no elements to fill.
    v.resetConstr(0, n - 1, Tarn::to);
    PS::fill(v, code);
}

// Elements lo..hi (ascending) of an array with range r: the slice is checked against r
// and count receives how many of its elements lie inside r from lo on.
const char* slice(const char* bytes, const TarnConstraints* r, int lo, int hi, int& count) {
    // Set before the early returns, so that a null or rejected slice yields zero elements and the
    // caller's copy is told the real length.
    count = 0;
    if (hi < lo) return bytes;
    TarnBaseArrayType::checkRangeOfSliceOp(r->left, r->right, r->dir, lo, hi, Tarn::to);
    if (r->length() <= 0 || lo < r->low() || lo > r->high()) return bytes;
    if (r->dir < 0) return bytes;  // an ascending slice of a descending array: reported
    // Clips the end to what exists: with r = 0 to 2 and a request for 0 to 3, last becomes 2 and
    // count becomes 3.
    int last = hi < r->high() ? hi : r->high();
    count = last - lo + 1;
    return bytes + r->pos(lo);
}

// Copies the X01 reduction of (bytes, range) into the local (length check included).
void toX01(Tarn__s4& dst, const char* bytes, const TarnConstraints* range) {
    TarnConstraints r;
    // G4G delivers the reduced elements and sets r to their range. The local must already have its
    // constraint, because the copy compares the two lengths and does not resize dst.
    char* x = IeeeStd_logic_1164->G4G(&r, bytes, range);
    TARNMEMARRAYCPY(dst.value, dst.length(), x, r.length());
}

// Right-aligned outputs: dst (all 'X') receives the last Minimum(dst, src) elements of src.
void rightAligned(Tarn__s4& dst, const char* src, int srcLength) {
    int n = dst.length();
    PS::fill(dst, kX);
    // At most one of lo and from is above zero, and both pieces of the copy have the smaller
    // length. With 4 destination and 2 source elements, lo = 2 and elements 0 and 1 stay 'X'; with
    // 2 and 5, from = 3 and source elements 3 and 4 are kept.
    int lo = n - srcLength > 0 ? n - srcLength : 0;
    int from = srcLength - n > 0 ? srcLength - n : 0;
    TarnBaseArrayType::checkRangeOfSliceOp(0, n - 1, Tarn::to, lo, n - 1, Tarn::to);
    TarnBaseArrayType::checkRangeOfSliceOp(0, srcLength - 1, Tarn::to, from, srcLength - 1,
                                           Tarn::to);
    TARNMEMARRAYCPY(dst.value + lo, n - lo, src + from, srcLength - from);
}

}  // namespace

// ---- StateMatch, StateOutputX01Z ---------------------------------------------------------

void P::FBR(Tarn__s7* process, char symbol, char in, char inPrev, char state, char& err,
            char& match) {
    // The answer has two parts: err tells the caller to stop the search, match tells whether this
    // one column fits. A code of 23 or more has no entry in to_statechar, so it is caught before
    // the tables are indexed and gets no Fqi message.
    int s = static_cast<unsigned char>(symbol);
    if (s >= kSymbols) {  // no symbol of the table type
        TarnBaseArrayType::checkRangeOfIndexOp(0, kSymbols - 1, Tarn::to, s);
        err = 1;
        match = 0;
        return;
    }
    // Input and state columns have separate validity tables, so the state flag selects the table
    // as well as the message.
    if (state ? !validstatetablestate.value[s] : !validstatetableinput.value[s]) {
        Fqi(process, kRoutine.text, &kRoutine.range, state ? ErrStaSym : ErrInpSym,
            to_statechar.value[s]);
        err = 1;
        match = 0;
        return;
    }
    err = 0;
    int c = static_cast<unsigned char>(in), p = static_cast<unsigned char>(inPrev);
    TarnBaseArrayType::checkRangeOfIndexOp(1, 3, Tarn::to, p);
    TarnBaseArrayType::checkRangeOfIndexOp(1, 3, Tarn::to, c);
    // Values other than X, 0 and 1 (codes 1 to 3) have no cell in the match table; 'U', for
    // instance, is code 0. They count as no match and not as an error, so the search can go on
    // with the next row.
    if (c < 1 || c > 3 || p < 1 || p > 3) {
        match = 0;
        return;
    }
    // The table is ordered by previous value, then current value, then symbol. For a change from
    // '0' (code 2) to '1' (code 3) the block is (2 - 1) * 3 + (3 - 1) = 5, so the entry is at 5 *
    // 23 + s.
    match = statetablematch.value[((p - 1) * 3 + (c - 1)) * kSymbols + s];
}

// Converts an output symbol through statetableoutmap, where two entries are markers and not
// results. '-' means that the symbol may not stand in an output column, which gives 'X' and sets
// err; 'W' means that the output keeps its earlier value, taken from prevOut.
void P::FBb(Tarn__s7* process, char symbol, char prevOut, char& value, char& err) {
    static Tarn__s4 tempout("tempout", TarnStdLogic::Std_ulogic, nullptr, true);
    tempout.value[0] = kU;
    err = 0;
    int s = static_cast<unsigned char>(symbol);
    TarnBaseArrayType::checkRangeOfIndexOp(0, kSymbols - 1, Tarn::to, s);
    tempout.value[0] = s < kSymbols ? statetableoutmap.value[s] : kDash;
    if (tempout.value[0] == kDash) {
        err = 1;
        tempout.value[0] = kX;
        if (s < kSymbols)
            Fqi(process, kRoutine.text, &kRoutine.range, ErrOutSym, to_statechar.value[s]);
    } else if (tempout.value[0] == kW) {
        tempout.value[0] = static_cast<char>(IeeeStd_logic_1164->G5v(prevOut));
    }
    value = tempout.value[0];
}

// ---- StateTableLookUp ----------------------------------------------------------------------

char* P::FCK(TarnConstraints* resultRange, const char* stateTable,
             const TarnConstraints* tableRange, const char* dataIn,
             const TarnConstraints* dataInRange, const char* prevDataIn,
             const TarnConstraints* prevDataInRange, int numStates, const char* prevOutput,
             const TarnConstraints* prevOutputRange) {
    // These locals are static, so they survive the call and overlapping calls would share them.
    // Each is given a fresh value or constraint below before the search starts.
    TarnType* integer = TarnStandardPkg::Integer;
    TarnType* slv = &IeeeStd_logic_1164->std_logic_vector;
    static Tarn__s4 inputsize("inputsize", integer, nullptr, true);
    static Tarn__s4 numinputs("numinputs", integer, nullptr, true);
    static Tarn__s4 tableentries("tableentries", integer, nullptr, true);
    static Tarn__s4 tablewidth("tablewidth", integer, nullptr, true);
    static Tarn__s4 outsize("outsize", integer, nullptr, true);
    static Tarn__s4 inputs("inputs", slv, nullptr, true);
    static Tarn__s4 previnputs("previnputs", slv, nullptr, true);
    static Tarn__s4 returnvalue("returnvalue", slv, nullptr, true);
    static Tarn__s4 temp("temp", TarnStdLogic::Std_ulogic, nullptr, true);
    static Tarn__s4 match("match", TarnStandardPkg::Boolean, nullptr, true);
    static Tarn__s4 err("err", TarnStandardPkg::Boolean, nullptr, true);
    static Tarn__s4 tablealias("tablealias", slv, nullptr, true);

    const int insz = dataInRange->length();
    const int rows = tableRange[0].length(), width = tableRange[1].length();
    // numin is the highest index of the combined input and state vector, not its length. A table 6
    // wide with 3 inputs and 1 state gives numin = 3, a vector 0 to 3, and outsz = 6 - 3 - 1 = 2.
    const int numin = insz + numStates - 1;
    const int outsz = width - insz - numStates;
    seti(inputsize, insz);
    seti(numinputs, numin);
    seti(tableentries, rows);
    seti(tablewidth, width);
    seti(outsize, outsz);
    prepare(inputs, numin + 1, kU);
    // Only the input part is overwritten later. The state part stays 'X', so state symbols are
    // looked up with 'X' as the previous value.
    prepare(previnputs, numin + 1, kX);
    prepare(returnvalue, outsz, kX);
    temp.value[0] = kU;
    match.value[0] = 0;
    err.value[0] = 0;
    // The table re-indexed (0 to rows - 1, 0 to width - 1), row after row.
    tablealias.resetConstr(0, rows * width - 1, Tarn::to);
    if (tablealias.size() > 0)
        std::memcpy(tablealias.value, stateTable, static_cast<std::size_t>(tablealias.size()));

    int count;
    const char* src;
    TarnBaseArrayType::checkRangeOfSliceOp(0, numin, Tarn::to, 0, insz - 1, Tarn::to);
    TARNMEMARRAYCPY(inputs.value, insz, dataIn, insz);
    TarnBaseArrayType::checkRangeOfSliceOp(0, numin, Tarn::to, insz, numin, Tarn::to);
    // The states are the leftmost numStates elements of prevOutput. slice needs an ascending range
    // that starts at 0, which the callers ensure by passing their re-indexed copies.
    src = slice(prevOutput, prevOutputRange, 0, numStates - 1, count);
    TARNMEMARRAYCPY(inputs.value + insz, numStates, src, count);
    TarnBaseArrayType::checkRangeOfSliceOp(0, numin, Tarn::to, 0, insz - 1, Tarn::to);
    src = slice(prevDataIn, prevDataInRange, 0, insz - 1, count);
    TARNMEMARRAYCPY(previnputs.value, insz, src, count);

    const int poLen = prevOutputRange->length();
    bool done = false;
    // Rows are tried from the top and the search ends at the first match or table error, so row
    // order is priority: a general row placed above a specific one hides it.
    for (int i = 0; i < rows && !done; ++i) {
        const char* row = tablealias.value + static_cast<long long>(i) * width;
        for (int j = 0;; ++j) {
            // Getting this far means that the input and state symbols of the row have matched, so
            // what remains of the row is output.
            if (j == insz + numStates) {
                // Outputs and previous outputs are paired from the right. With outsz = 3 and poLen
                // = 2, returnvalue[2] and [1] pair with prevOutput[1] and [0], and returnvalue[0]
                // stays 'X'.
                int m = Fjq(outsz, poLen);
                for (int k = 0; k < m; ++k) {
                    TarnBaseArrayType::checkRangeOfIndexOp(0, poLen - 1, Tarn::to, poLen - 1 - k);
                    char e = 0, v = 0;
                    // Fqi does not use its process argument, so FBb and FBR can be given nullptr
                    // here.
                    FBb(nullptr, row[width - 1 - k], prevOutput[poLen - 1 - k], v, e);
                    temp.value[0] = v;
                    err.value[0] = e;
                    returnvalue.value[outsz - 1 - k] = temp.value[0];
                    // One illegal output symbol turns the whole result to 'X', including elements
                    // already converted, so the caller gets no mixture of good and undefined
                    // values.
                    if (err.value[0]) {
                        PS::fill(returnvalue, kX);
                        break;
                    }
                }
                done = true;
                break;
            }
            if (j >= width) {  // a table too narrow for its inputs and states matches no row
                TarnBaseArrayType::checkRangeOfIndexOp(0, width - 1, Tarn::to, j);
                break;
            }
            char e = 0, mt = 0;
            FBR(nullptr, row[j], inputs.value[j], previnputs.value[j], j >= insz, e, mt);
            err.value[0] = e;
            match.value[0] = mt;
            if (err.value[0]) {
                done = true;  // returnvalue is still all 'X'
                break;
            }
            if (!match.value[0]) break;
        }
    }
    if (!done) PS::fill(returnvalue, kX);
    // The result leaves the static local because the next call would overwrite it. An empty result
    // still requests one byte. The callers copy the buffer into their own locals at once.
    char* result = TarnMemPool::getTransientMemory(outsz > 0 ? outsz : 1);
    if (outsz > 0) std::memcpy(result, returnvalue.value, static_cast<std::size_t>(outsz));
    resultRange->setConstraints(0, outsz - 1, Tarn::to);
    return result;
}

// ---- VitalStateTable on variables ---------------------------------------------------------

void P::Gjd(Tarn__s7* process, char* result, const TarnConstraints* resultRange,
            char* previousDataIn, const TarnConstraints* previousDataInRange,
            const char* stateTable, const TarnConstraints* tableRange, const char* dataIn,
            const TarnConstraints* dataInRange, int numStates) {
    TarnType* integer = TarnStandardPkg::Integer;
    TarnType* slv = &IeeeStd_logic_1164->std_logic_vector;
    static Tarn__s4 inputsize("inputsize", integer, nullptr, true);
    static Tarn__s4 outsize("outsize", integer, nullptr, true);
    static Tarn__s4 resleng("resleng", integer, nullptr, true);
    static Tarn__s4 datainalias("datainalias", slv, nullptr, true);
    static Tarn__s4 prevdataalias("prevdataalias", slv, nullptr, true);
    static Tarn__s4 resultalias("resultalias", slv, nullptr, true);
    static Tarn__s4 expresult("expresult", slv, nullptr, true);
    static const Lit info("PreviousDataIn<DataIn");

    const int insz = dataInRange->length();
    const int outsz = tableRange[1].length() - insz - numStates;
    const int resl = resultRange->length();
    const int prevLen = previousDataInRange->length();
    seti(inputsize, insz);
    seti(outsize, outsz);
    seti(resleng, resl);
    // The lookup works on X01 copies indexed from 0, which frees it from the bounds and directions
    // of the caller's arrays. The copy of result also preserves the old value, which serves as the
    // state, until the new one is written.
    datainalias.resetConstr(0, insz - 1, Tarn::to);
    toX01(datainalias, dataIn, dataInRange);
    prevdataalias.resetConstr(0, prevLen - 1, Tarn::to);
    toX01(prevdataalias, previousDataIn, previousDataInRange);
    resultalias.resetConstr(0, resl - 1, Tarn::to);
    toX01(resultalias, result, resultRange);
    prepare(expresult, outsz, kU);

    // Neither case allows a lookup, so the result becomes all 'X' and previousDataIn is left as it
    // was. When both hold, only the length error is reported.
    if (prevLen < insz || outsz < 1) {
        if (prevLen < insz)
            FpZ(process, kRoutine.text, &kRoutine.range, ErrVctLng, info.text, &info.range);
        else
            FpG(process, kRoutine.text, &kRoutine.range, ErrTabWidSml);
        PS::fill(resultalias, kX);
        TARNMEMARRAYCPY(result, resl, resultalias.value, resultalias.length());
        return;
    }
    // A result of the wrong length is reported, but the lookup still runs; rightAligned then pads
    // the left with 'X' or drops the leftmost outputs.
    if (resl > outsz) FpG(process, kRoutine.text, &kRoutine.range, ErrTabResSml);
    if (resl < outsz) FpG(process, kRoutine.text, &kRoutine.range, ErrTabResLrg);
    TarnConstraints r;
    char* x = FCK(&r, stateTable, tableRange, datainalias.value, datainalias.range(),
                  prevdataalias.value, prevdataalias.range(), numStates, resultalias.value,
                  resultalias.range());
    TARNMEMARRAYCPY(expresult.value, expresult.length(), x, r.length());
    rightAligned(resultalias, expresult.value, expresult.length());
    TARNMEMARRAYCPY(result, resl, resultalias.value, resultalias.length());
    TarnBaseArrayType::checkRangeOfSliceOp(0, prevLen - 1, Tarn::to, 0, insz - 1, Tarn::to);
    // The inputs are remembered after FCK has compared them with the old ones; doing it earlier
    // would hide every edge. Elements of previousDataIn beyond insz keep their value, but are
    // written back in X01 form.
    TARNMEMARRAYCPY(prevdataalias.value, insz, datainalias.value, datainalias.length());
    TARNMEMARRAYCPY(previousDataIn, prevLen, prevdataalias.value, prevdataalias.length());
}

// Handles one state and one output without FCK, reading the match and output tables directly. Its
// messages and severities are fixed here, so changes to the message variables or to
// vitalerrorseverity do not affect it.
void P::VitalStateTable(Tarn__s7*, char& result, char* previousDataIn,
                        const TarnConstraints* previousDataInRange, const char* stateTable,
                        const TarnConstraints* tableRange, const char* dataIn,
                        const TarnConstraints* dataInRange) {
    static const char to_x01[9] = {kX, kX, k0, k1, kX, kX, k0, k1, kX};
    static const char kVctLng[] =
        "VitalStateTable: Vector (array) lengths not equal. PreviousDataIn<DataIn";
    static const char kTabWidSml[] = "VitalStateTable: Width of the Truth/State table is too small.";
    static const char kOutSym[] =
        "VitalStateTable: Illegal symbol in the output portion of a Truth/State table.";
    static const char kTabResLrg[] =
        "VitalStateTable: Result of Truth/State table has too few elements.";
    auto x01 = [](char v) { return to_x01[ulogicIndex(v)]; };
    const char* stm = statetablematch.value;
    // prev and cur must already be codes 1 to 3, or the index leaves the table. An unknown symbol
    // merely fails to match here, whereas FBR sets err and thereby ends the search in FCK.
    auto matches = [stm](char prev, char cur, char symbol) {
        unsigned s = static_cast<unsigned char>(symbol);
        return s < kSymbols && stm[((prev - 1) * 3 + (cur - 1)) * kSymbols + s] != 0;
    };

    const int n = dataInRange->length();
    const int w = tableRange[1].length();
    const int outSize = w - n - 1;
    const int prevLen = previousDataInRange->length();
    if (prevLen < n) {
        globalKernel->report(kVctLng, TARN_ERROR);
        result = kX;
        return;
    }
    if (outSize <= 0) {
        globalKernel->report(kTabWidSml, TARN_ERROR);
        result = kX;
        return;
    }
    if (outSize > 1) globalKernel->report(kTabResLrg, TARN_WARNING);
    // The old result is the state, so it is saved before result is preset to 'X', the answer when
    // no row matches.
    const char state = x01(result);
    result = kX;
    // Reduced in place because matches uses these elements as table indexes; this covers the
    // elements beyond n as well.
    for (int k = 0; k < prevLen; ++k) previousDataIn[k] = x01(previousDataIn[k]);
    char* cur = TarnMemPool::getTransientMemory(n > 0 ? n : 1);
    for (int j = 0; j < n; ++j) cur[j] = x01(dataIn[j]);
    const int rows = tableRange[0].length();
    for (int r = 0; r < rows; ++r) {
        const char* row = stateTable + static_cast<long long>(r) * w;
        int j = 0;
        while (j < n && matches(previousDataIn[j], cur[j], row[j])) ++j;
        // The state column directly follows the inputs and is matched with 'X' as its previous
        // value, as in FCK.
        if (j < n || !matches(kX, state, row[n])) continue;
        // With several output columns the rightmost one counts, the same choice that right
        // alignment makes for a one-element result in the vector form.
        unsigned s = static_cast<unsigned char>(row[w - 1]);
        char o = s < kSymbols ? statetableoutmap.value[s] : kDash;
        if (o == kDash) {
            globalKernel->report(kOutSym, TARN_ERROR);
            result = kX;
        } else {
            result = o == kW ? state : o;
        }
        break;
    }
    // Reached also when no row matched or the output symbol was illegal, so the next call still
    // compares with the inputs just seen.
    TARNMEMARRAYCPY(previousDataIn, n, cur, n);
}

// ---- VitalStateTable on signals, vector Result ------------------------------------------------

P::GjB::GjB() : result(nullptr) {
    // scratch receives the range of each FCK result and is reused by later executions. firstCall
    // makes the first set create the locals.
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// Keeps pointers to the signals, table and ranges without copying their contents, so these must
// stay valid for as long as execute can be resumed.
void P::GjB::set(Tarn__s7* process_, Tarn__s1* Result, int ResultIndex, int ResultOffset,
                 const TarnConstraints* ResultRange, Tarn__s2* ResultDriver,
                 const char* StateTable, const TarnConstraints* StateTableRange,
                 Tarn__s1* DataIn, int DataInIndex, int DataInOffset,
                 const TarnConstraints* DataInRange, int NumStates) {
    process = process_;
    result_sig = Result, result_index = ResultIndex, result_offset = ResultOffset;
    result_range = ResultRange, result_driver = ResultDriver;
    statetable = StateTable, statetable_range = StateTableRange;
    datain_sig = DataIn, datain_index = DataInIndex, datain_offset = DataInOffset;
    datain_range = DataInRange;
    numstates = NumStates;
    const int insz = DataInRange->length();
    const int outsz = StateTableRange[1].length() - insz - NumStates;
    const int resl = ResultRange->length();
    // The locals exist already and the arrays keep the sizes of the first call, so later calls
    // must come with the same lengths. Filling prevdata with 'X' forgets the inputs of the earlier
    // run.
    if (!firstCall) {
        seti(inputsize, insz);
        seti(outsize, outsz);
        seti(resleng, resl);
        PS::fill(prevdata, kX);
        return;
    }
    TarnType* slv = &IeeeStd_logic_1164->std_logic_vector;
    TarnType* integer = TarnStandardPkg::Integer;
    PS::local(inputsize, "inputsize", integer, nullptr, TarnSA::intToMem(insz));
    PS::local(outsize, "outsize", integer, nullptr, TarnSA::intToMem(outsz));
    PS::local(resleng, "resleng", integer, nullptr, TarnSA::intToMem(resl));
    PS::local(prevdata, "prevdata", slv, MKConstr(0, insz - 1, Tarn::to), nullptr);
    PS::fill(prevdata, kX);
    PS::local(datainalias, "datainalias", slv, MKConstr(0, insz - 1, Tarn::to), nullptr);
    PS::local(resultalias, "resultalias", slv, MKConstr(0, resl - 1, Tarn::to), nullptr);
    PS::local(expresult, "expresult", slv, MKConstr(0, outsz - 1, Tarn::to), nullptr);
    firstCall = 0;
}

// Returns 1 after arming a wait, with resumeState 1 marking the next entry as a resumption, and 0
// when it has ended. A resumption skips the width checks, so their messages are not repeated at
// each input event.
int P::GjB::execute() {
    P* p = IeeeVital_primitives;
    const int resLength = result_range->length();
    if (resumeState != 1) {
        const int outsz = geti(outsize), resl = geti(resleng);
        // Without an output column there is nothing to look up: the driver gets 'X' and the run
        // ends without a wait on the inputs.
        if (outsz < 1) {
            p->FpG(process, kRoutine.text, &kRoutine.range, ErrTabWidSml);
            PS::fill(resultalias, kX);
            TARNMEMARRAYCPY(result_driver->value, resLength, resultalias.value,
                            resultalias.length());
            result_driver->__f24(result_index, resLength, 0);
            resumeState = 0;
            return 0;
        }
        if (resl > outsz) p->FpG(process, kRoutine.text, &kRoutine.range, ErrTabResSml);
        if (resl < outsz) p->FpG(process, kRoutine.text, &kRoutine.range, ErrTabResLrg);
    }
    toX01(datainalias, datain_sig->value + datain_offset, datain_range);
    // The state is read back from the signal at each evaluation, so it is the value the signal
    // holds now and not the one last computed here.
    toX01(resultalias, result_sig->value + result_offset, result_range);
    result = p->FCK(scratch, statetable, statetable_range, datainalias.value,
                    datainalias.range(), prevdata.value, prevdata.range(), numstates,
                    resultalias.value, resultalias.range());
    TARNMEMARRAYCPY(expresult.value, expresult.length(), result, scratch->length());
    rightAligned(resultalias, expresult.value, expresult.length());
    TARNMEMARRAYCPY(result_driver->value, resLength, resultalias.value, resultalias.length());
    result_driver->__f24(result_index, resLength, 0);
    // Must follow FCK, which needs the inputs of the previous evaluation to recognise edges.
    TARNMEMARRAYCPY(prevdata.value, prevdata.length(), datainalias.value, datainalias.length());
    // The wait covers the input elements but not Result, so a change of the state alone starts no
    // new evaluation. With datain_index = 8 and 4 elements it covers 8 to 11.
    PS::armWait(datain_sig, datain_index, datain_index + datain_range->length() - 1);
    resumeState = 1;
    return 1;
}

// ---- VitalStateTable on signals, single output --------------------------------------------------

P::GjK::GjK() : result(nullptr), temp(0) {
    scratch = TarnMemPool::getTarnConstraints(1);
    firstCall = 1;
}

// Prepares the same kind of locals as the vector form, but with the state count fixed at one:
// resultalias has a single element and outsz is the width less the inputs less 1.
void P::GjK::set(Tarn__s7* process_, Tarn__s1* Result, int ResultIndex, int ResultOffset,
                 Tarn__s2* ResultDriver, const char* StateTable,
                 const TarnConstraints* StateTableRange, Tarn__s1* DataIn, int DataInIndex,
                 int DataInOffset, const TarnConstraints* DataInRange) {
    process = process_;
    result_sig = Result, result_index = ResultIndex, result_offset = ResultOffset;
    result_driver = ResultDriver;
    statetable = StateTable, statetable_range = StateTableRange;
    datain_sig = DataIn, datain_index = DataInIndex, datain_offset = DataInOffset;
    datain_range = DataInRange;
    const int insz = DataInRange->length();
    const int outsz = StateTableRange[1].length() - insz - 1;
    if (!firstCall) {
        seti(inputsize, insz);
        seti(outsize, outsz);
        PS::fill(prevdata, kX);
        return;
    }
    TarnType* slv = &IeeeStd_logic_1164->std_logic_vector;
    TarnType* integer = TarnStandardPkg::Integer;
    PS::local(inputsize, "inputsize", integer, nullptr, TarnSA::intToMem(insz));
    PS::local(outsize, "outsize", integer, nullptr, TarnSA::intToMem(outsz));
    PS::local(prevdata, "prevdata", slv, MKConstr(0, insz - 1, Tarn::to), nullptr);
    PS::fill(prevdata, kX);
    PS::local(datainalias, "datainalias", slv, MKConstr(0, insz - 1, Tarn::to), nullptr);
    PS::local(resultalias, "resultalias", slv, MKConstr(0, 0, Tarn::to), nullptr);
    PS::local(expresult, "expresult", slv, MKConstr(0, outsz - 1, Tarn::to), nullptr);
    firstCall = 0;
}

int P::GjK::execute() {
    P* p = IeeeVital_primitives;
    // Read outside the branch because a resumed run also needs it, to find the last output
    // element.
    const int outsz = geti(outsize);
    if (resumeState != 1) {
        if (outsz < 1) {
            p->FpG(process, kRoutine.text, &kRoutine.range, ErrTabWidSml);
            assign(result_driver, result_index, kX, 0, false);
            resumeState = 0;
            return 0;
        }
        if (outsz > 1) p->FpG(process, kRoutine.text, &kRoutine.range, ErrTabResLrg);
    }
    resultalias.value[0] =
        static_cast<char>(IeeeStd_logic_1164->G4T(result_sig->value[result_offset]));
    toX01(datainalias, datain_sig->value + datain_offset, datain_range);
    result = p->FCK(scratch, statetable, statetable_range, datainalias.value,
                    datainalias.range(), prevdata.value, prevdata.range(), 1, resultalias.value,
                    resultalias.range());
    TARNMEMARRAYCPY(expresult.value, expresult.length(), result, scratch->length());
    const int last = outsz - 1;
    TarnBaseArrayType::checkRangeOfIndexOp(0, expresult.length() - 1, Tarn::to, last);
    // The rightmost output is the one driven: with 3 output columns, last = 2. The bounds test
    // supplies 'X' should the index check return for an index outside the array.
    temp = last >= 0 && last < expresult.length() ? expresult.value[last] : kX;
    assign(result_driver, result_index, temp, 0, false);
    TARNMEMARRAYCPY(prevdata.value, prevdata.length(), datainalias.value, datainalias.length());
    PS::armWait(datain_sig, datain_index, datain_index + datain_range->length() - 1);
    resumeState = 1;
    return 1;
}
