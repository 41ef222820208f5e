// The simulation cycle: transactions due, net updates and resolution, process wake-up
// and activation, the run loop and step observation.
#include <algorithm>
#include <csignal>

#include "kernel/sched.h"

using tarn::g;

namespace tarn {

namespace {

volatile std::sig_atomic_t interruptRequest = 0;  // set by signal handlers

}  // namespace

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

// The driving value of el from its drivers (null when it has none).
[[gnu::always_inline]] inline const char* drivingValue(NetElem* el) {
    switch (el->sources) {
    case Sources::Lone: return el->drv[0]->cur;
    case Sources::Flat: return resolve(el);
    case Sources::Nested: return resolveNested(el);
    case Sources::None: break;
    }
    return nullptr;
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
    for (std::size_t i = 0; i < n; ++i) {
        sets[i] = Net::sensValues(el, s.begin()[i]) | 1u << 16;
        l->wired = l->wired || s.begin()[i].p->regs.wire();
    }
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
            l->ordered |= ((l->ordered >> k) & 1u) << c;
            continue;
        }
        l->from[c] = static_cast<std::uint32_t>(l->entries.size());
        int prev = -1;
        bool ordered = true;
        for (std::size_t i = 0; i < n; ++i)
            if (holds(i, c)) {
                const Sens& x = s.begin()[i];
                l->entries.push_back(x);
                // An index is set once, at registration: an unregistered process (-1)
                // leaves the class unordered for this layout.
                ordered = ordered && x.p->index > prev;
                prev = x.p->index;
            }
        l->to[c] = static_cast<std::uint32_t>(l->entries.size());
        if (ordered) l->ordered |= 1u << c;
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
    // Into an empty run queue an ordered class queues its processes in registration
    // order (a process queued already is left out, the rest keep their order).
    const bool inOrder = g.runq.empty() && ((l->ordered >> c) & 1u);
    {
        const Sens* x = l->entries.data() + l->from[c];
        const Sens* const end = l->entries.data() + l->to[c];
        Queue<ProcessImpl*>::Reserved runq(g.runq, static_cast<std::size_t>(end - x));
        for (; x != end; ++x) {
            TarnWaitInfo* w = x->w;
            if (!w->status) continue;
            queueWoken(x->p, w, cycle, runq);
        }
    }
    // Kept for two entries or more only: a lone process runs without ordering, and the
    // ordering of a longer queue takes the count back.
    if (inOrder && g.runq.size() > 1) g.runqOrdered = g.runq.size();
    if (l->wired) g.wiresDue = true;
}

// The wake filters hold while the line hook is the default one (never in the plain build);
// with any other hook every event of an element wakes each wait on it, so the hook sees
// each activation's lines.
[[gnu::always_inline]] inline bool wakeFiltersHold() {
    return kShortcuts && globalKernel->defaultLineHookSet();
}

// Queues the processes suspended at a wait on el.
[[gnu::always_inline]] inline void wake(NetElem* el) {
    if (el->sens.empty()) return;  // before the flag: most elements of a vector have no waits
    if (el->filtered && wakeFiltersHold()) [[unlikely]]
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
    if (kShortcuts && es == 1) return assignElem1(el, *nv);
    char* v = net->value + static_cast<std::size_t>(el->idx) * es;
    if (std::memcmp(v, nv, static_cast<std::size_t>(es)) == 0) return;
    if (net->last) std::memcpy(net->last + static_cast<std::size_t>(el->idx) * es, v, es);
    std::memcpy(v, nv, static_cast<std::size_t>(es));
    noteEvent(el, net);
}

// The one driver of an element without force sets its value at once; anything else goes
// through the update list. An element with a deposit due is on the update list of this
// cycle already (the force step that sets depositNow marks it), so updStamp covers
// depositNow. directUpdate: the driver's value is the element's (Sources::Lone);
// resolvedUpdate: the one driver's value resolved.
[[gnu::always_inline]] inline bool directUpdate(const NetElem* el, bool direct) {
    return direct && el->sources == Sources::Lone && !el->frozenBy && el->updStamp != g.cycle;
}
[[gnu::always_inline]] inline bool resolvedUpdate(const NetElem* el, bool direct) {
    return direct && el->drv.size() == 1 && !el->frozenBy && el->updStamp != g.cycle;
}

