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

// The bytes of an element's driving and delta values and of a queued value, by the
// element's size S: 1, the one-byte element (std_logic), whose driving and delta values
// are in the element itself (cur1, dval1); 0, es bytes known at run time.
template <int S>
[[gnu::always_inline]] inline const char* curOf(const DrvElem* e) {
    if constexpr (S == 1) return &e->cur1();
    return e->cur;
}

template <int S>
[[gnu::always_inline]] inline char* dvalOf(DrvElem* e) {
    if constexpr (S == 1) return &e->dval1();
    return e->dval;
}

template <int S>
[[gnu::always_inline]] inline bool sameValue(const char* a, const char* b, int es) {
    if constexpr (S == 1) return *a == *b;
    return tarn::sameBytes(a, b, es);
}

template <int S>
[[gnu::always_inline]] inline void copyValue(char* d, const char* s, int es) {
    if constexpr (S == 1)
        *d = *s;
    else
        tarn::copyBytes(d, s, es);
}

// A commit of src to e commits nothing (see tarn::commitsNothing).
template <int S>
[[gnu::always_inline]] inline bool commitsNothing(const DrvElem* e, const char* src, int es) {
    return tarn::commitsNothing(sameValue<S>(src, curOf<S>(e), es),
                                [e] { return g.deposits != 0 && e->el->deposited; });
}

