// The Tcl command shell that drives a run: command line, commands, batch and
// interactive modes, exit status.
#include <fcntl.h>
#include <pthread.h>
#include <tcl.h>
#include <unistd.h>

#include <csignal>
#include <editline/readline.h>
#include <stdio_ext.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "kernel/shell/shell_impl.h"

namespace tarn::shell {

namespace {

struct Session {
    Options opt;
    Tcl_Interp* interp = nullptr;
    VcdWriter vcd;
    bool stopped = false;       // a break that no catch took; a later good run clears it
    bool vcdFromOption = false; // the open VCD file is the one of -vcd
    bool quit = false;
    int quitCode = -1;          // -1: quit without a code, the status due as at the end

    std::exception_ptr pending;  // engine error or other exception out of a command
    std::vector<ForceStep> steps;  // force: scratch of a one-value force
    // run: the words of the last "run N UNIT" and their time. Held, the objects cannot
    // change or go: the same two objects again (a loop body's literals) give that time.
    Tcl_Obj* runNum = nullptr;
    Tcl_Obj* runUnit = nullptr;
    long long runTime = 0;
    Tcl_CmdInfo eventCmds[3] = {};  // Tcl's vwait, update and after
    bool waitInterrupted = false;   // Ctrl-C cancelled an event-loop wait
    std::vector<ScriptText> tops;   // the batch texts: -do, the script
    CommandCache commands;          // their commands that come again
    int running = 0;                // the batch text that runs
    int failLine = 1;               // the first line of its command that failed
    int failErrorLine = 1;          // the line of the error in that command
    std::string failInfo;           // Tcl's trace of it
};

void setObj(Tcl_Obj*& slot, Tcl_Obj* o) {
    if (o) Tcl_IncrRefCount(o);
    if (slot) Tcl_DecrRefCount(slot);
    slot = o;
}

int fail(Tcl_Interp* in, const std::string& msg) {
    Tcl_SetObjResult(in, Tcl_NewStringObj(msg.c_str(), static_cast<int>(msg.size())));
    return TCL_ERROR;
}

int ok(Tcl_Interp* in, const std::string& res) {
    Tcl_SetObjResult(in, Tcl_NewStringObj(res.c_str(), static_cast<int>(res.size())));
    return TCL_OK;
}

std::string arg(Tcl_Obj* const objv[], int i) { return Tcl_GetString(objv[i]); }

std::string usageOf(const char* name);  // from the command table

// Stops every script level: used by quit and by exceptions that end the program.
void unwind(Session& s, const char* why) {
    Tcl_CancelEval(s.interp, Tcl_NewStringObj(why, -1), nullptr, TCL_CANCEL_UNWIND);
}

using CmdFn = int (*)(Session&, Tcl_Interp*, int, Tcl_Obj* const[]);

template <CmdFn F>
int command(ClientData cd, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    Session& s = *static_cast<Session*>(cd);
    int rc;
    try {
        rc = F(s, in, objc, objv);
    } catch (...) {
        s.pending = std::current_exception();
        unwind(s, "simulation ended by an error");
        rc = fail(in, "simulation ended by an error");
    }
    if (__fpending(stdout) != 0) std::fflush(stdout);  // the model's output in order with Tcl's
    return rc;
}

bool isUnit(const std::string& w) {
    static const char* const units[] = {"fs", "ps", "ns", "us", "ms", "sec"};
    for (const char* u : units)
        if (TarnUtils::strcasecmp(w.c_str(), u) == 0) return true;
    return false;
}

Tarn__s1* lookup(const std::string& path) { return Sim::findSignal(path); }

std::string pathOf(const Tarn__s1* sig) { return Sim::signalPath(sig); }

// ---- signals ------------------------------------------------------------------------

// Ctrl-C (SIGINT) stops a run at the end of its time step; SIGTERM does the same and
// then ends the session (143). A second Ctrl-C before the first was taken ends the
// session as well (130). Both end at the next time step or command, or at once in the
// event loop (vwait, update, after), with the waveform completed; only a third Ctrl-C
// before that ends the program on the spot.
volatile std::sig_atomic_t terminating = 0;
volatile std::sig_atomic_t aborting = 0;

// The handler only sets flags and writes a byte to a pipe; a thread of the session
// marks Tcl's async handler (Tcl_AsyncMark takes locks: from a signal handler it can
// deadlock against the main thread inside Tcl's event loop).
Tcl_AsyncHandler asyncHandler = nullptr;
std::mutex asyncMutex;  // asyncHandler against the marking thread
int wakePipe[2] = {-1, -1};
std::thread waker;

extern "C" void onSignal(int sig) {
    if (sig == SIGTERM) {
        terminating = 1;
    } else if (Sim::interruptPending()) {
        if (aborting) {
            std::signal(SIGINT, SIG_DFL);
            std::raise(SIGINT);
            return;
        }
        aborting = 1;
    }
    Sim::interrupt();
    const int saved = errno;
    const char wake = 1;
    if (wakePipe[1] >= 0 && write(wakePipe[1], &wake, 1) < 0) {
        // full: a mark is pending already
    }
    errno = saved;
}

void markAsync() {
    for (char c = 0;;) {
        const ssize_t n = read(wakePipe[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == 0) return;  // the session ends
        std::lock_guard<std::mutex> lock(asyncMutex);
        if (asyncHandler) Tcl_AsyncMark(asyncHandler);
    }
}

void endSession(Session& s, int code) {
    s.quit = true;
    s.quitCode = code;
    unwind(s, "quit");
}

// The status a signal ends the session with, 0 when none does.
int signalEnd() { return terminating ? 128 + SIGTERM : aborting ? 128 + SIGINT : 0; }

// A run stopped by a break, an error stop, the delta limit or Ctrl-C: an error that
// `catch` can take (-errorcode {TARN BREAK reason}); uncaught, it ends a script.
int breakError(Tcl_Interp* in, const std::string& msg, const char* reason) {
    fail(in, msg);
    Tcl_SetErrorCode(in, "TARN", "BREAK", reason, static_cast<char*>(nullptr));
    return TCL_ERROR;
}

bool isBreak(Tcl_Interp* in) {
    const char* code = Tcl_GetVar(in, "errorCode", TCL_GLOBAL_ONLY);
    return code && std::strncmp(code, "TARN BREAK", 10) == 0;
}

// The terminal echoed a Ctrl-C as "^C": what follows begins a new line.
void newLineAfterCtrlC() {
    if (terminalEchoesControl()) std::fputs("\n", stdout);
}

// Between commands: Ctrl-C outside a run stops the script as a break does. Called
// without an interpreter from the event loop (vwait, update): there the wait is
// cancelled, and the waiting command turns that into the break (eventWait).
int onAsync(ClientData cd, Tcl_Interp* in, int code) {
    Session& s = *static_cast<Session*>(cd);
    if (s.quit) return code;
    if (int end = signalEnd()) {
        Sim::clearInterrupt();
        endSession(s, end);
        if (!in) return code;
        fail(in, end == 128 + SIGTERM ? "terminated" : "interrupted");
        return TCL_ERROR;
    }
    if (!Sim::interruptPending()) return code;
    if (!in) {
        s.waitInterrupted = true;
        Tcl_CancelEval(s.interp, nullptr, nullptr, 0);
        return code;
    }
    Sim::clearInterrupt();
    newLineAfterCtrlC();
    return breakError(in, "Break at " + formatTime(Sim::now()), "interrupt");
}

// vwait, update and after, the commands that wait in the event loop: Tcl's own, with a
// Ctrl-C that cancelled the wait given back as the break it is.
template <int K>
int eventWait(ClientData cd, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    Session& s = *static_cast<Session*>(cd);
    const Tcl_CmdInfo& tcl = s.eventCmds[K];
    int rc = tcl.objProc(tcl.objClientData, in, objc, objv);
    if (s.waitInterrupted && !s.quit) {
        s.waitInterrupted = false;
        Sim::clearInterrupt();
        newLineAfterCtrlC();
        return breakError(in, "Break at " + formatTime(Sim::now()), "interrupt");
    }
    return rc;
}

constexpr const char* kEventCmds[3] = {"vwait", "update", "after"};

void installSignals(Session& s) {
    terminating = 0;
    aborting = 0;
    Sim::clearInterrupt();
    Tcl_CmdInfo* tcl = s.eventCmds;
    Tcl_ObjCmdProc* const ours[3] = {eventWait<0>, eventWait<1>, eventWait<2>};
    for (int k = 0; k < 3; ++k)
        if (Tcl_GetCommandInfo(s.interp, kEventCmds[k], &tcl[k]) && tcl[k].isNativeObjectProc)
            Tcl_CreateObjCommand(s.interp, kEventCmds[k], ours[k], &s, nullptr);
    asyncHandler = Tcl_AsyncCreate(onAsync, &s);
    if (pipe(wakePipe) == 0) {
        fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
        // Signals go to the main thread alone, where they break blocked reads.
        sigset_t block, old;
        sigemptyset(&block);
        sigaddset(&block, SIGINT);
        sigaddset(&block, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &block, &old);
        waker = std::thread(markAsync);
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a blocked read returns to the prompt loop
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

// Once the status is due: a signal from here on changes nothing (the waveform is being
// completed, the program is ending).
void removeSignals() {
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    if (waker.joinable()) {
        const char end = 0;
        while (write(wakePipe[1], &end, 1) < 0 && errno == EAGAIN) {
            // full of marks: the thread drains them
        }
        waker.join();
    }
    for (int& fd : wakePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    {
        std::lock_guard<std::mutex> lock(asyncMutex);
        if (asyncHandler) Tcl_AsyncDelete(asyncHandler);
        asyncHandler = nullptr;
    }
    Sim::clearInterrupt();
}

// ---- run ----------------------------------------------------------------------------

// A time as a Tcl value whose text ("125 ns") is made only when it is read: a run in a
// script loop leaves its result unread.
void timeToString(Tcl_Obj* o) {
    const std::string t = formatTime(static_cast<long long>(o->internalRep.wideValue));
    o->bytes = Tcl_Alloc(static_cast<unsigned>(t.size()) + 1);
    std::memcpy(o->bytes, t.c_str(), t.size() + 1);
    o->length = static_cast<int>(t.size());
}

const Tcl_ObjType timeType = {"tarn-time", nullptr, nullptr, timeToString, nullptr};

// The interpreter's result object takes the time in place when nothing else holds it.
int timeResult(Tcl_Interp* in, long long fs) {
    Tcl_Obj* o = Tcl_GetObjResult(in);
    if (Tcl_IsShared(o)) {
        o = Tcl_NewObj();
        Tcl_SetObjResult(in, o);
    }
    if (o->typePtr && o->typePtr->freeIntRepProc) o->typePtr->freeIntRepProc(o);
    Tcl_InvalidateStringRep(o);
    o->internalRep.wideValue = static_cast<Tcl_WideInt>(fs);
    o->typePtr = &timeType;
    return TCL_OK;
}

int cmdRun(Session& s, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    bool all = false;
    long long dt = 100 * 1000000LL;
    int numLen = 0, unitLen = 0;
    // Quick forms (the general parse gives the same time): the same two words again, and
    // digits with a unit.
    const bool quick = tarn::kShortcuts && objc == 3;
    const bool same = quick && objv[1] == s.runNum && objv[2] == s.runUnit;
    const char* num = quick && !same ? Tcl_GetStringFromObj(objv[1], &numLen) : nullptr;
    const char* unit = quick && !same ? Tcl_GetStringFromObj(objv[2], &unitLen) : nullptr;
    if (same) {
        dt = s.runTime;
    } else if (objc == 2 && !std::strcmp(Tcl_GetString(objv[1]), "-all")) {
        all = true;
    } else if (num && parseTimeQuick(num, numLen, unit, unitLen, dt)) {
        setObj(s.runNum, objv[1]);  // run 10 ns
        setObj(s.runUnit, objv[2]);
        s.runTime = dt;
    } else if (objc > 1) {
        std::string t;
        for (int i = 1; i < objc; ++i) {
            if (i > 1) t += ' ';
            t += Tcl_GetString(objv[i]);
        }
        std::string err;
        if (!parseTime(t, dt, err)) return fail(in, "run: " + err);
    }
    if (!all && dt > TarnStandardPkg::MaxLongLong - Sim::now())  // beyond TIME'HIGH
        return fail(in, "run: " + Sim::beyondHigh(dt));
    if (all) {
        Target t;
        if (Sim::endlessForce(t.sig, t.first, t.count)) {
            t.whole = t.first == 0 && t.count == t.sig->length();
            t.element = !t.whole && t.count == 1;
            return fail(in, "run -all: the repeating force on " + targetPath(t) +
                                " never ends; give a time (run 1 us)");
        }
    }
    s.vcd.start();
    Sim::clearStop();
    RunStatus st = all ? Sim::runAll() : Sim::runFor(dt);
    const char* reason = st == RunStatus::Break         ? "break"
                         : st == RunStatus::Stopped     ? "stop"
                         : st == RunStatus::DeltaLimit  ? "deltalimit"
                         : st == RunStatus::Interrupted ? "interrupt"
                                                        : nullptr;
    if (!reason) {
        s.stopped = false;  // the status follows the last run's outcome
        return timeResult(in, Sim::now());
    }
    if (st == RunStatus::Interrupted && !signalEnd()) newLineAfterCtrlC();
    if (int end = signalEnd()) {
        endSession(s, end);
        return fail(in, end == 128 + SIGTERM ? "terminated" : "interrupted");
    }
    const bool stopped = st == RunStatus::Stopped || st == RunStatus::DeltaLimit;
    return breakError(in, std::string(stopped ? "Stopped" : "Break") + " at " + formatTime(Sim::now()),
                      reason);
}

// ---- force / noforce -----------------------------------------------------------------

// A resolved path, kept as the internal form of the Tcl object that named it: later
// commands given the same object (a literal in a loop body, a variable's value) skip
// the lookup and the codec.
// A Tcl object held (a reference of its own).
struct HeldObj {
    Tcl_Obj* o = nullptr;
    HeldObj() = default;
    HeldObj(const HeldObj& h) : o(h.o) {
        if (o) Tcl_IncrRefCount(o);
    }
    HeldObj& operator=(const HeldObj&) = delete;
    ~HeldObj() { set(nullptr); }
    void set(Tcl_Obj* n) {
        if (n) Tcl_IncrRefCount(n);
        if (o) Tcl_DecrRefCount(o);
        o = n;
    }
};

struct Resolved {
    unsigned session = 0;
    Target t;
    ValueCodec codec;
    signed char pos[256];  // element position of each character of a character codec
    char image[256];       // character of each element position ('?' past the codec's)
    // examine: the text last given and the value bytes it shows; the same bytes again
    // give the same object, nothing made anew.
    mutable HeldObj shown;
    mutable std::string shownBytes;
};

unsigned sessionId = 0;  // per session: a cached path of an earlier design is stale

void freeResolved(Tcl_Obj* o) {
    delete static_cast<Resolved*>(o->internalRep.twoPtrValue.ptr1);
    o->typePtr = nullptr;
}

extern const Tcl_ObjType resolvedType;

void dupResolved(Tcl_Obj* src, Tcl_Obj* dup) {
    dup->internalRep.twoPtrValue.ptr1 =
        new Resolved(*static_cast<const Resolved*>(src->internalRep.twoPtrValue.ptr1));
    dup->internalRep.twoPtrValue.ptr2 = nullptr;
    dup->typePtr = &resolvedType;
}

const Tcl_ObjType resolvedType = {"tarn-path", freeResolved, dupResolved, nullptr, nullptr};

// The general lookup of a path: its target, codec and character table into r, or a Tcl
// error naming the command.
bool resolvePath(Tcl_Interp* in, const char* cmd, const std::string& p, Resolved& r, int& rc) {
    std::string err;
    if (!resolveTarget(p, r.t, err)) {
        rc = fail(in, std::string(cmd) + ": unknown signal \"" + p + "\"");
        return false;
    }
    if (!err.empty()) {
        rc = fail(in, std::string(cmd) + ": " + err);
        return false;
    }
    r.session = sessionId;
    r.codec = codecOf(r.t);
    charTable(r.codec, r.pos);
    for (int p = 0; p < 256; ++p)  // as formatValue's binary form
        r.image[p] = static_cast<size_t>(p) < r.codec.chars.size() ? r.codec.chars[p] : '?';
    return true;
}

// Per session, the resolved paths by the text that named them, for the objects that a
// straight-line script makes anew for every command. Filled from the general lookup
// only; the signals of a session do not change. An object given such a path keeps a
// pointer to the entry with the stamp of the cache's contents: a cleared cache (a new
// session, or one over its bound) changes the stamp, so no stale pointer is followed.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
};
std::unordered_map<std::string, std::unique_ptr<Resolved>, TextHash, std::equal_to<>> pathCache;
uintptr_t pathStamp = 1;
constexpr size_t kPathCacheMax = 4096;  // distinct path texts kept at once

void clearPathCache() {
    pathCache.clear();
    ++pathStamp;
}

void freeCachedPath(Tcl_Obj* o) { o->typePtr = nullptr; }

extern const Tcl_ObjType cachedPathType;

void dupCachedPath(Tcl_Obj* src, Tcl_Obj* dup) {
    dup->internalRep = src->internalRep;
    dup->typePtr = &cachedPathType;
}

const Tcl_ObjType cachedPathType = {"tarn-cached-path", freeCachedPath, dupCachedPath, nullptr,
                                    nullptr};

// The resolved path an object already holds, null when it holds none of this session.
const Resolved* heldPath(Tcl_Obj* obj) {
    if (obj->typePtr == &cachedPathType) {
        if (reinterpret_cast<uintptr_t>(obj->internalRep.twoPtrValue.ptr2) == pathStamp)
            return static_cast<const Resolved*>(obj->internalRep.twoPtrValue.ptr1);
    } else if (obj->typePtr == &resolvedType) {
        const auto* r = static_cast<const Resolved*>(obj->internalRep.twoPtrValue.ptr1);
        if (r->session == sessionId) return r;
    }
    return nullptr;
}

void setRep(Tcl_Obj* obj, const Tcl_ObjType* type, void* p1, void* p2) {
    if (obj->typePtr && obj->typePtr->freeIntRepProc) obj->typePtr->freeIntRepProc(obj);
    obj->internalRep.twoPtrValue.ptr1 = p1;
    obj->internalRep.twoPtrValue.ptr2 = p2;
    obj->typePtr = type;
}

// The target of a path argument, or a Tcl error naming the command.
const Resolved* target(Tcl_Interp* in, const char* cmd, Tcl_Obj* obj, int& rc) {
    if (const Resolved* r = heldPath(obj)) return r;
    if constexpr (kShortcuts) {
        int n = 0;
        const char* text = Tcl_GetStringFromObj(obj, &n);
        const std::string_view key(text, static_cast<size_t>(n));
        auto it = pathCache.find(key);
        if (it == pathCache.end()) {
            auto r = std::make_unique<Resolved>();
            if (!resolvePath(in, cmd, std::string(key), *r, rc)) return nullptr;
            if (pathCache.size() >= kPathCacheMax) clearPathCache();
            it = pathCache.emplace(std::string(key), std::move(r)).first;
        }
        Resolved* r = it->second.get();
        setRep(obj, &cachedPathType, r, reinterpret_cast<void*>(pathStamp));
        return r;
    }
    auto r = std::make_unique<Resolved>();
    if (!resolvePath(in, cmd, Tcl_GetString(obj), *r, rc)) return nullptr;
    setRep(obj, &resolvedType, r.get(), nullptr);
    return r.release();
}

bool isOption(const char* a) {
    return a[0] == '-' && std::isalpha(static_cast<unsigned char>(a[1]));
}

// The words of a command that takes paths: an option is '-' and a letter; "--" ends the
// options, so that a path or a value may begin with '-'. After "--" every word is a path
// or a value, and one of the command's own option names there is refused with a message
// instead of being read as a value. (force reads "--" after the path as a value.)
enum class Word { Plain, Option, EndOfOptions };

Word wordKind(const char* a) {
    if (a[0] == '-' && a[1] == '-' && a[2] == '\0') return Word::EndOfOptions;
    return isOption(a) ? Word::Option : Word::Plain;
}

// The message for an option name that stands after "--", or "" when a is none of names.
std::string optionAfterEnd(const char* cmd, const std::string& a,
                           std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (a == n)
            return std::string(cmd) + ": option " + a +
                   " after \"--\", which ends the options; put it before \"--\"";
    return "";
}

// The bytes of a plain force value, kept as the internal form of the Tcl object that
// gave them, for the signal elements they were read for: a value that comes again (a
// literal, a list element, a variable) skips the reading.
struct ValueRep {
    unsigned session;
    const Tarn__s1* sig;
    int first, count;
    int n;  // bytes
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};

void freeValueRep(Tcl_Obj* o) {
    ::operator delete(o->internalRep.twoPtrValue.ptr1);
    o->typePtr = nullptr;
}

extern const Tcl_ObjType valueType;

void dupValueRep(Tcl_Obj* src, Tcl_Obj* dup) {
    const auto* v = static_cast<const ValueRep*>(src->internalRep.twoPtrValue.ptr1);
    void* p = ::operator new(sizeof(ValueRep) + static_cast<size_t>(v->n));
    std::memcpy(p, v, sizeof(ValueRep) + static_cast<size_t>(v->n));
    dup->internalRep.twoPtrValue.ptr1 = p;
    dup->internalRep.twoPtrValue.ptr2 = nullptr;
    dup->typePtr = &valueType;
}

const Tcl_ObjType valueType = {"tarn-value", freeValueRep, dupValueRep, nullptr, nullptr};

// The cached bytes of value object o for the target of r, null when it has none.
const char* cachedValue(Tcl_Obj* o, const Resolved* r) {
    if (o->typePtr != &valueType) return nullptr;
    auto* v = static_cast<ValueRep*>(o->internalRep.twoPtrValue.ptr1);
    if (v->session != r->session || v->sig != r->t.sig || v->first != r->t.first ||
        v->count != r->t.count)
        return nullptr;
    return v->bytes();
}

void cacheValue(Tcl_Obj* o, const Resolved* r, const std::vector<char>& bytes) {
    const size_t n = bytes.size();
    auto* v = static_cast<ValueRep*>(::operator new(sizeof(ValueRep) + n));
    *v = ValueRep{r->session, r->t.sig, r->t.first, r->t.count, static_cast<int>(n)};
    std::memcpy(v->bytes(), bytes.data(), n);
    if (o->typePtr && o->typePtr->freeIntRepProc) o->typePtr->freeIntRepProc(o);
    o->internalRep.twoPtrValue.ptr1 = v;
    o->internalRep.twoPtrValue.ptr2 = nullptr;
    o->typePtr = &valueType;
}

// force PATH VALUE, the common form: the value alone, no options. False when the
// general form must take it (it reports every error).
bool forceQuick(Session& s, Tcl_Interp* in, Tcl_Obj* const objv[], int& rc) {
    Tcl_Obj* const path = objv[1];
    Tcl_Obj* const value = objv[2];
    if (s.steps.size() != 1) s.steps.resize(1);
    ForceStep& st = s.steps[0];
    st.at = 0;
    // A resolved path is a signal's, never an option; a cached value was no option.
    const Resolved* r = heldPath(path);
    if (const char* bytes = r ? cachedValue(value, r) : nullptr) {
        st.bytes.assign(bytes, bytes + static_cast<size_t>(r->codec.length) * r->codec.elemSize);
    } else {
        int n = 0;
        const char* v = Tcl_GetStringFromObj(value, &n);
        // The general form takes options and "--" (force -- clk: the value is missing).
        if ((!r && wordKind(Tcl_GetString(path)) != Word::Plain) || wordKind(v) == Word::Option)
            return false;
        if (!r && !(r = target(in, "force", path, rc))) return true;
        st.bytes.resize(static_cast<size_t>(r->codec.length) * r->codec.elemSize);
        if (!parseValueQuick(r->codec, r->pos, v, n, st.bytes.data())) return false;
        // Kept only where the object lives on (a variable, a list, a literal) and is not
        // the path itself.
        if (value->refCount > 1 && value != path) cacheValue(value, r, st.bytes);
    }
    Sim::force(r->t.sig, r->t.first, r->t.count, ForceMode::Freeze, s.steps, 0, 0);
    rc = TCL_OK;
    return true;
}

int cmdForce(Session& s, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    int rc;
    if (tarn::kShortcuts && objc == 3 && forceQuick(s, in, objv, rc)) return rc;
    ForceMode mode = ForceMode::Freeze;
    const char* modeWord = nullptr;
    Tcl_Obj* path = nullptr;
    std::string seq;
    long long repeat = 0, cancel = 0;
    bool options = true;  // until "--" before the path: then "-X0" is a value, not an option
    for (int i = 1; i < objc; ++i) {
        std::string a = arg(objv, i);
        const Word kind = wordKind(a.c_str());
        if (options && kind == Word::EndOfOptions && !path) {  // after the path, "--" is a value
            options = false;
        } else if (!options) {
            if (std::string why = optionAfterEnd("force", a, {"-freeze", "-deposit", "-repeat", "-cancel"});
                !why.empty())
                return fail(in, why);
            if (!path)
                path = objv[i];
            else
                seq += " " + a;
        } else if (a == "-freeze" || a == "-deposit") {
            if (modeWord && a != modeWord)
                return fail(in, "force: -freeze and -deposit exclude each other; give one of them");
            modeWord = a == "-freeze" ? "-freeze" : "-deposit";
            mode = a == "-freeze" ? ForceMode::Freeze : ForceMode::Deposit;
        } else if (a == "-repeat" || a == "-cancel") {
            if (i + 1 >= objc) return fail(in, "force: " + a + " needs a time");
            std::string t = arg(objv, ++i);
            if (i + 1 < objc && isUnit(arg(objv, i + 1))) t += " " + arg(objv, ++i);
            long long v;
            std::string err;
            if (!parseTime(t, v, err)) return fail(in, "force: " + a + ": " + err);
            if (v <= 0) return fail(in, "force: " + a + " needs a time above 0");
            (a == "-repeat" ? repeat : cancel) = v;
        } else if (kind == Word::Option) {
            return fail(in, "force: unknown option \"" + a + "\"");
        } else if (!path) {
            path = objv[i];
        } else {
            seq += " " + a;
        }
    }
    if (!path) return fail(in, usageOf("force"));
    const Resolved* r = target(in, "force", path, rc);
    if (!r) return rc;
    const Target& tg = r->t;
    const ValueCodec& codec = r->codec;
    std::vector<ForceStep> steps;
    size_t pos = 0;
    while (true) {
        size_t comma = seq.find(',', pos);
        std::string seg = seq.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        size_t b = seg.find_first_not_of(" \t");
        if (b == std::string::npos) return fail(in, "force: missing value; " + usageOf("force"));
        size_t e = seg.find_first_of(" \t", b);
        std::string value = seg.substr(b, e == std::string::npos ? std::string::npos : e - b);
        std::string time = e == std::string::npos ? "" : seg.substr(e);
        if (time.find_first_not_of(" \t") == std::string::npos) time.clear();
        ForceStep step;
        std::string err;
        if (!parseValue(codec, value, step.bytes, err))
            return fail(in, "force: " + err + " for " + targetPath(tg));
        if (time.empty()) {
            if (!steps.empty())
                return fail(in, "force: value \"" + value + "\" needs a time");
            step.at = 0;
        } else if (!parseTime(time, step.at, err)) {
            return fail(in, "force: " + err);
        }
        if (!steps.empty() && step.at <= steps.back().at)
            return fail(in, "force: the times of a value sequence must ascend");
        steps.push_back(std::move(step));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    if (repeat > 0 && steps.back().at >= repeat)
        return fail(in, "force: every time of the sequence must be below the -repeat period");
    for (long long t : {steps.back().at, cancel})
        if (std::string why = Sim::beyondHigh(t); !why.empty()) return fail(in, "force: " + why);
    Sim::force(tg.sig, tg.first, tg.count, mode, steps, repeat, cancel);
    return TCL_OK;
}

int cmdNoforce(Session&, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    if (objc < 2) return fail(in, usageOf("noforce"));
    std::vector<Target> targets;
    bool all = false, options = true;
    for (int i = 1; i < objc; ++i) {
        std::string p = arg(objv, i);
        const Word kind = options ? wordKind(p.c_str()) : Word::Plain;
        if (kind == Word::EndOfOptions) {
            options = false;
            continue;
        }
        if (p == "*") {
            all = true;
            continue;
        }
        if (kind == Word::Option) return fail(in, "noforce: unknown option \"" + p + "\"");
        int rc;
        const Resolved* r = target(in, "noforce", objv[i], rc);
        if (!r) return rc;
        targets.push_back(r->t);
    }
    if (all) {
        Sim::noforceAll();
        return TCL_OK;
    }
    for (const Target& t : targets) Sim::noforce(t.sig, t.first, t.count);
    return TCL_OK;
}

// ---- examine / now / find -------------------------------------------------------------

// examine PATH, the common form: one path, no options, elements that are characters.
// False when the general form must take it.
bool examineQuick(Tcl_Interp* in, Tcl_Obj* path, int& rc) {
    const Resolved* r = heldPath(path);
    if (!r) {
        if (wordKind(Tcl_GetString(path)) != Word::Plain) return false;  // "--", an option
        if (!(r = target(in, "examine", path, rc))) return true;
    }
    const ValueCodec& c = r->codec;
    if (c.kind != ValueCodec::Chars) return false;
    const Target& t = r->t;
    const char* bytes = t.sig->value + static_cast<size_t>(t.first) * t.sig->elemSize();
    const Resolved& held = *r;
    const auto len = static_cast<size_t>(c.length);
    if (held.shown.o && held.shownBytes.size() == len && std::memcmp(held.shownBytes.data(), bytes, len) == 0) {
        Tcl_SetObjResult(in, held.shown.o);
        rc = TCL_OK;
        return true;
    }
    char small[256];
    std::string big;
    char* out = small;
    if (c.length > static_cast<int>(sizeof small)) {
        big.resize(static_cast<size_t>(c.length));
        out = big.data();
    }
    for (int i = 0; i < c.length; ++i) out[i] = r->image[static_cast<unsigned char>(bytes[i])];
    Tcl_Obj* o = Tcl_NewStringObj(out, c.length);
    held.shown.set(o);
    held.shownBytes.assign(bytes, len);
    Tcl_SetObjResult(in, o);
    rc = TCL_OK;
    return true;
}

int cmdExamine(Session&, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    if constexpr (kShortcuts) {
        int rc;
        if (objc == 2 && examineQuick(in, objv[1], rc)) return rc;
    }
    Radix radix = Radix::Binary;
    std::vector<Tcl_Obj*> paths;
    bool options = true;
    for (int i = 1; i < objc; ++i) {
        std::string a = arg(objv, i);
        const Word kind = options ? wordKind(a.c_str()) : Word::Plain;
        if (!options) {
            if (std::string why = optionAfterEnd("examine", a, {"-radix"}); !why.empty())
                return fail(in, why);
            paths.push_back(objv[i]);
        } else if (kind == Word::EndOfOptions) {
            options = false;
        } else if (a == "-radix") {
            if (i + 1 >= objc) return fail(in, std::string("examine: -radix needs ") + kRadixNames);
            if (!parseRadix(arg(objv, i + 1), radix))
                return fail(in, "examine: unknown radix \"" + arg(objv, i + 1) + "\" (" + kRadixNames + ")");
            ++i;
        } else if (kind == Word::Option) {
            return fail(in, "examine: unknown option \"" + a + "\"");
        } else {
            paths.push_back(objv[i]);
        }
    }
    if (paths.empty()) return fail(in, usageOf("examine"));
    std::vector<std::string> values;
    for (Tcl_Obj* p : paths) {
        int rc;
        const Resolved* r = target(in, "examine", p, rc);
        if (!r) return rc;
        const Target& t = r->t;
        values.push_back(formatValue(r->codec, t.sig->value + static_cast<size_t>(t.first) * t.sig->elemSize(), radix));
    }
    if (values.size() == 1) return ok(in, values[0]);
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const std::string& v : values)
        Tcl_ListObjAppendElement(in, list, Tcl_NewStringObj(v.c_str(), static_cast<int>(v.size())));
    Tcl_SetObjResult(in, list);
    return TCL_OK;
}

int cmdNow(Session&, Tcl_Interp* in, int objc, Tcl_Obj* const[]) {
    if (objc != 1) return fail(in, usageOf("now"));
    return timeResult(in, Sim::now());
}

// A glob pattern, absolute or relative to the top instance; `*` spans levels.
bool pathMatches(const std::string& p, const char* pat) {
    if (pat[0] == '/') return Tcl_StringCaseMatch(p.c_str(), pat, TCL_MATCH_NOCASE);
    Tarn__s6* top = Sim::top();
    if (!top) return false;
    const std::string topPrefix = std::string(top->path()) + "/";
    return p.size() > topPrefix.size() &&
           TarnUtils::strncasecmp(p.c_str(), topPrefix.c_str(), topPrefix.size()) == 0 &&
           Tcl_StringCaseMatch(p.c_str() + topPrefix.size(), pat, TCL_MATCH_NOCASE);
}

bool isPattern(const std::string& p) { return p.find_first_of("*?[") != std::string::npos; }

int cmdFind(Session&, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    if (objc < 3) return fail(in, usageOf("find"));
    std::string what = arg(objv, 1);
    std::vector<std::string> paths;
    if (what == "signals" || what == "signal") {
        for (Tarn__s1* sig : Sim::signals()) paths.push_back(Sim::signalPath(sig));
    } else if (what == "instances" || what == "instance") {
        for (Tarn__s6* r : Sim::regions()) paths.emplace_back(r->path());
    } else if (what == "processes" || what == "process") {
        for (Tarn__s7* p : Sim::processes()) paths.emplace_back(p->path());
    } else {
        return fail(in, "find: unknown kind \"" + what + "\" (signals, instances or processes)");
    }
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const std::string& p : paths) {
        bool hit = false;
        for (int i = 2; i < objc && !hit; ++i) hit = pathMatches(p, Tcl_GetString(objv[i]));
        if (hit) Tcl_ListObjAppendElement(in, list, Tcl_NewStringObj(p.c_str(), -1));
    }
    Tcl_SetObjResult(in, list);
    return TCL_OK;
}

// ---- vcd ------------------------------------------------------------------------------

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Lower-case absolute form of a path; relative paths start at the top instance.
std::string absoluteLower(const std::string& p) {
    if (!p.empty() && p[0] == '/') return lower(p == "/" ? "" : p);
    Tarn__s6* top = Sim::top();
    return lower(std::string(top ? top->path() : "") + "/" + p);
}

bool underRegion(const std::string& sigPath, const std::string& region) {
    return sigPath.size() > region.size() && sigPath.compare(0, region.size(), region) == 0 &&
           sigPath[region.size()] == '/';
}

int cmdVcd(Session& s, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    const std::string usage = usageOf("vcd");
    if (objc < 2) return fail(in, usage);
    std::string sub = arg(objv, 1);
    std::string err;
    if (sub == "file") {
        if (objc != 3) return fail(in, "usage: vcd file NAME");
        if (s.vcd.isOpen() && s.vcdFromOption)
            return fail(in, "vcd file: " + s.vcd.path() +
                                " of -vcd is open and is not ended by vcd file; close it first (vcd close)");
        if (!s.vcd.open(arg(objv, 2), err)) return fail(in, "vcd file: " + err);
        s.vcdFromOption = false;
        return TCL_OK;
    }
    if (sub == "add") {
        if (!s.vcd.isOpen()) return fail(in, "vcd add: no VCD file is open (vcd file NAME)");
        if (s.vcd.started())
            return fail(in, "vcd add: dumping has begun; add signals before the first run");
        bool recursive = false, options = true;
        std::vector<std::string> paths;
        for (int i = 2; i < objc; ++i) {
            std::string a = arg(objv, i);
            const Word kind = options ? wordKind(a.c_str()) : Word::Plain;
            if (!options) {
                if (std::string why = optionAfterEnd("vcd add", a, {"-r"}); !why.empty())
                    return fail(in, why);
                paths.push_back(a);
            } else if (kind == Word::EndOfOptions) {
                options = false;
            } else if (a == "-r") {
                recursive = true;
            } else if (kind == Word::Option) {
                return fail(in, "vcd add: unknown option \"" + a + "\"");
            } else {
                paths.push_back(a);
            }
        }
        if (paths.empty()) return fail(in, "usage: vcd add ?-r? PATH...");
        for (const std::string& p : paths) {
            if (isPattern(p)) {
                // As find: signals whose paths match, with -r every signal under a
                // matching region as well.
                std::vector<std::string> under;
                if (recursive)
                    for (Tarn__s6* r : Sim::regions())
                        if (pathMatches(r->path(), p.c_str())) under.push_back(lower(r->path()));
                int n = 0;
                for (Tarn__s1* sig : Sim::signals()) {
                    std::string sp = Sim::signalPath(sig);
                    bool hit = pathMatches(sp, p.c_str());
                    for (size_t k = 0; !hit && k < under.size(); ++k) hit = underRegion(lower(sp), under[k]);
                    if (hit && s.vcd.add(sig)) ++n;
                }
                if (n == 0) return fail(in, "vcd add: no signal matches \"" + p + "\"");
            } else if (recursive) {
                // A generate body is no region: its signals are found by their paths.
                Tarn__s6* r = Sim::findRegion(p);
                std::string prefix = r ? lower(r->path()) : absoluteLower(p);
                int n = 0;
                for (Tarn__s1* sig : Sim::signals())
                    if (prefix.empty() || underRegion(lower(Sim::signalPath(sig)), prefix)) {
                        s.vcd.add(sig);
                        ++n;
                    }
                if (!r && n == 0) {
                    Tarn__s1* sig = lookup(p);
                    if (!sig) return fail(in, "vcd add: unknown region \"" + p + "\"");
                    s.vcd.add(sig);
                }
            } else {
                Tarn__s1* sig = lookup(p);
                Target part;
                if (!sig && resolveTarget(p, part, err))
                    return fail(in, "vcd add: " + p + " is part of " + pathOf(part.sig) +
                                        "; vcd add takes whole signals");
                if (!sig) return fail(in, "vcd add: unknown signal \"" + p + "\"");
                if (!s.vcd.add(sig))
                    return fail(in, "vcd add: " + pathOf(sig) + " has a type that VCD cannot show");
            }
        }
        return TCL_OK;
    }
    if (objc != 2) return fail(in, usage);
    if (sub == "on" || sub == "off") {
        if (!s.vcd.isOpen()) return fail(in, "vcd " + sub + ": no VCD file is open");
        s.vcd.setOn(sub == "on");
        return TCL_OK;
    }
    if ((sub == "flush" || sub == "close") && !s.vcd.isOpen())
        return fail(in, "vcd " + sub + ": no VCD file is open");
    if (sub == "flush") {
        if (!s.vcd.flush(err)) return fail(in, "vcd flush: " + err);
        return TCL_OK;
    }
    if (sub == "close") {
        if (!s.vcd.close(err)) return fail(in, "vcd close: " + err);
        return TCL_OK;
    }
    return fail(in, "vcd: unknown subcommand \"" + sub + "\"; " + usage);
}

// ---- echo / quit ----------------------------------------------------------------------

int cmdEcho(Session&, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
    if constexpr (kShortcuts) {
        // Each word written where it is, no line built.
        for (int i = 1; i < objc; ++i) {
            int n = 0;
            const char* w = Tcl_GetStringFromObj(objv[i], &n);
            if (i > 1) std::fputc(' ', stdout);
            std::fwrite(w, 1, static_cast<size_t>(n), stdout);
        }
        std::fputc('\n', stdout);
        return TCL_OK;
    }
    std::string line;
    for (int i = 1; i < objc; ++i) line += (i > 1 ? " " : "") + arg(objv, i);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    return TCL_OK;
}

// An integer in Tcl's sense, of any size (string is entier).
bool isInteger(Tcl_Interp* in, Tcl_Obj* o) {
    Tcl_Obj* words[5] = {Tcl_NewStringObj("string", -1), Tcl_NewStringObj("is", -1),
                         Tcl_NewStringObj("entier", -1), Tcl_NewStringObj("-strict", -1), o};
    for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
    int yes = 0;
    if (Tcl_EvalObjv(in, 5, words, TCL_EVAL_GLOBAL) == TCL_OK)
        Tcl_GetBooleanFromObj(nullptr, Tcl_GetObjResult(in), &yes);
    for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
    Tcl_ResetResult(in);
    return yes != 0;
}

int cmdQuit(Session& s, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    const bool isExit = arg(objv, 0) == "exit";
    Tcl_WideInt code = -1;
    int at = objc == 1 ? 0 : isExit ? (objc == 2 ? 1 : -1) : objc == 3 && arg(objv, 1) == "-code" ? 2 : -1;
    // An integer of any size: one beyond 64 bits is outside the range as well.
    const bool huge = at > 0 && Tcl_GetWideIntFromObj(nullptr, objv[at], &code) != TCL_OK &&
                      isInteger(in, objv[at]);
    if (at < 0 || (at > 0 && !huge && Tcl_GetWideIntFromObj(nullptr, objv[at], &code) != TCL_OK))
        return fail(in, usageOf(isExit ? "exit" : "quit"));
    if (at > 0 && (huge || code < 0 || code > 255))
        return fail(in, arg(objv, 0) + ": exit code " + arg(objv, at) + " is outside 0 to 255");
    s.quit = true;
    s.quitCode = static_cast<int>(code);
    unwind(s, "quit");
    return fail(in, "quit");
}

int cmdHelp(Session&, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]);

// Every command of the shell with its usage and its line of help.
struct CommandInfo {
    const char* name;
    Tcl_ObjCmdProc* fn;
    const char* usage;
    const char* help;
};

const CommandInfo kCommands[] = {
    {"run", command<cmdRun>, "run ?TIME? | run -all",
     "runs for TIME (default 100 ns; fs ps ns us ms sec), or with -all until nothing is pending"},
    {"force", command<cmdForce>,
     "force ?-freeze|-deposit? PATH VALUE ?TIME? ?, VALUE TIME ...? ?-repeat PERIOD? ?-cancel TIME?",
     "forces a signal, element or slice to a value sequence from the next run on"},
    {"noforce", command<cmdNoforce>, "noforce PATH... (or noforce *)", "ends forces"},
    {"examine", command<cmdExamine>, "examine ?-radix binary|hex|unsigned|signed? PATH...",
     "current values of signals, elements or slices"},
    {"now", command<cmdNow>, "now", "the current simulation time"},
    {"find", command<cmdFind>, "find signals|instances|processes PATTERN...",
     "paths that match glob patterns"},
    {"vcd", command<cmdVcd>,
     "vcd file NAME | vcd add ?-r? PATH... | vcd on | vcd off | vcd flush | vcd close",
     "writes waveforms to a VCD file"},
    {"echo", command<cmdEcho>, "echo ARGS...", "prints its arguments"},
    {"help", command<cmdHelp>, "help ?COMMAND?", "lists the commands, or the usage of one"},
    {"quit", command<cmdQuit>, "quit ?-code N?", "ends the session with exit status N (0 to 255)"},
    {"exit", command<cmdQuit>, "exit ?N?", "ends the session with exit status N (0 to 255)"},
};

std::string usageOf(const char* name) {
    for (const CommandInfo& c : kCommands)
        if (!std::strcmp(c.name, name)) return std::string("usage: ") + c.usage;
    return "usage: ?";
}

// Prints its text in every mode, as echo does; the result is empty.
int cmdHelp(Session&, Tcl_Interp* in, int objc, Tcl_Obj* const objv[]) {
    if (objc > 2) return fail(in, usageOf("help"));
    std::string text;
    if (objc == 1) {
        for (const CommandInfo& c : kCommands) {
            std::string name = c.name;
            name.resize(10, ' ');
            text += name + c.help + "\n";
        }
        text += "Tcl commands (set, proc, foreach, expr, source, ...) work as well; help COMMAND for usage.\n";
    } else {
        const std::string want = arg(objv, 1);
        for (const CommandInfo& c : kCommands)
            if (want == c.name) text = std::string("usage: ") + c.usage + "\n" + c.help + "\n";
        if (text.empty()) return fail(in, "help: unknown command \"" + want + "\"");
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return TCL_OK;
}

void registerCommands(Session& s) {
    for (const CommandInfo& c : kCommands) {
        Tcl_CreateObjCommand(s.interp, c.name, c.fn, &s, nullptr);
        s.commands.allowWords(c.name);
    }
}

// ---- modes ----------------------------------------------------------------------------

// info script: the file that runs, as source sets it.
void setInfoScript(Tcl_Interp* in, const std::string& path) {
    Tcl_Obj* words[3] = {Tcl_NewStringObj("info", -1), Tcl_NewStringObj("script", -1),
                         Tcl_NewStringObj(path.c_str(), static_cast<int>(path.size()))};
    for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
    Tcl_EvalObjv(in, 3, words, TCL_EVAL_GLOBAL);
    for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
    Tcl_ResetResult(in);
}

void printError(const std::string& where, const std::string& msg) {
    std::fflush(stdout);
    if (where.empty())
        std::fprintf(stderr, "** Error: %s\n", msg.c_str());
    else
        std::fprintf(stderr, "** Error: %s: %s\n", where.c_str(), msg.c_str());
    std::fflush(stderr);
}

// After a failed batch evaluation: the message with the file and the line of the
// command that failed, then Tcl's trace. kind: "Error", or "Break" for a break that no
// catch took (its message is on standard output as at the prompt).
void reportTclError(Session& s, int rc, int top, int first, const char* kind) {
    const int line = first + std::max(s.failErrorLine, 1) - 1;  // the line in the command, in the text
    const std::string info = s.failInfo;
    std::string msg = Tcl_GetStringResult(s.interp);
    if (rc == TCL_BREAK) msg = "invoked \"break\" outside of a loop";
    if (rc == TCL_CONTINUE) msg = "invoked \"continue\" outside of a loop";
    std::string trace;
    std::string where = s.tops[static_cast<size_t>(top)].name + ":" + std::to_string(line);
    if (rc == TCL_ERROR && !info.empty()) {
        where = failingPlace(s.interp, s.tops, top, line, info);
        trace = info.compare(0, msg.size(), msg) == 0 ? info.substr(msg.size()) : "\n" + info;
        if (s.tops[static_cast<size_t>(top)].isFile)
            trace += "\n    (file \"" + s.tops[static_cast<size_t>(top)].name + "\" line " + std::to_string(line) + ")";
    }
    std::fflush(stdout);
    std::fprintf(stderr, "** %s: %s: %s%s\n", kind, where.c_str(), msg.c_str(), trace.c_str());
    std::fflush(stderr);
}

bool ended(const Session& s) { return s.quit || s.pending; }

// A script file or the -do text, evaluated command by command as source does (the file
// read as source reads it, info script naming it meanwhile); a command that comes again
// runs compiled, as in a proc body. 0 when the commands ran, 1 after a reported error,
// 3 after a break that no catch took.
constexpr const char* kScriptCmd = "tarn_batch_text";

// The hidden command that runs the batch text s.running; where it failed into s.
int cmdBatchText(ClientData cd, Tcl_Interp* in, int, Tcl_Obj* const[]) {
    Session& s = *static_cast<Session*>(cd);
    int line = 1;
    const int rc = evalCommands(in, s.tops[static_cast<size_t>(s.running)].text, &s.commands, line);
    s.failLine = line;
    if (rc == TCL_ERROR) {
        s.failErrorLine = Tcl_GetErrorLine(in);
        Tcl_Obj* opts = Tcl_GetReturnOptions(in, rc);
        Tcl_IncrRefCount(opts);
        Tcl_Obj* key = Tcl_NewStringObj("-errorinfo", -1);
        Tcl_IncrRefCount(key);
        Tcl_Obj* info = nullptr;
        if (Tcl_DictObjGet(nullptr, opts, key, &info) == TCL_OK && info) s.failInfo = Tcl_GetString(info);
        Tcl_DecrRefCount(key);
        Tcl_DecrRefCount(opts);
    }
    return rc;
}

int evalBatch(Session& s, int top) {
    ScriptText& st = s.tops[static_cast<size_t>(top)];
    Tcl_Obj* text = nullptr;
    if (st.isFile) {
        std::FILE* f = std::fopen(st.name.c_str(), "r");
        if (!f) {
            printError("", "cannot read script \"" + st.name + "\": " + std::strerror(errno));
            return 1;
        }
        std::fclose(f);
        std::string err;
        if (!readScript(s.interp, st.name, text, err)) {
            printError("", "cannot read script \"" + st.name + "\": " + err);
            return 1;
        }
        st.text = Tcl_GetString(text);
        Tcl_Obj* path = Tcl_NewStringObj(st.name.c_str(), -1);
        Tcl_IncrRefCount(path);
        if (Tcl_Obj* norm = Tcl_FSGetNormalizedPath(s.interp, path)) st.normalized = Tcl_GetString(norm);
        Tcl_DecrRefCount(path);
        setInfoScript(s.interp, st.name);
    } else {
        text = Tcl_NewStringObj(st.text.c_str(), static_cast<int>(st.text.size()));
        Tcl_IncrRefCount(text);
    }
    // Through a hidden command, as source is one: return ends the text, and break or
    // continue outside a loop is an error.
    s.running = top;
    s.failLine = 1;
    s.failErrorLine = 1;
    s.failInfo.clear();
    Tcl_Obj* words[5] = {Tcl_NewStringObj("interp", -1), Tcl_NewStringObj("invokehidden", -1),
                         Tcl_NewObj(), Tcl_NewStringObj("-global", -1), Tcl_NewStringObj(kScriptCmd, -1)};
    for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
    const int rc = Tcl_EvalObjv(s.interp, 5, words, TCL_EVAL_GLOBAL);
    for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
    const int first = s.failLine;
    std::fflush(stdout);
    int status = 0;
    if (!ended(s) && rc != TCL_OK && rc != TCL_RETURN) {
        if (rc == TCL_ERROR && isBreak(s.interp)) {
            std::printf("%s\n", Tcl_GetStringResult(s.interp));
            std::fflush(stdout);
            s.stopped = true;
            reportTclError(s, rc, top, first, "Break");
            status = 3;
        } else {
            reportTclError(s, rc, top, first, "Error");
            status = 1;
        }
    }
    if (st.isFile) setInfoScript(s.interp, "");
    Tcl_DecrRefCount(text);
    return status;
}

// Drops terminal escape sequences (arrow keys on a terminal without line editing):
// their brackets would leave the command waiting for its close.
void stripEscapes(std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\x1b') {
            out += line[i];
            continue;
        }
        if (i + 1 >= line.size()) break;
        char k = line[++i];
        if (k == '[') {
            while (i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x20 &&
                   static_cast<unsigned char>(line[i + 1]) <= 0x3f)
                ++i;
            if (i + 1 < line.size()) ++i;  // the final byte
        } else if (k == 'O' && i + 1 < line.size()) {
            ++i;
        }
    }
    line.swap(out);
}

enum class Input { Line, End, Interrupted };

// One line without its newline. With a terminal, through the line editor.
Input readLine(bool edit, bool tty, const char* prompt, std::string& line, bool& nul) {
    line.clear();
    nul = false;
    if (edit) {
        terminalStartLine();
        char* p = readline(prompt);
        if (!p) return Sim::interruptPending() || terminating ? Input::Interrupted : Input::End;
        line = p;
        std::free(p);
        nul = terminalNulSeen();
        return Input::Line;
    }
    if (tty) {
        std::fputs(prompt, stdout);
        std::fflush(stdout);
    }
    char* buf = nullptr;
    size_t cap = 0;
    errno = 0;
    ssize_t n = getline(&buf, &cap, stdin);
    if (n < 0) {
        std::free(buf);
        bool intr = errno == EINTR || Sim::interruptPending() || terminating;
        clearerr(stdin);
        return intr ? Input::Interrupted : Input::End;
    }
    line.assign(buf, static_cast<size_t>(n));
    std::free(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    nul = line.find('\0') != std::string::npos;
    return Input::Line;
}

void interactive(Session& s) {
    Tcl_SetVar(s.interp, "tcl_interactive", "1", TCL_GLOBAL_ONLY);
    Tcl_SetVar(s.interp, "auto_noexec", "1", TCL_GLOBAL_ONLY);  // never run programs
    const bool tty = isatty(0);
    const bool edit = tty && isatty(1);
    if (edit) {
        rl_readline_name = "ddr_w_queue";
        rl_getc_function = terminalGetc;  // before the editor starts: it takes the keys from it
        using_history();
    }
    std::string cmd, line;
    while (!ended(s)) {
        bool nul = false;
        Input got = readLine(edit, tty, cmd.empty() ? "% " : "> ", line, nul);
        if (int end = signalEnd()) {
            endSession(s, end);
            break;
        }
        if (got == Input::End) {
            if (tty) std::fputs("\n", stdout);  // after the prompt (and a "^D"): a new line
            break;
        }
        if (got == Input::Interrupted) {
            Sim::clearInterrupt();  // Ctrl-C at the prompt drops the typed command
            cmd.clear();
            if (tty) std::fputs("\n", stdout);
            continue;
        }
        if (nul) {
            printError("", "a NUL byte in the input line; the command is dropped");
            cmd.clear();
            continue;
        }
        stripEscapes(line);
        cmd += line;
        cmd += '\n';
        if (!Tcl_CommandComplete(cmd.c_str())) continue;
        if (edit && cmd.find_first_not_of(" \t\n") != std::string::npos) {
            std::string h = cmd.substr(0, cmd.size() - 1);
            add_history(h.c_str());
        }
        int rc = Tcl_EvalEx(s.interp, cmd.c_str(), -1, TCL_EVAL_GLOBAL);
        cmd.clear();
        if (ended(s)) break;
        const std::string res = Tcl_GetStringResult(s.interp);
        if (rc == TCL_OK) {
            if (!res.empty()) std::printf("%s\n", res.c_str());
            std::fflush(stdout);
        } else if (rc == TCL_ERROR && isBreak(s.interp)) {
            std::printf("%s\n", res.c_str());
            std::fflush(stdout);
            s.stopped = true;
        } else {
            printError("", rc == TCL_BREAK || rc == TCL_CONTINUE ? "break or continue outside of a loop" : res);
        }
    }
    if (!ended(s) && cmd.find_first_not_of(" \t\r\n") != std::string::npos) {
        int rc = Tcl_EvalEx(s.interp, cmd.c_str(), -1, TCL_EVAL_GLOBAL);
        if (!ended(s) && rc != TCL_OK) printError("", Tcl_GetStringResult(s.interp));
    }
}

void setArgv(Session& s, const char* prog) {
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const std::string& a : s.opt.scriptArgs)
        Tcl_ListObjAppendElement(s.interp, list, Tcl_NewStringObj(a.c_str(), -1));
    Tcl_SetVar2Ex(s.interp, "argv", nullptr, list, TCL_GLOBAL_ONLY);
    Tcl_SetVar2Ex(s.interp, "argc", nullptr,
                  Tcl_NewIntObj(static_cast<int>(s.opt.scriptArgs.size())), TCL_GLOBAL_ONLY);
    const std::string argv0 = s.opt.script.empty() ? std::string(prog ? prog : "") : s.opt.script;
    Tcl_SetVar(s.interp, "argv0", argv0.c_str(), TCL_GLOBAL_ONLY);
}

int session(Session& s, const char* prog) {
    ++sessionId;
    clearPathCache();
    static bool found = false;
    if (!found) {
        Tcl_FindExecutable(prog);
        found = true;
    }
    s.interp = Tcl_CreateInterp();
    if (Tcl_Init(s.interp) != TCL_OK) Tcl_ResetResult(s.interp);  // bare Tcl is enough
    Tcl_SetVar(s.interp, "tcl_interactive", "0", TCL_GLOBAL_ONLY);
    // Lines end in "\n" on a terminal too (the terminal makes it "\r\n"), not "\r\n".
    Tcl_EvalEx(s.interp, "fconfigure stdout -buffering none -translation lf; fconfigure stderr -translation lf",
               -1, TCL_EVAL_GLOBAL);
    Tcl_ResetResult(s.interp);
    registerCommands(s);
    Tcl_CreateObjCommand(s.interp, kScriptCmd, cmdBatchText, &s, nullptr);
    Tcl_HideCommand(s.interp, kScriptCmd, kScriptCmd);
    setArgv(s, prog);
    installSignals(s);

    int status = 0;
    std::string err;
    if (!s.opt.vcdFile.empty()) {
        if (!s.vcd.open(s.opt.vcdFile, err)) {
            printError("", err);
            status = 1;
        } else {
            for (Tarn__s1* sig : Sim::signals()) s.vcd.add(sig);
            s.vcd.start();  // every signal from time 0
            s.vcdFromOption = true;
        }
    }
    if (status == 0) {
        if (s.opt.hasDo || !s.opt.script.empty()) {
            s.tops.push_back({"-do", s.opt.doCommands, false, ""});
            s.tops.push_back({s.opt.script, "", true, ""});
            if (s.opt.hasDo) status = evalBatch(s, 0);
            if (status == 0 && !ended(s) && !s.opt.script.empty()) status = evalBatch(s, 1);
        } else {
            interactive(s);
        }
    }
    removeSignals();
    std::fflush(stdout);
    if (!s.vcd.close(err)) {
        printError("", err);
        if (status == 0) status = 1;
    }
    setObj(s.runNum, nullptr);
    setObj(s.runUnit, nullptr);
    s.commands.clear();
    Tcl_DeleteInterp(s.interp);
    s.interp = nullptr;
    clearPathCache();
    if (s.pending) std::rethrow_exception(s.pending);
    if (s.quit && s.quitCode >= 0) return s.quitCode;
    if (status) return status;
    return s.stopped ? 3 : 0;
}

}  // namespace

}  // namespace tarn::shell

