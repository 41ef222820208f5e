// Definitions of the block-memory behaviour process: construction with the memory image,
// and one activation (attributes, sampling, timing checks, addresses and collisions, the
// port operations, output marking and path delays). Included by a model's sources only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "cellib/blkmem/blkmem.h"
#include "cellib/blkmem/blkmem_impl.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_timing.h"
#include "ieee/vital_timing/history.h"
#include "std/textio.h"

namespace blkmem {

namespace detail {

// BOOLEAN variables hold one byte, so these two values can be written through b() and passed where
// the VITAL checks take a condition.
constexpr char kFalse = 0, kTrue = 1;
constexpr char kLF = 10;
constexpr char kEdgeR = 8;  // 'R' in the table-symbol enumeration

// An entry of a 9 x 9 std_ulogic operator table, indexed as the package's operators index
// it (a byte outside 'U'..'-' reads as 'X').
inline char tableOp(const Tarn__s4& table, char l, char r) {
    // The left operand picks the row and the right one the column. With '0' at position 2 and '1'
    // at position 3 of std_ulogic, "'0' op '1'" reads entry 9 * 2 + 3 = 21.
    return table.value[9 * ulogicIndex(l) + ulogicIndex(r)];
}

// "or" of a start value with the first bytes of n variables, left to right. When every
// byte is '0' each step applies the same map, so the result is its first fixed point.
inline char orFold(const Tarn__s4& orTable, char a, const Tarn__s4* flags, int n) {
    // XOR with '0' leaves zero only for a byte that is exactly '0', so other stays 0 when no flag
    // is raised or weak. One differing bit anywhere sends the fold down the general path.
    unsigned other = 0;
    for (int k = 0; k < n; ++k) other |= static_cast<unsigned char>(flags[k].value[0] ^ k0);
    if (tarn::kShortcuts && other == 0) {
        for (int k = 0; k < n; ++k) {
            // In the standard "or" table a start of 'U', 'X', '0' or '1' maps to itself and the
            // loop ends at once. A start of 'Z' becomes 'X' in the first step and stops in the
            // second.
            const char next = tableOp(orTable, a, k0);
            if (next == a) break;
            a = next;
        }
        return a;
    }
    // The general path keeps the left-to-right order and one table step per flag. With n = 0
    // neither path takes a step and the start value comes back unchanged.
    for (int k = 0; k < n; ++k) a = tableOp(orTable, a, flags[k].value[0]);
    return a;
}

// rising_edge(s) of a scalar signal that has an event this delta.
inline bool risenAfterEvent(const Tarn__s1& s) {
    // Both values go through the X01 conversion, so 'L' to 'H' counts as a rise while 'X' to '1'
    // does not. The event itself is not tested here; the caller must have seen one, or an old edge
    // would be taken again.
    const char* x01 = IeeeStd_logic_1164->cvt_to_x01.value;
    return x01[ulogicIndex(s.value[0])] == k1 && x01[ulogicIndex(s.__f3()[0])] == k0;
}

// Reads an 8-byte time out of raw value bytes. The copy through memcpy keeps this valid whatever
// the alignment of bytes, which matters because callers pass offsets into array generics.
inline long long timeAt(const char* bytes) {
    long long v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

// A text with its range 1 to length.
struct Text {
    // The characters are referenced, not copied, so the text must outlive this object. An empty
    // text gets the range 1 to 0, which is a null range.
    const char* s;
    TarnConstraints r;
    Text(const char* text) : s(text), r(1, static_cast<int>(std::strlen(text)), Tarn::to) {}  // NOLINT
};

// One setup/hold check of the behaviour.
template <class P>
struct Check {
    // The flag's position also leads to the check's history variable, so the flags and the
    // histories must list the inputs in the same order.
    int flag;                        // variable index of the violation flag (tmkr at +nIn)
    // A pointer to member rather than to a signal, so one table serves every instance of the same
    // shape; the owner is supplied when the check runs.
    Tarn__s1 Region<P>::*signal;     // delayed input
    int pos;                         // element position in the signal
    int setupHigh, setupLow, holdHigh, holdLow;  // generic indices
    int elemOffset;                  // byte offset into the limit generics
    int enable;                      // 0 always, 1 enable, 2 enable and write enable
    int port;                        // 0 A, 1 B
    // Holds the upper-case signal name with its bit index. snprintf cuts a longer name, and
    // nameRange is taken from the text actually stored, so the two stay in step.
    char name[24];
    TarnConstraints nameRange;
};

// Inputs of one port in variable order: addr bits, di bits, dip bits, en, ssr, we.
template <class P>
struct PortInputs {
    // Bit counts of the three vector inputs. The arrays below share one index: 0 address, 1 data,
    // 2 parity, 3 enable, 4 set/reset, 5 write enable. CheckTable uses that index to work out the
    // timing generics as well, so the order can't change in one place alone.
    int addr, di, dip;
    const char* names[6];  // lower case: addra dia dipa ena ssra wea
    const char* upper[6];
    Tarn__s1 Region<P>::*sig[6];
};

// Gives the widths, names and signals of one port; 0 stands for port A and any other value for
// port B.
template <class P>
PortInputs<P> portInputs(int port) {
    using R = Region<P>;
    if (port == 0)
        return {P::addrA, P::widthA, P::parA,
                {"addra", "dia", "dipa", "ena", "ssra", "wea"},
                {"ADDRA", "DIA", "DIPA", "ENA", "SSRA", "WEA"},
                {&R::addra_ipd, &R::dia_ipd, &R::dipa_ipd, &R::ena_ipd, &R::ssra_ipd, &R::wea_ipd}};
    return {P::addrB, P::widthB, P::parB,
            {"addrb", "dib", "dipb", "enb", "ssrb", "web"},
            {"ADDRB", "DIB", "DIPB", "ENB", "SSRB", "WEB"},
            {&R::addrb_ipd, &R::dib_ipd, &R::dipb_ipd, &R::enb_ipd, &R::ssrb_ipd, &R::web_ipd}};
}

// The checks in the order they run: per port EN, SSR, WE, ADDR(0..), then DIP(0..) and
// DI(0..), or DI before DIP where the shape says P::checksDiBeforeDip.
template <class P>
struct CheckTable {
    // One slot per checked input bit of both ports. The constructor adds 3 + addr + dip + di
    // checks for a port, so Vars<P>::nIn has to equal the sum over the two ports.
    Check<P> c[Vars<P>::nIn];
    CheckTable() {
        int n = 0;
        for (int port = 0; port < 2; ++port) {
            const PortInputs<P> in = portInputs<P>(port);
            // Port B's flags follow the Vars<P>::inA flags of port A.
            const int base = port ? Vars<P>::inA : 0;
            const int setup = port ? gen::tsetup_b : gen::tsetup_a;
            const int hold = port ? gen::thold_b : gen::thold_a;
            // Appends one check. A width of 0 marks a scalar input, which then gets position 0,
            // byte offset 0 and a name without an index.
            auto add = [&](int input, int bit, int width, int varOffset) {
                Check<P>& k = c[n++];
                k.flag = Vars<P>::tviol + base + varOffset;
                k.signal = in.sig[input];
                // Vectors run (width - 1 downto 0) with the leftmost element first in memory. Bit
                // 0 of a 14-bit address is therefore at position 13, and bit 13 at position 0.
                k.pos = width ? width - 1 - bit : 0;
                // Every input owns two neighbouring setup and two neighbouring hold generics, in
                // opposite order: setup has low first, hold has high first. For input 5 that gives
                // setup + 10 for low and setup + 11 for high, but hold + 10 for high and hold + 11
                // for low.
                k.setupHigh = setup + 2 * input + 1;
                k.setupLow = setup + 2 * input;
                k.holdHigh = hold + 2 * input;
                k.holdLow = hold + 2 * input + 1;
                // Limits are 8-byte times stored in the same order as the signal's elements: bit 0
                // of a 14-bit address has its limit at byte 8 * 13 = 104.
                k.elemOffset = width ? 8 * (width - 1 - bit) : 0;
                // The enable input is checked without a condition, since its own value would be
                // the condition. Data and parity matter only during a write, so they need the
                // write enable too; address, set/reset and write enable need the port enable.
                k.enable = input == 3 ? 0 : (input == 1 || input == 2) ? 2 : 1;
                k.port = port;
                if (width)
                    std::snprintf(k.name, sizeof k.name, "%s(%d)", in.upper[input], bit);
                else
                    std::snprintf(k.name, sizeof k.name, "%s", in.upper[input]);
                // Must follow the formatting above, as the range is measured from the finished
                // name.
                k.nameRange.setConstraints(1, static_cast<int>(std::strlen(k.name)), Tarn::to);
            };
            // Variable order puts the scalars behind the vector bits, while the checks run with
            // the scalars first. The last argument of add therefore carries the variable offset
            // apart from the place in the table.
            const int en = in.addr + in.di + in.dip;
            add(3, 0, 0, en);
            add(4, 0, 0, en + 1);
            add(5, 0, 0, en + 2);
            for (int i = 0; i < in.addr; ++i) add(0, i, in.addr, i);
            auto dip = [&] {
                for (int i = 0; i < in.dip; ++i) add(2, i, in.dip, in.addr + in.di + i);
            };
            auto di = [&] {
                for (int i = 0; i < in.di; ++i) add(1, i, in.di, in.addr + i);
            };
            // The table order is the order in which timingChecks() makes its calls, so swapping
            // these two groups would change the sequence of timing messages.
            if constexpr (P::checksDiBeforeDip) {
                di();
                dip();
            } else {
                dip();
                di();
            }
        }
    }
};

// Names of the output bits for the path delays: DOA(0) .. DOPB(n).
template <class P>
struct OutputNames {
    // Fixed rows of 20 bytes. The path-delay call is given the first row and the row size, so the
    // names must remain one contiguous block.
    char text[Vars<P>::nOut][20];
    TarnConstraints range[Vars<P>::nOut];
    OutputNames() {
        int n = 0;
        // The same order as the glitch variables and as the bit offsets in forEachOutput(); one
        // running bit number addresses all three.
        const std::pair<const char*, int> outs[4] = {
            {"DOA", P::widthA}, {"DOPA", P::parA}, {"DOB", P::widthB}, {"DOPB", P::parB}};
        for (const auto& o : outs)
            for (int i = 0; i < o.second; ++i, ++n) {
                std::snprintf(text[n], sizeof text[n], "%s(%d)", o.first, i);
                range[n].setConstraints(1, static_cast<int>(std::strlen(text[n])), Tarn::to);
            }
    }
};

// '0' bytes for the fixed-length initial values.
// A name put together in a fixed buffer, cut at its end: the text pieces and
// decimal numbers of the variable names.
struct NameBuf {
    // Next free byte. It moves up to end but not past it, so the terminating NUL has room after
    // any append.
    char* p;
    char* end;  // the last byte, kept for the terminating NUL
    // The terminator is written at once, which makes an unused buffer an empty string. cap must be
    // at least 1.
    NameBuf(char* out, std::size_t cap) : p(out), end(out + cap - 1) { *p = '\0'; }
    NameBuf& operator<<(const char* s) {
        while (*s && p < end) *p++ = *s++;
        *p = '\0';
        return *this;
    }
    NameBuf& operator<<(int v) {
        // Ten digits and a sign are the most a 32-bit int needs, so twelve characters are enough.
        char d[12];
        int n = 0;
        // The magnitude is formed in unsigned arithmetic because negating the smallest int
        // directly would overflow.
        unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        // The digits come out lowest first and are written back in reverse: 105 is stored as 5, 0,
        // 1 and appears as "105". Testing at the end of the loop lets 0 produce one digit.
        do {
            d[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u);
        // Added last so that the reversed output starts with the sign.
        if (v < 0) d[n++] = '-';
        while (n > 0 && p < end) *p++ = d[--n];
        *p = '\0';
        return *this;
    }
};

struct Zeros {
    // Filled with k0, the code of the std_ulogic value '0', which is not the same as a zero byte.
    // The values started from it are one data and parity word long, at most 64 elements by the
    // constructor's static_assert.
    char z[128];
    Zeros() { std::memset(z, k0, sizeof z); }
};
inline const Zeros kZeros;

}  // namespace detail

// ---- Construction ------------------------------------------------------------------------

template <class P>
Behavior<P>::Behavior(const char* label, typename P::Model* owner_)
    : Tarn__s7(kFileName, label, owner_), owner(owner_) {
    using namespace detail;
    // Also keeps the initial values taken from kZeros within its 128 bytes.
    static_assert(P::widthA + P::parA <= 64 && P::widthB + P::parB <= 64, "word too wide");
    Ieee_vital_timing* vt = IeeeVital_timing;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    TarnType* ulogic = TarnStdLogic::Std_ulogic;
    TarnType* boolean = TarnStandardPkg::Boolean;
    TarnType* integer = TarnStandardPkg::Integer;
    TarnType* slv = &sl->std_logic_vector;
    char name[64];

    // Builds a one-element variable. Without an initial value the type's own default is requested
    // through setDefaultValue(nullptr).
    auto scalar = [&](int k, const char* nm, TarnType* type, const char* init) {
        build(vars[k], nm, type, init, false);
        if (!init) vars[k].setDefaultValue(nullptr);
    };
    // Builds a (len - 1 downto 0) vector, so byte 0 of its value is the most significant bit. The
    // offsets in the rest of the process count on this layout.
    auto vector = [&](int k, const char* nm, int len, const char* init) {
        build(vars[k], nm, slv, MKConstr(len - 1, 0, Tarn::downto), init, false);
        if (!init) vars[k].setDefaultValue(nullptr);
    };
    // Works on a variable that vector() has already built, because the size is read from it.
    auto fillX = [&](int k) {
        std::memset(vars[k].value, kX, static_cast<std::size_t>(vars[k].size()));
    };
    // Name of input j (variable order) of a port: "addra3", "ena".
    auto inputName = [&](int port, int j, char* out, std::size_t cap) {
        // j runs through the port's inputs in variable order. With 10 address, 16 data and 2
        // parity bits on port A, j = 12 gives "dia2", j = 27 gives "dipa1", j = 28 gives "ena" and
        // j = 30 gives "wea".
        const PortInputs<P> in = portInputs<P>(port);
        NameBuf b(out, cap);
        if (j < in.addr) b << in.names[0] << j;
        else if (j < in.addr + in.di) b << in.names[1] << j - in.addr;
        else if (j < in.addr + in.di + in.dip) b << in.names[2] << j - in.addr - in.di;
        else b << in.names[3 + j - in.addr - in.di - in.dip];
    };
    auto checkName = [&](const char* prefix, int k) {
        // k counts through both ports and is brought back to port B's own numbering by taking off
        // V::inA. The result goes to the shared buffer name, for example
        // "tviol_addra3_clka_posedge", and replaces what was there.
        int port = k < V::inA ? 0 : 1;
        char in[32];
        inputName(port, port ? k - V::inA : k, in, sizeof in);
        NameBuf(name, sizeof name) << prefix << "_" << in << "_" << (port ? "clkb" : "clka") << "_posedge";
    };

    // Violation flags begin at '0', the neutral start for the "or" in violationFlags().
    for (int k = 0; k < V::nIn; ++k) {
        checkName("tviol", k);
        scalar(V::tviol + k, name, ulogic, TarnSA::charToMem(k0));
    }
    scalar(V::pviol_clka, "pviol_clka", ulogic, TarnSA::charToMem(k0));
    scalar(V::pviol_clkb, "pviol_clkb", ulogic, TarnSA::charToMem(k0));
    scalar(V::tviol_clka_clkb_all, "tviol_clka_clkb_all", ulogic, TarnSA::charToMem(k0));
    scalar(V::tviol_clka_clkb_read_first, "tviol_clka_clkb_read_first", ulogic, TarnSA::charToMem(k0));
    scalar(V::tviol_clkb_clka_all, "tviol_clkb_clka_all", ulogic, TarnSA::charToMem(k0));
    scalar(V::tviol_clkb_clka_read_first, "tviol_clkb_clka_read_first", ulogic, TarnSA::charToMem(k0));
    TarnType* timingData = &vt->VitalTimingDataType;
    // The same k as for the flags: history k belongs to violation flag k, and timingChecks()
    // relies on this pairing.
    for (int k = 0; k < V::nIn; ++k) {
        checkName("tmkr", k);
        scalar(V::tmkr + k, name, timingData, vt->G4q());
    }
    scalar(V::pinfo_clka, "pinfo_clka", &vt->VitalPeriodDataType, vt->vitalperioddatainit.value);
    scalar(V::pinfo_clkb, "pinfo_clkb", &vt->VitalPeriodDataType, vt->vitalperioddatainit.value);
    scalar(V::tmkr_clka_clkb_all, "tmkr_clka_clkb_all", timingData, vt->G4q());
    scalar(V::tmkr_clka_clkb_read_first, "tmkr_clka_clkb_read_first", timingData, vt->G4q());
    scalar(V::tmkr_clkb_clka_all, "tmkr_clkb_clka_all", timingData, vt->G4q());
    scalar(V::tmkr_clkb_clka_read_first, "tmkr_clkb_clka_read_first", timingData, vt->G4q());
    {
        // k runs on across the four outputs without a gap, so the glitch record of an output bit
        // is V::glitch plus that bit's number among all output bits.
        int k = V::glitch;
        const std::pair<const char*, int> outs[4] = {
            {"doa", P::widthA}, {"dopa", P::parA}, {"dob", P::widthB}, {"dopb", P::parB}};
        for (const auto& o : outs)
            for (int i = 0; i < o.second; ++i) {
                NameBuf(name, sizeof name) << o.first << "_glitchdata" << i;
                scalar(k++, name, &vt->VitalGlitchDataType, nullptr);
            }
    }

    // Memory image: INIT_3F & ... & INIT_00 and INITP_07 & ... & INITP_00, split into rows.
    auto image = [&](int k, const char* nm, int first, int words, int bits) {
        // Built without an initial value and then filled piece by piece below.
        vector(k, nm, bits, nullptr);
        Tarn__s4& v = vars[k];
        int total = 0;
        // The highest word goes first because the leftmost bytes are the most significant ones.
        // With 64 words of 256 bits, INIT_3F fills bytes 0 to 255 and INIT_00 starts at byte
        // 16128.
        for (int w = words - 1; w >= 0; --w) {
            const Tarn__s4& g = owner->generic[first + w];
            TarnConstraints r;
            const char* b = sl->G4g(&r, g.value, g.range());
            int n = r.length();
            int room = bits - total;
            // The copy is cut to the room left, so generics that are too long can't run past the
            // variable. total still counts their full length, which lets the comparison after the
            // loop report the mismatch.
            if (room > 0) std::memcpy(v.value + total, b, static_cast<std::size_t>(n < room ? n : room));
            total += n;
        }
        if (total != bits) sizeNotMatching(bits, total, 1);
    };
    // The flat images have to exist before mem and memp are built, since the row arrays are made
    // from their bytes.
    image(V::mem_slv, "mem_slv", gen::init_00, 64, P::lengthB * P::widthB);
    image(V::memp_slv, "memp_slv", gen::initp_00, 8, P::lengthB * P::parB);
    // Memory is kept in port B's shape, lengthB rows of widthB bits. Port A reaches it by picking
    // a lane inside a row.
    build(vars[V::mem], "mem", static_cast<TarnType*>(&owner->Two_D_array_type),
          P::wordArray(owner, P::lengthB, P::widthB, vars[V::mem_slv].value,
                       vars[V::mem_slv].range()),
          false);
    build(vars[V::memp], "memp", static_cast<TarnType*>(&owner->Two_D_parity_array_type),
          P::parityArray(owner, P::lengthB, P::parB, vars[V::memp_slv].value,
                         vars[V::memp_slv].range()),
          false);

    // The name is found by k - V::address_a, so these six indices must be consecutive and in the
    // order of the names.
    for (int k : {V::address_a, V::address_b, V::doa_ov_lsb, V::doa_ov_msb, V::dob_ov_lsb,
                  V::dob_ov_msb}) {
        static const char* const names[] = {"address_a", "address_b", "doa_ov_lsb",
                                            "doa_ov_msb", "dob_ov_lsb", "dob_ov_msb"};
        scalar(k, names[k - V::address_a], integer, nullptr);
    }
    // The parity overlap ranges start as the whole parity word and are replaced once addresses()
    // has two valid addresses to compare.
    scalar(V::dopa_ov_lsb, "dopa_ov_lsb", integer, TarnSA::intToMem(0));
    scalar(V::dopa_ov_msb, "dopa_ov_msb", integer, TarnSA::intToMem(P::parA - 1));
    scalar(V::dopb_ov_lsb, "dopb_ov_lsb", integer, TarnSA::intToMem(0));
    scalar(V::dopb_ov_msb, "dopb_ov_msb", integer, TarnSA::intToMem(P::parB - 1));
    scalar(V::first_time, "first_time", boolean, TarnSA::charToMem(kTrue));
    scalar(V::has_overlap, "has_overlap", boolean, TarnSA::charToMem(kFalse));
    scalar(V::has_overlap_p, "has_overlap_p", boolean, TarnSA::charToMem(kFalse));

    // The attribute lengths come from the actual generics and may differ from the port's word
    // size. The *_unbound variables take these lengths, while ini_* and srva_* have the word size;
    // decodeLength() fits one to the other.
    const int lenInitA = owner->generic[gen::init_a].length();
    const int lenInitB = owner->generic[gen::init_b].length();
    const int lenSrvalA = owner->generic[gen::srval_a].length();
    const int lenSrvalB = owner->generic[gen::srval_b].length();
    constexpr int eA = P::widthA + P::parA, eB = P::widthB + P::parB;
    vector(V::init_a_val, "init_a_val", lenInitA, nullptr);
    fillX(V::init_a_val);
    vector(V::init_b_val, "init_b_val", lenInitB, nullptr);
    fillX(V::init_b_val);
    // Starts as '0' throughout. decodeLength() depends on this when an attribute is shorter than
    // the word, as it writes just the low part.
    vector(V::ini_a, "ini_a", eA, kZeros.z);
    vector(V::ini_a_unbound, "ini_a_unbound", lenInitA, nullptr);
    vector(V::ini_b, "ini_b", eB, kZeros.z);
    vector(V::ini_b_unbound, "ini_b_unbound", lenInitB, nullptr);
    scalar(V::is_valid, "is_valid", boolean, TarnSA::charToMem(kTrue));
    scalar(V::olpp_lsb, "olpp_lsb", integer, nullptr);
    scalar(V::olpp_msb, "olpp_msb", integer, nullptr);
    scalar(V::olp_lsb, "olp_lsb", integer, nullptr);
    scalar(V::olp_msb, "olp_msb", integer, nullptr);
    vector(V::srval_a_val, "srval_a_val", lenSrvalA, nullptr);
    fillX(V::srval_a_val);
    vector(V::srval_b_val, "srval_b_val", lenSrvalB, nullptr);
    fillX(V::srval_b_val);
    vector(V::srva_a, "srva_a", eA, kZeros.z);
    vector(V::srva_a_unbound, "srva_a_unbound", lenSrvalA, nullptr);
    vector(V::srva_b, "srva_b", eB, kZeros.z);
    vector(V::srva_b_unbound, "srva_b_unbound", lenSrvalB, nullptr);
    // Constructs the access variable in place in its member storage.
    new (&templine) TarnAccessVar("templine", &StdTextio->LINE);
    scalar(V::valid_addra, "valid_addra", boolean, TarnSA::charToMem(kFalse));
    scalar(V::valid_addrb, "valid_addrb", boolean, TarnSA::charToMem(kFalse));
    scalar(V::wr_a_later, "wr_a_later", boolean, TarnSA::charToMem(kFalse));
    scalar(V::wr_b_later, "wr_b_later", boolean, TarnSA::charToMem(kFalse));
    scalar(V::violationa, "violationa", ulogic, TarnSA::charToMem(k0));
    scalar(V::violationb, "violationb", ulogic, TarnSA::charToMem(k0));
    scalar(V::violationclkab, "violationclkab", ulogic, TarnSA::charToMem(k0));
    scalar(V::violationclkab_s0, "violationclkab_s0", boolean, TarnSA::charToMem(kFalse));
    scalar(V::violation_s1, "violation_s1", boolean, TarnSA::charToMem(kFalse));
    scalar(V::violation_s3, "violation_s3", boolean, TarnSA::charToMem(kFalse));
    scalar(V::wr_mode_a, "wr_mode_a", integer, TarnSA::intToMem(0));
    scalar(V::wr_mode_b, "wr_mode_b", integer, TarnSA::intToMem(0));
    // Zero-delay outputs from the initial values: data bits low, parity bits above.
    vector(V::doa_zd, "doa_zd", P::widthA, vars[V::ini_a].value + P::parA);
    // A word holds parity in front of data. With 16 data and 2 parity bits, bytes 0 and 1 are
    // parity and data begins at byte 2, hence the added parity width here and none for the parity
    // outputs.
    vector(V::dob_zd, "dob_zd", P::widthB, vars[V::ini_b].value + P::parB);
    vector(V::dopa_zd, "dopa_zd", P::parA, vars[V::ini_a].value);
    vector(V::dopb_zd, "dopb_zd", P::parB, vars[V::ini_b].value);
    // The sampled inputs start at 'X': until a clock event samples a real '1', an enable test
    // fails and no port operation runs.
    vector(V::addra_ipd_sampled, "addra_ipd_sampled", P::addrA, nullptr);
    fillX(V::addra_ipd_sampled);
    vector(V::addrb_ipd_sampled, "addrb_ipd_sampled", P::addrB, nullptr);
    fillX(V::addrb_ipd_sampled);
    scalar(V::ena_ipd_sampled, "ena_ipd_sampled", ulogic, TarnSA::charToMem(kX));
    scalar(V::enb_ipd_sampled, "enb_ipd_sampled", ulogic, TarnSA::charToMem(kX));
    scalar(V::ssra_ipd_sampled, "ssra_ipd_sampled", ulogic, TarnSA::charToMem(kX));
    scalar(V::ssrb_ipd_sampled, "ssrb_ipd_sampled", ulogic, TarnSA::charToMem(kX));
    scalar(V::wea_ipd_sampled, "wea_ipd_sampled", ulogic, TarnSA::charToMem(kX));
    scalar(V::web_ipd_sampled, "web_ipd_sampled", ulogic, TarnSA::charToMem(kX));
    scalar(V::full_4bit_words, "full_4bit_words", integer, TarnSA::intToMem(0));
    scalar(V::needed_bits, "needed_bits", integer, TarnSA::intToMem(0));
    // Starts at the code for "ALL", which stays in force if SIM_COLLISION_CHECK matches no legal
    // value.
    scalar(V::collision_type, "collision_type", integer, TarnSA::intToMem(3));

    auto* m = owner;
    for (Tarn__s1* s : {&m->doa, &m->dob, &m->dopa, &m->dopb, &m->addra_ipd, &m->clka_ipd,
                        &m->dia_ipd, &m->dipa_ipd, &m->ssra_ipd, &m->ena_ipd, &m->wea_ipd,
                        &m->addrb_ipd, &m->clkb_ipd, &m->dib_ipd, &m->dipb_ipd, &m->enb_ipd,
                        &m->ssrb_ipd, &m->web_ipd})
        s->registerAttrib(7);
    // The wait on all the inputs, clocks included. Data and control changes have to wake the
    // process while timing checks run.
    wait[0].initialize(this);
    for (Tarn__s1* s : {&m->addra_ipd, &m->addrb_ipd, &m->clka_ipd, &m->clkb_ipd, &m->dia_ipd,
                        &m->dib_ipd, &m->dipa_ipd, &m->dipb_ipd, &m->ena_ipd, &m->enb_ipd,
                        &m->ssra_ipd, &m->ssrb_ipd, &m->wea_ipd, &m->web_ipd})
        s->__f4(&wait[0]);
    // The second wait has the two clocks alone; armWaits() chooses between the two at the end of
    // an activation.
    if constexpr (tarn::kShortcuts) {
        wait[1].initialize(this);
        m->clka_ipd.__f4(&wait[1]);
        m->clkb_ipd.__f4(&wait[1]);
    }
    drvDOA = new Tarn__s2(this, &m->doa, nullptr);
    drvDOPA = new Tarn__s2(this, &m->dopa, nullptr);
    drvDOB = new Tarn__s2(this, &m->dob, nullptr);
    drvDOPB = new Tarn__s2(this, &m->dopb, nullptr);
    for (Tarn__s2* d : {drvDOA, drvDOPA, drvDOB, drvDOPB}) d->__f5();
    for (Tarn__s2* d : {drvDOA, drvDOPA, drvDOB, drvDOPB}) d->markAsBitDriven();
    // Variables are registered in index order, with templine placed behind entry V::templineAfter.
    // This comes last because each variable must be built by then.
    for (int k = 0; k < V::count; ++k) {
        addVariable(&vars[k]);
        if (k == V::templineAfter) addVariable(&templine);
    }
}

// Constructs templine again in its own storage, as the constructor did, so message text starts
// from a fresh access variable. The entries of vars are not touched here.
template <class P>
void Behavior<P>::reset() {
    new (&templine) TarnAccessVar("templine", &StdTextio->LINE);
}

// ---- Activation --------------------------------------------------------------------------

// A wake-up without a clock event samples nothing, and each collision check sees no edge;
// the addresses and their overlap are as the last activation left them unless a sampled
// address changed. The violation flags move only with the timing checks. Without a rising
// edge no port operation runs, so with both flags '0' the marked outputs are a fixed point
// of the marking.
template <class P>
void Behavior<P>::execute() {
    using namespace detail;
    auto* m = owner;
    // Kept in a local because firstActivation() clears the variable, while the steps below still
    // need to know that this is the first run.
    const bool first = b(V::first_time);
    // Has to come before everything else: it settles the collision type, the write modes and the
    // record flags that the later steps read.
    if (first) firstActivation();
    const bool checks = m->generic[gen::timingcheckson].value[0];
    const bool eventA = m->clka_ipd.__f2(), eventB = m->clkb_ipd.__f2();
    // The first activation counts as clocked so that it goes through the whole sequence and sets
    // up the state on which the short path relies.
    const bool clocked = first || eventA || eventB;
    if (tarn::kShortcuts && !clocked && !checks) {
        // Nothing to sample, no edge for a collision check, no port operation and no
        // deferred write: only the flags and the outputs.
        addrSampled = false;
        quietCollisions(n(V::collision_type));  // clockCollisions(false), inline
        // Marking is asked for just when a violation flag is raised, as nothing on this path
        // writes a zero-delay output.
        outputs(b(V::violationa) != k0 || b(V::violationb) != k0);
        armWaits(checks);
        resumePoint = 1;
        return;
    }
    // The order from here on matters. The timing checks use the sampled enables, addresses() the
    // sampled addresses and addrSampled, the collision step the overlap, and the ports the
    // collision result.
    sample(eventA, eventB);
    if (checks) timingChecks();
    // With the checks off, the flags that are combined here don't move, so one pass in the first
    // activation is enough.
    if (!tarn::kShortcuts || checks || first) violationFlags();
    // The first activation decodes the addresses even if sampling changed nothing, so that the
    // valid flags reflect the starting 'X' values.
    if (!tarn::kShortcuts || first || addrSampled) addresses();
    clockCollisions(clocked);
    // The event test must stay in front, since risenAfterEvent() compares two values and would
    // otherwise report an edge that is long past.
    const bool riseA = eventA && risenAfterEvent(m->clka_ipd);
    const bool riseB = eventB && risenAfterEvent(m->clkb_ipd);
    // Without a rising edge no port operation runs, and the write flags stay as the
    // clock-to-clock step cleared them: nothing to defer.
    if (!tarn::kShortcuts || riseA || riseB) {
        // A port operates on its rising edge with its enable '1' (the test portA and
        // portB begin with, here before the call).
        if (!tarn::kShortcuts || (riseA && b(V::ena_ipd_sampled) == k1)) portA(riseA);
        if (!tarn::kShortcuts || (riseB && b(V::enb_ipd_sampled) == k1)) portB(riseB);
        // Runs after both ports. A READ_FIRST write postponed to this point can't reach the data
        // that the other port reads in the same activation.
        deferredWrites();
    }
    // Marking is needed when a zero-delay output may have been written or a violation flag is
    // raised; in other cases the outputs stay as the last pass left them.
    outputs(!tarn::kShortcuts || first || riseA || riseB || b(V::violationa) != k0 ||
            b(V::violationb) != k0);
    armWaits(checks);
    resumePoint = 1;
}

// The wait again. An activation with no clock event and the timing checks off is the
// quiet step: its clock-to-clock and write flags are set again by the next clocked
// activation before anything reads them, and its output stage does nothing while both
// violation flags are '0' and every output bit has settled (quietFrom). So while that
// holds, and the checks stay off, only a clock event can change anything: the process
// waits on the clocks alone.
template <class P>
[[gnu::always_inline]] inline void Behavior<P>::armWaits(bool checks) {
    using namespace detail;
    if constexpr (tarn::kShortcuts) {
        // Three things keep the process on the wide wait: timing checks, which watch data inputs
        // too; a raised violation flag; and output bits that may still be pending, shown by
        // quietFrom lying after the current time.
        if (!checks && b(V::violationa) == k0 && b(V::violationb) == k0 &&
            quietFrom <= *globalKernel->getSimCurrentTime()) {
            wait[1].setStatus(true);
            return;
        }
    }
    wait[0].setStatus(true);
}

// Runs once, while first_time is TRUE. It decodes the attributes into codes and word-sized
// vectors, drives the starting output values and decides which collision histories are worth
// keeping.
template <class P>
void Behavior<P>::firstActivation() {
    using namespace detail;
    Cellib_vpkg* vp = CellibVpkg;
    const Text empty("");

    // SIM_COLLISION_CHECK
    {
        const Tarn__s4& g = owner->generic[gen::sim_collision_check];
        static const struct { const char* lower; const char* upper; int code; } modes[] = {
            {"none", "NONE", 0},
            {"warning_only", "WARNING_ONLY", 1},
            {"generate_x_only", "GENERATE_X_ONLY", 2},
            {"all", "ALL", 3}};
        bool found = false;
        // Both spellings are compared as whole strings, so a mixed form such as "Warning_Only"
        // matches neither and ends in the error below.
        for (const auto& md : modes) {
            int len = static_cast<int>(std::strlen(md.lower));
            if (TarnBaseArrayType::Equal(g.value, g.length(), md.lower, len) ||
                TarnBaseArrayType::Equal(g.value, g.length(), md.upper, len)) {
                n(V::collision_type) = md.code;
                found = true;
                break;
            }
        }
        // An illegal value is reported, and collision_type keeps its starting value 3, the same as
        // "ALL".
        if (!found) {
            const Text header("Attribute Syntax Error"), attr("SIM_COLLISION_CHECK"),
                entity(P::entity),
                legal("Legal Values for this attribute are ALL, NONE, WARNING_ONLY or GENERATE_X_ONLY");
            vp->G1MY(this, header.s, &header.r, attr.s, &attr.r, entity.s, &entity.r, empty.s,
                     &empty.r, g.value, g.range(), empty.s, &empty.r, legal.s, &legal.r, empty.s,
                     &empty.r, empty.s, &empty.r, TARN_ERROR);
        }
    }

    constexpr int eA = P::widthA + P::parA, eB = P::widthB + P::parB;
    // The four attributes must be decoded before the copies below, which take the starting outputs
    // from ini_a and ini_b.
    decodeLength(owner->generic[gen::init_a], V::ini_a, V::ini_a_unbound, eA, " INIT_A ",
                 "Length of INIT_A passed is greater than expected one.",
                 " Remaining MSB's of INIT_A are padded with 0's ");
    decodeLength(owner->generic[gen::init_b], V::ini_b, V::ini_b_unbound, eB, " INIT_B ",
                 "Length of INIT_B passed is greater than expected one.",
                 " Remaining MSB's of INIT_B are padded with 0's ");
    decodeLength(owner->generic[gen::srval_a], V::srva_a, V::srva_a_unbound, eA, " SRVAL_A ",
                 "Length of SRVAL_A passed is greater than expected one.",
                 " Remaining MSB's of SRVAL_A are padded with 0's ");
    decodeLength(owner->generic[gen::srval_b], V::srva_b, V::srva_b_unbound, eB, " SRVAL_B ",
                 "Length of SRVAL_B passed is greater than expected one.",
                 " Remaining MSB's of SRVAL_B are padded with 0's ");

    // The constructor copied the still zero initial words, so the zero-delay outputs are loaded
    // again now that the INIT attributes are decoded.
    std::memcpy(vars[V::doa_zd].value, vars[V::ini_a].value + P::parA, P::widthA);
    std::memcpy(vars[V::dob_zd].value, vars[V::ini_b].value + P::parB, P::widthB);
    std::memcpy(vars[V::dopa_zd].value, vars[V::ini_a].value, P::parA);
    std::memcpy(vars[V::dopb_zd].value, vars[V::ini_b].value, P::parB);

    // The starting values go straight to the drivers, with no path delay. Each driver's bytes are
    // filled before its __f26() call.
    std::memcpy(drvDOA->value, vars[V::doa_zd].value, P::widthA);
    drvDOA->__f26();
    std::memcpy(drvDOPA->value, vars[V::dopa_zd].value, P::parA);
    drvDOPA->__f26();
    std::memcpy(drvDOB->value, vars[V::dob_zd].value, P::widthB);
    drvDOB->__f26();
    std::memcpy(drvDOPB->value, vars[V::dopb_zd].value, P::parB);
    drvDOPB->__f26();

    // The position in this list is the mode's code: 0 WRITE_FIRST, 1 READ_FIRST, 2 NO_CHANGE. The
    // port operations and the collision conditions compare with these numbers, so the order is
    // fixed.
    static const struct { const char* lower; const char* upper; } writeModes[] = {
        {"write_first", "WRITE_FIRST"}, {"read_first", "READ_FIRST"}, {"no_change", "NO_CHANGE"}};
    const std::pair<int, int> ports[2] = {{gen::write_mode_a, V::wr_mode_a},
                                          {gen::write_mode_b, V::wr_mode_b}};
    for (const auto& pm : ports) {
        const Tarn__s4& g = owner->generic[pm.first];
        bool found = false;
        for (int code = 0; code < 3; ++code) {
            int len = static_cast<int>(std::strlen(writeModes[code].lower));
            if (TarnBaseArrayType::Equal(g.value, g.length(), writeModes[code].lower, len) ||
                TarnBaseArrayType::Equal(g.value, g.length(), writeModes[code].upper, len)) {
                n(pm.second) = code;
                found = true;
                break;
            }
        }
        // An unknown mode draws a warning, and the port keeps code 0, which acts as WRITE_FIRST.
        if (!found) {
            const Text header(" Attribute Syntax Warning "),
                attr(pm.first == gen::write_mode_a ? " WRITE_MODE_A " : " WRITE_MODE_B "),
                entity(P::header), legal(" The Legal values for this attribute are "),
                expected(" WRITE_FIRST, READ_FIRST or NO_CHANGE ");
            vp->G1MY(this, header.s, &header.r, attr.s, &attr.r, entity.s, &entity.r, empty.s,
                     &empty.r, g.value, g.range(), empty.s, &empty.r, legal.s, &legal.r,
                     expected.s, &expected.r, empty.s, &empty.r, TARN_WARNING);
        }
    }
    // A READ_FIRST check runs only with its port in READ_FIRST, an "all" check unless both
    // ports are; a history that no check can read is not kept.
    recordReadFirstA = n(V::wr_mode_a) == 1;
    recordReadFirstB = n(V::wr_mode_b) == 1;
    // If both ports are READ_FIRST, conditions e1 and e2 in clockCollisions() can't hold, because
    // each of their terms needs a writing port in another mode. The histories of the "all" checks
    // would then have no reader.
    recordAll = !(recordReadFirstA && recordReadFirstB);
    // Cleared last, and from then on the attributes are not decoded again.
    b(V::first_time) = kFalse;
}

// Fits a BIT_VECTOR attribute to e bits: the low e bits of a longer one (a warning unless
// the extra bits are '0' and it has exactly 4 * (e / 4) + 4 bits), zero-extended when shorter.
template <class P>
void Behavior<P>::decodeLength(const Tarn__s4& attr, int target, int unbound, int e,
                               const char* name, const char* longLine, const char* shortTail) {
    using namespace detail;
    // The length of the attribute as passed, which decides between the three cases below: longer
    // than the word, shorter, or equal.
    const int len = attr.length();
    TarnConstraints r;
    const char* bits = IeeeStd_logic_1164->G4g(&r, attr.value, attr.range());
    Tarn__s4& t = vars[target];
    Tarn__s4& u = vars[unbound];
    const Text header(" Attribute Syntax Warning "), attrName(name), entity(P::header),
        empty(""), unit(" bit value "), expected(" The expected length for this attribute is ");
    if (len > e) {
        // is_valid is shared by the four calls, so a FALSE left by an earlier attribute has to be
        // undone first.
        b(V::is_valid) = kTrue;
        TARNMEMARRAYCPY(u.value, u.size(), bits, len);
        // The low bits are at the end of the value. With len = 20 and e = 18, bytes 2 to 19 are
        // kept and bytes 0 and 1 are the extra leading bits.
        TARNMEMARRAYCPY(t.value, e, u.value + (len - e), e);
        // Bit i sits at byte len - 1 - i, so the loop walks through the leading len - e bytes. One
        // that is not '0' means that real information would be cut off.
        for (int i = len - 1; i >= e; --i)
            if (u.value[len - 1 - i] != k0) b(V::is_valid) = kFalse;
        if (b(V::is_valid)) {
            n(V::full_4bit_words) = e / 4;
            // Allows for an attribute written in whole hex digits. For e = 18 the result is 4 * 4
            // + 4 = 20, so 20 bits with two leading zeros pass silently, while 24 bits bring the
            // warning.
            n(V::needed_bits) = 4 * n(V::full_4bit_words) + 4;
            if (len != n(V::needed_bits)) {
                const Text first(longLine), second("Ignoring the extra leading bits as those bits are all zeros.");
                StdTextio->Write7(this, templine, first.s, &first.r, 0, 0);
                StdTextio->Write4(this, templine, kLF, 0, 0);
                StdTextio->Write7(this, templine, second.s, &second.r, 0, 0);
                StdTextio->Write4(this, templine, kLF, 0, 0);
                // The access variable may have no line, so the report falls back to an empty text
                // instead of reading through a null pointer.
                Tarn__s4* line = templine.all();
                globalKernel->report(line ? line->value : "", line ? line->length() : 0, TARN_WARNING);
                // The line is released after the report so that the next message starts empty
                // instead of being appended to this one.
                TarnAccessVar::deallocate(templine);
            }
        } else {
            // The extra bits carry a '1', so this warning names both lengths. The low e bits have
            // been taken all the same.
            CellibVpkg->G1Nt(this, header.s, &header.r, attrName.s, &attrName.r, entity.s,
                             &entity.r, empty.s, &empty.r, len, unit.s, &unit.r, expected.s,
                             &expected.r, e, empty.s, &empty.r, TARN_WARNING);
        }
    } else if (len < e) {
        // The attribute is placed at the low end: with len = 16 and e = 18, bytes 2 to 17 are
        // written and bytes 0 and 1 keep the '0' they were built with. An empty attribute copies
        // nothing and leaves the word zero.
        if (len > 0) TARNMEMARRAYCPY(t.value + (e - len), len, bits, len);
        const Text tail(shortTail);
        CellibVpkg->G1Nt(this, header.s, &header.r, attrName.s, &attrName.r, entity.s, &entity.r,
                         empty.s, &empty.r, len, unit.s, &unit.r, expected.s, &expected.r, e,
                         tail.s, &tail.r, TARN_WARNING);
    } else {
        TARNMEMARRAYCPY(t.value, e, bits, len);
    }
}

// Copies a port's control and address inputs when its clock has an event, on falling edges as well
// as rising ones. Data and parity inputs are not sampled; the port operations read them directly
// from the signals.
template <class P>
[[gnu::always_inline]] inline void Behavior<P>::sample(bool eventA, bool eventB) {
    auto* m = owner;
    // Starts at false in every activation, so execute() decodes the addresses again just when one
    // of the two really changed.
    addrSampled = false;
    if (eventA) {
        b(V::ena_ipd_sampled) = m->ena_ipd.value[0];
        b(V::ssra_ipd_sampled) = m->ssra_ipd.value[0];
        b(V::wea_ipd_sampled) = m->wea_ipd.value[0];
        char* sa = vars[V::addra_ipd_sampled].value;
        // The comparison makes a repeated address cheap: the decoding and the overlap calculation
        // in addresses() are then skipped.
        if (std::memcmp(sa, m->addra_ipd.value, P::addrA) != 0) {
            std::memcpy(sa, m->addra_ipd.value, P::addrA);
            addrSampled = true;
        }
    }
    if (eventB) {
        b(V::enb_ipd_sampled) = m->enb_ipd.value[0];
        b(V::ssrb_ipd_sampled) = m->ssrb_ipd.value[0];
        b(V::web_ipd_sampled) = m->web_ipd.value[0];
        char* sb = vars[V::addrb_ipd_sampled].value;
        if (std::memcmp(sb, m->addrb_ipd.value, P::addrB) != 0) {
            std::memcpy(sb, m->addrb_ipd.value, P::addrB);
            addrSampled = true;
        }
    }
}

// Runs the setup/hold checks from the table and then the two clock pulse checks. The results stay
// in the individual flags until violationFlags() combines them per port.
template <class P>
void Behavior<P>::timingChecks() {
    using namespace detail;
    // Built once for the shape and shared by its instances. That works because the table holds
    // indices and pointers to members, not values of a particular instance.
    static const CheckTable<P> table;
    static const Text header(P::header), clkA("CLKA"), clkB("CLKB");
    Ieee_vital_timing* vt = IeeeVital_timing;
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    auto* m = owner;
    const char xon = m->generic[gen::xon].value[0];
    const char msgon = m->generic[gen::msgon].value[0];
    const bool enA = sl->G4T(b(V::ena_ipd_sampled)) == k1;
    const bool enB = sl->G4T(b(V::enb_ipd_sampled)) == k1;
    for (const Check<P>& c : table.c) {
        const bool en = c.port ? enB : enA;
        // The levels build on each other: level 0 leaves this TRUE, level 1 takes the port enable,
        // and level 2 also asks for the write enable. DIA(0), for example, is checked while both
        // ena and wea are sampled as '1'.
        bool enabled = true;
        if (c.enable >= 1) enabled = en;
        if (c.enable == 2 && enabled)
            enabled = sl->G4T(b(c.port ? V::web_ipd_sampled : V::wea_ipd_sampled)) == k1;
        // Picks this element's time out of a limit generic; for a scalar input the offset is 0.
        auto limit = [&](int g) { return timeAt(m->generic[g].value + c.elemOffset); };
        const Text& clkName = c.port ? clkB : clkA;
        // The call is made for disabled checks too, with the condition passed as FALSE, so the
        // check's history goes on being handled by the package. The history is found at flag +
        // V::tmkr, which matches the constructor's V::tmkr + k as long as V::tviol is 0.
        vt->GaV(this, vars[c.flag].value[0], vars[c.flag + V::tmkr].value, &(m->*c.signal), c.pos,
                c.pos, c.name, &c.nameRange, 0, c.port ? &m->clkb_ipd : &m->clka_ipd, 0, 0,
                clkName.s, &clkName.r, 0, limit(c.setupHigh), limit(c.setupLow),
                limit(c.holdHigh), limit(c.holdLow), enabled ? kTrue : kFalse, kEdgeR, header.s,
                &header.r, xon, msgon, TARN_WARNING, kTrue, kTrue, kTrue, kTrue);
    }
    // The clock's high and low pulse widths are checked against the two tpw generics, under the
    // port enable alone.
    vt->Gdk(this, b(V::pviol_clka), vars[V::pinfo_clka].value, &m->clka_ipd, 0, 0, clkA.s,
            &clkA.r, 0, 0, timeAt(m->generic[gen::tpw_clka_posedge].value),
            timeAt(m->generic[gen::tpw_clka_negedge].value), enA ? kTrue : kFalse, header.s,
            &header.r, xon, msgon, TARN_WARNING);
    vt->Gdk(this, b(V::pviol_clkb), vars[V::pinfo_clkb].value, &m->clkb_ipd, 0, 0, clkB.s,
            &clkB.r, 0, 0, timeAt(m->generic[gen::tpw_clkb_posedge].value),
            timeAt(m->generic[gen::tpw_clkb_negedge].value), enB ? kTrue : kFalse, header.s,
            &header.r, xon, msgon, TARN_WARNING);
}

// Reduces the flags of a port to one value, starting from its clock pulse flag. A single 'X' among
// '0' flags makes the result 'X', which outputPass() then spreads over that port's outputs.
template <class P>
void Behavior<P>::violationFlags() {
    const Tarn__s4& orTable = IeeeStd_logic_1164->or_table;
    b(V::violationa) = detail::orFold(orTable, b(V::pviol_clka), &vars[V::tviol], V::inA);
    // Port B's flags are the rest of the block, from V::inA up to V::nIn.
    b(V::violationb) =
        detail::orFold(orTable, b(V::pviol_clkb), &vars[V::tviol + V::inA], V::nIn - V::inA);
}

// Turns the sampled addresses into numbers and works out which bits of the two words overlap,
// first for data and then for parity.
template <class P>
void Behavior<P>::addresses() {
    Cellib_vpkg* vp = CellibVpkg;
    Tarn__s4& sa = vars[V::addra_ipd_sampled];
    Tarn__s4& sb = vars[V::addrb_ipd_sampled];
    // all_bits_01 and, when TRUE, vector_to_natural of each (n - 1 downto 0) address.
    int a = 0, bAddr = 0;
    b(V::valid_addra) = cellib::bits01Value(sa.value, P::addrA, a) ? 1 : 0;
    b(V::valid_addrb) = cellib::bits01Value(sb.value, P::addrB, bAddr) ? 1 : 0;
    // An address with a bit other than '0' or '1' leaves the former number in place; valid_addra
    // tells the port operations whether the number is current.
    if (b(V::valid_addra)) n(V::address_a) = a;
    if (b(V::valid_addrb)) n(V::address_b) = bAddr;
    // The overlap needs two numbers. With one address invalid, has_overlap and the ranges keep
    // their last values.
    if (b(V::valid_addra) && b(V::valid_addrb)) {
        // Data and parity need separate calls because their widths differ and each pair has its
        // own bit range.
        vp->G1M5(this, n(V::address_a), n(V::address_b), P::widthA, P::widthB, b(V::has_overlap),
                 n(V::olp_lsb), n(V::olp_msb), n(V::doa_ov_lsb), n(V::doa_ov_msb),
                 n(V::dob_ov_lsb), n(V::dob_ov_msb));
        vp->G1M5(this, n(V::address_a), n(V::address_b), P::parA, P::parB, b(V::has_overlap_p),
                 n(V::olpp_lsb), n(V::olpp_msb), n(V::dopa_ov_lsb), n(V::dopa_ov_msb),
                 n(V::dopb_ov_lsb), n(V::dopb_ov_msb));
    }
}

// Leaves the state that a collision step without a violation would leave: result and flags at '0'
// and no postponed write. It doesn't touch the check histories.
template <class P>
[[gnu::always_inline]] inline void Behavior<P>::quietCollisions(int collisionType) {
    using namespace detail;
    b(V::violationclkab) = k0;
    b(V::violationclkab_s0) = kFalse;
    b(V::violation_s1) = kFalse;
    b(V::violation_s3) = kFalse;
    // With collision type 0 no check is ever run, so the four flags still have their starting '0'
    // and need no write.
    if (collisionType != 0) {
        b(V::tviol_clkb_clka_all) = k0;
        b(V::tviol_clka_clkb_all) = k0;
        b(V::tviol_clkb_clka_read_first) = k0;
        b(V::tviol_clka_clkb_read_first) = k0;
    }
    // violationclkab stays '0' or '0' or '0' or '0'.
    b(V::wr_a_later) = kFalse;
    b(V::wr_b_later) = kFalse;
}

// Finds out whether the two clocks came too close for overlapping accesses. Four checks cover each
// clock tested against the other, once for ordinary writes and once for READ_FIRST writes, and
// their "or" goes to violationclkab for the ports.
template <class P>
[[gnu::always_inline]] inline void Behavior<P>::clockCollisions(bool clocked) {
    using namespace detail;
    const int collisionType = n(V::collision_type);
    if (collisionType == 0 || (tarn::kShortcuts && !clocked)) {
        // Without collision detection no check ever sets its flag; with neither clock moved
        // since the last check there is no edge, no test event and no violation.
        quietCollisions(collisionType);
        return;
    }
    b(V::violationclkab) = k0;
    b(V::violationclkab_s0) = kFalse;
    b(V::violation_s1) = kFalse;
    b(V::violation_s3) = kFalse;
    {
        auto* m = owner;
        // A collision needs overlapping words and both ports enabled; without that all four
        // conditions are FALSE.
        const bool c = b(V::has_overlap) && b(V::ena_ipd_sampled) == k1 && b(V::enb_ipd_sampled) == k1;
        const char wea = b(V::wea_ipd_sampled), web = b(V::web_ipd_sampled);
        const int ma = n(V::wr_mode_a), mb = n(V::wr_mode_b);
        // If A writes in mode 0 and B reads, e1 holds through its second term and e2 through its
        // first. If both write, A in mode 1 and B in mode 0, e1 holds, e2 does not, and e4 depends
        // on the clock times. Two reads enable nothing.
        const bool e1 = c && ((web == k1 && mb != 1) || (wea == k1 && ma != 1 && web == k0));
        const bool e2 = c && ((wea == k1 && ma != 1) || (web == k1 && wea == k0 && mb != 1));
        // A READ_FIRST write hands out the old data first, so clocks that moved at the same moment
        // do no harm. These two checks are therefore enabled only when the last events of the
        // clocks differ in time.
        const bool e3 = c && web == k1 && mb == 1 && m->clka_ipd.getLastEvent() != m->clkb_ipd.getLastEvent();
        const bool e4 = c && wea == k1 && ma == 1 && m->clka_ipd.getLastEvent() != m->clkb_ipd.getLastEvent();
        if (tarn::kShortcuts && !(e1 || e2 || e3 || e4)) {  // every check off: the histories a later check reads
            Ieee_vital_timing* vt = IeeeVital_timing;
            const char a = m->clka_ipd.value[0], bb = m->clkb_ipd.value[0];
            // Keeps the history of a check that is off, or just sets its flag to '0' when no later
            // check would read that history.
            auto history = [&](int flag, int data, char test, char ref, bool record) {
                if (record) vital::disabledRise(vt, b(flag), vars[data].value, test, ref);
                else b(flag) = k0;
            };
            if (recordAll)  // the two "all" checks: test CLKB on CLKA, then the reverse
                vital::disabledRisePair(vt, b(V::tviol_clkb_clka_all),
                                        vars[V::tmkr_clkb_clka_all].value,
                                        b(V::tviol_clka_clkb_all),
                                        vars[V::tmkr_clka_clkb_all].value, bb, a);
            else
                b(V::tviol_clkb_clka_all) = b(V::tviol_clka_clkb_all) = k0;
            history(V::tviol_clkb_clka_read_first, V::tmkr_clkb_clka_read_first, bb, a,
                    recordReadFirstB);
            history(V::tviol_clka_clkb_read_first, V::tmkr_clka_clkb_read_first, a, bb,
                    recordReadFirstA);
            b(V::violationclkab) = k0;  // '0' or '0' or '0' or '0'
            b(V::wr_a_later) = kFalse;
            b(V::wr_b_later) = kFalse;
            return;
        }
        static const Text header(P::header), clkA("CLKA"), clkB("CLKB");
        // One row per check: the tested clock, the reference clock, the condition and whether the
        // history is worth keeping. The record flags match those used in the short path above.
        struct { int flag, data; Tarn__s1* test; const Text* testName; Tarn__s1* ref; const Text* refName; bool en, record; } checks[4] = {
            {V::tviol_clkb_clka_all, V::tmkr_clkb_clka_all, &m->clkb_ipd, &clkB, &m->clka_ipd, &clkA, e1, recordAll},
            {V::tviol_clka_clkb_all, V::tmkr_clka_clkb_all, &m->clka_ipd, &clkA, &m->clkb_ipd, &clkB, e2, recordAll},
            {V::tviol_clkb_clka_read_first, V::tmkr_clkb_clka_read_first, &m->clkb_ipd, &clkB, &m->clka_ipd, &clkA, e3, recordReadFirstB},
            {V::tviol_clka_clkb_read_first, V::tmkr_clka_clkb_read_first, &m->clka_ipd, &clkA, &m->clkb_ipd, &clkB, e4, recordReadFirstA}};
        Ieee_vital_timing* vt = IeeeVital_timing;
        for (const auto& k : checks) {
            if (tarn::kShortcuts && !k.en) {  // the check is off: its history only, if a later check reads it
                if (k.record)
                    vt->GcKDisabledRise(b(k.flag), vars[k.data].value, k.test->value[0],
                                        k.ref->value[0]);
                else
                    b(k.flag) = k0;
                continue;
            }
            // Of the two booleans after the header, the first lets the flag turn 'X' and the
            // second keeps the package's own message off. reportCollision() issues the message
            // instead, since the port operation knows what kind of access collided.
            vt->GcK(this, b(k.flag), vars[k.data].value, k.test, 0, 0, k.testName->s,
                    &k.testName->r, 0, k.ref, 0, 0, k.refName->s, &k.refName->r, 0, 1000000,
                    1000, kTrue, k.en ? kTrue : kFalse, kEdgeR, header.s, &header.r, kTrue,
                    kFalse, TARN_WARNING,
                    kTrue, kTrue, kTrue, kTrue);
        }
    }
    const Tarn__s4& orTable = IeeeStd_logic_1164->or_table;
    // Combines the four flags with the standard "or". One 'X' beside three '0' gives 'X', the
    // value the ports test for.
    char v = detail::tableOp(orTable, b(V::tviol_clkb_clka_all), b(V::tviol_clka_clkb_all));
    v = detail::tableOp(orTable, v, b(V::tviol_clkb_clka_read_first));
    v = detail::tableOp(orTable, v, b(V::tviol_clka_clkb_read_first));
    b(V::violationclkab) = v;
    // Cleared here, before the port operations, so that a postponed write belongs to the current
    // activation alone.
    b(V::wr_a_later) = kFalse;
    b(V::wr_b_later) = kFalse;
}

// ---- Port operations ---------------------------------------------------------------------

namespace detail {
// Byte position of a memory word's row; -1 (after the engine's report) when outside.
template <class P>
int rowPos(int word) {
    // The memory's rows run from lengthB - 1 down to 0, so with 1024 words, word 0 is in row 1023
    // and word 1023 in row 0. Callers must test for -1 before forming an offset.
    TarnBaseArrayType::checkRangeOfIndexOp(P::lengthB - 1, 0, Tarn::downto, word);
    return word >= 0 && word < P::lengthB ? P::lengthB - 1 - word : -1;
}
// Sets elements msb downto lsb of a (width - 1 downto 0) vector to 'X'.
inline void markRange(char* v, int width, int msb, int lsb) {
    // The range check comes first so that a bad slice is reported with its real bounds; the
    // clipping below then keeps the memset inside the vector.
    TarnBaseArrayType::checkRangeOfSliceOp(width - 1, 0, Tarn::downto, msb, lsb, Tarn::downto);
    // A null range marks nothing.
    if (msb < lsb) return;
    if (msb > width - 1) msb = width - 1;
    if (lsb < 0) lsb = 0;
    if (msb < lsb) return;
    // With width 16, msb 7 and lsb 4, the marking starts at byte 8 and covers 4 bytes.
    std::memset(v + (width - 1 - msb), kX, static_cast<std::size_t>(msb - lsb + 1));
}
}  // namespace detail

// Port A's word: word address_a / r, lane address_a rem r of port-B words (r = widthB / widthA).
template <class P>
void Behavior<P>::writeA() {
    // Takes for granted that port B's word is a whole multiple of port A's, with r at least 1.
    constexpr int r = P::widthB / P::widthA;
    const int a = n(V::address_a);
    const int row = detail::rowPos<P>(a / r);
    if (row < 0) return;
    const int lane = TarnType::Rem(a, r);
    // Lane 0 is the low end of the row and so the last bytes. With widths 4 and 16, address 6
    // gives word 1 and lane 2; the offset is 16 - 3 * 4 = 4, and bytes 4 to 7 are bits 11 to 8.
    std::memcpy(vars[V::mem].value + row * P::widthB + (P::widthB - (lane + 1) * P::widthA),
                owner->dia_ipd.value, P::widthA);
    // Parity uses the same row and lane with the parity widths.
    std::memcpy(vars[V::memp].value + row * P::parB + (P::parB - (lane + 1) * P::parA),
                owner->dipa_ipd.value, P::parA);
}

// The counterpart of writeA(), with the same row and lane arithmetic. The bits go to port A's
// zero-delay outputs, from which outputs() later schedules the real ones.
template <class P>
void Behavior<P>::readA() {
    constexpr int r = P::widthB / P::widthA;
    const int a = n(V::address_a);
    const int row = detail::rowPos<P>(a / r);
    if (row < 0) return;
    const int lane = TarnType::Rem(a, r);
    setZd(V::doa_zd,
          vars[V::mem].value + row * P::widthB + (P::widthB - (lane + 1) * P::widthA), P::widthA);
    setZd(V::dopa_zd, vars[V::memp].value + row * P::parB + (P::parB - (lane + 1) * P::parA),
          P::parA);
}

// Port B's word is one whole row, so no lane is needed. Data and parity are taken from the inputs
// as they stand now.
template <class P>
void Behavior<P>::writeB() {
    const int row = detail::rowPos<P>(n(V::address_b));
    if (row < 0) return;
    std::memcpy(vars[V::mem].value + row * P::widthB, owner->dib_ipd.value, P::widthB);
    std::memcpy(vars[V::memp].value + row * P::parB, owner->dipb_ipd.value, P::parB);
}

// Copies the whole row to port B's zero-delay outputs; an address outside the memory leaves them
// unchanged.
template <class P>
void Behavior<P>::readB() {
    const int row = detail::rowPos<P>(n(V::address_b));
    if (row < 0) return;
    setZd(V::dob_zd, vars[V::mem].value + row * P::widthB, P::widthB);
    setZd(V::dopb_zd, vars[V::memp].value + row * P::parB, P::parB);
}

// Sets the overlapping bits of one memory word to 'X' after two colliding writes. word counts port
// B words, so port A has to divide its address first. The range comes from the last overlap that
// addresses() worked out.
template <class P>
void Behavior<P>::markMemory(int word) {
    const int row = detail::rowPos<P>(word);
    if (row < 0) return;
    detail::markRange(vars[V::mem].value + row * P::widthB, P::widthB, n(V::dob_ov_msb),
                      n(V::dob_ov_lsb));
    detail::markRange(vars[V::memp].value + row * P::parB, P::parB, n(V::dopb_ov_msb),
                      n(V::dopb_ov_lsb));
}

// Marks port A's whole output, because its word lies entirely inside a port B word when the two
// overlap.
template <class P>
void Behavior<P>::markAOutput() {
    // Needed since the bytes are changed directly; without it outputs() could take the outputs for
    // unchanged and leave out the pass.
    zdWritten = true;
    std::memset(vars[V::doa_zd].value, kX, P::widthA);
    std::memset(vars[V::dopa_zd].value, kX, P::parA);
}

// Marks just the bits that port A's word covers, as the rest of port B's wider word is not
// affected by the collision.
template <class P>
void Behavior<P>::markBOutput() {
    zdWritten = true;
    detail::markRange(vars[V::dob_zd].value, P::widthB, n(V::dob_ov_msb), n(V::dob_ov_lsb));
    detail::markRange(vars[V::dopb_zd].value, P::parB, n(V::dopb_ov_msb), n(V::dopb_ov_lsb));
}

// kind: 0 read_a_write_b, 1 read_b_write_a, 2 write_a_write_b; only with WARNING_ONLY or ALL.
template <class P>
void Behavior<P>::reportCollision(int kind) {
    // Types 1 and 3 issue messages, types 2 and 3 produce 'X'. The callers test the second part
    // themselves, so a call here doesn't depend on it.
    const int ct = n(V::collision_type);
    if (ct != 1 && ct != 3) return;
    static const detail::Text header(" Memory Collision Error on "), entity(P::entity);
    TarnConstraints pathRange;
    const char* path = TarnStringVar::getPathName('e', &pathRange, owner);
    Tarn__s4& sa = vars[V::addra_ipd_sampled];
    Tarn__s4& sb = vars[V::addrb_ipd_sampled];
    CellibVpkg->G1Qm(this, header.s, &header.r, entity.s, &entity.r, path, &pathRange,
                     static_cast<char>(kind), sa.value, sa.range(), sb.value, sb.range(),
                     TARN_ERROR);
}

// rise: rising_edge(CLKA_ipd).
template <class P>
void Behavior<P>::portA(bool rise) {
    using namespace detail;
    // Tested again although execute() may already have done so, because without the shortcuts the
    // call is made in every activation.
    if (b(V::ena_ipd_sampled) != k1 || !rise) return;
    const bool coll = b(V::violationclkab) == kX;
    const int ct = n(V::collision_type);
    const bool xgen = ct == 2 || ct == 3;
    // A sampled web of 'X' is not '0', so it is handled as a write by port B.
    const bool otherReads = b(V::web_ipd_sampled) == k0;
    // In NO_CHANGE mode a writing port doesn't show the written data, so its output needs no
    // marking when two writes collide.
    const bool otherMarks = n(V::wr_mode_b) != 2;
    if (b(V::wea_ipd_sampled) == k1) {
        switch (n(V::wr_mode_a)) {
        case 0:  // WRITE_FIRST
            // WRITE_FIRST shows the incoming data on the output, whether or not the address is
            // valid.
            setZd(V::doa_zd, owner->dia_ipd.value, P::widthA);
            setZd(V::dopa_zd, owner->dipa_ipd.value, P::parA);
            if (!coll) {
                if (b(V::valid_addra)) writeA();
            } else if (otherReads) {
                // Port B reads while A writes: the memory takes A's data, and the doubt falls on
                // what B read, so B's overlapping output bits are marked.
                reportCollision(1);
                writeA();
                if (xgen) markBOutput();
            } else {
                reportCollision(2);
                if (xgen) {
                    // Both ports write, so the memory content itself is unknown. The overlapping
                    // bits of the shared word are marked in place of A's write, and port A's
                    // output along with them.
                    markMemory(n(V::address_a) / (P::widthB / P::widthA));
                    markAOutput();
                    if (otherMarks) markBOutput();
                }
            }
            break;
        case 1:  // READ_FIRST
            // The old word is read now and the write is left to deferredWrites(), so that port B
            // can still read the old data in this activation.
            if (b(V::valid_addra)) {
                readA();
                b(V::wr_a_later) = kTrue;
            }
            if (coll && otherReads) {
                reportCollision(1);
                writeA();
                if (xgen) markBOutput();
            } else if (coll) {
                reportCollision(2);
                if (xgen) {
                    markMemory(n(V::address_a) / (P::widthB / P::widthA));
                    markAOutput();
                    if (otherMarks) markBOutput();
                }
            }
            break;
        // NO_CHANGE leaves port A's output alone: there is no read, no copy of the input, and no
        // marking when both ports write.
        default:  // NO_CHANGE
            if (!coll) {
                if (b(V::valid_addra)) writeA();
            } else if (otherReads) {
                reportCollision(1);
                if (xgen) markBOutput();
                writeA();
            } else {
                reportCollision(2);
                if (xgen) {
                    markMemory(n(V::address_a) / (P::widthB / P::widthA));
                    if (otherMarks) markBOutput();
                }
            }
            break;
        }
    } else {
        // Reached for a sampled wea of anything but '1'. An invalid address leaves the output as
        // it was.
        if (b(V::valid_addra)) readA();
        if (coll) {
            // Port A read a word that B was writing, so it is A's own output that becomes unknown.
            reportCollision(0);
            if (xgen) markAOutput();
        }
    }
    // Set/reset comes last and so replaces whatever was read, written through or marked above. The
    // memory is not affected by it.
    if (b(V::ssra_ipd_sampled) == k1) {
        setZd(V::doa_zd, vars[V::srva_a].value + P::parA, P::widthA);
        setZd(V::dopa_zd, vars[V::srva_a].value, P::parA);
    }
}

// rise: rising_edge(CLKB_ipd).
template <class P>
void Behavior<P>::portB(bool rise) {
    using namespace detail;
    if (b(V::enb_ipd_sampled) != k1 || !rise) return;
    // Port B works on the same collision result as port A, which has already run if both clocks
    // rose in this activation.
    const bool coll = b(V::violationclkab) == kX;
    const int ct = n(V::collision_type);
    const bool xgen = ct == 2 || ct == 3;
    const bool otherReads = b(V::wea_ipd_sampled) == k0;
    const bool otherMarks = n(V::wr_mode_a) != 2;
    if (b(V::web_ipd_sampled) == k1) {
        const int mode = n(V::wr_mode_b);
        if (mode == 0) {  // WRITE_FIRST
            setZd(V::dob_zd, owner->dib_ipd.value, P::widthB);
            setZd(V::dopb_zd, owner->dipb_ipd.value, P::parB);
            // Here the write comes before the collision handling, so a marking of the memory
            // further down lies on top of the data just written.
            if (b(V::valid_addrb)) writeB();
        } else if (mode == 1) {  // READ_FIRST
            // As in port A, the old word is read now, and the flag leaves the write to
            // deferredWrites().
            if (b(V::valid_addrb)) {
                readB();
                b(V::wr_b_later) = kTrue;
            }
        } else if (b(V::valid_addrb)) {  // NO_CHANGE
            writeB();
        }
        if (coll && otherReads) {
            // Port A was reading the word that B writes, so its whole output becomes unknown.
            reportCollision(0);
            if (xgen) markAOutput();
        } else if (coll) {
            reportCollision(2);
            if (xgen) {
                // address_b already counts whole rows and needs no division.
                markMemory(n(V::address_b));
                // A port in NO_CHANGE keeps its output during a write, so the marking depends on
                // each port's own mode.
                if (mode != 2) markBOutput();
                if (otherMarks) markAOutput();
            }
        }
    } else {
        if (b(V::valid_addrb)) readB();
        if (coll) {
            reportCollision(1);
            if (xgen) markBOutput();
        }
    }
    // Last for the same reason as in port A: the set/reset value takes precedence over data and
    // 'X' marks alike.
    if (b(V::ssrb_ipd_sampled) == k1) {
        setZd(V::dob_zd, vars[V::srva_b].value + P::parB, P::widthB);
        setZd(V::dopb_zd, vars[V::srva_b].value, P::parB);
    }
}

// Carries out the READ_FIRST writes of this activation. Port A goes first, so where both write the
// same bits here, port B's data remain.
template <class P>
[[gnu::always_inline]] inline void Behavior<P>::deferredWrites() {
    if (b(V::wr_a_later) && b(V::valid_addra)) writeA();
    if (b(V::wr_b_later) && b(V::valid_addrb)) writeB();
}

// ---- Outputs -----------------------------------------------------------------------------

// The four outputs in order DOA, DOPA, DOB, DOPB: f(ordinal, width as a constant, first bit of
// the output among all output bits, zero-delay variable, violation flag, port, driver,
// path-delay generic, clock).
template <class P>
template <class F>
void Behavior<P>::forEachOutput(F&& f) {
    auto* m = owner;
    // Both flags are read once, so the four calls see the same values whatever f does.
    const char va = b(V::violationa), vb = b(V::violationb);
    using A = std::integral_constant<int, P::widthA>;
    using AP = std::integral_constant<int, P::parA>;
    using B = std::integral_constant<int, P::widthB>;
    using BP = std::integral_constant<int, P::parB>;
    f(0, A{}, 0, V::doa_zd, va, &m->doa, drvDOA, gen::tpd_clka_doa, &m->clka_ipd);
    f(1, AP{}, P::widthA, V::dopa_zd, va, &m->dopa, drvDOPA, gen::tpd_clka_dopa, &m->clka_ipd);
    // The offset counts output bits in the order of the names and glitch records: with 16 data and
    // 2 parity bits on port A, DOB starts at 18. zdLast uses the same numbering.
    f(2, B{}, P::widthA + P::parA, V::dob_zd, vb, &m->dob, drvDOB, gen::tpd_clkb_dob, &m->clkb_ipd);
    f(3, BP{}, P::widthA + P::parA + P::widthB, V::dopb_zd, vb, &m->dopb, drvDOPB,
      gen::tpd_clkb_dopb, &m->clkb_ipd);
}

// mark: the zero-delay outputs take the violation flags first. Once no bit can still be
// pending, a bit whose zero-delay value is as the last pass saw it is already scheduled.
// The tests that leave the pass out are inline in the activation.
template <class P>
[[gnu::always_inline]] inline void Behavior<P>::outputs(bool mark) {
    if constexpr (tarn::kShortcuts) {
        const long long now = *globalKernel->getSimCurrentTime();
        if (now >= quietFrom) {
            // Every bit skips unless a zero-delay output changed, which needs a marking.
            if (!mark) return;
            // With both flags '0' the marking keeps what a former marking left (every write
            // of a zero-delay output is followed by one), so with nothing written since the
            // last pass no output differs from it either.
            if (!zdWritten && b(V::violationa) == k0 && b(V::violationb) == k0) return;
        }
    }
    outputPass(mark);
}

// First applies the violation flags to the zero-delay values, then finds the outputs that changed,
// and last schedules those together with the ones that still have bits pending.
template <class P>
void Behavior<P>::outputPass(bool mark) {
    using namespace detail;
    const long long now = *globalKernel->getSimCurrentTime();
    // Cleared at the start, so a write by a later port operation is seen as new by the next
    // activation.
    zdWritten = false;
    if (mark) {
        const char* xorTable = IeeeStd_logic_1164->xor_table.value;
        forEachOutput([&](int, auto width, int, int zdVar, char flag, Tarn__s1*, Tarn__s2*, int,
                          Tarn__s1*) {
            constexpr int W = decltype(width)::value;
            char* zd = vars[zdVar].value;
            // One row of the "xor" table holds the results for this flag. With the flag at 'X'
            // each bit becomes 'X', apart from 'U', which stays 'U'.
            const char* row = xorTable + 9 * ulogicIndex(flag);
            if (tarn::kShortcuts && flag == k0) {  // xor with '0' keeps 'U', 'X', '0' and '1'
                int i = 0;
                for (; i + 8 <= W; i += 8) {
                    // Eight bits at a time while they are all 'U', 'X', '0' or '1' (codes 0 to 3).
                    std::uint64_t w;
                    std::memcpy(&w, zd + i, 8);
                    // The mask selects the bits above the lowest two in each byte, so it is zero
                    // when all eight codes are 0 to 3. A single 'Z', code 4, is enough to send the
                    // group to the loop below, where "xor" with '0' makes it 'X'.
                    if (!(w & 0xFCFCFCFCFCFCFCFCull)) continue;
                    for (int j = i; j < i + 8; ++j)
                        if (static_cast<unsigned char>(zd[j]) > 3) zd[j] = row[ulogicIndex(zd[j])];
                }
                // Handles the last bits one by one when the width is not a multiple of 8, and the
                // whole output when it is narrower than 8.
                for (; i < W; ++i)
                    if (static_cast<unsigned char>(zd[i]) > 3) zd[i] = row[ulogicIndex(zd[i])];
            } else {
                for (int i = 0; i < W; ++i) zd[i] = row[ulogicIndex(zd[i])];
            }
        });
    }
    // An output whose zero-delay value is as the last pass saw it and whose bits were all
    // settled by then (none pending after quietOut) needs no bit looked at.
    bool changed[4];
    bool any = false;
    forEachOutput([&](int o, auto width, int k, int zdVar, char, Tarn__s1*, Tarn__s2*, int,
                      Tarn__s1*) {
        constexpr int W = decltype(width)::value;
        // zdLast is compared after the marking and then updated, so it holds the values as
        // scheduled, with violations included.
        changed[o] = std::memcmp(zdLast + k, vars[zdVar].value, W) != 0;
        if (changed[o]) std::memcpy(zdLast + k, vars[zdVar].value, W);
        any = any || changed[o];
    });
    // Nothing changed and nothing was pending at this time, so quietFrom keeps its value and
    // remains true.
    if (tarn::kShortcuts && now >= quietFrom && !any) return;
    static const OutputNames<P> names;
    Ieee_vital_timing* vt = IeeeVital_timing;
    auto* m = owner;
    const char xon = m->generic[gen::xon].value[0];
    const char msgon = m->generic[gen::msgon].value[0];
    // Grows to the latest time at which an output may still have a pending bit; it starts at now
    // for the case that none has.
    long long until = now;
    forEachOutput([&](int o, auto width, int first, int zdVar, char, Tarn__s1* port,
                      Tarn__s2* driver, int tpdGen, Tarn__s1* clk) {
        if constexpr (!tarn::kShortcuts) {
            // One VitalPathDelay01 per bit, its one path built in transient memory.
            constexpr int W = decltype(width)::value;
            using VT = Ieee_vital_timing;
            static const TarnConstraints pathRange(0, 0, Tarn::to);
            for (int i = 0; i < W; ++i) {
                // Bit i of the output is at byte W - 1 - i, while its name and glitch record are
                // numbered by i.
                const int pos = W - 1 - i;
                char* path = TarnMemPool::getTransientMemory(32);
                std::memset(path, 0, 32);
                const long long age = clk->getLastEvent();
                std::memcpy(path + VT::PA_InputChangeTime, &age, sizeof age);
                // The delay generic holds a pair of 8-byte times for each bit, in the same element
                // order as the output.
                std::memcpy(path + VT::PA_PathDelay, m->generic[tpdGen].value + 16 * pos, 16);
                path[VT::PA01_Cond] = kTrue;
                vt->G8L(this, port, pos, pos, driver, vars[V::glitch + first + i].value,
                        names.text[first + i], &names.range[first + i], vars[zdVar].value[pos],
                        path, &pathRange, vt->vitalzerodelay01.value, 0, xon, msgon,
                        TARN_WARNING, kFalse, kFalse, kFalse);
            }
            return;
        }
        // An unchanged output is skipped only if its own bits have settled too. One with a pending
        // bit still has to go through the path-delay step.
        if (!changed[o] && now >= quietOut[o]) return;
        // The path of a bit: its clock's last event, the bit's delay pair, condition TRUE.
        const long long untilOut = vt->G8LOnePathRow(
            this, driver, decltype(width)::value, &vars[V::glitch + first], names.text[first],
            static_cast<int>(sizeof names.text[0]), &names.range[first], vars[zdVar].value, clk,
            m->generic[tpdGen].value, xon, msgon, TARN_WARNING);
        // Kept per output, so a busy data output doesn't force the others through the path-delay
        // step.
        quietOut[o] = untilOut;
        if (untilOut > until) until = untilOut;
    });
    // Outputs skipped above had settled by now and can't push this later. outputs() and armWaits()
    // use it to decide whether a quiet activation has anything left to do.
    quietFrom = until;
}

}  // namespace blkmem
