// Private helpers of the VITAL_Timing and VITAL_Primitives sources: value bytes, NOW and
// time sums held inside TIME's range, STRING literals, the one-element output assignment,
// the edge-symbol lookup, and the texts of VitalError and of the glitch report.
#pragma once

#include <cstring>

#include "engine/tarn.h"
#include "ieee/std_logic_1164.h"

namespace vital {

constexpr long long kTimeHigh = TarnStandardPkg::MaxLongLong;  // TIME'HIGH, -TIME'LOW
constexpr long long kNs = 1000000;

using namespace tarn::logic;

inline long long rd64(const char* p) {
    long long v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void wr64(char* p, long long v) { std::memcpy(p, &v, sizeof v); }
inline long long now() { return *globalKernel->getSimCurrentTime(); }

// t + d and a - b, held at TIME'HIGH or TIME'LOW when they would pass it.
inline long long later(long long t, long long d) {
    long long r;
    if (__builtin_add_overflow(t, d, &r) || r < -kTimeHigh) return d > 0 ? kTimeHigh : -kTimeHigh;
    return r;
}
// t + d for t and d of at least 0 (NOW and a delay that is not negative), held at TIME'HIGH.
inline long long laterBy(long long t, long long d) {
    return d > kTimeHigh - t ? kTimeHigh : t + d;
}
inline long long diff(long long a, long long b) {
    long long r;
    if (__builtin_sub_overflow(a, b, &r) || r < -kTimeHigh) return b < 0 ? kTimeHigh : -kTimeHigh;
    return r;
}

// To_X01 and To_X01Z by their tables; a byte outside std_ulogic counts as 'X'.
inline char toX01(char v) { return IeeeStd_logic_1164->cvt_to_x01.value[ulogicIndex(v)]; }
inline char toX01Z(char v) { return IeeeStd_logic_1164->cvt_to_x01z.value[ulogicIndex(v)]; }

// The delay of the transition oldVal -> newVal from a (tr01, tr10) pair: a fall to '0'/'L',
// a rise to '1'/'H'; to 'Z' or 'X' after '0' the rise, after '1' the fall; else the
// larger, and to 'X' after 'Z' the smaller.
inline long long calcDelay01(char newVal, char oldVal, const char* delay) {
    // 0: '0'/'L', 1: '1'/'H', 2: 'Z', 3: everything else.
    auto cls = [](char v) {
        switch (v) {
            case k0: case kL: return 0;
            case k1: case kH: return 1;
            case kZ: return 2;
            default: return 3;
        }
    };
    const long long rise = rd64(delay), fall = rd64(delay + 8);
    // The new value first: a fall or a rise needs no class of the old one.
    const int n = cls(newVal);
    if (n == 0) return fall;
    if (n == 1) return rise;
    const int o = cls(oldVal);
    if (n == 2) return o == 0 ? rise : o == 1 ? fall : (fall > rise ? fall : rise);
    return o == 0 ? rise : o == 1 ? fall : o == 2 ? (fall < rise ? fall : rise)
                                                  : (fall > rise ? fall : rise);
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

// edgesymbolmatch(last, present, symbol) of VITAL_Timing (X01 x X01 x 16 symbols), with the
// index checks of the lookup: FALSE for an index out of its range.
bool edgeMatchChecked(char last, char present, char symbol);  // an index out of range
inline bool edgeMatch(const char* table, char last, char present, char symbol) {
    const unsigned l = static_cast<unsigned char>(last) - kX,
                   n = static_cast<unsigned char>(present) - kX, s = static_cast<unsigned char>(symbol);
    if (l <= 2 && n <= 2 && s <= 15)  // every index within its range
        return table[(l * 3 + n) * 16 + s] != 0;
    return edgeMatchChecked(last, present, symbol);
}

// VitalError's report: Routine & ": " & the message [& Info], at severity. kind 0: no Info,
// 1: STRING Info, 2: CHARACTER Info.
void reportError(const char* routine, const TarnConstraints* routineRange, const char* msg,
                 const TarnConstraints* msgRange, int kind, const char* info,
                 const TarnConstraints* infoRange, char infoChar, int severity);

// ReportGlitch: "<routine>: GLITCH Detected on port <name>..." at msgSeverity; values are
// printed through cvt (the nine characters of std_ulogic). A preempted time after the new
// one gives the "Negative Preempted Value" text when negativeText, else no report.
void reportGlitch(Tarn__s7* process, const char* cvt, const char* glitchRoutine,
                  const TarnConstraints* routineRange, const char* outSignalName,
                  const TarnConstraints* nameRange, long long preemptedTime, char preemptedValue,
                  long long newTime, char newValue, int index, char isArraySignal,
                  char msgSeverity, bool negativeText);

// A message built on a textio LINE: STRING pieces and TIMEs in ns, each written with
// JUSTIFIED RIGHT and FIELD 0; the LINE is deallocated with the builder.
class LineMessage {
public:
    explicit LineMessage(Tarn__s7* process);
    ~LineMessage();
    LineMessage(const LineMessage&) = delete;
    LineMessage& operator=(const LineMessage&) = delete;
    LineMessage& put(const char* text, const TarnConstraints* range);
    LineMessage& lit(const char* text);
    LineMessage& time(long long t);
    void report(char severity);

private:
    Tarn__s7* process_;
    TarnAccessVar message_;
};

}  // namespace vital
