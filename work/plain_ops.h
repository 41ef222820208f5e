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

// Each form takes the operands' length N as a constant of the call (the design's slices
// and literals), checked against the ranges in debug builds: its tests fold to a few word
// compares, and "+ 1" and "- 1" write the result straight into dst.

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
    if constexpr (!tarn::kShortcuts) return false;  // the plain build: the package's operator
    int k = 0;
    for (; k + 8 <= N; k += 8)
        if (!plainWord(loadWord<std::uint64_t>(p + k))) return false;
    if constexpr (N % 8 != 0) return plainWord(loadPadded<N % 8>(p + N / 8 * 8));
    return true;
}

// 1 when two vectors of N elements are equal, 0 when not, both of '0' and '1' elements
// only (bytes 2 and 3); -1 for anything else (a metavalue, 'L' or 'H'), which the
// package's operator decides and reports.
template <int N>
inline int plainEqual(const char* l, const char* r) {
    static_assert(N >= 1 && N <= 64);
    if constexpr (!tarn::kShortcuts) return -1;  // the plain build: the package's operator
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

// l = r and l /= r of std_logic_unsigned.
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
        using namespace tarn::logic;
        const char carry = up ? k1 : k0;  // '1' + 1 carries, '0' - 1 borrows
        const char other = up ? k0 : k1;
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
