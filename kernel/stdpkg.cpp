// The predefined types of package STANDARD and std_ulogic.
//
// The type objects live in static storage that needs no constructor, so the pointers to
// them are constant-initialised and valid before any other static initialisation. The
// objects themselves are built by one initialiser that runs at the first user priority,
// before the static constructors of every other unit, and are never destroyed (units and
// static objects may use them until the very end of the program).
#include <cfloat>
#include <climits>
#include <new>
#include <string>

#include "engine/tarn.h"

namespace {

template <class T>
union Slot {
    constexpr Slot() : none() {}
    ~Slot() {}
    char none;
    T obj;
};

Slot<TarnBitType> bitSlot;
Slot<TarnBitType> booleanSlot;
Slot<TarnEnumType> characterSlot;
Slot<TarnIntegerType> integerSlot;
Slot<TarnIntegerType> naturalSlot;
Slot<TarnIntegerType> positiveSlot;
Slot<TarnFloatType> realSlot;
Slot<TarnEnumType> severitySlot;
Slot<TarnStringType> stringSlot;
Slot<TarnBitVectorType> bitVectorSlot;
Slot<TarnPhysicalType> timeSlot;
Slot<TarnEnumType> openKindSlot;
Slot<TarnEnumType> openStatusSlot;
Slot<TarnEnumType> stdUlogicSlot;

// CHARACTER literals in position order: control characters by name, the others as
// character literals (Latin-1 above 159).
std::string characterLiterals() {
    static const char* const low[32] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FSP", "GSP", "RSP", "USP"};
    std::string s;
    for (int c = 0; c < 256; ++c) {
        if (c) s += ' ';
        if (c < 32) {
            s += low[c];
        } else if (c == 127) {
            s += "DEL";
        } else if (c >= 128 && c < 160) {
            s += 'C';
            s += std::to_string(c);
        } else {
            s += '\'';
            s += static_cast<char>(c);
            s += '\'';
        }
    }
    return s;
}

struct StandardInit {
    StandardInit() {
        new (&bitSlot.obj) TarnBitType("BIT", "", "'0' '1'");
        new (&booleanSlot.obj) TarnBitType("BOOLEAN", "", "FALSE TRUE");
        new (&characterSlot.obj) TarnEnumType("CHARACTER", "", characterLiterals().c_str());
        new (&integerSlot.obj) TarnIntegerType("INTEGER", "", INT_MIN, INT_MAX, Tarn::to, nullptr);
        new (&naturalSlot.obj) TarnIntegerType("NATURAL", "", 0, INT_MAX, Tarn::to, &integerSlot.obj);
        new (&positiveSlot.obj) TarnIntegerType("POSITIVE", "", 1, INT_MAX, Tarn::to, &integerSlot.obj);
        new (&realSlot.obj) TarnFloatType("REAL", "", -DBL_MAX, DBL_MAX, Tarn::to, nullptr);
        new (&severitySlot.obj) TarnEnumType("SEVERITY_LEVEL", "", "NOTE WARNING ERROR FAILURE");
        new (&stringSlot.obj) TarnStringType("STRING", "", &characterSlot.obj, &positiveSlot.obj);
        new (&bitVectorSlot.obj) TarnBitVectorType("BIT_VECTOR", "", &bitSlot.obj, &naturalSlot.obj);
        new (&timeSlot.obj) TarnPhysicalType(
            "TIME", "", 8, "fs", 1LL, "ps", 1000LL, "ns", 1000000LL, "us", 1000000000LL, "ms",
            1000000000000LL, "sec", 1000000000000000LL, "min", 60000000000000000LL, "hr",
            3600000000000000000LL);
        new (&openKindSlot.obj) TarnEnumType("FILE_OPEN_KIND", "", "READ_MODE WRITE_MODE APPEND_MODE");
        new (&openStatusSlot.obj)
            TarnEnumType("FILE_OPEN_STATUS", "", "OPEN_OK STATUS_ERROR NAME_ERROR MODE_ERROR");
        new (&stdUlogicSlot.obj) TarnEnumType("std_ulogic", "", "'U' 'X' '0' '1' 'Z' 'W' 'L' 'H' '-'");
    }
};

__attribute__((init_priority(101))) StandardInit standardInit;

}  // namespace

constinit TarnBitType* TarnStandardPkg::Bit = &bitSlot.obj;
constinit TarnBitVectorType* TarnStandardPkg::Bit_vector = &bitVectorSlot.obj;
constinit TarnBitType* TarnStandardPkg::Boolean = &booleanSlot.obj;
constinit TarnEnumType* TarnStandardPkg::Character = &characterSlot.obj;
constinit TarnIntegerType* TarnStandardPkg::Integer = &integerSlot.obj;
constinit TarnIntegerType* TarnStandardPkg::Natural = &naturalSlot.obj;
constinit TarnIntegerType* TarnStandardPkg::Positive = &positiveSlot.obj;
constinit TarnFloatType* TarnStandardPkg::Real = &realSlot.obj;
constinit TarnEnumType* TarnStandardPkg::Severity_level = &severitySlot.obj;
constinit TarnStringType* TarnStandardPkg::String = &stringSlot.obj;
constinit TarnPhysicalType* TarnStandardPkg::Time = &timeSlot.obj;
constinit TarnEnumType* TarnStandardPkg::File_open_kind = &openKindSlot.obj;
constinit TarnEnumType* TarnStandardPkg::File_open_status = &openStatusSlot.obj;

constinit TarnEnumType* TarnStdLogic::Std_ulogic = &stdUlogicSlot.obj;
