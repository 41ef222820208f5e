// BLKMEM_S9_S9 in steady state: port A writes over changing addresses while port B reads
// other words on the same clock, with the timing and clock-to-clock checks running;
// nothing allocates.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "cellib/blkmem_s9_s9_v.h"
#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/tarn_sim.h"
#include "std/textio.h"

namespace {
// Counts calls to the replaced operators new below, from the whole program; frees are not counted.
// The test compares two readings, so allocations made during set-up do not matter.
std::atomic<long> g_allocs{0};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t n) {
    ++g_allocs;
    // malloc(0) may return null, which would look like a failure, so a request for zero bytes asks
    // for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Each form of delete ends in free, because the replaced operators new take their memory from
// malloc.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;
using Mem = Cellib_blkmem_s9_s9_blkmem_s9_s9_v;

namespace {

constexpr long long NS = 1000000;
// The std_ulogic codes of '0' and '1'.
constexpr char k0 = 2, k1 = 3;

// Builds the instance by hand: generics first, then ports, then the architecture, and finally the
// link into the tree.
class Root : public Tarn__s6 {
public:
    Root() : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0) {}
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        mem = static_cast<Mem*>(createCellib_blkmem_s9_s9_blkmem_s9_s9_v("i_evt_size"));
        const char on = 1;
        mem->setGeneric("TIMINGCHECKSON", &on, TarnStandardPkg::Boolean);
        // The constraint must match the text: "READ_FIRST" has ten characters, hence 1 to 10.
        mem->setGeneric("WRITE_MODE_B", "READ_FIRST", MKConstr(1, 10, Tarn::to),
                        TarnStandardPkg::String);
        mem->constructPorts();
        mem->vhdlArchImplement();
        mem->architectureInstantiate(config);
        addChild(mem);
        return config;
    }
    Mem* mem = nullptr;
};

// n-bit value v as std_ulogic codes, most significant first.
std::vector<char> bits(unsigned v, int n) {
    std::vector<char> out;
    for (int i = n - 1; i >= 0; --i) out.push_back((v >> i) & 1 ? k1 : k0);
    return out;
}

TEST(BlkmemS9S9Alloc, ClockedTrafficOnBothPortsAllocatesNothing) {
    TarnDesign::initDesign();
    IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
    StdTextio = new Std_textio("TEXTIO");
    IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
    IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
    CellibVpkg = new Cellib_vpkg("VPKG");
    auto* root = new Root;
    Sim::elaborate(root);
    Mem* m = root->mem;
    // Fills a port of whatever width with one level and freezes it there.
    auto hold = [](Tarn__s1& s, char v) {
        ForceStep st;
        st.bytes.assign(static_cast<std::size_t>(s.length()), v);
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    };
    for (Tarn__s1* s : {&m->ena, &m->enb, &m->wea}) hold(*s, k1);
    for (Tarn__s1* s : {&m->ssra, &m->ssrb, &m->dib, &m->dipb}) hold(*s, k0);
    // Port A writes words 10 to 17 with changing data and parity; port B reads, then
    // (READ_FIRST, deferred) writes zero into, words 100 to 103.
    std::vector<ForceStep> addrA, data, addrB;
    // Step i starts at 10 * i ns and the pattern repeats after 80 ns. The clock rises 5 ns into
    // each step, when the inputs are already stable.
    for (int i = 0; i < 8; ++i) {
        addrA.push_back({bits(10 + i, 11), 10 * NS * i});
        // Only eight bits are kept: step 5 gives 0x21 * 6 = 0xc6, while step 7 gives 0x108 and
        // drives 0x08.
        data.push_back({bits(0x21u * static_cast<unsigned>(i + 1), 8), 10 * NS * i});
        addrB.push_back({bits(100 + i % 4, 11), 10 * NS * i});
    }
    Sim::force(&m->addra, ForceMode::Freeze, addrA, 80 * NS, 0);
    Sim::force(&m->dia, ForceMode::Freeze, data, 80 * NS, 0);
    Sim::force(&m->addrb, ForceMode::Freeze, addrB, 80 * NS, 0);
    Sim::force(&m->dipa, ForceMode::Freeze, {{{k0}, 0}, {{k1}, 10 * NS}}, 20 * NS, 0);
    // Low for four steps and high for four, while addrb passes through 100 to 103 twice: each word
    // is read first and then written.
    Sim::force(&m->web, ForceMode::Freeze, {{{k0}, 0}, {{k1}, 40 * NS}}, 80 * NS, 0);
    for (Tarn__s1* clk : {&m->clka, &m->clkb})
        Sim::force(clk, ForceMode::Freeze, {{{k0}, 0}, {{k1}, 5 * NS}}, 10 * NS, 0);
    // The warm-up is longer than one 80 ns pattern, so each address and both port-B modes have
    // occurred once before counting starts.
    Sim::runFor(100 * NS);
    const long before = g_allocs.load();
    const unsigned long long activations = Sim::activationCount();
    Sim::runFor(1000 * NS);
    // Taken before the EXPECT macros, which may allocate themselves.
    const long allocs = g_allocs.load() - before;
    // Guards against an idle simulation, which would allocate nothing and pass for the wrong
    // reason.
    EXPECT_GT(Sim::activationCount() - activations, 500u);
    EXPECT_EQ(allocs, 0);
    EXPECT_EQ(Sim::errorCount(), 0);
    // The last port-A write (word 15 at 1095 ns) is on DOA: 0x21 * 6 with parity '1'.
    EXPECT_EQ(std::vector<char>(m->doa.value, m->doa.value + 8), bits(0xc6, 8));
    // The edge at 1095 ns falls in step 109; 109 mod 8 = 5 selects word 10 + 5 = 15, and the odd
    // step number means the alternating parity is '1'.
    EXPECT_EQ(m->dopa.value[0], k1);
}

}  // namespace
