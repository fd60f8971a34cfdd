// The make-up masks: where each kind of make-up shows on the face, drawn in the face's
// texture space. The paintable areas are coarse (whole triangles plus the brush), so
// the face shader shows each canvas through these soft shapes of the real features.
//   r  lipstick   the lip outline with a soft edge of about two canvas texels
//   g  eyeshadow  the upper lid, full at the lash line, fading out above the crease
//   b  blush      a soft oval over the cheekbone
//   a  eyeliner   crisp bands along both lash lines and a wing at the outer corner
// Every shape stays inside its paintable area, so a full sweep fills the whole mask.
#include "Head.h"
#include "Textures.h"

namespace gen {
namespace {

constexpr float kCanvasTexel = head::kUvScale / 512.0f; // cm per canvas texel

// One signed distance for both lips (negative inside): the upper lip's top edge above
// the mouth line, the lower lip's bottom edge below it, so the line between them is not
// an edge and a full sweep shows no seam there.
float lipsDist(float x, float y) {
    float ax = std::fabs(x), ly = y - head::kMouthY;
    if (ly >= 0.0f) {
        const float w = 2.1f;
        float s = std::min(ax / w, 1.0f);
        float top = std::pow(1.0f - std::pow(s, 2.2f), 0.5f);
        top += 0.07f * std::exp(-(ax - 0.36f) * (ax - 0.36f) / 0.05f) -
               0.06f * std::exp(-ax * ax / 0.03f);
        return std::max((ly - top) * 0.85f, ax - w);
    }
    const float w = 2.0f;
    float s = std::min(ax / w, 1.0f);
    float bot = -1.12f * std::pow(1.0f - s * s, 0.6f);
    return std::max((bot - ly) * 0.85f, ax - w);
}

float lipsMask(float x, float y) {
    // Pulled in by a hair so the soft edge sits on the drawn lip line, not outside it.
    return cover(lipsDist(x, y) + 0.04f, 2.5f * kCanvasTexel);
}

// Eye-local coordinates of a face point: x outwards from the eyeball centre, y up.
vec2 eyeLocal(float x, float y) {
    return vec2(std::fabs(x) - head::kEyeX, y - head::kEyeY);
}

float shadowMask(vec2 l) {
    const head::Opening& o = head::neutralOpening();
    float xu = std::clamp(l.x, o.xin, o.xout);
    float du = l.y - o.upper(xu);
    float t = (l.x - o.xin) / (o.xout - o.xin); // 0 at the inner corner, 1 at the outer
    float across = smooth(-0.08f, 0.12f, t) * (1.0f - smooth(1.0f, 1.16f, t));
    // Full on the lid, fading out from the crease upwards; a little higher outwards,
    // where shadow is usually swept up towards the tail of the brow.
    float reach = 1.0f + 0.25f * smooth(0.3f, 1.0f, t);
    float fade = 1.0f - smooth(0.35f * reach, reach, du);
    float lash = smooth(-0.1f, 0.0f, du);
    float belowBrow = 1.0f - smooth(1.5f, 1.9f, l.y);
    return across * fade * lash * belowBrow;
}

float blushMask(vec2 l) {
    // An oval over the cheekbone, tilted up towards the temple.
    vec2 c(0.9f, -3.65f); // eye-local: out from the eye, below it
    vec2 d = l - c;
    const float a = 0.15f; // tilt (radians)
    vec2 r(std::cos(a) * d.x + std::sin(a) * d.y, -std::sin(a) * d.x + std::cos(a) * d.y);
    vec2 q = r / vec2(1.65f, 1.2f);
    // Falls from the middle to nothing at the rim with no step anywhere.
    return std::pow(clamp01(1.0f - glm::dot(q, q)), 1.5f);
}

float linerMask(vec2 l) {
    const head::Opening& o = head::neutralOpening();
    float xu = std::clamp(l.x, o.xin, o.xout);
    float du = l.y - o.upper(xu), dl = l.y - o.lower(xu);
    float t = (l.x - o.xin) / (o.xout - o.xin);
    // Upper band: from the lid margin up, thicker towards the outer corner; wide enough to
    // show above the lashes, which cover the margin itself.
    float top = 0.17f + 0.15f * smooth(0.2f, 1.0f, t);
    float dUp = std::max(-0.07f - du, du - top);
    dUp = std::max(dUp, o.xin - 0.04f - l.x);
    dUp = std::max(dUp, l.x - o.xout - 0.04f);
    // Lower band: thinner, starting a little away from the inner corner.
    float low = 0.04f + 0.06f * smooth(0.4f, 1.0f, t);
    float dLo = std::max(dl - 0.05f, -low - dl);
    dLo = std::max(dLo, o.xin + 0.2f - l.x);
    dLo = std::max(dLo, l.x - o.xout - 0.04f);
    // The wing: a tapering flick from the outer corner, out and up.
    vec2 a(o.xout - 0.2f, o.upper(o.xout) + 0.06f), b(o.xout + 0.55f, o.upper(o.xout) + 0.32f);
    vec2 ab = b - a;
    float h = clamp01(glm::dot(l - a, ab) / glm::dot(ab, ab));
    float dWing = glm::length(l - a - ab * h) - lerpf(0.13f, 0.015f, h);
    float d = std::min(std::min(dUp, dLo), dWing);
    // Not deep inside the opening, where the face is tucked behind the eyeball.
    d = std::max(d, o.inside(l.x, l.y) - 0.07f);
    return cover(d, 0.6f * kCanvasTexel);
}

} // namespace

Image makeupMasks() {
    const int N = 1024;
    Image img(N, N);
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N / 2; ++i) {
            vec2 xy = head::uvToXY(vec2((i + 0.5f) / N, (j + 0.5f) / N));
            vec2 l = eyeLocal(xy.x, xy.y);
            vec4 m(lipsMask(xy.x, xy.y), shadowMask(l), blushMask(l), linerMask(l));
            // The halves are exact mirrors, as mirror painting is.
            img.at(i, j) = m;
            img.at(N - 1 - i, j) = m;
        }
    return img;
}

} // namespace gen
