// work.ddr_w_queue(my_arch): the component instances and the component functions.
#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "cellib/blkmem_s36_s36_v.h"
#include "cellib/blkmem_s9_s36_v.h"
#include "cellib/blkmem_s9_s9_v.h"
#include "cellib/dpdm16x1_v.h"
#include "ieee/std_logic_1164.h"
#include "work/behavioral.h"
#include "work/my_arch.h"

using Arch = Work_ddr_w_queue_my_arch;

namespace {

using namespace tarn::logic;

// The actual of one formal in a port map.
struct Actual {
    // A default-constructed Actual is Open with a null sig, and instance() passes that null on as
    // the signal of the formal.
    enum Kind { Open, Whole, Elem, Slice, Const } kind = Open;
    Tarn__s1* sig = nullptr;
    int left = 0;                   // Elem: the index; Slice: the left bound
    int right = 0;                  // Slice: the right bound
    bool check = false;             // index depends on the generate parameter
    const char* literal = nullptr;  // Const: the value as '0'/'1' characters
    // The distinction matters for one-element literals: DIPA takes bits("0"), a vector of range 0
    // to 0, while SSRA takes bit("0"), a plain scalar.
    bool vector = false;            // Const: a vector literal ("0000"), not a scalar ('0')
};

Actual open() { return {}; }
Actual whole(Tarn__s1& s) { return {Actual::Whole, &s}; }
// The index goes into both bounds, so instance() can build the alias of an element and of a slice
// with the same pair of position lookups.
Actual elem(Tarn__s1& s, int i, bool check = false) { return {Actual::Elem, &s, i, i, check}; }
Actual slice(Tarn__s1& s, int l, int r, bool check = false) {
    return {Actual::Slice, &s, l, r, check};
}
Actual bit(const char* c) { return {Actual::Const, nullptr, 0, 0, false, c, false}; }
Actual bits(const char* c) { return {Actual::Const, nullptr, 0, 0, false, c, true}; }

// Actual lists are matched to these names by position only. The array size fixes N, but a list
// that is too short still compiles and leaves its last formals Open, so names and lists must be
// changed together.
const std::array<const char*, 13> kDpdmFormals = {"DPO",   "SPO",   "A0",    "A1",   "A2",
                                                  "A3",    "D",     "DPRA0", "DPRA1", "DPRA2",
                                                  "DPRA3", "WCLK",  "WE"};
const std::array<const char*, 18> kBlkmemFormals = {
    "DOA", "DOB",  "DOPA", "DOPB", "ADDRA", "ADDRB", "CLKA", "CLKB", "DIA",
    "DIB", "DIPA", "DIPB", "ENA",  "ENB",   "SSRA",  "SSRB", "WEA",  "WEB"};
const std::array<const char*, 8> kFifoFormals = {"rst", "din", "we",   "clk",
                                                 "re",  "dav", "dout", "rp"};

// Calls f(a[0], b[0], a[1], b[1], ...): the word pairs of a configuration call.
template <class A, class B, std::size_t N, class F>
void withPairs(const std::array<A, N>& a, const std::array<B, N>& b, F&& f) {
    // Expands over 2 * N indices: an even K picks a[K / 2], an odd K picks b[K / 2]. With N = 13
    // that gives 26 arguments, index 5 being b[2]. The values come back by copy, so a variadic
    // callee receives plain pointers.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        auto word = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
            if constexpr (K % 2 == 0)
                return a[K / 2];
            else
                return b[K / 2];
        };
        f(word(std::integral_constant<std::size_t, I>{})...);
    }(std::make_index_sequence<2 * N>{});
}

