// VITAL_Timing calls the block memories make at every clock event: VitalPathDelay01 for
// an output bit, VitalWireDelay for an input and the scalar setup/hold check. A process
// woken by a clock toggling every nanosecond makes the first Arg's number of calls of one
// routine per activation, each on its own output, wire or timing data; one iteration
// runs the second Arg's number of clock events (ns). The cost of one call is (time at 16
// - time at 0) / calls/iter; allocs/call counts the heap allocations of the steady state
// (after a warm-up). The once/ runs, single iterations of 1000 and 3000 ns, serve
// instruction counts by callgrind: per call, ((16, 3000) - (16, 1000) - (0, 3000) +
// (0, 1000)) / the calls of 2000 ns (calls/iter of (16, 3000) - of (16, 1000)).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_timing.h"
#include "kernel/tarn_sim.h"
#include "std/textio.h"

namespace {
long long callsMade = 0;  // calls of the routine under test
}

using bench::allocations;

namespace {

using tarn::Sim;
using V = Ieee_vital_timing;

constexpr long long ps = 1000;
constexpr long long ns = 1000 * ps;
constexpr char L0 = 2, L1 = 3;
constexpr int kMaxCalls = 16;

enum class Routine { PathDelay01, WireDelay, SetupHold };

void wr64(char* p, long long v) { std::memcpy(p, &v, sizeof v); }

void packages() {
    if (!IeeeStd_logic_1164) IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
    if (!StdTextio) StdTextio = new Std_textio("TEXTIO");
    if (!IeeeVital_timing) IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
}

// A STRING argument.
struct Name {
    std::string text;
    TarnConstraints range;
    explicit Name(const char* s)
        : text(s), range(1, static_cast<int>(std::strlen(s)), Tarn::to) {}
};

class Top : public Tarn__s6 {
public:
    Top() : Tarn__s6(false, "top", "top", "rtl", nullptr, TARN_REGION_ARCH, 0) {}
};

Tarn__s1* newSignal(Tarn__s6* owner, const std::string& name, char init) {
    return new Tarn__s1(name.c_str(), TarnStdLogic::Std_ulogic, owner, TARN_SIG_SIGNAL, &init);
}

// s <= not s after first, then after every period.
class Toggle : public Tarn__s7 {
public:
    Toggle(Tarn__s6* parent, Tarn__s1* s, long long first, long long period)
        : Tarn__s7("bench.vhd", ":toggle", parent), s_(s), next_(first), period_(period) {
        wait_.initialize(this);
        s->__f4(&wait_);
        drv_ = new Tarn__s2(this, s, nullptr);
        drv_->__f5();
        globalDesign->addProcess(this, 255);
    }
    void execute() override {
        drv_->value[0] = s_->value[0] == L1 ? L0 : L1;
        drv_->__f24(0, 1, next_);
        next_ = period_;
        wait_.setStatus(true);
    }

private:
    TarnWaitInfo wait_;
    Tarn__s1* s_;
    Tarn__s2* drv_;
    long long next_, period_;
};

// As a block memory's processes: the wire delay on every event of clk, the path delay
// and the setup/hold check on every activation (events of clk or d); `calls` calls,
// call k on its own signal out[k] and its own glitch or timing data.
class Caller : public Tarn__s7 {
public:
    Caller(Tarn__s6* parent, Routine routine, int calls, Tarn__s1* clk, Tarn__s1* d)
        : Tarn__s7("bench.vhd", ":caller", parent), routine_(routine), calls_(calls), clk_(clk),
          d_(d) {
        V* p = IeeeVital_timing;
        wait_.initialize(this);
        clk->__f4(&wait_);
        d->__f4(&wait_);
        clk->registerAttrib(7);
        for (int k = 0; k < calls; ++k) {
            out_[k] = newSignal(parent, "out" + std::to_string(k), L0);
            drv_[k] = new Tarn__s2(this, out_[k], nullptr);
            drv_[k]->__f5();
            glitch_[k] = new Tarn__s4("glitchdata", &p->VitalGlitchDataType, nullptr, false);
            timing_[k] = new Tarn__s4("timingdata", &p->VitalTimingDataType, p->G4q(), false);
        }
        globalDesign->addProcess(this, 255);
    }
    void execute() override {
        V* p = IeeeVital_timing;
        char path[32] = {};
        wr64(path + V::PA_InputChangeTime, clk_->getLastEvent());
        wr64(path + V::PA_PathDelay, 100 * ps);
        wr64(path + V::PA_PathDelay + 8, 100 * ps);
        path[V::PA01_Cond] = 1;
        TarnConstraints one(0, 0, Tarn::to);
        const long long twire[2] = {100 * ps, 100 * ps};
        for (int k = 0; k < calls_; ++k) {
            char violation = 0;
            switch (routine_) {
                case Routine::PathDelay01:
                    ++callsMade;
                    p->G8L(this, out_[k], 0, 0, drv_[k], glitch_[k]->value, name_.text.data(),
                           &name_.range, clk_->value[0], path, &one, p->vitalzerodelay01.value,
                           0, true, true, TARN_WARNING, false, false, false);
                    break;
                case Routine::WireDelay:
                    if (!clk_->__f2()) break;
                    ++callsMade;
                    p->G9D(this, out_[k], 0, 0, drv_[k], clk_, 0, 0,
                           reinterpret_cast<const char*>(twire));
                    break;
                case Routine::SetupHold:
                    ++callsMade;
                    p->GaV(this, violation, timing_[k]->value, d_, 0, 0, test_.text.data(),
                           &test_.range, 0, clk_, 0, 0, ref_.text.data(), &ref_.range, 0,
                           100 * ps, 100 * ps, 100 * ps, 100 * ps, true, 8, header_.text.data(),
                           &header_.range, true, true, TARN_WARNING, true, true, true, true);
                    break;
            }
        }
        wait_.setStatus(true);
    }

private:
    TarnWaitInfo wait_;
    Routine routine_;
    int calls_;
    Tarn__s1* clk_;
    Tarn__s1* d_;
    Tarn__s1* out_[kMaxCalls] = {};
    Tarn__s2* drv_[kMaxCalls] = {};
    Tarn__s4* glitch_[kMaxCalls] = {};
    Tarn__s4* timing_[kMaxCalls] = {};
    Name name_{"DOA(0)"}, test_{"DIA(0)"}, ref_{"CLKA"}, header_{"/top/mem"};
};

// The clock toggles every ns, the data input every 2 ns from 500 ps on: a setup/hold check
// sees a data change 500 ps after every other clock event, inside no limit.
void run(benchmark::State& state, Routine routine) {
    const int calls = static_cast<int>(state.range(0));
    const long long events = state.range(1);
    Sim::resetAll();
    TarnDesign::initDesign();
    packages();
    auto* top = new Top;
    Tarn__s1* clk = newSignal(top, "clk", L0);
    Tarn__s1* d = newSignal(top, "d", L0);
    new Toggle(top, clk, 1 * ns, 1 * ns);
    new Toggle(top, d, 500 * ps, 2 * ns);
    new Caller(top, routine, calls, clk, d);
    Sim::initialize();
    Sim::runFor(100 * ns);  // queues, pools and the data records reach their steady state
    // Allocations counted from the start of the first iteration to the end of the last,
    // so that the benchmark's own bookkeeping around the loop stays out.
    long long a0 = -1, a1 = 0;
    const long long c0 = callsMade;
    for (auto _ : state) {
        if (a0 < 0) a0 = allocations.load(std::memory_order_relaxed);
        Sim::runFor(events * ns);
        a1 = allocations.load(std::memory_order_relaxed);
    }
    const double made = static_cast<double>(callsMade - c0);
    const double allocs = static_cast<double>(a1 - a0);
    state.counters["calls/iter"] = made / static_cast<double>(state.iterations());
    state.counters["allocs"] = allocs;
    state.counters["allocs/call"] = made > 0 ? allocs / made : 0;
}

void BM_VitalPathDelay01(benchmark::State& state) { run(state, Routine::PathDelay01); }
void BM_VitalWireDelay(benchmark::State& state) { run(state, Routine::WireDelay); }
void BM_VitalSetupHoldCheck(benchmark::State& state) { run(state, Routine::SetupHold); }

BENCHMARK(BM_VitalPathDelay01)->Args({0, 1})->Args({kMaxCalls, 1});
BENCHMARK(BM_VitalWireDelay)->Args({0, 1})->Args({kMaxCalls, 1});
BENCHMARK(BM_VitalSetupHoldCheck)->Args({0, 1})->Args({kMaxCalls, 1});

// Single runs of two lengths for instruction counts.
void onceRuns(benchmark::internal::Benchmark* b) {
    for (int calls : {0, kMaxCalls})
        for (int events : {1000, 3000}) b->Args({calls, events});
    b->Iterations(1);
}
BENCHMARK(BM_VitalPathDelay01)->Name("once/BM_VitalPathDelay01")->Apply(onceRuns);
BENCHMARK(BM_VitalWireDelay)->Name("once/BM_VitalWireDelay")->Apply(onceRuns);
BENCHMARK(BM_VitalSetupHoldCheck)->Name("once/BM_VitalSetupHoldCheck")->Apply(onceRuns);

}  // namespace

BENCHMARK_MAIN();
