// Small hand-written units for kernel tests: a nine-valued logic with a resolution
// function, a root region, regions, processes and report capture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kernel/tarn_sim.h"

namespace kt {

// Captured report output.
struct Capture {
    std::string text;
    static void sink(void* ctx, const char* t, int len) {
        static_cast<Capture*>(ctx)->text.append(t, static_cast<std::size_t>(len));
    }
};

// Logic values 'U' 'X' '0' '1' 'Z' as positions 0..4.
enum : char { U = 0, X = 1, L0 = 2, L1 = 3, Z = 4 };

// Package region holding the resolution function.
class LogicPkg : public Tarn__s6 {
public:
    LogicPkg() : Tarn__s6(false, "logic", "logic", nullptr, nullptr, TARN_REGION_PACKAGE, 0) {}
    int calls = 0;
    int widest = 0;  // the most values of one call since it was last cleared
    // 'Z' yields to anything; equal values stay; otherwise 'X'.
    int resolve(const char* v, const TarnConstraints* r) {
        ++calls;
        widest = std::max(widest, r->length());
        char res = Z;
        for (int i = 0; i < r->length(); ++i) {
            char x = v[i];
            if (x == Z) continue;
            if (res == Z) res = x;
            else if (res != x) res = X;
        }
        return res;
    }
};

struct Types {
    LogicPkg* pkg;
    TarnEnumType* ulogic;      // unresolved
    TarnArrayType* ulogicArr;  // resolution argument
    TarnEnumType* logic;       // resolved
    TarnArrayType* logicVec;   // unconstrained vector of logic
    static Types& get() {
        static Types t = [] {
            Types x;
            x.pkg = new LogicPkg;
            x.ulogic = new TarnEnumType("ulogic", "", "'U' 'X' '0' '1' 'Z'");
            x.ulogicArr = new TarnArrayType("ulogic_vector", "", x.ulogic, TarnStandardPkg::Natural);
            x.logic = new TarnEnumType("logic", "", 0, 4, 1, x.ulogic, x.ulogicArr,
                                       static_cast<TarnResolutionFn>(&LogicPkg::resolve), x.pkg);
            x.logicVec = new TarnArrayType("logic_vector", "", x.logic, TarnStandardPkg::Natural);
            return x;
        }();
        return t;
    }
};

// Root region: runs a builder as its top-module elaboration.
class Root : public Tarn__s6 {
public:
    std::function<void(TarnConfigDecl*, Tarn__s6*)> build;
    Root() : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0) {}
    TarnConfigDecl* topModuleInstantiate() override {
        auto* c = new TarnConfigDecl("default");
        if (build) build(c, this);
        return c;
    }
};

// An architecture whose elaboration steps are given as functions.
class Arch : public Tarn__s6 {
public:
    std::function<void(Arch*)> implement;
    std::function<void(Arch*, TarnConfigDecl*)> instantiate;
    explicit Arch(const char* name, const char* unit = "unit")
        : Tarn__s6(false, name, unit, "rtl", nullptr, TARN_REGION_ARCH, 0) {}
    void vhdlArchImplement() override {
        if (implement) implement(this);
    }
    void architectureInstantiate(TarnConfigDecl* c) override {
        if (instantiate) instantiate(this, c);
    }
};

// A process whose body is a function; one wait (a sensitivity list) unless more are made.
class Proc : public Tarn__s7 {
public:
    TarnWaitInfo wait;
    std::function<void(Proc*)> body;
    std::vector<Tarn__s2*> drv;
    int runs = 0;
    Proc(const char* label, Tarn__s6* parent, std::vector<Tarn__s1*> sens,
         std::vector<Tarn__s1*> targets, std::function<void(Proc*)> b)
        : Tarn__s7("test.vhd", label, parent), body(std::move(b)) {
        wait.initialize(this);
        for (Tarn__s1* s : sens) s->__f4(&wait);
        for (Tarn__s1* t : targets) {
            drv.push_back(new Tarn__s2(this, t, nullptr));
            drv.back()->__f5();
        }
        globalDesign->addProcess(this, 255);
    }
    void execute() override {
        ++runs;
        if (body) body(this);
        wait.setStatus(true);
    }
};

// Every test starts from an empty kernel with captured output.
class KernelTest : public ::testing::Test {
protected:
    Capture out;
    void SetUp() override {
        tarn::Sim::resetAll();
        tarn::Sim::setReportSink(&Capture::sink, &out);
        Types::get();
    }
    void TearDown() override { tarn::Sim::setReportSink(nullptr, nullptr); }
};

inline Tarn__s1* scalar(const char* name, Tarn__s6* owner, TarnType* type, char init,
                        int kind = TARN_SIG_SIGNAL) {
    return new Tarn__s1(name, type, owner, kind, &init);
}

inline Tarn__s1* vec(const char* name, Tarn__s6* owner, int n, int kind = TARN_SIG_SIGNAL,
                     const char* init = nullptr) {
    return new Tarn__s1(name, Types::get().logicVec, MKConstr(n - 1, 0, -1), owner, kind, init, true);
}

// A top architecture holding the test's signals and processes.
struct Design {
    Root* root = new Root;
    Arch* top = new Arch("top");
    Design() {
        root->build = [this](TarnConfigDecl*, Tarn__s6* r) { r->addChild(top); };
        tarn::Sim::elaborate(root);
    }
};

// A process that owns drivers but is driven by the test itself.
inline Proc* handDriver(Tarn__s6* parent, std::vector<Tarn__s1*> targets) {
    return new Proc(":drv", parent, {}, std::move(targets), nullptr);
}

constexpr long long ns = 1000000;
constexpr long long ps = 1000;

}  // namespace kt