// Elaborates one component instance: instantiate, generic map, ports, index checks,
// temporary aliases, constant drivers, port map, the child's statements and its own
// instances. Nothing happens when the factory yields no region.
template <std::size_t N, class Generics>
void instance(Arch* self, TarnConfigDecl* config, const char* label, const char* component,
              TarnIFFunc factory, Generics&& generics, TarnPMFunc pm,
              const std::array<const char*, N>& formals, const std::array<Actual, N>& actuals) {
    Tarn__s6* child = config->instantiate(self, label, component, factory, 0);
    if (!child) return;
    // Generics are set before the ports are constructed because in VHDL a port's type may depend
    // on a generic.
    generics(child);
    child->constructPorts();

    // Only indices computed from a generate parameter are checked here; fixed ones carry check =
    // false. A slice is checked as running in the same direction as the signal's own range.
    for (const Actual& a : actuals) {
        if (!a.check) continue;
        const TarnConstraints& r = *a.sig->range();
        if (a.kind == Actual::Elem)
            TarnBaseArrayType::checkRangeOfIndexOp(r.left, r.right, r.dir, a.left);
        else
            TarnBaseArrayType::checkRangeOfSliceOp(r.left, r.right, r.dir, a.left, a.right, r.dir);
    }

    // The aliases are built in place inside this array, so the pointers stored in sigs stay valid
    // until the reset at the end of the function. An Open formal keeps its null entry in sigs.
    std::array<std::optional<Tarn__s1>, N> temps;
    std::array<Tarn__s1*, N> sigs{};
    for (std::size_t k = 0; k < N; ++k) {
        const Actual& a = actuals[k];
        if (a.kind == Actual::Whole) sigs[k] = a.sig;
        if (a.kind != Actual::Elem && a.kind != Actual::Slice) continue;
        // Declared indices are converted to positions from the left. For evt_size_di, which runs
        // 15 downto 0, the slice 7 downto 0 covers positions 8 to 15.
        const TarnConstraints& r = *a.sig->range();
        TarnType* type = a.kind == Actual::Elem ? static_cast<TarnType*>(&IeeeStd_logic_1164->std_logic)
                                                : &IeeeStd_logic_1164->std_logic_vector;
        sigs[k] = &temps[k].emplace(a.sig, nullptr, r.pos(a.left), r.pos(a.right), type);
    }

    // Constant actuals become signals of this region, made from the last port back.
    for (std::size_t k = N; k-- > 0;) {
        // The name comes from the formal alone, so i_fifo and i_a_buf both add a
        // constDriverFor_SSRA to this region. Unlike the aliases, these signals are heap objects
        // that outlast this function.
        const Actual& a = actuals[k];
        if (a.kind != Actual::Const) continue;
        std::string name = std::string("constDriverFor_") + formals[k];
        if (!a.vector) {
            sigs[k] = new Tarn__s1(name.c_str(), TarnStdLogic::Std_ulogic, self,
                                   TARN_SIG_CONSTDRIVER,
                                   TarnSA::charToMem(a.literal[0] == '1' ? k1 : k0));
        } else {
            // A vector literal may have at most 8 elements; the "00000000" given to DIB of
            // i_evt_size fills the buffer exactly. Characters other than '1' become k0.
            char bytes[8];
            int n = static_cast<int>(std::char_traits<char>::length(a.literal));
            for (int e = 0; e < n; ++e) bytes[e] = a.literal[e] == '1' ? k1 : k0;
            sigs[k] = new Tarn__s1(name.c_str(), &IeeeStd_logic_1164->std_logic_vector,
                                   MKConstr(0, n - 1, Tarn::to), self, TARN_SIG_CONSTDRIVER,
                                   bytes, true);
        }
    }

    // Passes N followed by N (name, signal) pairs. portMap reads them back with va_arg as const
    // char* and Tarn__s1*, so the order and the pointer types must stay the same on both sides.
    withPairs(formals, sigs, [&](auto... words) {
        config->connectSig(self, child, pm, static_cast<int>(N), words...);
    });
    // The child's own statements are set up only after its ports are connected, and its nested
    // instances come after that. The aliases are still alive during both steps and are then
    // destroyed from the last port to the first.
    child->vhdlArchImplement();
    config->architectureInstantiate(child);
    for (std::size_t k = N; k-- > 0;) temps[k].reset();
}

