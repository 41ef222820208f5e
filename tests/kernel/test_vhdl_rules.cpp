// VHDL's simulation rules at the edges, each table row a small design and the waveform
// that the rule gives: inertial preemption, pending transactions, one update per cycle,
// the limit TIME'HIGH, initial values from the drivers and 'LAST_VALUE.
#include <cstring>

#include "kernel_fixture.h"

namespace {

using namespace kt;
using tarn::ForceMode;
using tarn::RunStatus;
using tarn::Sim;

constexpr long long kHigh = TarnStandardPkg::MaxLongLong;

// One event of the observed signal: time, new value, 'LAST_VALUE.
struct Event {
    long long t;
    char v, last;
    bool operator==(const Event& o) const { return t == o.t && v == o.v && last == o.last; }
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << "(" << e.t << " fs, " << int(e.v) << ", last " << int(e.last) << ")";
}

// A top architecture with the scalar s, a driver of it that the test works by hand, and
// a process that records every event of s.
struct Bench {
    Root* root = new Root;
    Arch* top = new Arch("top");
    Tarn__s1* s = nullptr;
    Proc* drv = nullptr;
    Proc* watch = nullptr;
    std::vector<Event> wave;
    explicit Bench(char init) {
        root->build = [this](TarnConfigDecl*, Tarn__s6* r) { r->addChild(top); };
        Sim::elaborate(root);
        s = scalar("s", top, Types::get().logic, init);
        s->registerAttrib(6);
        drv = new Proc(":drv", top, {}, {s}, nullptr);
        watch = new Proc(":watch", top, {s}, {}, [this](Proc*) {
            if (s->__f2()) wave.push_back({Sim::now(), s->value[0], s->__f3()[0]});
        });
    }
    // s <= v after delay (0: a delta), transport when reject < 0, else inertial.
    void assign(char v, long long delay, long long reject) {
        drv->drv[0]->value[0] = v;
        drv->drv[0]->__f24(0, 1, delay);
        if (reject >= 0) drv->drv[0]->__f17(reject, delay);
    }
};

struct Assign {
    char v;
    long long delay, reject;  // reject < 0: transport
};
// Assignments of one activation at a time.
struct Activation {
    long long at;
    std::vector<Assign> as;
};

class Rules : public KernelTest {};

// Inertial preemption (one driver): old transactions at or after the new one go; of the
// old ones from t_new - reject on, only the run with the new value right before the new
// transaction stays; a pending delta transaction is one of them.
TEST_F(Rules, InertialPreemption) {
    struct Row {
        const char* rule;
        std::vector<Activation> acts;
        std::vector<Event> wave;
    } rows[] = {
        {"s <= '1'; s <= '0' after 5 ns: the delta transaction is rejected",
         {{0, {{L1, 0, -1}, {L0, 5 * ns, 5 * ns}}}},
         {}},
        {"s <= '1'; s <= transport '0' after 5 ns: both stay",
         {{0, {{L1, 0, -1}, {L0, 5 * ns, -1}}}},
         {{0, L1, L0}, {5 * ns, L0, L1}}},
        {"reject 2 ns of 5: the delta transaction lies before the window",
         {{0, {{L1, 0, -1}, {L0, 5 * ns, 2 * ns}}}},
         {{0, L1, L0}, {5 * ns, L0, L1}}},
        {"a delta transaction of the new value stays",
         {{0, {{L1, 0, -1}, {L1, 5 * ns, 5 * ns}}}},
         {{0, L1, L0}}},
        {"a transaction exactly at t_new - reject is examined",
         {{0, {{L1, 3 * ns, -1}, {L0, 5 * ns, 2 * ns}}}},
         {}},
        {"one fs before t_new - reject it stays",
         {{0, {{L1, 3 * ns, -1}, {L0, 5 * ns, 2 * ns - 1}}}},
         {{3 * ns, L1, L0}, {5 * ns, L0, L1}}},
        {"the run of the new value before it stays, the rest of the window goes",
         {{0, {{L1, 1 * ns, -1}, {L0, 2 * ns, -1}, {L1, 3 * ns, -1}, {L1, 5 * ns, 5 * ns}}}},
         {{3 * ns, L1, L0}}},
        {"a delta transaction in a later activation of the same time",
         {{2 * ns, {{L1, 0, -1}}}, {2 * ns, {{L0, 4 * ns, 4 * ns}}}},
         {{2 * ns, L1, L0}, {6 * ns, L0, L1}}},
    };
    // The first timed transaction of a run takes the general step (no queue node at hand
    // yet); warm: another signal's transaction came first, and s's take the short one.
    for (bool warm : {false, true})
        for (const Row& row : rows) {
            Sim::resetAll();
            Sim::setReportSink(&Capture::sink, &out);
            Bench b(L0);
            Sim::runUntil(0);
            if (warm) {
                Proc* other = handDriver(b.top, {scalar("other", b.top, Types::get().logic, L0)});
                other->drv[0]->value[0] = L1;
                other->drv[0]->__f24(0, 1, 1);
            }
            for (const Activation& a : row.acts) {
                Sim::runUntil(a.at);
                for (const Assign& x : a.as) b.assign(x.v, x.delay, x.reject);
            }
            EXPECT_EQ(Sim::runAll(), RunStatus::Idle) << row.rule;
            EXPECT_EQ(b.wave, row.wave) << row.rule << (warm ? " (warm)" : "");
        }
}

// A deleted transaction is not pending: run -all ends at the last real activity.
TEST_F(Rules, CancelledTransactionsAreNotPending) {
    struct Row {
        const char* rule;
        std::function<void(Bench&)> act;  // at 2 ns, after s <= transport '1' after 10 ns at 0
        long long end;
    } rows[] = {
        {"a later transport assignment deletes it", [](Bench& b) { b.assign(L1, 1 * ns, -1); },
         3 * ns},
        {"a delta assignment deletes it", [](Bench& b) { b.assign(L0, 0, -1); }, 2 * ns},
        {"an inertial assignment deletes it", [](Bench& b) { b.assign(L0, 9 * ns, 9 * ns); },
         11 * ns},
        {"a force cancelled before its end", [](Bench& b) {
             Sim::force(b.s, ForceMode::Freeze, {{{L1}, 0}, {{L0}, 40 * ns}}, 0, 50 * ns);
             b.assign(L0, 1 * ns, -1);
             Sim::runUntil(4 * ns);
             Sim::noforce(b.s);
         },
         4 * ns},
    };
    for (const Row& row : rows) {
        Sim::resetAll();
        Sim::setReportSink(&Capture::sink, &out);
        Bench b(L0);
        Sim::runUntil(0);
        b.assign(L1, 10 * ns, -1);
        Sim::runUntil(2 * ns);
        row.act(b);
        EXPECT_EQ(Sim::runAll(), RunStatus::Idle) << row.rule;
        EXPECT_EQ(Sim::now(), row.end) << row.rule;
        EXPECT_FALSE(Sim::hasPending()) << row.rule;
        EXPECT_EQ(Sim::nextEventTime(), kHigh) << row.rule;
    }
}

// A transaction that leaves the driving value unchanged is a transaction all the same
// (s = '0' from time 0): time advances to it and a deposit ends there; it makes no event,
// so no process resumes and 'EVENT, 'LAST_EVENT and 'LAST_VALUE stay.
TEST_F(Rules, AnUnchangedValueIsStillATransaction) {
    struct Row {
        const char* rule;
        std::vector<Assign> as;  // at 0
        bool deposit;            // 'Z' deposited at 100 ns
        long long end;           // where run -all ends
        std::vector<Event> wave;
    } rows[] = {
        {"s <= transport '0' after 500 ns", {{L0, 500 * ns, -1}}, false, 500 * ns, {}},
        {"s <= '0' after 500 ns (inertial)", {{L0, 500 * ns, 500 * ns}}, false, 500 * ns, {}},
        {"s <= transport '1' after 1 us; s <= transport '0' after 500 ns",
         {{L1, 1000 * ns, -1}, {L0, 500 * ns, -1}}, false, 500 * ns, {}},
        {"the same value given again for its time", {{L0, 500 * ns, -1}, {L0, 500 * ns, -1}},
         false, 500 * ns, {}},
        {"a deposit of 'Z' at 100 ns ends at 500 ns", {{L0, 500 * ns, -1}}, true, 500 * ns,
         {{100 * ns, Z, L0}, {500 * ns, L0, Z}}},
        {"a delta transaction: the time stays", {{L0, 0, -1}}, false, 0, {}},
    };
    // warm: a queue node is at hand, so that the one-byte element takes the short commit.
    for (bool warm : {false, true})
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.rule) + (warm ? " (warm)" : ""));
            Sim::resetAll();
            Sim::setReportSink(&Capture::sink, &out);
            Bench b(L0);
            Sim::runUntil(0);
            if (warm) {
                Proc* other = handDriver(b.top, {scalar("other", b.top, Types::get().logic, L0)});
                other->drv[0]->value[0] = L1;
                other->drv[0]->__f24(0, 1, 0);
                Sim::runFor(0);
            }
            for (const Assign& x : row.as) b.assign(x.v, x.delay, x.reject);
            if (row.deposit) {
                Sim::runUntil(100 * ns);
                Sim::force(b.s, ForceMode::Deposit, {{{Z}, 0}}, 0, 0);
                Sim::runUntil(200 * ns);
                EXPECT_EQ(b.s->value[0], Z);
            }
            EXPECT_EQ(Sim::runAll(), RunStatus::Idle);
            EXPECT_EQ(Sim::now(), row.end);
            EXPECT_EQ(b.s->value[0], L0);
            EXPECT_EQ(b.wave, row.wave);
            EXPECT_EQ(b.watch->runs, 1 + static_cast<int>(row.wave.size()));  // and the first run
            if (row.wave.empty()) {
                EXPECT_FALSE(b.s->__f2());
                EXPECT_EQ(b.s->getLastEvent(), kHigh);  // no event yet
                EXPECT_EQ(b.s->__f3()[0], L0);
            }
        }
}

