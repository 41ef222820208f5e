// Definitions of the shared block-memory templates: the region, its generics and
// default builders, and the wire-delay block. Included by a model's sources only.
#pragma once

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "cellib/blkmem/blkmem.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_timing.h"
#include "engine/tarn_construct.h"
#include "std/textio.h"

namespace blkmem {

using namespace tarn::logic;

using tarn::build;

// ---- Generics ----------------------------------------------------------------------------

inline GenericInfo genericInfo(int k) {
    using namespace gen;
    // The tests compare against the last generic of each group, so they hold only while the
    // enumeration keeps its groups together and in this order. A generic added in the wrong place
    // silently gets the kind and lane of its neighbours.
    if (k <= msgon) return {GenKind::Bool, Lane::None, 0};
    if (k <= tipd_ssrb) {
        // Indexed by distance from tipd_addra. Clocks, enables, set/resets and write enables are
        // single bits, so they have no lane and get one rise/fall pair instead of an array of
        // pairs.
        static constexpr Lane lanes[14] = {Lane::AddrA, Lane::None, Lane::DiA,  Lane::DipA,
                                           Lane::None,  Lane::None, Lane::None, Lane::AddrB,
                                           Lane::None,  Lane::DiB,  Lane::DipB, Lane::None,
                                           Lane::None,  Lane::None};
        Lane l = lanes[k - tipd_addra];
        return {l == Lane::None ? GenKind::Delay01 : GenKind::DelayArray01, l, 0};
    }
    if (k <= tpd_clkb_dopb) {
        // Outputs borrow the lane of the data input with the same width: doa counts as DiA, dopa
        // as DipA. This is the only group with a nonzero default delay.
        static constexpr Lane lanes[4] = {Lane::DiA, Lane::DipA, Lane::DiB, Lane::DipB};
        return {GenKind::DelayArray01, lanes[k - tpd_clka_doa], 100000};
    }
    if (k < tpw_clka_negedge) {
        // Each block holds 12 generics: six inputs, each with a negedge and a posedge entry. For
        // example, offset 29 gives block 29 / 12 = 2, hold A, and input 29 % 12 / 2 = 2, the
        // parity input, so the result is a delay array on lane DipA.
        int blockIndex = (k - tsetup_a) / 12;  // setup A, setup B, hold A, hold B
        int input = (k - tsetup_a) % 12 / 2;   // addr di dip en ssr we
        bool portB = blockIndex % 2 == 1;
        // Enable, set/reset and write enable are scalars, so one plain delay is enough; only the
        // first three inputs need an array with an element per bit.
        if (input >= 3) return {GenKind::Delay, Lane::None, 0};
        static constexpr Lane a[3] = {Lane::AddrA, Lane::DiA, Lane::DipA};
        static constexpr Lane b[3] = {Lane::AddrB, Lane::DiB, Lane::DipB};
        return {GenKind::DelayArray, portB ? b[input] : a[input], 0};
    }
    // What remains below init_00 is the pulse-width group, one plain delay per clock edge.
    if (k < init_00) return {GenKind::Delay, Lane::None, 0};
    if (k == sim_collision_check || k == write_mode_a || k == write_mode_b)
        return {GenKind::Text, Lane::None, 0};
    return {GenKind::Bits, Lane::None, 0};
}

// Returns the name for index k from a table filled on the first call. The table is static, so the
// pointer stays valid until exit. k must lie in 0 .. gen::count - 1, since there is no range
// check.
inline const char* genericName(int k) {
    struct Names {
        // The longest generated names, such as tsetup_addra_clka_negedge_posedge, take 33
        // characters plus the terminator. A name beyond 39 characters would be cut by snprintf
        // without notice.
        char text[gen::count][40];
        Names() {
            using namespace gen;
            // The running index is the only link between a name and its enumerator, so names must
            // be added in enumeration order. The steps below write 21 + 48 + 4 + 64 + 8 + 7 = 152
            // entries, and gen::count must leave room for them.
            int n = 0;
            auto put = [&](const char* s) { std::snprintf(text[n++], sizeof text[0], "%s", s); };
            for (const char* s : {"timingcheckson", "xon", "msgon", "tipd_addra", "tipd_clka",
                                  "tipd_dia", "tipd_dipa", "tipd_ena", "tipd_ssra", "tipd_wea",
                                  "tipd_addrb", "tipd_clkb", "tipd_dib", "tipd_dipb", "tipd_enb",
                                  "tipd_web", "tipd_ssrb", "tpd_clka_doa", "tpd_clka_dopa",
                                  "tpd_clkb_dob", "tpd_clkb_dopb"})
                put(s);
            for (const char* kind : {"tsetup", "thold"})
                for (int port = 0; port < 2; ++port) {
                    static const char* const inA[6] = {"addra", "dia", "dipa", "ena", "ssra", "wea"};
                    static const char* const inB[6] = {"addrb", "dib", "dipb", "enb", "ssrb", "web"};
                    // Negedge comes before posedge within each input, and the inputs within each
                    // port; genericInfo relies on the same nesting when it divides the offset by
                    // 12 and then by 2.
                    for (int i = 0; i < 6; ++i)
                        for (const char* edge : {"negedge", "posedge"})
                            std::snprintf(text[n++], sizeof text[0], "%s_%s_%s_%s_posedge", kind,
                                          port ? inB[i] : inA[i], port ? "clkb" : "clka", edge);
                }
            for (const char* s : {"tpw_clka_negedge", "tpw_clka_posedge", "tpw_clkb_negedge",
                                  "tpw_clkb_posedge"})
                put(s);
            // The suffix is two hexadecimal digits, so entry 10 is init_0a and entry 63 is
            // init_3f.
            for (int i = 0; i < 64; ++i) std::snprintf(text[n++], sizeof text[0], "init_%02x", i);
            for (int i = 0; i < 8; ++i) std::snprintf(text[n++], sizeof text[0], "initp_%02x", i);
            for (const char* s : {"init_a", "init_b", "sim_collision_check", "srval_a", "srval_b",
                                  "write_mode_a", "write_mode_b"})
                put(s);
        }
    };
    static const Names names;
    return names.text[k];
}

// Lays out the default value of a delay generic as raw bytes: one element per bit of the lane, or
// a single element without a lane. The buffer comes from the transient pool, so it is meant for
// immediate use by build and not for keeping.
template <class P, int K>
GenericDefault<P, K>::GenericDefault() {
    static_assert(hasBuilder(K), "no default builder for this generic");
    const GenericInfo s = genericInfo(K);
    const int n = s.lane == Lane::None ? 1 : laneWidth<P>(s.lane);
    // A plain delay is one 64-bit integer; the other kinds handled here hold a rise/fall pair,
    // hence 16 bytes. A 16-bit lane of pairs therefore needs 16 * 16 = 256 bytes.
    const int elem = s.kind == GenKind::DelayArray ? 8 : 16;
    size = n * elem;
    val = TarnMemPool::getTransientMemory(size);
    // Zero delays are all-zero bytes, so one memset covers them whatever the element size. Only
    // the clock-to-output generics, with 100000, get past this point.
    if (s.kind == GenKind::DelayArray || s.delay == 0) {
        std::memset(val, 0, static_cast<std::size_t>(size));
        return;
    }
    for (int i = 0; i < n; ++i) TARNMEMSETINT64(val + 16 * i, s.delay, 2);  // (tr01, tr10)
}

// ---- Region ------------------------------------------------------------------------------

namespace detail {
inline Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};
// Shared initial value for the bit-vector generics, one byte per bit. Its 256 bytes bound the
// length buildGeneric may ask for, so P::initLenA and P::initLenB must not exceed 256.
inline const char kBitZeros[256] = {};

// Declared ahead of its definition because the Region constructor names it with a qualified name,
// which has to be found where the template is defined.
template <class P, std::size_t... K>
void buildGenerics(Region<P>& r, std::index_sequence<K...>);
}  // namespace detail

