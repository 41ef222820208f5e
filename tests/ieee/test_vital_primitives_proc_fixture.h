// Bench for the resumable VITAL_Primitives procedures: the packages, a region with a few
// std_logic signals and vectors, a host process that runs one procedure object like a
// VHDL process calling the procedure, and a monitor that records an output's changes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/tarn_sim.h"
#include "std/textio.h"

namespace vpp {

using P = Ieee_vital_primitives;

// The factor between nanoseconds in the tests and the kernel's integer time: 2.5 ns becomes
// 2500000.
constexpr long long NS = 1000000;
// A character's position is its std_logic code, in the order of the standard's enumeration: '0' is
// 2, '1' is 3, 'Z' is 4. code() and str() both index this string, so its order must not change.
constexpr const char* kLits = "UX01ZWLH-";

// Accepts just the nine characters of kLits. The result of find is narrowed without a check, so
// any other character yields a meaningless code instead of an error.
inline char code(char c) { return static_cast<char>(std::string(kLits).find(c)); }
inline std::string codes(const std::string& s) {
    std::string r;
    for (char c : s) r += code(c);
    return r;
}
// The unsigned cast and the modulo keep the index inside kLits whatever the byte holds; a byte of
// 11, for example, prints as '0'.
inline std::string str(const char* b, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kLits[static_cast<unsigned char>(b[i]) % 9];
    return s;
}
inline std::string str(const Tarn__s1& s) { return str(s.value, s.length()); }

// A static inside an inline function gives one shared buffer even when several source files
// include this header.
inline std::string& reports() {
    static std::string r;
    return r;
}
inline void capture(void*, const char* t, int n) { reports().append(t, static_cast<size_t>(n)); }
// The first lines of every report captured since the last call ("** Error: ..." lines).
inline std::vector<std::string> takeReports() {
    std::vector<std::string> lines;
    const std::string& r = reports();
    // A last line without a newline still counts: e becomes the size, and p = e + 1 then ends the
    // loop.
    for (size_t p = 0; p < r.size();) {
        size_t e = r.find('\n', p);
        if (e == std::string::npos) e = r.size();
        std::string line = r.substr(p, e - p);
        // rfind with position 0 can match only at the start, so this is a prefix test;
        // continuation lines of a report are dropped.
        if (line.rfind("** ", 0) == 0) lines.push_back(line);
        p = e + 1;
    }
    reports().clear();
    return lines;
}

// A VitalDelayType01 value (tr01, tr10) in ns, kept alive by the caller.
struct Delay01 {
    long long t[2];
    Delay01(double tr01, double tr10)
        : t{static_cast<long long>(tr01 * NS), static_cast<long long>(tr10 * NS)} {}
    const char* bytes() const { return reinterpret_cast<const char*>(t); }
};

// These accessors dereference the package object and so work only after SetUp has created it. Code
// that runs earlier, such as the building of a static test table, must defer the call into a
// lambda.
inline const char* defMap() { return IeeeVital_timing->vitaldefaultresultmap.value; }
inline const char* defZMap() { return IeeeVital_timing->vitaldefaultresultzmap.value; }
inline const char* zero01() { return IeeeVital_timing->vitalzerodelay01.value; }
inline const char* zero01z() { return IeeeVital_timing->vitalzerodelay01z.value; }

inline Tarn::LineNumberTable kNoLines[] = {{nullptr, nullptr}};

class Bench;

// Runs body on every event of its inputs; body calls the procedure object's execute,
// which arms the host's wait, and returns execute's result.
class Host : public Tarn__s7 {
public:
    Host(Bench* b, const std::vector<Tarn__s1*>& inputs, std::function<int(Host*)> body);
    // The count rises before the body is called, so a body sees runs == 1 on its first run and can
    // do its one-time setup there. Nothing here arms the wait again; that is left to the procedure
    // object.
    void execute() override {
        ++runs;
        last = body(this);
    }
    TarnWaitInfo wait;
    Tarn__s2 *dq, *dqv, *dq2, *dq8;
    std::function<int(Host*)> body;
    int runs = 0;
    // Stays -1 until the first run, which tells "never ran" apart from a result of 0 or 1.
    int last = -1;
};

// Records (time in ns, value) at every event of one signal.
class Monitor : public Tarn__s7 {
public:
    Monitor(Tarn__s6* region, Tarn__s1* s) : Tarn__s7("bench.vhd", ":monitor", region), sig(s) {
        wait.initialize(this);
        s->__f4(&wait);
        globalDesign->addProcess(this, 255);
    }
    void execute() override {
        if (sig->__f2())
            seen.push_back({static_cast<double>(tarn::Sim::now()) / NS, str(*sig)});
        // Set on both paths, recorded or not, so the test above must not be turned into an early
        // return.
        wait.setStatus(true);
    }
    Tarn__s1* sig;
    TarnWaitInfo wait;
    std::vector<std::pair<double, std::string>> seen;
};

class Bench : public Tarn__s6 {
public:
    explicit Bench(std::function<void(Bench*)> s)
        : Tarn__s6(false, "bench", "bench", "test", kNoLines, TARN_REGION_ARCH, 0),
          setup(std::move(s)) {}
    // Order matters: signals are initialized first, then given their null defaults, and only then
    // is setup called.
    void vhdlArchImplement() override {
        Ieee_std_logic_1164* p = IeeeStd_logic_1164;
        for (auto [s, n] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}, {&d, "d"}, {&en, "en"},
                            {&q, "q"}})
            s->initialize(n, &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        data.initialize("data", &p->std_logic_vector, MKConstr(3, 0, -1), this, TARN_SIG_SIGNAL,
                        nullptr, true);
        sel.initialize("sel", &p->std_logic_vector, MKConstr(1, 0, -1), this, TARN_SIG_SIGNAL,
                       nullptr, true);
        qv.initialize("qv", &p->std_logic_vector, MKConstr(3, 0, -1), this, TARN_SIG_SIGNAL,
                      nullptr, true);
        // The one ascending vector of the bench, 0 to 1; the others descend. The first character
        // of a value for dv is therefore dv(0), while for data it is data(3).
        dv.initialize("dv", &p->std_logic_vector, MKConstr(0, 1, 1), this, TARN_SIG_SIGNAL,
                      nullptr, true);
        q2.initialize("q2", &p->std_logic_vector, MKConstr(1, 0, -1), this, TARN_SIG_SIGNAL,
                      nullptr, true);
        d8.initialize("d8", &p->std_logic_vector, MKConstr(7, 0, -1), this, TARN_SIG_SIGNAL,
                      nullptr, true);
        s3.initialize("s3", &p->std_logic_vector, MKConstr(2, 0, -1), this, TARN_SIG_SIGNAL,
                      nullptr, true);
        q8.initialize("q8", &p->std_logic_vector, MKConstr(7, 0, -1), this, TARN_SIG_SIGNAL,
                      nullptr, true);
        // The same fourteen signals are listed again in sig(); a new signal has to be added to
        // both lists.
        for (Tarn__s1* s : {&a, &b, &c, &d, &en, &q, &data, &sel, &qv, &dv, &q2, &d8, &s3, &q8})
            s->setDefaultValue(nullptr);
        // Has to come last: the loop above would overwrite values set through init(), and a Host
        // created in setup attaches itself to signals that must already be initialized.
        if (setup) setup(this);
    }
    // Initial value of a signal (during setup).
    static void init(Tarn__s1& s, const std::string& v) { s.setDefaultValue(codes(v).data()); }
    Tarn__s1 a{nullptr}, b{nullptr}, c{nullptr}, d{nullptr}, en{nullptr}, q{nullptr};
    Tarn__s1 data{nullptr}, sel{nullptr}, qv{nullptr}, dv{nullptr};
    Tarn__s1 q2{nullptr}, d8{nullptr}, s3{nullptr}, q8{nullptr};
    // A signal by name.
    Tarn__s1& sig(const std::string& n) {
        // Matches the names passed to initialize, so the lookup works only once vhdlArchImplement
        // has reached that point. An unknown name throws, so a typing error in a test table cannot
        // pass as another signal.
        Tarn__s1* all[] = {&a, &b, &c, &d, &en, &q, &data, &sel, &qv, &dv, &q2, &d8, &s3, &q8};
        for (Tarn__s1* s : all)
            if (n == s->name()) return *s;
        throw TarnError(TarnString(("no bench signal " + n).c_str()));
    }
    std::function<void(Bench*)> setup;
};

