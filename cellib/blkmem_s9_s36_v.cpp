// Cell model BLKMEM_S9_S36 block memory, a 9-bit and a 36-bit port.
#include "cellib/blkmem_s9_s36_v.h"

Tarn__s6* createCellib_blkmem_s9_s36_blkmem_s9_s36_v(const char* /*instName*/) { return nullptr; }
