// Cell model DPDM16X1 (architecture DPDM16X1_V).
#include "cellib/dpdm16x1_v.h"

#include <cstring>

#include "cellib/vpkg.h"
#include "engine/tarn_construct.h"
#include "ieee/std_logic_1164.h"

namespace {

// Simulates a 16x1 memory with one write port and two read ports as two processes that meet only
// in the signal mem. The region's constructor builds the generic, constructPorts sets up the
// ports, and vhdlArchImplement creates mem before the processes that attach to it. A rising WCLK
// with WE at '1' schedules D into one element of mem 100 ps later. The change of mem then wakes
// the read process, which drives both outputs again, as it also does on a change of either
// address.
const char* const filename = "cellib_VITAL";

using namespace tarn::logic;

// Delays are counted in femtoseconds: 100 ps x 1000 = 100000.
constexpr long long kDelay = 100000;  // 100 ps
constexpr char kInitDefault[16] = {};  // 16 '0' bits

Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

using tarn::build;

template <class P>
void addProcess(const char* label, Cellib_dpdm16x1_dpdm16x1_v* region) {
    globalDesign->addProcess(tarn::buildAnonymous<P>(label, region), 255);
}

// (b3, b2, b1, b0) into the process's own four bytes p.
inline char* aggregate4(char* p, const Tarn__s1& b3, const Tarn__s1& b2, const Tarn__s1& b1,
                        const Tarn__s1& b0) {
    // Only the first value byte of each signal is taken. The highest address bit goes to offset 0,
    // the order of a (3 downto 0) vector, so callers must pass bit 3 first.
    p[0] = b3.value[0];
    p[1] = b2.value[0];
    p[2] = b1.value[0];
    p[3] = b0.value[0];
    return p;
}

// Copying the bytes reads the integer without relying on the alignment or declared type of the
// value buffer; setInt is the matching write.
inline int getInt(const Tarn__s4& v) {
    int i;
    std::memcpy(&i, v.value, sizeof i);
    return i;
}

inline void setInt(Tarn__s4& v, int i) { std::memcpy(v.value, &i, sizeof i); }

}  // namespace

// After construction only init holds a value. The ports and mem are still unnamed and untyped
// until constructPorts and constructObject initialize them.
Cellib_dpdm16x1_dpdm16x1_v::Cellib_dpdm16x1_dpdm16x1_v(const char* instName)
    : Tarn__s6(false, instName, "DPDM16X1", "DPDM16X1_V", kLines, TARN_REGION_ARCH, 0),
      init(),
      dpo(nullptr), spo(nullptr), a0(nullptr), a1(nullptr), a2(nullptr), a3(nullptr),
      d(nullptr), dpra0(nullptr), dpra1(nullptr), dpra2(nullptr), dpra3(nullptr),
      wclk(nullptr), we(nullptr),
      initRange(TarnMemPool::getTarnConstraints(1)), initBytes(nullptr),
      catRange(TarnMemPool::getTarnConstraints(1)), catBytes(nullptr),
      mem(nullptr) {
    // The default has the 16 elements that cellib::initialStateFromInit insists on; an actual of
    // another length is rejected there, not here.
    build(init, "init", kInitDefault, MKConstr(0, 15, Tarn::to),
          static_cast<TarnType*>(TarnStandardPkg::Bit_vector), false);
    addVar(&init);
}

Cellib_dpdm16x1_dpdm16x1_v::~Cellib_dpdm16x1_dpdm16x1_v() = default;

Tarn__s6* createCellib_dpdm16x1_dpdm16x1_v(const char* instName) {
    return tarn::buildAnonymous<Cellib_dpdm16x1_dpdm16x1_v>(instName);
}