// Defined after Bench because it needs the complete type, both for the region argument and for the
// output signals.
inline Host::Host(Bench* b, const std::vector<Tarn__s1*>& inputs,
                  std::function<int(Host*)> fn)
    : Tarn__s7("bench.vhd", ":host", b), body(std::move(fn)) {
    wait.initialize(this);
    for (Tarn__s1* s : inputs) {
        s->registerAttrib(6);
        s->__f4(&wait);
    }
    // All four drivers are made whichever output the body uses, so a second host on the same bench
    // adds another driver to each of q, qv, q2 and q8.
    dq = new Tarn__s2(this, &b->q, nullptr);
    dq->__f5();
    dqv = new Tarn__s2(this, &b->qv, nullptr);
    dqv->__f5();
    dq2 = new Tarn__s2(this, &b->q2, nullptr);
    dq2->__f5();
    dq8 = new Tarn__s2(this, &b->q8, nullptr);
    dq8->__f5();
    globalDesign->addProcess(this, 255);
}

class Root : public Tarn__s6 {
public:
    explicit Root(std::function<void(Bench*)> s)
        : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0),
          setup(std::move(s)) {}
    // Builds the bench by hand; setup runs inside vhdlArchImplement, and the bench pointer is null
    // until this method has been called.
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        bench = new Bench(setup);
        bench->constructPorts();
        bench->vhdlArchImplement();
        bench->architectureInstantiate(config);
        addChild(bench);
        return config;
    }
    std::function<void(Bench*)> setup;
    Bench* bench = nullptr;
};

