// Zero-delay wires (Tarn__s2::zeroDelayWire): the kernel makes a wire process's assignment
// in its place among the cycle's processes; values, events, their order in a time step,
// reports and their delta numbers stay as when the process runs.
#include <cstring>
#include <string>
#include <vector>

#include "kernel_fixture.h"

namespace {

using namespace kt;
using tarn::ForceMode;
using tarn::Sim;

char logic(char c) { return static_cast<char>(std::strchr("UX01Z", c) - "UX01Z"); }
std::string text(const Tarn__s1* s) {
    std::string t;
    for (int i = 0; i < s->length(); ++i) t += "UX01Z"[static_cast<int>(s->value[i])];
    return t;
}

// A wire as the block memories make one: resumed by element `from` of `in`, element `pos`
// of `out` takes its value after the delay pair's first word, transport; with both words
// 0 that is the next delta, and the process asks the kernel to make it.
struct Wire : Tarn__s7 {
    TarnWaitInfo wait;
    Tarn__s1* in;
    int from;
    int pos;
    Tarn__s2* drv;
    long long delay[2] = {0, 0};
    bool wired = false;
    int runs = 0;
    Wire(const char* label, Tarn__s6* parent, Tarn__s1* in_, int from_, Tarn__s1* out, int pos_)
        : Tarn__s7("test.vhd", label, parent), in(in_), from(from_), pos(pos_) {
        wait.initialize(this);
        in->__f4(&wait, from, from);
        drv = new Tarn__s2(this, out, nullptr);
        drv->__f5(pos, pos);
        globalDesign->addProcess(this, 255);
    }
    void execute() override {
        ++runs;
        drv->value[0] = in->value[from];
        if (delay[0] == 0 && delay[1] == 0) {
            if (drv->signal()->isArray())
                drv->__f24(pos, 1, 0);
            else
                drv->__f25();
            if (!wired)
                wired = drv->zeroDelayWire(&wait, *in, from, pos, reinterpret_cast<const char*>(delay));
        } else {
            drv->__f24(pos, 1, delay[0]);
        }
        wait.setStatus(true);
    }
};

// What a process saw when it resumed: the value, 'EVENT and 'LAST_VALUE.
std::string seen(Tarn__s1* s) {
    std::string t = text(s);
    if (s->__f2()) {
        t += '<';
        for (int i = 0; i < s->length(); ++i) t += "UX01Z"[static_cast<int>(s->__f3()[i])];
    }
    return t;
}

void userHook(int, const char*) {}

// The test design: a hand driver of go, a and v; then in registration order :first (go
// into c and a 'Z' onto b, reporting a warning when go becomes 'X'), the wires a -> b
// (scalar, b resolved with :first's 'Z') and v(1) -> w(1) (an element of a vector), :last
// (go into e) and :sampler (sensitive to b and w, reporting what it sees). Each time step's
// changed signals are recorded in the order the kernel gives them (the VCD's order).
struct Bench {
    Design d;
    Tarn__s1 *go, *a, *v, *b, *c, *e, *w;
    Proc *hand, *first, *last, *sampler;
    Wire *wa, *wv;
    std::string trace;