void Cellib_dpdm16x1_dpdm16x1_v::constructPorts() {
    // The table holds addresses of the members, so the loop below initializes the region's own
    // signals and not copies.
    const struct {
        Tarn__s1* sig;
        const char* name;
        int kind;
    } ports[] = {
        {&dpo, "dpo", TARN_SIG_OUT},    {&spo, "spo", TARN_SIG_OUT},    {&a0, "a0", TARN_SIG_IN},
        {&a1, "a1", TARN_SIG_IN},       {&a2, "a2", TARN_SIG_IN},       {&a3, "a3", TARN_SIG_IN},
        {&d, "d", TARN_SIG_IN},         {&dpra0, "dpra0", TARN_SIG_IN}, {&dpra1, "dpra1", TARN_SIG_IN},
        {&dpra2, "dpra2", TARN_SIG_IN}, {&dpra3, "dpra3", TARN_SIG_IN}, {&wclk, "wclk", TARN_SIG_IN},
        {&we, "we", TARN_SIG_IN},
    };
    for (const auto& p : ports) {
        p.sig->initialize(p.name, TarnStdLogic::Std_ulogic, this, p.kind, nullptr);
        p.sig->setDefaultValue(nullptr);
    }
    setInterfaceConstructed();
}

// INIT runs 0 to 15 but mem runs downto, and elements keep their left-to-right order: INIT(0)
// becomes word 15 and INIT(15) word 0, with the 'X' to the left of them as element 16.
void Cellib_dpdm16x1_dpdm16x1_v::constructObject() {
    // mem : std_logic_vector(16 downto 0) := 'X' & To_StdLogicVector(INIT)
    cellib::initialStateFromInit(this, init, initRange, initBytes, catRange, catBytes, mem,
                                 "mem");
}

void Cellib_dpdm16x1_dpdm16x1_v::vhdlArchImplement() {
    // mem has to be initialized first, because the constructors of both processes attach waits and
    // drivers to it.
    constructObject();
    addProcess<Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior>(":VITALReadBehavior", this);
    addProcess<Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior>(":VITALWriteBehavior", this);
}

// ---- VITALReadBehavior --------------------------------------------------------------

Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior::Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior(
    const char* label, Cellib_dpdm16x1_dpdm16x1_v* region)
    : Tarn__s7(filename, label, region), region_(region), drv_spo_(nullptr), drv_dpo_(nullptr),
      wait_(), index_sp(), index_dp(), aggregate_(), result_(0) {
    // Both indexes start at 16, the element that holds 'X' initially, and not at a real word.
    build(index_sp, "index_sp", static_cast<TarnType*>(TarnStandardPkg::Integer),
          static_cast<const char*>(TarnSA::intToMem(16)), false);
    build(index_dp, "index_dp", static_cast<TarnType*>(TarnStandardPkg::Integer),
          static_cast<const char*>(TarnSA::intToMem(16)), false);
    wait_.initialize(this);
    Cellib_dpdm16x1_dpdm16x1_v* r = region_;
    // D, WE and WCLK are left out on purpose: a write reaches the outputs through the change of
    // mem. Both ports share one wait, so a change of either address recomputes SPO and DPO
    // together.
    for (Tarn__s1* s : {&r->a0, &r->a1, &r->a2, &r->a3, &r->dpra3, &r->dpra2, &r->dpra1,
                        &r->dpra0, &r->mem})
        s->__f4(&wait_);
    drv_spo_ = new Tarn__s2(this, &r->spo, nullptr);
    drv_dpo_ = new Tarn__s2(this, &r->dpo, nullptr);
    drv_spo_->__f5();
    drv_dpo_->__f5();
    addVariable(&index_sp);
    addVariable(&index_dp);
}

Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior::~Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior() =
    default;

void Cellib_dpdm16x1_dpdm16x1_v_vitalreadbehavior::execute() {
    Cellib_dpdm16x1_dpdm16x1_v* r = region_;
    aggregate4(aggregate_, r->a3, r->a2, r->a1, r->a0);
    result_ = CellibVpkg->G1KV(aggregate_);
    // The first index must be saved here, since aggregate_ and result_ are reused for the second
    // address just below.
    setInt(index_sp, result_);
    aggregate4(aggregate_, r->dpra3, r->dpra2, r->dpra1, r->dpra0);
    result_ = CellibVpkg->G1KV(aggregate_);
    setInt(index_dp, result_);

    const int sp = getInt(index_sp);
    TarnBaseArrayType::checkRangeOfIndexOp(16, 0, Tarn::downto, sp);
    // mem is stored leftmost element first, so element i lies at offset 16 - i: index 5 reads
    // offset 11 and index 16 reads offset 0. The bounds test keeps the read within the 17 bytes
    // even if the check above returns for a bad index; the driver then keeps its previous value.
    if (sp >= 0 && sp <= 16) drv_spo_->value[0] = r->mem.value[16 - sp];
    drv_spo_->__f26();
    const int dp = getInt(index_dp);
    TarnBaseArrayType::checkRangeOfIndexOp(16, 0, Tarn::downto, dp);
    if (dp >= 0 && dp <= 16) drv_dpo_->value[0] = r->mem.value[16 - dp];
    drv_dpo_->__f26();
    // The wait is armed again at the end of each run, so that the next address or mem change
    // resumes the process.
    wait_.setStatus(true);
}

