// Signals, drivers, resolution, attributes, waits, the delta limit and forces.
#include <algorithm>
#include <cstring>

#include "kernel_fixture.h"

namespace {

using namespace kt;
using tarn::RunStatus;
using tarn::Sim;

class Signals : public KernelTest {};

TEST_F(Signals, ClockedProcessCountsRisingEdges) {
    Design d;
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, L0);
    int zero = 0;
    Tarn__s1* q = new Tarn__s1("q", TarnStandardPkg::Integer, d.top, TARN_SIG_SIGNAL,
                               reinterpret_cast<char*>(&zero));
    clk->registerAttrib(2);
    new Proc(":gen", d.top, {clk}, {clk}, [clk](Proc* p) {
        p->drv[0]->value[0] = clk->value[0] == L0 ? L1 : L0;
        p->drv[0]->__f24(0, 1, 5 * ns);
    });
    int events = 0;
    new Proc(":cnt", d.top, {clk}, {q}, [clk, q, &events](Proc* p) {
        if (clk->__f2()) ++events;
        if (clk->__f2() && clk->value[0] == L1) {
            int v;
            std::memcpy(&v, q->value, 4);
            ++v;
            std::memcpy(p->drv[0]->value, &v, 4);
            p->drv[0]->__f25();
        }
    });
    EXPECT_EQ(Sim::runUntil(100 * ns), RunStatus::Done);
    int v;
    std::memcpy(&v, q->value, 4);
    EXPECT_EQ(v, 10);  // edges at 5, 15, ..., 95 ns
    EXPECT_EQ(events, 20);
    EXPECT_EQ(Sim::now(), 100 * ns);
    EXPECT_EQ(clk->value[0], L0);  // the edge at 100 ns belongs to this step
}

// The fixture's function is registered without traits: a single driver is resolved too.
TEST_F(Signals, TwoDriversResolvedOneDriverCalledToo) {
    Design d;
    Tarn__s1* s = scalar("s", d.top, Types::get().logic, U);
    Tarn__s1* t = scalar("t", d.top, Types::get().logic, U);
    Proc* a = handDriver(d.top, {s, t});
    Proc* b = handDriver(d.top, {s});
    Sim::runUntil(0);
    int calls0 = Types::get().pkg->calls;
    struct Case {
        char a, b, want;
    } cases[] = {{L0, Z, L0}, {Z, L1, L1}, {L0, L1, X}, {L1, L1, L1}, {Z, Z, Z}};
    for (const Case& c : cases) {
        a->drv[0]->value[0] = c.a;
        a->drv[0]->__f25();
        b->drv[0]->value[0] = c.b;
        b->drv[0]->__f25();
        Sim::runFor(1 * ns);
        EXPECT_EQ(s->value[0], c.want) << int(c.a) << " " << int(c.b);
    }
    EXPECT_GT(Types::get().pkg->calls, calls0);
    int calls1 = Types::get().pkg->calls;
    Types::get().pkg->widest = 0;
    a->drv[1]->value[0] = L1;
    a->drv[1]->__f25();
    Sim::runFor(1 * ns);
    EXPECT_EQ(t->value[0], L1);
    EXPECT_EQ(Types::get().pkg->calls, calls1 + 1);  // single driver: one call of one value
    EXPECT_EQ(Types::get().pkg->widest, 1);
}

TEST_F(Signals, OverlappingRangeRegistrationsMakeOneDriverPerElement) {
    Design d;
    Tarn__s1* v = vec("v", d.top, 4);
    Proc* p = new Proc(":p", d.top, {}, {}, nullptr);
    auto* drv = new Tarn__s2(p, v, nullptr);
    drv->__f5(0, 1);
    drv->markAsBitDriven();
    drv->__f5(1, 2);
    drv->__f5(1, 2);
    Sim::runUntil(0);
    int calls = Types::get().pkg->calls;
    Types::get().pkg->widest = 0;
    std::memset(drv->value, L1, 4);
    drv->__f24(0, 3, 0);
    Sim::runFor(1 * ns);
    EXPECT_EQ(std::string(v->value, 4), std::string({L1, L1, L1, U}));
    // One call per element, each of one driver.
    EXPECT_EQ(Types::get().pkg->calls, calls + 3);
    EXPECT_EQ(Types::get().pkg->widest, 1);
}

TEST_F(Signals, RunsAreReproducible) {
    auto transcript = [this] {
        Sim::resetAll();
        Sim::setReportSink(&Capture::sink, &out);
        out.text.clear();
        Design d;
        Tarn__s1* a = vec("a", d.top, 3);
        for (int k = 0; k < 3; ++k) {
            char label[8];
            std::snprintf(label, sizeof label, ":%d", k);
            new Proc(label, d.top, {a}, {a}, [a, k](Proc* p) {
                char buf[64];
                int n = std::snprintf(buf, sizeof buf, "p%d sees %d%d%d", k, a->value[0], a->value[1],
                                      a->value[2]);
                globalKernel->report(buf, n, TARN_NOTE);
                if (*globalKernel->getSimCurrentTime() < 20 * ns) {
                    p->drv[0]->value[0] = static_cast<char>((a->value[k] + 1) % 5);
                    p->drv[0]->__f24(k, 1, (k + 1) * ns);
                }
            });
        }
        Sim::runUntil(30 * ns);
        return out.text;
    };
    std::string first = transcript();
    EXPECT_GT(first.size(), 500u);
    EXPECT_EQ(transcript(), first);
}

