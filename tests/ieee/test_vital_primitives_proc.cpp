// Resumable VITAL_Primitives procedures run from a process on the kernel: logic gates
// with path delays and glitches, buffers, three-state enables, multiplexers, decoders.
#include <memory>

#include "tests/ieee/test_vital_primitives_proc_fixture.h"

using tarn::Sim;

namespace vpp {
namespace {

using Gates = ProcTest;

// With a at '1' the output follows b, so each change of q traces back to one edge of b. The rise
// at 10 ns gives '1' at 10 + 3 = 13. The fall at 20 would give '0' at 22, but b rises again at 21,
// before that is due, and its own result is due at 21 + 3 = 24; the time between 22 and 24 shows
// as 'X'.
TEST_F(Gates, And2PathDelaysAndGlitchToX) {
    static const Delay01 tpd(3, 2);  // tr01 3 ns, tr10 2 ns
    // The gate object holds the procedure's locals and its resume point between process runs. It
    // is shared so that the host's action can go on using it while the test reads its state after
    // the run.
    auto g = std::make_shared<P::G6A>();
    Monitor* m = nullptr;
    Host* host = nullptr;
    // The inner b is the callback's own parameter, which the host action must capture by value:
    // the action runs after the callback has returned, and the outer b is assigned only when build
    // returns.
    Bench* b = build([&](Bench* b) {
        Bench::init(b->a, "1");
        Bench::init(b->b, "0");
        host = new Host(b, {&b->a, &b->b}, [g, b](Host* h) {
            // Arguments are bound on the first run alone. Later runs go straight to execute, which
            // carries on from the saved resume state; calling set each time would reset
            // initialised locals, as SecondSetResetsOnlyInitialisedLocals shows.
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, tpd.bytes(),
                       tpd.bytes(), defMap());
            return g->execute();
        });
        m = new Monitor(b, &b->q);
    });
    // Times are absolute simulation times in ns, not gaps between steps, and so is the limit given
    // to runTo.
    drive(b->b, {{"1", 10}, {"0", 20}, {"1", 21}});
    runTo(30);
    // '0' after tr10 from the start; the rise of b after tr01; the 1 ns low pulse of b is
    // shorter than the delays: 'X' from the glitch time, then '1' again.
    EXPECT_EQ(m->seen, (Wave{{2, "0"}, {13, "1"}, {22, "X"}, {24, "1"}}));
    // State 2 is the wait in the loop that models delays; gates whose delays are all zero wait in
    // state 1 instead. The tests use this number to tell which of the two models was chosen.
    EXPECT_EQ(g->resumeState, 2);
    EXPECT_EQ(host->last, 1);
    EXPECT_EQ(std::string(g->schd[0].declName()), "a_schd");
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(Gates, ZeroDelayGatesFollowTheirFunctionAfterADelta) {
    // Each row: gate, inputs a b c d, expected q.
    struct Row {
        const char* name;
        const char* in;
        char q;
    };
    // The rows mix strong and weak levels: 'H' counts as '1' and 'L' as '0', so "11HH" makes NAND4
    // '0' and "LL" makes XNOR2 '1'. An unknown gives 'X' only where no other input settles the
    // result, as in NOR3 "0X0". XOR4 "1101" has three ones, an odd number, hence '1'.
    const Row rows[] = {
        {"AND3", "1H1", '1'},  {"AND3", "110", '0'}, {"NAND4", "1100", '1'},
        {"NAND4", "11HH", '0'}, {"NOR3", "000", '1'}, {"NOR3", "0X0", 'X'},
        {"XNOR2", "10", '0'},  {"XNOR2", "LL", '1'}, {"XOR4", "1101", '1'},
        {"OR2", "0Z", 'X'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + r.in);
        // Each row needs a new design because the gate class and the set of waited inputs differ,
        // and simulation time has to start again from 0 for runTo(1) to mean the same thing.
        Sim::resetAll();
        TarnDesign::initDesign();
        const char* z = zero01();
        // The branches create unrelated gate classes, so the owner is type-erased. A
        // shared_ptr<void> made from a typed one still destroys the object as its real type.
        std::shared_ptr<void> keep;
        Bench* b = build([&](Bench* b) {
            Tarn__s1* in[4] = {&b->a, &b->b, &b->c, &b->d};
            std::string name = r.name;
            std::function<int(Host*)> body;
            if (name == "AND3") {
                auto g = std::make_shared<P::G8a>();
                keep = g;
                body = [g, b, z](Host* h) {
                    if (h->runs == 1)
                        g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, &b->c, 0, 0, z,
                               z, z, defMap());
                    return g->execute();
                };
            } else if (name == "NOR3") {
                auto g = std::make_shared<P::G9t>();
                keep = g;
                body = [g, b, z](Host* h) {
                    if (h->runs == 1)
                        g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, &b->c, 0, 0, z,
                               z, z, defMap());
                    return g->execute();
                };
            } else if (name == "NAND4" || name == "XOR4") {
                // A generic lambda works here because both four-input gates take the same set
                // arguments; the concrete type comes in through g. One z is passed per input, as
                // each has its own delay pair.
                auto run = [b, z](auto g) {
                    return [g, b, z](Host* h) {
                        if (h->runs == 1)
                            g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, &b->c, 0, 0,
                                   &b->d, 0, 0, z, z, z, z, defMap());
                        return g->execute();
                    };
                };
                if (name == "NAND4") {
                    auto g = std::make_shared<P::Gbk>();
                    keep = g;
                    body = run(g);
                } else {
                    auto g = std::make_shared<P::GaX>();
                    keep = g;
                    body = run(g);
                }
            } else {
                // Same scheme for the two-input gates, with two delay pairs. The final else below
                // takes whatever name is left, so a row with a new name would silently run as OR2
                // unless a branch is added for it.
                auto run = [b, z](auto g) {
                    return [g, b, z](Host* h) {
                        if (h->runs == 1)
                            g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, z, z,
                                   defMap());
                        return g->execute();
                    };
                };
                if (name == "XNOR2") {
                    auto g = std::make_shared<P::G7R>();
                    keep = g;
                    body = run(g);
                } else {
                    auto g = std::make_shared<P::G6Q>();
                    keep = g;
                    body = run(g);
                }
            }
            std::string v = r.in;
            // Only as many inputs are set as the row has characters: "10" touches a and b and
            // leaves c and d alone.
            for (size_t k = 0; k < v.size(); ++k) Bench::init(*in[k], std::string(1, v[k]));
            // The pointer pair is a range over the first v.size() entries of in, so the process
            // waits on exactly the inputs the gate reads.
            new Host(b, {in, in + v.size()}, body);
        });
        runTo(1);
        EXPECT_EQ(str(b->q), std::string(1, r.q));
    }
}

