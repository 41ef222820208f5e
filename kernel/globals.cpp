// The engine's two global objects.
#include "engine/tarn.h"

static TarnKernel theKernel;
static TarnDesign theDesign;
TarnKernel* globalKernel = &theKernel;
TarnDesign* globalDesign = &theDesign;