// for i in left to/downto right generate: the body for every i within the range (none
// for a null range).
template <class Body>
void forGenerate(TarnConfigDecl* config, const char* label, int left, int right, int dir,
                 Body&& body) {
    // dir is both the direction and the step, so it must not be zero. With dir = 1, bounds 0 and 5
    // give six passes, and bounds 0 and -1 give none.
    for (int i = left; dir > 0 ? i <= right : i >= right; i += dir) {
        // Whatever the body instantiates falls between enterBlock and exitBlock for the same label
        // and index, so the two calls must stay paired.
        config->enterBlock(label, i);
        body(i);
        config->exitBlock(label, i);
    }
}

// Block-memory generic items: 79 (value, range) pairs, all unmapped but where given.
struct BlkmemItems {
    // A null value means "unmapped": arrayItem then keeps the default chosen in blkmemGenericMap.
    std::array<const char*, 79> values{};
    std::array<TarnConstraints*, 79> ranges{};
};

// SIM_COLLISION_CHECK => "NONE", WRITE_MODE_B => "WRITE_FIRST"
BlkmemItems fifoMemoryItems() {
    // The indices follow the name order in BlkmemGenericNames, where 74 is SIM_COLLISION_CHECK and
    // 78 is WRITE_MODE_B. Each range is 1 to the text length, 4 for "NONE" and 11 for
    // "WRITE_FIRST". Item 78 equals the default, so only item 74 changes the result.
    BlkmemItems g;
    g.values[74] = "NONE";
    g.ranges[74] = MKConstrArr(1, 1, 4, 1);
    g.values[78] = "WRITE_FIRST";
    g.ranges[78] = MKConstrArr(1, 1, 11, 1);
    return g;
}

auto blkmemGenerics(Arch* self, TarnConfigDecl* config, TarnGMFunc gm, const BlkmemItems& g) {
    // The item table is captured by reference and everything else by copy, so the table must live
    // until instance() has called this function. The callers keep it in a local variable.
    return [=, &g](Tarn__s6* child) {
        withPairs(g.values, g.ranges, [&](auto... words) {
            config->setGeneric(self, child, gm, 79, words...);
        });
    };
}

// n is taken by reference because its address is what travels to GM11; the caller's variable must
// therefore outlive the instance() call.
auto fifoGenerics(Arch* self, TarnConfigDecl* config, const int& n) {
    return [self, config, &n](Tarn__s6* child) {
        config->setGeneric(self, child, GM11, 1, static_cast<const int*>(&n));
    };
}

}  // namespace