TEST_F(Gates, VectorAndZeroDelayReevaluatesOnEveryEvent) {
    // Flat storage of the VHDL array, handed over as raw bytes: two times per element, tr01 then
    // tr10, with the leftmost element, data(3), first.
    static const long long tpd[8] = {};  // four zero VitalDelayType01 values
    static const TarnConstraints tpdRange(3, 0, -1);
    auto g = std::make_shared<P::G1J>();
    Monitor* m = nullptr;
    Bench* b = build([&](Bench* b) {
        Bench::init(b->data, "1111");
        new Host(b, {&b->data}, [g, b](Host* h) {
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->data, 0, 0, b->data.range(),
                       reinterpret_cast<const char*>(tpd), &tpdRange, defMap());
            return g->execute();
        });
        m = new Monitor(b, &b->q);
    });
    // The steps are 1 ns apart and the expected changes fall on the same times, so the results
    // carry no delay. "1101" gives '0', 'H' restores '1', and a single 'U' among ones makes the
    // AND 'U'.
    drive(b->data, {{"1101", 5}, {"11H1", 6}, {"U111", 7}});
    runTo(10);
    EXPECT_EQ(m->seen, (Wave{{0, "1"}, {5, "0"}, {6, "1"}, {7, "U"}}));
    EXPECT_EQ(g->resumeState, 1);
    // The flag is worked out from the delay array and goes with resume state 1: with every delay
    // zero, the gate just recomputes its function on each event.
    EXPECT_EQ(g->allzerodelay.value[0], 1);
}

