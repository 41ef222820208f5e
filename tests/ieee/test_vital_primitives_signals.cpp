// VITAL_Primitives inside a running process: edges of signals, output scheduling with
// glitch detection, and the truth-table and resolution procedures on drivers.
#include "tests/ieee/test_vital_primitives_fixture.h"

using tarn::Sim;

namespace vp_test {
namespace {

// The position of a character is the edge code returned by the package. The escaped backslash is a
// single character, so a falling edge is 4 and a rising edge '/' is 5.
constexpr const char* kEdges = "UX01\\/FRfrxV";

class VitalSignals : public ::testing::Test {
protected:
    void SetUp() override {
        b = bench();
        // Start time of the test: absolute times given to runUntil, and those expected in
        // messages, are offsets from t0.
        t0 = advance(10 * NS);
    }
    void TearDown() override {
        // The action is a lambda that captures locals of the test by reference, so it has to be
        // dropped before a later test lets the bench process run again.
        action() = nullptr;
        Sim::noforceAll();
    }
    // Deposits the values on v at the given times from now.
    void depositV(std::initializer_list<std::pair<const char*, long long>> steps) {
        // The times go to the kernel as they are, relative to now.
        std::vector<tarn::ForceStep> fs;
        for (auto& [val, at] : steps) {
            tarn::ForceStep s;
            std::string c = codes(val);
            s.bytes.assign(c.begin(), c.end());
            s.at = at;
            fs.push_back(s);
        }
        Sim::force(&b->v, tarn::ForceMode::Deposit, fs, 0, 0);
    }
    char q() const { return lit(b->q.value[0]); }
    std::string ns(long long t) const { return std::to_string(t / NS) + " ns"; }
    Bench* b = nullptr;
    long long t0 = 0;
    // Range 1 to 1 for the one-character port name "q" that is passed beside it.
    TarnConstraints name{1, 1, 1};
};

TEST_F(VitalSignals, ScalarEdges) {
    std::string seen;
    eventsOnA("0H1U1", {0, 1 * NS, 3 * NS, 4 * NS, 5 * NS}, [&](BenchProcess*) {
        // Skips the run at t0 itself, where the deposit of '0' only sets the starting level.
        if (Sim::now() > t0) seen += kEdges[vp()->FFW(&b->a, 0, 0)];
    });
    // An event on v at 2 ns runs the process while a stays at 'H'. That run adds the first '1' to
    // seen: a level, not an edge.
    depositV({{"LLL", 2 * NS}});
    Sim::runFor(6 * NS);
    // '0' -> 'H'; level 'H' on v's event; 'H' -> '1' is a level; '1' -> 'U'; 'U' -> '1'.
    EXPECT_EQ(seen, "/11fR");
}

TEST_F(VitalSignals, GlitchOnEventDetectsAndDrivesX) {
    // Glitch data of one element, as the checks below read it: bytes 0 to 7 hold the scheduled
    // time, 8 to 15 the glitch time, byte 16 the scheduled value and byte 17 the current value.
    char gd[24] = {};
    gd[16] = code('0');
    gd[17] = code('0');
    int calls = 0;
    pulsesOnA({0, 2 * NS}, [&](BenchProcess* p) {
        ++calls;
        // The first call schedules '1' for t0 + 5 ns. The second comes at 2 ns with the same 5 ns
        // delay, so '0' is due at 7 ns and preempts the pending '1'.
        char nv = calls == 1 ? code('1') : code('0');
        vp()->FsY(p, &b->q, 0, 0, p->dq, "q", &name, gd, nv, 5 * NS,
                  Ieee_vital_primitives::MessagePlusX, -1 * NS, TARN_WARNING);
    });
    Sim::runUntil(t0 + 4 * NS);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(firstLine(takeReports()),
              "** Warning: VitalGlitchOnEvent: GLITCH Detected on port q ; Preempted Future "
              "Value := 1 @ " + ns(t0 + 5 * NS) + "; Newly Scheduled Value := 0 @ " +
                  ns(t0 + 7 * NS) + ";");
    // The glitch has been reported at 2 ns, but 'X' appears only at 5 ns, when the preempted '1'
    // was due; until then q keeps its old value.
    EXPECT_EQ(q(), 'U');
    Sim::runUntil(t0 + 6 * NS);
    EXPECT_EQ(q(), 'X');
    Sim::runUntil(t0 + 8 * NS);
    EXPECT_EQ(q(), '0');
    long long st, gt;
    // Copied out with memcpy because a char array guarantees no alignment for a long long.
    std::memcpy(&st, gd, 8);
    std::memcpy(&gt, gd + 8, 8);
    EXPECT_EQ(st, t0 + 7 * NS);
    EXPECT_EQ(gt, t0 + 5 * NS);
    EXPECT_EQ(lit(gd[16]), '0');
}

TEST_F(VitalSignals, GlitchDelayTakesTheNewGlitchBranchInEveryMode) {
    // Nothing pending and GlitchDelay > 0: a glitch even for an unchanged value.
    struct Mode { char mode; bool message, x; };
    for (Mode m : {Mode{Ieee_vital_primitives::MessagePlusX, true, true},
                   {Ieee_vital_primitives::MessageOnly, true, false},
                   {Ieee_vital_primitives::XOnly, false, true},
                   {Ieee_vital_primitives::NoGlitch, false, false}}) {
        // Moves past the transactions of the previous mode, so each round starts with nothing
        // pending.
        long long t = advance(10 * NS);
        char gd[24] = {};
        // Scheduled and current value both equal the new value '1', and the zero times lie in the
        // past. Only the positive glitch delay of 2 ns can cause a glitch here.
        gd[16] = gd[17] = code('1');
        char before = 0;
        pulsesOnA({0}, [&](BenchProcess* p) {
            // Read inside the process, just before the call: q carries over from the previous
            // mode, and the modes without 'X' must leave it at this value.
            before = q();
            vp()->FsY(p, &b->q, 0, 0, p->dq, "q", &name, gd, code('1'), 4 * NS, m.mode, 2 * NS,
                      TARN_WARNING);
        });
        // 3 ns lies between the glitch time of 2 ns and the new value's time of 4 ns, so an 'X' is
        // visible exactly in the modes that drive it.
        Sim::runUntil(t + 3 * NS);
        std::string r = takeReports();
        // Compares presence with the flag, so in XOnly and NoGlitch the message must be absent.
        EXPECT_EQ(r.find("GLITCH Detected on port q ; Preempted Future Value := 1 @ " +
                         ns(t + 2 * NS) + "; Newly Scheduled Value := 1 @ " + ns(t + 4 * NS)) !=
                      std::string::npos,
                  m.message)
            << int(m.mode) << r;
        EXPECT_EQ(q(), m.x ? 'X' : before) << int(m.mode);
        Sim::runUntil(t + 5 * NS);
        EXPECT_EQ(q(), '1') << int(m.mode);
        long long gt;
        std::memcpy(&gt, gd + 8, 8);
        // The glitch time is recorded in all four modes, even when neither a message nor an 'X'
        // results.
        EXPECT_EQ(gt, t + 2 * NS);
    }
}

TEST_F(VitalSignals, GlitchOnEventQuietCases) {
    // Nothing pending, no glitch delay, same value: nothing scheduled, CurrentValue set.
    char gd[24] = {};
    // A scheduled time 3 ns in the past means nothing is pending. The current value starts as 'X'
    // so that its change to '1' can be seen at the end.
    long long old = t0 - 3 * NS;
    std::memcpy(gd, &old, 8);
    std::memcpy(gd + 8, &old, 8);
    gd[16] = code('1');
    gd[17] = code('X');
    int step = 0;
    pulsesOnA({0, 1 * NS}, [&](BenchProcess* p) {
        ++step;
        if (step == 1)
            vp()->FsY(p, &b->q, 0, 0, p->dq, "q", &name, gd, code('1'), 2 * NS,
                      Ieee_vital_primitives::MessagePlusX, 0, TARN_WARNING);
        else  // negative delay with an unchanged value: silent; with a new value: warned
            for (char v : {'1', '0'})
                vp()->FsY(p, &b->q, 0, 0, p->dq, "q", &name, gd, code(v), -1,
                          Ieee_vital_primitives::XOnly, 0, TARN_WARNING);
    });
    Sim::runFor(5 * NS);
    long long st;
    std::memcpy(&st, gd, 8);
    // The scheduled time is untouched by all three calls, which shows that none of them scheduled
    // anything.
    EXPECT_EQ(st, old);
    EXPECT_EQ(lit(gd[17]), '1');
    EXPECT_EQ(firstLine(takeReports()),
              "** Warning: VitalGlitchOnEvent: Negative delay. New output value not scheduled. "
              "Output signal is: q");
}

TEST_F(VitalSignals, VectorGlitchOnEventWalksFromTheLeft) {
    // Three records of 24 bytes, one per element, laid out as in the scalar tests.
    char gd[72] = {};
    for (int k = 0; k < 3; ++k) gd[24 * k + 16] = gd[24 * k + 17] = code('0');
    std::string nv = codes("101");
    long long delays[3] = {3 * NS, 3 * NS, 3 * NS}, glitch[3] = {1 * NS, 1 * NS, 1 * NS};
    // r3 ascends while qr descends, so pairing by position differs from pairing by index: the
    // first array element belongs to qv(2). r2 is one element short and serves to provoke the
    // length error.
    TarnConstraints r3(0, 2, 1), r2(0, 1, 1), qr(2, 0, -1);
    int step = 0;
    pulsesOnA({0, 2 * NS}, [&](BenchProcess* p) {
        ++step;
        const char* d = reinterpret_cast<const char*>(delays);
        const char* g = reinterpret_cast<const char*>(glitch);
        if (step == 1)
            vp()->FvQ(p, &b->qv, 0, 0, &qr, p->dqv, "q", &name, gd, &r3, nv.data(), &r3, d, &r3,
                      Ieee_vital_primitives::MessageOnly, g, &r3, TARN_NOTE);
        else
            vp()->FvQ(p, &b->qv, 0, 0, &qr, p->dqv, "q", &name, gd, &r3, nv.data(), &r2, d, &r3,
                      Ieee_vital_primitives::MessageOnly, g, &r3, TARN_NOTE);
    });
    Sim::runFor(1 * NS);
    std::string r = takeReports();
    size_t p2 = r.find("port q(2)"), p1 = r.find("port q(1)"), p0 = r.find("port q(0)");
    // These are assertions because find returns npos, the largest value, for an absent text; the
    // order checks below could then pass by accident.
    ASSERT_NE(p2, std::string::npos) << r;
    ASSERT_NE(p1, std::string::npos);
    ASSERT_NE(p0, std::string::npos);
    EXPECT_LT(p2, p1);
    EXPECT_LT(p1, p0);
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(b->qv.value, 3), "UUU");  // nothing before the delay
    Sim::runFor(1 * NS);
    r = takeReports();
    EXPECT_EQ(firstLine(r),
              "** Error: VitalGlitchOnEvent: Vector (array) lengths not equal. q");
    // The search starts behind the first message's own marker, so any hit would be a second
    // message.
    EXPECT_EQ(r.find("** ", 5), std::string::npos);
    Sim::runFor(2 * NS);
    EXPECT_EQ(str(b->qv.value, 3), "101");  // element 1 of every array went to qv(2)
}

TEST_F(VitalSignals, VectorEdgesReportUnequalLengths) {
    // Two previous values against three elements of v and of the edge array.
    char last[2] = {code('0'), code('1')};
    char edge[3] = {0, 0, 0};
    TarnConstraints s3(2, 0, -1), l2(1, 0, -1), e3(2, 0, -1);
    action() = [&](BenchProcess* p) { vp()->FGh(p, &b->v, 0, 0, &s3, last, &l2, edge, &e3); };
    depositV({{"10U", 0}});
    Sim::runFor(1 * NS);
    std::string r = takeReports();
    EXPECT_EQ(firstLine(r), "** Error: GetEdge: Vector (array) lengths not equal. s, LastS, Edge");
    // The elements that do have a previous value are still handled: '0' to '1' gives '/', '1' to
    // '0' gives a backslash, and the stored values become "10".
    EXPECT_EQ(std::string(1, kEdges[static_cast<int>(edge[0])]) + kEdges[static_cast<int>(edge[1])], "/\\");
    EXPECT_EQ(str(last, 2), "10");
    // Index 3 is reported against LastS before each of the two assignments.
    size_t first = r.find("** ", 3);
    ASSERT_NE(first, std::string::npos) << r;
    EXPECT_NE(r.find("** ", first + 3), std::string::npos) << r;
}

TEST_F(VitalSignals, TruthTableAndResolveProcedures) {
    auto table = [](std::initializer_list<const char*> rows, std::string& bytes,
                    TarnConstraints* range) {
        // The position in this string is the code of a table symbol. find is unchecked, so a row
        // may use only these characters.
        const std::string symbols = "/\\PNrfpnRF^vEAD*X01-BZS";
        int w = 0;
        for (const char* r : rows) {
            w = static_cast<int>(std::strlen(r));
            for (const char* c = r; *c; ++c) bytes += static_cast<char>(symbols.find(*c));
        }
        // The first range covers the rows and the second the columns. The width comes from the
        // last row, so all rows of a table must be equally long.
        range[0].setConstraints(0, static_cast<int>(rows.size()) - 1, 1);
        range[1].setConstraints(0, w - 1, 1);
    };
    std::string tv, ts, narrow;
    TarnConstraints rv[2], rs[2], rn[2];
    // v supplies three inputs, so the first three columns are matched and the rest are outputs:
    // three for qv here, one for q in the next table, none in the narrow one.
    table({"0--10Z", "1--010"}, tv, rv);
    table({"1-01", "0-10"}, ts, rs);
    table({"0--", "1--"}, narrow, rn);
    TarnConstraints vr(2, 0, -1);
    int step = 0;
    action() = [&](BenchProcess* p) {
        ++step;
        Ieee_vital_primitives* pkg = vp();
        if (step == 1) {
            pkg->GiN(p, &b->qv, 0, 0, &vr, p->dqv, tv.data(), rv, &b->v, 0, 0, &vr);
            pkg->GiY(p, &b->q, 0, 0, p->dq, ts.data(), rs, &b->v, 0, 0, &vr);
        } else if (step == 2) {
            // Resolves the elements of v to one value: "1ZZ" gives '1', since 'Z' yields to a
            // driven level.
            pkg->GjS(p, &b->q, 0, 0, p->dq, &b->v, 0, 0, &vr);
        } else if (step == 3) {
            // For "01Z" the '0' and '1' conflict and give 'X'. The call after it has no output
            // column left and produces the two messages checked at the end.
            pkg->GjS(p, &b->q, 0, 0, p->dq, &b->v, 0, 0, &vr);
            pkg->GiY(p, &b->q, 0, 0, p->dq, narrow.data(), rn, &b->v, 0, 0, &vr);
        }
    };
    // Changes come at 0, 2 and 4 ns and the checks at 1, 3 and 5 ns, so each check sees exactly
    // one further step.
    depositV({{"0H1", 0}, {"1ZZ", 2 * NS}, {"01Z", 4 * NS}});
    Sim::runFor(1 * NS);
    EXPECT_EQ(str(b->qv.value, 3), "10Z");
    EXPECT_EQ(q(), '0');  // v "0H1" matches the second row
    EXPECT_EQ(takeReports(), "");
    Sim::runFor(2 * NS);
    EXPECT_EQ(q(), '1');
    Sim::runFor(2 * NS);
    EXPECT_EQ(q(), 'X');
    std::string r = takeReports();
    size_t w = r.find("** Error: VitalTruthTable: Width of the Truth/State table is too small.");
    size_t s = r.find("** Warning: VitalTruthTable: Result of Truth/State table has too many elements.");
    EXPECT_NE(w, std::string::npos) << r;
    EXPECT_NE(s, std::string::npos) << r;
    EXPECT_LT(w, s);
}

// A Result of another length than the table's outputs gets the last outputs right-aligned
// and 'X' in every element left over, one delta later, after the length warning.
TEST_F(VitalSignals, TruthTableProcedureAlignsAResultOfAnotherLength) {
    struct Case {
        // The last outputs win: "0--1Z10" has the four outputs "1Z10", and a three-element result
        // keeps "Z10". "0--1" has one output, so two elements are filled: "XX1".
        const char* row;  // three input columns, then the outputs
        const char* result;
        const char* warning;
    } cases[] = {
        {"0--10Z", "10Z", ""},
        {"0--01", "X01",
         "** Warning: VitalTruthTable: Result of Truth/State table has too many elements."},
        {"0--1Z10", "Z10",
         "** Warning: VitalTruthTable: Result of Truth/State table has too few elements."},
        {"0--1", "XX1",
         "** Warning: VitalTruthTable: Result of Truth/State table has too many elements."},
    };
    const std::string symbols = "/\\PNrfpnRF^vEAD*X01-BZS";
    TarnConstraints vr(2, 0, -1);
    for (const Case& c : cases) {
        std::string bytes;
        for (const char* k = c.row; *k; ++k) bytes += static_cast<char>(symbols.find(*k));
        TarnConstraints range[2];
        range[0].setConstraints(0, 0, 1);
        range[1].setConstraints(0, static_cast<int>(bytes.size()) - 1, 1);
        // Limits the call to one per case, as the process may run again on further events and
        // would repeat the warning.
        bool done = false;
        // Refers to this round's bytes and range by reference. The next round installs a new
        // action before it lets the kernel run, so the old one is not called after they are gone.
        action() = [&](BenchProcess* p) {
            if (done) return;
            done = true;
            vp()->GiN(p, &b->qv, 0, 0, &vr, p->dqv, bytes.data(), range, &b->v, 0, 0, &vr);
        };
        // Depositing the value v already holds would cause no event. Switching the first element
        // between '0' and 'L' gives one each time, and both match the '0' input column.
        depositV({{b->v.value[0] == code('0') ? "L00" : "000", 0}});
        Sim::runFor(1 * NS);
        EXPECT_EQ(str(b->qv.value, 3), c.result) << c.row;
        EXPECT_EQ(firstLine(takeReports()), c.warning) << c.row;
    }
}

}  // namespace
}  // namespace vp_test
