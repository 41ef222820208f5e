// VITAL_Primitives: the truth-table engine and VitalResolve.
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"

using namespace vital_prim;

namespace {

// Evaluates truth tables whose rows hold input symbols followed by output symbols. Giw searches:
// it converts the data input, compares it with the rows from the top and has FAG decode the
// outputs of the first match. GiE returns one output as a value, while GiN and GiY pass theirs to
// a signal driver; these three build on Giw. GjS is separate and reduces a vector to one driven
// scalar. Working locals are function statics, refilled per call, so no routine may be re-entered.
const Lit kTruthTable("VitalTruthTable");

// Symbol byte s as a truth symbol (16 to 21); false, reported, when outside.
bool truthSymbol(char s) {
    // Where char is signed, a byte such as 200 would otherwise become -56.
    int v = static_cast<unsigned char>(s);
    TarnBaseArrayType::checkRangeOfIndexOp(16, 21, Tarn::to, v);
    return v >= 16 && v <= 21;
}

// A vector local of type t re-ranged to (left, right, dir) and filled with v.
void prepare(Tarn__s4& local, TarnType* t, int left, int right, int dir, char v) {
    // A static local runs its initialiser on the first call alone, so type, bounds and contents
    // are set again here; otherwise the previous call's would remain.
    local.resetType(t);
    local.resetConstr(left, right, dir);
    if (local.size() > 0) std::memset(local.value, v, static_cast<std::size_t>(local.size()));
}

char* transientCopy(const char* p, int n) {
    char* r = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(r, p, static_cast<std::size_t>(n));
    return r;
}

}  // namespace

// Decodes one output symbol and sets err when the caller must discard the result. A symbol outside
// 16 to 21 gives 'X' without reaching the map; one that maps to '-' also gives 'X' and is
// reported.
void Ieee_vital_primitives::FAG(Tarn__s7* process, char symbol, char& value, char& err) {
    static Tarn__s4 tempout("tempout", TarnStdLogic::Std_ulogic, nullptr, true);
    char& t = tempout.value[0];
    t = kU;
    err = 0;
    if (!truthSymbol(symbol)) {
        err = 1;
        value = kX;
        return;
    }
    int s = symbol - 16;
    t = truthtableoutmap.value[s];
    if (t == kDash) {
        err = 1;
        t = kX;
        Fqi(process, kTruthTable.text, &kTruthTable.range, ErrOutSym, to_truthchar.value[s]);
    }
    value = t;
}

