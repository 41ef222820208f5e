// work.ddr_w_queue(my_arch): region, ports, internal signals, line table and the
// concurrent statements.
#include "work/my_arch.h"

#include <cstring>
#include <new>

#include "ieee/std_logic_1164.h"
#include "work/my_arch/processes.h"

using Arch = Work_ddr_w_queue_my_arch;

// Read by the initialiser of fileLineTable below, so this definition has to stay above that table.
// The same string goes to the engine with each concurrent assignment built in createStatement.
const char* const Work_ddr_w_queue_my_arch::filename = "ddr_w_queue";
const char* const Work_ddr_w_queue_my_arch::entFileName = "ddr_w_queue";

namespace {

// Handed to the engine by address as the value of swap_byte, hence a namespace constant and not a
// local of the constructor.
constexpr char kFalse = 0;
using namespace tarn::logic;

// Source for the memcpy in constructObject, which copies one byte per element. Its 36 elements
// match the longest internal vectors, fifo_dib and fifo_do; a longer signal needs a longer array
// here, or the copy reads past the end. The elements are spelled out because an empty initialiser
// would give byte 0, which is not the same thing as the code of '0'.
const char kZeros[36] = {k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0,
                         k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0};

// Count, then one line per line-hook call site: the unconditional concurrent assignments,
// then process by process in source order.
const int kLines[] = {
    297,
    // concurrent assignments
    151, 152, 153, 154, 351, 391, 392, 393, 394, 395, 535, 567, 568, 569, 685, 686, 687,
    // :187
    189, 190, 191, 192, 193, 195, 197, 198, 200, 202, 203, 204, 205, 207, 209, 210, 211, 213,
    214, 215, 217, 218, 220, 221, 223, 224, 227, 229, 230, 232, 234, 236, 237, 238, 239, 240,
    241, 242, 243, 244, 246, 247, 248, 250, 251, 253, 255, 257, 258, 260, 261, 263, 265, 268,
    270, 272, 273, 274, 276, 277, 279, 280, 282, 283, 285, 286, 289, 290, 292, 294, 297, 298,
    299, 300, 301, 303,
    // :309
    311, 312, 313, 314, 316, 318, 320, 321, 323, 324, 325, 327, 328, 331, 333, 334, 336, 338,
    340, 341, 342, 344, 346,
    // :396
    398, 399, 400, 401, 403, 405, 407, 408, 410, 412, 413, 414, 416, 418, 419, 420, 421, 423,
    426, 428, 430, 432, 434, 435, 437, 438, 440, 443, 444, 446, 449, 450, 451, 453, 455, 457,
    458, 459, 461, 464, 466, 467, 469, 471, 473, 476, 477, 478, 479, 480, 482, 484, 486, 487,
    489, 491, 492, 494, 495, 497, 498, 499, 500, 501, 503, 506, 507, 508, 509, 510, 512, 516,
    517, 518, 520, 521, 524, 525, 527, 529, 530, 532,
    // :570
    572, 573, 574, 575, 577, 578, 580, 581, 583, 585, 586, 587, 588, 590, 591, 592, 593, 595,
    596, 597, 598, 600, 601, 602, 604, 605, 606, 607, 609, 612, 614, 615, 616, 618, 621, 623,
    625, 626, 627, 628, 630, 631, 632, 634, 635, 638, 639, 641, 642, 644, 647, 648, 651, 653,
    655, 656, 657, 658, 660, 662, 663, 664, 665, 666, 668, 669, 670, 671, 673, 674, 675, 676,
    680, 681, 682,
    // :710
    712, 713, 714, 715, 716, 717, 719, 720, 721, 723, 724, 726, 728, 729,
    // :735
    737, 738, 739, 740, 742, 744, 745, 746, 748, 749,
};
// Checks the size of the array, not its first element: when a line is added or removed, the
// leading 297, this 298 and the message all have to change together.
static_assert(sizeof kLines / sizeof kLines[0] == 298, "297 lines and the count");

// Pairs the file name with its line list; the pair of nulls ends the table. The constructor passes
// it to the base class.
Tarn::LineNumberTable fileLineTable[] = {{Arch::filename, kLines}, {nullptr, nullptr}};

// Both type lookups go through the package pointer at each call instead of caching the type in a
// static, so the package has to exist when ports and signals are built, not when this file's
// constants are initialised.
TarnEnumType* stdLogic() { return &IeeeStd_logic_1164->std_logic; }
TarnArrayType* stdLogicVector() { return &IeeeStd_logic_1164->std_logic_vector; }

// A port or signal: its member, name, kind and length (SC for a scalar; every vector is
// (length - 1 downto 0)).
struct Object {
    // A pointer to member, so one constant table serves every instance of the architecture;
    // constructPorts binds it to an object with this->*.
    Tarn__s1 Arch::*member;
    const char* name;
    int kind;
    // Number of elements, not the upper index: hit_addr has 6 and is declared (5 downto 0).
    int length;
};

constexpr int IN = TARN_SIG_IN;
constexpr int OUT = TARN_SIG_OUT;
// Zero cannot be confused with a vector's length, since even a one-element vector would have
// length 1.
constexpr int SC = 0;  // a scalar: no range
namespace len = wq::len;

// The rows follow the entity order of the members in the class, and constructPorts initialises the
// ports in this order. The quoted name is what the engine sees, which is why reset_ appears as
// "reset".
const Object kPorts[] = {
    {&Arch::clk, "clk", IN, SC},
    {&Arch::n_strobe, "n_strobe", IN, SC},
    {&Arch::reset_, "reset", IN, SC},
    {&Arch::run, "run", IN, SC},
    {&Arch::circular, "circular", IN, SC},
    {&Arch::skip, "skip", IN, SC},
    {&Arch::mem_test, "mem_test", IN, SC},
    {&Arch::hit_data, "hit_data", IN, len::hit_data},
    {&Arch::hit_addr, "hit_addr", IN, len::hit_addr},
    {&Arch::hit_rqst, "hit_rqst", IN, len::hit_rqst},
    {&Arch::hit_end, "hit_end", IN, len::hit_end},
    {&Arch::hit_gnt, "hit_gnt", OUT, len::hit_gnt},
    {&Arch::evt_end, "evt_end", IN, SC},
    {&Arch::evt_we, "evt_we", IN, SC},
    {&Arch::evt_data_in, "evt_data_in", IN, len::evt_data_in},
    {&Arch::ddr_w_we, "ddr_w_we", OUT, SC},
    {&Arch::ddr_w_data, "ddr_w_data", OUT, len::ddr_w_data},
    {&Arch::ddr_req, "ddr_req", OUT, SC},
    {&Arch::ddr_read, "ddr_read", OUT, SC},
    {&Arch::ddr_gnt, "ddr_gnt", IN, SC},
    {&Arch::ddr_length, "ddr_length", OUT, len::ddr_length},
    {&Arch::ddr_addr, "ddr_addr", OUT, len::ddr_addr},
    {&Arch::sb_addr, "sb_addr", IN, len::sb_addr},
    {&Arch::sb_rqst, "sb_rqst", IN, SC},
    {&Arch::sb_gnt, "sb_gnt", OUT, SC},
    {&Arch::sb_g_en, "sb_g_en", OUT, len::sb_g_en},
    {&Arch::sc_addr, "sc_addr", IN, len::sc_addr},
    {&Arch::sc_rqst, "sc_rqst", IN, SC},
    {&Arch::sc_gnt, "sc_gnt", OUT, SC},
    {&Arch::sc_ch_en, "sc_ch_en", OUT, len::sc_ch_en},
    {&Arch::re_hit, "re_hit", OUT, SC},
    {&Arch::we_sb, "we_sb", OUT, SC},
    {&Arch::we_sc, "we_sc", OUT, SC},
    {&Arch::sorter_wa, "sorter_wa", OUT, len::sorter_wa},
    {&Arch::w_data, "w_data", IN, len::w_data},
    {&Arch::evt_wp, "evt_wp", IN, len::evt_wp},
    {&Arch::page_reg, "page_reg", IN, len::page_reg},
    {&Arch::addr, "addr", IN, len::addr},
    {&Arch::we_byte, "we_byte", IN, len::we_byte},
    {&Arch::rfifo_afull, "rfifo_afull", IN, SC},
    {&Arch::sel_mod, "sel_mod", IN, SC},
    {&Arch::rd_ram, "rd_ram", IN, SC},
    {&Arch::ram_dav, "ram_dav", OUT, SC},
    {&Arch::rd_rqst, "rd_rqst", IN, SC},
    {&Arch::vme_blt, "vme_blt", IN, SC},
    {&Arch::evt_size, "evt_size", OUT, len::evt_size},
};
// Catches a forgotten or extra row, but not a wrong order, a port listed twice or a wrong length.
static_assert(sizeof kPorts / sizeof kPorts[0] == 46);

// An internal signal: member, name, initial value of a scalar (every vector starts all
// '0') and length (SC for a scalar).
struct Signal {
    Tarn__s1 Arch::*member;
    const char* name;
    // Read for scalars only. The k0 in the vector rows just fills the column, and changing it
    // there has no effect, because constructObject copies kZeros instead.
    char init;
    int length;
};

// Signals that are not ports. Only idle and idle_dl start at '1'; the other scalars start at '0'.
const Signal kSignals[] = {
    {&Arch::strobe, "strobe", k0, SC},
    {&Arch::idle, "idle", k1, SC},
    {&Arch::idle_dl, "idle_dl", k1, SC},
    {&Arch::ch_addr, "ch_addr", k0, len::ch_addr},
    {&Arch::ld_ch_addr, "ld_ch_addr", k0, SC},
    {&Arch::ld_ram_addr, "ld_ram_addr", k0, SC},
    {&Arch::src_sel, "src_sel", k0, len::src_sel},
    {&Arch::hit_cntr, "hit_cntr", k0, len::hit_cntr},
    {&Arch::fifo_dia, "fifo_dia", k0, len::fifo_dia},
    {&Arch::fifo_aa, "fifo_aa", k0, len::fifo_aa},
    {&Arch::fifo_ab, "fifo_ab", k0, len::fifo_ab},
    {&Arch::we_vme_evt, "we_vme_evt", k0, SC},
    {&Arch::we_vme_evt_dl, "we_vme_evt_dl", k0, SC},
    {&Arch::fifo_dib, "fifo_dib", k0, len::fifo_dib},
    {&Arch::fifo_do, "fifo_do", k0, len::fifo_do},
    {&Arch::evt_cntr, "evt_cntr", k0, len::evt_cntr},
    {&Arch::sel_evt_byte, "sel_evt_byte", k0, len::sel_evt_byte},
    {&Arch::we_hit, "we_hit", k0, SC},
    {&Arch::scan, "scan", k0, len::scan},
    {&Arch::rst_cycle, "rst_cycle", k0, SC},
    {&Arch::rst_cntr, "rst_cntr", k0, len::rst_cntr},
    {&Arch::rp, "rp", k0, len::rp},
    {&Arch::group_flag, "group_flag", k0, len::group_flag},
    {&Arch::event_end, "event_end", k0, SC},
    {&Arch::g_flag, "g_flag", k0, len::g_flag},
    {&Arch::e_end, "e_end", k0, SC},
    {&Arch::hit_b4, "hit_b4", k0, SC},
    {&Arch::evt_b4, "evt_b4", k0, SC},
    {&Arch::en_out, "en_out", k0, SC},
    {&Arch::en_out_dl, "en_out_dl", k0, SC},
    {&Arch::evt_size_di, "evt_size_di", k0, len::evt_size_di},
    {&Arch::no_evt, "no_evt", k0, SC},
    {&Arch::we_evt_size, "we_evt_size", k0, SC},
    {&Arch::ram_dav_i, "ram_dav_i", k0, SC},
    {&Arch::ram_dav_dl, "ram_dav_dl", k0, SC},
    {&Arch::vme_read, "vme_read", k0, SC},
    {&Arch::dec_vme_wc, "dec_vme_wc", k0, SC},
    {&Arch::vme_wc, "vme_wc", k0, len::vme_wc},
    {&Arch::a_buf_do, "a_buf_do", k0, len::a_buf_do},
    {&Arch::a_buf_dia, "a_buf_dia", k0, len::a_buf_dia},
    {&Arch::a_buf_dib, "a_buf_dib", k0, len::a_buf_dib},
    {&Arch::a_buf_aa, "a_buf_aa", k0, len::a_buf_aa},
    {&Arch::a_buf_ab, "a_buf_ab", k0, len::a_buf_ab},
    {&Arch::we_a_buf_a, "we_a_buf_a", k0, SC},
    {&Arch::we_a_buf_b, "we_a_buf_b", k0, SC},
    {&Arch::we_wqueuep, "we_wqueuep", k0, SC},
    {&Arch::we_wqueue, "we_wqueue", k0, SC},
    {&Arch::re_wqueue, "re_wqueue", k0, SC},
    {&Arch::wqueue_i, "wqueue_i", k0, len::wqueue_i},
    {&Arch::wqueue_o, "wqueue_o", k0, len::wqueue_o},
    {&Arch::r_length, "r_length", k0, len::r_length},
    {&Arch::rqueue_i, "rqueue_i", k0, len::rqueue_i},
    {&Arch::rqueue_o, "rqueue_o", k0, len::rqueue_o},
    {&Arch::rp_rqueue, "rp_rqueue", k0, len::rp_rqueue},
    {&Arch::we_rqueuep, "we_rqueuep", k0, SC},
    {&Arch::we_rqueue, "we_rqueue", k0, SC},
    {&Arch::re_rqueue, "re_rqueue", k0, SC},
    {&Arch::o_cntr, "o_cntr", k0, len::o_cntr},
    {&Arch::oqueue_o, "oqueue_o", k0, len::oqueue_o},
    {&Arch::rp_oqueue, "rp_oqueue", k0, len::rp_oqueue},
    {&Arch::re_oqueue, "re_oqueue", k0, SC},
    {&Arch::o_req, "o_req", k0, SC},
    {&Arch::vme_r_req, "vme_r_req", k0, SC},
    {&Arch::mem_rqst, "mem_rqst", k0, len::mem_rqst},
    {&Arch::ddr_read_i, "ddr_read_i", k0, SC},
    {&Arch::w_req, "w_req", k0, SC},
    {&Arch::r_req, "r_req", k0, SC},
    {&Arch::sb_gnt_i, "sb_gnt_i", k0, SC},
    {&Arch::sc_gnt_i, "sc_gnt_i", k0, SC},
    {&Arch::start_ram_dav, "start_ram_dav", k0, SC},
    {&Arch::ec_lfsr, "ec_lfsr", k0, SC},
    {&Arch::ec_ddr_addr, "ec_ddr_addr", k0, SC},
    {&Arch::mem_test_dl, "mem_test_dl", k0, SC},
    {&Arch::ram_cntr, "ram_cntr", k0, len::ram_cntr},
    {&Arch::rp_wqueue, "rp_wqueue", k0, len::rp_wqueue},
    {&Arch::lfsr, "lfsr", k0, len::lfsr},
    {&Arch::tst_addr, "tst_addr", k0, len::tst_addr},
};
// A signal added to the class without a row here would never be initialised by constructObject, so
// the member, the row and this count go together.
static_assert(sizeof kSignals / sizeof kSignals[0] == 77);

// One concurrent statement. An unconditional assignment has a callback, its target
// (with positions for an element or slice target) and the signal it reads: a whole
// signal ('w'), or for ":351" the two element ranges of hit_cntr. A process has a
// constructor instead.
struct Statement {
    const char* label;
    // More than a report number: createStatement also recognises the fifo_aa assignment by its
    // value 351.
    int line;
    // Null marks a process row; createStatement then uses make and ignores the remaining fields
    // except the label.
    TarnConcCallback cb;
    Tarn__s1 Arch::*target;
    // Positions count from the left end of the vector, not by VHDL index. For a_buf_aa, declared
    // (8 downto 0), positions 0 to 3 are elements 8 down to 5.
    int first, last;         // -1: whole target
    // Used only for whole targets: createStatement tests for a slice first, so a source set on a
    // slice row would be ignored. Null means that no signal is passed from the table, as in the
    // row for 351, whose two ranges are written out in createStatement.
    Tarn__s1 Arch::*source;  // 'w' item, or null
    Tarn__s7* (*make)(const char* label, Arch* region);
};

// Gives every process class the same plain function signature, so that a constructor, whose
// address cannot be taken, can be selected from the table.
template <class P>
Tarn__s7* makeProcess(const char* label, Arch* region) {
    return new P(label, region);  // storage freed by the matching delete if P's constructor throws
}

// Builds the label and the callback name from the arguments: 151 and P521 give ":151" and
// Work_ddr_w_queue_my_arch_P521Execute. The null at the end is the unused make.
#define WQ_CONC(line, n, target, first, last, source) \
    {":" #line, line, Work_ddr_w_queue_my_arch_##n##Execute, target, first, last, source, nullptr}
// Leaves the callback null, which is how createStatement tells a process from an assignment, and
// instantiates makeProcess for the class named by n.
#define WQ_PROC(line, n) \
    {":" #line, line, nullptr, nullptr, -1, -1, nullptr, &makeProcess<Work_ddr_w_queue_my_arch_##n>}

const Statement kStatements[] = {
    WQ_CONC(151, P521, &Arch::ld_ch_addr, -1, -1, nullptr),
    WQ_CONC(152, P524, &Arch::sb_g_en, -1, -1, nullptr),
    WQ_CONC(153, P527, &Arch::sc_ch_en, -1, -1, nullptr),
    WQ_CONC(154, P529, &Arch::ram_dav, -1, -1, &Arch::ram_dav_i),
    // generate g_g_flag (0 to 5) holds only an instance: nothing to create here
    WQ_PROC(187, P1125),
    WQ_PROC(308, P1142),
    WQ_PROC(309, P1310),
    WQ_CONC(351, P1325, &Arch::fifo_aa, -1, -1, nullptr),  // reads hit_cntr (4..2), (1..0)
    WQ_CONC(391, P1564, &Arch::a_buf_aa, 0, 3, nullptr),
    WQ_CONC(392, P1571, &Arch::a_buf_ab, 0, 2, nullptr),
    WQ_CONC(393, P1578, &Arch::a_buf_dia, 0, 8, nullptr),
    WQ_CONC(394, P1585, &Arch::a_buf_dib, 0, 8, nullptr),
    WQ_CONC(395, P1592, &Arch::a_buf_dib, 30, 31, nullptr),
    WQ_PROC(396, P2297),
    WQ_CONC(535, P2299, &Arch::ddr_w_data, -1, -1, &Arch::fifo_do),
    // generate g_evt_size (0 to 1) holds only an instance
    WQ_CONC(567, P2454, &Arch::evt_size, 0, 15, nullptr),
    WQ_CONC(568, P2458, &Arch::evt_size_di, 0, 0, nullptr),
    WQ_CONC(569, P2465, &Arch::evt_size_di, 14, 15, nullptr),
    WQ_PROC(570, P2923),
    WQ_CONC(685, P2925, &Arch::sb_gnt, -1, -1, &Arch::sb_gnt_i),
    WQ_CONC(686, P2927, &Arch::sc_gnt, -1, -1, &Arch::sc_gnt_i),
    WQ_CONC(687, P2929, &Arch::ddr_read, -1, -1, &Arch::ddr_read_i),
    WQ_PROC(710, P3040),
    WQ_PROC(735, P3120),
};
// 17 assignments and 7 processes.
static_assert(sizeof kStatements / sizeof kStatements[0] == 24);

#undef WQ_CONC
#undef WQ_PROC

// Turns a row into an engine object. The tests run from the most special case to the plainest:
// process, the two-range assignment, slice target, whole target with a source, whole target
// without one. Each item list passed to the engine is closed by 'e'.
Tarn__s7* createStatement(Arch* self, const Statement& s) {
    // Has to come before the target is formed, because a process row holds a null member pointer,
    // which must not be applied to an object.
    if (!s.cb) return s.make(s.label, self);
    Tarn__s1* target = &(self->*s.target);
    // The one assignment that reads two ranges of a signal, which the single source field cannot
    // express. Positions 0 to 2 of hit_cntr are elements 4 down to 2, and 3 to 4 are elements 1
    // down to 0. With the six constant zeros that makes 6 + 3 + 2 = 11 elements, the length of
    // fifo_aa.
    if (s.line == 351)  // fifo_aa <= "000000" & hit_cntr(4 downto 2) & not hit_cntr(1 downto 0)
        return TarnConcSigAssign::createConcSigAssign(s.label, self, s.line, Arch::filename, s.cb,
                                                      target, 'r', &self->hit_cntr, 0, 2, 'r',
                                                      &self->hit_cntr, 3, 4, 'e');
    // Testing first is enough, as whole-target rows carry -1 in both fields. In this form the
    // positions precede the target in the argument list.
    if (s.first >= 0)
        return TarnConcSigAssign::createConcSigAssign(s.label, self, s.line, Arch::filename, s.cb,
                                                      s.first, s.last, target, 'e');
    // A whole-signal read, passed as a 'w' item followed by the signal, as for ram_dav, which
    // reads ram_dav_i.
    if (s.source)
        return TarnConcSigAssign::createConcSigAssign(s.label, self, s.line, Arch::filename, s.cb,
                                                      target, 'w', &(self->*s.source), 'e');
    return TarnConcSigAssign::createConcSigAssign(s.label, self, s.line, Arch::filename, s.cb,
                                                  target, 'e');
}

}  // namespace

// Sets up only the region, the scratch records and the generic. Ports get their names, types and
// ranges later in constructPorts, and internal signals in constructObject.
Work_ddr_w_queue_my_arch::Work_ddr_w_queue_my_arch(const char* instName)
    : Tarn__s6(false, instName, "ddr_w_queue", "my_arch", fileLineTable, TARN_REGION_ARCH, 459),
      swap_byte() {
    // One range record per slot, taken up front so that the assignment callbacks can reuse them on
    // each run.
    for (TarnConstraints*& r : scratch) r = TarnMemPool::getTarnConstraints(1);
    // The member already exists from the initialiser list; this builds it again in the same
    // storage with its name, FALSE as value and the Boolean type. Registration with addVar
    // follows, so the region is given the finished object.
    new (&swap_byte) Tarn__s4("swap_byte", &kFalse, TarnStandardPkg::Boolean, false);
    addVar(&swap_byte);
}

Work_ddr_w_queue_my_arch::~Work_ddr_w_queue_my_arch() = default;

Tarn__s6* createWork_ddr_w_queue_my_arch(const char* instName) {
    return new Work_ddr_w_queue_my_arch(instName);  // freed again if the constructor throws
}

// Does nothing: the initial signal values are set once in constructObject and are not restored
// from here. The design's own reset input is the separate port member reset_.
void Work_ddr_w_queue_my_arch::reset() {}

// Walks kPorts and gives each port its name, type, direction and range. A vector of length n
// becomes (n - 1 downto 0), so ddr_addr with 23 elements is (22 downto 0).
void Work_ddr_w_queue_my_arch::constructPorts() {
    for (const Object& p : kPorts) {
        Tarn__s1& sig = this->*p.member;
        if (p.length == SC)
            sig.initialize(p.name, stdLogic(), this, p.kind, nullptr);
        else
            sig.initialize(p.name, stdLogicVector(), MKConstr(p.length - 1, 0, Tarn::downto),
                           this, p.kind, nullptr, true);
        // No port has a default value here, in contrast to the internal signals, which all start
        // from a defined one.
        sig.setDefaultValue(nullptr);
    }
    // Comes after the loop, once every port in the table has been initialised.
    setInterfaceConstructed();
}

void Work_ddr_w_queue_my_arch::constructObject() {
    for (const Signal& s : kSignals) {
        Tarn__s1& sig = this->*s.member;
        if (s.length == SC) {
            // A scalar's start value goes in through initialize itself, as a one-character value
            // made by charToMem.
            sig.initialize(s.name, stdLogic(), this, TARN_SIG_SIGNAL, TarnSA::charToMem(s.init));
        } else {
            sig.initialize(s.name, stdLogicVector(), MKConstr(s.length - 1, 0, Tarn::downto),
                           this, TARN_SIG_SIGNAL, nullptr, true);
            // The vector was initialised with a null start value, so its elements are written
            // straight into the value buffer. This has to follow initialize, which gives the
            // signal its type and range, and it stays in bounds only while the length is at most
            // the size of kZeros.
            std::memcpy(sig.value, kZeros, static_cast<std::size_t>(s.length));
            // Set for vectors alone, whose start value bypassed initialize; scalars passed theirs
            // as an argument.
            sig.setDefaultExprFlag(true);
        }
    }
}

// Signals are built before any statement, because createStatement hands their addresses to the
// engine as targets and sources, and the process constructors receive this region.
void Work_ddr_w_queue_my_arch::vhdlArchImplement() {
    constructObject();
    for (const Statement& s : kStatements) {
        // Every statement, assignment or process, is added with the same second argument, so the
        // table order is all that distinguishes them here.
        globalDesign->addProcess(createStatement(this, s), 255);
    }
}
