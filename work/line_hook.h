// The line report of the design units' statements.
#pragma once

#include "engine/tarn.h"

namespace wq {

// Reports a statement's line and file to the kernel's line hook; the default hook's
// recording is done in place, without the call.
inline void reportLine(int line, const char* file) {
    TarnKernel* k = globalKernel;
    if (k->lineTraceHook == &TarnKernel::defaultLineHook) {
        k->currentLine = line;
        k->currentFile = file;
    } else {
        k->lineTraceHook(line, file);
    }
}

// The line reports of one process activation, from its first statement on. Only the
// design units report lines, and nothing else runs within an activation, so with the
// default hook the file is recorded at the first line and each later one records its
// number alone; any other hook is called for every line.
class ActivationLines {
public:
    ActivationLines(const char* file, int first)
        : k_(globalKernel), file_(file),
          direct_(k_->lineTraceHook == &TarnKernel::defaultLineHook) {
        reportLine(first, file);
    }
    void operator()(int line) const {
        if (direct_)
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
