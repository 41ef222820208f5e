// IEEE std_logic_arith: "+", "-", "*", unary "+", "-" and ABS. Each binary operator
// converts its operands to binary vectors and hands them to an arithmetic kernel; the
// operand types alone decide lengths, conversions and kernel.
#include <cstring>

#include "ieee/std_logic_arith.h"

namespace {

using Arith = Ieee_std_logic_arith;

// The kind drives three choices: the conversion that convert calls, the working length, and
// whether the unsigned kernels apply.
enum class Kind : char { Uns, Sgn, Int, Ulogic };

// One record for every operand type lets addSub and mult serve all pairings. bytes and range are
// borrowed from the caller and have to stay valid for the whole operator call; ival and sval carry
// a value only for their own kind.
struct Operand {
    Kind kind;
    const char* bytes;
    const TarnConstraints* range;
    int ival;
    char sval;
    // A scalar has no range and reports 0, so its length must not decide the working length;
    // addSub takes that from the vector beside it.
    int length() const { return range ? range->length() : 0; }
    bool isVector() const { return kind == Kind::Uns || kind == Kind::Sgn; }
};

// Only the kind separates this from sgn, as the bytes are encoded alike. Choosing the wrong one
// changes the value without any error: "1111" is 15 here and -1 there.
Operand uns(const char* b, const TarnConstraints* r) { return {Kind::Uns, b, r, 0, 0}; }
Operand sgn(const char* b, const TarnConstraints* r) { return {Kind::Sgn, b, r, 0, 0}; }
// The null range is what makes length() return 0 for a scalar.
Operand integer(int v) { return {Kind::Int, nullptr, nullptr, v, 0}; }
Operand ulogic(char v) { return {Kind::Ulogic, nullptr, nullptr, 0, v}; }

// The bounds are renumbered n - 1 downto 0, whatever range the source had; identity is the routine
// that keeps the operand's own bounds.
char* freshCopy(TarnConstraints* resultRange, const char* v, int n) {
    char* out = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(out, v, n);
    resultRange->setConstraints(n - 1, 0, Tarn::downto);
    return out;
}

// Operand to size elements. asUnsigned: the operator works on the unsigned kernel.
char* convert(Arith& p, TarnConstraints* out, const Operand& o, int size, bool asUnsigned) {
    switch (o.kind) {
    // An UNSIGNED is zero filled for either kernel. Sign filling would turn "1111" at size 5 into
    // "11111", which a signed kernel takes as -1 instead of 15.
    case Kind::Uns:
        return asUnsigned ? p.Conv_Unsigned_ZeroExt(out, o.bytes, o.range, size)
                          : p.Conv_Signed_ZeroExt(out, o.bytes, o.range, size);
    // No unsigned variant is needed: addSub and mult set asUnsigned only when no operand is SIGNED
    // or an integer.
    case Kind::Sgn:
        return p.Conv_Signed_SignExt(out, o.bytes, o.range, size);
    // An integer that does not fit is cut to its low-order bits: 20 is "10100", so at size 4 it
    // takes part as "0100", which is 4.
    case Kind::Int:
        return p.Conv_Signed_Integer(out, o.ival, size);
    // The element lands rightmost behind '0' fill, so at two or more elements '1' adds or
    // subtracts one on both kernels. A metavalue makes the whole converted operand 'X'.
    case Kind::Ulogic:
        return asUnsigned ? p.GgQ(out, o.sval, size) : p.Ghn(out, o.sval, size);
    }
    // Reached only if kind holds none of the four enumerators.
    return nullptr;
}

// Binary "+" and "-". Two vectors work at the longer length, an UNSIGNED beside a SIGNED
// one element wider; a vector with a scalar at the vector's length, an UNSIGNED one wider
// on the signed kernel and cut back afterwards. Two UNSIGNED, and "+" of UNSIGNED and
// STD_ULOGIC, use the unsigned kernels.
char* addSub(Arith& p, PkgLocal& length, TarnConstraints* resultRange, bool minus,
             const Operand& l, const Operand& r) {
    int m;
    bool asUnsigned, cut = false;
    if (l.isVector() && r.isVector()) {
        // The comparisons below add 1 to the length of an UNSIGNED that stands beside a SIGNED,
        // making room for a leading '0'. UNSIGNED of 8 with SIGNED of 4 offers 9 and 4 and works
        // at 9; UNSIGNED of 4 with SIGNED of 6 offers 5 and 6 and works at 6.
        const bool lu = l.kind == Kind::Uns, ru = r.kind == Kind::Uns;
        asUnsigned = lu && ru;
        m = p.FP(l.length() + (lu && !ru), r.length() + (ru && !lu));
    } else {
        // One operand has to be a vector here. v and s only serve to choose the rules; l and r
        // keep their places for the kernel, which matters for "-".
        const Operand& v = l.isVector() ? l : r;
        const Operand& s = l.isVector() ? r : l;
        const bool vu = v.kind == Kind::Uns;
        // An integer may be negative, so it never goes to the unsigned kernel. A STD_ULOGIC is 0
        // or 1, but subtracting it still takes the signed route.
        asUnsigned = vu && s.kind == Kind::Ulogic && !minus;
        // cut records that one element was added for the signed kernel. It raises m by one here
        // and makes the code after the kernel remove that element again, so both uses have to stay
        // in step.
        cut = vu && !asUnsigned;
        m = v.length() + cut;
    }
    // Only records the value in the operator's VHDL variable; the code below goes on with m and
    // does not read it back.
    length.scalar(TarnStandardPkg::Integer, m);

    TarnConstraints lr, rr, kr, cr;
    // Both operands are converted to m elements, so the kernel receives equal lengths made of '0'
    // and '1', or all 'X' where an operand held a metavalue.
    const char* lv = convert(p, &lr, l, m, asUnsigned);
    const char* rv = convert(p, &rr, r, m, asUnsigned);
    const char* res;
    if (asUnsigned)
        res = minus ? p.Minus_Unsigned(&kr, lv, &lr, rv, &rr)
                    : p.Plus_Unsigned(&kr, lv, &lr, rv, &rr);
    else
        res = minus ? p.Minus_Signed(&kr, lv, &lr, rv, &rr)
                    : p.Plus_Signed(&kr, lv, &lr, rv, &rr);
    const TarnConstraints* resRange = &kr;
    if (cut) {
        // UNSIGNED "1111" plus integer 1 runs as "01111" + "00001" = "10000" and is cut to "0000",
        // the sum modulo 16. The element dropped is the leftmost one. As the conversion only
        // shortens, its sign filling does not come into play.
        res = p.Conv_Unsigned_SignExt(&cr, res, &kr, m - 1);
        resRange = &cr;
    }
    // The length is taken from the range that belongs to res: the kernel's, or the cut one. Mixing
    // them up would copy one element too many.
    return freshCopy(resultRange, res, resRange->length());
}

// "*": each operand at its own length, an UNSIGNED beside a SIGNED one element wider.
char* mult(Arith& p, TarnConstraints* resultRange, const Operand& l, const Operand& r) {
    // Unlike addSub there is no common length: each operand keeps its own, because a product does
    // not need its factors lined up. Scalars do not occur, since the callers pass vectors only.
    const bool lu = l.kind == Kind::Uns, ru = r.kind == Kind::Uns;
    const bool asUnsigned = lu && ru;
    TarnConstraints lr, rr, kr;
    // The extra element goes to the UNSIGNED side alone. UNSIGNED "1111" times SIGNED "1110"
    // enters the signed kernel as "01111" and "1110", that is 15 and -2.
    const char* lv = convert(p, &lr, l, l.length() + (lu && !ru), asUnsigned);
    const char* rv = convert(p, &rr, r, r.length() + (ru && !lu), asUnsigned);
    const char* res = asUnsigned ? p.Mult_Unsigned(&kr, lv, &lr, rv, &rr)
                                 : p.Mult_Signed(&kr, lv, &lr, rv, &rr);
    // The result takes whatever length the kernel reports in kr; nothing is cut afterwards.
    return freshCopy(resultRange, res, kr.length());
}

// Unary "+": a copy with the operand's own range.
char* identity(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange) {
    // The bounds are read before resultRange is written, so the two may be the same object.
    // Elements are copied unconverted: an 'L', 'H' or 'X' comes through as it is, where the binary
    // operators would normalize it.
    const int left = lRange->left, right = lRange->right, dir = lRange->dir, n = lRange->length();
    char* out = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(out, l, n);
    resultRange->setConstraints(left, right, dir);
    return out;
}

// Looks at the sign element alone. Positions 2 and 6 are '0' and 'L'. A null operand or a
// metavalue in the sign place gives false, which sends ABS to the subtraction.
bool nonNegative(const char* l, const TarnConstraints* lRange) {
    return lRange->length() > 0 && (l[0] == 2 || l[0] == 6);
}

}  // namespace

