// Package objects built as the program does, in its order; each once. A test links
// only the units whose group it calls (all nine: design_packages.h).
#pragma once

#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"
#include "ieee/std_logic_unsigned.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "mylib/vrak_pack.h"
#include "std/textio.h"

namespace test_support {

template <class Package>
void build(Package*& pointer, const char* name) {
    if (!pointer) pointer = new Package(TarnString(name));
}

inline void buildStdLogic1164() { build(IeeeStd_logic_1164, "std_logic_1164"); }

inline void buildTextio() { build(StdTextio, "TEXTIO"); }

// std_logic_1164, TEXTIO and VITAL_Timing.
inline void buildVitalTiming() {
    buildStdLogic1164();
    buildTextio();
    build(IeeeVital_timing, "VITAL_Timing");
}

// The VITAL_Timing group and VITAL_Primitives.
inline void buildVitalPrimitives() {
    buildVitalTiming();
    build(IeeeVital_primitives, "VITAL_Primitives");
}

// std_logic_1164, std_logic_arith and STD_LOGIC_UNSIGNED.
inline void buildArithmetic() {
    buildStdLogic1164();
    build(IeeeStd_logic_arith, "std_logic_arith");
    build(IeeeStd_logic_unsigned, "STD_LOGIC_UNSIGNED");
}

// std_logic_1164 and VRAK_pack.
inline void buildVrakPack() {
    buildStdLogic1164();
    build(MylibVrak_pack, "VRAK_pack");
}

}  // namespace test_support