    Bench() {
        const Types& t = Types::get();
        go = scalar("go", d.top, t.logic, L0);
        a = scalar("a", d.top, t.logic, L0);
        v = vec("v", d.top, 2, TARN_SIG_SIGNAL, "\2\2");
        b = scalar("b", d.top, t.logic, U);
        c = scalar("c", d.top, t.logic, U);
        e = scalar("e", d.top, t.logic, U);
        w = vec("w", d.top, 2);
        for (Tarn__s1* s : {b, w}) s->registerAttrib(7);
        hand = handDriver(d.top, {go, a, v});
        first = new Proc(":first", d.top, {go}, {c, b}, [this](Proc* p) {
            p->drv[0]->value[0] = go->value[0];
            p->drv[0]->__f25();
            p->drv[1]->value[0] = Z;
            p->drv[1]->__f25();
            if (go->value[0] == X) globalKernel->report("go is X", TARN_WARNING);
        });
        wa = new Wire(":wire_a", d.top, a, 0, b, 0);
        wv = new Wire(":wire_v", d.top, v, 1, w, 1);
        last = new Proc(":last", d.top, {go}, {e}, [this](Proc* p) {
            p->drv[0]->value[0] = go->value[0];
            p->drv[0]->__f25();
        });
        sampler = new Proc(":sampler", d.top, {b, w}, {}, [this](Proc*) {
            const std::string s = "b " + seen(b) + " w " + seen(w) + " last event of b " +
                                  std::to_string(b->getLastEvent());
            globalKernel->report(s.c_str(), TARN_NOTE);
        });
        Sim::setStepObserver(&Bench::step, this);
    }
    static void step(void* ctx, long long t) {
        auto* self = static_cast<Bench*>(ctx);
        self->trace += std::to_string(t / ps) + " ps:";
        for (const tarn::Net* n : Sim::changedNets())
            for (Tarn__s1* s : {self->go, self->a, self->v, self->b, self->c, self->e, self->w})
                if (Sim::netOf(s) == n) self->trace += " " + std::string(s->name());
        self->trace += "\n";
    }
    void drive(int i, const char* value) {
        Tarn__s2* dr = hand->drv[static_cast<std::size_t>(i)];
        for (int k = 0; value[k]; ++k) dr->value[k] = logic(value[k]);
        dr->__f24(0, static_cast<int>(std::strlen(value)), 0);
    }
    void force(Tarn__s1* s, ForceMode mode, char value) {
        Sim::force(s, mode, {{{logic(value)}, 0}}, 0, 0);
    }
    void values() {
        trace += "a " + text(a) + " b " + text(b) + " v " + text(v) + " w " + text(w) + "\n";
    }
};

// Everything the bench shows over the scenario; hook: a line hook of the test's own,
// under which every process is resumed as written (no wire is made by the kernel).
struct Seen {
    std::string trace, reports;
    unsigned long long activations;
    int wireRuns;
};

Seen scenario(Capture& out, bool hook) {
    Sim::resetAll();
    out.text.clear();
    TarnLineHook saved = globalKernel->lineTraceHook;
    if (hook) globalKernel->lineTraceHook = userHook;
    Bench t;
    Sim::runUntil(0);
    t.values();
    Sim::runFor(1 * ns);  // each change below in a time step of its own
    // go, a and v(1) in one delta: the wires' outputs come in the next one, between :first's
    // and :last's, as the processes' order has them.
    t.drive(0, "1");
    t.drive(1, "1");
    t.drive(2, "01");
    Sim::runFor(1 * ns);
    t.values();
    // a frozen at '0' while go changes: a through the force, b one delta later.
    t.force(t.a, ForceMode::Freeze, '0');
    t.drive(0, "0");
    Sim::runFor(1 * ns);
    t.values();
    // A deposit on b holds until the wire's next transaction (a released to its driver).
    t.force(t.b, ForceMode::Deposit, 'X');
    Sim::runFor(1 * ns);
    t.values();
    Sim::noforce(t.a);
    Sim::runFor(1 * ns);
    t.values();
    // b frozen at the value a takes: the wire's transaction waits on its driver, and at
    // the release b keeps its driving value, a's copy (no event).
    t.force(t.b, ForceMode::Freeze, '0');
    t.drive(1, "0");
    t.drive(2, "10");
    Sim::runFor(1 * ns);
    t.values();
    Sim::noforce(t.b);
    Sim::runFor(1 * ns);
    t.values();
    // A delay set on the wire: its process runs, transport after 2 ns; then 0 again.
    t.wa->delay[0] = t.wa->delay[1] = 2 * ns;
    t.drive(1, "1");
    Sim::runFor(1 * ns);
    t.values();
    Sim::runFor(2 * ns);
    t.values();
    t.wa->delay[0] = t.wa->delay[1] = 0;
    t.drive(1, "0");
    Sim::runFor(1 * ns);
    t.values();
    // A break in the middle of a time step: :first reports in the delta in which a and
    // v(1) change; the wires' transactions are pending when the run stops, and the next
    // run goes on with the next delta.
    Sim::setBreakSeverity(TARN_WARNING);
    t.drive(0, "X");
    t.drive(1, "1");
    t.drive(2, "01");
    const tarn::RunStatus st = Sim::runFor(1 * ns);
    t.trace += std::string(st == tarn::RunStatus::Break ? "break" : "no break") + " at " +
               std::to_string(Sim::now() / ps) + " ps, pending " +
               (Sim::hasPending() && Sim::nextEventTime() == Sim::now() ? "now" : "none") + "\n";
    t.values();
    Sim::setBreakSeverity(TARN_FAILURE);
    Sim::runFor(1 * ns);
    t.values();
    Seen s{t.trace, out.text, Sim::activationCount(), t.wa->runs + t.wv->runs};
    Sim::setStepObserver(nullptr, nullptr);
    globalKernel->lineTraceHook = saved;
    return s;
}

class ZeroWire : public KernelTest {};

// The order of a step's changes and the values, worked out by the delta cycles: the
// wires' outputs one delta after their inputs, in the processes' order.
TEST_F(ZeroWire, OutputsFollowOneDeltaLaterInTheProcessesOrder) {
    const Seen s = scenario(out, false);
    EXPECT_EQ(s.trace,
              // The first run: :first's c and its 'Z' on b, the wires' outputs, :last's e in
              // the next delta; b, resolved, after the others through the update list.
              "0 ps: c w e b\n"
              "a 0 b 0 v 00 w U0\n"
              "1000 ps: go a v c w e b\n"
              "a 1 b 1 v 01 w U1\n"
              "2000 ps: go a c e b\n"
              "a 0 b 0 v 01 w U1\n"
              "3000 ps: b\n"
              "a 0 b X v 01 w U1\n"
              "4000 ps: a b\n"  // the wire's transaction ends the deposit
              "a 1 b 1 v 01 w U1\n"
              "5000 ps: a v b w\n"  // b frozen at '0' in the first delta; w follows v(1)
              "a 0 b 0 v 10 w U0\n"
              "a 0 b 0 v 10 w U0\n"  // released: the driving value, a's copy with 'Z'
              "7000 ps: a\n"
              "a 1 b 0 v 10 w U0\n"
              "9000 ps: b\n"  // 2 ns after a
              "a 1 b 1 v 10 w U0\n"
              "10000 ps: a b\n"
              "a 0 b 0 v 10 w U0\n"
              "11000 ps: go a v\n"  // the changes up to the break, where the run stops
              "break at 11000 ps, pending now\n"
              "a 1 b 0 v 01 w U0\n"
              "11000 ps: c w e b\n"  // the step's rest, after the break
              "a 1 b 1 v 01 w U1\n");
    // The sampler's reports name the delta in which b and w changed: the second of the
    // step, also after the break, where the run goes on in the step it stopped in.
    for (const char* r : {"** Note: b 1<0 w U1<U0 last event of b 0\n   Time: 1 ns  Delta: 2  Process: /top/:sampler\n",
                          "** Note: b 1<X w U1 last event of b 0\n   Time: 4 ns  Delta: 2  Process: /top/:sampler\n",
                          "** Warning: go is X\n   Time: 11 ns  Delta: 1  Process: /top/:first\n"
                          "** Note: b 1<0 w U1<U0 last event of b 0\n   Time: 11 ns  Delta: 2  Process: /top/:sampler\n"})
        EXPECT_NE(s.reports.find(r), std::string::npos) << r << "in\n" << s.reports;
}

// The same run with every process resumed as written (a line hook of the test's own
// holds back no wake-up) shows the same changes in the same order, the same reports and
// the same activation count; only the wires' processes ran more.
TEST_F(ZeroWire, TheKernelsCopyShowsWhatTheProcessShows) {
    const Seen made = scenario(out, false);
    const Seen run = scenario(out, true);
    EXPECT_EQ(made.trace, run.trace);
    EXPECT_EQ(made.reports, run.reports);
    EXPECT_EQ(made.activations, run.activations);
    // Each wire's first run and a's change with the delay set; with the processes resumed
    // also a's six other changes and v(1)'s three.
    EXPECT_EQ(made.wireRuns, tarn::kShortcuts ? 2 + 1 : run.wireRuns);
    EXPECT_EQ(run.wireRuns, 2 + 7 + 3);
}

}  // namespace

