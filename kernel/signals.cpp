// Signals, nets, port association, attributes and sensitivity; driver registration.
#include <algorithm>
#include <utility>

#include "kernel/kernel_impl.h"

using tarn::g;
using tarn::Net;
using tarn::NetElem;

namespace tarn {

// Values that fit into small live inside the object and larger ones come zeroed from the heap; the
// destructor tells them apart by comparing value with small. A count of 0 or 1 uses the built-in
// element one, so elems points at an element even for an empty net. id is the net's slot in
// g.nets, which the destructor relies on.
Net::Net(int n, int es, TarnType* et, Tarn__s1* o) : elemType(et), owner(o) {
    count = n;
    esize = es < 1 ? 1 : es;
    std::size_t bytes = static_cast<std::size_t>(count) * esize;
    if (bytes <= sizeof small) {
        std::memset(small, 0, sizeof small);
        value = small;
    } else {
        value = new char[bytes]();
    }
    elems = count <= 1 ? &one : new NetElem[count];
    for (int i = 0; i < count; ++i) {
        // The back link and index let code that holds only an element find its bytes, as setWire
        // and registerDriverElem do.
        elems[i].net = this;
        elems[i].idx = i;
    }
    id = static_cast<int>(g.nets.size());
    g.nets.push_back(this);
}

Net::~Net() {
    // The slot is checked first because the table may no longer hold this net. The last net fills
    // the gap: with five nets, deleting id 1 moves net 4 into slot 1 and makes its id 1, so the
    // table's order is not kept.
    if (id >= 0 && id < static_cast<int>(g.nets.size()) && g.nets[id] == this) {
        Net* lastNet = g.nets.back();
        g.nets[id] = lastNet;
        lastNet->id = id;
        g.nets.pop_back();
        // Both change lists hold plain pointers, so an entry left behind would point at a deleted
        // net.
        auto& c = g.changed;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        auto& q = g.changedQ;
        q.erase(std::remove(q.begin(), q.end(), this), q.end());
    }
    for (int i = 0; i < count; ++i) delete[] elems[i].forceVal;
    if (elems != &one) delete[] elems;
    if (value != small) delete[] value;
    delete[] last;
    delete[] resBuf;
}

// Changes only the range, the element count and the unconstrained flag 0x100. The value pointer
// and net stay as they were, so the caller has to bind f afterwards, as connectSig does.
void Net::takeRange(Tarn__s1* f, const Tarn__s1* actual) {
    f->range_ = *actual->range();
    f->count_ = actual->length();
    f->flags_ &= ~0x100u;
}

// A non-null last means that history is kept, hence one byte even for an empty net. The copy
// starts equal to the present value, and a repeated call leaves the recorded history alone.
void Net::enableHistory() {
    if (last) return;
    std::size_t bytes = static_cast<std::size_t>(count) * esize;
    last = new char[bytes ? bytes : 1];
    std::memcpy(last, value, bytes);
}

const Registrations::Entry* Registrations::find(const NetElem* el, const TarnWaitInfo* w) const {
    for (const Entry& r : entries_)
        if (r.el == el && r.w == w) return &r;
    return nullptr;
}

Registrations::Entry* Registrations::find(const NetElem* el, const TarnWaitInfo* w) {
    return const_cast<Entry*>(std::as_const(*this).find(el, w));
}

// el's waits changed their filters: its layout goes, and an element that a filter holds
// back on some value takes the filtered wake-up from now on (left set: its layout serves
// any wait).
void Registrations::markChanged(NetElem* el, std::uint16_t values) {
    el->sens.dropLayout();
    el->filtered = el->filtered || values != kEveryValue;
}

// Replaces the old filter outright, whereas move() unites two filters when registrations meet.
void Registrations::setFilter(Entry& r, std::uint16_t values) {
    r.values = values;
    markChanged(r.el, values);
}

// The process must have exactly one registration and no wire yet; zeroDelayWire checks the first
// and clears any old wire before calling. Adding idx without an element size is right only because
// zeroDelayWire admits one-byte elements alone. The link in wireOf lets the driver's destructor
// remove the wire.
void Registrations::setWire(DrvElem* e, const char* delay) {
    assert(entries_.size() == 1 && !wire_);
    NetElem* el = entries_[0].el;
    wire_ = e;
    wireDelay_ = delay;
    wireSource_ = el->net->value + el->idx;  // a net's value storage stays where it is
    wireWait_ = entries_[0].w;
    e->drv->wireOf = wireWait_->process()->impl();
    // Its element takes the filtered wake-up, whose layout sees the wire (WakeLayout::wired).
    el->sens.dropLayout();
    el->filtered = true;
}

// The driver's back link is reset first, while wire_ still points at the element. Dropping the
// layout makes the next one be built without the wire; filtered stays set, which does no harm to a
// wait without a filter.
void Registrations::clearWire() {
    if (!wire_) return;
    wire_->drv->wireOf = nullptr;
    wire_ = nullptr;
    wireDelay_ = nullptr;
    wireSource_ = nullptr;
    wireWait_ = nullptr;
    if (!entries_.empty()) entries_[0].el->sens.dropLayout();
}

// Entries that already wake on every value are skipped, so their layouts are kept. A wire goes
// only when the sole registration belongs to w.
void Registrations::clearFilters(const TarnWaitInfo* w) {
    for (Entry& r : entries_)
        if (r.w == w && r.values != kEveryValue) setFilter(r, kEveryValue);
    if (wire_ && !entries_.empty() && entries_[0].w == w) clearWire();
}

// Keeps the process's registry in step when a wait moves from o to e. If the wait is already
// registered on e, the two filters are united, for example 0x1 and 0x2 become 0x3, so no wake-up
// that either asked for is lost.
void Registrations::move(const NetElem* o, NetElem* e, const TarnWaitInfo* w) {
    Entry* from = find(o, w);
    if (!from) return;
    clearWire();  // a wire is made for its element
    if (Entry* to = find(e, w)) {
        to->values |= from->values;
        markChanged(e, to->values);
        // Erasing shifts the entries and would make the pointer to stale, so it comes after the
        // last use of to.
        entries_.erase(entries_.begin() + (from - entries_.data()));
        return;
    }
    from->el = e;
    markChanged(e, from->values);
}

unsigned Net::sensValues(const NetElem* el, const Sens& x) {
    // Each entry of el is a registration of its process, where its wait's filter is.
    const Registrations::Entry* r = x.p->regs.find(el, x.w);
    // With asserts compiled out, a missing entry falls back to every value: the process may wake
    // too often but misses nothing.
    assert(r);
    return r ? r->values : kEveryValue;
}

// Moves waits and drivers, not values: element i of old becomes element offset + i here. Only what
// fits is moved, so 4 old elements at offset 3 of a 6-element net give n = 3. The caller deletes
// old afterwards.
void Net::adopt(Net* old, int offset) {
    int n = std::min(old->count, count - offset);
    for (int i = 0; i < n; ++i) {
        NetElem& o = old->elems[i];
        NetElem& e = elems[offset + i];
        for (const Sens& x : o.sens) {
            bool dup = false;
            // One wait may listen to both the port and its actual; a single entry is kept.
            // regs.move still has to run for a duplicate, since the registry names the old element
            // until then.
            for (const Sens& y : e.sens) dup |= y.w == x.w;
            if (!dup) e.sens.push_back(x);
            x.p->regs.move(&o, &e, x.w);
        }
        for (DrvElem* d : o.drv) {
            d->el = &e;
            e.drv.push_back(d);
        }
        // The lists are emptied only after both loops have read them, and before classifying, so
        // that o is classified without sources and e with its full set.
        o.sens.clear();
        o.drv.clear();
        classifySources(&o);
        classifySources(&e);
    }
    if (old->last) enableHistory();
}

}  // namespace tarn

