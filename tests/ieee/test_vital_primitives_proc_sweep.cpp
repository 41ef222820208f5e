// Every family of resumable VITAL_Primitives procedures once with path delays: the
// output keeps its value until the delay has passed and then settles on the function of
// the new inputs.
#include <memory>

#include "tests/ieee/test_vital_primitives_proc_fixture.h"

namespace vpp {
namespace {

// Delays of 1 ns (tr01) and 2 ns (tr10) for every element and every kind of delay value.
const long long kD[16] = {1 * NS, 2 * NS, 1 * NS, 2 * NS, 1 * NS, 2 * NS, 1 * NS, 2 * NS,
                          1 * NS, 2 * NS, 1 * NS, 2 * NS, 1 * NS, 2 * NS, 1 * NS, 2 * NS};
// Sixteen entries make eight (tr01, tr10) pairs, enough for the widest range used here, the eight
// elements of kR8. The array has static storage, so procedure objects can keep the pointer.
const char* d() { return reinterpret_cast<const char*>(kD); }
// Index ranges of the delay arrays, equal to those of the bench vectors they go with: kR4 for
// data, kR2 for sel, kR8 for d8 and kR3 for s3.
const TarnConstraints kR4(3, 0, -1), kR2(1, 0, -1), kR8(7, 0, -1), kR3(2, 0, -1);

using Body = std::function<int(Host*)>;
using Make = std::function<Body(Bench*)>;

// The body of a host that sets the object on its first run and executes it every run.
template <class T, class SetFn>
Body host(SetFn set) {
    // The procedure object has to survive from one run to the next, because execute resumes from
    // its state. std::function also needs a copyable callable, so the copies share one object
    // through the pointer.
    auto g = std::make_shared<T>();
    return [g, set](Host* h) {
        if (h->runs == 1) set(*g, h);
        return g->execute();
    };
}

template <class T>
Make vectorGate(const char* tpd) {
    // Two stages: this outer lambda sits in the row table before any bench exists, and the inner
    // one is made once a bench is there. defMap() is called in the innermost lambda because the
    // timing package does not exist when the table is built.
    return [tpd](Bench* b) {
        return host<T>([b, tpd](T& g, Host* h) {
            g.set(h, &b->q, 0, 0, h->dq, &b->data, 0, 0, b->data.range(), tpd, &kR4, defMap());
        });
    };
}
template <class T>
Make gate2() {
    // Serves each two-input type, since their set calls take the same arguments: the output and
    // its driver, the inputs, one delay per input, then the result map. gate3 and gate4 extend the
    // pattern by one input and one delay each.
    return [](Bench* b) {
        return host<T>([b](T& g, Host* h) {
            g.set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, d(), d(), defMap());
        });
    };
}
template <class T>
Make gate3() {
    return [](Bench* b) {
        return host<T>([b](T& g, Host* h) {
            g.set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, &b->c, 0, 0, d(), d(), d(),
                  defMap());
        });
    };
}
template <class T>
Make gate4() {
    return [](Bench* b) {
        return host<T>([b](T& g, Host* h) {
            g.set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, &b->c, 0, 0, &b->d, 0, 0, d(),
                  d(), d(), d(), defMap());
        });
    };
}
template <class T>
Make triState() {
    return [](Bench* b) {
        return host<T>([b](T& g, Host* h) {
            // Takes the Z result map in place of defMap(), as these outputs can also go to 'Z'.
            g.set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->en, 0, 0, d(), d(), defZMap());
        });
    };
}
template <class T>
Make bufInv() {
    return [](Bench* b) {
        return host<T>(
            [b](T& g, Host* h) { g.set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, d(), defMap()); });
    };
}

struct Row {
    const char* name;
    Make make;
    // Doubles as the sensitivity list: the test makes the host wait on exactly these signals. The
    // signal in change must therefore appear here too, or the host would not run at 10 ns.
    std::vector<std::pair<const char*, const char*>> init;  // signal, value
    std::pair<const char*, const char*> change;             // at 10 ns
    const char* out;
    const char* before;
    const char* after;
};

class Sweep : public ProcTest, public ::testing::WithParamInterface<int> {};

