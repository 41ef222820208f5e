// The nine package objects of the design, built as the program does, in its order.
#pragma once

#include "cellib/vcomponents.h"
#include "cellib/vpkg.h"
#include "tests/support/packages.h"

namespace test_support {

inline void buildPackages() {
    buildVitalPrimitives();
    build(IeeeStd_logic_arith, "std_logic_arith");
    build(CellibVpkg, "VPKG");
    build(IeeeStd_logic_unsigned, "STD_LOGIC_UNSIGNED");
    build(MylibVrak_pack, "VRAK_pack");
    build(CellibVcomponents, "VCOMPONENTS");
}

}  // namespace test_support