namespace {

bool isArrayType(const TarnType* t) { return t && t->kind() == TarnTypeKind::Array; }

// s no longer uses net's storage.
void unbind(Net* net, const Tarn__s1* s) {
    // Closes the gap by shifting, so the other bound signals keep their order. A signal that is
    // not listed changes nothing.
    auto& b = net->bound;
    for (std::size_t i = b.size(); i-- > 0;)
        if (b[i] == s) {
            for (std::size_t k = i + 1; k < b.size(); ++k) b[k - 1] = b[k];
            b.erase(b.end() - 1, b.end());
            return;
        }
}

// Without an element type the bytes are zeroed. Otherwise the type writes its leftmost value once,
// into the first element, and the rest are copies of it; a count of 0 writes nothing.
void fillLeftmost(char* dst, TarnType* et, int count, int es) {
    if (!et) {
        std::memset(dst, 0, static_cast<std::size_t>(count) * es);
        return;
    }
    if (count <= 0) return;
    et->leftmost(dst);
    for (int i = 1; i < count; ++i) std::memcpy(dst + static_cast<std::size_t>(i) * es, dst, es);
}

// The element's list and the process's registry gain their entries together. sensValues,
// wakeOnlyOn and adopt depend on this pairing.
void addSens(NetElem* el, TarnWaitInfo* w) {
    Tarn__s7* proc = Net::waitProc(w);
    if (!proc) return;  // a wait not bound to a process can wake nothing
    for (const tarn::Sens& x : el->sens)
        if (x.w == w) return;
    el->sens.push_back({w, proc->impl()});
    proc->impl()->regs.add(el, w);  // el wakes on every value
}

// Positions from..to clamped to 0..n-1; false (after a report) when nothing is left.
bool clampRange(const Tarn__s1* s, int& from, int& to, const char* what) {
    // Bounds may come in either order. With n = 4, 6 and 2 become 2 to 6, are reported and cut to
    // 2 to 3; 5 to 7 is cut to 5 to 3, which is empty and gives false.
    int n = s->length();
    if (from > to) std::swap(from, to);
    if (from < 0 || to >= n) {
        std::string msg = std::string(what) + ": positions " + std::to_string(from) + " to " +
                          std::to_string(to) + " outside " + tarn::safeName(s->name()) + " (0 to " +
                          std::to_string(n - 1) + ")";
        globalKernel->error(msg.c_str(), "", "", "");
        from = std::max(from, 0);
        to = std::min(to, n - 1);
    }
    return from <= to;
}

}  // namespace

