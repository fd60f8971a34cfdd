#include "Head.h"

#include "Image.h"
#include "content/ContentNames.h"

#include <cstdio>

namespace gen::head {
namespace {

float sdEll(vec3 p, vec3 c, vec3 r) {
    vec3 q = (p - c) / r;
    float k0 = glm::length(q);
    float k1 = glm::length((p - c) / (r * r));
    return k1 < 1e-9f ? -std::min(r.x, std::min(r.y, r.z)) : k0 * (k0 - 1.0f) / k1;
}
float sdCapsule(vec3 p, vec3 a, vec3 b, float r) {
    vec3 pa = p - a, ba = b - a;
    float h = clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}

// Smooth interpolation through (y, value) keys sorted by y (Catmull-Rom, clamped ends).
float curve(const std::vector<vec2>& k, float y) {
    if (y <= k.front().x) return k.front().y;
    if (y >= k.back().x) return k.back().y;
    size_t i = 1;
    while (k[i].x < y)
        ++i;
    size_t i0 = i - 1;
    float t = (y - k[i0].x) / (k[i].x - k[i0].x);
    float p0 = k[i0 > 0 ? i0 - 1 : i0].y, p1 = k[i0].y, p2 = k[i].y,
          p3 = k[std::min(i + 1, k.size() - 1)].y;
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                   (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

// Depth of the face front (cm in front of the head centre) at (x, y): a rounded mask
// with the nose, lips, chin, cheeks and brow modelled as smooth height terms.
float faceDepth(float x, float y) {
    static const std::vector<vec2> mid = {
        {-12.0f, -1.0f}, {-11.0f, 2.2f}, {-10.4f, 4.3f}, {-9.9f, 5.9f},
        {-9.0f, 7.15f},  {-7.9f, 7.8f},  {-6.8f, 8.05f}, {-5.5f, 8.25f},
        {-4.0f, 8.5f},   {-2.0f, 8.7f},  {0.0f, 8.75f},  {2.5f, 8.85f},
        {4.5f, 8.6f},    {6.5f, 7.9f},   {8.5f, 6.6f},   {10.0f, 5.0f}};
    static const std::vector<vec2> width = {
        {-12.0f, 0.85f}, {-11.0f, 1.35f}, {-10.4f, 1.95f}, {-9.7f, 2.85f}, {-8.8f, 3.75f},
        {-7.6f, 4.7f},   {-6.0f, 5.6f},   {-4.0f, 6.7f},   {-2.0f, 7.2f},  {0.0f, 7.4f},
        {3.0f, 7.55f},   {6.0f, 7.4f},    {9.0f, 6.5f},    {10.5f, 5.4f}};
    float ax = std::fabs(x);
    float W = curve(width, y), D = curve(mid, y);
    float t = ax / W;
    float n = 2.9f;
    float base = t < 1.0f ? D * std::pow(1.0f - std::pow(t, n), 1.0f / n) : -(ax - W) * 4.0f;
    // Cheeks: soft apples below the eyes.
    base +=
        0.42f * std::exp(-(((ax - 4.1f) * (ax - 4.1f)) / 3.6f + ((y + 3.4f) * (y + 3.4f)) / 3.0f));
    // The inner corners of the eyes sit in a soft hollow beside the bridge of the nose.
    base -= 0.32f *
            std::exp(-(((ax - 1.75f) * (ax - 1.75f)) / 0.35f + ((y - 0.05f) * (y - 0.05f)) / 0.5f));
    // Brow: a gentle ridge above the eyes.
    base +=
        0.16f * std::exp(-(((ax - 3.0f) * (ax - 3.0f)) / 4.0f + ((y - 2.6f) * (y - 2.6f)) / 0.9f));
    // Nose: narrow bridge growing into a round, slightly upturned tip.
    {
        float h = 0.06f + 0.82f * smooth(0.6f, -2.7f, y);
        float w = 0.58f + 0.22f * smooth(-1.0f, -2.8f, y);
        float cut = 1.0f - smooth(-3.0f, -3.75f, y); // underside back to the lip
        float ridge = h * std::exp(-x * x / (w * w)) * cut * smooth(1.4f, 0.2f, y);
        float tip = 0.8f * std::exp(-(x * x / 0.46f + (y + 2.75f) * (y + 2.75f) / 0.4f));
        float alae =
            0.46f *
            std::exp(-(((ax - 0.74f) * (ax - 0.74f)) / 0.19f + ((y + 3.15f) * (y + 3.15f)) / 0.2f));
        float sep = 0.16f * std::exp(-(x * x / 0.08f + (y + 3.5f) * (y + 3.5f) / 0.08f));
        base +=
            std::max(std::max(ridge, tip * (1.0f - smooth(-3.1f, -3.65f, y) * 0.7f)), alae) + sep;
    }
    // Philtrum and the lips: two soft pads with a crease between them.
    {
        float bow = 0.09f * std::exp(-x * x / 0.18f); // cupid's bow dip
        float upTop = -5.12f - 0.38f * (x * x / 4.4f) - bow;
        float upper = 0.62f * smooth(upTop - 0.22f, upTop + 0.2f, -y + 0.0f * upTop);
        (void)upper;
        float ly = y + 6.05f; // mouth line
        float widthU = 2.05f, widthL = 1.85f;
        float su = std::max(0.0f, 1.0f - std::pow(ax / widthU, 2.2f));
        float sl = std::max(0.0f, 1.0f - std::pow(ax / widthL, 2.0f));
        float upPad = 0.46f * std::pow(su, 0.6f) * std::exp(-std::pow((ly - 0.45f) / 0.55f, 2.0f));
        float loPad = 0.62f * std::pow(sl, 0.6f) * std::exp(-std::pow((ly + 0.55f) / 0.55f, 2.0f));
        float crease =
            0.22f * std::exp(-ly * ly / 0.012f) * std::pow(std::max(0.0f, 1.0f - ax / 2.3f), 0.5f);
        float corners = 0.22f * std::exp(-(((ax - 2.3f) * (ax - 2.3f)) / 0.12f + ly * ly / 0.1f));
        float philtrum =
            0.07f * std::exp(-x * x / 0.35f) * smooth(-4.0f, -4.6f, y) * smooth(-5.6f, -5.1f, y);
        float bowDip =
            0.06f * std::exp(-x * x / 0.05f) * std::exp(-std::pow((ly - 0.95f) / 0.15f, 2.0f));
        base += upPad + loPad - crease - corners + philtrum - bowDip;
        // The area around the mouth sits slightly forward (muzzle), the chin pad below.
        base += 0.12f * std::exp(-(x * x / 6.0f + (y + 6.0f) * (y + 6.0f) / 3.0f));
        base += 0.3f * std::exp(-(x * x / 2.0f + (y + 8.55f) * (y + 8.55f) / 1.0f));
        base -= 0.1f * std::exp(-(x * x / 3.0f + (y + 7.4f) * (y + 7.4f) / 0.16f)); // chin crease
    }
    return base;
}

// The head without its eyes, as a signed-distance-like field (negative inside).
float faceSdf(vec3 p) {
    float d = sdEll(p, vec3(0, 2.7f, 1.0f), vec3(7.75f, 9.2f, 9.3f));              // cranium
    d = smin(d, sdEll(p, vec3(0, -4.2f, 0.6f), vec3(6.2f, 6.4f, 7.0f)), 2.2f);     // jaw and cheeks
    d = smin(d, sdCapsule(p, vec3(0, -26, 1.4f), vec3(0, -8, 1.4f), 4.45f), 2.6f); // neck
    // The face front: behind the depth mask and inside a bound around the face.
    float mask = (-faceDepth(p.x, p.y)) - p.z;
    float bound = sdEll(p, vec3(0, -0.6f, -2.0f), vec3(7.6f, 11.0f, 9.0f));
    float front = std::max(mask * 0.8f, bound);
    return smin(d, front, 1.0f);
}

// Outermost crossing of the face surface along dir: march inwards in small steps (the
// field is not a true distance near the steep nose), then bisect.
float faceRadius(vec3 dir) {
    float r = 30.0f;
    float step = 0.25f;
    while (r > 0.5f) {
        float d = faceSdf(dir * r);
        if (d < 0) break;
        r -= std::clamp(d * 0.5f, 0.02f, step);
    }
    float lo = r, hi = r + step;
    for (int i = 0; i < 26; ++i) {
        float m = 0.5f * (lo + hi);
        (faceSdf(dir * m) < 0 ? lo : hi) = m;
    }
    return 0.5f * (lo + hi);
}

vec3 eyeCentre(int side) {
    return vec3(side * kEyeX, kEyeY, kEyeZ);
}

// Eye-local coordinates of a point (x' outwards from the eyeball centre, y' up).
vec2 eyeLocal(vec3 p, int side) {
    return vec2(side * p.x - kEyeX, p.y - kEyeY);
}

// Lid shell thickness in front of the eyeball (upper lid thicker).
float lidThickness(vec2 l, const Opening& o) {
    float mid = 0.5f * (o.upper(l.x) + o.lower(l.x));
    return lerpf(0.10f, 0.17f, smooth(mid - 0.2f, mid + 0.2f, l.y));
}

// Shell radius around the eyeball centre at eye-local position l: lid skin outside the
// opening, pulled behind the eyeball inside it.
float shellRadius(vec2 l, const Opening& o) {
    float m = smooth(-0.05f, 0.10f, o.inside(l.x, l.y));
    float t = lidThickness(l, o);
    return kEyeR + t - (t + 0.38f) * m;
}

// Weight of the lid shell against the plain face at eye-local position l.
float eyeWeight(vec2 l) {
    vec2 e((l.x - 0.05f) / (l.x > 0.05f ? 2.15f : 2.0f), (l.y - 0.15f) / (l.y > 0 ? 1.36f : 1.12f));
    float w = 1.0f - smooth(l.x > 0.05f ? 0.78f : 0.7f, l.x > 0.05f ? 1.0f : 1.08f, glm::length(e));
    float rho = glm::length(l);
    return std::min(w, 1.0f - smooth(1.72f, 1.96f, rho));
}

// Radius along dir where it meets the shell of eye `side`. Rays from the head centre
// near the inner corner pass the eyeball wider than the pulled-back shell inside the
// opening; they take their closest point to the eyeball centre (inside the eyeball,
// hidden) instead of falling back to the plain face, which stands in front of the eye.
bool shellHit(vec3 dir, int side, float& rOut) {
    vec3 c = eyeCentre(side);
    const Opening& o = neutralOpening();
    float R = kEyeR + 0.15f;
    float r = 0;
    for (int it = 0; it < 6; ++it) {
        float b = glm::dot(dir, c);
        if (b <= 0.0f) return false;
        float disc = b * b - glm::dot(c, c) + R * R;
        r = b + std::sqrt(std::max(disc, 0.0f));
        vec2 l = eyeLocal(dir * r, side);
        R = shellRadius(l, o);
    }
    rOut = r;
    return true;
}

vec3 headPoint(vec3 dir) {
    float rf = faceRadius(dir);
    vec3 p = dir * rf;
    if (p.z > -4.0f) return p;
    int side = p.x >= 0 ? 1 : -1;
    vec2 l = eyeLocal(p, side);
    float w = eyeWeight(l);
    if (w <= 0.0f) return p;
    float rs;
    if (!shellHit(dir, side, rs)) return p;
    // The eye weight is re-evaluated where the shell is, so the blend follows the lids.
    float w2 = eyeWeight(eyeLocal(dir * rs, side));
    w = std::min(w, w2 + 0.15f);
    w = std::max(std::min(w, 1.0f), 0.0f);
    return dir * lerpf(rf, rs, w);
}

// Sampling positions in [a, b] with a density profile (more samples where it is high).
std::vector<float> samples(float a, float b, int n, const std::function<float(float)>& density) {
    const int fine = 4096;
    std::vector<float> cum(fine + 1, 0.0f);
    for (int i = 0; i < fine; ++i) {
        float x = a + (b - a) * (i + 0.5f) / fine;
        cum[i + 1] = cum[i] + density(x);
    }
    std::vector<float> out;
    for (int k = 0; k <= n; ++k) {
        float target = cum[fine] * k / n;
        int i = static_cast<int>(std::lower_bound(cum.begin(), cum.end(), target) - cum.begin());
        i = std::clamp(i, 1, fine);
        float f = (target - cum[i - 1]) / std::max(cum[i] - cum[i - 1], 1e-9f);
        out.push_back(a + (b - a) * (i - 1 + f) / fine);
    }
    out.front() = a;
    out.back() = b;
    return out;
}

float front(float z) {
    return smooth(-3.0f, -5.5f, z);
}
float sgn(float x) {
    return x >= 0 ? 1.0f : -1.0f;
}

// Moves p by a displacement in x and y around eye `side`, keeping its distance from the
// eyeball centre, so lid skin (and lashes) slide over the eyeball instead of through it.
vec3 slideOnEye(vec3 p, vec2 dxy, int side) {
    vec3 c = eyeCentre(side);
    float R = glm::length(p - c);
    vec2 q = vec2(p) + dxy;
    vec2 lat = q - vec2(c);
    float l2 = glm::dot(lat, lat);
    float z = (l2 < R * R) ? c.z - std::sqrt(R * R - l2) : c.z;
    z = std::min(z, p.z + 0.6f);
    // Skin well away from the eyeball slides along the face instead: on a sphere that
    // large, moving outwards would fold it back past the equator (a ridge round the eye).
    z = lerpf(z, p.z, smooth(kEyeR + 0.3f, kEyeR + 0.9f, R));
    return vec3(q.x, q.y, z) - p;
}

// Weight of the eye region used by the eye deformations.
float eyeRegion(vec3 p, int side) {
    vec2 l = eyeLocal(p, side);
    vec2 e((l.x - 0.05f) / 2.3f, (l.y - 0.1f) / (l.y > 0 ? 1.55f : 1.25f));
    float r = glm::length(p - eyeCentre(side));
    return (1.0f - smooth(0.75f, 1.2f, glm::length(e))) *
           (1.0f - smooth(kEyeR + 0.9f, kEyeR + 1.6f, r)) * smooth(-5.0f, -6.5f, p.z);
}

vec3 eyeField(Shape s, vec3 p, int side) {
    float w = eyeRegion(p, side);
    if (w <= 0.0f) return vec3(0);
    vec2 l = eyeLocal(p, side);
    const Opening& o = neutralOpening();
    vec2 d(0); // eye-local displacement
    switch (s) {
    case Shape::EyesSize: {
        // The opening grows from the eye's centre. The skin keeps its height over the
        // head as it moves (the lids stay on their shell round the eyeball), so it
        // stretches instead of sinking onto a sphere and leaving a ridge round the eye.
        vec2 oc(0.05f, 0.12f);
        vec2 g = (l - oc) * (0.17f * w);
        if (g.x < 0.0f) g.x *= 0.35f; // the inner corner stays by the bridge of the nose
        vec3 q = p + vec3(side * g.x, g.y, 0.0f);
        float dz = headPoint(glm::normalize(q)).z - headPoint(glm::normalize(p)).z;
        // At the lid margins and inside the opening the skin slides over the eyeball.
        float onEye = smooth(-0.6f, -0.15f, o.inside(l.x, l.y));
        return glm::mix(vec3(side * g.x, g.y, dz), slideOnEye(p, vec2(side * g.x, g.y), side),
                        onEye);
    }
    case Shape::AsianEyes: {
        // An almond opening: the upper lid lower over the inner half, the outer corner
        // lifted, the inner corner hooded by a fold, and a full lid without a deep socket.
        // The lid drops by a share of the opening's own height, so the corners (where
        // the lids meet) do not crumple.
        float xc = std::clamp(l.x, o.xin, o.xout);
        float up = o.upper(xc), lo = o.lower(xc), gap = up - lo;
        float above = smooth(lo + 0.3f * gap - 0.05f, up + 0.05f, l.y);
        float drop = 0.36f * gap / (o.hu + o.hl) * (1.0f - 0.4f * smooth(0.4f, 1.6f, l.x));
        d.y -= drop * above;
        d.y += 0.08f * gap / (o.hu + o.hl) * (1.0f - above); // lower lid rises a little
        d.y += 0.28f * smooth(-0.2f, 1.6f, l.x);             // outer corner lifts
        d.x += 0.18f * smooth(-0.8f, -1.5f, l.x) * smooth(-0.9f, 0.2f, l.y); // inner fold
        d *= w;
        vec3 slid = slideOnEye(p, vec2(side * d.x, d.y), side);
        // The socket fills: lid skin above the lash line comes forward.
        float lid = smooth(0.55f, 1.1f, l.y) * (1.0f - smooth(1.7f, 2.5f, l.y)) *
                    (1.0f - smooth(1.3f, 2.4f, std::fabs(l.x - 0.1f)));
        slid.z -= 0.28f * lid * w;
        return slid;
    }
    case Shape::Smile: {
        float below = 1.0f - smooth(-0.3f, 0.2f, l.y);
        d.y += 0.16f * below;
        break;
    }
    case Shape::Blink:
    case Shape::WinkL:
    case Shape::WinkR: {
        // Everything around the opening comes forward onto a closed lid over the eyeball.
        float in = o.inside(l.x, l.y);
        float wb = smooth(-0.35f, 0.02f, in);
        vec3 c = eyeCentre(side);
        vec3 rel = p - c;
        float R = glm::length(rel);
        float target = kEyeR + 0.13f;
        if (R >= target || wb <= 0.0f) return vec3(0);
        vec3 dir = rel / R;
        // The closed lid sits a little lower than the middle of the opening.
        vec3 moved = c + dir * target;
        return (moved - p) * wb * std::min(1.0f, w * 1.5f);
    }
    default:
        return vec3(0);
    }
    d *= w;
    return slideOnEye(p, vec2(side * d.x, d.y), side);
}

} // namespace

float Opening::upper(float xl) const {
    float xm = 0.5f * (xin + xout), hw = 0.5f * (xout - xin);
    float s = std::clamp((xl - xm) / hw, -1.0f, 1.0f);
    return tilt * s + hu * std::pow(1.0f - s * s, 0.62f) * (1.0f - 0.16f * s);
}
float Opening::lower(float xl) const {
    float xm = 0.5f * (xin + xout), hw = 0.5f * (xout - xin);
    float s = std::clamp((xl - xm) / hw, -1.0f, 1.0f);
    return tilt * s - hl * std::pow(1.0f - s * s, 0.8f) * (1.0f + 0.14f * s);
}
float Opening::inside(float xl, float yl) const {
    float xm = 0.5f * (xin + xout), hw = 0.5f * (xout - xin);
    float s = (xl - xm) / hw;
    float v = std::min(upper(xl) - yl, yl - lower(xl));
    if (std::fabs(s) > 1.0f) v -= (std::fabs(s) - 1.0f) * hw;
    return v;
}

namespace {
constexpr float kWarpTop = -0.6f, kWarpBottom = -11.5f, kWarpSqueeze = 0.13f;
// Scale of the warp at design height y: 1 above the eyes, 1 - kWarpSqueeze on the lower
// face, back to 1 below the chin (smooth ends).
float warpScale(float y) {
    return 1.0f - kWarpSqueeze * smooth(kWarpTop, kWarpTop - 1.6f, y) *
                      smooth(kWarpBottom, kWarpBottom + 1.6f, y);
}
struct WarpTable {
    static constexpr float y0 = -60.0f, y1 = 30.0f, step = 0.005f;
    std::vector<float> f; // warped height at y0 + i * step
    WarpTable() {
        int n = int((y1 - y0) / step) + 1;
        f.resize(n);
        // Integrate the scale downwards from the top, where the warp is the identity.
        f[n - 1] = y1;
        for (int i = n - 2; i >= 0; --i) {
            float ym = y0 + (i + 0.5f) * step;
            f[i] = f[i + 1] - step * warpScale(ym);
        }
    }
    float at(float y) const {
        float t = (std::clamp(y, y0, y1) - y0) / step;
        int i = std::min(int(t), int(f.size()) - 2);
        return lerpf(f[i], f[i + 1], t - i) + (y < y0 ? y - y0 : 0.0f);
    }
};
const WarpTable& warpTable() {
    static const WarpTable t;
    return t;
}
} // namespace

vec3 warp(vec3 p) {
    return vec3(p.x, warpTable().at(p.y), p.z);
}
vec3 warpDelta(vec3 p, vec3 d) {
    return warp(p + d) - warp(p);
}
vec3 warpNormal(vec3 p, vec3 n) {
    float s = warpScale(p.y);
    return glm::normalize(vec3(n.x * s, n.y, n.z * s));
}

Shape shapeByName(std::string_view name) {
    static constexpr std::array<std::string_view, static_cast<int>(Shape::Count)> names = {
        "ChinShape",
        "NoseNarrow",
        "NistrillTilt",
        "CheeksRoundness",
        "MouthSmall",
        "MouthFullnessUpperLip",
        "MouthFullnessLowerLip",
        "Brows",
        "MouthSize",
        "AsianEyes",
        "NoseWide",
        "ForheadSize",
        "NoseHump",
        "EyesSize",
        "ChinPortruded",
        "ChinHeight",
        "NoseShape",
        "JawWidth",
        "NostrillsSize",
        "HeadWidth",
        "Smile",
        "BrowRaise",
        "Blink",
        "WinkL",
        "WinkR",
        "Kiss"};
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<Shape>(i);
    return Shape::Count;
}

const Opening& neutralOpening() {
    static const Opening o{};
    return o;
}

vec3 surfacePoint(vec3 dir) {
    return headPoint(glm::normalize(dir));
}

void upperLidPoint(int side, float t, const Opening& o, vec3& p, vec3& n) {
    float xl = lerpf(o.xin, o.xout, t);
    float yl = o.upper(xl) + 0.02f;
    vec3 c = eyeCentre(side);
    float R = kEyeR + 0.12f;
    float x = side * (xl + kEyeX), y = yl + kEyeY;
    float l2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
    p = vec3(x, y, c.z - std::sqrt(std::max(R * R - l2, 0.01f)));
    n = glm::normalize(p - c);
}

void lowerLidPoint(int side, float t, const Opening& o, vec3& p, vec3& n) {
    float xl = lerpf(o.xin, o.xout, t);
    float yl = o.lower(xl) - 0.02f;
    vec3 c = eyeCentre(side);
    float R = kEyeR + 0.09f;
    float x = side * (xl + kEyeX), y = yl + kEyeY;
    float l2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
    p = vec3(x, y, c.z - std::sqrt(std::max(R * R - l2, 0.01f)));
    n = glm::normalize(p - c);
}

vec3 shapeField(Shape s, vec3 p, vec3 n) {
    float ax = std::fabs(p.x), sx = sgn(p.x);
    float fz = front(p.z);
    auto g2 = [](float dx, float dy, float r) { return std::exp(-(dx * dx + dy * dy) / (r * r)); };
    switch (s) {
    case Shape::ChinShape: { // pointier chin
        float w = smooth(-7.4f, -10.4f, p.y) * fz;
        return vec3(-0.2f * p.x * w, -0.4f * w * std::exp(-p.x * p.x / 2.5f), -0.15f * w);
    }
    case Shape::NoseNarrow: {
        float w = std::exp(-std::pow((p.y + 2.0f) / 2.3f, 2.0f)) * smooth(2.6f, 1.0f, ax) *
                  smooth(-7.8f, -9.0f, p.z);
        return vec3(-0.42f * p.x * w, 0, 0);
    }
    case Shape::NoseWide: {
        float w = std::exp(-std::pow((p.y + 3.0f) / 1.4f, 2.0f)) * smooth(2.8f, 1.2f, ax) *
                  smooth(-7.8f, -9.0f, p.z);
        return vec3(0.4f * p.x * w, 0, 0.05f * w);
    }
    case Shape::NistrillTilt: {
        float w = g2(p.x, p.y + 3.1f, 1.15f) * smooth(-8.6f, -9.6f, p.z);
        return vec3(0, 0.42f * w, 0.22f * w);
    }
    case Shape::NoseShape: { // rounder, fuller tip
        float w = g2(p.x, p.y + 2.9f, 0.95f) * smooth(-8.8f, -9.8f, p.z);
        return n * 0.45f * w;
    }
    case Shape::NoseHump: {
        float w = g2(p.x / 0.55f, (p.y + 1.3f) / 1.05f, 1.0f) * smooth(-8.3f, -9.2f, p.z);
        return vec3(0, 0.05f * w, -0.32f * w);
    }
    case Shape::NostrillsSize: {
        // The wings flare out and forwards as one smooth field: following the normals
        // would fold the tight crease beside the wings.
        float w = g2(ax - 0.86f, p.y + 3.3f, 0.72f) * smooth(-8.2f, -9.2f, p.z);
        return vec3(0.36f * p.x * w, -0.03f * w, -0.18f * w);
    }
    case Shape::CheeksRoundness: {
        // Kept off the lower lids, where the cheek meets the lid and would crumple it.
        float w = g2(ax - 4.3f, p.y + 3.4f, 2.3f) * fz * smooth(-0.1f, -1.6f, p.y);
        return n * 0.8f * w;
    }
    case Shape::MouthSmall:
    case Shape::MouthSize:
    case Shape::Kiss: {
        float w =
            std::exp(-std::pow((p.y + 6.1f) / 1.35f, 2.0f)) * (1.0f - smooth(2.6f, 4.0f, ax)) * fz;
        if (s == Shape::MouthSmall)
            return vec3(-0.36f * p.x * w, 0, -0.12f * w * std::exp(-p.x * p.x / 2));
        if (s == Shape::MouthSize)
            return vec3(0.2f * p.x * w, 0.14f * (p.y + 6.1f) * w, -0.05f * w);
        return vec3(-0.3f * p.x * w, 0.05f * (p.y + 6.1f) * w,
                    -0.45f * w * std::exp(-p.x * p.x / 3));
    }
    case Shape::MouthFullnessUpperLip: {
        float w = std::exp(-std::pow((p.y + 5.6f) / 0.55f, 2.0f)) * smooth(2.5f, 1.0f, ax) * fz;
        return vec3(0, 0.2f * w, -0.42f * w);
    }
    case Shape::MouthFullnessLowerLip: {
        float w = std::exp(-std::pow((p.y + 6.7f) / 0.6f, 2.0f)) * smooth(2.3f, 0.9f, ax) * fz;
        return vec3(0, -0.2f * w, -0.42f * w);
    }
    case Shape::Brows:
    case Shape::BrowRaise: {
        float w = smooth(0.9f, 2.2f, p.y) * (1.0f - smooth(4.2f, 6.5f, p.y)) *
                  (1.0f - smooth(5.0f, 7.0f, ax)) * fz;
        float lid = smooth(0.7f, 1.6f, p.y) * (1.0f - smooth(2.2f, 3.0f, p.y)) * 0.3f;
        const float k = 0.62f;
        return vec3(0, k * (w + lid * fz), -0.08f * w);
    }
    case Shape::ForheadSize: {
        // A taller forehead in the middle; the temples stay, where the hair's edge meets it.
        // It fades out over the band below the hairline, where every style's edge dives
        // into the skin: the forehead grows under the fringe, not through it.
        float w = smooth(2.6f, 6.5f, p.y) * (1.0f - smooth(3.0f, 5.5f, ax)) *
                  (1.0f - smooth(-1.6f, -0.2f, scalpFront(p.x, p.y)));
        return vec3(0, 0.45f * w * fz, -0.3f * w * fz);
    }
    case Shape::HeadWidth: {
        // The face widens; the scalp, from a little before the hairline and behind the
        // face down to the nape, keeps its width: pushed out under a cap lying close to
        // it, it showed through every style's hair.
        float w =
            smooth(3.8f, 6.8f, ax) * smooth(-9.5f, -5.0f, p.y) * (1.0f - smooth(2.0f, 5.0f, p.y));
        float scalp = std::max(smooth(-3.5f, -0.8f, scalpFront(p.x, p.y)),
                               smooth(-4.5f, -2.0f, p.z) * smooth(-9.0f, -6.0f, p.y));
        return vec3(0.85f * sx * w * (1.0f - scalp), 0, 0);
    }
    case Shape::JawWidth: {
        // Not behind the jaw's corners, under the side hair and the curtains' edges.
        float w = smooth(-3.5f, -7.5f, p.y) * smooth(2.0f, 5.0f, ax) *
                  (1.0f - smooth(-10.0f, -12.0f, p.y)) * smooth(-2.5f, -5.0f, p.z);
        return vec3(0.75f * sx * w, 0, 0);
    }
    case Shape::ChinPortruded: {
        float w = smooth(-7.4f, -9.6f, p.y) * std::exp(-p.x * p.x / 6.0f) * fz;
        return vec3(0, 0, -0.6f * w);
    }
    case Shape::ChinHeight: {
        float w = smooth(-7.2f, -10.2f, p.y) * (1.0f - smooth(3.0f, 5.5f, ax)) *
                  smooth(-1.0f, -4.0f, p.z);
        return vec3(0, -0.95f * w, -0.07f * w);
    }
    case Shape::Smile: {
        float wc = g2(ax - 2.15f, p.y + 6.1f, 1.15f) * fz;
        float wch = g2(ax - 4.0f, p.y + 3.6f, 2.0f) * fz;
        vec3 d(0.22f * sx * wc, 0.42f * wc + 0.25f * wch, 0.12f * wc - 0.14f * wch);
        return d + eyeField(s, p, 1) + eyeField(s, p, -1);
    }
    case Shape::AsianEyes: {
        // With the eyes goes a lower, softer bridge of the nose between them.
        float wb = std::exp(-p.x * p.x / 0.6f - std::pow((p.y - 0.2f) / 1.5f, 2.0f)) *
                   smooth(-7.9f, -8.8f, p.z);
        return eyeField(s, p, 1) + eyeField(s, p, -1) + vec3(0, 0, 0.3f * wb);
    }
    case Shape::EyesSize:
    case Shape::Blink:
        return eyeField(s, p, 1) + eyeField(s, p, -1);
    case Shape::WinkL:
        return eyeField(s, p, 1);
    case Shape::WinkR:
        return eyeField(s, p, -1);
    case Shape::Count:
        break;
    }
    return vec3(0);
}

Marks marksAt(vec2 uv, vec3 p) {
    Marks m;
    if (p.z > -5.5f) return m;
    vec2 xy = uvToXY(uv);
    float x = xy.x, y = xy.y, ax = std::fabs(x);
    // Lips (green): a rounded area a little larger than the lips.
    m.lips = sdEllipse(vec2(x, y + 6.08f), vec2(2.55f, 1.42f)) < 0.0f;
    // Cheeks (red): the apples of the cheeks.
    m.cheek = sdEllipse(vec2(ax - 4.1f, y + 3.7f), vec2(1.95f, 1.4f)) < 0.0f;
    // Around the eyes, in eye-local coordinates.
    vec2 l(ax - kEyeX, y - kEyeY);
    const Opening& o = neutralOpening();
    float xu = std::clamp(l.x, o.xin, o.xout);
    float du = l.y - o.upper(xu), dl = l.y - o.lower(xu);
    bool inX = l.x > o.xin - 0.12f && l.x < o.xout + 0.05f;
    // Liner: both lash lines, with room for a wing at the outer corner.
    bool upperBand = inX && du > -0.2f && du < 0.32f;
    bool lowerBand = inX && dl < 0.12f && dl > -0.28f;
    float wingX = l.x - o.xout;
    bool wing = wingX >= 0.0f && wingX < 0.62f &&
                std::fabs(l.y - (o.upper(o.xout) + 0.28f * wingX + 0.1f)) < 0.26f;
    // The outer corner itself, where a liner stroke along the eye line ends.
    bool corner = wingX >= -0.05f && wingX < 0.5f && l.y > o.lower(o.xout) - 0.3f &&
                  l.y < o.upper(o.xout) + 0.3f;
    m.liner = upperBand || lowerBand || wing || corner;
    // Eyeshadow: the upper lid from the lash line up to below the brow.
    m.shadow =
        l.x > o.xin - 0.3f && l.x < o.xout + 0.55f && du > -0.12f && l.y < 2.4f && l.y > -0.2f;
    return m;
}

HeadMesh buildHead() {
    HeadMesh hm;
    Mesh& m = hm.mesh;
    m.name = "PLAYER_Girl_Face_Mesh";
    // Longitudes: dense on the face and around the eyes; latitudes: dense at eyes, nose, mouth.
    const float eyeTheta = std::atan2(kEyeX, 8.4f);
    auto th = samples(0.0f, kPi, 86, [&](float t) {
        return 0.22f + 2.8f * gauss(t * t, 1.0f) +
               2.2f * gauss((t - eyeTheta) * (t - eyeTheta), 0.3f);
    });
    // Make sure pi/2 is a column (the front/back split of the texture space).
    {
        size_t best = 0;
        for (size_t i = 0; i < th.size(); ++i)
            if (std::fabs(th[i] - kPi / 2) < std::fabs(th[best] - kPi / 2)) best = i;
        th[best] = kPi / 2;
    }
    auto ph = samples(-kPi / 2, kPi / 2, 124, [&](float f) {
        return 0.2f + 2.2f * gauss((f + 0.25f) * (f + 0.25f), 0.75f) +
               3.6f * gauss((f - 0.01f) * (f - 0.01f), 0.12f) +
               2.0f * gauss((f + 0.33f) * (f + 0.33f), 0.1f) +
               2.6f * gauss((f + 0.64f) * (f + 0.64f), 0.12f);
    });
    const int K = static_cast<int>(th.size()) - 1; // columns 0..2K, column K is theta = 0
    const int cols = 2 * K + 1, rows = static_cast<int>(ph.size());
    hm.cols = cols;
    hm.rows = rows;
    std::vector<float> theta(cols);
    for (int i = 0; i < cols; ++i)
        theta[i] = i < K ? -th[K - i] : th[i - K];
    int sideCol = 0; // column of theta = +pi/2
    for (int i = K; i < cols; ++i)
        if (theta[i] == kPi / 2) sideCol = i;

    m.pos.resize(size_t(cols) * rows);
    for (int j = 0; j < rows; ++j) {
        float f = ph[j];
        for (int i = K; i < cols; ++i) {
            float t = theta[i];
            vec3 dir(std::sin(t) * std::cos(f), std::sin(f), -std::cos(t) * std::cos(f));
            if (i == K) dir.x = 0.0f;
            vec3 p = headPoint(dir);
            // The centre line front and back lies exactly on x = 0 (sin(pi) is not 0), so
            // the two back columns, split only for the texture, share one normal.
            if (i == K || i == cols - 1) p.x = 0.0f;
            m.pos[size_t(j) * cols + i] = p;
            m.pos[size_t(j) * cols + (2 * K - i)] = vec3(-p.x, p.y, p.z);
        }
    }
    // Triangles (outward, counter-clockwise), skipping the collapsed ones at the poles.
    auto& part = m.part(std::string(content::kMatFace));
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < cols; ++i) {
            uint32_t a = j * cols + i, b = j * cols + i + 1, c = (j + 1) * cols + i + 1,
                     d = (j + 1) * cols + i;
            auto tri = [&](uint32_t x, uint32_t y, uint32_t z) {
                vec3 n = glm::cross(m.pos[y] - m.pos[x], m.pos[z] - m.pos[x]);
                if (glm::length(n) < 1e-7f) return;
                part.idx.insert(part.idx.end(), {x, y, z});
            };
            // Diagonals in a checkerboard: mirror-symmetric (the left half is the exact
            // mirror of the right), and every vertex gathers as many triangles above as
            // below it. With one diagonal per half the centre line's vertices had four
            // below and two above, and their normals tilted off their neighbours' (a seam
            // down the neck).
            if ((i + j + K + 1) % 2 == 0) {
                tri(a, d, b);
                tri(b, d, c);
            } else {
                tri(a, c, b);
                tri(a, d, c);
            }
        }
    computeNormals(m);

    // Texture space: front projection on the front half, the back squeezed to the borders.
    m.uv.resize(m.pos.size());
    m.col.assign(m.pos.size(), u8vec4(0, 0, 0, 255));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            size_t k = size_t(j) * cols + i;
            float t = theta[i];
            vec3 p = m.pos[k];
            if (std::fabs(t) <= kPi / 2) {
                m.uv[k] = frontUv(p.x, p.y);
            } else {
                int sc = t > 0 ? sideCol : 2 * K - sideCol;
                vec3 ps = m.pos[size_t(j) * cols + sc];
                float us = frontUv(ps.x, ps.y).x;
                float edge = t > 0 ? 0.0f : 1.0f;
                float f = (std::fabs(t) - kPi / 2) / (kPi / 2);
                m.uv[k] = vec2(lerpf(us, edge, f), frontUv(p.x, p.y).y);
            }
            if (i == K) m.uv[k].x = 0.5f;
        }

