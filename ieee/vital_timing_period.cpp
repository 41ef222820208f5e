// VITAL_Timing: the period/pulse-width check and the in-phase and out-of-phase skew
// checks with their messages.
#include <cstring>

#include "ieee/std_logic_1164.h"
#include "ieee/vital_timing.h"
#include "ieee/vital_timing/internal.h"
#include "std/textio.h"

using namespace vital;

namespace {

// Kinds stored in CI_CheckKind so that FwQ can tell a pulse-width message from a period message.
enum Check : char { PulseWidCheck = 4, PeriodCheck = 5 };
// Edge symbols given to edgeMatch. SymP and SymN mark the edges that close a period, Symp the end
// of a low pulse and Symn the end of a high one.
enum Symbol : char { SymP = 2, SymN = 3, Symp = 6, Symn = 7 };
// The edge a skew check is waiting for: signal number, then r for rising or f for falling. None
// means that no wait is open.
enum Expected : char { None = 0, S1r, S1f, S2r, S2f };


}  // namespace

// Each change of the tested signal is timed against the stored times of the last rise and fall.
// periodData carries these times, the last level and a first-call flag between calls, so each
// checked signal needs a record of its own.
void Ieee_vital_timing::Gdk(Tarn__s7* process, char& violation, char* periodData,
                            Tarn__s1* testSignal, int, int testOffset,
                            const char* testSignalName, const TarnConstraints* testNameRange,
                            long long testDelay, long long period, long long pulseWidthHigh,
                            long long pulseWidthLow, char checkEnabled, const char* headerMsg,
                            const TarnConstraints* headerRange, char xOn, char msgOn,
                            char msgSeverity) {
    static Tarn__s4 testdly("testdly", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 checkinfo("checkinfo", &CheckInfoType, nullptr, true);
    static Tarn__s4 periodobs("periodobs", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 pulsetest("pulsetest", TarnStandardPkg::Boolean, nullptr, true);
    static Tarn__s4 periodtest("periodtest", TarnStandardPkg::Boolean, nullptr, true);
    static Tarn__s4 testvalue("testvalue", &IeeeStd_logic_1164->X01, nullptr, true);
    char* pd = periodData;
    char* ci = checkinfo.value;
    char value = testSignal->value[testOffset];

    // A negative test delay counts as 0.
    wr64(testdly.value, F83(0, testDelay));
    checkinfo.resetType(&CheckInfoType);
    checkinfo.reset();
    // The pointer is fetched again after the reset so that the writes below go to the record's
    // current storage.
    ci = checkinfo.value;
    pulsetest.value[0] = 0;
    periodtest.value[0] = 0;
    testvalue.value[0] = toX01(value);
    char tv = testvalue.value[0];

    if (!pd[PD_NotFirstFlag]) {
        // Back-dates both edges by the largest limit, so the first real edge cannot fail. With
        // period 10 and pulse widths 4 and 3 the start is -10, and an edge at time 0 is observed
        // as 10, which is not below any limit.
        long long start = -F83(period, F83(pulseWidthHigh, pulseWidthLow));
        wr64(pd + PD_Rise, start);
        wr64(pd + PD_Fall, start);
        pd[PD_Last] = toX01(value);
        pd[PD_NotFirstFlag] = 1;
    }
    // Cleared before the early return, so a violation lasts only until the next call, even if the
    // signal has not changed.
    violation = k0;
    char last = pd[PD_Last];
    // On the first call PD_Last was just set from the same value, so that call ends here without
    // timing anything.
    if (last == tv) return;

    long long t = now();
    // A period runs between edges of the same direction. The old time has to be read before t
    // replaces it.
    if (edgeMatch(edgesymbolmatch.value, last, tv, SymP)) {
        wr64(periodobs.value, diff(t, rd64(pd + PD_Rise)));
        wr64(pd + PD_Rise, t);
        periodtest.value[0] = 1;
    } else if (edgeMatch(edgesymbolmatch.value, last, tv, SymN)) {
        wr64(periodobs.value, diff(t, rd64(pd + PD_Fall)));
        wr64(pd + PD_Fall, t);
        periodtest.value[0] = 1;
    }
    // A pulse is measured from the opposite edge: a rise ends a low pulse that began at PD_Fall.
    // The block above stored t only for the edge's own direction, so the time needed here is still
    // the old one.
    if (edgeMatch(edgesymbolmatch.value, last, tv, Symp)) {
        wr64(ci + CI_ObsTime, diff(t, rd64(pd + PD_Fall)));
        wr64(ci + CI_ExpTime, pulseWidthLow);
        pulsetest.value[0] = 1;
    } else if (edgeMatch(edgesymbolmatch.value, last, tv, Symn)) {
        wr64(ci + CI_ObsTime, diff(t, rd64(pd + PD_Rise)));
        wr64(ci + CI_ExpTime, pulseWidthHigh);
        pulsetest.value[0] = 1;
    }

    // The range 1 to 0 is empty: these checks involve one signal, so there is no reference name to
    // pass on.
    TarnConstraints noName(1, 0, Tarn::to);
    // xOn and msgOn act separately: the violation flag is raised even when messages are off. The
    // record is completed only for a message.
    auto fail = [&](char kind, char state) {
        if (xOn) violation = kX;
        if (!msgOn) return;
        ci[CI_Violation] = 1;
        ci[CI_CheckKind] = kind;
        // The reported time is moved back by the test delay, to when the edge occurred before that
        // delay.
        wr64(ci + CI_DetTime, diff(now(), rd64(testdly.value)));
        ci[CI_State] = state;
        FwQ(process, testSignalName, testNameRange, "", &noName, headerMsg, headerRange, ci,
            msgSeverity);
    };
    // Pulse widths are tested first because the period test reuses ObsTime and ExpTime of the same
    // record. The state passed is last, the level that was held too briefly. A pulse exactly as
    // long as its limit passes.
    if (pulsetest.value[0] && checkEnabled && rd64(ci + CI_ObsTime) < rd64(ci + CI_ExpTime))
        fail(PulseWidCheck, last);
    if (periodtest.value[0] && checkEnabled) {
        wr64(ci + CI_ObsTime, rd64(periodobs.value));
        wr64(ci + CI_ExpTime, period);
        // One edge can fail both checks and give two messages. Rises at 0 and 8 with period 10 are
        // observed as 8, which fails; the state passed is the new level.
        if (rd64(ci + CI_ObsTime) < rd64(ci + CI_ExpTime)) fail(PeriodCheck, tv);
    }
    pd[PD_Last] = tv;
}

// Builds one message in a fixed order: header, certainty, phase, names, then time and limit.
// signal2 is the one named as violating and signal1 the reference, so the caller orders them by
// role and not by position.
void Ieee_vital_timing::FUH(Tarn__s7* process, const char* signal1Name,
                            const TarnConstraints* signal1Range, const char* signal2Name,
                            const TarnConstraints* signal2Range, long long expectedTime,
                            long long occuranceTime, const char* headerMsg,
                            const TarnConstraints* headerRange, char msgSeverity,
                            char skewPhase, char violationFlag) {
    LineMessage m(process);
    m.put(headerMsg, headerRange);
    if (!violationFlag) m.lit(" POSSIBLE");
    m.lit(skewPhase == 0 ? " IN PHASE " : " OUT OF PHASE ");
    m.lit("SKEW VIOLATION ON ").put(signal2Name, signal2Range);
    // The reference part is left out if its range is missing or empty.
    if (signal1Range && signal1Range->length() > 0)
        m.lit(" WITH RESPECT TO ").put(signal1Name, signal1Range);
    m.lit(";\n");
    m.lit(" At : ").time(occuranceTime);
    m.lit("; Skew Limit : ").time(expectedTime);
    m.report(msgSeverity);
}

namespace {

// Locals of a skew check. Ge9 and GeY each keep a static instance, built on their first call, so
// skewCheck has to set every field again before using it.
struct SkewLocals {
    Tarn__s4 reporttype, reporttime, triggerdelay, violationcertain;
    explicit SkewLocals(Ieee_vital_timing* p)
        : reporttype("reporttype", &p->VitalSkewExpectedType, nullptr, true),
          reporttime("reporttime", TarnStandardPkg::Time, nullptr, true),
          triggerdelay("triggerdelay", TarnStandardPkg::Time, nullptr, true),
          violationcertain("violationcertain", TarnStandardPkg::Boolean, nullptr, true) {}
};

// One side of a skew check. value() is the present level and last() the one from __f3(); edge()
// compares the two. delay is how much earlier than now the signal's change counts as having
// happened.
struct SkewSignal {
    Tarn__s1* sig;
    int offset;
    const char* name;
    const TarnConstraints* nameRange;
    long long delay;
    char value() const { return sig->value[offset]; }
    char last() const { return sig->__f3()[offset]; }
};

// Both skew checks. lim holds the four limits in argument order: in phase RiseRise S1S2,
// S2S1, FallFall S1S2, S2S1; out of phase RiseFall S1S2, S2S1, FallRise S1S2, S2S1. The
// limit for an edge of signal k (0 or 1) that the other signal must follow is
// lim[k + (rising ? 0 : 2)].
void skewCheck(Ieee_vital_timing* p, SkewLocals& lo, bool inPhase, Tarn__s7* process,
               char& violation, char* skewData, const SkewSignal& s1, const SkewSignal& s2,
               const long long* lim, char checkEnabled, char xOn, char msgOn, char msgSeverity,
               const char* headerMsg, const TarnConstraints* headerRange, Tarn__s1* trigger,
               int triggerIndex, int triggerOffset, Tarn__s2* triggerDriver) {
    using V = Ieee_vital_timing;
    char* sd = skewData;
    lo.reporttype.value[0] = None;
    wr64(lo.reporttime.value, 0);
    // -kNs marks that the trigger needs no change, which leaves 0 free to mean that a wait is
    // ended. The test near the end relies on this exact value.
    wr64(lo.triggerdelay.value, -kNs);
    lo.violationcertain.value[0] = 1;
    violation = k0;
    const long long d1 = s1.delay, d2 = s2.delay;
    const bool ev1 = s1.sig->__f2(), ev2 = s2.sig->__f2();

    // A later report in the same call overwrites an earlier one, so at most one violation comes
    // out of a call.
    auto report = [&](char type, long long at) {
        lo.reporttype.value[0] = type;
        wr64(lo.reporttime.value, at);
    };
    // Lowers the certainty first, which makes FUH put POSSIBLE in the message.
    auto possible = [&](char type, long long at) {
        lo.violationcertain.value[0] = 0;
        report(type, at);
    };
    // Opens a wait: the expected edge goes into skewData for later calls, and the trigger is to
    // change when the time is up.
    auto expect = [&](char type, long long after) {
        sd[V::SD_ExpectedType] = type;
        wr64(lo.triggerdelay.value, after);
    };
    // Edge of a signal: 1 rising, -1 falling, 0 none.
    auto edge = [&](const SkewSignal& s) {
        // The cast turns a negative code into a large one, so a single test covers both ends of
        // the 9 by 9 tables. '0' (2) to '1' (3) looks at element 2 * 9 + 3 = 21.
        int l = static_cast<unsigned char>(s.last()), v = static_cast<unsigned char>(s.value());
        if (l > 8 || v > 8) return 0;
        int at = l * 9 + v;
        if (p->posedge.value[at]) return 1;
        if (p->negedge.value[at]) return -1;
        return 0;
    };
    // Awaited edge of signal k (0 Signal1, 1 Signal2) in a direction.
    auto awaited = [](int k, bool rising) {
        return static_cast<char>(k == 0 ? (rising ? S1r : S1f) : (rising ? S2r : S2f));
    };

    if (checkEnabled) {
        long long t = now();
        char pending = sd[V::SD_ExpectedType];
        if (pending != None) {
            // The trigger changed while a wait was open, so the expected edge did not come in
            // time. The time reported is now less the delay of the signal that should have moved.
            if (trigger->__f2()) {
                report(pending, diff(t, (pending == S1r || pending == S1f) ? d1 : d2));
                // A change on either signal, with neither at 'X', ends the wait. The event is then
                // judged afresh below, and a new expect() replaces the 0 set here.
                sd[V::SD_ExpectedType] = None;
            } else if ((ev1 || ev2) && s1.value() != kX && s2.value() != kX) {
                wr64(lo.triggerdelay.value, 0);
                sd[V::SD_ExpectedType] = None;
            }
        }
        const bool equal = s1.value() == s2.value();
        // Both signals changed at once. The direction is read from Signal1 only, and Signal2's
        // follows from whether the levels are now equal.
        if (ev1 && ev2) {
            int e = edge(s1);
            if (e != 0) {
                bool r1 = e > 0;
                bool r2 = equal ? r1 : !r1;  // the edge Signal2 made
                bool together = inPhase ? equal : !equal;
                // Signal1 moved r1: Signal2 must follow within la with edge ta;
                // Signal2 moved r2: Signal1 must follow within lb with edge tb.
                bool follow2 = inPhase ? r1 : !r1, follow1 = inPhase ? r2 : !r2;
                // la limits how long Signal2 may lag Signal1's edge, lb the reverse. With Signal1
                // rising and Signal2 falling they are lim[0] and lim[3].
                long long la = lim[r1 ? 0 : 2], lb = lim[1 + (r2 ? 0 : 2)];
                char ta = awaited(1, follow2), tb = awaited(0, follow1);
                if (together) {
                    // The edges count as happening at t - d1 and t - d2, so the delays alone set
                    // them apart. With d1 = 5, d2 = 1 and la = 3 Signal2 lags by 4, reported at t
                    // - 5 + 3 = t - 2, when the limit ran out.
                    if (diff(d1, d2) >= la)
                        report(ta, later(diff(t, d1), la));
                    else if (diff(d2, d1) >= lb)
                        report(tb, later(diff(t, d2), lb));
                } else if (d1 >= d2 && d2 > lb) {
                    report(tb, later(diff(t, d2), lb));
                } else if (d2 >= d1 && d1 > la) {
                    report(ta, later(diff(t, d1), la));
                } else if (d2 > d1) {
                    // The wait is the limit corrected by the difference of the delays: with la =
                    // 5, d1 = 1 and d2 = 2 it lasts 6.
                    expect(ta, diff(later(d2, la), d1));
                } else if (d1 > d2) {
                    expect(tb, diff(later(d1, lb), d2));
                } else if (inPhase ? la < lb : !(lb < la)) {
                    expect(ta, la);
                } else {
                    expect(tb, lb);
                }
            }
        } else if (ev1 || ev2) {
            // k is the signal that moved, m its side and o the other. The limit is chosen by k and
            // its direction, and the awaited edge belongs to signal 1 - k.
            const int k = ev1 ? 0 : 1;
            const SkewSignal& m = ev1 ? s1 : s2;
            const SkewSignal& o = ev1 ? s2 : s1;
            int e = edge(m);
            if (e != 0) {
                bool rising = e > 0;
                long long l = lim[k + (rising ? 0 : 2)];
                char type = awaited(1 - k, inPhase ? rising : !rising);
                // In phase, unequal levels mean that the other signal has still to follow; out of
                // phase, equal levels do.
                bool waiting = inPhase ? !equal : equal;
                long long at = diff(later(t, l), m.delay);
                if (waiting) {
                    // While the delays differ by less than the limit a wait can be opened, and its
                    // length is above 0. Otherwise the limit is used up and the violation is
                    // reported now.
                    if (diff(m.delay, o.delay) < l)
                        expect(type, diff(later(o.delay, l), m.delay));
                    else
                        report(type, at);
                } else {
                    // The move restored the wanted relation, but with a large delay it counts as
                    // earlier than the other signal's edges. Old2 is the other signal's last event
                    // but one.
                    long long otherOld2 = rd64(sd + (k == 0 ? V::SD_Signal2Old2 : V::SD_Signal1Old2));
                    // True if both of the other signal's last edges, less its delay, lie after the
                    // limit ran out. At t = 100 with m.delay 20, l = 5 and o.delay 0 the limit
                    // ends at 85, so edges at 90 and 95 give a possible violation at 85.
                    if (diff(m.delay, l) > later(o.sig->getLastEvent(), o.delay) &&
                        diff(otherOld2, o.delay) > later(diff(t, m.delay), l))
                        possible(type, at);
                }
            }
        }

        char type = lo.reporttype.value[0];
        if (type != None) {
            if (msgOn) {
                // The signal expected to move is named after "SKEW VIOLATION ON".
                bool moverIs1 = type == S1r || type == S1f;
                bool rise = type == S1r || type == S2r;
                // Limit of the edge the other signal made: in phase the same direction,
                // out of phase the opposite one.
                bool otherRose = inPhase ? rise : !rise;
                // Finds the limit from the edge that was missed. In phase, a missing rise of
                // Signal2 means that Signal1 rose, which gives lim[0]; out of phase the same miss
                // means that Signal1 fell, which gives lim[2].
                long long limit = lim[(moverIs1 ? 1 : 0) + (otherRose ? 0 : 2)];
                // The signal that moved goes first as the reference, the one that failed to follow
                // second.
                const SkewSignal& first = moverIs1 ? s2 : s1;
                const SkewSignal& second = moverIs1 ? s1 : s2;
                p->FUH(process, first.name, first.nameRange, second.name, second.nameRange,
                       limit, rd64(lo.reporttime.value), headerMsg, headerRange, msgSeverity,
                       inPhase ? 0 : 1, lo.violationcertain.value[0]);
            }
            // The flag depends on xOn alone, so it is raised even if no message was asked for.
            if (xOn) violation = kX;
            if (inPhase) sd[V::SD_ExpectedType] = None;
        }

        long long delay = rd64(lo.triggerdelay.value);
        if (delay != -kNs) {
            char cur = trigger->value[triggerOffset];
            // Delay 0 drives the trigger's present level, so ending a wait causes no event on it.
            // Any other delay drives the level returned by G1M after that time, and the check at
            // the top reads the resulting event as the wait running out.
            triggerDriver->value[0] =
                delay == 0 ? cur : static_cast<char>(IeeeStd_logic_1164->G1M(cur));
            triggerDriver->__f24(triggerIndex, 1, delay);
        }
    }

    long long t = now();
    // Runs even with the check disabled, so the history is right once it is enabled. The
    // comparison with t stops repeated calls at one time from shifting twice, which would lose the
    // older event. Events at 90 and 95 leave 95 in Old1 and 90 in Old2.
    if (ev1 && t != rd64(sd + V::SD_Signal1Old1)) {
        wr64(sd + V::SD_Signal1Old2, rd64(sd + V::SD_Signal1Old1));
        wr64(sd + V::SD_Signal1Old1, t);
    }
    if (ev2 && t != rd64(sd + V::SD_Signal2Old1)) {
        wr64(sd + V::SD_Signal2Old2, rd64(sd + V::SD_Signal2Old1));
        wr64(sd + V::SD_Signal2Old1, t);
    }
}

}  // namespace

void Ieee_vital_timing::Ge9(Tarn__s7* process, char& violation, char* skewData,
                            Tarn__s1* signal1, int, int signal1Offset, const char* signal1Name,
                            const TarnConstraints* signal1NameRange, long long signal1Delay,
                            Tarn__s1* signal2, int, int signal2Offset, const char* signal2Name,
                            const TarnConstraints* signal2NameRange, long long signal2Delay,
                            long long skewS1S2RiseRise, long long skewS2S1RiseRise,
                            long long skewS1S2FallFall, long long skewS2S1FallFall,
                            char checkEnabled, char xOn, char msgOn, char msgSeverity,
                            const char* headerMsg, const TarnConstraints* headerRange,
                            Tarn__s1* trigger, int triggerIndex, int triggerOffset,
                            Tarn__s2* triggerDriver) {
    // Built on the first call, with the type taken from this package; the next line sets that type
    // again on each call.
    static SkewLocals lo(this);
    lo.reporttype.resetType(&VitalSkewExpectedType);
    // The order matters, because skewCheck selects by position: the signal number picks within a
    // pair, and a falling edge picks the second pair.
    const long long lim[4] = {skewS1S2RiseRise, skewS2S1RiseRise, skewS1S2FallFall,
                              skewS2S1FallFall};
    skewCheck(this, lo, true, process, violation, skewData,
              {signal1, signal1Offset, signal1Name, signal1NameRange, signal1Delay},
              {signal2, signal2Offset, signal2Name, signal2NameRange, signal2Delay}, lim,
              checkEnabled, xOn, msgOn, msgSeverity, headerMsg, headerRange, trigger,
              triggerIndex, triggerOffset, triggerDriver);
}

// Out-of-phase form of Ge9, with its own static locals: each edge of one signal has to be followed
// by the opposite edge of the other.
void Ieee_vital_timing::GeY(Tarn__s7* process, char& violation, char* skewData,
                            Tarn__s1* signal1, int, int signal1Offset, const char* signal1Name,
                            const TarnConstraints* signal1NameRange, long long signal1Delay,
                            Tarn__s1* signal2, int, int signal2Offset, const char* signal2Name,
                            const TarnConstraints* signal2NameRange, long long signal2Delay,
                            long long skewS1S2RiseFall, long long skewS2S1RiseFall,
                            long long skewS1S2FallRise, long long skewS2S1FallRise,
                            char checkEnabled, char xOn, char msgOn, char msgSeverity,
                            const char* headerMsg, const TarnConstraints* headerRange,
                            Tarn__s1* trigger, int triggerIndex, int triggerOffset,
                            Tarn__s2* triggerDriver) {
    static SkewLocals lo(this);
    lo.reporttype.resetType(&VitalSkewExpectedType);
    // The pairs go by the first edge: an S1 rise uses the first limit, an S2 rise the second, and
    // the falls of S1 and S2 the last two.
    const long long lim[4] = {skewS1S2RiseFall, skewS2S1RiseFall, skewS1S2FallRise,
                              skewS2S1FallRise};
    skewCheck(this, lo, false, process, violation, skewData,
              {signal1, signal1Offset, signal1Name, signal1NameRange, signal1Delay},
              {signal2, signal2Offset, signal2Name, signal2NameRange, signal2Delay}, lim,
              checkEnabled, xOn, msgOn, msgSeverity, headerMsg, headerRange, trigger,
              triggerIndex, triggerOffset, triggerDriver);
}
