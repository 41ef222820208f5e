// Type descriptors: scalars, arrays, records, access and file types; array equality and
// concatenation.
//
// Value images (C locale on every platform): enumerations their literal (a character
// literal without its quotes), INTEGER decimal, REAL the shortest text that reads back
// to the same double (TarnString::dtoa), TIME the value in the largest unit that shows
// it exactly, a blank and the unit ("10 ns", "1500 fs", "0 fs").
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/tarn.h"

namespace {

// The result is allocated with new[] and belongs to the caller, who frees it with delete[]. The
// source needs no terminator at s + n, so a literal can be cut out of the middle of a list.
char* copyText(const char* s, std::size_t n) {
    char* p = new char[n + 1];
    std::memcpy(p, s, n);
    p[n] = 0;
    return p;
}

// A null name stays null, and delete[] accepts that later, so the owning destructors need no test
// per name.
char* copyText(const char* s) { return s ? copyText(s, std::strlen(s)) : nullptr; }

// The longest long long, LLONG_MIN, takes 20 characters, so the buffer suffices and the error code
// of to_chars needs no check. to_chars writes no terminator, hence the explicit length.
TarnString decimal(long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return TarnString(buf, static_cast<int>(r.ptr - buf));
}

// A character literal is three characters: quote, character, quote.
bool isCharLiteral(const char* lit) {
    // The tests run left to right and stop at the first mismatch, so a shorter string is not read
    // past its terminator. The quote character itself passes: for "'''" lit[1] and lit[2] are both
    // quotes and lit[3] ends the text.
    return lit && lit[0] == '\'' && lit[1] != 0 && lit[2] == '\'' && lit[3] == 0;
}

// tag_ of a constructed descriptor: 0, or this for STRING and its subtypes.
constexpr int kStringTag = 1;

// One above LLONG_MIN, so that negating the lowest value does not overflow.
constexpr long long kTimeLow = -LLONG_MAX;  // TIME'LOW = -TIME'HIGH

// Writes the leftmost value of elem into count consecutive elements at dst.
void fillElements(const TarnType* elem, char* dst, long long count) {
    // Must come before the first element is written: a null array has no room for it, and count -
    // 1 would become a huge size_t in the memset below.
    if (count <= 0) return;
    int es = elem ? elem->size() : 1;
    if (es <= 0) return;
    if (!elem) {
        std::memset(dst, 0, static_cast<std::size_t>(count));
        return;
    }
    // Builds the first element in place and copies its bytes to the others, so a nested
    // elem->leftmost runs once however long the array is. With count 1 both branches below copy
    // nothing.
    elem->leftmost(dst);
    if (es == 1)
        std::memset(dst + 1, dst[0], static_cast<std::size_t>(count - 1));
    else
        for (long long i = 1; i < count; ++i) std::memcpy(dst + i * es, dst, static_cast<std::size_t>(es));
}

}  // namespace

// ---- TarnType --------------------------------------------------------------------------

TarnType::TarnType()
    : kind_(TarnTypeKind::None),
      size_(0),
      align_(0),
      resFn_(nullptr),
      resRegion_(nullptr),
      resArgType_(nullptr),
      tag_(-1) {}

// Alignment follows from the kind alone. Arrays and records replace the default of 1 once they
// know their elements or fields. tag_ 0 tells a constructed descriptor from a default-constructed
// one, which has -1.
TarnType::TarnType(const char* name, const char*, TarnTypeKind kind, int size)
    : TarnDeclaration(name),
      kind_(kind),
      size_(size),
      align_(1),
      resFn_(nullptr),
      resRegion_(nullptr),
      resArgType_(nullptr),
      tag_(0) {
    switch (kind) {
        case TarnTypeKind::Integer: align_ = 4; break;
        case TarnTypeKind::Physical:
        case TarnTypeKind::Float: align_ = 8; break;
        case TarnTypeKind::Access: align_ = alignof(TarnAccessVar); break;
        case TarnTypeKind::File: align_ = alignof(void*); break;
        default: align_ = 1; break;
    }
}

TarnType::~TarnType() = default;

