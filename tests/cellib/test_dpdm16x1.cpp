// DPDM16X1 on the kernel: start-up, both read ports, the write condition and the
// element that stands for every unclean address.
#include <string>

#include "cellib/dpdm16x1_v.h"
#include "cellib_fixture.h"

namespace {

using ct::ns;
using ct::ps;
using ct::slv;
using ct::text;
using tarn::ForceMode;
using tarn::Sim;

// Root that elaborates one DPDM16X1 as the top instance, INIT from bits (leftmost
// element 0) or its default.
class Root : public Tarn__s6 {
public:
    // An empty string leaves the generic at its default, because topModuleInstantiate then skips
    // setGeneric.
    explicit Root(std::string init)
        : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0),
          init_(std::move(init)) {}
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        cell = static_cast<Cellib_dpdm16x1_dpdm16x1_v*>(createCellib_dpdm16x1_dpdm16x1_v("i_evt_end"));
        if (!init_.empty()) {
            // Rewrites the characters in place as bit_vector element values, 1 for '1' and 0 for
            // anything else. The bytes handed to setGeneric live in this member, not in a
            // temporary.
            for (char& c : init_) c = c == '1' ? 1 : 0;
            // The range follows the length of the string, 0 to 7 for eight characters, so an
            // actual of the wrong length reaches elaboration unchanged.
            cell->setGeneric("INIT", init_.data(), MKConstrArr(1, 0, static_cast<int>(init_.size()) - 1, Tarn::to),
                             TarnStandardPkg::Bit_vector);
        }
        cell->constructPorts();
        cell->checkTopLevelPortsConstrainted();
        cell->vhdlArchImplement();
        cell->architectureInstantiate(config);
        addChild(cell);
        return config;
    }
    Cellib_dpdm16x1_dpdm16x1_v* cell = nullptr;

private:
    std::string init_;
};

constexpr const char* kA5C3 = "1010010111000011";  // INIT X"A5C3", element 0 first

class Dpdm16x1 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Sim::resetAll();
        TarnDesign::initDesign();
        ct::packages();
    }
    // Starts from a reset kernel with a new cell, so a test can call it once per table row. It
    // runs time 0 before any input is forced, which leaves every input at 'U' for the start-up
    // reads. Root and c point to the new cell afterwards.
    void build(const std::string& init = "") {
        Sim::resetAll();
        TarnDesign::initDesign();
        root = new Root(init);
        Sim::elaborate(root);
        c = root->cell;
        Sim::runUntil(0);
    }
    // Freeze holds the level until the next force on the same signal. The cell reacts only once
    // the kernel runs, so several calls followed by one at() act at the same simulated time.
    void set(Tarn__s1& s, char v) {
        tarn::ForceStep st;
        st.bytes.push_back(slv(std::string(1, v))[0]);
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    }
    // Sets the address shared by the write and by SPO, highest bit first: "0110" is word 6. It
    // does not write by itself; that takes a WCLK edge.
    void write(const char* a3a2a1a0) {
        set(c->a3, a3a2a1a0[0]);
        set(c->a2, a3a2a1a0[1]);
        set(c->a1, a3a2a1a0[2]);
        set(c->a0, a3a2a1a0[3]);
    }
    // Sets the address of the DPO port only, in the same bit order as write().
    void read(const char* a3a2a1a0) {
        set(c->dpra3, a3a2a1a0[0]);
        set(c->dpra2, a3a2a1a0[1]);
        set(c->dpra1, a3a2a1a0[2]);
        set(c->dpra0, a3a2a1a0[3]);
    }
    // Takes an absolute time, while after() counts from the present time.
    void at(long long t) { Sim::runUntil(t); }
    void after(long long dt) { Sim::runUntil(Sim::now() + dt); }
    std::string mem() { return text(c->mem); }

    Root* root = nullptr;
    Cellib_dpdm16x1_dpdm16x1_v* c = nullptr;
};

// Highest bit first, as write() and read() expect: 6 gives "0110".
std::string bits4(int k) {
    std::string a;
    for (int b = 3; b >= 0; --b) a += (k >> b) & 1 ? '1' : '0';
    return a;
}

