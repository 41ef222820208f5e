// Cell model BLKMEM_S9_S9 block memory, two 9-bit ports.
#pragma once

#include "engine/tarn.h"

// Instance factory. The model is not simulated yet: yields no region, so the
// instantiating design skips the instance.
Tarn__s6* createCellib_blkmem_s9_s9_blkmem_s9_s9_v(const char* instName);
