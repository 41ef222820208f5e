// The history that a disabled clock-to-clock check keeps (GcK with no delay, its
// violation '0'), inline for the block memories' step at every clock edge.
#pragma once

#include "ieee/vital_timing.h"
#include "ieee/vital_timing/internal.h"

namespace vital {

// GcK's history with its constant arguments folded: no delay, so the locals are neither
// read nor kept; with every enable TRUE an edge of the reference keeps SetupEn and
// sets HoldEn, an event of the test sets SetupEn and keeps HoldEn. testNow and refNow
// are To_X01Z(test) and To_X01(ref); test01 is To_X01(test).
[[gnu::always_inline]] inline void historyRise(const char* edgeTable, char* td, char test01,
                                               char testNow, char refNow, long long t) {
    using V = Ieee_vital_timing;
    constexpr char kRise = 8;  // 'R'
    if (!td[V::TD_NotFirstFlag]) {
        td[V::TD_TestLast] = test01;
        td[V::TD_RefLast] = refNow;
        td[V::TD_NotFirstFlag] = 1;
    }
    const bool refEdge = edgeMatch(edgeTable, td[V::TD_RefLast], refNow, kRise);
    td[V::TD_RefLast] = refNow;
    if (refEdge) {
        wr64(td + V::TD_RefTime, t);
        td[V::TD_SetupEn] = td[V::TD_SetupEn] != 0;
        td[V::TD_HoldEn] = 1;
    }
    const bool testEvent = td[V::TD_TestLast] != testNow;
    td[V::TD_TestLast] = testNow;
    if (testEvent) {
        wr64(td + V::TD_TestTime, t);
        td[V::TD_SetupEn] = 1;
        td[V::TD_HoldEn] = td[V::TD_HoldEn] != 0;
    }
}

// Ieee_vital_timing::GcKDisabledRise: the check of test on the rising edges of ref, off.
[[gnu::always_inline]] inline void disabledRise(Ieee_vital_timing* vt, char& violation, char* td,
                                                char test, char ref) {
    historyRise(vt->edgesymbolmatch.value, td, toX01(test), toX01Z(test), toX01(ref), now());
    violation = k0;
}

// Ieee_vital_timing::GcKDisabledRisePair: the checks of b on a's rising edges and of a on
// b's, both off, with each value converted once.
[[gnu::always_inline]] inline void disabledRisePair(Ieee_vital_timing* vt, char& violationAB,
                                                    char* tdAB, char& violationBA, char* tdBA,
                                                    char a, char b) {
    const char a01 = toX01(a), b01 = toX01(b), aZ = toX01Z(a), bZ = toX01Z(b);
    const long long t = now();
    const char* edgeTable = vt->edgesymbolmatch.value;
    historyRise(edgeTable, tdAB, a01, aZ, b01, t);
    violationAB = k0;
    historyRise(edgeTable, tdBA, b01, bZ, a01, t);
    violationBA = k0;
}

}  // namespace vital