// INIT is bit_vector(0 to 15): an actual of another length stops the elaboration with a
// message that names the instance, instead of building the state from other bytes.
TEST_F(Dpdm16x1, InitOfAnotherLengthIsAnElaborationError) {
    // One actual that is shorter, one a single element too long, and one of a single element.
    for (const std::string& init : {std::string("10100101"), std::string(17, '1'), std::string("1")}) {
        Sim::resetAll();
        TarnDesign::initDesign();
        root = new Root(init);
        // Stays empty if elaboration does not throw, so the comparison below fails in that case
        // too.
        std::string msg;
        try {
            Sim::elaborate(root);
        } catch (const TarnError& e) {
            msg = e.message.c_str();
        }
        EXPECT_EQ(msg, "Generic INIT of /i_evt_end has 16 elements, its actual " +
                           std::to_string(init.size()));
    }
    build("1111000011110000");  // 16 elements still elaborate
    EXPECT_EQ(text(c->mem), "X1111000011110000");
}

TEST_F(Dpdm16x1, ElaboratesItsPortsSignalAndGeneric) {
    build();
    EXPECT_STREQ(c->unitName(), "DPDM16X1");
    EXPECT_STREQ(c->archName(), "DPDM16X1_V");
    const char* names[] = {"dpo", "spo", "a0", "a1", "a2", "a3", "d",
                           "dpra0", "dpra1", "dpra2", "dpra3", "wclk", "we"};
    Tarn__s1* ports[] = {&c->dpo, &c->spo, &c->a0, &c->a1, &c->a2, &c->a3, &c->d,
                         &c->dpra0, &c->dpra1, &c->dpra2, &c->dpra3, &c->wclk, &c->we};
    for (int k = 0; k < 13; ++k) {
        EXPECT_STREQ(ports[k]->name(), names[k]);
        EXPECT_EQ(ports[k]->kind(), k < 2 ? TARN_SIG_OUT : TARN_SIG_IN);
    }
    EXPECT_STREQ(c->mem.name(), "mem");
    // The range is 16 downto 0, so character p of the text is element 16 - p: the leftmost
    // character is element 16 and the last is word 0.
    EXPECT_EQ(c->mem.range()->left, 16);
    EXPECT_EQ(c->mem.range()->dir, -1);
    EXPECT_EQ(mem(), "X0000000000000000");
    // start-up: the addresses are 'U', both ports read element 16
    EXPECT_EQ(text(c->spo), "X");
    EXPECT_EQ(text(c->dpo), "X");
    int n = 0;
    // The order of the processes is part of the check: the read process comes first, the write
    // process second.
    for (Tarn__s7* p : Sim::processes()) {
        EXPECT_STREQ(p->label(), n == 0 ? ":VITALReadBehavior" : ":VITALWriteBehavior");
        ++n;
    }
    EXPECT_EQ(n, 2);
}

TEST_F(Dpdm16x1, BothPortsReadTheirWords) {
    build(kA5C3);
    const std::string m = mem();
    // INIT element j lands in word 15 - j, since both texts run left to right while mem counts
    // down.
    ASSERT_EQ(m, std::string("X") + kA5C3);
    for (int k = 0; k < 16; ++k) {
        write(bits4(k).c_str());
        // The ports get different addresses in every round, 1 and 14 for k = 1 for example, so a
        // port that used the other's address would show wherever the two words differ.
        read(bits4(15 - k).c_str());
        after(ns);
        // Word k is character 16 - k of the text: word 0 is m[16], word 15 is m[1].
        EXPECT_EQ(text(c->spo)[0], m[16 - k]) << k;
        EXPECT_EQ(text(c->dpo)[0], m[16 - (15 - k)]) << k;
    }
    // The weak levels 'L' and 'H' count as unclean here: "0L00" reads element 16, not word 0.
    for (const char* a : {"1X10", "0L00", "000H", "U000", "-000"}) {
        write(a);
        read(a);
        after(ns);
        EXPECT_EQ(text(c->spo), "X") << a;
        EXPECT_EQ(text(c->dpo), "X") << a;
    }
}

