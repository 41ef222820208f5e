// VITAL_Primitives: input edges, current output values, per-input output schedules and
// the output delay taken from a combined schedule.
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_primitives/internal.h"

using namespace vital_prim;

namespace {

using P = Ieee_vital_primitives;

// True when index n lies in the range; a bad index is reported.
bool inRange(const TarnConstraints* r, int n) {
    // The check reports a bad index but does not stop the code after it, so the result tells the
    // caller to skip that access. The length test is needed because an empty range has no valid
    // index, whatever its bounds say.
    TarnBaseArrayType::checkRangeOfIndexOp(r->left, r->right, r->dir, n);
    return r->length() > 0 && n >= r->low() && n <= r->high();
}
// Element n of an array seen as 1 TO len (n = 1 .. len).
bool inAsc(int len, int n) {
    // Elements count from 1 whatever the real bounds are, so the caller matches arrays by position
    // and reads element n at n - 1. With len 3, n = 4 is reported and gives false.
    TarnBaseArrayType::checkRangeOfIndexOp(1, len, Tarn::to, n);
    return n >= 1 && n <= len;
}
// Element n of an array seen as len DOWNTO 1.
bool inDesc(int len, int n) {
    // The caller finds element n at position len - n, so arrays are aligned at their right end:
    // with len 4, n = 4 is position 0 and n = 1 is position 3.
    TarnBaseArrayType::checkRangeOfIndexOp(len, 1, Tarn::downto, n);
    return n >= 1 && n <= len;
}

// One schedule updated from one edge: rise, fall and rX/fX use their own delays, 'x'
// the third one. Edges that are levels change nothing.
void pathStep(char* s, char iedg, long long dRise, long long dFall, long long dAny) {
    // The fields written here are absolute times, not delays. A level that this edge does not lead
    // to is moved out to kTimeHigh, which replaces whatever time an earlier edge had left there.
    switch (iedg) {
        case P::E_Rise:
        case P::E_R: {
            // One time serves three fields: at 10 ns with a dRise of 2 ns, SC_inp1, SC_Glch1 and
            // SC_InpX all become 12 ns. SC_Glch0 is left alone and keeps the time of the last full
            // fall, which FWY reads when the output stays at 1.
            long long t = later(now(), dRise);
            wr64(s + P::SC_inp0, kTimeHigh);
            wr64(s + P::SC_inp1, t);
            wr64(s + P::SC_Glch1, t);
            wr64(s + P::SC_InpX, t);
            break;
        }
        case P::E_Fall:
        case P::E_F: {
            long long t = later(now(), dFall);
            wr64(s + P::SC_inp1, kTimeHigh);
            wr64(s + P::SC_inp0, t);
            wr64(s + P::SC_Glch0, t);
            wr64(s + P::SC_InpX, t);
            break;
        }
        // This edge settles at neither 0 nor 1, so both levels go to kTimeHigh and SC_InpX alone
        // gets a real time. The two glitch fields keep their earlier values, as they do for E_f
        // and E_x.
        case P::E_r:
            wr64(s + P::SC_inp1, kTimeHigh);
            wr64(s + P::SC_inp0, kTimeHigh);
            wr64(s + P::SC_InpX, later(now(), dRise));
            break;
        case P::E_f:
            wr64(s + P::SC_inp0, kTimeHigh);
            wr64(s + P::SC_inp1, kTimeHigh);
            wr64(s + P::SC_InpX, later(now(), dFall));
            break;
        case P::E_x:
            wr64(s + P::SC_inp1, kTimeHigh);
            wr64(s + P::SC_inp0, kTimeHigh);
            wr64(s + P::SC_InpX, later(now(), dAny));
            break;
        default:
            break;
    }
}

// This list must match the cases of pathStep. An edge added there but not here would be dropped by
// pathArray before it reached the switch.
bool readsDelay(char iedg) {
    return iedg == P::E_Rise || iedg == P::E_R || iedg == P::E_Fall || iedg == P::E_F ||
           iedg == P::E_r || iedg == P::E_f || iedg == P::E_x;
}

// BufPath / InvPath on a schedule array.
void pathArray(P* pkg, char* schd, const TarnConstraints* sr, const char* iedg,
               const TarnConstraints* er, const char* tpd, const TarnConstraints* tr,
               bool invert) {
    int n = sr->length();
    // The schedule is walked by position k and index i together, while edges and delays are looked
    // up by index i, so the ranges may run in opposite directions. For a schedule 3 downto 0 and
    // edges 0 to 3, k = 0 goes with i = 3 and reads iedg[3].
    for (int k = 0, i = sr->left; k < n; ++k, i += sr->dir) {
        if (!inRange(er, i)) continue;
        char e = iedg[er->pos(i)];
        // Levels leave before the delay index is checked, so a missing delay is reported just for
        // an edge that would use it.
        if (!readsDelay(e)) continue;
        bool ok = inRange(tr, i);
        // E_x needs both delays of the element and so checks the index twice. The call stands
        // before "&& ok" so that it still runs, and reports again, when the first check failed.
        if (e == P::E_x) ok = inRange(tr, i) && ok;
        if (!ok) continue;
        // An element is 16 bytes, tr01 in the first 8 and tr10 in the last 8.
        const char* d = tpd + at(tr, i, 16);
        long long tr01 = rd64(d), tr10 = rd64(d + 8);
        char* s = schd + static_cast<long long>(k) * P::SC_Size;
        // For an inverting path a rising input makes the output fall, so the two delays change
        // places. The schedule fields still follow the input edge: E_Rise fills SC_inp1, here with
        // the tr10 delay.
        if (invert)
            pathStep(s, e, tr10, tr01, pkg->FjF(tr10, tr01));
        else
            pathStep(s, e, tr01, tr10, pkg->FjF(tr10, tr01));
    }
}

// Output delay and glitch delay from tim and glch (rule shared by every form).
void delays(long long tim, long long glch, long long& newDelay, long long& glchDelay) {
    newDelay = diff(tim, now());
    // A negative glch marks "no glitch" and must pass through unchanged. Taken relative to a
    // current time of 5 ns, the marker of -1 ns would turn into -6 ns.
    glchDelay = glch < 0 ? glch : diff(glch, now());
}

// Times are counted in femtoseconds, so 1 ns is 1000000. What matters is the sign, which delays()
// tests.
constexpr long long kMinus1ns = -1000000;

}  // namespace

