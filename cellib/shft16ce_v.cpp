// Cell model SHFT16CE 16-deep shift register.
#include "cellib/shft16ce_v.h"

Tarn__s6* createCellib_shft16ce_shft16ce_v(const char* /*instName*/) { return nullptr; }
