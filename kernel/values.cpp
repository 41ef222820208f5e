// Value objects (constants, variables, generics, subprogram locals), LINE strings and
// access values.
//
// A value object keeps its storage when re-typed, re-ranged or reset: it grows only when
// a value does not fit, so a subprogram local prepared on every call stops allocating
// once it has seen its largest value.
#include <cstring>
#include <new>
#include <string>

#include "engine/tarn.h"

namespace {

// Bytes of one index position of the first dimension: the element size times the
// lengths of any further dimensions of a constrained array type.
long long bytesPerPosition(const TarnType* t) {
    // A constrained 4 by 8 array of one-byte elements gives 8: the loop starts at dimension 2, and
    // the caller multiplies by the first length itself.
    if (!t) return 0;
    if (t->kind() != TarnTypeKind::Array) return t->size();
    auto* at = static_cast<const TarnBaseArrayType*>(t);
    long long n = at->elemSize();
    if (at->isConstrained())
        for (int d = 2; d <= at->dimensions(); ++d) n *= at->constraints(d)->len;
    return n;
}

// Callers multiply in long long, so a product past the int range is still visible here and is
// thrown as an error naming the object; a negative size counts as 0.
int checkedSize(long long bytes, const char* name) {
    if (bytes < 0) return 0;
    if (bytes > 0x7fffffffLL)
        throw TarnError(TarnString(TarnString("value too large: "), TarnString(name ? name : "")));
    return static_cast<int>(bytes);
}

}  // namespace

// ---- Tarn__s4 --------------------------------------------------------------------------

Tarn__s4::Tarn__s4() {}

Tarn__s4::Tarn__s4(const char* name, TarnType* type, const char* init, bool local) {
    local_ = local;
    setup(name, type, nullptr, init);
}

Tarn__s4::Tarn__s4(const char* name, TarnType* type, TarnConstraints* range, const char* init,
                   bool local) {
    local_ = local;
    setup(name, type, range, init);
}

Tarn__s4::Tarn__s4(const char* name, const char* init, TarnType* type, bool flag) {
    local_ = flag;
    setup(name, type, nullptr, init);
}

Tarn__s4::Tarn__s4(const char* name, const char* init, TarnConstraints* range, TarnType* type,
                   bool flag) {
    local_ = flag;
    setup(name, type, range, init);
}

Tarn__s4::~Tarn__s4() { delete[] value; }

// range: one record per dimension for an unconstrained multi-dimensional type.
void Tarn__s4::setup(const char* name, TarnType* type, const TarnConstraints* range,
                     const char* init) {
    setDeclName(name);
    type_ = type;
    long long bytes = type ? type->size() : 0;
    if (type && type->kind() == TarnTypeKind::Array) {
        auto* at = static_cast<TarnBaseArrayType*>(type);
        if (range) {
            range_ = range[0];
            hasRange_ = true;
            // range[0] covers dimension 1 and range[d - 1] covers dimension d: lengths 4 and 8
            // with two-byte elements give 4 * 2 * 8 = 64 bytes.
            bytes = static_cast<long long>(range[0].len) * at->elemSize();
            for (int d = 2; d <= at->dimensions(); ++d)
                bytes *= at->isConstrained() ? at->constraints(d)->len : range[d - 1].len;
        } else if (at->isConstrained()) {
            range_ = *at->constraints(1);
        } else {
            bytes = 0;  // unconstrained and no range yet
        }
    } else if (range) {
        range_ = *range;
        hasRange_ = true;
    }
    size_ = checkedSize(bytes, name);
    ensure(size_);
    if (init)
        std::memcpy(value, init, static_cast<std::size_t>(size_));
    else
        reset();
}

// Grows to the largest of twice the old capacity, the request and 8: from 8, a request for 9 gives
// 16 and one for 40 gives 40. Growth moves the storage, so pointers taken into value before the
// call become invalid.
void Tarn__s4::ensure(int bytes) {
    if (bytes <= cap_ && value) return;
    int cap = cap_ * 2;
    if (cap < bytes) cap = bytes;
    if (cap < 8) cap = 8;
    char* p = new char[static_cast<std::size_t>(cap)];
    if (value) {
        // The size_ bytes in use are carried over but a terminator past them is not, so the string
        // methods write it again after growing.
        int keep = size_ < cap_ ? size_ : cap_;
        if (keep > 0) std::memcpy(p, value, static_cast<std::size_t>(keep));
        delete[] value;
    }
    value = p;
    cap_ = cap;
}

