// IEEE std_logic_1164: resolution, logical operators, conversions, edges and Is_X.
#include <cstdint>
#include <cstring>
#include <vector>

#include "ieee/std_logic_1164.h"

namespace {

using namespace tarn::logic;
using std_logic_1164_detail::lookup;

// Range of an array function's first result: (1 to N) or (N-1 downto 0).
TarnConstraints* ascending(const TarnConstraints* operand) {
    // An empty operand gives (1 to 0), which is a null range in VHDL.
    return MKConstr(1, operand->length(), Tarn::to);
}
TarnConstraints* descending(const TarnConstraints* operand) {
    // Eight elements give (7 downto 0); an empty operand gives (-1 downto 0), again a null range.
    return MKConstr(operand->length() - 1, 0, Tarn::downto);
}

// Prepares an array function's persistent "result" for this call: type, range, and
// every byte 0.
char* prepare(Tarn__s4& result, TarnType* type, int left, int right, int dir) {
    result.resetType(type);
    // The range must be set before size() is read, since the clearing below has to cover this
    // call's length, not that of the previous one.
    result.resetConstr(left, right, dir);
    // Zero is the code of 'U' and also bit '0'. fromBits depends on it: bytes it doesn't write
    // stay 'U'.
    if (result.size() > 0) std::memset(result.value, 0, result.size());
    return result.value;
}

// Hands the finished result out: its range into the caller's record, its bytes as a
// transient copy.
char* finish(const Tarn__s4& result, TarnConstraints* range) {
    const TarnConstraints* r = result.range();
    range->setConstraints(r->left, r->right, r->dir);
    int n = result.size();
    // The caller gets a copy because the next call of the same function clears and refills the
    // persistent object. With nested calls the inner result is the outer operand, and it would be
    // wiped before being read if it lay in that object.
    char* out = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(out, result.value, n);
    return out;
}

// Room for n result bytes, computed there before the transient copy is taken (an operand
// may itself be transient).
char* scratch(int n) {
    // One buffer serves both binary and mapTable. It only grows, and growing may move it, so a
    // pointer from here holds just until the next call of scratch. Both users copy their bytes out
    // before they return.
    static std::vector<char> buf(64);
    if (static_cast<std::size_t>(n) > buf.size()) buf.resize(static_cast<std::size_t>(n));
    return buf.data();
}

// The n bytes of an element-wise result, range (1 to n), as a transient copy.
char* transientCopy(const char* res, int n, TarnConstraints* range) {
    // The element-wise operators give (1 to n) whatever the direction of their operands: an
    // operand of (7 downto 0) yields a result of (1 to 8).
    range->setConstraints(1, n, Tarn::to);
    char* out = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(out, res, n);
    return out;
}

// Element function of a two-operand vector operator.
struct BinaryOp {
    const Tarn__s4* table;
    // When set, each result of the first table is passed through this one as well, so the negated
    // operators need no tables of their own.
    const Tarn__s4* negate;  // not_table for nand, nor, xnor; else null
    const char* message;     // unequal lengths
};

// Shared body of the twelve two-operand vector operators. Elements are paired by position from the
// left, not by index, so (7 downto 0) combines with (1 to 8) without conversion. The result takes
// its length from the left operand.
char* binary(const BinaryOp& op, TarnConstraints* resultRange, const char* l,
             const TarnConstraints* lRange, const char* r, const TarnConstraints* rRange) {
    int n = lRange->length();
    char* res = scratch(n);
    if (n != rRange->length()) {
        // With unequal lengths no element is computed: the bytes become 'U', so that the result is
        // defined if report returns to this function.
        if (n > 0) std::memset(res, 0, n);
        globalKernel->report(op.message, static_cast<int>(std::strlen(op.message)), TARN_FAILURE);
    } else if (op.negate) {
        // For nand, '1' with 'H' gives '1' in and_table and then '0' in not_table; '0' with '1'
        // gives '0' and then '1'.
        for (int i = 0; i < n; ++i) {
            char v = static_cast<char>(lookup(*op.table, l[i], r[i]));
            res[i] = static_cast<char>(lookup(*op.negate, v));
        }
    } else {
        for (int i = 0; i < n; ++i) res[i] = static_cast<char>(lookup(*op.table, l[i], r[i]));
    }
    // The transient copy is requested only now, after the last read of l and r.
    return transientCopy(res, n, resultRange);
}

// Element by element through a nine-entry table; result (1 to N).
char* mapTable(const Tarn__s4& table, TarnConstraints* resultRange, const char* s,
               const TarnConstraints* sRange) {
    int n = sRange->length();
    char* res = scratch(n);
    // The operand is read completely before transientCopy asks for memory, for the same reason as
    // in binary.
    for (int i = 0; i < n; ++i) res[i] = static_cast<char>(lookup(table, s[i]));
    return transientCopy(res, n, resultRange);
}

// BIT_VECTOR to a std_ulogic vector: 0 gives '0', 1 gives '1', any other byte 'U'.
char* fromBits(Tarn__s4& result, TarnType* type, bool descending, TarnConstraints* resultRange,
               const char* b, const TarnConstraints* bRange) {
    int n = bRange->length();
    // The cleared result supplies the 'U' for bytes that are neither 0 nor 1. The flag selects
    // (n-1 downto 0) for the To_Std conversions and (1 to n) for the To_X01, To_X01Z and To_UX01
    // ones; the element order in memory is the same for both.
    char* res = descending ? prepare(result, type, n - 1, 0, Tarn::downto)
                           : prepare(result, type, 1, n, Tarn::to);
    // Eight bits at a time while all of them are '0' or '1' ('1' follows '0').
    static_assert(k1 == k0 + 1 && k0 == 2, "std_logic '0' and '1'");
    int i = 0;
    // Groups of eight are used only while a full group remains. With n = 19 two groups cover 16
    // bytes and the loop below does the last 3; without the shortcuts that loop does everything.
    for (; tarn::kShortcuts && i + 8 <= n; i += 8) {
        std::uint64_t w;
        // Copying into a local word avoids any alignment demand on b, which may point anywhere in
        // a vector.
        std::memcpy(&w, b + i, 8);
        // Any bit above the lowest one in a byte means that the byte is neither 0 nor 1. The group
        // is then left unwritten, and the byte loop takes over from its first element to the end
        // of the vector.
        if (w & ~0x0101010101010101ull) break;
        // Adds 2 to each byte: 0 becomes 2 ('0') and 1 becomes 3 ('1'). No byte exceeds 3, so
        // nothing carries into its neighbour, and the result doesn't depend on the machine's byte
        // order.
        w += 0x0202020202020202ull;
        std::memcpy(res + i, &w, 8);
    }
    // There is no final else: a byte with another value keeps the 0 written by prepare.
    for (; i < n; ++i) {
        if (b[i] == 0)
            res[i] = k0;
        else if (b[i] == 1)
            res[i] = k1;
    }
    return finish(result, resultRange);
}

// Same elements, range (N-1 downto 0).
char* copyVector(Tarn__s4& result, TarnType* type, TarnConstraints* resultRange, const char* s,
                 const TarnConstraints* sRange) {
    int n = sRange->length();
    char* res = prepare(result, type, n - 1, 0, Tarn::downto);
    // The leftmost element stays leftmost while the index range is renumbered: an operand of (1 to
    // 4) becomes (3 downto 0), with element 1 now at index 3.
    if (n > 0) std::memcpy(res, s, n);
    return finish(result, resultRange);
}

// Codes 2 and 6 are '0' and 'L', 3 and 7 are '1' and 'H': weak levels count as their strong ones.
inline int toBit(char s, char xmap) {
    switch (s) {
        case 2:
        case 6:
            return 0;
        case 3:
        case 7:
            return 1;
        default:
            // The other five values have no bit meaning, so the caller's substitute is returned as
            // it stands, without a check that it is 0 or 1.
            return static_cast<unsigned char>(xmap);
    }
}

// Applies toBit to each element, with the one xmap for the whole vector. "10ZL" with xmap 0 gives
// bits 1, 0, 0, 0, and with xmap 1 it gives 1, 0, 1, 0.
char* toBits(Tarn__s4& result, TarnConstraints* resultRange, const char* s,
             const TarnConstraints* sRange, char xmap) {
    int n = sRange->length();
    char* res = prepare(result, TarnStandardPkg::Bit_vector, n - 1, 0, Tarn::downto);
    for (int i = 0; i < n; ++i) res[i] = static_cast<char>(toBit(s[i], xmap));
    return finish(result, resultRange);
}

// BIT to std_ulogic; a byte other than 0 or 1 has no return value.
int fromBit(char b, const char* noReturn) {
    if (b == 0) return k0;
    if (b == 1) return k1;
    // The caller's text names the VHDL function concerned. The 'U' below is the value handed back
    // if error returns.
    globalKernel->error(noReturn, "", "", "");
    return kU;
}

// True for 'U', 'X', 'Z', 'W' and '-'. The remaining four codes are the ones toBit can turn into a
// bit by itself.
inline bool isX(char s) {
    switch (s) {
        case 0:
        case 1:
        case 4:
        case 5:
        case 8:
            return true;
        default:
            return false;
    }
}

// Stops at the first match; an empty vector gives 0.
int anyX(const char* s, const TarnConstraints* sRange) {
    int n = sRange->length();
    for (int i = 0; i < n; ++i)
        if (isX(s[i])) return 1;
    return 0;
}

// Each text serves both the std_logic_vector and the std_ulogic_vector overload of its operator.
constexpr const char* kAndMsg = "arguments of overloaded 'and' operator are not of the same length";
constexpr const char* kNandMsg =
    "arguments of overloaded 'nand' operator are not of the same length";
constexpr const char* kOrMsg = "arguments of overloaded 'or' operator are not of the same length";
constexpr const char* kNorMsg = "arguments of overloaded 'nor' operator are not of the same length";
constexpr const char* kXorMsg = "arguments of overloaded 'xor' operator are not of the same length";
constexpr const char* kXnorMsg =
    "arguments of overloaded 'xnor' operator are not of the same length";

}  // namespace

