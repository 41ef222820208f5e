// Signals, drivers and waits.
#pragma once

#include "tarn_config.h"
#include "tarn_types.h"

namespace tarn {
struct Net;        // kernel storage of a signal's elements (kernel/)
struct DriverImpl; // kernel side of a driver

// The first fields of every net: what a signal's 'EVENT and 'LAST_VALUE read inline.
struct NetHead {
    char* value = nullptr;                 // count * esize bytes
    char* last = nullptr;                  // 'LAST_VALUE bytes when history is kept
    unsigned long long evStamp = ~0ull;    // cycle of the last event (never: ~0)
    unsigned long long stepStamp = ~0ull;  // time step of the last event
    long long lastEvent = -1;              // time of the last event (none: -1)
    int count = 0;
    int esize = 1;
};

extern const unsigned long long& cycleNow;  // the kernel's stamp of the current cycle

// The value is unchanged and no deposit is held, so a delta commit commits nothing: its
// transaction would make no event and end no deposit (any driver transaction ends one).
// unchanged: the new value equals the driver's; depositHeld(), asked only then: whether a
// deposit is held on the element (or, more coarsely, anywhere).
template <class DepositHeld>
[[gnu::always_inline]] constexpr bool commitsNothing(bool unchanged, DepositHeld depositHeld) {
    return unchanged && !depositHeld();
}
}  // namespace tarn

class TarnWaitInfo;

// Signal kinds.
enum : int {
    TARN_SIG_IN = 1,
    TARN_SIG_OUT = 2,
    TARN_SIG_INOUT = 3,
    TARN_SIG_SIGNAL = 0x20,
    TARN_SIG_CONSTDRIVER = 0x40,
};

// One VHDL signal or port. Processes read `value` directly: the current value bytes,
// element after element from the left. A port associated with an actual shares the
// actual's storage (no delta); an alias views elements of its base.
class Tarn__s1 : public TarnDeclaration {
public:
    char* value = nullptr;

    explicit Tarn__s1(const char* nullName = nullptr);
    Tarn__s1(const char* name, TarnType* type, Tarn__s6* owner, int kind, const char* init);
    Tarn__s1(const char* name, TarnType* type, TarnConstraints* range, Tarn__s6* owner, int kind,
             const char* init, bool flag);
    // Alias of elements first..last (positions from the left) of base.
    Tarn__s1(Tarn__s1* base, TarnConstraints* range, int first, int last, TarnType* type);
    ~Tarn__s1() override;

    void initialize(const char* name, TarnType* type, Tarn__s6* owner, int kind, const char* init);
    void initialize(const char* name, TarnType* type, TarnConstraints* range, Tarn__s6* owner,
                    int kind, const char* init, bool flag);
    void setDefaultValue(const char* bytes);  // null: every element its type's leftmost
    void setDefaultExprFlag(bool f) {
        if (f) flags_ |= 2u; else flags_ &= ~2u;
    }
    // Attribute history wanted: 2 'EVENT, 6 also 'LAST_VALUE, 7 also 'LAST_EVENT.
    void registerAttrib(int code);

    // 'EVENT (any element, this delta)
    bool __f2() const {
        if (!head_) return false;
        if (offset_ == 0 && count_ == head_->count) return head_->evStamp == tarn::cycleNow;
        return eventInPart();
    }
    // 'LAST_VALUE bytes, laid out like value
    const char* __f3() const {
        if (!head_) return value;
        if (!head_->last) [[unlikely]]
            return lastValueWithoutHistory();
        return head_->last + static_cast<std::size_t>(offset_) * elemSize_;
    }
    long long getLastEvent() const;  // 'LAST_EVENT: fs since the last event, TIME'HIGH before any
    void __f4(TarnWaitInfo* wait);                  // wait sensitive to the whole signal
    void __f4(TarnWaitInfo* wait, int from, int to);  // ... to positions from..to
    TarnWaitInfo* findWaitInfo(int from, int to, Tarn__s7* process);
    // Wake filter, for a clocked process: after __f4(wait), an event of an element of this
    // signal resumes the process at `wait` only when the element's new value is in `values`
    // (bit k: the value at position k, see tarnValueSet; an enumeration type of one byte
    // with at most 16 values, such as std_ulogic). Leave a value out only when the process,
    // resumed at this wait by this element taking that value, provably does nothing
    // whatever its other signals hold: no assignment, no variable change, the same wait
    // armed again. The filter sees nothing but this element's new value: its other signals
    // may still change later in the same cycle, so no condition on them can be decided here.
    // 'EVENT and 'LAST_VALUE are untouched; the process, when it resumes (through this or
    // another element), sees them as without a filter. Without a call every value wakes;
    // a second call replaces the set; TarnWaitInfo::initialize clears the wait's filters.
    // The filters hold only while the kernel's line hook is its default one: with any other
    // hook every event wakes, so the hook sees every activation's lines.
    // Example, a write on rising edges only:
    //   clk.__f4(&wait_); clk.wakeOnlyOn(&wait_, tarnValueSet(S1));
    void wakeOnlyOn(TarnWaitInfo* wait, unsigned values);

    const char* name() const { return name_; }
    TarnType* type() const { return type_; }          // declared type (array or scalar)
    TarnType* elemType() const { return elemType_; }  // scalar element type
    const TarnConstraints* range() const { return &range_; }  // len 1 for scalars
    bool isArray() const { return isArray_; }
    int length() const { return count_; }      // elements
    int elemSize() const { return elemSize_; }
    int byteSize() const { return count_ * elemSize_; }
    Tarn__s6* owner() const { return ownerRegion_; }
    int kind() const { return kind_; }
    unsigned flags() const { return flags_; }

