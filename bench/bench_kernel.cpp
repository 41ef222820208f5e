// Kernel throughput: delta events along a chain, timed events along a chain, and a
// vector written element by element. Heap allocations are counted through the global
// allocation operators of this program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "bench/alloc_count.h"
#include "kernel/tarn_sim.h"

using bench::allocations;

namespace {

using tarn::Sim;

constexpr long long ps = 1000;
constexpr long long ns = 1000 * ps;
constexpr char L0 = 2, L1 = 3;

TarnEnumType* logic() {
    static TarnEnumType* t = new TarnEnumType("logic", "", "'U' 'X' '0' '1' 'Z' 'W' 'L' 'H' '-'");
    return t;
}

class Top : public Tarn__s6 {
public:
    Top() : Tarn__s6(false, "top", "top", "rtl", nullptr, TARN_REGION_ARCH, 0) {}
};

// dst <= src after delay (0: next delta); with dst == src a toggle: dst <= not dst.
class Copy : public Tarn__s7 {
public:
    Copy(Tarn__s6* parent, Tarn__s1* src, Tarn__s1* dst, long long delay)
        : Tarn__s7("bench.vhd", ":copy", parent), src_(src), delay_(delay), toggle_(src == dst) {
        wait_.initialize(this);
        src->__f4(&wait_);
        src->registerAttrib(2);
        drv_ = new Tarn__s2(this, dst, nullptr);
        drv_->__f5();
        globalDesign->addProcess(this, 255);
    }
    void execute() override {
        char v = src_->value[0];
        drv_->value[0] = toggle_ ? (v == L1 ? L0 : L1) : v;
        if (delay_)
            drv_->__f24(0, 1, delay_);
        else
            drv_->__f25();
        wait_.setStatus(true);
    }

private:
    TarnWaitInfo wait_;
    Tarn__s1* src_;
    Tarn__s2* drv_;
    long long delay_;
    bool toggle_;
};

// On each clock event writes the 36 elements of v one by one with the inverted value.
class Writer : public Tarn__s7 {
public:
    Writer(Tarn__s6* parent, Tarn__s1* clk, Tarn__s1* v)
        : Tarn__s7("bench.vhd", ":writer", parent), clk_(clk), v_(v) {
        wait_.initialize(this);
        clk->__f4(&wait_);
        drv_ = new Tarn__s2(this, v, nullptr);
        for (int k = 0; k < v->length(); ++k) drv_->__f5(k, k);
        drv_->markAsBitDriven();
        globalDesign->addProcess(this, 255);
    }
    void execute() override {
        for (int k = 0; k < v_->length(); ++k) {
            drv_->value[0] = v_->value[k] == L1 ? L0 : L1;
            drv_->__f24(k, 1, 0);
        }
        wait_.setStatus(true);
    }

private:
    TarnWaitInfo wait_;
    Tarn__s1* clk_;
    Tarn__s1* v_;
    Tarn__s2* drv_;
};

Tarn__s1* newSignal(Tarn__s6* owner, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "s%d", i);
    char init = L0;
    return new Tarn__s1(name, logic(), owner, TARN_SIG_SIGNAL, &init);
}

// Source toggling every period; a chain of n signals each copied with delay.
void buildChain(int n, long long period, long long delay) {
    Sim::resetAll();
    auto* top = new Top;
    std::vector<Tarn__s1*> s;
    for (int i = 0; i <= n; ++i) s.push_back(newSignal(top, i));
    new Copy(top, s[0], s[0], period);
    for (int i = 0; i < n; ++i) new Copy(top, s[i], s[i + 1], delay);
}

void report(benchmark::State& state, double events, long long allocs) {
    state.counters["events/s"] = benchmark::Counter(events, benchmark::Counter::kIsRate);
    state.counters["allocs/event"] = events > 0 ? static_cast<double>(allocs) / events : 0;
}

// A model built and initialised: one step of its run and the events of that step.
struct Model {
    void (*step)();
    double events;
};

// Source toggling every ns; per ns the source event and n chain events, each in its own delta.
Model deltaChain(int n) {
    buildChain(n, 1 * ns, 0);
    Sim::initialize();
    return {[] { Sim::runFor(1 * ns); }, n + 1.0};
}

// Per 100 ps the source and all 1000 signals of the chain change.
Model timedChain() {
    const int n = 1000;
    buildChain(n, 100 * ps, 100 * ps);
    Sim::initialize();
    Sim::runFor(n * 100 * ps);  // fill the chain: afterwards every step moves every signal
    return {[] { Sim::runFor(100 * ps); }, n + 1.0};
}

// Per ns the clock and all 36 elements of the vector.
Model vectorElements() {
    Sim::resetAll();
    auto* top = new Top;
    Tarn__s1* clk = newSignal(top, 0);
    auto* v = new Tarn__s1("v", new TarnArrayType("lv", "", logic(), TarnStandardPkg::Natural),
                           MKConstr(35, 0, -1), top, TARN_SIG_SIGNAL, nullptr, true);
    new Copy(top, clk, clk, 1 * ns);
    new Writer(top, clk, v);
    Sim::initialize();
    return {[] { Sim::runFor(1 * ns); }, 37};
}

// Run a few steps first so every queue and pool has reached its steady size. Plain runs
// take one step per iteration; the once/ runs (one iteration) take range(0) steps.
void measure(benchmark::State& state, Model m, bool once) {
    for (int i = 0; i < 50; ++i) m.step();
    const long long steps = once ? state.range(0) : 1;
    long long a0 = allocations.load();
    double events = 0;
    for (auto _ : state) {
        for (long long k = 0; k < steps; ++k) m.step();
        events += m.events * static_cast<double>(steps);
    }
    report(state, events, allocations.load() - a0);
}

void BM_DeltaChain(benchmark::State& state) {
    measure(state, deltaChain(static_cast<int>(state.range(0))), false);
}
BENCHMARK(BM_DeltaChain)->Arg(1000)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_TimedChain(benchmark::State& state) { measure(state, timedChain(), false); }
BENCHMARK(BM_TimedChain)->Unit(benchmark::kMicrosecond);

void BM_VectorElements(benchmark::State& state) { measure(state, vectorElements(), false); }
BENCHMARK(BM_VectorElements)->Unit(benchmark::kMicrosecond);

// Single runs of two lengths for instruction counts (bench/callgrind.sh): the argument is
// the number of steps; the difference of two lengths leaves the steps alone.
void onceDelta(benchmark::State& state) { measure(state, deltaChain(1000), true); }
void onceTimed(benchmark::State& state) { measure(state, timedChain(), true); }
void onceVector(benchmark::State& state) { measure(state, vectorElements(), true); }
BENCHMARK(onceDelta)->Name("once/BM_DeltaChain")->Arg(200)->Arg(600)->Iterations(1);
BENCHMARK(onceTimed)->Name("once/BM_TimedChain")->Arg(200)->Arg(600)->Iterations(1);
BENCHMARK(onceVector)->Name("once/BM_VectorElements")->Arg(1000)->Arg(5000)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
