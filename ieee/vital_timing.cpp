// IEEE VITAL_Timing: the package object, its types, constants and tables.
#include "ieee/vital_timing.h"

#include "engine/tarn_construct.h"
#include "ieee/std_logic_1164.h"

// Builds the VITAL_Timing package object: one constructor fills in the member types, then the
// constants and message texts that use them. Most constants come from literal bytes, while the
// edge-symbol and rising/falling tables are computed in loops from small rules. The byte layouts
// produced here have to agree with the offset constants in the class. The std_logic_1164 package
// object must exist first, and the constructor does not set this pointer itself.
Ieee_vital_timing* IeeeVital_timing = nullptr;

namespace {

Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

using tarn::build;
using tarn::buildAnonymous;
using tarn::buildConst;
using tarn::buildMessage;

using namespace tarn::logic;

// Transitions (previous, present as X01 index 0 'X', 1 '0', 2 '1') that each edge
// symbol '/' .. '*' matches, as bits of prev * 3 + present.
constexpr int tr(int p, int n) { return 1 << (p * 3 + n); }
constexpr int XX = 0, Z0 = 1, O1 = 2;  // X01 index of 'X', '0', '1'
// An entry's place is the position of its symbol in VitalEdgeSymbolType, so the order is fixed by
// that type. Example: '/' is tr(Z0, O1) = 1 << 5 = 32, and 'P' adds tr(XX, O1) = 1 << 2 = 4,
// giving 36. No entry contains a steady pair such as '0' to '0'; '*' has all six changes.
constexpr int kEdgeMatch[16] = {
    tr(Z0, O1),                                               // '/'
    tr(O1, Z0),                                               // '\'
    tr(Z0, O1) | tr(XX, O1),                                  // 'P'
    tr(O1, Z0) | tr(XX, Z0),                                  // 'N'
    tr(Z0, XX),                                               // 'r'
    tr(O1, XX),                                               // 'f'
    tr(Z0, O1) | tr(Z0, XX),                                  // 'p'
    tr(O1, Z0) | tr(O1, XX),                                  // 'n'
    tr(Z0, O1) | tr(Z0, XX) | tr(XX, O1),                     // 'R'
    tr(O1, Z0) | tr(O1, XX) | tr(XX, Z0),                     // 'F'
    tr(XX, O1),                                               // '^'
    tr(XX, Z0),                                               // 'v'
    tr(XX, Z0) | tr(XX, O1),                                  // 'E'
    tr(Z0, XX) | tr(XX, O1),                                  // 'A'
    tr(O1, XX) | tr(XX, Z0),                                  // 'D'
    tr(Z0, O1) | tr(O1, Z0) | tr(Z0, XX) | tr(O1, XX) | tr(XX, Z0) | tr(XX, O1),  // '*'
};

bool isHigh(int v) { return v == k1 || v == kH; }
bool isLow(int v) { return v == k0 || v == kL; }

}  // namespace