namespace detail {
// The model is built on these packages; without one it cannot elaborate.
inline void requirePackages(const char* entity) {
    // Tests the package pointers in turn and keeps the name of the first null one, so a single
    // error names a single package even when several are absent.
    const char* missing = !IeeeStd_logic_1164 ? "std_logic_1164"
                          : !StdTextio        ? "TEXTIO"
                          : !IeeeVital_timing ? "VITAL_Timing"
                          : !CellibVpkg       ? "VPKG"
                                              : nullptr;
    if (missing)
        throw TarnError(TarnString(("Cell model " + std::string(entity) + " needs package " +
                                    missing + ", which is not elaborated")
                                       .c_str()));
}
}  // namespace detail

// The package check has to come before the generics are built, because buildGeneric takes its
// types through IeeeVital_timing. The generics are registered with addVar only after all of them
// have been built.
template <class P>
Region<P>::Region(const char* instName)
    : Tarn__s6(false, instName, P::entity, P::arch, detail::kLines, TARN_REGION_ARCH, 0) {
    detail::requirePackages(P::entity);
    detail::buildGenerics(*this, std::make_index_sequence<gen::count>{});
    for (Tarn__s4& g : generic) addVar(&g);
}

namespace detail {

// Builds one generic with its default value. K is a template argument so that if constexpr can
// discard the GenericDefault branch for generics without a builder; otherwise its static_assert
// would stop the compilation.
template <class P, int K>
void buildGeneric(Region<P>& r) {
    const GenericInfo s = genericInfo(K);
    const char* name = genericName(K);
    Tarn__s4& slot = r.generic[K];
    Ieee_vital_timing* vt = IeeeVital_timing;
    if constexpr (hasBuilder(K)) {
        // Among the generics with a builder, no lane means a single rise/fall pair, so the type is
        // fixed and no range is needed.
        if (s.lane == Lane::None) {
            GenericDefault<P, K> def;
            build(slot, name, static_cast<const char*>(def.getVal()),
                  static_cast<TarnType*>(&vt->VitalDelayType01), false);
        } else {
            GenericDefault<P, K> def;
            TarnType* type = s.kind == GenKind::DelayArray
                                 ? static_cast<TarnType*>(&vt->VitalDelayArrayType)
                                 : static_cast<TarnType*>(&vt->VitalDelayArrayType01);
            build(slot, name, static_cast<const char*>(def.getVal()),
                  MKConstr(laneWidth<P>(s.lane) - 1, 0, Tarn::downto), type, false);
        }
    } else {
        switch (s.kind) {
        case GenKind::Bool:
            // Position 0 of Boolean is FALSE, so timing checks, X generation and messages are off
            // unless the generic is given another value.
            build(slot, name, static_cast<const char*>(TarnSA::charToMem(0)),
                  static_cast<TarnType*>(TarnStandardPkg::Boolean), false);
            break;
        case GenKind::Delay:
            build(slot, name, static_cast<const char*>(TarnSA::int64ToMem(0)),
                  static_cast<TarnType*>(&vt->VitalDelayType), false);
            break;
        case GenKind::Bits: {
            // The init_xx and initp_xx rows are 256 bits long. The output initial and set/reset
            // values take their length from the model parameters of their own port instead.
            int len = 256;
            if (K == gen::init_a || K == gen::srval_a) len = P::initLenA;
            if (K == gen::init_b || K == gen::srval_b) len = P::initLenB;
            build(slot, name, kBitZeros, MKConstr(0, len - 1, Tarn::to),
                  static_cast<TarnType*>(TarnStandardPkg::Bit_vector), false);
            break;
        }
        case GenKind::Text: {
            const char* text = K == gen::sim_collision_check ? "ALL" : "WRITE_FIRST";
            // VHDL strings are indexed from 1, so the length without the terminator is also the
            // right bound: "ALL" gets 1 to 3 and "WRITE_FIRST" gets 1 to 11.
            int len = static_cast<int>(std::strlen(text));
            build(slot, name, text, MKConstr(1, len, Tarn::to),
                  static_cast<TarnType*>(TarnStandardPkg::String), false);
            break;
        }
        default:
            break;
        }
    }
}

// A fold over the comma operator runs from left to right, so the generics are built in index
// order.
template <class P, std::size_t... K>
void buildGenerics(Region<P>& r, std::index_sequence<K...>) {
    (buildGeneric<P, static_cast<int>(K)>(r), ...);
}

// Ports in construction order, their kinds and their lanes.
template <class P>
struct PortInfo {
    const char* name;
    // A pointer to member rather than an address, so one compile-time table serves every instance
    // of the region.
    Tarn__s1 Region<P>::*member;
    int kind;
    Lane lane;
};

template <class P>
constexpr std::array<PortInfo<P>, 18> ports() {
    using R = Region<P>;
    // The lane only supplies a width here, which is why the outputs can name the data input lanes:
    // doa is as wide as dia.
    return {{{"doa", &R::doa, TARN_SIG_OUT, Lane::DiA},
             {"dob", &R::dob, TARN_SIG_OUT, Lane::DiB},
             {"dopa", &R::dopa, TARN_SIG_OUT, Lane::DipA},
             {"dopb", &R::dopb, TARN_SIG_OUT, Lane::DipB},
             {"addra", &R::addra, TARN_SIG_IN, Lane::AddrA},
             {"addrb", &R::addrb, TARN_SIG_IN, Lane::AddrB},
             {"clka", &R::clka, TARN_SIG_IN, Lane::None},
             {"clkb", &R::clkb, TARN_SIG_IN, Lane::None},
             {"dia", &R::dia, TARN_SIG_IN, Lane::DiA},
             {"dib", &R::dib, TARN_SIG_IN, Lane::DiB},
             {"dipa", &R::dipa, TARN_SIG_IN, Lane::DipA},
             {"dipb", &R::dipb, TARN_SIG_IN, Lane::DipB},
             {"ena", &R::ena, TARN_SIG_IN, Lane::None},
             {"enb", &R::enb, TARN_SIG_IN, Lane::None},
             {"ssra", &R::ssra, TARN_SIG_IN, Lane::None},
             {"ssrb", &R::ssrb, TARN_SIG_IN, Lane::None},
             {"wea", &R::wea, TARN_SIG_IN, Lane::None},
             {"web", &R::web, TARN_SIG_IN, Lane::None}}};
}

// The delayed inputs in construction order, with their input ports.
template <class P>
struct DelayedInfo {
    const char* name;
    Tarn__s1 Region<P>::*member;
    Tarn__s1 Region<P>::*port;
    Lane lane;
};

// In the order of the wire-delay statements.
template <class P>
constexpr std::array<DelayedInfo<P>, 14> delayed() {
    using R = Region<P>;
    // The position in this table is the statement number S of the wire-delay processes, which also
    // index kWireStatements and P::wireLabels with it. Moving an entry means moving it in all
    // three. The generics list web before ssrb, so the delay is looked up through
    // kWireStatements[S].tipd and not by position.
    return {{{"addra_ipd", &R::addra_ipd, &R::addra, Lane::AddrA},
             {"clka_ipd", &R::clka_ipd, &R::clka, Lane::None},
             {"dia_ipd", &R::dia_ipd, &R::dia, Lane::DiA},
             {"dipa_ipd", &R::dipa_ipd, &R::dipa, Lane::DipA},
             {"ena_ipd", &R::ena_ipd, &R::ena, Lane::None},
             {"ssra_ipd", &R::ssra_ipd, &R::ssra, Lane::None},
             {"wea_ipd", &R::wea_ipd, &R::wea, Lane::None},
             {"addrb_ipd", &R::addrb_ipd, &R::addrb, Lane::AddrB},
             {"clkb_ipd", &R::clkb_ipd, &R::clkb, Lane::None},
             {"dib_ipd", &R::dib_ipd, &R::dib, Lane::DiB},
             {"dipb_ipd", &R::dipb_ipd, &R::dipb, Lane::DipB},
             {"enb_ipd", &R::enb_ipd, &R::enb, Lane::None},
             {"ssrb_ipd", &R::ssrb_ipd, &R::ssrb, Lane::None},
             {"web_ipd", &R::web_ipd, &R::web, Lane::None}}};
}

// An unnamed element subtype std_logic_vector(n - 1 downto 0); never released.
inline TarnArrayType* wordSubtype(int n) {
    // Storage is taken from the TarnDeclaration allocator explicitly and the object is placed in
    // it, so a throwing constructor must be paired with the matching delete by hand before the
    // exception goes on.
    void* p = TarnDeclaration::operator new(sizeof(TarnArrayType));
    try {
        return new (p) TarnArrayType("", "", &IeeeStd_logic_1164->std_logic_vector, n - 1, 0,
                                     Tarn::downto);
    } catch (...) {
        TarnDeclaration::operator delete(p);
        throw;
    }
}

}  // namespace detail

