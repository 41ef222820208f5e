// Cell model SHFT16CE (architecture SHFT16CE_V).
#include "cellib/shft16ce_v.h"

#include <cstring>

#include "cellib/vpkg.h"
#include "engine/tarn_construct.h"
#include "ieee/std_logic_1164.h"

namespace {

const char* const filename = "cellib_VITAL";

using namespace tarn::logic;

constexpr long long kDelay = 100000;  // 100 ps
constexpr int kLen = 17;              // shift_reg(16 downto 0)
constexpr char kInitDefault[16] = {};  // 16 '0' bits

Tarn::LineNumberTable kLines[] = {{nullptr, nullptr}};

using tarn::build;

template <class P>
void addProcess(const char* label, Cellib_shft16ce_shft16ce_v* region) {
    globalDesign->addProcess(tarn::buildAnonymous<P>(label, region), 255);
}

inline bool clean(char v) { return v == k0 || v == k1; }

}  // namespace

Cellib_shft16ce_shft16ce_v::Cellib_shft16ce_shft16ce_v(const char* instName)
    : Tarn__s6(false, instName, "SHFT16CE", "SHFT16CE_V", kLines, TARN_REGION_ARCH, 0),
      init(),
      q(nullptr), a0(nullptr), a1(nullptr), a2(nullptr), a3(nullptr), ce(nullptr),
      clk(nullptr), d(nullptr),
      initRange(TarnMemPool::getTarnConstraints(1)), initBytes(nullptr),
      catRange(TarnMemPool::getTarnConstraints(1)), catBytes(nullptr),
      shift_reg(nullptr) {
    build(init, "init", kInitDefault, MKConstr(0, 15, Tarn::to),
          static_cast<TarnType*>(TarnStandardPkg::Bit_vector), false);
    addVar(&init);
}

Cellib_shft16ce_shft16ce_v::~Cellib_shft16ce_shft16ce_v() = default;

Tarn__s6* createCellib_shft16ce_shft16ce_v(const char* instName) {
    return tarn::buildAnonymous<Cellib_shft16ce_shft16ce_v>(instName);
}

void Cellib_shft16ce_shft16ce_v::constructPorts() {
    const struct {
        Tarn__s1* sig;
        const char* name;
        int kind;
    } ports[] = {
        {&q, "q", TARN_SIG_OUT},   {&a0, "a0", TARN_SIG_IN}, {&a1, "a1", TARN_SIG_IN},
        {&a2, "a2", TARN_SIG_IN},  {&a3, "a3", TARN_SIG_IN}, {&ce, "ce", TARN_SIG_IN},
        {&clk, "clk", TARN_SIG_IN}, {&d, "d", TARN_SIG_IN},
    };
    for (const auto& p : ports) {
        p.sig->initialize(p.name, TarnStdLogic::Std_ulogic, this, p.kind, nullptr);
        p.sig->setDefaultValue(nullptr);
    }
    setInterfaceConstructed();
}

void Cellib_shft16ce_shft16ce_v::constructObject() {
    // shift_reg : std_logic_vector(16 downto 0) := 'X' & To_StdLogicVector(INIT)
    cellib::initialStateFromInit(this, init, initRange, initBytes, catRange, catBytes, shift_reg,
                                 "shift_reg");
}

void Cellib_shft16ce_shft16ce_v::vhdlArchImplement() {
    constructObject();
    addProcess<Cellib_shft16ce_shft16ce_v_vitalreadbehavior>(":VITALReadBehavior", this);
    addProcess<Cellib_shft16ce_shft16ce_v_vitalwritebehavior>(":VITALWriteBehavior", this);
}

// ---- VITALReadBehavior --------------------------------------------------------------