TarnString TarnType::image(const char*) const { return TarnString(); }

// Fallback for types without a leftmost value of their own: all bytes zero, and nothing written
// while size_ is 0.
void TarnType::leftmost(char* dst) const {
    if (size_ > 0) std::memset(dst, 0, static_cast<std::size_t>(size_));
}

// ---- Discrete types --------------------------------------------------------------------

TarnDiscreteType::TarnDiscreteType(const char* name, const char* name2, TarnTypeKind kind,
                                   int size, long long left, long long right, int dir,
                                   TarnDiscreteType* base)
    : TarnType(name, name2, kind, size), left_(left), right_(right), dir_(dir), base_(base) {}

// left_ is held as long long for every discrete type, so it is narrowed here to the storage width
// of the value. memcpy is used because dst need not be aligned.
void TarnDiscreteType::leftmost(char* dst) const {
    if (size_ == 1) {
        // Positions 128 to 255 may turn negative as char; image and toString undo this by reading
        // the byte as unsigned char.
        dst[0] = static_cast<char>(left_);
    } else if (size_ == 4) {
        int v = static_cast<int>(left_);
        std::memcpy(dst, &v, 4);
    } else if (size_ == 8) {
        std::memcpy(dst, &left_, 8);
    } else {
        TarnType::leftmost(dst);
    }
}

// Literal list: literals separated by blanks; a character literal is always three
// characters, so "' '" and "'''" are literals too.
TarnEnumType::TarnEnumType(const char* name, const char* name2, const char* literals)
    : TarnDiscreteType(name, name2, TarnTypeKind::Enum, 1, 0, 0, 1, nullptr) {
    // The entries point into the caller's literal text. That is enough here, because copyText
    // duplicates them before the constructor returns.
    std::vector<std::pair<const char*, std::size_t>> found;
    const char* s = literals ? literals : "";
    std::size_t n = std::strlen(s);
    std::size_t i = 0;
    while (i < n) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t len;
        // Must be tested before the scan for a blank, or "' '" would be split at its own blank.
        // The list "'0' ' ' idle" gives lengths 3, 3 and 4.
        if (s[i] == '\'' && i + 2 < n && s[i + 2] == '\'') {
            len = 3;
        } else {
            len = 0;
            while (i + len < n && s[i + len] != ' ') ++len;
        }
        found.emplace_back(s + i, len);
        i += len;
    }
    // A value is stored in one byte, so 256 literals with positions 0 to 255 are the limit. The
    // check precedes the allocation of lits_, so the throw leaves nothing to free.
    if (found.size() > 256)
        throw TarnError(TarnString(TarnString("enumeration type has more than 256 literals: "),
                                   TarnString(name)));
    nlits_ = static_cast<int>(found.size());
    lits_ = new char*[found.size() ? found.size() : 1];
    for (std::size_t k = 0; k < found.size(); ++k) lits_[k] = copyText(found[k].first, found[k].second);
    // root_ pointing to the object itself marks the owner of the literal table; the destructor
    // relies on it.
    root_ = this;
    // The base constructor got 0 as a placeholder, since the count is known only after parsing. An
    // empty list gives the null range 0 to -1.
    right_ = nlits_ - 1;
}

// A subtype shares the literal table of its root, so the root must outlive it. left and right are
// positions in that table, not counted from the start of the subtype.
TarnEnumType::TarnEnumType(const char* name, const char* name2, int left, int right, int dir,
                           TarnEnumType* base)
    : TarnDiscreteType(name, name2, TarnTypeKind::Enum, 1, left, right, dir, base) {
    if (base) {
        // Links straight to the type that owns the table, so a subtype of a subtype still finds it
        // in one step.
        root_ = base->root_ ? base->root_ : base;
        // A subtype of a resolved subtype is resolved with the same function.
        resFn_ = base->resFn_;
        resRegion_ = base->resRegion_;
        resArgType_ = base->resArgType_;
        resTraits_ = base->resTraits_;
    }
    // Borrowed pointers: root_ differs from this here, so the destructor leaves them alone.
    if (root_) {
        lits_ = root_->lits_;
        nlits_ = root_->nlits_;
    }
}