const std::vector<Row>& rows() {
    // Built on first use, which happens when the suite's parameter range is computed, before any
    // SetUp. Nothing evaluated directly in a row may touch the packages.
    static const std::vector<Row> r = {
        {"XOR", vectorGate<P::G26>(d()), {{"data", "0110"}}, {"data", "0111"}, "q", "0", "1"},
        {"XNOR", vectorGate<P::G2F>(d()), {{"data", "0110"}}, {"data", "0111"}, "q", "1", "0"},
        {"NOR", vectorGate<P::G2u>(d()), {{"data", "0000"}}, {"data", "0100"}, "q", "1", "0"},
        {"AND", vectorGate<P::G1J>(d()), {{"data", "1111"}}, {"data", "1011"}, "q", "1", "0"},
        {"OR", vectorGate<P::G1V>(d()), {{"data", "0000"}}, {"data", "0010"}, "q", "0", "1"},
        {"NAND", vectorGate<P::G2h>(d()), {{"data", "1111"}}, {"data", "1110"}, "q", "0", "1"},
        {"XOR2", gate2<P::G75>(), {{"a", "1"}, {"b", "0"}}, {"b", "1"}, "q", "1", "0"},
        {"NAND2", gate2<P::G7k>(), {{"a", "1"}, {"b", "1"}}, {"b", "0"}, "q", "0", "1"},
        {"NOR2", gate2<P::G7B>(), {{"a", "0"}, {"b", "0"}}, {"b", "1"}, "q", "1", "0"},
        {"OR3", gate3<P::G8v>(), {{"a", "0"}, {"b", "0"}, {"c", "0"}}, {"c", "1"}, "q", "0",
         "1"},
        {"NAND3", gate3<P::G98>(), {{"a", "1"}, {"b", "1"}, {"c", "1"}}, {"c", "0"}, "q", "0",
         "1"},
        {"XOR3", gate3<P::G8P>(), {{"a", "1"}, {"b", "0"}, {"c", "0"}}, {"b", "1"}, "q", "1",
         "0"},
        {"XNOR3", gate3<P::G9M>(), {{"a", "1"}, {"b", "1"}, {"c", "0"}}, {"c", "1"}, "q", "1",
         "0"},
        {"AND4", gate4<P::Gaa>(), {{"a", "1"}, {"b", "1"}, {"c", "1"}, {"d", "1"}}, {"c", "0"},
         "q", "1", "0"},
        {"OR4", gate4<P::Gaz>(), {{"a", "0"}, {"b", "0"}, {"c", "0"}, {"d", "0"}}, {"c", "1"},
         "q", "0", "1"},
        {"NOR4", gate4<P::GbJ>(), {{"a", "0"}, {"b", "0"}, {"c", "0"}, {"d", "0"}}, {"d", "1"},
         "q", "1", "0"},
        {"XNOR4", gate4<P::Gc7>(), {{"a", "1"}, {"b", "1"}, {"c", "0"}, {"d", "0"}}, {"d", "1"},
         "q", "1", "0"},
        {"INV", bufInv<P::Geh>(), {{"a", "0"}}, {"a", "1"}, "q", "1", "0"},
        {"BUFIF1", triState<P::Gds>(), {{"a", "0"}, {"en", "1"}}, {"en", "0"}, "q", "0", "Z"},
        {"BUFIF0", triState<P::Gdb>(), {{"a", "1"}, {"en", "0"}}, {"en", "1"}, "q", "1", "Z"},
        {"INVIF1", triState<P::GeN>(), {{"a", "1"}, {"en", "1"}}, {"a", "0"}, "q", "0", "1"},
        {"MUX2",
         [](Bench* b) {
             // c selects: with c = '0' the output follows b, which is '0', and with c = '1' it
             // follows a, which is '1'.
             return host<P::Gg9>([b](P::Gg9& g, Host* h) {
                 g.set(h, &b->q, 0, 0, h->dq, &b->a, 0, 0, &b->b, 0, 0, &b->c, 0, 0, d(), d(), d(),
                       defMap());
             });
         },
         {{"a", "1"}, {"b", "0"}, {"c", "0"}}, {"c", "1"}, "q", "0", "1"},
        {"MUX",
         [](Bench* b) {
             // data "1000" has its only '1' in data(3), so moving sel from "00" to "11" takes q
             // from data(0) = '0' to data(3) = '1'.
             return host<P::GfQ>([b](P::GfQ& g, Host* h) {
                 g.set(h, &b->q, 0, 0, h->dq, &b->data, 0, 0, b->data.range(), &b->sel, 0, 0,
                       b->sel.range(), d(), &kR4, d(), &kR2, defMap());
             });
         },
         {{"data", "1000"}, {"sel", "00"}}, {"sel", "11"}, "q", "0", "1"},
        {"MUX8",
         [](Bench* b) {
             // Ranges are passed for the delay arrays but not for d8 and s3, unlike the general
             // MUX above. Select "111" picks d8(7), the only '1'.
             return host<P::GgF>([b](P::GgF& g, Host* h) {
                 g.set(h, &b->q, 0, 0, h->dq, &b->d8, 0, 0, &b->s3, 0, 0, d(), &kR8, d(), &kR3,
                       defMap());
             });
         },
         {{"d8", "10000000"}, {"s3", "000"}}, {"s3", "111"}, "q", "0", "1"},
        {"DECODER2",
         [](Bench* b) {
             // With en at '1', the active bit moves from q2(0) to q2(1) as a rises, hence "01" to
             // "10".
             return host<P::GhR>([b](P::GhR& g, Host* h) {
                 g.set(h, &b->q2, 0, 0, h->dq2, &b->a, 0, 0, &b->en, 0, 0, d(), d(), defMap());
             });
         },
         {{"a", "0"}, {"en", "1"}}, {"a", "1"}, "q2", "01", "10"},
        {"DECODER8",
         [](Bench* b) {
             // Select "101" is 5, so the '1' moves from q8(0) to q8(5), the third character from
             // the left.
             return host<P::Gim>([b](P::Gim& g, Host* h) {
                 g.set(h, &b->q8, 0, 0, h->dq8, &b->s3, 0, 0, &b->en, 0, 0, d(), &kR3, d(),
                       defMap());
             });
         },
         {{"s3", "000"}, {"en", "1"}}, {"s3", "101"}, "q8", "00000001", "00100000"},
        {"DECODER",
         [](Bench* b) {
             // Select "01" activates qv(1), giving "0010"; "10" activates qv(2), giving "0100".
             // One bit rises after 1 ns and another falls after 2 ns, so both delays are in play.
             return host<P::GhB>([b](P::GhB& g, Host* h) {
                 g.set(h, &b->qv, 0, 0, b->qv.range(), h->dqv, &b->sel, 0, 0, b->sel.range(),
                       &b->en, 0, 0, d(), &kR2, d(), defMap());
             });
         },
         {{"sel", "01"}, {"en", "1"}}, {"sel", "10"}, "qv", "0010", "0100"},
    };
    return r;
}

