// work.shft_fifo(Behavioral).
#include "work/behavioral.h"

#include <cstring>
#include <new>

#include "cellib/shft16ce_v.h"
#include "engine/tarn_construct.h"
#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_unsigned.h"
#include "work/clock.h"
#include "work/line_hook.h"
#include "work/plain_ops.h"

namespace {

using namespace tarn::logic;

// Lengths of the vectors declared with a fixed range: signal a and port rp (3 downto 0).
namespace len {
// rp is copied from a byte for byte, so the two lengths must stay equal.
constexpr int a = 4, rp = 4;
}

// The counter value that means empty. a holds the number of stored words minus one: reset gives
// "1111", the first write wraps to "0000" and the second gives "0001". "1110" therefore stands for
// 15 words, the highest count that differs from empty.
const char kOnes4[len::a] = {k1, k1, k1, k1};  // "1111"

// Lines of the unit's statements: the two concurrent assignments, then the clocked process.
const int kLines[] = {14, 50, 51, 66, 67, 68, 70, 71, 73, 76, 77, 79, 80, 82, 84};
// The entry with two null pointers ends the table.
Tarn::LineNumberTable kLineTable[] = {{"shft_fifo", kLines}, {nullptr, nullptr}};

inline void line(int l) { wq::reportLine(l, Work_shft_fifo_behavioral::filename); }

TarnEnumType* stdLogic() { return &IeeeStd_logic_1164->std_logic; }
TarnArrayType* stdLogicVector() { return &IeeeStd_logic_1164->std_logic_vector; }

}  // namespace

const char* const Work_shft_fifo_behavioral::filename = "shft_fifo";
const char* const Work_shft_fifo_behavioral::entFileName = "shft_fifo";

// Sets up just the generic n, with 32 as its default. The signals are still placeholders, because
// their ranges depend on n and the instantiating code can replace its value before
// constructPorts() runs.
Work_shft_fifo_behavioral::Work_shft_fifo_behavioral(const char* instName)
    : Tarn__s6(false, instName, "shft_fifo", "Behavioral", kLineTable, TARN_REGION_ARCH, 40),
      n(),
      rst(nullptr), din(nullptr), we(nullptr), clk(nullptr), re(nullptr), dav(nullptr),
      dout(nullptr), rp(nullptr),
      q(nullptr), a(nullptr), empty(nullptr), dav_i(nullptr) {
    scratch = TarnMemPool::getTarnConstraints(1);
    // Placement new builds the real generic in the storage of the member n, which the initializer
    // list left empty.
    new (&n) Tarn__s4("n", TarnSA::intToMem(32), TarnStandardPkg::Integer, false);
    addVar(&n);
}

Work_shft_fifo_behavioral::~Work_shft_fifo_behavioral() = default;

Tarn__s6* createWork_shft_fifo_behavioral(const char* instName) {
    return tarn::buildAnonymous<Work_shft_fifo_behavioral>(instName);
}

// Must run after the generic map, since it reads n to size din and dout: n = 8 gives 7 downto 0. A
// later change of n would not resize them.
void Work_shft_fifo_behavioral::constructPorts() {
    int width;
    std::memcpy(&width, n.value, sizeof width);
    struct Port {
        Tarn__s1* sig;
        const char* name;
        int kind;
        bool vector;
        int left;
    };
    // left counts for the vector ports alone; the scalar rows carry a 0 that is not read.
    const Port ports[] = {
        {&rst, "rst", TARN_SIG_IN, false, 0},        {&din, "din", TARN_SIG_IN, true, width - 1},
        {&we, "we", TARN_SIG_IN, false, 0},          {&clk, "clk", TARN_SIG_IN, false, 0},
        {&re, "re", TARN_SIG_IN, false, 0},          {&dav, "dav", TARN_SIG_OUT, false, 0},
        {&dout, "dout", TARN_SIG_OUT, true, width - 1},
        {&rp, "rp", TARN_SIG_OUT, true, len::rp - 1},
    };
    for (const Port& p : ports) {
        if (p.vector)
            p.sig->initialize(p.name, stdLogicVector(), MKConstr(p.left, 0, Tarn::downto), this,
                              p.kind, nullptr, true);
        else
            p.sig->initialize(p.name, stdLogic(), this, p.kind, nullptr);
        p.sig->setDefaultValue(nullptr);
    }
    setInterfaceConstructed();
}