void Work_ddr_w_queue_my_arch::architectureInstantiate(TarnConfigDecl* config) {
    Arch* self = this;
    // One pair is announced but its value is null, so GMe keeps its all-zero INIT. The casts give
    // each variadic argument the pointer type that is read back.
    auto dpdmGenerics = [self, config](Tarn__s6* child) {
        config->setGeneric(self, child, GMe, 1, static_cast<const char*>(nullptr),
                           static_cast<TarnConstraints*>(nullptr));
    };

    // g_g_flag: for i in 0 to 5 generate i_g_flag: DPDM16X1
    forGenerate(config, "g_g_flag", 0, 5, 1, [&](int i) {
        // Only address bit 0 is driven, so two of the sixteen cells are used: fifo_aa(4) selects
        // the one written under we_hit, rp(2) the one read. fifo_aa(4) is hit_cntr(4), so hit
        // bytes 0 to 15 share one flag cell and 16 to 31 the other.
        instance<13>(this, config, "i_g_flag", "DPDM16X1", IFe, dpdmGenerics, PMe, kDpdmFormals,
                     {elem(g_flag, i, true), open(), elem(fifo_aa, 4), bit("0"), bit("0"),
                      bit("0"), elem(group_flag, i, true), elem(rp, 2), bit("0"), bit("0"),
                      bit("0"), whole(clk), whole(we_hit)});
    });

    // Same two-cell scheme as the group flags, written under we_vme_evt. The write side uses bit 2
    // because fifo_ab counts 32-bit words where fifo_aa counts bytes: byte 16 is word 4, so both
    // memories switch cells at the same place.
    instance<13>(this, config, "i_evt_end", "DPDM16X1", IFe, dpdmGenerics, PMe, kDpdmFormals,
                 {whole(e_end), open(), elem(fifo_ab, 2), bit("0"), bit("0"), bit("0"),
                  whole(event_end), elem(rp, 2), bit("0"), bit("0"), bit("0"), whole(clk),
                  whole(we_vme_evt)});

    const BlkmemItems fifoItems = fifoMemoryItems();
    // Port A only takes in hit bytes, its outputs being open. Port B carries 32 data and 4 parity
    // bits both ways: it writes fifo_dib under we_vme_evt and delivers fifo_do, with fifo_ab as
    // the address for both.
    instance<18>(this, config, "i_fifo", "BLKMEM_S9_S36", IFf,
                 blkmemGenerics(this, config, GMf, fifoItems), PMf, kBlkmemFormals,
                 {open(), slice(fifo_do, 31, 0), open(), slice(fifo_do, 35, 32), whole(fifo_aa),
                  whole(fifo_ab), whole(clk), whole(clk), slice(fifo_dia, 7, 0),
                  slice(fifo_dib, 31, 0), bits("0"), slice(fifo_dib, 35, 32), whole(strobe),
                  whole(strobe), bit("0"), bit("0"), whole(we_hit), whole(we_vme_evt)});

    const BlkmemItems aBufItems = fifoMemoryItems();
    // Port A is enabled by strobe, while port B has a constant '1' and is enabled at every clock.
    // Data is read through port B only, as DOA is open.
    instance<18>(this, config, "i_a_buf", "BLKMEM_S36_S36", IF10,
                 blkmemGenerics(this, config, GM10, aBufItems), PM10, kBlkmemFormals,
                 {open(), whole(a_buf_do), open(), open(), whole(a_buf_aa), whole(a_buf_ab),
                  whole(clk), whole(clk), whole(a_buf_dia), whole(a_buf_dib), bits("0000"),
                  bits("0000"), whole(strobe), bit("1"), bit("0"), bit("0"), whole(we_a_buf_a),
                  whole(we_a_buf_b)});

    // Replaces the default of 32 that GM11 would otherwise apply.
    const int n8 = 8;
    instance<8>(this, config, "i_wqueue", "shft_fifo", IF11, fifoGenerics(this, config, n8), PM11,
                kFifoFormals,
                {whole(rst_cycle), whole(wqueue_i), whole(we_wqueue), whole(clk), whole(re_wqueue),
                 whole(w_req), whole(wqueue_o), whole(rp_wqueue)});

    // g_evt_size: for i in 0 to 1 generate i_evt_size: BLKMEM_S9_S9, byte i of the size words
    const BlkmemItems evtSizeItems{};
    // Pass 0 connects bits 7 downto 0 and pass 1 bits 15 downto 8; evt_size(31 downto 16) is
    // driven to zero by a separate assignment. Port A writes at evt_wp(22 downto 12), port B reads
    // at page_reg, and no_evt drives SSRB. The item table is empty, so these memories keep every
    // default, including "ALL" for the collision check.
    forGenerate(config, "g_evt_size", 0, 1, 1, [&](int i) {
        instance<18>(this, config, "i_evt_size", "BLKMEM_S9_S9", IF12,
                     blkmemGenerics(this, config, GM12, evtSizeItems), PM12, kBlkmemFormals,
                     {open(), slice(evt_size, 8 * i + 7, 8 * i, true), open(), open(),
                      slice(evt_wp, 22, 12), whole(page_reg), whole(clk), whole(clk),
                      slice(evt_size_di, 8 * i + 7, 8 * i, true), bits("00000000"), bits("0"),
                      bits("0"), whole(strobe), whole(strobe), bit("0"), whole(no_evt),
                      whole(we_evt_size), bit("0")});
    });

    // Shared by the read queue and the output queue, so changing it resizes both.
    const int n7 = 7;
    instance<8>(this, config, "i_rqueue", "shft_fifo", IF11, fifoGenerics(this, config, n7), PM11,
                kFifoFormals,
                {whole(rst_cycle), whole(rqueue_i), whole(we_rqueue), whole(clk), whole(re_rqueue),
                 whole(r_req), whole(rqueue_o), whole(rp_rqueue)});
    // The read queue feeds this one directly: rqueue_o is the data input and re_rqueue the write
    // enable, so the strobe that takes an entry out of i_rqueue also enters it here.
    instance<8>(this, config, "i_oqueue", "shft_fifo", IF11, fifoGenerics(this, config, n7), PM11,
                kFifoFormals,
                {whole(rst_cycle), whole(rqueue_o), whole(re_rqueue), whole(clk), whole(re_oqueue),
                 whole(o_req), whole(oqueue_o), whole(rp_oqueue)});
}