TEST_F(Signals, UnresolvedMultipleDriversReported) {
    Design d;
    Tarn__s1* s = scalar("s", d.top, Types::get().ulogic, U);
    handDriver(d.top, {s});
    handDriver(d.top, {s});
    EXPECT_NE(out.text.find("** Error: Signal /top/s has several drivers but its type is not resolved"),
              std::string::npos)
        << out.text;
    Sim::runUntil(1 * ns);
}

// One element per case, driven from the test: (value, delay, reject or -1 transport) at
// the given times; expected values sampled afterwards.
TEST_F(Signals, TransportAgainstInertialPerElement) {
    struct Assign {
        long long at;
        char v;
        long long delay, reject;  // reject < 0: transport
    };
    struct Sample {
        long long at;
        char v;
    };
    struct Case {
        const char* name;
        std::vector<Assign> as;
        std::vector<Sample> samples;
    } cases[] = {
        {"transport keeps the pulse",
         {{0, L1, 10 * ns, -1}, {3 * ns, L0, 10 * ns, -1}},
         {{9 * ns, L0}, {11 * ns, L1}, {14 * ns, L0}}},
        {"inertial rejects the pulse",
         {{0, L1, 10 * ns, 10 * ns}, {3 * ns, L0, 10 * ns, 10 * ns}},
         {{11 * ns, L0}, {14 * ns, L0}}},
        {"pulse outside the reject window stays",
         {{0, L1, 10 * ns, 2 * ns}, {5 * ns, L0, 10 * ns, 2 * ns}},
         {{11 * ns, L1}, {16 * ns, L0}}},
        {"transport drops later transactions",
         {{0, L1, 10 * ns, -1}, {1 * ns, L1, 2 * ns, -1}},
         {{4 * ns, L1}, {12 * ns, L1}}},
        {"inertial same value keeps the earlier one",
         {{0, L1, 10 * ns, 10 * ns}, {3 * ns, L1, 10 * ns, 10 * ns}},
         {{11 * ns, L1}}},
    };
    for (const Case& c : cases) {
        Sim::resetAll();
        Sim::setReportSink(&Capture::sink, &out);
        Design d;
        Tarn__s1* s = scalar("s", d.top, Types::get().logic, L0);
        Proc* p = handDriver(d.top, {s});
        std::size_t ai = 0, si = 0;
        while (ai < c.as.size() || si < c.samples.size()) {
            bool takeAssign = ai < c.as.size() && (si >= c.samples.size() || c.as[ai].at <= c.samples[si].at);
            if (takeAssign) {
                const Assign& a = c.as[ai++];
                Sim::runUntil(a.at);
                p->drv[0]->value[0] = a.v;
                p->drv[0]->__f24(0, 1, a.delay);
                if (a.reject >= 0) p->drv[0]->__f17(a.reject, a.delay);
            } else {
                const Sample& sm = c.samples[si++];
                Sim::runUntil(sm.at);
                EXPECT_EQ(s->value[0], sm.v) << c.name << " at " << sm.at;
            }
        }
    }
}

TEST_F(Signals, SixteenInertialElementAssignmentsInOneActivation) {
    Design d;
    Tarn__s1* v = vec("v", d.top, 16, TARN_SIG_SIGNAL);
    Proc* p = new Proc(":p", d.top, {}, {}, nullptr);
    auto* drv = new Tarn__s2(p, v, nullptr);
    for (int k = 0; k < 16; ++k) drv->__f5(k, k);
    drv->markAsBitDriven();
    p->body = [drv](Proc*) {
        for (int k = 0; k < 16; ++k) {
            drv->value[0] = k % 2 ? L1 : L0;
            drv->__f24(k, 1, 2 * ns);
            drv->__f17(2 * ns, 2 * ns);
        }
    };
    Sim::runUntil(3 * ns);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(v->value[k], k % 2 ? L1 : L0) << k;
}

TEST_F(Signals, BadElementPositionsReportedNotWritten) {
    Design d;
    Tarn__s1* v = vec("v", d.top, 4);
    Tarn__s1* guard = vec("guard", d.top, 4);
    Proc* p = handDriver(d.top, {v});
    std::memset(p->drv[0]->value, L1, 4);
    p->drv[0]->__f24(3, 4, 0);   // runs past the end
    p->drv[0]->__f24(-2, 1, 0);  // entirely outside
    Sim::runUntil(1 * ns);
    EXPECT_EQ(v->value[3], L1);
    EXPECT_EQ(v->value[0], U);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(guard->value[k], U);
    EXPECT_NE(out.text.find("** Error: Assignment to elements 3 to 6 of /top/v outside 0 to 3"),
              std::string::npos)
        << out.text;
}