// Every element its type's leftmost value.
void Tarn__s4::reset() {
    if (size_ <= 0) return;
    if (!type_) {
        std::memset(value, 0, static_cast<std::size_t>(size_));
        return;
    }
    if (type_->kind() != TarnTypeKind::Array) {
        type_->leftmost(value);
        return;
    }
    auto* at = static_cast<TarnBaseArrayType*>(type_);
    TarnType* elem = at->elementType();
    int es = at->elemSize();
    if (!elem || es <= 0) {
        std::memset(value, 0, static_cast<std::size_t>(size_));
        return;
    }
    int n = size_ / es;
    if (n <= 0) return;
    // The first element is the pattern for the rest: 12 bytes of four-byte elements give n = 3,
    // with copies at offsets 4 and 8.
    elem->leftmost(value);
    if (es == 1)
        std::memset(value + 1, value[0], static_cast<std::size_t>(n - 1));
    else
        for (int i = 1; i < n; ++i) std::memcpy(value + i * es, value, static_cast<std::size_t>(es));
}

// Changes type and size but sets no default value; resetValue or assign has to follow when the new
// type needs one.
void Tarn__s4::resetType(TarnType* type) {
    type_ = type;
    long long bytes;
    if (type && type->kind() == TarnTypeKind::Array) {
        auto* at = static_cast<TarnBaseArrayType*>(type);
        if (at->isConstrained()) {
            range_ = *at->constraints(1);
            bytes = at->size();
        } else {
            // An unconstrained type has no length of its own, so the current range_ stays in
            // force: length 8 with one-byte elements gives 8 bytes.
            bytes = static_cast<long long>(range_.len) * bytesPerPosition(type);
        }
    } else {
        bytes = type ? type->size() : 0;
    }
    int n = checkedSize(bytes, name_);
    ensure(n);
    size_ = n;
}

void Tarn__s4::resetConstr(int left, int right, int dir) {
    range_.setConstraints(left, right, dir);
    hasRange_ = true;
    long long per = type_ && type_->kind() == TarnTypeKind::Array ? bytesPerPosition(type_)
                                                                  : (type_ ? type_->size() : 0);
    int n = checkedSize(static_cast<long long>(range_.len) * per, name_);
    ensure(n);
    size_ = n;
}

// Copies exactly size_ bytes, so re-typing or re-ranging must come first. Null selects the
// leftmost values, and memmove allows bytes to overlap this object's own storage.
void Tarn__s4::resetValue(const char* bytes) {
    if (bytes)
        std::memmove(value, bytes, static_cast<std::size_t>(size_));
    else
        reset();
}

void Tarn__s4::setDefaultValue(const char* bytes) { resetValue(bytes); }

// With a range and an array type the object first takes the incoming length, then copies;
// otherwise the present size_ decides how much is read from bytes. Null bytes leave the contents
// unset by this call.
void Tarn__s4::assign(const char* bytes, const TarnConstraints* range) {
    if (range && type_ && type_->kind() == TarnTypeKind::Array) {
        range_ = *range;
        hasRange_ = true;
        int n = checkedSize(static_cast<long long>(range_.len) * bytesPerPosition(type_), name_);
        ensure(n);
        size_ = n;
    }
    if (bytes && size_ > 0) std::memmove(value, bytes, static_cast<std::size_t>(size_));
}

// ---- TarnStringVar ---------------------------------------------------------------------
// The characters are kept NUL-terminated one byte past the line.

