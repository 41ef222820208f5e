// Cell model BLKMEM_S9_S9 block memory, two 9-bit ports.
#include "cellib/blkmem_s9_s9_v.h"

Tarn__s6* createCellib_blkmem_s9_s9_blkmem_s9_s9_v(const char* /*instName*/) { return nullptr; }
