// IEEE VITAL_Primitives: logic, buffer, multiplexer and decoder primitives as
// zero-delay functions and as procedures with path delays, the schedule algebra behind
// them, and the truth-table and state-table engines.
//
// Calling convention of the subprograms: a procedure takes the calling process first;
// scalar IN arguments by value (enumerations and BOOLEAN one byte, INTEGER 32-bit, TIME
// 64-bit), OUT scalars by reference, STRINGs and unconstrained arrays as (bytes, range),
// records and constrained arrays as a pointer to their bytes, a signal as (signal,
// first scalar index, byte offset[, range for an unconstrained array]), an OUT signal
// followed by the caller's driver of it. Composite results are returned in transient
// memory, an unconstrained one with its range written into the constraints passed
// first. Subprogram locals are persistent: these routines are not re-entrant (the
// recursive ones keep their locals per activation).
#pragma once

#include "engine/tarn.h"

class Ieee_vital_primitives : public Tarn__s6 {
public:
    explicit Ieee_vital_primitives(const TarnString& name);
    ~Ieee_vital_primitives() override;

    // ---- Package and package body declarations, in declaration order ---------------
    TarnEnumType VitalTruthSymbolType;        // 'X' to 'Z' of VitalTableSymbolType (16..21)
    TarnEnumType VitalStateSymbolType;        // '/' to 'S' (0..22)
    TarnArrayType VitalTruthTableTypeSub1;
    TarnArrayType VitalTruthTableType;        // (NATURAL, NATURAL) of VitalTruthSymbolType
    TarnArrayType VitalStateTableTypeSub1;
    TarnArrayType VitalStateTableType;        // (NATURAL, NATURAL) of VitalStateSymbolType
    Tarn__s4 vitaldefdelay01;
    Tarn__s4 vitaldefdelay01z;
    TarnArrayType VitalTimeArray;             // (NATURAL) of TIME
    TarnEnumType VitalGlitchModeType;         // messageplusx messageonly xonly noglitch
    Tarn__s4 primglitchmode;
    TarnEnumType EdgeType;                    // 'U' 'X' '0' '1' '\' '/' 'F' 'R' 'f' 'r' 'x' 'V'
    TarnArrayType EdgeArray;
    TarnArrayType EdgeX1TableBase;
    TarnArrayType EdgeX1Table;
    TarnArrayType EdgeX2TableBase;
    TarnArrayType EdgeX2Table;
    TarnArrayType EdgeX2TableSub1;
    TarnArrayType EdgeX3TableBase;
    TarnArrayType EdgeX3Table;
    TarnArrayType EdgeX3TableSub2;
    TarnArrayType EdgeX3TableSub1;
    TarnArrayType EdgeX4TableBase;
    TarnArrayType EdgeX4Table;
    TarnArrayType EdgeX4TableSub3;
    TarnArrayType EdgeX4TableSub2;
    TarnArrayType EdgeX4TableSub1;
    TarnArrayType LogicToEdgeTBase;
    TarnArrayType LogicToEdgeT;
    TarnArrayType LogicToEdgeTSub1;
    TarnArrayType LogicToLevelTBase;
    TarnArrayType LogicToLevelT;
    TarnRecordType GlitchDataType;            // 24 bytes
    TarnArrayType GlitchDataArrayType;
    TarnRecordType SchedType;                 // 40 bytes
    TarnArrayType SchedArray;
    Tarn__s4 defschedtype;
    Tarn__s4 defschedand;
    TarnArrayType SchedArray2;                // (1 downto 0)
    TarnArrayType SchedArray3;
    TarnArrayType SchedArray4;
    TarnArrayType SchedArray8;
    TarnArrayType TimeArray2;
    TarnArrayType TimeArray3;
    TarnArrayType TimeArray4;
    TarnArrayType TimeArray8;
    TarnArrayType GlitchArray2;
    TarnArrayType GlitchArray3;
    TarnArrayType GlitchArray4;
    TarnArrayType GlitchArray8;
    TarnArrayType EdgeArray2;
    TarnArrayType EdgeArray3;
    TarnArrayType EdgeArray4;
    TarnArrayType EdgeArray8;
    Tarn__s4 defschedarray2;
    TarnArrayType stdlogic_tableBase;
    TarnArrayType stdlogic_table;
    TarnArrayType stdlogic_tableSub1;
    Tarn__s4 initialedge;
    Tarn__s4 logictoedge;
    Tarn__s4 logictolevel;
    Tarn__s4 bufif0_table;
    Tarn__s4 bufif1_table;
    Tarn__s4 invif0_table;
    Tarn__s4 invif1_table;
    TarnArrayType To_StateCharTypeBase;
    TarnArrayType To_StateCharType;
    Tarn__s4 to_statechar;
    TarnArrayType To_TruthCharTypeBase;
    TarnArrayType To_TruthCharType;
    Tarn__s4 to_truthchar;
    TarnArrayType TruthTableOutMapTypeBase;
    TarnArrayType TruthTableOutMapType;
    Tarn__s4 truthtableoutmap;
    TarnArrayType StateTableOutMapTypeBase;
    TarnArrayType StateTableOutMapType;
    Tarn__s4 statetableoutmap;
    TarnBitVectorType ValidTruthTableInputTypeBase;
    TarnBitVectorType ValidTruthTableInputType;
    Tarn__s4 validtruthtableinput;
    TarnArrayType TruthTableMatchTypeBase;
    TarnArrayType TruthTableMatchType;
    TarnBitVectorType TruthTableMatchTypeSub1;
    Tarn__s4 truthtablematch;
    TarnBitVectorType ValidStateTableInputTypeBase;
    TarnBitVectorType ValidStateTableInputType;
    Tarn__s4 validstatetableinput;
    Tarn__s4 validstatetablestate;
    TarnArrayType StateTableMatchTypeBase;
    TarnArrayType StateTableMatchType;
    TarnBitVectorType StateTableMatchTypeSub2;
    TarnArrayType StateTableMatchTypeSub1;
    Tarn__s4 statetablematch;
    TarnArrayType Logic_UX01Z_TableBase;
    TarnArrayType Logic_UX01Z_Table;
    Tarn__s4 cvt_to_ux01z;
    TarnArrayType LogicCvtTableTypeBase;
    TarnArrayType LogicCvtTableType;
    Tarn__s4 logiccvttable;
    TarnEnumType VitalErrorType;  // errnegdel errinpsym erroutsym errstasym errvctlng
                                  // errtabwidsml errtabwidlrg errtabressml errtabreslrg
    TarnArrayType VitalErrorSeverityTypeBase;
    TarnArrayType VitalErrorSeverityType;
    Tarn__s4 vitalerrorseverity;
    TarnStringVar msgnegdel;
    TarnStringVar msginpsym;
    TarnStringVar msgoutsym;
    TarnStringVar msgstasym;
    TarnStringVar msgvctlng;
    TarnStringVar msgtabwidsml;
    TarnStringVar msgtabwidlrg;
    TarnStringVar msgtabressml;
    TarnStringVar msgtabreslrg;
    TarnStringVar msgunknown;