// The element commit after a delta: src becomes e's delta value, and e's timed
// transactions go.
template <int S>
[[gnu::always_inline]] inline void commitDelta(DrvElem* e, const char* src, int es) {
    // A one-byte value is read once: the stores below, through char pointers, would have
    // it read again.
    [[maybe_unused]] char v;
    if constexpr (S == 1) src = &(v = *src);
    if (e->wave) [[unlikely]] {
        cancelFrom(e->wave);
        e->wave = nullptr;
    }
    if (tarn::kShortcuts && commitsNothing<S>(e, src, es)) {
        e->pending = false;  // no change: nothing to apply
        return;
    }
    copyValue<S>(dvalOf<S>(e), src, es);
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

// The element commit at time t, transport: src is queued at t, e's transactions at t and
// later go. A value equal to the driver's is a transaction too: time advances to it and
// a deposit ends there, though it makes no event. before: whether a transaction is left before the new one (the pending delta
// one, or a timed one before t), something an inertial limit may reject; set ahead of the
// wheel's insertion so that it stays a tail call. NodeAtHand: the first free list holds a
// node (S = 1).
template <int S, bool NodeAtHand = false>
[[gnu::always_inline]] inline void commitTimed(DrvElem* e, const char* src, int es, long long t,
                                               bool& before) {
    [[maybe_unused]] char v;  // as in commitDelta
    if constexpr (S == 1) src = &(v = *src);
    QNode* prev = nullptr;
    if (e->wave) [[unlikely]] {
        QNode* n = waveAt(e, t, prev);
        if (tarn::kShortcuts && n && n->time == t) {
            // A transaction already queued at t (a path delay given again): it takes the
            // new value and the place of a new node, the later ones go.
            if (n->wnext) [[unlikely]] {
                cancelFrom(n->wnext);
                n->wnext = nullptr;
            }
            before = prev || e->pending;
            copyValue<S>(n->val, src, es);
            g.wheel.requeue(n);
            return;
        }
        if (n) cutWave(e, prev, n);
    }
    before = prev || e->pending;
    QNode* q;
    if constexpr (NodeAtHand) {
        q = g.freeNodes[0];
        g.freeNodes[0] = q->qnext;
    } else {
        q = tarn::allocNodeFast(es);
    }
    q->time = t;
    q->owner = e;
    q->force = nullptr;
    q->wnext = nullptr;
    copyValue<S>(q->val, src, es);
    linkTimed(e, prev, q);
}

[[gnu::noinline]] void commitDeltaAny(DrvElem* e, const char* src, int es) {
    commitDelta<0>(e, src, es);
}

[[gnu::noinline]] void commitTimedAny(DrvElem* e, const char* src, int es, long long t, bool& before) {
    commitTimed<0>(e, src, es, t, before);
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

// The element commits of an assignment of count elements from pos, of S bytes each (see
// curOf), with src the staging buffer.
template <int S>
[[gnu::always_inline]] inline void commitElems(DriverImpl* d, int pos, int count, long long delay,
                                               long long t, const char* src, int es, bool& before) {
    DrvElem* e = d->elems + pos;
    DrvElem* const end = e + count;
    const int step = S ? S : es;
    if (delay == 0) {
        if (tarn::kShortcuts && d->registeredCount == d->count) {
            // Every element registered: no check per element.
            for (; e != end; ++e, src += step) commitDelta<S>(e, src, es);
            return;
        }
        for (; e != end; ++e, src += step) {
            if (!e->registered) registerDriverElem(d, static_cast<int>(e - d->elems));
            commitDelta<S>(e, src, es);
        }
        return;
    }
    bool any = false;
    for (; e != end; ++e, src += step) {
        if (!e->registered) registerDriverElem(d, static_cast<int>(e - d->elems));
        bool b;
        commitTimed<S>(e, src, es, t, b);
        any |= b;
    }
    before = any;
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
    const int es = d->esize;
    if (tarn::kShortcuts && es == 1)
        commitElems<1>(d, pos, count, delay, t, drv->value, 1, before);
    else
        commitElems<0>(d, pos, count, delay, t, drv->value, es, before);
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
    if constexpr (tarn::kShortcuts) {
        tarn::DriverImpl* d = drv->impl();
        if (d->byteScalar) [[likely]] {
            rejectable = false;
            commitDelta<1>(&d->one, drv->value, 1);
            return;
        }
        if (d->one.registered && d->count == 1) {
            rejectable = false;
            commitDeltaAny(&d->one, drv->value, d->esize);
            return;
        }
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
    if (tarn::kShortcuts && count == 1 &&
        static_cast<unsigned>(pos) < static_cast<unsigned>(d->count) &&
        static_cast<unsigned long long>(delay) <=
            static_cast<unsigned long long>(TarnStandardPkg::MaxLongLong - g.now)) {
        DrvElem* e = d->elems + pos;
        if (e->registered) {
            if (delay == 0) {
                rejectable_ = false;  // a delta assignment leaves nothing to reject
                if (d->esize == 1) [[likely]]
                    commitDelta<1>(e, value, 1);
                else
                    commitDeltaAny(e, value, d->esize);
                return;
            }
            const long long t = g.now + delay;
            d->lastPos = pos;
            d->lastCount = 1;
            d->lastTime = t;
            if (d->esize == 1 && g.freeNodes[0]) [[likely]] {
                commitTimed<1, true>(e, value, 1, t, rejectable_);
                return;
            }
            commitTimedAny(e, value, d->esize, t, rejectable_);
            return;
        }
    }
    tarn::commit(this, pos, count, delay, rejectable_);
}

// A wire's assignment is __f24(pos, 1, 0) of a registered one-byte element, and its
// process's activation ends at its one wait, armed again. The driver's staging byte and
// its reject flag are left as they are: the process writes the one and __f24 sets the
// other before every reading of them.
bool tarn::copyWire(ProcessImpl* p) {
    const Registrations& r = p->regs;
    long long delay[2];
    std::memcpy(delay, r.wireDelay(), sizeof delay);
    if ((delay[0] | delay[1]) != 0) [[unlikely]]
        return false;
    DrvElem* e = r.wire();
    assert(e->registered && e->esize == 1 && !p->multiWait && r.wireWait() == r.begin()->w);
    assert(r.wireSource() == r.begin()->el->net->value + r.begin()->el->idx);
    ++g.activations;
    r.wireWait()->status = true;
    commitDelta<1>(e, r.wireSource(), 1);
    return true;
}

namespace {
void rejectBefore(Tarn__s2* drv, long long reject);

// Reports a reject limit outside 0..delay; a limit above the delay then rejects as the
// delay does, a negative one nothing.
[[gnu::noinline, gnu::cold]] void reportRejectLimit(const Tarn__s2* drv, long long reject,
                                                    long long delay) {
    const std::string what = reject < 0 ? "Negative reject limit " + tarn::formatTime(reject)
                                        : "Reject limit " + tarn::formatTime(reject) +
                                              " greater than the delay " + tarn::formatTime(delay);
    const std::string path = drv->signal() ? tarn::Sim::signalPath(drv->signal()) : std::string("?");
    const std::string by = std::string("by process ") +
                           (drv->process() ? drv->process()->path() : "-");
    globalKernel->error((what + " in an assignment to").c_str(), path.c_str(), by.c_str(), "");
}
}  // namespace

void Tarn__s2::rejectInertial(long long reject, long long delay) {
    if (badRejectLimit(reject, delay)) [[unlikely]]
        reportRejectLimit(this, reject, delay);
    tarn::DriverImpl* d = impl_;
    if (d->lastCount <= 0) return;
    if (tarn::kShortcuts && d->lastCount == 1) {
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