// Returns the outputs as a transient vector (out - 1 downto 0). The result starts as all 'X' and
// stays so when no row matches, when there is no output column or when an invalid input symbol is
// met. Row order is priority: of two matching rows the upper one decides. Symbols behind a
// mismatch are not validated.
char* Ieee_vital_primitives::Giw(TarnConstraints* resultRange, const char* truthTable,
                                 const TarnConstraints* tableRange, const char* dataIn,
                                 const TarnConstraints* dataInRange) {
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    static Tarn__s4 inputsize("inputsize", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 outsize("outsize", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 returnvalue("returnvalue", &sl->std_logic_vector, nullptr, true);
    static Tarn__s4 datainalias("datainalias", &sl->std_logic_vector, nullptr, true);
    static Tarn__s4 index("index", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 err("err", TarnStandardPkg::Boolean, nullptr, true);
    // The table re-indexed from (0, 0), rows one after another.
    static Tarn__s4 tablealias("tablealias", &VitalTruthTableTypeSub1, nullptr, true);

    int in = dataInRange->length();
    int rows = tableRange[0].length(), width = tableRange[1].length();
    int out = width - in;
    std::memcpy(inputsize.value, &in, 4);
    std::memcpy(outsize.value, &out, 4);
    prepare(returnvalue, &sl->std_logic_vector, out - 1, 0, Tarn::downto, kX);
    prepare(datainalias, &sl->std_logic_vector, 0, in - 1, Tarn::to, kX);
    TarnConstraints xr;
    char* x = sl->G4G(&xr, dataIn, dataInRange);
    TARNMEMARRAYCPY(datainalias.value, in, x, xr.length());
    std::memset(index.value, 0, 4);
    err.value[0] = 0;
    long long cells = static_cast<long long>(rows) * width;
    prepare(tablealias, &VitalTruthTableTypeSub1, 0, static_cast<int>(cells) - 1, Tarn::to, 0);
    if (cells > 0) std::memcpy(tablealias.value, truthTable, static_cast<std::size_t>(cells));

    char* rv = returnvalue.value;
    auto done = [&]() {
        resultRange->setConstraints(out - 1, 0, Tarn::downto);
        return transientCopy(rv, out > 0 ? out : 0);
    };
    // Leaving here keeps the scan inside a row: with width 2 and 3 inputs, row[2] would already
    // belong to the next row.
    if (out < 1) {
        FpG(nullptr, kTruthTable.text, &kTruthTable.range, ErrTabWidSml);
        return done();
    }
    const char* t = tablealias.value;
    for (int i = 0; i < rows; ++i) {
        const char* row = t + static_cast<long long>(i) * width;
        for (int j = 0;; ++j) {
            // Reaching column in means no input mismatched; an empty data input therefore takes
            // the first row.
            if (j == in) {
                int idx = 0;
                char e = 0;
                // Decoding runs from the right because result element 0 is the last column. With
                // width 5 and 3 inputs, column 4 goes to rv[1] and column 3 to rv[0], so the bytes
                // keep the table's order.
                for (int k = width - 1; k >= in; --k) {
                    char v;
                    FAG(nullptr, row[k], v, e);
                    if (idx < out) rv[out - 1 - idx] = v;
                    if (e) break;
                    ++idx;
                }
                std::memcpy(index.value, &idx, 4);
                err.value[0] = e;
                // Outputs decoded before the faulty one are already in rv, so the whole vector
                // returns to 'X'.
                if (e) std::memset(rv, kX, static_cast<std::size_t>(out));
                return done();
            }
            char s = row[j];
            if (!truthSymbol(s) || !validtruthtableinput.value[s - 16]) {
                char c = truthSymbol(s) ? to_truthchar.value[s - 16] : '?';
                Fqi(nullptr, kTruthTable.text, &kTruthTable.range, ErrInpSym, c);
                return done();
            }
            int v = static_cast<unsigned char>(datainalias.value[j]);
            TarnBaseArrayType::checkRangeOfIndexOp(1, 3, Tarn::to, v);
            // The match table is grouped by X01 value, six symbols to a group: data '0' (2)
            // against symbol '1' (18) reads entry (2 - 1) * 6 + 2 = 8. A zero entry moves the scan
            // to the next row.
            if (v < 1 || v > 3 || !truthtablematch.value[(v - 1) * 6 + (s - 16)]) break;
        }
    }
    return done();
}

// Returns the last output column, element 0 of Giw's vector. Without an output column the answer
// is 'X' and Giw is not called; several columns are reported, yet the last is still returned.
int Ieee_vital_primitives::GiE(const char* truthTable, const TarnConstraints* tableRange,
                               const char* dataIn, const TarnConstraints* dataInRange) {
    static Tarn__s4 tempresult("tempresult", &IeeeStd_logic_1164->std_logic_vector, nullptr, true);
    int out = tableRange[1].length() - dataInRange->length();
    prepare(tempresult, &IeeeStd_logic_1164->std_logic_vector, out - 1, 0, Tarn::downto, kX);
    if (out < 1) {
        FpG(nullptr, kTruthTable.text, &kTruthTable.range, ErrTabWidSml);
        return kX;
    }
    TarnConstraints r;
    char* v = Giw(&r, truthTable, tableRange, dataIn, dataInRange);
    TARNMEMARRAYCPY(tempresult.value, out, v, r.length());
    if (out > 1) FpG(nullptr, kTruthTable.text, &kTruthTable.range, ErrTabResLrg);
    TarnBaseArrayType::checkRangeOfIndexOp(out - 1, 0, Tarn::downto, 0);
    return tempresult.value[out - 1];
}

void Ieee_vital_primitives::GiN(Tarn__s7* process, Tarn__s1*, int resultIndex, int,
                                const TarnConstraints* resultRange, Tarn__s2* resultDriver,
                                const char* truthTable, const TarnConstraints* tableRange,
                                Tarn__s1* dataIn, int, int dataInOffset,
                                const TarnConstraints* dataInRange) {
    static Tarn__s4 resleng("resleng", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 actreslen("actreslen", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 tempresult("tempresult", &IeeeStd_logic_1164->std_logic_vector, nullptr, true);
    int rl = resultRange->length();
    int al = tableRange[1].length() - dataInRange->length();
    std::memcpy(resleng.value, &rl, 4);
    std::memcpy(actreslen.value, &al, 4);
    prepare(tempresult, &IeeeStd_logic_1164->std_logic_vector, al - 1, 0, Tarn::downto, kX);
    TarnConstraints r;
    char* v = Giw(&r, truthTable, tableRange, dataIn->value + dataInOffset, dataInRange);
    TARNMEMARRAYCPY(tempresult.value, al > 0 ? al : 0, v, r.length());
    if (rl > al) FpG(process, kTruthTable.text, &kTruthTable.range, ErrTabResSml);
    if (rl < al) FpG(process, kTruthTable.text, &kTruthTable.range, ErrTabResLrg);
    // Result's last Minimum(resleng, actreslen) elements take the last outputs; any
    // element left over is 'X'.
    const int n = rl < al ? rl : al;
    // With rl 4 and al 2, bytes 0 and 1 stay 'X' and bytes 2 and 3 take the outputs; with rl 2 and
    // al 4, the outputs at offsets 2 and 3 are used.
    if (rl > 0) {
        std::memset(resultDriver->value, kX, static_cast<std::size_t>(rl));
        if (n > 0)
            std::memcpy(resultDriver->value + (rl - n), tempresult.value + (al - n),
                        static_cast<std::size_t>(n));
    }
    resultDriver->__f24(resultIndex, rl, 0);
}

// Drives a scalar from element 0 of the table result. Without an output column, Giw and this
// routine both report and the driver is left unassigned, whereas GiE answers 'X'.
void Ieee_vital_primitives::GiY(Tarn__s7* process, Tarn__s1*, int resultIndex, int,
                                Tarn__s2* resultDriver, const char* truthTable,
                                const TarnConstraints* tableRange, Tarn__s1* dataIn, int,
                                int dataInOffset, const TarnConstraints* dataInRange) {
    static Tarn__s4 actreslen("actreslen", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 tempresult("tempresult", &IeeeStd_logic_1164->std_logic_vector, nullptr, true);
    int al = tableRange[1].length() - dataInRange->length();
    std::memcpy(actreslen.value, &al, 4);
    prepare(tempresult, &IeeeStd_logic_1164->std_logic_vector, al - 1, 0, Tarn::downto, kX);
    TarnConstraints r;
    char* v = Giw(&r, truthTable, tableRange, dataIn->value + dataInOffset, dataInRange);
    TARNMEMARRAYCPY(tempresult.value, al > 0 ? al : 0, v, r.length());
    if (al < 1) FpG(process, kTruthTable.text, &kTruthTable.range, ErrTabResSml);
    if (al > 1) FpG(process, kTruthTable.text, &kTruthTable.range, ErrTabResLrg);
    if (al >= 1) {
        TarnBaseArrayType::checkRangeOfIndexOp(al - 1, 0, Tarn::downto, 0);
        assign(resultDriver, resultIndex, tempresult.value[al - 1], 0, false);
    }
}

void Ieee_vital_primitives::GjS(Tarn__s7*, Tarn__s1*, int qIndex, int, Tarn__s2* qDriver,
                                Tarn__s1* data, int, int dataOffset,
                                const TarnConstraints* dataRange) {
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    static Tarn__s4 udata("udata", &IeeeStd_logic_1164->std_ulogic_vector, nullptr, true);
    prepare(udata, &sl->std_ulogic_vector, dataRange->left, dataRange->right, dataRange->dir, kU);
    int n = dataRange->length();
    // k counts bytes while i follows the declared index: for 3 downto 0, k runs 0 to 3 as i runs 3
    // to 0. A null range skips the loop.
    for (int k = 0, i = dataRange->left; k < n; ++k, i += dataRange->dir) {
        TarnBaseArrayType::checkRangeOfIndexOp(dataRange->left, dataRange->right, dataRange->dir,
                                               i);
        udata.value[k] = data->value[dataOffset + k];
    }
    assign(qDriver, qIndex, static_cast<char>(sl->Gx(udata.value, udata.range())), 0, false);
}
