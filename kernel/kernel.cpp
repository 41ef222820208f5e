// The kernel object: report and error output, current process and time; the design
// registry; run-control accessors.
#include <cstdio>
#include <cstring>

#include "kernel/kernel_impl.h"

namespace tarn {

// Holds the state that the reporting, registration and run-control code below shares. Report text
// is built, sent through emit and then counted by severity; a severe enough report also sets the
// stop flag. That flag is a request, and the first reason given stays until clearStop.
// Registration gives a process its index and, once the simulation is initialised, queues it to
// run.
constinit State g;
const unsigned long long& cycleNow = g.cycle;

namespace {

const char* const kSeverityNames[] = {"Note", "Warning", "Error", "Failure"};

struct TimeUnit {
    const char* name;
    long long fs;
};
// Largest unit first, because formatTime takes the first one that divides the time exactly.
const TimeUnit kUnits[] = {
    {"hr", 3600LL * 1000000000000000LL}, {"min", 60LL * 1000000000000000LL},
    {"sec", 1000000000000000LL},         {"ms", 1000000000000LL},
    {"us", 1000000000LL},                {"ns", 1000000LL},
    {"ps", 1000LL},
};

std::string processName() {
    if (!g.current) return "-";
    return g.current->path();
}

void recordSeverity(int severity) {
    if (severity > g.worst) g.worst = severity;
    if (severity >= TARN_ERROR) ++g.errors;
}

// "** <Severity>: <text>" plus the time line.
void printReport(const char* text, int len, int severity) {
    // The clamped value indexes kSeverityNames, and is also what is counted and compared with the
    // break severity.
    if (severity < TARN_NOTE) severity = TARN_NOTE;
    if (severity > TARN_FAILURE) severity = TARN_FAILURE;
    std::string out = "** ";
    out += kSeverityNames[severity];
    out += ": ";
    if (text && len > 0) out.append(text, static_cast<std::size_t>(len));
    out += "\n   Time: ";
    out += formatTime(g.now);
    out += "  Delta: ";
    out += std::to_string(g.deltaInStep);
    out += "  Process: ";
    out += processName();
    out += "\n";
    emit(out);
    recordSeverity(severity);
    // Tested after the output and the count, so the report that causes a stop is itself printed
    // and counted.
    if (severity >= g.breakSeverity) requestStop(StopReason::Break);
}

}  // namespace

std::string formatTime(long long fs) {
    // Zero divides by every unit and would otherwise print as "0 hr".
    if (fs == 0) return "0 fs";
    // No fraction is ever printed: 1500000 fs is not a whole number of ns, so it gives "1500 ps",
    // and 90 seconds gives "90 sec".
    for (const TimeUnit& u : kUnits) {
        if (fs % u.fs == 0) return std::to_string(fs / u.fs) + " " + u.name;
    }
    return std::to_string(fs) + " fs";
}

void emit(const std::string& text) {
    if (g.sink) {
        g.sink(g.sinkCtx, text.data(), static_cast<int>(text.size()));
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
}

void requestStop(StopReason reason) {
    // A later request does not replace the reason of the first.
    if (!g.stop) {
        g.stop = true;
        g.stopReason = reason;
    }
}

const char* safeName(const char* s) { return s ? s : ""; }

// The caller owns the copy and releases it with delete[].
char* dupText(const char* s, bool nullAsEmpty) {
    if (!s) {
        if (!nullAsEmpty) return nullptr;
        s = "";
    }
    std::size_t n = std::strlen(s);
    char* c = new char[n + 1];
    std::memcpy(c, s, n + 1);
    return c;
}

// Folds ASCII letters only; other bytes must match exactly. A null name matches nothing, not even
// another null.
bool sameName(const char* a, const char* b) {
    if (!a || !b) return false;
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
        // Both bytes are equal here, so a zero means both names ended together.
        if (!x) return true;
    }
}

}  // namespace tarn