TEST_F(Signals, BadPositionsStayInsideTheSignal) {
    Design d;
    Tarn__s1* v = vec("v", d.top, 4);
    // An alias past the end (after a reported index error) views the last element.
    Tarn__s1 past(v, nullptr, 6, 6, Types::get().logic);
    EXPECT_EQ(past.length(), 1);
    EXPECT_EQ(past.value, v->value + 3);
    Tarn__s1 wide(v, nullptr, 2, 9, Types::get().logicVec);
    EXPECT_EQ(wide.length(), 2);
    Proc* p = new Proc(":p", d.top, {}, {}, nullptr);
    p->wait.initialize(p);
    v->__f4(&p->wait, 3, 8);
    auto* drv = new Tarn__s2(p, v, nullptr);
    drv->__f5(-3, 1);
    EXPECT_EQ(v->findWaitInfo(-5, 99, p), &p->wait);
    EXPECT_NE(out.text.find("** Error: Sensitivity: positions 3 to 8 outside v (0 to 3)"), std::string::npos)
        << out.text;
    EXPECT_NE(out.text.find("** Error: Driver: positions -3 to 1 outside v (0 to 3)"), std::string::npos);
    Sim::runUntil(1 * ns);
}

TEST_F(Signals, LastValueAndLastEventBeforeAndAfterFirstEvent) {
    Design d;
    const char init[4] = {L0, L0, L1, L1};
    Tarn__s1* v = vec("v", d.top, 4, TARN_SIG_SIGNAL, init);
    v->registerAttrib(7);
    Tarn__s1 slice(v, nullptr, 2, 3, Types::get().logicVec);
    Proc* p = handDriver(d.top, {v});
    Sim::runUntil(0);
    EXPECT_EQ(std::memcmp(v->__f3(), init, 4), 0);
    EXPECT_EQ(v->getLastEvent(), TarnStandardPkg::MaxLongLong);
    Sim::runUntil(10 * ns);
    std::memcpy(p->drv[0]->value, init, 4);
    p->drv[0]->value[1] = L1;
    p->drv[0]->__f25();
    Sim::runUntil(15 * ns);
    EXPECT_EQ(v->value[1], L1);
    EXPECT_EQ(v->__f3()[1], L0);
    EXPECT_EQ(v->__f3()[0], L0);
    EXPECT_EQ(v->getLastEvent(), 5 * ns);
    EXPECT_EQ(slice.getLastEvent(), TarnStandardPkg::MaxLongLong);  // its elements never changed
    EXPECT_FALSE(v->__f2());
}

TEST_F(Signals, OnlyTheSuspendedWaitWakes) {
    Design d;
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    Tarn__s1* b = scalar("b", d.top, Types::get().logic, L0);
    struct TwoWaits : Tarn__s7 {
        TarnWaitInfo w1, w2;
        std::vector<int> trace;
        TwoWaits(Tarn__s6* parent, Tarn__s1* a, Tarn__s1* b) : Tarn__s7("t.vhd", ":two", parent) {
            w1.initialize(this);
            w2.initialize(this);
            a->__f4(&w1);
            b->__f4(&w2);
            globalDesign->addProcess(this, 255);
        }
        void execute() override {
            trace.push_back(resumePoint);
            if (resumePoint == 1) {
                resumePoint = 2;
                w2.setStatus(true);
            } else {
                resumePoint = 1;
                w1.setStatus(true);
            }
        }
    };
    auto* t = new TwoWaits(d.top, a, b);
    Proc* drv = handDriver(d.top, {a, b});
    auto pulse = [&](int i, char v) {
        Sim::runFor(1 * ns);
        drv->drv[i]->value[0] = v;
        drv->drv[i]->__f25();
        Sim::runFor(1 * ns);
    };
    pulse(1, L1);  // b: suspended at w1, no wake
    pulse(0, L1);  // a: wakes, now at w2
    pulse(0, L0);  // a: no wake
    pulse(1, L0);  // b: wakes
    EXPECT_EQ(t->trace, (std::vector<int>{0, 1, 2}));
}

TEST_F(Signals, ElementRangeSensitivity) {
    Design d;
    Tarn__s1* v = vec("v", d.top, 4);
    int runs = 0;
    struct P : Tarn__s7 {
        TarnWaitInfo w;
        int* runs;
        P(Tarn__s6* parent, Tarn__s1* v, int* r) : Tarn__s7("t.vhd", ":r", parent), runs(r) {
            w.initialize(this);
            v->__f4(&w, 1, 2);
            globalDesign->addProcess(this, 255);
        }
        void execute() override {
            ++*runs;
            w.setStatus(true);
        }
    };
    auto* proc = new P(d.top, v, &runs);
    Proc* drv = handDriver(d.top, {v});
    Sim::runUntil(0);
    EXPECT_EQ(runs, 1);
    for (int k : {0, 3, 2}) {
        drv->drv[0]->value[k] = L1;
        drv->drv[0]->__f25();
        Sim::runFor(1 * ns);
    }
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(v->findWaitInfo(2, 2, proc), &proc->w);
    EXPECT_EQ(v->findWaitInfo(0, 0, drv), nullptr);
}

TEST_F(Signals, DeltaLimitStopsAZeroDelayLoop) {
    Design d;
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    Tarn__s1* b = scalar("b", d.top, Types::get().logic, L0);
    new Proc(":inv", d.top, {b}, {a}, [b](Proc* p) {
        p->drv[0]->value[0] = b->value[0] == L0 ? L1 : L0;
        p->drv[0]->__f25();
    });
    new Proc(":buf", d.top, {a}, {b}, [a](Proc* p) {
        p->drv[0]->value[0] = a->value[0];
        p->drv[0]->__f25();
    });
    Sim::setDeltaLimit(50);
    EXPECT_EQ(Sim::runUntil(10 * ns), RunStatus::DeltaLimit);
    EXPECT_EQ(Sim::stopReason(), tarn::StopReason::DeltaLimit);
    EXPECT_EQ(Sim::now(), 0);
    EXPECT_EQ(Sim::deltaCount(), 50u);
    EXPECT_NE(out.text.find("** Error: Delta cycle limit (50) exceeded at time 0 fs, process /top/:"),
              std::string::npos)
        << out.text;
}

