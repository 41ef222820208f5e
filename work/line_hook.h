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

}  // namespace wq
