// Start-up of the simulation program: packages, root region, elaboration and the
// Tcl-driven run under one handler. The steps take their package table and root
// constructor as parameters so that tests can drive them with their own units.
#pragma once

#include "engine/tarn.h"

namespace tarn::entry {

// One package object: its VHDL name and the step that constructs it.
struct PackageStep {
    const char* name;
    void (*build)(const char* name);
};

// Allocates the package through the declaration allocator, constructs it from its name
// and stores it in its pointer; when the construction throws, the storage is released
// and the pointer stays null.
template <class Package, Package** Pointer>
void buildPackage(const char* name) {
    void* storage = Package::operator new(sizeof(Package));
    try {
        TarnString text(name);
        *Pointer = new (storage) Package(text);
    } catch (...) {
        Package::operator delete(storage);
        throw;
    }
}

// The nine package objects of the design in construction order (those whose unit is
// built), count set to their number.
const PackageStep* designPackages(int& count);

inline int runModel(int argc, char** argv, const PackageStep* packages, int count,
                    Tarn__s6* (*makeRoot)()) {
    TarnDesign::initDesign();
    globalKernel->getOptions(argc, argv);
    try {
        for (int i = 0; i < count; ++i) packages[i].build(packages[i].name);
        Tarn__s6* root = makeRoot();
        TarnConfigDecl* config = root->topModuleInstantiate();
        return globalKernel->runTcl(config, root, "_top", argc, argv);
    } catch (TarnError& e) {
        try {
            globalKernel->error(~e.message, "", "", "");
        } catch (...) {
        }
        return 1;
    } catch (...) {
        globalKernel->fatalError();
        return 1;
    }
}

}  // namespace tarn::entry
