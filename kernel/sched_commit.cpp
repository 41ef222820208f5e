// Driver commits: an assignment's values onto each element's delta slot or waveform, and
// the inertial rejection of the transactions before them.
#include "kernel/kernel_impl.h"

using tarn::g;

namespace tarn {
namespace {

inline bool sameBytes(const char* a, const char* b, int n) {
    return n == 1 ? *a == *b : std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
}

inline void copyBytes(char* d, const char* s, int n) {
    if (n == 1)
        *d = *s;
    else
        std::memcpy(d, s, static_cast<std::size_t>(n));
}

}  // namespace
}  // namespace tarn

namespace {

using tarn::DrvElem;
using tarn::QNode;

[[gnu::always_inline]] inline void cancelFrom(QNode* n) {
    for (; n; n = n->wnext) tarn::dropNode(n);
}

// The delta value of e is set: e takes part in the next delta's transactions.
[[gnu::always_inline]] inline void queueDelta(DrvElem* e) {
    e->pending = true;
    if (!e->inFifo) {
        e->inFifo = true;
        g.deltaFifo.push_back(e);
    }
}

// Puts the filled node q after prev in e's waveform (first when prev is null) and on the
// time wheel.
[[gnu::always_inline]] inline void linkTimed(DrvElem* e, QNode* prev, QNode* q) {
    ++g.live;
    if (prev)
        prev->wnext = q;
    else
        e->wave = q;
    g.wheel.insert(q);
}

[[gnu::always_inline]] inline void schedDelta(DrvElem* e, const char* src, int es) {
    if (e->wave) {
        cancelFrom(e->wave);
        e->wave = nullptr;
    }
    if (tarn::sameBytes(src, e->cur, es) && (g.deposits == 0 || !e->el->deposited)) {
        e->pending = false;  // no change: nothing to apply
        return;
    }
    if (es == 1)
        *e->dval = *src;
    else
        std::memcpy(e->dval, src, es);
    queueDelta(e);
}

// The first of e's transactions at t or later (null: none); prev: the one before it.
[[gnu::always_inline]] inline QNode* waveAt(DrvElem* e, long long t, QNode*& prev) {
    prev = nullptr;
    QNode* n = e->wave;
    while (n && n->time < t) {
        prev = n;
        n = n->wnext;
    }
    return n;
}

// Cancels n and the transactions after it; prev is the one before n, or null.
[[gnu::always_inline]] inline void cutWave(DrvElem* e, QNode* prev, QNode* n) {
    cancelFrom(n);
    if (prev)
        prev->wnext = nullptr;
    else
        e->wave = nullptr;
}

// Cancels e's transactions at t and later; returns the last one kept, or null.
[[gnu::always_inline]] inline QNode* cutWaveAt(DrvElem* e, long long t) {
    QNode* prev;
    if (QNode* n = waveAt(e, t, prev)) cutWave(e, prev, n);
    return prev;
}

// True when a transaction is left before the new one (the pending delta one, or a timed
// one before t): something an inertial limit may reject.
[[gnu::always_inline]] inline bool schedTimed(DrvElem* e, const char* src, int es, long long t) {
    QNode* prev = cutWaveAt(e, t);
    if (!e->wave && !e->pending && tarn::sameBytes(src, e->cur, es) &&
        (g.deposits == 0 || !e->el->deposited))
        return false;
    const bool before = prev || e->pending;
    QNode* q = tarn::allocNodeFast(es);
    q->time = t;
    q->owner = e;
    q->force = nullptr;
    q->wnext = nullptr;
    tarn::copyBytes(q->val, src, es);
    linkTimed(e, prev, q);
    return before;
}

// Elements of one byte, every one registered: the driving value is small[0] and the
// delta value small[1] of each element.
[[gnu::always_inline]] inline void schedDeltaBytes(DrvElem* e, DrvElem* end, const char* src) {
    const bool deposits = g.deposits != 0;
    for (; e != end; ++e, ++src) {
        const char v = *src;
        if (e->wave) [[unlikely]] {
            cancelFrom(e->wave);
            e->wave = nullptr;
        }
        if (v == e->small[0] && (!deposits || !e->el->deposited)) {
            e->pending = false;  // no change: nothing to apply
            continue;
        }
        e->small[1] = v;
        queueDelta(e);
    }
}

// One-byte elements, the usual std_logic case: no call on the way, so that an assignment
// costs no stack frame (the queues grow and new time points are made out of line).
[[gnu::always_inline]] inline void schedDelta1(DrvElem* e, char v) {
    if (e->wave) [[unlikely]] {
        cancelFrom(e->wave);
        e->wave = nullptr;
    }
    if (v == e->small[0] && (g.deposits == 0 || !e->el->deposited)) {
        e->pending = false;  // no change: nothing to apply
        return;
    }
    e->small[1] = v;
    queueDelta(e);
}

// As schedTimed, with a node at hand in the first free list. before: whether a
// transaction is left before the new one (the pending delta one, or a timed one before
// t), set ahead of the wheel's insertion so that it stays a tail call.
[[gnu::always_inline]] inline void schedTimed1(DrvElem* e, char v, long long t, bool& before) {
    QNode* prev = nullptr;
    if (e->wave) [[unlikely]] {
        QNode* n = waveAt(e, t, prev);
        if (n && n->time == t &&
            (prev || e->pending || v != e->small[0] || (g.deposits != 0 && e->el->deposited))) {
            // A transaction already queued at t (a path delay given again): it takes the
            // new value and the place of a new node, the later ones go.
            if (n->wnext) [[unlikely]] {
                cancelFrom(n->wnext);
                n->wnext = nullptr;
            }
            before = prev || e->pending;
            n->val[0] = v;
            g.wheel.requeue(n);
            return;
        }
        if (n) cutWave(e, prev, n);
    }
    if (!e->wave && !e->pending && v == e->small[0] && (g.deposits == 0 || !e->el->deposited)) {
        before = false;
        return;
    }
    before = prev || e->pending;
    QNode* q = g.freeNodes[0];
    g.freeNodes[0] = q->qnext;
    q->time = t;
    q->owner = e;
    q->force = nullptr;
    q->wnext = nullptr;
    q->val[0] = v;
    linkTimed(e, prev, q);
}

[[gnu::noinline]] void schedDeltaAny(DrvElem* e, const char* src, int es) { schedDelta(e, src, es); }

[[gnu::noinline]] void schedTimedAny(DrvElem* e, const char* src, int es, long long t, bool& before) {
    before = schedTimed(e, src, es, t);
}

}  // namespace

