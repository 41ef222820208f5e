// Shared set-up of the std_logic_arith and std_logic_unsigned tests: the three package
// objects, vectors written as text ("01XLH", leftmost first), captured reports.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_arith.h"
#include "ieee/std_logic_unsigned.h"
#include "kernel/tarn_sim.h"
#include "tests/support/packages.h"
#include "tests/support/reports.h"
#include "tests/support/values.h"

namespace arith_test {

using test_support::capture;
using test_support::code;
using test_support::reports;
using test_support::str;

inline const std::string kXWarning =
    "There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, the result will be 'X'(es).";
inline const std::string kConvIntWarning =
    "CONV_INTEGER: There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, and it has been "
    "converted to 0.";
inline const std::string kTooLarge = "ARG is too large in CONV_INTEGER";

// A vector value: element codes and a range (default (n-1 downto 0)).
struct Vec {
    std::string bytes;
    TarnConstraints r;
    explicit Vec(const std::string& t) : Vec(t, static_cast<int>(t.size()) - 1, 0, -1) {}
    Vec(const std::string& t, int left, int right, int dir) : r(left, right, dir) {
        for (char c : t) bytes += code(c);
    }
    const char* b() const { return bytes.data(); }
};

// n elements of value v, two's complement, leftmost first.
inline std::string bitsOf(long long v, int n) {
    std::string s(n > 0 ? n : 0, '0');
    for (int k = 0; k < n; ++k)
        if ((static_cast<unsigned long long>(v) >> (k < 63 ? k : 63)) & 1) s[n - 1 - k] = '1';
    return s;
}

inline int count(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

inline void setUpPackages() {
    static bool done = [] {
        TarnDesign::initDesign();
        tarn::Sim::setReportSink(capture, nullptr);
        test_support::buildArithmetic();
        return true;
    }();
    (void)done;
}

// Every test starts with an armed warning gate and no captured reports.
class ArithTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpPackages();
        warning1 = 1;
        reports().clear();
    }
    Ieee_std_logic_arith& p() { return *IeeeStd_logic_arith; }
    Ieee_std_logic_unsigned& u() { return *IeeeStd_logic_unsigned; }
    static std::string range(const TarnConstraints& r) {
        return std::to_string(r.left) + (r.dir < 0 ? " downto " : " to ") +
               std::to_string(r.right);
    }
};

}  // namespace arith_test
