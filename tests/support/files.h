// Whole files of tests, read and written as bytes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

// The file's bytes ("" when it cannot be read).
inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

}  // namespace test_support