Cellib_shft16ce_shft16ce_v_vitalreadbehavior::Cellib_shft16ce_shft16ce_v_vitalreadbehavior(
    const char* label, Cellib_shft16ce_shft16ce_v* region)
    : Tarn__s7(filename, label, region), region_(region), drv_q_(nullptr), wait_(),
      valid_addr(), length(), addr(), aggregate_(), result0_(0), result1_(0) {
    build(valid_addr, "valid_addr", static_cast<TarnType*>(TarnStandardPkg::Boolean),
          static_cast<const char*>(TarnSA::charToMem(0)), false);
    build(length, "length", static_cast<TarnType*>(TarnStandardPkg::Integer),
          static_cast<const char*>(nullptr), false);
    build(addr, "addr", static_cast<TarnType*>(&IeeeStd_logic_1164->std_logic_vector),
          MKConstr(3, 0, Tarn::downto), static_cast<const char*>(nullptr), false);
    wait_.initialize(this);
    region_->a0.__f4(&wait_);
    region_->a1.__f4(&wait_);
    region_->a2.__f4(&wait_);
    region_->a3.__f4(&wait_);
    region_->shift_reg.__f4(&wait_);
    drv_q_ = new Tarn__s2(this, &region_->q, nullptr);
    drv_q_->__f5();
    addVariable(&valid_addr);
    addVariable(&length);
    addVariable(&addr);
}

Cellib_shft16ce_shft16ce_v_vitalreadbehavior::~Cellib_shft16ce_shft16ce_v_vitalreadbehavior() =
    default;

void Cellib_shft16ce_shft16ce_v_vitalreadbehavior::execute() {
    Cellib_shft16ce_shft16ce_v* r = region_;
    aggregate_[0] = r->a3.value[0];
    aggregate_[1] = r->a2.value[0];
    aggregate_[2] = r->a1.value[0];
    aggregate_[3] = r->a0.value[0];
    std::memcpy(addr.value, aggregate_, 4);
    // all_bits_01(addr) and, when TRUE, vector_to_natural(addr) of addr(3 downto 0).
    int value = 0;
    result0_ = cellib::bits01Value(addr.value, 4, value) ? 1 : 0;
    valid_addr.value[0] = result0_;
    int len = 16;
    if (valid_addr.value[0]) {
        result1_ = value;
        len = result1_;
    }
    std::memcpy(length.value, &len, sizeof len);
    TarnBaseArrayType::checkRangeOfIndexOp(16, 0, Tarn::downto, len);
    if (len >= 0 && len <= 16) drv_q_->value[0] = r->shift_reg.value[16 - len];
    drv_q_->__f26();
    wait_.setStatus(true);
}

// ---- VITALWriteBehavior -------------------------------------------------------------

Cellib_shft16ce_shft16ce_v_vitalwritebehavior::Cellib_shft16ce_shft16ce_v_vitalwritebehavior(
    const char* label, Cellib_shft16ce_shft16ce_v* region)
    : Tarn__s7(filename, label, region), region_(region), drv_shift_reg_(nullptr), wait1_(),
      wait2_(), first_time(), t0_(0), t1_(0), t2_(0) {
    build(first_time, "first_time", static_cast<TarnType*>(TarnStandardPkg::Boolean),
          static_cast<const char*>(TarnSA::charToMem(1)), false);
    region_->clk.registerAttrib(6);
    wait1_.initialize(this);
    wait2_.initialize(this);
    region_->ce.__f4(&wait1_);
    region_->clk.__f4(&wait1_);
    region_->clk.__f4(&wait2_);
    // Wake-ups that change nothing stay in the kernel. Start-up: the condition fails while
    // CE or CLK is not '0' or '1'. Running: only a CLK of '1' or 'X' can shift or fill with
    // 'X'; every other new CLK level does nothing, whatever CE and CLK'LAST_VALUE are.
    region_->ce.wakeOnlyOn(&wait1_, tarnValueSet(k0, k1));
    region_->clk.wakeOnlyOn(&wait1_, tarnValueSet(k0, k1));
    region_->clk.wakeOnlyOn(&wait2_, tarnValueSet(kX, k1));
    if constexpr (tarn::kShortcuts) {
        wait3_.initialize(this);
        region_->ce.__f4(&wait3_);
        region_->ce.wakeOnlyOn(&wait3_, tarnValueSet(kU, kX, k1, kZ, kW, kL, kH, kDash));
    }
    drv_shift_reg_ = new Tarn__s2(this, &region_->shift_reg, nullptr);
    drv_shift_reg_->__f5();
    drv_shift_reg_->markAsBitDriven();
    addVariable(&first_time);
}