// Initializes each port from the table, then marks the interface as constructed once the last port
// exists. Vector ports run from width - 1 downto 0, so a 16-bit lane gives 15 downto 0.
template <class P>
void Region<P>::constructPorts() {
    for (const auto& p : detail::ports<P>()) {
        Tarn__s1& s = this->*p.member;
        if (p.lane == Lane::None) {
            s.initialize(p.name, TarnStdLogic::Std_ulogic, this, p.kind, nullptr);
        } else {
            s.initialize(p.name, &IeeeStd_logic_1164->std_logic_vector,
                         MKConstr(laneWidth<P>(p.lane) - 1, 0, Tarn::downto), this, p.kind,
                         nullptr, true);
        }
        s.setDefaultValue(nullptr);
    }
    setInterfaceConstructed();
}

// Creates the architecture's declarations: the delayed input signals, the constants and the memory
// array types. vhdlArchImplement runs it before it creates the behavior process.
template <class P>
void Region<P>::constructObject() {
    for (const auto& d : detail::delayed<P>()) {
        Tarn__s1& s = this->*d.member;
        if (d.lane == Lane::None) {
            s.initialize(d.name, TarnStdLogic::Std_ulogic, this, TARN_SIG_SIGNAL,
                         TarnSA::charToMem(kX));
        } else {
            int n = laneWidth<P>(d.lane);
            s.initialize(d.name, &IeeeStd_logic_1164->std_logic_vector,
                         MKConstr(n - 1, 0, Tarn::downto), this, TARN_SIG_SIGNAL, nullptr, true);
            // A vector's initial 'X' is written straight into its value, one byte per element, so
            // this must follow initialize. The flag set next marks the signal as having an
            // explicit default, where the scalars pass theirs as an argument.
            std::memset(s.value, kX, static_cast<std::size_t>(n));
            s.setDefaultExprFlag(true);
        }
    }
    TarnType* delay = &IeeeVital_timing->VitalDelayType;
    TarnType* integer = TarnStandardPkg::Integer;
    build(setup_all, "setup_all", delay, static_cast<const char*>(TarnSA::int64ToMem(1000000)), false);
    build(setup_read_first, "setup_read_first", delay,
          static_cast<const char*>(TarnSA::int64ToMem(1000000)), false);
    const std::pair<Tarn__s4*, std::pair<const char*, int>> ints[] = {
        {&length_a, {"length_a", P::lengthA}},     {&length_b, {"length_b", P::lengthB}},
        {&width_a, {"width_a", P::widthA}},        {&width_b, {"width_b", P::widthB}},
        {&parity_width_a, {"parity_width_a", P::parA}},
        {&parity_width_b, {"parity_width_b", P::parB}}};
    for (const auto& c : ints)
        build(*c.first, c.second.first, integer,
              static_cast<const char*>(TarnSA::intToMem(c.second.second)), false);

    TarnType* index = TarnStandardPkg::Integer;
    // Each array type is made in two steps: an unconstrained base with the word as element, then a
    // subtype with P::lengthB rows that refers to the base, so the base must be built first. Rows
    // have the width and count of port B.
    build(Two_D_array_typeBase, "Two_D_array_typeBase", "",
          static_cast<TarnType*>(detail::wordSubtype(P::widthB)), index);
    build(Two_D_array_type, "Two_D_array_type", "",
          static_cast<TarnBaseArrayType*>(&Two_D_array_typeBase), P::lengthB - 1, 0, Tarn::downto);
    build(Two_D_parity_array_typeBase, "Two_D_parity_array_typeBase", "",
          static_cast<TarnType*>(detail::wordSubtype(P::parB)), index);
    build(Two_D_parity_array_type, "Two_D_parity_array_type", "",
          static_cast<TarnBaseArrayType*>(&Two_D_parity_array_typeBase), P::lengthB - 1, 0,
          Tarn::downto);
}