// ---- Tarn__s1 -----------------------------------------------------------------------

Tarn__s1::Tarn__s1(const char* nullName) {
    if (nullName) setDeclName(nullName);
}

Tarn__s1::Tarn__s1(const char* name, TarnType* type, Tarn__s6* owner, int kind, const char* init) {
    setup(name, type, nullptr, owner, kind, init);
}

Tarn__s1::Tarn__s1(const char* name, TarnType* type, TarnConstraints* range, Tarn__s6* owner,
                   int kind, const char* init, bool) {
    setup(name, type, range, owner, kind, init);
}

Tarn__s1::Tarn__s1(Tarn__s1* base, TarnConstraints* range, int first, int last, TarnType* type) {
    isAlias_ = true;
    type_ = type;
    if (!base || !base->net_) {
        elemType_ = type;
        return;
    }
    kind_ = base->kind_;
    ownerRegion_ = base->ownerRegion_;
    elemType_ = base->elemType_;
    elemSize_ = base->elemSize_;
    int n = base->count_;
    // Positions outside the base were reported by the index check; stay inside it.
    if (first < 0) first = 0;
    // With n = 8, first = 6 and last = 9 the count is 4, then cut to 2. For an empty base first
    // becomes 0 and the count drops from 1 to 0.
    if (first > n - 1) first = n - 1 < 0 ? 0 : n - 1;
    int cnt = last - first + 1;
    if (cnt < 1) cnt = 1;
    if (first + cnt > n) cnt = n - first;
    if (cnt < 0) cnt = 0;
    count_ = cnt;
    isArray_ = isArrayType(type);
    if (range)
        range_ = *range;
    else
        range_.setConstraints(0, cnt - 1, 1);
    setActual(base);
    net_ = base->net_;
    head_ = net_;
    offset_ = base->offset_ + first;
    value = net_->value + static_cast<std::size_t>(offset_) * elemSize_;
}

