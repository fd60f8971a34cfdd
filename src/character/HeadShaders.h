// HeadShaders: the sources of the girl's shaders by name ("ShaderPhisics", "ShaderLit",
// "Skin", "Hair", "Eye", "Eyelashes"), for RenderBackend::RegisterShaders before the
// first frame. Any backend that draws the head needs them.
#pragma once
#include "engine/gfx/ShaderSource.h"

#include <vector>

namespace glam {

std::vector<eng::NamedShader> HeadShaderSources();

} // namespace glam