// The one driver of el changed, and its value is resolved into el's (out of the loops of
// the transactions).
[[gnu::noinline]] void updateResolved(NetElem* el) {
    setDeposited(el, false);
    assignElem(el, drivingValue(el));
}

// A transaction just applied to e.
[[gnu::always_inline]] inline void driverChanged(DrvElem* e, bool direct) {
    NetElem* el = e->el;
    if (directUpdate(el, direct)) {
        setDeposited(el, false);
        assignElem(el, e->cur);
    } else if (resolvedUpdate(el, direct)) [[unlikely]] {
        updateResolved(el);
    } else {
        markUpdateInline(el);
    }
}

// A transaction of one byte, the new driving value v, just applied to e.
[[gnu::always_inline]] inline void driverChanged1(DrvElem* e, char v, bool direct) {
    e->cur1() = v;
    NetElem* el = e->el;
    if (directUpdate(el, direct)) {
        setDeposited(el, false);
        assignElem1(el, v);
    } else if (resolvedUpdate(el, direct)) [[unlikely]] {
        updateResolved(el);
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
            nv = drivingValue(el);
            if (!nv) continue;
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

// [b, s) is in order already (s > b).
[[gnu::always_inline]] inline void orderByIndex(ProcessImpl** b, ProcessImpl** s, ProcessImpl** e) {
    std::ptrdiff_t budget = (e - b) + 8;  // element moves before the sort by bit set
    int prev = (*(s - 1))->index;
    for (ProcessImpl** i = s; i != e; ++i) {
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

// The run queue in registration order.
[[gnu::always_inline]] inline void orderRunQueue() {
    auto& q = g.runq;
    if (q.size() > 1) {
        ProcessImpl** const b = q.begin();
        orderByIndex(b, b + g.runqOrdered, q.end());
        g.runqOrdered = 1;  // for this queue only
    }
}

// The run queue's processes in registration order, each run once; with Wired, the
// zero-delay wires (Tarn__s2::zeroDelayWire) among them, woken while the wake filters
// hold, are made by the kernel in their place of that order, so that the next delta's
// transactions come as the processes make them. Nothing is queued while they run
// (wake-ups come with the next updates): the queue's place and length are read once.
template <bool Wired>
[[gnu::always_inline]] inline void runInOrder() {
    auto& q = g.runq;
    orderRunQueue();
    ProcessImpl* const* run = q.data();
    const std::size_t n = q.size();
    try {
        for (std::size_t i = 0; i < n; ++i) {
            ProcessImpl* pi = run[i];
            if (!pi) [[unlikely]]
                continue;  // destroyed while queued
            if constexpr (Wired)
                if (pi->regs.wire() && copyWire(pi)) continue;
            runOne(pi);
        }
    } catch (...) {
        g.current = nullptr;
        q.clear();
        throw;
    }
    g.current = nullptr;
    q.clear();
}

[[gnu::noinline]] void runWired() {
    g.wiresDue = false;
    runInOrder<true>();
}

[[gnu::always_inline]] inline void runQueued() {
    auto& q = g.runq;
    // The leading part known in order (see wakeFiltered) has one entry, or two or more.
    assert(g.runqOrdered >= 1 && (g.runqOrdered == 1 || g.runqOrdered <= q.size()));
    assert(g.runqOrdered == 1 ||
           std::is_sorted(q.begin(), q.begin() + g.runqOrdered,
                          [](const ProcessImpl* x, const ProcessImpl* y) { return x->index < y->index; }));
    if (kShortcuts && g.wiresDue) [[unlikely]]
        return runWired();
    if (tarn::kShortcuts && q.size() == 1) {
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
    runInOrder<false>();
}

// Frees a timed queue entry once it left the wheel.
inline void freeEntry(QNode* n) {
    if (Force* f = n->force) [[unlikely]] {
        --f->refs;
        recycleForce(f);
    }
    freeNodeFast(n);
}

void applyPoint(TimePoint* tp, bool direct) {
    long long applied = 0;  // live driver entries, taken off the count once
    for (QNode* n = tp->head; n;) {
        QNode* next = n->qnext;
        if (Force* f = n->force) {
            if (n->gen == f->gen && f->active) {
                --g.live;
                --f->queued;
                if (forceEntry(n) == ForceEntry::Cancel) {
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
            assert(n->time == tp->time);
            if (e->wave == n) {
                e->wave = n->wnext;
            } else {
                QNode** pp = &e->wave;
                while (*pp && *pp != n) pp = &(*pp)->wnext;
                assert(*pp);  // a live transaction is in its element's waveform
                if (*pp) *pp = n->wnext;
            }
            if (kShortcuts && e->esize == 1) [[likely]] {
                // The driving value unchanged and no deposit to end: the element's value
                // stays as it is, resolved or forced (the time point was the transaction's
                // effect).
                const char v = n->val[0];
                const auto depositHeld = [e] { return g.deposits != 0 && e->el->deposited; };
                if (!commitsNothing(v == e->cur1(), depositHeld)) driverChanged1(e, v, direct);
            } else {
                std::memcpy(e->cur, n->val, static_cast<std::size_t>(e->esize));
                driverChanged(e, direct);
            }
        }
        freeNodeFast(n);
        n = next;
    }
    g.live -= applied;
    assert(g.live >= 0);
    g.wheel.freePoint(tp);
}

// Forces, releases and late-registered processes due in this cycle.
[[gnu::noinline]] void runKernelWork() {
    g.kernelWorkDue = false;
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
    g.kernelWorkDue = !g.pendingFire.empty();  // steps due again at this time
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
        if (kShortcuts && e->esize == 1) [[likely]] {
            driverChanged1(e, e->dval1(), true);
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
    if (g.kernelWorkDue) runKernelWork();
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
    if (g.kernelWorkDue) runKernelWork();
    applyDeltas();
    if (!g.update.empty()) updateElems();
    runQueued();
}

inline bool deltaPending() { return !g.deltaFifo.empty() || g.kernelWorkDue; }

// The step's changed nets to the observer. A run that goes on at the same time (run 0,
// a force at the time a run ended or stopped) begins a new list: a net that changes
// again is listed again, so the observer sees every change.
void endOfStep() {
    if (g.changedQ.empty()) return;
    if (g.observer) g.observer(g.observerCtx, g.now);
    g.changedQ.clear();
    g.changed.clear();
    ++g.step;
}

RunStatus stopStatus() {
    switch (g.stopReason) {
        case StopReason::Break: return RunStatus::Break;
        case StopReason::DeltaLimit: return RunStatus::DeltaLimit;
        case StopReason::ErrorStop:
        case StopReason::None: break;
    }
    return RunStatus::Stopped;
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
                assert(!liveEntry(n));
                freeEntry(n);
                n = nn;
            }
            g.wheel.freePoint(tp);
            tp = next;
        }
    }
}

// Up to t, TIME'HIGH included; all: until nothing is pending.
RunStatus runSteps(long long t, bool all) {
    Sim::clearStop();  // a new run resumes after an earlier stop
    Sim::initialize();
    if (g.stop) return stopStatus();
    for (;;) {
        if (deltaPending()) {
            if (g.deltaInStep >= g.deltaLimit) {
                reportDeltaLimit();
                requestStop(StopReason::DeltaLimit);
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

// runSteps; a run stopped within a time step (a break, an error stop, the delta limit)
// hands the changes so far to the observer, as a run that ends there does.
RunStatus runTo(long long t, bool all) {
    const RunStatus s = runSteps(t, all);
    endOfStep();
    return s;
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
            const char* v = drivingValue(el);
            if (!v) continue;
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
                any = liveEntry(n);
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

}  // namespace tarn