void TarnKernel::getOptions(int argc, char** argv) {
    using namespace tarn::shell;
    Options opt;
    std::string err;
    const char* prog = argc > 0 ? argv[0] : "ddr_w_queue";
    if (parseOptions(argc, argv, opt, err) != 0) {
        std::fprintf(stderr, "%s: %s\n%s", prog, err.c_str(), usageText(prog).c_str());
        std::exit(2);
    }
    if (opt.help) {
        std::fputs(usageText(prog).c_str(), stdout);
        std::exit(0);
    }
    tarn::Sim::setBreakSeverity(opt.breakSeverity);
}

int TarnKernel::runTcl(TarnConfigDecl* config, Tarn__s6* root, const char*, int argc,
                       char** argv) {
    using namespace tarn::shell;
    std::fflush(stdout);
    const char* prog = argc > 0 ? argv[0] : "ddr_w_queue";
    Session s;
    std::string err;
    if (parseOptions(argc, argv, s.opt, err) != 0) {
        std::fprintf(stderr, "%s: %s\n%s", prog, err.c_str(), usageText(prog).c_str());
        return 2;
    }
    if (s.opt.help) {
        std::fputs(usageText(prog).c_str(), stdout);
        return 0;
    }
    tarn::Sim::adopt(config, root);
    tarn::Sim::setBreakSeverity(s.opt.breakSeverity);
    return session(s, prog);
}
