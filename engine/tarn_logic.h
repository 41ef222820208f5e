// The std_ulogic value codes shared by every unit.
#pragma once

namespace tarn::logic {

// A std_ulogic value is one byte holding its position: 'U' 'X' '0' '1' 'Z' 'W' 'L' 'H' '-'.
// The subtypes X01, X01Z, UX01 and UX01Z keep these codes.
inline constexpr char kU = 0, kX = 1, k0 = 2, k1 = 3, kZ = 4, kW = 5, kL = 6, kH = 7, kDash = 8;

// Table index of a std_ulogic byte: a byte above '-' (8) reads as 'X'.
constexpr unsigned ulogicIndex(char c) {
    const unsigned u = static_cast<unsigned char>(c);
    return u <= static_cast<unsigned>(kDash) ? u : static_cast<unsigned>(kX);
}

}  // namespace tarn::logic
