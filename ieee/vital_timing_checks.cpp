// VITAL_Timing: timing-data initialisation, the setup/hold decision, violation messages,
// and the setup/hold (scalar and vector) and recovery/removal checks.
#include <cstring>
#include <new>

#include "ieee/std_logic_1164.h"
#include "ieee/vital_timing.h"
#include "ieee/vital_timing/history.h"
#include "ieee/vital_timing/internal.h"
#include "std/textio.h"

using namespace vital;

namespace {

// The order is fixed by use: FwQ indexes its kKind texts with these values, and FAd writes just
// the first two, which GcK then turns into the last two.
enum Check : char { SetupCheck = 0, HoldCheck, RecoveryCheck, RemovalCheck };


// Timing data is a raw byte record, so an access variable inside it is reached by offset. The
// offset must be one of the four at which G4q constructs a TarnAccessVar.
TarnAccessVar& accessAt(char* td, int offset) {
    return *std::launder(reinterpret_cast<TarnAccessVar*>(td + offset));
}

}  // namespace

// Builds the starting record for the timing data of one check. TD_NotFirstFlag at 0 makes the
// first check that uses the record seed its last values from the signals, so the kX placeholders
// are not compared with them. The four access variables belong to the vector check GbS, which
// allocates their arrays on its first call; the scalar checks leave them alone.
char* Ieee_vital_timing::G4q() {
    int n = VitalTimingDataType.size();
    char* buf = TarnMemPool::getTransientMemory(n);
    std::memset(buf, 0, static_cast<std::size_t>(n));
    buf[TD_NotFirstFlag] = 0;
    buf[TD_RefLast] = kX;
    wr64(buf + TD_RefTime, 0);
    buf[TD_HoldEn] = 0;
    buf[TD_TestLast] = kX;
    wr64(buf + TD_TestTime, 0);
    buf[TD_SetupEn] = 0;
    new (buf + TD_TestLastA) TarnAccessVar("", &VitalLogicArrayPT);
    new (buf + TD_TestTimeA) TarnAccessVar("", &VitalTimeArrayPT);
    new (buf + TD_HoldEnA) TarnAccessVar("", &VitalBoolArrayPT);
    new (buf + TD_SetupEnA) TarnAccessVar("", &VitalBoolArrayPT);
    // The record is handed over as a plain byte copy, access variables included. No destructor
    // runs for the ones built in buf.
    char* result = TarnMemPool::getTransientMemory(n);
    std::memcpy(result, buf, static_cast<std::size_t>(n));
    return result;
}

// Turns the result of FAd into one report: header, kind of check, level, signal names, then
// expected, observed and detection time. It relies on FAd having run with msgOn set, since only
// then are the detection time written and the other figures converted to times before the internal
// delays.
void Ieee_vital_timing::FwQ(Tarn__s7* process, const char* testSignalName,
                            const TarnConstraints* testNameRange, const char* refSignalName,
                            const TarnConstraints* refNameRange, const char* headerMsg,
                            const TarnConstraints* headerRange, const char* checkInfo,
                            char msgSeverity) {
    if (!checkInfo[CI_Violation]) return;
    // Indexed by CI_CheckKind. The first four entries follow the order of Check; kinds 4 and 5
    // have no name in that enum, and any higher kind prints nothing.
    static const char* const kKind[6] = {" SETUP ",       " HOLD ",        " RECOVERY ",
                                         " REMOVAL ",     " PULSE WIDTH ", " PERIOD "};
    LineMessage m(process);
    m.put(headerMsg, headerRange);
    int kind = static_cast<unsigned char>(checkInfo[CI_CheckKind]);
    m.lit(kind < 6 ? kKind[kind] : "");
    int state = static_cast<unsigned char>(checkInfo[CI_State]);
    // The level must be 'X', '0' or '1'. hilostr holds a four-character word for each, so '1' (3)
    // starts at (3 - 1) * 4 = 8. The test below repeats the bounds, so a level out of range adds
    // no word even if this check returns.
    TarnBaseArrayType::checkRangeOfIndexOp(kX, 3, Tarn::to, state);
    TarnConstraints word(1, 4, Tarn::to);
    if (state >= kX && state <= 3)
        m.put(hilostr.value + (state - kX) * 4, &word);
    m.lit(" VIOLATION ON ").put(testSignalName, testNameRange);
    // A check without a reference passes a null or empty range, and the clause is left out.
    if (refNameRange && refNameRange->length() > 0)
        m.lit(" WITH RESPECT TO ").put(refSignalName, refNameRange);
    TarnConstraints eolRange;
    // A semicolon and a line feed (character 10), which put the figures on a second line of the
    // report.
    char* eol = TarnBaseArrayType::conCat(nullptr, &eolRange, TarnStandardPkg::String, 'c',
                                          static_cast<int>(';'), 'c', 10, 'e');
    m.put(eol, &eolRange);
    m.lit("  Expected := ").time(rd64(checkInfo + CI_ExpTime));
    m.lit("; Observed := ").time(rd64(checkInfo + CI_ObsTime));
    m.lit("; At : ").time(rd64(checkInfo + CI_DetTime));
    m.report(msgSeverity);
}