TEST_F(Gates, VectorNandWithDelaysStartsFromInitialEdges) {
    // data(3) has a non-zero delay: the delayed model from the first pass on.
    static const long long tpd[8] = {4 * NS, 1 * NS, 0, 0, 0, 0, 0, 0};
    static const TarnConstraints tpdRange(3, 0, -1);
    auto g = std::make_shared<P::G2h>();
    Monitor* m = nullptr;
    Bench* b = build([&](Bench* b) {
        Bench::init(b->data, "1111");
        new Host(b, {&b->data}, [g, b](Host* h) {
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->data, 0, 0, b->data.range(),
                       reinterpret_cast<const char*>(tpd), &tpdRange, defMap());
            return g->execute();
        });
        m = new Monitor(b, &b->q);
    });
    // Data(3) is the only input that moves, so its delay pair alone sets the times: its fall at 10
    // raises q at 10 + 4 = 14, and its rise at 20 lowers q at 20 + 1 = 21. The first '0' at 1 ns
    // also takes tr10.
    drive(b->data, {{"0111", 10}, {"1111", 20}});
    runTo(30);
    // NAND output falls with data(3)'s inverted rise (tr10), rises after its fall (tr01).
    EXPECT_EQ(m->seen, (Wave{{1, "0"}, {14, "1"}, {21, "0"}}));
    EXPECT_EQ(g->resumeState, 2);
    // The delayed loop remembers the inputs it last handled in order to find edges. After the
    // event at 20 ns this copy has to match data again.
    EXPECT_EQ(str(g->lastdata.value, 4), "1111");
}

TEST_F(Gates, SecondSetResetsOnlyInitialisedLocals) {
    static const long long tpd[8] = {1 * NS, 1 * NS, 0, 0, 0, 0, 0, 0};
    static const TarnConstraints tpdRange(3, 0, -1);
    auto g = std::make_shared<P::G1V>();
    Bench* b = build([&](Bench* b) {
        Bench::init(b->data, "0100");
        new Host(b, {&b->data}, [g, b](Host* h) {
            // Deliberately without the first-run guard used in the other tests, so set comes
            // before execute on each run of the process.
            g->set(h, &b->q, 0, 0, h->dq, &b->data, 0, 0, b->data.range(),
                   reinterpret_cast<const char*>(tpd), &tpdRange, defMap());
            return g->execute();
        });
    });
    runTo(5);
    EXPECT_EQ(g->resumeState, 2);
    EXPECT_EQ(str(g->lastdata.value, 4), "0100");
    // The host calls set again before this execute: LastData starts all 'U' again, the
    // resume state stays, so the delayed loop sees edges from 'U'.
    drive(b->data, {{"0000", 10}});
    // This stops between the event at 10 and the delayed result at 11. Seen from 'U', all four
    // inputs have changed, data(3) among them. If only data(2) were taken as changed, its zero
    // delay would already have brought q to '0' here.
    runTo(10.5);
    EXPECT_EQ(str(b->q), "1");  // the fall waits for data(3)'s 1 ns delay
    runTo(20);
    EXPECT_EQ(g->resumeState, 2);
    EXPECT_EQ(str(g->lastdata.value, 4), "0000");
    EXPECT_EQ(str(b->q), "0");
}

TEST_F(Gates, ShortDelayArrayIsReportedAndCompletedWithZeroDelays) {
    // Three delays for four inputs: data(0) has none of its own.
    static const long long tpd[6] = {0, 0, 0, 0, 0, 0};
    static const TarnConstraints tpdRange(2, 0, -1);
    auto g = std::make_shared<P::G1J>();
    Bench* b = build([&](Bench* b) {
        // The '0' sits on data(0), the one element without a delay of its own, so the final '0' on
        // q shows that this input still takes part in the result.
        Bench::init(b->data, "1110");
        new Host(b, {&b->data}, [g, b](Host* h) {
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->data, 0, 0, b->data.range(),
                       reinterpret_cast<const char*>(tpd), &tpdRange, defMap());
            return g->execute();
        });
    });
    runTo(1);
    std::vector<std::string> r = takeReports();
    // A fatal check, since r[0] is read next and must exist.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(r[0].find("Array lengths do not match: 4 and 3"), std::string::npos) << r[0];
    EXPECT_EQ(g->resumeState, 1);  // all delays, the completed one included, are zero
    EXPECT_EQ(str(b->q), "0");
}

TEST_F(Gates, NoWaitOnTheFirstInputLeavesTheProcessSuspended) {
    // The host's wait is on b only: execute finds no wait through a and arms nothing.
    auto g = std::make_shared<P::G6Q>();
    Host* host = nullptr;
    Bench* b = build([&](Bench* b) {
        Bench::init(b->a, "1");
        Bench::init(b->b, "0");
        host = new Host(b, {&b->b}, [g, b](Host* h) {
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, zero01(), zero01(),
                       defMap());
            return g->execute();
        });
    });
    drive(b->b, {{"1", 2}});
    runTo(5);
    // The count is what proves the suspension: the change of b at 2 ns did not start a second run.
    // The value of q cannot show it, because a is '1' and the OR stays '1' for either value of b.
    EXPECT_EQ(host->runs, 1);
    EXPECT_EQ(host->last, 1);
    EXPECT_EQ(str(b->q), "1");
}

