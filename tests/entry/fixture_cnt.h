// A small clocked design written by hand in the generated-unit style, for driving the
// shell without the real design:
//
//   entity cnt is port (clk, rst, en : in std_ulogic;
//                       d : in std_ulogic_vector(7 downto 0);
//                       q : out std_ulogic_vector(7 downto 0);
//                       flags : out std_ulogic_vector(1 downto 0));
//   architecture rtl of cnt is
//     signal qi : std_ulogic_vector(7 downto 0);
//     signal count : std_ulogic_vector(3 downto 0) := "0000";
//     signal edges : integer := 0;
//   begin
//     q <= qi;                                                        -- 10
//     process (clk) begin
//       if clk'event and clk = '1' then                               -- 13
//         edges <= edges + 1;                                         -- 14
//         if rst = '1' then                                           -- 15
//           count <= "0000"; qi <= x"00";                             -- 16 17
//         elsif en = '1' then
//           count <= count + 1; qi <= d;                              -- 19 20
//           assert d /= x"EE" report "bad data" severity error;       -- 21
//           (d = x"CC" asks for an error stop, d = x"DD" raises an engine error)
//         end if;
//       end if;
//     end process;
//     g: for i in 0 to 1 generate
//       u: flag port map (clk => clk, d => qi(i), q => flags(i));
//     end generate;
//   end;
//
//   entity flag is port (clk, d : in std_ulogic; q : out std_ulogic);
//   architecture rtl of flag: q <= d on every rising edge of clk.
#pragma once

#include <cstring>

#include "engine/tarn.h"
#include "tests/support/unit_root.h"

namespace fixture {

constexpr char kFile[] = "cnt.vhd";
// The underlying type is char, so these codes can be stored in and compared with value bytes
// directly. They are positions in the enumeration, not the characters '0' and '1'.
enum : char { U = 0, X = 1, L0 = 2, L1 = 3 };

// Built on the first call and then shared by all vector signals. This delays reading Std_ulogic
// until elaboration, past static initialisation.
inline TarnArrayType* vectorType() {
    static TarnArrayType* t = new TarnArrayType("std_ulogic_vector", "std_ulogic_vector",
                                                TarnStdLogic::Std_ulogic, TarnStandardPkg::Natural);
    return t;
}

inline void line(int n) {
    // The hook is optional, but globalKernel itself must already exist when a process runs.
    if (globalKernel->lineTraceHook) globalKernel->lineTraceHook(n, kFile);
}

// ---- flag ------------------------------------------------------------------------

class Work_flag_rtl : public Tarn__s6 {
public:
    Tarn__s1 clk, d, q;
    // The signals start empty here and get their name, type and direction in constructPorts, which
    // the parent calls before it connects anything.
    explicit Work_flag_rtl(const char* inst)
        : Tarn__s6(false, inst, "flag", "rtl", nullptr, 1, 0), clk(nullptr), d(nullptr), q(nullptr) {}
    void constructPorts() override {
        clk.initialize("clk", TarnStdLogic::Std_ulogic, this, TARN_SIG_IN, nullptr);
        clk.setDefaultValue(nullptr);
        d.initialize("d", TarnStdLogic::Std_ulogic, this, TARN_SIG_IN, nullptr);
        d.setDefaultValue(nullptr);
        q.initialize("q", TarnStdLogic::Std_ulogic, this, TARN_SIG_OUT, nullptr);
        q.setDefaultValue(nullptr);
        // Comes last, after all three ports have been initialised.
        setInterfaceConstructed();
    }
    void vhdlArchImplement() override;
    // This unit has no child instances.
    void architectureInstantiate(TarnConfigDecl*) override {}
};

class Work_flag_rtl_P5 : public Tarn__s7 {
public:
    Work_flag_rtl* arch;
    Tarn__s2* dq;
    TarnWaitInfo w;
    // Needs initialised and connected ports, since it attaches the wait to clk and builds a driver
    // on q. The wait is tied to this process before clk receives it.
    Work_flag_rtl_P5(const char* label, Work_flag_rtl* a) : Tarn__s7("flag.vhd", label, a), arch(a) {
        arch->clk.registerAttrib(2);
        w.initialize(this);
        arch->clk.__f4(&w);
        dq = new Tarn__s2(this, &arch->q, nullptr);
        dq->__f5();
    }
    void execute() override {
        if (arch->clk.__f2() && arch->clk.value[0] == L1) {
            // The new value goes into the driver's buffer; the signal q itself is not written
            // here.
            dq->value[0] = arch->d.value[0];
            dq->__f26();
        }
        // Set on each activation, whether or not the clock condition held.
        w.setStatus(true);
    }
};

inline void Work_flag_rtl::vhdlArchImplement() {
    Tarn__s7* p = new Work_flag_rtl_P5(":5", this);
    globalDesign->addProcess(p, 255);
}

inline Tarn__s6* createWork_flag_rtl(const char* inst) { return new Work_flag_rtl(inst); }

// ---- cnt -------------------------------------------------------------------------

inline int kLines[] = {9, 10, 13, 14, 15, 16, 17, 19, 20, 21};
// The first number in kLines is the count of line numbers after it, here 9. A new line() call
// needs its number added there and the count raised. The null pair ends the table.
inline Tarn::LineNumberTable kLineTable[] = {{kFile, kLines}, {nullptr, nullptr}};

class Work_cnt_rtl : public Tarn__s6 {
public:
    // The first six are ports, set up by constructPorts; qi, count and edges are internal and wait
    // for constructObject.
    Tarn__s1 clk, rst, en, d, q, flags, qi, count, edges;
    TarnConstraints* r8;
    TarnConstraints* r4;
    TarnConstraints* r2;

