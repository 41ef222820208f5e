// IEEE std_logic_arith: UNSIGNED and SIGNED vectors of std_logic with arithmetic,
// comparison, shift and conversion. Elements are std_ulogic codes, one byte each,
// the leftmost (most significant) first; ranges travel separately. Vector results
// live in transient memory, their range written into the record passed first.
#pragma once

#include "engine/tarn.h"

// One-shot gate of the arithmetic-operand warning shared by the multipliers and the
// integer and extension conversions: 1 at start, cleared by the first such warning.
extern unsigned char warning1;

// Persistent local value object of a package subprogram: built on the first call,
// prepared again at every call, destroyed at exit.
class PkgLocal {
public:
    explicit PkgLocal(const char* name) : name_(name) {}
    ~PkgLocal();
    PkgLocal(const PkgLocal&) = delete;
    PkgLocal& operator=(const PkgLocal&) = delete;

    // Array local of type with range (left, right, dir), every element 'U'.
    Tarn__s4& array(TarnType* type, int left, int right, int dir);
    // Scalar local of type holding v (INTEGER, or BOOLEAN/enumeration in the low byte).
    Tarn__s4& scalar(TarnType* type, int v);
    Tarn__s4* object() const { return obj_; }

private:
    const char* name_;
    Tarn__s4* obj_ = nullptr;
};

// Bit helpers on std_ulogic codes (results '0' or '1').
int PellXor(int a, int b);   // '1' when one is '0'/'L' and the other '1'/'H'
int PellAnd(int a, int b);   // '0' when either is '0'/'L'
int PellOr(int a, int b);    // '1' when either is '1'/'H'
int PellExpo(int base, int count);  // base ** count, 32-bit wrapping; 1 for count <= 0
void PellTwosComp(char* v, int len);  // two's complement in place

class Ieee_std_logic_arith : public Tarn__s6 {
public:
    explicit Ieee_std_logic_arith(const TarnString& name);
    ~Ieee_std_logic_arith() override;

    // Types and tables, in declaration order.
    TarnArrayType UNSIGNED;
    TarnArrayType SIGNED;
    TarnIntegerType SMALL_INT;
    TarnArrayType tbl_typeBase;
    TarnArrayType tbl_type;
    Tarn__s4 tbl_binary;  // 'L' -> '0', 'H' -> '1', other non-binary -> 'X'
    TarnBitVectorType tbl_mvl9_booleanBase;
    TarnBitVectorType tbl_mvl9_boolean;
    Tarn__s4 is_x;  // TRUE for 'U', 'X', 'Z', 'W', '-'

    // Body helpers.
    int Fd(const char* arg, const TarnConstraints* argRange);  // has_non_binary
    int FP(int l, int r);   // max
    int F15(int l, int r);  // min
    int F24(char a);        // MAKE_BINARY(STD_ULOGIC) return STD_ULOGIC
    // MAKE_BINARY(UNSIGNED) return UNSIGNED
    char* F2k(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange);
    // MAKE_BINARY(UNSIGNED) return SIGNED
    char* F2X(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange);
    // MAKE_BINARY(SIGNED) return UNSIGNED
    char* F3A(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange);
    // MAKE_BINARY(SIGNED) return SIGNED
    char* F4b(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange);
    // MAKE_BINARY(STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR
    char* F4P(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange);
    // MAKE_BINARY(UNSIGNED) return STD_LOGIC_VECTOR
    char* F5r(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange);
    // MAKE_BINARY(SIGNED) return STD_LOGIC_VECTOR
    char* F62(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange);
    // Result-type functions: all 'U', SIGNED/UNSIGNED (a'left downto 0) ...
    char* F6G(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange,
              const char* b, const TarnConstraints* bRange);
    char* F6Z(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange,
              const char* b, const TarnConstraints* bRange);
    // ... and (a'length + b'length - 1 downto 0).
    char* F7h(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange,
              const char* b, const TarnConstraints* bRange);
    char* F7G(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange,
              const char* b, const TarnConstraints* bRange);

