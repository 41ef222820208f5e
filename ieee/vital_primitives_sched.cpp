// VITAL_Primitives: the schedule algebra that combines per-input schedules into the
// schedule of a gate, multiplexer or decoder output.
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"

using namespace vital_prim;

namespace {

using P = Ieee_vital_primitives;

// The five fields of a SchedType value.
struct S {
    // The 0 and 1 fields work as pairs: inverted() swaps inp0 with inp1 and Glch0 with Glch1, and
    // leaves InpX alone. get() and inverted() fill the struct by position, so reordering these
    // members would silently mix up the times.
    long long inp0, inp1, InpX, Glch0, Glch1;
};
// Reads each field at its SC_ offset in the raw bytes, so p needs no alignment to S and must point
// at a whole SchedType value.
S get(const char* p) {
    return {rd64(p + P::SC_inp0), rd64(p + P::SC_inp1), rd64(p + P::SC_InpX),
            rd64(p + P::SC_Glch0), rd64(p + P::SC_Glch1)};
}

// Writes z into the local's bytes and returns a fresh 40-byte copy in transient memory.
char* emit(Tarn__s4& local, const S& z) {
    // All five fields are overwritten here, so nothing of the default that zLocal() set reaches
    // the result.
    char* v = local.value;
    wr64(v + P::SC_inp0, z.inp0);
    wr64(v + P::SC_inp1, z.inp1);
    wr64(v + P::SC_InpX, z.InpX);
    wr64(v + P::SC_Glch0, z.Glch0);
    wr64(v + P::SC_Glch1, z.Glch1);
    // The local is static and the next call of the same operator overwrites it. Handing out a copy
    // lets a caller hold two results of one operator at once, as F1b3 does with x and y.
    char* r = TarnMemPool::getTransientMemory(P::SC_Size);
    std::memcpy(r, v, P::SC_Size);
    return r;
}

// The local "z" of an operator, set to SchedType's default at every call.
Tarn__s4& zLocal(Tarn__s4& z, P* pkg) {
    // The operators' locals are static and keep the bytes of the previous call, so type and
    // default are set again at each entry.
    z.resetType(&pkg->SchedType);
    z.setDefaultValue(nullptr);
    return z;
}

// Copies n bytes, not n schedules; callers multiply by SC_Size themselves.
char* copy(const char* p, int n) {
    char* r = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(r, p, static_cast<std::size_t>(n));
    return r;
}

// Shared stand-by element for reads outside an array: every time in it is 0. Callers only read
// through the pointer.
const char kZeroSched[P::SC_Size] = {};

// Element k of an array seen as (len DOWNTO 1); a schedule of zeros outside it.
const char* desc(const char* base, int len, int k) {
    // The highest index comes first in memory. With len 4, k = 4 is at byte 0 and k = 1 at 3 *
    // SC_Size; k = 0 or k = 5 gives kZeroSched instead of an address outside the array.
    if (k < 1 || k > len) return kZeroSched;
    return base + static_cast<long long>(len - k) * P::SC_Size;
}
// At least n schedules from p: p itself, or a copy padded with zero schedules.
const char* padded(const char* p, int len, int n, char* buf) {
    // buf must have room for n schedules and must outlive the returned pointer, which may point
    // into it. Padding goes at the end, which in a descending view means the lowest indexes: 3
    // schedules padded to 4 leave index 0 as zeros.
    if (len >= n) return p;
    std::memset(buf, 0, static_cast<std::size_t>(n) * P::SC_Size);
    if (len > 0) std::memcpy(buf, p, static_cast<std::size_t>(len) * P::SC_Size);
    return buf;
}

// The check hands nothing back, so code after it cannot branch on the outcome. Where an index may
// fall outside, the read itself is bounded by desc(), padded() or a local lambda.
void indexCheck(const TarnConstraints* r, int i) {
    TarnBaseArrayType::checkRangeOfIndexOp(r->left, r->right, r->dir, i);
}
void sliceCheck(const TarnConstraints* r, int l, int rt, int d) {
    TarnBaseArrayType::checkRangeOfSliceOp(r->left, r->right, r->dir, l, rt, d);
}

}  // namespace

