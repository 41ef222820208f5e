// VITAL_Primitives: minimum and maximum, glitch times, error messages, glitch reports
// and output scheduling with glitch detection on events.
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"
#include "std/textio.h"

using namespace vital_prim;

namespace {

// Supplies shared services: minimum and maximum, error messages, and output scheduling with glitch
// detection. The three error entry points differ in the extra information they attach and meet in
// vitalError, which gets its text from FnP. FsY schedules one output and FvQ an array; both deal
// with negative delays themselves and leave the rest to glitchOnEvent. That function compares the
// new event with the one recorded in the glitch data, updates the record and assigns the driver,
// so the record must persist between calls.
const Lit kGlitchOnEvent("VitalGlitchOnEvent");

// VitalError: the message of ErrorId, reported at its severity.
void vitalError(Ieee_vital_primitives* pkg, const char* routine,
                const TarnConstraints* routineRange, char errorId, int kind, const char* info,
                const TarnConstraints* infoRange, char ch) {
    TarnConstraints msgRange;
    char* msg = pkg->FnP(&msgRange, errorId);
    unsigned id = static_cast<unsigned char>(errorId);
    int severity = TARN_ERROR;
    // The severity table is indexed only for the nine known codes, 0 to 8; other codes keep
    // TARN_ERROR and get the unknown-message text from FnP.
    if (id <= 8) severity = pkg->vitalerrorseverity.value[id];
    reportError(routine, routineRange, msg, &msgRange, kind, info, infoRange, ch, severity);
}

}  // namespace

int Ieee_vital_primitives::Fjq(int a, int b) { return a < b ? a : b; }
long long Ieee_vital_primitives::FjF(long long a, long long b) { return a < b ? a : b; }
int Ieee_vital_primitives::FjW(int a, int b) { return a > b ? a : b; }
long long Ieee_vital_primitives::Fkb(long long a, long long b) { return a > b ? a : b; }

// Gives the earlier of two times that are not yet past, and 0 if both are past. At time 10, the
// pair 15 and 12 gives 12, 5 and 12 gives 12, and 5 and 7 gives 0. A time equal to now still
// counts as not past.
long long Ieee_vital_primitives::Fkt(long long time1, long long time2) {
    bool in1 = time1 >= now(), in2 = time2 >= now();
    if (in1 && in2) return FjF(time1, time2);
    if (in1) return time1;
    if (in2) return time2;
    return 0;
}

char* Ieee_vital_primitives::FnP(TarnConstraints* resultRange, char errorId) {
    // The position in this list is the error code, so its order must agree with the codes and with
    // vitalerrorseverity.
    TarnStringVar* const messages[9] = {&msgnegdel,    &msginpsym,    &msgoutsym,
                                        &msgstasym,    &msgvctlng,    &msgtabwidsml,
                                        &msgtabwidlrg, &msgtabressml, &msgtabreslrg};
    unsigned id = static_cast<unsigned char>(errorId);
    TarnStringVar* m = id <= 8 ? messages[id] : &msgunknown;
    int n = m->length();
    // The text is handed out as a transient copy with range 1 to n, so the caller does not hold a
    // pointer into the message variable.
    char* text = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(text, m->value, static_cast<std::size_t>(n));
    resultRange->setConstraints(1, n, Tarn::to);
    return text;
}

void Ieee_vital_primitives::FpG(Tarn__s7*, const char* routine,
                                const TarnConstraints* routineRange, char errorId) {
    vitalError(this, routine, routineRange, errorId, 0, nullptr, nullptr, 0);
}

void Ieee_vital_primitives::FpZ(Tarn__s7*, const char* routine,
                                const TarnConstraints* routineRange, char errorId,
                                const char* info, const TarnConstraints* infoRange) {
    vitalError(this, routine, routineRange, errorId, 1, info, infoRange, 0);
}

void Ieee_vital_primitives::Fqi(Tarn__s7*, const char* routine,
                                const TarnConstraints* routineRange, char errorId, char info) {
    vitalError(this, routine, routineRange, errorId, 2, nullptr, nullptr, info);
}

void Ieee_vital_primitives::FqR(Tarn__s7* process, const char* glitchRoutine,
                                const TarnConstraints* routineRange, const char* outSignalName,
                                const TarnConstraints* nameRange, long long preemptedTime,
                                char preemptedValue, long long newTime, char newValue, int index,
                                char isArraySignal, char msgSeverity) {
    reportGlitch(process, logiccvttable.value, glitchRoutine, routineRange, outSignalName,
                 nameRange, preemptedTime, preemptedValue, newTime, newValue, index,
                 isArraySignal, msgSeverity, false);
}

