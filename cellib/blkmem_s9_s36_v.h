// Cell model BLKMEM_S9_S36 block memory, a 9-bit and a 36-bit port.
#pragma once

#include "engine/tarn.h"

// Instance factory. The model is not simulated yet: yields no region, so the
// instantiating design skips the instance.
Tarn__s6* createCellib_blkmem_s9_s36_blkmem_s9_s36_v(const char* instName);
