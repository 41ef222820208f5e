// VITAL_Timing: Minimum, Maximum, the package's error messages, and the delay of one
// std_ulogic transition taken from each VITAL delay type.
#include <cstring>

#include "ieee/vital_timing.h"
#include "ieee/vital_timing/internal.h"

using namespace vital;

namespace {


// Value classes of a std_ulogic code: '0'/'L', '1'/'H', 'Z', everything else.
enum Cls { C0 = 0, C1 = 1, CZ = 2, CX = 3 };
// Codes 0, 1, 5 and 8, and values outside 0 to 8, end in CX, so an unexpected code is treated as
// unknown and needs no range check by the caller.
Cls cls(char v) {
    switch (v) {
        case 2: case 6: return C0;
        case 3: case 7: return C1;
        case 4: return CZ;
        default: return CX;
    }
}

// Delay01Z element positions.
enum { tr01 = 0, tr10, tr0z, trz1, tr1z, trz0 };

}  // namespace

long long Ieee_vital_timing::F7M(long long t1, long long t2) { return t1 < t2 ? t1 : t2; }

long long Ieee_vital_timing::F83(long long t1, long long t2) { return t1 > t2 ? t1 : t2; }

// The text is copied into transient memory without a terminator, so a caller has to take its
// length from resultRange, which is set to 1 to n.
char* Ieee_vital_timing::F9m(TarnConstraints* resultRange, char errorId) {
    TarnStringVar* m;
    switch (errorId) {
        case 0: m = &msgvctlng; break;
        case 1: m = &msgnopath; break;
        case 2: m = &msgnegpath; break;
        case 3: m = &msgnegdel; break;
        default: m = &msgunknown; break;
    }
    int n = m->size();
    char* text = TarnMemPool::getTransientMemory(n);
    std::memcpy(text, m->value, static_cast<std::size_t>(n));
    resultRange->setConstraints(1, n, Tarn::to);
    return text;
}

namespace {

// VitalError: the message of ErrorId, reported at its severity.
void vitalError(Ieee_vital_timing* pkg, const char* routine, const TarnConstraints* routineRange,
                char errorId, int kind, const char* info, const TarnConstraints* infoRange,
                char infoChar) {
    TarnConstraints msgRange;
    char* msg = pkg->F9m(&msgRange, errorId);
    int id = static_cast<unsigned char>(errorId);
    // errorId was widened through unsigned char, so a negative code becomes a large id. The choice
    // below reads vitalerrorseverity for ids 0 to 3 and gives TARN_ERROR for the rest, in step
    // with the msgunknown default in F9m.
    TarnBaseArrayType::checkRangeOfIndexOp(0, 3, Tarn::to, id);
    int severity = id <= 3 ? static_cast<int>(pkg->vitalerrorseverity.value[id]) : int{TARN_ERROR};
    reportError(routine, routineRange, msg, &msgRange, kind, info, infoRange, infoChar, severity);
}

}  // namespace

void Ieee_vital_timing::F9T(Tarn__s7*, const char* routine, const TarnConstraints* routineRange,
                            char errorId) {
    vitalError(this, routine, routineRange, errorId, 0, nullptr, nullptr, 0);
}

// Kind 1 passes the info text with its range, where F9T passes kind 0 with neither and Faw passes
// kind 2 with a single character.
void Ieee_vital_timing::Fab(Tarn__s7*, const char* routine, const TarnConstraints* routineRange,
                            char errorId, const char* info, const TarnConstraints* infoRange) {
    vitalError(this, routine, routineRange, errorId, 1, info, infoRange, 0);
}

void Ieee_vital_timing::Faw(Tarn__s7*, const char* routine, const TarnConstraints* routineRange,
                            char errorId, char info) {
    vitalError(this, routine, routineRange, errorId, 2, nullptr, nullptr, info);
}

