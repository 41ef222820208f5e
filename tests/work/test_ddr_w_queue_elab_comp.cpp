// ddr_w_queue component functions: generic maps with given and missing items, and the
// instance factories' naming.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kernel/tarn_sim.h"
#include "tests/support/packages.h"
#include "work/my_arch.h"

using tarn::Sim;

namespace {

// A child region declaring generics (lower-case names, as the bound units do) with
// defaults that differ from the components' ones, so every set is visible.
class Child : public Tarn__s6 {
public:
    Child() : Tarn__s6(false, "child", "child", nullptr, nullptr, TARN_REGION_ARCH, 0) {}
    // Adds an array generic whose elements are all preset to fill, with an ascending range. The
    // length is right - left + 1, so 0 to 15 gives 16 bytes and 1 to 2 gives two. vars keeps the
    // order of the calls, and the block-memory tests find a generic by its position there.
    Tarn__s4* array(const char* name, TarnType* type, char fill, int left, int right) {
        std::string bytes(right - left + 1, fill);
        auto* g = new Tarn__s4(name, bytes.data(), MKConstr(left, right, Tarn::to), type, false);
        addVar(g);
        vars.push_back(g);
        return g;
    }
    std::vector<Tarn__s4*> vars;
};

// Turns plain arguments into the va_list that a generic-map function takes. count is the number of
// generics, not of arguments: an array generic takes two, its value and its range, while the
// integer width of GM11 takes one.
void callGM(TarnGMFunc gm, Tarn__s6* child, int count, ...) {
    va_list ap;
    va_start(ap, count);
    gm(nullptr, child, count, ap);
    va_end(ap);
}

// Calls gm with the 79 (value, range) pairs of a block-memory instance.
void callBlkmemGM(TarnGMFunc gm, Tarn__s6* child, const std::vector<const char*>& v,
                  const std::vector<TarnConstraints*>& r) {
    // Expands to 158 arguments in the order v[0], r[0], v[1], r[1] and so on: K = 148 gives v[74]
    // and K = 149 gives r[74]. The choice has to be if constexpr because the branches return
    // different pointer types. Both vectors need 79 elements.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        auto word = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
            if constexpr (K % 2 == 0)
                return v[K / 2];
            else
                return r[K / 2];
        };
        callGM(gm, child, 79, word(std::integral_constant<std::size_t, I>{})...);
    }(std::make_index_sequence<158>{});
}

// Calls an instance factory with an empty item list. The variadic lambda is needed because
// va_start works only in a function with an ellipsis.
Tarn__s6* callIF(TarnIFFunc f, const char* name) {
    return [&](int count, ...) {
        va_list ap;
        va_start(ap, count);
        Tarn__s6* r = f(nullptr, name, count, ap);
        va_end(ap);
        return r;
    }(0);
}

std::string text(const Tarn__s4* g) { return std::string(g->value, g->length()); }
// Compares raw element bytes, so bit vectors are checked against 0 and 1, not '0' and '1'. An
// array of length zero passes, so the length needs its own check.
bool allBytes(const Tarn__s4* g, char b) {
    for (int i = 0; i < g->length(); ++i)
        if (g->value[i] != b) return false;
    return true;
}

// SetUp runs before each test, so regions are created on a reset kernel with std_logic_1164
// already built.
class ComponentFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::resetAll();
        TarnDesign::initDesign();
        test_support::buildStdLogic1164();
    }
};