namespace tarn {
namespace {

// Reports positions or delays outside the driver and clamps them; false: nothing left.
[[gnu::noinline, gnu::cold]] bool badCommit(Tarn__s2* drv, int& pos, int& count, long long& delay) {
    DriverImpl* d = drv->impl();
    int n = d->count;
    std::string path = drv->signal() ? Sim::signalPath(drv->signal()) : std::string("?");
    if (pos < 0 || count < 0 || pos > n - count) {
        std::string msg = "Assignment to elements " + std::to_string(pos) + " to " +
                          std::to_string(pos + count - 1) + " of " + path + " outside 0 to " +
                          std::to_string(n - 1);
        globalKernel->error(msg.c_str(), "", "", "");
        if (pos < 0) {
            count += pos;
            pos = 0;
        }
        if (count > n - pos) count = n - pos;
        if (count <= 0) return false;
    }
    if (delay < 0) {
        globalKernel->error("Negative delay in an assignment to", path.c_str(), "", "");
        delay = 0;
    }
    if (delay > TarnStandardPkg::MaxLongLong - g.now) {
        std::string at = formatTime(g.now);
        std::string d = formatTime(delay);
        globalKernel->error("Delay", d.c_str(), ("at " + at + " goes beyond TIME'HIGH in an assignment to").c_str(),
                            path.c_str());
        return false;
    }
    return true;
}

// before: whether a transaction is left before a new one of some element (a delta
// assignment rejects nothing).
[[gnu::noinline]] void commit(Tarn__s2* drv, int pos, int count, long long delay, bool& before) {
    DriverImpl* d = drv->impl();
    before = false;
    if (pos < 0 || count < 0 || pos > d->count - count || delay < 0 ||
        delay > TarnStandardPkg::MaxLongLong - g.now) {
        if (!badCommit(drv, pos, count, delay)) {
            d->lastCount = 0;
            return;
        }
    }
    long long t = g.now + delay;
    d->lastPos = pos;
    d->lastCount = count;
    d->lastTime = t;
    int es = d->esize;
    const char* src = drv->value;
    DrvElem* e = d->elems + pos;
    DrvElem* end = e + count;
    if (delay == 0 && es == 1) {
        // std_logic vectors: one byte per element.
        if (d->registeredCount == d->count) {
            schedDeltaBytes(e, end, src);
            return;
        }
        for (; e != end; ++e, ++src) {
            if (!e->registered) registerDriverElem(d, static_cast<int>(e - d->elems));
            schedDelta(e, src, 1);
        }
    } else if (delay == 0) {
        for (; e != end; ++e, src += es) {
            if (!e->registered) registerDriverElem(d, static_cast<int>(e - d->elems));
            schedDelta(e, src, es);
        }
    } else if (es == 1) {
        bool any = false;
        for (; e != end; ++e, ++src) {
            if (!e->registered) registerDriverElem(d, static_cast<int>(e - d->elems));
            any |= schedTimed(e, src, 1, t);
        }
        before = any;
    } else {
        bool any = false;
        for (; e != end; ++e, src += es) {
            if (!e->registered) registerDriverElem(d, static_cast<int>(e - d->elems));
            any |= schedTimed(e, src, es, t);
        }
        before = any;
    }
}

}  // namespace
}  // namespace tarn