using Buffers = ProcTest;

TEST_F(Buffers, BufDelayFollowsTheEdge) {
    static const Delay01 tpd(4, 1);
    auto g = std::make_shared<P::GcW>();
    Monitor* m = nullptr;
    Bench* b = build([&](Bench* b) {
        Bench::init(b->a, "0");
        new Host(b, {&b->a}, [g, b](Host* h) {
            if (h->runs == 1) g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, tpd.bytes(), defMap());
            return g->execute();
        });
        m = new Monitor(b, &b->q);
    });
    // Each wait is longer than the largest delay, 4 ns, so one output change is finished before
    // the next input change and no glitch arises. The rise at 10 appears at 14, and the fall at 40
    // at 41.
    drive(b->a, {{"1", 10}, {"H", 20}, {"X", 30}, {"L", 40}, {"1", 50}});
    runTo(60);
    // 'H' after '1' is no change; '1' -> 'X' is a fall to X (tr10), 'X' -> 'L' a fall.
    EXPECT_EQ(m->seen, (Wave{{1, "0"}, {14, "1"}, {31, "X"}, {41, "0"}, {54, "1"}}));
}

TEST_F(Buffers, InvZeroDelayAppliesTheResultMap) {
    // The map is indexed by the logical result in the order 'U', 'X', '0', '1'. Input '0' inverts
    // to '1' and comes out as 'H'; input 'H' reads as '1', inverts to '0' and comes out as 'L'.
    static const char map[4] = {code('U'), code('X'), code('L'), code('H')};
    auto g = std::make_shared<P::Geh>();
    Bench* b = build([&](Bench* b) {
        Bench::init(b->a, "0");
        new Host(b, {&b->a}, [g, b](Host* h) {
            if (h->runs == 1) g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, zero01(), map);
            return g->execute();
        });
    });
    runTo(1);
    EXPECT_EQ(str(b->q), "H");
    drive(b->a, {{"H", 2}});
    runTo(3);
    EXPECT_EQ(str(b->q), "L");
    EXPECT_EQ(g->resumeState, 1);
}

TEST_F(Buffers, IdentDelayFromPreviousAndNewValue) {
    // tr01 1, tr10 2, tr0z 3, trz1 4, tr1z 5, trz0 6 ns.
    static const long long tpd[6] = {1 * NS, 2 * NS, 3 * NS, 4 * NS, 5 * NS, 6 * NS};
    // Six delays are needed because this buffer passes 'Z' through, so the transition from the old
    // to the new output value picks the entry: '1' to 'Z' at 10 gives 10 + 5 = 15, 'Z' to '0' at
    // 20 gives 20 + 6 = 26.
    auto g = std::make_shared<P::GdD>();
    Monitor* m = nullptr;
    Bench* b = build([&](Bench* b) {
        Bench::init(b->a, "1");
        new Host(b, {&b->a}, [g, b](Host* h) {
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, reinterpret_cast<const char*>(tpd),
                       defZMap());
            return g->execute();
        });
        m = new Monitor(b, &b->q);
    });
    drive(b->a, {{"Z", 10}, {"0", 20}, {"W", 30}});
    runTo(40);
    // First pass: previous 'X' to '1' takes tr01; '1' -> 'Z' tr1z; 'Z' -> '0' trz0;
    // '0' -> 'W' (as 'X') tr01.
    EXPECT_EQ(m->seen, (Wave{{1, "1"}, {15, "Z"}, {26, "0"}, {31, "X"}}));
}