namespace {

// "AND" of two schedules: the output goes to 1 when both inputs have, to 0 when the
// first does, and follows any change at the earliest time not before NOW.
S both(P* pkg, const S& a, const S& b) {
    // The 1 fields and the 0 fields are combined by different functions, so the operation is not
    // symmetric in 0 and 1. That is why OR and NOR can be built by exchanging the fields with
    // inverted() around this one function.
    S r{};
    r.inp1 = pkg->Fkb(a.inp1, b.inp1);
    r.inp0 = pkg->FjF(a.inp0, b.inp0);
    r.InpX = pkg->Fkt(a.InpX, b.InpX);
    r.Glch1 = pkg->Fkb(a.Glch1, b.Glch1);
    r.Glch0 = pkg->Fkt(a.Glch0, b.Glch0);
    return r;
}
// "NOT": the 0 and 1 fields exchanged.
S inverted(const S& a) { return {a.inp1, a.inp0, a.InpX, a.Glch1, a.Glch0}; }

}  // namespace

char* Ieee_vital_primitives::F144(const char* s) {
    static Tarn__s4 z("z", &SchedType, nullptr, true);
    return emit(zLocal(z, this), inverted(get(s)));
}

char* Ieee_vital_primitives::F14y(const char* pa, const char* pb) {
    static Tarn__s4 z("z", &SchedType, nullptr, true);
    return emit(zLocal(z, this), both(this, get(pa), get(pb)));
}

// "OR" = NOT (NOT a AND NOT b).
char* Ieee_vital_primitives::F15m(const char* pa, const char* pb) {
    static Tarn__s4 z("z", &SchedType, nullptr, true);
    return emit(zLocal(z, this), inverted(both(this, inverted(get(pa)), inverted(get(pb)))));
}

// "NAND" = NOT (a AND b): the result of both() has its 0 and 1 fields exchanged before it is
// stored.
char* Ieee_vital_primitives::F16a(const char* pa, const char* pb) {
    static Tarn__s4 z("z", &SchedType, nullptr, true);
    return emit(zLocal(z, this), inverted(both(this, get(pa), get(pb))));
}

// "NOR" = NOT a AND NOT b.
char* Ieee_vital_primitives::F16Z(const char* pa, const char* pb) {
    static Tarn__s4 z("z", &SchedType, nullptr, true);
    return emit(zLocal(z, this), both(this, inverted(get(pa)), inverted(get(pb))));
}

// "XOR" of two signals, each given as two schedules: pab and pai for the first, pbb and pbi for
// the second. The b schedules supply the fields of the same value and the i schedules those of the
// opposite value, so the two must not be swapped by accident.
char* Ieee_vital_primitives::F17S(const char* pab, const char* pai, const char* pbb,
                                  const char* pbi) {
    static Tarn__s4 z("z", &SchedType, nullptr, true);
    zLocal(z, this);
    S ab = get(pab), ai = get(pai), bb = get(pbb), bi = get(pbi), r{};
    // For the output's 1 time, one operand comes from the inp0 fields of the i schedules and the
    // other from the inp1 fields of the b schedules: one input has to be 0 and the other 1. The 0
    // time below mirrors this with Fkb and FjF exchanged.
    r.inp1 = Fkb(FjF(ai.inp0, bi.inp0), FjF(ab.inp1, bb.inp1));
    r.inp0 = FjF(Fkb(ai.inp1, bi.inp1), Fkb(ab.inp0, bb.inp0));
    // InpX takes Fkb over all four schedules, unlike both(), which uses Fkt for it.
    r.InpX = Fkb(Fkb(ai.InpX, bi.InpX), Fkb(ab.InpX, bb.InpX));
    r.Glch1 = Fkb(Fkt(ai.Glch0, bi.Glch0), Fkt(ab.Glch1, bb.Glch1));
    r.Glch0 = Fkt(Fkb(ai.Glch1, bi.Glch1), Fkb(ab.Glch0, bb.Glch0));
    return emit(z, r);
}