TEST_F(Signals, FreezeDepositAndRepeat) {
    Design d;
    Tarn__s1* s = scalar("s", d.top, Types::get().logic, L0);
    Tarn__s1* clk = scalar("clk", d.top, Types::get().logic, L0);
    Proc* p = handDriver(d.top, {s});
    int edges = 0;
    new Proc(":edge", d.top, {clk}, {}, [clk, &edges](Proc*) {
        if (clk->__f2() && clk->value[0] == L1) ++edges;
    });
    using tarn::ForceMode;
    Sim::force(s, ForceMode::Freeze, {{{L1}, 0}}, 0, 0);
    Sim::force(clk, ForceMode::Freeze, {{{L0}, 0}, {{L1}, 5 * ns}}, 10 * ns, 0);
    Sim::runUntil(0);
    EXPECT_EQ(s->value[0], L1);  // next delta at time 0
    p->drv[0]->value[0] = L0;
    p->drv[0]->__f24(0, 1, 1 * ns);
    Sim::runUntil(2 * ns);
    EXPECT_EQ(s->value[0], L1);  // held against the driver
    Sim::noforce(s);
    Sim::runUntil(3 * ns);
    EXPECT_EQ(s->value[0], L0);  // the driven value returns
    Sim::force(s, ForceMode::Deposit, {{{L1}, 0}}, 0, 0);
    Sim::runUntil(4 * ns);
    EXPECT_EQ(s->value[0], L1);
    p->drv[0]->value[0] = L0;
    p->drv[0]->__f24(0, 1, 1 * ns);  // same driving value: still a transaction
    Sim::runUntil(6 * ns);
    EXPECT_EQ(s->value[0], L0);
    Sim::force(s, ForceMode::Deposit, {{{L1}, 0}}, 0, 0);
    Sim::runUntil(7 * ns);
    EXPECT_EQ(s->value[0], L1);
    p->drv[0]->__f25();  // the same after a delta
    Sim::runFor(0);
    EXPECT_EQ(s->value[0], L0);
    Sim::runUntil(100 * ns);
    EXPECT_EQ(edges, 10);
    Sim::noforceAll();
    Sim::runUntil(200 * ns);
    EXPECT_EQ(edges, 10);
}

// Forces given again between two runs, over forces that hold their elements: the nets
// change in the next delta in the order of the first command that forced them there,
// a net forced to the value it has included (a later force may take one of its elements).
TEST_F(Signals, ForcesGivenAgainChangeInTheOrderGiven) {
    using tarn::ForceMode;
    struct Step {
        bool vector;       // v, else w
        int first, count;  // of v
        ForceMode mode;
        std::vector<char> value;
    };
    const struct Row {
        const char* rule;
        std::vector<Step> steps;
        std::vector<std::string> order;
        std::string v;
        char w;
    } rows[] = {
        {"each once",
         {{false, 0, 1, ForceMode::Freeze, {L1}}, {true, 0, 4, ForceMode::Freeze, {L1, L1, L1, L1}}},
         {"w", "v"}, {L1, L1, L1, L1}, L1},
        {"v again after w",
         {{true, 0, 4, ForceMode::Freeze, {L1, L1, L1, L1}}, {false, 0, 1, ForceMode::Freeze, {L1}},
          {true, 0, 4, ForceMode::Freeze, {L1, L0, L1, L0}}},
         {"v", "w"}, {L1, L0, L1, L0}, L1},
        {"v to its value, then one element by a new force",
         {{true, 0, 4, ForceMode::Freeze, {L0, L0, L0, L0}}, {false, 0, 1, ForceMode::Freeze, {L1}},
          {true, 1, 1, ForceMode::Freeze, {L1}}},
         {"v", "w"}, {L0, L1, L0, L0}, L1},
        {"a deposit over a freeze",
         {{false, 0, 1, ForceMode::Deposit, {L1}}, {true, 0, 4, ForceMode::Freeze, {L1, L1, L1, L1}}},
         {"w", "v"}, {L1, L1, L1, L1}, L1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rule);
        Sim::resetAll();
        Design d;
        Tarn__s1* v = vec("v", d.top, 4);
        Tarn__s1* w = scalar("w", d.top, Types::get().logic, L0);
        struct Obs {
            Tarn__s1* v;
            std::vector<std::string> last;
        } obs{v, {}};
        Sim::setStepObserver(
            [](void* ctx, long long) {
                auto* o = static_cast<Obs*>(ctx);
                o->last.clear();
                for (tarn::Net* n : Sim::changedNets()) o->last.push_back(n == Sim::netOf(o->v) ? "v" : "w");
            },
            &obs);
        Sim::force(v, ForceMode::Freeze, {{{L0, L0, L0, L0}, 0}}, 0, 0);
        Sim::force(w, ForceMode::Freeze, {{{L0}, 0}}, 0, 0);
        Sim::runUntil(1 * ns);
        for (const Step& s : r.steps) {
            if (s.vector)
                Sim::force(v, s.first, s.count, s.mode, {{s.value, 0}}, 0, 0);
            else
                Sim::force(w, s.mode, {{s.value, 0}}, 0, 0);
        }
        Sim::runUntil(2 * ns);
        EXPECT_EQ(obs.last, r.order);
        EXPECT_EQ(std::string(v->value, 4), r.v);
        EXPECT_EQ(w->value[0], r.w);
        Sim::setStepObserver(nullptr, nullptr);
    }
}

