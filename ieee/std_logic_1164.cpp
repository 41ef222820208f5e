// IEEE std_logic_1164: the package object, its types and its lookup tables.
#include "ieee/std_logic_1164.h"

#include "engine/tarn_construct.h"

// Sets up the std_logic_1164 package object: its constructor builds the types first and then the
// constants that are typed by them, working on the engine's std_ulogic type. Later members take
// the addresses of earlier ones, so the build order follows those dependencies. The tables filled
// here are what the vector operators and conversions read through lookup. The pointer stays null
// until buildPackage has seen the constructor return, so code run during construction must use the
// object itself.
Ieee_std_logic_1164* IeeeStd_logic_1164 = nullptr;

namespace {

// The std_ulogic codes and the operator tables of the inline operators.
using namespace std_logic_1164_detail;

// Rows are the left operand (or the value resolved so far), columns the right one.
constexpr char kResolution[81] = {
    kU, kU, kU, kU, kU, kU, kU, kU, kU,  // U
    kU, kX, kX, kX, kX, kX, kX, kX, kX,  // X
    kU, kX, k0, kX, k0, k0, k0, k0, kX,  // 0
    kU, kX, kX, k1, k1, k1, k1, k1, kX,  // 1
    kU, kX, k0, k1, kZ, kW, kL, kH, kX,  // Z
    kU, kX, k0, k1, kW, kW, kW, kW, kX,  // W
    kU, kX, k0, k1, kL, kW, kL, kW, kX,  // L
    kU, kX, k0, k1, kH, kW, kW, kH, kX,  // H
    kU, kX, kX, kX, kX, kX, kX, kX, kX,  // -
};

//                             U   X   0   1   Z   W   L   H   -
constexpr char kToX01Z[9]  = {kX, kX, k0, k1, kZ, kX, k0, k1, kX};
// Differs from kToX01 only in its first entry: 'U' stays 'U' here instead of becoming 'X'.
constexpr char kToUX01[9]  = {kU, kX, k0, k1, kX, kX, k0, k1, kX};

// Table sizes 9 and 81 and the row step of 9 in lookup all rest on '-' being the last code, 8.
static_assert(kDash == 8, "nine std_ulogic codes");

Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

using tarn::build;
using tarn::buildConst;

}  // namespace

Ieee_std_logic_1164::Ieee_std_logic_1164(const TarnString& name)
    : Tarn__s6(false, name.c_str(), "std_logic_1164", nullptr, kLines, TARN_REGION_PACKAGE, 0) {
    // The subtypes and arrays below derive from the engine's type, not from the member std_ulogic
    // built next.
    TarnEnumType* ulogic = TarnStdLogic::Std_ulogic;
    TarnType* index = ulogic;
    // Gx is a member function and can't be called without an object, which is why each resolved
    // subtype is also given this.
    TarnResolutionFn resolved = static_cast<TarnResolutionFn>(&Ieee_std_logic_1164::Gx);
    // resolved returns a lone driver unchanged, and its table is commutative and
    // associative: a port's resolved value among its actual's drivers gives what all of
    // them resolved at once give.
    const unsigned traits = TarnResolveLoneUnchanged | TarnResolveAssociative;

    build(std_ulogic, "std_ulogic", "", "'U' 'X' '0' '1' 'Z' 'W' 'L' 'H' '-'");
    build(std_ulogic_vector, "std_ulogic_vector", "", static_cast<TarnType*>(ulogic),
          static_cast<TarnType*>(TarnStandardPkg::Natural));
    // The numbers 0, 8, 1 are the lowest code, the highest code and the direction, so std_logic
    // spans all nine values.
    build(std_logic, "std_logic", "", 0, 8, 1, ulogic, &std_ulogic_vector, resolved,
          static_cast<Tarn__s6*>(this), traits);
    build(std_logic_vector, "std_logic_vector", "", static_cast<TarnType*>(&std_logic),
          static_cast<TarnType*>(TarnStandardPkg::Natural));
    // The four narrower subtypes are code ranges too: 1 to 3 is 'X', '0', '1'; ending at 4 adds
    // 'Z'; starting at 0 adds 'U'.
    build(X01, "X01", "", 1, 3, 1, ulogic, &std_ulogic_vector, resolved,
          static_cast<Tarn__s6*>(this), traits);
    build(X01Z, "X01Z", "", 1, 4, 1, ulogic, &std_ulogic_vector, resolved,
          static_cast<Tarn__s6*>(this), traits);
    build(UX01, "UX01", "", 0, 3, 1, ulogic, &std_ulogic_vector, resolved,
          static_cast<Tarn__s6*>(this), traits);
    build(UX01Z, "UX01Z", "", 0, 4, 1, ulogic, &std_ulogic_vector, resolved,
          static_cast<Tarn__s6*>(this), traits);
    build(stdlogic_1dBase, "stdlogic_1dBase", "", index, index);
    build(stdlogic_1d, "stdlogic_1d", "", static_cast<TarnBaseArrayType*>(&stdlogic_1dBase),
          0, 8, 1);
    build(stdlogic_tableBase, "stdlogic_tableBase", "", index, 2, false, index, index);
    // Two dimensions of 0 to 8 give 81 elements stored row by row. Resolving '0' with '1' reads
    // element 9 * 2 + 3 = 21, which is 'X'.
    build(stdlogic_table, "stdlogic_table", "", true,
          static_cast<TarnBaseArrayType*>(&stdlogic_tableBase), 0, 8, 1, 0, 8, 1);
    build(stdlogic_tableSub1, "stdlogic_tableSub1", "", index, index);
    buildConst(resolution_table, "resolution_table", &stdlogic_table, kResolution, 81);
    // kAnd, kOr, kXor, kNot and kToX01 also feed the header's kScalar block, so a change to one of
    // them reaches both the inline operators and these constants.
    buildConst(and_table, "and_table", &stdlogic_table, kAnd, 81);
    buildConst(or_table, "or_table", &stdlogic_table, kOr, 81);
    buildConst(xor_table, "xor_table", &stdlogic_table, kXor, 81);
    buildConst(not_table, "not_table", &stdlogic_1d, kNot, 9);
    // The element subtype limits what a conversion table may hold: kToX01 has only codes 1 to 3,
    // kToX01Z may also hold 'Z', and kToUX01 may hold 'U'.
    build(logic_x01_tableBase, "logic_x01_tableBase", "", static_cast<TarnType*>(&X01), index);
    build(logic_x01_table, "logic_x01_table", "",
          static_cast<TarnBaseArrayType*>(&logic_x01_tableBase), 0, 8, 1);
    build(logic_x01z_tableBase, "logic_x01z_tableBase", "", static_cast<TarnType*>(&X01Z),
          index);
    build(logic_x01z_table, "logic_x01z_table", "",
          static_cast<TarnBaseArrayType*>(&logic_x01z_tableBase), 0, 8, 1);
    build(logic_ux01_tableBase, "logic_ux01_tableBase", "", static_cast<TarnType*>(&UX01),
          index);
    build(logic_ux01_table, "logic_ux01_table", "",
          static_cast<TarnBaseArrayType*>(&logic_ux01_tableBase), 0, 8, 1);
    buildConst(cvt_to_x01, "cvt_to_x01", &logic_x01_table, kToX01, 9);
    buildConst(cvt_to_x01z, "cvt_to_x01z", &logic_x01z_table, kToX01Z, 9);
    buildConst(cvt_to_ux01, "cvt_to_ux01", &logic_ux01_table, kToUX01, 9);
}

Ieee_std_logic_1164::~Ieee_std_logic_1164() = default;
