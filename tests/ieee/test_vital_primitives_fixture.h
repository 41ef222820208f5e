// Shared set-up of the VITAL_Primitives tests: the packages, a small bench design whose
// process runs a test action on events of its inputs, value helpers and report capture.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "kernel/tarn_sim.h"
#include "tests/support/packages.h"
#include "tests/support/reports.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"

namespace vp_test {

constexpr long long NS = 1000000;
constexpr long long HIGH = TarnStandardPkg::MaxLongLong;
using test_support::capture;
using test_support::code;
using test_support::codes;
using test_support::kLits;
using test_support::lit;
using test_support::reports;
using test_support::str;
using test_support::takeReports;

inline std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

inline Ieee_vital_primitives* vp() { return IeeeVital_primitives; }
inline const char* defMap() { return IeeeVital_timing->vitaldefaultresultmap.value; }
inline const char* defZMap() { return IeeeVital_timing->vitaldefaultresultzmap.value; }

inline Tarn::LineNumberTable kNoLines[] = {{nullptr, nullptr}};

class Bench;

// Runs the current test's action whenever a or v has an event.
class BenchProcess : public Tarn__s7 {
public:
    explicit BenchProcess(Bench* b);
    void execute() override;
    Bench* bench;
    Tarn__s2 *dq, *dqv;
    TarnWaitInfo wait;
};

inline std::function<void(BenchProcess*)>& action() {
    static std::function<void(BenchProcess*)> a;
    return a;
}

class Bench : public Tarn__s6 {
public:
    Bench() : Tarn__s6(false, "bench", "bench", "test", kNoLines, TARN_REGION_ARCH, 0) {}
    void vhdlArchImplement() override {
        Ieee_std_logic_1164* p = IeeeStd_logic_1164;
        a.initialize("a", &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        q.initialize("q", &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        v.initialize("v", &p->std_logic_vector, MKConstr(2, 0, -1), this, TARN_SIG_SIGNAL,
                     nullptr, true);
        qv.initialize("qv", &p->std_logic_vector, MKConstr(2, 0, -1), this, TARN_SIG_SIGNAL,
                      nullptr, true);
        for (Tarn__s1* s : {&a, &q, &v, &qv}) s->setDefaultValue(nullptr);
        process = new BenchProcess(this);
        globalDesign->addProcess(process, 255);
    }
    Tarn__s1 a{nullptr}, q{nullptr}, v{nullptr}, qv{nullptr};
    BenchProcess* process = nullptr;
};

inline BenchProcess::BenchProcess(Bench* b) : Tarn__s7("bench.vhd", ":run", b), bench(b) {
    b->a.registerAttrib(6);
    b->v.registerAttrib(6);
    wait.initialize(this);
    b->a.__f4(&wait);
    b->v.__f4(&wait);
    dq = new Tarn__s2(this, &b->q, nullptr);
    dq->__f5();
    dqv = new Tarn__s2(this, &b->qv, nullptr);
    dqv->__f5();
}

inline void BenchProcess::execute() {
    if (action()) action()(this);
    wait.setStatus(true);
}

using Root = test_support::UnitRoot<Bench>;

// Packages and the bench, built once per test program.
inline Bench* bench() {
    static Bench* b = [] {
        tarn::Sim::resetAll();
        TarnDesign::initDesign();
        tarn::Sim::setReportSink(capture, nullptr);
        test_support::buildVitalPrimitives();
        auto* root = new Root();
        tarn::Sim::elaborate(root);
        tarn::Sim::runUntil(0);
        return root->top;
    }();
    return b;
}

// Moves the simulation on by dt with no action and returns the new NOW.
inline long long advance(long long dt) {
    bench();
    action() = nullptr;
    tarn::Sim::runFor(dt);
    takeReports();
    return tarn::Sim::now();
}

// Deposits values on a at the given times from now, running act on each event.
inline void eventsOnA(const std::string& values, const std::vector<long long>& at,
                      std::function<void(BenchProcess*)> act) {
    Bench* b = bench();
    action() = std::move(act);
    std::vector<tarn::ForceStep> steps;
    for (size_t i = 0; i < values.size(); ++i) {
        tarn::ForceStep s;
        s.bytes.push_back(code(values[i]));
        s.at = at[i];
        steps.push_back(s);
    }
    tarn::Sim::force(&b->a, tarn::ForceMode::Deposit, steps, 0, 0);
}

// Deposits alternating '0' and '1' on a at the given times from now, the first one
// different from a's present value, running act on each event.
inline void pulsesOnA(const std::vector<long long>& at, std::function<void(BenchProcess*)> act) {
    char next = bench()->a.value[0] == code('0') ? '1' : '0';
    std::string values;
    for (size_t i = 0; i < at.size(); ++i, next = next == '0' ? '1' : '0') values += next;
    eventsOnA(values, at, std::move(act));
}

// SchedType values.
struct Sched {
    long long inp0, inp1, InpX, Glch0, Glch1;
    bool operator==(const Sched&) const = default;
};
inline Sched rd(const char* p) {
    Sched s;
    std::memcpy(&s, p, sizeof s);
    return s;
}
inline void wr(char* p, const Sched& s) { std::memcpy(p, &s, sizeof s); }
inline std::ostream& operator<<(std::ostream& o, const Sched& s) {
    return o << "(" << s.inp0 << ", " << s.inp1 << ", " << s.InpX << ", " << s.Glch0 << ", "
             << s.Glch1 << ")";
}

}  // namespace vp_test
