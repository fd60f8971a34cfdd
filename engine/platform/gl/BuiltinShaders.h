// The engine's own shaders by name: "Standard", "Unlit/Texture", "Unlit/Color",
// "Unlit/Transparent", "UI/Default", "Sprites/Default" and "Background". The game adds
// its own through RenderBackend::RegisterShader.
#pragma once
#include "engine/gfx/ShaderSource.h"

#include <string>
#include <vector>

namespace eng::gl {

const std::vector<NamedShader>& BuiltinShaders();

// "#version 330 core" (desktop) or "#version 300 es" with precision lines, then body.
std::string WithPrelude(const std::string& body, bool es = false);

} // namespace eng::gl