TEST_F(Signals, VectorDeltaCommitCancelsWavesAndOverridesDeposits) {
    Design d;
    const char zeros[4] = {L0, L0, L0, L0};
    Tarn__s1* v = vec("v", d.top, 4, TARN_SIG_SIGNAL, zeros);
    Proc* p = handDriver(d.top, {v});
    Tarn__s2* drv = p->drv[0];
    auto commit = [drv](std::vector<char> vals) {
        std::memcpy(drv->value, vals.data(), vals.size());
        drv->__f25();
    };
    Sim::runUntil(0);
    drv->value[0] = L1;
    drv->__f24(1, 1, 10 * ns);  // transport to one element
    Sim::runUntil(2 * ns);
    commit({L0, L0, L0, L0});  // unchanged values, still deletes the later transaction
    Sim::runUntil(12 * ns);
    EXPECT_EQ(v->value[1], L0);
    drv->value[0] = L1;
    drv->__f24(1, 1, 0);  // the same pattern with the new value does change it
    Sim::runFor(0);
    EXPECT_EQ(v->value[1], L1);
    commit({L0, L0, L0, L0});
    Sim::runFor(0);
    EXPECT_EQ(v->value[1], L0);
    Sim::force(v, 2, 1, tarn::ForceMode::Deposit, {{{L1}, 0}}, 0, 0);
    Sim::runUntil(13 * ns);
    EXPECT_EQ(v->value[2], L1);
    commit({L0, L0, L0, L1});  // the driving value of element 2 replaces its deposit
    Sim::runFor(0);
    EXPECT_EQ(std::string(v->value, 4), std::string({L0, L0, L0, L1}));

    // A driver registered for two elements takes the others with its first whole commit.
    Tarn__s1* w = vec("w", d.top, 4, TARN_SIG_SIGNAL, zeros);
    auto* part = new Tarn__s2(p, w, nullptr);
    part->__f5(0, 1);
    std::memset(part->value, L1, 4);
    part->__f25();
    Sim::runFor(1 * ns);
    EXPECT_EQ(std::string(w->value, 4), std::string({L1, L1, L1, L1}));
}

// Elements of one byte and of several take their own ways through the delta, timed and
// update steps; the values of the wide types differ in their last byte only, the byte a
// one-byte step would not look at.
TEST_F(Signals, NarrowAndWideElementsChangeAlike) {
    struct Row {
        const char* name;
        TarnType* type;
        int size;
        std::vector<long long> v;  // A (initial), B, C, D as the element's bytes
    };
    const long long hi4 = 1ll << 24, hi8 = 1ll << 56;
    const Row rows[] = {
        {"logic", Types::get().logic, 1, {L0, L1, X, Z}},
        {"integer", TarnStandardPkg::Integer, 4, {5, 5 + hi4, 5 + 2 * hi4, 5 + 3 * hi4}},
        {"time", TarnStandardPkg::Time, 8, {7, 7 + hi8, 7 + 2 * hi8, 7 + 3 * hi8}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        tarn::Sim::resetAll();
        Design d;
        auto bytes = [&r](long long x) { return std::string(reinterpret_cast<const char*>(&x), r.size); };
        const std::string A = bytes(r.v[0]), B = bytes(r.v[1]), C = bytes(r.v[2]), D = bytes(r.v[3]);
        Tarn__s1* s = new Tarn__s1("s", r.type, d.top, TARN_SIG_SIGNAL, A.data());
        s->registerAttrib(6);
        Proc* p = handDriver(d.top, {s});
        Tarn__s2* drv = p->drv[0];
        struct Ev {
            long long t;
            std::string v, last;
            bool operator==(const Ev& o) const { return t == o.t && v == o.v && last == o.last; }
        };
        std::vector<Ev> seen;
        new Proc(":watch", d.top, {s}, {}, [&](Proc*) {
            if (s->__f2()) seen.push_back({Sim::now(), std::string(s->value, r.size), std::string(s->__f3(), r.size)});
        });
        auto assign = [&](const std::string& x, long long delay) {
            std::memcpy(drv->value, x.data(), x.size());
            drv->__f24(0, 1, delay);
        };
        Sim::runUntil(0);
        assign(B, 0);            // a delta: B at 0 fs
        Sim::runUntil(1 * ns);
        assign(C, 1 * ns);       // timed: C at 2 ns
        Sim::runUntil(3 * ns);
        assign(C, 1 * ns);       // the value it has: no event at 4 ns
        Sim::runUntil(5 * ns);
        std::vector<char> dv(D.begin(), D.end());
        Sim::force(s, tarn::ForceMode::Deposit, {{dv, 0}}, 0, 0);  // D at 5 ns, the update step
        Sim::runUntil(6 * ns);
        std::memcpy(drv->value, C.data(), C.size());
        drv->__f25();            // the driving value again replaces the deposit: C at 6 ns
        Sim::runUntil(7 * ns);
        const std::vector<Ev> want = {{0, B, A}, {2 * ns, C, B}, {5 * ns, D, C}, {6 * ns, C, D}};
        EXPECT_EQ(seen.size(), want.size());
        for (std::size_t k = 0; k < seen.size() && k < want.size(); ++k) {
            EXPECT_TRUE(seen[k] == want[k]) << "event " << k << " at " << seen[k].t;
        }
        EXPECT_EQ(s->getLastEvent(), 1 * ns);
    }
}

TEST_F(Signals, TransientMemoryRewindsBetweenActivations) {
    Design d;
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    char* got[3] = {};
    new Proc(":first", d.top, {a}, {}, [&got](Proc*) { got[0] = TarnMemPool::getTransientMemory(32); });
    new Proc(":none", d.top, {a}, {}, nullptr);
    new Proc(":second", d.top, {a}, {}, [&got](Proc*) { got[1] = TarnMemPool::getTransientMemory(32); });
    new Proc(":third", d.top, {a}, {}, [&got](Proc*) { got[2] = TarnMemPool::getTransientMemory(32); });
    Sim::runUntil(0);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], got[0]);
    EXPECT_EQ(got[2], got[0]);
}

