// VITAL_Primitives: zero-delay value functions of the gates, buffers, inverters,
// three-state enables, multiplexers and decoders.
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"
#include "ieee/vital_timing.h"

using namespace vital_prim;

namespace {

using P = Ieee_vital_primitives;

Ieee_std_logic_1164* sl() { return IeeeStd_logic_1164; }
// Nested calls get this map so that the caller's own map is applied once, by the outermost
// function.
const char* defaultMap() { return IeeeVital_timing->vitaldefaultresultmap.value; }

// ResultMap[v] for a VitalResultMapType (0 to 3) or VitalResultZMapType (0 to 4).
int mapped(const char* map, int v, int high) {
    // high is the last valid entry of the map that was passed in: 3 without a 'Z' entry, 4 with
    // one. A value beyond it is reported and gives 'X', and the map is not read.
    TarnBaseArrayType::checkRangeOfIndexOp(0, high, Tarn::to, v);
    return v >= 0 && v <= high ? map[v] : kX;
}

enum class Op { And, Or, Xor };
// The operands come as int because results are fed back in, and are narrowed again for the package
// functions. Xor is the default branch, so a new Op needs its own case.
int apply(Op op, int a, int b) {
    Ieee_std_logic_1164* p = sl();
    switch (op) {
        case Op::And: return p->G10(static_cast<char>(a), static_cast<char>(b));
        case Op::Or: return p->G1g(static_cast<char>(a), static_cast<char>(b));
        default: return p->G1y(static_cast<char>(a), static_cast<char>(b));
    }
}

// The vector gates: fold from the start value over Data from its left element, then
// "not" for the inverting ones, then the map.
int fold(Tarn__s4& result, const char* data, const TarnConstraints* range, const char* map,
         Op op, char start, bool invert) {
    // The running value is kept in the caller's static buffer. It is set anew on each call, so
    // nothing carries over from the last one.
    char* r = result.value;
    r[0] = kU;
    r[0] = start;
    // An empty range skips the loop and the start value itself becomes the result, so an empty AND
    // gives map[k1] and an empty OR map[k0].
    int n = range->length();
    for (int k = 0; k < n; ++k) r[0] = static_cast<char>(apply(op, r[0], data[k]));
    // Inversion comes once, after the last element and before the map. For an inverted AND over 1,
    // 1, 0 the running values are 1, 1, 1, 0; inverted that is 1, and map[k1] is returned.
    int v = invert ? sl()->G1M(r[0]) : r[0];
    return mapped(map, v, 3);
}

// The enable selects the row and the data the column, although the gate functions take data first.
// Enable '1' (index 3) with data '0' (index 2) reads entry 3 * 9 + 2 = 29; swapped arguments would
// read 21.
int table(const Tarn__s4& t, char enable, char data) { return t.value[ul(enable) * 9 + ul(data)]; }

// 'X' for an element outside a view of len elements.
char viewAt(const char* p, int len, int pos) { return pos >= 0 && pos < len ? p[pos] : kX; }

}  // namespace

// The start value must be the one that leaves the operator's other operand alone: 1 for And, 0 for
// Or and Xor. With 0 here the result could not become 1.
int Ieee_vital_primitives::GQ(const char* d, const TarnConstraints* r, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    return fold(result, d, r, m, Op::And, k1, false);
}
int Ieee_vital_primitives::GY(const char* d, const TarnConstraints* r, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    return fold(result, d, r, m, Op::Or, k0, false);
}
// Starting at 0 makes this a parity: 1, 0, 1 gives 1, 1, 0 in turn, so an odd number of ones ends
// at 1.
int Ieee_vital_primitives::G16(const char* d, const TarnConstraints* r, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    return fold(result, d, r, m, Op::Xor, k0, false);
}
// This is the fold of GQ with the final inversion turned on, so an empty range gives map[k0].
int Ieee_vital_primitives::G1e(const char* d, const TarnConstraints* r, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    return fold(result, d, r, m, Op::And, k1, true);
}
int Ieee_vital_primitives::G1n(const char* d, const TarnConstraints* r, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    return fold(result, d, r, m, Op::Or, k0, true);
}
int Ieee_vital_primitives::G1w(const char* d, const TarnConstraints* r, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    return fold(result, d, r, m, Op::Xor, k0, true);
}

