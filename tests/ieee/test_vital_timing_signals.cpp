// VITAL_Timing on engine signals: wire delays, path delays with glitch handling, and the
// setup/hold, recovery/removal, period/pulse-width and skew checks, each called from a
// process the way a cell model calls it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kernel/tarn_sim.h"
#include "tests/support/alloc_count.h"
#include "tests/support/packages.h"
#include "tests/support/reports.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;
using test_support::g_allocs;
using test_support::g_counting;
using V = Ieee_vital_timing;

namespace {

// Time is counted in femtoseconds, so these are the units in one nanosecond and, below, in one
// picosecond.
constexpr long long NS = 1000000;
constexpr long long PS = 1000;
using test_support::code;
using test_support::lit;
using test_support::rd64;
using test_support::Str;
using test_support::wr64;

Tarn::LineNumberTable kNoLines[] = {{nullptr, nullptr}};

// Declared ahead because the body type and both processes refer to the bench, while the bench in
// turn holds pointers to the processes.
class Bench;
using Body = std::function<void(Bench&, Tarn__s7*)>;

// Runs the test's body on every activation; sensitive to every input.
class Proc : public Tarn__s7 {
public:
    // Defined after Bench, since it needs the complete class to reach the signals and to store the
    // drivers it creates there.
    explicit Proc(Bench* b);
    void execute() override;
    Bench* bench;
    TarnWaitInfo wait;
};

// Records the changes of y and trig.
class Watch : public Tarn__s7 {
public:
    // A separate process, so that y and trig are recorded as they change on the signals, whatever
    // the body believes it has scheduled.
    explicit Watch(Bench* b);
    void execute() override;
    Bench* bench;
    TarnWaitInfo wait;
};

// The value is a std_ulogic position, not a character; changes() converts the readable form.
struct Change {
    long long time;
    char value;
    bool operator==(const Change& o) const { return time == o.time && value == o.value; }
};
// Failure output shows the literal and the time in picoseconds, so differences below 1 ps would
// not be visible in the text, though they still fail the comparison.
std::ostream& operator<<(std::ostream& os, const Change& c) {
    return os << lit(c.value) << "@" << c.time / 1000 << "ps";
}

// Hands the test body to the bench. Root creates the bench itself, so the body cannot go through a
// constructor argument; start() puts it here and the bench takes its own copy during elaboration.
Body g_body;

// A small design with two scalar inputs, a vector input, an output and a trigger. The signals are
// members, so tests read their values and events directly.
class Bench : public Tarn__s6 {
public:
    Bench() : Tarn__s6(false, "bench", "bench", "test", kNoLines, TARN_REGION_ARCH, 0) {}
    // The signals have to be initialised before the two processes are created, because the process
    // constructors add themselves to the signals and attach drivers.
    void vhdlArchImplement() override {
        Ieee_std_logic_1164* sl = IeeeStd_logic_1164;
        for (auto [s, n] : {std::pair{&a, "a"}, {&b, "b"}, {&y, "y"}, {&trig, "trig"}}) {
            s->initialize(n, &sl->std_logic, this, TARN_SIG_SIGNAL, nullptr);
            // Without a default the signal starts at the type's first value, 'U'. The first driven
            // '0' is therefore a transition from 'U', which decides the delay picked in several
            // tests.
            s->setDefaultValue(nullptr);
        }
        char zero = code('0');
        // The trigger starts at '0' instead, so it has a known level before a check first toggles
        // it.
        trig.setDefaultValue(&zero);
        // The vector is 3 downto 0, so the leftmost character of a driven string is vec(3) and
        // lies at byte 0.
        vec.initialize("vec", &sl->std_logic_vector, MKConstr(3, 0, -1), this, TARN_SIG_SIGNAL,
                       nullptr, true);
        vec.setDefaultValue(nullptr);
        for (Tarn__s1* s : {&a, &b, &vec, &trig}) s->registerAttrib(7);
        body = g_body;
        proc = new Proc(this);
        globalDesign->addProcess(proc, 255);
        watch = new Watch(this);
        globalDesign->addProcess(watch, 255);
    }
    Tarn__s1 a{nullptr}, b{nullptr}, vec{nullptr}, y{nullptr}, trig{nullptr};
    // Both drivers are created by the Proc constructor and are null before that. The package calls
    // schedule through them.
    Tarn__s2* dy = nullptr;
    Tarn__s2* dtrig = nullptr;
    Proc* proc = nullptr;
    Watch* watch = nullptr;
    Body body;
    std::vector<Change> ys, trigs;
};

// The process is sensitive to the inputs and to trig. The trigger matters for the skew checks:
// they schedule a change on it for the moment a limit runs out, and that change brings the process
// back to report the violation.
Proc::Proc(Bench* b) : Tarn__s7("bench.vhd", ":proc", b), bench(b) {
    wait.initialize(this);
    for (Tarn__s1* s : {&b->a, &b->b, &b->vec, &b->trig}) s->__f4(&wait);
    // Output and trigger are driven from this process, so the body's calls pass these drivers
    // along with the process itself.
    b->dy = new Tarn__s2(this, &b->y, nullptr);
    b->dtrig = new Tarn__s2(this, &b->trig, nullptr);
    b->dy->__f5();
    b->dtrig->__f5();
}
// The body also runs once at time 0, before an input has changed. Tests that must not act then
// look for an event or compare the time first.
void Proc::execute() {
    if (bench->body) bench->body(*bench, this);
    wait.setStatus(true);
}

Watch::Watch(Bench* b) : Tarn__s7("bench.vhd", ":watch", b), bench(b) {
    wait.initialize(this);
    b->y.__f4(&wait);
    b->trig.__f4(&wait);
}
// Each signal is recorded only if it has an event in this activation. The initial values are thus
// not listed, and an assignment that repeats the present value leaves no entry.
void Watch::execute() {
    if (bench->y.__f2()) bench->ys.push_back({Sim::now(), bench->y.value[0]});
    if (bench->trig.__f2()) bench->trigs.push_back({Sim::now(), bench->trig.value[0]});
    wait.setStatus(true);
}

using Root = test_support::UnitRoot<Bench>;

// Unlike the parsed line alone, this also keeps the time of the report, because a check may report
// at another time than the one named in its text.
struct Report {
    int severity;
    std::string text;
    long long time;
    bool operator==(const Report& o) const {
        return severity == o.severity && text == o.text && time == o.time;
    }
};
std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << "[" << r.severity << " @" << r.time / 1000 << "ps] " << r.text;
}

// Input steps: (signal value(s), time).
struct Step {
    const char* value;
    long long at;
};

// The package pointer is taken once per test and stays in use across repeated calls of start(),
// while root and bench are replaced by each of them. Inputs must therefore be driven after
// start().
class VitalSignals : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::buildVitalTiming();
        p = IeeeVital_timing;
        Sim::setReportSink(&VitalSignals::sink, this);
    }
    // The stored body captures locals of the test by reference, so it is dropped together with the
    // sink before they can be used again.
    void TearDown() override {
        Sim::setReportSink(nullptr, nullptr);
        g_body = nullptr;
    }
    static void sink(void* ctx, const char* text, int len) {
        test_support::ReportLine r = test_support::parseReport(text, len);
        // The time is read inside the callback, which is the moment the report is made.
        static_cast<VitalSignals*>(ctx)->reports.push_back({r.severity, r.text, Sim::now()});
    }
    // Elaborates the bench with this body and drives the inputs.
    void start(Body body) {
        // The order matters: the old simulation is cleared first, then the body must be in place
        // before elaboration, because the bench copies it there. The argument is taken by value,
        // so passing g_body itself to run the same body again works.
        Sim::resetAll();
        TarnDesign::initDesign();
        g_body = std::move(body);
        root = new Root();
        Sim::elaborate(root);
        bench = root->top;
        Sim::initialize();
    }
    // Turns the readable steps into one byte per element. The inputs have no driver in the bench,
    // so forcing is what moves them.
    void drive(Tarn__s1& s, const std::vector<Step>& steps) {
        std::vector<ForceStep> fs;
        for (const Step& st : steps) {
            ForceStep f;
            for (const char* c = st.value; *c; ++c) f.bytes.push_back(code(*c));
            f.at = st.at;
            fs.push_back(f);
        }
        Sim::force(&s, ForceMode::Freeze, fs, 0, 0);
    }
    std::vector<Report> messages() const { return reports; }

    Ieee_vital_timing* p = nullptr;
    Root* root = nullptr;
    Bench* bench = nullptr;
    std::vector<Report> reports;
};

// Takes pairs in reading order, value then time, and returns them in the form Watch records. One
// character is used per entry.
std::vector<Change> changes(std::initializer_list<std::pair<const char*, long long>> l) {
    std::vector<Change> out;
    for (auto& [v, t] : l) out.push_back({t, code(v[0])});
    return out;
}

// ---- Wire delays ----------------------------------------------------------------------

TEST_F(VitalSignals, WireDelay01SelectsByTransition) {
    // The array is captured by reference and must outlive the run, as the body reads it at each
    // event.
    long long twire[2] = {2 * NS, 3 * NS};  // tr01, tr10
    start([&](Bench& b, Tarn__s7* proc) {
        // The guard keeps the call to real changes of the input. The first activation and the ones
        // caused by other signals schedule nothing.
        if (b.a.__f2())
            p->G9D(proc, &b.y, 0, 0, b.dy, &b.a, 0, 0, reinterpret_cast<char*>(twire));
    });
    drive(bench->a, {{"0", 10 * NS}, {"1", 20 * NS}, {"Z", 30 * NS}, {"X", 40 * NS},
                     {"0", 50 * NS}, {"1", 52 * NS}});
    // The first '0' comes from 'U' and takes tr10, 10 + 3 = 13 ns. A rise takes tr01, 20 + 2 = 22
    // ns.
    Sim::runUntil(100 * NS);
    // 'Z' from '1' takes tr10, 'X' from 'Z' the smaller delay; transport keeps the
    // 1 ns pulse at 53 ns.
    EXPECT_EQ(bench->ys, changes({{"0", 13 * NS}, {"1", 22 * NS}, {"Z", 33 * NS},
                                  {"X", 42 * NS}, {"0", 53 * NS}, {"1", 54 * NS}}));
}

TEST_F(VitalSignals, WireDelayOfAVectorElementUsesThatElementsPreviousValue) {
    // The two delays differ so that the chosen previous value can be read off the result.
    long long twire[2] = {2 * NS, 3 * NS};
    start([&](Bench& b, Tarn__s7* proc) {
        // vec(2): position 1, byte offset 1.
        if (b.vec.__f2())
            p->G9D(proc, &b.y, 0, 0, b.dy, &b.vec, 1, 1, reinterpret_cast<char*>(twire));
    });
    // vec(2) goes '1' then 'Z' while its neighbours go from '0' to '1'.
    drive(bench->vec, {{"0100", 10 * NS}, {"1Z11", 20 * NS}});
    Sim::runUntil(100 * NS);
    // vec(2) leaves '1' for 'Z' and takes tr10, so y changes at 20 + 3 = 23 ns. Using a
    // neighbour's previous '0' would pick tr01 and give 22 ns.
    EXPECT_EQ(bench->ys, changes({{"1", 12 * NS}, {"Z", 23 * NS}}));
}