// Creates the internal signals. q gets the same range as din, which lets one generate index select
// the matching bit of both.
void Work_shft_fifo_behavioral::constructObject() {
    int width;
    std::memcpy(&width, n.value, sizeof width);
    q.initialize("q", stdLogicVector(), MKConstr(width - 1, 0, Tarn::downto), this,
                 TARN_SIG_SIGNAL, nullptr, true);
    q.setDefaultValue(nullptr);
    a.initialize("a", stdLogicVector(), MKConstr(len::a - 1, 0, Tarn::downto), this,
                 TARN_SIG_SIGNAL, nullptr, true);
    a.setDefaultValue(nullptr);
    empty.initialize("empty", stdLogic(), this, TARN_SIG_SIGNAL, nullptr);
    empty.setDefaultValue(nullptr);
    dav_i.initialize("dav_i", stdLogic(), this, TARN_SIG_SIGNAL, nullptr);
    dav_i.setDefaultValue(nullptr);
}

// The signals have to be initialized first, because the assignments and processes below attach to
// a, empty and dav_i, and architectureInstantiate() later reads the ranges of q and a.
void Work_shft_fifo_behavioral::vhdlArchImplement() {
    constructObject();
    globalDesign->addProcess(
        TarnConcSigAssign::createConcSigAssign(":50", this, 50, filename,
                                               Work_shft_fifo_behavioral_P24Execute, &rp, 'w', &a,
                                               'e'),
        255);
    globalDesign->addProcess(
        TarnConcSigAssign::createConcSigAssign(":51", this, 51, filename,
                                               Work_shft_fifo_behavioral_P26Execute, &dav, 'w',
                                               &dav_i, 'e'),
        255);
    // generate g1 holds only the shift-register instances: no processes to create here.
    globalDesign->addProcess(tarn::buildAnonymous<Work_shft_fifo_behavioral_P66>(":63", this), 255);
    globalDesign->addProcess(tarn::buildAnonymous<Work_shft_fifo_behavioral_P141>(":64", this), 255);
}

void Work_shft_fifo_behavioral::architectureInstantiate(TarnConfigDecl* config) {
    // g1: for i in q'range generate shfte: SHFT16CE ...
    const TarnConstraints& qr = *q.range();
    const TarnConstraints& dr = *din.range();
    const TarnConstraints& ar = *a.range();
    // Walks q from its left index in either direction: for 7 downto 0, dir is negative and i runs
    // 7, 6, ... 0, one shift register per bit.
    for (int i = qr.left; qr.dir > 0 ? i <= qr.right : i >= qr.right; i += qr.dir) {
        // The label and index become part of the instance path, as in /shft_fifo/g1(6)/shfte.
        // exitBlock() below stands outside the test of child, so the block is closed even when
        // nothing was instantiated.
        config->enterBlock("g1", i);
        Tarn__s6* child = config->instantiate(this, "shfte", "SHFT16CE", IF1, 0);
        if (child) {
            // The steps for a child have a fixed order: generics, ports, connections, its own
            // processes, then its sub-instances. The null pair leaves INIT unmapped, so GM1
            // supplies the default.
            config->setGeneric(this, child, GM1, 1, (const char*)nullptr,
                               (TarnConstraints*)nullptr);
            child->constructPorts();
            // The index is checked against both ranges before pos(i) turns it into an element
            // position for the aliases.
            TarnBaseArrayType::checkRangeOfIndexOp(qr.left, qr.right, qr.dir, i);
            TarnBaseArrayType::checkRangeOfIndexOp(dr.left, dr.right, dr.dir, i);
            Tarn__s1 q_i(&q, nullptr, qr.pos(i), qr.pos(i), stdLogic());
            Tarn__s1 a_0(&a, nullptr, ar.pos(0), ar.pos(0), stdLogic());
            Tarn__s1 a_1(&a, nullptr, ar.pos(1), ar.pos(1), stdLogic());
            Tarn__s1 a_2(&a, nullptr, ar.pos(2), ar.pos(2), stdLogic());
            Tarn__s1 a_3(&a, nullptr, ar.pos(3), ar.pos(3), stdLogic());
            Tarn__s1 din_i(&din, nullptr, dr.pos(i), dr.pos(i), stdLogic());
            // The 8 counts name and signal pairs and must match the list, because PM1 reads
            // exactly that many. The bits share address a, we and clk, and differ in D and Q, so
            // the registers together act as one word-wide shift register addressed by the counter.
            config->connectSig(this, child, PM1, 8, "Q", &q_i, "A0", &a_0, "A1", &a_1, "A2", &a_2,
                               "A3", &a_3, "CE", &we, "CLK", &clk, "D", &din_i);
            child->vhdlArchImplement();
            config->architectureInstantiate(child);
            // The aliases go out of scope here, last created first.
        }
        config->exitBlock("g1", i);
    }
}