    // ---- Value layouts and codes ---------------------------------------------------
    // SchedType (40 bytes): absolute times, TIME'HIGH for no change.
    static constexpr int SC_inp0 = 0, SC_inp1 = 8, SC_InpX = 16, SC_Glch0 = 24, SC_Glch1 = 32,
                         SC_Size = 40;
    // GlitchDataType (24 bytes).
    static constexpr int GL_SchedTime = 0, GL_GlitchTime = 8, GL_SchedValue = 16,
                         GL_CurrentValue = 17, GL_Size = 24;
    // EdgeType positions.
    enum : char {
        E_U = 0, E_X, E_0, E_1, E_Fall /* '\' */, E_Rise /* '/' */, E_F, E_R, E_f, E_r, E_x,
        E_V
    };
    // VitalGlitchModeType positions.
    enum : char { MessagePlusX = 0, MessageOnly, XOnly, NoGlitch };
    // VitalErrorType positions.
    enum : char {
        ErrNegDel = 0, ErrInpSym, ErrOutSym, ErrStaSym, ErrVctLng, ErrTabWidSml, ErrTabWidLrg,
        ErrTabResSml, ErrTabResLrg
    };

    // ---- Support routines ----------------------------------------------------------
    int Fjq(int a, int b);                    // Minimum (INTEGER)
    long long FjF(long long a, long long b);  // Minimum (TIME)
    int FjW(int a, int b);                    // Maximum (INTEGER)
    long long Fkb(long long a, long long b);  // Maximum (TIME)
    long long Fkt(long long time1, long long time2);  // GlitchMinTime
    // VitalMessage(ErrorId): STRING in transient memory, range 1 to length.
    char* FnP(TarnConstraints* resultRange, char errorId);
    // VitalError(Routine, ErrorId [, Info : STRING | CHARACTER]).
    void FpG(Tarn__s7* process, const char* routine, const TarnConstraints* routineRange,
             char errorId);
    void FpZ(Tarn__s7* process, const char* routine, const TarnConstraints* routineRange,
             char errorId, const char* info, const TarnConstraints* infoRange);
    void Fqi(Tarn__s7* process, const char* routine, const TarnConstraints* routineRange,
             char errorId, char info);
    // ReportGlitch.
    void FqR(Tarn__s7* process, const char* glitchRoutine, const TarnConstraints* routineRange,
             const char* outSignalName, const TarnConstraints* nameRange, long long preemptedTime,
             char preemptedValue, long long newTime, char newValue, int index,
             char isArraySignal, char msgSeverity);
    // VitalGlitchOnEvent, std_logic output.
    void FsY(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
             Tarn__s2* outDriver, const char* outSignalName, const TarnConstraints* nameRange,
             char* glitchData, char newValue, long long newDelay, char glitchMode,
             long long glitchDelay, char msgSeverity);
    // VitalGlitchOnEvent, std_logic_vector output.
    void FvQ(Tarn__s7* process, Tarn__s1* outSignal, int outIndex, int outOffset,
             const TarnConstraints* outRange, Tarn__s2* outDriver, const char* outSignalName,
             const TarnConstraints* nameRange, char* glitchData,
             const TarnConstraints* glitchRange, const char* newValue,
             const TarnConstraints* newValueRange, const char* newDelay,
             const TarnConstraints* newDelayRange, char glitchMode, const char* glitchDelay,
             const TarnConstraints* glitchDelayRange, char msgSeverity);

