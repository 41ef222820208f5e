// IEEE std_logic_arith: "<", "<=", ">", ">=", "=" and "/=". The converting operators
// bring both operands to one length and call a comparison kernel; ">" and ">=" call
// the less-than kernels with the operands exchanged.
#include "ieee/std_logic_arith.h"

namespace {

using Arith = Ieee_std_logic_arith;

// Elements are std_ulogic positions, so '0' and the weak 'L' (2 and 6) both read as zero.
inline bool zl(char c) { return c == 2 || c == 6; }
// Likewise '1' and 'H' (3 and 7) both read as one. Any other position is a metavalue, for which zl
// and ol are both false.
inline bool ol(char c) { return c == 3 || c == 7; }
inline bool bin(char c) { return zl(c) || ol(c); }

// How an operand is to be read. The kind picks the conversion routine in convert and decides
// whether compare adds an element to the working length.
enum class Kind : char { Uns, Sgn, Int };
enum class Cmp : char { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

// One side of a comparison in a form that lets a single compare serve vectors and INTEGERs alike.
// The pointers are borrowed from the caller and are not released here.
struct Operand {
    Kind kind;
    const char* bytes;
    // Null for an INTEGER, which has no index range.
    const TarnConstraints* range;
    // Holds a value for Kind::Int; the vector builders set it to 0.
    int ival;
    // An INTEGER reports length 0, so compare has to take its working length from the other
    // operand.
    int length() const { return range ? range->length() : 0; }
};

Operand uns(const char* b, const TarnConstraints* r) { return {Kind::Uns, b, r, 0}; }
Operand sgn(const char* b, const TarnConstraints* r) { return {Kind::Sgn, b, r, 0}; }
Operand integer(int v) { return {Kind::Int, nullptr, nullptr, v}; }

// Brings one operand to size elements, with out receiving the constraints that go with the
// returned elements. An UNSIGNED is zero-extended in both branches, but the result is UNSIGNED
// only when both sides are; otherwise it becomes a SIGNED so that the signed kernels can read it.
char* convert(Arith& p, TarnConstraints* out, const Operand& o, int size, bool bothUnsigned) {
    switch (o.kind) {
    case Kind::Uns:
        return bothUnsigned ? p.Conv_Unsigned_ZeroExt(out, o.bytes, o.range, size)
                            : p.Conv_Signed_ZeroExt(out, o.bytes, o.range, size);
    case Kind::Sgn:
        return p.Conv_Signed_SignExt(out, o.bytes, o.range, size);
    case Kind::Int:
        return p.Conv_Signed_Integer(out, o.ival, size);
    }
    // Reached only if kind holds none of the three enumerators.
    return nullptr;
}

// Two vectors compare at the longer length, an UNSIGNED beside a SIGNED one element
// wider; a vector with an INTEGER at the vector's length, an UNSIGNED one wider.
int compare(Arith& p, PkgLocal& length, Cmp op, const Operand& l, const Operand& r) {
    // These flags also serve as 0 or 1 in the length sums below.
    const bool lu = l.kind == Kind::Uns, ru = r.kind == Kind::Uns;
    const bool bothUnsigned = lu && ru;
    // The extra element keeps a large UNSIGNED from turning negative once it is read as SIGNED.
    // UNSIGNED "1111" is 15; at 4 elements it would read as -1, at 5 it is "01111". With a SIGNED
    // of 4 elements beside it the sum is FP(5, 4), which gives 5. With an INTEGER beside it the
    // length is 4 + 1 = 5.
    int n;
    if (l.kind != Kind::Int && r.kind != Kind::Int)
        n = p.FP(l.length() + (lu && !ru), r.length() + (ru && !lu));
    else
        n = l.kind == Kind::Int ? r.length() + ru : l.length() + lu;
    // Stores the working length in the calling operator's own "length" object before either
    // conversion runs.
    length.scalar(TarnStandardPkg::Integer, n);

    // Filled by convert and then read by the kernels, which take the element count from the
    // constraints of their first argument and not from n.
    TarnConstraints lr, rr;
    const char *lv, *rv;
    // l > r is computed as r < l, and l >= r as r <= l. The operand that becomes the kernel's
    // first argument is also converted first, so conversion order follows argument order.
    const bool swapped = op == Cmp::Greater || op == Cmp::GreaterEqual;
    if (swapped) {
        rv = convert(p, &rr, r, n, bothUnsigned);
        lv = convert(p, &lr, l, n, bothUnsigned);
    } else {
        lv = convert(p, &lr, l, n, bothUnsigned);
        rv = convert(p, &rr, r, n, bothUnsigned);
    }
    switch (op) {
    case Cmp::Less:
        return bothUnsigned ? p.UnSigned_Is_Less(lv, &lr, rv, &rr)
                            : p.Signed_Is_Less(lv, &lr, rv, &rr);
    case Cmp::LessEqual:
        return bothUnsigned ? p.UnSigned_Is_Less_Or_Equal(lv, &lr, rv, &rr)
                            : p.Signed_Is_Less_Or_Equal(lv, &lr, rv, &rr);
    // Goes to the signed kernel without testing bothUnsigned. That holds because the Greater
    // operators below each have a SIGNED or INTEGER operand. Two UNSIGNED arriving here would have
    // their top element taken as a sign; Greater_Unsigned_Unsigned handles that pair.
    case Cmp::Greater:
        return p.Signed_Is_Less(rv, &rr, lv, &lr);
    case Cmp::GreaterEqual:
        return bothUnsigned ? p.UnSigned_Is_Less_Or_Equal(rv, &rr, lv, &lr)
                            : p.Signed_Is_Less_Or_Equal(rv, &rr, lv, &lr);
    // Equality needs no signed and unsigned variants: once both sides have the same length and
    // extension, equal values have equal elements.
    case Cmp::Equal:
        return p.F16h(lv, &lr, rv, &rr);
    case Cmp::NotEqual:
        return p.F16G(lv, &lr, rv, &rr);
    }
    // Reached only if op holds none of the enumerators.
    return 0;
}

// r := (a0 and b1) or (a0 and r) or (b1 and r), from position n-1 down to stop.
bool lessWalk(const char* a, const char* b, int n, int stop, bool r) {
    // Position 0 is the most significant, so walking down to it gives the highest differing
    // element the last word. A 0 against a 1 sets r, a 1 against a 0 clears it, and equal elements
    // keep it. For "010" and "011", position 2 sets r and positions 1 and 0 keep it, so 2 < 3 is
    // true. If all elements match, or none are walked, the starting r comes back, which is how one
    // loop serves both "<" and "<=".
    for (int p = n - 1; p >= stop; --p) {
        // A metavalue fails both tests, so in a it acts like a 1 and in b like a 0. Either way it
        // leans the result towards false.
        const bool a0 = zl(a[p]), b1 = ol(b[p]);
        r = (a0 && b1) || (a0 && r) || (b1 && r);
    }
    return r;
}

// Two's complement comparison. The elements of b are read at a's length, so both must already have
// the same length.
int signedLess(const char* a, const TarnConstraints* ar, const char* b, bool orEqual) {
    const int n = ar->length();
    // Two empty operands count as equal. The test must come first, because the next line reads
    // element 0.
    if (n == 0) return orEqual;
    // With different signs the negative side is the smaller, so a is less exactly when its sign
    // element is a one.
    if (a[0] != b[0]) return ol(a[0]);
    // With equal signs the remaining elements order like unsigned numbers, even for negatives:
    // "1110" (-2) against "1111" (-1) compares "110" with "111" and gives true. Stopping at 1
    // leaves the sign out.
    return lessWalk(a, b, n, 1, orEqual);
}

// Element-wise equality over l's index range, each element found through its own range.
bool sameElements(const char* l, const TarnConstraints* lr, const char* r,
                  const TarnConstraints* rr) {
    // Only l's length drives the loop, so an empty l gives true and elements of r outside l's
    // index range are not looked at. compare passes two operands converted to the same size.
    const int n = lr->length();
    for (int p = 0; p < n; ++p) {
        // Turns a storage position into an index. For a range 3 downto 0, left is 3 and dir is -1,
        // so p = 0, 1, 2, 3 gives 3, 2, 1, 0.
        const int i = lr->left + p * lr->dir;
        TarnBaseArrayType::checkRangeOfIndexOp(rr->left, rr->right, rr->dir, i);
        const int q = rr->pos(i);
        // The check above may return after reporting, so this test is what keeps r[q] inside the
        // array.
        if (q < 0 || q >= rr->length()) return false;  // reported above
        // Compares raw codes, so '1' and 'H' differ here and a metavalue equals itself, unlike in
        // Equal_Unsigned_Unsigned.
        if (l[p] != r[q]) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Kernels

int Ieee_std_logic_arith::Signed_Is_Less(const char* a, const TarnConstraints* ar,
                                         const char* b, const TarnConstraints*) {
    // Starting from false makes equal operands not less.
    return signedLess(a, ar, b, false);
}
int Ieee_std_logic_arith::Signed_Is_Less_Or_Equal(const char* a, const TarnConstraints* ar,
                                                  const char* b, const TarnConstraints*) {
    // Starting from true makes equal operands pass; the walk is otherwise the same as for "<".
    return signedLess(a, ar, b, true);
}
int Ieee_std_logic_arith::UnSigned_Is_Less(const char* a, const TarnConstraints* ar,
                                           const char* b, const TarnConstraints*) {
    // There is no sign element, so the walk runs through position 0. Here too b is read at a's
    // length.
    return lessWalk(a, b, ar->length(), 0, false);
}
int Ieee_std_logic_arith::UnSigned_Is_Less_Or_Equal(const char* a, const TarnConstraints* ar,
                                                    const char* b, const TarnConstraints*) {
    return lessWalk(a, b, ar->length(), 0, true);
}

// "=" kernel used by compare; the bool becomes 1 or 0.
int Ieee_std_logic_arith::F16h(const char* l, const TarnConstraints* lr, const char* r,
                               const TarnConstraints* rr) {
    return sameElements(l, lr, r, rr);
}
// Exact negation of F16h, so an index of l that r lacks makes the operands unequal.
int Ieee_std_logic_arith::F16G(const char* l, const TarnConstraints* lr, const char* r,
                               const TarnConstraints* rr) {
    return !sameElements(l, lr, r, rr);
}

// The result is 0 whatever the operands are; none of them is read. The static z is shared by all
// calls and is set to false on each one.
int Ieee_std_logic_arith::FMM(const char*, const TarnConstraints*, const char*,
                              const TarnConstraints*) {
    static PkgLocal z("z");
    z.scalar(TarnStandardPkg::Boolean, 0);
    return 0;
}
int Ieee_std_logic_arith::FN0(const char*, const TarnConstraints*, const char*,
                              const TarnConstraints*) {
    static PkgLocal z("z");
    z.scalar(TarnStandardPkg::Boolean, 0);
    return 0;
}

// ">" of two UNSIGNED of any lengths, most significant elements first, no conversion.
int Ieee_std_logic_arith::Greater_Unsigned_Unsigned(const char* l, const TarnConstraints* lr,
                                                    const char* r, const TarnConstraints* rr) {
    // The longer operand's surplus leading elements are dealt with first, after which lp and rp
    // stand at elements of equal weight. At most one of the first two loops runs, because one of
    // the two differences is zero or negative.
    const int ln = lr->length(), rn = rr->length();
    int lp = 0, rp = 0;
    for (; lp < ln - rn; ++lp) {
        // A one above r's top element settles it: for "0110" against "11", position 1 returns 1,
        // as 6 > 3.
        if (ol(l[lp])) return 1;
        // A metavalue met before the result is settled gives false.
        if (!zl(l[lp])) return 0;
    }
    // A surplus one in r makes r the larger, and a metavalue gives false, so both end in the same
    // answer.
    for (; rp < rn - ln; ++rp)
        if (!zl(r[rp])) return 0;
    for (; lp < ln; ++lp, ++rp) {
        const char a = l[lp], b = r[rp];
        // Tested position by position, so a metavalue below the deciding element has no effect:
        // "1X" against "00" is already 1 at position 0.
        if (!bin(a) || !bin(b)) return 0;
        if (ol(a) && zl(b)) return 1;
        if (zl(a) && ol(b)) return 0;
    }
    // No element differed, so the operands are equal and not greater. Two empty operands end here
    // too.
    return 0;
}

// "=" of two UNSIGNED of any lengths, no conversion: two operands with metavalues are
// equal, one with metavalues equals nothing.
int Ieee_std_logic_arith::Equal_Unsigned_Unsigned(const char* l, const TarnConstraints* lr,
                                                  const char* r, const TarnConstraints* rr) {
    const int ln = lr->length(), rn = rr->length();
    bool lx = false, rx = false;
    // Both vectors are scanned in full, surplus elements included, before any length matching.
    // Each scan stops at its first metavalue.
    for (int p = 0; p < ln && !lx; ++p) lx = !bin(l[p]);
    for (int p = 0; p < rn && !rx; ++p) rx = !bin(r[p]);
    if (lx || rx) return lx && rx;
    int lp = 0, rp = 0;
    // From here on the elements are known to be zeros or ones, so testing ol alone is enough.
    // Surplus leading elements must be zero: "0011" equals "11", while "0111" fails at position 1.
    // An empty vector therefore equals one made up of zeros.
    for (; lp < ln - rn; ++lp)
        if (ol(l[lp])) return 0;
    for (; rp < rn - ln; ++rp)
        if (ol(r[rp])) return 0;
    // Comparing through ol makes 'H' match '1' and 'L' match '0'.
    for (; lp < ln; ++lp, ++rp)
        if (ol(l[lp]) != ol(r[rp])) return 0;
    return 1;
}

// ---------------------------------------------------------------------------------------
// Converting operators

int Ieee_std_logic_arith::Less529(const char* l, const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange) {
    // One object per operator, built on its first call and shared by later ones; compare
    // overwrites its value each time. The other converting operators follow the same pattern.
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Less, uns(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::Less537(const char* l, const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Less, sgn(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::Less545(const char* l, const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // UNSIGNED "1111" against SIGNED "1111" becomes "01111" against "11111" at length 5. The signs
    // differ and the left one is zero, so 15 < -1 is false.
    return compare(*this, length, Cmp::Less, uns(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::Less553(const char* l, const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // The widening follows the UNSIGNED side, wherever it stands: SIGNED "1111" against UNSIGNED
    // "1000" becomes "11111" against "01000", and -1 < 8 is true.
    return compare(*this, length, Cmp::Less, sgn(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::Less561(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    // The INTEGER gets the vector's length plus one. With a 4-element UNSIGNED that is 5 elements,
    // enough for -16 to 15, so the comparison is by value only for an INTEGER in that range.
    return compare(*this, length, Cmp::Less, uns(l, lRange), integer(r));
}
int Ieee_std_logic_arith::Less569(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Less, integer(l), uns(r, rRange));
}
int Ieee_std_logic_arith::Less577(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    // A SIGNED is not widened for an INTEGER: with 4 elements the INTEGER must lie in -8 to 7 to
    // be represented exactly.
    return compare(*this, length, Cmp::Less, sgn(l, lRange), integer(r));
}
int Ieee_std_logic_arith::Less585(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Less, integer(l), sgn(r, rRange));
}
int Ieee_std_logic_arith::LessEqual593(const char* l, const TarnConstraints* lRange, const char* r,
                                       const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // Both sides stay UNSIGNED, so a leading one is weight and not a sign, and no element is added
    // beyond the longer length.
    return compare(*this, length, Cmp::LessEqual, uns(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::LessEqual601(const char* l, const TarnConstraints* lRange, const char* r,
                                       const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::LessEqual, sgn(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::LessEqual609(const char* l, const TarnConstraints* lRange, const char* r,
                                       const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::LessEqual, uns(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::LessEqual617(const char* l, const TarnConstraints* lRange, const char* r,
                                       const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::LessEqual, sgn(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::LessEqual625(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::LessEqual, uns(l, lRange), integer(r));
}
int Ieee_std_logic_arith::LessEqual633(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::LessEqual, integer(l), uns(r, rRange));
}
int Ieee_std_logic_arith::LessEqual641(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::LessEqual, sgn(l, lRange), integer(r));
}
int Ieee_std_logic_arith::LessEqual649(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::LessEqual, integer(l), sgn(r, rRange));
}
int Ieee_std_logic_arith::Greater665(const char* l, const TarnConstraints* lRange, const char* r,
                                     const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // Runs as r < l. For "01" > "111", r stays "111", l becomes "001", and the differing signs
    // give true: 1 > -1.
    return compare(*this, length, Cmp::Greater, sgn(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::Greater673(const char* l, const TarnConstraints* lRange, const char* r,
                                     const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Greater, uns(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::Greater681(const char* l, const TarnConstraints* lRange, const char* r,
                                     const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Greater, sgn(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::Greater689(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    // The INTEGER is converted first here, as it becomes the kernel's left argument.
    return compare(*this, length, Cmp::Greater, uns(l, lRange), integer(r));
}
int Ieee_std_logic_arith::Greater697(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Greater, integer(l), uns(r, rRange));
}
int Ieee_std_logic_arith::Greater705(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Greater, sgn(l, lRange), integer(r));
}
int Ieee_std_logic_arith::Greater713(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Greater, integer(l), sgn(r, rRange));
}
int Ieee_std_logic_arith::GreaterEqual721(const char* l, const TarnConstraints* lRange,
                                          const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // The one GreaterEqual operator that reaches the unsigned kernel. "100" >= "11" runs as "011"
    // <= "100": positions 2 and 1 clear the result and position 0 sets it, so 4 >= 3 is true.
    return compare(*this, length, Cmp::GreaterEqual, uns(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::GreaterEqual729(const char* l, const TarnConstraints* lRange,
                                          const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::GreaterEqual, sgn(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::GreaterEqual737(const char* l, const TarnConstraints* lRange,
                                          const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::GreaterEqual, uns(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::GreaterEqual745(const char* l, const TarnConstraints* lRange,
                                          const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::GreaterEqual, sgn(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::GreaterEqual753(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::GreaterEqual, uns(l, lRange), integer(r));
}
int Ieee_std_logic_arith::GreaterEqual761(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::GreaterEqual, integer(l), uns(r, rRange));
}
int Ieee_std_logic_arith::GreaterEqual769(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::GreaterEqual, sgn(l, lRange), integer(r));
}
int Ieee_std_logic_arith::GreaterEqual777(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::GreaterEqual, integer(l), sgn(r, rRange));
}
int Ieee_std_logic_arith::Equal793(const char* l, const TarnConstraints* lRange, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // Sign extension lets different lengths match: "10" becomes "1110" beside a 4-element operand,
    // and both are -2.
    return compare(*this, length, Cmp::Equal, sgn(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::Equal801(const char* l, const TarnConstraints* lRange, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // The extra element matters for equality as well. UNSIGNED "1111" and SIGNED "1111" have the
    // same elements, but at length 5 they are "01111" and "11111", so 15 = -1 is false.
    return compare(*this, length, Cmp::Equal, uns(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::Equal809(const char* l, const TarnConstraints* lRange, const char* r,
                                   const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Equal, sgn(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::Equal817(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    // A negative INTEGER cannot match an UNSIGNED of the same pattern: -1 beside "1111" is "11111"
    // against "01111".
    return compare(*this, length, Cmp::Equal, uns(l, lRange), integer(r));
}
int Ieee_std_logic_arith::Equal825(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Equal, integer(l), uns(r, rRange));
}
int Ieee_std_logic_arith::Equal833(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Equal, sgn(l, lRange), integer(r));
}
int Ieee_std_logic_arith::Equal841(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::Equal, integer(l), sgn(r, rRange));
}
int Ieee_std_logic_arith::notEqual849(const char* l, const TarnConstraints* lRange, const char* r,
                                      const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // Two UNSIGNED do go through conversion for "/=", so the result comes from comparing element
    // codes in F16G and not from the metavalue rule of Equal_Unsigned_Unsigned. "11" against
    // "0011" is zero-extended to the same elements and gives 0.
    return compare(*this, length, Cmp::NotEqual, uns(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::notEqual857(const char* l, const TarnConstraints* lRange, const char* r,
                                      const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::NotEqual, sgn(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::notEqual865(const char* l, const TarnConstraints* lRange, const char* r,
                                      const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::NotEqual, uns(l, lRange), sgn(r, rRange));
}
int Ieee_std_logic_arith::notEqual873(const char* l, const TarnConstraints* lRange, const char* r,
                                      const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::NotEqual, sgn(l, lRange), uns(r, rRange));
}
int Ieee_std_logic_arith::notEqual881(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::NotEqual, uns(l, lRange), integer(r));
}
int Ieee_std_logic_arith::notEqual889(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::NotEqual, integer(l), uns(r, rRange));
}
int Ieee_std_logic_arith::notEqual897(const char* l, const TarnConstraints* lRange, int r) {
    static PkgLocal length("length");
    return compare(*this, length, Cmp::NotEqual, sgn(l, lRange), integer(r));
}
int Ieee_std_logic_arith::notEqual905(int l, const char* r, const TarnConstraints* rRange) {
    static PkgLocal length("length");
    // The length comes from the SIGNED alone: -2 against "110" is converted at 3 elements to
    // "110", so the result is 0.
    return compare(*this, length, Cmp::NotEqual, integer(l), sgn(r, rRange));
}