// A pulse rejection limit that is negative or greater than the delay of the first
// waveform element is an error, reported naming the signal and the process, also when
// nothing is pending. The assignment is made all the same: a limit above the delay
// rejects as the delay does, a negative one nothing.
TEST_F(Rules, ARejectLimitOutsideTheDelayIsAnError) {
    const std::string where = " in an assignment to /top/s by process /top/:drv\n";
    struct Row {
        const char* rule;
        bool pending;  // s <= transport '1' after 1 ns first
        long long delay, reject;
        std::string error;  // empty: none
        std::vector<Event> wave;
    } rows[] = {
        {"reject 3 ns inertial 'X' after 2 ns", false, 2 * ns, 3 * ns,
         "** Error: Reject limit 3 ns greater than the delay 2 ns" + where, {{2 * ns, X, L0}}},
        {"the same with a transaction pending", true, 2 * ns, 3 * ns,
         "** Error: Reject limit 3 ns greater than the delay 2 ns" + where, {{2 * ns, X, L0}}},
        {"reject -1 fs", false, 2 * ns, -1, "** Error: Negative reject limit -1 fs" + where,
         {{2 * ns, X, L0}}},
        {"reject -1 fs, a transaction pending", true, 2 * ns, -1,
         "** Error: Negative reject limit -1 fs" + where, {{1 * ns, L1, L0}, {2 * ns, X, L1}}},
        {"reject 1 fs of a delta", false, 0, 1,
         "** Error: Reject limit 1 fs greater than the delay 0 fs" + where, {{0, X, L0}}},
        {"a limit equal to the delay", true, 2 * ns, 2 * ns, "", {{2 * ns, X, L0}}},
        {"a limit of 0", true, 2 * ns, 0, "", {{1 * ns, L1, L0}, {2 * ns, X, L1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        Sim::resetAll();
        out.text.clear();
        Sim::setReportSink(&Capture::sink, &out);
        Bench b(L0);
        Sim::runUntil(0);
        if (row.pending) b.assign(L1, 1 * ns, -1);
        Tarn__s2* d = b.drv->drv[0];  // s <= reject r inertial 'X' after delay
        d->value[0] = X;
        d->__f24(0, 1, row.delay);
        d->__f17(row.reject, row.delay);
        EXPECT_EQ(out.text, row.error);
        EXPECT_EQ(Sim::runAll(), RunStatus::Idle);
        EXPECT_EQ(b.wave, row.wave);
    }
}

// Only time points with live entries count as the next event.
TEST_F(Rules, NextEventSkipsCancelledTimes) {
    Bench b(L0);
    Sim::runUntil(0);
    b.assign(L1, 10 * ns, -1);
    b.assign(L1, 1 * ns, -1);  // deletes the one at 10 ns, a new one at 1 ns
    Tarn__s1* t = vec("t", b.top, 2);
    Proc* other = new Proc(":o", b.top, {}, {t}, nullptr);
    other->drv[0]->value[0] = L1;
    other->drv[0]->__f24(1, 1, 20 * ns);
    Sim::runUntil(1 * ns);
    EXPECT_EQ(Sim::nextEventTime(), 20 * ns);
    EXPECT_EQ(Sim::runAll(), RunStatus::Idle);
    EXPECT_EQ(Sim::now(), 20 * ns);
    EXPECT_EQ(t->value[1], L1);
}

// A force step and a driver transaction at one instant, queued far ahead and near, or
// both due in the next delta: the element is updated once in the cycle, the force wins.
TEST_F(Rules, ForceAndTransactionAtOneInstantUpdateOnce) {
    constexpr long long T = 1000 * 1000 * ns;  // 1 ms: far from time 0
    struct Row {
        const char* rule;
        ForceMode mode;
        bool driverFar;  // the driver's transaction queued at 0, the force near T; or the reverse
        char force, drive;
        std::vector<Event> wave;
        bool delta = false;  // instead: a delta transaction and a force at once, both at T
    } rows[] = {
        {"freeze near, transaction far, force value as before: no event", ForceMode::Freeze, true,
         L0, L1, {}},
        {"deposit near, transaction far: no event", ForceMode::Deposit, true, L0, L1, {}},
        {"freeze far, transaction near: no event", ForceMode::Freeze, false, L0, L1, {}},
        {"freeze near, transaction far, both new: one event", ForceMode::Freeze, true, L1, L1,
         {{T, L1, L0}}},
        {"freeze near of another value, transaction far: one event from the old value",
         ForceMode::Freeze, true, Z, L1, {{T, Z, L0}}},
        {"deposit and delta transaction at once: one event, from the old value",
         ForceMode::Deposit, false, Z, L1, {{T, Z, L0}}, true},
        {"freeze and delta transaction at once: one event, from the old value", ForceMode::Freeze,
         false, Z, L1, {{T, Z, L0}}, true},
    };
    for (const Row& row : rows) {
        Sim::resetAll();
        Sim::setReportSink(&Capture::sink, &out);
        Bench b(L0);
        Tarn__s1* other = scalar("other", b.top, Types::get().logic, L0);
        Proc* od = new Proc(":od", b.top, {}, {other}, nullptr);
        Sim::runUntil(0);
        auto otherActivity = [od] {  // another time point queued in between
            od->drv[0]->value[0] = od->drv[0]->value[0] == L1 ? L0 : L1;
            od->drv[0]->__f24(0, 1, 5 * ns);
        };
        if (row.delta) {
            Sim::runUntil(T);
            b.assign(row.drive, 0, -1);
            Sim::force(b.s, row.mode, {{{row.force}, 0}}, 0, 0);
        } else if (row.driverFar) {
            b.assign(row.drive, T, -1);
            Sim::runUntil(T - 10 * ns);
            otherActivity();
            Sim::force(b.s, row.mode, {{{row.force}, 10 * ns}}, 0, 0);
        } else {
            Sim::force(b.s, row.mode, {{{row.force}, T}}, 0, 0);
            Sim::runUntil(T - 10 * ns);
            otherActivity();
            b.assign(row.drive, 10 * ns, -1);
        }
        Sim::runUntil(T + 1 * ns);
        EXPECT_EQ(b.wave, row.wave) << row.rule;
        EXPECT_EQ(b.s->value[0], row.force) << row.rule;
    }
}

// A bus whose drivers conflict: two or more drivers other than 'Z' give 'X'.
class BusPkg : public Tarn__s6 {
public:
    BusPkg() : Tarn__s6(false, "bus", "bus", nullptr, nullptr, TARN_REGION_PACKAGE, 0) {}
    int resolve(const char* v, const TarnConstraints* r) {
        int n = 0;
        char res = Z;
        for (int i = 0; i < r->length(); ++i)
            if (v[i] != Z) {
                ++n;
                res = v[i];
            }
        return n > 1 ? char(X) : res;
    }
};

TarnEnumType* busType() {
    static TarnEnumType* t = new TarnEnumType(
        "bus", "", 0, 4, 1, Types::get().ulogic, Types::get().ulogicArr,
        static_cast<TarnResolutionFn>(&BusPkg::resolve), new BusPkg);
    return t;
}

// At initialisation every signal takes the driving value of its sources: a driver starts
// from the declared value of the signal it drives (a port's own, not its actual's), and a
// resolved signal resolves them. No event, and 'LAST_VALUE is the same value.
TEST_F(Rules, InitialValuesFromTheDrivers) {
    using Build = std::function<Tarn__s1*(Arch*)>;
    // A child instance u with the out port p (default: its type's leftmost unless given),
    // driven by a process of u and associated with the actual.
    auto child = [](Arch* top, Tarn__s1* actual, int n, const char* dflt) {
        auto* u = new Arch("u");
        top->addChild(u);
        Tarn__s1* p = vec("p", u, n, TARN_SIG_OUT);
        p->setDefaultValue(dflt);
        u->connectSig("p", actual, nullptr, nullptr);
        new Proc(":drive", u, {}, {p}, nullptr);
    };
    const char l0[4] = {L0, L0, L0, L0};
    const char l1[4] = {L1, L1, L1, L1};
    struct Row {
        const char* rule;
        Build build;
        std::string want;
    } rows[] = {
        {"only source a child's out port: the port driver's 'U'",
         [&](Arch* top) {
             Tarn__s1* s = vec("s", top, 2, TARN_SIG_SIGNAL, l0);
             child(top, s, 2, nullptr);
             return s;
         },
         {U, U}},
        {"the port's own default value",
         [&](Arch* top) {
             Tarn__s1* s = vec("s", top, 2, TARN_SIG_SIGNAL, l0);
             child(top, s, 2, l1);
             return s;
         },
         {L1, L1}},
        {"a port on a slice: its elements from the port driver, the others declared",
         [&](Arch* top) {
             Tarn__s1* s = vec("s", top, 4, TARN_SIG_SIGNAL, l1);
             Tarn__s1 slice(s, nullptr, 1, 2, Types::get().logicVec);
             child(top, &slice, 2, nullptr);
             return s;
         },
         {L1, U, U, L1}},
        {"two drivers of a resolved signal: resolved from their initial values",
         [](Arch* top) {
             Tarn__s1* s = scalar("s", top, busType(), L0);
             new Proc(":a", top, {}, {s}, nullptr);
             new Proc(":b", top, {}, {s}, nullptr);
             return s;
         },
         {X}},
        {"one driver: its initial value, the declared one",
         [](Arch* top) {
             Tarn__s1* s = scalar("s", top, busType(), L0);
             new Proc(":a", top, {}, {s}, nullptr);
             return s;
         },
         {L0}},
        {"no source: the declared value",
         [](Arch* top) { return scalar("s", top, Types::get().logic, L1); },
         {L1}},
    };
    for (const Row& row : rows) {
        Sim::resetAll();
        Sim::setReportSink(&Capture::sink, &out);
        Root* root = new Root;
        Arch* top = new Arch("top");
        Tarn__s1* s = nullptr;
        root->build = [&](TarnConfigDecl*, Tarn__s6* r) {
            r->addChild(top);
            s = row.build(top);
        };
        Sim::elaborate(root);
        s->registerAttrib(6);
        int events = 0;
        new Proc(":watch", top, {s}, {}, [s, &events](Proc*) { events += s->__f2(); });
        Sim::runUntil(0);
        EXPECT_EQ(std::string(s->value, s->length()), row.want) << row.rule;
        EXPECT_EQ(std::string(s->__f3(), s->length()), row.want) << row.rule;
        Sim::runUntil(1 * ns);
        EXPECT_EQ(events, 0) << row.rule;
        EXPECT_EQ(std::string(s->value, s->length()), row.want) << row.rule;
    }
}

// TIME'HIGH is a time like any other: a run reaches it and a transaction due then is
// applied; a delay beyond it is reported and has no effect, as is a force time beyond it.
TEST_F(Rules, TimeHigh) {
    {
        Bench b(L0);
        EXPECT_EQ(Sim::runFor(kHigh), RunStatus::Done);
        EXPECT_EQ(Sim::now(), kHigh);
    }
    Sim::resetAll();
    Sim::setReportSink(&Capture::sink, &out);
    Bench b(L0);
    Sim::runUntil(kHigh - 10);
    b.assign(L1, 10, -1);
    b.assign(L1, 10, 10);
    Sim::runUntil(kHigh - 5);
    b.drv->drv[0]->value[0] = Z;
    b.drv->drv[0]->__f24(0, 1, 6);  // one fs beyond
    EXPECT_NE(out.text.find("** Error: Delay 6 fs at 9223372036854775802 fs goes beyond TIME'HIGH in "
                            "an assignment to /top/s"),
              std::string::npos)
        << out.text;
    EXPECT_THROW(Sim::force(b.s, ForceMode::Freeze, {{{L0}, 6}}, 0, 0), TarnError);
    EXPECT_THROW(Sim::force(b.s, ForceMode::Freeze, {{{L0}, 0}}, 0, 6), TarnError);
    EXPECT_EQ(Sim::runAll(), RunStatus::Idle);
    EXPECT_EQ(Sim::now(), kHigh);
    EXPECT_EQ(b.wave, (std::vector<Event>{{kHigh, L1, L0}}));
}

// A repeating force whose next period would begin after TIME'HIGH ends there instead of
// wrapping to earlier times.
TEST_F(Rules, RepeatingForceStopsAtTimeHigh) {
    Bench b(L0);
    Sim::runUntil(1 * ns);
    Sim::force(b.s, ForceMode::Freeze, {{{L1}, 0}, {{L0}, 5 * ns}}, kHigh - 2 * ns, 0);
    Sim::setDeltaLimit(100);
    EXPECT_EQ(Sim::runUntil(100 * ns), RunStatus::Done);
    EXPECT_EQ(b.wave, (std::vector<Event>{{1 * ns, L1, L0}, {6 * ns, L0, L1}}));
    EXPECT_EQ(Sim::runAll(), RunStatus::Idle);  // its last step is at TIME'HIGH - 1 ns
    EXPECT_EQ(Sim::now(), kHigh - 1 * ns);
    EXPECT_EQ(b.wave.size(), 3u);
}

// A period that begins exactly at TIME'HIGH still applies its first step there; its later
// steps lie beyond and never come.
TEST_F(Rules, RepeatingForcePeriodBeginningAtTimeHighApplies) {
    Bench b(L0);
    Sim::runUntil(1 * ns);
    Sim::force(b.s, ForceMode::Freeze, {{{L1}, 0}, {{L0}, 5 * ns}}, kHigh - 1 * ns, 0);
    EXPECT_EQ(Sim::runAll(), RunStatus::Idle);
    EXPECT_EQ(Sim::now(), kHigh);
    EXPECT_EQ(b.wave, (std::vector<Event>{{1 * ns, L1, L0}, {6 * ns, L0, L1}, {kHigh, L1, L0}}));
}

// 'LAST_VALUE read without a history request: the read is reported, and from then on the
// history is kept.
TEST_F(Rules, LastValueWithoutHistoryRequest) {
    Root* root = new Root;
    Arch* top = new Arch("top");
    root->build = [top](TarnConfigDecl*, Tarn__s6* r) { r->addChild(top); };
    Sim::elaborate(root);
    Tarn__s1* s = scalar("s", top, Types::get().logic, L0);
    Proc* d = new Proc(":d", top, {}, {s}, nullptr);
    Sim::runUntil(0);
    EXPECT_EQ(s->__f3()[0], L0);
    EXPECT_NE(out.text.find("** Error: 'LAST_VALUE of /top/s read without a history request"),
              std::string::npos)
        << out.text;
    out.text.clear();
    d->drv[0]->value[0] = L1;
    d->drv[0]->__f25();
    Sim::runFor(1 * ns);
    EXPECT_EQ(s->__f3()[0], L0);
    EXPECT_EQ(out.text, "");
}

}  // namespace