class ProcTest : public ::testing::Test {
protected:
    // The kernel and design are reset before anything is built on them. Each package is created
    // only if its global pointer is null, and the closing takeReports discards text captured on
    // the way, so a test starts with an empty list.
    void SetUp() override {
        tarn::Sim::resetAll();
        TarnDesign::initDesign();
        tarn::Sim::setReportSink(capture, nullptr);
        if (!IeeeStd_logic_1164) IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
        if (!StdTextio) StdTextio = new Std_textio("TEXTIO");
        if (!IeeeVital_timing) IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
        if (!IeeeVital_primitives)
            IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
        takeReports();
    }
    void TearDown() override { tarn::Sim::setReportSink(nullptr, nullptr); }
    // Elaborates the bench; setup gives initial values and creates the host process.
    Bench* build(std::function<void(Bench*)> setup) {
        // setup runs within elaborate and may capture the caller's locals by reference. A host
        // body runs later, so it must hold setup's own parameter, the bench pointer, by value.
        auto* root = new Root(std::move(setup));
        tarn::Sim::elaborate(root);
        return root->bench;
    }
    // Deposits values on s at absolute times (ns), before the run passes them.
    static void drive(Tarn__s1& s, std::vector<std::pair<std::string, double>> steps) {
        std::vector<tarn::ForceStep> fs;
        for (auto& [v, t] : steps) {
            tarn::ForceStep st;
            std::string c = codes(v);
            st.bytes.assign(c.begin(), c.end());
            // Force steps count from the present time: with the clock at 9 ns, a step given as 10
            // becomes 1 ns. A time already passed would turn negative.
            st.at = static_cast<long long>(t * NS) - tarn::Sim::now();
            fs.push_back(st);
        }
        tarn::Sim::force(&s, tarn::ForceMode::Deposit, fs, 0, 0);
    }
    static void runTo(double t) { tarn::Sim::runUntil(static_cast<long long>(t * NS)); }
};

using Wave = std::vector<std::pair<double, std::string>>;

}  // namespace vpp