// ---------------------------------------------------------------------------------------
// Component functions.

namespace {

// Sized for the longest array generic, 256 elements; shorter ones such as the 16-element INIT of
// DPDM16X1 use the beginning of it.
const char kBitZeros[256] = {};  // BIT_VECTOR of '0' (BIT '0' is the byte 0)

// Takes the next (value, range) item of an array-typed generic when one is left and
// its value is given; otherwise keeps the default.
void arrayItem(int index, int count, va_list items, const char*& value, TarnConstraints*& range) {
    if (index >= count) return;
    const char* v = va_arg(items, const char*);
    TarnConstraints* r = va_arg(items, TarnConstraints*);
    // Value and range are replaced together or not at all, so a default text is not paired with
    // the length of another one.
    if (v) {
        value = v;
        range = r;
    }
}

struct BlkmemGenericNames {
    // The longest name, SIM_COLLISION_CHECK, has 19 characters and fills a row exactly with its
    // terminator; snprintf would cut a longer one.
    char text[79][20];
    BlkmemGenericNames() {
        int k = 0;
        // The hexadecimal suffix runs from INIT_00 to INIT_3F at indices 0 to 63, and INITP_00 to
        // INITP_07 follow at 64 to 71.
        for (int i = 0; i < 64; ++i) std::snprintf(text[k++], sizeof text[0], "INIT_%02X", i);
        for (int i = 0; i < 8; ++i) std::snprintf(text[k++], sizeof text[0], "INITP_%02X", i);
        // These land at 72 to 78 in this order. The switch in blkmemGenericMap and the indices in
        // fifoMemoryItems depend on it.
        for (const char* s : {"INIT_A", "INIT_B", "SIM_COLLISION_CHECK", "SRVAL_A", "SRVAL_B",
                              "WRITE_MODE_A", "WRITE_MODE_B"})
            std::snprintf(text[k++], sizeof text[0], "%s", s);
    }
};

// The 79 generics of a block memory; widthA and widthB size INIT_A/SRVAL_A and
// INIT_B/SRVAL_B.
void blkmemGenericMap(Tarn__s6* child, int count, va_list items, int widthA, int widthB) {
    // Built once, at the first call, and shared by all block memories; the name pointers handed to
    // setGeneric stay valid afterwards.
    static const BlkmemGenericNames names;
    const char* values[79];
    TarnConstraints* ranges[79];
    TarnType* types[79];
    for (int g = 0; g < 79; ++g) {
        // The 72 INIT and INITP generics fall through the switch with these settings: 256 zero
        // bits of type BIT_VECTOR.
        int len = 256;
        bool text = false;
        const char* def = kBitZeros;
        switch (g) {
        case 72: case 75: len = widthA; break;             // INIT_A, SRVAL_A
        case 73: case 76: len = widthB; break;             // INIT_B, SRVAL_B
        case 74: text = true; def = "ALL"; len = 3; break;  // SIM_COLLISION_CHECK
        // len must equal the length of def, since the default range is derived from it.
        case 77: case 78: text = true; def = "WRITE_FIRST"; len = 11; break;  // WRITE_MODE_A/B
        default: break;
        }
        values[g] = def;
        // Strings count from 1 and bit vectors from 0: "ALL" gets 1 to 3, and a width of 36 gets 0
        // to 35.
        ranges[g] = text ? MKConstrArr(1, 1, len, 1) : MKConstrArr(1, 0, len - 1, 1);
        types[g] = text ? static_cast<TarnType*>(TarnStandardPkg::String)
                        : static_cast<TarnType*>(TarnStandardPkg::Bit_vector);
        // Must come after the defaults are stored, because it overwrites them in place. For
        // i_fifo, item 74 turns from "ALL" with range 1 to 3 into "NONE" with range 1 to 4.
        arrayItem(g, count, items, values[g], ranges[g]);
    }
    for (int g = 0; g < 79; ++g) child->setGeneric(names.text[g], values[g], ranges[g], types[g]);
}

void portMap(Tarn__s6* child, int count, va_list items) {
    for (int k = 0; k < count; ++k) {
        const char* formal = va_arg(items, const char*);
        // Null for a formal left open in the port map; it is still passed on under its name.
        Tarn__s1* actual = va_arg(items, Tarn__s1*);
        child->connectSig(formal, actual, nullptr, nullptr);
    }
}

}  // namespace

