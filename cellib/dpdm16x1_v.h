// Cell model DPDM16X1 16x1 dual-port distributed memory.
#pragma once

#include "engine/tarn.h"

// Instance factory. The model is not simulated yet: yields no region, so the
// instantiating design skips the instance.
Tarn__s6* createCellib_dpdm16x1_dpdm16x1_v(const char* instName);
