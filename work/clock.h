// The clock test of the design units' clocked processes.
#pragma once

#include "engine/tarn.h"

namespace wq {

// clk'EVENT and clk = '1', as the clocked processes test their clock; unlike rising_edge
// it reads no 'LAST_VALUE and takes no 'H'.
inline bool eventAndOne(const Tarn__s1& clk) {
    return clk.__f2() && clk.value[0] == tarn::logic::k1;
}

}  // namespace wq