Tarn__s1::~Tarn__s1() {
    if (!isAlias_) {
        auto& v = g.sigs;
        auto it = std::find(v.begin(), v.end(), this);
        if (it != v.end()) {
            v.erase(it);
            tarn::clearSignalIndex();
            // The region pointer is followed only while g.allRegions still lists it, because the
            // region may be gone before its signals.
            if (ownerRegion_ &&
                std::find(g.allRegions.begin(), g.allRegions.end(), ownerRegion_) != g.allRegions.end()) {
                auto& s = ownerRegion_->impl()->sigs;
                s.erase(std::remove(s.begin(), s.end(), this), s.end());
            }
        }
    }
    // The net belongs to the signal that created it. A port collapsed onto another net only takes
    // itself off that net's bound list.
    if (net_ && net_->owner == this)
        delete net_;
    else if (net_ && !isAlias_)
        unbind(net_, this);
    delete[] declared_;
}

void Tarn__s1::initialize(const char* name, TarnType* type, Tarn__s6* owner, int kind,
                          const char* init) {
    setup(name, type, nullptr, owner, kind, init);
}

void Tarn__s1::initialize(const char* name, TarnType* type, TarnConstraints* range, Tarn__s6* owner,
                          int kind, const char* init, bool) {
    setup(name, type, range, owner, kind, init);
}

// Works out the flattened element count and size, then makes a fresh net that this signal owns. It
// can run again on the same signal, in which case the former net is deleted or left first.
void Tarn__s1::setup(const char* name, TarnType* type, const TarnConstraints* range, Tarn__s6* owner,
                     int kind, const char* init) {
    setDeclName(name);
    type_ = type;
    ownerRegion_ = owner;
    kind_ = kind;
    isAlias_ = false;
    flags_ &= ~0x100u;
    long long count = 1;
    TarnType* et = type;
    if (isArrayType(type)) {
        isArray_ = true;
        auto* at = static_cast<TarnBaseArrayType*>(type);
        const TarnConstraints* r1 = range ? range : at->constraints(1);
        if (r1)
            range_ = *r1;
        else {
            // Without a known range the signal starts with no elements. Flag 0x100 together with
            // length 0 is what lets connectSig take the range of the actual.
            range_.setConstraints(0, -1, 1);
            flags_ |= 0x100u;  // unconstrained
        }
        count = range_.len;
        // Further dimensions multiply the count: 4 by 3 gives 12 elements. A dimension without
        // constraints makes it 0.
        for (int d = 2; d <= at->dimensions(); ++d) {
            const TarnConstraints* c = at->constraints(d);
            count *= c ? c->len : 0;
        }
        et = at->elementType();
        // Arrays of constrained arrays are flattened to their scalars.
        while (isArrayType(et) && static_cast<TarnBaseArrayType*>(et)->isConstrained()) {
            auto* inner = static_cast<TarnBaseArrayType*>(et);
            // Four rows of a constrained 8-element array become 32 scalars, each of which can then
            // have its own waits and drivers.
            for (int d = 1; d <= inner->dimensions(); ++d) count *= inner->constraints(d)->len;
            et = inner->elementType();
        }
    } else {
        isArray_ = false;
        range_.setConstraints(0, 0, 1);
    }
    int es = et ? et->size() : 1;
    if (es < 1) es = 1;
    if (count < 0) count = 0;
    // The size is tested in long long, before the count is narrowed to int. A signal over the
    // limit still gets a net, but one with no elements.
    if (count * es > (1LL << 30)) {
        globalKernel->error("Signal", tarn::safeName(name), "is too large", "");
        count = 0;
    }
    elemType_ = et;
    elemSize_ = es;
    count_ = static_cast<int>(count);
    if (net_ && net_->owner == this)
        delete net_;
    else if (net_)
        unbind(net_, this);
    net_ = new Net(count_, es, et, this);
    head_ = net_;
    net_->bound.push_back(this);
    offset_ = 0;
    value = net_->value;
    if (init)
        std::memcpy(value, init, static_cast<std::size_t>(byteSize()));
    else
        fillLeftmost(value, et, count_, es);

    // Registered once: a signal set up again keeps its place.
    const bool listed = id_ >= 0 && static_cast<std::size_t>(id_) < g.sigs.size() && g.sigs[id_] == this;
    // Erasing a signal from g.sigs shifts those behind it, so id_ may no longer match its slot;
    // the search then prevents a second entry.
    if (!listed && (id_ < 0 || std::find(g.sigs.begin(), g.sigs.end(), this) == g.sigs.end())) {
        id_ = static_cast<int>(g.sigs.size());
        g.sigs.push_back(this);
    }
    tarn::clearSignalIndex();
    if (owner) {
        auto& s = owner->impl()->sigs;
        if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
    }
}

