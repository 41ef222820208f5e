// The timed queue: transaction nodes by size class and the time wheel of time points,
// with a heap for the far future.
#include <algorithm>

#include "kernel/sched.h"

using tarn::g;

namespace tarn {

namespace {

constexpr int kNodeChunk = 256;
constexpr int kClasses = 8;

// Doubles a capacity from 8 bytes until esize fits: 12 bytes need one doubling and give class 1
// (16 bytes), while anything up to 8 bytes stays in class 0.
int classFor(int esize) {
    int c = 0;
    for (int cap = 8; cap < esize; cap <<= 1) ++c;
    return c;
}

std::size_t nodeBytes(int cls) {
    // Rounded up to a multiple of 8 so that nodes cut one after another from a chunk keep the
    // alignment of its start.
    std::size_t b = offsetof(QNode, val) + (std::size_t{8} << cls);
    return (b + 7) & ~std::size_t{7};
}

}  // namespace

QNode* allocNode(int esize) {
    int c = classFor(esize);
    // Class 7 ends at 1024 bytes. A larger value gets a block of its own, and cls = -1 tells
    // freeNode to delete that block instead of putting it on a free list.
    if (c >= kClasses) {
        QNode* n = static_cast<QNode*>(::operator new(offsetof(QNode, val) + esize + 8));
        n->cls = -1;
        return n;
    }
    if (!g.freeNodes[c]) {
        std::size_t nb = nodeBytes(c);
        char* chunk = static_cast<char*>(::operator new(nb * kNodeChunk));
        g.nodeChunks.push_back(chunk);
        // Carved from the back, so that the list hands out nodes in rising address order. cls is
        // written here once and must survive the node's use, since freeNode picks the list by it.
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
    // The memory is raw: next is set here, the other fields when a point is taken from the list.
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

// Touches neither slot, heap nor count_, so the point must be unlinked before. lastTp_ is dropped
// because the point may be handed out again for another time.
void Wheel::freePoint(TimePoint* tp) {
    if (tp == lastTp_) lastTp_ = nullptr;
    tp->next = freeTp_;
    freeTp_ = tp;
}

namespace {
// Min-heap order: earlier time first, equal times in creation order.
bool later(const TimePoint* a, const TimePoint* b) {
    // The standard heap keeps its largest element in front, so "later" as the ordering brings up
    // the earliest. With time 50 twice, seq 2 leaves before seq 3.
    return a->time != b->time ? a->time > b->time : a->seq > b->seq;
}
}  // namespace

void Wheel::heapPush(TimePoint* tp) {
    tp->seq = ++seq_;
    heap_.push_back(tp);
    std::push_heap(heap_.begin(), heap_.end(), later);
}

TimePoint* Wheel::heapPop() {
    // Needs a non-empty heap. count_ is left to the caller; takeFar lowers it.
    std::pop_heap(heap_.begin(), heap_.end(), later);
    TimePoint* tp = heap_.back();
    heap_.pop_back();
    return tp;
}

TimePoint* Wheel::pointFor(long long t) {
    TimePoint* tp;
    // Counted in whole slots, not time units: within kSlots of the current slot, two different
    // values of t >> kShift cannot fall on the same index.
    long long d = (t >> kShift) - (cur_ >> kShift);
    if (d < kSlots) {
        int idx = static_cast<int>((t >> kShift) & (kSlots - 1));
        // A slot's list is sorted by time. Walking the links instead of the points makes insertion
        // the same at the front, in the middle and at the end.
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
        // count_ covers wheel and heap together; nextTime compares it with the heap's size to
        // learn whether the wheel is empty.
        ++count_;
    }
    lastTp_ = tp;
    return tp;
}

void Wheel::insertNew(QNode* n) {
    const long long t = n->time;
    // An empty free list also goes the slow way, where newPoint refills it, so freeTp_ needs no
    // check below.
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
    // One step more than there are words, because the starting word is read twice. With start =
    // 70, step 0 reads slots 70 to 127 of word 1, and the last step reads slots 64 to 69, which
    // have wrapped round.
    for (int k = 0; k <= kWords; ++k) {
        int w = (w0 + k) & (kWords - 1);
        std::uint64_t b = bits_[w];
        if (k == 0) b &= ~std::uint64_t{0} << (start & 63);
        else if (k == kWords) b &= (start & 63) ? ~(~std::uint64_t{0} << (start & 63)) : 0;
        if (b) {
            int idx = w * 64 + __builtin_ctzll(b);
            // A set bit must mean a non-empty slot, as the head is read unchecked. The head is the
            // slot's earliest point, yet a heap point may be earlier still once cur_ has moved on.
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
    // pointFor pushes a new point for each far request, so one time can have several here. They
    // are chained in creation order, with the near point last.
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

}  // namespace tarn
