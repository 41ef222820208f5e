// IEEE VITAL_Timing: delay types and selection, wire and path delays with glitch
// handling, setup/hold, recovery/removal, period/pulse-width and skew checks.
//
// Calling convention of the subprograms: a procedure takes the calling process first;
// scalar IN arguments by value (enumerations and BOOLEAN one byte, TIME 64-bit), OUT
// scalars by reference, STRINGs and unconstrained arrays as (bytes, range), records and
// constrained arrays as a pointer to their bytes, a signal as (signal, first scalar
// index, byte offset), an OUT or INOUT signal followed by the caller's driver of it.
// Subprogram locals are persistent: these routines are not re-entrant.
#pragma once

#include "engine/tarn.h"

class Ieee_vital_timing : public Tarn__s6 {
public:
    explicit Ieee_vital_timing(const TarnString& name);
    ~Ieee_vital_timing() override;

    // ---- Package declarations ------------------------------------------------------
    TarnEnumType VitalTransitionType;       // tr01 tr10 tr0z trz1 tr1z trz0 tr0x trx1 tr1x trx0 trxz trzx
    TarnPhysicalType VitalDelayType;        // TIME
    TarnArrayType VitalDelayType01Base;
    TarnArrayType VitalDelayType01;         // (tr01, tr10): 16 bytes
    TarnArrayType VitalDelayType01ZBase;
    TarnArrayType VitalDelayType01Z;        // tr01 .. trz0: 48 bytes
    TarnArrayType VitalDelayType01ZXBase;
    TarnArrayType VitalDelayType01ZX;       // tr01 .. trzx: 96 bytes
    TarnArrayType VitalDelayArrayType;
    TarnArrayType VitalDelayArrayType01;
    TarnArrayType VitalDelayArrayType01Z;
    TarnArrayType VitalDelayArrayType01ZX;
    Tarn__s4 vitalzerodelay;
    Tarn__s4 vitalzerodelay01;
    Tarn__s4 vitalzerodelay01z;
    Tarn__s4 vitalzerodelay01zx;
    TarnArrayType std_logic_vector2;        // (1 downto 0)
    TarnArrayType std_logic_vector3;
    TarnArrayType std_logic_vector4;
    TarnArrayType std_logic_vector8;
    TarnArrayType VitalOutputMapTypeBase;
    TarnArrayType VitalOutputMapType;       // 'U' to '-'
    TarnArrayType VitalResultMapTypeBase;
    TarnArrayType VitalResultMapType;       // 'U' to '1'
    TarnArrayType VitalResultZMapTypeBase;
    TarnArrayType VitalResultZMapType;      // 'U' to 'Z'
    Tarn__s4 vitaldefaultoutputmap;
    Tarn__s4 vitaldefaultresultmap;
    Tarn__s4 vitaldefaultresultzmap;
    TarnArrayType VitalTimeArrayT;
    TarnAccessType VitalTimeArrayPT;
    TarnBitVectorType VitalBoolArrayT;
    TarnAccessType VitalBoolArrayPT;
    TarnAccessType VitalLogicArrayPT;
    TarnRecordType VitalTimingDataType;
    TarnRecordType VitalPeriodDataType;
    Tarn__s4 vitalperioddatainit;
    TarnEnumType VitalGlitchKindType;       // onevent ondetect vitalinertial vitaltransport
    TarnRecordType VitalGlitchDataType;
    TarnArrayType VitalGlitchDataArrayType;
    TarnRecordType VitalPathType;
    TarnRecordType VitalPath01Type;
    TarnRecordType VitalPath01ZType;
    TarnArrayType VitalPathArrayType;
    TarnArrayType VitalPathArray01Type;
    TarnArrayType VitalPathArray01ZType;
    TarnEnumType VitalTableSymbolType;      // '/' '\' 'P' ... 'S' (0 to 22)
    TarnEnumType VitalEdgeSymbolType;       // '/' to '*' (0 to 15)
    TarnEnumType VitalSkewExpectedType;     // none s1r s1f s2r s2f
    TarnRecordType VitalSkewDataType;
    Tarn__s4 vitalskewdatainit;

