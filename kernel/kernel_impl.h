// Kernel internals shared by the scheduler, signals, drivers and regions.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/tarn_sim.h"

namespace tarn {

struct DrvElem;
struct DriverImpl;
struct Force;
struct Net;

constexpr unsigned long long kNever = ~0ull;
constexpr long long kNoEvent = -1;

struct ProcessImpl;

// A wait sensitive to an element, with its process's kernel side at hand.
struct Sens {
    TarnWaitInfo* w;
    ProcessImpl* p;
};

// A short list of trivially copyable items that keeps its first item inline: the usual
// single driver or single sensitive wait costs no separate block.
template <class T>
class SmallVec {
public:
    SmallVec() = default;
    ~SmallVec() {
        if (cap_ > 1) delete[] heap_;
    }
    SmallVec(const SmallVec&) = delete;
    SmallVec& operator=(const SmallVec&) = delete;

    T* begin() { return cap_ > 1 ? heap_ : &one_; }
    T* end() { return begin() + n_; }
    const T* begin() const { return cap_ > 1 ? heap_ : &one_; }
    const T* end() const { return begin() + n_; }
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    T& operator[](std::size_t i) { return begin()[i]; }
    const T& operator[](std::size_t i) const { return begin()[i]; }
    void push_back(const T& x) {
        if (n_ == cap_) grow();
        begin()[n_++] = x;
    }
    void clear() { n_ = 0; }
    // Drops [first, end()), as after std::remove: the tail alone.
    void erase(T* first, [[maybe_unused]] T* last) {
        assert(last == end() && first >= begin() && first <= end());
        n_ = static_cast<std::uint32_t>(first - begin());
    }

private:
    union {
        T one_;
        T* heap_;
    };
    std::uint32_t n_ = 0;
    std::uint32_t cap_ = 1;
    void grow() {
        std::uint32_t cap = cap_ * 2;
        T* h = new T[cap];
        for (std::uint32_t i = 0; i < n_; ++i) h[i] = begin()[i];
        if (cap_ > 1) delete[] heap_;
        heap_ = h;
        cap_ = cap;
    }
};

// An element's waits laid out per new value, for an element with a filtered entry: each
// value class (the sixteen enumeration positions, and any value past them) has the
// entries whose value set holds it, in the element's order; classes alike share one run.
// Bit c of ordered: class c's entries are registered processes in rising index order, so
// the processes they queue into an empty run queue come in registration order.
struct WakeLayout {
    std::vector<Sens> entries;
    std::uint32_t from[17];
    std::uint32_t to[17];
    std::uint32_t ordered = 0;
    bool wired = false;  // an entry's process is a zero-delay wire (Registrations::setWire)
};

// The waits sensitive to an element: the usual single wait inline, and a begin and an
// end pointer, so that a wake-up reads its range as two words. Every change of the
// entries, or of their waits' filters (dropLayout()), drops the layout built from them.
class SensList {
public:
    SensList() = default;
    ~SensList() {
        if (b_ != &one_) delete[] b_;
    }
    SensList(const SensList&) = delete;
    SensList& operator=(const SensList&) = delete;

