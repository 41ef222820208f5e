// VHDL type descriptors and the predefined types of STANDARD and std_ulogic.
//
// Value encoding: enumeration one byte (position number), INTEGER 32-bit, REAL double,
// physical (TIME) signed 64-bit femtoseconds, arrays element after element from the
// left bound, records field by field at aligned offsets (1 enum, 4 INTEGER and engine
// handles, 8 TIME/REAL), size rounded up to the largest alignment.
#pragma once

#include <cstdarg>
#include <ostream>

#include "tarn_base.h"

class TarnBaseArrayType;
class TarnArrayType;

// Resolution function: a member of the package region that declares it; takes the
// driving values (bytes of an array of the element type) and their range and returns
// the resolved value in the low byte.
using TarnResolutionFn = int (Tarn__s6::*)(const char* values, const TarnConstraints* range);

// What a resolution function is declared to satisfy, stated where its resolved subtype is
// registered. The kernel calls the function for every resolved element with a source and
// resolves a port's sources into the one value the port gives its actual; a declared trait
// lets it skip that work (tarn::kShortcuts) where the result is the same.
enum TarnResolutionTraits : unsigned {
    TarnResolveGeneral = 0,
    // A lone value comes back unchanged: one source needs no call.
    TarnResolveLoneUnchanged = 1u << 0,
    // Associative and commutative: the sources resolved in groups, in any order (a port's
    // own resolved value among its actual's sources), give what one call over all gives.
    TarnResolveAssociative = 1u << 1,
};

enum class TarnTypeKind : std::uint8_t {
    None = 0, Enum, Integer, Physical, Float, Array, Record, Access, File
};

class TarnType : public TarnDeclaration {
public:
    TarnType();
    TarnType(const char* name, const char* name2, TarnTypeKind kind, int size);
    ~TarnType() override;

    TarnTypeKind kind() const { return kind_; }
    // Bytes of one value; for an unconstrained array the bytes of one element.
    int size() const { return size_; }
    int align() const { return align_; }
    // Resolution of a resolved subtype (null when unresolved).
    TarnResolutionFn resolutionFn() const { return resFn_; }
    Tarn__s6* resolutionRegion() const { return resRegion_; }
    TarnArrayType* resolutionArgType() const { return resArgType_; }
    bool isResolved() const { return resRegion_ != nullptr; }
    unsigned resolutionTraits() const { return resTraits_; }  // TarnResolutionTraits
    // Resolved with the same function (and region) as o.
    bool sameResolution(const TarnType* o) const {
        return resRegion_ == o->resRegion_ && resFn_ == o->resFn_;
    }

    virtual TarnString addQuotetoString(const TarnString& text) { return text; }
    // Image of one value (enumeration literal without quotes, decimal number, ...).
    virtual TarnString image(const char* bytes) const;
    // Leftmost value written to dst (size() bytes); arrays: every element leftmost.
    virtual void leftmost(char* dst) const;

    // VHDL mod, rem and ** on INTEGER (division by zero and negative exponents are
    // reported and give 0).
    static int Mod(int a, int b);
    static int Rem(int a, int b);
    static int Pow(int a, int b);

protected:
    TarnTypeKind kind_;
    int size_;
    int align_;
    TarnResolutionFn resFn_;
    Tarn__s6* resRegion_;
    TarnArrayType* resArgType_;
    unsigned resTraits_ = TarnResolveGeneral;
    int tag_;  // -1 after default construction
};

class TarnDiscreteType : public TarnType {
public:
    TarnDiscreteType() {}
    TarnDiscreteType(const char* name, const char* name2, TarnTypeKind kind, int size,
                     long long left, long long right, int dir, TarnDiscreteType* base);
    virtual void printWithoutQuote(std::ostream&, const char*, char*, int) {}
    void leftmost(char* dst) const override;  // left bound in size() bytes

    long long left() const { return left_; }
    long long right() const { return right_; }
    int dir() const { return dir_; }
    long long low() const { return dir_ >= 0 ? left_ : right_; }
    long long high() const { return dir_ >= 0 ? right_ : left_; }
    TarnDiscreteType* base() const { return base_; }

protected:
    long long left_ = 0, right_ = 0;
    int dir_ = 1;
    TarnDiscreteType* base_ = nullptr;
};