// Each of the eight address inputs alone wakes the read: from address 0000 (word 0 is '0')
// one bit set to '1' addresses word 1, 2, 4 or 8 (all '1'), and back to '0' again.
TEST_F(Dpdm16x1, EachReadAddressBitAloneWakesTheRead) {
    build("0000000100010110");  // words 8, 4, 2 and 1 are '1'
    write("0000");
    read("0000");
    after(ns);
    ASSERT_EQ(text(c->spo) + text(c->dpo), "00");
    struct Case {
        Tarn__s1 Cellib_dpdm16x1_dpdm16x1_v::*bit;
        const char* name;
        bool readPort;
    } cases[] = {
        {&Cellib_dpdm16x1_dpdm16x1_v::a0, "A0", false},
        {&Cellib_dpdm16x1_dpdm16x1_v::a1, "A1", false},
        {&Cellib_dpdm16x1_dpdm16x1_v::a2, "A2", false},
        {&Cellib_dpdm16x1_dpdm16x1_v::a3, "A3", false},
        {&Cellib_dpdm16x1_dpdm16x1_v::dpra0, "DPRA0", true},
        {&Cellib_dpdm16x1_dpdm16x1_v::dpra1, "DPRA1", true},
        {&Cellib_dpdm16x1_dpdm16x1_v::dpra2, "DPRA2", true},
        {&Cellib_dpdm16x1_dpdm16x1_v::dpra3, "DPRA3", true},
    };
    for (const Case& k : cases) {
        set(c->*k.bit, '1');
        after(ns);
        // SPO comes first in the joined text. The port whose address did not change must stay at
        // '0', so the check also shows that the two addresses are independent.
        EXPECT_EQ(text(c->spo) + text(c->dpo), k.readPort ? "01" : "10") << k.name;
        set(c->*k.bit, '0');
        after(ns);
        EXPECT_EQ(text(c->spo) + text(c->dpo), "00") << k.name;
    }
}

TEST_F(Dpdm16x1, InitLsbIsWordZero) {
    build("0000000000000001");  // X"0001"
    write("0000");
    read("0001");
    // INIT element 15 is the only '1' and belongs to word 0, so SPO reads '1' and DPO, at word 1,
    // reads '0'.
    at(ns);
    EXPECT_EQ(text(c->spo), "1");
    EXPECT_EQ(text(c->dpo), "0");
}

TEST_F(Dpdm16x1, RisingEdgeWithWriteEnableStoresD) {
    build();
    write("0101");
    read("0101");
    set(c->we, '1');
    set(c->d, '1');
    set(c->wclk, '0');
    at(ns);
    set(c->wclk, '1');
    // The edge at 1 ns has been processed by now, but its value is still pending until 1.1 ns.
    at(ns + 50 * ps);
    write("0011");  // the address and D at the edge count
    set(c->d, '0');
    at(ns + 99 * ps);
    EXPECT_EQ(mem(), "X0000000000000000");
    at(ns + 100 * ps);
    // Word 5 is character 16 - 5 = 11. Word 3, addressed after the edge, stays '0'.
    EXPECT_EQ(mem(), "X0000000000100000");
    // DPO was already at word 5 and shows the new value at the same simulated time as the memory,
    // with no further delay.
    EXPECT_EQ(text(c->dpo), "1");
    EXPECT_EQ(text(c->spo), "0");
    write("0101");
    at(2 * ns);
    EXPECT_EQ(text(c->spo), "1");
    // D stored as it is, whatever its level
    set(c->d, 'Z');
    set(c->wclk, '0');
    at(3 * ns);
    set(c->wclk, '1');
    at(4 * ns);
    EXPECT_EQ(mem(), "X0000000000Z00000");
    EXPECT_EQ(text(c->spo), "Z");
}

TEST_F(Dpdm16x1, NoWriteWithoutAnEnabledCleanRisingEdge) {
    // The first five rows have a clean edge but WE at a level other than '1', 'H' included. The
    // others have WE at '1' and a WCLK change that is not '0' to '1'.
    const struct {
        char we, from, to;
    } rows[] = {
        {'X', '0', '1'}, {'H', '0', '1'}, {'0', '0', '1'}, {'U', '0', '1'}, {'Z', '0', '1'},
        {'1', 'L', '1'}, {'1', 'X', '1'}, {'1', 'U', '1'}, {'1', 'Z', '1'}, {'1', '0', 'H'},
        {'1', '1', '0'}, {'1', '0', 'X'},
    };
    for (const auto& r : rows) {
        build(kA5C3);
        const std::string before = mem();
        // Word 6 is '1' in this INIT and D is 'X', a level that no INIT bit can give, so a stray
        // write would be visible.
        write("0110");
        set(c->d, 'X');
        set(c->we, r.we);
        set(c->wclk, r.from);
        at(ns);
        set(c->wclk, r.to);
        at(2 * ns);
        EXPECT_EQ(mem(), before) << r.we << " " << r.from << "->" << r.to;
        // D, WE and the address alone never write
        set(c->wclk, '1');
        at(3 * ns);
        // Taken here and not compared with before, because in the row '1' -> '0' the step back to
        // '1' is a genuine write edge and puts 'X' into word 6.
        const std::string held = mem();
        set(c->we, '1');
        at(4 * ns);
        set(c->d, '0');
        at(5 * ns);
        write("0111");
        at(6 * ns);
        EXPECT_EQ(mem(), held) << r.we << " " << r.from << "->" << r.to;
    }
}

