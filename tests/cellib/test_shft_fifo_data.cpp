// shft_fifo with its shift registers: written words come out on dout in order.
#include <string>

#include "cellib/shft16ce_v.h"
#include "cellib_fixture.h"
#include "ieee/std_logic_arith.h"
#include "ieee/std_logic_unsigned.h"
#include "work/behavioral.h"

namespace {

using ct::ns;
using ct::slv;
using ct::text;
using tarn::ForceMode;
using tarn::ForceStep;
using tarn::Sim;

class FifoRoot : public Tarn__s6 {
public:
    FifoRoot() : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0) {}
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        fifo = static_cast<Work_shft_fifo_behavioral*>(createWork_shft_fifo_behavioral("shft_fifo"));
        // Eight bits match the eight-character words the tests force and the eight generated
        // registers they look up. The generic is set before the ports are constructed.
        fifo->setGeneric("N", TarnSA::intToMem(8), TarnStandardPkg::Integer);
        fifo->constructPorts();
        fifo->checkTopLevelPortsConstrainted();
        fifo->vhdlArchImplement();
        fifo->architectureInstantiate(config);
        addChild(fifo);
        return config;
    }
    Work_shft_fifo_behavioral* fifo = nullptr;
};

class ShftFifoData : public ::testing::Test {
protected:
    // Every test gets a new FIFO that has seen one rising edge in reset, at 5 ns. It starts at 6
    // ns with reset just released and WE and RE at '0'.
    void SetUp() override {
        Sim::resetAll();
        TarnDesign::initDesign();
        ct::packages();
        // These package pointers outlive a single test, so the objects are created only when the
        // pointer is still null.
        if (!IeeeStd_logic_arith) IeeeStd_logic_arith = new Ieee_std_logic_arith("std_logic_arith");
        if (!IeeeStd_logic_unsigned)
            IeeeStd_logic_unsigned = new Ieee_std_logic_unsigned("STD_LOGIC_UNSIGNED");
        root = new FifoRoot;
        Sim::elaborate(root);
        f = root->fifo;
        // rising edges at 5, 15, 25, ... ns
        Sim::force(&f->clk, ForceMode::Freeze, {{ct::bytes("0"), 0}, {ct::bytes("1"), 5 * ns}}, 10 * ns, 0);
        set(f->rst, "1");
        set(f->we, "0");
        set(f->re, "0");
        set(f->din, "00000000");
        edge();
        set(f->rst, "0");
    }
    // Takes one character per element, so it serves single signals and vectors alike.
    void set(Tarn__s1& s, const std::string& v) {
        ForceStep st;
        st.bytes = ct::bytes(v);
        Sim::force(&s, ForceMode::Freeze, {st}, 0, 0);
    }
    // Through the next rising edge and 1 ns beyond it.
    void edge() {
        long long t = Sim::now();
        // From 6 ns this gives 15 ns, and from exactly 15 ns it gives 25. Before 5 ns the division
        // would truncate to 0 and yield 15, skipping the first edge, hence the separate case.
        long long next = t < 5 * ns ? 5 * ns : ((t - 5 * ns) / (10 * ns) + 1) * 10 * ns + 5 * ns;
        // Stopping 1 ns after the edge shows the settled result and leaves 9 ns to change inputs
        // before the next edge.
        Sim::runUntil(next + ns);
    }

    FifoRoot* root = nullptr;
    Work_shft_fifo_behavioral* f = nullptr;
};

TEST_F(ShftFifoData, OneShiftRegisterPerBit) {
    for (int i = 0; i < 8; ++i) {
        // The generate index runs from 0 to 7, one instance for each bit of the word.
        Tarn__s6* r = Sim::findRegion("/shft_fifo/g1(" + std::to_string(i) + ")/shfte");
        ASSERT_NE(r, nullptr) << i;
        EXPECT_STREQ(r->unitName(), "SHFT16CE");
    }
}

TEST_F(ShftFifoData, WordsComeOutInTheOrderWritten) {
    const char* words[] = {"10100101", "00111100", "11110000"};
    set(f->we, "1");
    for (const char* w : words) {
        set(f->din, w);
        edge();
    }
    set(f->we, "0");
    set(f->din, "UUUUUUUU");
    // The first word has reached dout although RE was never '1', so the output holds one word
    // beyond those in the shift registers.
    EXPECT_EQ(text(f->dav), "1");
    EXPECT_EQ(text(f->dout), words[0]);
    EXPECT_EQ(text(f->rp), "0001");  // two words wait in the shift registers
    edge();                          // nothing read: held
    EXPECT_EQ(text(f->dout), words[0]);
    set(f->re, "1");
    // Each edge with RE at '1' replaces the word on dout by the next one in order.
    edge();
    EXPECT_EQ(text(f->dout), words[1]);
    EXPECT_EQ(text(f->dav), "1");
    edge();
    EXPECT_EQ(text(f->dout), words[2]);
    EXPECT_EQ(text(f->dav), "1");
    // No word waits in the registers any more. The pointer is one less than the number waiting,
    // modulo 16: two gave "0001", none gives "1111".
    EXPECT_EQ(text(f->rp), "1111");
    edge();
    // The last word has been taken and nothing follows it, so dav drops.
    EXPECT_EQ(text(f->dav), "0");
}

TEST_F(ShftFifoData, WriteAndReadAtOneEdgeKeepTheStream) {
    // a steady stream: one word in and one out per edge once the output is full
    const char* words[] = {"00000001", "00000010", "00000100", "00001000", "00010000"};
    set(f->we, "1");
    set(f->re, "1");
    std::string seen;
    for (const char* w : words) {
        set(f->din, w);
        edge();
        // RE stays at '1', so a word seen here is consumed by the next edge and is added only
        // once.
        if (text(f->dav) == "1") seen += text(f->dout) + " ";
    }
    set(f->we, "0");
    // Writing has stopped; these edges bring out what is still inside. Edges with dav at '0' add
    // nothing.
    for (int k = 0; k < 3; ++k) {
        edge();
        if (text(f->dav) == "1") seen += text(f->dout) + " ";
    }
    // Comparing the whole stream catches a lost, repeated or misplaced word alike.
    EXPECT_EQ(seen, "00000001 00000010 00000100 00001000 00010000 ");
}

}  // namespace