// There are three cases: on the same net only the offset changes, a signal with its own net
// collapses it into the new one, and a signal on another's net merely leaves that. Lengths are not
// checked here; connectSig has compared them.
void Tarn__s1::bindTo(tarn::Net* net, int offset) {
    if (!net) return;
    tarn::clearSignalIndex();  // the unique names follow the connections
    if (net == net_) {
        if (net->owner == this) return;  // never collapsed onto its own storage
        offset_ = offset;
        value = net->value + static_cast<std::size_t>(offset) * elemSize_;
        return;
    }
    Net* old = net_;
    if (old && old->owner == this) {
        // Collapse: everything that used this signal's own storage moves to the actual.
        if (!declared_) {
            // The port's own value is saved before its storage goes, because registerDriverElem
            // starts drivers from it. A later rebinding keeps the first copy.
            std::size_t bytes = static_cast<std::size_t>(byteSize());
            declared_ = new char[bytes ? bytes : 1];
            std::memcpy(declared_, old->value, bytes);
        }
        net->adopt(old, offset);
        for (Tarn__s1* s : old->bound) {
            if (s != this && s->net_ == old) {
                s->net_ = net;
                s->head_ = net;
                // A signal at offset 2 of the old net, which itself lands at offset 4, ends up at
                // offset 6.
                s->offset_ += offset;
                s->value = net->value + static_cast<std::size_t>(s->offset_) * s->elemSize_;
                net->bound.push_back(s);
            }
        }
        // The old net goes last, since its waits, drivers, bound list and value are all read
        // above.
        delete old;
    } else if (old) {
        unbind(old, this);
    }
    if (!isAlias_) net->bound.push_back(this);
    net_ = net;
    head_ = net;
    offset_ = offset;
    value = net->value + static_cast<std::size_t>(offset) * elemSize_;
}

// Null bytes select the leftmost value of the type. The history is overwritten as well, so the
// last value agrees with the new default.
void Tarn__s1::setDefaultValue(const char* bytes) {
    if (!net_) return;
    std::size_t bytesN = static_cast<std::size_t>(byteSize());
    if (bytes)
        std::memcpy(value, bytes, bytesN);
    else
        fillLeftmost(value, elemType_, count_, elemSize_);
    std::size_t off = static_cast<std::size_t>(offset_) * elemSize_;
    if (net_->last) std::memcpy(net_->last + off, value, bytesN);
    // Drivers already registered start from the new value.
    for (int i = 0; i < count_; ++i)
        for (tarn::DrvElem* d : net_->elems[offset_ + i].drv)
            std::memcpy(d->cur, value + static_cast<std::size_t>(i) * elemSize_, elemSize_);
}

void Tarn__s1::registerAttrib(int code) {
    // Only the bit worth 4 matters here: code 6 (4 + 2) turns history on, code 2 does nothing.
    if (net_ && (code & 4)) net_->enableHistory();
}

// 'EVENT of a part of a net: any of its elements.
bool Tarn__s1::eventInPart() const {
    // Events are stamped with the cycle number, so nothing has to be reset between cycles. The
    // caller must make sure that net_ is set.
    const NetElem* e = net_->elems + offset_;
    for (int i = 0; i < count_; ++i)
        if (e[i].evStamp == g.cycle) return true;
    return false;
}