// Two UNSIGNED: "101" beside a five-element operand is zero filled to "00101". The static length
// belongs to this operator alone and is set again on each call; the other operators here that use
// addSub follow the same pattern.
char* Ieee_std_logic_arith::Add30(TarnConstraints* resultRange, const char* l,
                                  const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, uns(l, lRange), uns(r, rRange));
}
// Two SIGNED: the shorter is sign filled, so "110" beside a five-element operand becomes "11110"
// and stays -2.
char* Ieee_std_logic_arith::Add39(TarnConstraints* resultRange, const char* l,
                                  const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, sgn(l, lRange), sgn(r, rRange));
}
// With 4 elements on each side the working length is 5, as the UNSIGNED needs a leading '0' on the
// signed kernel.
char* Ieee_std_logic_arith::Add47(TarnConstraints* resultRange, const char* l,
                                  const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, uns(l, lRange), sgn(r, rRange));
}
// Mirror of Add47, with the extra element now on the right-hand operand.
char* Ieee_std_logic_arith::Add55(TarnConstraints* resultRange, const char* l,
                                  const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, sgn(l, lRange), uns(r, rRange));
}
// A negative integer works as well: "0101" plus -1 runs as "00101" + "11111" = "00100" and is cut
// to "0100", which is 4.
char* Ieee_std_logic_arith::Add64(TarnConstraints* resultRange, const char* l,
                                  const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, uns(l, lRange), integer(r));
}
char* Ieee_std_logic_arith::Add72(TarnConstraints* resultRange, int l, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, integer(l), uns(r, rRange));
}
// A SIGNED already suits the signed kernel, so nothing is widened or cut; the integer is reduced
// to the vector's length instead.
char* Ieee_std_logic_arith::Add80(TarnConstraints* resultRange, const char* l,
                                  const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, sgn(l, lRange), integer(r));
}
char* Ieee_std_logic_arith::Add88(TarnConstraints* resultRange, int l, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, integer(l), sgn(r, rRange));
}
// The one scalar pairing, with Add105 and the later two like them, that stays on the unsigned
// kernel: "0111" with '1' adds "0001" and gives "1000".
char* Ieee_std_logic_arith::Add97(TarnConstraints* resultRange, const char* l,
                                  const TarnConstraints* lRange, char r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, uns(l, lRange), ulogic(r));
}
char* Ieee_std_logic_arith::Add105(TarnConstraints* resultRange, char l, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, ulogic(l), uns(r, rRange));
}
// '1' arrives as "0001", not as a sign, so "1110" moves from -2 to -1.
char* Ieee_std_logic_arith::Add113(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, char r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, sgn(l, lRange), ulogic(r));
}
char* Ieee_std_logic_arith::Add121(TarnConstraints* resultRange, char l, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, ulogic(l), sgn(r, rRange));
}
// From here to Add217 the operand pairings of Add30 to Add121 return in the same order and with
// the same addSub arguments. A change to the rule for a pairing belongs in addSub, so that both
// sets stay alike.
char* Ieee_std_logic_arith::Add129(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, uns(l, lRange), uns(r, rRange));
}
char* Ieee_std_logic_arith::Add137(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, sgn(l, lRange), sgn(r, rRange));
}
// Same widening as in Add47: an UNSIGNED of 6 beside a SIGNED of 6 works at 7.
char* Ieee_std_logic_arith::Add145(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, uns(l, lRange), sgn(r, rRange));
}
char* Ieee_std_logic_arith::Add153(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, sgn(l, lRange), uns(r, rRange));
}
// Works one element wider and is cut back, exactly as Add64.
char* Ieee_std_logic_arith::Add161(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, uns(l, lRange), integer(r));
}
char* Ieee_std_logic_arith::Add169(TarnConstraints* resultRange, int l, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, integer(l), uns(r, rRange));
}
char* Ieee_std_logic_arith::Add177(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, sgn(l, lRange), integer(r));
}
char* Ieee_std_logic_arith::Add185(TarnConstraints* resultRange, int l, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, integer(l), sgn(r, rRange));
}
char* Ieee_std_logic_arith::Add193(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, char r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, uns(l, lRange), ulogic(r));
}
char* Ieee_std_logic_arith::Add201(TarnConstraints* resultRange, char l, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, ulogic(l), uns(r, rRange));
}
char* Ieee_std_logic_arith::Add209(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange, char r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, sgn(l, lRange), ulogic(r));
}
char* Ieee_std_logic_arith::Add217(TarnConstraints* resultRange, char l, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, false, ulogic(l), sgn(r, rRange));
}
// At 4 elements 2 - 3 has no place for a sign, so the difference reads as 15.
char* Ieee_std_logic_arith::Subtract225(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, uns(l, lRange), uns(r, rRange));
}
char* Ieee_std_logic_arith::Subtract233(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, sgn(l, lRange), sgn(r, rRange));
}
// One extra element covers the UNSIGNED operand but not each difference: "1111" minus "1000" is 15
// - (-8) = 23, while the working length of 5 spans -16 to 15.
char* Ieee_std_logic_arith::Subtract241(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, uns(l, lRange), sgn(r, rRange));
}
char* Ieee_std_logic_arith::Subtract249(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, sgn(l, lRange), uns(r, rRange));
}
// "0011" minus 5 runs as "00011" - "00101" = "11110" and is cut to "1110", which is 14, or -2
// modulo 16.
char* Ieee_std_logic_arith::Subtract257(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, uns(l, lRange), integer(r));
}
// The integer stays on the left. 20 minus "0011" works at 5 elements as "10100" - "00011" =
// "10001" and is cut to "0001", which is 17 modulo 16.
char* Ieee_std_logic_arith::Subtract265(TarnConstraints* resultRange, int l, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, integer(l), uns(r, rRange));
}
char* Ieee_std_logic_arith::Subtract273(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, sgn(l, lRange), integer(r));
}
// Also the base of negation: Subtract427 and Subtract451 call it with l = 0, so a change here
// reaches unary "-" and ABS.
char* Ieee_std_logic_arith::Subtract281(TarnConstraints* resultRange, int l, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, integer(l), sgn(r, rRange));
}
// Differs from Add97: "-" goes through the signed kernel one element wider. "0000" minus '1' runs
// as "00000" - "00001" = "11111" and is cut to "1111".
char* Ieee_std_logic_arith::Subtract289(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, char r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, uns(l, lRange), ulogic(r));
}
char* Ieee_std_logic_arith::Subtract297(TarnConstraints* resultRange, char l, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, ulogic(l), uns(r, rRange));
}
// No widening or cut for a SIGNED; '1' is subtracted as +1, so "0000" becomes "1111", which is -1.
char* Ieee_std_logic_arith::Subtract305(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, char r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, sgn(l, lRange), ulogic(r));
}
char* Ieee_std_logic_arith::Subtract313(TarnConstraints* resultRange, char l, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, ulogic(l), sgn(r, rRange));
}
// From here to Subtract409 the pairings of Subtract225 to Subtract313 return in the same order,
// again with the same addSub arguments.
char* Ieee_std_logic_arith::Subtract321(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, uns(l, lRange), uns(r, rRange));
}
char* Ieee_std_logic_arith::Subtract329(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, sgn(l, lRange), sgn(r, rRange));
}
char* Ieee_std_logic_arith::Subtract337(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, uns(l, lRange), sgn(r, rRange));
}
char* Ieee_std_logic_arith::Subtract345(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, sgn(l, lRange), uns(r, rRange));
}
char* Ieee_std_logic_arith::Subtract353(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, uns(l, lRange), integer(r));
}
// Operand order counts here as in Subtract265: the vector is the value subtracted, although it
// also sets the working length.
char* Ieee_std_logic_arith::Subtract361(TarnConstraints* resultRange, int l, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, integer(l), uns(r, rRange));
}
char* Ieee_std_logic_arith::Subtract369(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, sgn(l, lRange), integer(r));
}
char* Ieee_std_logic_arith::Subtract377(TarnConstraints* resultRange, int l, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, integer(l), sgn(r, rRange));
}
char* Ieee_std_logic_arith::Subtract385(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, char r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, uns(l, lRange), ulogic(r));
}
char* Ieee_std_logic_arith::Subtract393(TarnConstraints* resultRange, char l, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, ulogic(l), uns(r, rRange));
}
char* Ieee_std_logic_arith::Subtract401(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, char r) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, sgn(l, lRange), ulogic(r));
}
// '1' minus "0011" runs as "0001" - "0011" = "1110", which is -2.
char* Ieee_std_logic_arith::Subtract409(TarnConstraints* resultRange, char l, const char* r,
                                        const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return addSub(*this, length, resultRange, true, ulogic(l), sgn(r, rRange));
}
// Both factors keep their own lengths on the unsigned kernel. No static length is needed, because
// mult forms no common length.
char* Ieee_std_logic_arith::Multiply465(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    return mult(*this, resultRange, uns(l, lRange), uns(r, rRange));
}
char* Ieee_std_logic_arith::Multiply473(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    return mult(*this, resultRange, sgn(l, lRange), sgn(r, rRange));
}
// A SIGNED of 4 and an UNSIGNED of 4 enter the signed kernel with 4 and 5 elements.
char* Ieee_std_logic_arith::Multiply481(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    return mult(*this, resultRange, sgn(l, lRange), uns(r, rRange));
}
char* Ieee_std_logic_arith::Multiply489(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    return mult(*this, resultRange, uns(l, lRange), sgn(r, rRange));
}
// This and the three operators after it pass mult the same pairings, in the same order, as
// Multiply465 to Multiply489.
char* Ieee_std_logic_arith::Multiply497(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    return mult(*this, resultRange, uns(l, lRange), uns(r, rRange));
}
char* Ieee_std_logic_arith::Multiply505(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    return mult(*this, resultRange, sgn(l, lRange), sgn(r, rRange));
}
char* Ieee_std_logic_arith::Multiply513(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    return mult(*this, resultRange, sgn(l, lRange), uns(r, rRange));
}
char* Ieee_std_logic_arith::Multiply521(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange, const char* r,
                                        const TarnConstraints* rRange) {
    return mult(*this, resultRange, uns(l, lRange), sgn(r, rRange));
}