    explicit Work_cnt_rtl(const char* inst)
        : Tarn__s6(false, inst, "cnt", "rtl", kLineTable, 1, 0), clk(nullptr), rst(nullptr),
          en(nullptr), d(nullptr), q(nullptr), flags(nullptr), qi(nullptr), count(nullptr),
          edges(nullptr) {
        // The ranges are filled in the constructor because constructPorts and constructObject both
        // hand these pointers to signals. Direction -1 means downto, so 7, 0, -1 has eight
        // elements.
        r8 = TarnMemPool::getTarnConstraints(1);
        r8->setConstraints(7, 0, -1);
        r4 = TarnMemPool::getTarnConstraints(1);
        r4->setConstraints(3, 0, -1);
        r2 = TarnMemPool::getTarnConstraints(1);
        r2->setConstraints(1, 0, -1);
    }
    void constructPorts() override {
        TarnEnumType* sl = TarnStdLogic::Std_ulogic;
        clk.initialize("clk", sl, this, TARN_SIG_IN, nullptr);
        clk.setDefaultValue(nullptr);
        rst.initialize("rst", sl, this, TARN_SIG_IN, nullptr);
        rst.setDefaultValue(nullptr);
        en.initialize("en", sl, this, TARN_SIG_IN, nullptr);
        en.setDefaultValue(nullptr);
        d.initialize("d", vectorType(), r8, this, TARN_SIG_IN, nullptr, true);
        d.setDefaultValue(nullptr);
        q.initialize("q", vectorType(), r8, this, TARN_SIG_OUT, nullptr, true);
        q.setDefaultValue(nullptr);
        flags.initialize("flags", vectorType(), r2, this, TARN_SIG_OUT, nullptr, true);
        flags.setDefaultValue(nullptr);
        setInterfaceConstructed();
    }
    // Must run before any process of this unit is created, because the drivers and the concurrent
    // assignment refer to these signals.
    void constructObject() {
        qi.initialize("qi", vectorType(), r8, this, TARN_SIG_SIGNAL, nullptr, true);
        qi.setDefaultValue(nullptr);
        count.initialize("count", vectorType(), r4, this, TARN_SIG_SIGNAL, nullptr, true);
        // Writes the initial "0000" as four element codes of one byte each. It has to follow
        // initialize, and the flag below takes the place of the setDefaultValue call used for qi.
        std::memset(count.value, L0, 4);
        count.setDefaultExprFlag(true);
        int zero = 0;
        // The initial value is passed as the raw bytes of an int, so edges starts at 0 and not at
        // the leftmost integer.
        edges.initialize("edges", TarnStandardPkg::Integer, this, TARN_SIG_SIGNAL,
                         reinterpret_cast<const char*>(&zero));
    }
    void vhdlArchImplement() override;
    void architectureInstantiate(TarnConfigDecl* config) override;
};

inline void Work_cnt_rtl_P10Execute(Tarn__s6* a, Tarn__s2* drv) {
    // The cast is valid because this function is registered with a Work_cnt_rtl as its owner in
    // vhdlArchImplement.
    Work_cnt_rtl* arch = static_cast<Work_cnt_rtl*>(a);
    line(10);
    // Eight bytes, one for each element of 7 downto 0.
    std::memcpy(drv->value, arch->qi.value, 8);
    drv->__f26();
}

class Work_cnt_rtl_P12 : public Tarn__s7 {
public:
    Work_cnt_rtl* arch;
    Tarn__s2 *dEdges, *dCount, *dQi;
    TarnWaitInfo w;
    Work_cnt_rtl_P12(const char* label, Work_cnt_rtl* a) : Tarn__s7(kFile, label, a), arch(a) {
        arch->clk.registerAttrib(2);
        w.initialize(this);
        arch->clk.__f4(&w);
        dEdges = new Tarn__s2(this, &arch->edges, nullptr);
        dCount = new Tarn__s2(this, &arch->count, nullptr);
        dQi = new Tarn__s2(this, &arch->qi, nullptr);
        // One call is made for each assignment statement in the process: edges has one (14), count
        // two (16 and 19) and qi two (17 and 20). A further assignment would need another call to
        // keep this pattern.
        dEdges->__f5();
        dCount->__f5();
        dQi->__f5();
        dCount->__f5();
        dQi->__f5();
    }
    void execute() override {
        line(13);
        if (arch->clk.__f2() && arch->clk.value[0] == L1) {
            line(14);
            int e;
            // Reads the current signal value and stores the sum in the driver, so the signal keeps
            // its old value while this code runs. Edges are counted during reset too.
            std::memcpy(&e, arch->edges.value, 4);
            ++e;
            std::memcpy(dEdges->value, &e, 4);
            dEdges->__f25();
            line(15);
            // Reset wins over enable. With neither at '1', count and qi are not assigned and keep
            // their values.
            if (arch->rst.value[0] == L1) {
                line(16);
                std::memset(dCount->value, L0, 4);
                dCount->__f25();
                line(17);
                std::memset(dQi->value, L0, 8);
                dQi->__f25();
            } else if (arch->en.value[0] == L1) {
                line(19);
                // Input and output are separate buffers: the signal's current value and the
                // driver's next one.
                increment(arch->count.value, dCount->value);
                dCount->__f25();
                line(20);
                std::memcpy(dQi->value, arch->d.value, 8);
                dQi->__f25();
                line(21);
                // x"EE" with the leftmost element first, 1110 1110. The assertion fails on
                // equality, so the report is made when the bytes match, after count and qi have
                // already been assigned.
                static const char ee[8] = {L1, L1, L1, L0, L1, L1, L1, L0};
                if (std::memcmp(arch->d.value, ee, 8) == 0)
                    globalKernel->report("bad data", TARN_ERROR);
                // x"CC" is 1100 1100. The three patterns differ, so one value of d triggers at
                // most one of these checks.
                static const char cc[8] = {L1, L1, L0, L0, L1, L1, L0, L0};
                if (std::memcmp(arch->d.value, cc, 8) == 0)
                    globalKernel->errorStop(true, TarnString("data CC stops the run"));
                // x"DD" is 1101 1101. The exception leaves execute at once, so the setStatus call
                // at the end is skipped.
                static const char dd[8] = {L1, L1, L0, L1, L1, L1, L0, L1};
                if (std::memcmp(arch->d.value, dd, 8) == 0)
                    throw TarnError(TarnString("data DD reached the fixture"));
            }
        }
        w.setStatus(true);
    }
    // "+ 1" of a 4-element vector; any element not 0 or 1 gives all X.
    static void increment(const char* in, char* out) {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            // The whole output is overwritten and the function returns early, so no partial sum is
            // left in it.
            if (in[i] != L0 && in[i] != L1) {
                std::memset(out, X, 4);
                return;
            }
            // The leftmost element is the highest bit. For 1011 v becomes 1, 2, 5, 11; adding one
            // gives 12, written back as 1100.
            v = v * 2 + (in[i] == L1);
        }
        // Keeps four bits, so 1111 wraps round to 0000.
        v = (v + 1) & 15u;
        for (int i = 0; i < 4; ++i) out[i] = (v >> (3 - i)) & 1u ? L1 : L0;
    }
};