// Elaborates the declarations and then hands the behavior process to the global design. The
// downcast requires P::Model to derive from Region<P>.
template <class P>
void Region<P>::vhdlArchImplement() {
    constructObject();
    auto* process = new typename P::Behavior(":VITALBehavior", static_cast<typename P::Model*>(this));
    globalDesign->addProcess(process, 255);
}

// Creates the wire-delay block under this region and lets it add its processes. Their constructors
// attach to this region's ports and delayed signals, so those must already be initialized. The
// configuration is entered and left with the same block name, so the nesting stays balanced.
template <class P>
void Region<P>::architectureInstantiate(TarnConfigDecl* config) {
    auto* block = new typename P::Block("WireDelay", static_cast<typename P::Model*>(this), config);
    addBlock(block);
    block->vhdlArchImplement();
    config->enterBlock("WireDelay");
    block->architectureInstantiate(config);
    config->exitBlock("WireDelay");
}

// Rows i = 0 .. count - 1 of the array are slv(width * i + width - 1 downto width * i); the
// others stay 'U'. The two locals persist across calls and instances, until exit.
template <class P>
const char* Region<P>::splitRows(Tarn__s4& rows, Tarn__s4& row, bool& made, const char* rowsName,
                                 TarnArrayType& type, int count, int width, const char* slv,
                                 const TarnConstraints* slvRange) {
    // Only the first call builds the two locals. Later calls reset them below, because the type
    // may belong to another instance and the values are left over from the previous call.
    if (!made) {
        build(rows, rowsName, static_cast<TarnType*>(&type), static_cast<const char*>(nullptr), true);
        build(row, "intermediate", static_cast<TarnType*>(&IeeeStd_logic_1164->std_logic_vector),
              MKConstr(width - 1, 0, Tarn::downto), static_cast<const char*>(nullptr), true);
        made = true;
    }
    rows.resetType(&type);
    rows.setDefaultValue(nullptr);
    row.resetType(&IeeeStd_logic_1164->std_logic_vector);
    row.resetConstr(width - 1, 0, Tarn::downto);
    std::memset(row.value, kU, static_cast<std::size_t>(row.size()));

    const TarnConstraints& rr = *type.constraints(1);
    // Bytes per row are the total size divided by the row count; the guard avoids a division by
    // zero for an empty range.
    const int rowBytes = type.size() / (rr.len > 0 ? rr.len : 1);
    for (int i = 0; i < count; ++i) {
        TarnBaseArrayType::checkRangeOfSliceOp(slvRange->left, slvRange->right, slvRange->dir,
                                               width * i + width - 1, width * i, Tarn::downto);
        // Converts the slice's left index into a byte offset, assuming a descending slvRange. With
        // left 63, width 16 and i = 1 the slice is 31 downto 16, so from = 63 - 31 = 32 and bytes
        // 32 to 47 are copied.
        int from = slvRange->left - (width * i + width - 1);
        if (from >= 0 && from + width <= slvRange->len)
            TARNMEMARRAYCPY(row.value, row.size(), slv + from, width);
        TarnBaseArrayType::checkRangeOfIndexOp(rr.left, rr.right, rr.dir, i);
        // The row index is turned into a storage position before scaling by rowBytes, because the
        // row range is descending and index and position are not the same number.
        int pos = rr.pos(i);
        if (pos >= 0 && pos < rr.len)
            TARNMEMARRAYCPY(rows.value + pos * rowBytes, rowBytes, row.value, row.size());
    }
    // The result is copied out because the static rows object is overwritten by the next call. The
    // copy is transient, so a caller that needs it for longer must save it.
    char* out = TarnMemPool::getTransientMemory(rows.size());
    std::memcpy(out, rows.value, static_cast<std::size_t>(rows.size()));
    return out;
}

