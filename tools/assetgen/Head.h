// The girl's head: one radial surface around the head centre (origin of the mesh, at eye
// level), sculpted from smooth blobs, with lids that hug the eyeballs and a front-view
// texture space. Everything that must follow the face (piercing zones, lashes) uses the
// same shape fields, so blend shapes stay glued together.
//
// Mesh space: centimetres, x towards the girl's "left" side (the side the camera visits
// for isLeftSide; canvas columns below 256), y up, the face looking towards -z.
#pragma once

#include "Mesh.h"

#include <array>
#include <string_view>

namespace gen::head {

// Texture space: u = 0.5 - x / kUvScale, v = kVEye + y / kUvScale on the face front.
constexpr float kUvScale = 36.0f;
constexpr float kVEye = 248.0f / 512.0f;
inline vec2 frontUv(float x, float y) {
    return vec2(0.5f - x / kUvScale, kVEye + y / kUvScale);
}
inline vec2 uvToXY(vec2 uv) {
    return vec2((0.5f - uv.x) * kUvScale, (uv.y - kVEye) * kUvScale);
}

// Eyeballs (centres at (+-kEyeX, kEyeY, kEyeZ)).
constexpr float kEyeX = 3.3f, kEyeY = 0.1f, kEyeZ = -6.4f, kEyeR = 2.0f;
constexpr float kIrisAngle = 0.5f;    // iris rim, radians from the eye's forward axis
constexpr float kPupilAngle = 0.155f; // pupil rim

// Every deformation the meshes know. The head/piercing/lash indices live in ContentNames.h.
enum class Shape {
    ChinShape,
    NoseNarrow,
    NistrillTilt,
    CheeksRoundness,
    MouthSmall,
    MouthFullnessUpperLip,
    MouthFullnessLowerLip,
    Brows,
    MouthSize,
    AsianEyes,
    NoseWide,
    ForheadSize,
    NoseHump,
    EyesSize,
    ChinPortruded,
    ChinHeight,
    NoseShape,
    JawWidth,
    NostrillsSize,
    HeadWidth,
    Smile,
    BrowRaise,
    Blink,
    WinkL,
    WinkR,
    Kiss,
    Count
};

// The eye opening in the eye's own frame: x' outwards (temple side) from the eyeball
// centre, y' up from it. Deformations change the opening through these numbers.
struct Opening {
    float xin = -1.5f, xout = 1.6f; // corners
    float hu = 0.96f, hl = 0.6f;    // upper / lower lid heights
    float tilt = 0.13f;             // outer corner raise
    float upper(float xl) const;
    float lower(float xl) const;
    float inside(float xl, float yl) const; // > 0 inside the opening (cm)
};
const Opening& neutralOpening();

Shape shapeByName(std::string_view name); // Shape::Count when unknown

// The lower face is sculpted in "design" space and then shortened a little by this warp
// (a smooth vertical squeeze below the eyes). Texture space, make-up marks and shape
// fields are defined in design space; every mesh that must fit the head is warped.
vec3 warp(vec3 designPoint);
vec3 warpDelta(vec3 designPoint, vec3 designDelta); // a displacement through the warp
vec3 warpNormal(vec3 designPoint, vec3 designNormal);

// Neutral head surface point (design space) along a direction from the head centre.
vec3 surfacePoint(vec3 dir);
// Displacement of a neutral point p (normal n) under shape s at full weight.
vec3 shapeField(Shape s, vec3 p, vec3 n);

struct HeadMesh {
    Mesh mesh;
    int cols = 0, rows = 0; // grid size (vertex (i, j) = j * cols + i)
};
// The face mesh: positions, normals, uv, make-up marks and every morph target, indexed as
// the game expects (unused indices hold empty targets).
HeadMesh buildHead();

// Upper lid line of eye side (+1 = +x eye, -1 = -x eye) at parameter t in [0, 1] from the
// inner to the outer corner; the point lies on the lid margin, with the outward normal.
void upperLidPoint(int side, float t, const Opening& o, vec3& p, vec3& n);
void lowerLidPoint(int side, float t, const Opening& o, vec3& p, vec3& n);

// Lip outline in face space: signed distance (cm, negative inside) of each lip.
float upperLipDist(float x, float y);
float lowerLipDist(float x, float y);
constexpr float kMouthY = -6.05f;
// The hairline: > 0 where hair grows (front projected face area, x and y in cm).
float scalpFront(float x, float y);

// Make-up marks of a texture-space point: red (cheeks, liner) and green (lips, shadow).
struct Marks {
    bool cheek = false, liner = false, lips = false, shadow = false;
};
Marks marksAt(vec2 uv, vec3 p);

} // namespace gen::head
