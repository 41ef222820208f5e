// Processes: construction, variables, path names.
#include "kernel/kernel_impl.h"

using tarn::g;

Tarn__s7::Tarn__s7(const char* fileName, const char* label, Tarn__s6* parent)
    : file_(tarn::dupText(fileName)), parent_(parent), impl_(new tarn::ProcessImpl) {
    setDeclName(label);
    impl_->p = this;
    impl_->epoch = g.epoch;
}

Tarn__s7::~Tarn__s7() {
    // The epochs differ when g.epoch has changed since construction; the shared lists are then
    // left alone and only this object's own memory is freed.
    if (impl_->epoch == g.epoch) {
        impl_->regs.clearWire();
        // Drop the sensitivity entries of this process's waits.
        for (const auto& r : impl_->regs) r.el->sens.eraseWait(r.w);
        // The slot is emptied, not erased, so the indexes of later processes still match their
        // slots.
        if (impl_->index >= 0 && impl_->index < static_cast<int>(g.procs.size()) &&
            g.procs[impl_->index] == this)
            g.procs[impl_->index] = nullptr;
        if (g.current == this) g.current = nullptr;
        for (auto& q : g.runq)
            if (q == impl_) q = nullptr;
    }
    delete impl_;
    delete[] file_;
}

void Tarn__s7::addVariable(Tarn__s4* var) {
    if (var) impl_->vars.push_back(var);
}

void Tarn__s7::addVariable(TarnAccessVar* var) {
    if (var) impl_->accVars.push_back(var);
}

const char* Tarn__s7::path() const {
    std::string& s = impl_->pathCache;
    // Rebuilt on every call: parent path "/top" and name "p1" give "/top/p1". The result points
    // into pathCache, so the next call on this process overwrites it.
    s = parent_ ? parent_->path() : "";
    s += '/';
    s += tarn::safeName(name_);
    return s.c_str();
}

void TarnWaitInfo::initialize(Tarn__s7* process) {
    status = false;
    if (!process) {
        proc_ = nullptr;
        nextInProcess_ = nullptr;
        return;
    }
    tarn::ProcessImpl* p = process->impl();
    // A wait initialised twice stays linked once.
    for (TarnWaitInfo* w = p->waits; w; w = tarn::Net::nextWait(w))
        if (w == this) {
            p->regs.clearFilters(this);  // its elements wake on every value again
            return;
        }
    // Must run before p->waits changes: the first wait finds the list empty and leaves multiWait
    // as it is, a second one sets it.
    p->multiWait = p->multiWait || p->waits != nullptr;
    tarn::Net::linkWait(this, process, p->waits);
    p->waits = this;
}