// The write is inertial with the whole 100 ps as reject limit: a second write 40 ps
// later drops a pending different value and keeps an equal one.
TEST_F(Dpdm16x1, ASecondWriteWithinTheDelay) {
    // The first edge comes at 1 ns and is due at 1.1 ns, the second at 1.04 ns and due at 1.14 ns.
    // For '1' then '0' the pending '1' is dropped and the word never leaves '0'.
    const struct {
        char first, second;
        const char* at100;  // word 1 at 1.1 ns and at 1.14 ns
        const char* at140;
    } rows[] = {{'1', '0', "0", "0"}, {'1', '1', "1", "1"}, {'0', '1', "0", "1"}};
    for (const auto& r : rows) {
        build();
        write("0001");
        read("0001");
        set(c->we, '1');
        set(c->d, r.first);
        set(c->wclk, '0');
        at(ns);
        set(c->wclk, '1');
        // WCLK has to fall between the two edges, and D takes its second value well before the
        // second one.
        at(ns + 20 * ps);
        set(c->wclk, '0');
        set(c->d, r.second);
        at(ns + 40 * ps);
        set(c->wclk, '1');
        at(ns + 100 * ps);
        EXPECT_EQ(text(c->dpo), r.at100) << r.first << r.second;
        at(ns + 140 * ps);
        EXPECT_EQ(text(c->dpo), r.at140) << r.first << r.second;
        // Fourteen words, 15 down to 2, stay '0'; word 1 is followed by word 0.
        EXPECT_EQ(mem(), std::string("X00000000000000") + r.at140 + "0") << r.first << r.second;
    }
}

TEST_F(Dpdm16x1, WriteAtAnUncleanAddressIsReadAtEveryUncleanAddress) {
    build(kA5C3);
    const std::string before = mem();
    write("0X00");
    set(c->we, '1');
    set(c->d, '1');
    set(c->wclk, '0');
    at(ns);
    set(c->wclk, '1');
    at(2 * ns);
    EXPECT_EQ(mem(), "1" + before.substr(1));  // element 16 only
    // None of the later addresses needs to match the one written: "U000" or "000H" read the same
    // element 16 as "0X00".
    for (const char* a : {"0X00", "U000", "L000", "000H"}) {
        write(a);
        read(a);
        after(ns);
        EXPECT_EQ(text(c->spo), "1") << a;
        EXPECT_EQ(text(c->dpo), "1") << a;
    }
    write("0001");
    read("0000");
    after(ns);
    // Clean addresses still return the INIT values of words 1 and 0, so the write did not spill
    // over.
    EXPECT_EQ(text(c->spo)[0], before[15]);
    EXPECT_EQ(text(c->dpo)[0], before[16]);
}

// Every level change of WCLK, for every WE level: only '0' -> '1' with WE '1' writes, at
// the address present at that event (changed after the previous WCLK event), and SPO
// follows; nothing else changes the memory.
TEST_F(Dpdm16x1, EveryClockChangeForEveryEnableLevel) {
    const std::string levels = ct::kCodes;
    for (char we : levels)
        for (char from : levels)
            for (char to : levels) {
                // Forcing the level already present is no change of WCLK, so there is no case to
                // test.
                if (to == from) continue;
                build(kA5C3);
                const std::string before = mem();  // word 6 is '1'
                write("0011");
                set(c->d, 'L');
                set(c->we, we);
                set(c->wclk, from);
                // WCLK leaves 'U' here, which is not a '0' to '1' change, so the set-up itself
                // cannot write to word 3.
                at(ns);
                write("0110");
                at(2 * ns);
                set(c->wclk, to);
                at(2 * ns + 99 * ps);
                EXPECT_EQ(mem(), before);
                at(3 * ns);
                const bool writes = we == '1' && from == '0' && to == '1';
                std::string want = before;
                // Index 10 is word 6. D is 'L', which no INIT bit can give, so a write always
                // changes the text.
                if (writes) want[16 - 6] = 'L';
                const std::string why = std::string("WE ") + we + " " + from + " -> " + to;
                EXPECT_EQ(mem(), want) << why;
                EXPECT_EQ(text(c->spo), want.substr(16 - 6, 1)) << why;
            }
}

}  // namespace