TarnEnumType::TarnEnumType(const char* name, const char* name2, int left, int right, int dir,
                           TarnEnumType* base, TarnArrayType* argType, TarnResolutionFn fn,
                           Tarn__s6* region, unsigned traits)
    : TarnEnumType(name, name2, left, right, dir, base) {
    // Runs after the delegated constructor, which may have copied the base's resolution data, so
    // the function given here replaces an inherited one.
    resArgType_ = argType;
    resFn_ = fn;
    resRegion_ = region;
    resTraits_ = traits;
}

TarnEnumType::~TarnEnumType() {
    // Only the root frees the table; its subtypes hold the same pointers, and a second delete
    // would corrupt the heap.
    if (root_ == this && lits_) {
        for (int i = 0; i < nlits_; ++i) delete[] lits_[i];
        delete[] lits_;
    }
}

int TarnEnumType::literalCount() const { return root_ ? root_->nlits_ : 0; }

// pos is checked against the table first and then against the range of this subtype. For a subtype
// covering positions 2 to 4, literal(2) is its first literal and literal(0) is null.
const char* TarnEnumType::literal(int pos) const {
    if (!root_ || pos < 0 || pos >= root_->nlits_) return nullptr;
    if (pos < low() || pos > high()) return nullptr;
    return root_->lits_[pos];
}

// Character literals must match exactly, so 'x' and 'X' differ, while identifiers match in either
// case. lit must carry its quotes to match a character literal.
int TarnEnumType::position(const char* lit) const {
    if (!root_ || !lit) return -1;
    bool charLit = lit[0] == '\'';
    for (int i = 0; i < root_->nlits_; ++i) {
        const char* l = root_->lits_[i];
        bool match = charLit ? std::strcmp(l, lit) == 0
                             : (l[0] != '\'' && TarnUtils::strcasecmp(l, lit) == 0);
        // A literal that exists in the root but lies outside this subtype is reported like an
        // unknown one.
        if (match) return (i < low() || i > high()) ? -1 : i;
    }
    return -1;
}

// Reads the root's table directly, without the subtype's range check, so a value outside the
// subtype still shows its literal. A position beyond the table shows as a number.
TarnString TarnEnumType::image(const char* bytes) const {
    int pos = static_cast<unsigned char>(bytes[0]);
    if (!root_ || pos >= root_->nlits_) return decimal(pos);
    const char* l = root_->lits_[pos];
    if (isCharLiteral(l)) return TarnString(l + 1, 1);
    return TarnString(l);
}

// Keeps the quotes of a character literal, unlike image. Asking root_ rather than this object
// applies the root's range, so a value outside the subtype still gets its literal.
TarnString TarnBitType::toString(const char* bytes) const {
    int pos = static_cast<unsigned char>(bytes[0]);
    const char* l = root_ ? root_->literal(pos) : nullptr;
    return l ? TarnString(l) : decimal(pos);
}

TarnIntegerType::TarnIntegerType(const char* name, const char* name2, int left, int right,
                                 int dir, TarnIntegerType* base)
    : TarnDiscreteType(name, name2, TarnTypeKind::Integer, 4, left, right, dir, base) {}

TarnString TarnIntegerType::toString(int v) const { return decimal(v); }

TarnString TarnIntegerType::image(const char* bytes) const {
    int v;
    // Copied out rather than read through an int pointer, since bytes may lie at an unaligned
    // address.
    std::memcpy(&v, bytes, 4);
    return decimal(v);
}

// ---- Physical and floating types -------------------------------------------------------

TarnPhysicalType::TarnPhysicalType(const char* name, const char* name2, TarnPhysicalType* base)
    : TarnType(name, name2, TarnTypeKind::Physical, 8) {
    if (base) root_ = base->root_ ? base->root_ : base;
}

