// SHFT16CE and DPDM16X1 in steady state: clocked shifts, writes and address changes
// allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "cellib/dpdm16x1_v.h"
#include "cellib/shft16ce_v.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/tarn_sim.h"
#include "std/textio.h"

namespace {
// Runs for the whole process and is never reset, so a measurement is the difference between two
// readings.
std::atomic<long> g_allocs{0};
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t n) {
    ++g_allocs;
    // malloc(0) may return null, which would look like exhaustion here and throw, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so each form of delete has to end in
// free. Frees are not counted.
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

using tarn::ForceMode;
using tarn::Sim;
using Shift = Cellib_shft16ce_shft16ce_v;
using Dist = Cellib_dpdm16x1_dpdm16x1_v;

constexpr long long NS = 1000000;
// Positions in the std_logic enumeration 'U', 'X', '0', '1'.
constexpr char k0 = 2, k1 = 3;

class Root : public Tarn__s6 {
public:
    Root() : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0) {}
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        shift = static_cast<Shift*>(createCellib_shft16ce_shft16ce_v("shfte"));
        dist = static_cast<Dist*>(createCellib_dpdm16x1_dpdm16x1_v("i_evt_end"));
        for (Tarn__s6* cell : {static_cast<Tarn__s6*>(shift), static_cast<Tarn__s6*>(dist)}) {
            cell->constructPorts();
            cell->vhdlArchImplement();
            cell->architectureInstantiate(config);
            addChild(cell);
        }
        return config;
    }
    Shift* shift = nullptr;
    Dist* dist = nullptr;
};

// A square wave on s: '0' from 0, '1' from half, repeating with period.
void wave(Tarn__s1* s, long long half) {
    // With half = 5 * NS the signal is '0' for 5 NS, '1' for 5 NS, and the pattern restarts every
    // 10 NS.
    Sim::force(s, ForceMode::Freeze, {{{k0}, 0}, {{k1}, half}}, 2 * half, 0);
}

TEST(CellModelsAlloc, ClockedTrafficAllocatesNothing) {
    TarnDesign::initDesign();
    IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
    StdTextio = new Std_textio("TEXTIO");
    IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
    IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
    CellibVpkg = new Cellib_vpkg("VPKG");
    auto* root = new Root;
    Sim::elaborate(root);
    Shift* s = root->shift;
    Dist* d = root->dist;
    Sim::force(&s->ce, ForceMode::Freeze, {{{k1}, 0}}, 0, 0);
    Sim::force(&d->we, ForceMode::Freeze, {{{k1}, 0}}, 0, 0);
    for (Tarn__s1* c : {&s->clk, &d->wclk}) wave(c, 5 * NS);
    // Rising clock edges fall at 5, 15, 25 NS and so on. D is '0' at 5 and '1' at 25, so both
    // levels get clocked in.
    for (Tarn__s1* x : {&s->d, &d->d}) wave(x, 15 * NS);
    // addresses count through all sixteen words
    Tarn__s1* addr[] = {&s->a0, &s->a1, &s->a2, &s->a3};
    Tarn__s1* waddr[] = {&d->a0, &d->a1, &d->a2, &d->a3};
    Tarn__s1* raddr[] = {&d->dpra0, &d->dpra1, &d->dpra2, &d->dpra3};
    for (int b = 0; b < 4; ++b) {
        // Bit b toggles every 10 NS << b, so these addresses step every 10 NS and wrap after 160.
        // The read address steps every 20 NS and wraps after 320.
        wave(addr[b], (10 * NS) << b);
        wave(waddr[b], (10 * NS) << b);
        wave(raddr[b], (20 * NS) << b);
    }
    // Warm-up: 400 NS covers a full pass of the slowest address, 320 NS, so storage that grows on
    // first use is in place before counting starts.
    Sim::runFor(400 * NS);
    const long before = g_allocs.load();
    const unsigned long long activations = Sim::activationCount();
    Sim::runFor(4000 * NS);
    // Taken before the EXPECT lines, so nothing the test framework allocates can enter the count.
    const long allocs = g_allocs.load() - before;
    // An idle simulation would allocate nothing either; this shows that processes really ran
    // during the measured stretch.
    EXPECT_GT(Sim::activationCount() - activations, 1000u);
    EXPECT_EQ(allocs, 0);
}

}  // namespace