    // ---- Edges, current values and output schedules --------------------------------
    int FFL(char s);                                  // To_UX01Z
    int FFW(Tarn__s1* s, int index, int offset);      // GetEdge (scalar signal)
    // GetEdge (vector signal, LastS, Edge).
    void FGh(Tarn__s7* process, Tarn__s1* s, int index, int offset,
             const TarnConstraints* sRange, char* lastS, const TarnConstraints* lastSRange,
             char* edge, const TarnConstraints* edgeRange);
    int FHn(char value);                              // ToEdge
    int FHy(const char* glitchData);                  // CurValue (scalar)
    char* FHW(TarnConstraints* resultRange, const char* glitchData,
              const TarnConstraints* glitchRange);    // CurValue (vector)
    int FIH(char a, char b);                          // VitalSame
    // BufPath / InvPath (scalar and array).
    void FJ5(Tarn__s7* process, char* schd, char iedg, const char* tpd);
    void FKG(Tarn__s7* process, char* schd, const TarnConstraints* schdRange, const char* iedg,
             const TarnConstraints* iedgRange, const char* tpd, const TarnConstraints* tpdRange);
    void FMP(Tarn__s7* process, char* schd, char iedg, const char* tpd);
    void FPn(Tarn__s7* process, char* schd, const TarnConstraints* schdRange, const char* iedg,
             const TarnConstraints* iedgRange, const char* tpd, const TarnConstraints* tpdRange);
    // BufEnab / InvEnab (tpd : VitalDelayType01Z).
    void FRy(Tarn__s7* process, char* schd1, char* schd0, char iedg, const char* tpd);
    void FUe(Tarn__s7* process, char* schd1, char* schd0, char iedg, const char* tpd);
    // GetSchedDelay: scalar, vector and three-state forms.
    void FWY(Tarn__s7* process, long long& newDelay, long long& glchDelay, char newValue,
             char curValue, const char* newSched);
    void FXZ(Tarn__s7* process, char* newDelay, const TarnConstraints* newDelayRange,
             char* glchDelay, const TarnConstraints* glchDelayRange, const char* newValue,
             const TarnConstraints* newValueRange, const char* curValue,
             const TarnConstraints* curValueRange, const char* newSched,
             const TarnConstraints* newSchedRange);
    void F100(Tarn__s7* process, long long& newDelay, long long& glchDelay, char newValue,
              char curValue, const char* inSched, const char* enSched1, const char* enSched0);