// The build calls run in dependency order: an element or index type before the array that uses it,
// a base array before its constrained subtype, and a type before its constants. Keep that order
// when adding a declaration.
Ieee_vital_timing::Ieee_vital_timing(const TarnString& name)
    : Tarn__s6(false, name.c_str(), "VITAL_Timing", nullptr, kLines, TARN_REGION_PACKAGE, 0) {
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    // Checked first because the address of sl->X01 is taken just below and later calls use other
    // sl members.
    if (!sl) throw TarnError("VITAL_Timing needs the package std_logic_1164");
    TarnType* time = TarnStandardPkg::Time;
    TarnType* natural = TarnStandardPkg::Natural;
    TarnType* integer = TarnStandardPkg::Integer;
    TarnType* boolean = TarnStandardPkg::Boolean;
    TarnType* ulogic = TarnStdLogic::Std_ulogic;
    TarnType* x01 = &sl->X01;
    // Both helpers upcast a member's address to the pointer type a build overload takes. This one
    // accepts TarnArrayType alone, so bit-vector bases are cast by hand further down.
    auto base = [](TarnArrayType& t) { return static_cast<TarnBaseArrayType*>(&t); };
    auto ty = [](auto& t) { return static_cast<TarnType*>(&t); };

    // The order matters because the delay arrays are prefixes of this list: positions 0 to 1 for
    // 01, 0 to 5 for 01Z and 0 to 11 for 01ZX.
    build(VitalTransitionType, "VitalTransitionType", "",
          "tr01 tr10 tr0z trz1 tr1z trz0 tr0x trx1 tr1x trx0 trxz trzx");
    build(VitalDelayType, "VitalDelayType", "", TarnStandardPkg::Time);
    build(VitalDelayType01Base, "VitalDelayType01Base", "", time, ty(VitalTransitionType));
    build(VitalDelayType01, "VitalDelayType01", "", base(VitalDelayType01Base), 0, 1, 1);
    build(VitalDelayType01ZBase, "VitalDelayType01ZBase", "", time, ty(VitalTransitionType));
    build(VitalDelayType01Z, "VitalDelayType01Z", "", base(VitalDelayType01ZBase), 0, 5, 1);
    build(VitalDelayType01ZXBase, "VitalDelayType01ZXBase", "", time, ty(VitalTransitionType));
    build(VitalDelayType01ZX, "VitalDelayType01ZX", "", base(VitalDelayType01ZXBase), 0, 11, 1);
    build(VitalDelayArrayType, "VitalDelayArrayType", "", ty(VitalDelayType), natural);
    build(VitalDelayArrayType01, "VitalDelayArrayType01", "", ty(VitalDelayType01), natural);
    build(VitalDelayArrayType01Z, "VitalDelayArrayType01Z", "", ty(VitalDelayType01Z), natural);
    build(VitalDelayArrayType01ZX, "VitalDelayArrayType01ZX", "", ty(VitalDelayType01ZX),
          natural);
    build(vitalzerodelay, "vitalzerodelay", ty(VitalDelayType),
          static_cast<const char*>(TarnSA::int64ToMem(0)), false);
    // The last argument is a size in bytes and must follow the index range: 2, 6 and 12 times of 8
    // bytes give 16, 48 and 96.
    buildConst(vitalzerodelay01, "vitalzerodelay01", ty(VitalDelayType01), nullptr, 16);
    buildConst(vitalzerodelay01z, "vitalzerodelay01z", ty(VitalDelayType01Z), nullptr, 48);
    buildConst(vitalzerodelay01zx, "vitalzerodelay01zx", ty(VitalDelayType01ZX), nullptr, 96);
    build(std_logic_vector2, "std_logic_vector2", "", base(sl->std_logic_vector), 1, 0, -1);
    build(std_logic_vector3, "std_logic_vector3", "", base(sl->std_logic_vector), 2, 0, -1);
    build(std_logic_vector4, "std_logic_vector4", "", base(sl->std_logic_vector), 3, 0, -1);
    build(std_logic_vector8, "std_logic_vector8", "", base(sl->std_logic_vector), 7, 0, -1);
    build(VitalOutputMapTypeBase, "VitalOutputMapTypeBase", "", ulogic, ulogic);
    build(VitalOutputMapType, "VitalOutputMapType", "", base(VitalOutputMapTypeBase), 0, 8, 1);
    build(VitalResultMapTypeBase, "VitalResultMapTypeBase", "", ulogic, ty(sl->UX01));
    build(VitalResultMapType, "VitalResultMapType", "", base(VitalResultMapTypeBase), 0, 3, 1);
    build(VitalResultZMapTypeBase, "VitalResultZMapTypeBase", "", ulogic, ty(sl->UX01Z));
    build(VitalResultZMapType, "VitalResultZMapType", "", base(VitalResultZMapTypeBase), 0, 4, 1);
    // Byte i holds i, so a map built from it returns the value it is indexed with. Three constants
    // share it, the last two taking 4 and 5 bytes; that works because U, X, 0, 1 and Z are the
    // first five std_ulogic positions.
    static const char kIdentity[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    build(vitaldefaultoutputmap, "vitaldefaultoutputmap", ty(VitalOutputMapType), kIdentity,
          false);
    buildConst(vitaldefaultresultmap, "vitaldefaultresultmap", ty(VitalResultMapType), kIdentity,
               4);
    buildConst(vitaldefaultresultzmap, "vitaldefaultresultzmap", ty(VitalResultZMapType),
               kIdentity, 5);
    build(VitalTimeArrayT, "VitalTimeArrayT", "", time, integer);
    build(VitalTimeArrayPT, "VitalTimeArrayPT", "", ty(VitalTimeArrayT));
    build(VitalBoolArrayT, "VitalBoolArrayT", "", boolean, integer);
    build(VitalBoolArrayPT, "VitalBoolArrayPT", "", ty(VitalBoolArrayT));
    build(VitalLogicArrayPT, "VitalLogicArrayPT", "", ty(sl->std_logic_vector));
    // The count must equal the number of name and type pairs that follow, and their order must
    // match the TD_ offsets. RefTime, for instance, follows two one-byte fields yet lies at 8,
    // since a TIME is aligned to 8 bytes.
    build(VitalTimingDataType, "VitalTimingDataType", "", 11, "NotFirstFlag", boolean,
          "RefLast", x01, "RefTime", time, "HoldEn", boolean, "TestLast", ulogic, "TestTime",
          time, "SetupEn", boolean, "TestLastA", ty(VitalLogicArrayPT), "TestTimeA",
          ty(VitalTimeArrayPT), "HoldEnA", ty(VitalBoolArrayPT), "SetupEnA",
          ty(VitalBoolArrayPT));
    build(VitalPeriodDataType, "VitalPeriodDataType", "", 4, "Last", x01, "Rise", time, "Fall",
          time, "NotFirstFlag", boolean);
    // Just byte 0, the field Last, is supplied, so the first period check starts from a previous
    // value of 'X'.
    static const char kPeriodInit[1] = {kX};
    buildConst(vitalperioddatainit, "vitalperioddatainit", ty(VitalPeriodDataType), kPeriodInit,
               1);
    build(VitalGlitchKindType, "VitalGlitchKindType", "",
          "onevent ondetect vitalinertial vitaltransport");
    build(VitalGlitchDataType, "VitalGlitchDataType", "", 4, "SchedTime", time, "GlitchTime",
          time, "SchedValue", ulogic, "LastValue", ulogic);
    build(VitalGlitchDataArrayType, "VitalGlitchDataArrayType", "", ty(VitalGlitchDataType),
          natural);
    build(VitalPathType, "VitalPathType", "", 3, "InputChangeTime", time, "PathDelay",
          ty(VitalDelayType), "PathCondition", boolean);
    build(VitalPath01Type, "VitalPath01Type", "", 3, "InputChangeTime", time, "PathDelay",
          ty(VitalDelayType01), "PathCondition", boolean);
    // The delay takes 6 * 8 = 48 bytes from offset 8, which puts PathCondition at 56, the value of
    // PA01Z_Cond.
    build(VitalPath01ZType, "VitalPath01ZType", "", 3, "InputChangeTime", time, "PathDelay",
          ty(VitalDelayType01Z), "PathCondition", boolean);
    build(VitalPathArrayType, "VitalPathArrayType", "", ty(VitalPathType), natural);
    build(VitalPathArray01Type, "VitalPathArray01Type", "", ty(VitalPath01Type), natural);
    build(VitalPathArray01ZType, "VitalPathArray01ZType", "", ty(VitalPath01ZType), natural);
    // Positions are relied on elsewhere: 0 to 15 are the edge symbols, and the truth-table code
    // subtracts 16 to index from 'X'. Inserting a symbol before 'S' would shift one or both
    // groups.
    build(VitalTableSymbolType, "VitalTableSymbolType", "",
          "'/' '\\' 'P' 'N' 'r' 'f' 'p' 'n' 'R' 'F' '^' 'v' 'E' 'A' 'D' '*' 'X' '0' '1' '-' "
          "'B' 'Z' 'S'");
    build(VitalEdgeSymbolType, "VitalEdgeSymbolType", "", 0, 15, 1, &VitalTableSymbolType);
    build(VitalSkewExpectedType, "VitalSkewExpectedType", "", "none s1r s1f s2r s2f");
    build(VitalSkewDataType, "VitalSkewDataType", "", 5, "ExpectedType",
          ty(VitalSkewExpectedType), "Signal1Old1", time, "Signal2Old1", time, "Signal1Old2",
          time, "Signal2Old2", time);
    buildConst(vitalskewdatainit, "vitalskewdatainit", ty(VitalSkewDataType), nullptr, 0);

    build(CheckType, "CheckType", "",
          "setupcheck holdcheck recoverycheck removalcheck pulsewidcheck periodcheck");
    build(CheckInfoType, "CheckInfoType", "", 6, "Violation", boolean, "CheckKind",
          ty(CheckType), "ObsTime", time, "ExpTime", time, "DetTime", time, "State", x01);
    build(LogicCvtTableTypeBase, "LogicCvtTableTypeBase", "",
          static_cast<TarnType*>(TarnStandardPkg::Character), ulogic);
    build(LogicCvtTableType, "LogicCvtTableType", "", base(LogicCvtTableTypeBase), 0, 8, 1);
    TarnStringType* hiLoElem = buildAnonymous<TarnStringType>(
        "", "", static_cast<TarnBaseArrayType*>(TarnStandardPkg::String), 1, 4, 1);
    build(HiLoStrTypeBase, "HiLoStrTypeBase", "", static_cast<TarnType*>(hiLoElem), ulogic);
    build(HiLoStrType, "HiLoStrType", "", base(HiLoStrTypeBase), 1, 3, 1);
    buildConst(logiccvttable, "logiccvttable", ty(LogicCvtTableType), "UX01ZWLH-", 9);
    // Three strings of four characters, padded to equal length: "  X " for position 1 ('X'), "
    // Low" for 2 ('0') and "High" for 3 ('1').
    buildConst(hilostr, "hilostr", ty(HiLoStrType), "  X  LowHigh", 12);
    build(EdgeSymbolMatchTypeBase, "EdgeSymbolMatchTypeBase", "", boolean, 3, false, x01, x01,
          ty(VitalEdgeSymbolType));
    // The X01 bounds are 1 to 3 because the values keep their std_ulogic positions; 3 * 3 * 16
    // elements make the 144 bytes filled below.
    build(EdgeSymbolMatchType, "EdgeSymbolMatchType", "", true, base(EdgeSymbolMatchTypeBase),
          1, 3, 1, 1, 3, 1, 0, 15, 1);
    build(EdgeSymbolMatchTypeSub2, "EdgeSymbolMatchTypeSub2", "", boolean,
          ty(VitalEdgeSymbolType));
    TarnBitVectorType* edgeRow = buildAnonymous<TarnBitVectorType>(
        "", "", static_cast<TarnBaseArrayType*>(&EdgeSymbolMatchTypeSub2), 0, 15, 1);
    build(EdgeSymbolMatchTypeSub1, "EdgeSymbolMatchTypeSub1", "", static_cast<TarnType*>(edgeRow),
          x01);
    // Laid out by previous value, present value, then symbol, with p and n counted from 0 rather
    // than 1. For '0' to '1' and '/', p = 1, n = 2 and s = 0 select byte (1 * 3 + 2) * 16 = 80,
    // which becomes 1.
    char match[144];
    for (int p = 0; p < 3; ++p)
        for (int n = 0; n < 3; ++n)
            for (int s = 0; s < 16; ++s)
                match[(p * 3 + n) * 16 + s] = (kEdgeMatch[s] & tr(p, n)) ? 1 : 0;
    buildConst(edgesymbolmatch, "edgesymbolmatch", ty(EdgeSymbolMatchType), match, 144);
    build(EdgeRableBase, "EdgeRableBase", "", boolean, 2, false, ulogic, ulogic);
    build(EdgeRable, "EdgeRable", "", true, base(EdgeRableBase), 0, 8, 1, 0, 8, 1);
    build(EdgeRableSub1, "EdgeRableSub1", "", boolean, ulogic);
    char pos[81], neg[81];
    for (int p = 0; p < 9; ++p)
        for (int n = 0; n < 9; ++n) {
            // A rising edge is any arrival at high or any departure from low, weak levels
            // included. '0' to 'X' (byte 2 * 9 + 1 = 19) counts, and so does 'X' to 'H'; '0' to
            // 'L' does not, since both are low.
            pos[p * 9 + n] = ((isHigh(n) && !isHigh(p)) || (isLow(p) && !isLow(n))) ? 1 : 0;
            // The mirror rule, so '1' to 'X' is falling. Moves between values that are neither
            // high nor low, such as 'U' to 'X', are set in neither table.
            neg[p * 9 + n] = ((isLow(n) && !isLow(p)) || (isHigh(p) && !isHigh(n))) ? 1 : 0;
        }
    buildConst(posedge, "posedge", ty(EdgeRable), pos, 81);
    buildConst(negedge, "negedge", ty(EdgeRable), neg, 81);
    build(SkewType, "SkewType", "", "inphase outphase");
    build(notrigger, "notrigger", time, static_cast<const char*>(TarnSA::int64ToMem(-1000000)),
          false);
    build(VitalErrorType, "VitalErrorType", "", "errvctlng errnopath errnegpath errnegdel");
    build(VitalErrorSeverityTypeBase, "VitalErrorSeverityTypeBase", "",
          static_cast<TarnType*>(TarnStandardPkg::Severity_level), ty(VitalErrorType));
    build(VitalErrorSeverityType, "VitalErrorSeverityType", "", base(VitalErrorSeverityTypeBase),
          0, 3, 1);
    // Indexed by VitalErrorType position: errvctlng is an error, the other three are warnings.
    static const char kSeverities[4] = {TARN_ERROR, TARN_WARNING, TARN_WARNING, TARN_WARNING};
    buildConst(vitalerrorseverity, "vitalerrorseverity", ty(VitalErrorSeverityType), kSeverities,
               4);
    // The text ends with a colon and a space so that a signal name can follow directly.
    buildMessage(msgnopath, "msgnopath",
                 "No Delay Path Condition TRUE.  0-delay used. Output signal is: ");
    buildMessage(msgnegpath, "msgnegpath",
                 "Path Delay less than time since input. 0 delay used. Output signal is: ");
    buildMessage(msgnegdel, "msgnegdel",
                 "Negative delay. New output value not scheduled. Output signal is: ");
    buildMessage(msgvctlng, "msgvctlng", "Vector (array) lengths not equal. ");
    buildMessage(msgunknown, "msgunknown", "Unknown error message.");
}

// Members go in reverse order; the two unnamed element subtypes stay.
Ieee_vital_timing::~Ieee_vital_timing() = default;
