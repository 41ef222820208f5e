// Cell model BLKMEM_S36_S36 block memory, two 36-bit ports.
#include "cellib/blkmem_s36_s36_v.h"

Tarn__s6* createCellib_blkmem_s36_s36_blkmem_s36_s36_v(const char* /*instName*/) { return nullptr; }
