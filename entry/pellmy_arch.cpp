// The root region _top.
#include "entry/pellmy_arch.h"

#if __has_include("work/my_arch.h") && defined(TARN_UNIT_WORK_MY_ARCH)
#include "work/my_arch.h"
#define TARN_HAVE_TOP_ARCH 1
#endif

// Supplies the root region, whose elaboration step builds and attaches the top architecture when
// that unit is compiled in and otherwise returns just a new configuration.
_top::_top() : Tarn__s6(false, "_top", "_top", nullptr, nullptr, 1, 0) {}

_top::~_top() {}

TarnConfigDecl* _top::topModuleInstantiate() {
    TarnConfigDecl* config = new TarnConfigDecl("default");
#ifdef TARN_HAVE_TOP_ARCH
    Tarn__s6* top = createWork_ddr_w_queue_my_arch("ddr_w_queue");
    top->constructPorts();
    top->checkTopLevelPortsConstrainted();
    top->vhdlArchImplement();
    top->architectureInstantiate(config);
    // Attached last, so an exception in the steps above leaves the root without this child.
    addChild(top);
#endif
    return config;
}