namespace {

// A wire is made only for what the kernel's copy does: one wait of the driver's process
// with its one registration the element copied, one-byte elements, an element the driver
// drives, a delay to read. Anything else keeps the process; and the wire ends when its
// wait is initialised again.
TEST_F(ZeroWire, MadeOnlyForAOneElementCopyAndEndedByItsWait) {
    Design d;
    const Types& t = Types::get();
    Tarn__s1* a = scalar("a", d.top, t.logic, L0);
    Tarn__s1* a2 = scalar("a2", d.top, t.logic, L0);
    Tarn__s1* b = scalar("b", d.top, t.logic, U);
    Tarn__s1* b2 = scalar("b2", d.top, t.logic, U);
    const long long zero[2] = {0, 0};
    const char* delay = reinterpret_cast<const char*>(zero);
    // a into b: the wire's own assignment, whoever makes it.
    auto copy = [](Tarn__s1* from) {
        return [from](Proc* p) {
            p->drv[0]->value[0] = from->value[0];
            p->drv[0]->__f25();
        };
    };
    Proc* wire = new Proc(":wire", d.top, {a}, {b}, copy(a));
    Proc* two = new Proc(":two", d.top, {a, a2}, {b2}, copy(a));
    Proc* hand = handDriver(d.top, {a, a2});
    Sim::runUntil(0);
    const struct {
        const char* what;
        Proc* p;
        TarnWaitInfo* wait;
        Tarn__s1* in;
        int from, pos;
        const char* delay;
    } refused[] = {
        {"two registrations", two, &two->wait, a, 0, 0, delay},
        {"another signal than the registered one", wire, &wire->wait, a2, 0, 0, delay},
        {"an element outside the signal", wire, &wire->wait, a, 1, 0, delay},
        {"another process's wait", wire, &two->wait, a, 0, 0, delay},
        {"an element outside the driver", wire, &wire->wait, a, 0, 1, delay},
        {"no delay", wire, &wire->wait, a, 0, 0, nullptr},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(c.p->drv[0]->zeroDelayWire(c.wait, *c.in, c.from, c.pos, c.delay)) << c.what;
    // Nothing was made: each event of a resumes both processes.
    auto toggle = [&](char v) {
        hand->drv[0]->value[0] = v;
        hand->drv[0]->__f25();
        Sim::runFor(1 * ns);
    };
    toggle(L1);
    EXPECT_EQ(wire->runs, 2);
    EXPECT_EQ(two->runs, 2);
    // Made (not in the plain build): a's events no longer resume :wire, b follows a.
    EXPECT_EQ(wire->drv[0]->zeroDelayWire(&wire->wait, *a, 0, 0, delay), tarn::kShortcuts);
    toggle(L0);
    EXPECT_EQ(text(b), "0");
    EXPECT_EQ(wire->runs, tarn::kShortcuts ? 2 : 3);
    EXPECT_EQ(two->runs, 3);
    // Its wait initialised again: the process is resumed again.
    const int before = wire->runs;
    wire->wait.initialize(wire);
    wire->wait.setStatus(true);
    toggle(L1);
    EXPECT_EQ(text(b), "1");
    EXPECT_EQ(wire->runs, before + 1);
}

}  // namespace
