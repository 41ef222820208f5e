// The nine package objects, constructed as the program does, in its order; each once.
#pragma once

#include "cellib/vcomponents.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"
#include "ieee/std_logic_unsigned.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "mylib/vrak_pack.h"
#include "std/textio.h"

namespace wq_bench {

// Fills the global package pointers on demand: buildPackages hands each pointer to build by
// reference, and build constructs an object only while that pointer is null. A repeated call
// therefore keeps the existing packages.
template <class Package>
void build(Package*& pointer, const char* name) {
    if (!pointer) pointer = new Package(TarnString(name));
}

// The calls run from top to bottom, so their sequence is the construction order.
inline void buildPackages() {
    build(IeeeStd_logic_1164, "std_logic_1164");
    build(StdTextio, "TEXTIO");
    build(IeeeVital_timing, "VITAL_Timing");
    build(IeeeVital_primitives, "VITAL_Primitives");
    build(IeeeStd_logic_arith, "std_logic_arith");
    build(CellibVpkg, "VPKG");
    build(IeeeStd_logic_unsigned, "STD_LOGIC_UNSIGNED");
    build(MylibVrak_pack, "VRAK_pack");
    build(CellibVcomponents, "VCOMPONENTS");
}

}  // namespace wq_bench
