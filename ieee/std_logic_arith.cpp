// IEEE std_logic_arith: the package object, the body helpers, the bit helpers and the
// add, subtract and multiply kernels.
#include "ieee/std_logic_arith.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "ieee/std_logic_1164.h"

// Computes on vectors held as one-byte logic codes, most significant element first. The conversion
// step reduces operands to '0' and '1', or to all 'X' if an element has no binary reading; the add
// and subtract kernels rely on that by testing just the first element for 'X'. Subtraction adds a
// two's complement, and multiplication uses machine integers when the product is short and
// shift-and-add otherwise. Results go to transient memory with their range written to the caller's
// record, while function-local static objects hold the VHDL locals between calls. The 1164 package
// object must exist before this package is constructed.
Ieee_std_logic_arith* IeeeStd_logic_arith = nullptr;
unsigned char warning1 = 1;

namespace {

using namespace tarn::logic;

Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

// Indexed by std_ulogic code.
constexpr char kTblBinary[9] = {kX, kX, k0, k1, kX, kX, k0, k1, kX};
// Set for exactly the codes that kTblBinary maps to 'X', so the two tables must be changed
// together.
constexpr char kIsX[9] = {1, 1, 0, 0, 1, 1, 0, 0, 1};

const char kXWarning[] =
    "There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, the result will be 'X'(es).";

constexpr bool zl(char c) { return c == k0 || c == kL; }
constexpr bool ol(char c) { return c == k1 || c == kH; }
// A metavalue on either side gives '0' here, since it counts as neither zero nor one.
constexpr char pxor(char a, char b) { return (zl(a) && ol(b)) || (ol(a) && zl(b)) ? k1 : k0; }
// Only a zero forces '0', so a metavalue acts as a one here, while in por it acts as a zero.
constexpr char pand(char a, char b) { return zl(a) || zl(b) ? k0 : k1; }
constexpr char por(char a, char b) { return ol(a) || ol(b) ? k1 : k0; }

// One full-adder step on codes: sum = a xor b xor carry, carry out = majority, both
// '0' or '1' (the bit helpers' reading of metavalues). Indexed by addIndex.
struct AddStep {
    char sum, carry;
};
// Packs the three inputs into one subscript. With both codes at 8 and carry '1' it is (8 * 9 + 8)
// * 2 + 1 = 161, the last of the 162 entries. A carry other than '1' selects the '0' entry.
constexpr int addIndex(char a, char b, char carry) {
    return (ulogicIndex(a) * 9 + ulogicIndex(b)) * 2 + (carry == k1);
}
// Built at compile time from the same helpers the Pell functions use, so a table lookup agrees
// with them for metavalues too.
constexpr auto kAddStep = [] {
    struct {
        AddStep e[9 * 9 * 2];
    } t{};
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b)
            for (char c : {k0, k1}) {
                const char x = static_cast<char>(a), y = static_cast<char>(b);
                t.e[addIndex(x, y, c)] = {pxor(x, pxor(y, c)),
                                          por(pand(x, y), por(pand(x, c), pand(y, c)))};
            }
    return t;
}();

// True when every element is '0' or '1'.
bool plainBits(const char* v, int n) {
    unsigned other = 0;
    // Codes below '0' turn into large values in the unsigned char cast, so one comparison rejects
    // both sides of the '0'..'1' pair. Faults are accumulated instead of leaving the loop early.
    for (int p = 0; p < n; ++p) other |= static_cast<unsigned char>(v[p] - k0) > 1;
    return other == 0;
}

// res = a + b over n elements, carry in '0', carry out dropped.
void ripple(char* res, const char* a, const char* b, int n) {
    // Both paths give the same result for plain bits; the table path also accepts 'L', 'H' and
    // metavalues.
    if (tarn::kShortcuts && plainBits(a, n) && plainBits(b, n)) {  // the operators' binary operands
        unsigned c = 0;
        for (int p = n - 1; p >= 0; --p) {
            const unsigned x = a[p] - k0, y = b[p] - k0;
            res[p] = static_cast<char>(k0 + (x ^ y ^ c));
            // A carry leaves the position when both bits are one, or when exactly one is and a
            // carry came in. For 0111 + 0001 it runs through three positions and gives 1000.
            c = (x & y) | (c & (x ^ y));
        }
        return;
    }
    char carry = k0;
    for (int p = n - 1; p >= 0; --p) {
        const AddStep& s = kAddStep.e[addIndex(a[p], b[p], carry)];
        res[p] = s.sum;
        carry = s.carry;
    }
}