// Each array function keeps its own persistent local "result" (a function-local static
// object): created with the range of its first call, re-typed, re-ranged and cleared on
// every call, destroyed at exit.

int Ieee_std_logic_1164::Gx(const char* s, const TarnConstraints* range) {
    static Tarn__s4 result("result", TarnStdLogic::Std_ulogic, nullptr, true);
    // The object persists between calls, so the fold must be restarted here. 'Z' is the neutral
    // start for driven values, and it is the answer when there are no drivers at all.
    result.value[0] = 4;  // 'Z'
    int n = range->length();
    // A single driver bypasses the table, which would change '-' into 'X' when combined with the
    // starting 'Z'. The constructor declares this behaviour to the engine as
    // TarnResolveLoneUnchanged, so the two must stay in step.
    if (n == 1) return static_cast<unsigned char>(s[range->pos(range->low())]);
    // Folds the drivers from left to right. 'L' and 'H' give 'Z' with 'L' = 'L', then 'L' with 'H'
    // = 'W'; a further '1' then overrides the weak value and gives '1'.
    for (int i = 0; i < n; ++i)
        result.value[0] = static_cast<char>(lookup(resolution_table, result.value[0], s[i]));
    return static_cast<unsigned char>(result.value[0]);
}

// Two lookups in the package constants. '1' and 'H' give '1' and then '0', while '0' with 'U'
// gives '0' and then '1', since '0' decides an "and" alone.
int Ieee_std_logic_1164::G18(char l, char r) {
    return lookup(not_table, static_cast<char>(lookup(and_table, l, r)));
}
// Here '1' or 'H' decides alone: with 'U' the "or" is '1', so the result is '0'.
int Ieee_std_logic_1164::G1q(char l, char r) {
    return lookup(not_table, static_cast<char>(lookup(or_table, l, r)));
}
// Neither operand can decide an "xor", so an unknown on either side stays unknown: 'U' if one is
// 'U', otherwise 'X'.
int Ieee_std_logic_1164::G1G(char l, char r) {
    return lookup(not_table, static_cast<char>(lookup(xor_table, l, r)));
}

