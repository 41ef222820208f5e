// BLKMEM_S36_S36 in steady state: clocked reads and writes on both ports allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "cellib/blkmem_s36_s36_v.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/tarn_sim.h"
#include "std/textio.h"

namespace {
// Bumped by both operator new forms below. The test compares two readings, so allocations made
// during set-up do not count.
std::atomic<long> g_allocs{0};
// Out of line, so that no caller sees the free() of its own new.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t n) {
    ++g_allocs;
    // malloc(0) may return null without having failed, so a size of zero asks for one byte; a null
    // here then means memory has run out.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Each delete form goes to free(), because each new form took its block from malloc().
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;
using Mem = Cellib_blkmem_s36_s36_blkmem_s36_s36_v;

namespace {

constexpr long long NS = 1000000;

class Root : public Tarn__s6 {
public:
    Root() : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0) {}
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        mem = static_cast<Mem*>(createCellib_blkmem_s36_s36_blkmem_s36_s36_v("i_a_buf"));
        // The collision check is chosen before the ports and architecture are built. The range 1
        // to 4 fits the four letters of NONE.
        mem->setGeneric("SIM_COLLISION_CHECK", "NONE", MKConstr(1, 4, Tarn::to),
                        TarnStandardPkg::String);
        mem->constructPorts();
        mem->vhdlArchImplement();
        mem->architectureInstantiate(config);
        addChild(mem);
        return config;
    }
    // Null until topModuleInstantiate() has run, so the test reads it after Sim::elaborate().
    Mem* mem = nullptr;
};

TEST(BlkmemS36Alloc, ClockedTrafficAllocatesNothing) {
    TarnDesign::initDesign();
    IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
    StdTextio = new Std_textio("TEXTIO");
    IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
    IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
    CellibVpkg = new Cellib_vpkg("VPKG");
    auto* root = new Root;
    Sim::elaborate(root);
    Mem* m = root->mem;
    // Freezes a signal at one std_logic code, repeated for each element of the signal.
    auto hold = [](Tarn__s1& s, char v) {
        ForceStep st;
        st.bytes.assign(static_cast<std::size_t>(s.length()), v);
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    };
    // Positions in the std_logic order U, X, 0, 1: code 2 is '0' and code 3 is '1'.
    const char k0 = 2, k1 = 3;
    for (Tarn__s1* s : {&m->ena, &m->enb, &m->wea}) hold(*s, k1);
    for (Tarn__s1* s : {&m->web, &m->ssra, &m->ssrb, &m->addrb, &m->dib, &m->dipa, &m->dipb})
        hold(*s, k0);
    // Both addresses stay at zero, so port B reads the very word that port A writes.
    hold(m->addra, k0);
    // Port A writes a changing word, port B reads it back, on every edge of both clocks.
    Sim::force(&m->dia, ForceMode::Freeze,
               {{std::vector<char>(32, k0), 0}, {std::vector<char>(32, k1), 10 * NS}}, 20 * NS, 0);
    // Clocks rise at 5, 15, 25 ns and so on, while DIA flips at 10, 20, 30 ns. Each rising edge
    // therefore meets a word different from the last one.
    for (Tarn__s1* clk : {&m->clka, &m->clkb})
        Sim::force(clk, ForceMode::Freeze, {{{k0}, 0}, {{k1}, 5 * NS}}, 10 * NS, 0);
    // Ten clock periods of warm-up let buffers reach their working size before the count is read.
    Sim::runFor(100 * NS);
    const long before = g_allocs.load();
    const unsigned long long activations = Sim::activationCount();
    Sim::runFor(1000 * NS);
    const long allocs = g_allocs.load() - before;
    // Guards against an empty pass: zero allocations prove nothing unless the model really ran
    // during the measured 1000 ns.
    EXPECT_GT(Sim::activationCount() - activations, 500u);
    EXPECT_EQ(allocs, 0);
}

}  // namespace
