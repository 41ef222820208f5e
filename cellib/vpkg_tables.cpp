// Cell library package vpkg: the register, latch and RAM state tables.
#include <new>

#include "cellib/vpkg.h"

// Fills the state tables of a package object from a constant list of symbol strings. Each list
// entry names its destination by a pointer to member, so a single loop serves tables of differing
// shapes: it constructs the value object in place with a two-dimensional range, then stores one
// byte per symbol. The slots in pkg must already be default-constructed, because the loop builds
// over them without destroying them first. If a construction throws, the tables earlier in the
// list stay built and the exception goes on to the caller.
void buildVpkgStateTables(Cellib_vpkg& pkg, TarnType* tableType);

namespace {

// One state table: rows of symbols, inputs first, then the present and the next state.
// '0' '1' '-' and 'S' stand for their positions in VitalTableSymbolType.
struct StateTable {
    // Selects the destination within whichever package object is passed in, so the list needs no
    // address of a live object and can be constant.
    Tarn__s4 Cellib_vpkg::*member;
    const char* name;
    int rows;
    int cols;
    const char* symbols;  // rows x cols, row by row
};

// The joined literals of an entry must hold exactly rows x cols characters, since the fill loop
// indexes them by that product. VITAL's lookup takes the first row that matches, so order matters
// where rows overlap: in dualedge_dflop_q_tab the inputs 1, 0, 0 fit "100-0" but also "1---S" and
// "--0-S", so the hold rows must stay below it. In dflop_q_tab the first two rows pass column 1 to
// the next state when column 0 is 0 and column 2 is 1; the other two keep the present state.
const StateTable kTables[] = {
    {&Cellib_vpkg::dflop_q_tab, "dflop_q_tab", 4, 5,
     "001-0" "011-1" "1---S" "--0-S"},
    {&Cellib_vpkg::dflop_aclr_q_tab, "dflop_aclr_q_tab", 5, 6,
     "001--0" "0110-1" "1--0-S" "--00-S" "---1-0"},
    {&Cellib_vpkg::dflop_aclr_en_q_tab, "dflop_aclr_en_q_tab", 9, 8,
     "000-1--0" "00-01--0" "011-10-1" "01-010-1" "0-011--0" "0-1110-1" "1----0-S" "----00-S" "-----1-0"},
    {&Cellib_vpkg::dflop_aclr_apre_q_tab, "dflop_aclr_apre_q_tab", 6, 7,
     "0001--0" "01-10-1" "1-0-0-S" "--000-S" "--1-0-1" "----1-0"},
    {&Cellib_vpkg::dflop_aclr_apre_en_q_tab, "dflop_aclr_apre_en_q_tab", 10, 9,
     "0000-1--0" "000-01--0" "00-011--0" "0-11-10-1" "0-1-010-1" "0--1110-1" "10----0-S" "-0---00-S" "-1----0-1" "------1-0"},
    {&Cellib_vpkg::dflop_en_q_tab, "dflop_en_q_tab", 8, 7,
     "000-1-0" "00-01-0" "011-1-1" "01-01-1" "0-011-0" "0-111-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::dflop_apre_q_tab, "dflop_apre_q_tab", 5, 6,
     "0001-0" "01-1-1" "1-0--S" "--00-S" "--1--1"},
    {&Cellib_vpkg::dflop_apre_en_q_tab, "dflop_apre_en_q_tab", 9, 8,
     "0000-1-0" "000-01-0" "00-011-0" "0-11-1-1" "0-1-01-1" "0--111-1" "10-----S" "-0---0-S" "-1-----1"},
    {&Cellib_vpkg::dflop_srst_q_tab, "dflop_srst_q_tab", 5, 6,
     "00-1-0" "0101-1" "0-11-0" "1----S" "---0-S"},
    {&Cellib_vpkg::dflop_srst_en_q_tab, "dflop_srst_en_q_tab", 9, 8,
     "000--1-0" "00-0-1-0" "011-01-1" "01-001-1" "0-01-1-0" "0-1101-1" "0---11-0" "1------S" "-----0-S"},
    {&Cellib_vpkg::dflop_srst_sset_q_tab, "dflop_srst_sset_q_tab", 6, 7,
     "000-1-0" "01-01-1" "0-101-1" "0--11-0" "1-----S" "----0-S"},
    {&Cellib_vpkg::dflop_srst_sset_en_q_tab, "dflop_srst_sset_en_q_tab", 10, 9,
     "0000--1-0" "000-0-1-0" "00-01-1-0" "01---01-1" "0-11-01-1" "0-1-001-1" "0--1101-1" "0----11-0" "1-------S" "------0-S"},
    {&Cellib_vpkg::dflop_sset_q_tab, "dflop_sset_q_tab", 5, 6,
     "0001-0" "01-1-1" "0-11-1" "1----S" "---0-S"},
    {&Cellib_vpkg::dflop_sset_en_q_tab, "dflop_sset_en_q_tab", 9, 8,
     "0000-1-0" "000-01-0" "00-011-0" "01---1-1" "0-11-1-1" "0-1-01-1" "0--111-1" "1------S" "-----0-S"},
    {&Cellib_vpkg::dflop_apre_aclr_q_tab, "dflop_apre_aclr_q_tab", 6, 7,
     "0001--0" "01--0-S" "0--00-S" "0---1-0" "1-----1" "-0110-1"},
    {&Cellib_vpkg::tflop_aclr_q_tab, "tflop_aclr_q_tab", 7, 7,
     "0001--0" "00110-1" "01010-1" "0111--0" "1---0-S" "---00-S" "----1-0"},
    {&Cellib_vpkg::tflop_apre_q_tab, "tflop_apre_q_tab", 7, 7,
     "00001-0" "00111-0" "0-011-1" "0-101-1" "10----S" "-0--0-S" "-1----1"},
    {&Cellib_vpkg::tflop_aclr_apre_q_tab, "tflop_aclr_apre_q_tab", 8, 8,
     "00001--0" "00111--0" "0-0110-1" "0-1010-1" "10---0-S" "-0--00-S" "-1---0-1" "-----1-0"},
    {&Cellib_vpkg::in_dflop_q_tab, "in_dflop_q_tab", 4, 5,
     "001-0" "011-1" "1---S" "--0-S"},
    {&Cellib_vpkg::in_dflop_en_q_tab, "in_dflop_en_q_tab", 8, 7,
     "000-1-0" "00-01-0" "011-1-1" "01-01-1" "0-011-0" "0-111-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::in_latch_q_tab, "in_latch_q_tab", 3, 4,
     "01-0" "11-1" "-0-S"},
    {&Cellib_vpkg::in_latch_lowgate_q_tab, "in_latch_lowgate_q_tab", 3, 4,
     "00-0" "01-1" "1--S"},
    {&Cellib_vpkg::io_capture1_q_tab, "io_capture1_q_tab", 9, 8,
     "000-11-0" "00-111-0" "011-11-1" "01-111-1" "0-0011-0" "0-1011-1" "1------S" "----0--S" "-----0-S"},
    {&Cellib_vpkg::io_capture2_q_tab, "io_capture2_q_tab", 8, 7,
     "00-11-0" "0-111-0" "11-11-1" "1-111-1" "-0011-0" "-1011-1" "---0--S" "----0-S"},
    {&Cellib_vpkg::io_capture3_q_tab, "io_capture3_q_tab", 8, 7,
     "000-1-0" "00-11-0" "011-1-1" "01-11-1" "0-001-0" "0-101-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::io_capture4_q_tab, "io_capture4_q_tab", 9, 8,
     "000-11-0" "00-111-0" "011-11-1" "01-111-1" "0-0011-0" "0-1011-1" "1------S" "----0--S" "-----0-S"},
    {&Cellib_vpkg::io_capture4_int_tab, "io_capture4_int_tab", 3, 4,
     "00-0" "01-1" "1--S"},
    {&Cellib_vpkg::io_capture5_q_tab, "io_capture5_q_tab", 8, 7,
     "000-1-0" "00-11-0" "011-1-1" "01-11-1" "0-001-0" "0-101-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::io_capture6_q_tab, "io_capture6_q_tab", 8, 7,
     "00-11-0" "0-111-0" "11-11-1" "1-111-1" "-0011-0" "-1011-1" "---0--S" "----0-S"},
    {&Cellib_vpkg::dlatch_aclr_q_tab, "dlatch_aclr_q_tab", 4, 5,
     "01--0" "110-1" "-00-S" "--1-0"},
    {&Cellib_vpkg::dlatch_aclr_gen_q_tab, "dlatch_aclr_gen_q_tab", 5, 6,
     "011--0" "1110-1" "-0-0-S" "--00-S" "---1-0"},
    {&Cellib_vpkg::dlatch_aclr_apre_q_tab, "dlatch_aclr_apre_q_tab", 5, 6,
     "001--0" "1-10-1" "-000-S" "-1-0-1" "---1-0"},
    {&Cellib_vpkg::dlatch_aclr_apre_gen_q_tab, "dlatch_aclr_apre_gen_q_tab", 6, 7,
     "0011--0" "1-110-1" "-00-0-S" "-0-00-S" "-1--0-1" "----1-0"},
    {&Cellib_vpkg::dlatch_aclr_apre_lowgate_q_tab, "dlatch_aclr_apre_lowgate_q_tab", 5, 6,
     "000--0" "01-0-1" "1-00-S" "--10-1" "---1-0"},
    {&Cellib_vpkg::dlatch_aclr_lowgate_q_tab, "dlatch_aclr_lowgate_q_tab", 4, 5,
     "00--0" "010-1" "1-0-S" "--1-0"},
    {&Cellib_vpkg::dlatch_gen_q_tab, "dlatch_gen_q_tab", 4, 5,
     "011-0" "111-1" "-0--S" "--0-S"},
    {&Cellib_vpkg::dlatch_apre_q_tab, "dlatch_apre_q_tab", 4, 5,
     "001-0" "1-1-1" "-00-S" "-1--1"},
    {&Cellib_vpkg::dlatch_apre_gen_q_tab, "dlatch_apre_gen_q_tab", 5, 6,
     "0011-0" "1-11-1" "-00--S" "-0-0-S" "-1---1"},
    {&Cellib_vpkg::dlatch_apre_lowgate_q_tab, "dlatch_apre_lowgate_q_tab", 4, 5,
     "000-0" "01--1" "1-0-S" "--1-1"},
    {&Cellib_vpkg::ram_level_o_tab, "ram_level_o_tab", 3, 4,
     "01-0" "11-1" "-0-S"},
    {&Cellib_vpkg::ram_sync_o_tab, "ram_sync_o_tab", 8, 7,
     "000-1-0" "00-01-0" "011-1-1" "01-01-1" "0-011-0" "0-111-1" "1-----S" "----0-S"},
    {&Cellib_vpkg::ram_sync_negedge_o_tab, "ram_sync_negedge_o_tab", 8, 7,
     "100-0-0" "10-00-0" "111-0-1" "11-00-1" "1-010-0" "1-110-1" "0-----S" "----1-S"},
    {&Cellib_vpkg::dualedge_dflop_q_tab, "dualedge_dflop_q_tab", 6, 5,
     "001-0" "011-1" "100-0" "110-1" "1---S" "--0-S"},
    {&Cellib_vpkg::dualedge_dflop_aclr_q_tab, "dualedge_dflop_aclr_q_tab", 7, 6,
     "001--0" "0110-1" "100--0" "1100-1" "1--0-S" "--00-S" "---1-0"},
    {&Cellib_vpkg::dualedge_dflop_aclr_en_q_tab, "dualedge_dflop_aclr_en_q_tab", 11, 8,
     "000-1--0" "00-01--0" "011-10-1" "01-010-1" "0-011--0" "0-1110-1" "1-010--0" "1-1100-1" "1----0-S" "----00-S" "-----1-0"},
    {&Cellib_vpkg::dualedge_dflop_aclr_apre_q_tab, "dualedge_dflop_aclr_apre_q_tab", 8, 7,
     "0001--0" "01-10-1" "1000--0" "11-00-1" "1-0-0-S" "--000-S" "--1-0-1" "----1-0"},
    {&Cellib_vpkg::dualedge_dflop_aclr_apre_en_q_tab, "dualedge_dflop_aclr_apre_en_q_tab", 12, 9,
     "0000-1--0" "000-01--0" "00-011--0" "10-010--0" "0-11-10-1" "0-1-010-1" "0--1110-1" "1--1100-1" "10----0-S" "-0---00-S" "-1----0-1" "------1-0"},
    {&Cellib_vpkg::dualedge_dflop_apre_q_tab, "dualedge_dflop_apre_q_tab", 7, 6,
     "0001-0" "01-1-1" "1000-0" "11-0-1" "1-0--S" "--00-S" "--1--1"},
    {&Cellib_vpkg::dualedge_dflop_apre_en_q_tab, "dualedge_dflop_apre_en_q_tab", 11, 8,
     "0000-1-0" "000-01-0" "00-011-0" "10-010-0" "0-11-1-1" "0-1-01-1" "0--111-1" "1--110-1" "10-----S" "-0---0-S" "-1-----1"},
};

// The results are positions in the VITAL enumeration, not character codes, so they must keep to
// the declaration order of that type.
char symbolPos(char c) {
    switch (c) {
        case '0': return 17;
        case '1': return 18;
        case '-': return 19;
        // Any character other than the three above lands here too, so a mistyped symbol in a table
        // becomes a hold entry without any report.
        default: return 22;  // 'S'
    }
}

}  // namespace