// With two operands no fold is needed, so there is no start value and no static buffer, just one
// package call and the map.
int Ieee_vital_primitives::G2Q(char a, char b, const char* m) {
    return mapped(m, sl()->G10(a, b), 3);
}
int Ieee_vital_primitives::G30(char a, char b, const char* m) {
    return mapped(m, sl()->G1g(a, b), 3);
}
int Ieee_vital_primitives::G3a(char a, char b, const char* m) {
    return mapped(m, sl()->G1y(a, b), 3);
}
int Ieee_vital_primitives::G3k(char a, char b, const char* m) {
    return mapped(m, sl()->G18(a, b), 3);
}
int Ieee_vital_primitives::G3w(char a, char b, const char* m) {
    return mapped(m, sl()->G1q(a, b), 3);
}
// The inverted exclusive OR is put together from G1y and G1M, where the two functions before it
// get their value from a single package call.
int Ieee_vital_primitives::G3G(char a, char b, const char* m) {
    return mapped(m, sl()->G1M(static_cast<char>(sl()->G1y(a, b))), 3);
}

namespace {
// Evaluation runs from the left, ((a op b) op c), the same order in which fold takes its elements.
int chain(Op op, char a, char b, char c) { return apply(op, apply(op, a, b), c); }
int chain(Op op, char a, char b, char c, char d) { return apply(op, chain(op, a, b, c), d); }
// The inverting gates apply this to a whole chain, before the map, because a map may change what
// an inversion would see.
int inv(int v) { return sl()->G1M(static_cast<char>(v)); }
}  // namespace

int Ieee_vital_primitives::G3T(char a, char b, char c, const char* m) {
    return mapped(m, chain(Op::And, a, b, c), 3);
}
int Ieee_vital_primitives::G45(char a, char b, char c, const char* m) {
    return mapped(m, chain(Op::Or, a, b, c), 3);
}
int Ieee_vital_primitives::G4h(char a, char b, char c, const char* m) {
    return mapped(m, chain(Op::Xor, a, b, c), 3);
}
// The chain must be complete before it is inverted. For 1, 1, 1 the AND is 1 and the result 0;
// inverting after each pair would give 0 and then 1.
int Ieee_vital_primitives::G4v(char a, char b, char c, const char* m) {
    return mapped(m, inv(chain(Op::And, a, b, c)), 3);
}
int Ieee_vital_primitives::G4H(char a, char b, char c, const char* m) {
    return mapped(m, inv(chain(Op::Or, a, b, c)), 3);
}
// The result is 1 before mapping for an even number of ones: 1, 1, 0 has the exclusive OR 0, which
// inverts to 1.
int Ieee_vital_primitives::G4U(char a, char b, char c, const char* m) {
    return mapped(m, inv(chain(Op::Xor, a, b, c)), 3);
}
int Ieee_vital_primitives::G58(char a, char b, char c, char d, const char* m) {
    return mapped(m, chain(Op::And, a, b, c, d), 3);
}
int Ieee_vital_primitives::G5n(char a, char b, char c, char d, const char* m) {
    return mapped(m, chain(Op::Or, a, b, c, d), 3);
}
int Ieee_vital_primitives::G5C(char a, char b, char c, char d, const char* m) {
    return mapped(m, chain(Op::Xor, a, b, c, d), 3);
}
int Ieee_vital_primitives::G5R(char a, char b, char c, char d, const char* m) {
    return mapped(m, inv(chain(Op::And, a, b, c, d)), 3);
}
int Ieee_vital_primitives::G65(char a, char b, char c, char d, const char* m) {
    return mapped(m, inv(chain(Op::Or, a, b, c, d)), 3);
}
int Ieee_vital_primitives::G6j(char a, char b, char c, char d, const char* m) {
    return mapped(m, inv(chain(Op::Xor, a, b, c, d)), 3);
}

