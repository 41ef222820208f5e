// The write queue under continuous traffic: a 10 ns clock, clock enable every other
// edge, back-to-back hit bursts from all four sources, an event byte at every enabled
// edge, sorter read requests and periodic DDR grants. Reports simulated clock cycles per
// second and process activations per clock cycle.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/tarn_sim.h"
#include "tests/support/design_packages.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"
#include "work/my_arch.h"

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;

namespace {

constexpr long long NS = 1000000;
constexpr long long kCycle = 10 * NS;
using test_support::step;
using Root = test_support::UnitRoot<Work_ddr_w_queue_my_arch>;

void hold(Tarn__s1& s, const std::string& v) {
    Sim::force(&s, ForceMode::Freeze, {step(v, 0)}, 0, 0);
}

// A repeating waveform: (value, time) pairs, period.
void wave(Tarn__s1& s, const std::vector<std::pair<std::string, long long>>& steps,
          long long period) {
    std::vector<ForceStep> seq;
    for (const auto& [v, t] : steps) seq.push_back(step(v, t));
    Sim::force(&s, ForceMode::Freeze, seq, period, 0);
}

std::string bits(unsigned long long v, int w) {
    std::string s;
    for (int i = w - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
    return s;
}

Work_ddr_w_queue_my_arch* buildBench() {
    Sim::resetAll();
    TarnDesign::initDesign();
    test_support::buildPackages();
    auto* root = new Root(createWork_ddr_w_queue_my_arch, "ddr_w_queue");
    Sim::elaborate(root);
    Work_ddr_w_queue_my_arch* a = root->top;

    wave(a->clk, {{"0", 0}, {"1", 5 * NS}}, kCycle);
    wave(a->n_strobe, {{"1", 0}, {"0", kCycle}}, 2 * kCycle);
    for (Tarn__s1* s : {&a->circular, &a->skip, &a->mem_test, &a->rfifo_afull, &a->rd_rqst,
                        &a->vme_blt, &a->rd_ram, &a->evt_end, &a->hit_addr, &a->hit_end,
                        &a->w_data, &a->evt_wp, &a->addr, &a->we_byte})
        hold(*s, std::string(s->length(), '0'));
    hold(a->run, "1");
    hold(a->sel_mod, "1");
    hold(a->page_reg, "00000000001");
    hold(a->sb_addr, "0101");
    hold(a->sc_addr, "1010");
    // Reset for one enabled edge, then the thirty edges of the reset cycle.
    hold(a->reset_, "1");
    Sim::runUntil(2 * kCycle);
    hold(a->reset_, "0");
    Sim::runUntil(70 * kCycle);

    // Traffic: every source requests all the time; the hit data and the event bytes
    // change at every enabled cycle; an event word every four enabled edges.
    hold(a->hit_rqst, "1111");
    std::vector<std::pair<std::string, long long>> hits, bytes;
    for (int i = 0; i < 8; ++i) {
        hits.push_back({bits(0x9A5C3E17ull * (i + 1) & 0xFFFFFFFFFull, 36), 2 * kCycle * i});
        bytes.push_back({bits(0x3Bu * (i + 1) & 0xFF, 8), 2 * kCycle * i});
    }
    wave(a->hit_data, hits, 16 * kCycle);
    wave(a->evt_data_in, bytes, 16 * kCycle);
    wave(a->evt_we, {{"1", 0}, {"0", 30 * kCycle}}, 32 * kCycle);
    // Sorter reads now and then; the DDR memory grants one enabled edge in eight.
    wave(a->sb_rqst, {{"1", 0}, {"0", 4 * kCycle}}, 40 * kCycle);
    wave(a->sc_rqst, {{"0", 0}, {"1", 20 * kCycle}, {"0", 24 * kCycle}}, 40 * kCycle);
    wave(a->ddr_gnt, {{"0", 0}, {"1", 11 * NS}, {"0", 21 * NS}}, 16 * kCycle);
    return a;
}

void BM_DesignTraffic(benchmark::State& state) {
    const long long cycles = state.range(0);
    try {
        buildBench();
    } catch (const TarnError& e) {
        state.SkipWithError(e.message.c_str());
        return;
    }
    const unsigned long long a0 = Sim::activationCount();
    long long total = 0;
    for (auto _ : state) {
        Sim::runFor(cycles * kCycle);
        total += cycles;
    }
    const double activations = static_cast<double>(Sim::activationCount() - a0);
    state.counters["cycles_per_s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["activations_per_cycle"] = activations / static_cast<double>(total);
}
BENCHMARK(BM_DesignTraffic)->Arg(100000)->Unit(benchmark::kMillisecond);
// Single runs of two lengths for instruction counts (bench/callgrind.sh).
BENCHMARK(BM_DesignTraffic)
    ->Name("once/BM_DesignTraffic")
    ->Arg(500)
    ->Arg(1500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
