// IEEE std_logic_1164: nine-valued logic, its resolution function, the logical
// operators and the conversions. Values are one byte, the codes of engine/tarn_logic.h.
#pragma once

#include "engine/tarn.h"

class Ieee_std_logic_1164 : public Tarn__s6 {
public:
    explicit Ieee_std_logic_1164(const TarnString& name);
    ~Ieee_std_logic_1164() override;

    // Types and tables, in declaration order.
    TarnEnumType std_ulogic;
    TarnArrayType std_ulogic_vector;
    TarnEnumType std_logic;
    TarnArrayType std_logic_vector;
    TarnEnumType X01;
    TarnEnumType X01Z;
    TarnEnumType UX01;
    TarnEnumType UX01Z;
    TarnArrayType stdlogic_1dBase;
    TarnArrayType stdlogic_1d;
    TarnArrayType stdlogic_tableBase;
    TarnArrayType stdlogic_table;
    TarnArrayType stdlogic_tableSub1;
    Tarn__s4 resolution_table;
    Tarn__s4 and_table;
    Tarn__s4 or_table;
    Tarn__s4 xor_table;
    Tarn__s4 not_table;
    TarnArrayType logic_x01_tableBase;
    TarnArrayType logic_x01_table;
    TarnArrayType logic_x01z_tableBase;
    TarnArrayType logic_x01z_table;
    TarnArrayType logic_ux01_tableBase;
    TarnArrayType logic_ux01_table;
    Tarn__s4 cvt_to_x01;
    Tarn__s4 cvt_to_x01z;
    Tarn__s4 cvt_to_ux01;

    // resolved(s : std_ulogic_vector) return std_ulogic
    int Gx(const char* s, const TarnConstraints* range);

    // Scalar operators on std_ulogic, result UX01.
    int G10(char l, char r);  // "and"
    int G18(char l, char r);  // "nand"
    int G1g(char l, char r);  // "or"
    int G1q(char l, char r);  // "nor"
    int G1y(char l, char r);  // "xor"
    int G1G(char l, char r);  // "xnor"
    int G1M(char l);          // "not"

