// Declaration names, the engine string, number texts and text utilities.
// Every conversion here is locale-independent (C locale behaviour on every platform).
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/tarn.h"

namespace {
char* copyText(const char* s) {
    if (!s) return nullptr;
    std::size_t n = std::strlen(s);
    char* p = new char[n + 1];
    std::memcpy(p, s, n + 1);
    return p;
}

inline int lower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }
}  // namespace

// ---- TarnDeclaration ------------------------------------------------------------------

TarnDeclaration::TarnDeclaration() : name_(nullptr), owner_(nullptr) {}

TarnDeclaration::TarnDeclaration(const char* name) : name_(copyText(name)), owner_(nullptr) {}

TarnDeclaration::~TarnDeclaration() { delete[] name_; }

void TarnDeclaration::setDeclName(const char* name) {
    if (name == name_) return;
    char* p = copyText(name);
    delete[] name_;
    name_ = p;
}

// ---- TarnString -------------------------------------------------------------------------

TarnString::TarnString() = default;

TarnString::TarnString(const char* s) : s_(s ? s : "") {}

TarnString::TarnString(const char* s, int len) {
    if (s && len > 0) s_.assign(s, static_cast<std::size_t>(len));
}

TarnString::TarnString(const TarnString& a, const TarnString& b) : s_(a.s_) { s_ += b.s_; }

void TarnString::removeLeading(int n) {
    if (n <= 0) return;
    if (static_cast<std::size_t>(n) >= s_.size())
        s_.clear();
    else
        s_.erase(0, static_cast<std::size_t>(n));
}

// Shortest text that reads back to the same double, in plain positional notation:
// 2.0 -> "2", 10.5 -> "10.5", 0.001 -> "0.001", 1e20 -> "100000000000000000000".
// NaN and infinities give "nan", "inf" and "-inf".
TarnString TarnString::dtoa(double v) {
    char buf[400];  // DBL_MAX has 309 integer digits, the smallest subnormal 324 decimals
    if (std::isnan(v)) return TarnString("nan");
    if (std::isinf(v)) return TarnString(v < 0 ? "-inf" : "inf");
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) return TarnString("0");
    return TarnString(buf, static_cast<int>(r.ptr - buf));
}

// ---- TarnUtils -------------------------------------------------------------------------

int TarnUtils::strcasecmp(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    for (;; ++a, ++b) {
        int ca = lower(static_cast<unsigned char>(*a));
        int cb = lower(static_cast<unsigned char>(*b));
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
}

int TarnUtils::strncasecmp(const char* a, const char* b, std::size_t n) {
    if (!a) a = "";
    if (!b) b = "";
    for (std::size_t i = 0; i < n; ++i) {
        int ca = lower(static_cast<unsigned char>(a[i]));
        int cb = lower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
    return 0;
}

// Optional sign, then decimal digits, nothing else. Malformed text gives false with value
// 0; a well-formed number outside INTEGER gives false with value INTEGER'HIGH or 'LOW.
bool TarnUtils::getInt(const char* text, int& value) {
    value = 0;
    if (!text) return false;
    const char* p = text;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long long acc = 0;
    bool overflow = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (!overflow) {
            acc = acc * 10 + (*p - '0');
            if (acc > static_cast<long long>(INT_MAX) + 1) overflow = true;
        }
    }
    if (*p != 0) return false;
    if (neg) acc = -acc;
    if (overflow || acc > INT_MAX || acc < INT_MIN) {
        value = neg ? INT_MIN : INT_MAX;
        return false;
    }
    value = static_cast<int>(acc);
    return true;
}

// A whole decimal real ("1", "-2.5", "1.5e3"); false on malformed text or overflow.
bool TarnUtils::getReal(const char* text, double& value) {
    if (!text) return false;
    const char* p = text;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    if (*p == '+' || *p == '-' || *p == 0) return false;
    const char* end = p + std::strlen(p);
    double v = 0;
    auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != end) return false;
    if (std::isinf(v) || std::isnan(v)) return false;  // "inf"/"nan" are no VHDL reals
    value = neg ? -v : v;
    return true;
}