// The operand type has no effect on the values, and the returned range record carries no type, so
// this and the following overload do the same work. The same holds for the other operator pairs
// below.
char* Ieee_std_logic_1164::G1W(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&and_table, nullptr, kAndMsg}, resultRange, l, lRange,
                  r, rRange);
}

char* Ieee_std_logic_1164::G24(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&and_table, nullptr, kAndMsg}, resultRange, l,
                  lRange, r, rRange);
}

// Passing not_table makes binary invert each "and" result; nor and xnor below are formed in the
// same way from or_table and xor_table.
char* Ieee_std_logic_1164::G2c(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&and_table, &not_table, kNandMsg}, resultRange, l,
                  lRange, r, rRange);
}

char* Ieee_std_logic_1164::G2k(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&and_table, &not_table, kNandMsg}, resultRange, l,
                  lRange, r, rRange);
}

char* Ieee_std_logic_1164::G2u(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&or_table, nullptr, kOrMsg}, resultRange, l, lRange,
                  r, rRange);
}

char* Ieee_std_logic_1164::G2C(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&or_table, nullptr, kOrMsg}, resultRange, l, lRange,
                  r, rRange);
}

char* Ieee_std_logic_1164::G2K(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&or_table, &not_table, kNorMsg}, resultRange, l,
                  lRange, r, rRange);
}

