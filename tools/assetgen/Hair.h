// Hair models (children of "Haircuts"), in the head's mesh space.
#pragma once

#include "Mesh.h"

namespace gen {

Mesh buildHair(int index); // index into content::kHair

// Hair ends: the vertex colour's alpha runs from 1 above the ends to 0 at the longest
// strands; a strand at u (around the head) shows while that alpha is at least
// strandEnd(u). The hair shader does the same test, so the numbers are shared.
constexpr float kStrandLocks = 40.0f, kSubLocks = 3.0f;
float strandEnd(float u);

} // namespace gen