// "XNOR" of two signals. Field by field it equals inverted(F17S(pai, pab, pbi, pbb)), so a change
// to the formulas in F17S has to be carried over here with the b and i roles and the 0 and 1
// fields exchanged.
char* Ieee_vital_primitives::F19r(const char* pab, const char* pai, const char* pbb,
                                  const char* pbi) {
    static Tarn__s4 z("z", &SchedType, nullptr, true);
    zLocal(z, this);
    S ab = get(pab), ai = get(pai), bb = get(pbb), bi = get(pbi), r{};
    r.inp0 = Fkb(FjF(ab.inp0, bb.inp0), FjF(ai.inp1, bi.inp1));
    r.inp1 = FjF(Fkb(ab.inp1, bb.inp1), Fkb(ai.inp0, bi.inp0));
    r.InpX = Fkb(Fkb(ab.InpX, bb.InpX), Fkb(ai.InpX, bi.InpX));
    r.Glch0 = Fkb(Fkt(ab.Glch0, bb.Glch0), Fkt(ai.Glch1, bi.Glch1));
    r.Glch1 = Fkt(Fkb(ab.Glch1, bb.Glch1), Fkb(ai.Glch0, bi.Glch0));
    return emit(z, r);
}

// Three-input "XOR" as a chain. The second stage again needs a b and an i schedule, so the first
// stage is computed twice: x from the normal order and y with b and i exchanged in both pairs.
char* Ieee_vital_primitives::F1b3(const char* ab, const char* ai, const char* bb, const char* bi,
                                  const char* cb, const char* ci) {
    char* x = F17S(ab, ai, bb, bi);
    char* y = F17S(ai, ab, bi, bb);
    return copy(F17S(x, y, cb, ci), SC_Size);
}

// Only the last stage is F19r. Inverting the first stage as well would cancel the inversion and
// give a plain "XOR".
char* Ieee_vital_primitives::F1bD(const char* ab, const char* ai, const char* bb, const char* bi,
                                  const char* cb, const char* ci) {
    char* x = F17S(ab, ai, bb, bi);
    char* y = F17S(ai, ab, bi, bb);
    return copy(F19r(x, y, cb, ci), SC_Size);
}

// Four inputs form a balanced tree: x and y are the b and i forms of the first pair, u and v those
// of the second, and a final F17S joins them.
char* Ieee_vital_primitives::F1cg(const char* ab, const char* ai, const char* bb, const char* bi,
                                  const char* cb, const char* ci, const char* db,
                                  const char* di) {
    char* x = F17S(ab, ai, bb, bi);
    char* y = F17S(ai, ab, bi, bb);
    char* u = F17S(cb, ci, db, di);
    char* v = F17S(ci, cb, di, db);
    return copy(F17S(x, y, u, v), SC_Size);
}

char* Ieee_vital_primitives::F1d5(const char* ab, const char* ai, const char* bb, const char* bi,
                                  const char* cb, const char* ci, const char* db,
                                  const char* di) {
    char* x = F17S(ab, ai, bb, bi);
    char* y = F17S(ai, ab, bi, bb);
    char* u = F17S(cb, ci, db, di);
    char* v = F17S(ci, cb, di, db);
    return copy(F19r(x, y, u, v), SC_Size);
}

