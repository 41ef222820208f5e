// Cell model DPDM16X1 16x1 dual-port distributed memory.
#include "cellib/dpdm16x1_v.h"

Tarn__s6* createCellib_dpdm16x1_dpdm16x1_v(const char* /*instName*/) { return nullptr; }
