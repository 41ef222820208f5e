// Cell library package vcomponents.
#include "cellib/vcomponents.h"

#include "ieee/std_logic_1164.h"

// Builds the package object whose global signals the library's cells can share through one
// pointer. The constructor walks a table of signals and gives each its name, type std_logic and
// initial level, so std_logic_1164 must already exist. The pointer starts null and the constructor
// does not set it; that is left to the creator of the object.
Cellib_vcomponents* CellibVcomponents = nullptr;

namespace {

Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

// Being negative, it cannot collide with a std_logic position, which starts at 0.
constexpr char kNone = -1;  // no initial value declared: the type's default
using namespace tarn::logic;

}  // namespace

Cellib_vcomponents::Cellib_vcomponents(const TarnString& name)
    : Tarn__s6(false, static_cast<const char*>(name), "VCOMPONENTS", nullptr, kLines,
               TARN_REGION_PACKAGE, 0),
      gsr(nullptr), gts(nullptr), prld(nullptr), jtag_tdo_glbl(nullptr), jtag_tdi_glbl(nullptr),
      jtag_tms_glbl(nullptr), jtag_tck_glbl(nullptr), jtag_trst_glbl(nullptr),
      jtag_capture_glbl(nullptr), jtag_reset_glbl(nullptr), jtag_shift_glbl(nullptr),
      jtag_update_glbl(nullptr), jtag_sel1_glbl(nullptr), jtag_sel2_glbl(nullptr),
      jtag_sel3_glbl(nullptr), jtag_sel4_glbl(nullptr), jtag_user_tdo1_glbl(nullptr),
      jtag_user_tdo2_glbl(nullptr), jtag_user_tdo3_glbl(nullptr), jtag_user_tdo4_glbl(nullptr) {
    // One row per signal: a signal added to the class also needs a row here, or it stays
    // uninitialized after the null construction above.
    const struct {
        Tarn__s1* sig;
        const char* name;
        char init;
    } signals[] = {
        {&gsr, "gsr", k0},
        {&gts, "gts", k0},
        {&prld, "prld", k0},
        {&jtag_tdo_glbl, "jtag_tdo_glbl", kNone},
        {&jtag_tdi_glbl, "jtag_tdi_glbl", k0},
        {&jtag_tms_glbl, "jtag_tms_glbl", k0},
        {&jtag_tck_glbl, "jtag_tck_glbl", k0},
        {&jtag_trst_glbl, "jtag_trst_glbl", k0},
        {&jtag_capture_glbl, "jtag_capture_glbl", k0},
        {&jtag_reset_glbl, "jtag_reset_glbl", k1},
        {&jtag_shift_glbl, "jtag_shift_glbl", k1},
        {&jtag_update_glbl, "jtag_update_glbl", k0},
        {&jtag_sel1_glbl, "jtag_sel1_glbl", k0},
        {&jtag_sel2_glbl, "jtag_sel2_glbl", k0},
        {&jtag_sel3_glbl, "jtag_sel3_glbl", k0},
        {&jtag_sel4_glbl, "jtag_sel4_glbl", k0},
        {&jtag_user_tdo1_glbl, "jtag_user_tdo1_glbl", kZ},
        {&jtag_user_tdo2_glbl, "jtag_user_tdo2_glbl", kZ},
        {&jtag_user_tdo3_glbl, "jtag_user_tdo3_glbl", kZ},
        {&jtag_user_tdo4_glbl, "jtag_user_tdo4_glbl", kZ},
    };
    // Tested before the next line takes the address of a member through this pointer.
    if (!IeeeStd_logic_1164) throw TarnError("VCOMPONENTS needs the package std_logic_1164");
    TarnType* stdLogic = &IeeeStd_logic_1164->std_logic;
    for (const auto& s : signals) {
        // Only jtag_tdo_glbl takes this branch; the other rows carry an explicit level.
        if (s.init == kNone) {
            s.sig->initialize(s.name, stdLogic, this, TARN_SIG_SIGNAL, nullptr);
            s.sig->setDefaultValue(nullptr);
        } else {
            // The level is turned into a value in memory because initialize takes a pointer to the
            // initial value, not a character.
            const char* init = TarnSA::charToMem(s.init);
            s.sig->initialize(s.name, stdLogic, this, TARN_SIG_SIGNAL, init);
        }
        s.sig->registerAttrib(7);
    }
}

Cellib_vcomponents::~Cellib_vcomponents() = default;