// rp <= a;
void Work_shft_fifo_behavioral_P24Execute(Tarn__s6* arch, Tarn__s2* driver) {
    auto* r = static_cast<Work_shft_fifo_behavioral*>(arch);
    line(50);
    std::memcpy(driver->value, r->a.value, len::a);
    driver->__f26();
}

// dav <= dav_i;
void Work_shft_fifo_behavioral_P26Execute(Tarn__s6* arch, Tarn__s2* driver) {
    auto* r = static_cast<Work_shft_fifo_behavioral*>(arch);
    line(51);
    driver->value[0] = r->dav_i.value[0];
    driver->__f26();
}

// Waits on a alone, since empty depends on nothing else.
Work_shft_fifo_behavioral_P66::Work_shft_fifo_behavioral_P66(const char* label,
                                                             Work_shft_fifo_behavioral* region)
    : Tarn__s7(Work_shft_fifo_behavioral::filename, label, region), region_(region) {
    scratch_ = TarnMemPool::getTarnConstraints(1);
    wait_.initialize(this);
    region_->a.__f4(&wait_);
    drv_empty_ = new Tarn__s2(this, &region_->empty, nullptr);
    drv_empty_->__f5();
}

Work_shft_fifo_behavioral_P66::~Work_shft_fifo_behavioral_P66() = default;

void Work_shft_fifo_behavioral_P66::execute() {
    // The literal has no range of its own, so scratch_ describes it as 0 to 3 for the comparison.
    scratch_->setConstraints(0, len::a - 1, Tarn::to);
    const bool full = wq::vecEqual<len::a>(region_->a.value, region_->a.range(), kOnes4, scratch_);
    drv_empty_->value[0] = full ? k1 : k0;
    drv_empty_->__f25();
    wait_.setStatus(true);
}

Work_shft_fifo_behavioral_P141::Work_shft_fifo_behavioral_P141(const char* label,
                                                               Work_shft_fifo_behavioral* region)
    : Tarn__s7(Work_shft_fifo_behavioral::filename, label, region), region_(region) {
    scratch_ = TarnMemPool::getTarnConstraints(1);
    result_ = nullptr;
    t0_ = t1_ = t2_ = t3_ = 0;
    region_->clk.registerAttrib(2);
    wait_.initialize(this);
    region_->clk.__f4(&wait_);
    region_->clk.wakeOnlyOn(&wait_, tarnValueSet(k1));  // a falling edge does nothing
    drv_a_ = new Tarn__s2(this, &region_->a, nullptr);
    drv_dout_ = new Tarn__s2(this, &region_->dout, nullptr);
    drv_dav_i_ = new Tarn__s2(this, &region_->dav_i, nullptr);
    // One call for each assignment in run(): three to a, one to dout and three to dav_i. Adding or
    // removing an assignment there means changing this list too.
    drv_a_->__f5();      // a <= "1111"
    drv_a_->__f5();      // a <= a + 1
    drv_a_->__f5();      // a <= a - 1
    drv_dout_->__f5();   // dout <= q
    drv_dav_i_->__f5();  // dav_i <= '0'
    drv_dav_i_->__f5();  // dav_i <= '1'
    drv_dav_i_->__f5();  // dav_i <= '0'
}

Work_shft_fifo_behavioral_P141::~Work_shft_fifo_behavioral_P141() = default;

