// IEEE std_logic_unsigned: std_logic_vector operands taken as unsigned numbers; each
// operator forwards to std_logic_arith's UNSIGNED form.
#pragma once

#include "engine/tarn.h"

class Ieee_std_logic_unsigned : public Tarn__s6 {
public:
    explicit Ieee_std_logic_unsigned(const TarnString& name);
    ~Ieee_std_logic_unsigned() override;

    int Fg(int l, int r);  // maximum

    // Vector results go to transient memory, their range into resultRange; comparisons
    // return the BOOLEAN in the low byte.
    // "+"(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    char* Add17(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                const char* r, const TarnConstraints* rRange);
    // "+"(STD_LOGIC_VECTOR, INTEGER)
    char* Add26(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange, int r);
    // "+"(INTEGER, STD_LOGIC_VECTOR)
    char* Add34(TarnConstraints* resultRange, int l, const char* r, const TarnConstraints* rRange);
    // "+"(STD_LOGIC_VECTOR, STD_ULOGIC)
    char* Add43(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange, char r);
    // "+"(STD_ULOGIC, STD_LOGIC_VECTOR)
    char* Add51(TarnConstraints* resultRange, char l, const char* r, const TarnConstraints* rRange);
    // "-"(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    char* Subtract59(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                     const char* r, const TarnConstraints* rRange);
    // "-"(STD_LOGIC_VECTOR, INTEGER)
    char* Subtract67(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                     int r);
    // "-"(INTEGER, STD_LOGIC_VECTOR)
    char* Subtract75(TarnConstraints* resultRange, int l, const char* r,
                     const TarnConstraints* rRange);
    // "-"(STD_LOGIC_VECTOR, STD_ULOGIC)
    char* Subtract83(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                     char r);
    // "-"(STD_ULOGIC, STD_LOGIC_VECTOR)
    char* Subtract91(TarnConstraints* resultRange, char l, const char* r,
                     const TarnConstraints* rRange);
    // "+"(STD_LOGIC_VECTOR)
    char* Add97(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // "*"(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    char* Multiply105(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "<"(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    int Less113(const char* l, const TarnConstraints* lRange, const char* r,
                const TarnConstraints* rRange);
    // "<"(STD_LOGIC_VECTOR, INTEGER)
    int Less121(const char* l, const TarnConstraints* lRange, int r);
    // "<"(INTEGER, STD_LOGIC_VECTOR)
    int Less129(int l, const char* r, const TarnConstraints* rRange);
    // "<="(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    int LessEqual137(const char* l, const TarnConstraints* lRange, const char* r,
                     const TarnConstraints* rRange);
    // "<="(STD_LOGIC_VECTOR, INTEGER)
    int LessEqual145(const char* l, const TarnConstraints* lRange, int r);
    // "<="(INTEGER, STD_LOGIC_VECTOR)
    int LessEqual153(int l, const char* r, const TarnConstraints* rRange);
    // ">"(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    int Greater_StdV_StdV(const char* l, const TarnConstraints* lRange, const char* r,
                          const TarnConstraints* rRange);
    // ">"(STD_LOGIC_VECTOR, INTEGER)
    int Greater169(const char* l, const TarnConstraints* lRange, int r);
    // ">"(INTEGER, STD_LOGIC_VECTOR)
    int Greater177(int l, const char* r, const TarnConstraints* rRange);
    // ">="(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    int GreaterEqual185(const char* l, const TarnConstraints* lRange, const char* r,
                        const TarnConstraints* rRange);
    // ">="(STD_LOGIC_VECTOR, INTEGER)
    int GreaterEqual193(const char* l, const TarnConstraints* lRange, int r);
    // ">="(INTEGER, STD_LOGIC_VECTOR)
    int GreaterEqual201(int l, const char* r, const TarnConstraints* rRange);
    // "="(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    int Equal_StdV_StdV(const char* l, const TarnConstraints* lRange, const char* r,
                        const TarnConstraints* rRange);
    // "="(STD_LOGIC_VECTOR, INTEGER)
    int Equal217(const char* l, const TarnConstraints* lRange, int r);
    // "="(INTEGER, STD_LOGIC_VECTOR)
    int Equal225(int l, const char* r, const TarnConstraints* rRange);
    // "/="(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    int notEqual233(const char* l, const TarnConstraints* lRange, const char* r,
                    const TarnConstraints* rRange);
    // "/="(STD_LOGIC_VECTOR, INTEGER)
    int notEqual241(const char* l, const TarnConstraints* lRange, int r);
    // "/="(INTEGER, STD_LOGIC_VECTOR)
    int notEqual249(int l, const char* r, const TarnConstraints* rRange);

    // CONV_INTEGER(STD_LOGIC_VECTOR)
    int G4B(const char* arg, const TarnConstraints* argRange);
    // SHL(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    char* G4m(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              const char* count, const TarnConstraints* countRange);
    // SHR(STD_LOGIC_VECTOR, STD_LOGIC_VECTOR)
    char* G4v(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              const char* count, const TarnConstraints* countRange);
};

extern Ieee_std_logic_unsigned* IeeeStd_logic_unsigned;
