// Private helpers of the VITAL_Primitives sources: those shared with VITAL_Timing, and
// element addressing.
#pragma once

#include "ieee/vital_timing/internal.h"

namespace vital_prim {

using namespace vital;

// Select bits from which 2 ** n, the input count of VitalMUX, overflows INTEGER.
constexpr int kMuxSelectLimit = 31;

// A std_ulogic byte as a table index; a byte above '-' is reported and read as 'X'.
inline int ul(char v) {
    const int i = static_cast<unsigned char>(v);
    if (i > kDash) TarnBaseArrayType::checkRangeOfIndexOp(0, kDash, Tarn::to, i);
    return static_cast<int>(ulogicIndex(v));
}

// Element i of an array of element size es with range r (position (i - left) * dir).
inline long long at(const TarnConstraints* r, int i, int es) {
    return static_cast<long long>(r->pos(i)) * es;
}

}  // namespace vital_prim
