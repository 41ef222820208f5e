// IEEE VITAL_Primitives: the package object, its types, constants, tables and messages.
#include "ieee/vital_primitives.h"

#include <cstring>

#include "engine/tarn_construct.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_timing.h"

// Builds the run-time image of a VHDL package: its types, constant tables and error messages. The
// constructor works in dependency order, so an element or index type is built before the arrays
// over it, an unconstrained base before its constrained subtype, and a type before the constants
// that use it. Small character strings describe the tables; helper functions turn each character
// into its enumeration position and the bytes are laid out row by row in one scratch buffer. The
// packages std_logic_1164 and VITAL_Timing must already exist, since their types and zero delays
// are used here. The global pointer starts out null and is not set by the constructor.
Ieee_vital_primitives* IeeeVital_primitives = nullptr;

namespace {

// The single entry is a null pair, so the package registers no source line.
Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

using tarn::build;
using tarn::buildAnonymous;
using tarn::buildConst;
using tarn::buildMessage;

// Being the largest 64-bit time, it loses a minimum against any earlier time, which suits it as
// the mark for "no change" in a schedule.
constexpr long long kHigh = TarnStandardPkg::MaxLongLong;

// EdgeType literal characters in position order.
constexpr const char kEdgeChars[] = "UX01\\/FRfrxV";
// The distance from the start of the string is the position, so '/' gives 5. The character must
// occur in kEdgeChars: strchr returns null for any other, and the subtraction then means nothing.
char edge(char c) { return static_cast<char>(std::strchr(kEdgeChars, c) - kEdgeChars); }

// std_ulogic literal characters in position order.
constexpr const char kLogicChars[] = "UX01ZWLH-";
// Same scheme and same precondition as edge(). 'U', 'X', '0' and '1' have positions 0 to 3 in both
// strings, but later positions differ: 'X' is 1 in both, while position 4 is 'Z' here and '\'
// there.
char logic(char c) { return static_cast<char>(std::strchr(kLogicChars, c) - kLogicChars); }

// Table symbols in position order.
constexpr const char kSymbolChars[] = "/\\PNrfpnRF^vEAD*X01-BZS";
// Returns int because the result is used as a table offset and in range tests. 'X' is 16 and 'Z'
// is 21, the bounds of VitalTruthSymbolType, so reordering the string would shift those tables
// too.
int symbol(char c) { return static_cast<int>(std::strchr(kSymbolChars, c) - kSymbolChars); }

// LogicToEdge, rows the previous value, columns the current one.
constexpr const char* kLogicToEdge[9] = {
    "UxFRxxFRx", "xXFRxXFRX", "rr0/rr0/r", "ff\\1ff\\1f", "xXFRXxFRx",
    "xXFRxXFRX", "rr0/rr0/r", "ff\\1ff\\1f", "xXFRxXFRX",
};

// Three-state rows by enable value: U all 'U', X all 'X', Z all 'Z', P pass, I invert.
constexpr const char* kBufif0 = "UXPZXXPZX";
// Enable '1' or 'H' passes the data and '0' or 'L' gives 'Z', the mirror of kBufif0. An enable of
// 'Z', 'W' or '-' counts as unknown and gives 'X'.
constexpr const char* kBufif1 = "UXZPXXZPX";
// Has 'I' where kBufif0 has 'P': enabled by '0' or 'L', with the data inverted.
constexpr const char* kInvif0 = "UXIZXXIZX";
// Enabled by '1' or 'H', with the data inverted.
constexpr const char* kInvif1 = "UXZIXXZIX";

// Expands nine row kinds into an 81-byte table, with the enable as row and the data as column.
// With kBufif0, enable '0' (row 2) and data 'H' (column 7) select 'P' and then kPass[7], which is
// '1', so byte 25 becomes 3.
void fillThreeState(char* out, const char* kinds) {
    // Weak data become strong ('L' to '0', 'H' to '1'), and 'Z', 'W' and '-' become 'X', so an
    // enabled row never yields 'Z'.
    static const char kPass[] = "UX01XX01X";
    static const char kInvert[] = "UX10XX10X";
    for (int e = 0; e < 9; ++e)
        for (int d = 0; d < 9; ++d) {
            char k = kinds[e];
            // A kind other than 'P' or 'I' is itself the output literal and fills the whole row
            // whatever the data.
            char v = k == 'P' ? kPass[d] : k == 'I' ? kInvert[d] : k;
            out[e * 9 + d] = logic(v);
        }
}

// StateTableMatch: symbols matching each (previous, current) pair, X01 order.
constexpr const char* kStateMatch[3][3] = {
    {"X-", "NFvED*0-B", "PR^EA*1-B"},
    {"rpRA*X-", "0-BS", "/PpR*1-B"},
    {"fnFD*X-", "\\NnF*0-B", "1-BS"},
};

}  // namespace

