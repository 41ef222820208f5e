// Shared fixture of the textio tests: one package object, captured reports, lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/tarn_sim.h"
#include "std/textio.h"
#include "tests/support/packages.h"

// Runs textio tests against one package object, built once and shared, while each test collects
// reports in its own fixture object. SetUp points the report sink at that object and TearDown
// detaches it, so no report reaches a destroyed fixture. Tests create lines with newVar or lineOf
// and inspect them through obj and text.
class TextioTest : public ::testing::Test {
protected:
    static Std_textio* pkg;
    // Reports since SetUp as "<Severity>: <message>".
    std::vector<std::string> reports;

    static void SetUpTestSuite() {
        test_support::buildTextio();
        pkg = StdTextio;
    }
    void SetUp() override { tarn::Sim::setReportSink(&sink, this); }
    void TearDown() override { tarn::Sim::setReportSink(nullptr, nullptr); }

    static void sink(void* ctx, const char* text, int len) {
        std::string s(text, static_cast<std::size_t>(len));
        // Searches from the end, so only the trailing time part is cut: "** Error: x\n   Time:
        // ..." is stored as "Error: x".
        std::size_t end = s.rfind("\n   Time: ");
        if (end != std::string::npos) s.resize(end);
        if (s.rfind("** ", 0) == 0) s.erase(0, 3);
        static_cast<TextioTest*>(ctx)->reports.push_back(s);
    }

    TarnAccessVar newVar() { return TarnAccessVar("l", &pkg->LINE); }
    // A line holding text (any bytes).
    TarnAccessVar lineOf(const std::string& text) {
        TarnAccessVar L = newVar();
        // Empty text gives 1 to 0, a null range, so the line is written with no characters.
        TarnConstraints r(1, static_cast<int>(text.size()), 1);
        pkg->Write7(nullptr, L, text.data(), &r, 0, 0);
        return L;
    }
    static TarnStringVar* obj(TarnAccessVar& L) { return static_cast<TarnStringVar*>(L.all()); }
    static std::string text(TarnAccessVar& L) {
        // Must come first, since the lines below dereference the string object.
        if (L.isPointerNull()) return "<null>";
        TarnStringVar* s = obj(L);
        return std::string(s->value ? s->value : "", static_cast<std::size_t>(s->length()));
    }
};

inline Std_textio* TextioTest::pkg = nullptr;
