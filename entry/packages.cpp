// The package objects of the design in their construction order.
#include "entry/model_entry.h"

// A package joins the table once its unit is built.
#if __has_include("ieee/std_logic_1164.h") && defined(TARN_UNIT_IEEE_STD_LOGIC_1164)
#include "ieee/std_logic_1164.h"
// Assembles at compile time the list of package construction steps that runModel walks. A package
// takes part when its header can be found and its build switch is defined; its header is then
// included and a HAVE_ macro set, and that macro admits its row below. The rows name instances of
// buildPackage, so nothing is constructed until runModel calls them in row order.
#define HAVE_1164 1
#endif
#if __has_include("std/textio.h") && defined(TARN_UNIT_STD_TEXTIO)
#include "std/textio.h"
#define HAVE_TEXTIO 1
#endif
#if __has_include("ieee/vital_timing.h") && defined(TARN_UNIT_IEEE_VITAL_TIMING)
#include "ieee/vital_timing.h"
#define HAVE_VITAL_TIMING 1
#endif
#if __has_include("ieee/vital_primitives.h") && defined(TARN_UNIT_IEEE_VITAL_PRIMITIVES)
#include "ieee/vital_primitives.h"
#define HAVE_VITAL_PRIMITIVES 1
#endif
#if __has_include("ieee/std_logic_arith.h") && defined(TARN_UNIT_IEEE_STD_LOGIC_ARITH)
#include "ieee/std_logic_arith.h"
#define HAVE_ARITH 1
#endif
#if __has_include("cellib/vpkg.h") && defined(TARN_UNIT_CELLIB_VPKG)
#include "cellib/vpkg.h"
#define HAVE_VPKG 1
#endif
#if __has_include("ieee/std_logic_unsigned.h") && defined(TARN_UNIT_IEEE_STD_LOGIC_UNSIGNED)
#include "ieee/std_logic_unsigned.h"
#define HAVE_UNSIGNED 1
#endif
#if __has_include("mylib/vrak_pack.h") && defined(TARN_UNIT_MYLIB_VRAK_PACK)
#include "mylib/vrak_pack.h"
#define HAVE_VRAK_PACK 1
#endif
#if __has_include("cellib/vcomponents.h") && defined(TARN_UNIT_CELLIB_VCOMPONENTS)
#include "cellib/vcomponents.h"
#define HAVE_VCOMPONENTS 1
#endif

namespace tarn::entry {

namespace {

// The package class and its global pointer are template arguments, so each row holds a separate
// function and needs no further data than the name. The closing null row keeps the array
// non-empty, as C++ requires, even when no package is built in.
const PackageStep kPackages[] = {
#ifdef HAVE_1164
    {"std_logic_1164", buildPackage<Ieee_std_logic_1164, &IeeeStd_logic_1164>},
#endif
#ifdef HAVE_TEXTIO
    {"TEXTIO", buildPackage<Std_textio, &StdTextio>},
#endif
#ifdef HAVE_VITAL_TIMING
    {"VITAL_Timing", buildPackage<Ieee_vital_timing, &IeeeVital_timing>},
#endif
#ifdef HAVE_VITAL_PRIMITIVES
    {"VITAL_Primitives", buildPackage<Ieee_vital_primitives, &IeeeVital_primitives>},
#endif
#ifdef HAVE_ARITH
    {"std_logic_arith", buildPackage<Ieee_std_logic_arith, &IeeeStd_logic_arith>},
#endif
#ifdef HAVE_VPKG
    {"VPKG", buildPackage<Cellib_vpkg, &CellibVpkg>},
#endif
#ifdef HAVE_UNSIGNED
    {"STD_LOGIC_UNSIGNED", buildPackage<Ieee_std_logic_unsigned, &IeeeStd_logic_unsigned>},
#endif
#ifdef HAVE_VRAK_PACK
    {"VRAK_pack", buildPackage<Mylib_vrak_pack, &MylibVrak_pack>},
#endif
#ifdef HAVE_VCOMPONENTS
    {"VCOMPONENTS", buildPackage<Cellib_vcomponents, &CellibVcomponents>},
#endif
    {nullptr, nullptr},
};

}  // namespace

const PackageStep* designPackages(int& count) {
    // The null row is not counted: nine packages give 10 - 1 = 9, and none gives 1 - 1 = 0, so the
    // loop in runModel does nothing.
    count = static_cast<int>(sizeof kPackages / sizeof kPackages[0]) - 1;
    // The table has static storage, so the pointer stays valid for the whole run.
    return kPackages;
}

}  // namespace tarn::entry