TEST_F(Signals, WokenProcessesRunInRegistrationOrder) {
    Design d;
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    Tarn__s1* b = scalar("b", d.top, Types::get().logic, L0);
    Tarn__s1* c = scalar("c", d.top, Types::get().logic, L0);
    Proc* src = handDriver(d.top, {a, b, c});
    std::vector<int> order;
    std::vector<Proc*> ps;
    for (int k = 0; k < 40; ++k)
        ps.push_back(new Proc(":p", d.top, {}, {}, [k, &order](Proc*) { order.push_back(k); }));
    // Sensitivity made out of registration order: a wakes them in reverse, b wakes the
    // upper half and then c the first three, both in the same cycle.
    for (int k = 39; k >= 0; --k) a->__f4(&ps[k]->wait);
    for (int k = 20; k < 40; ++k) b->__f4(&ps[k]->wait);
    for (int k = 0; k < 3; ++k) c->__f4(&ps[k]->wait);
    Sim::runUntil(0);
    auto event = [src](int i) {
        char& v = src->drv[i]->value[0];
        v = v == L1 ? L0 : L1;
        src->drv[i]->__f25();
    };
    std::vector<int> all(40), some = {0, 1, 2};
    for (int k = 0; k < 40; ++k) all[k] = k;
    for (int k = 20; k < 40; ++k) some.push_back(k);
    order.clear();
    event(1);
    event(2);
    Sim::runFor(1 * ns);
    EXPECT_EQ(order, some);
    order.clear();
    event(0);
    Sim::runFor(1 * ns);
    EXPECT_EQ(order, all);
}

// Queues far out of order go through the sort by process index: a design of a few hundred
// processes and one of over a thousand, woken all in reverse, and a sparse set (eight of
// every other 64) in reverse.
TEST_F(Signals, ManyProcessesWokenInReverseRunInRegistrationOrder) {
    for (int n : {200, 1100}) {
        Sim::resetAll();
        Design d;
        Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
        Tarn__s1* b = scalar("b", d.top, Types::get().logic, L0);
        Proc* src = handDriver(d.top, {a, b});
        std::vector<int> order;
        std::vector<Proc*> ps;
        for (int k = 0; k < n; ++k)
            ps.push_back(new Proc(":p", d.top, {}, {}, [k, &order](Proc*) { order.push_back(k); }));
        std::vector<int> all, sparse;
        for (int k = n - 1; k >= 0; --k) a->__f4(&ps[k]->wait);
        for (int k = n - 1; k >= 0; --k)
            if ((k / 64) % 2 == 0 && k % 64 < 8) b->__f4(&ps[k]->wait);
        for (int k = 0; k < n; ++k) {
            all.push_back(k);
            if ((k / 64) % 2 == 0 && k % 64 < 8) sparse.push_back(k);
        }
        Sim::runUntil(0);
        for (int i : {0, 1}) {
            order.clear();
            src->drv[i]->value[0] = L1;
            src->drv[i]->__f25();
            Sim::runFor(1 * ns);
            EXPECT_EQ(order, i == 0 ? all : sparse) << n << " processes";
        }
    }
}

// A resolution that fails on a '1' while armed.
class FailingPkg : public Tarn__s6 {
public:
    FailingPkg() : Tarn__s6(false, "failing", "failing", nullptr, nullptr, TARN_REGION_PACKAGE, 0) {}
    bool armed = true;
    int resolve(const char* v, const TarnConstraints* r) {
        for (int i = 0; i < r->length(); ++i)
            if (armed && v[i] == L1) throw TarnError("resolution failed");
        return v[0];
    }
};

