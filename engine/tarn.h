// The engine interface that the model is written against.
#pragma once

#include "tarn_base.h"
#include "tarn_config.h"
#include "tarn_helpers.h"
#include "tarn_logic.h"
#include "tarn_region.h"
#include "tarn_signal.h"
#include "tarn_types.h"
#include "tarn_values.h"
