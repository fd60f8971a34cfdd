// Where each kind of make-up may go, by texture coordinate (the face's texture space is
// a front view; thresholds are 32-bit floats). The face mesh's vertex colours narrow it
// further (Farbanje::PronadjiTackuSudara).
//   red pair   Obrazi   refused where u < 0.668 and v > 0.43   (cheeks)
//   red pair   other    refused where u > 0.668 or  v < 0.45   (eyeliner)
//   green pair Usta     refused where v > 0.4                  (lips)
//   green pair other    refused where v < 0.4                  (eyeshadow)
#pragma once
#include "src/core/GlobalVariables.h"

namespace paint {

inline bool UvAllowed(GlobalVariables::Mode mode, bool red, float u, float v) {
    using Mode = GlobalVariables::Mode;
    if (red) return mode == Mode::Obrazi ? !(u < 0.668f && v > 0.43f) : !(u > 0.668f || v < 0.45f);
    return mode == Mode::Usta ? !(v > 0.4f) : !(v < 0.4f);
}

} // namespace paint
