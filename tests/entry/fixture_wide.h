// A design of wide vectors only, for the VCD writer's steps that the real design never
// takes: a vector of more than three blocks of sixteen, one whose line is longer than a
// quarter of the writer's buffer, seven whose lines together do not fit the buffer, and
// one of an enumeration whose '0', '1' and 'Z' come after sixteen other characters.
//
//   entity wide is end;
//   architecture rtl of wide is
//     type digit is ('a', 'b', ..., 'p', '0', '1', 'Z');
//     type digit_vector is array (natural range <>) of digit;
//     signal e20 : digit_vector(19 downto 0);
//     signal w50 : std_ulogic_vector(49 downto 0);
//     signal big : std_ulogic_vector(69999 downto 0);
//     signal m0, m1, m2, m3, m4, m5, m6 : std_ulogic_vector(39999 downto 0);
//   begin end;
#pragma once

#include "engine/tarn.h"
#include "tests/support/unit_root.h"

namespace fixture_wide {

constexpr int kE20 = 20, kW50 = 50, kBig = 70000, kM = 40000, kMs = 7;

inline TarnArrayType* vectorType() {
    static TarnArrayType* t = new TarnArrayType("std_ulogic_vector", "std_ulogic_vector",
                                                TarnStdLogic::Std_ulogic, TarnStandardPkg::Natural);
    return t;
}

inline TarnArrayType* digitVectorType() {
    static TarnEnumType* digit = new TarnEnumType(
        "digit", "", "'a' 'b' 'c' 'd' 'e' 'f' 'g' 'h' 'i' 'j' 'k' 'l' 'm' 'n' 'o' 'p' '0' '1' 'Z'");
    static TarnArrayType* t = new TarnArrayType("digit_vector", "digit_vector", digit, TarnStandardPkg::Natural);
    return t;
}

class Work_wide_rtl : public Tarn__s6 {
public:
    Tarn__s1 e20, w50, big, m[kMs];

    explicit Work_wide_rtl(const char* inst)
        : Tarn__s6(false, inst, "wide", "rtl", nullptr, 1, 0), e20(nullptr), w50(nullptr), big(nullptr),
          m{Tarn__s1(nullptr), Tarn__s1(nullptr), Tarn__s1(nullptr), Tarn__s1(nullptr),
            Tarn__s1(nullptr), Tarn__s1(nullptr), Tarn__s1(nullptr)} {}
    void constructPorts() override { setInterfaceConstructed(); }
    void vhdlArchImplement() override {
        vector(e20, "e20", kE20, digitVectorType());
        vector(w50, "w50", kW50);
        vector(big, "big", kBig);
        static const char* const names[kMs] = {"m0", "m1", "m2", "m3", "m4", "m5", "m6"};
        for (int k = 0; k < kMs; ++k) vector(m[k], names[k], kM);
    }
    void architectureInstantiate(TarnConfigDecl*) override {}

private:
    void vector(Tarn__s1& s, const char* name, int length, TarnArrayType* type = vectorType()) {
        TarnConstraints* r = TarnMemPool::getTarnConstraints(1);
        r->setConstraints(length - 1, 0, -1);
        s.initialize(name, type, r, this, TARN_SIG_SIGNAL, nullptr, true);
        s.setDefaultValue(nullptr);
    }
};

inline Tarn__s6* createWork_wide_rtl(const char* inst) { return new Work_wide_rtl(inst ? inst : "wide"); }

inline Tarn__s6* makeHostTop() {
    return new test_support::UnitRoot<Tarn__s6>(createWork_wide_rtl, "wide");
}

}  // namespace fixture_wide
