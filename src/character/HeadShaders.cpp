// HeadShaders: the girl's shaders (face, body, eyes, lashes, hair), registered with the
// renderer at start-up; FaceShader.cpp and the scene builder set their properties. They
// use the engine's mesh vertex stage and light (engine/gfx/ShaderSource.h).
#include "src/character/HeadShaders.h"

namespace glam {
namespace {

// Shared by the skin shaders: the canvas sampler and the skin light.
const char* kSkinCommon = R"(

// Bilinear through premultiplied alpha: where paint meets empty canvas (transparent
// black) the edge fades in the paint's own colour instead of darkening.
vec4 Canvas(sampler2D s, vec2 uv) {
    ivec2 size = textureSize(s, 0);
    vec2 p = uv * vec2(size) - 0.5;
    vec2 f = fract(p);
    ivec2 i = ivec2(floor(p));
    ivec2 hi = size - 1;
    vec4 a = texelFetch(s, clamp(i, ivec2(0), hi), 0);
    vec4 b = texelFetch(s, clamp(i + ivec2(1, 0), ivec2(0), hi), 0);
    vec4 c = texelFetch(s, clamp(i + ivec2(0, 1), ivec2(0), hi), 0);
    vec4 d = texelFetch(s, clamp(i + ivec2(1, 1), ivec2(0), hi), 0);
    a.rgb *= a.a;
    b.rgb *= b.a;
    c.rgb *= c.a;
    d.rgb *= d.a;
    vec4 m = mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
    return m.a > 0.0 ? vec4(m.rgb / m.a, m.a) : vec4(0.0);
}

// Wrapped diffuse keeps the shadow side soft, as skin scatters light; a warm band along
// the terminator and a faint rim finish the skin. The face and the body share it, so the
// neck shows no seam.
vec3 SkinLight(vec3 albedo, vec3 n, vec3 v, float shine) {
    vec3 l = normalize(u_lightDir);
    vec3 h = normalize(l + v);
    float ndl = dot(n, l);
    float diffuse = clamp((ndl + 0.5) / 1.5, 0.0, 1.0);
    float band = clamp(1.0 - abs(ndl - 0.1) * 2.5, 0.0, 1.0);
    vec3 scatter = vec3(0.16, 0.05, 0.03) * band;
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * 0.12;
    float specular = pow(max(dot(n, h), 0.0), 36.0) * shine;
    return albedo * (u_ambient + u_lightColor * diffuse + scatter) + (rim + specular) * u_lightColor;
}
)";

// The face: skin texture with the scalp (alpha < 1) in the hair colour and the brows
// from their atlas band, then the two make-up canvases by their coverage (green pair:
// lips and eyeshadow; red pair over it: cheeks and liner), soft skin lighting, and
// glitter where either glitter canvas is set. The paintable areas are coarse, so each
// canvas shows only through the soft shapes of its parts ("_MakeupMasks": r lips,
// g eyeshadow, b blush, a eyeliner; unset it reads white and shows the canvases whole).
// Both head shaders share this; FACE_PLAIN picks the simpler look of "ShaderLit".
const char* kFaceFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _Brows;
uniform vec4 _Brows_ST;
uniform sampler2D _MakeupGreen;
uniform sampler2D _Makeup;
uniform sampler2D _MaskaSljokiceGreen;
uniform sampler2D _MaskaSljokice;
uniform sampler2D _MakeupMasks;
uniform vec4 _Color;
uniform vec4 _BrowColor;
uniform vec4 _HairColor;
uniform float _SparkleStrength;
uniform float _SparkleSize;
uniform float u_time;

vec3 Hash32(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
    q += dot(q, q.yxz + 33.33);
    return fract((q.xxy + q.yzz) * q.zyx);
}

// Where each pair may show: the green canvas holds lips and eyeshadow, the red one
// blush and liner; the parts of a pair never overlap on the face.
vec2 PairMasks(vec2 uv) {
    vec4 m = texture(_MakeupMasks, uv);
    return vec2(max(m.r, m.g), max(m.b, m.a));
}

float GlitterMask(vec2 uv, vec2 shown) {
    return max(Canvas(_MaskaSljokiceGreen, uv).a * shown.x, Canvas(_MaskaSljokice, uv).a * shown.y);
}

void main() {
    vec4 base = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw);
    // Where the texture is see-through the scalp shows under the hair: hair coloured.
    vec3 skin = mix(_HairColor.rgb, base.rgb * _Color.rgb, base.a);
    // The brow band of the atlas (scale 1, 1/8; offset y picks the band).
    vec4 brow = Canvas(_Brows, v_uv * _Brows_ST.xy + _Brows_ST.zw);
    skin = mix(skin, brow.rgb * _BrowColor.rgb, brow.a * _BrowColor.a);
    vec2 shown = PairMasks(v_uv);
    vec4 green = Canvas(_MakeupGreen, v_uv);
    vec4 red = Canvas(_Makeup, v_uv);
    green.a *= shown.x;
    red.a *= shown.y;
    vec3 albedo = mix(mix(skin, green.rgb, green.a), red.rgb, red.a);
    float paint = max(green.a, red.a);

    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(u_lightDir);
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 h = normalize(l + v);
    float ndl = dot(n, l);
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float mask = GlitterMask(v_uv, shown);
    // Flakes: a fine grid in texture space, one flake per cell at a random spot.
    vec2 cell = v_uv * (512.0 / max(_SparkleSize, 0.25));
    vec3 rnd = Hash32(floor(cell));
    float flake = smoothstep(0.42, 0.12, length(fract(cell) - (0.25 + 0.5 * rnd.xy)));
    // Seen from afar a pixel spans several cells: use their mean cover, not one sample.
    float far = clamp(length(fwidth(cell)) - 0.7, 0.0, 1.0);
    flake = mix(flake, 0.12, far);
#ifdef FACE_PLAIN
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 c = albedo * (u_ambient + u_lightColor * diffuse);
    float twinkle = 0.5 + 0.5 * sin(u_time * 3.0 + rnd.z * 40.0);
    c += vec3(mask * flake * step(0.55, rnd.z) * twinkle * (0.4 + 0.6 * facing)) * _SparkleStrength;
#else
    vec3 c = SkinLight(albedo, n, v, 0.03 + 0.2 * paint);
    // Each flake is a tiny mirror with its own slowly turning tilt: it flashes when it
    // reflects the light into the eye, so the glitter moves with the view and with time.
    float angle = rnd.z * 6.2831 + u_time * (0.5 + rnd.x);
    vec3 tilt = vec3(cos(angle), sin(angle), cos(angle * 0.7)) * (0.25 + 0.45 * rnd.y);
    float glint = pow(max(dot(normalize(n + tilt), h), 0.0), 40.0);
    float twinkle = 0.5 + 0.5 * sin(u_time * 4.0 + rnd.z * 40.0);
    vec3 tint = mix(vec3(1.0), albedo * 1.4 + 0.25, 0.4);
    float lit = step(0.35, rnd.z); // not every cell holds a flake
    c += tint * (mask * flake * lit * (2.4 * glint + 0.22 * twinkle * twinkle)) * _SparkleStrength;
#endif
    o_color = vec4(c, 1.0);
}
)";