// VitalXOR / VitalXNOR on arrays; the arrays are addressed by position, element with
// index k (1 .. leng) at position k - 1, as the callers pass them (1 TO leng). The
// recursion uses VitalXOR below the top level in both.
static char* xorArrays(P* pkg, const char* dataB, const TarnConstraints* bRange,
                       const char* dataI, const TarnConstraints* iRange, bool xnor) {
    // The length of dataB decides how many elements are combined. If dataI is shorter, el()
    // supplies zero schedules for the missing ones.
    int leng = bRange->length();  // one per activation
    auto el = [](const char* base, int len, int k) {
        return k >= 1 && k <= len ? base + static_cast<long long>(k - 1) * P::SC_Size
                                  : kZeroSched;
    };
    int li = iRange->length();
    // One element is returned as it is and an empty array gives a zero schedule; dataI is not read
    // in either case.
    if (leng < 2) return copy(el(dataB, leng, 1), P::SC_Size);
    if (leng == 2) {
        indexCheck(bRange, 1);
        indexCheck(iRange, 1);
        indexCheck(bRange, 2);
        indexCheck(iRange, 2);
        const char* b1 = el(dataB, leng, 1);
        const char* i1 = el(dataI, li, 1);
        const char* b2 = el(dataB, leng, 2);
        const char* i2 = el(dataI, li, 2);
        return copy(xnor ? pkg->F19r(b1, i1, b2, i2) : pkg->F17S(b1, i1, b2, i2), P::SC_Size);
    }
    TarnConstraints sb, si;
    sliceCheck(bRange, 1, leng - 1, Tarn::to);
    sb.setConstraints(1, leng - 1, Tarn::to);
    sliceCheck(iRange, 1, leng - 1, Tarn::to);
    si.setConstraints(1, li < leng ? li - 1 : leng - 1, Tarn::to);
    // Folds elements 1 .. leng - 1 first and joins the last one afterwards. With leng = 3, r1 is
    // F17S(b1, i1, b2, i2), r2 below is F17S(i1, b1, i2, b2), and the last line joins them with b3
    // and i3, the same steps as in F1b3. The flag is false because the inversion may happen just
    // once, at the top.
    char* r1 = xorArrays(pkg, dataB, &sb, dataI, &si, false);
    sliceCheck(iRange, 1, leng - 1, Tarn::to);
    sliceCheck(bRange, 1, leng - 1, Tarn::to);
    // The i form of the same prefix, made by exchanging the two arrays. Two calls per level double
    // the work with each extra element: 5 equally long inputs end in 8 calls at length 2.
    char* r2 = xorArrays(pkg, dataI, &si, dataB, &sb, false);
    indexCheck(bRange, leng);
    indexCheck(iRange, leng);
    const char* bl = el(dataB, leng, leng);
    const char* il = el(dataI, li, leng);
    return copy(xnor ? pkg->F19r(r1, r2, bl, il) : pkg->F17S(r1, r2, bl, il), P::SC_Size);
}

char* Ieee_vital_primitives::F1dH(const char* dataB, const TarnConstraints* dataBRange,
                                  const char* dataI, const TarnConstraints* dataIRange) {
    return xorArrays(this, dataB, dataBRange, dataI, dataIRange, false);
}

char* Ieee_vital_primitives::F1eQ(const char* dataB, const TarnConstraints* dataBRange,
                                  const char* dataI, const TarnConstraints* dataIRange) {
    static Tarn__s4 leng("leng", TarnStandardPkg::Integer, nullptr, true);
    int n = dataBRange->length();
    std::memcpy(leng.value, &n, 4);
    return xorArrays(this, dataB, dataBRange, dataI, dataIRange, true);
}

// Two-way multiplexer: (d1 AND sb) OR (d0 AND NOT si). The select arrives as two schedules, sb
// gating d1 and si, inverted, gating d0.
char* Ieee_vital_primitives::F1g2(const char* d1, const char* d0, const char* sb,
                                  const char* si) {
    char* t1 = F14y(d1, sb);
    char* t2 = F144(si);
    char* t3 = F14y(d0, t2);
    return copy(F15m(t1, t3), SC_Size);
}

