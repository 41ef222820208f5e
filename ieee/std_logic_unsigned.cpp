// IEEE std_logic_unsigned: std_logic_vector operands reinterpreted as UNSIGNED (bytes and
// ranges unchanged) and handed to std_logic_arith.
#include "ieee/std_logic_unsigned.h"

#include <cstdint>
#include <cstring>

#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"

// Implements vector arithmetic, comparison, conversion and shift operators by forwarding to the
// std_logic_arith package object, with inline shortcuts for some short vectors of plain '0' and
// '1'. An arithmetic operator first prepares its persistent result with the range the caller will
// see, then runs the arith operator, copies the bytes into that result and returns a transient
// copy. Comparisons pass their operands straight through and return an int. Adding or subtracting
// an integer on the right, and the vector-to-vector equality tests, try plainBits first and
// forward when it refuses. The arith and std_logic_1164 package pointers are dereferenced without
// a check, so both must be set before an operator is called.
Ieee_std_logic_unsigned* IeeeStd_logic_unsigned = nullptr;

namespace {

Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

Ieee_std_logic_arith& arith() { return *IeeeStd_logic_arith; }

// The call's persistent "result", prepared with the result range before the call.
struct Result {
    // Refers to the storage that the PkgLocal hands out; Result frees nothing, and the PkgLocal
    // has to outlive it. The callers ensure this by making their PkgLocal static.
    Tarn__s4& v;
    // Bounds and direction that the caller receives. They are fixed before the arith operator
    // runs, so the range it reports cannot change them.
    int left, right, dir;
    Result(PkgLocal& local, int l, int r, int d)
        : v(local.array(&IeeeStd_logic_1164->std_logic_vector, l, r, d)),
          left(l),
          right(r),
          dir(d) {}
    // Takes over std_logic_arith's result and returns a transient copy.
    char* finish(TarnConstraints* resultRange, const char* bytes, const TarnConstraints& range) {
        // Of the range reported by arith only the length is used here, next to the size of the
        // prepared result.
        TARNMEMARRAYCPY(v.value, v.size(), bytes, range.length());
        const int n = v.size();
        // The caller gets its own bytes rather than v.value, because the static storage behind v
        // is used again by the next call of the same operator. A null result skips the memcpy but
        // still gets its range set.
        char* out = TarnMemPool::getTransientMemory(n);
        if (n > 0) std::memcpy(out, v.value, n);
        resultRange->setConstraints(left, right, dir);
        return out;
    }
    // Runs std_logic_arith's operator op on args and takes its result over.
    template <class... P, class... A>
    char* run(TarnConstraints* resultRange,
              char* (Ieee_std_logic_arith::*op)(TarnConstraints*, P...), A... args) {
        // Receives the range of arith's own result. It is kept apart from resultRange, which
        // finish fills with the prepared bounds instead.
        TarnConstraints fr;
        // This local v is arith's returned pointer and hides the member v, which finish then fills
        // from it.
        const char* v = (arith().*op)(&fr, args...);
        return finish(resultRange, v, fr);
    }
};

// For operators with a single vector operand: the result keeps that operand's bounds and
// direction, so a "0 to 7" operand gives a "0 to 7" result.
Result ownRange(PkgLocal& local, const TarnConstraints* r) {
    return Result(local, r->left, r->right, r->dir);
}

// Has the lowest bit of each byte set. Since '0' is 2 and '1' is 3, this bit is the element's
// value, and 2 * kLow is eight '0' elements.
constexpr std::uint64_t kLow = 0x0101010101010101ull;
// Gathers the low bits of eight bytes into the top byte, the first byte's bit leftmost.
constexpr std::uint64_t kGather = 0x8040201008040201ull;

// The eight elements ('0' 2, '1' 3) of each byte value, its leftmost bit first.
struct Spread {
    // Indexed by byte value. Byte k of an entry, counted from the least significant, holds bit 7 -
    // k, so copying the word to memory puts the leftmost element first on a little-endian machine.
    // For 0x05 the entry is 0x0302030202020202, in memory 2 2 2 2 2 3 2 3.
    std::uint64_t w[256];
    constexpr Spread() : w() {
        for (int g = 0; g < 256; ++g)
            for (int k = 0; k < 8; ++k)
                w[g] |= static_cast<std::uint64_t>(2 + ((g >> (7 - k)) & 1)) << (8 * k);
    }
};
// Built at compile time, so the table needs no initialisation order at run time.
constexpr Spread kSpread;

// The value of a short vector of '0' and '1' elements, the leftmost most significant.
// Anything else (a metavalue, 'L' or 'H', a null or a long vector) takes std_logic_arith's
// general path, which also reports.
[[gnu::always_inline]] inline bool plainBits(const char* b, const TarnConstraints* range,
                                            unsigned long long& v) {
    if constexpr (!tarn::kShortcuts) return false;  // the plain build: the general path
    const int n = range->length();
    // A length of at most 63 keeps the value within the 64-bit accumulator. A null vector is
    // refused here, before a byte is read.
    if (n < 1 || n > 63) return false;
    unsigned long long x = 0;
    int i = 0;
    // Eight elements at a time: every byte 2 or 3, their low bits gathered leftmost first.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        // memcpy reads the word without requiring b + i to be aligned.
        std::memcpy(&w, b + i, 8);
        // With the low bits masked off, an element of 2 or 3 leaves exactly 2, so one comparison
        // checks eight elements. A single other value refuses the whole vector, and v stays
        // unwritten.
        if ((w & ~kLow) != 2 * kLow) return false;
        // The bit of byte k sits at position 8k, and the multiplier's bit at 9(7 - k) moves it to
        // 63 - k. No two partial products share a position, so no carry disturbs the top byte.
        // Elements 3 2 2 2 2 2 3 3 give 0x83.
        x = x << 8 | ((w & kLow) * kGather) >> 56;
    }
    // Takes the last n % 8 elements singly; a vector of ten has two left over.
    for (; i < n; ++i) {
        // The subtraction is unsigned, so codes 0 and 1 wrap to huge values and the single test
        // below refuses them along with codes above 3.
        const unsigned bit = static_cast<unsigned char>(b[i]) - 2u;  // '0' is 2, '1' is 3
        if (bit > 1) return false;
        x = x << 1 | bit;
    }
    v = x;
    return true;
}