// Throws TarnError if either required package is absent, before any member is built. The build
// calls follow the declaration order in the header; a new type has to come after the types it
// refers to.
Ieee_vital_primitives::Ieee_vital_primitives(const TarnString& name)
    : Tarn__s6(false, name.c_str(), "VITAL_Primitives", nullptr, kLines, TARN_REGION_PACKAGE,
               0) {
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    Ieee_vital_timing* vt = IeeeVital_timing;
    // Must precede the use of sl->X01 and of the vt members below, which would otherwise go
    // through a null pointer.
    if (!sl) throw TarnError("VITAL_Primitives needs the package std_logic_1164");
    if (!vt) throw TarnError("VITAL_Primitives needs the package VITAL_Timing");
    TarnType* time = TarnStandardPkg::Time;
    TarnType* natural = TarnStandardPkg::Natural;
    TarnType* boolean = TarnStandardPkg::Boolean;
    TarnType* character = TarnStandardPkg::Character;
    TarnType* ulogic = TarnStdLogic::Std_ulogic;
    TarnType* x01 = &sl->X01;
    auto base = [](auto& t) { return static_cast<TarnBaseArrayType*>(&t); };
    auto ty = [](auto& t) { return static_cast<TarnType*>(&t); };

    // The subtype keeps the positions of its parent type, so its values run from 16 and not from
    // 0. Tables indexed by it therefore have bounds 16 to 21, and their first byte belongs to 'X'.
    build(VitalTruthSymbolType, "VitalTruthSymbolType", "", 16, 21, 1, &vt->VitalTableSymbolType);
    build(VitalStateSymbolType, "VitalStateSymbolType", "", 0, 22, 1, &vt->VitalTableSymbolType);
    build(VitalTruthTableTypeSub1, "VitalTruthTableTypeSub1", "", ty(VitalTruthSymbolType),
          natural);
    build(VitalTruthTableType, "VitalTruthTableType", "", ty(VitalTruthSymbolType), 2, false,
          natural, natural);
    build(VitalStateTableTypeSub1, "VitalStateTableTypeSub1", "", ty(VitalStateSymbolType),
          natural);
    build(VitalStateTableType, "VitalStateTableType", "", ty(VitalStateSymbolType), 2, false,
          natural, natural);
    // The default delays start from the zero-delay values of VITAL_Timing, so that package must
    // have built its constants first.
    build(vitaldefdelay01, "vitaldefdelay01", ty(vt->VitalDelayType01),
          static_cast<const char*>(vt->vitalzerodelay01.value), false);
    build(vitaldefdelay01z, "vitaldefdelay01z", ty(vt->VitalDelayType01Z),
          static_cast<const char*>(vt->vitalzerodelay01z.value), false);
    build(VitalTimeArray, "VitalTimeArray", "", time, natural);
    // The literal order has to agree with the MessagePlusX to NoGlitch enumerators, because the
    // constant below is stored as a bare position (XOnly is 2).
    build(VitalGlitchModeType, "VitalGlitchModeType", "",
          "messageplusx messageonly xonly noglitch");
    build(primglitchmode, "primglitchmode", ty(VitalGlitchModeType),
          static_cast<const char*>(TarnSA::charToMem(XOnly)), false);
    // The order must stay the same as in kEdgeChars and the E_U to E_V enumerators. All three
    // express an edge as its position, for example 5 for '/'.
    build(EdgeType, "EdgeType", "", "'U' 'X' '0' '1' '\\' '/' 'F' 'R' 'f' 'r' 'x' 'V'");
    TarnType* edgeT = &EdgeType;
    build(EdgeArray, "EdgeArray", "", edgeT, natural);
    build(EdgeX1TableBase, "EdgeX1TableBase", "", edgeT, edgeT);
    build(EdgeX1Table, "EdgeX1Table", "", base(EdgeX1TableBase), 0, 11, 1);
    build(EdgeX2TableBase, "EdgeX2TableBase", "", edgeT, 2, false, edgeT, edgeT);
    build(EdgeX2Table, "EdgeX2Table", "", true, base(EdgeX2TableBase), 0, 11, 1, 0, 11, 1);
    build(EdgeX2TableSub1, "EdgeX2TableSub1", "", edgeT, edgeT);
    build(EdgeX3TableBase, "EdgeX3TableBase", "", edgeT, 3, false, edgeT, edgeT, edgeT);
    // Each group of three numbers is left bound, right bound and direction for one dimension.
    // Three dimensions of 12 edges make 1728 entries.
    build(EdgeX3Table, "EdgeX3Table", "", true, base(EdgeX3TableBase), 0, 11, 1, 0, 11, 1, 0,
          11, 1);
    // The partial-index types are built from the inside out: a row of edges, its constrained form
    // 0 to 11, then an array of such rows. The four-dimensional table below repeats this one level
    // deeper.
    build(EdgeX3TableSub2, "EdgeX3TableSub2", "", edgeT, edgeT);
    TarnArrayType* x3Row = buildAnonymous<TarnArrayType>("", "", base(EdgeX3TableSub2), 0, 11, 1);
    build(EdgeX3TableSub1, "EdgeX3TableSub1", "", static_cast<TarnType*>(x3Row), edgeT);
    build(EdgeX4TableBase, "EdgeX4TableBase", "", edgeT, 4, false, edgeT, edgeT, edgeT, edgeT);
    build(EdgeX4Table, "EdgeX4Table", "", true, base(EdgeX4TableBase), 0, 11, 1, 0, 11, 1, 0,
          11, 1, 0, 11, 1);
    build(EdgeX4TableSub3, "EdgeX4TableSub3", "", edgeT, edgeT);
    TarnArrayType* x4Row3 = buildAnonymous<TarnArrayType>("", "", base(EdgeX4TableSub3), 0, 11, 1);
    build(EdgeX4TableSub2, "EdgeX4TableSub2", "", static_cast<TarnType*>(x4Row3), edgeT);
    TarnArrayType* x4Row2 = buildAnonymous<TarnArrayType>("", "", base(EdgeX4TableSub2), 0, 11, 1);
    build(EdgeX4TableSub1, "EdgeX4TableSub1", "", static_cast<TarnType*>(x4Row2), edgeT);
    build(LogicToEdgeTBase, "LogicToEdgeTBase", "", edgeT, 2, false, ulogic, ulogic);
    build(LogicToEdgeT, "LogicToEdgeT", "", true, base(LogicToEdgeTBase), 0, 8, 1, 0, 8, 1);
    build(LogicToEdgeTSub1, "LogicToEdgeTSub1", "", edgeT, ulogic);
    build(LogicToLevelTBase, "LogicToLevelTBase", "", edgeT, ulogic);
    build(LogicToLevelT, "LogicToLevelT", "", base(LogicToLevelTBase), 0, 8, 1);
    // The fields must match the GL_ offsets in the header: two 8-byte times, then two one-byte
    // values at 16 and 17, within a record size of 24.
    build(GlitchDataType, "GlitchDataType", "", 4, "SchedTime", time, "GlitchTime", time,
          "SchedValue", ulogic, "CurrentValue", ulogic);
    build(GlitchDataArrayType, "GlitchDataArrayType", "", ty(GlitchDataType), natural);
    build(SchedType, "SchedType", "", 5, "inp0", time, "inp1", time, "InpX", time, "Glch0", time,
          "Glch1", time);
    build(SchedArray, "SchedArray", "", ty(SchedType), natural);
    // Values are in field order inp0, inp1, InpX, Glch0, Glch1, matching the SC_ offsets. Both
    // input times are "no change" and the rest are 0.
    long long sched[5] = {kHigh, kHigh, 0, 0, 0};
    buildConst(defschedtype, "defschedtype", ty(SchedType), reinterpret_cast<char*>(sched),
               SC_Size);
    // Differs from defschedtype in two fields: inp1 is 0 and Glch0 is TIME'HIGH.
    long long schedAnd[5] = {kHigh, 0, 0, kHigh, 0};
    buildConst(defschedand, "defschedand", ty(SchedType), reinterpret_cast<char*>(schedAnd),
               SC_Size);
    // The fixed-size forms run downwards from size minus one to 0, hence the direction -1; the
    // 8-element form has bounds 7 and 0.
    build(SchedArray2, "SchedArray2", "", base(SchedArray), 1, 0, -1);
    build(SchedArray3, "SchedArray3", "", base(SchedArray), 2, 0, -1);
    build(SchedArray4, "SchedArray4", "", base(SchedArray), 3, 0, -1);
    build(SchedArray8, "SchedArray8", "", base(SchedArray), 7, 0, -1);
    build(TimeArray2, "TimeArray2", "", base(VitalTimeArray), 1, 0, -1);
    build(TimeArray3, "TimeArray3", "", base(VitalTimeArray), 2, 0, -1);
    build(TimeArray4, "TimeArray4", "", base(VitalTimeArray), 3, 0, -1);
    build(TimeArray8, "TimeArray8", "", base(VitalTimeArray), 7, 0, -1);
    build(GlitchArray2, "GlitchArray2", "", base(GlitchDataArrayType), 1, 0, -1);
    build(GlitchArray3, "GlitchArray3", "", base(GlitchDataArrayType), 2, 0, -1);
    build(GlitchArray4, "GlitchArray4", "", base(GlitchDataArrayType), 3, 0, -1);
    build(GlitchArray8, "GlitchArray8", "", base(GlitchDataArrayType), 7, 0, -1);
    build(EdgeArray2, "EdgeArray2", "", base(EdgeArray), 1, 0, -1);
    build(EdgeArray3, "EdgeArray3", "", base(EdgeArray), 2, 0, -1);
    build(EdgeArray4, "EdgeArray4", "", base(EdgeArray), 3, 0, -1);
    build(EdgeArray8, "EdgeArray8", "", base(EdgeArray), 7, 0, -1);
    buildConst(defschedarray2, "defschedarray2", ty(SchedArray2), nullptr, 0);
    build(stdlogic_tableBase, "stdlogic_tableBase", "", ulogic, 2, false, ulogic, ulogic);
    build(stdlogic_table, "stdlogic_table", "", true, base(stdlogic_tableBase), 0, 8, 1, 0, 8, 1);
    build(stdlogic_tableSub1, "stdlogic_tableSub1", "", ulogic, ulogic);

    // Scratch space sized for the largest table, statetablematch, with 3 * 3 * 23 = 207 bytes. It
    // is refilled for one constant after another, so each fill must stay directly before its
    // buildConst call.
    char img[207];
    // Indexed by the current value alone, for when there is no previous one. It equals the 'U' row
    // of kLogicToEdge except that a current 'U' gives 'x' and not 'U'.
    for (int v = 0; v < 9; ++v) img[v] = edge("xxFRxxFRx"[v]);
    buildConst(initialedge, "initialedge", ty(LogicToLevelT), img, 9);
    // The previous value selects the row. A change from '0' to '1' is row 2, column 3, so byte 21
    // holds '/' as 5; 'H' to 'L' is byte 69 and holds '\' as 4.
    for (int p = 0; p < 9; ++p)
        for (int c = 0; c < 9; ++c) img[p * 9 + c] = edge(kLogicToEdge[p][c]);
    buildConst(logictoedge, "logictoedge", ty(LogicToEdgeT), img, 81);
    // The results are EdgeType positions of steady levels, not std_ulogic values. 'L' and 'H'
    // count as '0' and '1', while 'Z', 'W' and '-' become 'X'.
    for (int v = 0; v < 9; ++v) img[v] = edge("UX01XX01X"[v]);
    buildConst(logictolevel, "logictolevel", ty(LogicToLevelT), img, 9);
    fillThreeState(img, kBufif0);
    buildConst(bufif0_table, "bufif0_table", ty(stdlogic_table), img, 81);
    fillThreeState(img, kBufif1);
    buildConst(bufif1_table, "bufif1_table", ty(stdlogic_table), img, 81);
    fillThreeState(img, kInvif0);
    buildConst(invif0_table, "invif0_table", ty(stdlogic_table), img, 81);
    fillThreeState(img, kInvif1);
    buildConst(invif1_table, "invif1_table", ty(stdlogic_table), img, 81);

    build(To_StateCharTypeBase, "To_StateCharTypeBase", "", character, ty(VitalStateSymbolType));
    build(To_StateCharType, "To_StateCharType", "", base(To_StateCharTypeBase), 0, 22, 1);
    // The lookup string serves as the table itself, since its characters already stand in position
    // order. The length 23 leaves out the terminating null.
    buildConst(to_statechar, "to_statechar", ty(To_StateCharType), kSymbolChars, 23);
    build(To_TruthCharTypeBase, "To_TruthCharTypeBase", "", character, ty(VitalTruthSymbolType));
    build(To_TruthCharType, "To_TruthCharType", "", base(To_TruthCharTypeBase), 16, 21, 1);
    // These six characters must equal positions 16 to 21 of kSymbolChars.
    buildConst(to_truthchar, "to_truthchar", ty(To_TruthCharType), "X01-BZ", 6);
    build(TruthTableOutMapTypeBase, "TruthTableOutMapTypeBase", "", ulogic,
          ty(VitalTruthSymbolType));
    build(TruthTableOutMapType, "TruthTableOutMapType", "", base(TruthTableOutMapTypeBase), 16,
          21, 1);
    // In symbol order 'X', '0', '1', '-', 'B', 'Z': a '-' in the output column yields 'X', while
    // 'B' yields '-'.
    for (int s = 0; s < 6; ++s) img[s] = logic("X01X-Z"[s]);
    buildConst(truthtableoutmap, "truthtableoutmap", ty(TruthTableOutMapType), img, 6);
    build(StateTableOutMapTypeBase, "StateTableOutMapTypeBase", "", ulogic,
          ty(VitalStateSymbolType));
    build(StateTableOutMapType, "StateTableOutMapType", "", base(StateTableOutMapTypeBase), 0,
          22, 1);
    // The 16 edge symbols and 'B' map to '-'. 'S' is the one symbol that maps to 'W', so it stays
    // distinguishable from the others after the mapping.
    for (int s = 0; s < 23; ++s) img[s] = logic("----------------X01X-ZW"[s]);
    buildConst(statetableoutmap, "statetableoutmap", ty(StateTableOutMapType), img, 23);
    build(ValidTruthTableInputTypeBase, "ValidTruthTableInputTypeBase", "", boolean,
          ty(VitalTruthSymbolType));
    build(ValidTruthTableInputType, "ValidTruthTableInputType", "",
          base(ValidTruthTableInputTypeBase), 16, 21, 1);
    // 'Z', the last of the six, is rejected as a table input although the output map accepts it.
    static const char kValidTruth[6] = {1, 1, 1, 1, 1, 0};
    buildConst(validtruthtableinput, "validtruthtableinput", ty(ValidTruthTableInputType),
               kValidTruth, 6);
    build(TruthTableMatchTypeBase, "TruthTableMatchTypeBase", "", boolean, 2, false, x01,
          ty(VitalTruthSymbolType));
    build(TruthTableMatchType, "TruthTableMatchType", "", true, base(TruthTableMatchTypeBase), 1,
          3, 1, 16, 21, 1);
    build(TruthTableMatchTypeSub1, "TruthTableMatchTypeSub1", "", boolean,
          ty(VitalTruthSymbolType));
    // The byte for a pair is (value - 1) * 6 + (symbol - 16), because X01 covers positions 1 to 3.
    // For '1' against 'B' that is 2 * 6 + 4 = 16, which is set. 'B' matches '0' and '1' but not
    // 'X', while '-' matches all three values.
    static const char kTruthMatch[18] = {
        1, 0, 0, 1, 0, 0,  // 'X'
        0, 1, 0, 1, 1, 0,  // '0'
        0, 0, 1, 1, 1, 0,  // '1'
    };
    buildConst(truthtablematch, "truthtablematch", ty(TruthTableMatchType), kTruthMatch, 18);
    build(ValidStateTableInputTypeBase, "ValidStateTableInputTypeBase", "", boolean,
          ty(VitalStateSymbolType));
    build(ValidStateTableInputType, "ValidStateTableInputType", "",
          base(ValidStateTableInputTypeBase), 0, 22, 1);
    // Only 'Z' is refused, so edge symbols and 'S' are valid inputs of a state table.
    for (int s = 0; s < 23; ++s) img[s] = s == symbol('Z') ? 0 : 1;
    buildConst(validstatetableinput, "validstatetableinput", ty(ValidStateTableInputType), img,
               23);
    // The state column is narrower than the inputs: only 'X', '0', '1', '-' and 'B', positions 16
    // to 20, are accepted. The test relies on these being adjacent in kSymbolChars.
    for (int s = 0; s < 23; ++s) img[s] = s >= symbol('X') && s <= symbol('B') ? 1 : 0;
    buildConst(validstatetablestate, "validstatetablestate", ty(ValidStateTableInputType), img,
               23);
    build(StateTableMatchTypeBase, "StateTableMatchTypeBase", "", boolean, 3, false, x01, x01,
          ty(VitalStateSymbolType));
    build(StateTableMatchType, "StateTableMatchType", "", true, base(StateTableMatchTypeBase), 1,
          3, 1, 1, 3, 1, 0, 22, 1);
    build(StateTableMatchTypeSub2, "StateTableMatchTypeSub2", "", boolean,
          ty(VitalStateSymbolType));
    // An unnamed row of 23 flags, needed as the element type of the next array.
    TarnBitVectorType* stateRow =
        buildAnonymous<TarnBitVectorType>("", "", base(StateTableMatchTypeSub2), 0, 22, 1);
    build(StateTableMatchTypeSub1, "StateTableMatchTypeSub1", "", static_cast<TarnType*>(stateRow),
          x01);
    // The loops below write only ones, so bytes left over from earlier tables have to be cleared
    // first or they would count as matches.
    std::memset(img, 0, sizeof img);
    // Each listed symbol sets one flag at (p * 3 + c) * 23 + position. For previous '0' and
    // current '1' the block starts at (1 * 3 + 2) * 23 = 115, so '/' sets byte 115 and 'R' sets
    // byte 123. 'S' is listed only for '0' to '0' and '1' to '1', so a steady 'X' does not match
    // it.
    for (int p = 0; p < 3; ++p)
        for (int c = 0; c < 3; ++c)
            for (const char* m = kStateMatch[p][c]; *m; ++m) img[(p * 3 + c) * 23 + symbol(*m)] = 1;
    buildConst(statetablematch, "statetablematch", ty(StateTableMatchType), img, 207);
    build(Logic_UX01Z_TableBase, "Logic_UX01Z_TableBase", "", ty(sl->UX01Z), ulogic);
    build(Logic_UX01Z_Table, "Logic_UX01Z_Table", "", base(Logic_UX01Z_TableBase), 0, 8, 1);
    // Unlike logictolevel, this keeps 'Z'; 'W' and '-' still become 'X'.
    for (int v = 0; v < 9; ++v) img[v] = logic("UX01ZX01X"[v]);
    buildConst(cvt_to_ux01z, "cvt_to_ux01z", ty(Logic_UX01Z_Table), img, 9);
    build(LogicCvtTableTypeBase, "LogicCvtTableTypeBase", "", character, ulogic);
    build(LogicCvtTableType, "LogicCvtTableType", "", base(LogicCvtTableTypeBase), 0, 8, 1);
    buildConst(logiccvttable, "logiccvttable", ty(LogicCvtTableType), kLogicChars, 9);
    build(VitalErrorType, "VitalErrorType", "",
          "errnegdel errinpsym erroutsym errstasym errvctlng errtabwidsml errtabwidlrg "
          "errtabressml errtabreslrg");
    build(VitalErrorSeverityTypeBase, "VitalErrorSeverityTypeBase", "",
          static_cast<TarnType*>(TarnStandardPkg::Severity_level), ty(VitalErrorType));
    build(VitalErrorSeverityType, "VitalErrorSeverityType", "", base(VitalErrorSeverityTypeBase),
          0, 8, 1);
    // Indexed by VitalErrorType position, so it must follow the literal order above. Positions 1
    // to 5 are errors; a negative delay and the last three table-size cases are warnings.
    static const char kSeverities[9] = {TARN_WARNING, TARN_ERROR,   TARN_ERROR,
                                        TARN_ERROR,   TARN_ERROR,   TARN_ERROR,
                                        TARN_WARNING, TARN_WARNING, TARN_WARNING};
    buildConst(vitalerrorseverity, "vitalerrorseverity", ty(VitalErrorSeverityType), kSeverities,
               9);
    buildMessage(msgnegdel, "msgnegdel",
                 "Negative delay. New output value not scheduled. Output signal is: ");
    buildMessage(msginpsym, "msginpsym",
                 "Illegal symbol in the input portion of a Truth/State table.");
    buildMessage(msgoutsym, "msgoutsym",
                 "Illegal symbol in the output portion of a Truth/State table.");
    buildMessage(msgstasym, "msgstasym", "Illegal symbol in the state portion of a State table.");
    buildMessage(msgvctlng, "msgvctlng", "Vector (array) lengths not equal. ");
    buildMessage(msgtabwidsml, "msgtabwidsml", "Width of the Truth/State table is too small.");
    buildMessage(msgtabwidlrg, "msgtabwidlrg",
                 "Width of Truth/State table is too large. Extra elements are ignored.");
    buildMessage(msgtabressml, "msgtabressml",
                 "Result of Truth/State table has too many elements.");
    buildMessage(msgtabreslrg, "msgtabreslrg", "Result of Truth/State table has too few elements.");
    // Has no VitalErrorType position of its own, unlike the nine messages before it.
    buildMessage(msgunknown, "msgunknown", "Unknown error message.");
}

// Members go in reverse order; the four unnamed element subtypes stay.
Ieee_vital_primitives::~Ieee_vital_primitives() = default;