TEST_F(ComponentFunctions, DpdmInitDefaultAndGiven) {
    auto* c = new Child;
    // The preset of ones differs from the default of zeros, so the next check fails if the
    // function leaves init alone.
    Tarn__s4* init = c->array("init", TarnStandardPkg::Bit_vector, 1, 0, 15);
    callGM(GMe, c, 0);
    EXPECT_TRUE(allBytes(init, 0));
    EXPECT_EQ(init->length(), 16);
    EXPECT_EQ(init->range()->left, 0);
    EXPECT_EQ(init->range()->right, 15);

    c->array("unused", TarnStandardPkg::Bit_vector, 1, 0, 0);
    std::string ones(16, 1);
    callGM(GMe, c, 1, ones.c_str(), MKConstrArr(1, 0, 15, 1));
    EXPECT_TRUE(allBytes(init, 1));

    // Puts the ones back, so that the zeros expected below must come from the call with null
    // items.
    init->assign(ones.c_str(), MKConstr(0, 15, 1));
    callGM(GMe, c, 1, static_cast<const char*>(nullptr), static_cast<TarnConstraints*>(nullptr));
    EXPECT_TRUE(allBytes(init, 0)) << "a null item takes the default";
}

// The widths are the lengths expected of init_a and srval_a, and of init_b and srval_b, when those
// items are not mapped.
struct BlkmemCase {
    const char* component;
    TarnGMFunc gm;
    int widthA, widthB;
};
// GoogleTest finds this by argument-dependent lookup and prints the component instead of the bytes
// of the struct.
void PrintTo(const BlkmemCase& c, std::ostream* os) { *os << c.component; }

class BlkmemGenerics : public ComponentFunctions,
                       public ::testing::WithParamInterface<BlkmemCase> {
protected:
    // The model's generics, preset to all '1' bits and "XX".
    Child* child() {
        // The order of these calls fixes the indices the tests use: 0 to 63 are init_00 to
        // init_3f, 64 to 71 are initp_00 to initp_07, and 72 to 78 are the rest. They match the
        // item positions, so v[74] maps vars[74]; a generic inserted in between would shift them.
        auto* c = new Child;
        char name[16];
        for (int i = 0; i < 64; ++i) {
            std::snprintf(name, sizeof name, "init_%02x", i);
            c->array(name, TarnStandardPkg::Bit_vector, 1, 0, 255);
        }
        for (int i = 0; i < 8; ++i) {
            std::snprintf(name, sizeof name, "initp_%02x", i);
            c->array(name, TarnStandardPkg::Bit_vector, 1, 0, 255);
        }
        c->array("init_a", TarnStandardPkg::Bit_vector, 1, 0, 0);
        c->array("init_b", TarnStandardPkg::Bit_vector, 1, 0, 0);
        c->array("sim_collision_check", TarnStandardPkg::String, 'X', 1, 2);
        c->array("srval_a", TarnStandardPkg::Bit_vector, 1, 0, 0);
        c->array("srval_b", TarnStandardPkg::Bit_vector, 1, 0, 0);
        c->array("write_mode_a", TarnStandardPkg::String, 'X', 1, 2);
        c->array("write_mode_b", TarnStandardPkg::String, 'X', 1, 2);
        return c;
    }
};

TEST_P(BlkmemGenerics, UnmappedItemsTakeTheComponentDefaults) {
    const BlkmemCase& p = GetParam();
    Child* c = child();
    // 79 pairs, all unmapped (as for i_evt_size).
    callBlkmemGM(p.gm, c, std::vector<const char*>(79), std::vector<TarnConstraints*>(79));
    // The first 72 generics are the 64 init and 8 initp vectors. Their preset length is already
    // 256, so here it is the value that shows the default was applied.
    for (int i = 0; i < 72; ++i) {
        EXPECT_EQ(c->vars[i]->length(), 256) << c->vars[i]->declName();
        EXPECT_TRUE(allBytes(c->vars[i], 0)) << c->vars[i]->declName();
    }
    // A null text stands for a vector of zero bits with the range 0 to len - 1; otherwise the
    // generic is a string, whose range starts at 1.
    struct Want { int index, len; const char* text; };
    const Want wants[] = {{72, p.widthA, nullptr}, {73, p.widthB, nullptr}, {74, 3, "ALL"},
                          {75, p.widthA, nullptr}, {76, p.widthB, nullptr},
                          {77, 11, "WRITE_FIRST"}, {78, 11, "WRITE_FIRST"}};
    for (const Want& w : wants) {
        const Tarn__s4* g = c->vars[w.index];
        SCOPED_TRACE(g->declName());
        EXPECT_EQ(g->length(), w.len);
        if (w.text) {
            EXPECT_EQ(text(g), w.text);
            EXPECT_EQ(g->range()->left, 1);
        } else {
            EXPECT_TRUE(allBytes(g, 0));
            EXPECT_EQ(g->range()->left, 0);
            EXPECT_EQ(g->range()->right, w.len - 1);
        }
    }
}

