// The line report of the design units' statements.
#pragma once

#include "engine/tarn.h"
#include "work/held.h"

namespace wq {

// Reports a statement's line and file to the kernel's line hook; the default hook's
// recording is done in place, without the call (not in the plain build).
inline void reportLine(int line, const char* file) {
    TarnKernel* k = globalKernel;
    if (tarn::kShortcuts && k->defaultLineHookSet())
        k->recordLine(line, file);
    else
        k->lineTraceHook(line, file);
}

// True when a clocked process's activation may run in its fast form: the kernel's default
// line hook is set and no deposit is held. Neither changes within an activation. Never in
// the plain build.
inline bool fastActivation() {
    return tarn::kShortcuts && globalKernel->defaultLineHookSet() && *kDepositCount == 0;
}

// One activation of clocked process p: its fast form run<true>() or its general one.
template <class P>
inline void runActivation(P* p) {
    if (fastActivation())
        p->template run<true>();
    else
        p->template run<false>();
}

// The line reports of one process activation, from its first statement on. Only the
// design units report lines, and nothing else runs within an activation, so with the
// default hook the file is recorded at the first line and each later one records its
// number alone; any other hook is called for every line. F: the activation's fast form,
// where the default hook is known to be set.
template <bool F>
class ActivationLines {
public:
    ActivationLines(const char* file, int first)
        : k_(globalKernel), file_(file),
          direct_(F || (tarn::kShortcuts && k_->defaultLineHookSet())) {
        if (F) {
            k_->recordLine(first, file);
        } else {
            reportLine(first, file);
        }
    }
    void operator()(int line) const {
        if (F || direct_)
            k_->currentLine = line;
        else
            k_->lineTraceHook(line, file_);
    }

private:
    TarnKernel* k_;
    const char* file_;
    bool direct_;
};

}  // namespace wq