using tarn::g;

// ---- TarnKernel -------------------------------------------------------------------

TarnKernel::TarnKernel() : lineTraceHook(defaultLineHook), simTime_(&g.now) {}

void TarnKernel::defaultLineHook(int line, const char* file) {
    globalKernel->recordLine(line, file);
}

const int* TarnKernel::depositCount() { return &g.deposits; }

void TarnKernel::report(const char* text, int severity) {
    tarn::printReport(text, text ? static_cast<int>(std::strlen(text)) : 0, severity);
}

void TarnKernel::report(const char* text, int len, int severity) {
    tarn::printReport(text, len, severity);
}

void TarnKernel::error(const char* msg, const char* a, const char* b, const char* c) {
    std::string out = "** Error:";
    // Null and empty parts are skipped with their space: "bad", "", "x" gives "** Error: bad x".
    // Unlike printReport, this path counts the error but does not test the break severity.
    for (const char* t : {msg, a, b, c}) {
        if (t && *t) {
            out += ' ';
            out += t;
        }
    }
    out += "\n";
    tarn::emit(out);
    tarn::recordSeverity(TARN_ERROR);
}

void TarnKernel::errorStop(bool stop, const TarnString& text) {
    tarn::printReport(text.c_str(), text.length(), TARN_ERROR);
    // If the break severity is at or below TARN_ERROR, the report has already requested a stop and
    // the reason remains Break.
    if (stop) tarn::requestStop(tarn::StopReason::ErrorStop);
}

void TarnKernel::fatalError() {
    tarn::emit("** Fatal: unexpected failure in the simulation\n");
    tarn::recordSeverity(TARN_FAILURE);
    tarn::requestStop(tarn::StopReason::ErrorStop);
}

Tarn__s7* TarnKernel::getCurrentProcess() { return g.current; }

// ---- TarnDesign -------------------------------------------------------------------

void TarnDesign::initDesign() {
    if (!globalKernel->lineTraceHook) globalKernel->lineTraceHook = TarnKernel::defaultLineHook;
}

void TarnDesign::addProcess(Tarn__s7* process, int) {
    if (!process) return;
    tarn::ProcessImpl* p = process->impl();
    if (!p || p->index >= 0) return;  // registered once
    // The index is the process's position in g.procs, so it is taken before the push.
    p->index = static_cast<int>(g.procs.size());
    // Cycle stamps start at 1, so 0 matches no cycle, while kNever marks a process not yet
    // registered.
    p->queued = 0;  // from now on it can be queued
    g.procs.push_back(process);
    // A process added late waits in pendingRun for the next delta; kernelWorkDue must be set with
    // it, as it tells that the list is not empty.
    if (g.initialized) {
        g.pendingRun.push_back(p->index);
        g.kernelWorkDue = true;
    }
}

// ---- Sim: report and run control ---------------------------------------------------

namespace tarn {

void Sim::setReportSink(ReportSink fn, void* ctx) {
    g.sink = fn;
    g.sinkCtx = ctx;
}
void Sim::setBreakSeverity(int severity) { g.breakSeverity = severity; }
int Sim::breakSeverity() { return g.breakSeverity; }
// Zero and negative limits become 1.
void Sim::setDeltaLimit(int n) { g.deltaLimit = n > 0 ? n : 1; }
bool Sim::stopRequested() { return g.stop; }
StopReason Sim::stopReason() { return g.stop ? g.stopReason : StopReason::None; }
// Clears the request only; the worst severity and the error count carry on.
void Sim::clearStop() {
    g.stop = false;
    g.stopReason = StopReason::None;
}
int Sim::worstSeverity() { return g.worst; }
int Sim::errorCount() { return g.errors; }
long long Sim::now() { return g.now; }
unsigned long long Sim::deltaCount() { return g.deltas; }
unsigned long long Sim::activationCount() { return g.activations; }

}  // namespace tarn