// Spreads one delay over all six transition elements of 8 bytes each, which gives the 48 bytes
// that G7I reads.
char* Ieee_vital_timing::G70(long long delay) {
    char* fill = TarnMemPool::getTransientMemory(48);
    TARNMEMSETINT64(fill, delay, 6);
    COMPAREDIMSIZE(6, 6, 1);
    char* result = TarnMemPool::getTransientMemory(48);
    std::memcpy(result, fill, 48);
    return result;
}

// Expands a rise/fall pair to six elements: transitions that leave '0' or arrive at '1' take rise,
// the others fall. In the order of the tr enum, rise 3 and fall 5 become 3, 5, 3, 3, 5, 5.
char* Ieee_vital_timing::G76(const char* delay) {
    static Tarn__s4 delay01z("delay01z", &VitalDelayType01Z, nullptr, true);
    delay01z.resetType(&VitalDelayType01Z);
    delay01z.setDefaultValue(nullptr);
    long long rise = rd64(delay), fall = rd64(delay + 8);
    char* d = delay01z.value;
    wr64(d + 8 * tr01, rise);
    wr64(d + 8 * tr0z, rise);
    wr64(d + 8 * trz1, rise);
    wr64(d + 8 * tr10, fall);
    wr64(d + 8 * tr1z, fall);
    wr64(d + 8 * trz0, fall);
    // The value is copied out because delay01z is static and the next call overwrites it.
    char* result = TarnMemPool::getTransientMemory(48);
    std::memcpy(result, d, 48);
    return result;
}

char* Ieee_vital_timing::G7c(const char* delay) {
    char* result = TarnMemPool::getTransientMemory(48);
    std::memcpy(result, delay, 48);
    return result;
}

long long Ieee_vital_timing::G7n(char, char, long long delay) { return delay; }

// Two-element form: calcDelay01 chooses between the rise and fall delays. G7I does the same job
// for six elements.
long long Ieee_vital_timing::G7y(char newVal, char oldVal, const char* delay) {
    static Tarn__s4 result("result", TarnStandardPkg::Time, nullptr, true);
    wr64(result.value, -kTimeHigh);
    wr64(result.value, calcDelay01(newVal, oldVal, delay));
    return rd64(result.value);
}

// The class of the old value picks the row and the class of the new value the element. Transitions
// to an unknown take the smaller candidate, so the unknown shows early; transitions from an
// unknown take the larger, so a known value shows late.
long long Ieee_vital_timing::G7I(char newVal, char oldVal, const char* delay) {
    static Tarn__s4 result("result", TarnStandardPkg::Time, nullptr, true);
    wr64(result.value, -kTimeHigh);
    long long r = 0;
    long long d[6];
    for (int i = 0; i < 6; ++i) d[i] = rd64(delay + 8 * i);
    Cls n = cls(newVal);
    switch (cls(oldVal)) {
        case C0:
            // With tr01 = 3 and tr0z = 2, a change from '0' to 'X' takes 2. An unchanged '0' still
            // gets a delay, that of the edge towards '0'.
            r = n == C0 ? d[tr10] : n == C1 ? d[tr01] : n == CZ ? d[tr0z] : F7M(d[tr01], d[tr0z]);
            break;
        case C1:
            r = n == C0 ? d[tr10] : n == C1 ? d[tr01] : n == CZ ? d[tr1z] : F7M(d[tr10], d[tr1z]);
            break;
        case CZ:
            r = n == C0   ? d[trz0]
                : n == C1 ? d[trz1]
                : n == CZ ? F83(d[tr0z], d[tr1z])
                          : F7M(d[trz1], d[trz0]);
            break;
        case CX:
            // The old level could have been the opposite one or 'Z', so the slower way to the new
            // value counts: tr01 = 3 and trz1 = 4 give 4 for 'X' to '1'.
            r = n == C0   ? F83(d[tr10], d[trz0])
                : n == C1 ? F83(d[tr01], d[trz1])
                : n == CZ ? F83(d[tr1z], d[tr0z])
                          : F83(d[tr10], d[tr01]);
            break;
    }
    wr64(result.value, r);
    return rd64(result.value);
}