// Decides one check from the history its caller has just updated. A reference edge is judged
// against the setup limits and a test event against the hold limits; with neither, the violation
// flag is cleared. setupEn and holdEn are references into the caller's timing data, so what is
// cleared here lasts until a later edge or event arms it again. The second half only rewrites the
// figures for a message and never changes the violation flag.
void Ieee_vital_timing::FAd(Tarn__s7*, char testSignal, char, long long testDelay,
                            long long refDelay, long long setupHigh, long long setupLow,
                            long long holdHigh, long long holdLow, long long refTime,
                            char refEdge, long long testTime, char testEvent, char& setupEn,
                            char& holdEn, char* checkInfo, char msgOn) {
    // Static, so built once and shared by all calls; no value is carried over from one call to the
    // next.
    static Tarn__s4 actualobstime("actualobstime", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 bias("bias", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 bc("bc", TarnStandardPkg::Time, nullptr, true);
    char* ci = checkInfo;
    // Too short an interval is a violation, except when the two changes coincide and the opposite
    // limit is 0. With setupLow 5 ns, holdHigh 0 and both signals changing together, obs is 0 and
    // equals limit, so there is none: the change counts as coming just after the edge, which a
    // zero hold allows. With holdHigh 1 ns the same case is a violation.
    auto decide = [&](long long obs, long long exp, long long limit) {
        wr64(ci + CI_ObsTime, obs);
        wr64(ci + CI_ExpTime, exp);
        wr64(bc.value, limit);
        ci[CI_Violation] = (obs < exp) && !(obs == limit && limit == 0);
    };
    // The edge is tested first, so a test event at the same time goes through the setup branch
    // alone. The callers set refTime to NOW at an edge and testTime is never later, so obs is at
    // least 0 here and a zero or negative setup limit cannot be violated.
    if (refEdge) {
        if (!setupEn) {
            ci[CI_Violation] = 0;
        } else {
            // Setup concerns the value the test signal has now. A '0' takes setupLow, and its
            // opposite limit is holdHigh, the hold of the '1' that went before; an 'X' takes both
            // levels into account through F83.
            char state = toX01(testSignal);
            ci[CI_State] = state;
            long long obs = diff(refTime, testTime);
            if (state == k0)
                decide(obs, setupLow, holdHigh);
            else if (state == kX)
                decide(obs, F83(setupHigh, setupLow), F83(holdHigh, holdLow));
            else
                decide(obs, setupHigh, holdLow);
            // The kind follows the limit: a zero limit on this side labels the result as the
            // opposite check. The hold branch does the same in reverse.
            ci[CI_CheckKind] = rd64(ci + CI_ExpTime) == 0 ? HoldCheck : SetupCheck;
            // Each arming of setup serves one reference edge. Further edges with an unchanged test
            // signal are not checked until a test event sets the flag again.
            setupEn = 0;
        }
    } else if (testEvent) {
        // Hold is armed by a reference edge, so test events before the first such edge are not
        // judged.
        if (!holdEn) {
            ci[CI_Violation] = 0;
        } else {
            // Hold concerns the value that has just ended, so the levels are crossed: a change to
            // '0' ends a '1', is judged by holdHigh and is recorded as level '1' (3).
            char level = toX01(testSignal);
            long long obs = diff(testTime, refTime);
            if (level == k0) {
                ci[CI_State] = 3;
                decide(obs, holdHigh, setupLow);
            } else if (level == kX) {
                ci[CI_State] = kX;
                decide(obs, F83(holdHigh, holdLow), F83(setupHigh, setupLow));
            } else {
                ci[CI_State] = k0;
                decide(obs, holdLow, setupHigh);
            }
            ci[CI_CheckKind] = rd64(ci + CI_ExpTime) == 0 ? SetupCheck : HoldCheck;
            // After a violation hold is disarmed, so one reference edge gives at most one hold
            // violation; after a pass it stays armed for the next test event.
            holdEn = TarnBitType::Not(ci[CI_Violation]);
        }
    } else {
        ci[CI_Violation] = 0;
    }

    // Without a message the violation flag is all the caller needs, so the figures stay as the
    // decision left them and CI_DetTime is not written.
    if (!(msgOn && ci[CI_Violation])) return;
    // Figures as seen before the internal delays.
    wr64(actualobstime.value, diff(diff(testTime, testDelay), diff(refTime, refDelay)));
    // Subtracting the delays can reverse the order of the two changes. With testTime 10, refTime
    // 12, testDelay 0 and refDelay 3 the decision saw the test 2 before the edge, but the actual
    // interval is 10 - 9 = +1, after it. The bias is 0 - 3 = -3 and moves the limit to the same
    // undelayed scale.
    wr64(bias.value, diff(testDelay, refDelay));
    long long actual = rd64(actualobstime.value);
    char state = ci[CI_State];
    // A negative interval means the test changed before the reference, so it is reported as a
    // setup check detected at the reference edge; zero or more is reported as a hold check
    // detected at the test change.
    if (actual < 0) {
        if (ci[CI_CheckKind] == HoldCheck) {
            ci[CI_CheckKind] = SetupCheck;
            wr64(ci + CI_ExpTime, state == k0   ? setupLow
                                  : state == kX ? F83(setupHigh, setupLow)
                                                : setupHigh);
        }
        // Reported as a positive length. The sums and differences here are held inside TIME's
        // range by later and diff.
        wr64(ci + CI_ObsTime, -actual);
        wr64(ci + CI_ExpTime, later(rd64(ci + CI_ExpTime), rd64(bias.value)));
        wr64(ci + CI_DetTime, diff(refTime, refDelay));
    } else {
        if (ci[CI_CheckKind] == SetupCheck) {
            // The level changes with the kind: setup recorded the new value, hold needs the one
            // before it, so '0' becomes '1' with holdHigh and '1' becomes '0' with holdLow. In the
            // example above a holdHigh of 1 gives an expected time of 1 - (-3) = 4 against an
            // observed 1.
            ci[CI_CheckKind] = HoldCheck;
            if (state == k0) {
                wr64(ci + CI_ExpTime, holdHigh);
                ci[CI_State] = 3;
            } else if (state == kX) {
                wr64(ci + CI_ExpTime, F83(holdHigh, holdLow));
            } else {
                wr64(ci + CI_ExpTime, holdLow);
                ci[CI_State] = k0;
            }
        }
        wr64(ci + CI_ObsTime, actual);
        wr64(ci + CI_ExpTime, diff(rd64(ci + CI_ExpTime), rd64(bias.value)));
        wr64(ci + CI_DetTime, diff(testTime, testDelay));
    }
}

namespace {

// Locals of one scalar check.
struct ScalarLocals {
    // GaV and GcK each keep one static instance, shared by all their calls. The edge, event and
    // delay values are rewritten by scalarHistory on every call, so they hold for one call only;
    // lasting state belongs in the timing data.
    Tarn__s4 checkinfo, refedge, testevent, testdly, refdly;
    explicit ScalarLocals(Ieee_vital_timing* p)
        : checkinfo("checkinfo", &p->CheckInfoType, nullptr, true),
          refedge("refedge", TarnStandardPkg::Boolean, nullptr, true),
          testevent("testevent", TarnStandardPkg::Boolean, nullptr, true),
          testdly("testdly", TarnStandardPkg::Time, nullptr, true),
          refdly("refdly", TarnStandardPkg::Time, nullptr, true) {}
};


// Steps 1 to 5 of the scalar setup/hold and recovery/removal checks: the history.
// Returns CheckEnabled.
[[gnu::always_inline]] inline bool scalarHistory(Ieee_vital_timing* p, ScalarLocals& lo, char* td,
                                                 char test, char ref, long long testDelay,
                                                 long long refDelay, char checkEnabled,
                                                 char refTransition, char enSetupOnTest,
                                                 char enSetupOnRef, char enHoldOnRef,
                                                 char enHoldOnTest) {
    using V = Ieee_vital_timing;
    // checkinfo is read only by an enabled check, so a disabled one leaves it as it is;
    // its record type fixes its size, so it is retyped only when the type differs.
    if (!tarn::kShortcuts || checkEnabled) {
        if (lo.checkinfo.type() != &p->CheckInfoType) lo.checkinfo.resetType(&p->CheckInfoType);
        lo.checkinfo.reset();
    }
    wr64(lo.testdly.value, testDelay > 0 ? testDelay : 0);  // maximum of 0 and the delay
    wr64(lo.refdly.value, refDelay > 0 ? refDelay : 0);
    // Seeding the last values keeps the starting 'X' of the record from being taken for a previous
    // signal value.
    if (!td[V::TD_NotFirstFlag]) {
        td[V::TD_TestLast] = toX01(test);
        td[V::TD_RefLast] = toX01(ref);
        td[V::TD_NotFirstFlag] = 1;
    }
    char refNow = toX01(ref);
    // The match needs the last value from the previous call, so TD_RefLast is updated after it.
    // The same order holds for the test signal below.
    lo.refedge.value[0] = edgeMatch(p->edgesymbolmatch.value, td[V::TD_RefLast], refNow, refTransition);
    td[V::TD_RefLast] = refNow;
    if (lo.refedge.value[0]) {
        wr64(td + V::TD_RefTime, now());
        // An edge can keep or drop a pending setup but not arm one, while hold is armed afresh.
        td[V::TD_SetupEn] = td[V::TD_SetupEn] && enSetupOnRef;
        td[V::TD_HoldEn] = enHoldOnRef ? 1 : 0;
    }
    // The test is compared with 'Z' kept apart, so '1' to 'Z' is an event although FAd sees that
    // level as 'X'. A change of strength alone, such as 'H' to '1', is none.
    char testNow = toX01Z(test);
    lo.testevent.value[0] = td[V::TD_TestLast] != testNow;
    td[V::TD_TestLast] = testNow;
    if (lo.testevent.value[0]) {
        wr64(td + V::TD_TestTime, now());
        // This step runs after the edge step and so has the last word when both happen together:
        // setup ends as enSetupOnTest, and hold as enHoldOnRef and enHoldOnTest combined.
        td[V::TD_SetupEn] = enSetupOnTest ? 1 : 0;
        td[V::TD_HoldEn] = td[V::TD_HoldEn] && enHoldOnTest;
    }
    return checkEnabled != 0;
}

}  // namespace

// The scalar setup/hold check. The history is updated before checkEnabled is looked at, so a check
// that is switched on later finds current times and last values.
void Ieee_vital_timing::GaV(Tarn__s7* process, char& violation, char* timingData,
                            Tarn__s1* testSignal, int, int testOffset,
                            const char* testSignalName, const TarnConstraints* testNameRange,
                            long long testDelay, Tarn__s1* refSignal, int, int refOffset,
                            const char* refSignalName, const TarnConstraints* refNameRange,
                            long long refDelay, long long setupHigh, long long setupLow,
                            long long holdHigh, long long holdLow, char checkEnabled,
                            char refTransition, const char* headerMsg,
                            const TarnConstraints* headerRange, char xOn, char msgOn,
                            char msgSeverity, char enableSetupOnTest, char enableSetupOnRef,
                            char enableHoldOnRef, char enableHoldOnTest) {
    static ScalarLocals lo(this);
    char* td = timingData;
    char test = testSignal->value[testOffset], ref = refSignal->value[refOffset];
    bool enabled = scalarHistory(this, lo, td, test, ref, testDelay, refDelay, checkEnabled,
                                 refTransition, enableSetupOnTest, enableSetupOnRef,
                                 enableHoldOnRef, enableHoldOnTest);
    violation = k0;
    if (!enabled) return;
    // The two enable flags are passed as references into td, so FAd disarms them in the lasting
    // history. A disabled check skips this and leaves them armed.
    FAd(process, test, ref, rd64(lo.testdly.value), rd64(lo.refdly.value), setupHigh, setupLow,
        holdHigh, holdLow, rd64(td + TD_RefTime), lo.refedge.value[0], rd64(td + TD_TestTime),
        lo.testevent.value[0], td[TD_SetupEn], td[TD_HoldEn], lo.checkinfo.value, msgOn);
    if (lo.checkinfo.value[CI_Violation]) {
        if (msgOn)
            FwQ(process, testSignalName, testNameRange, refSignalName, refNameRange, headerMsg,
                headerRange, lo.checkinfo.value, msgSeverity);
        // xOn and msgOn act independently: a violation can be reported while the output stays '0',
        // or set the output to 'X' in silence.
        if (xOn) violation = kX;
    }
}

// Recovery and removal are run as a setup/hold check in which only one level has limits, using the
// same history and decision as GaV; the kind is renamed afterwards.
void Ieee_vital_timing::GcK(Tarn__s7* process, char& violation, char* timingData,
                            Tarn__s1* testSignal, int, int testOffset,
                            const char* testSignalName, const TarnConstraints* testNameRange,
                            long long testDelay, Tarn__s1* refSignal, int, int refOffset,
                            const char* refSignalName, const TarnConstraints* refNameRange,
                            long long refDelay, long long recovery, long long removal,
                            char activeLow, char checkEnabled, char refTransition,
                            const char* headerMsg, const TarnConstraints* headerRange, char xOn,
                            char msgOn, char msgSeverity, char enableRecOnTest,
                            char enableRecOnRef, char enableRemOnRef, char enableRemOnTest) {
    static ScalarLocals lo(this);
    char* td = timingData;
    char test = testSignal->value[testOffset], ref = refSignal->value[refOffset];
    bool enabled = scalarHistory(this, lo, td, test, ref, testDelay, refDelay, checkEnabled,
                                 refTransition, enableRecOnTest, enableRecOnRef, enableRemOnRef,
                                 enableRemOnTest);
    violation = k0;
    if (!enabled) return;
    // Only the release of the control signal is timed. For an active-low one that is the change to
    // '1': recovery 3 ns and removal 1 ns become setupHigh 3 and holdLow 1, with setupLow and
    // holdHigh 0, so a change to '0' cannot violate either limit.
    long long setupHigh = activeLow ? recovery : 0, setupLow = activeLow ? 0 : recovery;
    long long holdHigh = activeLow ? 0 : removal, holdLow = activeLow ? removal : 0;
    FAd(process, test, ref, rd64(lo.testdly.value), rd64(lo.refdly.value), setupHigh, setupLow,
        holdHigh, holdLow, rd64(td + TD_RefTime), lo.refedge.value[0], rd64(td + TD_TestTime),
        lo.testevent.value[0], td[TD_SetupEn], td[TD_HoldEn], lo.checkinfo.value, msgOn);
    char* ci = lo.checkinfo.value;
    if (ci[CI_Violation]) {
        // Renamed only after FAd has finished, because FAd compares the kind with SetupCheck and
        // HoldCheck while it converts the figures.
        ci[CI_CheckKind] = ci[CI_CheckKind] == SetupCheck ? RecoveryCheck : RemovalCheck;
        if (msgOn)
            FwQ(process, testSignalName, testNameRange, refSignalName, refNameRange, headerMsg,
                headerRange, ci, msgSeverity);
        if (xOn) violation = kX;
    }
}

// Updates the same fields of the timing data as GcK does, so a check may switch between the two
// calls on one record. It takes signal values instead of signals and never reports.
void Ieee_vital_timing::GcKDisabledRise(char& violation, char* td, char test, char ref) {
    disabledRise(this, violation, td, test, ref);
}

// tdAB treats a as the test and b as the reference, tdBA the reverse. They must be separate
// records, since each holds its own last values and flags.
void Ieee_vital_timing::GcKDisabledRisePair(char& violationAB, char* tdAB, char& violationBA,
                                            char* tdBA, char a, char b) {
    disabledRisePair(this, violationAB, tdAB, violationBA, tdBA, a, b);
}

namespace {

// Element i of an array object after the index check against its own range; a null
// array or an index outside it gives cleared scratch bytes (writes to them are lost).
char* elemOf(Tarn__s4* obj, int i, int size) {
    // Eight bytes hold the largest element used here, a time. The buffer is shared and cleared on
    // each failed lookup, so two failed lookups return the same address.
    static char scratch[8];
    if (obj) {
        const TarnConstraints* r = obj->range();
        TarnBaseArrayType::checkRangeOfIndexOp(r->left, r->right, r->dir, i);
        // Position counted from the left bound: for 7 downto 0, index 5 gives (5 - 7) * -1 = 2.
        // The bounds are tested again below, so an index that fails the check above cannot reach
        // outside the array even if that check returns.
        long long pos = static_cast<long long>(i - r->left) * r->dir;
        if (pos >= 0 && pos < r->length() && (pos + 1) * size <= obj->size())
            return obj->value + pos * size;
    }
    std::memset(scratch, 0, sizeof scratch);
    return scratch;
}

}  // namespace

// The vector form of GaV. The reference has one history, while last value, event time and both
// enable flags are kept per element in arrays reached through the timing data. All elements are
// updated first, then each is judged by FAd, and they share one violation output.
void Ieee_vital_timing::GbS(Tarn__s7* process, char& violation, char* timingData,
                            Tarn__s1* testSignal, int, int testOffset,
                            const TarnConstraints* testRange, const char* testSignalName,
                            const TarnConstraints* testNameRange, long long testDelay,
                            Tarn__s1* refSignal, int, int refOffset, const char* refSignalName,
                            const TarnConstraints* refNameRange, long long refDelay,
                            long long setupHigh, long long setupLow, long long holdHigh,
                            long long holdLow, char checkEnabled, char refTransition,
                            const char* headerMsg, const TarnConstraints* headerRange, char xOn,
                            char msgOn, char msgSeverity, char enableSetupOnTest,
                            char enableSetupOnRef, char enableHoldOnRef,
                            char enableHoldOnTest) {
    static Tarn__s4 checkinfo("checkinfo", &CheckInfoType, nullptr, true);
    static Tarn__s4 refedge("refedge", TarnStandardPkg::Boolean, nullptr, true);
    // Starts with an empty range; every call gives it the range of the caller's vector and clears
    // it.
    static Tarn__s4 testevent("testevent", &VitalBoolArrayT, MKConstr(0, -1, Tarn::to), nullptr,
                              true);
    static Tarn__s4 testdly("testdly", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 refdly("refdly", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 changedallatonce("changedallatonce", TarnStandardPkg::Boolean, nullptr, true);
    Std_textio* io = StdTextio;
    TarnAccessVar strptr1("strptr1", &io->LINE);
    char* td = timingData;
    const int left = testRange->left, dir = testRange->dir, len = testRange->length();
    const char* test = testSignal->value + testOffset;
    char ref = refSignal->value[refOffset];
    // Turns a position from the left into an index of the test signal's range, whichever way that
    // range runs.
    auto index = [&](int k) { return left + k * dir; };

    checkinfo.resetType(&CheckInfoType);
    checkinfo.reset();
    wr64(testdly.value, F83(0, testDelay));
    wr64(refdly.value, F83(0, refDelay));
    testevent.resetType(&VitalBoolArrayT);
    testevent.resetConstr(testRange->left, testRange->right, testRange->dir);
    if (testevent.size() > 0)
        std::memset(testevent.value, 0, static_cast<std::size_t>(testevent.size()));
    changedallatonce.value[0] = 1;

    TarnAccessVar& testLastA = accessAt(td, TD_TestLastA);
    TarnAccessVar& testTimeA = accessAt(td, TD_TestTimeA);
    TarnAccessVar& holdEnA = accessAt(td, TD_HoldEnA);
    TarnAccessVar& setupEnA = accessAt(td, TD_SetupEnA);

    // First call: per-element history of the test signal's range.
    if (!td[TD_NotFirstFlag]) {
        // The arrays take the range of the first call and are looked up by index afterwards, so a
        // record must stay with vectors of that range. They are owned through the access variables
        // and are not freed here, as later calls read them.
        TarnConstraints r(testRange->left, testRange->right, testRange->dir);
        testLastA.setValue(
            new Tarn__s4("", &IeeeStd_logic_1164->std_logic_vector, &r, nullptr, false));
        testTimeA.setValue(new Tarn__s4("", &VitalTimeArrayT, &r, nullptr, false));
        holdEnA.setValue(new Tarn__s4("", &VitalBoolArrayT, &r, nullptr, false));
        setupEnA.setValue(new Tarn__s4("", &VitalBoolArrayT, &r, nullptr, false));
        testLastA.setValuesDefaultValue();
        testTimeA.setValuesDefaultValue();
        holdEnA.setValuesDefaultValue();
        setupEnA.setValuesDefaultValue();
        for (int k = 0; k < len; ++k) *elemOf(testLastA.all(), index(k), 1) = toX01(test[k]);
        td[TD_RefLast] = toX01(ref);
        td[TD_NotFirstFlag] = 1;
    }

    // Reference edge.
    char refNow = toX01(ref);
    refedge.value[0] = edgeMatch(edgesymbolmatch.value, td[TD_RefLast], refNow, refTransition);
    td[TD_RefLast] = refNow;
    if (refedge.value[0]) {
        wr64(td + TD_RefTime, now());
        for (int k = 0; k < len; ++k) {
            char* e = elemOf(setupEnA.all(), index(k), 1);
            *e = *e && enableSetupOnRef;
        }
        // Hold is set to one value for the whole vector, so it is copied in one go; setup depends
        // on each element's old flag and needs the loop above.
        Tarn__s4* h = holdEnA.all();
        if (h && len > 0) {
            char* fill = TarnMemPool::getTransientMemory(len);
            std::memset(fill, enableHoldOnRef ? 1 : 0, static_cast<std::size_t>(len));
            TARNMEMARRAYCPY(h->value, h->length(), fill, len);
        }
    }

    // Test events, element by element.
    for (int k = 0; k < len; ++k) {
        int i = index(k);
        char v = toX01Z(test[k]);
        char* last = elemOf(testLastA.all(), i, 1);
        char* ev = elemOf(&testevent, i, 1);
        *ev = *last != v;
        *last = v;
        if (*ev) {
            wr64(elemOf(testTimeA.all(), i, 8), now());
            *elemOf(setupEnA.all(), i, 1) = enableSetupOnTest ? 1 : 0;
            char* h = elemOf(holdEnA.all(), i, 1);
            *h = *h && enableHoldOnTest;
            // Besides the element's own time, the record keeps the time of the latest event on any
            // element, which the comparison below uses.
            wr64(td + TD_TestTime, now());
        }
    }
    // The vector counts as changed all at once only if every element's last event has this time.
    // If bits 3 to 1 last changed at 10 ns and bit 0 at 12 ns, testTime is 12, bit 3 differs, and
    // messages will name single elements.
    long long testTime = rd64(td + TD_TestTime);
    for (int k = 0; k < len; ++k)
        if (rd64(elemOf(testTimeA.all(), index(k), 8)) != testTime) {
            changedallatonce.value[0] = 0;
            break;
        }

    violation = k0;
    if (checkEnabled) {
        bool allAtOnce = changedallatonce.value[0] != 0;
        Lit dots("(...)"), open("("), close(")");
        for (int k = 0; k < len; ++k) {
            int i = index(k);
            // checkinfo is shared by the elements. That works because each path through FAd sets
            // the violation flag anew, so no result carries over from the element before.
            FAd(process, test[k], ref, rd64(testdly.value), rd64(refdly.value), setupHigh,
                setupLow, holdHigh, holdLow, rd64(td + TD_RefTime), refedge.value[0],
                rd64(elemOf(testTimeA.all(), i, 8)), *elemOf(&testevent, i, 1),
                *elemOf(setupEnA.all(), i, 1), *elemOf(holdEnA.all(), i, 1), checkinfo.value,
                msgOn);
            if (!checkinfo.value[CI_Violation]) continue;
            // When all elements changed together, one message stands for the vector, made at the
            // leftmost element and naming the signal with "(...)" instead of an index.
            if (msgOn && allAtOnce && i == left) {
                TarnConstraints nr;
                char* name = TarnBaseArrayType::conCat(nullptr, &nr, TarnStandardPkg::String, 'a',
                                                       testSignalName, testNameRange, 'a',
                                                       dots.text, &dots.range, 'e');
                FwQ(process, name, &nr, refSignalName, refNameRange, headerMsg, headerRange,
                    checkinfo.value, msgSeverity);
            } else if (msgOn && !allAtOnce) {
                // Writes the index as text, so that element 3 of D is reported as D(3).
                io->Write5(process, strptr1, i, 0, 0);
                Tarn__s4* digits = strptr1.all();
                TarnConstraints nr;
                char* name = TarnBaseArrayType::conCat(
                    nullptr, &nr, TarnStandardPkg::String, 'a', testSignalName, testNameRange,
                    'a', open.text, &open.range, 'a', static_cast<const char*>(digits->value),
                    digits->range(), 'a', close.text, &close.range, 'e');
                FwQ(process, name, &nr, refSignalName, refNameRange, headerMsg, headerRange,
                    checkinfo.value, msgSeverity);
                // Released after each message, so the next index starts on an empty line instead
                // of being appended to this one.
                TarnAccessVar::deallocate(strptr1);
            }
            // One violating element is enough to set the single output to 'X'; elements that pass
            // later do not set it back.
            if (xOn) violation = kX;
        }
    }
    TarnAccessVar::deallocate(strptr1);
}
