// Values of tests: std_ulogic element codes 0..8 against their characters "UX01ZWLH-",
// 8-byte values and STRING arguments.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "kernel/tarn_sim.h"

namespace test_support {

inline constexpr const char* kLits = "UX01ZWLH-";

// Code of a std_ulogic character ('X' for any other character).
inline char code(char c) {
    for (int i = 0; i < 9; ++i)
        if (kLits[i] == c) return static_cast<char>(i);
    return 1;
}

// Character of a code ('?' outside 0..8).
inline char lit(int v) {
    unsigned c = static_cast<unsigned char>(v);
    return c <= 8 ? kLits[c] : '?';
}

// Codes of a text ("01XZ"), one byte each.
inline std::string codes(const std::string& text) {
    std::string out;
    for (char c : text) out += code(c);
    return out;
}

// Text of n element codes.
inline std::string str(const char* bytes, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += lit(bytes[i]);
    return out;
}
inline std::string str(const Tarn__s1& s) { return str(s.value, s.length()); }

// One force step: the value as text, at time `at` after the force.
inline tarn::ForceStep step(const std::string& v, long long at = 0) {
    tarn::ForceStep st;
    for (char c : v) st.bytes.push_back(code(c));
    st.at = at;
    return st;
}

// 8-byte values (TIME, record fields) read and written in place.
inline long long rd64(const char* p) {
    long long v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void wr64(char* p, long long v) { std::memcpy(p, &v, 8); }

// A STRING argument: its characters and its range (1 to its length).
struct Str {
    std::string text;
    TarnConstraints range;
    explicit Str(const std::string& s)
        : text(s), range(1, static_cast<int>(s.size()), Tarn::to) {}
    const char* p() const { return text.data(); }
    const TarnConstraints* r() const { return &range; }
};

}  // namespace test_support
