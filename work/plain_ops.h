// std_logic_unsigned comparisons of the design's processes on the bytes, while both
// operands hold only '0' and '1'.
#pragma once

#include "engine/tarn.h"
#include "ieee/std_logic_unsigned.h"

namespace wq {

// 1 when two vectors of the same length are equal, 0 when not, both of '0' and '1'
// elements only (bytes 2 and 3); -1 for anything else (a metavalue, 'L' or 'H', unequal
// lengths, null vectors), which the package's operator decides and reports.
inline int plainEqual(const char* l, const TarnConstraints* lRange, const char* r,
                      const TarnConstraints* rRange) {
    const int n = lRange->length();
    if (n < 1 || n != rRange->length()) return -1;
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

}  // namespace wq