int Ieee_vital_primitives::FFL(char s) { return cvt_to_ux01z.value[ul(s)]; }

int Ieee_vital_primitives::FFW(Tarn__s1* s, int, int offset) {
    int cur = ul(s->value[offset]);
    // The edge table has nine columns per old value. For '0' (index 2) changing to '1' (index 3)
    // the entry is 2 * 9 + 3 = 21. Without an event the current value alone selects a level code.
    if (s->__f2()) return logictoedge.value[ul(s->__f3()[offset]) * 9 + cur];
    return logictolevel.value[cur];
}

void Ieee_vital_primitives::FGh(Tarn__s7* process, Tarn__s1* s, int, int offset,
                                const TarnConstraints* sRange, char* lastS,
                                const TarnConstraints* lastSRange, char* edge,
                                const TarnConstraints* edgeRange) {
    int ns = sRange->length(), nl = lastSRange->length(), ne = edgeRange->length();
    // Unequal lengths are reported once here, but the loop still runs over the length of s and
    // skips the elements that lastS or edge lacks.
    if (ns != nl || ns != ne) {
        static const Lit routine("GetEdge"), info("s, LastS, Edge");
        FpZ(process, routine.text, &routine.range, ErrVctLng, info.text, &info.range);
    }
    const char* sv = s->value + offset;
    for (int n = 1; n <= ns; ++n) {
        // The three results are stored before they are combined, so a bad index in one array does
        // not hide the report for another.
        bool e = inAsc(ne, n), l = inAsc(nl, n), c = inAsc(ns, n);
        if (e && l && c) edge[n - 1] = logictoedge.value[ul(lastS[n - 1]) * 9 + ul(sv[n - 1])];
        l = inAsc(nl, n);
        c = inAsc(ns, n);
        // The old value is replaced after the edge has been taken from it; the other way round the
        // value would be compared with itself and no change would be seen. It is also saved where
        // edge is too short to hold a result.
        if (l && c) lastS[n - 1] = sv[n - 1];
    }
}

int Ieee_vital_primitives::FHn(char value) { return logictolevel.value[ul(value)]; }