// Steps 3 to 6 of VitalGlitchOnEvent for one output element at driver position pos;
// the negative-delay case has been handled by the caller.
static void glitchOnEvent(Ieee_vital_primitives* pkg, Tarn__s7* process, Tarn__s2* drv, int pos,
                          const char* name, const TarnConstraints* nameRange, char* gd,
                          char newValue, long long newDelay, char glitchMode,
                          long long glitchDelay, char msgSeverity, int index, bool isArray,
                          Tarn__s4& noglitchdet, Tarn__s4& oldglitch, Tarn__s4& dly,
                          Tarn__s4* gldly) {
    using P = Ieee_vital_primitives;
    // The record holds the value last scheduled and its time, plus the time at which a glitch
    // begins. The branches below compare both times with now to tell whether the output has
    // settled, is already glitching or still has its change ahead.
    char* schedValue = gd + P::GL_SchedValue;
    // The earlier event has matured, so its value is the current one. With glitchDelay at or below
    // zero, an unchanged value needs no action and a changed one cannot collide with anything
    // pending.
    if (rd64(gd + P::GL_SchedTime) <= now()) {
        gd[P::GL_CurrentValue] = *schedValue;
        if (glitchDelay <= 0) {
            if (newValue == *schedValue) return;
            noglitchdet.value[0] = 1;
        }
    } else if (rd64(gd + P::GL_GlitchTime) <= now()) {
        // The glitch has begun but the scheduled value has not arrived, so the output counts as
        // 'X' now and needs no second glitch.
        gd[P::GL_CurrentValue] = kX;
        oldglitch.value[0] = 1;
        // A repeated value must not arrive later than already planned. At time 10, with the value
        // due at 15 and a new delay of 8, the delay becomes min(5, 8) = 5.
        if (*schedValue == newValue)
            wr64(dly.value, pkg->FjF(diff(rd64(gd + P::GL_SchedTime), now()), newDelay));
    } else if (*schedValue == newValue &&
               rd64(gd + P::GL_SchedTime) == rd64(gd + P::GL_GlitchTime) && glitchDelay <= 0) {
        // Same value, no separate glitch time and no glitch delay: the new event merely confirms
        // the pending one, and the earlier arrival is kept.
        noglitchdet.value[0] = 1;
        wr64(dly.value, pkg->FjF(diff(rd64(gd + P::GL_SchedTime), now()), newDelay));
    }
    long long d = rd64(dly.value);
    // Written after the branches above have used the old time. The old GlitchTime is still intact
    // and is needed below.
    wr64(gd + P::GL_SchedTime, later(now(), d));
    if (oldglitch.value[0]) {
        assign(drv, pos, newValue, d, true);
    } else if (noglitchdet.value[0]) {
        // Equal glitch and scheduled times record that no glitch precedes this event, the
        // condition tested when the next one arrives.
        wr64(gd + P::GL_GlitchTime, later(now(), d));
        assign(drv, pos, newValue, d, true);
    } else {
        // A glitch starts at the earlier of the recorded time and now plus glitchDelay. At time 10
        // with 15 recorded, a glitchDelay of 3 gives 13 and a glitchDelay of 0 gives 10, an
        // immediate 'X'.
        wr64(gd + P::GL_GlitchTime,
             pkg->Fkt(rd64(gd + P::GL_GlitchTime), later(now(), glitchDelay)));
        // The report names the value being pre-empted, so it has to come before schedValue is
        // replaced at the end.
        if (glitchMode == P::MessagePlusX || glitchMode == P::MessageOnly)
            pkg->FqR(process, kGlitchOnEvent.text, &kGlitchOnEvent.range, name, nameRange,
                     rd64(gd + P::GL_GlitchTime), *schedValue, later(now(), d), newValue, index,
                     isArray ? 1 : 0, msgSeverity);
        if (glitchMode == P::MessagePlusX || glitchMode == P::XOnly) {
            long long toGlitch = diff(rd64(gd + P::GL_GlitchTime), now());
            if (gldly) wr64(gldly->value, toGlitch);
            // Two assignments form the glitch: 'X' at the glitch time, then the new value after d.
            // The second passes false as its last argument, unlike the first.
            assign(drv, pos, kX, toGlitch, true);
            assign(drv, pos, newValue, d, false);
        } else {
            assign(drv, pos, newValue, d, true);
        }
    }
    *schedValue = newValue;
}

