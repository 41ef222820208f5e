// Cell model SHFT16CE 16-deep shift register.
#pragma once

#include "engine/tarn.h"

// Instance factory. The model is not simulated yet: yields no region, so the
// instantiating design skips the instance.
Tarn__s6* createCellib_shft16ce_shft16ce_v(const char* instName);