// Data, sb and SI of constrained subtypes descending to 0: index k at position
// (left - k); for SchedArray4 element 3 is at byte 0.
char* Ieee_vital_primitives::F1gt(const char* data, const char* sb, const char* si) {
    // left is the highest index of the array, 3 for the data and 1 for the selects. A wrong left
    // would shift each read by whole schedules, and no range check here would notice.
    auto e = [](const char* p, int left, int k) {
        return p + static_cast<long long>(left - k) * SC_Size;
    };
    // Select bit 0 chooses within each pair and bit 1 between the pairs. For select 10, bit 0 = 0
    // takes element 2 from the upper pair and bit 1 = 1 lets that pair through, so the output
    // follows data(2).
    char* hi = F1g2(e(data, 3, 3), e(data, 3, 2), e(sb, 1, 0), e(si, 1, 0));
    char* a1 = F14y(e(sb, 1, 1), hi);
    char* n = F144(e(si, 1, 1));
    char* lo = F1g2(e(data, 3, 1), e(data, 3, 0), e(sb, 1, 0), e(si, 1, 0));
    char* a2 = F14y(n, lo);
    return copy(F15m(a1, a2), SC_Size);
}

// Eight-way multiplexer from two F1gt halves and one more select bit. For select 101, bit 2 lets
// the upper half through and the remaining 01 picks its element 1, which is data(5).
char* Ieee_vital_primitives::F1hq(const char* data, const char* sb, const char* si) {
    // Data(7 downto 4) at position 0, Data(3 downto 0) at position 4; sb(1 downto 0) and
    // SI(1 downto 0) at position 1; sb(2) and SI(2) at position 0.
    char* hi = F1gt(data, sb + SC_Size, si + SC_Size);
    char* a1 = F14y(sb, hi);
    char* n = F144(si);
    char* lo = F1gt(data + 4 * SC_Size, sb + SC_Size, si + SC_Size);
    char* a2 = F14y(n, lo);
    return copy(F15m(a1, a2), SC_Size);
}

// VInterMux: Data, sb and SI seen as (length DOWNTO 1), as VitalMUX passes them; the
// halves passed down are seen the same way.
char* Ieee_vital_primitives::F1ir(const char* data, const TarnConstraints* dataRange,
                                  const char* sb, const TarnConstraints* sbRange, const char* si,
                                  const TarnConstraints* siRange) {
    int smsb = sbRange->length();         // locals of this activation
    int dmsbhigh = dataRange->length();
    int dmsblow = dmsbhigh / 2;
    int nsi = siRange->length();
    // The arguments are read through their (length DOWNTO 1) views.
    TarnConstraints dv(dmsbhigh, 1, Tarn::downto), sv(smsb, 1, Tarn::downto),
        iv(nsi, 1, Tarn::downto);
    // From here the bounds the caller passed no longer matter, only the lengths. A recursive call
    // may therefore pass a slice such as 16 downto 9 and have it indexed as 8 downto 1.
    dataRange = &dv;
    sbRange = &sv;
    siRange = &iv;
    // No select bits: a zero schedule is returned, whatever the data holds.
    if (smsb <= 0) return copy(kZeroSched, SC_Size);
    // With one select bit, index 2 is the element for select 1 and index 1 the one for select 0,
    // matching the d1, d0 order of F1g2.
    if (smsb == 1) {
        indexCheck(dataRange, 2);
        indexCheck(dataRange, 1);
        indexCheck(sbRange, 1);
        indexCheck(siRange, 1);
        return copy(F1g2(desc(data, dmsbhigh, 2), desc(data, dmsbhigh, 1), desc(sb, smsb, 1),
                         desc(si, nsi, 1)),
                    SC_Size);
    }
    // Two and three select bits end the recursion in the fixed-size multiplexers. Those address
    // their arrays without bounds, so the data and si are first brought up to the size they
    // expect: 4 or 8 data schedules and one si schedule per select bit.
    if (smsb == 2 || smsb == 3) {
        char bd[8 * SC_Size], bs[3 * SC_Size], bi[3 * SC_Size];
        int nd = smsb == 2 ? 4 : 8;
        const char* d = padded(data, dmsbhigh, nd, bd);
        const char* s = padded(sb, smsb, smsb, bs);
        const char* i = padded(si, nsi, smsb, bi);
        return copy(smsb == 2 ? F1gt(d, s, i) : F1hq(d, s, i), SC_Size);
    }
    indexCheck(sbRange, smsb);
    sliceCheck(dataRange, dmsblow, 1, Tarn::downto);
    sliceCheck(sbRange, smsb - 1, 1, Tarn::downto);
    sliceCheck(siRange, smsb - 1, 1, Tarn::downto);
    // Each level drops the leading select bit, so smsb falls by one until it reaches 3; 5 select
    // bits end in four F1hq calls. The si range is cut to what si really holds, and desc() or
    // padded() fills the rest with zeros.
    TarnConstraints dr(dmsblow, 1, Tarn::downto), sr(smsb - 1, 1, Tarn::downto),
        ir(nsi - 1 < smsb - 1 ? nsi - 1 : smsb - 1, 1, Tarn::downto);
    const char* sbTail = sb + SC_Size;
    const char* siTail = nsi > 0 ? si + SC_Size : si;
    // The indexes dmsblow .. 1 lie at the far end of the descending array: with 16 elements they
    // are 8 .. 1 and start at byte 8 * SC_Size. The other half starts at data itself.
    char* r1 = F1ir(data + static_cast<long long>(dmsbhigh - dmsblow) * SC_Size, &dr, sbTail, &sr,
                    siTail, &ir);
    char* a1 = F14y(desc(sb, smsb, smsb), r1);
    indexCheck(siRange, smsb);
    char* n = F144(desc(si, nsi, smsb));
    sliceCheck(dataRange, dmsbhigh, dmsblow + 1, Tarn::downto);
    sliceCheck(sbRange, smsb - 1, 1, Tarn::downto);
    sliceCheck(siRange, smsb - 1, 1, Tarn::downto);
    TarnConstraints hr(dmsbhigh, dmsblow + 1, Tarn::downto);
    char* r2 = F1ir(data, &hr, sbTail, &sr, siTail, &ir);
    char* a2 = F14y(n, r2);
    return copy(F15m(a1, a2), SC_Size);
}