int Ieee_vital_primitives::FHy(const char* gd) {
    // The scheduled time is tested first and wins over the glitch time. With a glitch time of 3 ns
    // and a scheduled time of 5 ns, the result is the current value at 2 ns, 'X' at 4 ns and the
    // scheduled value from 5 ns on.
    if (now() >= rd64(gd + GL_SchedTime)) return gd[GL_SchedValue];
    if (now() >= rd64(gd + GL_GlitchTime)) return kX;
    return gd[GL_CurrentValue];
}

char* Ieee_vital_primitives::FHW(TarnConstraints* resultRange, const char* glitchData,
                                 const TarnConstraints* glitchRange) {
    // This buffer is shared by all calls and takes the bounds of glitchRange anew in each one, so
    // its content lasts only until the next call.
    static Tarn__s4 result("result", &IeeeStd_logic_1164->std_logic_vector, nullptr, true);
    result.resetType(&IeeeStd_logic_1164->std_logic_vector);
    result.resetConstr(glitchRange->left, glitchRange->right, glitchRange->dir);
    int n = glitchRange->length();
    if (n > 0) std::memset(result.value, kU, static_cast<std::size_t>(n));
    for (int k = 0, i = glitchRange->left; k < n; ++k, i += glitchRange->dir)
        if (inRange(result.range(), i))
            result.value[k] = static_cast<char>(FHy(glitchData + static_cast<long long>(k) * GL_Size));
    // The caller gets its own copy in transient memory because the static buffer is overwritten by
    // the next call. An empty range gives a copy of length 0 with the same bounds.
    char* copy = TarnMemPool::getTransientMemory(n);
    if (n > 0) std::memcpy(copy, result.value, static_cast<std::size_t>(n));
    resultRange->setConstraints(glitchRange->left, glitchRange->right, glitchRange->dir);
    return copy;
}

int Ieee_vital_primitives::FIH(char a, char b) {
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    // Both values are compared after G66, so different bytes that it maps to one value count as
    // equal. The multiplexers use this for an unknown select: the output stays known if the
    // candidates agree.
    if (sl->G66(a) == sl->G66(b)) return sl->G66(a);
    return kX;
}

void Ieee_vital_primitives::FJ5(Tarn__s7*, char* schd, char iedg, const char* tpd) {
    long long tr01 = rd64(tpd), tr10 = rd64(tpd + 8);
    pathStep(schd, iedg, tr01, tr10, FjF(tr10, tr01));
}

void Ieee_vital_primitives::FKG(Tarn__s7*, char* schd, const TarnConstraints* schdRange,
                                const char* iedg, const TarnConstraints* iedgRange,
                                const char* tpd, const TarnConstraints* tpdRange) {
    pathArray(this, schd, schdRange, iedg, iedgRange, tpd, tpdRange, false);
}

void Ieee_vital_primitives::FMP(Tarn__s7*, char* schd, char iedg, const char* tpd) {
    long long tr01 = rd64(tpd), tr10 = rd64(tpd + 8);
    // The delays are swapped as in the inverting array form; the combined delay for E_x is the
    // same as in FJ5.
    pathStep(schd, iedg, tr10, tr01, FjF(tr10, tr01));
}

void Ieee_vital_primitives::FPn(Tarn__s7*, char* schd, const TarnConstraints* schdRange,
                                const char* iedg, const TarnConstraints* iedgRange,
                                const char* tpd, const TarnConstraints* tpdRange) {
    pathArray(this, schd, schdRange, iedg, iedgRange, tpd, tpdRange, true);
}

// VitalDelayType01Z elements: tr01 0, tr10 1, tr0z 2, trz1 3, tr1z 4, trz0 5.
void Ieee_vital_primitives::FRy(Tarn__s7*, char* schd1, char* schd0, char iedg,
                                const char* tpd) {
    long long any = FjF(rd64(tpd + 8), rd64(tpd));
    // Offsets are the element number times 8. A rising enable takes trz1 (3 * 8 = 24) or trz0 (40)
    // and starts driving; a falling one takes tr1z (32) or tr0z (16) and releases the output. An
    // E_x edge uses the combination of tr10 and tr01 instead.
    pathStep(schd1, iedg, rd64(tpd + 24), rd64(tpd + 32), any);
    pathStep(schd0, iedg, rd64(tpd + 40), rd64(tpd + 16), any);
}