    // Make-up marks, then pulled in so every marked triangle stays inside its canvas region.
    for (size_t k = 0; k < m.pos.size(); ++k) {
        Marks mk = marksAt(m.uv[k], m.pos[k]);
        m.col[k].r = (mk.cheek || mk.liner) ? 255 : 0;
        m.col[k].g = (mk.lips || mk.shadow) ? 255 : 0;
    }
    using content::CanvasRect;
    auto regionOf = [&](size_t k, bool red) -> const CanvasRect* {
        float row = m.uv[k].y * 512.0f;
        if (red) return row < 225.0f ? &content::kCheekMarks : &content::kLinerMarks;
        return row < 207.0f ? &content::kLipsMarks : &content::kShadowMarks;
    };
    for (int pass = 0; pass < 8; ++pass) {
        bool changed = false;
        for (size_t t = 0; t + 2 < part.idx.size(); t += 3) {
            uint32_t v[3] = {part.idx[t], part.idx[t + 1], part.idx[t + 2]};
            for (int ch = 0; ch < 2; ++ch) {
                bool red = ch == 0;
                for (int a = 0; a < 3; ++a) {
                    uint8_t& c = red ? m.col[v[a]].r : m.col[v[a]].g;
                    if (!c) continue;
                    const CanvasRect* rc = regionOf(v[a], red);
                    bool ok = true;
                    for (int b = 0; b < 3; ++b) {
                        vec2 tx = m.uv[v[b]] * 512.0f;
                        bool right = tx.x >= 256.0f;
                        float x0 = right ? 512.0f - rc->x1 : rc->x0;
                        float x1 = right ? 512.0f - rc->x0 : rc->x1;
                        if (tx.x < x0 || tx.x >= x1 || tx.y < rc->y0 || tx.y >= rc->y1) ok = false;
                    }
                    if (!ok) {
                        c = 0;
                        changed = true;
                    }
                }
            }
        }
        if (!changed) break;
    }