// Unary operators.
char* Ieee_std_logic_arith::Add415(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange) {
    return identity(resultRange, l, lRange);
}
char* Ieee_std_logic_arith::Add421(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange) {
    return identity(resultRange, l, lRange);
}
char* Ieee_std_logic_arith::Subtract427(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange) {
    TarnConstraints r;
    // Negation is 0 - l at the operand's own length. The most negative value has no positive
    // counterpart there: for "1000", which is -8, the result 8 does not fit 4 signed elements.
    const char* v = Subtract281(&r, 0, l, lRange);
    return freshCopy(resultRange, v, r.length());
}
char* Ieee_std_logic_arith::G7k(TarnConstraints* resultRange, const char* l,
                                const TarnConstraints* lRange) {
    // A non-negative operand keeps its own bounds, while the subtraction below returns n - 1
    // downto 0. An operand declared 0 to 3 therefore comes back as 0 to 3 or as 3 downto 0,
    // depending on its sign.
    if (nonNegative(l, lRange)) return identity(resultRange, l, lRange);
    return Subtract427(resultRange, l, lRange);
}
char* Ieee_std_logic_arith::Add439(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange) {
    return identity(resultRange, l, lRange);
}
char* Ieee_std_logic_arith::Add445(TarnConstraints* resultRange, const char* l,
                                   const TarnConstraints* lRange) {
    return identity(resultRange, l, lRange);
}
char* Ieee_std_logic_arith::Subtract451(TarnConstraints* resultRange, const char* l,
                                        const TarnConstraints* lRange) {
    static PkgLocal tmp("tmp");
    const int n = lRange->length();
    // The difference passes through a static SIGNED local numbered n - 1 downto 0; the caller
    // receives a copy, so the next call can rewrite tmp freely.
    Tarn__s4& t = tmp.array(&SIGNED, n - 1, 0, Tarn::downto);
    TarnConstraints r;
    const char* v = Subtract281(&r, 0, l, lRange);
    TARNMEMARRAYCPY(t.value, t.length(), v, r.length());
    return freshCopy(resultRange, t.value, t.length());
}
char* Ieee_std_logic_arith::G7K(TarnConstraints* resultRange, const char* l,
                                const TarnConstraints* lRange) {
    // The shortcut checks only the sign, so "0X1" is returned unchanged. "X01" fails the test and
    // goes to the subtraction, where its conversion gives all 'X'.
    if (nonNegative(l, lRange)) return identity(resultRange, l, lRange);
    return Subtract451(resultRange, l, lRange);
}