const char* Tarn__s1::lastValueWithoutHistory() const {
    // Without a history request the value before the last event is gone: say so, and
    // keep the history from now on.
    std::string p = tarn::Sim::signalPath(this);
    globalKernel->error("'LAST_VALUE of", p.c_str(),
                        "read without a history request (registerAttrib 6); it is the current "
                        "value until the next event",
                        "");
    net_->enableHistory();
    return net_->last + static_cast<std::size_t>(offset_) * elemSize_;
}

long long Tarn__s1::getLastEvent() const {
    if (!net_) return TarnStandardPkg::MaxLongLong;
    long long t = tarn::kNoEvent;
    // The net's own time serves when the signal covers all of it; a part takes the latest time of
    // its elements. At time 100, elements last changed at 40 and 70 give 30. A negative time means
    // no event and yields MaxLongLong.
    if (offset_ == 0 && count_ == net_->count)
        t = net_->lastEvent;
    else
        for (int i = 0; i < count_; ++i) t = std::max(t, net_->elems[offset_ + i].lastEvent);
    return t < 0 ? TarnStandardPkg::MaxLongLong : g.now - t;
}

void Tarn__s1::__f4(TarnWaitInfo* wait) {
    if (!net_ || !wait || count_ <= 0) return;
    for (int i = 0; i < count_; ++i) addSens(&net_->elems[offset_ + i], wait);
}

void Tarn__s1::__f4(TarnWaitInfo* wait, int from, int to) {
    // Positions count from the start of this signal; offset_ turns them into elements of the net.
    if (!net_ || !wait) return;
    if (!clampRange(this, from, to, "Sensitivity")) return;
    for (int i = from; i <= to; ++i) addSens(&net_->elems[offset_ + i], wait);
}

// The filter is 16 bits wide, hence the limit of 16 literals. The wait must already be registered
// on each element, so this comes after __f4.
void Tarn__s1::wakeOnlyOn(TarnWaitInfo* wait, unsigned values) {
    if (!net_ || !wait || count_ <= 0) return;
    Tarn__s7* proc = wait->process();
    if (!proc) return;  // a wait not bound to a process wakes nothing anyway
    auto fail = [this](const std::string& why) {
        globalKernel->error((std::string("Wake filter: ") + tarn::safeName(name_) + why).c_str(), "", "", "");
    };
    const bool enumType = elemType_ && elemType_->kind() == TarnTypeKind::Enum;
    if (elemSize_ != 1 || !enumType || static_cast<const TarnEnumType*>(elemType_)->literalCount() > 16) {
        fail(" is not of an enumeration type of at most 16 values");
        return;
    }
    tarn::Registrations& regs = proc->impl()->regs;
    // All elements are checked before the first filter is set, so a failure leaves every filter
    // unchanged.
    for (int i = 0; i < count_; ++i)
        if (!regs.find(&net_->elems[offset_ + i], wait)) {
            fail(std::string(": the wait of ") + proc->path() + " is not sensitive to it");
            return;
        }
    for (int i = 0; i < count_; ++i)
        regs.setFilter(*regs.find(&net_->elems[offset_ + i], wait), static_cast<std::uint16_t>(values));
}

// True means that the wire stands in for the process; false leaves the process to run. The driver
// element must already be registered, and both sides must have one-byte elements.
bool Tarn__s2::zeroDelayWire(TarnWaitInfo* wait, const Tarn__s1& in, int from, int pos,
                             const char* delay) {
    if constexpr (!tarn::kShortcuts) return false;  // the process runs
    tarn::DriverImpl* d = impl_;
    if (!proc_ || !wait || !delay || wait->process() != proc_ || !in.net() ||
        in.elemSize() != 1 || d->esize != 1 || from < 0 || from >= in.length() || pos < 0 ||
        pos >= d->count || !d->elems[pos].registered)
        return false;
    tarn::ProcessImpl* p = proc_->impl();
    tarn::Registrations& regs = p->regs;
    // The size test comes before begin() is followed. The one registration must be this wait on
    // exactly the input element, as setWire takes its source from that entry.
    if (p->multiWait || regs.size() != 1 || regs.begin()->w != wait ||
        regs.begin()->el != &in.net()->elems[in.netOffset() + from])
        return false;
    // The delay is compared by address, not by content.
    if (regs.wire() == &d->elems[pos] && regs.wireDelay() == delay) return true;  // made before
    regs.clearWire();
    regs.setWire(&d->elems[pos], delay);
    return true;
}

