// Cell library package vpkg: the package object and its declarations.
#include "cellib/vpkg.h"

#include <string>

#include "engine/tarn_construct.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"

// Builds the package object that holds the library's shared types, table symbols and state tables,
// and supplies the helper that gives memory and shift register cells their initial state. The
// constructor works in dependency order: it checks the three IEEE packages, builds the types, then
// the symbol constants, and the state tables last. The pointer starts null and is not set by the
// constructor, while cell processes call through it when they run, so it must be assigned before
// simulation.
Cellib_vpkg* CellibVpkg = nullptr;

// Builds the 49 state tables in declaration order (vpkg_tables.cpp).
void buildVpkgStateTables(Cellib_vpkg& pkg, TarnType* tableType);

namespace {

Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

using tarn::build;

// Positions of the table symbols in VitalTableSymbolType.
constexpr char kSym0 = 17, kSym1 = 18, kSymDash = 19, kSymS = 22, kSymRise = 0, kSymX = 16,
               kSymB = 20;

}  // namespace

Cellib_vpkg::Cellib_vpkg(const TarnString& name)
    : Tarn__s6(false, name.c_str(), "VPKG", nullptr, kLines, TARN_REGION_PACKAGE, 0) {
    // All three packages are checked before anything is built, because their members are used by
    // address further down.
    if (!IeeeStd_logic_1164) throw TarnError("VPKG needs the package std_logic_1164");
    if (!IeeeVital_timing) throw TarnError("VPKG needs the package VITAL_Timing");
    if (!IeeeVital_primitives) throw TarnError("VPKG needs the package VITAL_Primitives");
    TarnType* stdLogic = &IeeeStd_logic_1164->std_logic;
    TarnType* natural = TarnStandardPkg::Natural;

    build(OtherGenericsType, "OtherGenericsType", "", 2, "BooleanVal",
          static_cast<TarnType*>(TarnStandardPkg::Boolean), "IntegerVal",
          static_cast<TarnType*>(TarnStandardPkg::Integer));
    build(memory_collision_type, "memory_collision_type", "",
          "read_a_write_b read_b_write_a write_a_write_b");
    build(std_logic_vector1, "std_logic_vector1", "", stdLogic, natural);
    build(std_logic_vector2Sub1, "std_logic_vector2Sub1", "", stdLogic, natural);
    build(std_logic_vector2, "std_logic_vector2", "", stdLogic, 2, 0, natural, natural);
    build(std_logic_vector3Sub2, "std_logic_vector3Sub2", "", stdLogic, natural);
    // Nested array types are built from the innermost outwards: Sub2 has std_logic elements, and
    // Sub1 takes the finished Sub2 as its element type. The four-dimensional family below follows
    // the same order with one more level.
    build(std_logic_vector3Sub1, "std_logic_vector3Sub1", "",
          static_cast<TarnType*>(&std_logic_vector3Sub2), natural);
    build(std_logic_vector3, "std_logic_vector3", "", stdLogic, 3, 0, natural, natural, natural);
    build(std_logic_vector4Sub3, "std_logic_vector4Sub3", "", stdLogic, natural);
    build(std_logic_vector4Sub2, "std_logic_vector4Sub2", "",
          static_cast<TarnType*>(&std_logic_vector4Sub3), natural);
    build(std_logic_vector4Sub1, "std_logic_vector4Sub1", "",
          static_cast<TarnType*>(&std_logic_vector4Sub2), natural);
    build(std_logic_vector4, "std_logic_vector4", "", stdLogic, 4, 0, natural, natural, natural,
          natural);

    TarnType* symbol = &IeeeVital_timing->VitalTableSymbolType;
    // Each row pairs a member with a position in VitalTableSymbolType, not with a character code.
    // Member names and symbols differ: x gets the dash, while u gets the 'X' symbol.
    const struct {
        Tarn__s4 Cellib_vpkg::*member;
        const char* name;
        char pos;
    } symbols[] = {
        {&Cellib_vpkg::l, "l", kSym0},    {&Cellib_vpkg::h, "h", kSym1},
        {&Cellib_vpkg::x, "x", kSymDash}, {&Cellib_vpkg::s, "s", kSymS},
        {&Cellib_vpkg::r, "r", kSymRise}, {&Cellib_vpkg::u, "u", kSymX},
        {&Cellib_vpkg::v, "v", kSymB},
    };
    for (const auto& c : symbols)
        build(this->*c.member, c.name, symbol, static_cast<const char*>(TarnSA::charToMem(c.pos)),
              false);

    // Runs last and receives the whole object, so the types and symbols built above are ready for
    // the tables.
    buildVpkgStateTables(*this, &IeeeVital_primitives->VitalStateTableType);
}

Cellib_vpkg::~Cellib_vpkg() = default;

// Leaves its results in the caller's initBytes and catBytes, passed by reference. catBytes is also
// an input to the concatenation, so it must be initialized beforehand; the cells set it to null.
void cellib::initialStateFromInit(Tarn__s6* region, const Tarn__s4& init,
                                  TarnConstraints* initRange, char*& initBytes,
                                  TarnConstraints* catRange, char*& catBytes, Tarn__s1& sig,
                                  const char* name) {
    constexpr int kInitLength = 16;
    const int n = init.range()->length();
    // The signal below has a fixed 17 elements. An INIT of 8, for example, would yield only 1 + 8
    // = 9 initial values, so any other length stops construction with the path of the instance.
    if (n != kInitLength)
        throw TarnError(TarnString(("Generic INIT of " + std::string(region->path()) + " has " +
                                    std::to_string(kInitLength) + " elements, its actual " +
                                    std::to_string(n))
                                       .c_str()));
    // The bits must become std_logic values before they are joined to 'X', which type bit cannot
    // express.
    initBytes = IeeeStd_logic_1164->G4g(initRange, init.value, init.range());
    // A single element ('c') is put before an array ('a'), giving 1 + 16 = 17 values with 'X'
    // leftmost.
    catBytes = TarnBaseArrayType::conCat(catBytes, catRange, &IeeeStd_logic_1164->std_logic_vector,
                                         'c', 1 /* 'X' */, 'a', initBytes, initRange, 'e');
    // With the range 16 downto 0 the leftmost value becomes element 16, so the converted INIT
    // fills elements 15 to 0.
    sig.initialize(name, &IeeeStd_logic_1164->std_logic_vector,
                   MKConstr(kInitLength, 0, Tarn::downto), region, TARN_SIG_SIGNAL, catBytes,
                   true);
}