// Expects nunits pairs of a const char* name and a long long value. The value must really be
// passed as long long, because va_arg cannot convert a plain int. This object becomes the root
// that owns the unit tables; subtypes look them up through root_.
TarnPhysicalType::TarnPhysicalType(const char* name, const char* name2, int nunits, ...)
    : TarnType(name, name2, TarnTypeKind::Physical, 8) {
    root_ = this;
    if (nunits < 0) nunits = 0;
    nunits_ = nunits;
    unitNames_ = new char*[nunits ? nunits : 1];
    unitValues_ = new long long[nunits ? nunits : 1];
    va_list ap;
    va_start(ap, nunits);
    for (int i = 0; i < nunits; ++i) {
        unitNames_[i] = copyText(va_arg(ap, const char*));
        unitValues_[i] = va_arg(ap, long long);
    }
    va_end(ap);
}

TarnPhysicalType::~TarnPhysicalType() {
    if (root_ == this) {
        for (int i = 0; i < nunits_; ++i) delete[] unitNames_[i];
        delete[] unitNames_;
        delete[] unitValues_;
    }
}

// Finds exact unit values only: with units of 1 and 1000, the value 1000 gives a name and 2000
// gives null.
const char* TarnPhysicalType::getEquivalentUnitLiteralName(long long v) const {
    if (!root_) return nullptr;
    for (int i = 0; i < root_->nunits_; ++i)
        if (root_->unitValues_[i] == v) return root_->unitNames_[i];
    return nullptr;
}

int TarnPhysicalType::unitCount() const { return root_ ? root_->nunits_ : 0; }

const char* TarnPhysicalType::unitName(int i) const {
    return (root_ && i >= 0 && i < root_->nunits_) ? root_->unitNames_[i] : nullptr;
}

long long TarnPhysicalType::unitValue(int i) const {
    return (root_ && i >= 0 && i < root_->nunits_) ? root_->unitValues_[i] : 0;
}

// Value in the largest unit that shows it exactly, a blank, the unit ("10 ns", "0 fs").
TarnString TarnPhysicalType::image(const char* bytes) const {
    long long v;
    std::memcpy(&v, bytes, 8);
    // Index of the best unit so far, -1 for none. With fs = 1, ps = 1000 and ns = 1000000, the
    // value 1500 divides only by 1 and gives "1500 fs", while 10000000 divides by all three and
    // gives "10 ns". Negative values work alike, as their remainder is also 0.
    int best = -1;
    for (int i = 0; i < unitCount(); ++i) {
        long long u = unitValue(i);
        // Keeps zero out of the remainder and the division below.
        if (u <= 0) continue;
        // Zero divides by every unit, so the rule for the largest one would pick the coarsest; the
        // smallest is taken instead.
        if (v == 0) {
            if (best < 0 || u < unitValue(best)) best = i;
        } else if (v % u == 0 && (best < 0 || u > unitValue(best))) {
            best = i;
        }
    }
    // Reached when no unit divides v, for instance when the type has no units; the bare number is
    // shown.
    if (best < 0) return decimal(v);
    return TarnString(TarnString(decimal(v / unitValue(best)), TarnString(" ")),
                      TarnString(unitName(best)));
}

// Every physical type starts at this constant, whatever its base or units.
void TarnPhysicalType::leftmost(char* dst) const { std::memcpy(dst, &kTimeLow, 8); }

TarnFloatType::TarnFloatType(const char* name, const char* name2, double left, double right,
                             int dir, TarnFloatType*)
    : TarnType(name, name2, TarnTypeKind::Float, 8), left_(left), right_(right), dir_(dir) {}

TarnString TarnFloatType::toString(double v) const { return TarnString::dtoa(v); }

TarnString TarnFloatType::image(const char* bytes) const {
    double v;
    std::memcpy(&v, bytes, 8);
    return TarnString::dtoa(v);
}

void TarnFloatType::leftmost(char* dst) const { std::memcpy(dst, &left_, 8); }

// ---- Arrays ----------------------------------------------------------------------------

TarnBaseArrayType::~TarnBaseArrayType() {
    // Only the two tables are owned. The index types they refer to, elem_ and base_ belong to
    // others and must outlive this type.
    delete[] index_;
    delete[] constr_;
}

