// Kernel internals shared by the scheduler, signals, drivers and regions.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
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

// One scalar element of a net.
struct NetElem {
    Net* net = nullptr;
    int idx = 0;
    unsigned long long evStamp = kNever;   // cycle of the last event
    unsigned long long updStamp = kNever;  // cycle in which it was queued for update
    long long lastEvent = kNoEvent;        // time of the last event
    std::vector<DrvElem*> drv;             // drivers, registration order
    std::vector<Sens> sens;                // waits sensitive to this element
    char* forceVal = nullptr;              // forced / deposited value (esize bytes)
    Force* frozenBy = nullptr;             // freeze in effect
    bool depositNow = false;               // deposit to apply in this cycle
    bool deposited = false;                // value deposited, no driver transaction since
};

// Storage of the elements of one signal, shared by every port collapsed onto it.
struct Net {
    int id = -1;
    int count = 0;
    int esize = 1;
    TarnType* elemType = nullptr;
    Tarn__s1* owner = nullptr;      // the signal that created it
    char* value = nullptr;          // count * esize bytes
    char* last = nullptr;           // 'LAST_VALUE bytes when history is kept
    char* resBuf = nullptr;         // scratch for resolution (maxDrivers * esize)
    int resCap = 0;
    NetElem* elems = nullptr;
    unsigned long long evStamp = kNever;
    unsigned long long stepStamp = kNever;
    long long lastEvent = kNoEvent;
    bool multiReported = false;
    NetElem one;                  // element storage of a scalar net
    alignas(8) char small[8];     // value storage of a net of up to 8 bytes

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
};

// Timed queue entry: a driver transaction or a force step.
struct QNode {
    QNode* qnext;     // in its time point
    QNode* wnext;     // in its driver element's waveform
    DrvElem* owner;   // null: cancelled
    Force* force;     // force step when non-null
    long long time;
    unsigned gen;
    int cls;          // size class of the value area
    alignas(8) char val[8];
};

// One element of one driver.
struct DrvElem {
    char* cur = nullptr;   // driving value
    char* dval = nullptr;  // value of the pending delta transaction
    QNode* wave = nullptr; // pending timed transactions, ascending
    NetElem* el = nullptr;
    DriverImpl* drv = nullptr;
    int esize = 1;
    bool registered = false;
    bool pending = false;  // delta transaction pending
    bool inFifo = false;
    alignas(8) char small[16];  // cur and dval of elements of up to 8 bytes
};

struct DriverImpl {
    Tarn__s2* d = nullptr;
    DrvElem* elems = nullptr;
    char* vals = nullptr;
    int count = 0;
    int esize = 1;
    int lastPos = 0, lastCount = 0;
    long long lastTime = 0;
    unsigned epoch = 0;
    DrvElem one;  // element of a scalar driver
};

struct ProcessImpl {
    Tarn__s7* p = nullptr;
    int index = -1;
    bool multiWait = false;  // more than one wait statement
    unsigned long long queued = kNever;
    TarnWaitInfo* waits = nullptr;
    std::vector<std::pair<NetElem*, TarnWaitInfo*>> regs;
    std::vector<Tarn__s4*> vars;
    std::vector<TarnAccessVar*> accVars;
    std::string pathCache;
    unsigned epoch = 0;
};

struct RegionImpl {
    std::vector<Tarn__s6*> children;
    std::vector<Tarn__s6*> blocks;
    std::vector<Tarn__s4*> vars;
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
    std::vector<std::vector<char>> vals;
    std::vector<long long> at;
    long long repeat = 0;
    long long base = 0;
    long long cancelAbs = 0;
    int idx = 0;
    unsigned gen = 0;
    bool active = false;
};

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

    void insert(QNode* n);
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
    void heapPush(TimePoint* tp);
    TimePoint* heapPop();
};

struct State {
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
    std::vector<DrvElem*> deltaFifo;
    std::vector<DrvElem*> deltaWork;
    std::vector<NetElem*> update;
    std::vector<ProcessImpl*> runq;  // woken in this cycle
    std::vector<NetElem*> pendingUpdate;  // kernel updates for the next delta
    std::vector<Force*> pendingFire;      // force steps for the next delta
    std::vector<Force*> fireWork;
    std::vector<int> pendingRun;          // processes added after initialisation
    bool kernelWork = false;              // one of the three above is not empty
    Wheel wheel;
    QNode* freeNodes[8] = {};
    std::vector<void*> nodeChunks;

    // Registries.
    std::vector<Tarn__s7*> procs;
    std::vector<Tarn__s1*> sigs;
    std::vector<Net*> nets;
    std::vector<Tarn__s6*> allRegions;
    std::vector<Tarn__s6*> regionView;
    std::vector<Force*> forces;
    std::vector<Net*> changed;
    Tarn__s6* root = nullptr;
    TarnConfigDecl* config = nullptr;
    bool sigIndexDirty = true;

    int deposits = 0;  // elements holding a deposited value

    // Run control.
    int breakSeverity = TARN_FAILURE;
    int deltaLimit = 10000;
    bool stop = false;
    int stopReason = 0;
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

void markUpdate(NetElem* el);
void registerDriverElem(DriverImpl* d, int i);
void emit(const std::string& text);              // through the report sink
std::string formatTime(long long fs);
void requestStop(int reason);
void clearSignalIndex();
// Records the generate scopes between parent and child (active configuration).
void attachScope(Tarn__s6* parent, Tarn__s6* child);
extern TarnConfigDecl* activeConfig;
bool sameName(const char* a, const char* b);
const char* safeName(const char* s);
// Heap copy of a text (null stays null unless empty is wanted).
char* dupText(const char* s, bool nullAsEmpty = false);

}  // namespace tarn