TEST_F(VitalSignals, WireDelayScalarZAndSignalDelay) {
    long long twire01z[6] = {1 * NS, 2 * NS, 3 * NS, 4 * NS, 5 * NS, 6 * NS};
    // Selects the delay form under test. The body captures it by reference, so changing it and
    // starting again exercises the next form with the same code.
    int which = 0;
    start([&](Bench& b, Tarn__s7* proc) {
        if (!b.a.__f2()) return;
        // One delay of 4 ns for each transition, to and from 'Z' included.
        if (which == 0) p->G9u(proc, &b.y, 0, 0, b.dy, &b.a, 0, 0, 4 * NS);
        if (which == 1) p->G9W(proc, &b.y, 0, 0, b.dy, &b.a, 0, 0, 1 * NS);
        if (which == 2)
            p->G9M(proc, &b.y, 0, 0, b.dy, &b.a, 0, 0, reinterpret_cast<char*>(twire01z));
    });
    drive(bench->a, {{"0", 10 * NS}, {"Z", 20 * NS}, {"1", 30 * NS}});
    Sim::runUntil(100 * NS);
    EXPECT_EQ(bench->ys, changes({{"0", 14 * NS}, {"Z", 24 * NS}, {"1", 34 * NS}}));

    which = 1;
    start(g_body);
    // The '0' lasts 0.5 ns, less than the 1 ns delay, and must still come through: signal delay
    // moves the waveform without swallowing pulses.
    drive(bench->a, {{"0", 10 * NS}, {"1", 10500 * PS}});
    Sim::runUntil(100 * NS);
    EXPECT_EQ(bench->ys, changes({{"0", 11 * NS}, {"1", 11500 * PS}}));

    which = 2;
    start(g_body);
    // 'U' to '0': max(tr10, trz0); '0' to 'Z': tr0z; 'Z' to '1': trz1.
    drive(bench->a, {{"0", 10 * NS}, {"Z", 20 * NS}, {"1", 30 * NS}});
    Sim::runUntil(100 * NS);
    EXPECT_EQ(bench->ys, changes({{"0", 16 * NS}, {"Z", 23 * NS}, {"1", 34 * NS}}));
}

// ---- Path delays and glitches ---------------------------------------------------------

struct PathCase {
    const char* what;
    long long rise, fall;
    // The position in the glitch kind type: 0 marks with 'X' at the preempted time, 1 marks at the
    // moment of detection, 2 is inertial and 3 is transport.
    char mode;
    // The three switches are independent: 'X' on the output, the message, and whether a new value
    // that lands before the pending one also counts as a glitch.
    bool xOn, msgOn, negPreemptOn;
    std::vector<Step> input;
    std::vector<std::pair<const char*, long long>> expect;
    std::vector<std::string> msgs;
};