// The clocked process in three independent parts: the counter, the output register and its valid
// flag. Signals read here still hold their values from before the edge, because assignments take
// effect in the next delta. So on the first write after reset a becomes "0000", while the dav_i
// part still sees "1111" and leaves dav_i at '0'; the word reaches dout one edge later.
template <bool F>
void Work_shft_fifo_behavioral_P141::run() {
    Work_shft_fifo_behavioral* r = region_;
    Ieee_std_logic_1164* lg = IeeeStd_logic_1164;
    const wq::ActivationLines<F> line(Work_shft_fifo_behavioral::filename, 66);
    if (wq::eventAndOne(r->clk)) {
        line(67);
        // Compares with '1' alone, so an undefined rst takes the normal path.
        if (r->rst.value[0] == k1) {
            line(68);
            std::memcpy(drv_a_->value, kOnes4, len::a);
            wq::commitSignal<F, len::a>(drv_a_, held_a_);
        } else {
            // we /= ((re or not dav_i) and not empty)
            t0_ = lg->G1M(r->dav_i.value[0]);
            t1_ = lg->G1g(r->re.value[0], t0_);
            t2_ = lg->G1M(r->empty.value[0]);
            t3_ = lg->G10(t1_, t2_);
            // t3_ is the internal read: a word is stored, and the output register is free or being
            // read. If it equals we, the counter stays: we = '1', re = '0', dav_i = '0' and empty
            // = '0' give t3_ = '1', one word in and one out. With empty = '1' t3_ is '0', so an
            // empty FIFO with we = '0' does not count down.
            if (r->we.value[0] != t3_) {
                line(70);
                if (r->we.value[0] == k1) {
                    line(71);
                    wq::plusOneInto<len::a>(drv_a_->value, scratch_, r->a.value, r->a.range());
                    wq::commitSignal<F, len::a>(drv_a_, held_a_);
                } else {
                    line(73);
                    // Reached when we differs from t3_ and is not '1', which includes a metavalue:
                    // with we = 'X', re = '0' and dav_i = '1', a goes from "0000" to "1111".
                    wq::minusOneInto<len::a>(drv_a_->value, scratch_, r->a.value, r->a.range());
                    wq::commitSignal<F, len::a>(drv_a_, held_a_);
                }
            }
        }
        line(76);
        // Loads the output register when it is being read or holds nothing valid. This also
        // happens with no word stored; dav_i, not dout, tells whether the data counts.
        if (r->re.value[0] == k1 || r->dav_i.value[0] == k0) {
            line(77);
            TARNMEMARRAYCPY(drv_dout_->value, r->dout.length(), r->q.value, r->q.length());
            wq::commitPort<F>(drv_dout_, held_dout_);
        }
        line(79);
        if (r->rst.value[0] == k1) {
            line(80);
            drv_dav_i_->value[0] = k0;
            wq::commitSignal<F, 1>(drv_dav_i_, held_dav_i_);
        } else {
            // Has to be set again here, because the counter step above may have passed scratch_ on
            // as the range of its result.
            scratch_->setConstraints(0, len::a - 1, Tarn::to);
            // A stored word makes the output valid even while re is '1', since it replaces the
            // word being read. With nothing stored, a read clears dav_i; without a read neither
            // branch runs and dav_i holds.
            if (wq::vecNotEqual<len::a>(r->a.value, r->a.range(), kOnes4, scratch_)) {
                line(82);
                drv_dav_i_->value[0] = k1;
                wq::commitSignal<F, 1>(drv_dav_i_, held_dav_i_);
            } else if (r->re.value[0] == k1) {
                line(84);
                drv_dav_i_->value[0] = k0;
                wq::commitSignal<F, 1>(drv_dav_i_, held_dav_i_);
            }
        }
    }
    // Stands outside the edge test so that an activation without a rising edge ends the same way.
    wait_.setStatus(true);
}

void Work_shft_fifo_behavioral_P141::execute() {
    wq::runActivation(this);
}

// Sets INIT from the first item, or to sixteen zero bits over 0 to 15. The default applies both
// when count is 0 and when the item's value is null, and in the second case it replaces the range
// as well.
void GM1(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    // generic INIT : bit_vector(0 to 15) := X"0000"
    static const char kInitDefault[16] = {};
    const char* value = nullptr;
    TarnConstraints* range = nullptr;
    if (count > 0) {
        value = va_arg(items, const char*);
        range = va_arg(items, TarnConstraints*);
    }
    if (!value) {
        value = kInitDefault;
        range = MKConstrArr(1, 0, 15, Tarn::to);
    }
    child->setGeneric("INIT", value, range, TarnStandardPkg::Bit_vector);
}

// Reads count pairs of formal name and signal, so 8 means sixteen arguments. Ports are matched by
// name, which leaves the order of the pairs free.
void PM1(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    for (int k = 0; k < count; ++k) {
        const char* formal = va_arg(items, const char*);
        Tarn__s1* actual = va_arg(items, Tarn__s1*);
        child->connectSig(formal, actual, nullptr, nullptr);
    }
}

// Without an instance name the component's name is used; the generate loop passes "shfte".
Tarn__s6* IF1(Tarn__s6*, const char* instName, int, va_list) {
    return createCellib_shft16ce_shft16ce_v(instName ? instName : "SHFT16CE");
}