    // Vector operators; result (1 to l'LENGTH) written to resultRange.
    char* G1W(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "and" std_logic_vector
    char* G24(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "and" std_ulogic_vector
    char* G2c(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "nand" std_logic_vector
    char* G2k(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "nand" std_ulogic_vector
    char* G2u(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "or" std_logic_vector
    char* G2C(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "or" std_ulogic_vector
    char* G2K(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "nor" std_logic_vector
    char* G2T(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "nor" std_ulogic_vector
    char* G31(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "xor" std_logic_vector
    char* G39(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "xor" std_ulogic_vector
    char* G3h(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "xnor" std_logic_vector
    char* G3r(TarnConstraints* resultRange, const char* l, const TarnConstraints* lRange,
              const char* r, const TarnConstraints* rRange);  // "xnor" std_ulogic_vector
    char* G3x(TarnConstraints* resultRange, const char* l,
              const TarnConstraints* lRange);  // "not" std_logic_vector
    char* G3D(TarnConstraints* resultRange, const char* l,
              const TarnConstraints* lRange);  // "not" std_ulogic_vector

    // Conversions.
    int G3M(char s, char xmap);  // To_bit
    char* G3V(TarnConstraints* resultRange, const char* s, const TarnConstraints* sRange,
              char xmap);  // To_bitvector(std_logic_vector)
    char* G43(TarnConstraints* resultRange, const char* s, const TarnConstraints* sRange,
              char xmap);  // To_bitvector(std_ulogic_vector)
    int G49(char b);       // To_StdULogic(BIT)
    char* G4g(TarnConstraints* resultRange, const char* b,
              const TarnConstraints* bRange);  // To_StdLogicVector(BIT_VECTOR)
    char* G4n(TarnConstraints* resultRange, const char* s,
              const TarnConstraints* sRange);  // To_StdLogicVector(std_ulogic_vector)
    char* G4u(TarnConstraints* resultRange, const char* b,
              const TarnConstraints* bRange);  // To_StdULogicVector(BIT_VECTOR)
    char* G4A(TarnConstraints* resultRange, const char* s,
              const TarnConstraints* sRange);  // To_StdULogicVector(std_logic_vector)
    char* G4G(TarnConstraints* resultRange, const char* s,
              const TarnConstraints* sRange);  // To_X01(std_logic_vector)
    char* G4M(TarnConstraints* resultRange, const char* s,
              const TarnConstraints* sRange);  // To_X01(std_ulogic_vector)
    int G4T(char s);                           // To_X01(std_ulogic)
    char* G4Z(TarnConstraints* resultRange, const char* b,
              const TarnConstraints* bRange);  // To_X01(BIT_VECTOR) return std_logic_vector
    char* G55(TarnConstraints* resultRange, const char* b,
              const TarnConstraints* bRange);  // To_X01(BIT_VECTOR) return std_ulogic_vector
    int G5b(char b);                           // To_X01(BIT)
    char* G5h(TarnConstraints* resultRange, const char* s,
              const TarnConstraints* sRange);  // To_X01Z(std_logic_vector)
    char* G5p(TarnConstraints* resultRange, const char* s,
              const TarnConstraints* sRange);  // To_X01Z(std_ulogic_vector)
    int G5v(char s);                           // To_X01Z(std_ulogic)
    char* G5B(TarnConstraints* resultRange, const char* b,
              const TarnConstraints* bRange);  // To_X01Z(BIT_VECTOR) return std_logic_vector
    char* G5H(TarnConstraints* resultRange, const char* b,
              const TarnConstraints* bRange);  // To_X01Z(BIT_VECTOR) return std_ulogic_vector
    int G5N(char b);                           // To_X01Z(BIT)
    char* G5U(TarnConstraints* resultRange, const char* s,
              const TarnConstraints* sRange);  // To_UX01(std_logic_vector)
    char* G60(TarnConstraints* resultRange, const char* s,
              const TarnConstraints* sRange);  // To_UX01(std_ulogic_vector)
    int G66(char s);                           // To_UX01(std_ulogic)
    char* G6c(TarnConstraints* resultRange, const char* b,
              const TarnConstraints* bRange);  // To_UX01(BIT_VECTOR) return std_logic_vector
    char* G6i(TarnConstraints* resultRange, const char* b,
              const TarnConstraints* bRange);  // To_UX01(BIT_VECTOR) return std_ulogic_vector
    int G6q(char b);                           // To_UX01(BIT)

    // Edges and tests.
    int G6w(Tarn__s1* s, int firstScalarIndex, int byteOffset);  // rising_edge
    int G6C(Tarn__s1* s, int firstScalarIndex, int byteOffset);  // falling_edge
    int G6I(const char* s, const TarnConstraints* sRange);       // Is_X(std_ulogic_vector)
    int G6P(const char* s, const TarnConstraints* sRange);       // Is_X(std_logic_vector)
    int G6V(char s);                                             // Is_X(std_ulogic)
};

extern Ieee_std_logic_1164* IeeeStd_logic_1164;

// The scalar operators, To_X01 of a scalar and the edges are inline: the design and the
// cell models call them at every clock edge.
namespace std_logic_1164_detail {
using namespace tarn::logic;

// The operator tables (the package's constants): rows are the left operand, columns the
// right one.
inline constexpr char kAnd[81] = {
    kU, kU, k0, kU, kU, kU, k0, kU, kU,  // U
    kU, kX, k0, kX, kX, kX, k0, kX, kX,  // X
    k0, k0, k0, k0, k0, k0, k0, k0, k0,  // 0
    kU, kX, k0, k1, kX, kX, k0, k1, kX,  // 1
    kU, kX, k0, kX, kX, kX, k0, kX, kX,  // Z
    kU, kX, k0, kX, kX, kX, k0, kX, kX,  // W
    k0, k0, k0, k0, k0, k0, k0, k0, k0,  // L
    kU, kX, k0, k1, kX, kX, k0, k1, kX,  // H
    kU, kX, k0, kX, kX, kX, k0, kX, kX,  // -
};

inline constexpr char kOr[81] = {
    kU, kU, kU, k1, kU, kU, kU, k1, kU,  // U
    kU, kX, kX, k1, kX, kX, kX, k1, kX,  // X
    kU, kX, k0, k1, kX, kX, k0, k1, kX,  // 0
    k1, k1, k1, k1, k1, k1, k1, k1, k1,  // 1
    kU, kX, kX, k1, kX, kX, kX, k1, kX,  // Z
    kU, kX, kX, k1, kX, kX, kX, k1, kX,  // W
    kU, kX, k0, k1, kX, kX, k0, k1, kX,  // L
    k1, k1, k1, k1, k1, k1, k1, k1, k1,  // H
    kU, kX, kX, k1, kX, kX, kX, k1, kX,  // -
};

inline constexpr char kXor[81] = {
    kU, kU, kU, kU, kU, kU, kU, kU, kU,  // U
    kU, kX, kX, kX, kX, kX, kX, kX, kX,  // X
    kU, kX, k0, k1, kX, kX, k0, k1, kX,  // 0
    kU, kX, k1, k0, kX, kX, k1, k0, kX,  // 1
    kU, kX, kX, kX, kX, kX, kX, kX, kX,  // Z
    kU, kX, kX, kX, kX, kX, kX, kX, kX,  // W
    kU, kX, k0, k1, kX, kX, k0, k1, kX,  // L
    kU, kX, k1, k0, kX, kX, k1, k0, kX,  // H
    kU, kX, kX, kX, kX, kX, kX, kX, kX,  // -
};

//                                    U   X   0   1   Z   W   L   H   -
inline constexpr char kNot[9]     = {kU, kX, k1, k0, kX, kX, k1, k0, kX};
inline constexpr char kToX01[9]   = {kX, kX, k0, k1, kX, kX, k0, k1, kX};

inline int lookup(const Tarn__s4& table, char l, char r) {
    return static_cast<unsigned char>(table.value[9 * ulogicIndex(l) + ulogicIndex(r)]);
}
inline int lookup(const Tarn__s4& table, char s) {
    return static_cast<unsigned char>(table.value[ulogicIndex(s)]);
}

// The inline scalar operators' tables in one constant block, indexed by the operands'
// bytes as they are (every byte value has its entry, outside 'U'..'-' that of 'X'): a
// binary operator reads its row offset, its column and its result, a unary one its result.
struct ScalarTables {
    unsigned char row[256];  // 9 * code
    unsigned char col[256];  // code
    char andT[81], orT[81], xorT[81];
    char notT[256], toX01[256];
};
constexpr ScalarTables makeScalarTables() {
    ScalarTables t{};
    for (int u = 0; u < 256; ++u) {
        const unsigned c = ulogicIndex(static_cast<char>(u));
        t.row[u] = static_cast<unsigned char>(9 * c);
        t.col[u] = static_cast<unsigned char>(c);
        t.notT[u] = kNot[c];
        t.toX01[u] = kToX01[c];
    }
    for (int k = 0; k < 81; ++k) {
        t.andT[k] = kAnd[k];
        t.orT[k] = kOr[k];
        t.xorT[k] = kXor[k];
    }
    return t;
}
inline constexpr ScalarTables kScalar = makeScalarTables();

inline int binary(const char (&table)[81], char l, char r) {
    const unsigned a = static_cast<unsigned char>(l), b = static_cast<unsigned char>(r);
    const unsigned k = static_cast<unsigned>(kScalar.row[a]) + kScalar.col[b];  // no sign step
    return static_cast<unsigned char>(table[k]);
}
inline int unary(const char (&table)[256], char s) {
    return static_cast<unsigned char>(table[static_cast<unsigned char>(s)]);
}
}  // namespace std_logic_1164_detail

// The same values as and_table, or_table, xor_table, not_table and cvt_to_x01 hold; the
// plain build reads those package constants.
inline int Ieee_std_logic_1164::G10(char l, char r) {
    if constexpr (!tarn::kShortcuts) return std_logic_1164_detail::lookup(and_table, l, r);
    return std_logic_1164_detail::binary(std_logic_1164_detail::kScalar.andT, l, r);
}
inline int Ieee_std_logic_1164::G1g(char l, char r) {
    if constexpr (!tarn::kShortcuts) return std_logic_1164_detail::lookup(or_table, l, r);
    return std_logic_1164_detail::binary(std_logic_1164_detail::kScalar.orT, l, r);
}
inline int Ieee_std_logic_1164::G1y(char l, char r) {
    if constexpr (!tarn::kShortcuts) return std_logic_1164_detail::lookup(xor_table, l, r);
    return std_logic_1164_detail::binary(std_logic_1164_detail::kScalar.xorT, l, r);
}
inline int Ieee_std_logic_1164::G1M(char l) {
    if constexpr (!tarn::kShortcuts) return std_logic_1164_detail::lookup(not_table, l);
    return std_logic_1164_detail::unary(std_logic_1164_detail::kScalar.notT, l);
}
inline int Ieee_std_logic_1164::G4T(char s) {
    if constexpr (!tarn::kShortcuts) return std_logic_1164_detail::lookup(cvt_to_x01, s);
    return std_logic_1164_detail::unary(std_logic_1164_detail::kScalar.toX01, s);
}

inline int Ieee_std_logic_1164::G6w(Tarn__s1* s, int, int byteOffset) {
    if (!s->__f2()) return 0;
    if (G4T(s->value[byteOffset]) != tarn::logic::k1) return 0;  // To_X01 gives '1'
    return G4T(s->__f3()[byteOffset]) == tarn::logic::k0;        // and gave '0' before
}
inline int Ieee_std_logic_1164::G6C(Tarn__s1* s, int, int byteOffset) {
    if (!s->__f2()) return 0;
    if (G4T(s->value[byteOffset]) != tarn::logic::k0) return 0;
    return G4T(s->__f3()[byteOffset]) == tarn::logic::k1;
}
