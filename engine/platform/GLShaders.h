// GLShaders: the built-in shaders by name, as GLSL 330 sources written so that they also
// compile as GLSL ES 3.00 with a different first line (the web and phone builds). Only
// the GL backend includes this.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace eng::gl {

struct ShaderSource {
    const char* name = "";
    const char* vertex = "";
    const char* fragment = "";
    bool blend = false;      // alpha blending whatever the queue
    bool depthWrite = true;  // before the "ZWrite" tag has its say
    bool cull = true;        // back faces culled
    bool background = false; // a full-viewport quad; needs no mesh
    bool vertexColor = false;
    std::vector<std::pair<const char*, float>> floatDefaults;
    // Colours an unset property reads (else white), so a material without them still
    // looks plausible.
    std::vector<std::pair<const char*, std::array<float, 4>>> colorDefaults;
    std::vector<const char*> clearTextures; // unset slots read transparent, not white
};

const std::vector<ShaderSource>& BuiltinShaders();
inline constexpr const char* kFallbackShader = "Standard";

// "#version 330 core" (desktop) or "#version 300 es" with precision lines, then body.
std::string WithPrelude(const char* body, bool es = false);

} // namespace eng::gl
