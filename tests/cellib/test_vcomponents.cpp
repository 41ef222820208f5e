// vcomponents: the twenty global signals with their initial values.
#include <string>

#include "cellib/vcomponents.h"
#include "cellib_fixture.h"

namespace {

// Rebuilds the simulator state from a reset, creates the package region by hand and publishes it
// through its global pointer, then compares it with one table. Each table row gives a signal's
// address, name and initial value. The row order is itself an expectation, because row k is
// compared with the k-th signal that the simulator lists for this owner. The values are read
// twice, before and after a run of simulated time.
TEST(Vcomponents, TwentySignalsInOrderWithTheirInitialValues) {
    tarn::Sim::resetAll();
    TarnDesign::initDesign();
    ct::packages();
    auto* p = new Cellib_vcomponents("VCOMPONENTS");
    CellibVcomponents = p;
    EXPECT_STREQ(p->instName(), "VCOMPONENTS");
    EXPECT_STREQ(p->unitName(), "VCOMPONENTS");
    EXPECT_EQ(p->archName(), nullptr);
    EXPECT_EQ(p->blockType(), TARN_REGION_PACKAGE);
    const struct {
        Tarn__s1* sig;
        const char* name;
        char value;
    } want[] = {
        {&p->gsr, "gsr", '0'},
        {&p->gts, "gts", '0'},
        {&p->prld, "prld", '0'},
        {&p->jtag_tdo_glbl, "jtag_tdo_glbl", 'U'},
        {&p->jtag_tdi_glbl, "jtag_tdi_glbl", '0'},
        {&p->jtag_tms_glbl, "jtag_tms_glbl", '0'},
        {&p->jtag_tck_glbl, "jtag_tck_glbl", '0'},
        {&p->jtag_trst_glbl, "jtag_trst_glbl", '0'},
        {&p->jtag_capture_glbl, "jtag_capture_glbl", '0'},
        {&p->jtag_reset_glbl, "jtag_reset_glbl", '1'},
        {&p->jtag_shift_glbl, "jtag_shift_glbl", '1'},
        {&p->jtag_update_glbl, "jtag_update_glbl", '0'},
        {&p->jtag_sel1_glbl, "jtag_sel1_glbl", '0'},
        {&p->jtag_sel2_glbl, "jtag_sel2_glbl", '0'},
        {&p->jtag_sel3_glbl, "jtag_sel3_glbl", '0'},
        {&p->jtag_sel4_glbl, "jtag_sel4_glbl", '0'},
        {&p->jtag_user_tdo1_glbl, "jtag_user_tdo1_glbl", 'Z'},
        {&p->jtag_user_tdo2_glbl, "jtag_user_tdo2_glbl", 'Z'},
        {&p->jtag_user_tdo3_glbl, "jtag_user_tdo3_glbl", 'Z'},
        {&p->jtag_user_tdo4_glbl, "jtag_user_tdo4_glbl", 'Z'},
    };
    std::vector<Tarn__s1*> mine;
    // The simulator's list is filtered by owner, which keeps its relative order and drops signals
    // that belong to other regions.
    for (Tarn__s1* s : tarn::Sim::signals())
        if (s->owner() == p) mine.push_back(s);
    // This must stop the test on a mismatch, since the loop below indexes mine[0] to mine[19]
    // without a check.
    ASSERT_EQ(mine.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        const auto& w = want[k];
        EXPECT_EQ(mine[k], w.sig) << w.name;
        EXPECT_STREQ(w.sig->name(), w.name);
        EXPECT_EQ(w.sig->type(), &IeeeStd_logic_1164->std_logic) << w.name;
        EXPECT_EQ(w.sig->kind(), TARN_SIG_SIGNAL) << w.name;
        EXPECT_EQ(ct::text(*w.sig), std::string(1, w.value)) << w.name;
    }
    // nothing drives them: a run leaves every value as it was
    tarn::Sim::runUntil(10 * ct::ns);
    // The table still holds the values of the first pass, so jtag_tdo_glbl must still read 'U' and
    // jtag_reset_glbl '1'.
    for (const auto& w : want) EXPECT_EQ(ct::text(*w.sig), std::string(1, w.value)) << w.name;
}

}  // namespace