void Ieee_vital_primitives::FsY(Tarn__s7* process, Tarn__s1*, int outIndex, int,
                                Tarn__s2* outDriver, const char* outSignalName,
                                const TarnConstraints* nameRange, char* glitchData,
                                char newValue, long long newDelay, char glitchMode,
                                long long glitchDelay, char msgSeverity) {
    static Tarn__s4 noglitchdet("noglitchdet", TarnStandardPkg::Boolean, nullptr, true);
    static Tarn__s4 oldglitch("oldglitch", TarnStandardPkg::Boolean, nullptr, true);
    static Tarn__s4 dly("dly", TarnStandardPkg::Time, nullptr, true);
    noglitchdet.value[0] = 0;
    oldglitch.value[0] = 0;
    wr64(dly.value, newDelay);
    // A negative delay schedules nothing and leaves the glitch data untouched; it is reported only
    // if the value differs from the one already scheduled.
    if (newDelay < 0) {
        if (newValue != glitchData[GL_SchedValue])
            FpZ(process, kGlitchOnEvent.text, &kGlitchOnEvent.range, ErrNegDel, outSignalName,
                nameRange);
        return;
    }
    glitchOnEvent(this, process, outDriver, outIndex, outSignalName, nameRange, glitchData,
                  newValue, newDelay, glitchMode, glitchDelay, msgSeverity, 0, false, noglitchdet,
                  oldglitch, dly, nullptr);
}

void Ieee_vital_primitives::FvQ(Tarn__s7* process, Tarn__s1*, int outIndex, int,
                                const TarnConstraints* outRange, Tarn__s2* outDriver,
                                const char* outSignalName, const TarnConstraints* nameRange,
                                char* glitchData, const TarnConstraints* glitchRange,
                                const char* newValue, const TarnConstraints* newValueRange,
                                const char* newDelay, const TarnConstraints* newDelayRange,
                                char glitchMode, const char* glitchDelay,
                                const TarnConstraints* glitchDelayRange, char msgSeverity) {
    static Tarn__s4 index("index", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 direction("direction", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 noglitchdet("noglitchdet", TarnStandardPkg::Boolean, nullptr, true);
    static Tarn__s4 oldglitch("oldglitch", TarnStandardPkg::Boolean, nullptr, true);
    static Tarn__s4 dly("dly", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 gldly("gldly", TarnStandardPkg::Time, nullptr, true);
    int left = outRange->left, dir = outRange->left > outRange->right ? -1 : 1;
    int idx = left;
    std::memcpy(direction.value, &dir, 4);
    noglitchdet.value[0] = 0;
    oldglitch.value[0] = 0;
    wr64(dly.value, -kTimeHigh);
    wr64(gldly.value, -kTimeHigh);
    int n = outRange->length();
    // The arrays are walked together by position, so a single length mismatch rejects the call
    // before a driver or record is touched.
    if (n != glitchRange->length() || n != newValueRange->length() ||
        n != newDelayRange->length() || n != glitchDelayRange->length()) {
        FpZ(process, kGlitchOnEvent.text, &kGlitchOnEvent.range, ErrVctLng, outSignalName,
            nameRange);
        return;
    }
    for (int k = 0; k < n; ++k, idx += dir) {
        std::memcpy(index.value, &idx, 4);
        // The flags are static and shared by the elements. Without this reset, the finding for one
        // element would decide the branch taken for the next.
        noglitchdet.value[0] = 0;
        oldglitch.value[0] = 0;
        // Elements are addressed by position k, not by index: records lie GL_Size bytes apart and
        // delays 8 bytes apart.
        char* gd = glitchData + static_cast<long long>(k) * GL_Size;
        long long nd = rd64(newDelay + 8LL * k);
        wr64(dly.value, nd);
        if (nd < 0) {
            if (newValue[k] != gd[GL_SchedValue])
                FpZ(process, kGlitchOnEvent.text, &kGlitchOnEvent.range, ErrNegDel,
                    outSignalName, nameRange);
            // Only this element is skipped; the remaining ones are still scheduled.
            continue;
        }
        TarnBaseArrayType::checkRangeOfIndexOp(outRange->left, outRange->right, outRange->dir,
                                               idx);
        // Turns the index into a driver position that rises in either direction. For 7 downto 4
        // with outIndex = 10, index 5 gives 10 + (5 - 7) * (-1) = 12.
        int pos = outIndex + (idx - left) * dir;
        glitchOnEvent(this, process, outDriver, pos, outSignalName, nameRange, gd, newValue[k],
                      nd, glitchMode, rd64(glitchDelay + 8LL * k), msgSeverity, idx, true,
                      noglitchdet, oldglitch, dly, &gldly);
    }
}