template <class P>
const char* Region<P>::vectorToWordArray(int count, int width, const char* slv,
                                         const TarnConstraints* slvRange) {
    // These locals are kept apart from those of vectorToParityArray, since each pair is built for
    // its own array type and row width. They exist once per P, shared by its instances.
    static Tarn__s4 rows, row;
    static bool made = false;
    return splitRows(rows, row, made, "two_d_array", Two_D_array_type, count, width, slv, slvRange);
}

template <class P>
const char* Region<P>::vectorToParityArray(int count, int width, const char* slv,
                                           const TarnConstraints* slvRange) {
    static Tarn__s4 rows, row;
    static bool made = false;
    return splitRows(rows, row, made, "two_d_parity_array", Two_D_parity_array_type, count, width,
                     slv, slvRange);
}

// ---- Wire-delay block --------------------------------------------------------------------

namespace detail {
// A rise/fall delay pair of 0 and 0: every transition takes no delay.
inline bool zeroDelay01(const char* d) {
    // Copying into integers avoids reading a char buffer through a long long pointer, which would
    // break the aliasing rules and might be misaligned.
    long long v[2];
    std::memcpy(v, d, sizeof v);
    return v[0] == 0 && v[1] == 0;
}
// VitalWireDelay with both delays 0 fs: the input element's value after 0 fs, without
// the call.
inline void zeroWireDelay(Tarn__s2* driver, int pos, const Tarn__s1& in, int offset) {
    // The driver belongs to one bit, so its new value sits at index 0 whatever the bit's place in
    // the vector; pos and offset select the output and input elements.
    driver->value[0] = in.value[offset];
    driver->__f24(pos, 1, 0);
}
}  // namespace detail

