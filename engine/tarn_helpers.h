// Byte-array helpers of generated code: array compare, copy, length check, TIME fill.
#pragma once

#include <cstring>

#include "tarn_base.h"

// True when the first n bytes of a and b are equal (n <= 0: true).
inline bool TARNMEMCMP(const void* a, const void* b, int n) {
    return n <= 0 || std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
}

// Reports a length mismatch of dimension d.
inline void COMPAREDIMSIZE(int a, int b, int d) {
    if (a != b) sizeNotMatching(a, b, d);
}

// Array assignment: reports unequal lengths, copies at most dstLen bytes from the
// start of src; a shorter source leaves the destination's tail as it was.
inline int TARNMEMARRAYCPY(void* dst, int dstLen, const void* src, int srcLen) {
    if (dstLen != srcLen) sizeNotMatching(dstLen, srcLen, 1);
    int n = srcLen < dstLen ? srcLen : dstLen;
    unsigned char* d = static_cast<unsigned char*>(dst);
    const unsigned char* s = static_cast<const unsigned char*>(src);
    if (n <= 0) return srcLen;
    const std::uintptr_t du = reinterpret_cast<std::uintptr_t>(d);
    const std::uintptr_t su = reinterpret_cast<std::uintptr_t>(s);
    if (du <= su || du >= su + static_cast<std::uintptr_t>(n))
        std::memmove(d, s, static_cast<std::size_t>(n));  // as the forward copy below
    else
        for (int i = 0; i < n; ++i) d[i] = s[i];  // a destination that starts inside the source
    return srcLen;
}

// Stores v into n consecutive 8-byte slots (TIME arrays).
inline void TARNMEMSETINT64(void* dst, long long v, int n) {
    unsigned char* d = static_cast<unsigned char*>(dst);
    for (int i = 0; i < n; ++i) {
        unsigned long long u = static_cast<unsigned long long>(v);
        for (int b = 0; b < 8; ++b) d[8 * i + b] = static_cast<unsigned char>(u >> (8 * b));
    }
}