// Dimensions count from 1, while the table counts from 0.
TarnType* TarnBaseArrayType::indexType(int dim) const {
    return (index_ && dim >= 1 && dim <= ndims_) ? index_[dim - 1] : nullptr;
}

// Points into the type's own table, so a write through it changes the type for all its users. Null
// for an unconstrained array.
TarnConstraints* TarnBaseArrayType::constraints(int dim) const {
    return (constrained_ && constr_ && dim >= 1 && dim <= ndims_) ? &constr_[dim - 1] : nullptr;
}

// Dimensions are stored flat, so lengths 4 and 8 give 32 elements. A dimension of length 0 makes
// the count 0 and nothing is written. An unconstrained type fills one element, which agrees with
// its size_.
void TarnBaseArrayType::leftmost(char* dst) const {
    long long count = 1;
    if (constrained_)
        for (int d = 0; d < ndims_; ++d) count *= constr_[d].len;
    fillElements(elem_, dst, count);
}

// Sets kind_ and tag_ itself, because the array constructors do not pass them to a base
// constructor. The name must be set before the call, since the error text uses it.
void TarnBaseArrayType::initUnconstrained(TarnType* elem, int ndims, TarnType** index) {
    kind_ = TarnTypeKind::Array;
    tag_ = 0;
    if (ndims < 1 || ndims > 64)
        throw TarnError(TarnString(TarnString("array type with a bad dimension count: "),
                                   TarnString(name_)));
    elem_ = elem;
    ndims_ = ndims;
    index_ = new TarnType*[ndims];
    for (int d = 0; d < ndims; ++d) index_[d] = index ? index[d] : nullptr;
    constrained_ = false;
    base_ = nullptr;
    // No length is known yet, so the size is that of a single element.
    size_ = elem ? elem->size() : 1;
    align_ = elem && elem->align() > 0 ? elem->align() : 1;
}

// ranges: one record per dimension of base.
void TarnBaseArrayType::initConstrained(TarnBaseArrayType* base, const TarnConstraints* ranges) {
    kind_ = TarnTypeKind::Array;
    tag_ = 0;
    // The callers accept a null base while they collect ranges, so that it is rejected here with
    // the type's name.
    if (!base)
        throw TarnError(TarnString(TarnString("array subtype without a base type: "),
                                   TarnString(name_)));
    // base_ refers to the unconstrained type, even for a subtype of a subtype: initUnconstrained
    // leaves its own base_ null, which ends the chain after one step.
    TarnBaseArrayType* root = base->base_ ? base->base_ : base;
    elem_ = base->elem_;
    ndims_ = base->ndims_ > 0 ? base->ndims_ : 1;
    index_ = new TarnType*[ndims_];
    for (int d = 0; d < ndims_; ++d) index_[d] = base->indexType(d + 1);
    constr_ = new TarnConstraints[ndims_];
    // Checked after each dimension, so the running product is back within INT_MAX before the next
    // multiplication; one check at the end could come after the product had already overflowed.
    long long bytes = elem_ ? elem_->size() : 1;
    for (int d = 0; d < ndims_; ++d) {
        constr_[d] = ranges[d];
        bytes *= constr_[d].len;
        if (bytes > INT_MAX)
            throw TarnError(TarnString(TarnString("array subtype too large: "), TarnString(name_)));
    }
    constrained_ = true;
    base_ = root;
    size_ = static_cast<int>(bytes);
    align_ = elem_ && elem_->align() > 0 ? elem_->align() : 1;
}

namespace {
// Ranges for a one-dimension constrained subtype: the given one first, any further
// dimensions of base as base has them.
std::vector<TarnConstraints> firstDimRanges(TarnBaseArrayType* base, int l, int r, int d) {
    int nd = base && base->dimensions() > 0 ? base->dimensions() : 1;
    std::vector<TarnConstraints> v(static_cast<std::size_t>(nd));
    // For a base of 7 downto 0 by 3 downto 0 and a new range 1 downto 0, the result is 1 downto 0
    // by 3 downto 0. Where base has no constraints, the further entries stay as
    // default-constructed.
    v[0].setConstraints(l, r, d);
    for (int i = 1; i < nd; ++i)
        if (TarnConstraints* c = base->constraints(i + 1)) v[static_cast<std::size_t>(i)] = *c;
    return v;
}
}  // namespace