    // Into the final shape; the shape fields work in design space.
    const std::vector<vec3> design = m.pos;
    const std::vector<vec3> designNrm = m.nrm;
    for (auto& p : m.pos)
        p = warp(p);
    computeNormals(m);
    // Morph targets at the game's indices.
    m.targets.resize(content::kHeadShapeSlots);
    for (int i = 0; i < content::kHeadShapeSlots; ++i)
        m.targets[i].name = "Unused" + std::to_string(i);
    for (const auto& sh : content::kShapes) {
        if (sh.head < 0) continue;
        Shape s = shapeByName(sh.name);
        m.targets[sh.head] = targetFromField(m, std::string(sh.name), [&](vec3, size_t k) {
            return warpDelta(design[k], shapeField(s, design[k], designNrm[k]));
        });
        m.targets[sh.head].name = std::string(sh.name);
    }
    return hm;
}

} // namespace gen::head

namespace gen::head {

float upperLipDist(float x, float y) {
    float ax = std::fabs(x), ly = y - kMouthY;
    const float w = 2.1f;
    float s = std::min(ax / w, 1.0f);
    float top = 1.0f * std::pow(1.0f - std::pow(s, 2.2f), 0.5f);
    top +=
        0.07f * std::exp(-(ax - 0.36f) * (ax - 0.36f) / 0.05f) - 0.06f * std::exp(-ax * ax / 0.03f);
    float d = std::max(-ly, (ly - top) * 0.85f);
    return std::max(d, ax - w);
}

float lowerLipDist(float x, float y) {
    float ax = std::fabs(x), ly = y - kMouthY;
    const float w = 2.0f;
    float s = std::min(ax / w, 1.0f);
    float bot = -1.12f * std::pow(1.0f - s * s, 0.6f);
    float d = std::max(ly, (bot - ly) * 0.85f);
    return std::max(d, ax - w);
}

float scalpFront(float x, float y) {
    float ax = std::fabs(x);
    // Hairline height along the face, from the middle of the forehead to the sideburns.
    float h = 7.3f - 0.05f * ax * ax - 0.9f * smooth(3.5f, 6.2f, ax) * (ax - 3.5f) * 1.2f;
    h = std::max(h, -2.0f);
    return y - h;
}

} // namespace gen::head
