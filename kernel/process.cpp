// Processes: construction, variables, path names.
#include <algorithm>

#include "kernel/kernel_impl.h"

using tarn::g;

Tarn__s7::Tarn__s7(const char* fileName, const char* label, Tarn__s6* parent)
    : file_(tarn::dupText(fileName)), parent_(parent), impl_(new tarn::ProcessImpl) {
    setDeclName(label);
    impl_->p = this;
    impl_->epoch = g.epoch;
}

Tarn__s7::~Tarn__s7() {
    if (impl_->epoch == g.epoch) {
        // Drop the sensitivity entries of this process's waits.
        for (auto& r : impl_->regs) {
            auto& s = r.first->sens;
            TarnWaitInfo* w = r.second;
            const auto all = s.edit();
            s.erase(std::remove_if(all.begin(), all.end(), [w](const tarn::Sens& x) { return x.w == w; }),
                    all.end());
        }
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
    s = parent_ ? parent_->path() : "";
    s += '/';
    s += tarn::safeName(name_);
    return s.c_str();
}

void TarnWaitInfo::initialize(Tarn__s7* process) {
    status = false;
    filter_ = 0;
    values_ = 0xFFFF;
    if (!process) {
        proc_ = nullptr;
        nextInProcess_ = nullptr;
        return;
    }
    tarn::ProcessImpl* p = process->impl();
    // A wait initialised twice stays linked once.
    for (TarnWaitInfo* w = p->waits; w; w = tarn::Net::nextWait(w))
        if (w == this) {
            tarn::Net::applyFilter(p, this);  // its entries wake on every value again
            return;
        }
    p->multiWait = p->multiWait || p->waits != nullptr;
    tarn::Net::linkWait(this, process, p->waits);
    p->waits = this;
}
