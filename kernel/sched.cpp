// The simulation cycle: transactions, the timed queue, delta cycles, process activation,
// forces and step observation.
#include <algorithm>
#include <csignal>

#include "kernel/kernel_impl.h"

using tarn::g;

namespace tarn {

namespace {

constexpr long long kMax = TarnStandardPkg::MaxLongLong;

volatile std::sig_atomic_t interruptRequest = 0;  // set by signal handlers
constexpr int kNodeChunk = 256;
constexpr int kClasses = 8;

inline bool sameBytes(const char* a, const char* b, int n) {
    return n == 1 ? *a == *b : std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
}

inline void copyBytes(char* d, const char* s, int n) {
    if (n == 1)
        *d = *s;
    else
        std::memcpy(d, s, static_cast<std::size_t>(n));
}

int classFor(int esize) {
    int c = 0;
    for (int cap = 8; cap < esize; cap <<= 1) ++c;
    return c;
}

std::size_t nodeBytes(int cls) {
    std::size_t b = offsetof(QNode, val) + (std::size_t{8} << cls);
    return (b + 7) & ~std::size_t{7};
}

}  // namespace

QNode* allocNode(int esize) {
    int c = classFor(esize);
    if (c >= kClasses) {
        QNode* n = static_cast<QNode*>(::operator new(offsetof(QNode, val) + esize + 8));
        n->cls = -1;
        return n;
    }
    if (!g.freeNodes[c]) {
        std::size_t nb = nodeBytes(c);
        char* chunk = static_cast<char*>(::operator new(nb * kNodeChunk));
        g.nodeChunks.push_back(chunk);
        for (int i = kNodeChunk - 1; i >= 0; --i) {
            QNode* n = reinterpret_cast<QNode*>(chunk + nb * i);
            n->cls = c;
            n->qnext = g.freeNodes[c];
            g.freeNodes[c] = n;
        }
    }
    QNode* n = g.freeNodes[c];
    g.freeNodes[c] = n->qnext;
    return n;
}

void freeNode(QNode* n) {
    if (n->cls < 0) {
        ::operator delete(n);
        return;
    }
    n->qnext = g.freeNodes[n->cls];
    g.freeNodes[n->cls] = n;
}

// ---- Wheel ----------------------------------------------------------------------------

void Wheel::refill() {
    TimePoint* chunk = static_cast<TimePoint*>(::operator new(sizeof(TimePoint) * 256));
    tpChunks_.push_back(chunk);
    for (int i = 255; i >= 0; --i) {
        chunk[i].next = freeTp_;
        freeTp_ = &chunk[i];
    }
}

TimePoint* Wheel::newPoint(long long t) {
    if (!freeTp_) refill();
    TimePoint* tp = freeTp_;
    freeTp_ = tp->next;
    tp->time = t;
    tp->head = tp->tail = nullptr;
    tp->next = nullptr;
    tp->hasForce = false;
    return tp;
}

void Wheel::freePoint(TimePoint* tp) {
    if (tp == lastTp_) lastTp_ = nullptr;
    tp->next = freeTp_;
    freeTp_ = tp;
}

namespace {
// Min-heap order: earlier time first, equal times in creation order.
bool later(const TimePoint* a, const TimePoint* b) {
    return a->time != b->time ? a->time > b->time : a->seq > b->seq;
}
}  // namespace

void Wheel::heapPush(TimePoint* tp) {
    tp->seq = ++seq_;
    heap_.push_back(tp);
    std::push_heap(heap_.begin(), heap_.end(), later);
}

TimePoint* Wheel::heapPop() {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    TimePoint* tp = heap_.back();
    heap_.pop_back();
    return tp;
}

TimePoint* Wheel::pointFor(long long t) {
    TimePoint* tp;
    long long d = (t >> kShift) - (cur_ >> kShift);
    if (d < kSlots) {
        int idx = static_cast<int>((t >> kShift) & (kSlots - 1));
        TimePoint** pp = &slots_[idx];
        while (*pp && (*pp)->time < t) pp = &(*pp)->next;
        if (*pp && (*pp)->time == t) {
            tp = *pp;
        } else {
            tp = newPoint(t);
            tp->next = *pp;
            *pp = tp;
            bits_[idx >> 6] |= std::uint64_t{1} << (idx & 63);
            ++count_;
        }
    } else {
        tp = newPoint(t);  // far future: equal times may share no point, order is kept
        heapPush(tp);
        ++count_;
    }
    lastTp_ = tp;
    return tp;
}

void Wheel::insertNew(QNode* n) {
    const long long t = n->time;
    if (!freeTp_ || (t >> kShift) - (cur_ >> kShift) >= kSlots) [[unlikely]]
        return insertSlow(n);  // a tail call
    const int idx = static_cast<int>((t >> kShift) & (kSlots - 1));
    TimePoint** pp = &slots_[idx];
    while (*pp && (*pp)->time < t) pp = &(*pp)->next;
    TimePoint* tp = *pp;
    if (!tp || tp->time != t) {
        tp = freeTp_;
        freeTp_ = tp->next;
        tp->time = t;
        tp->head = tp->tail = nullptr;
        tp->hasForce = false;
        tp->next = *pp;
        *pp = tp;
        bits_[idx >> 6] |= std::uint64_t{1} << (idx & 63);
        ++count_;
    }
    lastTp_ = tp;
    append(tp, n);
}

void Wheel::insertSlow(QNode* n) { append(pointFor(n->time), n); }

long long Wheel::nextTime() const {
    long long best = heap_.empty() ? kMax : heap_.front()->time;
    if (count_ == static_cast<long long>(heap_.size())) return best;
    constexpr int kWords = kSlots / 64;
    int start = static_cast<int>((cur_ >> kShift) & (kSlots - 1));
    int w0 = start >> 6;
    for (int k = 0; k <= kWords; ++k) {
        int w = (w0 + k) & (kWords - 1);
        std::uint64_t b = bits_[w];
        if (k == 0) b &= ~std::uint64_t{0} << (start & 63);
        else if (k == kWords) b &= (start & 63) ? ~(~std::uint64_t{0} << (start & 63)) : 0;
        if (b) {
            int idx = w * 64 + __builtin_ctzll(b);
            long long t = slots_[idx]->time;
            return t < best ? t : best;
        }
    }
    return best;
}

TimePoint* Wheel::take(long long t) {
    // Far entries for t were queued before any near one: they come first.
    if (!heap_.empty() && heap_.front()->time == t) [[unlikely]]
        return takeFar(t);  // a tail call: the near point alone needs no frame
    return takeNear(t);
}

TimePoint* Wheel::takeFar(long long t) {
    TimePoint* out = nullptr;
    TimePoint** tail = &out;
    while (!heap_.empty() && heap_.front()->time == t) {
        TimePoint* tp = heapPop();
        tp->next = nullptr;
        *tail = tp;
        tail = &tp->next;
        --count_;
    }
    *tail = takeNear(t);
    return out;
}

void Wheel::clear() {
    for (auto& s : slots_) s = nullptr;
    for (auto& b : bits_) b = 0;
    heap_.clear();
    lastTp_ = nullptr;
    count_ = 0;
    cur_ = 0;
}

// ---- Cycle ------------------------------------------------------------------------------

void markUpdate(NetElem* el) { markUpdateInline(el); }

namespace {

const char* resolve(NetElem* el) {
    Net* net = el->net;
    int es = net->esize;
    int n = static_cast<int>(el->drv.size());
    char* buf = net->resBuf;
    for (int i = 0; i < n; ++i) std::memcpy(buf + static_cast<std::size_t>(i) * es, el->drv[i]->cur, es);
    TarnType* t = net->elemType;
    if (!t || !t->isResolved() || !t->resolutionFn()) return el->drv[0]->cur;
    TarnConstraints r(0, n - 1, 1);
    int res = (t->resolutionRegion()->*(t->resolutionFn()))(buf, &r);
    char* out = buf + static_cast<std::size_t>(n) * es;
    std::memset(out, 0, es);
    std::memcpy(out, &res, static_cast<std::size_t>(std::min(es, 4)));
    return out;
}

// Disarms p, woken at its armed wait w: a resumed process has no wait armed.
[[gnu::always_inline]] inline void disarm(ProcessImpl* p, TarnWaitInfo* w) {
    if (p->multiWait) [[unlikely]] {
        TarnWaitInfo* x = p->waits;  // two at least
        do {
            x->status = false;
            x = Net::nextWait(x);
        } while (x);
    } else {
        w->status = false;
    }
}

// Queues p, woken at its armed wait w, on q (the run queue or a loop's appender to it).
// A process not registered yet keeps its stamp at kNever (registration sets 0): one
// compare finds both a process queued in this cycle and one that cannot run, whose wait
// stays armed.
template <class Q>
[[gnu::always_inline]] inline void queueWoken(ProcessImpl* p, TarnWaitInfo* w, unsigned long long cycle, Q& q) {
    if (p->queued >= cycle) [[unlikely]] {
        if (p->index >= 0) disarm(p, w);
        return;
    }
    disarm(p, w);
    p->queued = cycle;
    q.push_back(p);
}

// Lays out el's waits per value class (see WakeLayout).
[[gnu::noinline]] const WakeLayout* layOut(NetElem* el) {
    auto l = std::make_unique<WakeLayout>();
    const SensList& s = el->sens;
    const std::size_t n = s.size();
    // Bit 16 of each set stands for the values past the sixteenth: no filter holds them.
    std::vector<unsigned> sets(n);
    for (std::size_t i = 0; i < n; ++i) sets[i] = Net::sensValues(el, s.begin()[i]) | 1u << 16;
    auto holds = [&](std::size_t i, unsigned c) { return ((sets[i] >> c) & 1u) != 0; };
    for (unsigned c = 0; c < 17; ++c) {
        unsigned k = 0;
        for (; k < c; ++k) {
            bool same = true;
            for (std::size_t i = 0; i < n && same; ++i) same = holds(i, k) == holds(i, c);
            if (same) break;
        }
        if (k < c) {
            l->from[c] = l->from[k];
            l->to[c] = l->to[k];
            continue;
        }
        l->from[c] = static_cast<std::uint32_t>(l->entries.size());
        for (std::size_t i = 0; i < n; ++i)
            if (holds(i, c)) l->entries.push_back(s.begin()[i]);
        l->to[c] = static_cast<std::uint32_t>(l->entries.size());
    }
    const WakeLayout* out = l.get();
    el->sens.setLayout(std::move(l));
    return out;
}

// wake() of an element with a filtered entry: the entries whose set holds its new value,
// from the element's layout (made again after a change of its entries); the cycle and the
// run queue's end are kept in registers.
[[gnu::noinline]] void wakeFiltered(NetElem* el) {
    const WakeLayout* l = el->sens.layout();
    if (!l) [[unlikely]]
        l = layOut(el);
    const unsigned v = static_cast<unsigned char>(el->net->value[el->idx]);
    const unsigned c = v < 16 ? v : 16;
    const unsigned long long cycle = g.cycle;
    Queue<ProcessImpl*>::Appender runq(g.runq);
    const Sens* x = l->entries.data() + l->from[c];
    for (const Sens* end = l->entries.data() + l->to[c]; x != end; ++x) {
        TarnWaitInfo* w = x->w;
        if (!w->status) continue;
        queueWoken(x->p, w, cycle, runq);
    }
}

// Queues the processes suspended at a wait on el.
[[gnu::always_inline]] inline void wake(NetElem* el) {
    if (el->sens.empty()) return;  // before the flag: most elements of a vector have no waits
    if (el->filtered) [[unlikely]]
        return wakeFiltered(el);
    for (const Sens& x : el->sens) {
        TarnWaitInfo* w = x.w;
        if (!w->status) continue;
        queueWoken(x.p, w, g.cycle, g.runq);
    }
}

inline void setDeposited(NetElem* el, bool f) {
    if (el->deposited == f) return;
    el->deposited = f;
    g.deposits += f ? 1 : -1;
}

// An event on el of net: stamps, the step's changed nets, the waits to wake.
[[gnu::always_inline]] inline void noteEvent(NetElem* el, Net* net) {
    el->evStamp = g.cycle;
    net->evStamp = g.cycle;
    el->lastEvent = g.now;
    net->lastEvent = g.now;
    if (net->stepStamp != g.step) {
        net->stepStamp = g.step;
        g.changedQ.push_back(net);
    }
    wake(el);
}

// The new effective value nv of a one-byte element el; an event when it differs.
[[gnu::always_inline]] inline void assignElem1(NetElem* el, char nv) {
    Net* net = el->net;
    char* v = net->value + el->idx;
    const char old = *v;
    if (old == nv) return;
    if (net->last) net->last[el->idx] = old;
    *v = nv;
    noteEvent(el, net);
}

// The new effective value nv of el; an event when it differs.
[[gnu::always_inline]] inline void assignElem(NetElem* el, const char* nv) {
    Net* net = el->net;
    int es = net->esize;
    if (es == 1) return assignElem1(el, *nv);
    char* v = net->value + static_cast<std::size_t>(el->idx) * es;
    if (std::memcmp(v, nv, static_cast<std::size_t>(es)) == 0) return;
    if (net->last) std::memcpy(net->last + static_cast<std::size_t>(el->idx) * es, v, es);
    std::memcpy(v, nv, static_cast<std::size_t>(es));
    noteEvent(el, net);
}

// A lone driver without force sets the value at once; anything else goes through the
// update list. An element with a deposit due is on the update list of this cycle already
// (the force step that sets depositNow marks it), so updStamp covers depositNow.
[[gnu::always_inline]] inline bool directUpdate(const NetElem* el, bool direct) {
    return direct && el->drv.size() == 1 && !el->frozenBy && el->updStamp != g.cycle;
}

// A transaction just applied to e.
[[gnu::always_inline]] inline void driverChanged(DrvElem* e, bool direct) {
    NetElem* el = e->el;
    if (directUpdate(el, direct)) {
        setDeposited(el, false);
        assignElem(el, e->cur);
    } else {
        markUpdateInline(el);
    }
}

// A transaction of one byte, the new driving value v, just applied to e (whose driving
// value is small[0]).
[[gnu::always_inline]] inline void driverChanged1(DrvElem* e, char v, bool direct) {
    e->small[0] = v;
    NetElem* el = e->el;
    if (directUpdate(el, direct)) {
        setDeposited(el, false);
        assignElem1(el, v);
    } else {
        markUpdateInline(el);
    }
}

void updateElems() {
    for (std::size_t i = 0; i < g.update.size(); ++i) {
        NetElem* el = g.update[i];
        const char* nv;
        if (el->frozenBy) {
            nv = el->forceVal;
        } else if (el->depositNow) {
            el->depositNow = false;
            setDeposited(el, true);
            nv = el->forceVal;
        } else {
            std::size_t nd = el->drv.size();
            if (nd == 1)
                nv = el->drv[0]->cur;
            else if (nd == 0)
                continue;
            else
                nv = resolve(el);
            setDeposited(el, false);
        }
        assignElem(el, nv);
    }
    g.update.clear();
}

// Registration order within a cycle. The queue comes mostly in order (a fan-out wakes in
// the order of its sensitivity list, and a cycle joins a few such runs): an insertion sort
// costs one compare per element in order. Many moves, or one long move with much of the
// queue still ahead (elements of a vector that each wake two processes interleave two
// runs), hand over to a sort through a bit set of the processes' indices, read back in
// order.
[[gnu::noinline]] void sortByIndex(ProcessImpl** b, ProcessImpl** e) {
    auto& bits = g.runBits;
    const std::size_t words = (g.procs.size() + 63) / 64;
    if (bits.size() < words) bits.resize(words, 0);  // only after processes were added
    std::uint64_t* const set = bits.data();
    // A process is queued once at most: it is queued only from an armed wait, and queuing
    // disarms its waits until it runs.
    std::size_t lo = 0, hi = words;  // a few words are read back whole
    if (words <= 16) {
        for (ProcessImpl** i = b; i != e; ++i) {
            const auto k = static_cast<std::size_t>((*i)->index);
            set[k >> 6] |= std::uint64_t{1} << (k & 63);
        }
    } else {
        lo = words;
        hi = 0;
        for (ProcessImpl** i = b; i != e; ++i) {
            const auto k = static_cast<std::size_t>((*i)->index);
            const std::size_t w = k >> 6;
            set[w] |= std::uint64_t{1} << (k & 63);
            lo = w < lo ? w : lo;
            hi = w >= hi ? w + 1 : hi;
        }
    }
    ProcessImpl** out = b;
    Tarn__s7* const* procs = g.procs.data();
    for (std::size_t w = lo; w < hi; ++w) {
        std::uint64_t x = set[w];
        if (!x) continue;
        set[w] = 0;
        do {
            const std::size_t k = w * 64 + static_cast<std::size_t>(__builtin_ctzll(x));
            x &= x - 1;
            *out++ = procs[k]->impl();
        } while (x);
    }
}

[[gnu::always_inline]] inline void orderByIndex(ProcessImpl** b, ProcessImpl** e) {
    std::ptrdiff_t budget = (e - b) + 8;  // element moves before the sort by bit set
    int prev = (*b)->index;
    for (ProcessImpl** i = b + 1; i != e; ++i) {
        ProcessImpl* x = *i;
        const int k = x->index;
        if (k > prev) {
            prev = k;
            continue;
        }
        ProcessImpl** j = i;
        do {
            *j = *(j - 1);
            --j;
            --budget;
        } while (j != b && (*(j - 1))->index > k);
        *j = x;
        if (budget < 0 || (i - j) * (e - i) > 64) [[unlikely]] {
            sortByIndex(b, e);
            return;
        }
    }
}

[[gnu::always_inline]] inline void runOne(ProcessImpl* pi) {
    Tarn__s7* p = pi->p;
    g.current = p;
    recycleTransient();
    ++g.activations;
    p->execute();
}

[[gnu::always_inline]] inline void runQueued() {
    auto& q = g.runq;
    if (q.size() == 1) {
        // A lone process: registration order holds trivially.
        try {
            runOne(q[0]);
        } catch (...) {
            g.current = nullptr;
            q.clear();
            throw;
        }
        g.current = nullptr;
        q.clear();
        return;
    }
    if (q.size() > 1) orderByIndex(q.begin(), q.end());
    // Nothing is queued while they run (wake-ups come with the next updates): the queue's
    // place and length are read once.
    ProcessImpl* const* run = q.data();
    const std::size_t n = q.size();
    try {
        for (std::size_t i = 0; i < n; ++i) {
            ProcessImpl* pi = run[i];
            if (!pi) [[unlikely]]
                continue;  // destroyed while queued
            Tarn__s7* p = pi->p;
            g.current = p;
            recycleTransient();
            ++g.activations;
            p->execute();
        }
    } catch (...) {
        g.current = nullptr;
        q.clear();
        throw;
    }
    g.current = nullptr;
    q.clear();
}

void fireForce(Force* f);

// An ended force that no queue entry and no due step points to is used again.
void recycleForce(Force* f) {
    if (f->active || f->refs || f->fires) return;
    f->nextFree = g.freeForces;
    g.freeForces = f;
}

// Frees a timed queue entry once it left the wheel.
inline void freeEntry(QNode* n) {
    if (Force* f = n->force) [[unlikely]] {
        --f->refs;
        recycleForce(f);
    }
    freeNodeFast(n);
}

// Ends a force: its queued steps die, and it leaves the lists of active forces.
void killEntries(Force* f) {
    f->active = false;
    ++f->gen;
    g.live -= f->queued;
    f->queued = 0;
    (f->prevAll ? f->prevAll->nextAll : g.forceHead) = f->nextAll;
    (f->nextAll ? f->nextAll->prevAll : g.forceTail) = f->prevAll;
    Net* net = f->net;
    (f->prevNet ? f->prevNet->nextNet : net->forceHead) = f->nextNet;
    (f->nextNet ? f->nextNet->prevNet : net->forceTail) = f->prevNet;
    f->prevAll = f->nextAll = f->prevNet = f->nextNet = nullptr;
    // A step still due in the next delta would be skipped: its place is freed now.
    if (f->fires > 0 && f->fireSlot < g.pendingFire.size() && g.pendingFire[f->fireSlot] == f) {
        g.pendingFire[f->fireSlot] = nullptr;
        --f->fires;
    }
    recycleForce(f);
}

// A force step due in the next delta.
inline void fireNext(Force* f) {
    ++f->fires;
    f->fireSlot = g.pendingFire.size();
    g.pendingFire.push_back(f);
    g.kernelWork = true;
}

void applyPoint(TimePoint* tp, bool direct) {
    long long applied = 0;  // live driver entries, taken off the count once
    for (QNode* n = tp->head; n;) {
        QNode* next = n->qnext;
        if (Force* f = n->force) {
            if (n->gen == f->gen && f->active) {
                --g.live;
                --f->queued;
                if (n->val[0]) {
                    // End of a force sequence (cancel time).
                    killEntries(f);
                    for (int k = 0; k < f->count; ++k) {
                        NetElem* el = &f->net->elems[f->off + k];
                        if (el->frozenBy == f) {
                            el->frozenBy = nullptr;
                            markUpdateInline(el);
                        }
                    }
                } else {
                    fireForce(f);
                }
            }
            --f->refs;
            freeNodeFast(n);
            recycleForce(f);
            n = next;
            continue;
        }
        if (DrvElem* e = n->owner) {
            ++applied;
            if (e->wave == n) {
                e->wave = n->wnext;
            } else {
                QNode** pp = &e->wave;
                while (*pp && *pp != n) pp = &(*pp)->wnext;
                if (*pp) *pp = n->wnext;
            }
            if (e->esize == 1) [[likely]] {
                driverChanged1(e, n->val[0], direct);
            } else {
                std::memcpy(e->cur, n->val, static_cast<std::size_t>(e->esize));
                driverChanged(e, direct);
            }
        }
        freeNodeFast(n);
        n = next;
    }
    g.live -= applied;
    g.wheel.freePoint(tp);
}

void scheduleForce(Force* f, long long t, bool cancel) {
    QNode* n = allocNodeFast(8);
    n->force = f;
    n->owner = nullptr;
    n->gen = f->gen;
    n->val[0] = cancel ? 1 : 0;
    n->time = t;
    g.wheel.insert(n);
    ++g.live;
    ++f->queued;
    ++f->refs;
}

void fireForce(Force* f) {
    Net* net = f->net;
    int es = net->esize;
    const char* src = f->vals.data() + static_cast<std::size_t>(f->idx) * f->stepBytes;
    const bool partial = !f->lost.empty();
    if (!partial && es == 1 && f->mode == ForceMode::Freeze) {
        // The usual step: a freeze of one-byte elements, all still held. An element this
        // force holds already at the new value needs no update (it would find no change).
        NetElem* el = &net->elems[f->off];
        const char* cur = net->value + f->off;
        for (int k = 0; k < f->count; ++k, ++el) {
            const char v = src[k];
            *el->forceVal = v;
            if (el->frozenBy == f && cur[k] == v) continue;
            el->frozenBy = f;
            markUpdateInline(el);
        }
    } else {
        for (int k = 0; k < f->count; ++k) {
            if (partial && f->lost[k]) continue;
            NetElem* el = &net->elems[f->off + k];
            if (es == 1)
                *el->forceVal = src[k];
            else
                std::memcpy(el->forceVal, src + static_cast<std::size_t>(k) * es, es);
            if (f->mode == ForceMode::Freeze)
                el->frozenBy = f;
            else
                el->depositNow = true;
            markUpdateInline(el);
        }
    }
    ++f->idx;
    if (f->idx >= static_cast<int>(f->at.size())) {
        if (f->repeat <= 0) return;  // a freeze stays until noforce
        if (f->repeat > kMax - f->base) return;  // the next period begins after TIME'HIGH
        f->idx = 0;
        f->base += f->repeat;
    }
    if (f->at[f->idx] > kMax - f->base) return;  // after TIME'HIGH: never
    long long t = f->base + f->at[f->idx];
    if (f->cancelAbs > 0 && t >= f->cancelAbs) return;
    if (t <= g.now)
        fireNext(f);
    else
        scheduleForce(f, t, false);
}

// Forces, releases and late-registered processes due in this cycle.
[[gnu::noinline]] void kernelWork() {
    g.kernelWork = false;
    if (!g.pendingUpdate.empty()) {
        for (NetElem* el : g.pendingUpdate) markUpdateInline(el);
        g.pendingUpdate.clear();
    }
    if (!g.pendingFire.empty()) {
        std::swap(g.pendingFire, g.fireWork);
        for (Force* f : g.fireWork) {
            if (!f) continue;  // ended before its step was due
            --f->fires;
            if (f->active) fireForce(f);
            recycleForce(f);
        }
        g.fireWork.clear();
    }
    if (!g.pendingRun.empty()) {
        for (int idx : g.pendingRun) {
            Tarn__s7* p = g.procs[idx];
            if (p && p->impl()->queued != g.cycle) {
                p->impl()->queued = g.cycle;
                g.runq.push_back(p->impl());
            }
        }
        g.pendingRun.clear();
    }
    g.kernelWork = !g.pendingFire.empty();  // steps due again at this time
}

// The delta transactions queued in the last cycle. Applying them queues no new ones.
[[gnu::always_inline]] inline void applyDeltas() {
    auto& fifo = g.deltaFifo;
    std::size_t n = fifo.size();
    if (!n) return;
    DrvElem* const* q = fifo.data();
    for (std::size_t i = 0; i < n; ++i) {
        DrvElem* e = q[i];
        const bool pending = e->pending;
        e->pending = false;
        e->inFifo = false;
        if (!pending) continue;
        if (e->esize == 1) [[likely]] {
            driverChanged1(e, e->small[1], true);  // the delta value of a one-byte element
        } else {
            std::memcpy(e->cur, e->dval, static_cast<std::size_t>(e->esize));
            driverChanged(e, true);
        }
    }
    fifo.clear();
}

// One simulation cycle: apply the transactions due, update nets, run woken processes.
void cycle(TimePoint* tps) {
    ++g.cycle;
    ++g.deltas;
    // Kernel work first: forced elements then take the update path below.
    if (g.kernelWork) kernelWork();
    applyDeltas();
    // A force step anywhere at this time sends every element through the update list,
    // so that an element changes once per cycle.
    bool direct = true;
    for (TimePoint* tp = tps; tp; tp = tp->next) direct &= !tp->hasForce;
    while (tps) {
        TimePoint* next = tps->next;
        applyPoint(tps, direct);
        tps = next;
    }
    if (!g.update.empty()) updateElems();
    runQueued();
}

// A cycle with no timed transactions: the delta transactions and the processes they wake.
[[gnu::always_inline]] inline void deltaCycle() {
    ++g.cycle;
    ++g.deltas;
    if (g.kernelWork) kernelWork();
    applyDeltas();
    if (!g.update.empty()) updateElems();
    runQueued();
}

inline bool deltaPending() { return !g.deltaFifo.empty() || g.kernelWork; }

void endOfStep() {
    if (g.changedQ.empty()) return;
    if (g.observer) g.observer(g.observerCtx, g.now);
    g.changedQ.clear();
    g.changed.clear();
}

RunStatus stopStatus() {
    switch (g.stopReason) {
        case 1: return RunStatus::Break;
        case 3: return RunStatus::DeltaLimit;
        default: return RunStatus::Stopped;
    }
}

void reportDeltaLimit() {
    // Name a process whose assignment keeps the cycle going.
    std::string p = "-";
    for (DrvElem* e : g.deltaFifo)
        if (e->pending && e->drv->d->process()) {
            p = e->drv->d->process()->path();
            break;
        }
    std::string msg = "** Error: Delta cycle limit (" + std::to_string(g.deltaLimit) +
                      ") exceeded at time " + formatTime(g.now) + ", process " + p + "\n";
    emit(msg);
    if (g.worst < TARN_ERROR) g.worst = TARN_ERROR;
    ++g.errors;
}

// Frees every queued entry: called when none of them is live any more.
void dropDead() {
    while (!g.wheel.empty()) {
        TimePoint* tp = g.wheel.take(g.wheel.nextTime());
        while (tp) {
            TimePoint* next = tp->next;
            for (QNode* n = tp->head; n;) {
                QNode* nn = n->qnext;
                freeEntry(n);
                n = nn;
            }
            g.wheel.freePoint(tp);
            tp = next;
        }
    }
}

// Up to t, TIME'HIGH included; all: until nothing is pending.
RunStatus runTo(long long t, bool all) {
    Sim::clearStop();  // a new run resumes after an earlier stop
    Sim::initialize();
    if (g.stop) return stopStatus();
    for (;;) {
        if (deltaPending()) {
            if (g.deltaInStep >= g.deltaLimit) {
                reportDeltaLimit();
                requestStop(3);
                return RunStatus::DeltaLimit;
            }
            ++g.deltaInStep;
            deltaCycle();
            if (g.stop) return stopStatus();
            continue;
        }
        endOfStep();
        if (interruptRequest) {
            interruptRequest = 0;
            return RunStatus::Interrupted;
        }
        long long nt = kMax;
        if (g.live == 0) {
            if (!g.wheel.empty()) [[unlikely]]
                dropDead();  // cancelled transactions are no activity
            if (all) return RunStatus::Idle;
        } else {
            nt = g.wheel.nextTime();
        }
        if (g.live == 0 || nt > t) {
            if (t > g.now) {
                g.now = t;
                g.wheel.setNow(t);
                ++g.cycle;  // no event belongs to the new time
                ++g.step;
                g.deltaInStep = 0;
            }
            return RunStatus::Done;
        }
        g.now = nt;
        g.wheel.setNow(nt);
        ++g.step;
        g.deltaInStep = 0;
        cycle(g.wheel.take(nt));
        if (g.stop) return stopStatus();
    }
}

}  // namespace

// ---- Sim run control ------------------------------------------------------------------

void Sim::initialize() {
    if (g.initialized) return;
    g.initialized = true;
    // Driving and effective values from the drivers' initial values; no event.
    for (Net* n : g.nets) {
        for (int i = 0; i < n->count; ++i) {
            NetElem* el = &n->elems[i];
            if (el->drv.empty()) continue;
            const char* v = el->drv.size() == 1 ? el->drv[0]->cur : resolve(el);
            std::memcpy(n->value + static_cast<std::size_t>(i) * n->esize, v, n->esize);
        }
        if (n->last) std::memcpy(n->last, n->value, static_cast<std::size_t>(n->count) * n->esize);
    }
    g.wheel.setNow(g.now);
    ++g.cycle;
    g.deltaInStep = 0;
    g.pendingRun.clear();
    for (std::size_t i = 0; i < g.procs.size(); ++i)
        if (g.procs[i]) {
            g.procs[i]->impl()->queued = g.cycle;
            g.runq.push_back(g.procs[i]->impl());
        }
    runQueued();
}

void Sim::interrupt() { interruptRequest = 1; }
bool Sim::interruptPending() { return interruptRequest != 0; }
void Sim::clearInterrupt() { interruptRequest = 0; }

RunStatus Sim::runUntil(long long t) { return runTo(t, false); }

RunStatus Sim::runFor(long long dt) {
    if (dt < 0) dt = 0;
    long long t = dt > kMax - g.now ? kMax : g.now + dt;  // no time lies beyond TIME'HIGH
    return runTo(t, false);
}

RunStatus Sim::runAll() { return runTo(kMax, true); }

bool Sim::hasPending() { return deltaPending() || g.live > 0; }

long long Sim::nextEventTime() {
    if (deltaPending()) return g.now;
    if (g.live == 0) return kMax;
    // Time points whose entries were all cancelled are dropped first.
    for (;;) {
        long long t = g.wheel.nextTime();
        TimePoint* tps = g.wheel.take(t);
        bool any = false;
        for (TimePoint* tp = tps; tp && !any; tp = tp->next)
            for (QNode* n = tp->head; n && !any; n = n->qnext)
                any = n->force ? n->gen == n->force->gen && n->force->active : n->owner != nullptr;
        while (tps) {
            TimePoint* next = tps->next;
            for (QNode* n = tps->head; n;) {
                QNode* nn = n->qnext;
                if (any)
                    g.wheel.insert(n);  // back in its order, into one point
                else
                    freeEntry(n);
                n = nn;
            }
            g.wheel.freePoint(tps);
            tps = next;
        }
        if (any) return t;
    }
}

void Sim::setStepObserver(StepObserver fn, void* ctx) {
    g.observer = fn;
    g.observerCtx = ctx;
}

const std::vector<Net*>& Sim::changedNets() {
    g.changed.assign(g.changedQ.begin(), g.changedQ.end());
    return g.changed;
}

// ---- Forces -------------------------------------------------------------------------

namespace {

void release(Force* f) {
    if (!f->active) return;
    killEntries(f);
    for (int k = 0; k < f->count; ++k) {
        NetElem* el = &f->net->elems[f->off + k];
        if (el->frozenBy == f) {
            el->frozenBy = nullptr;
            g.pendingUpdate.push_back(el);
            g.kernelWork = true;
        }
    }
}

bool overlaps(const Force* f, const Net* net, int off, int count) {
    return f->net == net && f->off < off + count && off < f->off + f->count;
}

// Takes the net elements off..off+count-1 from f: released at once, and skipped when f
// fires again. f ends when it holds nothing any more.
void takeOver(Force* f, int off, int count) {
    int lo = std::max(f->off, off), hi = std::min(f->off + f->count, off + count);
    int taken = f->lost.empty() ? hi - lo : 0;
    if (!f->lost.empty())
        for (int i = lo; i < hi; ++i) taken += !f->lost[i - f->off];
    if (taken <= 0) return;
    if (taken >= f->held) {
        release(f);
        return;
    }
    if (f->lost.empty()) f->lost.assign(static_cast<std::size_t>(f->count), 0);
    for (int i = lo; i < hi; ++i) {
        if (f->lost[i - f->off]) continue;
        f->lost[i - f->off] = 1;
        NetElem* el = &f->net->elems[i];
        if (el->frozenBy == f) {
            el->frozenBy = nullptr;
            g.pendingUpdate.push_back(el);
            g.kernelWork = true;
        }
    }
    f->held -= taken;
}

// Takes the elements off..off+count-1 of net from every active force on it, oldest first.
void takeOverAll(Net* net, int off, int count) {
    for (Force* f = net->forceHead; f;) {
        Force* next = f->nextNet;  // takeOver ends f at most
        if (overlaps(f, net, off, count)) takeOver(f, off, count);
        f = next;
    }
}

// A force to one value at once over exactly the elements of the net's only force, which
// holds them all: that force takes the value in place, as if it ended and a new one
// began. Its queued steps die, its step due in the next delta (if any) gives its place
// up, its frozen elements wait for the update, it moves to the end of the list of all
// forces, and its new step is due last.
bool reforce(Tarn__s1* s, Net* net, int off, int count, ForceMode mode,
             const std::vector<ForceStep>& steps, long long repeat, long long cancelAt) {
    Force* f = net->forceHead;
    if (!f || f != net->forceTail || f->off != off || f->count != count || !f->lost.empty() ||
        steps.size() != 1 || steps[0].at != 0 || repeat > 0 || cancelAt > 0)
        return false;
    bool due = false;  // its step is the last one due already: it keeps that place
    if (f->fires != 0) {
        if (f->fires != 1 || f->fireSlot >= g.pendingFire.size() || g.pendingFire[f->fireSlot] != f)
            return false;
        due = f->fireSlot + 1 == g.pendingFire.size();
        if (!due) {
            g.pendingFire[f->fireSlot] = nullptr;
            f->fires = 0;
        }
    }
    ++f->gen;
    g.live -= f->queued;
    f->queued = 0;
    if (g.forceTail != f) {
        (f->prevAll ? f->prevAll->nextAll : g.forceHead) = f->nextAll;
        f->nextAll->prevAll = f->prevAll;
        f->prevAll = g.forceTail;
        f->nextAll = nullptr;
        g.forceTail->nextAll = f;
        g.forceTail = f;
    }
    NetElem* el = &net->elems[off];
    bool released = false;
    for (int k = 0; k < count; ++k)
        if (el[k].frozenBy == f) {
            el[k].frozenBy = nullptr;
            g.pendingUpdate.push_back(&el[k]);
            released = true;
        }
    if (released) g.kernelWork = true;
    const std::size_t bytes = steps[0].bytes.size();
    f->sig = s;
    f->mode = mode;
    f->stepBytes = static_cast<int>(bytes);
    f->vals.resize(bytes);
    std::memcpy(f->vals.data(), steps[0].bytes.data(), bytes);
    f->at.resize(1);
    f->at[0] = 0;
    f->idx = 0;
    f->repeat = 0;
    f->base = g.now;
    f->cancelAbs = 0;
    if (due)
        g.kernelWork = true;
    else
        fireNext(f);
    return true;
}

}  // namespace

void Sim::force(Tarn__s1* s, ForceMode mode, const std::vector<ForceStep>& steps, long long repeat,
                long long cancelAt) {
    force(s, 0, s ? s->length() : 0, mode, steps, repeat, cancelAt);
}

std::string Sim::beyondHigh(long long dt) {
    if (dt <= kMax - g.now) return "";
    return formatTime(dt) + " from " + formatTime(g.now) + " is beyond TIME'HIGH (" +
           formatTime(kMax) + ")";
}

void Sim::force(Tarn__s1* s, int first, int count, ForceMode mode,
                const std::vector<ForceStep>& steps, long long repeat, long long cancelAt) {
    if (!s || !s->net()) throw TarnError("force: no such signal");
    auto fault = [s](const std::string& what) {
        return TarnError(TarnString(("force " + signalPath(s) + ": " + what).c_str()));
    };
    if (first < 0 || count <= 0 || first > s->length() - count)
        throw fault("elements " + std::to_string(first) + " to " + std::to_string(first + count - 1) +
                    " outside 0 to " + std::to_string(s->length() - 1));
    if (steps.empty()) throw fault("no value");
    const int bytes = count * s->elemSize();
    long long prev = -1;
    for (const ForceStep& st : steps) {
        if (static_cast<int>(st.bytes.size()) != bytes)
            throw fault("value has " + std::to_string(st.bytes.size()) + " bytes, the elements " +
                        std::to_string(bytes));
        if (st.at < 0 || st.at < prev) throw fault("times must be ascending");
        if (repeat > 0 && st.at >= repeat) throw fault("times must be less than the repeat period");
        if (st.at > kMax - g.now) throw fault(beyondHigh(st.at));
        prev = st.at;
    }
    if (cancelAt > kMax - g.now) throw fault(beyondHigh(cancelAt));
    Net* net = s->net();
    int off = s->netOffset() + first;
    if (reforce(s, net, off, count, mode, steps, repeat, cancelAt)) return;
    takeOverAll(net, off, count);
    Force* f = g.freeForces;
    if (f) {
        g.freeForces = f->nextFree;
        f->nextFree = nullptr;
    } else {
        f = new Force;
        g.forcePool.push_back(f);
    }
    f->sig = s;
    f->net = net;
    f->off = off;
    f->count = count;
    f->held = count;
    f->mode = mode;
    f->stepBytes = bytes;
    f->vals.resize(steps.size() * static_cast<std::size_t>(bytes));
    f->at.resize(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::memcpy(f->vals.data() + i * static_cast<std::size_t>(bytes), steps[i].bytes.data(),
                    static_cast<std::size_t>(bytes));
        f->at[i] = steps[i].at;
    }
    f->lost.clear();
    f->idx = 0;
    f->queued = 0;
    f->repeat = repeat > 0 ? repeat : 0;
    f->base = g.now;
    f->cancelAbs = cancelAt > 0 ? g.now + cancelAt : 0;
    f->active = true;
    f->prevAll = g.forceTail;
    (g.forceTail ? g.forceTail->nextAll : g.forceHead) = f;
    g.forceTail = f;
    f->prevNet = net->forceTail;
    (net->forceTail ? net->forceTail->nextNet : net->forceHead) = f;
    net->forceTail = f;
    for (int k = 0; k < count; ++k) {
        NetElem* el = &net->elems[off + k];
        if (!el->forceVal) el->forceVal = new char[net->esize];
    }
    if (f->cancelAbs > 0) scheduleForce(f, f->cancelAbs, true);
    long long t = g.now + f->at[0];
    if (t <= g.now)
        fireNext(f);
    else
        scheduleForce(f, t, false);
}

void Sim::noforce(Tarn__s1* s) {
    if (s) noforce(s, 0, s->length());
}

void Sim::noforce(Tarn__s1* s, int first, int count) {
    if (!s || !s->net()) return;
    takeOverAll(s->net(), s->netOffset() + first, count);
}

void Sim::noforceAll() {
    for (Force* f = g.forceHead; f;) {
        Force* next = f->nextAll;
        release(f);
        f = next;
    }
}

bool Sim::endlessForce(Tarn__s1*& s, int& first, int& count) {
    for (const Force* f = g.forceHead; f; f = f->nextAll)
        if (f->repeat > 0 && f->cancelAbs == 0) {
            s = f->sig;
            first = f->off - f->sig->netOffset();
            count = f->count;
            return true;
        }
    return false;
}

}  // namespace tarn

// ---- Driver commits ----------------------------------------------------------------------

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