// Brings the data to exactly 2 ** n elements for n select bits before handing it to F1ir, which
// halves the array once per select bit and relies on that size.
char* Ieee_vital_primitives::F1kB(const char* data, const TarnConstraints* dataRange,
                                  const char* sb, const TarnConstraints* sbRange, const char* si,
                                  const TarnConstraints* siRange) {
    static Tarn__s4 msbL("msb", TarnStandardPkg::Integer, nullptr, true);
    static Tarn__s4 ldat("ldat", &SchedArray, nullptr, true);
    int msb = TarnType::Pow(2, sbRange->length());
    std::memcpy(msbL.value, &msb, 4);
    if (sbRange->length() >= kMuxSelectLimit) {
        // 2 ** sb'LENGTH overflowed (reported): the output becomes 'X' now, as the value
        // form gives, instead of recursing over 2 ** n halves.
        char z[SC_Size];
        for (int f : {SC_inp0, SC_inp1, SC_InpX, SC_Glch0, SC_Glch1}) wr64(z + f, now());
        return copy(z, SC_Size);
    }
    // ldat is static and still has the size of the previous call, so it is resized to msb before
    // anything is written into it.
    ldat.resetType(&SchedArray);
    ldat.resetConstr(msb, 1, Tarn::downto);
    ldat.setDefaultValue(nullptr);
    int dlen = dataRange->length();
    int nl = ldat.length();
    // ldat(i) := src, i checked against ldat's range (and, for Data, its alias's).
    auto put = [&](int i, const char* src, bool fromData) {
        TarnBaseArrayType::checkRangeOfIndexOp(msb, 1, Tarn::downto, i);
        if (fromData) TarnBaseArrayType::checkRangeOfIndexOp(dlen, 1, Tarn::downto, i);
        // ldat is stored descending, index nl at byte 0, as F1ir reads it. The test guards the
        // copy separately from the range checks above, so an index outside 1 .. nl writes nothing.
        if (i >= 1 && i <= nl)
            std::memcpy(ldat.value + static_cast<long long>(nl - i) * SC_Size, src, SC_Size);
    };
    // Surplus data is dropped from the high end: with 2 select bits and 6 elements, msb is 4 and
    // only indexes 4 .. 1 are taken.
    for (int i = dlen > msb ? msb : dlen; i >= 1; --i) put(i, desc(data, dlen, i), true);
    // Missing high elements get defschedand: with 2 select bits and 3 data elements, ldat(4) is
    // filled this way. When the lengths match the loop does not run. Together the two loops write
    // each element of ldat.
    if (dlen <= msb)
        for (int i = msb; i >= dlen + 1; --i) put(i, defschedand.value, false);
    TarnConstraints lr(nl, 1, Tarn::downto), sr(sbRange->length(), 1, Tarn::downto),
        ir(siRange->length(), 1, Tarn::downto);
    // ldat.value is passed without a copy. That works because nothing F1ir calls writes to ldat.
    return copy(F1ir(ldat.value, &lr, sb, &sr, si, &ir), SC_Size);
}