template <class P>
WireDelayBlock<P>::WireDelayBlock(const char* name, typename P::Model* owner_, TarnConfigDecl*)
    : Tarn__s6(false, name, nullptr, nullptr, nullptr, TARN_REGION_BLOCK, 0), owner(owner_) {}

// Adds the processes of statement S: one for a scalar, or one per bit for a vector, from the
// leftmost index down to 0. S is a template argument because the process classes look up their
// signals at compile time.
template <class P>
template <int S>
void WireDelayBlock<P>::createProcesses() {
    constexpr WireStatement st = kWireStatements[S];
    const char* label = P::wireLabels[S];
    if constexpr (st.lane == Lane::None) {
        globalDesign->addProcess(new ScalarWireDelay<P, S>(label, this), 255);
    } else {
        for (int i = laneWidth<P>(st.lane) - 1; i >= 0; --i)
            globalDesign->addProcess(new BitWireDelay<P, S>(label, this, i), 255);
    }
}

template <class P>
void WireDelayBlock<P>::vhdlArchImplement() {
    constructObject();
    // The templated lambda turns the statement numbers into template arguments, which a run-time
    // loop could not do, and keeps them in statement order.
    [this]<std::size_t... S>(std::index_sequence<S...>) {
        (createProcesses<static_cast<int>(S)>(), ...);
    }(std::make_index_sequence<kWireStatements.size()>{});
}