TarnArrayType::TarnArrayType(const char* name, const char*, TarnType* elem, TarnType* index) {
    setDeclName(name);
    initUnconstrained(elem, 1, &index);
}

TarnArrayType::TarnArrayType(const char* name, const char*, TarnBaseArrayType* base, int left,
                             int right, int dir) {
    setDeclName(name);
    // The temporary vector lives until the end of this statement, and initConstrained copies the
    // ranges, so no pointer to it remains.
    initConstrained(base, firstDimRanges(base, left, right, dir).data());
}

TarnArrayType::TarnArrayType(const char* name, const char*, TarnType* elem, int ndims, int flag,
                             ...) {
    setDeclName(name);
    // A bad count is rejected by initUnconstrained; read no more than it accepts.
    int n = ndims < 1 ? 0 : (ndims > 64 ? 64 : ndims);
    std::vector<TarnType*> index(static_cast<std::size_t>(n) + 1, nullptr);
    va_list ap;
    va_start(ap, flag);
    for (int d = 0; d < n; ++d) index[static_cast<std::size_t>(d)] = va_arg(ap, TarnType*);
    va_end(ap);
    // Gets the original ndims, not the clamped n, so that a count of 70 is still rejected after
    // only 64 arguments were read.
    initUnconstrained(elem, ndims, index.data());
}

// The caller passes left, right and direction as three ints for each dimension of base, with no
// count: a two-dimensional base needs six. Fewer would make va_arg read arguments that do not
// exist.
TarnArrayType::TarnArrayType(const char* name, const char*, bool, TarnBaseArrayType* base, ...) {
    setDeclName(name);
    int nd = base && base->dimensions() > 0 ? base->dimensions() : 1;
    std::vector<TarnConstraints> ranges(static_cast<std::size_t>(nd));
    va_list ap;
    va_start(ap, base);
    for (int d = 0; d < nd; ++d) {
        // Separate statements fix the reading order; as arguments of one call, the three va_arg
        // reads could be evaluated in another order.
        int l = va_arg(ap, int);
        int r = va_arg(ap, int);
        int dir = va_arg(ap, int);
        ranges[static_cast<std::size_t>(d)].setConstraints(l, r, dir);
    }
    va_end(ap);
    initConstrained(base, ranges.data());
}

TarnBitVectorType::TarnBitVectorType(const char* name, const char*, TarnType* elem, TarnType* index) {
    setDeclName(name);
    initUnconstrained(elem, 1, &index);
}

TarnBitVectorType::TarnBitVectorType(const char* name, const char*, TarnBaseArrayType* base,
                                     int left, int right, int dir) {
    setDeclName(name);
    initConstrained(base, firstDimRanges(base, left, right, dir).data());
}

// The elements are taken in storage order, so the leftmost comes first whatever the direction;
// range supplies only the length, and a null range gives an empty text.
TarnString TarnBitVectorType::textIoString(const char* bytes, const TarnConstraints* range) const {
    int n = range ? range->len : 0;
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '0');
    for (int i = 0; i < n; ++i)
        if (bytes[i]) s[static_cast<std::size_t>(i)] = '1';
    return TarnString(s.data(), n);
}

TarnStringType::TarnStringType(const char* name, const char*, TarnType* elem, TarnType* index) {
    setDeclName(name);
    initUnconstrained(elem, 1, &index);
    // Must follow initUnconstrained, which resets tag_ to 0. conCat reads the tag to choose the
    // index range of its result.
    tag_ = kStringTag;
}

TarnStringType::TarnStringType(const char* name, const char*, TarnBaseArrayType* base, int left,
                               int right, int dir) {
    setDeclName(name);
    initConstrained(base, firstDimRanges(base, left, right, dir).data());
    // Set after initConstrained for the same reason: that call clears the tag too.
    tag_ = kStringTag;
}