// l + r or l - r on plain bits: modulo 2**length, in l's range.
char* plainSum(TarnConstraints* resultRange, unsigned long long v, const TarnConstraints* lRange,
               long long r) {
    const int n = lRange->length(), left = lRange->left, right = lRange->right;
    const int dir = lRange->dir;
    // A negative r converts modulo 2**64, and since 2**n divides that, the low n bits are still
    // right. With n = 4, v = 2 and r = -3, the low four bits are 1111, which is 2 - 3 modulo 16.
    v += static_cast<unsigned long long>(r);
    char* out = TarnMemPool::getTransientMemory(n);
    int i = n;
    // Eight elements at a time from the right.
    for (; i >= 8; i -= 8, v >>= 8) {
        const std::uint64_t w = kSpread.w[v & 0xff];
        std::memcpy(out + i - 8, &w, 8);
    }
    // i is the count of elements still to write, so it is decremented first to become the index of
    // the last of them. Bits of v beyond n are dropped, which gives the wrap-around.
    for (--i; i >= 0; --i, v >>= 1) out[i] = static_cast<char>(2 + (v & 1));
    resultRange->setConstraints(left, right, dir);
    return out;
}

}  // namespace

Ieee_std_logic_unsigned::Ieee_std_logic_unsigned(const TarnString& name)
    : Tarn__s6(false, name, "STD_LOGIC_UNSIGNED", nullptr, kLines, TARN_REGION_PACKAGE, 0) {}

Ieee_std_logic_unsigned::~Ieee_std_logic_unsigned() = default;

