// The kernel's own C++ interface: elaboration entry, run control, lookup by path,
// forces and observation. Used by the command shell, the waveform writer and tests.
#pragma once

#include <string>
#include <vector>

#include "engine/tarn.h"

namespace tarn {

struct Net;

enum class RunStatus {
    Done,        // reached the requested time
    Idle,        // nothing pending any more (run -all)
    Break,       // a report at or above the break severity
    Stopped,     // errorStop
    DeltaLimit,  // too many delta cycles at one time (reported)
    Interrupted, // interrupt() asked for it: the current time step was completed
};

// Why a run stopped at a request (Sim::stopReason).
enum class StopReason {
    None,        // no stop requested
    Break,       // a report at or above the break severity
    ErrorStop,   // TarnKernel::errorStop or a fatal error
    DeltaLimit,  // too many delta cycles at one time
};

enum class ForceMode { Freeze, Deposit };

// One value of a force sequence, at a time relative to the force command.
struct ForceStep {
    std::vector<char> bytes;  // full value of the signal (length() elements)
    long long at = 0;         // fs after now
};

class Sim {
public:
    // Elaborates the hierarchy under root (root->topModuleInstantiate()), keeps the
    // configuration and root. Throws TarnError on elaboration errors.
    static TarnConfigDecl* elaborate(Tarn__s6* root);
    // Adopts an already elaborated hierarchy (runTcl).
    static void adopt(TarnConfigDecl* config, Tarn__s6* root);
    static Tarn__s6* root();
    // The top architecture instance (first child of the root), null when none.
    static Tarn__s6* top();

    // Runs every process once at time 0 if not yet done (run* call it themselves).
    static void initialize();
    // Executes every transaction and activation at times <= t (with all their delta
    // cycles), then the current time is t (earlier when stopped).
    static RunStatus runUntil(long long t);
    static RunStatus runFor(long long dt);
    // Until nothing is pending (forces with -repeat keep a run going forever: the
    // caller bounds it).
    static RunStatus runAll();
    static long long now();
    // Why a time dt from now lies beyond TIME'HIGH; empty when it does not.
    static std::string beyondHigh(long long dt);
    static bool hasPending();
    static long long nextEventTime();  // MaxLongLong when none
    static unsigned long long deltaCount();  // delta cycles executed so far
    static unsigned long long activationCount();  // process activations so far

    // Run control from reports.
    static void setBreakSeverity(int severity);  // default TARN_FAILURE
    static int breakSeverity();
    static void setDeltaLimit(int n);            // default 10000
    static bool stopRequested();
    static StopReason stopReason();  // None when no stop is requested
    static void clearStop();
    // Asks the run to stop at the end of the current time step; safe in a signal
    // handler. The request stays until a run takes it or clearInterrupt().
    static void interrupt();
    static bool interruptPending();
    static void clearInterrupt();
    static int worstSeverity();  // highest severity reported so far, -1 none
    static int errorCount();

    // Lookup. Paths are absolute ("/ddr_w_queue/i_wqueue/dout") or relative to the top
    // instance ("clk"); generate bodies as "g_g_flag(3)"; case-insensitive.
    static Tarn__s1* findSignal(const std::string& path);
    static Tarn__s6* findRegion(const std::string& path);
    static const std::vector<Tarn__s1*>& signals();  // named signals, creation order
    static const std::vector<Tarn__s6*>& regions();  // architecture instances and blocks
    static const std::vector<Tarn__s7*>& processes(); // registration order
    static std::string signalPath(const Tarn__s1* s);

    // Forces on a signal (net elements it covers). Freeze holds the value against
    // every driver until noforce; deposit sets it until the next driver transaction.
    // repeat > 0 repeats the sequence with that period; cancelAt > 0 ends it then
    // (relative to now). Step times must be ascending and < repeat when repeating.
    static void force(Tarn__s1* s, ForceMode mode, const std::vector<ForceStep>& steps,
                      long long repeat, long long cancelAt);
    // The same on count elements from position first (counted from the left element);
    // step values then hold count elements. An earlier force keeps the elements outside.
    static void force(Tarn__s1* s, int first, int count, ForceMode mode,
                      const std::vector<ForceStep>& steps, long long repeat, long long cancelAt);
    static void noforce(Tarn__s1* s);
    static void noforce(Tarn__s1* s, int first, int count);
    // A repeating force without an end that still holds elements (run -all never ends
    // with it): its signal and elements, the earliest given first. False when none.
    static bool endlessForce(Tarn__s1*& s, int& first, int& count);
    static void noforceAll();
    // The number of elements that hold a deposited value no driver transaction has ended
    // yet; the counter lives as long as the program, so that a caller may keep its address.
    static const int* depositCount();

    // Observation: called at the end of every time step in which some net changed,
    // after its last delta cycle, with the current time; also where a run ends or stops
    // within a time step, and again for the changes of a later run at that time.
    using StepObserver = void (*)(void* ctx, long long time);
    static void setStepObserver(StepObserver fn, void* ctx);
    // Nets that changed during the time step being observed (each once).
    static const std::vector<Net*>& changedNets();
    // The same nets as the kernel's own list, in the same order, without a copy: valid
    // until the observer returns. Their number in count.
    static Net* const* changedNetList(int& count);
    // The step observer's word of every net, by net id (null from count on), for it to
    // read beside the net in changedNetList.
    static void setObserverSlots(const void* const* slots, int count);
    static Net* netOf(const Tarn__s1* s);
    static int netId(const Net* n);       // dense 0..netCount()-1
    static int netCount();

    // Report printing goes to stdout by default; tests may capture it.
    using ReportSink = void (*)(void* ctx, const char* text, int len);
    static void setReportSink(ReportSink fn, void* ctx);

    // Drops every kernel registry (for tests that elaborate twice in one process).
    static void resetAll();
};

}  // namespace tarn
