// Root of the block-memory tests: elaborates one block-memory instance as the top, with
// the generic actuals a test gives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/tarn.h"

namespace test_support {

// One generic actual: a BIT_VECTOR as '0'/'1' text (ascending, or descending), a STRING
// or a BOOLEAN; the scalar timing limits TSETUP*, THOLD*, TPW* take their value bytes.
struct GenericActual {
    // Also selects how value is passed on, since topModuleInstantiate tests the name before it
    // looks at text.
    std::string name;
    std::string value;
    bool text = false;
    // Used only for bit vectors: four digits get the range 3 downto 0 instead of 0 to 3.
    bool down = false;
};
inline GenericActual bits(const std::string& name, const std::string& v) { return {name, v}; }
inline GenericActual bitsDown(const std::string& name, const std::string& v) {
    return {name, v, false, true};
}
inline GenericActual text(const std::string& name, const std::string& v) {
    return {name, v, true};
}
inline GenericActual flag(const std::string& name, bool v) {
    // The false byte is built by count because a "\0" literal would convert to an empty string.
    // The byte is passed as a BOOLEAN only under the names TIMINGCHECKSON, XON and MSGON.
    return {name, v ? "\1" : std::string(1, '\0'), true};
}

// Mem must be the type that create really returns, as the cast in topModuleInstantiate is
// unchecked.
template <class Mem>
class BlkmemRoot : public Tarn__s6 {
public:
    BlkmemRoot(Tarn__s6* (*create)(const char*), const char* instance,
               std::vector<GenericActual> actuals)
        : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0),
          create_(create),
          instance_(instance),
          actuals_(std::move(actuals)) {}
    // The order matters: generics are set before the ports are constructed, then the architecture
    // is implemented and instantiated, and the instance is added as a child last.
    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        mem = static_cast<Mem*>(create_(instance_));
        for (const GenericActual& a : actuals_) {
            int n = static_cast<int>(a.value.size());
            if (a.name == "TIMINGCHECKSON" || a.name == "XON" || a.name == "MSGON") {
                mem->setGeneric(a.name.c_str(), a.value.data(), TarnStandardPkg::Boolean);
            } else if (a.name.rfind("TSETUP", 0) == 0 || a.name.rfind("THOLD", 0) == 0 ||
                       a.name.rfind("TPW", 0) == 0) {
                // The value bytes go in as they stand with a null type, so the caller must supply
                // the full width of the scalar.
                mem->setGeneric(a.name.c_str(), a.value.data(), nullptr);
            } else if (a.text) {
                mem->setGeneric(a.name.c_str(), a.value.data(), MKConstr(1, n, Tarn::to),
                                TarnStandardPkg::String);
            } else {
                std::string b;
                // Turns digits into element bytes 1 and 0; any character other than '1' counts as
                // 0.
                for (char c : a.value) b += c == '1' ? '\1' : '\0';
                // The first character is always the leftmost element: "100" sets index 0 when
                // ascending and index 2 when descending.
                mem->setGeneric(a.name.c_str(), b.data(),
                                a.down ? MKConstr(n - 1, 0, Tarn::downto)
                                       : MKConstr(0, n - 1, Tarn::to),
                                TarnStandardPkg::Bit_vector);
            }
        }
        mem->constructPorts();
        mem->vhdlArchImplement();
        mem->architectureInstantiate(config);
        addChild(mem);
        return config;
    }
    // Null until topModuleInstantiate has run.
    Mem* mem = nullptr;

private:
    Tarn__s6* (*create_)(const char*);
    const char* instance_;
    std::vector<GenericActual> actuals_;
};

}  // namespace test_support
