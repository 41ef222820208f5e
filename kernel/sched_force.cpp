// Forces of signal elements: their steps on the timed queue, takeover between forces,
// release and the Sim force commands.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "kernel/sched.h"

using tarn::g;

namespace tarn {

namespace {

// A force step due in the next delta.
inline void fireNext(Force* f) {
    ++f->fires;
    f->fireSlot = g.pendingFire.size();
    g.pendingFire.push_back(f);
    g.kernelWorkDue = true;
}

void scheduleForce(Force* f, long long t, ForceEntry what) {
    QNode* n = allocNodeFast(8);
    n->force = f;
    n->owner = nullptr;
    n->gen = f->gen;
    n->val[0] = static_cast<char>(what);
    n->time = t;
    g.wheel.insert(n);
    ++g.live;
    ++f->queued;
    ++f->refs;
}

}  // namespace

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

void fireForce(Force* f) {
    Net* net = f->net;
    int es = net->esize;
    const char* src = f->vals.data() + static_cast<std::size_t>(f->idx) * f->stepBytes;
    const bool partial = !f->lost.empty();
    if (kShortcuts && !partial && es == 1 && f->mode == ForceMode::Freeze) {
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
        scheduleForce(f, t, ForceEntry::Step);
}

namespace {

void release(Force* f) {
    if (!f->active) return;
    killEntries(f);
    for (int k = 0; k < f->count; ++k) {
        NetElem* el = &f->net->elems[f->off + k];
        if (el->frozenBy == f) {
            el->frozenBy = nullptr;
            g.pendingUpdate.push_back(el);
            g.kernelWorkDue = true;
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
            g.kernelWorkDue = true;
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

// A force that takes a new value in place: its queued steps die (a new generation) and
// it moves to the end of the list of all forces, as a new one would stand.
inline void restartAtEnd(Force* f) {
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
}

// reforce's common case: a freeze over a freeze whose step has fired, every element of
// it still frozen by it. reforce would release each element (it waits for the update, in
// this place) and queue the step, which freezes it again at the new value once the
// releases are marked: its place is the release's. So the element takes the new value
// now and waits for the update frozen, in the same place, and the step is taken as done.
// False for any other force, which reforce then takes.
bool refreeze(Tarn__s1* s, Force* f, Net* net, int off, int count, ForceMode mode, const ForceStep& step) {
    if (mode != ForceMode::Freeze || f->mode != ForceMode::Freeze || f->fires != 0) return false;
    assert(static_cast<int>(step.bytes.size()) == count * net->esize);
    NetElem* const el = &net->elems[off];
    const char* const src = step.bytes.data();
    const int es = net->esize;
    // Given again before any cycle ran, the elements wait already (as a second release
    // finds none frozen); else they go on the pending updates, as they are checked.
    const bool wait = f->pendingCycle != g.cycle;
    // The pending updates are cleared only by a cycle's kernel work (or a reset), and
    // every cycle has a new number.
    assert(wait || std::find(g.pendingUpdate.begin(), g.pendingUpdate.end(), &el[0]) != g.pendingUpdate.end());
    const std::size_t at = g.pendingUpdate.size();
    if (wait) g.pendingUpdate.resize(at + static_cast<std::size_t>(count));
    NetElem** const to = g.pendingUpdate.data() + at;
    // The new values go in as the elements are checked. Should one not be frozen by f,
    // the pending updates are as they were, and reforce's releases and step set the
    // values again (an element's force value counts only while it is frozen, or for a
    // deposit's step, which sets it).
    bool frozen = true;
    if (es == 1 && wait) {
        for (int k = 0; k < count && frozen; ++k) {
            frozen = el[k].frozenBy == f;
            *el[k].forceVal = src[k];
            to[k] = &el[k];
        }
    } else if (es == 1) {
        for (int k = 0; k < count; ++k) {
            if (el[k].frozenBy != f) return false;  // nothing put on the pending updates
            *el[k].forceVal = src[k];
        }
    } else {
        for (int k = 0; k < count && frozen; ++k) {
            frozen = el[k].frozenBy == f;
            std::memcpy(el[k].forceVal, src + static_cast<std::size_t>(k) * es, static_cast<std::size_t>(es));
            if (wait) to[k] = &el[k];
        }
    }
    if (!frozen) {
        if (wait) g.pendingUpdate.resize(at);
        return false;
    }
    if (wait) {
        f->pendingCycle = g.cycle;
        g.kernelWorkDue = true;
    }
    restartAtEnd(f);
    const std::size_t bytes = step.bytes.size();
    f->sig = s;
    f->stepBytes = static_cast<int>(bytes);
    f->vals.resize(bytes);
    std::memcpy(f->vals.data(), src, bytes);
    f->at.resize(1);
    f->at[0] = 0;
    f->idx = 1;  // as after its step
    f->repeat = 0;
    f->base = g.now;
    f->cancelAbs = 0;
    return true;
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
    if (kShortcuts && refreeze(s, f, net, off, count, mode, steps[0])) return true;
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
    restartAtEnd(f);
    NetElem* el = &net->elems[off];
    bool released = false;
    for (int k = 0; k < count; ++k)
        if (el[k].frozenBy == f) {
            el[k].frozenBy = nullptr;
            g.pendingUpdate.push_back(&el[k]);
            released = true;
        }
    if (released) g.kernelWorkDue = true;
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
        g.kernelWorkDue = true;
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
    if (kShortcuts && reforce(s, net, off, count, mode, steps, repeat, cancelAt)) return;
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
    f->pendingCycle = 0;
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
    if (f->cancelAbs > 0) scheduleForce(f, f->cancelAbs, ForceEntry::Cancel);
    long long t = g.now + f->at[0];
    if (t <= g.now)
        fireNext(f);
    else
        scheduleForce(f, t, ForceEntry::Step);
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