    // Kernel side.
    tarn::Net* net() const { return net_; }
    int netOffset() const { return offset_; }  // first element in the net
    void bindTo(tarn::Net* net, int offset);   // port association / alias (kernel)
    int id() const { return id_; }
    // Its own value from before it was associated with an actual (null when it never was):
    // the initial value of its drivers.
    const char* declaredValue() const { return declared_; }
    // The signal (never an alias) that this port is a source of, or that this alias views;
    // null for neither.
    Tarn__s1* actual() const { return actual_; }
    bool isAlias() const { return isAlias_; }
    void setActual(Tarn__s1* a) { actual_ = a && a->isAlias_ ? a->actual_ : a; }

private:
    TarnType* type_ = nullptr;
    TarnType* elemType_ = nullptr;
    TarnConstraints range_;
    Tarn__s6* ownerRegion_ = nullptr;
    tarn::Net* net_ = nullptr;
    const tarn::NetHead* head_ = nullptr;  // net_ as its head
    char* declared_ = nullptr;
    Tarn__s1* actual_ = nullptr;
    int offset_ = 0;
    int count_ = 0;
    int elemSize_ = 1;
    int kind_ = 0;
    int id_ = -1;
    unsigned flags_ = 0;
    bool isArray_ = false;
    bool isAlias_ = false;
    void setup(const char* name, TarnType* type, const TarnConstraints* range, Tarn__s6* owner,
               int kind, const char* init);
    bool eventInPart() const;
    const char* lastValueWithoutHistory() const;
    friend struct tarn::Net;
};

// One driver of a process on one target signal. The process writes the new value into
// `value` (the staging buffer, from its first byte) and commits.
class Tarn__s2 {
public:
    char* value = nullptr;

    Tarn__s2(Tarn__s7* process, Tarn__s1* signal, void* conv);
    ~Tarn__s2();
    Tarn__s2(const Tarn__s2&) = delete;
    Tarn__s2& operator=(const Tarn__s2&) = delete;

    void __f5();                 // drives the whole signal
    void __f5(int from, int to); // drives positions from..to (from the left)
    Tarn__s2* markAsBitDriven() { flags_ |= 1u; return this; }

    void __f25();  // whole value of an architecture signal, next delta
    void __f26();  // whole value of a port, next delta
    // count elements from the staging buffer to positions pos.. after delay fs (0: next
    // delta), transport: later pending transactions of those elements are dropped.
    void __f24(int pos, int count, long long delay);
    // Makes the assignment just made by __f24 inertial with this reject limit. Most find
    // nothing to reject (a delta, or no transaction before the new one) and cost no call;
    // a bad limit is reported whatever is pending.
    void __f17(long long reject, long long delay) {
        if (!tarn::kShortcuts || rejectable_ || badRejectLimit(reject, delay))
            rejectInertial(reject, delay);
    }
    // A pulse rejection limit that is an error: negative, or greater than the delay of the
    // first waveform element.
    static constexpr bool badRejectLimit(long long reject, long long delay) {
        return reject < 0 || reject > delay;
    }
    // The driver's process is a zero-delay wire: resumed at `wait`, whose one sensitivity
    // is element `from` of `in` (positions from the left), while the two 64-bit words at
    // `delay` (its delay pair, read at every resumption) are 0 it puts that element's value
    // in the staging buffer's first byte, assigns it to element `pos` of this driver after
    // 0 fs (__f24(pos, 1, 0), or __f25() for a scalar), waits at `wait` again and does
    // nothing else; elements of one byte. While the wake filters hold (see wakeOnlyOn)
    // the kernel then makes that assignment itself in the process's place among the
    // processes of the cycle, counted as its activation, and resumes the process only
    // when a word at `delay` is not 0. False (and nothing changes) when the driver, the
    // wait and `in` are not so, and in the plain build. Ends when the wait is initialised
    // again or the driver is destroyed.
    bool zeroDelayWire(TarnWaitInfo* wait, const Tarn__s1& in, int from, int pos,
                       const char* delay);

    Tarn__s1* signal() const { return sig_; }
    Tarn__s7* process() const { return proc_; }
    unsigned flags() const { return flags_; }
    tarn::DriverImpl* impl() const { return impl_; }

private:
    Tarn__s1* sig_;
    Tarn__s7* proc_;
    tarn::DriverImpl* impl_ = nullptr;
    unsigned flags_ = 0;
    // False when the last commit left nothing that an inertial limit could reject: a
    // delta assignment, or a timed one with no transaction before its new one.
    bool rejectable_ = true;
    void rejectInertial(long long reject, long long delay);
};

// The value set of a wake filter (Tarn__s1::wakeOnlyOn): enumeration positions.
template <class... V>
constexpr unsigned tarnValueSet(V... positions) {
    return (0u | ... | (1u << positions));
}

// One wait statement of a process.
class TarnWaitInfo {
public:
    bool status;  // true: the process is suspended at this wait

    TarnWaitInfo() {}  // bound later by initialize
    ~TarnWaitInfo() {}
    void initialize(Tarn__s7* process);
    bool setStatus(bool f) { status = f; return f; }
    Tarn__s7* process() const { return proc_; }

private:
    Tarn__s7* proc_;
    TarnWaitInfo* nextInProcess_;
    friend class Tarn__s7;
    friend struct tarn::Net;
};