TEST_F(Buffers, BufIf1ZeroDelayTable) {
    // The fifth entry is the output for 'Z'. Setting it to 'L' makes a disabled output distinct
    // from a driven '0' and proves that the map is applied to the high-impedance result too.
    static const char zmap[5] = {code('U'), code('X'), code('0'), code('1'), code('L')};
    struct Row {
        const char *data, *enable;
        char q;
    };
    // The enable is active high and 'H' enables as well. A 'Z' on data is not passed on but
    // becomes 'X', and an unknown enable gives 'X' even with known data, while 'U' on the enable
    // stays 'U'.
    const Row rows[] = {{"1", "1", '1'}, {"0", "H", '0'}, {"1", "0", 'L'},
                        {"Z", "1", 'X'}, {"1", "X", 'X'}, {"1", "U", 'U'}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.data) + r.enable);
        Sim::resetAll();
        TarnDesign::initDesign();
        auto g = std::make_shared<P::Gds>();
        Bench* b = build([&](Bench* b) {
            Bench::init(b->a, r.data);
            Bench::init(b->en, r.enable);
            new Host(b, {&b->a, &b->en}, [g, b](Host* h) {
                if (h->runs == 1)
                    g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->en, 0, 0, zero01(), zero01z(),
                           zmap);
                return g->execute();
            });
        });
        runTo(1);
        EXPECT_EQ(str(b->q), std::string(1, r.q));
    }
}

TEST_F(Buffers, InvIf0EnableDelaysIntoAndOutOfZ) {
    static const Delay01 tpdData(1, 1);
    // tr01 1, tr10 1, tr0z 3, trz1 4, tr1z 5, trz0 6 ns.
    static const long long tpdEnable[6] = {1 * NS, 1 * NS, 3 * NS, 4 * NS, 5 * NS, 6 * NS};
    auto g = std::make_shared<P::Gey>();
    Monitor* m = nullptr;
    Bench* b = build([&](Bench* b) {
        Bench::init(b->a, "0");
        Bench::init(b->en, "0");
        new Host(b, {&b->a, &b->en}, [g, b](Host* h) {
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->en, 0, 0, tpdData.bytes(),
                       reinterpret_cast<const char*>(tpdEnable), defZMap());
            return g->execute();
        });
        m = new Monitor(b, &b->q);
    });
    drive(b->en, {{"1", 10}, {"0", 20}});
    runTo(40);
    // Must be fatal: front and back below are undefined on an empty list.
    ASSERT_FALSE(m->seen.empty());
    EXPECT_EQ(m->seen.front().second, "1");  // enabled at the start: not '0'
    EXPECT_EQ(str(b->q), "1");
    // Disabled from 10 ns: q reaches 'Z' and leaves it again after 20 ns.
    bool sawZ = false;
    // The times are bounded, not fixed: 'Z' has to appear after the disabling edge at 10 and
    // before the enabling one at 20. The loop alone would pass if 'Z' never came, which is why
    // sawZ is checked afterwards.
    for (auto& [t, v] : m->seen)
        if (v == "Z") {
            sawZ = true;
            EXPECT_GT(t, 10);
            EXPECT_LT(t, 20);
        }
    EXPECT_TRUE(sawZ);
    EXPECT_GT(m->seen.back().first, 20);
}

using MuxDecoders = ProcTest;

TEST_F(MuxDecoders, Mux2ZeroDelaySelects) {
    auto g = std::make_shared<P::Gg9>();
    Bench* b = build([&](Bench* b) {
        // The data inputs differ, a as d1 at '1' and b as d0 at '0', so q reveals which one the
        // select on c has chosen. With equal data the checks could not tell the inputs apart.
        Bench::init(b->a, "1");
        Bench::init(b->b, "0");
        Bench::init(b->c, "1");
        new Host(b, {&b->a, &b->b, &b->c}, [g, b](Host* h) {
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, &b->c, 0, 0, zero01(),
                       zero01(), zero01(), defMap());
            return g->execute();
        });
    });
    runTo(1);
    EXPECT_EQ(str(b->q), "1");  // dSel '1' selects d1
    drive(b->c, {{"0", 2}});
    runTo(3);
    EXPECT_EQ(str(b->q), "0");
    drive(b->c, {{"X", 4}});
    runTo(5);
    EXPECT_EQ(str(b->q), "X");  // d1 /= d0 under an unknown select
}

