// IEEE std_logic_arith: SHL, SHR, CONV_INTEGER, CONV_UNSIGNED, CONV_SIGNED,
// CONV_STD_LOGIC_VECTOR, EXT and SXT.
#include <cstdint>
#include <cstring>

#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"

namespace {

// Reported when a conversion meets a metavalue. The whole result is then 0, not just the offending
// element: "1X1" gives 0, not 5.
const char kConvIntWarning[] =
    "CONV_INTEGER: There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, and it has "
    "been converted to 0.";
// The limit is on length, not value: 33 elements of '0' are refused, while 32 elements of '1' are
// accepted.
const char kTooLarge[] = "ARG is too large in CONV_INTEGER";

using namespace tarn::logic;

inline bool zl(char c) { return c == k0 || c == kL; }
inline bool ol(char c) { return c == k1 || c == kH; }

// '0'/'L' -> '0', '1'/'H' -> '1', anything else -1 (a byte above '-' as 'X').
constexpr signed char kNormal[9] = {-1, -1, k0, k1, -1, -1, k0, k1, -1};
// The result stays signed char because plain char may be unsigned, and the c < 0 test in extend
// would then never see the -1 entries.
inline signed char normal(char c) { return kNormal[ulogicIndex(c)]; }

// n bytes of transient memory holding a copy of v; range (size-1 downto 0).
char* toBlock(TarnConstraints* resultRange, const char* v, int n, int size) {
    // The callers pass storage of their static locals, which a later call writes again, so the
    // bytes are copied out before they are returned.
    char* out = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(out, v, n);
    // The bounds come from size, not n: size 0 gives -1 downto 0, a null range.
    resultRange->setConstraints(size - 1, 0, Tarn::downto);
    return out;
}

TarnType* slvType() { return &IeeeStd_logic_1164->std_logic_vector; }

// arg[from..len) as binary digits, leftmost most significant, into r (modulo 2**32);
// false at the first element that is neither '0'/'L' nor '1'/'H'.
bool binaryValue(const char* arg, int from, int len, std::uint32_t& r) {
    // The caller sets the starting value of r, 0 in this file. "1010" takes it through 1, 2, 5 and
    // 10. On false r holds a partial value, which the callers discard.
    for (int p = from; p < len; ++p) {
        if (ol(arg[p])) r = 2 * r + 1;
        else if (zl(arg[p])) r = 2 * r;
        else return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Extension kernels

char* Ieee_std_logic_arith::extend(TarnConstraints* resultRange, const char* arg,
                                   const TarnConstraints* argRange, int size, bool signFill) {
    const int len = argRange->length();
    // A negative size counts as 0 here; passed on to memset it would become a huge unsigned
    // length.
    const int n = size > 0 ? size : 0;
    char* res = TarnMemPool::getTransientMemory(n);
    resultRange->setConstraints(size - 1, 0, Tarn::downto);
    if (len >= n) {
        const int drop = len - n;
        // Elements that are cut off never reach the result, yet a metavalue among them still
        // spoils it. Going from 6 elements to 4 checks arg[0] and arg[1], then copies arg[2] to
        // arg[5].
        for (int p = 0; p < drop; ++p) {
            if (!binary(arg[p])) {
                xWarningGated();
                std::memset(res, kX, n);
                return res;
            }
        }
        if (n > 0) std::memcpy(res, arg + drop, n);
    } else {
        // With 5 elements wanted, "101" becomes "11101" when sign filled and "00101" when zero
        // filled. A null operand has no sign element and gives all '0'. A metavalue in the sign
        // place is spread here and caught by the loop below.
        char fill = signFill && len > 0 ? arg[0] : k0;
        std::memset(res, fill, n - len);
        if (len > 0) std::memcpy(res + (n - len), arg, len);
    }
    // Normalizes in place, so 'L' and 'H' leave as '0' and '1'. The first metavalue overwrites
    // everything, including elements already converted, so the result is either fully binary or
    // all 'X'.
    for (int p = n - 1; p >= 0; --p) {
        const signed char c = normal(res[p]);
        if (c < 0) {
            xWarningGated();
            std::memset(res, kX, n);
            return res;
        }
        res[p] = c;
    }
    return res;
}

char* Ieee_std_logic_arith::Conv_Unsigned_ZeroExt(TarnConstraints* rr, const char* arg,
                                                  const TarnConstraints* ar, int size) {
    return extend(rr, arg, ar, size, false);
}
// The leading '0' keeps an UNSIGNED operand positive for a signed kernel: "1111" at size 5 becomes
// "01111", still 15.
char* Ieee_std_logic_arith::Conv_Signed_ZeroExt(TarnConstraints* rr, const char* arg,
                                                const TarnConstraints* ar, int size) {
    return extend(rr, arg, ar, size, false);
}
// addSub uses this to cut a result by one element; no fill is added then, because the size is
// below the operand's length.
char* Ieee_std_logic_arith::Conv_Unsigned_SignExt(TarnConstraints* rr, const char* arg,
                                                  const TarnConstraints* ar, int size) {
    return extend(rr, arg, ar, size, true);
}
// Repeating the sign keeps the value: "110" is -2, and so is "11110" at size 5.
char* Ieee_std_logic_arith::Conv_Signed_SignExt(TarnConstraints* rr, const char* arg,
                                                const TarnConstraints* ar, int size) {
    return extend(rr, arg, ar, size, true);
}

// ---------------------------------------------------------------------------------------
// Integer to vector: the size low-order bits of arg's two's complement, widened with
// copies of its sign.

namespace {
// The shift count stops at 31 because shifting a 32-bit int further is undefined; the positions
// beyond repeat the sign bit. -2 in 4 elements gives "1110", while 5 in 2 elements keeps only
// "01".
void intBits(char* res, int arg, int n) {
    for (int k = 0; k < n; ++k) res[n - 1 - k] = (arg >> (k < 31 ? k : 31)) & 1 ? k1 : k0;
}
}  // namespace

// A size of zero or less gives a null range. A value too large for size loses its upper bits
// without a report.
char* Ieee_std_logic_arith::Conv_Unsigned_Integer(TarnConstraints* rr, int arg, int size) {
    const int n = size > 0 ? size : 0;
    char* res = TarnMemPool::getTransientMemory(n);
    intBits(res, arg, n);
    rr->setConstraints(size - 1, 0, Tarn::downto);
    return res;
}

char* Ieee_std_logic_arith::Conv_Signed_Integer(TarnConstraints* rr, int arg, int size) {
    const int n = size > 0 ? size : 0;
    char* res = TarnMemPool::getTransientMemory(n);
    intBits(res, arg, n);
    rr->setConstraints(size - 1, 0, Tarn::downto);
    return res;
}

char* Ieee_std_logic_arith::Ghw(TarnConstraints* rr, int arg, int size) {
    static PkgLocal result("result"), temp("temp");
    // The bits are built in the static local first; toBlock then hands out a copy that the next
    // call does not touch.
    Tarn__s4& res = result.array(slvType(), size - 1, 0, Tarn::downto);
    temp.scalar(TarnStandardPkg::Integer, arg);
    intBits(res.value, arg, res.length());
    return toBlock(rr, res.value, res.length(), size);
}

// ---------------------------------------------------------------------------------------
// CONV_INTEGER

int Ieee_std_logic_arith::GfZ(int arg) { return arg; }

int Ieee_std_logic_arith::Conv_Integer_Unsigned(const char* arg, const TarnConstraints* ar) {
    const int len = ar->length();
    // Tested before any digit is read, since binaryValue would silently wrap beyond 32 digits.
    if (len > 32) {
        TarnString msg(kTooLarge);
        globalKernel->report(msg, TARN_FAILURE);
        return 0;
    }
    std::uint32_t r = 0;
    if (!binaryValue(arg, 0, len, r)) {
        xWarningGated();
        globalKernel->report(kConvIntWarning, TARN_WARNING);
        return 0;
    }
    // Values from 2**31 up come back negative: 32 elements of '1' give -1. Gfu depends on this to
    // recognise huge counts. A null operand returns 0.
    return static_cast<int>(r);
}

int Ieee_std_logic_arith::Conv_Integer_Signed(const char* arg, const TarnConstraints* ar) {
    const int len = ar->length();
    if (len > 32) globalKernel->errorStop(true, TarnString(kTooLarge));
    // Has to come before arg[0] is read below, as a null operand has no such element.
    if (len == 0) return 0;
    std::uint32_t r = 0;
    // Starts at 1 because the sign element weighs -2**(len-1) and is handled separately.
    if (!binaryValue(arg, 1, len, r)) {
        xWarningGated();
        globalKernel->report(kConvIntWarning, TARN_WARNING);
        return 0;
    }
    // "1011" gives r = 3 from its last three digits, minus 8 for the sign, so -5.
    if (ol(arg[0])) {
        // 2**31 does not fit a 32-bit int, so it is subtracted in two halves. r is unsigned and
        // wraps, and the cast turns it into the negative value.
        if (len == 32) {
            r -= std::uint32_t{1} << 30;
            r -= std::uint32_t{1} << 30;
        } else {
            r -= static_cast<std::uint32_t>(PellExpo(2, len - 1));
        }
    }
    return static_cast<int>(r);
}

int Ieee_std_logic_arith::Conv_Integer_Ulogic(char arg) {
    if (zl(arg)) return 0;
    if (ol(arg)) return 1;
    globalKernel->report(kConvIntWarning, TARN_WARNING);
    return 0;
}

// ---------------------------------------------------------------------------------------
// STD_ULOGIC to vector: all '0' with MAKE_BINARY(arg) rightmost; all 'X' for a metavalue.

char* Ieee_std_logic_arith::fromUlogic(TarnConstraints* resultRange, PkgLocal& result,
                                       TarnType* type, char arg, int size) {
    Tarn__s4& res = result.array(type, size - 1, 0, Tarn::downto);
    const int n = res.length();
    std::memset(res.value, k0, n);
    int b = F24(arg);
    TarnBaseArrayType::checkRangeOfIndexOp(size - 1, 0, Tarn::downto, 0);
    if (n > 0) {
        // 'H' at size 4 gives "0001" and 'Z' gives "XXXX". The fill is '0' even for SIGNED, so
        // with two or more elements a '1' stands for +1.
        res.value[n - 1] = static_cast<char>(b);
        if (b == kX) std::memset(res.value, kX, n);
    }
    return toBlock(resultRange, res.value, n, size);
}

char* Ieee_std_logic_arith::GgQ(TarnConstraints* rr, char arg, int size) {
    static PkgLocal result("result");
    return fromUlogic(rr, result, &UNSIGNED, arg, size);
}
char* Ieee_std_logic_arith::Ghn(TarnConstraints* rr, char arg, int size) {
    static PkgLocal result("result");
    return fromUlogic(rr, result, &SIGNED, arg, size);
}
char* Ieee_std_logic_arith::GhV(TarnConstraints* rr, char arg, int size) {
    static PkgLocal result("result");
    return fromUlogic(rr, result, slvType(), arg, size);
}

// ---------------------------------------------------------------------------------------
// Vector to STD_LOGIC_VECTOR of size elements, zero or sign filled on the left.

char* Ieee_std_logic_arith::toSlv(TarnConstraints* resultRange, SlvLocals& loc,
                                  MakeBinaryFn makeBin, const char* arg,
                                  const TarnConstraints* argRange, int size, bool signFill) {
    const int len = argRange->length();
    // msb is the leftmost position to copy, counted from the right; the slice checks below need it
    // to lie within both size and len.
    const int msb = F15(len, size) - 1;
    loc.msb.scalar(TarnStandardPkg::Integer, msb);
    Tarn__s4& res = loc.result.array(slvType(), size - 1, 0, Tarn::downto);
    Tarn__s4& nb = loc.newBounds.array(slvType(), len - 1, 0, Tarn::downto);
    const int n = res.length();

    TarnConstraints br;
    const char* bin = (this->*makeBin)(&br, arg, argRange);
    TARNMEMARRAYCPY(nb.value, nb.length(), bin, br.length());

    // new_bounds(0) is its rightmost element; a null ARG has none (reported).
    TarnBaseArrayType::checkRangeOfIndexOp(len - 1, 0, Tarn::downto, 0);
    char fill = k0;
    if (len > 0) {
        // Only the rightmost element is tested, so this relies on the converter leaving 'X' there
        // when the operand holds a metavalue.
        if (nb.value[len - 1] == kX) {
            std::memset(res.value, kX, n);
            return toBlock(resultRange, res.value, n, size);
        }
        if (signFill) fill = nb.value[0];
    }
    std::memset(res.value, fill, n);
    if (msb >= 0) {
        TarnBaseArrayType::checkRangeOfSliceOp(size - 1, 0, Tarn::downto, msb, 0, Tarn::downto);
        TarnBaseArrayType::checkRangeOfSliceOp(len - 1, 0, Tarn::downto, msb, 0, Tarn::downto);
        // Lines both vectors up at their right ends. With len 4, size 8 and msb 3, nb[0..3] goes
        // to res[4..7]; with len 8 and size 4, nb[4..7] fills res[0..3].
        std::memcpy(res.value + (n - msb - 1), nb.value + (len - msb - 1), msb + 1);
    }
    return toBlock(resultRange, res.value, n, size);
}

char* Ieee_std_logic_arith::GhE(TarnConstraints* rr, const char* arg, const TarnConstraints* ar,
                                int size) {
    static SlvLocals loc;
    return toSlv(rr, loc, &Ieee_std_logic_arith::F5r, arg, ar, size, false);
}
char* Ieee_std_logic_arith::GhM(TarnConstraints* rr, const char* arg, const TarnConstraints* ar,
                                int size) {
    static SlvLocals loc;
    return toSlv(rr, loc, &Ieee_std_logic_arith::F62, arg, ar, size, true);
}
char* Ieee_std_logic_arith::Gi4(TarnConstraints* rr, const char* arg, const TarnConstraints* ar,
                                int size) {
    static SlvLocals loc;
    return toSlv(rr, loc, &Ieee_std_logic_arith::F4P, arg, ar, size, false);
}
char* Ieee_std_logic_arith::Gic(TarnConstraints* rr, const char* arg, const TarnConstraints* ar,
                                int size) {
    static SlvLocals loc;
    return toSlv(rr, loc, &Ieee_std_logic_arith::F4P, arg, ar, size, true);
}

// ---------------------------------------------------------------------------------------
// Shifts

char* Ieee_std_logic_arith::Gfu(TarnConstraints* rr, const char* arg, const TarnConstraints* ar,
                                const char* count, const TarnConstraints* cr) {
    static PkgLocal shiftval("shiftval"), resultMsb("result_msb"), result("result");
    const int len = ar->length();
    const int msb = len - 1;
    resultMsb.scalar(TarnStandardPkg::Integer, msb);
    Tarn__s4& res = result.array(&UNSIGNED, msb, 0, Tarn::downto);
    shiftval.scalar(TarnStandardPkg::Integer, 0);
    // Has to precede the conversion: Conv_Integer_Unsigned returns 0 for a metavalue, which would
    // look like a shift by nothing.
    if (Fd(count, cr)) {
        std::memset(res.value, kX, len);
        return toBlock(rr, res.value, len, len);
    }
    const int sv = Conv_Integer_Unsigned(count, cr);
    shiftval.scalar(TarnStandardPkg::Integer, sv);
    // Clearing first covers the vacated right-hand elements as well as a count above msb, where
    // nothing is copied.
    std::memset(res.value, k0, len);
    // A count of 2**31 or more (negative here) shifts everything out.
    if (sv >= 0 && sv <= msb) {
        TarnBaseArrayType::checkRangeOfSliceOp(msb, 0, Tarn::downto, msb, sv, Tarn::downto);
        TarnBaseArrayType::checkRangeOfSliceOp(msb, 0, Tarn::downto, msb - sv, 0, Tarn::downto);
        // With len 8 and sv 3, arg[3..7] moves to res[0..4] and the last three stay '0'. Elements
        // are copied as they stand, so an 'L', 'H' or 'X' in arg survives.
        TARNMEMARRAYCPY(res.value, len - sv, arg + sv, len - sv);
    }
    return toBlock(rr, res.value, len, len);
}

char* Ieee_std_logic_arith::shiftByControl(TarnConstraints* resultRange, ShiftLocals& loc,
                                           TarnType* type, const char* arg,
                                           const TarnConstraints* argRange, const char* count,
                                           const TarnConstraints* countRange, bool left,
                                           bool signFill) {
    const int cl = countRange->length();
    const int cmsb = cl - 1;
    loc.controlMsb.scalar(TarnStandardPkg::Integer, cmsb);
    Tarn__s4& ctl = loc.control.array(&UNSIGNED, cmsb, 0, Tarn::downto);
    TarnConstraints br;
    const char* bin = F2k(&br, count, countRange);
    TARNMEMARRAYCPY(ctl.value, ctl.length(), bin, br.length());

    const int len = argRange->length();
    const int msb = len - 1;
    loc.resultMsb.scalar(TarnStandardPkg::Integer, msb);
    Tarn__s4& res = loc.result.array(type, msb, 0, Tarn::downto);
    Tarn__s4& tmp = loc.temp.array(type, msb, 0, Tarn::downto);

    // control(0) is the rightmost element; a null COUNT has none (reported).
    TarnBaseArrayType::checkRangeOfIndexOp(cmsb, 0, Tarn::downto, 0);
    if (cl > 0 && ctl.value[cl - 1] == kX) {
        std::memset(res.value, kX, len);
        return toBlock(resultRange, res.value, len, len);
    }
    // The result starts as arg, so a count of zero, or a null one, returns a plain copy.
    TARNMEMARRAYCPY(res.value, len, arg, len);
    char fill = k0;
    if (signFill) {
        // Read once from arg: each right shift refills with this same sign, so it stays valid for
        // all rounds.
        fill = len > 0 ? arg[0] : k0;
        loc.signBit.scalar(&IeeeStd_logic_1164->std_logic, fill);
    }
    // Each '1' in control shifts by its own weight: "101" on 8 elements shifts by 1 and then by 4,
    // 5 in all. No integer count is formed, so COUNT may be longer than 32 elements.
    for (int i = 0; i <= cmsb; ++i) {
        if (ctl.value[cmsb - i] != k1) continue;
        // Prefilled so that a weight of len or more, which skips the copy below, leaves nothing
        // but fill.
        std::memset(tmp.value, fill, len);
        // i < 31 is tested first because 1 << 31 would overflow int.
        if (i < 31 && (1 << i) <= msb) {
            const int w = 1 << i;
            if (left) {  // temp(msb downto w) := result(msb - w downto 0)
                TarnBaseArrayType::checkRangeOfSliceOp(msb, 0, Tarn::downto, msb, w, Tarn::downto);
                TarnBaseArrayType::checkRangeOfSliceOp(msb, 0, Tarn::downto, msb - w, 0,
                                                       Tarn::downto);
                TARNMEMARRAYCPY(tmp.value, len - w, res.value + w, len - w);
            } else {  // temp(msb - w downto 0) := result(msb downto w)
                TarnBaseArrayType::checkRangeOfSliceOp(msb, 0, Tarn::downto, msb - w, 0,
                                                       Tarn::downto);
                TarnBaseArrayType::checkRangeOfSliceOp(msb, 0, Tarn::downto, msb, w, Tarn::downto);
                TARNMEMARRAYCPY(tmp.value + w, len - w, res.value, len - w);
            }
        }
        // The next digit has to shift the outcome of this one, so temp goes back into result
        // before the loop continues.
        TARNMEMARRAYCPY(res.value, len, tmp.value, len);
    }
    return toBlock(resultRange, res.value, len, len);
}

// Left shift of a SIGNED, '0' entering from the right: "0110" by 1 gives "1100", so the sign can
// change.
char* Ieee_std_logic_arith::GfC(TarnConstraints* rr, const char* arg, const TarnConstraints* ar,
                                const char* count, const TarnConstraints* cr) {
    static ShiftLocals loc;
    return shiftByControl(rr, loc, &SIGNED, arg, ar, count, cr, true, false);
}
char* Ieee_std_logic_arith::GfK(TarnConstraints* rr, const char* arg, const TarnConstraints* ar,
                                const char* count, const TarnConstraints* cr) {
    static ShiftLocals loc;
    return shiftByControl(rr, loc, &UNSIGNED, arg, ar, count, cr, false, false);
}
// Right shift that repeats the sign: "1000" by 2 gives "1110", which is -8 becoming -2.
char* Ieee_std_logic_arith::GfT(TarnConstraints* rr, const char* arg, const TarnConstraints* ar,
                                const char* count, const TarnConstraints* cr) {
    static ShiftLocals loc;
    return shiftByControl(rr, loc, &SIGNED, arg, ar, count, cr, false, true);
}