// Picks the result length for vector-with-vector addition and subtraction.
int Ieee_std_logic_unsigned::Fg(int l, int r) { return l > r ? l : r; }

// ---------------------------------------------------------------------------------------
// Vector results

char* Ieee_std_logic_unsigned::Add17(TarnConstraints* resultRange, const char* l,
                                     const TarnConstraints* lRange, const char* r,
                                     const TarnConstraints* rRange) {
    static PkgLocal length("length"), result("result");
    // The longer operand sets the result length, and the range is normalised to n - 1 downto 0
    // whatever the operands' own bounds are. Lengths 4 and 8 give 7 downto 0; two null operands
    // give -1 downto 0, a null range.
    const int n = Fg(lRange->length(), rRange->length());
    length.scalar(TarnStandardPkg::Integer, n);
    Result res(result, n - 1, 0, Tarn::downto);
    return res.run(resultRange, &Ieee_std_logic_arith::Add129, l, lRange, r, rRange);
}
char* Ieee_std_logic_unsigned::Add26(TarnConstraints* resultRange, const char* l,
                                     const TarnConstraints* lRange, int r) {
    unsigned long long v;
    // On plain bits the sum is computed directly, and the persistent result is neither created nor
    // touched. When plainBits refuses, v is unset and the original bytes go to arith.
    if (plainBits(l, lRange, v)) return plainSum(resultRange, v, lRange, r);
    static PkgLocal result("result");
    return ownRange(result, lRange).run(resultRange, &Ieee_std_logic_arith::Add161, l, lRange, r);
}
char* Ieee_std_logic_unsigned::Add34(TarnConstraints* resultRange, int l, const char* r,
                                     const TarnConstraints* rRange) {
    static PkgLocal result("result");
    // The vector is on the right here, so its range shapes the result. There is no shortcut for
    // this operand order.
    return ownRange(result, rRange).run(resultRange, &Ieee_std_logic_arith::Add169, l, r, rRange);
}
char* Ieee_std_logic_unsigned::Add43(TarnConstraints* resultRange, const char* l,
                                     const TarnConstraints* lRange, char r) {
    static PkgLocal result("result");
    return ownRange(result, lRange).run(resultRange, &Ieee_std_logic_arith::Add193, l, lRange, r);
}
char* Ieee_std_logic_unsigned::Add51(TarnConstraints* resultRange, char l, const char* r,
                                     const TarnConstraints* rRange) {
    static PkgLocal result("result");
    return ownRange(result, rRange).run(resultRange, &Ieee_std_logic_arith::Add201, l, r, rRange);
}
char* Ieee_std_logic_unsigned::Subtract59(TarnConstraints* resultRange, const char* l,
                                          const TarnConstraints* lRange, const char* r,
                                          const TarnConstraints* rRange) {
    static PkgLocal length("length"), result("result");
    const int n = Fg(lRange->length(), rRange->length());
    length.scalar(TarnStandardPkg::Integer, n);
    Result res(result, n - 1, 0, Tarn::downto);
    return res.run(resultRange, &Ieee_std_logic_arith::Subtract321, l, lRange, r, rRange);
}
char* Ieee_std_logic_unsigned::Subtract67(TarnConstraints* resultRange, const char* l,
                                          const TarnConstraints* lRange, int r) {
    unsigned long long v;
    // Subtracts by adding the negated integer. Widening comes before the negation because the most
    // negative int has no positive counterpart in int.
    if (plainBits(l, lRange, v)) return plainSum(resultRange, v, lRange, -static_cast<long long>(r));
    static PkgLocal result("result");
    return ownRange(result, lRange).run(resultRange, &Ieee_std_logic_arith::Subtract353,
                                        l, lRange, r);
}
char* Ieee_std_logic_unsigned::Subtract75(TarnConstraints* resultRange, int l, const char* r,
                                          const TarnConstraints* rRange) {
    static PkgLocal result("result");
    // Operand order matters for subtraction: l stays the integer minuend, although the result
    // takes the range of r.
    return ownRange(result, rRange).run(resultRange, &Ieee_std_logic_arith::Subtract361,
                                        l, r, rRange);
}
char* Ieee_std_logic_unsigned::Subtract83(TarnConstraints* resultRange, const char* l,
                                          const TarnConstraints* lRange, char r) {
    static PkgLocal result("result");
    return ownRange(result, lRange).run(resultRange, &Ieee_std_logic_arith::Subtract385,
                                        l, lRange, r);
}
char* Ieee_std_logic_unsigned::Subtract91(TarnConstraints* resultRange, char l, const char* r,
                                          const TarnConstraints* rRange) {
    static PkgLocal result("result");
    return ownRange(result, rRange).run(resultRange, &Ieee_std_logic_arith::Subtract393,
                                        l, r, rRange);
}
char* Ieee_std_logic_unsigned::Add97(TarnConstraints* resultRange, const char* l,
                                     const TarnConstraints* lRange) {
    static PkgLocal result("result");
    // The unary form passes on only the vector and keeps its range.
    return ownRange(result, lRange).run(resultRange, &Ieee_std_logic_arith::Add439, l, lRange);
}
char* Ieee_std_logic_unsigned::Multiply105(TarnConstraints* resultRange, const char* l,
                                           const TarnConstraints* lRange, const char* r,
                                           const TarnConstraints* rRange) {
    static PkgLocal result("result");
    // The product gets as many elements as both operands together, so it cannot overflow: lengths
    // 4 and 3 give 6 downto 0, and 15 * 7 = 105 fits in seven bits.
    Result res(result, lRange->length() + rRange->length() - 1, 0, Tarn::downto);
    return res.run(resultRange, &Ieee_std_logic_arith::Multiply497, l, lRange, r, rRange);
}

