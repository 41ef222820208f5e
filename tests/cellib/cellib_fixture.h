// Shared pieces of the cell-library tests: the package objects, report capture and
// std_logic values written as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "ieee/vital_primitives.h"
#include "ieee/vital_timing.h"
#include "kernel/tarn_sim.h"
#include "std/textio.h"

namespace ct {

constexpr long long ps = 1000;
constexpr long long ns = 1000000;

// Builds the packages the cell library needs, once per program, in start-up order.
inline void packages() {
    if (!IeeeStd_logic_1164) IeeeStd_logic_1164 = new Ieee_std_logic_1164("std_logic_1164");
    if (!StdTextio) StdTextio = new Std_textio("TEXTIO");
    if (!IeeeVital_timing) IeeeVital_timing = new Ieee_vital_timing("VITAL_Timing");
    if (!IeeeVital_primitives) IeeeVital_primitives = new Ieee_vital_primitives("VITAL_Primitives");
    if (!CellibVpkg) CellibVpkg = new Cellib_vpkg("VPKG");
}

inline const char* kCodes = "UX01ZWLH-";

// "01XU" as std_ulogic codes, leftmost first.
inline std::string slv(const std::string& text) {
    std::string out;
    for (char c : text) {
        int k = 1;
        for (int i = 0; i < 9; ++i)
            if (kCodes[i] == c) k = i;
        out += static_cast<char>(k);
    }
    return out;
}

// The same as force bytes.
inline std::vector<char> bytes(const std::string& text) {
    std::string b = slv(text);
    return std::vector<char>(b.begin(), b.end());
}

// std_ulogic codes as text.
inline std::string text(const char* bytes, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += kCodes[static_cast<unsigned char>(bytes[i]) % 9];
    return out;
}
inline std::string text(const Tarn__s1& s) { return text(s.value, s.length()); }

// Collects every report: the message alone (between "** <Severity>: " and the time line)
// and its severity word.
struct Reports {
    struct Item {
        std::string severity;
        std::string message;
    };
    std::vector<Item> items;
    static void sink(void* ctx, const char* t, int len) {
        std::string s(t, static_cast<std::size_t>(len));
        if (s.rfind("** ", 0) != 0) return;
        std::size_t colon = s.find(": ");
        std::size_t end = s.rfind("\n   Time: ");
        if (colon == std::string::npos || end == std::string::npos) return;
        static_cast<Reports*>(ctx)->items.push_back(
            {s.substr(3, colon - 3), s.substr(colon + 2, end - colon - 2)});
    }
    void start() {
        items.clear();
        tarn::Sim::setReportSink(&Reports::sink, this);
    }
    void stop() { tarn::Sim::setReportSink(nullptr, nullptr); }
};

}  // namespace ct
