// The real program's start-up: its nine package objects in their binding order, the
// root region that elaborates the design, and the run that follows. Each case runs in a
// child process (a fresh engine).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cellib/vcomponents.h"
#include "cellib/vpkg.h"
#include "entry/model_entry.h"
#include "entry/pellmy_arch.h"
#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"
#include "ieee/std_logic_unsigned.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/kernel_impl.h"
#include "mylib/vrak_pack.h"
#include "std/textio.h"

namespace {

const std::vector<std::string> kOrder = {
    "std_logic_1164", "TEXTIO", "VITAL_Timing", "VITAL_Primitives", "std_logic_arith",
    "VPKG", "STD_LOGIC_UNSIGNED", "VRAK_pack", "VCOMPONENTS"};

Tarn__s6* makeRoot() { return new _top(); }

// Runs the program's start-up on the script; exits with main's status, or 99 (after a
// note on stderr) when the packages are not the nine in their order.
[[noreturn]] void start(const char* script) {
    dup2(2, 1);
    std::string prog = "ddr_w_queue", opt = "-do", cmd = script;
    char* argv[] = {prog.data(), opt.data(), cmd.data(), nullptr};
    int count = 0;
    const tarn::entry::PackageStep* table = tarn::entry::designPackages(count);
    int rc = tarn::entry::runModel(3, argv, table, count, makeRoot);
    std::fflush(stdout);
    std::vector<std::string> built;  // package regions in construction order
    for (Tarn__s6* r : tarn::g.allRegions)
        if (r->blockType() == TARN_REGION_PACKAGE) built.emplace_back(r->instName());
    const Tarn__s6* objects[] = {IeeeStd_logic_1164, StdTextio,           IeeeVital_timing,
                                 IeeeVital_primitives, IeeeStd_logic_arith, CellibVpkg,
                                 IeeeStd_logic_unsigned, MylibVrak_pack,  CellibVcomponents};
    bool ok = count == 9 && built == kOrder;
    for (int i = 0; i < 9; ++i) ok = ok && objects[i] && kOrder[i] == objects[i]->instName();
    if (!ok) {
        std::fprintf(stderr, "packages:");
        for (const std::string& n : built) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        rc = 99;
    }
    std::_Exit(rc);
}

TEST(StartupDeathTest, NinePackagesInOrderThenTheDesignRuns) {
    // The design's clock edges call into std_logic_1164, std_logic_unsigned and the cell
    // models' packages.
    EXPECT_EXIT(start("force clk 0 0, 1 5ns -repeat 10ns; run 100 ns;"
                      "puts [examine /ddr_w_queue/strobe]; quit -code 7"),
                ::testing::ExitedWithCode(7), "");
}

}  // namespace