// The body: one skin colour in the face's light, with a rim of the fresnel colour that
// grows only towards the silhouette (at the neck seam the surface faces the camera).
const char* kBodyFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _SkinColor;
uniform vec4 _FresnelColor;
void main() {
    vec3 albedo = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw).rgb * _SkinColor.rgb;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 c = SkinLight(albedo, n, v, 0.03);
    float fresnel = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 4.0);
    c = mix(c, _FresnelColor.rgb * (u_ambient + u_lightColor), fresnel * 0.6);
    o_color = vec4(c, 1.0);
}
)";

// The eyeball: the texture's alpha is the iris, tinted by the eye colour; the white, the
// pupil and the catch lights keep their own colour. A wet, sharp highlight.
const char* kEyeFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _EyeColor;
uniform float _Glossiness;
void main() {
    vec4 t = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw);
    vec3 albedo = t.rgb * _Color.rgb;
    albedo = mix(albedo, albedo * _EyeColor.rgb, t.a);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(u_lightDir);
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 h = normalize(l + v);
    float gloss = clamp(_Glossiness, 0.0, 1.0);
    float diffuse = clamp((dot(n, l) + 0.4) / 1.4, 0.0, 1.0);
    float specular = pow(max(dot(n, h), 0.0), exp2(4.0 + 6.0 * gloss)) * gloss;
    // The lids shade the ball where it turns away, so the white does not glare.
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float occlusion = mix(0.72, 1.0, smoothstep(0.3, 0.85, facing));
    vec3 c = albedo * (u_ambient + u_lightColor * diffuse) * occlusion + u_lightColor * specular;
    o_color = vec4(c, 1.0);
}
)";

// Lashes: coverage from the picture's alpha; its rgb runs from 0 at the root to 1 at the
// tip and mixes the base colour ("_Color2") into the edge colour ("_Color1").
const char* kEyelashFragment = R"(
uniform sampler2D _Eyelashes;
uniform vec4 _Eyelashes_ST;
uniform vec4 _Color1;
uniform vec4 _Color2;
void main() {
    vec4 t = texture(_Eyelashes, v_uv * _Eyelashes_ST.xy + _Eyelashes_ST.zw);
    vec3 albedo = mix(_Color2.rgb, _Color1.rgb, t.r);
    // Thin cards: lit alike from either side, as light passes through a lash.
    float ndl = abs(dot(normalize(v_normal), normalize(u_lightDir)));
    float diffuse = clamp((ndl + 0.6) / 1.6, 0.0, 1.0);
    vec3 c = albedo * (u_ambient + u_lightColor * diffuse);
    o_color = vec4(c, t.a);
}
)";

// Hair: the strands picture times "_Color", lit with two highlight bands that run across
// the strands (they lie along v): a bright white one and a softer one in the hair colour,
// shifted by the strands so the bands break up like real hair.
const char* kHairFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Glossiness;

