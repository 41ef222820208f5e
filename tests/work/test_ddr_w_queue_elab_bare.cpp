// ddr_w_queue elaborated and run with its cell-library instances absent: this program
// links factories of DPDM16X1 and the three block memories that yield no region, so the
// write queue's own statements and its shift FIFOs run alone.
#include <gtest/gtest.h>

#include "cellib/blkmem_s36_s36_v.h"
#include "cellib/blkmem_s9_s36_v.h"
#include "cellib/blkmem_s9_s9_v.h"
#include "cellib/dpdm16x1_v.h"
#include "kernel/tarn_sim.h"
#include "tests/support/design_packages.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"
#include "work/my_arch.h"

// These definitions take the place of the cell library's: its models are not linked.
Tarn__s6* createCellib_dpdm16x1_dpdm16x1_v(const char*) { return nullptr; }
Tarn__s6* createCellib_blkmem_s9_s36_blkmem_s9_s36_v(const char*) { return nullptr; }
Tarn__s6* createCellib_blkmem_s36_s36_blkmem_s36_s36_v(const char*) { return nullptr; }
Tarn__s6* createCellib_blkmem_s9_s9_blkmem_s9_s9_v(const char*) { return nullptr; }

namespace {

using tarn::Sim;
using test_support::str;

constexpr long long NS = 1000000;

TEST(DdrWQueueElabBare, RunsWithCellInstancesAbsent) {
    Sim::resetAll();
    TarnDesign::initDesign();
    test_support::buildPackages();
    auto* root = new test_support::UnitRoot<Work_ddr_w_queue_my_arch>(
        createWork_ddr_w_queue_my_arch, "ddr_w_queue");
    Sim::elaborate(root);
    for (const char* cell : {"i_fifo", "i_a_buf", "i_evt_end", "g_g_flag(0)/i_g_flag",
                             "g_evt_size(0)/i_evt_size"})
        EXPECT_EQ(Sim::findRegion(cell), nullptr) << cell;
    ASSERT_NE(Sim::findRegion("i_wqueue"), nullptr);  // the shift FIFOs stay
    EXPECT_EQ(Sim::runUntil(100 * NS), tarn::RunStatus::Done);
    EXPECT_EQ(Sim::errorCount(), 0);
    // Constant assignments hold '0' from the first delta on.
    struct Want { const char* sig; const char* value; };
    const Want wants[] = {
        {"ld_ch_addr", "0"},
        {"sb_g_en", "0000000000000000"},
        {"sc_ch_en", "000000000000"},
        {"evt_size", "0000000000000000UUUUUUUUUUUUUUUU"},  // low half: i_evt_size absent
        {"evt_size_di", "0000000000000000"},
        {"a_buf_aa", "000000000"},
        {"a_buf_ab", "000000000"},
        {"a_buf_dia", "00000000000000000000000000000000"},
        {"a_buf_dib", "00000000000000000000000000000000"},
        {"fifo_aa", "00000000011"},
        {"ddr_w_data", "000000000000000000000000000000000000"},
        {"ram_dav", "0"}, {"sb_gnt", "0"}, {"sc_gnt", "0"}, {"ddr_read", "0"},
        {"ch_addr", "000000"}, {"r_length", "00"}, {"scan", "0000"},
    };
    for (const Want& w : wants) {
        Tarn__s1* s = Sim::findSignal(w.sig);
        ASSERT_NE(s, nullptr) << w.sig;
        EXPECT_EQ(str(*s), w.value) << w.sig;
    }
}

}  // namespace