// ---------------------------------------------------------------------------------------
// Comparisons

int Ieee_std_logic_unsigned::Less113(const char* l, const TarnConstraints* lRange,
                                     const char* r, const TarnConstraints* rRange) {
    // The comparisons need no persistent result or transient copy, since arith's int is returned
    // as it is.
    return arith().Less529(l, lRange, r, rRange);
}
int Ieee_std_logic_unsigned::Less121(const char* l, const TarnConstraints* lRange, int r) {
    return arith().Less561(l, lRange, r);
}
int Ieee_std_logic_unsigned::Less129(int l, const char* r, const TarnConstraints* rRange) {
    return arith().Less569(l, r, rRange);
}
int Ieee_std_logic_unsigned::LessEqual137(const char* l, const TarnConstraints* lRange,
                                          const char* r, const TarnConstraints* rRange) {
    return arith().LessEqual593(l, lRange, r, rRange);
}
int Ieee_std_logic_unsigned::LessEqual145(const char* l, const TarnConstraints* lRange, int r) {
    return arith().LessEqual625(l, lRange, r);
}
int Ieee_std_logic_unsigned::LessEqual153(int l, const char* r, const TarnConstraints* rRange) {
    return arith().LessEqual633(l, r, rRange);
}
int Ieee_std_logic_unsigned::Greater_StdV_StdV(const char* l, const TarnConstraints* lRange,
                                               const char* r, const TarnConstraints* rRange) {
    return arith().Greater_Unsigned_Unsigned(l, lRange, r, rRange);
}
int Ieee_std_logic_unsigned::Greater169(const char* l, const TarnConstraints* lRange, int r) {
    return arith().Greater689(l, lRange, r);
}
int Ieee_std_logic_unsigned::Greater177(int l, const char* r, const TarnConstraints* rRange) {
    return arith().Greater697(l, r, rRange);
}
int Ieee_std_logic_unsigned::GreaterEqual185(const char* l, const TarnConstraints* lRange,
                                             const char* r, const TarnConstraints* rRange) {
    return arith().GreaterEqual721(l, lRange, r, rRange);
}
int Ieee_std_logic_unsigned::GreaterEqual193(const char* l, const TarnConstraints* lRange,
                                             int r) {
    return arith().GreaterEqual753(l, lRange, r);
}
int Ieee_std_logic_unsigned::GreaterEqual201(int l, const char* r,
                                             const TarnConstraints* rRange) {
    return arith().GreaterEqual761(l, r, rRange);
}
int Ieee_std_logic_unsigned::Equal_StdV_StdV(const char* l, const TarnConstraints* lRange,
                                             const char* r, const TarnConstraints* rRange) {
    unsigned long long a, b;
    // Values are compared rather than bytes, so lengths may differ: "0011" and "11" are both 3 and
    // compare equal. If either operand is refused, both go to arith unchanged.
    if (plainBits(l, lRange, a) && plainBits(r, rRange, b)) return a == b;
    return arith().Equal_Unsigned_Unsigned(l, lRange, r, rRange);
}
int Ieee_std_logic_unsigned::Equal217(const char* l, const TarnConstraints* lRange, int r) {
    return arith().Equal817(l, lRange, r);
}
int Ieee_std_logic_unsigned::Equal225(int l, const char* r, const TarnConstraints* rRange) {
    return arith().Equal825(l, r, rRange);
}
int Ieee_std_logic_unsigned::notEqual233(const char* l, const TarnConstraints* lRange,
                                         const char* r, const TarnConstraints* rRange) {
    unsigned long long a, b;
    // Must accept the same operands as the equality shortcut and give the opposite answer, so the
    // two operators have to be changed together.
    if (plainBits(l, lRange, a) && plainBits(r, rRange, b)) return a != b;
    return arith().notEqual849(l, lRange, r, rRange);
}
int Ieee_std_logic_unsigned::notEqual241(const char* l, const TarnConstraints* lRange, int r) {
    return arith().notEqual881(l, lRange, r);
}
int Ieee_std_logic_unsigned::notEqual249(int l, const char* r, const TarnConstraints* rRange) {
    return arith().notEqual889(l, r, rRange);
}

