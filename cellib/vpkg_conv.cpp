// Cell library package vpkg: vector and address conversions.
#include <cstdint>
#include <cstring>

#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"

namespace {

// std_ulogic codes.
using namespace tarn::logic;

// The nibble patterns "0000" .. "1111" and the 5-bit patterns "00000" .. "11111",
// pattern k spelling k with its most significant element leftmost.
struct Patterns {
    char nibble[16][4];
    char five[32][5];
    constexpr Patterns() : nibble(), five() {
        for (int k = 0; k < 16; ++k)
            for (int b = 0; b < 4; ++b) nibble[k][b] = (k >> (3 - b)) & 1 ? k1 : k0;
        for (int k = 0; k < 32; ++k)
            for (int b = 0; b < 5; ++b) five[k][b] = (k >> (4 - b)) & 1 ? k1 : k0;
    }
};
constexpr Patterns kPat;
constexpr char kInvalidNibble[4] = {kX, kX, kX, kX};
constexpr char kHexWarning[] = "WARNING: Unknown Hex digit in INIT: ";  // 36 characters
constexpr char kHexDigits[] = "0123456789abcdef";

inline bool clean(char e) { return e == k0 || e == k1; }

// hex4_to_vector16 / hex8_to_vector32 over n characters (range n downto 1).
char* hexToVector(TarnConstraints* resultRange, const char* hex, int n, const char* localName) {
    const int bits = 4 * n;
    TarnConstraints lr(bits - 1, 0, Tarn::downto);
    Tarn__s4 slv(localName, &IeeeStd_logic_1164->std_logic_vector, &lr, nullptr, false);
    slv.setDefaultValue(nullptr);
    TarnConstraints lit(1, 36, Tarn::to);
    TarnConstraints msgRange;
    for (int k = 1; k <= n; ++k) {
        TarnBaseArrayType::checkRangeOfIndexOp(n, 1, Tarn::downto, k);
        char c = hex[n - k];
        TarnBaseArrayType::checkRangeOfSliceOp(bits - 1, 0, Tarn::downto, 4 * k - 1, 4 * k - 4,
                                               Tarn::downto);
        char* nibble = slv.value + (bits - 4 * k);
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d >= 0) {
            TARNMEMARRAYCPY(nibble, 4, kPat.nibble[d], 4);
        } else {
            char* text = TarnBaseArrayType::conCat(nullptr, &msgRange, TarnStandardPkg::String,
                                                   'a', kHexWarning, &lit, 'c',
                                                   static_cast<int>(c), 'e');
            globalKernel->report(text, msgRange.length(), TARN_WARNING);
            TARNMEMARRAYCPY(nibble, 4, kInvalidNibble, 4);
        }
    }
    char* out = TarnMemPool::getTransientMemory(bits);
    std::memcpy(out, slv.value, static_cast<std::size_t>(bits));
    resultRange->setConstraints(bits - 1, 0, Tarn::downto);
    return out;
}

}  // namespace

// Scalar locals live on the stack (the conversions run on every activation of the cell
// models: no allocation per call); vector and STRING locals are value objects.

// The loops below walk i from high down to low, so every index lies within the argument's
// range: for a range of direction 1 or -1 the index check never fires, and it checks nothing
// for any other direction. Both directions then read the bytes in a plain sweep.

int Cellib_vpkg::G1Lc(const char* slv, const TarnConstraints* slvRange) {
    std::uint32_t acc = 0;  // two's complement wrap of the INTEGER arithmetic
    const int hi = slvRange->high(), lo = slvRange->low();
    if (slvRange->dir == Tarn::downto) {  // high is leftmost: positions 0 .. n-1
        const long long n = static_cast<long long>(hi) - lo + 1;
        for (long long k = 0; k < n; ++k) acc = acc * 2u + (slv[k] == k1 ? 1u : 0u);
        return static_cast<int>(acc);
    }
    if (slvRange->dir == Tarn::to) {  // high is rightmost: positions n-1 .. 0
        for (long long k = static_cast<long long>(hi) - lo; k >= 0; --k)
            acc = acc * 2u + (slv[k] == k1 ? 1u : 0u);
        return static_cast<int>(acc);
    }
    for (int i = hi; i >= lo; --i) {
        TarnBaseArrayType::checkRangeOfIndexOp(slvRange->left, slvRange->right, slvRange->dir, i);
        acc *= 2u;
        if (slv[slvRange->pos(i)] == k1) acc += 1u;
    }
    return static_cast<int>(acc);
}

char* Cellib_vpkg::G1KA(TarnConstraints* resultRange, const char* hex) {
    return hexToVector(resultRange, hex, 4, "slv_16");
}

char* Cellib_vpkg::G1KK(TarnConstraints* resultRange, const char* hex) {
    return hexToVector(resultRange, hex, 8, "slv_32");
}