// Decoders: Result(k) at position (width - 1 - k); literal of bit j of k is DataB(j)
// for a 1 and "NOT" DataI(j) for a 0.
static char* decode(P* pkg, Tarn__s4& result, TarnArrayType& type, TarnConstraints* rr,
                    int bits, const char* dataB, const char* dataI, const char* enable) {
    // The type has to hold 2 ** bits elements, since the loop below writes that many into
    // result.value. The three callers pair 1, 2 and 3 bits with SchedArray2, SchedArray4 and
    // SchedArray8.
    result.resetType(&type);
    result.setDefaultValue(nullptr);
    int width = 1 << bits;
    for (int k = width - 1; k >= 0; --k) {
        // Output k is enable ANDed with one literal per select bit, from the highest bit down. For
        // 2 bits and k = 2 (binary 10) that is enable AND DataB(1) AND NOT DataI(0), stored at
        // position 4 - 1 - 2 = 1. enable itself is not changed, as F14y returns new memory.
        const char* acc = enable;
        for (int j = bits - 1; j >= 0; --j) {
            const char* b = dataB + static_cast<long long>(bits - 1 - j) * P::SC_Size;
            const char* i = dataI + static_cast<long long>(bits - 1 - j) * P::SC_Size;
            const char* x = (k >> j) & 1 ? b : pkg->F144(i);
            acc = pkg->F14y(acc, x);
        }
        std::memcpy(result.value + static_cast<long long>(width - 1 - k) * P::SC_Size, acc,
                    P::SC_Size);
    }
    // The caller learns the bounds of the result through rr, for example 3 downto 0 for 2 bits.
    rr->setConstraints(width - 1, 0, Tarn::downto);
    return copy(result.value, width * P::SC_Size);
}

char* Ieee_vital_primitives::F1n2(TarnConstraints* resultRange, const char* dataB,
                                  const char* dataI, const char* enable) {
    static Tarn__s4 result("result", &SchedArray2, nullptr, true);
    return decode(this, result, SchedArray2, resultRange, 1, dataB, dataI, enable);
}

char* Ieee_vital_primitives::F1nx(TarnConstraints* resultRange, const char* dataB,
                                  const char* dataI, const char* enable) {
    static Tarn__s4 result("result", &SchedArray4, nullptr, true);
    return decode(this, result, SchedArray4, resultRange, 2, dataB, dataI, enable);
}

char* Ieee_vital_primitives::F1pN(TarnConstraints* resultRange, const char* dataB,
                                  const char* dataI, const char* enable) {
    static Tarn__s4 result("result", &SchedArray8, nullptr, true);
    return decode(this, result, SchedArray8, resultRange, 3, dataB, dataI, enable);
}