    const Sens* begin() const { return b_; }
    const Sens* end() const { return e_; }
    std::size_t size() const { return static_cast<std::size_t>(e_ - b_); }
    bool empty() const { return e_ == b_; }
    void push_back(const Sens& x) {
        layout_.reset();
        if (size() == cap_) grow();
        *e_++ = x;
    }
    void clear() {
        layout_.reset();
        e_ = b_;
    }
    // Drops the entries of w; the others keep their order.
    void eraseWait(const TarnWaitInfo* w) {
        layout_.reset();
        Sens* out = b_;
        for (Sens* x = b_; x != e_; ++x)
            if (x->w != w) *out++ = *x;
        e_ = out;
    }
    // The filter of an entry's wait changed.
    void dropLayout() { layout_.reset(); }
    const WakeLayout* layout() const { return layout_.get(); }
    void setLayout(std::unique_ptr<WakeLayout> l) { layout_ = std::move(l); }

private:
    Sens* b_ = &one_;
    Sens* e_ = &one_;
    std::size_t cap_ = 1;
    Sens one_;
    std::unique_ptr<WakeLayout> layout_;
    void grow() {
        const std::size_t n = size();
        Sens* h = new Sens[cap_ * 2];
        for (std::size_t i = 0; i < n; ++i) h[i] = b_[i];
        if (b_ != &one_) delete[] b_;
        b_ = h;
        e_ = h + n;
        cap_ *= 2;
    }
};

// A queue of the cycle: a plain array that keeps its capacity when cleared; growing is
// kept off the path of a push, which compares and moves one end pointer.
template <class T>
class Queue {
public:
    Queue() = default;
    ~Queue() { delete[] data_; }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    T* begin() { return data_; }
    T* end() { return end_; }
    T* data() { return data_; }
    std::size_t size() const { return static_cast<std::size_t>(end_ - data_); }
    bool empty() const { return end_ == data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    void push_back(T x) {
        if (end_ == cap_) [[unlikely]]
            return growPush(x);  // a tail call: a push needs no frame of its caller
        *end_++ = x;
    }
    void clear() { end_ = data_; }
    // Drops [first, end()), as after std::remove: the tail alone.
    void erase(T* first, [[maybe_unused]] T* last) {
        assert(last == end_ && first >= data_ && first <= end_);
        end_ = first;
    }

    // Pushes of one loop of at most n items, with room for them made first: a push only
    // stores and moves the end, kept in a register and written back when it goes.
    class Reserved {
    public:
        Reserved(Queue& q, std::size_t n) : q_(q) {
            if (static_cast<std::size_t>(q.cap_ - q.end_) < n) [[unlikely]]
                q.growFor(n);
            end_ = q.end_;
        }
        ~Reserved() { q_.end_ = end_; }
        Reserved(const Reserved&) = delete;
        Reserved& operator=(const Reserved&) = delete;
        void push_back(T x) {
            assert(end_ < q_.cap_);
            *end_++ = x;
        }

    private:
        Queue& q_;
        T* end_;
    };

private:
    T* data_ = nullptr;
    T* end_ = nullptr;
    T* cap_ = nullptr;
    [[gnu::noinline]] void growPush(T x) {
        grow();
        *end_++ = x;
    }
    [[gnu::noinline]] void growFor(std::size_t n) {
        while (static_cast<std::size_t>(cap_ - end_) < n) grow();
    }
    void grow() {
        const std::size_t n = size();
        const std::size_t cap = data_ ? static_cast<std::size_t>(cap_ - data_) * 2 : 64;
        T* d = new T[cap];
        for (std::size_t i = 0; i < n; ++i) d[i] = data_[i];
        delete[] data_;
        data_ = d;
        end_ = d + n;
        cap_ = d + cap;
    }
};

// How an element's driving value comes from its drivers (classifySources).
enum class Sources : unsigned char {
    None,    // no driver: the value stays as it is
    Lone,    // the one driver's value
    Flat,    // one call of the element type's resolution function over every driver
    Nested,  // the element's ResPlan: ports' drivers resolved into their ports' values
};

struct ResPlan;

// One scalar element of a net. The fields of an event come first.
struct NetElem {
    Net* net = nullptr;
    int idx = 0;
    bool depositNow = false;               // deposit to apply in this cycle
    bool deposited = false;                // value deposited, no driver transaction since
    bool filtered = false;                 // a sens entry may hold a value set back: sens's layout
    Sources sources = Sources::None;       // from drv (and plan when Nested)
    unsigned long long evStamp = kNever;   // cycle of the last event
    unsigned long long updStamp = kNever;  // cycle in which it was queued for update
    long long lastEvent = kNoEvent;        // time of the last event
    Force* frozenBy = nullptr;             // freeze in effect
    SmallVec<DrvElem*> drv;                // drivers, registration order
    SensList sens;                         // waits sensitive to this element
    char* forceVal = nullptr;              // forced / deposited value (esize bytes)
    std::unique_ptr<ResPlan> plan;         // when sources is Nested
};

// The resolution of an element whose drivers sit on ports at several levels: in VHDL a
// port is one source of its actual, its value resolved from its own sources. Steps in
// postfix order: push a driver's value, or resolve the top `count` values into one.
struct ResStep {
    const DrvElem* drv;    // push its driving value; null: resolve
    const TarnType* type;  // whose resolution function (unresolved: the first value)
    int count;
};
struct ResPlan {
    std::vector<ResStep> steps;
    std::vector<char> stack;  // the values pushed and not yet resolved
};

// Sets el->sources (and its plan) from its drivers and the ports they drive: after every
// change of its drivers or of a port's association.
void classifySources(NetElem* el);
// The driving value of an element whose sources are Nested.
const char* resolveNested(NetElem* el);

// Storage of the elements of one signal, shared by every port collapsed onto it. The
// fields of an event come first, then the element of a scalar net.
struct alignas(64) Net : NetHead {
    alignas(8) char small[8];     // value storage of a net of up to 8 bytes
    NetElem* elems = nullptr;
    NetElem one;                  // element storage of a scalar net
    int id = -1;
    TarnType* elemType = nullptr;
    Tarn__s1* owner = nullptr;      // the signal that created it
    char* resBuf = nullptr;         // scratch for resolution (maxDrivers * esize)
    int resCap = 0;
    bool multiReported = false;
    Force* forceHead = nullptr;     // active forces on its elements, oldest first
    Force* forceTail = nullptr;
    SmallVec<Tarn__s1*> bound;      // the signals (not aliases) that use its storage
    const void* observerSlot = nullptr;  // the step observer's record of it (setObserverSlots)