// The hair ends: vertex alpha falls from 1 above the ends to 0 at the longest strands,
// and each lock (around the head, u) ends in a point of its own length (the generator's numbers).
float Hash(float i) {
    return fract(sin(i * 12.9898) * 43758.5453);
}
float StrandEnd(float u) {
    float w = u * 40.0 + 0.35 * sin(u * 6.2831853 * 7.0) + 0.2 * sin(u * 6.2831853 * 17.0);
    float li = floor(w), lf = w - li;
    float lock = mix(0.03 + 0.55 * Hash(li), 0.9, pow(abs(2.0 * lf - 1.0), 1.8));
    float s = w * 3.0, si = floor(s);
    return lock + abs(2.0 * (s - si) - 1.0) * (0.04 + 0.08 * Hash(si + 101.0));
}

float Band(vec3 t, vec3 h, float power) {
    float th = dot(t, h);
    return pow(sqrt(max(1.0 - th * th, 0.0)), power) * smoothstep(-1.0, 0.0, th);
}

void main() {
    if (v_color.a < StrandEnd(v_uv.x)) discard;
    vec2 uv = v_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    vec4 strands = texture(_MainTex, uv);
    vec3 albedo = strands.rgb * _Color.rgb;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    // The strand direction: where v grows on the surface, from the screen derivatives.
    vec3 dp1 = dFdx(v_worldPos), dp2 = dFdy(v_worldPos);
    vec2 duv1 = dFdx(v_uv), duv2 = dFdy(v_uv);
    vec3 t = dp1 * duv2.x - dp2 * duv1.x;
    t -= n * dot(n, t);
    t = dot(t, t) > 1e-20 ? normalize(t) : normalize(cross(n, vec3(1.0, 0.0, 0.0)) + 1e-4);
    vec3 l = normalize(u_lightDir);
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 h = normalize(l + v);
    float gloss = clamp(_Glossiness, 0.0, 1.0);
    float shift = (strands.r - 0.85) * 0.6;
    float primary = Band(normalize(t + n * (0.08 + shift)), h, 60.0 + 140.0 * gloss);
    float secondary = Band(normalize(t + n * (-0.12 + shift)), h, 24.0);
    float ndl = dot(n, l);
    float diffuse = clamp((ndl + 0.4) / 1.4, 0.0, 1.0);
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float occlusion = 0.75 + 0.25 * facing; // strands deep in the silhouette get less light
    vec3 c = albedo * (u_ambient + u_lightColor * diffuse) * occlusion;
    c += u_lightColor * primary * (0.1 + 0.25 * gloss) * diffuse;
    c += albedo * u_lightColor * secondary * (0.1 + 0.25 * gloss) * diffuse;
    o_color = vec4(c, 1.0);
}
)";

std::string Lit(const char* body) {
    return std::string(eng::kMeshFragmentInputs) + eng::kLightUniforms + body;
}

} // namespace

std::vector<eng::NamedShader> HeadShaderSources() {
    const std::string faceText = Lit(kSkinCommon) + kFaceFragment;
    std::vector<eng::NamedShader> v;
    eng::ShaderSource face;
    face.fragment = faceText;
    face.floatDefaults = {{"_SparkleStrength", 1.f}, {"_SparkleSize", 1.f}};
    face.colorDefaults = {{"_BrowColor", {0.26f, 0.17f, 0.12f, 1.f}},
                          {"_HairColor", {0.42f, 0.25f, 0.14f, 1.f}}};
    face.clearTextures = {"_MakeupGreen", "_Makeup", "_MaskaSljokiceGreen", "_MaskaSljokice",
                          "_Brows"};
    v.push_back({"ShaderPhisics", face});
    eng::ShaderSource lit = face;
    lit.fragment = "#define FACE_PLAIN 1\n" + faceText;
    v.push_back({"ShaderLit", lit});
    eng::ShaderSource body;
    body.fragment = Lit(kSkinCommon) + kBodyFragment;
    body.colorDefaults = {{"_SkinColor", {0.925f, 0.663f, 0.435f, 1.f}},
                          {"_FresnelColor", {0.42f, 0.31f, 0.23f, 1.f}}};
    v.push_back({"Skin", body});
    eng::ShaderSource hair;
    hair.fragment = Lit(kHairFragment);
    hair.floatDefaults = {{"_Glossiness", 0.45f}};
    v.push_back({"Hair", hair});
    eng::ShaderSource eye;
    eye.fragment = Lit(kEyeFragment);
    eye.floatDefaults = {{"_Glossiness", 0.8f}};
    eye.colorDefaults = {{"_EyeColor", {0.42f, 0.3f, 0.17f, 1.f}}};
    v.push_back({"Eye", eye});
    eng::ShaderSource lashes;
    lashes.fragment = Lit(kEyelashFragment);
    lashes.blend = true;
    lashes.depthWrite = false;
    lashes.cull = false;
    lashes.colorDefaults = {{"_Color1", {0.07f, 0.06f, 0.07f, 1.f}},
                            {"_Color2", {0.07f, 0.06f, 0.07f, 1.f}}};
    v.push_back({"Eyelashes", lashes});
    return v;
}

} // namespace glam