class TarnEnumType : public TarnDiscreteType {
public:
    TarnEnumType() {}
    // Base enumeration: literals separated by one blank ("'U' 'X' '0'", "Right Left").
    TarnEnumType(const char* name, const char* name2, const char* literals);
    // Subtype: positions left..right in direction dir of base.
    TarnEnumType(const char* name, const char* name2, int left, int right, int dir,
                 TarnEnumType* base);
    // Resolved subtype: as above, plus the array type of the resolution argument, the
    // resolution function, the region it is called on and what the function is declared
    // to satisfy (TarnResolutionTraits; none: every source is resolved as VHDL nests it).
    TarnEnumType(const char* name, const char* name2, int left, int right, int dir,
                 TarnEnumType* base, TarnArrayType* argType, TarnResolutionFn fn,
                 Tarn__s6* region, unsigned traits = TarnResolveGeneral);
    ~TarnEnumType() override;

    int literalCount() const;
    // Literal text as declared ("'0'", "Right"); null outside the type.
    const char* literal(int pos) const;
    // Position of a literal (case-insensitive for identifiers), -1 when none.
    int position(const char* lit) const;
    TarnString image(const char* bytes) const override;

protected:
    TarnEnumType* root_ = nullptr;  // base enumeration holding the literals
    char** lits_ = nullptr;
    int nlits_ = 0;
};

// BIT and BOOLEAN.
class TarnBitType : public TarnEnumType {
public:
    TarnBitType() {}
    TarnBitType(const char* name, const char* name2, const char* literals)
        : TarnEnumType(name, name2, literals) {}
    // Image of the value: the literal as declared, "'0'"/"'1'" for BIT,
    // "FALSE"/"TRUE" for BOOLEAN.
    TarnString toString(const char* bytes) const;
    static char Not(char v) { return v ? 0 : 1; }
};

class TarnIntegerType : public TarnDiscreteType {
public:
    TarnIntegerType() {}
    TarnIntegerType(const char* name, const char* name2, int left, int right, int dir,
                    TarnIntegerType* base);
    TarnString toString(int v) const;  // decimal
    TarnString image(const char* bytes) const override;
};

class TarnPhysicalType : public TarnType {
public:
    TarnPhysicalType() {}
    // Subtype of a base physical type (shares its units).
    TarnPhysicalType(const char* name, const char* name2, TarnPhysicalType* base);
    // Base physical type with units: count, then (const char* name, long long value in
    // base units) pairs.
    TarnPhysicalType(const char* name, const char* name2, int nunits, ...);
    ~TarnPhysicalType() override;

    // Name of the unit whose value equals v, or null.
    const char* getEquivalentUnitLiteralName(long long v) const;
    int unitCount() const;
    const char* unitName(int i) const;
    long long unitValue(int i) const;
    TarnString image(const char* bytes) const override;  // "10 ns": largest exact unit
    void leftmost(char* dst) const override;  // TIME'LOW = -MaxLongLong

protected:
    TarnPhysicalType* root_ = nullptr;
    char** unitNames_ = nullptr;
    long long* unitValues_ = nullptr;
    int nunits_ = 0;
};

class TarnFloatType : public TarnType {
public:
    TarnFloatType() {}
    TarnFloatType(const char* name, const char* name2, double left, double right, int dir,
                  TarnFloatType* base);
    TarnString toString(double v) const;  // shortest round-trip text, C locale
    TarnString image(const char* bytes) const override;
    void leftmost(char* dst) const override;
    double left() const { return left_; }
    double right() const { return right_; }
    int dir() const { return dir_; }

protected:
    double left_ = 0, right_ = 0;
    int dir_ = 1;
};

class TarnBaseArrayType : public TarnType {
public:
    TarnBaseArrayType() {}
    ~TarnBaseArrayType() override;

    TarnType* elementType() const { return elem_; }
    int elemSize() const { return elem_ ? elem_->size() : 1; }
    int dimensions() const { return ndims_; }
    TarnType* indexType(int dim) const;  // dim counted from 1
    bool isConstrained() const { return constrained_; }
    // Range of dimension dim (from 1) of a constrained type; null when unconstrained.
    TarnConstraints* constraints(int dim) const;
    TarnBaseArrayType* base() const { return base_; }
    void leftmost(char* dst) const override;