int Ieee_vital_primitives::Gcf(char data, const char* m) { return mapped(m, sl()->G66(data), 3); }
// An enabled gate can yield 'Z', so its map has five entries and the limit is 4. The plain buffer
// before it uses the four-entry map.
int Ieee_vital_primitives::Gcs(char data, char enable, const char* m) {
    return mapped(m, table(bufif0_table, enable, data), 4);
}
int Ieee_vital_primitives::GcC(char data, char enable, const char* m) {
    return mapped(m, table(bufif1_table, enable, data), 4);
}
// The value comes from FFL, whose table keeps 'Z' apart from 'X', so this map too needs its fifth
// entry.
int Ieee_vital_primitives::GcK(char data, const char* m) { return mapped(m, FFL(data), 4); }
int Ieee_vital_primitives::GdL(char data, const char* m) { return mapped(m, sl()->G1M(data), 3); }
// The inversion is already in the table, so the value goes straight to the map with no call of
// G1M.
int Ieee_vital_primitives::GdW(char data, char enable, const char* m) {
    return mapped(m, table(invif0_table, enable, data), 4);
}
int Ieee_vital_primitives::Ge6(char data, char enable, const char* m) {
    return mapped(m, table(invif1_table, enable, data), 4);
}

int Ieee_vital_primitives::Gfa(char data1, char data0, char dSelect, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    result.value[0] = kU;
    // The select is reduced first so that the tests below need to know just 0 and 1; other results
    // go to the last branch. There FIH still gives a known output if both inputs agree: two ones
    // give 1, a one and a zero 'X'.
    int s = sl()->G4T(dSelect);
    if (s == k0)
        result.value[0] = static_cast<char>(sl()->G66(data0));
    else if (s == k1)
        result.value[0] = static_cast<char>(sl()->G66(data1));
    else
        result.value[0] = static_cast<char>(FIH(data1, data0));
    return mapped(m, result.value[0], 3);
}

// Data(k) of a std_logic_vector4 at byte 3 - k; dSelect(1) first.
int Ieee_vital_primitives::Gfn(const char* data, const char* dSelect, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    static Tarn__s4 slct("slct", &IeeeVital_timing->std_logic_vector2, nullptr, true);
    result.value[0] = kU;
    slct.resetValue(nullptr);
    TarnConstraints r;
    TarnConstraints* sr = IeeeVital_timing->std_logic_vector2.constraints(1);
    // The reduced select is copied into slct with the dSelect(1) value in the first byte, which is
    // how the pairs in kChoices are laid out.
    char* x = sl()->G4G(&r, dSelect, sr);
    TARNMEMARRAYCPY(slct.value, 2, x, r.length());
    auto D = [&](int k) { return data[3 - k]; };
    static const char kChoices[8][2] = {{k0, k0}, {k0, k1}, {k1, k0}, {k1, k1},
                                        {k0, kX}, {k1, kX}, {kX, k0}, {kX, k1}};
    // TARNMEMCMP is true on a match, so c stops at the first equal pair and reaches 8 if neither
    // select bit is known.
    int c = 0;
    while (c < 8 && !TARNMEMCMP(slct.value, kChoices[c], 2)) ++c;
    int v;
    switch (c) {
        case 0: v = sl()->G66(D(0)); break;
        case 1: v = sl()->G66(D(1)); break;
        case 2: v = sl()->G66(D(2)); break;
        case 3: v = sl()->G66(D(3)); break;
        // With one select bit unknown two inputs remain possible. Select (0, X) leaves Data(0) and
        // Data(1); (X, 0) in case 6 leaves Data(0) and Data(2). The output is known if those two
        // agree, whatever the others hold.
        case 4: v = FIH(D(1), D(0)); break;
        case 5: v = FIH(D(2), D(3)); break;
        case 6: v = FIH(D(2), D(0)); break;
        case 7: v = FIH(D(3), D(1)); break;
        default:
            // With both bits unknown the output is known only if the four inputs agree: each half
            // is merged and then the two results, so a single differing input gives 'X'.
            v = FIH(static_cast<char>(FIH(D(3), D(2))), static_cast<char>(FIH(D(1), D(0))));
            break;
    }
    result.value[0] = static_cast<char>(v);
    return mapped(m, result.value[0], 3);
}

// Data(7) and dSelect(2) first.
int Ieee_vital_primitives::GfA(const char* data, const char* dSelect, const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    result.value[0] = kU;
    int s = sl()->G4T(dSelect[0]);
    if (s == k0) {
        // Data(7) is byte 0, so the lower half, Data(3) to Data(0), starts at byte 4. dSelect + 1
        // passes on the two lower select bits. The default map is used here because m is applied
        // at the end.
        result.value[0] = static_cast<char>(Gfn(data + 4, dSelect + 1, defaultMap()));
    } else if (s == k1) {
        result.value[0] = static_cast<char>(Gfn(data, dSelect + 1, defaultMap()));
    } else {
        // With the top select unknown both halves are worked out with the same lower bits and then
        // merged, so equal candidates still give a known value.
        char low = static_cast<char>(Gfn(data + 4, dSelect + 1, defaultMap()));
        char high = static_cast<char>(Gfn(data, dSelect + 1, defaultMap()));
        result.value[0] = static_cast<char>(FIH(low, high));
    }
    return mapped(m, result.value[0], 3);
}