    Net(int count, int esize, TarnType* elemType, Tarn__s1* owner);
    ~Net();
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    void enableHistory();
    // An unconstrained port takes the range of its actual.
    static void takeRange(Tarn__s1* formal, const Tarn__s1* actual);
    // Moves sensitivity, drivers and history of old's elements onto this net at offset.
    void adopt(Net* old, int offset);

    // Scheduler access to private engine members.
    static TarnWaitInfo* nextWait(TarnWaitInfo* w) { return w->nextInProcess_; }
    static void linkWait(TarnWaitInfo* w, Tarn__s7* p, TarnWaitInfo* next) {
        w->proc_ = p;
        w->nextInProcess_ = next;
    }
    static Tarn__s7* waitProc(TarnWaitInfo* w) { return w->proc_; }
    // The new values of el that resume x's process at x's wait (see Registrations).
    static unsigned sensValues(const NetElem* el, const Sens& x);
};

struct TimePoint;

// Timed queue entry: a driver transaction or a force step.
struct QNode {
    QNode* qnext;     // in its time point
    QNode* qprev;
    TimePoint* tp;    // its time point
    QNode* wnext;     // in its driver element's waveform
    DrvElem* owner;   // null: cancelled
    Force* force;     // force step when non-null
    long long time;
    unsigned gen;
    int cls;          // size class of the value area
    alignas(8) char val[8];
};

// What a force entry of the timed queue does: kept in the first byte of its value area.
enum class ForceEntry : char { Step, Cancel };
inline ForceEntry forceEntry(const QNode* n) { return static_cast<ForceEntry>(n->val[0]); }

// One element of one driver.
struct DrvElem {
    char* cur = nullptr;   // driving value
    char* dval = nullptr;  // value of the pending delta transaction
    QNode* wave = nullptr; // pending timed transactions, ascending
    NetElem* el = nullptr;
    int esize = 1;
    bool registered = false;
    bool pending = false;  // delta transaction pending
    bool inFifo = false;
    alignas(8) char small[16];  // cur and dval of elements of up to 8 bytes
    DriverImpl* drv = nullptr;

