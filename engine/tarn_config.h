// Build-wide switches of the engine and the model.
#pragma once

#ifndef TARN_SHORTCUTS
#define TARN_SHORTCUTS 1
#endif

namespace tarn {

// True in the normal build: fast paths run beside the general code they stand for.
// False in the plain build (-DTARN_SHORTCUTS=OFF): only the general code runs, and
// every observable result (values, reports, waveforms) is the same.
inline constexpr bool kShortcuts = TARN_SHORTCUTS != 0;

}  // namespace tarn