char* Ieee_std_logic_1164::G2T(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&or_table, &not_table, kNorMsg}, resultRange, l,
                  lRange, r, rRange);
}

char* Ieee_std_logic_1164::G31(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&xor_table, nullptr, kXorMsg}, resultRange, l, lRange,
                  r, rRange);
}

char* Ieee_std_logic_1164::G39(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&xor_table, nullptr, kXorMsg}, resultRange, l,
                  lRange, r, rRange);
}

// Equal levels give '1' even when their strengths differ: '1' with 'H' is '0' in xor_table and '1'
// after not_table.
char* Ieee_std_logic_1164::G3h(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&xor_table, &not_table, kXnorMsg}, resultRange, l,
                  lRange, r, rRange);
}

char* Ieee_std_logic_1164::G3r(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange, const char* r,
                               const TarnConstraints* rRange) {
    return binary({&xor_table, &not_table, kXnorMsg}, resultRange, l,
                  lRange, r, rRange);
}

// Weak levels come out strong: 'L' gives '1' and 'H' gives '0', while 'Z', 'W' and '-' give 'X'.
char* Ieee_std_logic_1164::G3x(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange) {
    return mapTable(not_table, resultRange, l, lRange);
}

char* Ieee_std_logic_1164::G3D(TarnConstraints* resultRange, const char* l,
                               const TarnConstraints* lRange) {
    return mapTable(not_table, resultRange, l, lRange);
}

int Ieee_std_logic_1164::G3M(char s, char xmap) { return toBit(s, xmap); }

char* Ieee_std_logic_1164::G3V(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange, char xmap) {
    // The range argument matters only on the first call, when the static object is created; toBits
    // sets type and range again on each call, including that first one.
    static Tarn__s4 result("result", TarnStandardPkg::Bit_vector, descending(sRange), nullptr,
                           true);
    return toBits(result, resultRange, s, sRange, xmap);
}

char* Ieee_std_logic_1164::G43(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange, char xmap) {
    static Tarn__s4 result("result", TarnStandardPkg::Bit_vector, descending(sRange), nullptr,
                           true);
    return toBits(result, resultRange, s, sRange, xmap);
}

int Ieee_std_logic_1164::G49(char b) {
    return fromBit(b, "Function To_StdULogic ended without a Return statement");
}

// The result is (n-1 downto 0) even for an ascending operand, unlike the To_X01 family below,
// which numbers from 1.
char* Ieee_std_logic_1164::G4g(TarnConstraints* resultRange, const char* b,
                               const TarnConstraints* bRange) {
    static Tarn__s4 result("result", &std_logic_vector, descending(bRange), nullptr, true);
    return fromBits(result, &std_logic_vector, true, resultRange, b, bRange);
}

// Both vector types use the same byte codes, so this conversion and its reverse G4A are plain
// copies with a new type and range.
char* Ieee_std_logic_1164::G4n(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange) {
    static Tarn__s4 result("result", &std_logic_vector, descending(sRange), nullptr, true);
    return copyVector(result, &std_logic_vector, resultRange, s, sRange);
}

char* Ieee_std_logic_1164::G4u(TarnConstraints* resultRange, const char* b,
                               const TarnConstraints* bRange) {
    static Tarn__s4 result("result", &std_ulogic_vector, descending(bRange), nullptr, true);
    return fromBits(result, &std_ulogic_vector, true, resultRange, b, bRange);
}

char* Ieee_std_logic_1164::G4A(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange) {
    static Tarn__s4 result("result", &std_ulogic_vector, descending(sRange), nullptr, true);
    return copyVector(result, &std_ulogic_vector, resultRange, s, sRange);
}

// Resulting elements are 'X', '0' or '1' only; "UZLH" becomes "XX01".
char* Ieee_std_logic_1164::G4G(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange) {
    return mapTable(cvt_to_x01, resultRange, s, sRange);
}

char* Ieee_std_logic_1164::G4M(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange) {
    return mapTable(cvt_to_x01, resultRange, s, sRange);
}


