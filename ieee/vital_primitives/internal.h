// Private helpers of the VITAL_Primitives sources: value bytes, NOW, literals and the
// one-element output assignment.
#pragma once

#include <cstring>

#include "engine/tarn.h"

namespace vital_prim {

constexpr long long kTimeHigh = TarnStandardPkg::MaxLongLong;
constexpr long long kNs = 1000000;
// Select bits from which 2 ** n, the input count of VitalMUX, overflows INTEGER.
constexpr int kMuxSelectLimit = 31;

// std_ulogic codes.
constexpr char kU = 0, kX = 1, k0 = 2, k1 = 3, kZ = 4, kW = 5, kL = 6, kH = 7, kDash = 8;

inline long long rd64(const char* p) {
    long long v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void wr64(char* p, long long v) { std::memcpy(p, &v, sizeof v); }
inline long long now() { return *globalKernel->getSimCurrentTime(); }
// t + d, held at TIME'HIGH (or its negative) when the sum would pass it.
inline long long later(long long t, long long d) {
    if (d > 0 && t > kTimeHigh - d) return kTimeHigh;
    if (d < 0 && t < -kTimeHigh - d) return -kTimeHigh;
    return t + d;
}
// a - b, held inside the 64-bit range.
inline long long diff(long long a, long long b) {
    if (b < 0 && a > kTimeHigh + b) return kTimeHigh;
    if (b > 0 && a < -kTimeHigh + b) return -kTimeHigh;
    return a - b;
}

// A STRING literal as (bytes, range).
struct Lit {
    const char* text;
    TarnConstraints range;
    explicit Lit(const char* s) : text(s), range(1, static_cast<int>(std::strlen(s)), Tarn::to) {}
};

// Assignment of one element on the caller's driver after delay (0: a delta).
inline void assign(Tarn__s2* drv, int pos, char v, long long delay, bool inertial) {
    drv->value[0] = v;
    drv->__f24(pos, 1, delay);
    if (inertial) drv->__f17(delay, delay);
}

// Element i of an array of element size es with range r (position (i - left) * dir).
inline long long at(const TarnConstraints* r, int i, int es) {
    return static_cast<long long>(r->pos(i)) * es;
}

}  // namespace vital_prim