Cellib_shft16ce_shft16ce_v_vitalwritebehavior::~Cellib_shft16ce_shft16ce_v_vitalwritebehavior() =
    default;

void Cellib_shft16ce_shft16ce_v_vitalwritebehavior::allX() {
    std::memset(drv_shift_reg_->value, kX, kLen);
    drv_shift_reg_->__f24(0, kLen, kDelay);
    drv_shift_reg_->__f17(kDelay, kDelay);
}

// Running (first_time FALSE) with CE '0' no row of the write table acts at any CLK event:
// until CE moves the process waits on CE instead of CLK. Resumed there by CE alone, it
// goes on waiting on CLK, as if it had never left; with a CLK event in the same delta it
// is the activation that CLK's event makes.
void Cellib_shft16ce_shft16ce_v_vitalwritebehavior::execute() {
    if constexpr (tarn::kShortcuts) {
        if (ceWait_) {
            ceWait_ = false;
            if (!region_->clk.__f2()) return armRunning();
        }
        if (resumePoint == 2 && region_->ce.value[0] == k0) return armRunning();
    }
    // The rest is out of line, so that the exits above save no register.
    activate();
}

// Running with no row acting: the wait on CLK again, on CE while CE is '0'.
void Cellib_shft16ce_shft16ce_v_vitalwritebehavior::armRunning() {
    if (region_->ce.value[0] == k0) {
        ceWait_ = true;
        wait3_.setStatus(true);
    } else {
        wait2_.setStatus(true);
    }
}

[[gnu::noinline]] void Cellib_shft16ce_shft16ce_v_vitalwritebehavior::activate() {
    Cellib_shft16ce_shft16ce_v* r = region_;
    if (resumePoint == 1) {
        // wait until (CE = '1' or CE = '0') and (CLK'LAST_VALUE = '0' or CLK'LAST_VALUE = '1')
        //            and (CLK = '0' or CLK = '1')
        t0_ = clean(r->ce.value[0]);
        t1_ = t0_ && clean(r->clk.__f3()[0]);
        t2_ = t1_ && clean(r->clk.value[0]);
        if (!t2_) {
            wait1_.setStatus(true);
            return;
        }
        first_time.value[0] = 0;
        if constexpr (tarn::kShortcuts) {
            // first_time stays FALSE: wait1 is never armed again, and its signals leave it
            // out of their wake-ups.
            r->ce.wakeOnlyOn(&wait1_, 0);
            r->clk.wakeOnlyOn(&wait1_, 0);
        }
    } else if (first_time.value[0]) {
        resumePoint = 1;
        wait1_.setStatus(true);
        return;
    }

    const char ceV = r->ce.value[0];
    const char clkV = r->clk.value[0];
    const char lastV = r->clk.__f2() ? r->clk.__f3()[0] : 0;  // 0: no event
    if (lastV == k0) {
        if (clkV == k1) {
            if (ceV == k1) {
                // shift_reg(i) <= shift_reg(i - 1) for i = 15 downto 1, then
                // shift_reg(0) <= D, each inertial after 100 ps: the elements are
                // independent, so they go as one assignment to positions 1 .. 16.
                const char* cur = r->shift_reg.value;
                std::memcpy(drv_shift_reg_->value, cur + 2, 15);
                drv_shift_reg_->value[15] = r->d.value[0];
                drv_shift_reg_->__f24(1, 16, kDelay);
                drv_shift_reg_->__f17(kDelay, kDelay);
            } else if (ceV == kX) {
                allX();
            }
        } else if (clkV == kX) {
            if (ceV != k0) allX();
        }
    } else if (lastV == kX) {
        if (clkV == k1 && ceV != k0) allX();
    }
    resumePoint = 2;
    wait2_.setStatus(true);
}