TEST_P(Sweep, SettlesAfterTheDelay) {
    const Row& r = rows()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(r.name);
    Bench* b = build([&](Bench* b) {
        std::vector<Tarn__s1*> inputs;
        // Initial values are in place before the host is created, so its first evaluation already
        // sees them.
        for (auto& [s, v] : r.init) {
            Bench::init(b->sig(s), v);
            inputs.push_back(&b->sig(s));
        }
        new Host(b, inputs, r.make(b));
    });
    // The first evaluation also goes through the path delays; 9 ns leaves ample time for the
    // longest one, 2 ns.
    runTo(9);
    EXPECT_EQ(str(b->sig(r.out)), r.before);
    drive(b->sig(r.change.first), {{r.change.second, 10}});
    // Half a nanosecond after the change, less than the shortest delay of 1 ns, so the old value
    // must still stand.
    runTo(10.5);
    EXPECT_EQ(str(b->sig(r.out)), r.before);
    runTo(30);
    EXPECT_EQ(str(b->sig(r.out)), r.after);
    // A single clean input change must raise no glitch or length message.
    EXPECT_TRUE(takeReports().empty());
}

// Range excludes its upper end, so the parameters are exactly the valid indices of rows().
INSTANTIATE_TEST_SUITE_P(Families, Sweep, ::testing::Range(0, static_cast<int>(rows().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             std::string n = rows()[static_cast<size_t>(i.param)].name;
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so two rows must not share a name.
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace vpp
