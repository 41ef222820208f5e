// VITAL_Timing: path delay selection, output scheduling with glitch detection, glitch
// messages, wire and signal delays.
#include <cstring>

#include "ieee/vital_timing.h"
#include "ieee/vital_timing/internal.h"
#include "std/textio.h"

using namespace vital;

namespace {

// Values of the mode argument. OnEvent places the 'X' of a glitch at the glitch time and OnDetect
// places it at once; the other two modes skip glitch detection in glitchOut. The base type is char
// so that mode compares directly.
enum GlitchKind : char { OnEvent = 0, OnDetect = 1, VitalInertial = 2, VitalTransport = 3 };



// VitalSelectPathDelay, shared by the three overloads; calc gives the transition delay
// of one path delay (or of the default delay when pathDelay is null).
template <int Size, int Cond, class Calc>
[[gnu::always_inline]] inline long long selectPathDelay(Tarn__s4& tmpdelay, Tarn__s4& inputage,
                                                       Tarn__s4& propdelay, const char* paths,
                                                       const TarnConstraints* pathsRange,
                                                       Calc calc, char ignoreDefaultDelay) {
    // The three locals are static in the callers and keep the values of the previous call, so they
    // are set again before the search.
    wr64(tmpdelay.value, -kTimeHigh);
    wr64(inputage.value, kTimeHigh);
    wr64(propdelay.value, kTimeHigh);
    // kTimeHigh as the age lets the first enabled path in, and kTimeHigh as the delay marks that
    // no path has been chosen.
    long long inputAge = kTimeHigh, propDelay = kTimeHigh;
    int n = pathsRange ? pathsRange->length() : 0;
    for (int i = 0; i < n; ++i) {
        const char* p = paths + static_cast<long long>(i) * Size;
        if (!p[Cond]) continue;
        long long change = rd64(p + Ieee_vital_timing::PA_InputChangeTime);
        // InputChangeTime is an age, so a smaller number is a more recent change. Paths whose
        // input changed longer ago than the best one so far are dropped before their delay is
        // worked out.
        if (change > inputAge) continue;
        long long tmp = calc(p + Ieee_vital_timing::PA_PathDelay);
        wr64(tmpdelay.value, tmp);
        // A more recent input replaces the delay outright, and on equal ages the shorter delay
        // wins. Ages 5, 2, 2 with delays 9, 7, 4 give 9, then 7, then 4.
        if (change < inputAge || tmp < propDelay) propDelay = tmp;
        inputAge = change;
    }
    // This is reached with no enabled path, or with a chosen delay of kTimeHigh itself. A nonzero
    // ignoreDefaultDelay takes the default delay here; with zero the result stays kTimeHigh.
    if (propDelay == kTimeHigh) {
        if (ignoreDefaultDelay) propDelay = calc(nullptr);
    } else if (inputAge > propDelay) {
        // The input changed longer ago than its path delay, so that path cannot explain a change
        // now and the default delay is used: age 12 against delay 10.
        propDelay = calc(nullptr);
    } else {
        // The delay counts from the input change, not from now, so the time already passed is
        // taken off: delay 10 at age 4 leaves 6. The branch above has ruled out a negative result
        // from this subtraction.
        propDelay -= inputAge;
    }
    wr64(inputage.value, inputAge);
    wr64(propdelay.value, propDelay);
    return rd64(propdelay.value);
}

}  // namespace