TEST_F(VitalSignals, PathDelay01SchedulesWithGlitchHandling) {
    // With 5 ns delays the '1' of 20 ns is pending for 25 ns when the '0' arrives at 22 ns for 27
    // ns. Kind 0 puts 'X' at 25 ns and kind 1 at 22 ns; without 'X' the pulse disappears but is
    // still reported.
    const std::vector<Step> glitch = {{"0", 10 * NS}, {"1", 20 * NS}, {"0", 22 * NS}};
    const std::string glitchMsg =
        "VitalGlitch: GLITCH Detected on port Y ; Preempted Future Value := 1 @ 25 ns; Newly "
        "Scheduled Value := 0 @ 27 ns;";
    // Here the fall takes 2 ns, so the '0' of 21 ns is due at 23 ns, ahead of the '1' pending for
    // 25 ns. By default the '1' is just dropped. With negative preemption y shows 'X' from 23 ns
    // until the old time of 25 ns, and the message gives 23 ns for both values.
    const std::vector<Step> early = {{"0", 10 * NS}, {"1", 20 * NS}, {"0", 21 * NS}};
    const PathCase cases[] = {
        {"plain", 5 * NS, 3 * NS, 0, true, true, false, {{"0", 10 * NS}, {"1", 20 * NS}},
         {{"0", 13 * NS}, {"1", 25 * NS}}, {}},
        {"on event", 5 * NS, 5 * NS, 0, true, true, false, glitch,
         {{"0", 15 * NS}, {"X", 25 * NS}, {"0", 27 * NS}}, {glitchMsg}},
        {"on detect", 5 * NS, 5 * NS, 1, true, true, false, glitch,
         {{"0", 15 * NS}, {"X", 22 * NS}, {"0", 27 * NS}}, {glitchMsg}},
        {"no X", 5 * NS, 5 * NS, 0, false, true, false, glitch, {{"0", 15 * NS}}, {glitchMsg}},
        {"no message", 5 * NS, 5 * NS, 0, true, false, false, glitch,
         {{"0", 15 * NS}, {"X", 25 * NS}, {"0", 27 * NS}}, {}},
        {"transport", 5 * NS, 5 * NS, 3, true, true, false, glitch,
         {{"0", 15 * NS}, {"1", 25 * NS}, {"0", 27 * NS}}, {}},
        {"inertial", 5 * NS, 5 * NS, 2, true, true, false, glitch, {{"0", 15 * NS}}, {}},
        {"earlier new value", 5 * NS, 2 * NS, 0, true, true, false, early, {{"0", 12 * NS}}, {}},
        {"negative preemption", 5 * NS, 2 * NS, 0, true, true, true, early,
         {{"0", 12 * NS}, {"X", 23 * NS}, {"0", 25 * NS}},
         {"VitalGlitch-Neg: GLITCH Detected on port Y ; Preempted Future Value := 1 @ 23 ns; "
          "Newly Scheduled Value := 0 @ 23 ns;"}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        // A new record per case keeps the schedule history of one run out of the next. It lives
        // outside the body because it has to persist between activations.
        Tarn__s4 glitchData("y_glitchdata", &p->VitalGlitchDataType, nullptr, false);
        Str name("Y");
        start([&](Bench& b, Tarn__s7* proc) {
            char path[32] = {};
            // The path entry is an age, so it is taken afresh from the signal at each call. A
            // stale age would make the remaining delay wrong.
            wr64(path, b.a.getLastEvent());
            wr64(path + 8, c.rise);
            wr64(path + 16, c.fall);
            path[V::PA01_Cond] = 1;
            TarnConstraints one(0, 0, Tarn::to);
            // The call is made on each activation without an event guard, as in a cell model; a
            // value already scheduled must not be scheduled again.
            p->G8L(proc, &b.y, 0, 0, b.dy, glitchData.value, name.p(), name.r(), b.a.value[0],
                   path, &one, p->vitalzerodelay01.value, c.mode, c.xOn, c.msgOn, TARN_WARNING,
                   c.negPreemptOn, false, false);
        });
        drive(bench->a, c.input);
        Sim::runUntil(100 * NS);
        std::vector<Change> expect;
        for (auto& [v, t] : c.expect) expect.push_back({t, code(v[0])});
        EXPECT_EQ(bench->ys, expect);
        std::vector<std::string> got;
        for (const Report& r : reports) {
            EXPECT_EQ(r.severity, TARN_WARNING);
            got.push_back(r.text);
        }
        EXPECT_EQ(got, c.msgs);
        // After a negative preemption the record holds 'X' as the scheduled value and the old
        // pending time, although y then goes on to '0' at that time.
        if (c.negPreemptOn) {
            EXPECT_EQ(glitchData.value[V::GD_SchedValue], code('X'));
            EXPECT_EQ(rd64(glitchData.value + V::GD_SchedTime), 25 * NS);
        }
    }
}

// VitalPathDelay (one delay for every transition) and VitalPathDelay01Z (six, selected by
// the previous OutTemp and the new one), one path on input a, called as a cell calls them.
TEST_F(VitalSignals, PathDelayAndPathDelay01ZSchedule) {
    const std::vector<Step> glitch = {{"0", 10 * NS}, {"1", 20 * NS}, {"0", 22 * NS}};
    const std::string glitchMsg =
        "VitalGlitch: GLITCH Detected on port Y ; Preempted Future Value := 1 @ 25 ns; Newly "
        "Scheduled Value := 0 @ 27 ns;";
    // The fixed delays are 5 ns for the scalar path, 1 to 6 ns for the six-delay path and 7 ns for
    // the defaults, so the source of a result can be told from its time. With the condition false
    // and the default asked for, 10 + 7 gives the 17 ns in those rows.
    struct Case {
        const char* what;
        bool z;               // VitalPathDelay01Z, else VitalPathDelay
        bool cond, ignoreDefault, xOn, msgOn;
        std::vector<Step> input;
        std::vector<std::pair<const char*, long long>> expect;
        std::vector<std::string> msgs;
    } cases[] = {
        {"path", false, true, false, true, true, {{"0", 10 * NS}, {"1", 20 * NS}},
         {{"0", 15 * NS}, {"1", 25 * NS}}, {}},
        {"default delay", false, false, true, true, true, {{"0", 10 * NS}, {"1", 20 * NS}},
         {{"0", 17 * NS}, {"1", 27 * NS}}, {}},
        {"glitch", false, true, false, true, true, glitch,
         {{"0", 15 * NS}, {"X", 25 * NS}, {"0", 27 * NS}}, {glitchMsg}},
        {"glitch without X", false, true, false, false, true, glitch, {{"0", 15 * NS}},
         {glitchMsg}},
        {"glitch without message", false, true, false, true, false, glitch,
         {{"0", 15 * NS}, {"X", 25 * NS}, {"0", 27 * NS}}, {}},
        // tr01 1, tr10 2, tr0z 3, trz1 4, tr1z 5, trz0 6 ns: 'U'->'0' max(tr10, trz0),
        // '0'->'Z' tr0z, 'Z'->'1' trz1, '1'->'Z' tr1z, 'Z'->'0' trz0, '0'->'X'
        // min(tr01, tr0z), 'X'->'1' max(tr01, trz1); the output map is not applied.
        {"01Z transitions", true, true, false, true, true,
         {{"0", 10 * NS}, {"Z", 20 * NS}, {"1", 30 * NS}, {"Z", 40 * NS}, {"0", 50 * NS},
          {"X", 60 * NS}, {"1", 70 * NS}},
         {{"0", 16 * NS}, {"Z", 23 * NS}, {"1", 34 * NS}, {"Z", 45 * NS}, {"0", 56 * NS},
          {"X", 61 * NS}, {"1", 74 * NS}},
         {}},
        {"01Z default delay", true, false, true, true, true, {{"0", 10 * NS}, {"Z", 20 * NS}},
         {{"0", 17 * NS}, {"Z", 27 * NS}}, {}},
    };
    const long long dflt01z[6] = {7 * NS, 7 * NS, 7 * NS, 7 * NS, 7 * NS, 7 * NS};
    char allOnes[9];
    // A map that turns each value into '1' would show at once in the recorded changes if it were
    // applied.
    std::memset(allOnes, code('1'), sizeof allOnes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        Tarn__s4 glitchData("y_glitchdata", &p->VitalGlitchDataType, nullptr, false);
        Str name("Y");
        start([&](Bench& b, Tarn__s7* proc) {
            // Large enough for the 64-byte six-delay record; the scalar form uses the first 24
            // bytes. Both records begin with the change time followed by the delays, so the same
            // offsets serve for both, but the condition sits at a different place.
            char path[64] = {};
            TarnConstraints one(0, 0, Tarn::to);
            wr64(path + V::PA_InputChangeTime, b.a.getLastEvent());
            if (c.z) {
                for (int i = 0; i < 6; ++i) wr64(path + V::PA_PathDelay + 8 * i, (i + 1) * NS);
                path[V::PA01Z_Cond] = c.cond;
                p->G9j(proc, &b.y, 0, 0, b.dy, glitchData.value, name.p(), name.r(),
                       b.a.value[0], path, &one, reinterpret_cast<const char*>(dflt01z), 0,
                       c.xOn, c.msgOn, TARN_WARNING, allOnes, false, c.ignoreDefault, false);
            } else {
                wr64(path + V::PA_PathDelay, 5 * NS);
                path[V::PA_Cond] = c.cond;
                // The default is a plain time here instead of an address, and this form has no
                // reject flag at the end.
                p->G8f(proc, &b.y, 0, 0, b.dy, glitchData.value, name.p(), name.r(),
                       b.a.value[0], path, &one, 7 * NS, 0, c.xOn, c.msgOn, TARN_WARNING,
                       false, c.ignoreDefault);
            }
        });
        drive(bench->a, c.input);
        Sim::runUntil(100 * NS);
        std::vector<Change> expect;
        for (auto& [v, t] : c.expect) expect.push_back({t, code(v[0])});
        EXPECT_EQ(bench->ys, expect);
        std::vector<std::string> got;
        for (const Report& r : reports) {
            EXPECT_EQ(r.severity, TARN_WARNING);
            got.push_back(r.text);
        }
        EXPECT_EQ(got, c.msgs);
        // The record remembers the last value passed in, not the last one scheduled, so it ends at
        // the final input even after a glitch.
        EXPECT_EQ(glitchData.value[V::GD_LastValue], code(c.input.back().value[0]));
    }
}

// VitalPathDelay has no early return for a pending value equal to OutTemp: a later change
// on a faster path brings that value in sooner. Path 0 on a (10 ns), path 1 on b (2 ns),
// OutTemp a: a '1' at 30 ns is pending for 40 ns; b's change at 32 ns makes path 1 the
// most recent, 2 ns, so y rises at 34 ns.
TEST_F(VitalSignals, PathDelayFasterPathMovesAPendingEqualValueEarlier) {
    // One record for one output, shared by both paths: the pending value of the slow path has to
    // be visible when the fast one is evaluated.
    Tarn__s4 glitchData("y_glitchdata", &p->VitalGlitchDataType, nullptr, false);
    Str name("Y");
    start([&](Bench& b, Tarn__s7* proc) {
        char path[48] = {};
        wr64(path + V::PA_InputChangeTime, b.a.getLastEvent());
        wr64(path + V::PA_PathDelay, 10 * NS);
        path[V::PA_Cond] = 1;
        // The second record starts 24 bytes after the first, the size of the scalar path record.
        wr64(path + 24 + V::PA_InputChangeTime, b.b.getLastEvent());
        wr64(path + 24 + V::PA_PathDelay, 2 * NS);
        path[24 + V::PA_Cond] = 1;
        TarnConstraints two(0, 1, Tarn::to);
        p->G8f(proc, &b.y, 0, 0, b.dy, glitchData.value, name.p(), name.r(), b.a.value[0], path,
               &two, 0, 0, true, true, TARN_WARNING, false, false);
    });
    drive(bench->a, {{"0", 10 * NS}, {"1", 30 * NS}});
    drive(bench->b, {{"0", 32 * NS}});
    Sim::runUntil(100 * NS);
    EXPECT_EQ(bench->ys, changes({{"0", 20 * NS}, {"1", 34 * NS}}));
    // Bringing the same value forward is no glitch, so there is neither an 'X' nor a message.
    EXPECT_TRUE(reports.empty());
}

TEST_F(VitalSignals, PathDelay01EarlyReturnsLeaveDriverAndGlitchData) {
    Tarn__s4 glitchData("y_glitchdata", &p->VitalGlitchDataType, nullptr, false);
    Str name("Y");
    std::vector<std::string> seen;
    start([&](Bench& b, Tarn__s7* proc) {
        // The whole scenario runs inside one activation at 10 ns. Other activations return early
        // so that they cannot touch the prepared record.
        if (Sim::now() != 10 * NS || !b.a.__f2()) return;
        char path[32] = {};
        wr64(path + 8, 5 * NS);
        wr64(path + 16, 5 * NS);
        path[V::PA01_Cond] = 1;
        TarnConstraints one(0, 0, Tarn::to);
        // The age in the path is left at 0, so the full 5 ns remain. The last argument is the
        // reject flag under test.
        auto call = [&](char outTemp, bool reject) {
            p->G8L(proc, &b.y, 0, 0, b.dy, glitchData.value, name.p(), name.r(), code(outTemp),
                   path, &one, p->vitalzerodelay01.value, 0, true, true, TARN_WARNING, false,
                   false, reject);
        };
        char* gd = glitchData.value;
        // Nothing pending and the value already scheduled: no change at all.
        wr64(gd + V::GD_SchedTime, 5 * NS);
        // Both times lie before the present 10 ns, which means nothing is pending. The last value
        // '0' differs from the '1' passed in, so a call that went past the early return would be
        // seen to change it.
        wr64(gd + V::GD_GlitchTime, 5 * NS);
        gd[V::GD_SchedValue] = code('1');
        gd[V::GD_LastValue] = code('0');
        std::string before(gd, 24);
        call('1', false);
        seen.push_back(before == std::string(gd, 24) ? "unchanged" : "changed");
        // A pending '1' and RejectFastPath: no change either.
        wr64(gd + V::GD_SchedTime, 12 * NS);
        // The snapshot is taken again after the pending time was moved to 12 ns; the old one would
        // differ for that reason alone.
        before.assign(gd, 24);
        call('1', true);
        seen.push_back(before == std::string(gd, 24) ? "unchanged" : "changed");
        // Without RejectFastPath the same call goes on: LastValue follows OutTemp.
        call('1', false);
        seen.push_back(gd[V::GD_LastValue] == code('1') ? "last value 1" : "last value kept");
    });
    // A single event at 10 ns is enough to wake the process for all three calls.
    drive(bench->a, {{"0", 10 * NS}});
    Sim::runUntil(100 * NS);
    EXPECT_EQ(seen, (std::vector<std::string>{"unchanged", "unchanged", "last value 1"}));
    // The last call: pending '1' at 12 ns, new '1' after min(12 - 10, 5) ns.
    EXPECT_EQ(bench->ys, changes({{"1", 12 * NS}}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(VitalSignals, GlitchAtTimeZeroAndNegativeDelay) {
    Tarn__s4 glitchData("y_glitchdata", &p->VitalGlitchDataType, nullptr, false);
    Str name("DOB(3)");
    start([&](Bench& b, Tarn__s7* proc) {
        char* gd = glitchData.value;
        // The initial activation. A '1' is set as pending for 5 ns and a '0' with 2 ns delay comes
        // in before it. At a later time this would give an 'X' under negative preemption, but here
        // the '0' is simply scheduled for 2 ns.
        if (Sim::now() == 0) {
            // A negative preemption at NOW = 0 is no glitch.
            wr64(gd + V::GD_SchedTime, 5 * NS);
            wr64(gd + V::GD_GlitchTime, 5 * NS);
            gd[V::GD_SchedValue] = code('1');
            // The switches come in a different order from G8L: kind, 'X', negative preemption,
            // message, severity. G8L has the message and severity before negative preemption, so
            // arguments cannot be copied from one call to the other.
            p->Fnv(proc, &b.y, 0, 0, b.dy, gd, name.p(), name.r(), code('0'), 2 * NS, 0, true,
                   true, true, TARN_WARNING);
        } else if (b.a.__f2()) {
            std::string before(gd, 24);
            // One unit below zero is enough to count as negative. By now the scheduled value is
            // '0' from the first activation, which makes this '1' a different value and the next
            // call an equal one.
            p->Fnv(proc, &b.y, 0, 0, b.dy, gd, name.p(), name.r(), code('1'), -1, 0, true,
                   true, true, TARN_WARNING);  // differs from SchedValue: warned
            p->Fnv(proc, &b.y, 0, 0, b.dy, gd, name.p(), name.r(), code('0'), -1, 0, true,
                   true, true, TARN_WARNING);  // same as SchedValue: silent
            // A rejected delay leaves the record as it was, so later calls still see the earlier
            // schedule.
            EXPECT_EQ(before, std::string(gd, 24));
        }
    });
    drive(bench->a, {{"1", 10 * NS}});
    Sim::runUntil(100 * NS);
    EXPECT_EQ(bench->ys, changes({{"0", 2 * NS}}));
    EXPECT_EQ(glitchData.value[V::GD_SchedValue], code('0'));
    EXPECT_EQ(rd64(glitchData.value + V::GD_SchedTime), 2 * NS);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (Report{TARN_WARNING,
                                  "VitalGlitch: Negative delay. New output value not scheduled. "
                                  "Output signal is: DOB(3)",
                                  10 * NS}));
}

// One VitalGlitch call at 10 ns against a given history, row by row of its decision.
TEST_F(VitalSignals, GlitchDecisionRows) {
    // The call is made at 10 ns. A scheduled time up to then means nothing is pending, and a
    // glitch time already past with a later scheduled time means a glitch has begun.
    struct Case {
        const char* what;
        long long sched, glitch;  // ns, before the call
        char schedValue, value;
        long long delay;          // ns
        char mode;
        bool xOn, negPreemptOn;
        std::vector<std::pair<const char*, long long>> expect;
        // The record after the call is checked as well as the waveform, because the next decision
        // is taken from it. With kinds 2 and 3, for example, the scheduled time moves to 13 ns
        // while the glitch time stays at 15 ns.
        long long schedAfter, glitchAfter;  // ns
        char schedValueAfter;
        std::vector<std::string> msgs;
    };
    // The times are whole nanoseconds here, so plain integers give the same text as the report.
    auto msg = [](const char* routine, const char* old, int oldAt, const char* now, int at) {
        return std::string(routine) + ": GLITCH Detected on port Y ; Preempted Future Value := " +
               old + " @ " + std::to_string(oldAt) + " ns; Newly Scheduled Value := " + now +
               " @ " + std::to_string(at) + " ns;";
    };
    // Same-value rows show the finer cases. Pending for 14 with glitch time 8, a new delay of 7
    // would give 17, so the earlier 14 is kept. Pending for 15 with glitch time 12, still ahead,
    // 'X' appears at 12 and the '1' moves to 10 + 7 = 17.
    const Case cases[] = {
        {"nothing pending, same value", 5, 5, '1', '1', 2, 0, true, false, {}, 5, 5, '1', {}},
        {"nothing pending, new value", 5, 5, '1', '0', 2, 0, true, false, {{"0", 12 * NS}},
         12, 12, '0', {}},
        {"earlier new value", 20, 20, '1', '0', 3, 0, true, false, {{"0", 13 * NS}}, 13, 13,
         '0', {}},
        {"earlier new value, negative preemption", 20, 20, '1', '0', 3, 0, true, true,
         {{"X", 13 * NS}, {"0", 20 * NS}}, 20, 13, 'X',
         {msg("VitalGlitch-Neg", "1", 13, "0", 13)}},
        {"glitch begun, same value: the pending time", 14, 8, '1', '1', 7, 0, true, false,
         {{"1", 14 * NS}}, 14, 8, '1', {}},
        {"same value, pending at its glitch time", 15, 15, '1', '1', 7, 0, true, false,
         {{"1", 15 * NS}}, 15, 15, '1', {}},
        {"same value, glitch time before the pending one", 15, 12, '1', '1', 7, 0, true, false,
         {{"X", 12 * NS}, {"1", 17 * NS}}, 17, 12, '1', {msg("VitalGlitch", "1", 12, "1", 17)}},
        {"glitch on detect", 15, 15, '1', '0', 7, 1, true, false,
         {{"X", 10 * NS}, {"0", 17 * NS}}, 17, 15, '0', {msg("VitalGlitch", "1", 15, "0", 17)}},
        {"glitch without X", 15, 15, '1', '0', 7, 0, false, false, {{"0", 17 * NS}}, 17, 15,
         '0', {msg("VitalGlitch", "1", 15, "0", 17)}},
        {"transport", 15, 15, '1', '0', 3, 3, true, false, {{"0", 13 * NS}}, 13, 15, '0', {}},
        {"inertial", 15, 15, '1', '0', 3, 2, true, false, {{"0", 13 * NS}}, 13, 15, '0', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        Tarn__s4 glitchData("y_glitchdata", &p->VitalGlitchDataType, nullptr, false);
        Str name("Y");
        start([&](Bench& b, Tarn__s7* proc) {
            // Limits the test to one decision. A second call would run on the record the first one
            // left and change the result being checked.
            if (Sim::now() != 10 * NS || !b.a.__f2()) return;
            char* gd = glitchData.value;
            wr64(gd + V::GD_SchedTime, c.sched * NS);
            wr64(gd + V::GD_GlitchTime, c.glitch * NS);
            gd[V::GD_SchedValue] = code(c.schedValue);
            p->Fnv(proc, &b.y, 0, 0, b.dy, gd, name.p(), name.r(), code(c.value), c.delay * NS,
                   c.mode, c.xOn, c.negPreemptOn, true, TARN_WARNING);
        });
        // The driven value does not matter, since the body passes the value of the row; the event
        // only sets the time of the call.
        drive(bench->a, {{"1", 10 * NS}});
        Sim::runUntil(100 * NS);
        std::vector<Change> expect;
        for (auto& [v, t] : c.expect) expect.push_back({t, code(v[0])});
        EXPECT_EQ(bench->ys, expect);
        const char* gd = glitchData.value;
        EXPECT_EQ(rd64(gd + V::GD_SchedTime), c.schedAfter * NS);
        EXPECT_EQ(rd64(gd + V::GD_GlitchTime), c.glitchAfter * NS);
        EXPECT_EQ(gd[V::GD_SchedValue], code(c.schedValueAfter));
        std::vector<std::string> got;
        for (const Report& r : reports) got.push_back(r.text);
        EXPECT_EQ(got, c.msgs);
    }
}

// A delay that reaches past TIME'HIGH from NOW: the schedule and glitch times are held at
// TIME'HIGH (the kernel refuses the assignment itself), so a later call still finds the
// value pending.
TEST_F(VitalSignals, GlitchDelayPastTimeHighHoldsTheTimes) {
    // The largest time of the package, the value at which the sum is held.
    constexpr long long kHigh = TarnStandardPkg::MaxLongLong;
    Tarn__s4 glitchData("y_glitchdata", &p->VitalGlitchDataType, nullptr, false);
    Str name("Y");
    start([&](Bench& b, Tarn__s7* proc) {
        if (Sim::now() != 10 * NS || !b.a.__f2()) return;
        char* gd = glitchData.value;
        wr64(gd + V::GD_SchedTime, 5 * NS);
        wr64(gd + V::GD_GlitchTime, 5 * NS);
        gd[V::GD_SchedValue] = code('1');
        // The sum 10 ns + (largest time - 5 ns) would exceed the range by 5 ns and wrap to a
        // negative number. Wrapped, it would look like a schedule in the past, and the next call
        // would think nothing was pending.
        p->Fnv(proc, &b.y, 0, 0, b.dy, gd, name.p(), name.r(), code('0'), kHigh - 5 * NS, 0,
               true, false, true, TARN_WARNING);
    });
    drive(bench->a, {{"1", 10 * NS}});
    Sim::runUntil(100 * NS);
    // The output does not change, yet the record below takes the new value and the held time.
    EXPECT_TRUE(bench->ys.empty());
    EXPECT_EQ(rd64(glitchData.value + V::GD_SchedTime), kHigh);
    EXPECT_EQ(rd64(glitchData.value + V::GD_GlitchTime), kHigh);
    EXPECT_EQ(glitchData.value[V::GD_SchedValue], code('0'));
}

// ---- Setup/hold and recovery/removal --------------------------------------------------

struct Limits {
    // A limit of zero turns its check off in effect, since an observed time is not below it. Tests
    // set only the limits they are about.
    long long setupHigh = 0, setupLow = 0, holdHigh = 0, holdLow = 0;
    long long testDelay = 0;
    bool msgOn = true, xOn = true, enabled = true;
};

struct CheckCase {
    const char* what;
    Limits lim;
    std::vector<Step> d, clk;
    // Collected from the returned flag, so a violation is seen even in cases where the message is
    // switched off.
    std::vector<long long> violations;  // times at which 'X' is returned
    std::vector<Report> msgs;
};

const std::string kHdr = "U1";
// The state column is four characters wide, so callers pass " Low" with a leading blank. Numbers
// are passed as text to allow values such as 0.5.
std::string setupHoldMsg(const char* kind, const char* state, const char* exp, const char* obs,
                         const char* at) {
    return kHdr + " " + kind + " " + state + " VIOLATION ON D WITH RESPECT TO CLK;\n" +
           "  Expected := " + exp + " ns; Observed := " + obs + " ns; At : " + at + " ns";
}

TEST_F(VitalSignals, SetupHoldCheck) {
    // Gives the limits in the order of the call: setup high, setup low, hold high, hold low.
    auto L = [](long long sh, long long sl, long long hh, long long hl) {
        Limits l;
        l.setupHigh = sh;
        l.setupLow = sl;
        l.holdHigh = hh;
        l.holdLow = hl;
        return l;
    };
    Limits delayed = L(2 * NS, 2 * NS, 2 * NS, 2 * NS);
    // The model sees the data 3 ns late. Data at 21 ns and clock at 20 ns look like a hold of 1
    // ns, but the data really changed at 18 ns. The report therefore names a setup of 2 ns against
    // 2 + 3 = 5 ns, at 20 ns.
    delayed.testDelay = 3 * NS;
    Limits silent = delayed;
    silent.msgOn = false;
    Limits off = L(2 * NS, 2 * NS, 2 * NS, 2 * NS);
    off.enabled = false;
    // A limit met exactly is no violation: 11 - 9 = 2 against 2 passes. When data and clock change
    // in the same call, the result hangs on the hold limit: none is reported without one, and with
    // 1 ns the report is a hold of 0 ns, not a setup.
    const CheckCase cases[] = {
        {"setup, then an edge without a data change",
         L(2 * NS, 0, 0, 1 * NS),
         {{"0", 1 * NS}, {"1", 10 * NS}},
         {{"0", 1 * NS}, {"1", 11 * NS}, {"0", 11500 * PS}, {"1", 12 * NS}},
         {11 * NS},
         {{1, setupHoldMsg("SETUP", "High", "2", "1", "11"), 11 * NS}}},
        {"setup met exactly", L(2 * NS, 0, 0, 0), {{"0", 1 * NS}, {"1", 9 * NS}},
         {{"0", 1 * NS}, {"1", 11 * NS}}, {}, {}},
        {"hold, then a second data change",
         L(0, 0, 1 * NS, 0),
         {{"1", 1 * NS}, {"0", 20500 * PS}, {"1", 20700 * PS}},
         {{"0", 1 * NS}, {"1", 20 * NS}},
         {20500 * PS},
         {{1, setupHoldMsg("HOLD", "High", "1", "0.5", "20.5"), 20500 * PS}}},
        {"same call, no hold limit", L(5 * NS, 0, 0, 0), {{"0", 1 * NS}, {"1", 10 * NS}},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {}, {}},
        {"same call, both limits",
         L(5 * NS, 0, 0, 1 * NS),
         {{"0", 1 * NS}, {"1", 10 * NS}},
         {{"0", 1 * NS}, {"1", 10 * NS}},
         {10 * NS},
         {{1, setupHoldMsg("HOLD", " Low", "1", "0", "10"), 10 * NS}}},
        {"test delay turns a hold into a setup report",
         delayed,
         {{"1", 1 * NS}, {"0", 21 * NS}},
         {{"0", 1 * NS}, {"1", 20 * NS}},
         {21 * NS},
         {{1, setupHoldMsg("SETUP", "High", "5", "2", "20"), 21 * NS}}},
        {"no message, same violation", silent, {{"1", 1 * NS}, {"0", 21 * NS}},
         {{"0", 1 * NS}, {"1", 20 * NS}}, {21 * NS}, {}},
        {"check disabled", off, {{"0", 1 * NS}, {"1", 10 * NS}},
         {{"0", 1 * NS}, {"1", 11 * NS}}, {}, {}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        // Each case starts from the initial record, whose not-first flag is clear. The check
        // carries both previous values, both times and the two armed flags in it from call to
        // call.
        Tarn__s4 td("timingdata", &p->VitalTimingDataType, p->G4q(), false);
        Str d("D"), clk("CLK"), hdr(kHdr);
        std::vector<long long> violations;
        start([&](Bench& b, Tarn__s7* proc) {
            // Starts at position 0, 'U', so the check below that the result is '0' or 'X' also
            // proves the call has written it.
            char v = 0;
            const Limits& l = c.lim;
            p->GaV(proc, v, td.value, &b.a, 0, 0, d.p(), d.r(), l.testDelay, &b.b, 0, 0,
                   clk.p(), clk.r(), 0, l.setupHigh, l.setupLow, l.holdHigh, l.holdLow,
                   l.enabled, 8 /* 'R' */, hdr.p(), hdr.r(), l.xOn, l.msgOn, TARN_WARNING, true,
                   true, true, true);
            if (v == code('X')) violations.push_back(Sim::now());
            EXPECT_TRUE(v == code('X') || v == code('0'));
        });
        drive(bench->a, c.d);
        drive(bench->b, c.clk);
        Sim::runUntil(100 * NS);
        EXPECT_EQ(violations, c.violations);
        EXPECT_EQ(reports, c.msgs);
        // The history follows the signals whether or not the check is enabled.
        const Step& lastClk = c.clk.back();
        // The reference time is that of the last matching edge, not of the last event, so it can
        // be compared only when the clock ends with a rise.
        if (lastClk.value[0] == '1') {
            EXPECT_EQ(rd64(td.value + V::TD_RefTime), lastClk.at);
        }
        // The data time follows the signal also where the check is disabled; otherwise enabling it
        // later would judge the first edge by an outdated change.
        EXPECT_EQ(rd64(td.value + V::TD_TestTime), c.d.back().at);
        EXPECT_EQ(td.value[V::TD_TestLast], code(c.d.back().value[0]));
    }
}

TEST_F(VitalSignals, SetupHoldFirstCallWithZCountsAsTestEvent) {
    Tarn__s4 td("timingdata", &p->VitalTimingDataType, p->G4q(), false);
    Str d("D"), clk("CLK"), hdr(kHdr);
    start([&](Bench& b, Tarn__s7* proc) {
        // Leaves the event at 1 ns unseen, so the first call happens at 6 ns with a data signal
        // that is already 'Z' and has no event of its own.
        if (Sim::now() < 5 * NS) return;
        char v = 0;
        p->GaV(proc, v, td.value, &b.a, 0, 0, d.p(), d.r(), 0, &b.b, 0, 0, clk.p(), clk.r(), 0,
               0, 0, 0, 0, true, 8, hdr.p(), hdr.r(), true, true, TARN_WARNING, true, true, true,
               true);
    });
    drive(bench->a, {{"Z", 1 * NS}});
    drive(bench->b, {{"0", 6 * NS}});
    Sim::runUntil(10 * NS);
    EXPECT_EQ(td.value[V::TD_NotFirstFlag], 1);
    EXPECT_EQ(td.value[V::TD_TestLast], code('Z'));
    // The initial record holds 'X' as the previous data value. 'Z' differs from it, so the first
    // call counts as a data change and stamps it with the present time, 6 ns, and not with the
    // real change at 1 ns. The setup check is armed by it.
    EXPECT_EQ(rd64(td.value + V::TD_TestTime), 6 * NS);
    EXPECT_EQ(td.value[V::TD_RefLast], code('0'));
    EXPECT_EQ(td.value[V::TD_SetupEn], 1);
}

// An edge symbol outside VitalEdgeSymbolType is reported by the index check of the
// lookup and matches no edge: a data change 1 ns before a rising clock, inside the
// setup limit, then gets no check.
TEST_F(VitalSignals, SetupHoldEdgeSymbolOutOfRangeMatchesNoEdge) {
    Tarn__s4 td("timingdata", &p->VitalTimingDataType, p->G4q(), false);
    Str d("D"), clk("CLK"), hdr(kHdr);
    std::vector<long long> violations;
    start([&](Bench& b, Tarn__s7* proc) {
        char v = 0;
        // The symbol argument is 16, one past the last valid position. The limits would catch the
        // 1 ns setup at 11 ns if the edge were recognised.
        p->GaV(proc, v, td.value, &b.a, 0, 0, d.p(), d.r(), 0, &b.b, 0, 0, clk.p(), clk.r(), 0,
               2 * NS, 2 * NS, 0, 0, true, 16, hdr.p(), hdr.r(), true, true, TARN_WARNING, true,
               true, true, true);
        if (v != code('0')) violations.push_back(Sim::now());
    });
    drive(bench->a, {{"0", 1 * NS}, {"1", 10 * NS}});
    drive(bench->b, {{"0", 1 * NS}, {"1", 11 * NS}});
    Sim::runUntil(20 * NS);
    EXPECT_TRUE(violations.empty());
    // At least one error is required, but the number is left open, as it depends on how often the
    // lookup runs.
    ASSERT_FALSE(reports.empty());
    for (const Report& r : reports) {
        EXPECT_EQ(r.severity, TARN_ERROR);
        EXPECT_EQ(r.text, "Index 16 is out of range 0 to 15");
    }
}

TEST_F(VitalSignals, RecoveryRemovalCheck) {
    // The second pass switches off the message. The violation times must stay the same, which
    // shows that the result does not depend on reporting.
    for (bool msgOn : {true, false}) {
        SCOPED_TRACE(msgOn);
        reports.clear();
        Tarn__s4 td("timingdata", &p->VitalTimingDataType, p->G4q(), false);
        Str rst("RST"), clk("CLK"), hdr("U2");
        std::vector<long long> violations;
        start([&](Bench& b, Tarn__s7* proc) {
            char v = 0;
            // The two times are the recovery limit of 2 ns and the removal limit of 1 ns, then
            // come active-low and enabled.
            p->GcK(proc, v, td.value, &b.a, 0, 0, rst.p(), rst.r(), 0, &b.b, 0, 0, clk.p(),
                   clk.r(), 0, 2 * NS, 1 * NS, true, true, 8, hdr.p(), hdr.r(), true, msgOn,
                   TARN_WARNING, true, true, true, true);
            if (v == code('X')) violations.push_back(Sim::now());
        });
        // Released 1 ns before an edge, asserted and released again 0.5 ns after one.
        drive(bench->a, {{"0", 1 * NS}, {"1", 10 * NS}, {"0", 15 * NS}, {"1", 20500 * PS}});
        drive(bench->b, {{"0", 1 * NS}, {"1", 11 * NS}, {"0", 12 * NS}, {"1", 20 * NS}});
        Sim::runUntil(100 * NS);
        // The release at 10 ns is 1 ns ahead of the edge at 11 ns, below the 2 ns for recovery.
        // The release at 20.5 ns is 0.5 ns behind the edge at 20 ns, below the 1 ns for removal.
        // The assertion at 15 ns has no limit to break.
        EXPECT_EQ(violations, (std::vector<long long>{11 * NS, 20500 * PS}));
        std::vector<Report> expect;
        if (msgOn)
            expect = {{1,
                       "U2 RECOVERY High VIOLATION ON RST WITH RESPECT TO CLK;\n  Expected := 2 "
                       "ns; Observed := 1 ns; At : 11 ns",
                       11 * NS},
                      {1,
                       "U2 REMOVAL  Low VIOLATION ON RST WITH RESPECT TO CLK;\n  Expected := 1 "
                       "ns; Observed := 0.5 ns; At : 20.5 ns",
                       20500 * PS}};
        EXPECT_EQ(reports, expect);
    }
}

// ActiveLow FALSE: the recovery limit applies to a release to '0' before the edge (the
// setup-low limit) and the removal limit to a release to '0' after it (the hold-high
// limit); a rise of the test signal is checked against 0 ns on both sides.
TEST_F(VitalSignals, RecoveryRemovalCheckActiveHigh) {
    for (bool msgOn : {true, false}) {
        SCOPED_TRACE(msgOn);
        reports.clear();
        Tarn__s4 td("timingdata", &p->VitalTimingDataType, p->G4q(), false);
        Str rst("RST"), clk("CLK"), hdr("U2");
        std::vector<long long> violations;
        start([&](Bench& b, Tarn__s7* proc) {
            char v = 0;
            // The same limits as in the active-low test, with the polarity argument false and the
            // waveform inverted, so the expected times are identical and just the level names
            // swap.
            p->GcK(proc, v, td.value, &b.a, 0, 0, rst.p(), rst.r(), 0, &b.b, 0, 0, clk.p(),
                   clk.r(), 0, 2 * NS, 1 * NS, false, true, 8, hdr.p(), hdr.r(), true, msgOn,
                   TARN_WARNING, true, true, true, true);
            if (v == code('X')) violations.push_back(Sim::now());
        });
        // Released 1 ns before an edge; asserted 5 ns before the next edge and released
        // 0.5 ns after it.
        drive(bench->a, {{"1", 1 * NS}, {"0", 10 * NS}, {"1", 15 * NS}, {"0", 20500 * PS}});
        drive(bench->b, {{"0", 1 * NS}, {"1", 11 * NS}, {"0", 12 * NS}, {"1", 20 * NS}});
        Sim::runUntil(100 * NS);
        // Recovery is now named Low because the released level is '0', and removal High because
        // the level left behind after the edge was '1'.
        EXPECT_EQ(violations, (std::vector<long long>{11 * NS, 20500 * PS}));
        std::vector<Report> expect;
        if (msgOn)
            expect = {{1,
                       "U2 RECOVERY  Low VIOLATION ON RST WITH RESPECT TO CLK;\n  Expected := 2 "
                       "ns; Observed := 1 ns; At : 11 ns",
                       11 * NS},
                      {1,
                       "U2 REMOVAL High VIOLATION ON RST WITH RESPECT TO CLK;\n  Expected := 1 "
                       "ns; Observed := 0.5 ns; At : 20.5 ns",
                       20500 * PS}};
        EXPECT_EQ(reports, expect);
    }
}

// The disabled check's history with its constant arguments folded, alone and as a pair
// of checks with test and reference swapped, keeps the timing data byte for byte as the
// full check with CheckEnabled FALSE does, through weak and unknown values, edges of both
// signals at once and a first call on a non-'0' value.
TEST_F(VitalSignals, DisabledRecoveryHistoryMatchesTheFullCheck) {
    // Five records for three pairings: the full check against the folded one, and the full check
    // in both signal orders against the two halves of the pair. They start alike, so a difference
    // comes from the calls.
    Tarn__s4 full("full", &p->VitalTimingDataType, p->G4q(), false);
    Tarn__s4 folded("folded", &p->VitalTimingDataType, p->G4q(), false);
    Tarn__s4 reverse("reverse", &p->VitalTimingDataType, p->G4q(), false);
    Tarn__s4 pairAB("pairAB", &p->VitalTimingDataType, p->G4q(), false);
    Tarn__s4 pairBA("pairBA", &p->VitalTimingDataType, p->G4q(), false);
    Str rst("RST"), clk("CLK"), hdr("U2");
    int calls = 0, differ = 0;
    start([&](Bench& b, Tarn__s7* proc) {
        // Starting at 'X' makes a forgotten write visible, since the full check returns something
        // else when disabled.
        char v = code('X'), w = code('X'), flag = code('X'), fab = code('X'), fba = code('X');
        p->GcK(proc, v, full.value, &b.a, 0, 0, rst.p(), rst.r(), 0, &b.b, 0, 0, clk.p(), clk.r(),
               0, 2 * NS, 1 * NS, true, false, 8, hdr.p(), hdr.r(), true, true, TARN_WARNING, true,
               true, true, true);
        // The full check with a and b exchanged serves as reference for the second half of the
        // pair.
        p->GcK(proc, w, reverse.value, &b.b, 0, 0, clk.p(), clk.r(), 0, &b.a, 0, 0, rst.p(),
               rst.r(), 0, 2 * NS, 1 * NS, true, false, 8, hdr.p(), hdr.r(), true, true,
               TARN_WARNING, true, true, true, true);
        // The folded forms take the two present values instead of signals, so they must work out
        // events from the record alone, where the full check is given the signals themselves.
        p->GcKDisabledRise(flag, folded.value, b.a.value[0], b.b.value[0]);
        p->GcKDisabledRisePair(fab, pairAB.value, fba, pairBA.value, b.a.value[0], b.b.value[0]);
        ++calls;
        // Compares the scalar part, from the start of the record through the setup flag. The
        // access fields behind it belong to the vector checks and are left out.
        const int n = V::TD_SetupEn + 1;
        if (std::memcmp(full.value, folded.value, n) != 0 || flag != v) ++differ;
        if (std::memcmp(full.value, pairAB.value, n) != 0 || fab != v) ++differ;
        if (std::memcmp(reverse.value, pairBA.value, n) != 0 || fba != w) ++differ;
    });
    // Strong, weak and unknown values in an order where neighbours differ, so that each step of b
    // is a real event. The first driven value is 'H', not '0'.
    const char* vals[] = {"H", "0", "1", "X", "L", "Z", "1", "W", "H", "-", "U", "0", "1"};
    std::vector<Step> a, b;
    long long t = 1 * NS;
    for (int i = 0; i < 13; ++i)
        for (int j = 0; j < 13; ++j, t += 1 * NS) {
            b.push_back({vals[(i + j) % 13], t});
            // Skips the steps whose number leaves remainder 1 when divided by 3, so at some times
            // b changes alone and at others both signals are driven together. The factor 7 shifts
            // the row so that the values pair up differently each time.
            if ((i * 13 + j) % 3 != 1) a.push_back({vals[(7 * i + j) % 13], t});
        }
    drive(bench->a, a);
    drive(bench->b, b);
    Sim::runUntil(t + 1 * NS);
    // 13 x 13 gives 169 steps. The lower bound guards against a run in which the process hardly
    // wakes and nothing is compared.
    EXPECT_GT(calls, 150);
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(reports.empty());
}

// The one-path form of VitalPathDelay01 schedules and reports as the general call with
// one path of condition TRUE, OnEvent and no negative preemption: the path delay less
// the clock's age, the default delay once the clock is older than the delay, and every
// kind of glitch, with and without XOn and MsgOn.
TEST_F(VitalSignals, OnePathDelay01MatchesTheGeneralCall) {
    // The two bits of the counter run through the four combinations of 'X' and message.
    for (int flags = 0; flags < 4; ++flags) {
        const bool xOn = flags & 1, msgOn = flags & 2;
        SCOPED_TRACE(flags);
        reports.clear();
        // Separate records, because the two forms keep their own history while seeing the same
        // inputs: y is driven by the general call and trig by the one-path form.
        Tarn__s4 gy("y_glitchdata", &p->VitalGlitchDataType, nullptr, false);
        Tarn__s4 gt("trig_glitchdata", &p->VitalGlitchDataType, nullptr, false);
        Str name("Q(0)");
        const long long pd[2] = {3 * NS, 5 * NS};  // tr01, tr10
        TarnConstraints one(0, 0, Tarn::to);
        start([&](Bench& b, Tarn__s7* proc) {
            // The trigger is an output here but also wakes the process. Without this test its
            // changes would cause further calls at times when neither input moved.
            if (!b.a.__f2() && !b.b.__f2()) return;
            // The delay counts from the clock b while the output value comes from a, as in a
            // registered output.
            const long long age = b.b.getLastEvent();
            alignas(8) char path[32] = {};
            path[V::PA01_Cond] = 1;
            std::memcpy(path + V::PA_InputChangeTime, &age, 8);
            std::memcpy(path + V::PA_PathDelay, pd, 16);
            p->G8L(proc, &b.y, 0, 0, b.dy, gy.value, name.p(), name.r(), b.a.value[0], path,
                   &one, p->vitalzerodelay01.value, 0, xOn, msgOn, TARN_WARNING, false, false,
                   false);
            // Takes the signal whose age is needed instead of a path record, and the glitch
            // variable itself instead of its bytes. The path delays are passed directly.
            p->G8LOnePathRow(proc, b.dtrig, 1, &gt, name.p(), 0, name.r(), b.a.value, &b.b,
                             reinterpret_cast<const char*>(pd), xOn, msgOn, TARN_WARNING);
        });
        // A clock edge 1 ns before most input changes, and 6 ns before one; pulses of
        // 1 and 2 ns among them, and an 'X' and a 'Z'.
        drive(bench->b, {{"1", 9 * NS}, {"0", 19 * NS}, {"1", 29 * NS}, {"0", 34 * NS},
                         {"1", 49 * NS}, {"0", 69 * NS}});
        // At 10 ns the clock is 1 ns old, so the fall is due at 10 + 5 - 1 = 14 ns; the rise at 11
        // ns is due at 11 + 3 - 2 = 12 ns and overtakes it. At 40 ns the clock is 6 ns old, past
        // the 5 ns delay, and the default of 0 applies.
        drive(bench->a, {{"1", 1 * NS}, {"0", 10 * NS}, {"1", 11 * NS}, {"0", 20 * NS},
                         {"1", 22 * NS}, {"X", 30 * NS}, {"0", 40 * NS}, {"Z", 50 * NS},
                         {"1", 51 * NS}, {"0", 53 * NS}, {"1", 70 * NS}, {"0", 71 * NS},
                         {"1", 72 * NS}});
        Sim::runUntil(100 * NS);
        EXPECT_EQ(bench->trigs, bench->ys);
        // Rules out a trivial match of two empty or nearly empty lists.
        EXPECT_GT(bench->ys.size(), 5u);
        // Each glitch is reported twice in a row, first by the general call and then by the
        // one-path form. An odd count means one of them missed a report, and the loop below
        // compares the pairs.
        ASSERT_EQ(reports.size() % 2, 0u);
        EXPECT_EQ(reports.empty(), !msgOn) << reports.size();
        for (std::size_t i = 0; i + 1 < reports.size(); i += 2)
            EXPECT_EQ(reports[i + 1], reports[i]) << i;
    }
}

TEST_F(VitalSignals, VectorSetupHoldCheck) {
    // The vector check groups its messages. If the elements agree in their result there is one
    // text with "(...)"; if they differ, each violating element is named by its own index.
    struct Case {
        const char* what;
        std::vector<Step> vec;
        std::vector<std::string> msgs;
    } cases[] = {
        {"all at once", {{"0000", 1 * NS}, {"1111", 10 * NS}},
         {"U3 SETUP High VIOLATION ON A(...) WITH RESPECT TO CLK;\n  Expected := 2 ns; "
          "Observed := 1 ns; At : 11 ns"}},
        {"one by one", {{"0000", 1 * NS}, {"1000", 10 * NS}, {"1010", 10500 * PS}},
         {"U3 SETUP High VIOLATION ON A(3) WITH RESPECT TO CLK;\n  Expected := 2 ns; "
          "Observed := 1 ns; At : 11 ns",
          "U3 SETUP High VIOLATION ON A(1) WITH RESPECT TO CLK;\n  Expected := 2 ns; "
          "Observed := 0.5 ns; At : 11 ns"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        Tarn__s4 td("timingdata", &p->VitalTimingDataType, p->G4q(), false);
        Str a("A"), clk("CLK"), hdr("U3");
        std::vector<long long> violations;
        start([&](Bench& b, Tarn__s7* proc) {
            char v = 0;
            // The range of the vector follows the signal. It gives the number of elements and
            // their names in the messages.
            p->GbS(proc, v, td.value, &b.vec, 0, 0, b.vec.range(), a.p(), a.r(), 0, &b.b, 0, 0,
                   clk.p(), clk.r(), 0, 2 * NS, 2 * NS, 0, 0, true, 8, hdr.p(), hdr.r(), true,
                   true, TARN_WARNING, true, true, true, true);
            if (v == code('X')) violations.push_back(Sim::now());
        });
        drive(bench->vec, c.vec);
        drive(bench->b, {{"0", 1 * NS}, {"1", 11 * NS}});
        Sim::runUntil(100 * NS);
        // One call covers the whole vector, so there is a single violation time even when two
        // messages come from it.
        EXPECT_EQ(violations, std::vector<long long>{11 * NS});
        std::vector<std::string> got;
        for (const Report& r : reports) got.push_back(r.text);
        EXPECT_EQ(got, c.msgs);
        // The per-element history has the test signal's range.
        TarnAccessVar last;
        // The field is copied into a proper variable for inspection. The copy shares the pointer
        // with the record, so only the record's own field is released below.
        std::memcpy(static_cast<void*>(&last), td.value + V::TD_TestLastA, sizeof last);
        ASSERT_NE(last.all(), nullptr);
        EXPECT_EQ(last.all()->range()->left, 3);
        EXPECT_EQ(last.all()->range()->dir, -1);
        // One byte per element with the leftmost index first: 3 is '1' and 2 is '0', so "1010"
        // reads 3, 2, 3, 2.
        EXPECT_EQ(std::string(last.all()->value, 4),
                  std::string(c.vec.back().value) == "1111" ? "\3\3\3\3" : "\3\2\3\2");
        // The first call allocated the four arrays for this record. The record belongs to the
        // test, so the test has to release them.
        for (int off : {V::TD_TestLastA, V::TD_TestTimeA, V::TD_HoldEnA, V::TD_SetupEnA})
            TarnAccessVar::deallocate(*reinterpret_cast<TarnAccessVar*>(td.value + off));
    }
}

// A TimingData record the vector check did not prepare: index errors, never an access
// outside the arrays.
TEST_F(VitalSignals, VectorCheckOnForeignTimingData) {
    Tarn__s4 td("timingdata", &p->VitalTimingDataType, p->G4q(), false);
    Str a("A"), clk("CLK"), hdr("U3");
    TarnConstraints other(5, 4, Tarn::downto);
    // Chooses the range passed by the body. It is changed between runs while the simulation goes
    // on, so the body has to read it by reference.
    int phase = 1;
    // Phase 1: NotFirstFlag set by hand, arrays still null.
    td.value[V::TD_NotFirstFlag] = 1;
    start([&](Bench& b, Tarn__s7* proc) {
        // 9 lies outside the nine std_ulogic positions, so the result shows whether the call has
        // written the flag at all.
        char v = 9;
        const TarnConstraints* range = phase == 2 ? &other : b.vec.range();
        p->GbS(proc, v, td.value, &b.vec, 0, 0, range, a.p(), a.r(), 0, &b.b, 0, 0, clk.p(),
               clk.r(), 0, 2 * NS, 2 * NS, 0, 0, true, 8, hdr.p(), hdr.r(), true, true,
               TARN_WARNING, true, true, true, true);
        EXPECT_TRUE(v == code('0') || v == code('X'));
    });
    drive(bench->vec, {{"0000", 1 * NS}});
    drive(bench->b, {{"0", 1 * NS}, {"1", 2 * NS}});
    Sim::runUntil(3 * NS);
    EXPECT_TRUE(reports.empty());
    TarnAccessVar last;
    std::memcpy(static_cast<void*>(&last), td.value + V::TD_TestLastA, sizeof last);
    // With the flag already set, the check takes the arrays as prepared and does not create them.
    // They are still null after the run, and the call got by without a report.
    EXPECT_TRUE(last.isPointerNull());
    // Phase 2: arrays of range 3 downto 0, a call with the range 5 downto 4.
    td.value[V::TD_NotFirstFlag] = 0;
    phase = 0;
    drive(bench->vec, {{"1111", 1 * NS}});
    Sim::runUntil(5 * NS);
    phase = 2;
    // Only the errors of the mismatching range are to be examined, so earlier reports are dropped.
    reports.clear();
    drive(bench->vec, {{"0000", 1 * NS}});
    Sim::runUntil(7 * NS);
    ASSERT_FALSE(reports.empty());
    for (const Report& r : reports) {
        EXPECT_EQ(r.severity, TARN_ERROR);
        // The text names the range of the stored arrays, which shows that the index was checked
        // against them and not against the range of the call.
        EXPECT_NE(r.text.find("out of range 3 downto 0"), std::string::npos) << r.text;
    }
    for (int off : {V::TD_TestLastA, V::TD_TestTimeA, V::TD_HoldEnA, V::TD_SetupEnA})
        TarnAccessVar::deallocate(*reinterpret_cast<TarnAccessVar*>(td.value + off));
}

// ---- Period and pulse width -----------------------------------------------------------

std::string periodMsg(const char* kind, const char* state, const char* exp, const char* obs,
                      const char* at) {
    return std::string("U4 ") + kind + " " + state + " VIOLATION ON CLK;\n  Expected := " + exp +
           " ns; Observed := " + obs + " ns; At : " + at + " ns";
}

TEST_F(VitalSignals, PeriodPulseWidthCheck) {
    struct Case {
        const char* what;
        // Zero switches off the limit concerned, as the row with a zero period shows: edges 2 ps
        // apart pass.
        long long period, high, low;
        bool enabled;
        std::vector<Step> clk;
        std::vector<long long> violations;
        std::vector<std::string> msgs;
    } cases[] = {
        {"short high pulse, short period", 5 * NS, 2 * NS, 0, true,
         {{"0", 1 * NS}, {"1", 10 * NS}, {"0", 11 * NS}, {"1", 14 * NS}},
         {11 * NS, 14 * NS},
         {periodMsg("PULSE WIDTH", "High", "2", "1", "11"),
          periodMsg("PERIOD", "High", "5", "4", "14")}},
        {"exact period", 4 * NS, 0, 0, true,
         {{"0", 1 * NS}, {"1", 10 * NS}, {"0", 12 * NS}, {"1", 14 * NS}}, {}, {}},
        {"pulse first, then period", 5 * NS, 0, 4 * NS, true,
         {{"0", 1 * NS}, {"1", 10 * NS}, {"0", 11 * NS}, {"1", 14 * NS}},
         {14 * NS},
         {periodMsg("PULSE WIDTH", " Low", "4", "3", "14"),
          periodMsg("PERIOD", "High", "5", "4", "14")}},
        {"zero period", 0, 0, 0, true,
         {{"0", 1 * NS}, {"1", 2 * NS}, {"0", 2001 * PS}, {"1", 2002 * PS}}, {}, {}},
        {"low pulse into X", 0, 0, 3 * NS, true, {{"0", 1 * NS}, {"1", 10 * NS},
         {"0", 11 * NS}, {"X", 12 * NS}, {"1", 13 * NS}},
         {12 * NS},
         {periodMsg("PULSE WIDTH", " Low", "3", "1", "12")}},
        {"disabled", 5 * NS, 2 * NS, 0, false,
         {{"0", 1 * NS}, {"1", 10 * NS}, {"0", 11 * NS}, {"1", 14 * NS}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        // Starts from the package's initial record for each case, so the first call sees a clear
        // not-first flag.
        Tarn__s4 pd("pinfo_clka", &p->VitalPeriodDataType, p->vitalperioddatainit.value, false);
        Str clk("CLK"), hdr("U4");
        std::vector<long long> violations;
        start([&](Bench& b, Tarn__s7* proc) {
            char v = 0;
            // After the names come the test delay, the period and the smallest high and low
            // widths.
            p->Gdk(proc, v, pd.value, &b.b, 0, 0, clk.p(), clk.r(), 0, c.period, c.high, c.low,
                   c.enabled, hdr.p(), hdr.r(), true, true, TARN_WARNING);
            if (v == code('X')) violations.push_back(Sim::now());
        });
        drive(bench->b, c.clk);
        Sim::runUntil(100 * NS);
        EXPECT_EQ(violations, c.violations);
        std::vector<std::string> got;
        for (const Report& r : reports) got.push_back(r.text);
        EXPECT_EQ(got, c.msgs);
        // Rise, Fall and Last follow the signal in every case.
        EXPECT_EQ(pd.value[V::PD_Last], code(c.clk.back().value[0]));
        // Each case ends with a rise, so the time of the last rise is that of the last step. This
        // holds for the disabled case too.
        EXPECT_EQ(rd64(pd.value + V::PD_Rise), c.clk.back().at);
    }
}

TEST_F(VitalSignals, PeriodPulseFirstCallOnlyInitialises) {
    Tarn__s4 pd("pinfo", &p->VitalPeriodDataType, p->vitalperioddatainit.value, false);
    Str clk("CLK"), hdr("U4");
    std::vector<std::string> seen;
    start([&](Bench& b, Tarn__s7* proc) {
        char v = 9;
        // The image of the record before each call shows whether the call changed it.
        std::string before(pd.value, 32);
        p->Gdk(proc, v, pd.value, &b.b, 0, 0, clk.p(), clk.r(), 0, 3 * NS, 7 * NS, 5 * NS, true,
               hdr.p(), hdr.r(), true, true, TARN_WARNING);
        // One short text per call: the result as a literal, then "=" for an unchanged record or
        // "~" for a changed one.
        seen.push_back(std::string(1, lit(v)) + (before == std::string(pd.value, 32) ? "=" : "~"));
    });
    drive(bench->b, {{"U", 1 * NS}});  // no event: 'U' stays
    drive(bench->a, {{"1", 2 * NS}});  // wakes the process; clk unchanged
    Sim::runUntil(10 * NS);
    // The first call at time 0 sets up the record. The second, caused by a alone, finds no event
    // on the clock and leaves it untouched.
    EXPECT_EQ(seen, (std::vector<std::string>{"0~", "0="}));
    // Both edge times start at minus the largest of the three limits, max(3, 7, 5) = 7 ns. The
    // first real edge is then at least 7 ns after them and cannot violate a limit by itself.
    EXPECT_EQ(rd64(pd.value + V::PD_Rise), -7 * NS);
    EXPECT_EQ(rd64(pd.value + V::PD_Fall), -7 * NS);
    EXPECT_EQ(pd.value[V::PD_Last], code('X'));
    EXPECT_EQ(pd.value[V::PD_NotFirstFlag], 1);
}

// ---- Skew checks ----------------------------------------------------------------------

struct SkewCase {
    const char* what;
    bool inPhase;
    // The delays already contained in Signal1 and Signal2. The check subtracts them to compare the
    // edges as they were before the delay.
    long long d1, d2;
    // The limits by the edge that starts the wait: Signal1 rises, Signal2 rises, Signal1 falls,
    // Signal2 falls. In phase the partner must follow with the same edge, out of phase with the
    // opposite one.
    long long lim[4];
    std::vector<Step> s1, s2;
    // Times of the call that returned 'X'. With internal delays they can lie after the time named
    // in the message.
    std::vector<long long> violations;
    std::vector<Report> msgs;
};

// An edge sets an expectation and schedules a toggle of trig for the end of the limit. If the
// partner arrives first, the expectation is withdrawn; if not, the toggle wakes the process and
// the next call reports. That is why a missing edge is found at 12 ns although no input changes
// then.
TEST_F(VitalSignals, SkewChecks) {
    const std::string inHdr = "H IN PHASE SKEW VIOLATION ON ";
    const std::string outHdr = "H OUT OF PHASE SKEW VIOLATION ON ";
    // With delays, the text gives the undelayed limit time and the report comes when the awaited
    // signal would show it. Signal1 rising at 10 with delay 1 really rose at 9; plus limit 4 that
    // is 13, and Signal2's delay of 2 makes the report fall at 15. If the limit has already
    // passed, the report comes at once.
    const SkewCase cases[] = {
        {"in phase, second edge in time", true, 0, 0, {2 * NS, 2 * NS, 2 * NS, 2 * NS},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {{"0", 1 * NS}, {"1", 11 * NS}}, {}, {}},
        {"in phase, second edge missing", true, 0, 0, {2 * NS, 3 * NS, 4 * NS, 5 * NS},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {{"0", 1 * NS}}, {12 * NS},
         {{1, inHdr + "S2 WITH RESPECT TO S1;\n At : 12 ns; Skew Limit : 2 ns", 12 * NS}}},
        {"in phase, second edge late", true, 0, 0, {2 * NS, 3 * NS, 4 * NS, 5 * NS},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {{"0", 1 * NS}, {"1", 13 * NS}}, {12 * NS},
         {{1, inHdr + "S2 WITH RESPECT TO S1;\n At : 12 ns; Skew Limit : 2 ns", 12 * NS}}},
        {"in phase, both rise together", true, 0, 0, {2 * NS, 3 * NS, 4 * NS, 5 * NS},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {{"0", 1 * NS}, {"1", 10 * NS}}, {}, {}},
        {"in phase, falling edge of Signal2 awaits Signal1", true, 0, 0,
         {2 * NS, 3 * NS, 4 * NS, 5 * NS}, {{"1", 1 * NS}}, {{"1", 1 * NS}, {"0", 10 * NS}},
         {15 * NS}, {{1, inHdr + "S1 WITH RESPECT TO S2;\n At : 15 ns; Skew Limit : 5 ns", 15 * NS}}},
        {"in phase, withdrawal blocked by X", true, 0, 0, {2 * NS, 3 * NS, 4 * NS, 5 * NS},
         {{"0", 1 * NS}, {"1", 10 * NS}, {"H", 11 * NS}}, {{"X", 2 * NS}}, {12 * NS},
         {{1, inHdr + "S2 WITH RESPECT TO S1;\n At : 12 ns; Skew Limit : 2 ns", 12 * NS}}},
        {"in phase, withdrawn by an event without an edge", true, 0, 0,
         {2 * NS, 3 * NS, 4 * NS, 5 * NS}, {{"0", 1 * NS}, {"1", 10 * NS}, {"H", 11 * NS}},
         {{"0", 2 * NS}}, {}, {}},
        {"in phase, possible violation", true, 10 * NS, 0, {2 * NS, 2 * NS, 2 * NS, 2 * NS},
         {{"0", 1 * NS}, {"1", 20 * NS}},
         {{"0", 1 * NS}, {"1", 14 * NS}, {"0", 15 * NS}, {"1", 16 * NS}}, {20 * NS},
         {{1, "H POSSIBLE IN PHASE SKEW VIOLATION ON S2 WITH RESPECT TO S1;\n At : 12 ns; Skew "
              "Limit : 2 ns",
           20 * NS}}},
        {"out of phase, both rise, smaller limit S2S1", false, 0, 0,
         {3 * NS, 1 * NS, 4 * NS, 5 * NS}, {{"0", 1 * NS}, {"1", 10 * NS}},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {11 * NS},
         {{1, outHdr + "S1 WITH RESPECT TO S2;\n At : 11 ns; Skew Limit : 1 ns", 11 * NS}}},
        {"out of phase, both rise, tie", false, 0, 0, {2 * NS, 2 * NS, 4 * NS, 5 * NS},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {{"0", 1 * NS}, {"1", 10 * NS}}, {12 * NS},
         {{1, outHdr + "S2 WITH RESPECT TO S1;\n At : 12 ns; Skew Limit : 2 ns", 12 * NS}}},
        // The toggle arrives in the call in which new edges set a new expectation.
        {"in phase, toggle with a new expectation", true, 0, 0, {2 * NS, 3 * NS, 2 * NS, 2 * NS},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {{"0", 1 * NS}, {"Z", 12 * NS}}, {12 * NS},
         {{1, inHdr + "S2 WITH RESPECT TO S1;\n At : 12 ns; Skew Limit : 2 ns", 12 * NS}}},
        {"out of phase, toggle with a new expectation", false, 0, 0,
         {2 * NS, 3 * NS, 4 * NS, 5 * NS}, {{"0", 1 * NS}, {"1", 15 * NS}},
         {{"1", 1 * NS}, {"0", 10 * NS}, {"1", 15 * NS}}, {15 * NS, 17 * NS},
         {{1, outHdr + "S1 WITH RESPECT TO S2;\n At : 15 ns; Skew Limit : 5 ns", 15 * NS},
          {1, outHdr + "S2 WITH RESPECT TO S1;\n At : 17 ns; Skew Limit : 2 ns", 17 * NS}}},
        {"out of phase, opposite edges in time", false, 0, 0, {2 * NS, 2 * NS, 2 * NS, 2 * NS},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {{"1", 1 * NS}, {"0", 11 * NS}}, {}, {}},
        // Internal delays, four different limits: each row names its own limit and edge.
        {"in phase, opposite edges, Signal2 delayed past its fall limit", true, 3 * NS, 2 * NS,
         {4 * NS, 5 * NS, 6 * NS, 1 * NS}, {{"0", 1 * NS}, {"1", 10 * NS}},
         {{"1", 1 * NS}, {"0", 10 * NS}}, {10 * NS},
         {{1, inHdr + "S1 WITH RESPECT TO S2;\n At : 9 ns; Skew Limit : 1 ns", 10 * NS}}},
        {"in phase, opposite edges, Signal2 slower: await its rise", true, 1 * NS, 2 * NS,
         {4 * NS, 5 * NS, 6 * NS, 7 * NS}, {{"0", 1 * NS}, {"1", 10 * NS}},
         {{"1", 1 * NS}, {"0", 10 * NS}}, {15 * NS},
         {{1, inHdr + "S2 WITH RESPECT TO S1;\n At : 13 ns; Skew Limit : 4 ns", 15 * NS}}},
        {"in phase, opposite edges, Signal1 slower: await its rise", true, 2 * NS, 1 * NS,
         {4 * NS, 5 * NS, 6 * NS, 7 * NS}, {{"1", 1 * NS}, {"0", 10 * NS}},
         {{"0", 1 * NS}, {"1", 10 * NS}}, {16 * NS},
         {{1, inHdr + "S1 WITH RESPECT TO S2;\n At : 14 ns; Skew Limit : 5 ns", 16 * NS}}},
        {"in phase, Signal1 falls too late for Signal2", true, 8 * NS, 0,
         {4 * NS, 5 * NS, 6 * NS, 7 * NS}, {{"1", 1 * NS}, {"0", 10 * NS}}, {{"1", 1 * NS}},
         {10 * NS},
         {{1, inHdr + "S2 WITH RESPECT TO S1;\n At : 8 ns; Skew Limit : 6 ns", 10 * NS}}},
        {"out of phase, both fall, Signal1 delayed past its limit", false, 2 * NS, 3 * NS,
         {4 * NS, 5 * NS, 1 * NS, 7 * NS}, {{"1", 1 * NS}, {"0", 10 * NS}},
         {{"1", 1 * NS}, {"0", 10 * NS}}, {10 * NS},
         {{1, outHdr + "S2 WITH RESPECT TO S1;\n At : 9 ns; Skew Limit : 1 ns", 10 * NS}}},
        {"out of phase, Signal2 falls: await the rise of Signal1", false, 1 * NS, 2 * NS,
         {4 * NS, 5 * NS, 6 * NS, 7 * NS}, {{"0", 1 * NS}}, {{"1", 1 * NS}, {"0", 10 * NS}},
         {16 * NS},
         {{1, outHdr + "S1 WITH RESPECT TO S2;\n At : 15 ns; Skew Limit : 7 ns", 16 * NS}}},
    };
    for (const SkewCase& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        // The expected type and the two latest event times of each signal live in this record, so
        // it starts fresh in each case.
        Tarn__s4 sd("skewdata", &p->VitalSkewDataType, p->vitalskewdatainit.value, false);
        Str s1("S1"), s2("S2"), hdr("H");
        std::vector<long long> violations;
        // Checks start at 5 ns, after the signals have left 'U'.
        start([&](Bench& b, Tarn__s7* proc) {
            char v = 0;
            // The history is kept while the check is disabled, but the first changes from 'U'
            // raise no expectation.
            bool enabled = Sim::now() >= 5 * NS;
            // Both checks take the same arguments, so a case differs only in the rule for the
            // partner edge. The trigger is passed as a signal and as its driver, because the check
            // both reads its event and schedules it.
            if (c.inPhase)
                p->Ge9(proc, v, sd.value, &b.a, 0, 0, s1.p(), s1.r(), c.d1, &b.b, 0, 0, s2.p(),
                       s2.r(), c.d2, c.lim[0], c.lim[1], c.lim[2], c.lim[3], enabled, true, true,
                       TARN_WARNING, hdr.p(), hdr.r(), &b.trig, 0, 0, b.dtrig);
            else
                p->GeY(proc, v, sd.value, &b.a, 0, 0, s1.p(), s1.r(), c.d1, &b.b, 0, 0, s2.p(),
                       s2.r(), c.d2, c.lim[0], c.lim[1], c.lim[2], c.lim[3], enabled, true, true,
                       TARN_WARNING, hdr.p(), hdr.r(), &b.trig, 0, 0, b.dtrig);
            if (v == code('X')) violations.push_back(Sim::now());
        });
        drive(bench->a, c.s1);
        drive(bench->b, c.s2);
        Sim::runUntil(100 * NS);
        EXPECT_EQ(violations, c.violations);
        EXPECT_EQ(reports, c.msgs);
        // After an in-phase run the expectation is back at its first position, with no wait left
        // open. This is not required of the out-of-phase cases.
        if (c.inPhase) {
            EXPECT_EQ(sd.value[V::SD_ExpectedType], 0);
        }
    }
}

TEST_F(VitalSignals, SkewHistoryCountsEventsOncePerTime) {
    Tarn__s4 sd("skewdata", &p->VitalSkewDataType, p->vitalskewdatainit.value, false);
    Str s1("S1"), s2("S2"), hdr("H");
    start([&](Bench& b, Tarn__s7* proc) {
        char v = 0;
        // Disabled, so no trigger is scheduled and just the event history is exercised.
        p->Ge9(proc, v, sd.value, &b.a, 0, 0, s1.p(), s1.r(), 0, &b.b, 0, 0, s2.p(), s2.r(), 0,
               0, 0, 0, 0, false, true, true, TARN_WARNING, hdr.p(), hdr.r(), &b.trig, 0, 0,
               b.dtrig);
        // A second call in the same activation sees the same event again.
        p->Ge9(proc, v, sd.value, &b.a, 0, 0, s1.p(), s1.r(), 0, &b.b, 0, 0, s2.p(), s2.r(), 0,
               0, 0, 0, 0, false, true, true, TARN_WARNING, hdr.p(), hdr.r(), &b.trig, 0, 0,
               b.dtrig);
    });
    drive(bench->a, {{"0", 3 * NS}, {"1", 7 * NS}});
    Sim::runUntil(10 * NS);
    // The present event goes into the first slot and the one before it into the second. If the
    // repeated call had shifted again, both slots would read 7 ns and the event at 3 ns would be
    // lost.
    EXPECT_EQ(rd64(sd.value + V::SD_Signal1Old1), 7 * NS);
    EXPECT_EQ(rd64(sd.value + V::SD_Signal1Old2), 3 * NS);
    // Signal2 is not driven in this test, so its history stays at the initial 0.
    EXPECT_EQ(rd64(sd.value + V::SD_Signal2Old1), 0);
    EXPECT_TRUE(bench->trigs.empty());
    EXPECT_TRUE(reports.empty());
}

// ---- No allocation on the paths the memories take at every clock edge ----------------

TEST_F(VitalSignals, CheckAndDelayCallsDoNotAllocate) {
    Tarn__s4 td("timingdata", &p->VitalTimingDataType, p->G4q(), false);
    Tarn__s4 rr("recrem", &p->VitalTimingDataType, p->G4q(), false);
    Tarn__s4 pd("pinfo", &p->VitalPeriodDataType, p->vitalperioddatainit.value, false);
    Tarn__s4 gd("glitch", &p->VitalGlitchDataType, nullptr, false);
    Str d("D"), clk("CLK"), hdr("U5"), y("Y");
    long long twire[2] = {1 * NS, 1 * NS};
    // -1 means nothing was measured, so the final check fails if the measuring part did not run.
    long allocs = -1;
    int calls = 0;
    start([&](Bench& b, Tarn__s7* proc) {
        // The first 40 ns serve as warm-up, so that memory taken once on first use is not counted
        // against the regular calls.
        bool measure = Sim::now() >= 40 * NS;
        if (measure) {
            g_allocs = 0;
            g_counting = true;
        }
        char v = 0;
        char path[32] = {};
        wr64(path, b.b.getLastEvent());
        wr64(path + 8, 2 * NS);
        wr64(path + 16, 2 * NS);
        path[V::PA01_Cond] = 1;
        TarnConstraints one(0, 0, Tarn::to);
        // Limits of 1 ps are met by the stimulus, so the calls take the path without a violation.
        // Building a message is not part of what is measured.
        p->GaV(proc, v, td.value, &b.a, 0, 0, d.p(), d.r(), 0, &b.b, 0, 0, clk.p(), clk.r(), 0,
               1 * PS, 1 * PS, 1 * PS, 1 * PS, true, 8, hdr.p(), hdr.r(), true, true,
               TARN_WARNING, true, true, true, true);
        p->GcK(proc, v, rr.value, &b.a, 0, 0, d.p(), d.r(), 0, &b.b, 0, 0, clk.p(), clk.r(), 0,
               1 * NS, 1 * PS, true, true, 8, hdr.p(), hdr.r(), true, false, TARN_WARNING, true,
               true, true, true);
        p->Gdk(proc, v, pd.value, &b.b, 0, 0, clk.p(), clk.r(), 0, 0, 1 * PS, 1 * PS, true,
               hdr.p(), hdr.r(), true, true, TARN_WARNING);
        p->G8L(proc, &b.y, 0, 0, b.dy, gd.value, y.p(), y.r(), b.a.value[0], path, &one,
               p->vitalzerodelay01.value, 0, true, true, TARN_WARNING, false, false, false);
        p->G9D(proc, &b.trig, 0, 0, b.dtrig, &b.a, 0, 0, reinterpret_cast<char*>(twire));
        p->G4q();
        if (measure) {
            // Counting stops before the bookkeeping below, so that only the package calls lie
            // between the two switches.
            g_counting = false;
            allocs = allocs < 0 ? g_allocs.load() : allocs + g_allocs.load();
            ++calls;
        }
    });
    std::vector<Step> data, clock;
    for (int i = 1; i < 10; ++i) {
        // Data changes at multiples of 10 ns, the clock rises 5 ns later and falls after another 3
        // ns. Setup, hold, recovery and pulse widths are thus met with a wide margin.
        data.push_back({i % 2 ? "1" : "0", i * 10 * NS});
        clock.push_back({"1", (i * 10 + 5) * NS});
        clock.push_back({"0", (i * 10 + 8) * NS});
    }
    drive(bench->a, data);
    drive(bench->b, clock);
    Sim::runUntil(100 * NS);
    // Makes sure that the zero below comes from repeated calls over several clock cycles.
    EXPECT_GT(calls, 10);
    EXPECT_EQ(allocs, 0);
    // Confirms that the stimulus stayed free of violations and glitches, which the allocation
    // count takes for granted.
    EXPECT_TRUE(reports.empty());
}

}  // namespace