namespace {
[[gnu::noinline]] void commitWholeSlow(Tarn__s2* drv, bool& rejectable) {
    tarn::commit(drv, 0, drv->impl()->count, 0, rejectable);
}

// Whole value after a delta; a registered scalar takes the short way. A delta assignment
// leaves nothing for a reject step.
[[gnu::always_inline]] inline void commitWhole(Tarn__s2* drv, bool& rejectable) {
    tarn::DriverImpl* d = drv->impl();
    if (d->byteScalar) [[likely]] {
        rejectable = false;
        schedDelta1(&d->one, drv->value[0]);
        return;
    }
    if (d->one.registered && d->count == 1) {
        rejectable = false;
        schedDeltaAny(&d->one, drv->value, d->esize);
        return;
    }
    commitWholeSlow(drv, rejectable);
}
}  // namespace

void Tarn__s2::__f25() { commitWhole(this, rejectable_); }

void Tarn__s2::__f26() { commitWhole(this, rejectable_); }

void Tarn__s2::__f24(int pos, int count, long long delay) {
    // One registered element with a valid delay: straight to its waveform.
    tarn::DriverImpl* d = impl_;
    // pos in 0..count-1 and delay in 0..TIME'HIGH-now, each by one unsigned compare.
    if (count == 1 && static_cast<unsigned>(pos) < static_cast<unsigned>(d->count) &&
        static_cast<unsigned long long>(delay) <=
            static_cast<unsigned long long>(TarnStandardPkg::MaxLongLong - g.now)) {
        DrvElem* e = d->elems + pos;
        if (e->registered) {
            if (delay == 0) {
                rejectable_ = false;  // a delta assignment leaves nothing to reject
                if (d->esize == 1) [[likely]]
                    schedDelta1(e, value[0]);
                else
                    schedDeltaAny(e, value, d->esize);
                return;
            }
            const long long t = g.now + delay;
            d->lastPos = pos;
            d->lastCount = 1;
            d->lastTime = t;
            if (d->esize == 1 && g.freeNodes[0]) [[likely]] {
                schedTimed1(e, value[0], t, rejectable_);
                return;
            }
            schedTimedAny(e, value, d->esize, t, rejectable_);
            return;
        }
    }
    tarn::commit(this, pos, count, delay, rejectable_);
}

namespace {
void rejectBefore(Tarn__s2* drv, long long reject);
}  // namespace

void Tarn__s2::rejectInertial(long long reject, long long) {
    tarn::DriverImpl* d = impl_;
    if (d->lastCount <= 0) return;
    if (d->lastCount == 1) {
        // One element with no delta transaction and nothing queued before the new one: no
        // transaction to reject, whatever the limit.
        const DrvElem* e = &d->elems[d->lastPos];
        if (!e->pending && (!e->wave || e->wave->time >= d->lastTime)) return;
    }
    rejectBefore(this, reject);  // a tail call: the common case above needs no frame
}

namespace {
[[gnu::noinline]] void rejectBefore(Tarn__s2* drv, long long reject) {
    tarn::DriverImpl* d = drv->impl();
    const char* value = drv->value;
    long long tnew = d->lastTime;
    if (reject > tnew - g.now) reject = tnew - g.now;
    if (reject <= 0) return;
    // Old transactions at lo or later (up to tnew) are examined; earlier ones stay.
    long long lo = tnew - reject;
    int es = d->esize;
    for (int k = 0; k < d->lastCount; ++k) {
        DrvElem* e = &d->elems[d->lastPos + k];
        // No delta transaction and nothing queued before the new one: nothing to examine.
        if (!e->pending && (!e->wave || e->wave->time >= tnew)) continue;
        const char* nv = value + static_cast<std::size_t>(k) * es;
        // The pending delta transaction is at now, before every timed one.
        bool deltaIn = e->pending && lo <= g.now;
        bool mismatch = deltaIn && !tarn::sameBytes(e->dval, nv, es);
        QNode *first = nullptr, *beforeFirst = nullptr, *lastMis = nullptr, *p = nullptr;
        for (QNode* n = e->wave; n && n->time < tnew; p = n, n = n->wnext) {
            if (n->time < lo) continue;
            if (!first) {
                first = n;
                beforeFirst = p;
            }
            if (!tarn::sameBytes(n->val, nv, es)) lastMis = n;
        }
        // Kept: the run of transactions with the new value right before it; every
        // examined transaction before the last one of another value is deleted.
        if (deltaIn && (mismatch || lastMis)) e->pending = false;
        if (!lastMis) continue;
        QNode* after = lastMis->wnext;
        for (QNode* x = first; x != after; x = x->wnext) tarn::dropNode(x);
        if (beforeFirst)
            beforeFirst->wnext = after;
        else
            e->wave = after;
    }
}
}  // namespace