inline Tarn__s6* IF1(Tarn__s6*, const char* inst, int, va_list) {
    // The instance name may be null, in which case the entity name is used. The list is unused
    // because no items are passed.
    return createWork_flag_rtl(inst ? inst : "flag");
}
// The flag unit has no generics, so there is nothing to set.
inline void GM1(Tarn__s6*, Tarn__s6*, int, va_list) {}
// The count is in pairs, not arguments. Each pair must be passed as exactly a const char* and a
// Tarn__s1*, since va_arg cannot check or convert the types.
inline void PM1(Tarn__s6*, Tarn__s6* child, int count, va_list items) {
    for (int i = 0; i < count; ++i) {
        const char* formal = va_arg(items, const char*);
        Tarn__s1* actual = va_arg(items, Tarn__s1*);
        child->connectSig(formal, actual, nullptr, nullptr);
    }
}

inline void Work_cnt_rtl::vhdlArchImplement() {
    // Comes first because both processes below refer to qi, and the second also to count and
    // edges.
    constructObject();
    Tarn__s7* p = TarnConcSigAssign::createConcSigAssign(":10", this, 10, kFile,
                                                          Work_cnt_rtl_P10Execute, &q, 'w', &qi, 'e');
    globalDesign->addProcess(p, 255);
    p = new Work_cnt_rtl_P12(":12", this);
    globalDesign->addProcess(p, 255);
}