// Elements are paired from the leftmost on and the length comes from a alone, so b must hold at
// least that many elements. Signed and unsigned callers share this because two's complement
// addition modulo 2**n yields the same bits for both.
char* addOrSubtract(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange,
                    const char* b, bool subtract) {
    int n = aRange->length();
    resultRange->setConstraints(n - 1, 0, Tarn::downto);
    char* res = TarnMemPool::getTransientMemory(n);
    // Must come before the tests of a[0] and b[0], which do not exist for an empty operand.
    if (n == 0) return res;
    // One element is enough to look at because makeBinary fills the entire vector with 'X' when it
    // meets a metavalue.
    if (a[0] == kX || b[0] == kX) {
        std::memset(res, kX, n);
        return res;
    }
    if (subtract) {
        // PellTwosComp works in place, so b is negated in a copy and the caller's operand stays
        // unchanged. For 0011 - 0001 the copy becomes 1111, and the sum without its carry is 0010.
        char* nb = TarnMemPool::getTransientMemory(n);
        std::memcpy(nb, b, n);
        PellTwosComp(nb, n);
        b = nb;
    }
    ripple(res, a, b, n);
    return res;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Persistent subprogram locals

PkgLocal::~PkgLocal() { delete obj_; }

// The object is kept between calls but gets the type and range of the current one, as an
// unconstrained local may differ each time. The returned reference is to that same object, so its
// contents last only until the next call on this local.
Tarn__s4& PkgLocal::array(TarnType* type, int left, int right, int dir) {
    if (!obj_) obj_ = new Tarn__s4(name_, type, MKConstr(left, right, dir), nullptr, true);
    obj_->resetType(type);
    obj_->resetConstr(left, right, dir);
    // Code 0 is 'U', so clearing the bytes gives the VHDL initial value.
    if (obj_->size() > 0) std::memset(obj_->value, 0, obj_->size());
    return *obj_;
}

Tarn__s4& PkgLocal::scalar(TarnType* type, int v) {
    const char* bytes = type->size() == 1 ? TarnSA::charToMem(static_cast<char>(v))
                                          : TarnSA::intToMem(v);
    if (!obj_) obj_ = new Tarn__s4(name_, type, bytes, true);
    obj_->resetType(type);
    obj_->resetValue(bytes);
    return *obj_;
}

// ---------------------------------------------------------------------------------------
// Package object

Ieee_std_logic_arith::Ieee_std_logic_arith(const TarnString& name)
    : Tarn__s6(false, name, "std_logic_arith", nullptr, kLines, TARN_REGION_PACKAGE, 0),
      UNSIGNED("UNSIGNED", "", &IeeeStd_logic_1164->std_logic, TarnStandardPkg::Natural),
      SIGNED("SIGNED", "", &IeeeStd_logic_1164->std_logic, TarnStandardPkg::Natural),
      SMALL_INT("SMALL_INT", "", 0, 1, Tarn::to, TarnStandardPkg::Integer),
      tbl_typeBase("tbl_typeBase", "", TarnStdLogic::Std_ulogic, TarnStdLogic::Std_ulogic),
      tbl_type("tbl_type", "", &tbl_typeBase, 0, 8, Tarn::to),
      tbl_binary("tbl_binary", &tbl_type, nullptr, false),
      tbl_mvl9_booleanBase("tbl_mvl9_booleanBase", "", TarnStandardPkg::Boolean,
                           TarnStdLogic::Std_ulogic),
      tbl_mvl9_boolean("tbl_mvl9_boolean", "", &tbl_mvl9_booleanBase, 0, 8, Tarn::to),
      is_x("is_x", &tbl_mvl9_boolean, nullptr, false) {
    // Members are initialised in their declaration order in the header, which the initialisers
    // need because later types take the address of earlier ones. The table objects are created
    // without a value and filled here.
    std::memcpy(tbl_binary.value, kTblBinary, sizeof kTblBinary);
    std::memcpy(is_x.value, kIsX, sizeof kIsX);
}

Ieee_std_logic_arith::~Ieee_std_logic_arith() = default;

void Ieee_std_logic_arith::xWarning() {
    globalKernel->report(kXWarning, static_cast<int>(sizeof kXWarning) - 1, TARN_WARNING);
}

// Shares warning1 with other users of the gate, so a warning from one of them silences the rest.
// xWarning neither reads nor clears the flag.
void Ieee_std_logic_arith::xWarningGated() {
    if (!warning1) return;
    globalKernel->report(kXWarning, TARN_WARNING);
    warning1 = 0;
}

// ---------------------------------------------------------------------------------------
// Bit helpers

int PellXor(int a, int b) { return pxor(static_cast<char>(a), static_cast<char>(b)); }
int PellAnd(int a, int b) { return pand(static_cast<char>(a), static_cast<char>(b)); }
int PellOr(int a, int b) { return por(static_cast<char>(a), static_cast<char>(b)); }

int PellExpo(int base, int count) {
    // Square and multiply: the same residue modulo 2**32 as count multiplications.
    std::uint32_t r = 1, b = static_cast<std::uint32_t>(base);
    // A negative or zero count skips the loop and leaves 1. For base 3 and count 5 (binary 101), r
    // becomes 3, the middle bit only squares b to 81, and the last step gives 243. Unsigned
    // arithmetic keeps the wraparound defined.
    for (std::uint32_t n = count > 0 ? static_cast<std::uint32_t>(count) : 0; n; n >>= 1) {
        if (n & 1) r *= b;
        b *= b;
    }
    return static_cast<int>(r);
}

// Scans from the right, keeps everything up to and including the first one, and inverts what lies
// to its left: 0110 becomes 1010. A vector without a one, such as zero, is unchanged, and 1000
// maps to itself.
void PellTwosComp(char* v, int len) {
    bool seen = false;
    for (int p = len - 1; p >= 0; --p) {
        if (seen) v[p] = zl(v[p]) ? k1 : k0;
        // Tested after the inversion so that the first one itself is kept; the other order would
        // flip it.
        if (ol(v[p])) seen = true;
    }
}

// ---------------------------------------------------------------------------------------
// Body helpers

int Ieee_std_logic_arith::Fd(const char* arg, const TarnConstraints* argRange) {
    static PkgLocal len("len");
    int n = argRange->length();
    len.scalar(TarnStandardPkg::Integer, n);
    for (int i = 1; i <= n; ++i) {
        TarnBaseArrayType::checkRangeOfIndexOp(1, n, Tarn::to, i);
        if (!binary(arg[i - 1])) return 1;
    }
    return 0;
}

int Ieee_std_logic_arith::FP(int l, int r) { return l > r ? l : r; }
int Ieee_std_logic_arith::F15(int l, int r) { return l < r ? l : r; }

int Ieee_std_logic_arith::F24(char a) {
    const int c = ulogicIndex(a);
    if (is_x.value[c]) {
        xWarning();
        return kX;
    }
    return tbl_binary.value[c];
}

// Converts into the persistent local and returns a transient copy, so a later call that reuses the
// local does not disturb the result. The range of a is carried over: "1L0H" gives "1001" and "1Z0"
// gives "XXX".
char* Ieee_std_logic_arith::makeBinary(TarnConstraints* resultRange, PkgLocal& result,
                                       TarnType* type, const char* a,
                                       const TarnConstraints* aRange) {
    const int left = aRange->left, right = aRange->right, dir = aRange->dir;
    const int n = aRange->length();
    Tarn__s4& res = result.array(type, left, right, dir);
    char* rv = res.value;
    for (int p = 0; p < n; ++p) {
        const int c = ulogicIndex(a[p]);
        if (is_x.value[c]) {
            // Leaving the loop after the fill means one warning per vector, however many
            // metavalues it holds.
            xWarning();
            std::memset(rv, kX, n);
            break;
        }
        // Turns the position into a VHDL index: for (7 downto 0), position 2 is index 5.
        TarnBaseArrayType::checkRangeOfIndexOp(left, right, dir, left + p * dir);
        rv[p] = tbl_binary.value[c];
    }
    char* out = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(out, rv, n);
    resultRange->setConstraints(left, right, dir);
    return out;
}

// This and the six variants after it differ only in result type. Each owns its static local, so
// calling one does not overwrite the object of another.
char* Ieee_std_logic_arith::F2k(TarnConstraints* rr, const char* a, const TarnConstraints* ar) {
    static PkgLocal result("result");
    return makeBinary(rr, result, &UNSIGNED, a, ar);
}
char* Ieee_std_logic_arith::F2X(TarnConstraints* rr, const char* a, const TarnConstraints* ar) {
    static PkgLocal result("result");
    return makeBinary(rr, result, &SIGNED, a, ar);
}
char* Ieee_std_logic_arith::F3A(TarnConstraints* rr, const char* a, const TarnConstraints* ar) {
    static PkgLocal result("result");
    return makeBinary(rr, result, &UNSIGNED, a, ar);
}
char* Ieee_std_logic_arith::F4b(TarnConstraints* rr, const char* a, const TarnConstraints* ar) {
    static PkgLocal result("result");
    return makeBinary(rr, result, &SIGNED, a, ar);
}
char* Ieee_std_logic_arith::F4P(TarnConstraints* rr, const char* a, const TarnConstraints* ar) {
    static PkgLocal result("result");
    return makeBinary(rr, result, &IeeeStd_logic_1164->std_logic_vector, a, ar);
}
char* Ieee_std_logic_arith::F5r(TarnConstraints* rr, const char* a, const TarnConstraints* ar) {
    static PkgLocal result("result");
    return makeBinary(rr, result, &IeeeStd_logic_1164->std_logic_vector, a, ar);
}
char* Ieee_std_logic_arith::F62(TarnConstraints* rr, const char* a, const TarnConstraints* ar) {
    static PkgLocal result("result");
    return makeBinary(rr, result, &IeeeStd_logic_1164->std_logic_vector, a, ar);
}

namespace {
// "z" of the result-type functions: all 'U' with range (left downto 0).
char* allU(TarnConstraints* resultRange, PkgLocal& z, TarnType* type, int left) {
    Tarn__s4& v = z.array(type, left, 0, Tarn::downto);
    int n = v.length();
    char* out = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(out, v.value, n);
    resultRange->setConstraints(left, 0, Tarn::downto);
    return out;
}
}  // namespace

char* Ieee_std_logic_arith::F6G(TarnConstraints* rr, const char*, const TarnConstraints* ar,
                                const char*, const TarnConstraints*) {
    static PkgLocal z("z");
    return allU(rr, z, &SIGNED, ar->left);
}
char* Ieee_std_logic_arith::F6Z(TarnConstraints* rr, const char*, const TarnConstraints* ar,
                                const char*, const TarnConstraints*) {
    static PkgLocal z("z");
    return allU(rr, z, &UNSIGNED, ar->left);
}
char* Ieee_std_logic_arith::F7h(TarnConstraints* rr, const char*, const TarnConstraints* ar,
                                const char*, const TarnConstraints* br) {
    // The left bound is one less than the combined length: operands of 4 and 3 elements give (6
    // downto 0).
    static PkgLocal z("z");
    return allU(rr, z, &SIGNED, ar->length() + br->length() - 1);
}
char* Ieee_std_logic_arith::F7G(TarnConstraints* rr, const char*, const TarnConstraints* ar,
                                const char*, const TarnConstraints* br) {
    static PkgLocal z("z");
    return allU(rr, z, &UNSIGNED, ar->length() + br->length() - 1);
}

// ---------------------------------------------------------------------------------------
// Kernels

char* Ieee_std_logic_arith::Plus_Unsigned(TarnConstraints* rr, const char* a,
                                          const TarnConstraints* ar, const char* b,
                                          const TarnConstraints*) {
    return addOrSubtract(rr, a, ar, b, false);
}
char* Ieee_std_logic_arith::Plus_Signed(TarnConstraints* rr, const char* a,
                                        const TarnConstraints* ar, const char* b,
                                        const TarnConstraints*) {
    return addOrSubtract(rr, a, ar, b, false);
}
char* Ieee_std_logic_arith::Minus_Unsigned(TarnConstraints* rr, const char* a,
                                           const TarnConstraints* ar, const char* b,
                                           const TarnConstraints*) {
    return addOrSubtract(rr, a, ar, b, true);
}
char* Ieee_std_logic_arith::Minus_Signed(TarnConstraints* rr, const char* a,
                                         const TarnConstraints* ar, const char* b,
                                         const TarnConstraints*) {
    return addOrSubtract(rr, a, ar, b, true);
}

// The product of la and lb bits fits in la + lb bits, so nothing is cut off. Signed example: 1110
// * 0011 is -2 * 3; the magnitudes 0010 and 0011 give 00000110, which is negated to 11111010, or
// -6.
char* Ieee_std_logic_arith::multiply(TarnConstraints* resultRange, const char* a,
                                     const TarnConstraints* aRange, const char* b,
                                     const TarnConstraints* bRange, bool isSigned) {
    const int la = aRange->length(), lb = bRange->length(), n = la + lb;
    char* res = TarnMemPool::getTransientMemory(n);
    resultRange->setConstraints(n - 1, 0, Tarn::downto);

    bool negate = false;
    if (isSigned) {
        // Work on magnitudes; the sign of the product from the leftmost elements.
        char* ca = TarnMemPool::getTransientMemory(la);
        char* cb = TarnMemPool::getTransientMemory(lb);
        if (la > 0) std::memcpy(ca, a, la);
        if (lb > 0) std::memcpy(cb, b, lb);
        // The signs are read from the original operands, before a and b are pointed at the
        // magnitude copies below.
        if (la > 0 && lb > 0) negate = pxor(a[0], b[0]) == k1;
        if (la > 0 && ol(a[0])) PellTwosComp(ca, la);
        if (lb > 0 && ol(b[0])) PellTwosComp(cb, lb);
        a = ca;
        b = cb;
    }

    // Keeps each operand within its 32-bit accumulator and the shifts below 32.
    const bool narrow = n <= (isSigned ? 31 : 32);
    std::uint32_t acc[2] = {0, 0};
    const char* ops[2] = {a, b};
    const int lens[2] = {la, lb};
    // Checks the operands for metavalues and, in the narrow case, also gathers their values: 0110
    // sets bits 2 and 1, giving 6. For wide operands the shift could exceed the accumulator, so
    // only the check is done.
    for (int o = 0; o < 2; ++o) {
        for (int k = 0; k < lens[o]; ++k) {
            char c = ops[o][k];
            if (ol(c)) {
                if (narrow) acc[o] |= std::uint32_t{1} << (lens[o] - k - 1);
            } else if (!zl(c)) {
                xWarningGated();
                // The result range was set before the scan, so this early return still hands back
                // a complete vector.
                if (n > 0) std::memset(res, kX, n);
                return res;
            }
        }
    }

    if (narrow) {
        std::uint64_t prod = std::uint64_t{acc[0]} * acc[1];
        for (int k = 0; k < n; ++k) res[k] = (prod >> (n - 1 - k)) & 1 ? k1 : k0;
    } else {
        // Shift and add; cell k stands for result position k.
        char frame[1024];
        std::unique_ptr<char[]> big;
        char* cell = frame;
        if (n > 1024) {
            big.reset(new char[n]);
            cell = big.get();
        }
        std::memset(cell, k0, n);
        // Takes b from its least significant element. Row i adds a at cells i + 1 to i + la, which
        // aligns a[j] * b[i] with its weight; for two 2-element operands, a[1] * b[1] lands in
        // cell 3, the rightmost.
        for (int i = lb - 1; i >= 0; --i) {
            if (!ol(b[i])) continue;
            char carry = k0;
            for (int j = la - 1; j >= 0; --j) {
                const AddStep& s = kAddStep.e[addIndex(cell[i + j + 1], a[j], carry)];
                cell[i + j + 1] = s.sum;
                carry = s.carry;
            }
            // Earlier rows reached no further left than cell i + 1, so this cell is still '0' and
            // simply takes the carry.
            cell[i] = pxor(cell[i], carry);
        }
        std::memcpy(res, cell, n);
    }
    // Negation comes last, on the full-length product; a zero product stays zero because it
    // contains no one.
    if (negate) PellTwosComp(res, n);
    return res;
}

char* Ieee_std_logic_arith::Mult_Unsigned(TarnConstraints* rr, const char* a,
                                          const TarnConstraints* ar, const char* b,
                                          const TarnConstraints* br) {
    return multiply(rr, a, ar, b, br, false);
}
char* Ieee_std_logic_arith::Mult_Signed(TarnConstraints* rr, const char* a,
                                        const TarnConstraints* ar, const char* b,
                                        const TarnConstraints* br) {
    return multiply(rr, a, ar, b, br, true);
}
