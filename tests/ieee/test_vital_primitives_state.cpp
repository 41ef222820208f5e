// VITAL_Primitives state tables: the lookup, the variable procedures (vector and single
// output) with their messages, and the signal procedures as register models on the kernel.
#include <memory>

#include "tests/ieee/test_vital_primitives_proc_fixture.h"

using tarn::Sim;

namespace vpp {
namespace {

// Table symbols in position order.
constexpr const char* kSymbols = "/\\PNrfpnRF^vEAD*X01-BZS";

// A state table from rows of symbol characters, with its (rows, columns) ranges.
struct Table {
    std::string bytes;
    TarnConstraints range[2];
    explicit Table(std::initializer_list<const char*> rows) {
        int width = 0;
        for (const char* r : rows) {
            width = static_cast<int>(std::strlen(r));
            for (const char* c = r; *c; ++c)
                bytes += static_cast<char>(std::string(kSymbols).find(*c));
        }
        range[0].setConstraints(0, static_cast<int>(rows.size()) - 1, Tarn::to);
        range[1].setConstraints(0, width - 1, Tarn::to);
    }
};

// A std_logic_vector variable (0 to n - 1).
struct Var {
    std::string v;
    TarnConstraints r;
    explicit Var(const char* s) : v(codes(s)), r(0, static_cast<int>(v.size()) - 1, Tarn::to) {}
    char* bytes() { return v.data(); }
    std::string text() const { return str(v.data(), static_cast<int>(v.size())); }
};

const std::string kWarn = "** Warning: VitalStateTable: ";
const std::string kErr = "** Error: VitalStateTable: ";

using StateTables = ProcTest;

TEST_F(StateTables, VectorResultIsRightAligned) {
    // One input, no state columns, two outputs.
    const Table t({"001", "110"});
    struct Row {
        const char* result;
        const char* expect;
        std::vector<std::string> reports;
    };
    const Row rows[] = {
        {"UUU", "X10", {kWarn + "Result of Truth/State table has too many elements."}},
        {"U", "0", {kWarn + "Result of Truth/State table has too few elements."}},
        {"UU", "10", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.result);
        Var result(r.result), prev("X"), in("H");
        IeeeVital_primitives->Gjd(nullptr, result.bytes(), &result.r, prev.bytes(), &prev.r,
                                  t.bytes.data(), t.range, in.bytes(), &in.r, 0);
        EXPECT_EQ(result.text(), r.expect);
        EXPECT_EQ(prev.text(), "1");
        EXPECT_EQ(takeReports(), r.reports);
    }
}

TEST_F(StateTables, RegisterOnVariables) {
    // D, CLK, state Q, output Q: load on a rising clock, hold otherwise.
    const Table t({"0/-0", "1/-1", "---S"});
    struct Step {
        const char* in;
        const char* q;
    };
    // The first call sees the previous inputs "XX": no edge, the present 'H' is kept as '1'.
    const Step steps[] = {{"00", "1"}, {"01", "0"}, {"10", "0"}, {"11", "1"},
                          {"0H", "1"}, {"00", "1"}, {"0H", "0"}};
    for (bool single : {false, true}) {
        SCOPED_TRACE(single ? "single output" : "vector");
        Var result("H"), prev("XXH");
        for (const Step& s : steps) {
            Var in(s.in);
            if (single)
                IeeeVital_primitives->VitalStateTable(nullptr, result.v[0], prev.bytes(),
                                                      &prev.r, t.bytes.data(), t.range,
                                                      in.bytes(), &in.r);
            else
                IeeeVital_primitives->Gjd(nullptr, result.bytes(), &result.r, prev.bytes(),
                                          &prev.r, t.bytes.data(), t.range, in.bytes(), &in.r,
                                          1);
            EXPECT_EQ(result.text(), s.q) << s.in;
        }
        // PreviousDataIn holds the last inputs as X01, its extra element reduced to X01.
        EXPECT_EQ(prev.text(), "011");
        EXPECT_TRUE(takeReports().empty());
    }
}

TEST_F(StateTables, ShortPreviousDataInAndNarrowTable) {
    const Table t({"0/-0", "1/-1"});
    Var result("01"), prev("0"), in("01");
    IeeeVital_primitives->Gjd(nullptr, result.bytes(), &result.r, prev.bytes(), &prev.r,
                              t.bytes.data(), t.range, in.bytes(), &in.r, 1);
    EXPECT_EQ(result.text(), "XX");
    EXPECT_EQ(prev.text(), "0");
    EXPECT_EQ(takeReports(), (std::vector<std::string>{
                                 kErr + "Vector (array) lengths not equal. PreviousDataIn<DataIn"}));
    // Three inputs and one state leave no output column.
    Var result2("1"), prev3("000"), in3("000");
    IeeeVital_primitives->Gjd(nullptr, result2.bytes(), &result2.r, prev3.bytes(), &prev3.r,
                              t.bytes.data(), t.range, in3.bytes(), &in3.r, 1);
    EXPECT_EQ(result2.text(), "X");
    EXPECT_EQ(takeReports(),
              (std::vector<std::string>{kErr + "Width of the Truth/State table is too small."}));
}

TEST_F(StateTables, IllegalSymbolsOnlyWhereTheSearchGoes) {
    struct Row {
        Table t;
        const char* in;
        std::vector<std::string> generated;  // vector form
        std::vector<std::string> single;     // single-output form
        const char* singleQ;
    };
    const Row rows[] = {
        // Second row has 'Z' in an input column; the first does not match.
        {Table({"1-0", "Z-1"}), "0",
         {kErr + "Illegal symbol in the input portion of a Truth/State table.Z"}, {}, "X"},
        // An earlier matching row hides the illegal one.
        {Table({"0-0", "Z-1"}), "0", {}, {}, "0"},
        // 'S' is no state symbol; the single-output form just finds no match.
        {Table({"0S0"}), "0",
         {kErr + "Illegal symbol in the state portion of a State table.S"}, {}, "X"},
        // 'B' in the output column of the matching row.
        {Table({"0-B"}), "0",
         {kErr + "Illegal symbol in the output portion of a Truth/State table.B"},
         {kErr + "Illegal symbol in the output portion of a Truth/State table."}, "X"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.generated.empty() ? "quiet" : r.generated[0]);
        Var result("1"), prev("X"), in(r.in);
        IeeeVital_primitives->Gjd(nullptr, result.bytes(), &result.r, prev.bytes(), &prev.r,
                                  r.t.bytes.data(), r.t.range, in.bytes(), &in.r, 1);
        EXPECT_EQ(takeReports(), r.generated);
        if (!r.generated.empty()) {
            EXPECT_EQ(result.text(), "X");
        }
        char q = code('1');
        Var prev2("X");
        IeeeVital_primitives->VitalStateTable(nullptr, q, prev2.bytes(), &prev2.r,
                                              r.t.bytes.data(), r.t.range, in.bytes(), &in.r);
        EXPECT_EQ(takeReports(), r.single);
        EXPECT_EQ(str(&q, 1), r.singleQ);
    }
}

TEST_F(StateTables, SingleOutputFormTakesTheLastColumn) {
    const Table t({"0-01", "1-10"});
    char q = code('U');
    Var prev("X"), in("1");
    IeeeVital_primitives->VitalStateTable(nullptr, q, prev.bytes(), &prev.r, t.bytes.data(),
                                          t.range, in.bytes(), &in.r);
    EXPECT_EQ(str(&q, 1), "0");
    EXPECT_EQ(takeReports(),
              (std::vector<std::string>{kWarn + "Result of Truth/State table has too few elements."}));
    // Short PreviousDataIn and a table without an output column.
    Var none("X"), two("01");
    q = code('1');
    IeeeVital_primitives->VitalStateTable(nullptr, q, none.bytes(), &none.r, t.bytes.data(),
                                          t.range, two.bytes(), &two.r);
    EXPECT_EQ(str(&q, 1), "X");
    const Table narrow({"0-"});
    q = code('1');
    IeeeVital_primitives->VitalStateTable(nullptr, q, prev.bytes(), &prev.r,
                                          narrow.bytes.data(), narrow.range, in.bytes(), &in.r);
    EXPECT_EQ(str(&q, 1), "X");
    EXPECT_EQ(takeReports(),
              (std::vector<std::string>{
                  kErr + "Vector (array) lengths not equal. PreviousDataIn<DataIn",
                  kErr + "Width of the Truth/State table is too small."}));
}

TEST_F(StateTables, LookupComparesStatesWithTheLeftmostPreviousOutputs) {
    // Two inputs, one state, one output: the state column sees PrevOutput(0).
    const Table t({"--0X", "1-1S", "----"});
    Var in("10"), prevIn("XX"), prevOut("10");
    TarnConstraints r;
    char* x = IeeeVital_primitives->FCK(&r, t.bytes.data(), t.range, in.bytes(), &in.r,
                                        prevIn.bytes(), &prevIn.r, 1, prevOut.bytes(),
                                        &prevOut.r);
    // Row 2 matches (state '1'); 'S' keeps the output paired from the right: PrevOutput(1).
    EXPECT_EQ(r.length(), 1);
    EXPECT_EQ(str(x, 1), "0");
}

TEST_F(StateTables, SignalRegisterOnTheKernel) {
    static const Table t({"0/-0", "1/-1", "---S"});
    auto st = std::make_shared<P::GjK>();
    Monitor* m = nullptr;
    Host* host = nullptr;
    Bench* b = build([&](Bench* b) {
        Bench::init(b->dv, "00");
        host = new Host(b, {&b->dv}, [st, b](Host* h) {
            if (h->runs == 1)
                st->set(h, &b->q, 0, 0, h->dq, t.bytes.data(), t.range, &b->dv, 0, 0,
                        b->dv.range());
            return st->execute();
        });
        m = new Monitor(b, &b->q);
    });
    // dv = (D, CLK).
    drive(b->dv, {{"10", 5}, {"11", 10}, {"01", 15}, {"00", 20}, {"01", 25}, {"1H", 30}});
    runTo(40);
    // First evaluation: previous inputs 'X', no edge: Q keeps 'U' as 'X'.
    EXPECT_EQ(m->seen, (Wave{{0, "X"}, {10, "1"}, {25, "0"}}));
    EXPECT_EQ(st->resumeState, 1);
    EXPECT_EQ(host->last, 1);
    EXPECT_EQ(str(st->prevdata.value, 2), "11");
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(StateTables, SignalFormWithANarrowTableCompletes) {
    static const Table t({"0/"});
    static const TarnConstraints qr(3, 0, -1);
    auto st = std::make_shared<P::GjB>();
    Host* host = nullptr;
    Bench* b = build([&](Bench* b) {
        Bench::init(b->qv, "0101");
        host = new Host(b, {&b->dv}, [st, b](Host* h) {
            if (h->runs == 1)
                st->set(h, &b->qv, 0, 0, &qr, h->dqv, t.bytes.data(), t.range, &b->dv, 0, 0,
                        b->dv.range(), 1);
            return st->execute();
        });
    });
    runTo(1);
    EXPECT_EQ(host->last, 0);
    EXPECT_EQ(st->resumeState, 0);
    EXPECT_EQ(str(b->qv), "XXXX");
    EXPECT_EQ(takeReports(),
              (std::vector<std::string>{kErr + "Width of the Truth/State table is too small."}));
}

TEST_F(StateTables, SignalVectorFormRightAlignsOutputs) {
    // One input, no states, two output columns into a three-element Result.
    static const Table t({"001", "110"});
    static const TarnConstraints qr(0, 2, 1);
    auto st = std::make_shared<P::GjB>();
    Bench* b = build([&](Bench* b) {
        Bench::init(b->dv, "0U");
        new Host(b, {&b->dv}, [st, b](Host* h) {
            static const TarnConstraints one(0, 0, 1);
            if (h->runs == 1)
                st->set(h, &b->qv, 1, 1, &qr, h->dqv, t.bytes.data(), t.range, &b->dv, 0, 0,
                        &one, 0);
            return st->execute();
        });
    });
    runTo(1);
    EXPECT_EQ(str(b->qv), "UX01");
    drive(b->dv, {{"1U", 5}});
    runTo(6);
    EXPECT_EQ(str(b->qv), "UX10");
    EXPECT_EQ(takeReports(), (std::vector<std::string>{
                                 kWarn + "Result of Truth/State table has too many elements."}));
}

}  // namespace
}  // namespace vpp
