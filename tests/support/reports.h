// Report capture of tests: the whole text, or each report as severity and message.
#pragma once

#include <string>

namespace test_support {

// Every report's text, appended in order (one program-wide buffer).
inline std::string& reports() {
    static std::string r;
    return r;
}
inline void capture(void*, const char* t, int n) {
    reports().append(t, static_cast<std::size_t>(n));
}
inline std::string takeReports() {
    std::string r = reports();
    reports().clear();
    return r;
}

// A report split into its severity (-1 when the text is no report) and its message.
struct ReportLine {
    int severity;
    std::string text;
};
inline ReportLine parseReport(const char* text, int len) {
    static const char* const kNames[] = {"Note", "Warning", "Error", "Failure"};
    std::string s(text, static_cast<std::size_t>(len));
    for (int sev = 0; sev < 4; ++sev) {
        std::string head = std::string("** ") + kNames[sev] + ": ";
        if (s.rfind(head, 0) == 0) {
            std::size_t end = s.find("\n   Time: ");
            return {sev, s.substr(head.size(), end - head.size())};
        }
    }
    return {-1, s};
}

}  // namespace test_support