// A bit has no strength to strip and no unknown value, so all the conversions from BIT_VECTOR
// share fromBits. Here it is asked for a range counting up from 1.
char* Ieee_std_logic_1164::G4Z(TarnConstraints* resultRange, const char* b,
                               const TarnConstraints* bRange) {
    static Tarn__s4 result("result", &std_logic_vector, ascending(bRange), nullptr, true);
    return fromBits(result, &std_logic_vector, false, resultRange, b, bRange);
}

char* Ieee_std_logic_1164::G55(TarnConstraints* resultRange, const char* b,
                               const TarnConstraints* bRange) {
    static Tarn__s4 result("result", &std_ulogic_vector, ascending(bRange), nullptr, true);
    return fromBits(result, &std_ulogic_vector, false, resultRange, b, bRange);
}

// The scalar BIT conversions differ only in the message given for a byte that is neither 0 nor 1.
int Ieee_std_logic_1164::G5b(char b) {
    return fromBit(b, "Function To_X01 ended without a Return statement");
}

// 'Z' survives this mapping, whereas 'W' and '-' still become 'X': "ZWLH" gives "ZX01".
char* Ieee_std_logic_1164::G5h(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange) {
    return mapTable(cvt_to_x01z, resultRange, s, sRange);
}

char* Ieee_std_logic_1164::G5p(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange) {
    return mapTable(cvt_to_x01z, resultRange, s, sRange);
}

int Ieee_std_logic_1164::G5v(char s) { return lookup(cvt_to_x01z, s); }

char* Ieee_std_logic_1164::G5B(TarnConstraints* resultRange, const char* b,
                               const TarnConstraints* bRange) {
    static Tarn__s4 result("result", &std_logic_vector, ascending(bRange), nullptr, true);
    return fromBits(result, &std_logic_vector, false, resultRange, b, bRange);
}

char* Ieee_std_logic_1164::G5H(TarnConstraints* resultRange, const char* b,
                               const TarnConstraints* bRange) {
    static Tarn__s4 result("result", &std_ulogic_vector, ascending(bRange), nullptr, true);
    return fromBits(result, &std_ulogic_vector, false, resultRange, b, bRange);
}

int Ieee_std_logic_1164::G5N(char b) {
    return fromBit(b, "Function To_X01Z ended without a Return statement");
}

// Keeps 'U' apart from 'X', so a value never assigned stays recognisable; 'Z', 'W' and '-' all
// become 'X'.
char* Ieee_std_logic_1164::G5U(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange) {
    return mapTable(cvt_to_ux01, resultRange, s, sRange);
}

char* Ieee_std_logic_1164::G60(TarnConstraints* resultRange, const char* s,
                               const TarnConstraints* sRange) {
    return mapTable(cvt_to_ux01, resultRange, s, sRange);
}

// Reads the package constant through lookup, as G5v does; only To_X01 has an inline table of its
// own in the header.
int Ieee_std_logic_1164::G66(char s) { return lookup(cvt_to_ux01, s); }

char* Ieee_std_logic_1164::G6c(TarnConstraints* resultRange, const char* b,
                               const TarnConstraints* bRange) {
    static Tarn__s4 result("result", &std_logic_vector, ascending(bRange), nullptr, true);
    return fromBits(result, &std_logic_vector, false, resultRange, b, bRange);
}

char* Ieee_std_logic_1164::G6i(TarnConstraints* resultRange, const char* b,
                               const TarnConstraints* bRange) {
    static Tarn__s4 result("result", &std_ulogic_vector, ascending(bRange), nullptr, true);
    return fromBits(result, &std_ulogic_vector, false, resultRange, b, bRange);
}

int Ieee_std_logic_1164::G6q(char b) {
    return fromBit(b, "Function To_UX01 ended without a Return statement");
}

// The first scalar index is not needed: the byte offset locates the element.
int Ieee_std_logic_1164::G6I(const char* s, const TarnConstraints* sRange) {
    // Any one element of 'U', 'X', 'Z', 'W' or '-' makes the whole vector count as unknown: "01LH"
    // gives 0 and "01LZ" gives 1.
    return anyX(s, sRange);
}
int Ieee_std_logic_1164::G6P(const char* s, const TarnConstraints* sRange) {
    return anyX(s, sRange);
}
int Ieee_std_logic_1164::G6V(char s) { return isX(s) ? 1 : 0; }
