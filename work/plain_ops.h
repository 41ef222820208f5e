// std_logic_unsigned "=", "/=", "+ 1" and "- 1" of the design's processes on the bytes,
// while the operands hold only '0' and '1'.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

#include "engine/tarn.h"
#include "ieee/std_logic_unsigned.h"

namespace wq {

// Each of the w's bytes is '0' or '1' (2 or 3).
template <class W>
inline bool plainWord(W w) {
    constexpr W low = static_cast<W>(0x0101010101010101ull);
    return (w & static_cast<W>(~low)) == static_cast<W>(2 * low);
}
template <class W>
inline W loadWord(const char* p) {
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// 1 when two vectors of the same length are equal, 0 when not, both of '0' and '1'
// elements only (bytes 2 and 3); -1 for anything else (a metavalue, 'L' or 'H', unequal
// lengths, null vectors), which the package's operator decides and reports.
inline int plainEqual(const char* l, const TarnConstraints* lRange, const char* r,
                      const TarnConstraints* rRange) {
    const int n = lRange->length();
    if (n < 1 || n != rRange->length()) return -1;
    // The design's usual lengths in one load of each operand.
    if (n == 4 || n == 2) {
        // two elements are padded with two '0' to four
        const std::uint32_t a =
            n == 4 ? loadWord<std::uint32_t>(l) : loadWord<std::uint16_t>(l) | 0x02020000u;
        const std::uint32_t b =
            n == 4 ? loadWord<std::uint32_t>(r) : loadWord<std::uint16_t>(r) | 0x02020000u;
        if (!plainWord(a) || !plainWord(b)) return -1;
        return a == b;
    }
    unsigned bad = 0, diff = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned a = static_cast<unsigned char>(l[i]) - 2u;
        const unsigned b = static_cast<unsigned char>(r[i]) - 2u;
        bad |= a | b;
        diff |= a ^ b;
    }
    if (bad > 1) return -1;
    return diff == 0;
}

// l = r of std_logic_unsigned.
inline bool vecEqual(const char* l, const TarnConstraints* lRange, const char* r,
                     const TarnConstraints* rRange) {
    const int p = plainEqual(l, lRange, r, rRange);
    if (p >= 0) return p == 1;
    return (IeeeStd_logic_unsigned->Equal_StdV_StdV(l, lRange, r, rRange) & 0xff) != 0;
}

// l /= r of std_logic_unsigned.
inline bool vecNotEqual(const char* l, const TarnConstraints* lRange, const char* r,
                        const TarnConstraints* rRange) {
    const int p = plainEqual(l, lRange, r, rRange);
    if (p >= 0) return p == 0;
    return (IeeeStd_logic_unsigned->notEqual233(l, lRange, r, rRange) & 0xff) != 0;
}

// l + 1 or l - 1 on the bytes of n elements of '0' and '1' into dst, modulo 2**n: the
// trailing run of the digit that carries (borrows) flips, then the element before it.
// False (dst untouched) when l holds anything else.
inline bool plainStep(char* dst, const char* l, int n, bool up) {
    int k = 0;
    for (; k + 8 <= n; k += 8)
        if (!plainWord(loadWord<std::uint64_t>(l + k))) return false;
    for (; k < n; ++k)
        if (static_cast<unsigned char>(l[k]) - 2u > 1) return false;
    const char carry = up ? 3 : 2;  // '1' + 1 carries, '0' - 1 borrows
    const char other = static_cast<char>(5 - carry);
    std::memcpy(dst, l, static_cast<std::size_t>(n));
    int i = n - 1;
    for (; i >= 0 && dst[i] == carry; --i) dst[i] = other;
    if (i >= 0) dst[i] = carry;
    return true;
}

// l + 1 (up) or l - 1 of std_logic_unsigned (Add26, Subtract67 with 1): the result in l's
// range, transient like the package's; an operand with anything but '0' and '1' goes to
// the package's operator.
inline char* stepOne(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                     bool up) {
    const int n = lRange->length();
    if (n >= 1 && n <= 64) {
        char* out = TarnMemPool::getTransientMemory(n);
        if (plainStep(out, l, n, up)) {
            resultRange->setConstraints(lRange->left, lRange->right, lRange->dir);
            return out;
        }
    }
    return up ? IeeeStd_logic_unsigned->Add26(resultRange, l, lRange, 1)
              : IeeeStd_logic_unsigned->Subtract67(resultRange, l, lRange, 1);
}
inline char* plusOne(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange) {
    return stepOne(resultRange, l, lRange, true);
}
inline char* minusOne(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange) {
    return stepOne(resultRange, l, lRange, false);
}

// The forms below take the operands' length N as a constant of the call (the design's
// slices and literals), checked against the ranges in debug builds: their tests fold to
// a few word compares, and "+ 1" and "- 1" write the result straight into dst.

// N bytes from p (N <= 8), the bytes beyond them '0'.
template <int N>
inline std::uint64_t loadPadded(const char* p) {
    static_assert(N >= 1 && N <= 8);
    std::uint64_t w = 0x0202020202020202ull;
    std::memcpy(&w, p, N);
    return w;
}

// Each of the N bytes at p is '0' or '1'.
template <int N>
inline bool plainBytes(const char* p) {
    static_assert(N >= 1 && N <= 64);
    int k = 0;
    for (; k + 8 <= N; k += 8)
        if (!plainWord(loadWord<std::uint64_t>(p + k))) return false;
    if constexpr (N % 8 != 0) return plainWord(loadPadded<N % 8>(p + N / 8 * 8));
    return true;
}

// As plainEqual, for two operands of N elements.
template <int N>
inline int plainEqual(const char* l, const char* r) {
    static_assert(N >= 1 && N <= 64);
    std::uint64_t diff = 0;
    for (int k = 0; k + 8 <= N; k += 8) {
        const auto a = loadWord<std::uint64_t>(l + k), b = loadWord<std::uint64_t>(r + k);
        if (!plainWord(a) || !plainWord(b)) return -1;
        diff |= a ^ b;
    }
    if constexpr (N % 8 != 0) {
        const auto a = loadPadded<N % 8>(l + N / 8 * 8), b = loadPadded<N % 8>(r + N / 8 * 8);
        if (!plainWord(a) || !plainWord(b)) return -1;
        diff |= a ^ b;
    }
    return diff == 0;
}

template <int N>
inline bool vecEqual(const char* l, const TarnConstraints* lRange, const char* r,
                     const TarnConstraints* rRange) {
    assert(lRange->length() == N && rRange->length() == N);
    const int p = plainEqual<N>(l, r);
    if (p >= 0) return p == 1;
    return (IeeeStd_logic_unsigned->Equal_StdV_StdV(l, lRange, r, rRange) & 0xff) != 0;
}

template <int N>
inline bool vecNotEqual(const char* l, const TarnConstraints* lRange, const char* r,
                        const TarnConstraints* rRange) {
    assert(lRange->length() == N && rRange->length() == N);
    const int p = plainEqual<N>(l, r);
    if (p >= 0) return p == 0;
    return (IeeeStd_logic_unsigned->notEqual233(l, lRange, r, rRange) & 0xff) != 0;
}

// dst <= l + 1 (up) or l - 1, l of N elements: on the bytes while l holds only '0' and
// '1', else the package's operator (its all-'X' result and its warning; resultRange gets
// its range). dst must not overlap l.
template <int N>
inline void stepInto(char* dst, TarnConstraints* resultRange, const char* l,
                     const TarnConstraints* lRange, bool up) {
    assert(lRange->length() == N);
    if (plainBytes<N>(l)) {
        const char carry = up ? 3 : 2;  // '1' + 1 carries, '0' - 1 borrows
        const char other = static_cast<char>(5 - carry);
        std::memcpy(dst, l, N);
        int i = N - 1;
        for (; i >= 0 && dst[i] == carry; --i) dst[i] = other;
        if (i >= 0) dst[i] = carry;
        return;
    }
    const char* res = up ? IeeeStd_logic_unsigned->Add26(resultRange, l, lRange, 1)
                         : IeeeStd_logic_unsigned->Subtract67(resultRange, l, lRange, 1);
    std::memcpy(dst, res, N);  // the result has the operand's length
}
template <int N>
inline void plusOneInto(char* dst, TarnConstraints* resultRange, const char* l,
                        const TarnConstraints* lRange) {
    stepInto<N>(dst, resultRange, l, lRange, true);
}
template <int N>
inline void minusOneInto(char* dst, TarnConstraints* resultRange, const char* l,
                         const TarnConstraints* lRange) {
    stepInto<N>(dst, resultRange, l, lRange, false);
}

}  // namespace wq
