// Program entry: initialises the engine, builds the package objects in their fixed
// order, the root region and the design, and hands the run to the Tcl shell.
#include "entry/model_entry.h"
#include "entry/pellmy_arch.h"

namespace {

Tarn__s6* makeRoot() { return new _top(); }

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    const tarn::entry::PackageStep* packages = tarn::entry::designPackages(count);
    return tarn::entry::runModel(argc, argv, packages, count, makeRoot);
}