// DPDM16X1: generic INIT : BIT_VECTOR(0 to 15) := (others => '0')
void GMe(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    const char* value = kBitZeros;
    TarnConstraints* range = MKConstrArr(1, 0, 15, 1);
    arrayItem(0, count, items, value, range);
    child->setGeneric("INIT", value, range, TarnStandardPkg::Bit_vector);
}
void PMe(Tarn__s6*, Tarn__s6* child, int count, va_list items) { portMap(child, count, items); }
Tarn__s6* IFe(Tarn__s6*, const char* instName, int, va_list) {
    // Without an instance name the component name serves instead; the other factories below do the
    // same.
    return createCellib_dpdm16x1_dpdm16x1_v(instName ? instName : "DPDM16X1");
}

// BLKMEM_S9_S36
void GMf(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    // INIT_A and SRVAL_A of the narrow port A get the range 0 to 11, those of port B 0 to 35.
    blkmemGenericMap(child, count, items, 12, 36);
}
void PMf(Tarn__s6*, Tarn__s6* child, int count, va_list items) { portMap(child, count, items); }
Tarn__s6* IFf(Tarn__s6*, const char* instName, int, va_list) {
    return createCellib_blkmem_s9_s36_blkmem_s9_s36_v(instName ? instName : "BLKMEM_S9_S36");
}

// BLKMEM_S36_S36
void GM10(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    blkmemGenericMap(child, count, items, 36, 36);
}
void PM10(Tarn__s6*, Tarn__s6* child, int count, va_list items) { portMap(child, count, items); }
Tarn__s6* IF10(Tarn__s6*, const char* instName, int, va_list) {
    return createCellib_blkmem_s36_s36_blkmem_s36_s36_v(instName ? instName : "BLKMEM_S36_S36");
}

// shft_fifo: generic N : INTEGER := 32
void GM11(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    const int def = 32;
    // Both an empty generic map and a null pointer lead to the default. i_wqueue supplies 8,
    // i_rqueue and i_oqueue supply 7.
    const int* value = count >= 1 ? va_arg(items, const int*) : nullptr;
    // The integer is passed by address, cast to the byte pointer that setGeneric takes for values
    // of every type.
    child->setGeneric("N", reinterpret_cast<const char*>(value ? value : &def),
                      TarnStandardPkg::Integer);
}
void PM11(Tarn__s6*, Tarn__s6* child, int count, va_list items) { portMap(child, count, items); }
Tarn__s6* IF11(Tarn__s6*, const char* instName, int, va_list) {
    return createWork_shft_fifo_behavioral(instName ? instName : "shft_fifo");
}

// BLKMEM_S9_S9
void GM12(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    blkmemGenericMap(child, count, items, 12, 12);
}
void PM12(Tarn__s6*, Tarn__s6* child, int count, va_list items) { portMap(child, count, items); }
Tarn__s6* IF12(Tarn__s6*, const char* instName, int, va_list) {
    return createCellib_blkmem_s9_s9_blkmem_s9_s9_v(instName ? instName : "BLKMEM_S9_S9");
}