    // ---- Package body declarations -------------------------------------------------
    TarnEnumType CheckType;  // setupcheck holdcheck recoverycheck removalcheck pulsewidcheck periodcheck
    TarnRecordType CheckInfoType;
    TarnArrayType LogicCvtTableTypeBase;
    TarnArrayType LogicCvtTableType;
    TarnArrayType HiLoStrTypeBase;
    TarnArrayType HiLoStrType;
    Tarn__s4 logiccvttable;
    Tarn__s4 hilostr;
    TarnArrayType EdgeSymbolMatchTypeBase;
    TarnArrayType EdgeSymbolMatchType;
    TarnBitVectorType EdgeSymbolMatchTypeSub2;
    TarnArrayType EdgeSymbolMatchTypeSub1;
    Tarn__s4 edgesymbolmatch;
    TarnArrayType EdgeRableBase;
    TarnArrayType EdgeRable;
    TarnBitVectorType EdgeRableSub1;
    Tarn__s4 posedge;
    Tarn__s4 negedge;
    TarnEnumType SkewType;                  // inphase outphase
    Tarn__s4 notrigger;
    TarnEnumType VitalErrorType;            // errvctlng errnopath errnegpath errnegdel
    TarnArrayType VitalErrorSeverityTypeBase;
    TarnArrayType VitalErrorSeverityType;
    Tarn__s4 vitalerrorseverity;
    TarnStringVar msgnopath;
    TarnStringVar msgnegpath;
    TarnStringVar msgnegdel;
    TarnStringVar msgvctlng;
    TarnStringVar msgunknown;

    // ---- Value layouts (byte offsets) ----------------------------------------------
    // VitalTimingDataType. The access fields hold a TarnAccessVar each, which takes its
    // natural alignment (8 on a 64-bit build).
    static constexpr int TD_NotFirstFlag = 0, TD_RefLast = 1, TD_RefTime = 8, TD_HoldEn = 16,
                         TD_TestLast = 17, TD_TestTime = 24, TD_SetupEn = 32;
    static constexpr int TD_AccessAlign = alignof(TarnAccessVar);
    static constexpr int TD_TestLastA = (33 + TD_AccessAlign - 1) / TD_AccessAlign * TD_AccessAlign;
    static constexpr int TD_TestTimeA = TD_TestLastA + static_cast<int>(sizeof(TarnAccessVar));
    static constexpr int TD_HoldEnA = TD_TestTimeA + static_cast<int>(sizeof(TarnAccessVar));
    static constexpr int TD_SetupEnA = TD_HoldEnA + static_cast<int>(sizeof(TarnAccessVar));
    // VitalPeriodDataType (32 bytes).
    static constexpr int PD_Last = 0, PD_Rise = 8, PD_Fall = 16, PD_NotFirstFlag = 24;
    // VitalGlitchDataType (24 bytes).
    static constexpr int GD_SchedTime = 0, GD_GlitchTime = 8, GD_SchedValue = 16,
                         GD_LastValue = 17;
    // VitalPathType (24), VitalPath01Type (32), VitalPath01ZType (64): InputChangeTime at
    // 0, PathDelay at 8, PathCondition after the delay.
    static constexpr int PA_InputChangeTime = 0, PA_PathDelay = 8, PA_Cond = 16,
                         PA01_Cond = 24, PA01Z_Cond = 56;
    // VitalSkewDataType (40 bytes).
    static constexpr int SD_ExpectedType = 0, SD_Signal1Old1 = 8, SD_Signal2Old1 = 16,
                         SD_Signal1Old2 = 24, SD_Signal2Old2 = 32;
    // CheckInfoType (40 bytes).
    static constexpr int CI_Violation = 0, CI_CheckKind = 1, CI_ObsTime = 8, CI_ExpTime = 16,
                         CI_DetTime = 24, CI_State = 32;