    // ---- Schedule algebra (SchedType results, 40 bytes in transient memory) --------
    char* F144(const char* s);                  // "NOT"
    char* F14y(const char* a, const char* b);   // "AND"
    char* F15m(const char* a, const char* b);   // "OR"
    char* F16a(const char* a, const char* b);   // "NAND"
    char* F16Z(const char* a, const char* b);   // "NOR"
    char* F17S(const char* ab, const char* ai, const char* bb, const char* bi);  // VitalXOR2
    char* F19r(const char* ab, const char* ai, const char* bb, const char* bi);  // VitalXNOR2
    char* F1b3(const char* ab, const char* ai, const char* bb, const char* bi, const char* cb,
               const char* ci);  // VitalXOR3
    char* F1bD(const char* ab, const char* ai, const char* bb, const char* bi, const char* cb,
               const char* ci);  // VitalXNOR3
    char* F1cg(const char* ab, const char* ai, const char* bb, const char* bi, const char* cb,
               const char* ci, const char* db, const char* di);  // VitalXOR4
    char* F1d5(const char* ab, const char* ai, const char* bb, const char* bi, const char* cb,
               const char* ci, const char* db, const char* di);  // VitalXNOR4
    char* F1dH(const char* dataB, const TarnConstraints* dataBRange, const char* dataI,
               const TarnConstraints* dataIRange);  // VitalXOR (arrays)
    char* F1eQ(const char* dataB, const TarnConstraints* dataBRange, const char* dataI,
               const TarnConstraints* dataIRange);  // VitalXNOR (arrays)
    char* F1g2(const char* d1, const char* d0, const char* sb, const char* si);  // VitalMUX2
    char* F1gt(const char* data, const char* sb, const char* si);  // VitalMUX4
    char* F1hq(const char* data, const char* sb, const char* si);  // VitalMUX8
    char* F1ir(const char* data, const TarnConstraints* dataRange, const char* sb,
               const TarnConstraints* sbRange, const char* si,
               const TarnConstraints* siRange);  // VInterMux
    char* F1kB(const char* data, const TarnConstraints* dataRange, const char* sb,
               const TarnConstraints* sbRange, const char* si,
               const TarnConstraints* siRange);  // VitalMUX
    char* F1n2(TarnConstraints* resultRange, const char* dataB, const char* dataI,
               const char* enable);  // VitalDECODER2
    char* F1nx(TarnConstraints* resultRange, const char* dataB, const char* dataI,
               const char* enable);  // VitalDECODER4
    char* F1pN(TarnConstraints* resultRange, const char* dataB, const char* dataI,
               const char* enable);  // VitalDECODER8
    char* F1sU(TarnConstraints* resultRange, const char* dataB,
               const TarnConstraints* dataBRange, const char* dataI,
               const TarnConstraints* dataIRange, const char* enable);  // VitalDECODER