    // The driving value and the pending delta value of a one-byte element, read in the
    // element itself: cur is small and dval small + 1 (set when its driver is made).
    char& cur1() {
        assert(oneByteLayout());
        return small[0];
    }
    const char& cur1() const {
        assert(oneByteLayout());
        return small[0];
    }
    char& dval1() {
        assert(oneByteLayout());
        return small[1];
    }
    bool oneByteLayout() const { return esize == 1 && cur == small && dval == small + 1; }
};

// The fields of a commit first; a small driver's staging buffer lives here too.
struct alignas(64) DriverImpl {
    DrvElem* elems = nullptr;
    int count = 0;
    int esize = 1;
    int lastPos = 0, lastCount = 0;
    int registeredCount = 0;  // elements registered (all of them: no check per element)
    bool byteScalar = false;  // one element of one byte, registered: the short whole commit
    long long lastTime = 0;
    DrvElem one;  // element of a scalar driver
    alignas(8) char stage[16];  // staging buffer of up to 8 bytes (and 8 spare)
    Tarn__s2* d = nullptr;
    Tarn__s1* level = nullptr;  // its signal, an alias's base for an alias: a port or the net's owner
    char* vals = nullptr;
    unsigned epoch = 0;
    ProcessImpl* wireOf = nullptr;  // the zero-delay wire whose assignments the kernel makes
};

// The value set of a wake filter that holds every value.
constexpr std::uint16_t kEveryValue = 0xFFFF;

// A process's registrations: each element that one of its waits is sensitive to, with that
// wait's wake filter on the element (the new values that resume the process there). The
// one owner of the filter state: a wait initialised again starts clean here, and what the
// elements keep of it (NetElem::filtered, their layouts) is marked from here alone.
class Registrations {
public:
    struct Entry {
        NetElem* el;
        TarnWaitInfo* w;
        std::uint16_t values;  // bit k: the enumeration value at position k
    };

    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + entries_.size(); }
    Entry* find(const NetElem* el, const TarnWaitInfo* w);
    const Entry* find(const NetElem* el, const TarnWaitInfo* w) const;
    // A new registration wakes on every value (its element's sens entry is made by the caller).
    void add(NetElem* el, TarnWaitInfo* w) {
        clearWire();  // a wire has one registration
        entries_.push_back({el, w, kEveryValue});
    }
    // The wake filter of r's wait on r's element.
    void setFilter(Entry& r, std::uint16_t values);
    // The process is a zero-delay wire (Tarn__s2::zeroDelayWire) of its one registration:
    // while the wake filters hold and the two words at delay are 0, the kernel makes its
    // activation, the value of the element into e after 0 fs, in place of the process.
    void setWire(DrvElem* e, const char* delay);
    // It is no wire any more.
    void clearWire();
    // The wire's element of the driver (null: no wire), its delay, the value byte it
    // copies (its registration's element's) and its wait.
    DrvElem* wire() const { return wire_; }
    const char* wireDelay() const { return wireDelay_; }
    const char* wireSource() const { return wireSource_; }
    TarnWaitInfo* wireWait() const { return wireWait_; }
    // Every element of w wakes on every value again, and w is no wire's.
    void clearFilters(const TarnWaitInfo* w);
    std::size_t size() const { return entries_.size(); }
    // Port association: w's registration on o moves to e. When w is already registered
    // on e, e wakes on the values of either (every value when one of them has no filter).
    void move(const NetElem* o, NetElem* e, const TarnWaitInfo* w);

private:
    std::vector<Entry> entries_;
    DrvElem* wire_ = nullptr;
    const char* wireDelay_ = nullptr;
    const char* wireSource_ = nullptr;
    TarnWaitInfo* wireWait_ = nullptr;
    static void markChanged(NetElem* el, std::uint16_t values);
};

// Starts a cache line: a wake-up reads and writes the first 32 bytes (p to waits), which
// the heap's 16-byte alignment puts across two lines for one object in four. In a long
// delta chain each event's data come from the second-level cache one after the other;
// aligned, bench_kernel DeltaChain/1000 takes 15 % less time (the same instructions).
struct alignas(64) ProcessImpl {
    Tarn__s7* p = nullptr;
    int index = -1;
    bool multiWait = false;  // more than one wait statement: a wake-up disarms all of them
    unsigned long long queued = kNever;  // cycle it was queued in; kNever until registered
    TarnWaitInfo* waits = nullptr;
    Registrations regs;
    std::vector<Tarn__s4*> vars;
    std::vector<TarnAccessVar*> accVars;
    std::string pathCache;
    unsigned epoch = 0;
};

struct RegionImpl {
    std::vector<Tarn__s6*> children;
    std::vector<Tarn__s6*> blocks;
    std::vector<Tarn__s4*> vars;
    // Lower-case name of a var to its first position, for the first varIndexed of them.
    std::unordered_map<std::string, int> varIndex;
    std::size_t varIndexed = 0;
    std::vector<Tarn__s1*> sigs;
    std::string scope;      // generate scopes between the parent and this instance
    std::string scopeFull;  // every generate scope entered when it was created
    std::string pathCache;
    unsigned epoch = 0;
    static Tarn__s6*& parentOf(Tarn__s6* r) { return r->parent_; }
};

struct Force {
    Tarn__s1* sig = nullptr;
    Net* net = nullptr;
    int off = 0, count = 0;
    ForceMode mode = ForceMode::Freeze;
    std::vector<char> vals;     // the values of the sequence, stepBytes each
    std::vector<long long> at;
    int stepBytes = 0;
    long long repeat = 0;
    long long base = 0;
    long long cancelAbs = 0;
    int idx = 0;
    unsigned gen = 0;
    int queued = 0;  // its live entries in the timed queue
    int refs = 0;    // queue entries that point to it, live or dead
    int fires = 0;   // its places in the force steps due in the next delta
    std::size_t fireSlot = 0;  // the last of them
    bool active = false;
    // Elements a later force or noforce took over (empty while it holds all of them).
    std::vector<unsigned char> lost;
    int held = 0;  // elements it still holds
    // Cycle in which its elements were put on the pending updates by a value given again
    // at once (they wait there until the next cycle's kernel work).
    unsigned long long pendingCycle = 0;
    // Active forces in creation order: all of them, and those of its net.
    Force* prevAll = nullptr;
    Force* nextAll = nullptr;
    Force* prevNet = nullptr;
    Force* nextNet = nullptr;
    Force* nextFree = nullptr;
};

// A timed queue entry still to be applied: a driver transaction not cancelled, or a step
// of a force still active in the generation it was queued for.
inline bool liveEntry(const QNode* n) {
    return n->force ? n->gen == n->force->gen && n->force->active : n->owner != nullptr;
}

// Buckets of equal-time entries.
struct TimePoint {
    long long time;
    QNode* head;
    QNode* tail;
    TimePoint* next;  // in its wheel slot, ascending time
    unsigned long long seq;  // creation order of far entries
    bool hasForce;    // holds force steps (applied after the transactions)
};

// Timing wheel for near times with an overflow heap for far ones.
class Wheel {
public:
    static constexpr int kBits = 12;
    static constexpr int kSlots = 1 << kBits;
    static constexpr int kShift = 16;  // 65.536 ps per slot