    // Arithmetic kernels; result (n-1 downto 0). Add and subtract: b at least as long
    // as a, n = a'length, modulo 2**n. Multiply: n = a'length + b'length.
    char* Plus_Unsigned(TarnConstraints* resultRange, const char* a,
                        const TarnConstraints* aRange, const char* b,
                        const TarnConstraints* bRange);
    char* Plus_Signed(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange,
                      const char* b, const TarnConstraints* bRange);
    char* Minus_Unsigned(TarnConstraints* resultRange, const char* a,
                         const TarnConstraints* aRange, const char* b,
                         const TarnConstraints* bRange);
    char* Minus_Signed(TarnConstraints* resultRange, const char* a,
                       const TarnConstraints* aRange, const char* b,
                       const TarnConstraints* bRange);
    char* Mult_Unsigned(TarnConstraints* resultRange, const char* a,
                        const TarnConstraints* aRange, const char* b,
                        const TarnConstraints* bRange);
    char* Mult_Signed(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange,
                      const char* b, const TarnConstraints* bRange);

    // Arithmetic operators.
    // "+"(UNSIGNED, UNSIGNED) : UNSIGNED
    char* Add30(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                const char* r, const TarnConstraints* rRange);
    // "+"(SIGNED, SIGNED) : SIGNED
    char* Add39(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                const char* r, const TarnConstraints* rRange);
    // "+"(UNSIGNED, SIGNED) : SIGNED
    char* Add47(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                const char* r, const TarnConstraints* rRange);
    // "+"(SIGNED, UNSIGNED) : SIGNED
    char* Add55(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                const char* r, const TarnConstraints* rRange);
    // "+"(UNSIGNED, INTEGER) : UNSIGNED
    char* Add64(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange, int r);
    // "+"(INTEGER, UNSIGNED) : UNSIGNED
    char* Add72(TarnConstraints* resultRange, int l, const char* r, const TarnConstraints* rRange);
    // "+"(SIGNED, INTEGER) : SIGNED
    char* Add80(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange, int r);
    // "+"(INTEGER, SIGNED) : SIGNED
    char* Add88(TarnConstraints* resultRange, int l, const char* r, const TarnConstraints* rRange);
    // "+"(UNSIGNED, STD_ULOGIC) : UNSIGNED
    char* Add97(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange, char r);
    // "+"(STD_ULOGIC, UNSIGNED) : UNSIGNED
    char* Add105(TarnConstraints* resultRange, char l, const char* r,
                 const TarnConstraints* rRange);
    // "+"(SIGNED, STD_ULOGIC) : SIGNED
    char* Add113(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                 char r);
    // "+"(STD_ULOGIC, SIGNED) : SIGNED
    char* Add121(TarnConstraints* resultRange, char l, const char* r,
                 const TarnConstraints* rRange);
    // "+"(UNSIGNED, UNSIGNED) : STD_LOGIC_VECTOR
    char* Add129(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                 const char* r, const TarnConstraints* rRange);
    // "+"(SIGNED, SIGNED) : STD_LOGIC_VECTOR
    char* Add137(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                 const char* r, const TarnConstraints* rRange);
    // "+"(UNSIGNED, SIGNED) : STD_LOGIC_VECTOR
    char* Add145(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                 const char* r, const TarnConstraints* rRange);
    // "+"(SIGNED, UNSIGNED) : STD_LOGIC_VECTOR
    char* Add153(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                 const char* r, const TarnConstraints* rRange);
    // "+"(UNSIGNED, INTEGER) : STD_LOGIC_VECTOR
    char* Add161(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange, int r);
    // "+"(INTEGER, UNSIGNED) : STD_LOGIC_VECTOR
    char* Add169(TarnConstraints* resultRange, int l, const char* r, const TarnConstraints* rRange);
    // "+"(SIGNED, INTEGER) : STD_LOGIC_VECTOR
    char* Add177(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange, int r);
    // "+"(INTEGER, SIGNED) : STD_LOGIC_VECTOR
    char* Add185(TarnConstraints* resultRange, int l, const char* r, const TarnConstraints* rRange);
    // "+"(UNSIGNED, STD_ULOGIC) : STD_LOGIC_VECTOR
    char* Add193(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                 char r);
    // "+"(STD_ULOGIC, UNSIGNED) : STD_LOGIC_VECTOR
    char* Add201(TarnConstraints* resultRange, char l, const char* r,
                 const TarnConstraints* rRange);
    // "+"(SIGNED, STD_ULOGIC) : STD_LOGIC_VECTOR
    char* Add209(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                 char r);
    // "+"(STD_ULOGIC, SIGNED) : STD_LOGIC_VECTOR
    char* Add217(TarnConstraints* resultRange, char l, const char* r,
                 const TarnConstraints* rRange);
    // "-"(UNSIGNED, UNSIGNED) : UNSIGNED
    char* Subtract225(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "-"(SIGNED, SIGNED) : SIGNED
    char* Subtract233(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "-"(UNSIGNED, SIGNED) : SIGNED
    char* Subtract241(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "-"(SIGNED, UNSIGNED) : SIGNED
    char* Subtract249(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "-"(UNSIGNED, INTEGER) : UNSIGNED
    char* Subtract257(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      int r);
    // "-"(INTEGER, UNSIGNED) : UNSIGNED
    char* Subtract265(TarnConstraints* resultRange, int l, const char* r,
                      const TarnConstraints* rRange);
    // "-"(SIGNED, INTEGER) : SIGNED
    char* Subtract273(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      int r);
    // "-"(INTEGER, SIGNED) : SIGNED
    char* Subtract281(TarnConstraints* resultRange, int l, const char* r,
                      const TarnConstraints* rRange);
    // "-"(UNSIGNED, STD_ULOGIC) : UNSIGNED
    char* Subtract289(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      char r);
    // "-"(STD_ULOGIC, UNSIGNED) : UNSIGNED
    char* Subtract297(TarnConstraints* resultRange, char l, const char* r,
                      const TarnConstraints* rRange);
    // "-"(SIGNED, STD_ULOGIC) : SIGNED
    char* Subtract305(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      char r);
    // "-"(STD_ULOGIC, SIGNED) : SIGNED
    char* Subtract313(TarnConstraints* resultRange, char l, const char* r,
                      const TarnConstraints* rRange);
    // "-"(UNSIGNED, UNSIGNED) : STD_LOGIC_VECTOR
    char* Subtract321(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "-"(SIGNED, SIGNED) : STD_LOGIC_VECTOR
    char* Subtract329(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "-"(UNSIGNED, SIGNED) : STD_LOGIC_VECTOR
    char* Subtract337(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "-"(SIGNED, UNSIGNED) : STD_LOGIC_VECTOR
    char* Subtract345(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "-"(UNSIGNED, INTEGER) : STD_LOGIC_VECTOR
    char* Subtract353(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      int r);
    // "-"(INTEGER, UNSIGNED) : STD_LOGIC_VECTOR
    char* Subtract361(TarnConstraints* resultRange, int l, const char* r,
                      const TarnConstraints* rRange);
    // "-"(SIGNED, INTEGER) : STD_LOGIC_VECTOR
    char* Subtract369(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      int r);
    // "-"(INTEGER, SIGNED) : STD_LOGIC_VECTOR
    char* Subtract377(TarnConstraints* resultRange, int l, const char* r,
                      const TarnConstraints* rRange);
    // "-"(UNSIGNED, STD_ULOGIC) : STD_LOGIC_VECTOR
    char* Subtract385(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      char r);
    // "-"(STD_ULOGIC, UNSIGNED) : STD_LOGIC_VECTOR
    char* Subtract393(TarnConstraints* resultRange, char l, const char* r,
                      const TarnConstraints* rRange);
    // "-"(SIGNED, STD_ULOGIC) : STD_LOGIC_VECTOR
    char* Subtract401(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      char r);
    // "-"(STD_ULOGIC, SIGNED) : STD_LOGIC_VECTOR
    char* Subtract409(TarnConstraints* resultRange, char l, const char* r,
                      const TarnConstraints* rRange);
    // "+"(UNSIGNED) : UNSIGNED
    char* Add415(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // "+"(SIGNED) : SIGNED
    char* Add421(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // "-"(SIGNED) : SIGNED
    char* Subtract427(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // ABS(SIGNED) : SIGNED
    char* G7k(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // "+"(UNSIGNED) : STD_LOGIC_VECTOR
    char* Add439(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // "+"(SIGNED) : STD_LOGIC_VECTOR
    char* Add445(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // "-"(SIGNED) : STD_LOGIC_VECTOR
    char* Subtract451(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // ABS(SIGNED) : STD_LOGIC_VECTOR
    char* G7K(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange);
    // "*"(UNSIGNED, UNSIGNED) : UNSIGNED
    char* Multiply465(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "*"(SIGNED, SIGNED) : SIGNED
    char* Multiply473(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "*"(SIGNED, UNSIGNED) : SIGNED
    char* Multiply481(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "*"(UNSIGNED, SIGNED) : SIGNED
    char* Multiply489(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "*"(UNSIGNED, UNSIGNED) : STD_LOGIC_VECTOR
    char* Multiply497(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "*"(SIGNED, SIGNED) : STD_LOGIC_VECTOR
    char* Multiply505(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "*"(SIGNED, UNSIGNED) : STD_LOGIC_VECTOR
    char* Multiply513(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);
    // "*"(UNSIGNED, SIGNED) : STD_LOGIC_VECTOR
    char* Multiply521(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
                      const char* r, const TarnConstraints* rRange);

    // Comparison kernels on operands of equal length (the length of a).
    int Signed_Is_Less(const char* a, const TarnConstraints* aRange, const char* b,
                       const TarnConstraints* bRange);
    int Signed_Is_Less_Or_Equal(const char* a, const TarnConstraints* aRange, const char* b,
                                const TarnConstraints* bRange);
    int UnSigned_Is_Less(const char* a, const TarnConstraints* aRange, const char* b,
                         const TarnConstraints* bRange);
    int UnSigned_Is_Less_Or_Equal(const char* a, const TarnConstraints* aRange, const char* b,
                                  const TarnConstraints* bRange);
    // Element-wise "=" and "/=" over l's index range.
    int F16h(const char* l, const TarnConstraints* lRange, const char* r,
             const TarnConstraints* rRange);
    int F16G(const char* l, const TarnConstraints* lRange, const char* r,
             const TarnConstraints* rRange);
    // Result-type functions, always FALSE.
    int FMM(const char* a, const TarnConstraints* aRange, const char* b,
            const TarnConstraints* bRange);
    int FN0(const char* a, const TarnConstraints* aRange, const char* b,
            const TarnConstraints* bRange);

    // Comparison operators.
    // "<"(UNSIGNED, UNSIGNED)
    int Less529(const char* l, const TarnConstraints* lRange, const char* r,
                const TarnConstraints* rRange);
    // "<"(SIGNED, SIGNED)
    int Less537(const char* l, const TarnConstraints* lRange, const char* r,
                const TarnConstraints* rRange);
    // "<"(UNSIGNED, SIGNED)
    int Less545(const char* l, const TarnConstraints* lRange, const char* r,
                const TarnConstraints* rRange);
    // "<"(SIGNED, UNSIGNED)
    int Less553(const char* l, const TarnConstraints* lRange, const char* r,
                const TarnConstraints* rRange);
    // "<"(UNSIGNED, INTEGER)
    int Less561(const char* l, const TarnConstraints* lRange, int r);
    // "<"(INTEGER, UNSIGNED)
    int Less569(int l, const char* r, const TarnConstraints* rRange);
    // "<"(SIGNED, INTEGER)
    int Less577(const char* l, const TarnConstraints* lRange, int r);
    // "<"(INTEGER, SIGNED)
    int Less585(int l, const char* r, const TarnConstraints* rRange);
    // "<="(UNSIGNED, UNSIGNED)
    int LessEqual593(const char* l, const TarnConstraints* lRange, const char* r,
                     const TarnConstraints* rRange);
    // "<="(SIGNED, SIGNED)
    int LessEqual601(const char* l, const TarnConstraints* lRange, const char* r,
                     const TarnConstraints* rRange);
    // "<="(UNSIGNED, SIGNED)
    int LessEqual609(const char* l, const TarnConstraints* lRange, const char* r,
                     const TarnConstraints* rRange);
    // "<="(SIGNED, UNSIGNED)
    int LessEqual617(const char* l, const TarnConstraints* lRange, const char* r,
                     const TarnConstraints* rRange);
    // "<="(UNSIGNED, INTEGER)
    int LessEqual625(const char* l, const TarnConstraints* lRange, int r);
    // "<="(INTEGER, UNSIGNED)
    int LessEqual633(int l, const char* r, const TarnConstraints* rRange);
    // "<="(SIGNED, INTEGER)
    int LessEqual641(const char* l, const TarnConstraints* lRange, int r);
    // "<="(INTEGER, SIGNED)
    int LessEqual649(int l, const char* r, const TarnConstraints* rRange);
    // ">"(UNSIGNED, UNSIGNED)
    int Greater_Unsigned_Unsigned(const char* l, const TarnConstraints* lRange, const char* r,
                                  const TarnConstraints* rRange);
    // ">"(SIGNED, SIGNED)
    int Greater665(const char* l, const TarnConstraints* lRange, const char* r,
                   const TarnConstraints* rRange);
    // ">"(UNSIGNED, SIGNED)
    int Greater673(const char* l, const TarnConstraints* lRange, const char* r,
                   const TarnConstraints* rRange);
    // ">"(SIGNED, UNSIGNED)
    int Greater681(const char* l, const TarnConstraints* lRange, const char* r,
                   const TarnConstraints* rRange);
    // ">"(UNSIGNED, INTEGER)
    int Greater689(const char* l, const TarnConstraints* lRange, int r);
    // ">"(INTEGER, UNSIGNED)
    int Greater697(int l, const char* r, const TarnConstraints* rRange);
    // ">"(SIGNED, INTEGER)
    int Greater705(const char* l, const TarnConstraints* lRange, int r);
    // ">"(INTEGER, SIGNED)
    int Greater713(int l, const char* r, const TarnConstraints* rRange);
    // ">="(UNSIGNED, UNSIGNED)
    int GreaterEqual721(const char* l, const TarnConstraints* lRange, const char* r,
                        const TarnConstraints* rRange);
    // ">="(SIGNED, SIGNED)
    int GreaterEqual729(const char* l, const TarnConstraints* lRange, const char* r,
                        const TarnConstraints* rRange);
    // ">="(UNSIGNED, SIGNED)
    int GreaterEqual737(const char* l, const TarnConstraints* lRange, const char* r,
                        const TarnConstraints* rRange);
    // ">="(SIGNED, UNSIGNED)
    int GreaterEqual745(const char* l, const TarnConstraints* lRange, const char* r,
                        const TarnConstraints* rRange);
    // ">="(UNSIGNED, INTEGER)
    int GreaterEqual753(const char* l, const TarnConstraints* lRange, int r);
    // ">="(INTEGER, UNSIGNED)
    int GreaterEqual761(int l, const char* r, const TarnConstraints* rRange);
    // ">="(SIGNED, INTEGER)
    int GreaterEqual769(const char* l, const TarnConstraints* lRange, int r);
    // ">="(INTEGER, SIGNED)
    int GreaterEqual777(int l, const char* r, const TarnConstraints* rRange);
    // "="(UNSIGNED, UNSIGNED)
    int Equal_Unsigned_Unsigned(const char* l, const TarnConstraints* lRange, const char* r,
                                const TarnConstraints* rRange);
    // "="(SIGNED, SIGNED)
    int Equal793(const char* l, const TarnConstraints* lRange, const char* r,
                 const TarnConstraints* rRange);
    // "="(UNSIGNED, SIGNED)
    int Equal801(const char* l, const TarnConstraints* lRange, const char* r,
                 const TarnConstraints* rRange);
    // "="(SIGNED, UNSIGNED)
    int Equal809(const char* l, const TarnConstraints* lRange, const char* r,
                 const TarnConstraints* rRange);
    // "="(UNSIGNED, INTEGER)
    int Equal817(const char* l, const TarnConstraints* lRange, int r);
    // "="(INTEGER, UNSIGNED)
    int Equal825(int l, const char* r, const TarnConstraints* rRange);
    // "="(SIGNED, INTEGER)
    int Equal833(const char* l, const TarnConstraints* lRange, int r);
    // "="(INTEGER, SIGNED)
    int Equal841(int l, const char* r, const TarnConstraints* rRange);
    // "/="(UNSIGNED, UNSIGNED)
    int notEqual849(const char* l, const TarnConstraints* lRange, const char* r,
                    const TarnConstraints* rRange);
    // "/="(SIGNED, SIGNED)
    int notEqual857(const char* l, const TarnConstraints* lRange, const char* r,
                    const TarnConstraints* rRange);
    // "/="(UNSIGNED, SIGNED)
    int notEqual865(const char* l, const TarnConstraints* lRange, const char* r,
                    const TarnConstraints* rRange);
    // "/="(SIGNED, UNSIGNED)
    int notEqual873(const char* l, const TarnConstraints* lRange, const char* r,
                    const TarnConstraints* rRange);
    // "/="(UNSIGNED, INTEGER)
    int notEqual881(const char* l, const TarnConstraints* lRange, int r);
    // "/="(INTEGER, UNSIGNED)
    int notEqual889(int l, const char* r, const TarnConstraints* rRange);
    // "/="(SIGNED, INTEGER)
    int notEqual897(const char* l, const TarnConstraints* lRange, int r);
    // "/="(INTEGER, SIGNED)
    int notEqual905(int l, const char* r, const TarnConstraints* rRange);

    // Shifts.
    // SHL(UNSIGNED, UNSIGNED) return UNSIGNED
    char* Gfu(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              const char* count, const TarnConstraints* countRange);
    // SHL(SIGNED, UNSIGNED) return SIGNED
    char* GfC(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              const char* count, const TarnConstraints* countRange);
    // SHR(UNSIGNED, UNSIGNED) return UNSIGNED
    char* GfK(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              const char* count, const TarnConstraints* countRange);
    // SHR(SIGNED, UNSIGNED) return SIGNED
    char* GfT(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              const char* count, const TarnConstraints* countRange);

    // Conversions; vector results (size-1 downto 0).
    int GfZ(int arg);  // CONV_INTEGER(INTEGER)
    int Conv_Integer_Unsigned(const char* arg, const TarnConstraints* argRange);
    int Conv_Integer_Signed(const char* arg, const TarnConstraints* argRange);
    int Conv_Integer_Ulogic(char arg);  // return SMALL_INT
    // CONV_UNSIGNED(INTEGER, SIZE)
    char* Conv_Unsigned_Integer(TarnConstraints* resultRange, int arg, int size);
    // CONV_UNSIGNED(UNSIGNED, SIZE)
    char* Conv_Unsigned_ZeroExt(TarnConstraints* resultRange, const char* arg,
                                const TarnConstraints* argRange, int size);
    // CONV_UNSIGNED(SIGNED, SIZE)
    char* Conv_Unsigned_SignExt(TarnConstraints* resultRange, const char* arg,
                                const TarnConstraints* argRange, int size);
    // CONV_UNSIGNED(STD_ULOGIC, SIZE)
    char* GgQ(TarnConstraints* resultRange, char arg, int size);
    // CONV_SIGNED(INTEGER, SIZE)
    char* Conv_Signed_Integer(TarnConstraints* resultRange, int arg, int size);
    // CONV_SIGNED(UNSIGNED, SIZE)
    char* Conv_Signed_ZeroExt(TarnConstraints* resultRange, const char* arg,
                              const TarnConstraints* argRange, int size);
    // CONV_SIGNED(SIGNED, SIZE)
    char* Conv_Signed_SignExt(TarnConstraints* resultRange, const char* arg,
                              const TarnConstraints* argRange, int size);
    // CONV_SIGNED(STD_ULOGIC, SIZE)
    char* Ghn(TarnConstraints* resultRange, char arg, int size);
    // CONV_STD_LOGIC_VECTOR(INTEGER, SIZE)
    char* Ghw(TarnConstraints* resultRange, int arg, int size);
    // CONV_STD_LOGIC_VECTOR(UNSIGNED, SIZE)
    char* GhE(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              int size);
    // CONV_STD_LOGIC_VECTOR(SIGNED, SIZE)
    char* GhM(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              int size);
    // CONV_STD_LOGIC_VECTOR(STD_ULOGIC, SIZE)
    char* GhV(TarnConstraints* resultRange, char arg, int size);
    // EXT(STD_LOGIC_VECTOR, SIZE)
    char* Gi4(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              int size);
    // SXT(STD_LOGIC_VECTOR, SIZE)
    char* Gic(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
              int size);

private:
    static bool zeroLike(char c) { return c == 2 || c == 6; }  // '0', 'L'
    static bool oneLike(char c) { return c == 3 || c == 7; }   // '1', 'H'
    static bool binary(char c) { return zeroLike(c) || oneLike(c); }
    // The arithmetic-operand warning: at every call, or once per run through warning1.
    static void xWarning();
    static void xWarningGated();

    using MakeBinaryFn = char* (Ieee_std_logic_arith::*)(TarnConstraints*, const char*,
                                                         const TarnConstraints*);
    struct SlvLocals {
        PkgLocal msb{"msb"}, newBounds{"new_bounds"}, result{"result"};
    };
    struct ShiftLocals {
        PkgLocal controlMsb{"control_msb"}, control{"control"}, resultMsb{"result_msb"},
            result{"result"}, temp{"temp"}, signBit{"sign_bit"};
    };

    char* makeBinary(TarnConstraints* resultRange, PkgLocal& result, TarnType* type,
                     const char* a, const TarnConstraints* aRange);
    char* multiply(TarnConstraints* resultRange, const char* a, const TarnConstraints* aRange,
                   const char* b, const TarnConstraints* bRange, bool isSigned);
    char* extend(TarnConstraints* resultRange, const char* arg, const TarnConstraints* argRange,
                 int size, bool signFill);
    char* fromUlogic(TarnConstraints* resultRange, PkgLocal& result, TarnType* type, char arg,
                     int size);
    char* toSlv(TarnConstraints* resultRange, SlvLocals& loc, MakeBinaryFn makeBin,
                const char* arg, const TarnConstraints* argRange, int size, bool signFill);
    char* shiftByControl(TarnConstraints* resultRange, ShiftLocals& loc, TarnType* type,
                         const char* arg, const TarnConstraints* argRange, const char* count,
                         const TarnConstraints* countRange, bool left, bool signFill);
};

extern Ieee_std_logic_arith* IeeeStd_logic_arith;