    // ---- Delay values, transition delays and error messages ------------------------
    long long F7M(long long t1, long long t2);  // Minimum
    long long F83(long long t1, long long t2);  // Maximum
    // VitalMessage(ErrorId): text in transient memory, range 1 to length.
    char* F9m(TarnConstraints* resultRange, char errorId);
    // VitalError(Routine, ErrorId [, Info]).
    void F9T(Tarn__s7* process, const char* routine, const TarnConstraints* routineRange,
             char errorId);
    void Fab(Tarn__s7* process, const char* routine, const TarnConstraints* routineRange,
             char errorId, const char* info, const TarnConstraints* infoRange);
    void Faw(Tarn__s7* process, const char* routine, const TarnConstraints* routineRange,
             char errorId, char info);
    // VitalExtendToFillDelay: 48 bytes (VitalDelayType01Z) in transient memory.
    char* G70(long long delay);
    char* G76(const char* delay);
    char* G7c(const char* delay);
    // VitalCalcDelay(NewVal, OldVal, Delay).
    long long G7n(char newVal, char oldVal, long long delay);
    long long G7y(char newVal, char oldVal, const char* delay);
    long long G7I(char newVal, char oldVal, const char* delay);

    // ---- Path delay selection, glitch scheduling and wire delay --------------------
    // VitalSelectPathDelay(NewValue, OldValue, OutSignalName, Paths, DefaultDelay,
    // IgnoreDefaultDelay).
    long long Ffx(char newValue, char oldValue, const char* outSignalName,
                  const TarnConstraints* nameRange, const char* paths,
                  const TarnConstraints* pathsRange, long long defaultDelay,
                  char ignoreDefaultDelay);
    long long FgX(char newValue, char oldValue, const char* outSignalName,
                  const TarnConstraints* nameRange, const char* paths,
                  const TarnConstraints* pathsRange, const char* defaultDelay,
                  char ignoreDefaultDelay);
    long long Fin(char newValue, char oldValue, const char* outSignalName,
                  const TarnConstraints* nameRange, const char* paths,
                  const TarnConstraints* pathsRange, const char* defaultDelay,
                  char ignoreDefaultDelay);
    // ReportGlitch.
    void FjU(Tarn__s7* process, const char* glitchRoutine, const TarnConstraints* routineRange,
             const char* outSignalName, const TarnConstraints* nameRange, long long preemptedTime,
             char preemptedValue, long long newTime, char newValue, int index,
             char isArraySignal, char msgSeverity);
    // VitalGlitch.
    void Fnv(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
             Tarn__s2* outDriver, char* glitchData, const char* outSignalName,
             const TarnConstraints* nameRange, char newValue, long long newDelay, char mode,
             char xOn, char negPreemptOn, char msgOn, char msgSeverity);
    // VitalPathDelay.
    void G8f(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
             Tarn__s2* outDriver, char* glitchData, const char* outSignalName,
             const TarnConstraints* nameRange, char outTemp, const char* paths,
             const TarnConstraints* pathsRange, long long defaultDelay, char mode, char xOn,
             char msgOn, char msgSeverity, char negPreemptOn, char ignoreDefaultDelay);
    // VitalPathDelay01.
    void G8L(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
             Tarn__s2* outDriver, char* glitchData, const char* outSignalName,
             const TarnConstraints* nameRange, char outTemp, const char* paths,
             const TarnConstraints* pathsRange, const char* defaultDelay, char mode, char xOn,
             char msgOn, char msgSeverity, char negPreemptOn, char ignoreDefaultDelay,
             char rejectFastPath);
    // G8L on the elements of one output, each with one path whose condition is TRUE
    // (InputChangeTime the clock's LAST_EVENT, PathDelay the element's pair), default delay
    // VitalZeroDelay01, mode OnEvent, NegPreemptOn, IgnoreDefaultDelay and RejectFastPath
    // FALSE. Element i is position width - 1 - i of the output, of outTemps and of the
    // pairs at pathDelays, with glitch data glitchData[i] and the name at
    // names + i * nameStride (range nameRanges[i]). An element with nothing pending whose
    // value is already scheduled returns early, before the clock is read. Returns the time
    // after which none of them is pending (TIME'HIGH while a scheduled value differs).
    long long G8LOnePathRow(Tarn__s7* process, Tarn__s2* outDriver, int width,
                            Tarn__s4* glitchData, const char* names, int nameStride,
                            const TarnConstraints* nameRanges, const char* outTemps,
                            const Tarn__s1* clock, const char* pathDelays, char xOn, char msgOn,
                            char msgSeverity);
    // VitalPathDelay01Z.
    void G9j(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
             Tarn__s2* outDriver, char* glitchData, const char* outSignalName,
             const TarnConstraints* nameRange, char outTemp, const char* paths,
             const TarnConstraints* pathsRange, const char* defaultDelay, char mode, char xOn,
             char msgOn, char msgSeverity, const char* outputMap, char negPreemptOn,
             char ignoreDefaultDelay, char rejectFastPath);
    // VitalWireDelay(OutSig, InSig, twire) for VitalDelayType, 01 and 01Z.
    void G9u(Tarn__s7* process, Tarn__s1* outSig, int outIndex, int outOffset,
             Tarn__s2* outDriver, Tarn__s1* inSig, int inIndex, int inOffset, long long twire);
    void G9D(Tarn__s7* process, Tarn__s1* outSig, int outIndex, int outOffset,
             Tarn__s2* outDriver, Tarn__s1* inSig, int inIndex, int inOffset,
             const char* twire);
    void G9M(Tarn__s7* process, Tarn__s1* outSig, int outIndex, int outOffset,
             Tarn__s2* outDriver, Tarn__s1* inSig, int inIndex, int inOffset,
             const char* twire);
    // VitalSignalDelay(OutSig, InSig, dly).
    void G9W(Tarn__s7* process, Tarn__s1* outSig, int outIndex, int outOffset,
             Tarn__s2* outDriver, Tarn__s1* inSig, int inIndex, int inOffset, long long dly);