// Index ranges play no part: 7 downto 0 and 0 to 7 are equal when their bytes are. la is also the
// byte count for memcmp. Empty operands return before the pointers are used, so they may be null.
bool TarnBaseArrayType::Equal(const char* a, int la, const char* b, int lb) {
    if (la != lb) return false;
    if (la <= 0) return true;
    return std::memcmp(a, b, static_cast<std::size_t>(la)) == 0;
}

// Items: 'a' (const char* bytes, TarnConstraints* range) copies range->len elements;
// 'c' one element by value: int for elements of up to 4 bytes (its low bytes), double
// for REAL, long long for other 8-byte elements, and for larger elements a pointer to
// the element's bytes; 'e' (or any other code) ends the list. An operand without bytes
// or range counts as empty.
char* TarnBaseArrayType::conCat(char*, TarnConstraints* range, TarnBaseArrayType* type, ...) {
    int es = type ? type->elemSize() : 1;
    if (es < 1) es = 1;
    bool real = type && type->elementType() && type->elementType()->kind() == TarnTypeKind::Float;

    va_list ap;
    va_start(ap, type);
    va_list again;
    // Taken before the first read, because a va_list cannot be rewound.
    va_copy(again, ap);

    long long total = 0;
    for (bool more = true; more;) {
        switch (va_arg(ap, int)) {
            case 'a': {
                const char* bytes = va_arg(ap, const char*);
                const TarnConstraints* c = va_arg(ap, const TarnConstraints*);
                if (bytes && c && c->len > 0) total += c->len;
                break;
            }
            case 'c':
                // The value must be consumed even while only counting, to reach the next item
                // code. The types are those left after the default promotions, so a one-byte
                // element arrives as int.
                if (es <= 4)
                    (void)va_arg(ap, int);
                else if (es == 8 && real)
                    (void)va_arg(ap, double);
                else if (es == 8)
                    (void)va_arg(ap, long long);
                else
                    (void)va_arg(ap, const char*);
                total += 1;
                break;
            default: more = false; break;
        }
    }
    va_end(ap);
    // Compared as long long, before the narrowing to int, so n * es below cannot overflow.
    if (total * es > INT_MAX) {
        // ap is already ended, but the copy needs its own va_end before the throw.
        va_end(again);
        throw TarnError(TarnString("concatenation result too large"));
    }

    int n = static_cast<int>(total);
    char* result = TarnMemPool::getTransientMemory(n * es);
    char* out = result;
    for (bool more = true; more;) {
        switch (va_arg(again, int)) {
            case 'a': {
                const char* bytes = va_arg(again, const char*);
                const TarnConstraints* c = va_arg(again, const TarnConstraints*);
                if (bytes && c && c->len > 0) {
                    std::size_t k = static_cast<std::size_t>(c->len) * static_cast<std::size_t>(es);
                    std::memmove(out, bytes, k);
                    out += k;
                }
                break;
            }
            case 'c':
                if (es <= 4) {
                    int v = va_arg(again, int);
                    // Takes the first es bytes of v, which are its low bytes on a little-endian
                    // host.
                    std::memcpy(out, &v, static_cast<std::size_t>(es));
                } else if (es == 8 && real) {
                    double v = va_arg(again, double);
                    std::memcpy(out, &v, 8);
                } else if (es == 8) {
                    long long v = va_arg(again, long long);
                    std::memcpy(out, &v, 8);
                } else {
                    const char* p = va_arg(again, const char*);
                    // A null pointer still counted as one element in the first pass, so it is
                    // filled with zeros to keep the length right.
                    if (p)
                        std::memcpy(out, p, static_cast<std::size_t>(es));
                    else
                        std::memset(out, 0, static_cast<std::size_t>(es));
                }
                out += es;
                break;
            default: more = false; break;
        }
    }
    va_end(again);

    if (range) {
        // Five elements get 1 to 5 for a string or an array indexed by Positive, otherwise 4
        // downto 0. With no elements the ranges are 1 to 0 and -1 downto 0, both null ranges.
        bool isString = type && (type->tag_ == kStringTag ||
                                 type->indexType(1) == TarnStandardPkg::Positive);
        if (isString)
            range->setConstraints(1, n, Tarn::to);
        else
            range->setConstraints(n - 1, 0, Tarn::downto);
    }
    return result;
}