int Cellib_vpkg::G1KV(const char* addr) {
    for (int k = 0; k < 16; ++k)
        if (TARNMEMCMP(addr, kPat.nibble[k], 4)) return k;
    return 16;
}

int Cellib_vpkg::G1L5(const char* addr) {
    for (int k = 0; k < 32; ++k)
        if (TARNMEMCMP(addr, kPat.five[k], 5)) return k;
    return 32;
}

char Cellib_vpkg::G1Li(const char* slv, const TarnConstraints* slvRange) {
    char is_valid = 1;
    const int hi = slvRange->high(), lo = slvRange->low();
    if (slvRange->dir == Tarn::downto || slvRange->dir == Tarn::to) {
        const long long n = static_cast<long long>(hi) - lo + 1;
        for (long long k = 0; k < n; ++k)
            if (!clean(slv[k])) return 0;
        return is_valid;
    }
    for (int i = hi; i >= lo; --i) {
        TarnBaseArrayType::checkRangeOfIndexOp(slvRange->left, slvRange->right, slvRange->dir, i);
        if (!clean(slv[slvRange->pos(i)])) is_valid = 0;
    }
    return is_valid;
}

char* Cellib_vpkg::G1Lq(TarnConstraints* resultRange, const char* slv,
                        const TarnConstraints* slvRange) {
    const int n = slvRange->length();
    TarnConstraints sr(n, 1, Tarn::downto);
    TarnStringVar str("str", TarnStandardPkg::String, &sr, nullptr, false);
    int j = n;
    const int hi = slvRange->high(), lo = slvRange->low();
    for (int i = hi; i >= lo; --i) {
        TarnBaseArrayType::checkRangeOfIndexOp(slvRange->left, slvRange->right, slvRange->dir, i);
        TarnBaseArrayType::checkRangeOfIndexOp(n, 1, Tarn::downto, j);
        char e = slv[slvRange->pos(i)];
        str.value[n - j] = e == kU ? 'U' : e == k0 ? '0' : e == k1 ? '1' : 'X';
        --j;
    }
    char* out = TarnMemPool::getTransientMemory(n);
    std::memcpy(out, str.value, static_cast<std::size_t>(n));
    resultRange->setConstraints(n, 1, Tarn::downto);
    return out;
}

char* Cellib_vpkg::G1Ly(TarnConstraints* resultRange, const char* slv,
                        const TarnConstraints* slvRange, int len) {
    const int n = slvRange->length();
    const int strLen = len > 0 ? len : 0;
    TarnConstraints sr(len, 1, Tarn::downto);
    TarnStringVar str("str", TarnStandardPkg::String, &sr, nullptr, false);
    TarnConstraints nr(3, 0, Tarn::downto);
    Tarn__s4 nibble("nibble", &IeeeStd_logic_1164->std_logic_vector, &nr, kPat.nibble[0], false);
    int j = 1;
    const int full_nibble_count = n / 4;
    const int remaining_bits = TarnType::Mod(n, 4);

    // The digit of the nibble into str(j); a nibble with an unclean bit leaves NUL.
    auto digit = [&]() {
        for (int k = 0; k < 16; ++k) {
            if (TarnBaseArrayType::Equal(nibble.value, 4, kPat.nibble[k], 4)) {
                TarnBaseArrayType::checkRangeOfIndexOp(len, 1, Tarn::downto, j);
                if (j >= 1 && j <= strLen) str.value[strLen - j] = kHexDigits[k];
                return;
            }
        }
    };
    // nibble(count-1 downto 0) := slv(top downto top-count+1). A slice outside a
    // descending argument is reported and leaves 'X' bits (no digit); on an ascending
    // argument the slice is null and the length mismatch is reported.
    auto take = [&](int top, int count) {
        const TarnConstraints& sr = *slvRange;
        TarnBaseArrayType::checkRangeOfSliceOp(sr.left, sr.right, sr.dir, top, top - count + 1,
                                               Tarn::downto);
        char* dst = nibble.value + (4 - count);
        if (sr.dir > 0)
            TARNMEMARRAYCPY(dst, count, slv, 0);
        else if (top <= sr.left && top - count + 1 >= sr.right)
            TARNMEMARRAYCPY(dst, count, slv + sr.pos(top), count);
        else
            std::memset(dst, kX, static_cast<std::size_t>(count));
    };
    for (int i = 1; i <= full_nibble_count; ++i) {
        take(4 * i - 1, 4);
        digit();
        ++j;
    }
    if (remaining_bits != 0) {
        std::memcpy(nibble.value, kPat.nibble[0], 4);
        take(n - 1, remaining_bits);
        digit();
    }
    char* out = TarnMemPool::getTransientMemory(strLen);
    std::memcpy(out, str.value, static_cast<std::size_t>(strLen));
    resultRange->setConstraints(len, 1, Tarn::downto);
    return out;
}