    // ---- Setup/hold and recovery/removal checks ------------------------------------
    // VitalTimingDataInit: 136 bytes in transient memory.
    char* G4q();
    // ReportViolation(TestSignalName, RefSignalName, HeaderMsg, CheckInfo, MsgSeverity).
    void FwQ(Tarn__s7* process, const char* testSignalName, const TarnConstraints* testNameRange,
             const char* refSignalName, const TarnConstraints* refNameRange,
             const char* headerMsg, const TarnConstraints* headerRange, const char* checkInfo,
             char msgSeverity);
    // InternalTimingCheck.
    void FAd(Tarn__s7* process, char testSignal, char refSignal, long long testDelay,
             long long refDelay, long long setupHigh, long long setupLow, long long holdHigh,
             long long holdLow, long long refTime, char refEdge, long long testTime,
             char testEvent, char& setupEn, char& holdEn, char* checkInfo, char msgOn);
    // VitalSetupHoldCheck, scalar test signal.
    void GaV(Tarn__s7* process, char& violation, char* timingData, Tarn__s1* testSignal,
             int testIndex, int testOffset, const char* testSignalName,
             const TarnConstraints* testNameRange, long long testDelay, Tarn__s1* refSignal,
             int refIndex, int refOffset, const char* refSignalName,
             const TarnConstraints* refNameRange, long long refDelay, long long setupHigh,
             long long setupLow, long long holdHigh, long long holdLow, char checkEnabled,
             char refTransition, const char* headerMsg, const TarnConstraints* headerRange,
             char xOn, char msgOn, char msgSeverity, char enableSetupOnTest,
             char enableSetupOnRef, char enableHoldOnRef, char enableHoldOnTest);
    // VitalSetupHoldCheck, std_logic_vector test signal (its range in testRange).
    void GbS(Tarn__s7* process, char& violation, char* timingData, Tarn__s1* testSignal,
             int testIndex, int testOffset, const TarnConstraints* testRange,
             const char* testSignalName, const TarnConstraints* testNameRange,
             long long testDelay, Tarn__s1* refSignal, int refIndex, int refOffset,
             const char* refSignalName, const TarnConstraints* refNameRange, long long refDelay,
             long long setupHigh, long long setupLow, long long holdHigh, long long holdLow,
             char checkEnabled, char refTransition, const char* headerMsg,
             const TarnConstraints* headerRange, char xOn, char msgOn, char msgSeverity,
             char enableSetupOnTest, char enableSetupOnRef, char enableHoldOnRef,
             char enableHoldOnTest);
    // VitalRecoveryRemovalCheck.
    void GcK(Tarn__s7* process, char& violation, char* timingData, Tarn__s1* testSignal,
             int testIndex, int testOffset, const char* testSignalName,
             const TarnConstraints* testNameRange, long long testDelay, Tarn__s1* refSignal,
             int refIndex, int refOffset, const char* refSignalName,
             const TarnConstraints* refNameRange, long long refDelay, long long recovery,
             long long removal, char activeLow, char checkEnabled, char refTransition,
             const char* headerMsg, const TarnConstraints* headerRange, char xOn, char msgOn,
             char msgSeverity, char enableRecOnTest, char enableRecOnRef, char enableRemOnRef,
             char enableRemOnTest);
    // GcK with CheckEnabled FALSE on scalar signals' current values, both delays 0 fs,
    // RefTransition 'R' and every Enable...Event TRUE: the timing data's history only,
    // Violation '0'.
    void GcKDisabledRise(char& violation, char* timingData, char test, char ref);
    // GcKDisabledRise(violationAB, timingDataAB, a, b), then
    // GcKDisabledRise(violationBA, timingDataBA, b, a).
    void GcKDisabledRisePair(char& violationAB, char* timingDataAB, char& violationBA,
                             char* timingDataBA, char a, char b);

