// Writes a SceneGraph as one glTF 2.0 binary file (.glb).
#pragma once

#include "Mesh.h"

#include <string>

namespace gen {

bool writeGlb(const std::string& path, const SceneGraph& sg);

} // namespace gen
