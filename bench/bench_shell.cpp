// Cost of the shell and the waveform writer on a run: 1 ms with a forced 10 ns clock on
// a small idle design, with and without a VCD of every signal; force and run per command.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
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

// Per command from a testbench proc on the small design: a force of a vector port from a
// list of values, and a run of one clock cycle; items are the commands (start-up of the
// shell included, about 1 % at these counts).
void BM_ForceInProc(benchmark::State& state) {
    const std::string n = std::to_string(state.range(0));
    const std::string body =
        "proc tb {n} {\n"
        "    set vals {}\n"
        "    for {set i 0} {$i < 16} {incr i} { lappend vals [format %08b [expr {$i * 17}]] }\n"
        "    for {set k 0} {$k < $n / 16} {incr k} { foreach v $vals { force d $v } }\n"
        "}\n"
        "tb " + n;
    for (auto _ : state) benchmark::DoNotOptimize(runScript({"bench", "-do", body}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ForceInProc)->Arg(32000)->Unit(benchmark::kMillisecond);

void BM_Run10nsInProc(benchmark::State& state) {
    const std::string body =
        "force rst 0; force en 0; force d 16#00; force clk 0 0, 1 5ns -repeat 10ns\n"
        "proc tb {n} { for {set k 0} {$k < $n} {incr k} { run 10 ns } }\n"
        "tb " + std::to_string(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(runScript({"bench", "-do", body}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Run10nsInProc)->Arg(20000)->Unit(benchmark::kMillisecond);

// The real program on the real design, idle (every input 0, n_strobe 1), as a separate
// process; the counter is the time of the run command alone.
std::string programPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string self(buf, static_cast<size_t>(n));
    return self.substr(0, self.rfind('/')) + "/../entry/ddr_w_queue";
}

void BM_DesignRun1msClock(benchmark::State& state) {  // arg: 1 with a VCD of every signal
    std::string exe = programPath();
    if (exe.empty() || access(exe.c_str(), X_OK) != 0) {
        state.SkipWithError("ddr_w_queue is not built");
        return;
    }
    std::string base = "/tmp/bench_shell_design_" + std::to_string(getpid());
    std::ofstream(base + ".tcl")
        << "set ports [lrange [find signals /ddr_w_queue/*] 0 45]\n"
           "foreach i {2 3 4 5 6 7 8 9 10 11 13 14 15 20 23 24 27 28 35 36 37 38 39 40 41 42 44 45} {\n"
           "    set s [lindex $ports [expr {$i - 1}]]\n"
           "    force $s [string repeat 0 [string length [examine $s]]]\n"
           "}\n"
           "force n_strobe 1\n"
           "force clk 0 0, 1 5ns -repeat 10ns\n"
           "set t0 [clock microseconds]\n"
           "run 1 ms\n"
           "puts \"run_us [expr {[clock microseconds] - $t0}]\"\n";
    std::string cmd = exe + (state.range(0) ? " -vcd " + base + ".vcd " : " ") + base + ".tcl";
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        std::FILE* p = popen(cmd.c_str(), "r");
        if (!p) {
            state.SkipWithError("cannot start ddr_w_queue");
            break;
        }
        char line[256];
        while (std::fgets(line, sizeof line, p)) {
            double us;
            if (std::sscanf(line, "run_us %lf", &us) == 1) {
                total += us;
                ++runs;
            }
        }
        if (pclose(p) != 0) {
            state.SkipWithError("ddr_w_queue failed");
            break;
        }
    }
    if (runs) state.counters["run_ms"] = total / runs / 1000.0;
    std::remove((base + ".tcl").c_str());
    std::remove((base + ".vcd").c_str());
}
BENCHMARK(BM_DesignRun1msClock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
