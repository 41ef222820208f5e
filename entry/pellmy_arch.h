// The root region: owns the top architecture instance and starts elaboration.
#pragma once

#include "engine/tarn.h"

class _top : public Tarn__s6 {
public:
    _top();
    ~_top() override;
    // Creates the configuration "default" and elaborates ddr_w_queue(my_arch) in it.
    TarnConfigDecl* topModuleInstantiate() override;
};
