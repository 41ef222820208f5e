// Cost of the shell and the waveform writer on a run: 1 ms with a forced 10 ns clock on
// a small idle design, with and without a VCD of every signal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kernel/tarn_sim.h"
#include "tests/entry/fixture_cnt.h"

namespace {

int runScript(const std::vector<std::string>& args) {
    tarn::Sim::resetAll();
    TarnDesign::initDesign();
    Tarn__s6* root = fixture::makeHostTop();
    TarnConfigDecl* config = root->topModuleInstantiate();
    std::vector<std::string> a = args;
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    return globalKernel->runTcl(config, root, "_top", static_cast<int>(a.size()), argv.data());
}

const char* kRun = "force rst 0; force en 0; force d 16#00; force clk 0 0, 1 5ns -repeat 10ns; run 1 ms";

void BM_Run1msClock(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(runScript({"bench", "-do", kRun}));
}
BENCHMARK(BM_Run1msClock)->Unit(benchmark::kMillisecond);

void BM_Run1msClockWithVcd(benchmark::State& state) {
    std::string path = "/tmp/bench_shell_" + std::to_string(getpid()) + ".vcd";
    for (auto _ : state) benchmark::DoNotOptimize(runScript({"bench", "-vcd", path, "-do", kRun}));
    std::remove(path.c_str());
}
BENCHMARK(BM_Run1msClockWithVcd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