TEST_F(Signals, RegistrationOrderAfterACycleLeftByAnError) {
    Design d;
    auto* pkg = new FailingPkg;
    auto* failing = new TarnEnumType("failing", "", 0, 4, 1, Types::get().ulogic, Types::get().ulogicArr,
                                     static_cast<TarnResolutionFn>(&FailingPkg::resolve), pkg);
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    Tarn__s1* r = scalar("r", d.top, failing, L0);
    Proc* src = handDriver(d.top, {a, r});
    handDriver(d.top, {r});
    std::vector<int> order;
    std::vector<Proc*> ps;
    for (int k = 0; k < 20; ++k)
        ps.push_back(new Proc(":p", d.top, {}, {}, [k, &order](Proc*) { order.push_back(k); }));
    for (int k = 19; k >= 0; --k) a->__f4(&ps[k]->wait);  // woken in reverse
    Sim::runUntil(0);
    order.clear();
    // a wakes every process, then r's resolution fails in the same cycle: they stay queued
    // (their waits disarmed) and run with the next cycle.
    src->drv[0]->value[0] = L1;
    src->drv[0]->__f25();
    src->drv[1]->value[0] = L1;
    src->drv[1]->__f25();
    EXPECT_THROW(Sim::runFor(1 * ns), TarnError);
    pkg->armed = false;
    src->drv[0]->value[0] = L0;
    src->drv[0]->__f25();
    Sim::runFor(1 * ns);
    std::vector<int> all(20);
    for (int k = 0; k < 20; ++k) all[k] = k;
    EXPECT_EQ(order, all);  // each once, in registration order
}

TEST_F(Signals, ForceRejectsBadValues) {
    Design d;
    Tarn__s1* v = vec("v", d.top, 4);
    EXPECT_THROW(Sim::force(v, tarn::ForceMode::Freeze, {{{L1}, 0}}, 0, 0), TarnError);
    EXPECT_THROW(Sim::force(v, tarn::ForceMode::Freeze, {{{L1, L1, L1, L1}, 20}}, 10, 0), TarnError);
    EXPECT_THROW(Sim::force(nullptr, tarn::ForceMode::Freeze, {{{L1}, 0}}, 0, 0), TarnError);
}

TEST_F(Signals, StepObserverSeesEachChangedNetOnce) {
    Design d;
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    Tarn__s1* b = scalar("b", d.top, Types::get().logic, L0);
    new Proc(":buf", d.top, {a}, {b}, [a](Proc* p) {
        p->drv[0]->value[0] = a->value[0];
        p->drv[0]->__f25();
    });
    Proc* drv = handDriver(d.top, {a});
    struct Obs {
        std::vector<long long> times;
        std::vector<int> counts;
    } obs;
    Sim::setStepObserver(
        [](void* ctx, long long t) {
            auto* o = static_cast<Obs*>(ctx);
            o->times.push_back(t);
            o->counts.push_back(static_cast<int>(Sim::changedNets().size()));
        },
        &obs);
    Sim::runUntil(0);
    drv->drv[0]->value[0] = L1;
    drv->drv[0]->__f24(0, 1, 5 * ns);
    drv->drv[0]->value[0] = L0;
    drv->drv[0]->__f24(0, 1, 7 * ns);
    drv->drv[0]->value[0] = L1;
    drv->drv[0]->__f24(0, 1, 9 * ns);
    Sim::runUntil(20 * ns);
    EXPECT_EQ(obs.times, (std::vector<long long>{5 * ns, 7 * ns, 9 * ns}));
    EXPECT_EQ(obs.counts, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Sim::netId(Sim::netOf(a)) != Sim::netId(Sim::netOf(b)), true);
}

// A transaction given again for the time it is queued at moves behind the others of that
// time, as a new one would (the order of the step's changes); with the driving value and
// nothing else pending it is still a transaction, of no event; later ones of its element go.
TEST_F(Signals, ATransactionGivenAgainForItsTimeComesLast) {
    struct Row {
        const char* rule;
        char again;           // a's value given again at 5 ns for 10 ns
        bool later;           // a also holds a transaction of 'X' at 20 ns before that
        bool withB;           // b changes at 10 ns too, queued after a
        std::vector<std::string> order;  // the nets changed at 10 ns
        char a10, a30;        // a after 10 ns and after 30 ns
    } rows[] = {
        {"the same value", L1, false, true, {"b", "a"}, L1, L1},
        {"another value", X, false, true, {"b", "a"}, X, X},
        {"a later transaction goes", L1, true, true, {"b", "a"}, L1, L1},
        {"the driving value, nothing else pending: a transaction, no event", L0, false, false, {}, L0,
         L0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rule);
        Sim::resetAll();
        Design d;
        Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
        Tarn__s1* b = scalar("b", d.top, Types::get().logic, L0);
        Tarn__s1* c = scalar("c", d.top, Types::get().logic, L0);
        Proc* p = handDriver(d.top, {a, b, c});
        auto put = [p](int k, char v, long long delay) {
            p->drv[k]->value[0] = v;
            p->drv[k]->__f24(0, 1, delay);
        };
        struct Obs {
            Tarn__s1 *a, *b;
            std::vector<std::string> at10;
        } obs{a, b, {}};
        Sim::setStepObserver(
            [](void* ctx, long long t) {
                auto* o = static_cast<Obs*>(ctx);
                if (t != 10 * ns) return;
                for (tarn::Net* n : Sim::changedNets())
                    o->at10.push_back(n == Sim::netOf(o->a) ? "a" : n == Sim::netOf(o->b) ? "b" : "?");
            },
            &obs);
        Sim::runUntil(0);
        put(2, L1, 1);  // c first: a queue node is at hand for the rest
        put(0, L1, 10 * ns);
        if (r.withB) put(1, L1, 10 * ns);
        if (r.later) put(0, X, 20 * ns);  // transport: a's 10 ns transaction stays
        Sim::runUntil(5 * ns);
        put(0, r.again, 5 * ns);
        EXPECT_TRUE(Sim::hasPending());  // a's at 10 ns, of the driving value too
        Sim::runUntil(10 * ns);
        EXPECT_EQ(obs.at10, r.order);
        EXPECT_EQ(a->value[0], r.a10);
        EXPECT_EQ(b->value[0], r.withB ? L1 : L0);
        Sim::runUntil(30 * ns);
        EXPECT_EQ(a->value[0], r.a30);
        EXPECT_FALSE(Sim::hasPending());
        Sim::setStepObserver(nullptr, nullptr);
    }
}