    // ---- Zero-delay value functions (resultMap: 4 bytes, or 5 for a Z map) ---------
    int GQ(const char* data, const TarnConstraints* range, const char* resultMap);   // VitalAND
    int GY(const char* data, const TarnConstraints* range, const char* resultMap);   // VitalOR
    int G16(const char* data, const TarnConstraints* range, const char* resultMap);  // VitalXOR
    int G1e(const char* data, const TarnConstraints* range, const char* resultMap);  // VitalNAND
    int G1n(const char* data, const TarnConstraints* range, const char* resultMap);  // VitalNOR
    int G1w(const char* data, const TarnConstraints* range, const char* resultMap);  // VitalXNOR
    int G2Q(char a, char b, const char* resultMap);  // VitalAND2
    int G30(char a, char b, const char* resultMap);  // VitalOR2
    int G3a(char a, char b, const char* resultMap);  // VitalXOR2
    int G3k(char a, char b, const char* resultMap);  // VitalNAND2
    int G3w(char a, char b, const char* resultMap);  // VitalNOR2
    int G3G(char a, char b, const char* resultMap);  // VitalXNOR2
    int G3T(char a, char b, char c, const char* resultMap);  // VitalAND3
    int G45(char a, char b, char c, const char* resultMap);  // VitalOR3
    int G4h(char a, char b, char c, const char* resultMap);  // VitalXOR3
    int G4v(char a, char b, char c, const char* resultMap);  // VitalNAND3
    int G4H(char a, char b, char c, const char* resultMap);  // VitalNOR3
    int G4U(char a, char b, char c, const char* resultMap);  // VitalXNOR3
    int G58(char a, char b, char c, char d, const char* resultMap);  // VitalAND4
    int G5n(char a, char b, char c, char d, const char* resultMap);  // VitalOR4
    int G5C(char a, char b, char c, char d, const char* resultMap);  // VitalXOR4
    int G5R(char a, char b, char c, char d, const char* resultMap);  // VitalNAND4
    int G65(char a, char b, char c, char d, const char* resultMap);  // VitalNOR4
    int G6j(char a, char b, char c, char d, const char* resultMap);  // VitalXNOR4
    int Gcf(char data, const char* resultMap);               // VitalBUF
    int Gcs(char data, char enable, const char* resultMap);  // VitalBUFIF0
    int GcC(char data, char enable, const char* resultMap);  // VitalBUFIF1
    int GcK(char data, const char* resultMap);               // VitalIDENT
    int GdL(char data, const char* resultMap);               // VitalINV
    int GdW(char data, char enable, const char* resultMap);  // VitalINVIF0
    int Ge6(char data, char enable, const char* resultMap);  // VitalINVIF1
    int GeY(const char* data, const TarnConstraints* dataRange, const char* dSelect,
            const TarnConstraints* dSelectRange, const char* resultMap);  // VitalMUX
    int Gfa(char data1, char data0, char dSelect, const char* resultMap);  // VitalMUX2
    int Gfn(const char* data, const char* dSelect, const char* resultMap);  // VitalMUX4
    int GfA(const char* data, const char* dSelect, const char* resultMap);  // VitalMUX8
    char* GgQ(TarnConstraints* resultRange, const char* data, const TarnConstraints* dataRange,
              char enable, const char* resultMap);  // VitalDECODER
    char* Gh0(char data, char enable, const char* resultMap);         // VitalDECODER2
    char* Gha(const char* data, char enable, const char* resultMap);  // VitalDECODER4
    char* Ghk(const char* data, char enable, const char* resultMap);  // VitalDECODER8
    int F1M5(const char* data, const TarnConstraints* dataRange, const char* dSelect,
             const TarnConstraints* dSelectRange);  // VInterMux

    // ---- Truth-table engine and VitalResolve ---------------------------------------
    // Tables pass as (bytes, two ranges: rows then columns).
    // TruthOutputX01Z(symbol, value, err).
    void FAG(Tarn__s7* process, char symbol, char& value, char& err);
    // VitalTruthTable functions: vector result (OutSize-1 downto 0), scalar result.
    char* Giw(TarnConstraints* resultRange, const char* truthTable,
              const TarnConstraints* tableRange, const char* dataIn,
              const TarnConstraints* dataInRange);
    int GiE(const char* truthTable, const TarnConstraints* tableRange, const char* dataIn,
            const TarnConstraints* dataInRange);
    // VitalTruthTable procedures on signals: vector and scalar Result.
    void GiN(Tarn__s7* process, Tarn__s1* result, int resultIndex, int resultOffset,
             const TarnConstraints* resultRange, Tarn__s2* resultDriver, const char* truthTable,
             const TarnConstraints* tableRange, Tarn__s1* dataIn, int dataInIndex,
             int dataInOffset, const TarnConstraints* dataInRange);
    void GiY(Tarn__s7* process, Tarn__s1* result, int resultIndex, int resultOffset,
             Tarn__s2* resultDriver, const char* truthTable, const TarnConstraints* tableRange,
             Tarn__s1* dataIn, int dataInIndex, int dataInOffset,
             const TarnConstraints* dataInRange);
    // VitalResolve(q, Data).
    void GjS(Tarn__s7* process, Tarn__s1* q, int qIndex, int qOffset, Tarn__s2* qDriver,
             Tarn__s1* data, int dataIndex, int dataOffset, const TarnConstraints* dataRange);

    // ---- Resumable procedure classes and the state-table engine --------------------
#include "ieee/vital_primitives/procedures.inc"
};

extern Ieee_vital_primitives* IeeeVital_primitives;