// Visits the configuration of each generated bit in the order in which createProcesses makes the
// processes. Scalar statements have no generate loop and are skipped; enter and exit must use the
// same label and index.
template <class P>
void WireDelayBlock<P>::architectureInstantiate(TarnConfigDecl* config) {
    for (const WireStatement& st : kWireStatements) {
        if (st.lane == Lane::None) continue;
        for (int i = laneWidth<P>(st.lane) - 1; i >= 0; --i) {
            config->enterBlock(st.genLabel, i);
            config->exitBlock(st.genLabel, i);
        }
    }
}

template <class P, int S>
ScalarWireDelay<P, S>::ScalarWireDelay(const char* label, WireDelayBlock<P>* block_)
    : Tarn__s7(kFileName, label, block_), block(block_) {
    constexpr auto d = detail::delayed<P>()[S];
    typename P::Model* m = block->owner;
    Tarn__s1& in = m->*d.port;
    Tarn__s1& out = m->*d.member;
    in.registerAttrib(7);
    out.registerAttrib(7);
    // The wait is initialized with its process before the input signal is connected to it.
    wait[0].initialize(this);
    in.__f4(&wait[0]);
    driver = new Tarn__s2(this, &out, nullptr);
    driver->__f5();
}

template <class P, int S>
void ScalarWireDelay<P, S>::execute() {
    constexpr auto d = detail::delayed<P>()[S];
    typename P::Model* m = block->owner;
    // The delay is read from the generic on each run, so the choice between the direct path and
    // the VITAL call follows its current value.
    const char* tipd = m->generic[kWireStatements[S].tipd].value;
    if (detail::zeroDelay01(tipd)) {
        // The scalar's whole value after 0 fs: the driver's short delta commit.
        driver->value[0] = (m->*d.port).value[0];
        driver->__f25();
        if constexpr (tarn::kShortcuts)  // from now on the kernel copies
            if (!wired) wired = driver->zeroDelayWire(&wait[0], m->*d.port, 0, 0, tipd);
    } else {
        IeeeVital_timing->G9D(this, &(m->*d.member), 0, 0, driver, &(m->*d.port), 0, 0, tipd);
    }
    // Runs on both paths, so the process goes back to waiting on its input however the value was
    // passed on.
    wait[0].setStatus(true);
}