// An inertial assignment to several elements, or to an element of several bytes,
// rejects what one of its elements holds before the new transaction: here the last
// element, or the only one.
TEST_F(Signals, InertialAssignmentsRejectPerElementOfAVectorOrAWideElement) {
    struct Row {
        const char* rule;
        bool wide;           // an INTEGER scalar, else a 4-element vector's last element
        bool delta;          // the old transaction a delta one, else a timed one at 2 ns
        bool inertial;       // else transport: nothing is rejected
        std::vector<long long> events;  // times of the watched element's events
    } rows[] = {
        {"vector, timed transaction before: rejected", false, false, true, {}},
        {"vector, delta transaction before: rejected", false, true, true, {}},
        {"vector, transport: both stay", false, false, false, {2 * ns, 5 * ns}},
        {"wide element, timed transaction before: rejected", true, false, true, {5 * ns}},
        {"wide element, transport: both stay", true, false, false, {2 * ns, 5 * ns}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rule);
        Sim::resetAll();
        Design d;
        int zero = 0;
        Tarn__s1* s = r.wide ? new Tarn__s1("n", TarnStandardPkg::Integer, d.top, TARN_SIG_SIGNAL,
                                            reinterpret_cast<char*>(&zero))
                             : vec("v", d.top, 4, TARN_SIG_SIGNAL, std::string(4, L0).data());
        Tarn__s1* other = scalar("other", d.top, Types::get().logic, L0);
        Proc* p = handDriver(d.top, {s, other});
        Tarn__s2* drv = p->drv[0];
        Tarn__s1 last(s, nullptr, 3, 3, Types::get().logicVec);  // the vector's watched element
        std::vector<long long> seen;
        new Proc(":watch", d.top, {s}, {}, [&](Proc*) {
            if (r.wide ? s->__f2() : last.__f2()) seen.push_back(Sim::now());
        });
        Sim::runUntil(0);
        p->drv[1]->value[0] = L1;
        p->drv[1]->__f24(0, 1, 1);  // another signal first: a queue node is at hand for the rest
        Sim::runUntil(1);
        const int old = 7, now = 9;
        if (r.wide)
            std::memcpy(drv->value, &old, 4);
        else
            drv->value[0] = L1;
        drv->__f24(r.wide ? 0 : 3, 1, r.delta ? 0 : 2 * ns - 1);
        if (r.wide) {
            std::memcpy(drv->value, &now, 4);
            drv->__f24(0, 1, 5 * ns - 1);
        } else {
            std::memset(drv->value, L0, 4);
            drv->__f24(0, 4, 5 * ns - 1);
        }
        if (r.inertial) drv->__f17(5 * ns - 1, 5 * ns - 1);
        Sim::runUntil(10 * ns);
        EXPECT_EQ(seen, r.events);
    }
}

TEST_F(Signals, RunAllEndsIdleAndTimeStays) {
    Design d;
    Tarn__s1* a = scalar("a", d.top, Types::get().logic, L0);
    Proc* drv = handDriver(d.top, {a});
    drv->drv[0]->value[0] = L1;
    drv->drv[0]->__f24(0, 1, 3 * ns);
    EXPECT_TRUE(Sim::hasPending() || !Sim::stopRequested());
    EXPECT_EQ(Sim::runAll(), RunStatus::Idle);
    EXPECT_EQ(Sim::now(), 3 * ns);
    EXPECT_FALSE(Sim::hasPending());
    EXPECT_EQ(Sim::nextEventTime(), TarnStandardPkg::MaxLongLong);
}

TEST_F(Signals, FarFutureAndManyTimesKeepOrder) {
    Design d;
    Tarn__s1* a = vec("a", d.top, 8);
    Proc* drv = handDriver(d.top, {a});
    // Times spread over the near and far queue, given out of order.
    long long times[8] = {900 * ns * 1000, 3 * ps, 1 * ns, 70 * ps, 40 * ns * 1000 * 1000, 5, 65536, 65537};
    for (int k = 0; k < 8; ++k) {
        drv->drv[0]->value[0] = L1;
        drv->drv[0]->__f24(k, 1, times[k]);
    }
    std::vector<long long> seen;
    while (Sim::hasPending()) {
        long long t = Sim::nextEventTime();
        seen.push_back(t);
        Sim::runUntil(t);
    }
    std::vector<long long> want(times, times + 8);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(seen, want);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(a->value[k], L1);
}

}  // namespace