inline void Work_cnt_rtl::architectureInstantiate(TarnConfigDecl* config) {
    for (int i = 0; i != 1 + 1; i += 1) {
        config->enterBlock("g", i);
        Tarn__s6* child = config->instantiate(this, "u", "flag", IF1, 0);
        // A null child skips the connection steps, but exitBlock below still runs, so each
        // enterBlock has its partner.
        if (child) {
            config->setGeneric(this, child, GM1, 0);
            // The order matters: ports must exist before they are connected, and be connected
            // before vhdlArchImplement builds the process that uses them. The child's own
            // instances follow last.
            child->constructPorts();
            // The offset counts from the left end of a downto range: qi(0) is at 7 - 0 = 7 and
            // qi(1) at 6. For the two elements of flags, flags(0) is at 1 and flags(1) at 0.
            Tarn__s1* aD = new Tarn__s1(&qi, nullptr, 7 - i, 7 - i, TarnStdLogic::Std_ulogic);
            Tarn__s1* aQ = new Tarn__s1(&flags, nullptr, 1 - i, 1 - i, TarnStdLogic::Std_ulogic);
            // Three pairs, whose formal names are looked up among the child's ports by PM1.
            config->connectSig(this, child, PM1, 3, "CLK", &clk, "D", aD, "Q", aQ);
            child->vhdlArchImplement();
            config->architectureInstantiate(child);
            // The element views were allocated for this connection and are kept until the child is
            // fully elaborated.
            delete aQ;
            delete aD;
        }
        config->exitBlock("g", i);
    }
}

inline Tarn__s6* createWork_cnt_rtl(const char* inst) { return new Work_cnt_rtl(inst); }

// The root of the fixture hierarchy: elaborates cnt as the top instance "cnt".
inline Tarn__s6* makeHostTop() {
    // Passes the factory and not a finished unit, so creating cnt is left to the root object. The
    // result is on the heap.
    return new test_support::UnitRoot<Tarn__s6>(createWork_cnt_rtl, "cnt");
}

}  // namespace fixture