// ---- Records, access and file types ----------------------------------------------------

TarnRecordType::TarnRecordType(const char* name, const char* name2, int nfields, ...)
    : TarnType(name, name2, TarnTypeKind::Record, 0) {
    // The variable arguments are nfields pairs of a const char* name and a TarnType*, in storage
    // order.
    if (nfields < 0) nfields = 0;
    nfields_ = nfields;
    fieldNames_ = new char*[nfields ? nfields : 1];
    fieldTypes_ = new TarnType*[nfields ? nfields : 1];
    offsets_ = new int[nfields ? nfields : 1];
    va_list ap;
    va_start(ap, nfields);
    long long off = 0;
    int maxAlign = 1;
    for (int i = 0; i < nfields; ++i) {
        fieldNames_[i] = copyText(va_arg(ap, const char*));
        TarnType* t = va_arg(ap, TarnType*);
        fieldTypes_[i] = t;
        int a = t && t->align() > 0 ? t->align() : 1;
        int sz = t ? t->size() : 0;
        if (a > maxAlign) maxAlign = a;
        // Rounds up to the next multiple of the field's alignment. Fields of enumeration, INTEGER
        // and TIME type get offsets 0, 4 and 8: for the second, (1 + 3) / 4 * 4 = 4.
        off = (off + a - 1) / a * a;
        offsets_[i] = static_cast<int>(off);
        off += sz;
        if (off > INT_MAX) {
            va_end(ap);
            throw TarnError(TarnString(TarnString("record type too large: "), TarnString(name)));
        }
    }
    va_end(ap);
    // Pads the end so that records placed size_ bytes apart in an array stay aligned. With TIME at
    // offset 0 and a one-byte enumeration after it, 17 becomes 24.
    off = (off + maxAlign - 1) / maxAlign * maxAlign;
    size_ = static_cast<int>(off);
    align_ = maxAlign;
}

TarnRecordType::~TarnRecordType() {
    if (fieldNames_)
        for (int i = 0; i < nfields_; ++i) delete[] fieldNames_[i];
    delete[] fieldNames_;
    // Frees the table of pointers, not the field types themselves.
    delete[] fieldTypes_;
    delete[] offsets_;
}

const char* TarnRecordType::fieldName(int i) const {
    return (i >= 0 && i < nfields_) ? fieldNames_[i] : nullptr;
}

TarnType* TarnRecordType::fieldType(int i) const {
    return (i >= 0 && i < nfields_) ? fieldTypes_[i] : nullptr;
}

// A bad index gives -1, because 0 is the valid offset of the first field.
int TarnRecordType::fieldOffset(int i) const { return (i >= 0 && i < nfields_) ? offsets_[i] : -1; }

void TarnRecordType::leftmost(char* dst) const {
    // Clears the padding between fields as well. TarnBaseArrayType::Equal compares raw bytes, so
    // stray padding would make equal records differ.
    if (size_ > 0) std::memset(dst, 0, static_cast<std::size_t>(size_));
    for (int i = 0; i < nfields_; ++i)
        if (fieldTypes_[i]) fieldTypes_[i]->leftmost(dst + offsets_[i]);
}

TarnAccessType::TarnAccessType(const char* name, const char* name2, TarnType* designated)
    : TarnType(name, name2, TarnTypeKind::Access, sizeof(TarnAccessVar)), desig_(designated) {}

void TarnAccessType::leftmost(char* dst) const {
    // A null access value still carries its access type. It is built here and copied as bytes, so
    // dst need not hold a constructed TarnAccessVar.
    TarnAccessVar null(nullptr, const_cast<TarnAccessType*>(this));
    std::memcpy(dst, &null, sizeof null);
}

// A file object takes the space of one pointer, whatever its element type.
TarnFileType::TarnFileType(const char* name, const char* name2, TarnType* elem, bool)
    : TarnType(name, name2, TarnTypeKind::File, sizeof(void*)), elem_(elem) {}