int Ieee_vital_primitives::GeY(const char* data, const TarnConstraints* dataRange,
                               const char* dSelect, const TarnConstraints* dSelectRange,
                               const char* m) {
    static Tarn__s4 result("result", &IeeeStd_logic_1164->UX01, nullptr, true);
    static Tarn__s4 msbL("msb", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 ldat("ldat", &IeeeStd_logic_1164->std_logic_vector, nullptr, true);
    int nsel = dSelectRange->length();
    int msb = TarnType::Pow(2, nsel);
    std::memcpy(msbL.value, &msb, 4);
    // This must come before ldat is sized, since msb is no longer a usable bound once the power
    // has overflowed. The 'X' still goes through the caller's map.
    if (nsel >= kMuxSelectLimit) return mapped(m, kX, 3);  // 2 ** nsel overflowed (reported)
    ldat.resetConstr(msb, 1, Tarn::downto);
    int nl = ldat.length();
    // The table is filled with 'X' first, so a select that points past the end of short data reads
    // 'X'.
    if (nl > 0) std::memset(ldat.value, kX, static_cast<std::size_t>(nl));
    result.value[0] = kU;
    int dlen = dataRange->length();
    // Both arrays are aligned at element 1, their last byte. With two select bits and three data
    // elements, i = 3 copies data[0] to ldat.value[1] and ldat.value[0] stays 'X'. With six data
    // elements the copy starts at i = 4, from data[2], and the two leftmost are ignored.
    for (int i = dlen <= msb ? dlen : msb; i >= 1; --i) {
        TarnBaseArrayType::checkRangeOfIndexOp(msb, 1, Tarn::downto, i);
        TarnBaseArrayType::checkRangeOfIndexOp(dlen, 1, Tarn::downto, i);
        if (i <= nl) ldat.value[nl - i] = data[dlen - i];
    }
    TarnConstraints lr(nl, 1, Tarn::downto), sr(nsel, 1, Tarn::downto);
    // The inner multiplexer reads ldat directly during its recursion. That works because it does
    // not call back into this function, which would refill the buffer.
    result.value[0] = static_cast<char>(F1M5(ldat.value, &lr, dSelect, &sr));
    return mapped(m, result.value[0], 3);
}

// VInterMux: Data seen as (Data'LENGTH downto 1), dSelect as (n downto 1).
int Ieee_vital_primitives::F1M5(const char* data, const TarnConstraints* dataRange,
                                const char* dSelect, const TarnConstraints* dSelectRange) {
    int smsb = dSelectRange->length();  // locals of this invocation
    int dmsbhigh = dataRange->length();
    int dmsblow = dmsbhigh / 2;
    char result = kU;
    // Without select bits there is nothing to choose by, so the result is 'X' even if a data
    // element is present.
    if (smsb <= 0) return kX;
    if (smsb == 1) {
        TarnBaseArrayType::checkRangeOfIndexOp(dmsbhigh, 1, Tarn::downto, 2);
        TarnBaseArrayType::checkRangeOfIndexOp(dmsbhigh, 1, Tarn::downto, 1);
        TarnBaseArrayType::checkRangeOfIndexOp(smsb, 1, Tarn::downto, 1);
        // Element 2 is chosen by a 1 and element 1, the last byte, by a 0. viewAt turns a missing
        // element into 'X' instead of reading outside the data.
        result = static_cast<char>(Gfa(viewAt(data, dmsbhigh, dmsbhigh - 2),
                                       viewAt(data, dmsbhigh, dmsbhigh - 1), dSelect[0],
                                       defaultMap()));
        return result;
    }
    if (smsb == 2) {
        char d[4], s[2];
        // Four elements are copied so that Gfn can read its fixed width even when the data is
        // shorter; the gaps are 'X'.
        for (int k = 0; k < 4; ++k) d[k] = viewAt(data, dmsbhigh, k);
        for (int k = 0; k < 2; ++k) s[k] = viewAt(dSelect, smsb, k);
        result = static_cast<char>(Gfn(d, s, defaultMap()));
        return result;
    }
    TarnBaseArrayType::checkRangeOfIndexOp(dSelectRange->left, dSelectRange->right,
                                           dSelectRange->dir, smsb);
    int sp = dSelectRange->pos(smsb);
    // The leading select bit decides between the halves, and the remaining bits go to the next
    // level. With 16 elements and 4 bits the levels are 16/4, 8/3 and 4/2, where the case above
    // ends the recursion.
    int s = sl()->G4T(viewAt(dSelect, smsb, sp));
    TarnConstraints lowR(dmsblow, 1, Tarn::downto), highR(dmsbhigh, dmsblow + 1, Tarn::downto),
        selR(smsb - 1, 1, Tarn::downto);
    // The most significant element comes first, so the lower half is at the end: with 8 elements
    // dmsblow is 4 and it starts at data + 4. The upper half starts at data itself.
    const char* lowData = data + (dmsbhigh - dmsblow);
    // The halves are lambdas so that a known select evaluates one of them; an unknown select runs
    // both and merges their values with FIH.
    auto lower = [&] {
        TarnBaseArrayType::checkRangeOfSliceOp(dmsbhigh, 1, Tarn::downto, dmsblow, 1,
                                               Tarn::downto);
        TarnBaseArrayType::checkRangeOfSliceOp(smsb, 1, Tarn::downto, smsb - 1, 1, Tarn::downto);
        return static_cast<char>(F1M5(lowData, &lowR, dSelect + 1, &selR));
    };
    auto upper = [&] {
        TarnBaseArrayType::checkRangeOfSliceOp(dmsbhigh, 1, Tarn::downto, dmsbhigh, dmsblow + 1,
                                               Tarn::downto);
        TarnBaseArrayType::checkRangeOfSliceOp(smsb, 1, Tarn::downto, smsb - 1, 1, Tarn::downto);
        return static_cast<char>(F1M5(data, &highR, dSelect + 1, &selR));
    };
    if (s == k0) {
        result = lower();
    } else if (s == k1) {
        result = upper();
    } else {
        char lo = lower();
        char hi = upper();
        result = static_cast<char>(FIH(lo, hi));
    }
    return result;
}

// Fixed-width decoders: Result(k) at byte (width - 1 - k); the literal of data bit j is
// Data(j) for a 1 in k and "not" Data(j) for a 0.
char* Ieee_vital_primitives::Gh0(char data, char enable, const char* m) {
    static Tarn__s4 result("result", &IeeeVital_timing->std_logic_vector2, nullptr, true);
    result.resetValue(nullptr);
    // Byte 0 is Result(1), active for data 1, and byte 1 is Result(0), active for data 0. With
    // enable and data both 1 the bytes before mapping are 1, 0.
    result.value[0] = static_cast<char>(mapped(m, sl()->G10(enable, data), 3));
    result.value[1] =
        static_cast<char>(mapped(m, sl()->G10(enable, static_cast<char>(sl()->G1M(data))), 3));
    // The static buffer is overwritten by the next call, so the caller gets a copy. GgQ depends on
    // this in all three fixed decoders: it still needs its first half while the second is decoded.
    char* r = TarnMemPool::getTransientMemory(2);
    std::memcpy(r, result.value, 2);
    return r;
}

char* Ieee_vital_primitives::Gha(const char* data, char enable, const char* m) {
    static Tarn__s4 result("result", &IeeeVital_timing->std_logic_vector4, nullptr, true);
    result.resetValue(nullptr);
    auto lit = [&](int k, int j) {
        char d = data[1 - j];
        // Bit j of k decides whether the data bit is used as it is or inverted. For k = 2 the
        // factors are Data(1) and "not" Data(0), so with enable 1 the data 1, 0 sets Result(2), at
        // byte 1.
        return (k >> j) & 1 ? d : static_cast<char>(sl()->G1M(d));
    };
    for (int k = 3; k >= 0; --k) {
        int v = sl()->G10(static_cast<char>(sl()->G10(enable, lit(k, 1))), lit(k, 0));
        result.value[3 - k] = static_cast<char>(mapped(m, v, 3));
    }
    char* r = TarnMemPool::getTransientMemory(4);
    std::memcpy(r, result.value, 4);
    return r;
}

char* Ieee_vital_primitives::Ghk(const char* data, char enable, const char* m) {
    static Tarn__s4 result("result", &IeeeVital_timing->std_logic_vector8, nullptr, true);
    result.resetValue(nullptr);
    auto lit = [&](int k, int j) {
        char d = data[2 - j];
        return (k >> j) & 1 ? d : static_cast<char>(sl()->G1M(d));
    };
    // This pass stores bare products without enable or map. For data 1, 0, 1 the product for k = 5
    // is 1, at byte 7 - 5 = 2.
    for (int k = 7; k >= 0; --k)
        result.value[7 - k] = static_cast<char>(
            sl()->G10(static_cast<char>(sl()->G10(lit(k, 2), lit(k, 1))), lit(k, 0)));
    // Enable is combined before the map is applied, because the map may change a value and must
    // work on the finished one. A byte is read and replaced in the same step.
    for (int k = 0; k <= 7; ++k)
        result.value[7 - k] =
            static_cast<char>(mapped(m, sl()->G10(enable, result.value[7 - k]), 3));
    char* r = TarnMemPool::getTransientMemory(8);
    std::memcpy(r, result.value, 8);
    return r;
}

// VitalDECODER: Data seen as (dmsb downto 0), its element dmsb first.
char* Ieee_vital_primitives::GgQ(TarnConstraints* resultRange, const char* data,
                                 const TarnConstraints* dataRange, char enable, const char* m) {
    int n = dataRange->length();
    int dmsb = n - 1;  // local of this invocation
    // The result is copied to transient memory and its bounds are set here, so that each return
    // gives the caller bytes and range that belong together.
    auto out = [&](const char* bytes, int len, int left, int right, int dir) {
        char* r = TarnMemPool::getTransientMemory(len);
        if (len > 0) std::memcpy(r, bytes, static_cast<std::size_t>(len));
        resultRange->setConstraints(left, right, dir);
        return r;
    };
    // Empty data gives a single 'X' with the range 0 to 0. It does not pass through the map.
    if (n <= 0) {
        const char x = kX;
        return out(&x, 1, 0, 0, Tarn::to);
    }
    if (n == 1) {
        TarnBaseArrayType::checkRangeOfIndexOp(dmsb, 0, Tarn::downto, 0);
        return out(Gh0(data[0], enable, m), 2, 1, 0, Tarn::downto);
    }
    if (n == 2) {
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, 1, 0, Tarn::downto);
        return out(Gha(data, enable, m), 4, 3, 0, Tarn::downto);
    }
    if (n == 3) {
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, 2, 0, Tarn::downto);
        return out(Ghk(data, enable, m), 8, 7, 0, Tarn::downto);
    }
    TarnConstraints sr(dmsb - 1, 0, Tarn::downto), ur, lr, cr;
    TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, dmsb - 1, 0, Tarn::downto);
    TarnBaseArrayType::checkRangeOfIndexOp(dmsb, 0, Tarn::downto, dmsb);
    // The top data bit is folded into the enable of the half it selects, and the rest is decoded
    // with one bit less. For four bits both halves have 8 elements, 16 in total. m is passed down
    // and applied by the fixed decoders, so an element is mapped once.
    char* upper = GgQ(&ur, data + 1, &sr, static_cast<char>(sl()->G10(enable, data[0])), m);
    TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, dmsb - 1, 0, Tarn::downto);
    TarnBaseArrayType::checkRangeOfIndexOp(dmsb, 0, Tarn::downto, dmsb);
    // The lower half gets enable and "not" the top bit. An enable of 0 thus reaches both halves as
    // 0, and a top bit of 1 turns this half off.
    char* lower = GgQ(&lr, data + 1, &sr,
                      static_cast<char>(sl()->G10(enable, static_cast<char>(sl()->G1M(data[0])))),
                      m);
    // The upper half goes first because the highest result element is at byte 0. The two halves
    // are already mapped, so they are joined unchanged, and the bounds are those conCat sets in
    // cr.
    char* cat = TarnBaseArrayType::conCat(nullptr, &cr, &sl()->std_logic_vector, 'a', upper, &ur,
                                          'a', lower, &lr, 'e');
    return out(cat, cr.length(), cr.left, cr.right, cr.dir);
}