// Form for one delay per path. Path records are 24 bytes, of which the delay takes 8; the 01 form
// has 32 with a delay of 16, and the 01Z form 64 with a delay of 48. The stride has to match the
// record type, as paths is walked as raw bytes.
long long Ieee_vital_timing::Ffx(char newValue, char oldValue, const char*,
                                 const TarnConstraints*, const char* paths,
                                 const TarnConstraints* pathsRange, long long defaultDelay,
                                 char ignoreDefaultDelay) {
    static Tarn__s4 tmpdelay("tmpdelay", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 inputage("inputage", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 propdelay("propdelay", TarnStandardPkg::Time, nullptr, true);
    // A null d is how selectPathDelay asks for the default delay.
    auto calc = [&](const char* d) {
        return G7n(newValue, oldValue, d ? rd64(d) : defaultDelay);
    };
    return selectPathDelay<24, PA_Cond>(tmpdelay, inputage, propdelay, paths, pathsRange, calc,
                                        ignoreDefaultDelay);
}

namespace {

// VitalSelectPathDelay for 01 delays, inline in VitalPathDelay01.
[[gnu::always_inline]] inline long long selectPathDelay01(char newValue, char oldValue,
                                                          const char* paths,
                                                          const TarnConstraints* pathsRange,
                                                          const char* defaultDelay,
                                                          char ignoreDefaultDelay) {
    // These statics serve both FgX and G8L, which come through this one function.
    static Tarn__s4 tmpdelay("tmpdelay", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 inputage("inputage", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 propdelay("propdelay", TarnStandardPkg::Time, nullptr, true);
    auto calc = [&](const char* d) { return calcDelay01(newValue, oldValue, d ? d : defaultDelay); };
    return selectPathDelay<32, Ieee_vital_timing::PA01_Cond>(tmpdelay, inputage, propdelay, paths,
                                                             pathsRange, calc, ignoreDefaultDelay);
}

}  // namespace

long long Ieee_vital_timing::FgX(char newValue, char oldValue, const char*,
                                 const TarnConstraints*, const char* paths,
                                 const TarnConstraints* pathsRange, const char* defaultDelay,
                                 char ignoreDefaultDelay) {
    return selectPathDelay01(newValue, oldValue, paths, pathsRange, defaultDelay,
                             ignoreDefaultDelay);
}

// Form for six-element delays: each candidate goes through G7I, so a change to or from 'Z' gets
// its own element instead of a rise or fall delay.
long long Ieee_vital_timing::Fin(char newValue, char oldValue, const char*,
                                 const TarnConstraints*, const char* paths,
                                 const TarnConstraints* pathsRange, const char* defaultDelay,
                                 char ignoreDefaultDelay) {
    static Tarn__s4 tmpdelay("tmpdelay", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 inputage("inputage", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 propdelay("propdelay", TarnStandardPkg::Time, nullptr, true);
    auto calc = [&](const char* d) { return G7I(newValue, oldValue, d ? d : defaultDelay); };
    return selectPathDelay<64, PA01Z_Cond>(tmpdelay, inputage, propdelay, paths, pathsRange,
                                           calc, ignoreDefaultDelay);
}

// Adds the package's logiccvttable and passes the rest on to reportGlitch. The preempted time and
// value come from the glitch record, so glitchOut has to call this before it updates SchedValue.
void Ieee_vital_timing::FjU(Tarn__s7* process, const char* glitchRoutine,
                            const TarnConstraints* routineRange, const char* outSignalName,
                            const TarnConstraints* nameRange, long long preemptedTime,
                            char preemptedValue, long long newTime, char newValue, int index,
                            char isArraySignal, char msgSeverity) {
    reportGlitch(process, logiccvttable.value, glitchRoutine, routineRange, outSignalName,
                 nameRange, preemptedTime, preemptedValue, newTime, newValue, index,
                 isArraySignal, msgSeverity, true);
}

namespace {

// VitalGlitch, inline in the path-delay procedures; t is NOW. Its locals (NewGlitch,
// Dly, NOW, the negative-preemption flag) are read only inside it, so they live in
// registers. Past the negative-delay report every delay added to NOW is at least 0.
[[gnu::always_inline]] inline void glitchOut(Ieee_vital_timing* vt, Tarn__s7* process,
                                             int outIndex, Tarn__s2* outDriver, char* glitchData,
                                             const char* outSignalName,
                                             const TarnConstraints* nameRange, char newValue,
                                             long long newDelay, char mode, char xOn,
                                             char negPreemptOn, char msgOn, char msgSeverity,
                                             long long t) {
    using V = Ieee_vital_timing;
    // The record carries the state from one call to the next: SchedValue and SchedTime describe
    // the last scheduled event, and GlitchTime tells when a glitch would begin. It belongs to the
    // caller, one per output.
    char* gd = glitchData;
    long long dly = newDelay;
    long long due = 0;     // NOW + dly, once known
    bool dueOf = false;    // due holds NOW + the current dly
    bool negPreempt = false;

    // A negative delay schedules nothing and leaves the record as it was. Error 3 is raised only
    // if the value differs from the one already scheduled, so repeating the same value stays
    // silent.
    if (newDelay < 0) {
        if (newValue != gd[V::GD_SchedValue]) {
            Lit routine("VitalGlitch");
            vt->Fab(process, routine.text, &routine.range, 3, outSignalName, nameRange);
        }
        return;
    }

    // This mode and the next hand the event straight to the driver, and GlitchTime is not touched.
    // SchedValue and SchedTime are still updated at the end.
    if (mode == VitalInertial) {
        assign(outDriver, outIndex, newValue, dly, true);
    } else if (mode == VitalTransport) {
        assign(outDriver, outIndex, newValue, dly, false);
    } else {
        long long schedTime = rd64(gd + V::GD_SchedTime);
        long long glitchTime = rd64(gd + V::GD_GlitchTime);
        char schedValue = gd[V::GD_SchedValue];
        due = laterBy(t, dly);
        dueOf = true;
        bool glitch;
        // Nothing is pending any more. An equal value needs no event and the record stays; a
        // different one is a fresh event, whose due time becomes the GlitchTime.
        if (schedTime <= t) {
            if (newValue == schedValue) return;
            glitch = false;
            wr64(gd + V::GD_GlitchTime, due);
        } else if (due <= glitchTime && due <= schedTime) {
            if (schedValue != newValue && negPreemptOn && t > 0) {
                glitch = true;
                negPreempt = true;
            } else {
                glitch = false;
            }
            // GlitchTime is moved to the new due time first, so the message and the 'X' below use
            // the earlier moment.
            wr64(gd + V::GD_GlitchTime, due);
        } else if (glitchTime <= t) {
            if (schedValue == newValue) {
                dly = vt->F7M(schedTime - t, newDelay);
                // dly may have changed, so due no longer fits it and SchedTime is worked out again
                // at the end.
                dueOf = false;
            }
            glitch = false;
        } else if (schedValue == newValue && schedTime == glitchTime) {
            dly = vt->F7M(schedTime - t, newDelay);
            glitch = false;
            due = laterBy(t, dly);
            wr64(gd + V::GD_GlitchTime, due);
        } else {
            // A glitch still ahead: a different value is pending, or the same value with an
            // earlier GlitchTime. At t = 10 with '1' pending for 14, a '0' with delay 6 is due at
            // 16, so under OnEvent 'X' comes at 14 and '0' at 16.
            glitch = true;
        }

        const long long d = dly;
        if (glitch) {
            // The message depends on msgOn and the 'X' on xOn, independently of each other. With
            // xOn off the new value is still scheduled, just without an 'X' before it.
            if (msgOn) {
                Lit routine(negPreempt ? "VitalGlitch-Neg" : "VitalGlitch");
                vt->FjU(process, routine.text, &routine.range, outSignalName, nameRange,
                    rd64(gd + V::GD_GlitchTime), gd[V::GD_SchedValue], laterBy(t, d), newValue, 0, 0,
                    msgSeverity);
            }
            if (xOn) {
                if (mode == OnDetect) {
                    assign(outDriver, outIndex, kX, 0, false);
                } else {
                    long long toGlitch = rd64(gd + V::GD_GlitchTime) - t;
                    // This is the inertial form, so under VHDL rules an earlier pending event of
                    // another value is dropped and 'X' takes its place.
                    assign(outDriver, outIndex, kX, toGlitch, true);
                }
                // A preempting event holds 'X' from its own due time until the old SchedTime and
                // then gives the new value. At t = 10 with '1' pending for 20, a '0' with delay 4
                // under OnEvent gives 'X' at 14 and '0' at 20.
                long long last = negPreempt ? rd64(gd + V::GD_SchedTime) - t : d;
                // The final value goes in transport form because an inertial assignment would
                // remove the 'X' queued just before it.
                assign(outDriver, outIndex, newValue, last, false);
            } else {
                assign(outDriver, outIndex, newValue, d, true);
            }
        } else {
            assign(outDriver, outIndex, newValue, d, true);
        }
    }

    // After a negative preemption the record keeps the old SchedTime and takes 'X' as its value,
    // so a following '0' or '1' compares as different, even the one just driven.
    if (!negPreempt) {
        gd[V::GD_SchedValue] = newValue;
        // due is reused only while it still matches dly. The two modes without glitch detection
        // never set it, so their time is computed here.
        wr64(gd + V::GD_SchedTime, dueOf ? due : laterBy(t, dly));
    } else {
        gd[V::GD_SchedValue] = kX;
    }
}

}  // namespace

// Entry for callers that already have the delay: it goes to glitchOut with the current time, and
// LastValue is left to the caller.
void Ieee_vital_timing::Fnv(Tarn__s7* process, Tarn__s1*, int outIndex, int,
                            Tarn__s2* outDriver, char* glitchData, const char* outSignalName,
                            const TarnConstraints* nameRange, char newValue, long long newDelay,
                            char mode, char xOn, char negPreemptOn, char msgOn,
                            char msgSeverity) {
    glitchOut(this, process, outIndex, outDriver, glitchData, outSignalName, nameRange, newValue,
              newDelay, mode, xOn, negPreemptOn, msgOn, msgSeverity, now());
}

namespace {

// The early returns of VitalPathDelay, VitalPathDelay01 and VitalPathDelay01Z: nothing
// pending and the value unchanged, or (with RejectFastPath) the value already scheduled.
bool pathDelayEarlyOut(const char* gd, char outTemp, bool rejectFastPath) {
    long long schedTime = rd64(gd + Ieee_vital_timing::GD_SchedTime);
    char schedValue = gd[Ieee_vital_timing::GD_SchedValue];
    // Both conditions are needed. An equal value that is still pending has to go on to glitchOut,
    // because a shorter delay may bring it forward.
    if (schedTime <= now() && schedValue == outTemp) return true;
    return rejectFastPath && schedValue == outTemp;
}

// The path-delay procedures around their VitalSelectPathDelay overload (select, given
// LastValue): the early returns, PropDelay into the routine's own local, LastValue, then
// VitalGlitch.
struct PathOutput {
    // Bundles the output's arguments for pathDelay. It holds borrowed pointers only and is built
    // as a temporary for one call.
    Tarn__s7* process;
    Tarn__s1* signal;
    int index, offset;
    Tarn__s2* driver;
    char* glitchData;
    const char* name;
    const TarnConstraints* nameRange;
};
template <class Select>
void pathDelay(Ieee_vital_timing* p, Tarn__s4& propdelay, const PathOutput& o, char outTemp,
               Select select, char mode, char xOn, char msgOn, char msgSeverity,
               char negPreemptOn, bool rejectFastPath) {
    using V = Ieee_vital_timing;
    // The local is static, so this value is what it shows when the early return is taken and no
    // delay is selected.
    wr64(propdelay.value, -kTimeHigh);
    if (pathDelayEarlyOut(o.glitchData, outTemp, rejectFastPath)) return;
    // The selection needs the previous LastValue as the transition's old value, so it has to run
    // before the next line replaces it.
    wr64(propdelay.value, select(o.glitchData[V::GD_LastValue]));
    // LastValue follows outTemp even when glitchOut then schedules nothing, for example on a
    // negative delay.
    o.glitchData[V::GD_LastValue] = outTemp;
    glitchOut(p, o.process, o.index, o.driver, o.glitchData, o.name, o.nameRange, outTemp,
              rd64(propdelay.value), mode, xOn, negPreemptOn, msgOn, msgSeverity, now());
}

}  // namespace

// Passes false for rejectFastPath, so a repeat of a pending value still has its delay selected and
// may be moved earlier.
void Ieee_vital_timing::G8f(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
                            Tarn__s2* outDriver, char* glitchData, const char* outSignalName,
                            const TarnConstraints* nameRange, char outTemp, const char* paths,
                            const TarnConstraints* pathsRange, long long defaultDelay,
                            char mode, char xOn, char msgOn, char msgSeverity,
                            char negPreemptOn, char ignoreDefaultDelay) {
    static Tarn__s4 propdelay("propdelay", TarnStandardPkg::Time, nullptr, true);
    auto select = [&](char last) {
        return Ffx(outTemp, last, outSignalName, nameRange, paths, pathsRange, defaultDelay,
                   ignoreDefaultDelay);
    };
    pathDelay(this, propdelay,
              {process, outSignal, outIndex, outOffset, outDriver, glitchData, outSignalName,
               nameRange},
              outTemp, select, mode, xOn, msgOn, msgSeverity, negPreemptOn, false);
}

// The delay is chosen by the inline selectPathDelay01, the same selection as in FgX.
// rejectFastPath comes from the caller and, when set, drops a repeat of the scheduled value even
// while it is pending.
void Ieee_vital_timing::G8L(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
                            Tarn__s2* outDriver, char* glitchData, const char* outSignalName,
                            const TarnConstraints* nameRange, char outTemp, const char* paths,
                            const TarnConstraints* pathsRange, const char* defaultDelay,
                            char mode, char xOn, char msgOn, char msgSeverity,
                            char negPreemptOn, char ignoreDefaultDelay, char rejectFastPath) {
    static Tarn__s4 propdelay("propdelay", TarnStandardPkg::Time, nullptr, true);
    auto select = [&](char last) {
        return selectPathDelay01(outTemp, last, paths, pathsRange, defaultDelay,
                                 ignoreDefaultDelay);
    };
    pathDelay(this, propdelay,
              {process, outSignal, outIndex, outOffset, outDriver, glitchData, outSignalName,
               nameRange},
              outTemp, select, mode, xOn, msgOn, msgSeverity, negPreemptOn, rejectFastPath);
}

// With one path the selection keeps its delay, held at TIME'HIGH, else the default delay
// once the input is older than it, else the delay less the input's age; VitalGlitch's
// mode and flags are constants.
long long Ieee_vital_timing::G8LOnePathRow(Tarn__s7* process, Tarn__s2* outDriver, int width,
                                           Tarn__s4* glitchData, const char* names,
                                           int nameStride, const TarnConstraints* nameRanges,
                                           const char* outTemps, const Tarn__s1* clock,
                                           const char* pathDelays, char xOn, char msgOn,
                                           char msgSeverity) {
    const long long t = now();
    // until is the return value: t if every bit took the early return, otherwise the latest
    // SchedTime among the bits handled, or kTimeHigh if one of them did not get its value
    // scheduled.
    long long until = t, age = 0;
    bool clockRead = false;
    for (int i = 0; i < width; ++i) {
        // glitchData, names and nameRanges run with i, while outTemps, pathDelays and the driver
        // run the other way. With width 8, record 0 belongs to position 7.
        const int pos = width - 1 - i;
        char* gd = glitchData[i].value;
        const char v = outTemps[pos];
        if (rd64(gd + GD_SchedTime) <= t && gd[GD_SchedValue] == v) continue;  // early return
        // The clock's age is read at most once, and not at all if no bit changed. One reading
        // serves the whole row, as all bits share the clock as their input.
        if (!clockRead) {
            age = clock->getLastEvent();
            clockRead = true;
        }
        const char last = gd[GD_LastValue];
        // Each position has its own rise/fall pair of 16 bytes.
        long long d = calcDelay01(v, last, pathDelays + 16 * pos);
        // Same rule as selectPathDelay with a single path and ignoreDefaultDelay off, with
        // vitalzerodelay01 as the default. A delay of 5 at age 2 leaves 3, at age 7 it gives the
        // default, and kTimeHigh stays as it is.
        if (d != kTimeHigh)
            d = age > d ? calcDelay01(v, last, vitalzerodelay01.value) : d - age;
        gd[GD_LastValue] = v;
        glitchOut(this, process, pos, outDriver, gd, names + static_cast<long>(i) * nameStride,
                  nameRanges + i, v, d, OnEvent, xOn, 0, msgOn, msgSeverity, t);
        const long long s = rd64(gd + GD_SchedTime);
        // Negative preemption is off here, so the record can lack v only if glitchOut left on a
        // negative delay. kTimeHigh then lasts for the rest of the row, because until is otherwise
        // only raised.
        if (gd[GD_SchedValue] != v) until = kTimeHigh;
        else if (s > until) until = s;
    }
    return until;
}

// The output map is accepted and not applied: the value scheduled is OutTemp.
void Ieee_vital_timing::G9j(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
                            Tarn__s2* outDriver, char* glitchData, const char* outSignalName,
                            const TarnConstraints* nameRange, char outTemp, const char* paths,
                            const TarnConstraints* pathsRange, const char* defaultDelay,
                            char mode, char xOn, char msgOn, char msgSeverity, const char*,
                            char negPreemptOn, char ignoreDefaultDelay, char rejectFastPath) {
    // Same course as G8f and G8L, with Fin as the selection, so paths holds 64-byte records and
    // defaultDelay six elements.
    static Tarn__s4 propdelay("propdelay", TarnStandardPkg::Time, nullptr, true);
    auto select = [&](char last) {
        return Fin(outTemp, last, outSignalName, nameRange, paths, pathsRange, defaultDelay,
                   ignoreDefaultDelay);
    };
    pathDelay(this, propdelay,
              {process, outSignal, outIndex, outOffset, outDriver, glitchData, outSignalName,
               nameRange},
              outTemp, select, mode, xOn, msgOn, msgSeverity, negPreemptOn, rejectFastPath);
}

// Wire delay with one value for all transitions. The transport form keeps pulses shorter than
// twire, which the inertial form would swallow.
void Ieee_vital_timing::G9u(Tarn__s7*, Tarn__s1*, int outIndex, int, Tarn__s2* outDriver,
                            Tarn__s1* inSig, int, int inOffset, long long twire) {
    assign(outDriver, outIndex, inSig->value[inOffset], twire, false);
}

void Ieee_vital_timing::G9D(Tarn__s7*, Tarn__s1*, int outIndex, int, Tarn__s2* outDriver,
                            Tarn__s1* inSig, int, int inOffset, const char* twire) {
    static Tarn__s4 delay("delay", TarnStandardPkg::Time, nullptr, true);
    wr64(delay.value, -kTimeHigh);
    char v = inSig->value[inOffset];
    // The old value comes from the signal's __f3() buffer at the same offset as the new one, and
    // the two together decide between the rise and fall delay.
    wr64(delay.value, G7y(v, inSig->__f3()[inOffset], twire));
    assign(outDriver, outIndex, v, rd64(delay.value), false);
}

// Like G9D, but twire points to six elements, so transitions to and from 'Z' have delays of their
// own through G7I.
void Ieee_vital_timing::G9M(Tarn__s7*, Tarn__s1*, int outIndex, int, Tarn__s2* outDriver,
                            Tarn__s1* inSig, int, int inOffset, const char* twire) {
    static Tarn__s4 delay("delay", TarnStandardPkg::Time, nullptr, true);
    wr64(delay.value, -kTimeHigh);
    char v = inSig->value[inOffset];
    wr64(delay.value, G7I(v, inSig->__f3()[inOffset], twire));
    assign(outDriver, outIndex, v, rd64(delay.value), false);
}

// Signal delay: the same transport assignment as in G9u, with dly used as given and no choice by
// transition.
void Ieee_vital_timing::G9W(Tarn__s7*, Tarn__s1*, int outIndex, int, Tarn__s2* outDriver,
                            Tarn__s1* inSig, int, int inOffset, long long dly) {
    assign(outDriver, outIndex, inSig->value[inOffset], dly, false);
}