void Ieee_vital_primitives::FUe(Tarn__s7*, char* schd1, char* schd0, char iedg,
                                const char* tpd) {
    long long any = FjF(rd64(tpd + 8), rd64(tpd));
    // Here a rising enable releases the output, so each schedule has the two delays of FRy in
    // exchanged places.
    pathStep(schd1, iedg, rd64(tpd + 32), rd64(tpd + 24), any);
    pathStep(schd0, iedg, rd64(tpd + 16), rd64(tpd + 40), any);
}

void Ieee_vital_primitives::FWY(Tarn__s7*, long long& newDelay, long long& glchDelay,
                                char newValue, char curValue, const char* newSched) {
    static Tarn__s4 tim("tim", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 glch("glch", TarnStandardPkg::Time, nullptr, true);
    long long t = -kTimeHigh, g = -kTimeHigh;
    switch (IeeeStd_logic_1164->G66(newValue)) {
        // The glitch time comes from the opposite direction: for a new 0 it is SC_Glch1, the time
        // the last rise was due, since that rise is the pulse that would disturb a steady 0.
        case k0: t = rd64(newSched + SC_inp0); g = rd64(newSched + SC_Glch1); break;
        case k1: t = rd64(newSched + SC_inp1); g = rd64(newSched + SC_Glch0); break;
        default: t = rd64(newSched + SC_InpX); g = kMinus1ns; break;
    }
    // A glitch time is kept just when the output is to stay as it is. The bytes are compared as
    // they stand, so 'H' against '1' counts as a change although both are high.
    if (curValue != newValue) g = kMinus1ns;
    wr64(tim.value, t);
    wr64(glch.value, g);
    delays(t, g, newDelay, glchDelay);
}

void Ieee_vital_primitives::FXZ(Tarn__s7*, char* newDelay, const TarnConstraints* newDelayRange,
                                char* glchDelay, const TarnConstraints* glchDelayRange,
                                const char* newValue, const TarnConstraints* newValueRange,
                                const char* curValue, const TarnConstraints* curValueRange,
                                const char* newSched, const TarnConstraints* newSchedRange) {
    static Tarn__s4 tim("tim", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 glch("glch", TarnStandardPkg::Time, nullptr, true);
    // Both values live outside the loop, so an element whose newValue or newSched index is bad
    // goes on with the times of the element before it, or with these start values if it is the
    // first.
    long long t = -kTimeHigh, g = -kTimeHigh;
    int nd = newDelayRange->length(), gdl = glchDelayRange->length();
    int nv = newValueRange->length(), cv = curValueRange->length(), ns = newSchedRange->length();
    for (int n = nd; n >= 1; --n) {
        if (inDesc(nv, n)) {
            char v = newValue[nv - n];
            const char* s = newSched + static_cast<long long>(ns - n) * SC_Size;
            switch (IeeeStd_logic_1164->G66(v)) {
                case k0:
                    if (inDesc(ns, n)) t = rd64(s + SC_inp0);
                    if (inDesc(ns, n)) g = rd64(s + SC_Glch1);
                    break;
                case k1:
                    if (inDesc(ns, n)) t = rd64(s + SC_inp1);
                    if (inDesc(ns, n)) g = rd64(s + SC_Glch0);
                    break;
                default:
                    if (inDesc(ns, n)) t = rd64(s + SC_InpX);
                    g = kMinus1ns;
                    break;
            }
        }
        bool c = inDesc(cv, n), v = inDesc(nv, n);
        // Both index checks must pass before the bytes are compared; otherwise the glitch time
        // picked above stands.
        if (c && v && curValue[cv - n] != newValue[nv - n]) g = kMinus1ns;
        long long d, gd;
        delays(t, g, d, gd);
        if (inDesc(nd, n)) wr64(newDelay + 8LL * (nd - n), d);
        if (inDesc(gdl, n)) wr64(glchDelay + 8LL * (gdl - n), gd);
    }
    wr64(tim.value, t);
    wr64(glch.value, g);
}

void Ieee_vital_primitives::F100(Tarn__s7*, long long& newDelay, long long& glchDelay,
                                 char newValue, char curValue, const char* in, const char* e1,
                                 const char* e0) {
    static Tarn__s4 tim("tim", TarnStandardPkg::Time, nullptr, true);
    static Tarn__s4 glch("glch", TarnStandardPkg::Time, nullptr, true);
    Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
    TarnArrayType v2("v2", "", &sl->std_logic_vector, 0, 1, Tarn::to);
    TarnConstraints r;
    // The pair holds the current value first and the new value second, the order used in kChoices.
    char* pair = TarnBaseArrayType::conCat(nullptr, &r, &sl->std_logic_vector, 'c',
                                           sl->G5v(curValue), 'c', sl->G5v(newValue), 'e');
    auto f = [](const char* s, int off) { return rd64(s + off); };
    // In the cases that do not set g it stays 0. That is an absolute time and not negative, so
    // delays() takes it relative to now instead of passing it on as a marker.
    long long t, g = 0;
    // Choices in order, as (current, new) X01Z codes.
    static const char kChoices[15][2] = {{k0, k0}, {k0, k1}, {k0, kZ}, {k0, kX}, {k1, k0},
                                         {k1, k1}, {k1, kZ}, {k1, kX}, {kZ, k0}, {kZ, k1},
                                         {kZ, kX}, {kZ, kZ}, {kX, k0}, {kX, k1}, {kX, kZ}};
    // TARNMEMCMP is true on a match, unlike memcmp, so the search stops at the first equal pair.
    // No match leaves c at 15, which is the default case.
    int c = 0;
    while (c < 15 && !TARNMEMCMP(pair, kChoices[c], 2)) ++c;
    switch (c) {
        case 0:
            // In the enable schedules e1 and e0, SC_inp1 is the time driving starts and SC_inp0
            // the time it ends, so driving a 0 combines the data's SC_inp0 with e0's SC_inp1.
            t = Fkb(f(in, SC_inp0), f(e0, SC_inp1));
            g = Fkt(f(in, SC_Glch1), f(e0, SC_Glch0));
            break;
        case 1: t = Fkb(f(in, SC_inp1), f(e1, SC_inp1)); g = f(e1, SC_Glch0); break;
        // Going to 'Z' depends on the enable alone, so the data schedule supplies just the glitch
        // time.
        case 2: t = f(e0, SC_inp0); g = f(in, SC_Glch1); break;
        case 3: t = Fkb(f(in, SC_InpX), f(e1, SC_InpX)); break;
        case 4: t = Fkb(f(in, SC_inp0), f(e0, SC_inp1)); g = f(e0, SC_Glch0); break;
        case 5:
            t = Fkb(f(in, SC_inp1), f(e1, SC_inp1));
            g = Fkt(f(in, SC_Glch0), f(e1, SC_Glch0));
            break;
        case 6: t = f(e1, SC_inp0); g = f(in, SC_Glch0); break;
        case 7: t = Fkb(f(in, SC_InpX), f(e0, SC_InpX)); break;
        case 8:
            t = Fkb(f(in, SC_inp0), f(e0, SC_inp1));
            // Leaving 'Z' for 0 gets a glitch time only while the data's last fall is still ahead
            // of now.
            if (f(in, SC_Glch0) > now()) g = Fkb(f(in, SC_Glch1), f(e1, SC_inp1));
            break;
        case 9:
            t = Fkb(f(in, SC_inp1), f(e1, SC_inp1));
            if (f(in, SC_Glch1) > now()) g = Fkb(f(in, SC_Glch0), f(e0, SC_inp1));
            break;
        case 10: t = Fkb(f(in, SC_InpX), f(e1, SC_InpX)); break;
        case 11: t = Fkb(f(e1, SC_InpX), f(e0, SC_InpX)); break;
        case 12: t = Fkb(f(in, SC_inp0), f(e0, SC_inp1)); break;
        case 13: t = Fkb(f(in, SC_inp1), f(e1, SC_inp1)); break;
        case 14: t = Fkb(f(e1, SC_InpX), f(e0, SC_InpX)); break;
        // Of the sixteen pairs of 'X', 0, 1 and 'Z', the one absent from kChoices is 'X' to 'X',
        // which ends here.
        default: t = Fkb(f(in, SC_InpX), f(e1, SC_InpX)); break;
    }
    wr64(tim.value, t);
    wr64(glch.value, g);
    delays(t, g, newDelay, glchDelay);
}
