// IEEE std_logic_1164: package object, types, tables and resolution.
#include "ieee/std_logic_1164.h"

Ieee_std_logic_1164* IeeeStd_logic_1164 = nullptr;
