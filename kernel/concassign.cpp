// Unconditional concurrent signal assignments: a process that calls its callback.
#include <cstdarg>

#include "kernel/kernel_impl.h"

// Runs a concurrent assignment as a process that owns a wait and a driver. A create function
// constructs the object and hands its variable arguments to setup, which attaches the wait to the
// listed signals and then makes the driver for the target. Each execute passes the parent scope
// and that driver to the callback, then sets the wait active again.
TarnConcSigAssign::TarnConcSigAssign(const char* label, Tarn__s6* arch, int line, const char* file,
                                     TarnConcCallback cb)
    : Tarn__s7(file, label, arch), cb_(cb), line_(line) {}

TarnConcSigAssign* TarnConcSigAssign::createConcSigAssign(const char* label, Tarn__s6* arch, int line,
                                                          const char* file, TarnConcCallback cb,
                                                          Tarn__s1* target, ...) {
    auto* p = new TarnConcSigAssign(label, arch, line, file, cb);
    va_list items;
    va_start(items, target);
    p->setup(target, -1, -1, items);
    va_end(items);
    return p;
}

TarnConcSigAssign* TarnConcSigAssign::createConcSigAssign(const char* label, Tarn__s6* arch, int line,
                                                          const char* file, TarnConcCallback cb,
                                                          int first, int last, Tarn__s1* target, ...) {
    auto* p = new TarnConcSigAssign(label, arch, line, file, cb);
    va_list items;
    va_start(items, target);
    p->setup(target, first, last, items);
    va_end(items);
    return p;
}

// Reads items until 'e': 'w' is followed by a signal, 'r' by a signal and two int bounds. A null
// signal is skipped, but its bounds are still read so that the next code lines up. A negative
// first selects the whole target.
void TarnConcSigAssign::setup(Tarn__s1* target, int first, int last, va_list items) {
    wait_.initialize(this);
    for (int guard = 0; guard < 100000; ++guard) {
        int code = va_arg(items, int);
        if (code == 'e') break;
        if (code == 'w') {
            Tarn__s1* s = va_arg(items, Tarn__s1*);
            if (s) s->__f4(&wait_);
        } else if (code == 'r') {
            Tarn__s1* s = va_arg(items, Tarn__s1*);
            int from = va_arg(items, int);
            int to = va_arg(items, int);
            if (s) s->__f4(&wait_, from, to);
        } else {
            // The rest of the list cannot be read safely.
            globalKernel->error("Concurrent assignment", path(), "has a bad sensitivity item", "");
            break;
        }
    }
    if (!target || !target->net()) {
        globalKernel->error("Concurrent assignment", path(), "has no target signal", "");
        return;
    }
    drv_ = new Tarn__s2(this, target, nullptr);
    if (first >= 0) {
        first_ = first;
        // A last below first means one element: 5 and -1 drive 5 to 5.
        last_ = last < first ? first : last;
        drv_->__f5(first_, last_);
        drv_->markAsBitDriven();
    } else {
        drv_->__f5();
    }
}

void TarnConcSigAssign::execute() {
    // Without a target setup makes no driver, so the callback is skipped, yet the wait is still
    // set.
    if (cb_ && drv_) cb_(parent_, drv_);
    wait_.setStatus(true);
}