    void insert(QNode* n) {
        TimePoint* tp = lastTp_;
        if (!tp || tp->time != n->time) [[unlikely]]
            return insertNew(n);  // a tail call: the common case needs no frame
        append(tp, n);
    }
    // A queued node given again for its time: it leaves its place and is inserted as a
    // new node would be (a cancelled node and a new one in one).
    void requeue(QNode* n) {
        TimePoint* tp = n->tp;
        QNode* p = n->qprev;
        QNode* x = n->qnext;
        (p ? p->qnext : tp->head) = x;
        (x ? x->qprev : tp->tail) = p;
        insert(n);
    }
    // Earliest pending time, kMax when none.
    long long nextTime() const;
    // Detaches every time point at time t and returns them chained by next.
    TimePoint* take(long long t);
    void setNow(long long t) { cur_ = t; }
    bool empty() const { return count_ == 0; }
    void freePoint(TimePoint* tp);
    void clear();

private:
    TimePoint* slots_[kSlots] = {};
    std::uint64_t bits_[kSlots / 64] = {};
    std::vector<TimePoint*> heap_;
    TimePoint* freeTp_ = nullptr;
    TimePoint* lastTp_ = nullptr;
    std::vector<TimePoint*> tpChunks_;
    long long cur_ = 0;
    long long count_ = 0;
    unsigned long long seq_ = 0;
    TimePoint* newPoint(long long t);
    [[gnu::noinline]] void refill();  // a chunk of time points onto the free list
    TimePoint* pointFor(long long t);  // found or made, then remembered
    // A node for a time other than the last point's: a near time with a free point at
    // hand is placed without a call (and so without a stack frame).
    [[gnu::noinline]] void insertNew(QNode* n);
    [[gnu::noinline]] void insertSlow(QNode* n);
    [[gnu::noinline]] TimePoint* takeFar(long long t);
    // Detaches the near point at time t (null when none).
    TimePoint* takeNear(long long t) {
        lastTp_ = nullptr;
        const int idx = static_cast<int>((t >> kShift) & (kSlots - 1));
        TimePoint* h = slots_[idx];
        if (!h || h->time != t) return nullptr;
        slots_[idx] = h->next;
        if (!h->next) bits_[idx >> 6] &= ~(std::uint64_t{1} << (idx & 63));
        h->next = nullptr;
        --count_;
        return h;
    }
    static void append(TimePoint* tp, QNode* n) {
        n->qnext = nullptr;
        n->qprev = tp->tail;
        n->tp = tp;
        if (n->force) tp->hasForce = true;
        if (tp->tail)
            tp->tail->qnext = n;
        else
            tp->head = n;
        tp->tail = n;
    }
    void heapPush(TimePoint* tp);
    TimePoint* heapPop();
};

struct State {
    constexpr State() = default;
    ~State() { dropForces(); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    void dropForces() {
        for (Force* f : forcePool) delete f;
        forcePool.clear();
        forceHead = forceTail = nullptr;
        freeForces = nullptr;
    }

    // Time and cycle.
    long long now = 0;
    unsigned long long cycle = 1;       // stamp of the current cycle (never 0)
    unsigned long long step = 1;        // stamp of the current time step
    int deltaInStep = 0;
    unsigned long long deltas = 0;
    unsigned long long activations = 0;
    bool initialized = false;
    bool running = false;
    Tarn__s7* current = nullptr;
    unsigned epoch = 1;

    // Queues.
    Queue<DrvElem*> deltaFifo;
    Queue<NetElem*> update;
    Queue<ProcessImpl*> runq;  // woken in this cycle
    std::size_t runqOrdered = 1;  // leading entries of runq known in registration order (1: none but the first)
    bool wiresDue = false;     // the run queue may hold a zero-delay wire
    std::vector<std::uint64_t> runBits;  // scratch of the run queue's sort, all zero
    std::vector<NetElem*> pendingUpdate;  // kernel updates for the next delta
    std::vector<Force*> pendingFire;      // force steps for the next delta
    std::vector<Force*> fireWork;
    std::vector<int> pendingRun;          // processes added after initialisation
    bool kernelWorkDue = false;           // one of the three above is not empty
    Wheel wheel;
    long long live = 0;  // timed entries not cancelled (the wheel may hold dead ones)
    QNode* freeNodes[8] = {};
    std::vector<void*> nodeChunks;

    // Registries.
    std::vector<Tarn__s7*> procs;
    std::vector<Tarn__s1*> sigs;
    std::vector<Net*> nets;
    std::vector<Tarn__s6*> allRegions;
    std::vector<Tarn__s6*> regionView;
    Force* forceHead = nullptr;      // active forces, oldest first
    Force* forceTail = nullptr;
    Force* freeForces = nullptr;     // ended forces that nothing points to any more
    std::vector<Force*> forcePool;   // every force object, for deletion
    Queue<Net*> changedQ;       // nets with an event in this time step
    std::vector<Net*> changed;  // their copy handed to the step observer
    Tarn__s6* root = nullptr;
    TarnConfigDecl* config = nullptr;
    bool sigIndexDirty = true;

    int deposits = 0;  // elements holding a deposited value

    // Run control.
    int breakSeverity = TARN_FAILURE;
    int deltaLimit = 10000;
    bool stop = false;
    StopReason stopReason = StopReason::None;
    int worst = -1;
    int errors = 0;

    Sim::StepObserver observer = nullptr;
    void* observerCtx = nullptr;
    Sim::ReportSink sink = nullptr;
    void* sinkCtx = nullptr;
};

extern State g;

QNode* allocNode(int esize);
void freeNode(QNode* n);

// Transaction nodes of values up to 8 bytes come from the first free list.
inline QNode* allocNodeFast(int esize) {
    QNode* n = g.freeNodes[0];
    if (esize <= 8 && n) {
        g.freeNodes[0] = n->qnext;
        return n;
    }
    return allocNode(esize);
}

inline void freeNodeFast(QNode* n) {
    if (n->cls == 0) {
        n->qnext = g.freeNodes[0];
        g.freeNodes[0] = n;
    } else {
        freeNode(n);
    }
}

inline void markUpdateInline(NetElem* el) {
    if (el->updStamp != g.cycle) {
        el->updStamp = g.cycle;
        g.update.push_back(el);
    }
}

// Cancels a queued driver transaction of a waveform (every one there is live): it stays
// in its time point, dead.
inline void dropNode(QNode* n) {
    assert(n->owner && !n->force);
    if (n->owner) {
        n->owner = nullptr;
        --g.live;
    }
}

// Set by every transient block handed out, cleared by a recycle: a process that took
// none leaves nothing to recycle.
extern bool transientUsed;
inline void recycleTransient() {
    if (transientUsed) TarnMemPool::recycle();
}

void markUpdate(NetElem* el);
// The activation of p, a zero-delay wire (Registrations::setWire), made by the kernel:
// false (nothing done) when its delay is not 0 and the process is to run.
bool copyWire(ProcessImpl* p);
void registerDriverElem(DriverImpl* d, int i);
void emit(const std::string& text);              // through the report sink
std::string formatTime(long long fs);
void requestStop(StopReason reason);
void clearSignalIndex();
// Records the generate scopes between parent and child (active configuration).
void attachScope(Tarn__s6* parent, Tarn__s6* child);
extern TarnConfigDecl* activeConfig;
bool sameName(const char* a, const char* b);
const char* safeName(const char* s);
// Heap copy of a text (null stays null unless empty is wanted).
char* dupText(const char* s, bool nullAsEmpty = false);

}  // namespace tarn
