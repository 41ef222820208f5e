// The root region of a test program: elaborates one unit as the top instance.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/tarn.h"

namespace test_support {

// A generic of the top instance: name, value bytes (copied) and type.
struct Generic {
    Generic(const char* name, const char* bytes, TarnType* type)
        : name(name), bytes(bytes, static_cast<std::size_t>(type->size())), type(type) {}
    const char* name;
    std::string bytes;
    TarnType* type;
};

template <class Unit>
class UnitRoot : public Tarn__s6 {
public:
    // A hand-written bench with no ports to check: built with new Unit().
    UnitRoot()
        : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0),
          make_([]() -> Unit* { return new Unit(); }) {}
    // A design unit from its factory, as the program builds it: top instance `instance`,
    // its generics set before the ports are built.
    UnitRoot(Tarn__s6* (*create)(const char*), const char* instance,
             std::vector<Generic> generics = {})
        : Tarn__s6(false, "_top", "_top", nullptr, nullptr, TARN_REGION_ARCH, 0),
          create_(create),
          instance_(instance),
          generics_(std::move(generics)) {}

    TarnConfigDecl* topModuleInstantiate() override {
        auto* config = new TarnConfigDecl("default");
        if (create_) {
            top = static_cast<Unit*>(create_(instance_));
            for (const Generic& g : generics_) top->setGeneric(g.name, g.bytes.data(), g.type);
            top->constructPorts();
            top->checkTopLevelPortsConstrainted();
        } else {
            top = make_();
            top->constructPorts();
        }
        top->vhdlArchImplement();
        top->architectureInstantiate(config);
        addChild(top);
        return config;
    }

    Unit* top = nullptr;

private:
    Unit* (*make_)() = nullptr;
    Tarn__s6* (*create_)(const char*) = nullptr;
    const char* instance_ = nullptr;
    std::vector<Generic> generics_;
};

}  // namespace test_support