TEST_F(MuxDecoders, Mux4WithSelectDelaysSettlesOnTheSelectedInput) {
    static const long long tpdData[8] = {};
    static const long long tpdSel[4] = {2 * NS, 2 * NS, 2 * NS, 2 * NS};
    static const TarnConstraints r4(3, 0, -1), r2(1, 0, -1);
    auto g = std::make_shared<P::Ggq>();
    Monitor* m = nullptr;
    Bench* b = build([&](Bench* b) {
        // Read from the left, "1010" is data(3) to data(0), so select 0 gives '0' and select 3
        // gives '1', and the move between them is visible on q.
        Bench::init(b->data, "1010");
        Bench::init(b->sel, "00");
        new Host(b, {&b->data, &b->sel}, [g, b](Host* h) {
            if (h->runs == 1)
                g->set(h, &b->q, 0, 0, h->dq, &b->data, 0, 0, &b->sel, 0, 0,
                       reinterpret_cast<const char*>(tpdData), &r4,
                       reinterpret_cast<const char*>(tpdSel), &r2, defMap());
            return g->execute();
        });
        m = new Monitor(b, &b->q);
    });
    runTo(5);
    EXPECT_EQ(str(b->q), "0");  // data(0)
    // The data delays are all zero, yet the delayed model runs: one non-zero delay, here on the
    // select, is enough.
    EXPECT_EQ(g->resumeState, 2);
    drive(b->sel, {{"11", 10}});
    runTo(11);
    EXPECT_EQ(str(b->q), "0");  // not yet: the select delay is 2 ns
    runTo(20);
    EXPECT_EQ(str(b->q), "1");  // data(3)
    // The last change is at 10 + 2 = 12 ns, and nothing follows it up to 20.
    EXPECT_EQ(m->seen.back().first, 12);
}

TEST_F(MuxDecoders, Decoder4ZeroDelayAndDelayed) {
    static const Delay01 en(0, 0);
    static const long long zero[4] = {};
    static const long long two[4] = {2 * NS, 2 * NS, 2 * NS, 2 * NS};
    static const TarnConstraints r2(1, 0, -1);
    for (bool delayed : {false, true}) {
        SCOPED_TRACE(delayed ? "delayed" : "zero delay");
        Sim::resetAll();
        TarnDesign::initDesign();
        auto g = std::make_shared<P::Gi6>();
        // The pointer is captured by value in the host action, as it belongs to this pass of the
        // loop; the arrays it points to are static and outlive it.
        const long long* tpd = delayed ? two : zero;
        Bench* b = build([&](Bench* b) {
            Bench::init(b->sel, "10");
            Bench::init(b->en, "1");
            new Host(b, {&b->sel, &b->en}, [g, b, tpd](Host* h) {
                if (h->runs == 1)
                    g->set(h, &b->qv, 0, 0, h->dqv, &b->sel, 0, 0, &b->en, 0, 0,
                           reinterpret_cast<const char*>(tpd), &r2, en.bytes(), defMap());
                return g->execute();
            });
        });
        runTo(5);
        EXPECT_EQ(str(b->qv), "0100");  // q(2) for Data = 2
        EXPECT_EQ(g->resumeState, delayed ? 2 : 1);
        // The delayed pass still shows the old code at 11 and changes at 10 + 2 = 12, whereas the
        // zero-delay pass has changed by 11. Both agree by 20.
        drive(b->sel, {{"01", 10}});
        runTo(11);
        EXPECT_EQ(str(b->qv), delayed ? "0100" : "0010");
        runTo(20);
        EXPECT_EQ(str(b->qv), "0010");
        // With the enable low no output is selected, so all four elements fall to '0' whatever sel
        // holds.
        drive(b->en, {{"0", 30}});
        runTo(40);
        EXPECT_EQ(str(b->qv), "0000");
    }
}

TEST_F(MuxDecoders, DecoderOfAnyWidthReportsAShortOutput) {
    static const Delay01 en(0, 0);
    static const long long zero[4] = {};
    static const TarnConstraints r2(1, 0, -1);
    auto g = std::make_shared<P::GhB>();
    Bench* b = build([&](Bench* b) {
        Bench::init(b->sel, "11");
        Bench::init(b->en, "1");
        // A known 'U' in each element makes an undriven position recognisable at the end.
        Bench::init(b->qv, "UUUU");
        new Host(b, {&b->sel, &b->en}, [g, b](Host* h) {
            // Static, so that the address given to set remains valid after this run of the action.
            static const TarnConstraints q3(2, 0, -1);  // one element short of 2 ** 2
            if (h->runs == 1)
                g->set(h, &b->qv, 1, 1, &q3, h->dqv, &b->sel, 0, 0, b->sel.range(), &b->en, 0,
                       0, reinterpret_cast<const char*>(zero), &r2, en.bytes(), defMap());
            return g->execute();
        });
    });
    runTo(1);
    std::vector<std::string> r = takeReports();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(r[0].find("Array lengths do not match: 3 and 4"), std::string::npos) << r[0];
    // Only q(2 downto 0), positions 1 to 3 of qv, are driven: "100" of "1000".
    EXPECT_EQ(str(b->qv), "U100");
}

}  // namespace
}  // namespace vpp