template <class P, int S>
BitWireDelay<P, S>::BitWireDelay(const char* label, WireDelayBlock<P>* block_, int i_)
    : Tarn__s7(kFileName, label, block_), i(i_), block(block_) {
    // The loop index i is a VHDL index, while storage counts from the left bound. For a 16-bit
    // lane, i = 15 is position 0 and i = 0 is position 15; left - i converts between them for the
    // wait and the driver alike.
    constexpr auto d = detail::delayed<P>()[S];
    constexpr int left = laneWidth<P>(d.lane) - 1;
    typename P::Model* m = block->owner;
    Tarn__s1& in = m->*d.port;
    Tarn__s1& out = m->*d.member;
    in.registerAttrib(7);
    out.registerAttrib(7);
    wait[0].initialize(this);
    TarnBaseArrayType::checkRangeOfIndexOp(left, 0, Tarn::downto, i);
    in.__f4(&wait[0], left - i, left - i);
    driver = new Tarn__s2(this, &out, nullptr);
    TarnBaseArrayType::checkRangeOfIndexOp(left, 0, Tarn::downto, i);
    driver->__f5(left - i, left - i);
    driver->markAsBitDriven();
}

template <class P, int S>
void BitWireDelay<P, S>::execute() {
    constexpr auto d = detail::delayed<P>()[S];
    constexpr int left = laneWidth<P>(d.lane) - 1;
    const int p = left - i;
    typename P::Model* m = block->owner;
    // Each rise/fall pair takes 16 bytes, and the delay array is ordered like the port. For i = 13
    // in a 16-bit lane, p is 2 and the pair starts at byte 32.
    const char* tipd = m->generic[kWireStatements[S].tipd].value + 16 * p;
    if (detail::zeroDelay01(tipd)) {
        // Port and delayed signal share the same descending range, so one position serves as both
        // output and input element.
        detail::zeroWireDelay(driver, p, m->*d.port, p);
        if constexpr (tarn::kShortcuts)  // from now on the kernel copies
            if (!wired) wired = driver->zeroDelayWire(&wait[0], m->*d.port, p, p, tipd);
    } else
        IeeeVital_timing->G9D(this, &(m->*d.member), p, p, driver, &(m->*d.port), p, p, tipd);
    wait[0].setStatus(true);
}

}  // namespace blkmem
