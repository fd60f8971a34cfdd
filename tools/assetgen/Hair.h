// Hair models (children of "Haircuts"), in the head's mesh space.
#pragma once

#include "Mesh.h"

namespace gen {

Mesh buildHair(int index); // index into content::kHair

} // namespace gen