// DataB and DataI seen as (dmsb DOWNTO 0): index j at position dmsb - j.
char* Ieee_vital_primitives::F1sU(TarnConstraints* resultRange, const char* dataB,
                                  const TarnConstraints* dataBRange, const char* dataI,
                                  const TarnConstraints* dataIRange, const char* enable) {
    int n = dataBRange->length();
    int dmsb = n - 1;  // local of this activation
    char bi[3 * SC_Size];
    // The fixed-size decoders read one dataI schedule per select bit, so a shorter dataI is padded
    // with zeros up to n, at most 3, which is also the size of bi. For n above 3 the last branch
    // reads dataI itself and di is not used.
    const char* di = padded(dataI, dataIRange->length(), n < 3 ? (n > 0 ? n : 0) : 3, bi);
    char* r;
    TarnConstraints rr;
    // Without select bits the result is the two-element default with range 1 downto 0; enable is
    // not looked at.
    if (n <= 0) {
        resultRange->setConstraints(1, 0, Tarn::downto);
        return copy(defschedarray2.value, 2 * SC_Size);
    }
    if (n == 1) {
        TarnBaseArrayType::checkRangeOfIndexOp(dmsb, 0, Tarn::downto, 0);
        TarnBaseArrayType::checkRangeOfIndexOp(dmsb, 0, Tarn::downto, 0);
        r = F1n2(&rr, dataB, di, enable);
    } else if (n == 2) {
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, 1, 0, Tarn::downto);
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, 1, 0, Tarn::downto);
        r = F1nx(&rr, dataB, di, enable);
    } else if (n == 3) {
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, 2, 0, Tarn::downto);
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, 2, 0, Tarn::downto);
        r = F1pN(&rr, dataB, di, enable);
    } else {
        // Four or more bits: the top bit is folded into enable and the remaining bits are decoded
        // twice, once for each value of that bit.
        int ni = dataIRange->length();
        auto iEl = [&](int pos) { return pos < ni ? dataI + static_cast<long long>(pos) * SC_Size
                                                  : kZeroSched; };
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, dmsb - 1, 0, Tarn::downto);
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, dmsb - 1, 0, Tarn::downto);
        // Both ranges leave out the top bit, which sits at position 0. For n = 4 and ni = 4 they
        // are 2 downto 0; with a shorter dataI, sir covers just the elements left after the first.
        TarnConstraints sbr(dmsb - 1, 0, Tarn::downto), sir(ni - 2 < dmsb - 1 ? ni - 2 : dmsb - 1,
                                                            0, Tarn::downto);
        TarnBaseArrayType::checkRangeOfIndexOp(dmsb, 0, Tarn::downto, dmsb);
        // dataB points at index dmsb, so this enables the outputs whose top bit is 1. e2 below
        // does the same for 0 with the inverted dataI element.
        char* e1 = F14y(enable, dataB);
        TarnConstraints r1r, r2r;
        // With at most one element in dataI there is no tail to point at, so the pointer goes to
        // kZeroSched and is not moved past the array.
        const char* iTail = ni > 1 ? dataI + SC_Size : kZeroSched;
        char* r1 = F1sU(&r1r, dataB + SC_Size, &sbr, iTail, &sir, e1);
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, dmsb - 1, 0, Tarn::downto);
        TarnBaseArrayType::checkRangeOfSliceOp(dmsb, 0, Tarn::downto, dmsb - 1, 0, Tarn::downto);
        TarnBaseArrayType::checkRangeOfIndexOp(dmsb, 0, Tarn::downto, dmsb);
        char* e2 = F14y(enable, F144(iEl(0)));
        char* r2 = F1sU(&r2r, dataB + SC_Size, &sbr, iTail, &sir, e2);
        // The order matters: results descend from the left, so r1, the half with top bit 1, has to
        // come first. For n = 4 that is 8 schedules from r1 followed by 8 from r2.
        r = TarnBaseArrayType::conCat(nullptr, &rr, &SchedArray, 'a', r1, &r1r, 'a', r2, &r2r,
                                      'e');
    }
    // Each branch has filled rr by now, through a fixed-size decoder or conCat, and its length
    // sets how many schedules are copied out.
    resultRange->setConstraints(rr.left, rr.right, rr.dir);
    return copy(r, rr.length() * SC_Size);
}