// Every table gets the same element type; only name, range and contents differ between entries.
void buildVpkgStateTables(Cellib_vpkg& pkg, TarnType* tableType) {
    for (const StateTable& t : kTables) {
        Tarn__s4& slot = pkg.*t.member;
        // Both dimensions count upward from 0, so dflop_q_tab with 4 rows and 5 columns gets 0 to
        // 3 and 0 to 4. The engine owns the range record until exit, so nothing here frees it,
        // even when the construction below throws.
        TarnConstraints* range = MKConstrArr(2, 0, t.rows - 1, Tarn::to, 0, t.cols - 1, Tarn::to);
        try {
            // Placement construction reuses the member's own storage. No initial image is passed,
            // as the symbols still have to be translated; the loop below writes them.
            new (&slot) Tarn__s4(t.name, tableType, range, nullptr, false);
        } catch (...) {
            // A failed constructor leaves no live object in the slot. Putting an empty one back
            // lets the package's own destruction run over every member as usual while the
            // exception unwinds.
            new (&slot) Tarn__s4();
            throw;
        }
        int n = t.rows * t.cols;
        // Caps the count at what the slot really holds, so the loop cannot write past its storage
        // if the object came out smaller than rows x cols.
        if (slot.size() < n) n = slot.size();
        // The flat index works because the strings are laid out row by row, with the last
        // dimension varying fastest. In dflop_q_tab, row 2 column 4 is index 2 * 5 + 4 = 14, the
        // 'S' that ends "1---S", stored as 22.
        for (int i = 0; i < n; ++i) slot.value[i] = symbolPos(t.symbols[i]);
    }
}
