/*
 * Holds GLSL text for the built-in shaders and pairs each with the draw state it needs. Bodies
 * carry no version line; WithPrelude puts the dialect's header in front when a program is built.
 * BuiltinShaders joins the shared mesh inputs with a fragment body and returns one list, built on
 * the first call and kept for the program's life.
 */
#include "engine/platform/gl/BuiltinShaders.h"

namespace eng::gl {
namespace {

const char* kUnlitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float u_vertexColor;
void main() {
    vec4 c = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color;
    o_color = c * mix(vec4(1.0), v_color, u_vertexColor);
}
)";

// Blinn-Phong: the exponent is 2^(3 + 7 * gloss), so 8 at gloss 0 and 1024 at gloss 1, while the
// highlight's strength is gloss / 2. Back faces flip the normal so both sides are lit. With
// u_blend 0 the output alpha is 1, whatever the texture holds.
const char* kStandardFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Glossiness;
uniform float u_blend;
void main() {
    vec4 albedo = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(u_lightDir);
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 h = normalize(l + v);
    float gloss = clamp(_Glossiness, 0.0, 1.0);
    float diffuse = max(dot(n, l), 0.0);
    float specular = pow(max(dot(n, h), 0.0), exp2(3.0 + 7.0 * gloss)) * gloss * 0.5;
    vec3 c = albedo.rgb * (u_ambient + u_lightColor * diffuse) + u_lightColor * specular;
    o_color = vec4(c, mix(1.0, albedo.a, u_blend));
}
)";

// A triangle that covers the viewport; no vertex buffer needed.
const char* kBackgroundVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* kBackgroundFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 c = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color;
    o_color = vec4(c.rgb, 1.0);
}
)";

} // namespace

// GLSL wants #version before anything but comments and white space, so a body must not bring its
// own.
std::string WithPrelude(const std::string& body, bool es) {
    std::string s = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                         "precision highp sampler2D;\n"
                       : "#version 330 core\n";
    return s + body;
}

const std::vector<NamedShader>& BuiltinShaders() {
    static const std::vector<NamedShader> all = [] {
        const std::string unlit = std::string(kMeshFragmentInputs) + kUnlitFragment;
        std::vector<NamedShader> v;
        ShaderSource standard;
        // Declarations go before the body because GLSL needs a name declared before its use.
        standard.fragment = std::string(kMeshFragmentInputs) + kLightUniforms + kStandardFragment;
        standard.floatDefaults = {{"_Glossiness", 0.3f}};
        v.push_back({"Standard", standard});
        ShaderSource plain;
        plain.fragment = unlit;
        v.push_back({"Unlit/Texture", plain});
        v.push_back({"Unlit/Color", plain});
        ShaderSource transparent = plain;
        transparent.blend = true;
        transparent.depthWrite = false;
        v.push_back({"Unlit/Transparent", transparent});
        // Both names share one setup: no culling, so mirrored quads still show, and tinting by
        // vertex colour.
        for (const char* ui : {"UI/Default", "Sprites/Default"}) {
            ShaderSource s = plain;
            s.blend = true;
            s.depthWrite = false;
            s.cull = false;
            s.vertexColor = true;
            v.push_back({ui, s});
        }
        ShaderSource bg;
        // Vertex ids 0, 1, 2 give p = (0,0), (2,0), (0,2), so clip corners (-1,-1), (3,-1),
        // (-1,3). Depth equals w, which is the far plane.
        bg.vertex = kBackgroundVertex;
        bg.fragment = kBackgroundFragment;
        bg.depthWrite = false;
        bg.cull = false;
        bg.background = true;
        v.push_back({"Background", bg});
        return v;
    }();
    return all;
}

} // namespace eng::gl
