// Cell model BLKMEM_S36_S36 block memory, two 36-bit ports.
#pragma once

#include "engine/tarn.h"

// Instance factory. The model is not simulated yet: yields no region, so the
// instantiating design skips the instance.
Tarn__s6* createCellib_blkmem_s36_s36_blkmem_s36_s36_v(const char* instName);
