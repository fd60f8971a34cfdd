// ShaderSource: a shader as GLSL text plus the render state it asks for, with no graphics
// API type in sight, so the game can hand its own shaders to any backend at start-up
// (RenderBackend::RegisterShader).
//
// Text: GLSL 330 bodies without the #version line; the backend puts its own first line
// in front (desktop "#version 330 core", or "#version 300 es" with precision lines), so
// write only what both dialects accept.
// Mesh shaders use the engine's vertex stage (kMeshVertexStage, chosen by an empty
// `vertex`) and begin their fragment text with kMeshFragmentInputs (and kLightUniforms
// when lit). Uniforms named "u_..." are the engine's; every other active float, vec4 or
// sampler2D uniform is a material property of the same name ("_Color", "_MainTex"), and a
// sampler's "<name>_ST" vec4 receives its scale (xy) and offset (zw).
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct ShaderSource {
    std::string vertex;       // empty: the engine's mesh vertex stage
    std::string fragment;     // required
    bool blend = false;       // alpha blending whatever the queue
    bool depthWrite = true;   // before the "ZWrite" tag has its say
    bool cull = true;         // back faces culled
    bool background = false;  // a full-viewport triangle; needs no mesh
    bool vertexColor = false; // u_vertexColor reads 1
    std::vector<std::pair<std::string, float>> floatDefaults;
    // Colours an unset property reads (else white), so a material without them still
    // looks plausible.
    std::vector<std::pair<std::string, std::array<float, 4>>> colorDefaults;
    std::vector<std::string> clearTextures; // unset slots read transparent, not white
};

struct NamedShader {
    std::string name; // what Material::shader says
    ShaderSource source;
};

// The engine's mesh vertex stage: world-space outputs, as the lighting is done per pixel
// in world space with the light given relative to the camera.
inline constexpr const char* kMeshVertexStage = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform mat3 u_normalMatrix;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_proj * u_view * world;
}
)";

// What every mesh fragment stage takes from the vertex stage, and gives.
inline constexpr const char* kMeshFragmentInputs = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
)";

// The one light, fixed to the camera; world space, towards the light.
inline constexpr const char* kLightUniforms = R"(
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
)";

} // namespace eng