    // Equal lengths and equal bytes.
    static bool Equal(const char* a, int la, const char* b, int lb);
    // VHDL "&" into transient memory. Items: 'a' (bytes, TarnConstraints*) an array
    // operand, 'c' one element (as int for elements of up to 4 bytes, long long for other
    // 8-byte elements, double for REAL, a pointer to its bytes for larger elements),
    // 'e' end. The result range is written to range: 1 to n for STRING (index POSITIVE),
    // n-1 downto 0 otherwise. result is ignored (the caller's old transient pointer).
    static char* conCat(char* result, TarnConstraints* range, TarnBaseArrayType* type, ...);
    // Inline: an index in range costs no call.
    static void checkRangeOfIndexOp(int left, int right, int dir, int index) {
        if (dir == 1 ? (index < left || index > right) : dir == -1 && (index > left || index < right))
            printErrorForIndexCheck(left, right, dir, index);
    }
    static void checkRangeOfSliceOp(int left, int right, int dir, int sliceLeft,
                                    int sliceRight, int sliceDir);
    static void printErrorForIndexCheck(int left, int right, int dir, int value);

protected:
    TarnType* elem_ = nullptr;
    TarnType** index_ = nullptr;
    TarnConstraints* constr_ = nullptr;  // one per dimension when constrained
    TarnBaseArrayType* base_ = nullptr;
    int ndims_ = 0;
    bool constrained_ = false;
    void initUnconstrained(TarnType* elem, int ndims, TarnType** index);
    void initConstrained(TarnBaseArrayType* base, const TarnConstraints* ranges);
};

class TarnArrayType : public TarnBaseArrayType {
public:
    TarnArrayType() {}
    // Unconstrained, one dimension.
    TarnArrayType(const char* name, const char* name2, TarnType* elem, TarnType* index);
    // Constrained subtype of a one-dimensional base.
    TarnArrayType(const char* name, const char* name2, TarnBaseArrayType* base, int left,
                  int right, int dir);
    // Unconstrained, several dimensions: (elem, ndims, false, index1, index2, ...).
    TarnArrayType(const char* name, const char* name2, TarnType* elem, int ndims, int flag, ...);
    // Constrained multi-dimensional: (true, base, l1, r1, d1, l2, r2, d2, ...).
    TarnArrayType(const char* name, const char* name2, bool flag, TarnBaseArrayType* base, ...);
};

class TarnBitVectorType : public TarnBaseArrayType {
public:
    TarnBitVectorType() {}
    TarnBitVectorType(const char* name, const char* name2, TarnType* elem, TarnType* index);
    TarnBitVectorType(const char* name, const char* name2, TarnBaseArrayType* base, int left,
                      int right, int dir);
    // Elements as '0'/'1' characters (BOOLEAN elements as FALSE/TRUE separated by blanks
    // is not needed: BIT_VECTOR only).
    TarnString textIoString(const char* bytes, const TarnConstraints* range) const;
};

class TarnStringType : public TarnBaseArrayType {
public:
    TarnStringType() {}
    // Unconstrained STRING (element CHARACTER, index POSITIVE).
    TarnStringType(const char* name, const char* name2, TarnType* elem, TarnType* index);
    // Constrained subtype of STRING.
    TarnStringType(const char* name, const char* name2, TarnBaseArrayType* base, int left,
                   int right, int dir);
};

class TarnRecordType : public TarnType {
public:
    TarnRecordType() {}
    // (name, name2, nfields, field name, field type, ...)
    TarnRecordType(const char* name, const char* name2, int nfields, ...);
    ~TarnRecordType() override;

    int fieldCount() const { return nfields_; }
    const char* fieldName(int i) const;
    TarnType* fieldType(int i) const;
    int fieldOffset(int i) const;
    void leftmost(char* dst) const override;

protected:
    int nfields_ = 0;
    char** fieldNames_ = nullptr;
    TarnType** fieldTypes_ = nullptr;
    int* offsets_ = nullptr;
};

class TarnAccessType : public TarnType {
public:
    TarnAccessType() {}
    TarnAccessType(const char* name, const char* name2, TarnType* designated);
    TarnType* designated() const { return desig_; }
    void leftmost(char* dst) const override;  // null handle

protected:
    TarnType* desig_ = nullptr;
};

class TarnFileType : public TarnType {
public:
    TarnFileType() {}
    TarnFileType(const char* name, const char* name2, TarnType* elem, bool flag);
    TarnType* elementType() const { return elem_; }

protected:
    TarnType* elem_ = nullptr;
};

// Package STANDARD.
class TarnStandardPkg {
public:
    static TarnBitType* Bit;
    static TarnBitVectorType* Bit_vector;
    static TarnBitType* Boolean;
    static TarnEnumType* Character;
    static TarnIntegerType* Integer;
    static TarnIntegerType* Natural;
    static TarnIntegerType* Positive;
    static TarnFloatType* Real;
    static TarnEnumType* Severity_level;
    static TarnStringType* String;
    static TarnPhysicalType* Time;
    static TarnEnumType* File_open_kind;
    static TarnEnumType* File_open_status;
    static constexpr long long MaxLongLong = 0x7fffffffffffffffLL;  // TIME'HIGH
};

class TarnStdLogic {
public:
    static TarnEnumType* Std_ulogic;  // 'U' 'X' '0' '1' 'Z' 'W' 'L' 'H' '-'
};