// ---------------------------------------------------------------------------------------
// CONV_INTEGER, SHL, SHR

int Ieee_std_logic_unsigned::G4B(const char* arg, const TarnConstraints* argRange) {
    static PkgLocal result("result");
    // The argument is copied into a persistent local of arith's UNSIGNED type with the argument's
    // own range, and the conversion then reads that copy and its range instead of the caller's
    // bytes.
    Tarn__s4& v = result.array(&arith().UNSIGNED, argRange->left, argRange->right, argRange->dir);
    TARNMEMARRAYCPY(v.value, v.size(), arg, argRange->length());
    return arith().Conv_Integer_Unsigned(v.value, v.range());
}

namespace {
// Unlike Result::finish, this keeps the range that arith reported and goes through no persistent
// local. The bytes are copied to transient memory, and a null result skips the memcpy.
char* copyOut(TarnConstraints* resultRange, const char* v, const TarnConstraints& fr) {
    const int n = fr.length();
    char* out = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(out, v, n);
    resultRange->setConstraints(fr.left, fr.right, fr.dir);
    return out;
}
}  // namespace

char* Ieee_std_logic_unsigned::G4m(TarnConstraints* resultRange, const char* arg,
                                   const TarnConstraints* argRange, const char* count,
                                   const TarnConstraints* countRange) {
    // fr is filled by the arith call and then read by copyOut, so the call has to come first. The
    // count is itself a vector and travels with its own range.
    TarnConstraints fr;
    const char* v = arith().Gfu(&fr, arg, argRange, count, countRange);
    return copyOut(resultRange, v, fr);
}
char* Ieee_std_logic_unsigned::G4v(TarnConstraints* resultRange, const char* arg,
                                   const TarnConstraints* argRange, const char* count,
                                   const TarnConstraints* countRange) {
    TarnConstraints fr;
    // Follows the same path as G4m and differs only in the arith function called.
    const char* v = arith().GfK(&fr, arg, argRange, count, countRange);
    return copyOut(resultRange, v, fr);
}
