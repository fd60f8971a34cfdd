// Where each kind of make-up may go, by texture coordinate: each part's rule is its
// column of parts::kParts. The face mesh's vertex colours narrow it further
// (Farbanje::PronadjiTackuSudara).
#pragma once
#include "src/core/Parts.h"

namespace paint {

inline bool UvAllowed(GlobalVariables::Mode mode, bool red, float u, float v) {
    return parts::UvAllowed(mode, red, u, v);
}

} // namespace paint