TEST_P(BlkmemGenerics, GivenItemsReplaceValueAndLength) {
    const BlkmemCase& p = GetParam();
    Child* c = child();
    // The items of i_fifo and i_a_buf: only SIM_COLLISION_CHECK and WRITE_MODE_B mapped.
    std::vector<const char*> v(79, nullptr);
    std::vector<TarnConstraints*> r(79, nullptr);
    v[74] = "NONE";
    r[74] = MKConstrArr(1, 1, 4, 1);
    v[78] = "WRITE_FIRST";
    r[78] = MKConstrArr(1, 1, 11, 1);
    callBlkmemGM(p.gm, c, v, r);
    EXPECT_EQ(text(c->vars[74]), "NONE");
    // "NONE" has four characters, unlike the preset of two and the default "ALL" of three, so the
    // range must come from the mapped item.
    EXPECT_EQ(c->vars[74]->range()->right, 4);
    EXPECT_EQ(text(c->vars[77]), "WRITE_FIRST");
    EXPECT_EQ(text(c->vars[78]), "WRITE_FIRST");
    EXPECT_EQ(c->vars[72]->length(), p.widthA);
    EXPECT_TRUE(allBytes(c->vars[0], 0));
}

TEST_P(BlkmemGenerics, NoItemsSetsEveryGenericToItsDefault) {
    Child* c = child();
    // With count 0 no arguments follow, so the function has to take its defaults without reading
    // the list.
    callGM(GetParam().gm, c, 0);
    EXPECT_TRUE(allBytes(c->vars[63], 0));
    EXPECT_EQ(text(c->vars[74]), "ALL");
    EXPECT_EQ(c->vars[76]->length(), GetParam().widthB);
}

INSTANTIATE_TEST_SUITE_P(Components, BlkmemGenerics,
                         ::testing::Values(BlkmemCase{"BLKMEM_S9_S36", GMf, 12, 36},
                                           BlkmemCase{"BLKMEM_S36_S36", GM10, 36, 36},
                                           BlkmemCase{"BLKMEM_S9_S9", GM12, 12, 12}),
                         [](const auto& info) { return std::string(info.param.component); });

TEST_F(ComponentFunctions, FifoWidth) {
    auto* c = new Child;
    // Starts at 5, which is neither the given 8 nor the default 32, so both results show a change.
    auto* n = new Tarn__s4("n", TarnSA::intToMem(5), TarnStandardPkg::Integer, false);
    c->addVar(n);
    auto width = [&] { return *reinterpret_cast<const int*>(n->value); };
    const int eight = 8;
    callGM(GM11, c, 1, &eight);
    EXPECT_EQ(width(), 8);
    callGM(GM11, c, 1, static_cast<const int*>(nullptr));
    EXPECT_EQ(width(), 32);
    // Sets 8 again; otherwise the 32 left by the null item would satisfy the last check.
    callGM(GM11, c, 1, &eight);
    callGM(GM11, c, 0);
    EXPECT_EQ(width(), 32);
}

TEST_F(ComponentFunctions, FifoFactoryNamesTheInstance) {
    Tarn__s6* named = callIF(IF11, "i_wqueue");
    ASSERT_NE(named, nullptr);
    EXPECT_STREQ(named->instName(), "i_wqueue");
    EXPECT_STREQ(named->unitName(), "shft_fifo");
    // A null name makes the factory fall back to the unit's own name.
    Tarn__s6* unnamed = callIF(IF11, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_STREQ(unnamed->instName(), "shft_fifo");
}

}  // namespace