TarnWaitInfo* Tarn__s1::findWaitInfo(int from, int to, Tarn__s7* process) {
    if (!net_ || count_ <= 0) return nullptr;
    if (from > to) std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, count_ - 1);
    // Clamping can leave this range empty: 5 to 7 on 4 elements becomes 5 to 3. The loop then
    // finds nothing and the search over the whole signal decides.
    for (int i = from; i <= to; ++i)
        for (const tarn::Sens& x : net_->elems[offset_ + i].sens)
            if (x.p->p == process) return x.w;
    // Not on that range: any wait of the process on this signal.
    for (int i = 0; i < count_; ++i)
        for (const tarn::Sens& x : net_->elems[offset_ + i].sens)
            if (x.p->p == process) return x.w;
    return nullptr;
}

// ---- Port maps ----------------------------------------------------------------------

void Tarn__s6::connectSig(const char* formal, Tarn__s1* actual, TarnConstraints*, void*) {
    Tarn__s1* f = nullptr;
    // Only ports can match, so an internal signal of the same name is passed over.
    for (Tarn__s1* s : impl_->sigs) {
        int k = s->kind();
        if ((k == TARN_SIG_IN || k == TARN_SIG_OUT || k == TARN_SIG_INOUT) &&
            tarn::sameName(s->name(), formal)) {
            f = s;
            break;
        }
    }
    if (!f)
        throw TarnError(TarnString(("Unknown port " + std::string(tarn::safeName(formal)) +
                                    " in instance " + path())
                                       .c_str()));
    // An open port keeps its own net and value.
    if (!actual) return;  // open
    if (!actual->net())
        throw TarnError(TarnString(("Port " + std::string(tarn::safeName(formal)) + " of " + path() +
                                    ": the actual is not an elaborated signal")
                                       .c_str()));
    // This must come before the length comparison, which an unconstrained port of length 0 would
    // otherwise fail against a non-empty actual.
    if ((f->flags() & 0x100u) && f->length() == 0) {
        // An unconstrained port takes its actual's range.
        Net::takeRange(f, actual);
    }
    if (actual->length() != f->length() || actual->elemSize() != f->elemSize())
        throw TarnError(TarnString(("Port " + std::string(tarn::safeName(formal)) + " of " + path() +
                                    " has " + std::to_string(f->length()) +
                                    " elements, its actual " + tarn::safeName(actual->name()) + " " +
                                    std::to_string(actual->length()))
                                       .c_str()));
    f->setActual(actual);
    f->bindTo(actual->net(), actual->netOffset());
}

// ---- Driver registration ------------------------------------------------------------

namespace tarn {

// Attaches one element of a driver to the net its signal uses now, which for a collapsed port is
// the actual's. A repeated call returns at once, so no driver is listed twice.
void registerDriverElem(DriverImpl* d, int i) {
    DrvElem& e = d->elems[i];
    if (e.registered) return;
    Tarn__s1* s = d->d->signal();
    Net* net = s->net();
    NetElem* el = &net->elems[s->netOffset() + i];
    e.el = el;
    e.registered = true;
    ++d->registeredCount;
    d->byteScalar = d->count == 1 && d->esize == 1;
    // A driver starts from the declared value of its signal; a port's own value counts,
    // not its actual's.
    const char* init = s->declaredValue()
                           ? s->declaredValue() + static_cast<std::size_t>(i) * net->esize
                           : net->value + static_cast<std::size_t>(el->idx) * net->esize;
    std::memcpy(e.cur, init, net->esize);
    el->drv.push_back(&e);
    // Room is kept for one value per driver plus one more. With 4-byte elements a second driver
    // needs 12 bytes; a capacity of 8 then grows to 16. The old contents are not carried over.
    int need = static_cast<int>(el->drv.size() + 1) * net->esize;
    if (need > net->resCap) {
        int cap = std::max(need, net->resCap * 2);
        delete[] net->resBuf;
        net->resBuf = new char[cap];
        net->resCap = cap;
    }
    classifySources(el);
    // The test for exactly 2 fires as the second driver arrives, and multiReported limits the
    // message to one per net.
    if (el->drv.size() == 2 && !(net->elemType && net->elemType->isResolved()) &&
        !net->multiReported) {
        net->multiReported = true;
        std::string p = Sim::signalPath(net->owner);
        globalKernel->error("Signal", p.c_str(), "has several drivers but its type is not resolved",
                            "");
    }
}

}  // namespace tarn