    // ---- Period/pulse-width and skew checks ----------------------------------------
    // VitalPeriodPulseCheck.
    void Gdk(Tarn__s7* process, char& violation, char* periodData, Tarn__s1* testSignal,
             int testIndex, int testOffset, const char* testSignalName,
             const TarnConstraints* testNameRange, long long testDelay, long long period,
             long long pulseWidthHigh, long long pulseWidthLow, char checkEnabled,
             const char* headerMsg, const TarnConstraints* headerRange, char xOn, char msgOn,
             char msgSeverity);
    // ReportSkewViolation.
    void FUH(Tarn__s7* process, const char* signal1Name, const TarnConstraints* signal1Range,
             const char* signal2Name, const TarnConstraints* signal2Range,
             long long expectedTime, long long occuranceTime, const char* headerMsg,
             const TarnConstraints* headerRange, char msgSeverity, char skewPhase,
             char violationFlag);
    // VitalInPhaseSkewCheck (limits RiseRise S1S2, S2S1, FallFall S1S2, S2S1).
    void Ge9(Tarn__s7* process, char& violation, char* skewData, Tarn__s1* signal1,
             int signal1Index, int signal1Offset, const char* signal1Name,
             const TarnConstraints* signal1NameRange, long long signal1Delay, Tarn__s1* signal2,
             int signal2Index, int signal2Offset, const char* signal2Name,
             const TarnConstraints* signal2NameRange, long long signal2Delay,
             long long skewS1S2RiseRise, long long skewS2S1RiseRise, long long skewS1S2FallFall,
             long long skewS2S1FallFall, char checkEnabled, char xOn, char msgOn,
             char msgSeverity, const char* headerMsg, const TarnConstraints* headerRange,
             Tarn__s1* trigger, int triggerIndex, int triggerOffset, Tarn__s2* triggerDriver);
    // VitalOutPhaseSkewCheck (limits RiseFall S1S2, S2S1, FallRise S1S2, S2S1).
    void GeY(Tarn__s7* process, char& violation, char* skewData, Tarn__s1* signal1,
             int signal1Index, int signal1Offset, const char* signal1Name,
             const TarnConstraints* signal1NameRange, long long signal1Delay, Tarn__s1* signal2,
             int signal2Index, int signal2Offset, const char* signal2Name,
             const TarnConstraints* signal2NameRange, long long signal2Delay,
             long long skewS1S2RiseFall, long long skewS2S1RiseFall, long long skewS1S2FallRise,
             long long skewS2S1FallRise, char checkEnabled, char xOn, char msgOn,
             char msgSeverity, const char* headerMsg, const TarnConstraints* headerRange,
             Tarn__s1* trigger, int triggerIndex, int triggerOffset, Tarn__s2* triggerDriver);
};

extern Ieee_vital_timing* IeeeVital_timing;
