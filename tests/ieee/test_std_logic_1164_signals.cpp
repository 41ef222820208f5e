// std_logic_1164 on engine signals: rising_edge and falling_edge against 'EVENT and
// 'LAST_VALUE, and multiply-driven std_logic signals resolved through resolved.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "ieee/std_logic_1164.h"
#include "kernel/tarn_sim.h"
#include "tests/support/packages.h"
#include "tests/support/unit_root.h"
#include "tests/support/values.h"

using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;

namespace {

constexpr long long NS = 1000000;
using test_support::code;
using test_support::kLits;
using test_support::step;
using test_support::str;

Tarn::LineNumberTable kNoLines[] = {{nullptr, nullptr}};

// The 81 pairs of driving values, and the resolved value of each (row: first driver).
const char* const kResolved[9] = {"UUUUUUUUU", "UXXXXXXXX", "UX0X0000X", "UXX11111X",
                                  "UX01ZWLHX", "UX01WWWWX", "UX01LWLWX", "UX01HWWHX",
                                  "UXXXXXXXX"};

class Unit;

// Watches clk and other; records rising_edge and falling_edge of clk and of bus(2).
class Watcher : public Tarn__s7 {
public:
    struct Sample {
        long long time;
        bool event;
        std::string value;
        int rising, falling, busRising, busFalling;
    };
    Watcher(Unit* unit);
    void execute() override;
    std::vector<Sample> samples;

private:
    Unit* unit_;
    TarnWaitInfo wait_;
};

// Drives its value list onto sig[i] once, at the start of the run, then waits forever.
class Driver : public Tarn__s7 {
public:
    Driver(const char* label, Unit* unit, std::string values);
    void execute() override;

private:
    Unit* unit_;
    std::string values_;
    std::vector<Tarn__s2*> drivers_;
    Tarn__s2* vec_ = nullptr;
    TarnWaitInfo forever_;
};

class Unit : public Tarn__s6 {
public:
    Unit() : Tarn__s6(false, "unit", "unit", "test", kNoLines, TARN_REGION_ARCH, 0) {}
    void vhdlArchImplement() override {
        Ieee_std_logic_1164* p = IeeeStd_logic_1164;
        clk.initialize("clk", &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        clk.setDefaultValue(nullptr);
        other.initialize("other", &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        other.setDefaultValue(nullptr);
        bus.initialize("bus", &p->std_logic_vector, MKConstr(3, 0, -1), this, TARN_SIG_SIGNAL,
                       nullptr, true);
        bus.setDefaultValue(nullptr);
        for (int i = 0; i < 81; ++i) {
            std::string name = "s" + std::to_string(i);
            sig[i].initialize(name.c_str(), &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
            sig[i].setDefaultValue(nullptr);
        }
        single.initialize("single", &p->std_logic, this, TARN_SIG_SIGNAL, nullptr);
        single.setDefaultValue(nullptr);
        vec.initialize("vec", &p->std_logic_vector, MKConstr(0, 3, 1), this, TARN_SIG_SIGNAL,
                       nullptr, true);
        vec.setDefaultValue(nullptr);
        const char dc = code('-');
        dash.initialize("dash", &p->std_logic, this, TARN_SIG_SIGNAL, &dc);
        dashOne.initialize("dash_one", &p->std_logic, this, TARN_SIG_SIGNAL, &dc);

        std::string first, second;
        for (int a = 0; a < 9; ++a)
            for (int b = 0; b < 9; ++b) {
                first += code(kLits[a]);
                second += code(kLits[b]);
            }
        watcher = new Watcher(this);
        globalDesign->addProcess(watcher, 255);
        globalDesign->addProcess(new Driver(":d1", this, first), 255);
        globalDesign->addProcess(new Driver(":d2", this, second), 255);
    }

    Tarn__s1 clk{nullptr}, other{nullptr}, bus{nullptr};
    Tarn__s1 sig[81];
    Tarn__s1 single{nullptr}, vec{nullptr};
    Tarn__s1 dash{nullptr}, dashOne{nullptr};  // declared '-', never assigned
    Watcher* watcher = nullptr;
    bool singleDriven = false;
};

Watcher::Watcher(Unit* unit) : Tarn__s7("unit.vhd", ":watch", unit), unit_(unit) {
    unit->clk.registerAttrib(6);
    unit->bus.registerAttrib(6);
    wait_.initialize(this);
    unit->clk.__f4(&wait_);
    unit->other.__f4(&wait_);
    unit->bus.__f4(&wait_);
}

void Watcher::execute() {
    Ieee_std_logic_1164* p = IeeeStd_logic_1164;
    samples.push_back({Sim::now(), unit_->clk.__f2(), str(unit_->clk.value, 1),
                       p->G6w(&unit_->clk, 0, 0), p->G6C(&unit_->clk, 0, 0),
                       p->G6w(&unit_->bus, 2, 2), p->G6C(&unit_->bus, 2, 2)});
    wait_.setStatus(true);
}

Driver::Driver(const char* label, Unit* unit, std::string values)
    : Tarn__s7("unit.vhd", label, unit), unit_(unit), values_(std::move(values)) {
    forever_.initialize(this);
    for (int i = 0; i < 81; ++i) drivers_.push_back(new Tarn__s2(this, &unit->sig[i], nullptr));
    for (Tarn__s2* d : drivers_) d->__f5();
    vec_ = new Tarn__s2(this, &unit->vec, nullptr);
    vec_->__f5();
    (new Tarn__s2(this, &unit->dash, nullptr))->__f5();
    if (!unit->singleDriven) {  // only the first driver process drives "single"
        unit->singleDriven = true;
        (new Tarn__s2(this, &unit->dashOne, nullptr))->__f5();
        drivers_.push_back(new Tarn__s2(this, &unit->single, nullptr));
        drivers_.back()->__f5();
    }
}

void Driver::execute() {
    for (int i = 0; i < 81; ++i) {
        drivers_[i]->value[0] = values_[i];
        drivers_[i]->__f25();
    }
    // vec: elements 0..3 carry pairs 4*9+7 ('Z','H'), 6*9+7 ('L','H'), 2*9+3, 3*9+4
    const int pairs[4] = {4 * 9 + 7, 6 * 9 + 7, 2 * 9 + 3, 3 * 9 + 4};
    for (int e = 0; e < 4; ++e) vec_->value[e] = values_[pairs[e]];
    vec_->__f25();
    if (drivers_.size() > 81) {
        drivers_[81]->value[0] = code('-');
        drivers_[81]->__f25();
    }
    forever_.setStatus(true);
}

using Root = test_support::UnitRoot<Unit>;

class StdLogic1164Signals : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::resetAll();
        TarnDesign::initDesign();
        test_support::buildStdLogic1164();
        root = new Root();
        Sim::elaborate(root);
        u = root->top;
    }
    Root* root = nullptr;
    Unit* u = nullptr;
};

TEST_F(StdLogic1164Signals, MultiplyDrivenSignalsResolveThroughTheTable) {
    Sim::runUntil(1 * NS);
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b)
            EXPECT_EQ(str(u->sig[9 * a + b].value, 1), std::string(1, kResolved[a][b]))
                << "drivers " << kLits[a] << " and " << kLits[b];
    EXPECT_EQ(str(u->vec.value, 4), "HWX1");  // element by element
    EXPECT_EQ(str(u->single.value, 1), "-");  // one driver passes unchanged
}

// Initialisation resolves the drivers' initial values (each the declared '-'): two of
// them give 'X'; one passes unchanged.
TEST_F(StdLogic1164Signals, InitialValueResolvedFromTheDrivers) {
    EXPECT_EQ(str(u->dash.value, 1), "-");  // declared, before initialisation
    Sim::initialize();
    EXPECT_EQ(str(u->dash.value, 1), "X");
    EXPECT_EQ(str(u->dashOne.value, 1), "-");
    Sim::runUntil(1 * NS);
    EXPECT_EQ(str(u->dash.value, 1), "X");
}

TEST_F(StdLogic1164Signals, RisingAndFallingEdges) {
    // clk goes through these values, one every 10 ns from 10 ns on.
    const std::string seq = "0100LHL0ZX1HW0H0";
    std::vector<ForceStep> steps;
    for (size_t i = 0; i < seq.size(); ++i)
        steps.push_back(step(std::string(1, seq[i]), static_cast<long long>(i + 1) * 10 * NS));
    Sim::initialize();
    Sim::force(&u->clk, ForceMode::Freeze, steps, 0, 0);
    // other changes at 25 ns, while clk stays '1' after a rise: no event on clk.
    Sim::force(&u->other, ForceMode::Freeze, {step("1", 25 * NS)}, 0, 0);
    Sim::runUntil(200 * NS);

    struct { long long t; const char* v; bool event; int rising, falling; } expect[] = {
        {10, "0", true, 0, 0},   // 'U' to '0'
        {20, "1", true, 1, 0},   // '0' to '1'
        {25, "1", false, 0, 0},  // no event on clk
        {30, "0", true, 0, 1},   // '1' to '0'
        // 40: '0' to '0' is no change and wakes nothing
        {50, "L", true, 0, 0},   // '0' to 'L'
        {60, "H", true, 1, 0},   // 'L' to 'H'
        {70, "L", true, 0, 1},   // 'H' to 'L'
        {80, "0", true, 0, 0},   // 'L' to '0'
        {90, "Z", true, 0, 0},   // '0' to 'Z'
        {100, "X", true, 0, 0},  // 'Z' to 'X'
        {110, "1", true, 0, 0},  // 'X' to '1'
        {120, "H", true, 0, 0},  // '1' to 'H'
        {130, "W", true, 0, 0},  // 'H' to 'W'
        {140, "0", true, 0, 0},  // 'W' to '0'
        {150, "H", true, 1, 0},  // '0' to 'H'
        {160, "0", true, 0, 1},  // 'H' to '0'
    };
    std::vector<Watcher::Sample> seen;
    for (const Watcher::Sample& s : u->watcher->samples)
        if (s.time > 0) seen.push_back(s);
    ASSERT_EQ(seen.size(), std::size(expect));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(expect[i].t);
        EXPECT_EQ(seen[i].time, expect[i].t * NS);
        EXPECT_EQ(seen[i].value, expect[i].v);
        EXPECT_EQ(seen[i].event, expect[i].event);
        EXPECT_EQ(seen[i].rising, expect[i].rising);
        EXPECT_EQ(seen[i].falling, expect[i].falling);
        EXPECT_EQ(seen[i].busRising, 0);
        EXPECT_EQ(seen[i].busFalling, 0);
    }
}

// The byte offset selects the element: bus(1) at offset 2 of bus(3 downto 0).
TEST_F(StdLogic1164Signals, EdgeOfAVectorElement) {
    Sim::initialize();
    Sim::force(&u->bus, ForceMode::Freeze,
               {step("0000", 10 * NS), step("1101", 20 * NS), step("0010", 30 * NS),
                step("0000", 40 * NS)},
               0, 0);
    Sim::runUntil(100 * NS);
    std::vector<std::pair<int, int>> edges;
    for (const Watcher::Sample& s : u->watcher->samples)
        if (s.time > 0) edges.push_back({s.busRising, s.busFalling});
    std::vector<std::pair<int, int>> expect = {{0, 0}, {0, 0}, {1, 0}, {0, 1}};
    EXPECT_EQ(edges, expect);
}

}  // namespace