// Only sets up the driver's buffers, with value starting as a copy of the signal's; nothing drives
// the net until __f5 registers elements.
Tarn__s2::Tarn__s2(Tarn__s7* process, Tarn__s1* signal, void*)
    : sig_(signal), proc_(process), impl_(new tarn::DriverImpl) {
    tarn::DriverImpl* d = impl_;
    d->d = this;
    d->level = signal && signal->isAlias() ? signal->actual() : signal;
    d->epoch = g.epoch;
    if (signal && signal->net()) {
        d->count = signal->length();
        d->esize = signal->elemSize();
    } else {
        globalKernel->error("Driver created for a signal that is not elaborated", "", "", "");
        sig_ = nullptr;
    }
    std::size_t bytes = static_cast<std::size_t>(d->count) * d->esize;
    if (bytes + 8 <= sizeof d->stage) {
        std::memset(d->stage, 0, sizeof d->stage);
        value = d->stage;
    } else {
        value = new char[bytes + 8]();
    }
    if (sig_) std::memcpy(value, sig_->value, bytes);
    d->elems = d->count <= 1 ? &d->one : new tarn::DrvElem[d->count];
    // Each element has two adjacent slots, cur and dval. Elements over 8 bytes take them from
    // vals: with 16 bytes, element 1 has cur at 32 and dval at 48. Smaller ones use the element's
    // own small buffer.
    if (d->esize > 8) d->vals = new char[2 * bytes + 1]();
    for (int i = 0; i < d->count; ++i) {
        tarn::DrvElem& e = d->elems[i];
        e.cur = d->esize > 8 ? d->vals + 2 * static_cast<std::size_t>(i) * d->esize : e.small;
        e.dval = e.cur + d->esize;
        d->elems[i].drv = d;
        d->elems[i].esize = d->esize;
    }
}

Tarn__s2::~Tarn__s2() {
    tarn::DriverImpl* d = impl_;
    // Nets, queues and other processes are touched only if the epoch is still the one the driver
    // was made in; otherwise just its own memory is freed.
    if (d->epoch == g.epoch) {
        if (d->wireOf) d->wireOf->regs.clearWire();  // its process makes its assignments again
        for (int i = 0; i < d->count; ++i) {
            tarn::DrvElem& e = d->elems[i];
            if (!e.registered) continue;
            for (tarn::QNode* n = e.wave; n; n = n->wnext) tarn::dropNode(n);
            auto& v = e.el->drv;
            // The element leaves the net's driver list before the sources are classified again, so
            // the result no longer counts it.
            v.erase(std::remove(v.begin(), v.end(), &e), v.end());
            tarn::classifySources(e.el);
            if (e.inFifo) {
                auto& f = g.deltaFifo;
                f.erase(std::remove(f.begin(), f.end(), &e), f.end());
            }
        }
    }
    if (d->elems != &d->one) delete[] d->elems;
    delete[] d->vals;
    if (value != d->stage) delete[] value;
    delete d;
}

void Tarn__s2::__f5() {
    for (int i = 0; i < impl_->count; ++i) tarn::registerDriverElem(impl_, i);
}

void Tarn__s2::__f5(int from, int to) {
    // Positions are relative to the signal. A range partly outside is reported and its valid part
    // is still registered.
    if (!sig_ || !clampRange(sig_, from, to, "Driver")) return;
    for (int i = from; i <= to; ++i) tarn::registerDriverElem(impl_, i);
}