// ---- VITALWriteBehavior -------------------------------------------------------------

Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior::Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior(
    const char* label, Cellib_dpdm16x1_dpdm16x1_v* region)
    : Tarn__s7(filename, label, region), region_(region), drv_mem_(nullptr), wait_(),
      index_sp(), index_dp(), aggregate_(), result_(0), t0_(0), t1_(0), t2_(0) {
    build(index_sp, "index_sp", static_cast<TarnType*>(TarnStandardPkg::Integer),
          static_cast<const char*>(TarnSA::intToMem(16)), false);
    build(index_dp, "index_dp", static_cast<TarnType*>(TarnStandardPkg::Integer),
          static_cast<const char*>(TarnSA::intToMem(16)), false);
    region_->wclk.registerAttrib(6);
    wait_.initialize(this);
    // WCLK is the only signal waited on. WE, D and the address are sampled when the process runs,
    // so changing them alone writes nothing.
    region_->wclk.__f4(&wait_);
    // Only a new WCLK of '1' can write; on any other level the activation only recomputes
    // index_sp, which is read nowhere before the next activation sets it again.
    region_->wclk.wakeOnlyOn(&wait_, tarnValueSet(k1));
    drv_mem_ = new Tarn__s2(this, &region_->mem, nullptr);
    drv_mem_->__f5();
    drv_mem_->markAsBitDriven();
    addVariable(&index_sp);
    addVariable(&index_dp);
}

Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior::~Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior() =
    default;

// The early exit changes no result: with kShortcuts off, activate finds t0_ false for the same WE
// and also ends without a write.
void Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior::execute() {
    if (tarn::kShortcuts && region_->we.value[0] != k1) {
        // The write condition fails at once; index_sp, which is set again before every
        // use, is left as it is. The rest is out of line, so that this exit saves no
        // register.
        wait_.setStatus(true);
        return;
    }
    activate();
}

[[gnu::noinline]] void Cellib_dpdm16x1_dpdm16x1_v_vitalwritebehavior::activate() {
    Cellib_dpdm16x1_dpdm16x1_v* r = region_;
    aggregate4(aggregate_, r->a3, r->a2, r->a1, r->a0);
    result_ = CellibVpkg->G1KV(aggregate_);
    setInt(index_sp, result_);
    // WE = '1' and WCLK'EVENT and WCLK'LAST_VALUE = '0' and WCLK = '1'
    t0_ = r->we.value[0] == k1;
    // The terms are evaluated left to right and stop at the first false one, so WCLK is queried
    // only while WE is '1'. The old level must be exactly '0': a change from 'X' to '1' stores
    // nothing.
    t1_ = t0_ && r->wclk.__f2();
    t2_ = t1_ && r->wclk.__f3()[0] == k0 && r->wclk.value[0] == k1;
    if (t2_) {
        const int sp = getInt(index_sp);
        TarnBaseArrayType::checkRangeOfIndexOp(16, 0, Tarn::downto, sp);
        if (sp >= 0 && sp <= 16) {
            drv_mem_->value[0] = r->d.value[0];
            // One element is assigned, at the same mirrored offset the read process uses: index 3
            // goes to offset 13. Index 16 goes to offset 0 and leaves words 0 to 15 untouched.
            drv_mem_->__f24(16 - sp, 1, kDelay);
            drv_mem_->__f17(kDelay, kDelay);
        }
    }
    // Reached with or without a write; without it the process would not wait for another clock
    // edge.
    wait_.setStatus(true);
}