namespace {
// Just space and tab separate tokens; a carriage return counts as part of one.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

TarnStringVar::TarnStringVar() {}

TarnStringVar::TarnStringVar(const char* name, TarnType* type, TarnConstraints* range,
                             const char* text, bool flag) {
    setDeclName(name);
    type_ = type;
    local_ = flag;
    hasRange_ = true;
    // A given range decides the length, and text must then hold that many bytes, NULs included;
    // without a range the text ends at its first NUL.
    int n = range ? range->len : (text ? static_cast<int>(std::strlen(text)) : 0);
    if (n < 0) n = 0;
    ensure(n + 1);
    size_ = n;
    range_.setConstraints(1, n, Tarn::to);
    if (text)
        std::memcpy(value, text, static_cast<std::size_t>(n));
    else
        std::memset(value, 0, static_cast<std::size_t>(n));
    value[n] = 0;
}

TarnStringVar::~TarnStringVar() = default;

void TarnStringVar::append(const char* text) {
    if (text) append(text, static_cast<int>(std::strlen(text)));
}

// Appending "de" to "abc" asks ensure for 6 bytes, terminator included, and leaves size_ at 5 with
// range 1 to 5.
void TarnStringVar::append(const char* text, int len) {
    if (!text || len <= 0) return;
    int old = size_;
    // The text may lie inside this line's own storage, which ensure may move.
    bool inside = value && text >= value && text < value + cap_;
    // Kept as an offset because ensure deletes the old storage when it grows; the same characters
    // are then found at value + off.
    long long off = inside ? text - value : 0;
    ensure(old + len + 1);
    if (inside) text = value + off;
    std::memmove(value + old, text, static_cast<std::size_t>(len));
    size_ = old + len;
    value[size_] = 0;
    range_.setConstraints(1, size_, Tarn::to);
}

void TarnStringVar::expandIfNeededAndAssign(const char* text) {
    expandIfNeededAndAssign(text, text ? static_cast<int>(std::strlen(text)) : 0);
}

void TarnStringVar::expandIfNeededAndAssign(const char* text, int len) {
    if (!text || len < 0) len = 0;
    bool inside = value && text >= value && text < value + cap_;
    // Growing would delete the source before it is copied, so the text goes through a temporary;
    // the nested call then sees it as outside the line.
    if (inside && len + 1 > cap_) {
        std::string copy(text, static_cast<std::size_t>(len));
        expandIfNeededAndAssign(copy.data(), len);
        return;
    }
    if (!inside) ensure(len + 1);
    if (len > 0) std::memmove(value, text, static_cast<std::size_t>(len));
    size_ = len;
    value[len] = 0;
    range_.setConstraints(1, len, Tarn::to);
}

TarnString TarnStringVar::toString() const { return TarnString(value, size_); }

int TarnStringVar::removeLeadingSpace() {
    int k = 0;
    while (k < size_ && isBlank(value[k])) ++k;
    removeHead(k);
    return k;
}

// Removing 2 from "abcde" moves "cde" to the front and makes the range 1 to 3. A count past the
// end empties the line, and the capacity is kept for reuse.
void TarnStringVar::removeHead(int n) {
    if (n <= 0 || !value) return;
    if (n > size_) n = size_;
    std::memmove(value, value + n, static_cast<std::size_t>(size_ - n));
    size_ -= n;
    value[size_] = 0;
    range_.setConstraints(1, size_, Tarn::to);
}

// With cap 4, the line "hello x" puts "hel" in buffer, returns 3 and leaves " x": the whole token
// is removed even when it is cut. A capacity of the line length plus 1, as tokenBuffer gives,
// avoids cutting.
int TarnStringVar::getToken(char* buffer, int cap) {
    if (!buffer || cap <= 0) return 0;
    removeLeadingSpace();
    int len = 0;
    while (len < size_ && !isBlank(value[len])) ++len;
    int n = len < cap - 1 ? len : cap - 1;
    if (n > 0) std::memcpy(buffer, value, static_cast<std::size_t>(n));
    buffer[n] = 0;
    removeHead(len);
    return n;
}

char TarnStringVar::getRawData(int i) const { return (i >= 0 && i < size_) ? value[i] : 0; }

// Cuts n at the end of the line and adds no terminator; buffer bytes past the copied part keep
// what they had.
void TarnStringVar::copyRawData(char* buffer, int from, int n) const {
    if (!buffer || n <= 0 || from < 0 || from >= size_) return;
    if (n > size_ - from) n = size_ - from;
    std::memcpy(buffer, value + from, static_cast<std::size_t>(n));
}

// ---- TarnAccessVar ---------------------------------------------------------------------

void TarnAccessVar::setValuesDefaultValue() {
    if (ptr_) ptr_->setDefaultValue(nullptr);
}

// Clearing the pointer lets a later WRITE or READLINE see a null line and create a new one.
// Another access value holding the same address is not cleared.
void TarnAccessVar::deallocate(TarnAccessVar& v) {
    delete v.ptr_;
    v.ptr_ = nullptr;
}
