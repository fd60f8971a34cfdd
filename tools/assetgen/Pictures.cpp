// Pictures: brows, lashes, eye, hair strands, the brush and stamp atlas, the pattern
// atlas, backgrounds, interface sprites and flags.
#include "Head.h"
#include "Textures.h"
#include "content/ContentNames.h"

namespace gen {
namespace {

// Samples sit at pixel centres, so the coordinates stop half a pixel short of the square's edge
// and mirrored pixels get exactly opposite values. With size 128, x = 0 gives 0.5 / 128 * 2 - 1 =
// -0.996 and x = 127 gives +0.996.
vec2 cellPoint(int x, int y, int size) { // centred, y up, in [-1, 1]
    return vec2((x + 0.5f) / size * 2.0f - 1.0f, (y + 0.5f) / size * 2.0f - 1.0f);
}

// Draws a shape given by a signed distance (in the [-1, 1] square of a cell) into a
// region of img: colour c, anti-aliased for the cell size.
void drawSdf(Image& img, int x0, int y0, int size, vec3 c, float alpha,
             const std::function<float(vec2)>& sd) {
    // One pixel measured in cell units, for example 2 / 128 = 0.0156. The anti-aliasing relies on
    // sd returning distances in the same units as the point it was given, which is why callers
    // that divide the point by a scale multiply the result by it again.
    float px = 2.0f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = sd(cellPoint(x, y, size));
            float a = cover(d, px) * alpha;
            // The colour is laid over what the region already holds, so several calls on one image
            // build up layers and the order of the calls decides what ends on top.
            if (a > 0) img.over(x0 + x, y0 + y, c, a);
        }
}

// Turns the point counter-clockwise by a radians: (1, 0) with a = pi / 2 becomes (0, 1). The shape
// functions apply it to the sample point rather than to the shape, so the drawn shape appears
// turned the other way, clockwise, for a positive a.
vec2 rot(vec2 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

// ---- brows ---------------------------------------------------------------------------
struct BrowStyle {
    // The unangled brows pass through arch at the middle of their curve, and the angled one has
    // its corner there. Local x grows towards the side of the head, so inner has a negative x and
    // tail a positive one.
    vec2 inner, arch, tail; // eye-local centre line (cm)
    // Full widths of the brow at the three points; browCoverage halves them before comparing them
    // with a distance from the centre line.
    float wInner, wArch, wTail;
    // Coverage falls from 1 to 0 between this far inside the edge and this far outside it, so the
    // whole ramp is twice as wide.
    float soft;  // edge softness (cm)
    // A share from 0 to 1. The gaps between strokes lose up to 0.45 times this value, so 1.0
    // leaves 55% of the coverage there and 0.5 leaves about 78%.
    float hairs; // strength of the hair strokes
};

// The values of each style follow the field order of BrowStyle: three points, three widths,
// softness, hair strength. A field moved or inserted in the struct would silently shift the
// numbers in every case.
BrowStyle browStyle(int k) {
    switch (k) {
    case 1:
        return {{-1.75f, 2.55f}, {0.6f, 2.95f}, {2.45f, 2.75f}, 0.42f,
                0.34f,           0.1f,          0.06f,          0.5f}; // straight
    case 2:
        return {{-1.7f, 2.45f}, {0.6f, 3.55f}, {2.35f, 2.65f}, 0.36f,
                0.3f,           0.08f,         0.05f,          0.5f}; // high arch
    case 3:
        return {{-1.6f, 2.6f}, {0.55f, 3.2f}, {2.3f, 2.8f}, 0.2f,
                0.16f,         0.06f,         0.04f,        0.3f}; // thin
    case 4:
        return {{-1.8f, 2.45f}, {0.6f, 3.25f}, {2.45f, 2.75f}, 0.55f,
                0.46f,          0.14f,         0.07f,          0.6f}; // bold
    case 5:
        return {{-1.7f, 2.4f}, {0.2f, 3.4f}, {2.35f, 2.55f}, 0.38f,
                0.3f,          0.09f,        0.06f,          0.5f}; // round
    case 6:
        return {{-1.7f, 2.5f}, {1.0f, 3.45f}, {2.3f, 2.85f}, 0.38f,
                0.3f,          0.08f,         0.04f,         0.5f}; // angled
    case 7:
        return {{-1.7f, 2.55f}, {0.6f, 3.2f}, {2.4f, 2.8f}, 0.44f,
                0.34f,          0.1f,         0.12f,        1.0f}; // feathered
    // Style 0 lands here, and so does an index without a case of its own, so adding a band to the
    // atlas without adding a case repeats this brow instead of failing.
    default:
        return {{-1.72f, 2.5f}, {0.6f, 3.25f}, {2.4f, 2.75f}, 0.4f,
                0.32f,          0.09f,         0.06f,         0.5f}; // natural
    }
}

// Coverage of brow k at eye-local point l.
float browCoverage(int k, vec2 l) {
    // Works in two stages: find the nearest place on the centre line and how far along it lies
    // (bt), then turn the distance into coverage with a width, a fade and hair strokes that depend
    // on bt. The atlas and the thumbnail both call this, so a style looks alike in the two.
    BrowStyle s = browStyle(k);
    bool angled = k == 6;
    // Closest point on the centre line (two pieces for the angled brow, a quadratic curve
    // otherwise).
    float best = 1e9f, bt = 0;
    // The curve is measured at 49 points instead of solved exactly. A brow is a little over 4 cm
    // long, so the points lie about 0.09 cm apart, fine enough for the distance to vary smoothly;
    // far fewer would make the edge look beaded.
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n;
        vec2 p;
        // Both pieces give arch at t = 0.62, so the line has a corner but no gap. The curved case
        // uses 2 * arch - (inner + tail) / 2 as its control point: at t = 0.5 the weights are 1/4,
        // 1/2 and 1/4, and the sum comes out as arch itself, so the curve goes through arch
        // instead of only leaning towards it.
        if (angled)
            p = t < 0.62f ? glm::mix(s.inner, s.arch, t / 0.62f)
                          : glm::mix(s.arch, s.tail, (t - 0.62f) / 0.38f);
        else
            p = (1 - t) * (1 - t) * s.inner +
                2 * (1 - t) * t * (2.0f * s.arch - 0.5f * (s.inner + s.tail)) + t * t * s.tail;
        float d = glm::length(l - p);
        if (d < best) {
            best = d;
            bt = t;
        }
    }
    // The width runs from wInner to wArch over the first 60% of the line and on to wTail over the
    // rest. Both branches give wArch at bt = 0.6, which keeps the outline free of a step.
    float w = bt < 0.6f ? lerpf(s.wInner, s.wArch, bt / 0.6f)
                        : lerpf(s.wArch, s.wTail, (bt - 0.6f) / 0.4f);
    w *= 0.5f;
    // Coverage is one half exactly on the edge. For the natural style at its inner end w is 0.2
    // and soft 0.06, so it is full up to 0.14 cm from the centre line and gone at 0.26 cm.
    float cov = clamp01(0.5f - (best - w) / (2.0f * s.soft));
    // Softer start at the inner end.
    cov *= 0.55f + 0.45f * smooth(0.0f, 0.25f, bt);
    // Hair strokes: fine lines slanting along the growth direction.
    vec2 q = rot(l, -0.5f + 0.9f * bt);
    // The sine repeats every 2 pi / 95 = 0.066 cm, about 15 hairs to the centimetre. The noise
    // shifts its phase so the hairs bend and vary in spacing instead of forming a regular comb.
    float strokes = 0.5f + 0.5f * std::sin(q.x * 95.0f + 6.0f * noise2(q.x * 8.0f, q.y * 3.0f, 3u));
    // The strokes fade out where the coverage is below 0.2, so the faint rim of the brow stays a
    // smooth blur and is not broken up into specks.
    cov *= 1.0f - s.hairs * 0.45f * (1.0f - strokes) * smooth(0.2f, 1.0f, cov);
    return clamp01(cov);
}

// ---- lashes --------------------------------------------------------------------------
float lashCoverage(int k, float u, float v) {
    // Each lash is a thin curved stroke from the root (v = 0) towards the tip.
    int count = k == 2 ? 70 : k == 0 ? 38 : 52;
    // The result is the strongest coverage among the strokes and the root band, not their sum, so
    // lashes that cross or crowd together do not form brighter spots. u runs along the lid and v
    // away from it.
    float cov = 0;
    for (int i = 0; i < count; ++i) {
        // Even spacing plus a small shift per lash. The hash depends on the lash and the style but
        // not on u or v: the function runs anew for each pixel, and every run has to find the same
        // lashes in the same places.
        float base = (i + 0.5f) / count + 0.006f * (hashf(i, k, 0, 77u) - 0.5f);
        // A random length per lash, which the style then multiplies by an envelope rising with
        // base. All four styles therefore grow longer towards u = 1, the cat eye most strongly,
        // from a factor of 0.4 up to 1.0.
        float len = 0.55f + 0.45f * hashf(i, k, 1, 77u);
        switch (k) {
        case 0:
            len *= 0.55f + 0.25f * smooth(0.0f, 0.9f, base);
            break; // natural
        case 1:
            len *= 0.65f + 0.35f * smooth(0.0f, 0.8f, base);
            break; // long curl
        case 2:
            len *= 0.8f + 0.2f * smooth(0.0f, 0.7f, base);
            break; // volume
        default:
            len *= 0.4f + 0.6f * std::pow(smooth(0.1f, 1.0f, base), 1.5f);
            break; // cat eye
        }
        // Above the tip of this lash. Skipping it also keeps t within 0 to 1, which the taper and
        // the lean below count on.
        if (v > len) continue;
        float t = v / len;
        // Both terms are multiplied by t, so the root stays at base and the shift grows towards
        // the tip. Lashes left of 0.4 lean left and those right of it lean right: at base = 0.9
        // the tip moves by 0.5 * 0.09 = 0.045, plus or minus the 0.01 of the sine.
        float lean = (base - 0.4f) * 0.09f * t + 0.01f * std::sin(i * 1.7f) * t;
        float x = base + lean;
        // Half the stroke's width in u, shrinking to a quarter at the tip. In the 512 pixel
        // picture 0.0055 is about 2.8 pixels at the root, and the volume style is 1.3 times as
        // thick.
        float width = 0.0055f * (1.0f - 0.75f * t) * (k == 2 ? 1.3f : 1.0f);
        float d = std::fabs(u - x) - width;
        // The edge ramp is 0.003 wide in u, about 1.5 pixels at a width of 512. A picture of
        // another width would need another value to stay equally crisp.
        cov = std::max(cov, clamp01(0.5f - d / 0.003f));
    }
    // A dense root band.
    cov = std::max(cov, clamp01(1.0f - v / 0.08f) * 0.9f * smooth(0.0f, 0.05f, u) *
                            smooth(1.0f, 0.96f, u));
    // The band at the root is gone by v = 0.08, reaches at most 0.9, and tapers over the outermost
    // few percent of u at both ends so that it does not stop in a hard vertical cut.
    return cov;
}

// ---- stamps and patterns -------------------------------------------------------------
float sdFlower(vec2 p, int petals, float r, float inner) {
    // The radius swings with the angle between r * inner in the notches and r at the petal tips.
    // With 5 petals |cos(2.5 a)| repeats every 72 degrees, which gives five lobes, and the
    // absolute value makes both sides of the atan2 seam agree. The power 0.7 broadens the petals.
    // The result measures along the ray from the centre, so it is only approximately a distance.
    float a = std::atan2(p.y, p.x);
    float rr = r * (inner + (1 - inner) * std::pow(std::fabs(std::cos(a * petals * 0.5f)), 0.7f));
    return glm::length(p) - rr;
}
float sdSparkle(vec2 p, float r, float thin) {
    // The outline is |x/r|^thin + |y/r|^thin = 1. Exponents below 1 pull the sides inwards into a
    // four-pointed star: with 0.5 the tips lie at r on the axes, but the diagonal is met at x = y
    // = r / 4. Smaller exponents make thinner points. The factor 0.6 only rescales the value
    // towards a distance and leaves the outline alone.
    p = glm::abs(p);
    float d = std::pow(p.x / r, thin) + std::pow(p.y / r, thin);
    return (std::pow(d, 1.0f / thin) - 1.0f) * r * 0.6f;
}
float sdMoon(vec2 p, float r) {
    // Shapes here are combined by their signs, negative meaning inside: min joins two shapes, max
    // keeps their common part, and max with a negated shape cuts that shape away. Here a circle of
    // 0.8 r is bitten out up and to the right, which leaves the crescent's bulge at the lower
    // left.
    return std::max(sdCircle(p, r), -sdCircle(p - vec2(r * 0.45f, r * 0.25f), r * 0.8f));
}
float sdRing(vec2 p, float r, float w) {
    // w is half the band's width, so the ring covers the radii from r - w to r + w.
    return std::fabs(glm::length(p) - r) - w;
}
float sdDrop(vec2 p, float r) {
    // The tip points up. The triangle's base lies on y = 0, where the circle, centred 0.3 r lower
    // with radius 0.6 r, is sqrt(0.36 - 0.09) = 0.52 r wide on either side. That matches the
    // triangle's corners, so the two join without a notch; change one and the other has to follow.
    float c = sdCircle(p + vec2(0, r * 0.3f), r * 0.6f);
    float t = sdPolygon(p, {{-r * 0.52f, -r * 0.0f}, {r * 0.52f, -r * 0.0f}, {0, r * 0.95f}});
    return std::min(c, t);
}
float sdDiamond(vec2 p, float r) {
    return sdPolygon(p, {{0, -r},
                         {r * 0.8f, r * 0.25f},
                         {r * 0.45f, r * 0.6f},
                         {-r * 0.45f, r * 0.6f},
                         {-r * 0.8f, r * 0.25f}});
}
float sdButterfly(vec2 p, float r) {
    // Folding x onto its absolute value draws both wings from one pair of ellipses. The same fold
    // serves the other symmetric shapes, and anything drawn from q appears on both sides.
    vec2 q(std::fabs(p.x), p.y);
    float up = sdEllipse(rot(q - vec2(r * 0.45f, r * 0.28f), 0.5f), vec2(r * 0.42f, r * 0.32f));
    float lo = sdEllipse(rot(q - vec2(r * 0.36f, -r * 0.32f), -0.4f), vec2(r * 0.3f, r * 0.22f));
    float body = sdEllipse(p, vec2(r * 0.07f, r * 0.45f));
    return std::min(std::min(up, lo), body);
}
float sdBow(vec2 p, float r) {
    vec2 q(std::fabs(p.x), p.y);
    float wing = sdPolygon(q, {{0.0f, 0.0f}, {r * 0.9f, r * 0.5f}, {r * 0.9f, -r * 0.5f}});
    // Subtracting a constant from a distance grows the shape by that much and rounds its corners;
    // here it softens the triangular wings before the knot is joined on.
    return std::min(wing - r * 0.06f, sdCircle(p, r * 0.18f));
}
float sdCrown(vec2 p, float r) {
    return sdPolygon(p, {{-r * 0.8f, -r * 0.5f},
                         {r * 0.8f, -r * 0.5f},
                         {r * 0.9f, r * 0.5f},
                         {r * 0.45f, r * 0.05f},
                         {0.0f, r * 0.7f},
                         {-r * 0.45f, r * 0.05f},
                         {-r * 0.9f, r * 0.5f}}) -
           r * 0.03f;
}
float sdLeaf(vec2 p, float r) {
    // The common part of two circles, 0.4 r to either side of the middle and sqrt(0.81 - 0.25) =
    // 0.75 r up and down, so the unrotated leaf stands upright with its points at the top and
    // bottom.
    return std::max(sdCircle(p - vec2(r * 0.5f, 0), r * 0.9f),
                    sdCircle(p + vec2(r * 0.5f, 0), r * 0.9f));
}
float sdBolt(vec2 p, float r) {
    return sdPolygon(p, {{r * 0.1f, r},
                         {-r * 0.5f, -r * 0.05f},
                         {-r * 0.02f, -r * 0.05f},
                         {-r * 0.2f, -r},
                         {r * 0.5f, r * 0.1f},
                         {r * 0.05f, r * 0.1f}}) -
           r * 0.02f;
}
float sdNote(vec2 p, float r) {
    float head = sdEllipse(rot(p - vec2(-r * 0.3f, -r * 0.55f), 0.4f), vec2(r * 0.32f, r * 0.22f));
    float stem = sdBox(p - vec2(r * 0.0f, r * 0.1f), vec2(r * 0.05f, r * 0.65f));
    float flag = sdBox(rot(p - vec2(r * 0.22f, r * 0.6f), -0.5f), vec2(r * 0.25f, r * 0.06f));
    return std::min(head, std::min(stem, flag));
}
float sdSnow(vec2 p, float r) {
    float d = 1e9f;
    // Three bars turned by 60 degrees run right through the centre and so make six arms. The fold
    // in b puts the pair of barbs on both ends of each bar.
    for (int k = 0; k < 3; ++k) {
        vec2 q = rot(p, kPi * k / 3);
        d = std::min(d, sdBox(q, vec2(r, r * 0.07f)));
        vec2 b(std::fabs(q.x), q.y);
        d = std::min(d, sdSegment(b, vec2(r * 0.6f, 0), vec2(r * 0.85f, r * 0.22f), r * 0.06f));
        d = std::min(d, sdSegment(b, vec2(r * 0.6f, 0), vec2(r * 0.85f, -r * 0.22f), r * 0.06f));
    }
    return d;
}
float sdSun(vec2 p, float r) {
    float a = std::atan2(p.y, p.x);
    // Ten rays: where cos(10 a) exceeds 0.3 the edge lies at r, elsewhere at 0.78 r. The next line
    // hollows this out to 0.62 r and adds a disc of 0.5 r, so a clear ring separates the disc from
    // its rays.
    float rays = glm::length(p) - r * (0.78f + 0.22f * (std::cos(a * 10.0f) > 0.3f ? 1.0f : 0.0f));
    return std::min(std::max(rays, -sdCircle(p, r * 0.62f)), sdCircle(p, r * 0.5f));
}
float sdCloud(vec2 p, float r) {
    float d = sdCircle(p - vec2(0, r * 0.1f), r * 0.45f);
    d = std::min(d, sdCircle(p - vec2(-r * 0.45f, -r * 0.1f), r * 0.32f));
    d = std::min(d, sdCircle(p - vec2(r * 0.45f, -r * 0.08f), r * 0.35f));
    return std::min(d, sdBox(p - vec2(0, -r * 0.22f), vec2(r * 0.5f, r * 0.2f), r * 0.18f));
}
float sdLipsShape(vec2 p, float r) {
    float up = sdEllipse(p - vec2(0, r * 0.12f), vec2(r * 0.8f, r * 0.3f));
    // The circle cut from the top edge forms the dip of the upper lip. The thin box subtracted at
    // the end is the line between the lips, 0.05 r high in all.
    up = std::max(up, -sdCircle(p - vec2(0, r * 0.55f), r * 0.22f));
    float lo = sdEllipse(p - vec2(0, -r * 0.12f), vec2(r * 0.72f, r * 0.34f));
    return std::max(std::min(up, lo), -sdBox(p, vec2(r * 0.7f, r * 0.025f)));
}
float sdPaw(vec2 p, float r) {
    float d = sdEllipse(p + vec2(0, r * 0.3f), vec2(r * 0.42f, r * 0.34f));
    for (int k = 0; k < 4; ++k) {
        // The toes stand at 36, 72, 108 and 144 degrees, evenly spread about the vertical. The
        // added offset lowers all four by 0.2 r towards the pad.
        float a = kPi * (0.2f + 0.2f * k);
        d = std::min(d,
                     sdEllipse(p - vec2(std::cos(a), std::sin(a)) * r * 0.62f + vec2(0, r * 0.2f),
                               vec2(r * 0.15f, r * 0.19f)));
    }
    return d;
}
float sdClover(vec2 p, float r) {
    float d = 1e9f;
    for (int k = 0; k < 4; ++k) {
        // The extra quarter of pi sets the four leaves on the diagonals. Each turn moves the
        // sample into the frame of one leaf, so a single heart expression serves them all.
        vec2 q = rot(p, kPi / 2 * k + kPi / 4);
        d = std::min(d, sdHeart(vec2(q.x, q.y - r * 0.42f), r * 0.46f));
    }
    return d;
}

// One of the 64 stamp motifs: the body (tinted) and pure-white accents.
struct Motif {
    // Takes a point of the [-1, 1] cell and returns a distance in the same units, negative inside.
    std::function<float(vec2)> body;
    std::function<float(vec2)> accent; // may be empty
};

// Declared ahead because stampMotif, which wraps these shapes, comes before their definition.
Motif stampMotifBase(int i);

// Every variant row of the atlas turns and scales its motif, so no two cells match.
Motif stampMotif(int i) {
    // Expects i from 0 to 63, since i / 16 indexes tables of four. Motif 37, for example, is shape
    // 5 in variant 2, drawn at 0.93 of its size and turned by -0.26 on top of whatever the base
    // shape does with its variant.
    Motif m = stampMotifBase(i);
    const int var = i / 16;
    const float scale[4] = {1.0f, 0.84f, 0.93f, 0.76f}, turn[4] = {0.0f, 0.3f, -0.26f, 0.55f};
    auto wrap = [&](const std::function<float(vec2)>& f) -> std::function<float(vec2)> {
        // An empty accent has to stay empty. Wrapped, it would pass the test in stampAtlas and
        // then throw when the lambda called the empty function.
        if (!f) return f;
        float s = scale[var], a = turn[var];
        // The function and the two numbers are copied in because the lambda is returned and
        // outlives this call. Dividing the point by s shrinks the shape, and multiplying the
        // result by s turns it back into cell units, so the soft edge stays one pixel wide at
        // every scale.
        return [f, s, a](vec2 p) { return f(rot(p, a) / s) * s; };
    };
    return {wrap(m.body), wrap(m.accent)};
}

Motif stampMotifBase(int i) {
    const float R = 0.82f;
    // The column picks the shape and the row its variation. The lambdas below capture by value, as
    // they are called after this function has returned; a reference to spin, R or var would
    // dangle.
    int kind = i % 16, var = i / 16;
    float spin = var * 0.4f;
    switch (kind) {
    case 0:
        return {[=](vec2 p) {
                    return sdStar(rot(p, spin * 0.3f), R, 5 + var % 2, 0.45f - 0.05f * var) - 0.03f;
                },
                [=](vec2 p) { return sdCircle(p - vec2(-0.18f, 0.2f), 0.09f); }};
    case 1:
        return {[=](vec2 p) { return sdHeart(rot(p, (var - 1.5f) * 0.15f), 0.82f); },
                [=](vec2 p) { return sdEllipse(p - vec2(-0.25f, 0.22f), vec2(0.1f, 0.06f)); }};
    case 2:
        return {[=](vec2 p) { return sdFlower(rot(p, spin), 5 + var, R, 0.35f); },
                [=](vec2 p) { return sdCircle(p, 0.2f); }};
    case 3:
        return {[=](vec2 p) {
                    float d = 1e9f;
                    // The generator starts afresh from the same seed for every sample, so every
                    // pixel sees the same dots. One generator shared between calls would scatter
                    // different dots for each pixel and yield noise.
                    Rng rng(100 + var);
                    for (int k = 0; k < 7 + var * 2; ++k) {
                        vec2 c(rng.range(-0.65f, 0.65f), rng.range(-0.65f, 0.65f));
                        d = std::min(d, sdCircle(p - c, rng.range(0.08f, 0.2f)));
                    }
                    return d;
                },
                {}};
    case 4:
        // The exponent rises with the row, from 0.5 to 0.74, so later variants have fatter points.
        return {[=](vec2 p) { return sdSparkle(rot(p, spin * 0.5f), R, 0.5f + 0.08f * var); },
                [=](vec2 p) { return sdCircle(p, 0.07f); }};
    case 5:
        return {[=](vec2 p) { return sdMoon(rot(p, spin), 0.7f); },
                [=](vec2 p) { return sdStar(p - vec2(0.45f, 0.4f), 0.16f, 4, 0.4f); }};
    case 6:
        return {
            [=](vec2 p) { return sdButterfly(rot(p, (var - 1.5f) * 0.2f), 0.9f); },
            [=](vec2 p) { return sdCircle(vec2(std::fabs(p.x), p.y) - vec2(0.42f, 0.3f), 0.07f); }};
    case 7:
        return {[=](vec2 p) { return sdBow(rot(p, (var - 1.5f) * 0.15f), 0.85f); },
                [=](vec2 p) { return sdCircle(p, 0.08f); }};
    case 8:
        return {[=](vec2 p) { return sdCrown(p + vec2(0, 0.05f), 0.8f); },
                [=](vec2 p) { return sdCircle(p - vec2(0, 0.65f), 0.08f); }};
    case 9:
        // Odd rows show the gem and even rows the drop, turned by half a circle so that its tip
        // points down. Cases 11, 13, 14 and the default also switch between two shapes by the
        // parity of the row.
        return {[=](vec2 p) { return var % 2 ? sdDiamond(p, 0.78f) : sdDrop(rot(p, kPi), 0.8f); },
                [=](vec2 p) { return sdEllipse(p - vec2(-0.2f, 0.25f), vec2(0.08f, 0.14f)); }};
    case 10:
        return {[=](vec2 p) { return sdLeaf(rot(p, 0.8f + spin), 0.7f); },
                [=](vec2 p) {
                    return sdSegment(rot(p, 0.8f + spin), vec2(-0.55f, 0), vec2(0.55f, 0), 0.025f);
                }};
    case 11:
        return {[=](vec2 p) { return var % 2 ? sdBolt(p, 0.85f) : sdNote(p, 0.8f); }, {}};
    case 12:
        return {[=](vec2 p) { return sdSnow(rot(p, spin * 0.2f), 0.85f); }, {}};
    case 13:
        return {[=](vec2 p) { return var % 2 ? sdSun(p, 0.85f) : sdCloud(p, 0.9f); }, {}};
    case 14:
        return {[=](vec2 p) { return var % 2 ? sdLipsShape(p, 0.85f) : sdPaw(p, 0.8f); }, {}};
    default:
        return {[=](vec2 p) {
                    return var % 2 ? sdClover(p, 0.85f) : sdRing(p, 0.6f, 0.12f + 0.04f * var);
                },
                [=](vec2 p) {
                    // On the ring the accent lies 0.54 from the centre. The band starts at 0.48
                    // for variant 0 and at 0.4 for variant 2, so the centre of the dot falls on
                    // the ring in both; move it with care, as stampAtlas drops accent pixels that
                    // miss the body.
                    return var % 2 ? sdCircle(p, 0.1f) : sdCircle(p - vec2(0.3f, 0.45f), 0.08f);
                }};
    }
}

float hashNoise(vec2 p, uint32_t seed) {
    return noise2(p.x, p.y, seed);
}

} // namespace

Image browAtlas() {
    // Each band is a full 512 x 512 map of the face's uv square, stacked along y, with band k
    // starting at row k * 512. The pixels are white with the coverage in alpha, so the atlas holds
    // shape and no brow colour.
    const int W = 512, band = 512;
    Image img(W, band * content::kBrowBands);
    for (int k = 0; k < content::kBrowBands; ++k)
        for (int j = 0; j < band; ++j)
            for (int i = 0; i < W; ++i) {
                vec2 xy = head::uvToXY(vec2((i + 0.5f) / W, (j + 0.5f) / band));
                // Taking the absolute value of x lets one eye-local function draw both brows as
                // exact mirror images.
                float ax = std::fabs(xy.x);
                // Skips the texels far from the brows, which saves the 49-point search for most of
                // the face. It is also a hard limit: a style reaching beyond this box would be cut
                // off at its border.
                if (xy.y < 1.2f || xy.y > 5.0f || ax > 7.0f) continue;
                vec2 l(ax - head::kEyeX, xy.y - head::kEyeY);
                float c = browCoverage(k, l);
                if (c > 0.0f) img.at(i, k * band + j) = vec4(1.0f, 1.0f, 1.0f, c);
            }
    return img;
}

Image browThumb(int k) {
    Image img(256, 256);
    for (int j = 0; j < 256; ++j)
        for (int i = 0; i < 256; ++i) {
            // A window of 5.2 x 5.2 cm from (-2.3, 0.3) to (2.9, 5.5) in eye-local space, wide
            // enough for the styles' ends, which lie between -1.8 and 2.45. It shows a single
            // brow, without the mirroring of the atlas.
            vec2 l(-2.3f + 5.2f * (i + 0.5f) / 256.0f, 0.3f + 5.2f * (j + 0.5f) / 256.0f);
            float c = browCoverage(k, l);
            if (c > 0) img.at(i, j) = vec4(0.28f, 0.18f, 0.12f, c);
        }
    return img;
}

Image lashPicture(int k) {
    Image img(512, 128);
    for (int j = 0; j < 128; ++j)
        for (int i = 0; i < 512; ++i) {
            float u = (i + 0.5f) / 512, v = (j + 0.5f) / 128;
            // Row 0 is the root of the lashes, so v grows with the row and serves both the shape
            // and the root-to-tip colour factor.
            float c = lashCoverage(k, u, v);
            // rgb: mix factor from the base colour (root, 0) to the edge colour (tip, 1).
            if (c > 0) img.at(i, j) = vec4(vec3(smooth(0.05f, 0.9f, v)), c);
        }
    return img;
}

Image eyeTexture() {
    const int N = 512;
    Image img(N, N);
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            vec2 p((i + 0.5f) / N - 0.5f, (j + 0.5f) / N - 0.5f);
            float r = glm::length(p), a = std::atan2(p.y, p.x);
            // Radii in texture units: the iris ends at 0.30 and the pupil at the same share of it
            // as their angles have. Changing either angle in the head's constants moves the
            // pupil's edge here by itself.
            const float rp = 0.30f * head::kPupilAngle / head::kIrisAngle, ri = 0.30f;
            vec3 sclera = glm::mix(vec3(0.97f, 0.96f, 0.95f), vec3(0.93f, 0.82f, 0.8f),
                                   smooth(0.36f, 0.5f, r));
            // Alpha marks how strongly the eye colour tints a texel, not how opaque it is: 1 in
            // the iris, 0 in the white of the eye, the pupil and the catch lights.
            vec4 c(sclera, 0.0f);
            // The margin of 0.01 is wider than the soft edge of 2 / 512 = 0.004, so the whole
            // blend from iris to white falls inside this branch and is not clipped.
            if (r < ri + 0.01f) {
                // Iris in grey (tinted by the eye colour): fibres, darker rim, lighter ring.
                float t = (r - rp) / (ri - rp);
                // The fibres thin out towards the rim through the factor 1 - t, where t is 0 at
                // the pupil's edge and 1 at the iris's. Inside the pupil t is negative, which does
                // not matter because the pupil is painted over it afterwards.
                float fib = 0.5f + 0.5f * std::sin(a * 38.0f +
                                                   3.0f * hashNoise(vec2(a * 6.0f, r * 20.0f), 4u));
                float g = 0.72f + 0.18f * fib * (1.0f - t) +
                          0.18f * smooth(0.0f, 0.35f, t) * (1.0f - smooth(0.35f, 0.8f, t));
                g *= 1.0f - 0.55f * smooth(0.72f, 1.0f, t); // limbal ring
                g *= 1.0f - 0.25f * smooth(0.25f, 0.0f, t); // darker next to the pupil
                float inIris = cover(r - ri, 2.0f / N);
                c = glm::mix(c, vec4(vec3(g), 1.0f), inIris);
            }
            float pupil = cover(r - rp, 2.0f / N);
            // Comes after the iris and covers its inner part; alpha drops to 0 with it, so the
            // pupil stays dark whatever the eye colour.
            c = glm::mix(c, vec4(0.03f, 0.03f, 0.04f, 0.0f), pupil);
            // Shadow of the upper lid and the lashes on the eyeball.
            float lidShade = 0.35f * smooth(0.1f, 0.32f, p.y) + 0.12f * smooth(0.3f, 0.45f, r);
            // The shade multiplies the colour alone and leaves alpha as it is, since darker iris
            // texels should be tinted just as much.
            c = vec4(vec3(c) * (1.0f - lidShade), c.a);
            // Catch lights (untinted).
            float hl = cover(glm::length(p - vec2(-0.085f, 0.095f)) - 0.05f, 2.0f / N);
            float hl2 = cover(glm::length(p - vec2(0.07f, -0.07f)) - 0.022f, 2.0f / N) * 0.7f;
            // Mixed in after the lid shade so the glints keep their full white, and with alpha 0
            // so the eye colour does not reach them. Taking the larger of the two avoids adding
            // them up.
            c = glm::mix(c, vec4(1.0f, 1.0f, 1.0f, 0.0f), std::max(hl, hl2));
            img.at(i, j) = c;
        }
    return img;
}

Image hairTexture() {
    const int N = 512;
    Image img(N, N);
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            float u = (i + 0.5f) / N, v = (j + 0.5f) / N;
            // One tile spans the whole hair (the renderer clamps uv): u once around the
            // head, v from the crown to the ends. Strands: noise stretched along v.
            float s = 0;
            // The three octaves weigh 0.5, 0.3 and 0.18. Dividing by norm, their sum of 0.98,
            // brings the noise back to the range of a single octave, so octaves can be added or
            // dropped without shifting the brightness.
            float amp = 0.5f, norm = 0;
            for (int o = 0; o < 3; ++o) {
                // The lattice has 64, 128 and 256 cells around the head but only 2, 4 and 8 from
                // crown to ends. Cells 32 times as long as they are wide are what turn plain noise
                // into strands.
                float f = 64.0f * float(1 << o);
                float uu = u * f, vv = v * 2.0f * float(1 << o);
                // Tile: wrap the lattice.
                int iu = int(std::floor(uu)), iv = int(std::floor(vv));
                float fu = uu - iu, fv = vv - iv;
                // The lattice repeats after this many cells, so the column past the last one takes
                // the values of column 0 and the hair shows no seam where u = 1 meets u = 0. The
                // double modulo in h keeps the index positive for negative input too.
                int pu = int(f), pv = 2 * (1 << o);
                auto h = [&](int a, int b) {
                    return hashf(((a % pu) + pu) % pu, ((b % pv) + pv) % pv, o, 17u);
                };
                auto fade = [](float t) { return t * t * (3 - 2 * t); };
                float x0 = lerpf(h(iu, iv), h(iu + 1, iv), fade(fu));
                float x1 = lerpf(h(iu, iv + 1), h(iu + 1, iv + 1), fade(fu));
                s += amp * lerpf(x0, x1, fade(fv));
                norm += amp;
                amp *= 0.6f;
            }
            s /= norm;
            // Single strands: thin dark gaps and bright fibres of random shade, so the
            // strand direction shows even under the material tint.
            float su = u * 170.0f;
            int col = int(std::floor(su)) % 170;
            float fu = su - std::floor(su);
            // Each strand changes its shade a few times along its length. The offset hashed from
            // the column moves those changes up or down per strand; without it they would line up
            // as bands across the hair.
            float shade =
                hashf(col, int(std::floor(v * 3.0f + hashf(col, 7, 0, 23u) * 3.0f)) % 3, 0, 29u);
            // Zero at a strand's edges and 1 in its middle. fu stays between 0 and 1, so the sine
            // is not negative and the fractional power is defined.
            float fibre = std::pow(std::sin(kPi * fu), 0.6f);
            // Clumps: darker gaps between locks, a few texels wide (no mipmaps).
            float cu = u * 48.0f + 0.25f * std::sin(2.0f * kPi * v);
            // 1 at the border between two locks and 0 in the middle of one. It is cubed below, so
            // the darkening keeps close to the border: halfway out it is 0.32 * 0.125 = 0.04,
            // against 0.32 at the border. The whole number of 48 locks keeps this seamless around
            // the head as well.
            float tri = std::fabs(2.0f * (cu - std::floor(cu)) - 1.0f);
            float g = 0.8f + 0.95f * (s - 0.5f) + 0.12f * (shade - 0.5f) + 0.14f * (fibre - 0.6f) -
                      0.32f * tri * tri * tri;
            // Clamped before the curtain rows are darkened, so those rows may fall below 0.3, down
            // to 0.3 * 0.45 = 0.135. Clamping afterwards would lift their shadow again.
            g = std::clamp(g, 0.3f, 1.0f);
            // Rows of v below 0.06: the shadowed inside of curtains (see Hair.cpp).
            g = lerpf(g * 0.45f, g, smooth(0.04f, 0.06f, v));
            img.at(i, j) = vec4(vec3(g), 1.0f);
        }
    return img;
}

Image brushPicture() {
    // An odd size puts one texel, 127, exactly in the middle and makes the brush symmetric about
    // it.
    const int N = 255;
    Image img(N, N);
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            float r = glm::length(vec2(i - 127.0f, j - 127.0f)) / 127.0f;
            // Beyond r = 1 the base of the power is negative and a fractional exponent would give
            // NaN, hence the test. Inside, alpha falls smoothly: 1 at the centre, 0.75^1.6 = 0.63
            // at half the radius, 0 at the rim.
            float a = r >= 1.0f ? 0.0f : std::pow(1.0f - r * r, 1.6f);
            // Grey just under the 0.95 "keep white" threshold, so the paint colour tints it.
            img.at(i, j) = vec4(vec3(0.94f), a);
        }
    return img;
}

Image stampAtlas() {
    // The motifs are drawn 127 pixels wide in cells of 128, which leaves an empty column at the
    // right and an empty row at the top of each cell as a gap to its neighbours.
    const int N = 1024, C = 128, W = 127;
    Image img(N, N);
    for (int cy = 0; cy < 8; ++cy)
        for (int cx = 0; cx < 8; ++cx) {
            // Cell (row from the top, column); the brush reads the lower-left 127 x 127.
            int index = cy * 8 + cx;
            // Image rows count upwards while the motifs count from the top row, so the vertical
            // index is flipped: motif 0 starts at y = 7 * 128 = 896.
            int x0 = cx * C, y0 = (7 - cy) * C;
            Motif m = stampMotif(index);
            // 240 / 255 = 0.94 lies just under the 0.95 threshold named at the brush, so the body
            // takes the paint colour, while the accent's pure white lies above it and stays white.
            drawSdf(img, x0, y0, W, vec3(240.0f / 255.0f), 1.0f, m.body);
            if (m.accent) {
                // The accent is first drawn on an image of its own, because its coverage has to be
                // compared with the body's pixel by pixel before the two are merged.
                Image tmp(W, W);
                drawSdf(tmp, 0, 0, W, vec3(1.0f), 1.0f, m.accent);
                for (int y = 0; y < W; ++y)
                    for (int x = 0; x < W; ++x) {
                        // Accent pixels where the body covers half or less are dropped, so an
                        // accent can decorate the body but not add to its outline.
                        float a = tmp.at(x, y).a * (img.at(x0 + x, y0 + y).a > 0.5f ? 1.0f : 0.0f);
                        if (a > 0) img.over(x0 + x, y0 + y, vec3(1.0f), a);
                    }
            }
        }
    return img;
}

// Where a motif sits in its cell ([-1, 1] square). The game lays a large cell on the face
// texture with its outer corner 7.8 cm out, past the side of the cheek, so a large motif
// keeps to the part of its cell on the cheekbone; a small cell (half size, 6.4 cm out)
// lies almost all on the cheek and its motif takes nearly all of it, boldly enough to
// read after the halving.
struct MotifPlace {
    // The point of the cell where the motif's own origin lands.
    vec2 centre;
    // Cell units per motif unit. The large placing spans 0.36 - 0.6 = -0.24 to 0.96 across and
    // -0.32 to 0.88 upwards, so a motif that stays within [-1, 1] also stays within its cell.
    float scale;
};
MotifPlace motifPlace(int cx, int cy) {
    if (content::PatternCellIsSmall(cx, cy)) return {vec2(0.1f, 0.05f), 0.85f};
    return {vec2(0.36f, 0.28f), 0.6f};
}

Image patternAtlas() {
    // Cell row 0 lies at y = 0, the bottom of the image, without the flip that stampAtlas makes.
    // patternThumb reads the cells with the same arithmetic, so the two have to change together.
    const int N = 512, C = 128;
    Image img(N, N);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 4; ++cx) {
            int i = cy * 4 + cx;
            int x0 = cx * C, y0 = cy * C;
            // Face-paint motifs in white; the tint colours them.
            auto draw = [&](vec3 col, const std::function<float(vec2)>& sd) {
                // Moves the sample into the motif's own square. In a large cell p = (0.36, 0.28)
                // becomes the motif's origin and p.x = 0.96 its right edge at 1. The distance is
                // scaled back so the edge stays one cell pixel soft.
                const MotifPlace at = motifPlace(cx, cy);
                drawSdf(img, x0, y0, C, col, 1.0f,
                        [&](vec2 p) { return sd((p - at.centre) / at.scale) * at.scale; });
            };
            const vec3 w(1.0f);
            switch (i) {
            case 0:
                draw(w, [](vec2 p) { // star trail
                    float d = sdStar(p - vec2(0.25f, 0.3f), 0.42f, 5, 0.45f);
                    d = std::min(d, sdStar(p - vec2(-0.35f, -0.1f), 0.24f, 5, 0.45f));
                    return std::min(d, sdStar(p - vec2(-0.05f, -0.55f), 0.15f, 5, 0.45f));
                });
                break;
            case 1:
                draw(w, [](vec2 p) { // heart trio
                    float d = sdHeart(p - vec2(0.15f, 0.2f), 0.42f);
                    d = std::min(d, sdHeart(rot(p - vec2(-0.5f, -0.2f), 0.3f), 0.26f));
                    return std::min(d, sdHeart(rot(p - vec2(0.1f, -0.62f), -0.2f), 0.18f));
                });
                break;
            case 2:
                draw(w, [](vec2 p) {
                    return std::min(sdFlower(p - vec2(0.1f, 0.15f), 5, 0.6f, 0.35f),
                                    sdLeaf(rot(p - vec2(-0.5f, -0.5f), 0.7f), 0.28f));
                });
                break;
            case 3:
                draw(w, [](vec2 p) { return sdButterfly(rot(p, 0.2f), 0.85f); });
                break;
            case 4:
                draw(w, [](vec2 p) { // dots arc
                    float d = 1e9f;
                    for (int k = 0; k < 7; ++k) {
                        // Seven dots along an arc from -0.4 to 1.1 radians, growing from a radius
                        // of 0.05 to 0.2.
                        float a = -0.4f + 1.5f * k / 6.0f;
                        d = std::min(d, sdCircle(p - vec2(std::cos(a), std::sin(a)) * 0.62f +
                                                     vec2(0.2f, 0.2f),
                                                 0.05f + 0.025f * k));
                    }
                    return d;
                });
                break;
            case 5:
                draw(w, [](vec2 p) { // sparkle cluster
                    float d = sdSparkle(p - vec2(0.15f, 0.2f), 0.6f, 0.5f);
                    d = std::min(d, sdSparkle(p - vec2(-0.45f, -0.35f), 0.3f, 0.5f));
                    return std::min(d, sdSparkle(p - vec2(0.45f, -0.5f), 0.2f, 0.5f));
                });
                break;
            case 6:
                draw(w, [](vec2 p) { // leopard spots
                    float d = 1e9f;
                    // Seeded inside the shape so that every pixel sees the same spots, as with the
                    // scattered dots among the stamps.
                    Rng rng(606);
                    for (int k = 0; k < 9; ++k) {
                        vec2 c(rng.range(-0.6f, 0.6f), rng.range(-0.6f, 0.6f));
                        float r = rng.range(0.1f, 0.17f);
                        // A ring with a bite out of its right side, which leaves an open rosette
                        // instead of a closed circle.
                        d = std::min(d, std::max(sdRing(p - c, r, 0.045f),
                                                 -sdCircle(p - c - vec2(r * 0.9f, 0), r * 0.5f)));
                    }
                    return d;
                });
                break;
            case 7:
                draw(w, [](vec2 p) { // swirl
                    float r = glm::length(p), a = std::atan2(p.y, p.x);
                    // Adding 20 keeps the argument positive, as fmod returns negative results for
                    // negative input. s runs from -1 to 1 across each turn of the spiral, and
                    // turns lie 2 / 10 = 0.2 apart along a ray. The next line keeps the part where
                    // |s| is below 0.35 and ends the spiral at radius 0.85.
                    float s = std::fmod(r * 10.0f - a / kPi * 1.6f + 20.0f, 2.0f) - 1.0f;
                    return std::max(std::fabs(s) * 0.1f - 0.035f, r - 0.85f);
                });
                break;
            case 8:
                draw(w, [](vec2 p) {
                    return std::min(sdMoon(p - vec2(0.1f, 0.1f), 0.55f),
                                    sdStar(p - vec2(-0.5f, -0.5f), 0.2f, 5, 0.45f));
                });
                break;
            case 9:
                draw(w, [](vec2 p) { // rose
                    float r = glm::length(p), a = std::atan2(p.y, p.x);
                    // The lines curl because the phase grows with the radius. The absolute value
                    // hides the sign change of sin(2.5 a) across the atan2 seam. The cut below
                    // removes whatever has s under 0.5, leaving grooves between the petals.
                    float s = std::fabs(std::sin(a * 2.5f + r * 9.0f));
                    return std::max(sdFlower(p, 6, 0.7f, 0.55f), -(s * 0.06f - 0.03f));
                });
                break;
            case 10:
                draw(w, [](vec2 p) { // teardrop gems
                    float d = sdDrop(rot(p - vec2(0.25f, 0.05f), kPi), 0.42f);
                    d = std::min(d, sdDrop(rot(p - vec2(-0.35f, -0.3f), kPi), 0.25f));
                    return std::min(d, sdCircle(p - vec2(-0.3f, 0.45f), 0.1f));
                });
                break;
            case 11:
                draw(w, [](vec2 p) { return sdBolt(rot(p, -0.2f), 0.85f); });
                break;
            case 12:
                draw(w, [](vec2 p) { // wing
                    float d = 1e9f;
                    // Four overlapping feathers, each lower, further right and shorter than the
                    // one before: half-lengths 0.7, 0.58, 0.46 and 0.34.
                    for (int k = 0; k < 4; ++k)
                        d = std::min(
                            d, sdEllipse(rot(p - vec2(-0.1f + 0.12f * k, 0.35f - 0.22f * k), 0.5f),
                                         vec2(0.7f - 0.12f * k, 0.12f)));
                    return d;
                });
                break;
            case 13:
                draw(w, [](vec2 p) {
                    return std::min(sdSnow(p - vec2(0.15f, 0.15f), 0.55f),
                                    sdSnow(p - vec2(-0.5f, -0.5f), 0.25f));
                });
                break;
            case 14:
                draw(w, [](vec2 p) { // lace arcs
                    float d = 1e9f;
                    for (int k = 0; k < 3; ++k)
                        d = std::min(d, sdRing(p - vec2(-0.5f + 0.5f * k, 0.0f), 0.25f, 0.03f));
                    for (int k = 0; k < 3; ++k)
                        d = std::min(d, sdCircle(p - vec2(-0.5f + 0.5f * k, -0.35f), 0.06f));
                    // Cuts away everything above y = 0.05, so the three rings become hanging arcs
                    // with their dots below them.
                    return std::max(d, p.y - 0.05f);
                });
                break;
            default:
                draw(w, [](vec2 p) { return sdCrown(p, 0.75f); });
                break;
            }
        }
    return img;
}

// Expects the atlas made by patternAtlas, with its cells of 128 pixels. Just the alpha is read and
// a fixed dark plum colour put in its place, so the white motif can be seen on a light button.
Image patternThumb(const Image& atlas, int cx, int cy) {
    // The motif's part of the cell, enlarged to the whole thumbnail (bilinear).
    Image img(128, 128);
    const int C = 128;
    // The same placing as the drawing used, so the crop follows the motif when motifPlace changes.
    const MotifPlace at = motifPlace(cx, cy);
    auto alpha = [&](int x, int y) {
        // Clamped to this cell: the filter reads one texel further on, and at the border it would
        // otherwise pick up the neighbouring motif or leave the atlas.
        x = std::clamp(x, 0, C - 1);
        y = std::clamp(y, 0, C - 1);
        return atlas.at(cx * C + x, cy * C + y).a;
    };
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Runs the placing backwards, so the thumbnail's [-1, 1] square covers exactly the
            // motif's square within the cell.
            const vec2 p = at.centre + cellPoint(x, y, 128) * at.scale;
            // From cell units to texels, less a half because texel values sit at their centres. In
            // a large cell the thumbnail's last column gives p.x = 0.958 and t.x = 124.8, a blend
            // of texels 124 and 125 that leans towards 125.
            const vec2 t = (p + 1.0f) * 0.5f * float(C) - 0.5f;
            const int ix = int(std::floor(t.x)), iy = int(std::floor(t.y));
            const float fx = t.x - float(ix), fy = t.y - float(iy);
            const float a = lerpf(lerpf(alpha(ix, iy), alpha(ix + 1, iy), fx),
                                  lerpf(alpha(ix, iy + 1), alpha(ix + 1, iy + 1), fx), fy);
            img.at(x, y) = vec4(0.36f, 0.16f, 0.34f, a);
        }
    return img;
}

Image background(int index) {
    const int W = 720, H = 1280;
    static const vec3 pal[6][3] = {
        {{1.0f, 0.86f, 0.92f}, {0.98f, 0.7f, 0.82f}, {1.0f, 0.95f, 0.97f}},   // pink
        {{0.88f, 0.84f, 1.0f}, {0.72f, 0.66f, 0.95f}, {0.96f, 0.94f, 1.0f}},  // lavender
        {{0.82f, 0.97f, 0.92f}, {0.6f, 0.88f, 0.84f}, {0.95f, 1.0f, 0.98f}},  // mint
        {{1.0f, 0.9f, 0.8f}, {0.99f, 0.74f, 0.62f}, {1.0f, 0.97f, 0.92f}},    // peach
        {{0.82f, 0.91f, 1.0f}, {0.6f, 0.76f, 0.98f}, {0.95f, 0.98f, 1.0f}},   // sky
        {{0.22f, 0.18f, 0.38f}, {0.45f, 0.25f, 0.52f}, {0.95f, 0.8f, 0.95f}}, // evening
    };
    // Six palettes, repeated for higher indices; the index must not be negative. The generator's
    // seed uses the full index, so backgrounds that share a palette still have their circles in
    // different places.
    const vec3* p = pal[index % 6];
    Image img(W, H);
    Rng rng(900 + index);
    struct Bokeh {
        vec2 c;
        float r, a;
    };
    std::vector<Bokeh> bokeh;
    // The circles are drawn once, before the pixel loop, so all pixels share them. Members of a
    // braced list are evaluated from left to right, which fixes the order of the random draws;
    // reordering them would change every background.
    for (int i = 0; i < 26; ++i)
        bokeh.push_back(
            {{rng.uni() * W, rng.uni() * H}, rng.range(20.0f, 110.0f), rng.range(0.08f, 0.3f)});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float t = float(y) / H;
            // Row 0 is the bottom, so the palette's second colour lies there and the first at the
            // top. The third is the highlight used by both the glow and the circles.
            vec3 c = glm::mix(p[1], p[0], smooth(0.0f, 1.0f, t));
            // A round glow centred a little above the middle, at 62% of the height. It falls to
            // 1/e at sqrt(0.35) * 720 = 426 pixels from its centre.
            float glow = std::exp(
                -glm::dot(vec2(x - W * 0.5f, y - H * 0.62f), vec2(x - W * 0.5f, y - H * 0.62f)) /
                (W * W * 0.35f));
            c = glm::mix(c, p[2], glow * 0.6f);
            for (auto& b : bokeh) {
                float d = glm::length(vec2(x, y) - b.c);
                // A soft edge 3 pixels wide, and a disc that is fainter in the middle (70% of its
                // strength) than at the rim, as out-of-focus lights look. The radii start at 20,
                // so the division is defined.
                float a = clamp01((b.r - d) / 3.0f) * b.a * (0.7f + 0.3f * d / b.r);
                c = glm::mix(c, p[2], a);
            }
            img.at(x, y) = vec4(c, 1.0f);
        }
    return img;
}

// Chooses by the language's English name. An unknown name is not reported: it falls through to the
// last branch and gets the Portuguese flag. The pictures work in pixels on a 3:2 field, and a
// common last pass gives them their corners, gloss and rim.
Image flag(std::string_view name) {
    const int W = 192, H = 128;
    Image img(W, H);
    // Fills the whole image with n stripes, the first at the top or, when vertical, at the left.
    // It overwrites the pixels, so it has to come before any shape. Weights are shares of the
    // whole and should add up to 1.
    auto band = [&](int n, const vec3* cols, bool vertical, const float* weights = nullptr) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float t = vertical ? (x + 0.5f) / W : 1.0f - (y + 0.5f) / H;
                float acc = 0;
                // Starts at the last stripe, so a sum that rounding leaves just short of 1 cannot
                // leave the outermost pixels without a colour.
                int k = n - 1;
                for (int i = 0; i < n; ++i) {
                    acc += weights ? weights[i] : 1.0f / n;
                    if (t < acc) {
                        k = i;
                        break;
                    }
                }
                img.at(x, y) = vec4(cols[k], 1.0f);
            }
    };
    auto shape = [&](vec3 c, const std::function<float(vec2)>& sd) { // in pixels, y up
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float a = cover(sd(vec2(x + 0.5f, y + 0.5f)), 1.2f);
                if (a > 0) img.over(x, y, c, a);
            }
    };
    const vec3 red(0.82f, 0.13f, 0.17f), blue(0.0f, 0.22f, 0.55f), white(1.0f),
        green(0.0f, 0.45f, 0.25f), yellow(1.0f, 0.78f, 0.0f), black(0.08f);
    if (name == "English") { // blue field, white and red crosses and diagonals
        vec3 c[1] = {vec3(0.0f, 0.14f, 0.42f)};
        band(1, c, false);
        auto diag = [&](float w, vec3 col) {
            shape(col, [&](vec2 p) { return sdSegment(p, vec2(0, 0), vec2(W, H), w); });
            shape(col, [&](vec2 p) { return sdSegment(p, vec2(0, H), vec2(W, 0), w); });
        };
        // Widths here are half widths, so the white diagonals are 26 pixels wide and the red ones
        // 10. The order matters: diagonals first, then the white upright cross over them, then the
        // narrower red one, which leaves a white border of 9 pixels.
        diag(13, white);
        diag(5, red);
        shape(white, [&](vec2 p) {
            return std::min(sdBox(p - vec2(W / 2, H / 2), vec2(W, 21)),
                            sdBox(p - vec2(W / 2, H / 2), vec2(21, H)));
        });
        shape(red, [&](vec2 p) {
            return std::min(sdBox(p - vec2(W / 2, H / 2), vec2(W, 12)),
                            sdBox(p - vec2(W / 2, H / 2), vec2(12, H)));
        });
    } else if (name == "Serbian") { // red, blue, white with a simple crest
        vec3 c[3] = {red, blue, white};
        band(3, c, false);
        shape(vec3(0.85f, 0.7f, 0.3f),
              [&](vec2 p) { return sdBox(p - vec2(62, 70), vec2(16, 22), 10); });
        shape(red, [&](vec2 p) { return sdBox(p - vec2(62, 72), vec2(11, 15), 7); });
    } else if (name == "Arabic") { // green field with a white crescent and star
        vec3 c[1] = {green};
        band(1, c, false);
        // sdMoon runs in a unit space and its result is multiplied by 34 again, so the soft edge
        // is still measured in pixels. The bite faces up and to the right, and the star beside it
        // is placed to match.
        shape(white, [&](vec2 p) { return sdMoon((p - vec2(90, 64)) / 34.0f, 1.0f) * 34.0f; });
        shape(white, [&](vec2 p) { return sdStar(p - vec2(128, 70), 14, 5, 0.45f); });
    } else if (name == "Spanish") {
        vec3 c[3] = {red, yellow, red};
        // Proportions of 1 : 2 : 1, that is 32, 64 and 32 pixels.
        float wgt[3] = {0.25f, 0.5f, 0.25f};
        band(3, c, false, wgt);
        shape(vec3(0.7f, 0.15f, 0.15f),
              [&](vec2 p) { return sdBox(p - vec2(58, 64), vec2(11, 15), 5); });
    } else if (name == "French") {
        vec3 c[3] = {blue, white, red};
        band(3, c, true);
    } else if (name == "German") {
        vec3 c[3] = {black, vec3(0.86f, 0.0f, 0.0f), yellow};
        band(3, c, false);
    } else if (name == "Russian") {
        vec3 c[3] = {white, vec3(0.0f, 0.22f, 0.65f), vec3(0.84f, 0.16f, 0.12f)};
        band(3, c, false);
    } else if (name == "Chinese") { // red field, a large star and four small ones
        vec3 c[1] = {vec3(0.87f, 0.16f, 0.06f)};
        band(1, c, false);
        shape(yellow, [&](vec2 p) { return sdStar(p - vec2(34, 94), 17, 5, 0.4f); });
        const vec2 small[4] = {{66, 116}, {78, 104}, {78, 88}, {66, 76}};
        for (vec2 at : small)
            shape(yellow, [&](vec2 p) { return sdStar(p - at, 6, 5, 0.4f); });
    } else if (name == "Japanese") { // white field, a red disc
        vec3 c[1] = {white};
        band(1, c, false);
        shape(vec3(0.74f, 0.0f, 0.18f),
              [&](vec2 p) { return sdCircle(p - vec2(W / 2, H / 2), 38); });
    } else if (name == "Greek") { // nine blue and white stripes, a white cross on blue
        const vec3 greek(0.05f, 0.37f, 0.69f);
        vec3 c[9] = {greek, white, greek, white, greek, white, greek, white, greek};
        band(9, c, false);
        // 128 * 5 / 9 = 71 pixels, a square from the left edge down to the bottom of the fifth
        // stripe. The arms of the cross have a half width of H / 18, so each arm is exactly as
        // thick as one stripe.
        const float s = H * 5.0f / 9.0f; // the canton: five stripes high
        shape(greek, [&](vec2 p) { return sdBox(p - vec2(s / 2, H - s / 2), vec2(s / 2)); });
        shape(white, [&](vec2 p) {
            return std::min(sdBox(p - vec2(s / 2, H - s / 2), vec2(s / 2, H / 18.0f)),
                            sdBox(p - vec2(s / 2, H - s / 2), vec2(H / 18.0f, s / 2)));
        });
    } else if (name == "Polish") { // white over red
        vec3 c[2] = {white, vec3(0.86f, 0.08f, 0.24f)};
        band(2, c, false);
    } else if (name == "Turkish") { // red field, a white crescent and star
        vec3 c[1] = {vec3(0.89f, 0.04f, 0.09f)};
        band(1, c, false);
        shape(white, [&](vec2 p) { return sdMoon((p - vec2(78, 64)) / 32.0f, 1.0f) * 32.0f; });
        shape(white, [&](vec2 p) { return sdStar(p - vec2(114, 64), 13, 5, 0.45f); });
    } else if (name == "Korean") { // white field, the red and blue circle, four black bars
        vec3 c[1] = {white};
        band(1, c, false);
        const vec2 mid(W / 2, H / 2);
        // The full blue disc goes first and the red part is laid over it, so the blue half needs
        // no shape of its own.
        shape(vec3(0.0f, 0.2f, 0.55f), [&](vec2 p) { return sdCircle(p - mid, 30); });
        // The upper half of the disc, plus a small disc on the left, less one on the right. Their
        // radius of 15 is half of the large one's 30, so both touch the centre and the rim, and
        // the border becomes a smooth S.
        shape(vec3(0.8f, 0.1f, 0.18f), [&](vec2 p) {
            // the top half, with the two small circles of the swirl
            const float top = std::max(sdCircle(p - mid, 30), mid.y - p.y);
            return std::max(std::min(top, sdCircle(p - mid - vec2(-15, 0), 15)),
                            -sdCircle(p - mid - vec2(15, 0), 15));
        });
        const vec2 bars[4] = {{-58, 34}, {58, 34}, {-58, -34}, {58, -34}};
        for (vec2 b : bars)
            shape(black, [&](vec2 p) { return sdBox(p - mid - b, vec2(14, 10), 2); });
    } else if (name == "Italian") { // green, white, red
        vec3 c[3] = {vec3(0.0f, 0.57f, 0.27f), white, vec3(0.81f, 0.17f, 0.22f)};
        band(3, c, true);
    } else { // Portuguese
        vec3 c[2] = {vec3(0.0f, 0.4f, 0.0f), vec3(0.86f, 0.0f, 0.0f)};
        // The green part ends at 0.4 * 192 = 76.8 pixels, which is why the emblem's shapes are
        // centred on x = 77.
        float wgt[2] = {0.4f, 0.6f};
        band(2, c, true, wgt);
        shape(yellow, [&](vec2 p) { return sdRing(p - vec2(77, 64), 24, 4); });
        shape(white, [&](vec2 p) { return sdBox(p - vec2(77, 64), vec2(11, 13), 6); });
        shape(vec3(0.86f, 0.0f, 0.0f),
              [&](vec2 p) { return sdBox(p - vec2(77, 64), vec2(7, 9), 4); });
    }
    // Soft rounded corners, a light gloss and a thin grey rim, so the flags sit well on
    // buttons and a white one (Japanese, Korean, Polish) still shows its edge on a panel.
    Image out(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Distance to a rounded rectangle 2 pixels inside the image with corners of radius 16.
            // It drives both the rim and the final alpha, so the two follow the same outline.
            float d = sdBox(vec2(x + 0.5f - W / 2.0f, y + 0.5f - H / 2.0f),
                            vec2(W / 2.0f - 2, H / 2.0f - 2), 16);
            vec4 c = img.at(x, y);
            float gloss = 0.12f * smooth(0.5f, 1.0f, float(y) / H);
            vec3 col = glm::mix(vec3(c), vec3(1), gloss);
            // The grey grows in from 4 to 1.5 pixels inside the edge, up to 80%, and comes after
            // the gloss so the rim keeps one shade from top to bottom.
            col = glm::mix(col, vec3(0.62f, 0.55f, 0.6f), 0.8f * smooth(-4.0f, -1.5f, d));
            out.at(x, y) = vec4(col, cover(d, 1.2f));
        }
    return out;
}

namespace {

// ---- the make-up desk's sprites ---------------------------------------------------------
// Like drawSdf, with an edge that fades over `soft` (cell units) instead of one pixel.
void drawSoftSdf(Image& img, vec3 c, float alpha, float soft,
                 const std::function<float(vec2)>& sd) {
    // The width is used for both directions, so the image has to be square.
    const int size = img.w;
    // Not narrower than one pixel, however small soft is, so the edge stays anti-aliased. The fade
    // is centred on the outline: a soft of 0.12 reaches 0.06 to either side.
    float width = std::max(2.0f / size, soft);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float a = clamp01(0.5f - sd(cellPoint(x, y, size)) / width) * alpha;
            if (a > 0) img.over(x, y, c, a);
        }
}

float wrapAngle(float a) { // into [0, 2 pi)
    // Rounding down, not towards zero, makes negative angles come out right: -pi / 2 becomes 3 pi
    // / 2.
    return a - 2.0f * kPi * std::floor(a / (2.0f * kPi));
}

// Stroke along the arc of radius r about the origin, counter-clockwise from angle a0 to
// a1 (a0 < a1, radians), half-width w0 at a0 running to w1 at a1, round ends.
float sdArc(vec2 p, float r, float a0, float a1, float w0, float w1) {
    float span = a1 - a0;
    // Angles are measured onwards from a0, so an arc may cross the atan2 seam or have an a1 above
    // 2 pi. With a0 = -0.6, a point at -0.7 wraps to 6.18; that is past the undo arrow's span of
    // 3.74, so the round ends decide its distance.
    float a = wrapAngle(std::atan2(p.y, p.x) - a0);
    if (a <= span) return std::fabs(glm::length(p) - r) - lerpf(w0, w1, a / span);
    vec2 e0 = r * vec2(std::cos(a0), std::sin(a0)), e1 = r * vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(p - e0) - w0, glm::length(p - e1) - w1);
}
float sdArc(vec2 p, float r, float a0, float a1, float w) {
    return sdArc(p, r, a0, a1, w, w);
}

// Arrow head with its base centred on `at`, pointing along the unit vector dir.
float sdArrowHead(vec2 p, vec2 at, vec2 dir, float length, float half) {
    vec2 n(-dir.y, dir.x);
    // The points are the base's two corners and the tip. The final 0.03 rounds them and also makes
    // the head that much larger than length and half say.
    return sdPolygon(p, {at + n * half, at + dir * length, at - n * half}) - 0.03f;
}

// Curved arrow turning back to the left (undo); its mirror image is redo.
float sdUndoArrow(vec2 p) {
    const vec2 c(0.12f, -0.12f);
    const float r = 0.46f;
    // The arc runs from the lower right over the top to the left end at angle pi. The head sits on
    // that end and points straight down, the direction in which the arc is travelling there.
    float arc = sdArc(p - c, r, -0.6f, kPi, 0.1f);
    float head = sdArrowHead(p, c + vec2(-r, 0.0f), vec2(0.0f, -1.0f), 0.34f, 0.3f);
    return std::min(arc, head);
}

// Almond outline of an eye: two circles' common part.
float sdAlmond(vec2 p, float halfWidth, float halfHeight) {
    // circles through (+-halfWidth, 0) and (0, +-halfHeight)
    float r = (halfWidth * halfWidth + halfHeight * halfHeight) / (2.0f * halfHeight);
    // For 0.86 and 0.5 the radius is (0.7396 + 0.25) / 1.0 = 0.99, with the centres 0.49 above and
    // below the middle. halfHeight divides in that formula, so it must not be zero.
    return std::max(sdCircle(p - vec2(0, halfHeight - r), r),
                    sdCircle(p - vec2(0, r - halfHeight), r));
}

// The star is made smaller by 8% and then grown by the same amount, which rounds its points while
// keeping its size close to r. The three size icons can therefore be compared by r alone.
float sdStarStamp(vec2 p, float r) {
    return sdStar(p, r * 0.92f, 5, 0.5f) - r * 0.08f;
}

// Draws into a square image that the caller has sized and left empty. Returns false, with the
// image untouched, for a name it does not know, so uiSprite can go on to its own list.
bool deskSprite(Image& img, const std::string& name) {
    const vec3 w(1.0f);
    const vec3 gold(1.0f, 0.8f, 0.32f);
    auto sprite = [&](vec3 c, float a, const std::function<float(vec2)>& sd) {
        drawSdf(img, 0, 0, img.w, c, a, sd);
    };
    auto mirrored = [](vec2 p) { return vec2(std::fabs(p.x), p.y); };
    if (name == "IconIdle") {
        // Head and shoulders: the girl herself.
        sprite(w, 1.0f, [](vec2 p) {
            // The absolute value of a distance less a constant keeps just a band along the
            // outline, here 0.085 to each side. Many of the icons below draw their outlines this
            // way.
            float head = std::fabs(sdEllipse(p - vec2(0, 0.3f), vec2(0.34f, 0.42f))) - 0.085f;
            float shoulders = std::max(sdEllipse(p - vec2(0, -0.95f), vec2(0.78f, 0.55f)),
                                       -sdEllipse(p - vec2(0, -0.95f), vec2(0.6f, 0.38f)));
            // The last term cuts the shoulders off flat at y = -0.88, so they end on a base line
            // instead of following the ellipse on down.
            return std::min(head, std::max(shoulders, -(p.y + 0.88f)));
        });
    } else if (name == "IconUndo") {
        sprite(w, 1.0f, [](vec2 p) { return sdUndoArrow(p); });
    } else if (name == "IconRedo") {
        sprite(w, 1.0f, [](vec2 p) { return sdUndoArrow(vec2(-p.x, p.y)); });
    } else if (name == "IconZoomOut") {
        sprite(w, 1.0f, [](vec2 p) {
            const vec2 c(-0.15f, 0.15f);
            float lens = sdRing(p - c, 0.44f, 0.085f);
            float handle = sdSegment(p, c + vec2(0.4f, -0.4f), vec2(0.7f, -0.7f), 0.13f);
            float minus = sdBox(p - c, vec2(0.24f, 0.075f), 0.03f);
            return std::min(std::min(lens, handle), minus);
        });
    } else if (name == "IconReset") {
        // Nearly a full turn, clockwise, the head at the top pointing right.
        sprite(w, 1.0f, [](vec2 p) {
            // The arc starts at 112 degrees and runs 299 degrees counter-clockwise, leaving a gap
            // of about 61 degrees at the top. The head sits on the start and points against the
            // arc's direction, which makes the icon read as clockwise.
            const float r = 0.52f, a0 = 0.62f * kPi, a1 = a0 + 1.66f * kPi;
            float arc = sdArc(p, r, a0, a1, 0.095f);
            vec2 at = r * vec2(std::cos(a0), std::sin(a0));
            vec2 dir(std::sin(a0), -std::cos(a0));
            return std::min(arc, sdArrowHead(p, at, dir, 0.32f, 0.28f));
        });
    } else if (name == "IconBackground") {
        sprite(w, 1.0f, [](vec2 p) {
            float frame = std::fabs(sdBox(p, vec2(0.76f, 0.62f), 0.14f)) - 0.075f;
            float inside = sdBox(p, vec2(0.62f, 0.48f), 0.06f);
            float hills =
                std::min(sdPolygon(p, {{-0.62f, -0.48f}, {-0.2f, 0.12f}, {0.22f, -0.48f}}),
                         sdPolygon(p, {{-0.05f, -0.48f}, {0.3f, -0.05f}, {0.62f, -0.48f}}));
            float sun = sdCircle(p - vec2(0.34f, 0.22f), 0.13f);
            // The hills and the sun are clipped to the inner rectangle, so the picture cannot
            // spill over its frame.
            return std::min(frame, std::max(std::min(hills, sun), inside));
        });
    } else if (name == "IconBrushSmall" || name == "IconBrushMedium" || name == "IconBrushLarge") {
        float r = name == "IconBrushSmall" ? 0.36f : name == "IconBrushMedium" ? 0.58f : 0.82f;
        // The fade grows with the radius, so the three dots look equally soft. It is centred on
        // 0.85 r and 0.35 r wide, so the dot vanishes at about 1.03 r, still inside the cell for
        // the largest.
        drawSoftSdf(img, w, 1.0f, r * 0.35f, [r](vec2 p) { return sdCircle(p, r * 0.85f); });
    } else if (name == "IconSpray") {
        sprite(w, 1.0f, [](vec2 p) {
            float can = sdBox(p - vec2(-0.3f, -0.32f), vec2(0.33f, 0.56f), 0.12f);
            float cap = sdBox(p - vec2(-0.3f, 0.34f), vec2(0.2f, 0.12f), 0.03f);
            float nozzle = sdBox(p - vec2(-0.16f, 0.53f), vec2(0.1f, 0.08f), 0.02f);
            // Slightly wider than the can, so that subtracting it cuts a stripe right across and
            // leaves no slivers at the sides.
            float label = sdBox(p - vec2(-0.3f, -0.32f), vec2(0.35f, 0.06f));
            float body = std::min(std::max(can, -label), std::min(cap, nozzle));
            static const vec3 dots[] = {{0.24f, 0.66f, 0.08f}, {0.46f, 0.84f, 0.07f},
                                        {0.44f, 0.48f, 0.09f}, {0.7f, 0.66f, 0.08f},
                                        {0.68f, 0.3f, 0.07f},  {0.86f, 0.48f, 0.06f},
                                        {0.84f, 0.86f, 0.06f}, {0.26f, 0.28f, 0.06f}};
            float d = body;
            // Each entry packs a droplet's x, y and radius into one vector.
            for (const vec3& s : dots)
                d = std::min(d, sdCircle(p - vec2(s.x, s.y), s.z));
            return d;
        });
    } else if (name == "IconStampFull" || name == "IconStampHalf" || name == "IconStampQuarter") {
        float r = name == "IconStampFull" ? 0.86f : name == "IconStampHalf" ? 0.6f : 0.38f;
        if (r < 0.8f) // the full stamp's outline, so the size reads as a share of it
            sprite(w, 0.45f, [](vec2 p) { return std::fabs(sdStarStamp(p, 0.86f)) - 0.03f; });
        sprite(w, 1.0f, [r](vec2 p) { return sdStarStamp(p, r); });
    } else if (name == "IconHair") {
        sprite(w, 1.0f, [](vec2 p) {
            float hair = smin(sdCircle(p - vec2(0, 0.16f), 0.62f),
                              sdBox(p - vec2(0, -0.34f), vec2(0.62f, 0.5f), 0.22f), 0.2f);
            float face = sdEllipse(p - vec2(0, -0.08f), vec2(0.36f, 0.48f));
            float belowFringe = p.y - (0.12f - 0.32f * p.x); // a side-swept fringe
            float neckGap = sdBox(p - vec2(0, -0.7f), vec2(0.2f, 0.3f));
            // Cut out of the hair are the part of the face below the slanted fringe line and the
            // gap for the neck. belowFringe is negative under the line, so max keeps just the face
            // beneath it.
            return std::max(hair, -std::min(std::max(face, belowFringe), neckGap));
        });
    } else if (name == "IconBrows") {
        sprite(w, 1.0f, [mirrored](vec2 p) {
            vec2 q = mirrored(p);
            // Thick at the inner end, tapering to the tail.
            float brow =
                sdArc(q - vec2(0.5f, -0.1f), 0.44f, 0.16f * kPi, 0.86f * kPi, 0.05f, 0.15f);
            float eye = sdEllipse(q - vec2(0.48f, -0.46f), vec2(0.2f, 0.1f));
            return std::min(brow, eye);
        });
    } else if (name == "IconEyes") {
        sprite(w, 1.0f, [](vec2 p) {
            float almond = sdAlmond(p, 0.86f, 0.5f);
            float outline = std::fabs(almond) - 0.07f;
            float iris = std::max(sdCircle(p, 0.36f), -sdCircle(p, 0.14f));
            return std::min(outline, std::max(iris, almond));
        });
    } else if (name == "IconLashes") {
        sprite(w, 1.0f, [](vec2 p) {
            const vec2 c(0, -0.62f);
            const float r = 0.82f;
            float lid = sdArc(p - c, r, 0.2f * kPi, 0.8f * kPi, 0.085f);
            float d = lid;
            for (int k = 0; k < 5; ++k) {
                // Five lashes at 0.26 to 0.74 pi in equal steps, symmetric about the vertical and
                // within the lid's 0.2 to 0.8 pi, so the outer ones still stand on the lid.
                float a = (0.26f + 0.12f * k) * kPi;
                vec2 dir(std::cos(a), std::sin(a));
                // lashes fan outwards and curl away from the middle
                vec2 tip = c + dir * (r + 0.3f) + vec2(dir.x * 0.12f, 0.0f);
                d = std::min(d, sdSegment(p, c + dir * r, tip, 0.055f));
            }
            return d;
        });
    } else if (name == "IconPattern") {
        sprite(w, 1.0f, [](vec2 p) {
            float heart = sdHeart(p - vec2(-0.36f, 0.36f), 0.34f);
            float star = sdStar(p - vec2(0.34f, -0.3f), 0.46f, 5, 0.48f) - 0.02f;
            float sparkle = sdSparkle(p - vec2(0.42f, 0.5f), 0.24f, 0.5f);
            float dot = sdCircle(p - vec2(-0.45f, -0.45f), 0.14f);
            return std::min(std::min(heart, star), std::min(sparkle, dot));
        });
    } else if (name == "IconPiercing") {
        sprite(w, 1.0f, [](vec2 p) {
            // The opening of 0.16 pi is centred on the top, where the stud sits. a1 lies above 2
            // pi on purpose: sdArc needs a1 to be larger than a0.
            float hoop = sdArc(p - vec2(0, -0.12f), 0.46f, 0.58f * kPi, 2.42f * kPi, 0.075f);
            float bead = sdCircle(p - vec2(0, -0.58f), 0.15f);
            float stud = sdDiamond(p - vec2(0, 0.52f), 0.27f) - 0.02f;
            return std::min(std::min(hoop, bead), stud);
        });
    } else if (name == "IconPiercingBrow") {
        // One brow, a ring hanging through its tail.
        sprite(w, 1.0f, [](vec2 p) {
            float brow =
                sdArc(p - vec2(0.1f, -0.55f), 0.86f, 0.28f * kPi, 0.86f * kPi, 0.09f, 0.2f);
            float ring = sdRing(p - vec2(0.52f, -0.02f), 0.24f, 0.06f);
            // The same circle as the ring but with a band of 0.13 instead of 0.06. Cutting it from
            // the brow leaves 0.07 of clear space on either side of the ring; in one flat colour
            // the two would merge. The lips and nose icons use the same trick.
            float gap = sdRing(p - vec2(0.52f, -0.02f), 0.24f, 0.13f); // the ring reads in front
            float eye = sdEllipse(p - vec2(-0.05f, -0.5f), vec2(0.42f, 0.16f));
            return std::min(std::min(std::max(brow, -gap), ring), eye);
        });
    } else if (name == "IconPiercingLips") {
        // The lips with a stud under the lower lip, cut out so it stands apart.
        sprite(w, 1.0f, [](vec2 p) {
            const vec2 stud(0.0f, -0.62f);
            float lips =
                std::max(sdLipsShape(p - vec2(0, 0.12f), 0.86f), -sdCircle(p - stud, 0.22f));
            return std::min(lips, sdCircle(p - stud, 0.13f));
        });
    } else if (name == "IconPiercingNose") {
        // The nose from the front: its bridge and nostrils, a ring in the left nostril.
        sprite(w, 1.0f, [](vec2 p) {
            vec2 q(std::fabs(p.x), p.y);
            float bridge = sdSegment(q, vec2(0.1f, 0.72f), vec2(0.2f, -0.02f), 0.065f);
            float wing = sdArc(q - vec2(0.3f, -0.32f), 0.26f, -0.6f * kPi, 0.7f * kPi, 0.08f);
            float tip = sdArc(p - vec2(0, -0.3f), 0.22f, 1.2f * kPi, 1.8f * kPi, 0.07f);
            float nose = std::min(std::min(bridge, wing), tip);
            // Measured from p and not from the folded q, so the ring hangs on one side while the
            // bridge and wings are mirrored.
            const vec2 c(-0.5f, -0.66f);
            float gap = sdRing(p - c, 0.2f, 0.12f);
            return std::min(std::max(nose, -gap), sdRing(p - c, 0.2f, 0.055f));
        });
    } else if (name == "IconGlossy") {
        // A drop with a bright glint: the shiny, light-catching look.
        sprite(w, 1.0f, [](vec2 p) {
            float drop = sdDrop(p - vec2(-0.12f, -0.08f), 0.82f);
            float glint = sdEllipse(rot(p - vec2(-0.34f, -0.22f), 0.5f), vec2(0.08f, 0.2f));
            return std::min(std::max(drop, -glint), sdSparkle(p - vec2(0.5f, 0.52f), 0.3f, 0.5f));
        });
    } else if (name == "IconSoft") {
        // A soft round cloud: the plain, matte look.
        drawSoftSdf(img, w, 1.0f, 0.12f, [](vec2 p) { return sdCloud(p - vec2(0, 0.08f), 0.92f); });
    } else if (name == "IconFaceType") {
        // One face in two tones: left half filled, right half an outline.
        sprite(w, 1.0f, [](vec2 p) {
            float face = sdEllipse(p, vec2(0.62f, 0.76f));
            float outline = std::fabs(face) - 0.075f;
            float eyes = std::min(sdCircle(p - vec2(-0.26f, 0.12f), 0.09f),
                                  sdCircle(p - vec2(0.26f, 0.12f), 0.09f));
            float smile = sdArc(p - vec2(0, 0.0f), 0.34f, 1.2f * kPi, 1.8f * kPi, 0.055f);
            float features = std::min(eyes, smile);
            // On the left the features are holes in a filled face; on the right they are drawn
            // beside the outline. The middle line is a plain switch between the two.
            if (p.x < 0) return std::max(std::min(face, outline), -features);
            return std::min(outline, features);
        });
    } else if (name == "IconFaceShape") {
        // The face's outline with arrows: its proportions can change.
        sprite(w, 1.0f, [mirrored](vec2 p) {
            vec2 q = mirrored(p);
            float face = std::min(sdEllipse(p - vec2(0, 0.1f), vec2(0.42f, 0.52f)),
                                  sdEllipse(p - vec2(0, -0.12f), vec2(0.34f, 0.55f)));
            float outline = std::fabs(face) - 0.075f;
            // Uses the folded point, so one arrow pointing right also appears on the left pointing
            // outwards.
            float arrow = std::min(sdArrowHead(q, vec2(0.62f, -0.05f), vec2(1, 0), 0.26f, 0.2f),
                                   sdBox(q - vec2(0.56f, -0.05f), vec2(0.06f, 0.05f)));
            return std::min(outline, arrow);
        });
    } else if (name == "IconColor") {
        sprite(w, 1.0f, [](vec2 p) {
            float palette = smin(sdEllipse(p - vec2(0, 0.05f), vec2(0.82f, 0.68f)),
                                 sdCircle(p - vec2(0.3f, -0.45f), 0.36f), 0.2f);
            float thumb = sdCircle(p - vec2(0.34f, -0.3f), 0.15f);
            float notch = sdCircle(p - vec2(0.78f, -0.45f), 0.26f);
            static const vec2 wells[] = {
                {-0.48f, 0.1f}, {-0.28f, 0.42f}, {0.08f, 0.5f}, {0.42f, 0.3f}, {-0.25f, -0.3f}};
            float holes = std::min(thumb, notch);
            for (vec2 c : wells)
                holes = std::min(holes, sdCircle(p - c, 0.13f));
            return std::max(palette, -holes);
        });
    } else if (name == "TagFrame") {
        sprite(vec3(0.0f), 0.16f, [](vec2 p) { return sdRing(p - vec2(0, -0.04f), 0.82f, 0.1f); });
        // Laid over the shadow drawn just before, which sits 0.04 lower and shows as a thin line
        // under the ring. Swapping the two calls would put the shadow on top.
        sprite(w, 1.0f, [](vec2 p) { return sdRing(p, 0.82f, 0.1f); });
    } else if (name == "TagFill") {
        // The radius of 0.74 reaches just under the inner edge of TagFrame's ring at 0.82 - 0.1 =
        // 0.72, so no gap shows when the two are laid on each other.
        sprite(w, 1.0f, [](vec2 p) { return sdCircle(p, 0.74f); });
    } else if (name == "ClearMarker") {
        sprite(w, 1.0f, [](vec2 p) { return sdCircle(p, 0.74f); });
        sprite(vec3(0.88f, 0.16f, 0.22f), 1.0f, [](vec2 p) {
            // The stroke's ends lie 0.85 from the centre, beyond the disc, and the clip trims them
            // to its rim.
            return std::max(sdSegment(p, vec2(-0.6f, 0.6f), vec2(0.6f, -0.6f), 0.1f),
                            sdCircle(p, 0.74f));
        });
    } else if (name == "GlitterMarker") {
        sprite(gold, 1.0f, [](vec2 p) {
            return std::min(sdSparkle(p - vec2(0.12f, 0.06f), 0.62f, 0.5f),
                            sdSparkle(p - vec2(-0.52f, -0.52f), 0.26f, 0.5f));
        });
        sprite(w, 1.0f, [](vec2 p) {
            return std::min(sdSparkle(p - vec2(0.12f, 0.06f), 0.28f, 0.5f),
                            sdSparkle(p - vec2(-0.5f, 0.55f), 0.3f, 0.5f));
        });
    } else if (name == "SelectedMarker") {
        drawSoftSdf(img, w, 0.45f, 0.12f, [](vec2 p) { return sdRing(p, 0.86f, 0.08f); });
        sprite(w, 1.0f, [](vec2 p) { return sdRing(p, 0.86f, 0.055f); });
    } else if (name == "ToggleOn") {
        sprite(w, 1.0f, [](vec2 p) {
            return std::min(sdSegment(p, vec2(-0.55f, 0.02f), vec2(-0.18f, -0.38f), 0.13f),
                            sdSegment(p, vec2(-0.18f, -0.38f), vec2(0.6f, 0.45f), 0.13f));
        });
    } else if (name == "ButtonSquare") {
        // ButtonRound's look on a rounded square; straight from 64 px in on every side.
        sprite(vec3(0.0f), 0.18f,
               [](vec2 p) { return sdBox(p - vec2(0, -0.05f), vec2(0.9f), 0.3f) - 0.02f; });
        // The corner takes 0.28 plus the margin of 0.12, in all 0.4 of a half cell, or 51 pixels
        // at 256. Larger radii or margins have to stay under the 64 pixels from which the sides
        // are straight.
        sprite(w, 1.0f, [](vec2 p) { return sdBox(p, vec2(0.88f), 0.28f); });
        // The body less a copy of itself raised by 0.1 leaves a grey lip along the bottom, which
        // gives the button its thickness.
        sprite(vec3(0.92f, 0.92f, 0.96f), 1.0f, [](vec2 p) {
            return std::max(sdBox(p, vec2(0.88f), 0.28f),
                            -sdBox(p - vec2(0, 0.1f), vec2(0.88f), 0.28f));
        });
    } else if (name == "PanelBottom") {
        // Runs off the bottom and both sides of the screen: only the top corners round,
        // with a soft shade above the edge.
        auto panel = [](vec2 p) { return sdBox(p - vec2(0, -0.55f), vec2(1.0f, 1.4f), 0.36f); };
        // The panel spans the full width and runs from y = -1.95 to 0.85, so its lower corners lie
        // outside the image and just the top ones show. The shade is the same shape grown by 0.05
        // and has to be drawn first.
        drawSoftSdf(img, vec3(0.0f), 0.12f, 0.1f, [panel](vec2 p) { return panel(p) - 0.05f; });
        sprite(w, 0.96f, panel);
    } else {
        return false;
    }
    return true;
}

} // namespace

Image nullThumb() {
    Image img(256, 256);
    // A ring with a bar across it at 45 degrees. The bar's half length of 0.62 ends within the
    // ring's band of 0.53 to 0.67, so it joins the ring without sticking out.
    drawSdf(img, 0, 0, 256, vec3(0.55f, 0.5f, 0.6f), 1.0f, [](vec2 p) {
        return std::min(sdRing(p, 0.6f, 0.07f), sdBox(rot(p, -0.785f), vec2(0.62f, 0.07f)));
    });
    return img;
}

Image uiSprite(int index) {
    // The index is used unchecked, so it has to be a valid position in kUiSprites; from here on
    // the sprite is chosen by name.
    std::string name(content::kUiSprites[index]);
    // The first seven sprites are picked by position, so reordering the name list changes their
    // resolution. The shapes are defined in cell units and keep their proportions at either size.
    const bool large = index <= 6 || name == "ButtonSquare" || name == "PanelBottom";
    const int N = large ? 256 : 128;
    Image img(N, N);
    // The desk's list comes first, so a name present in both would be drawn from there. A name
    // that neither list knows gives a blank image and no error.
    if (deskSprite(img, name)) return img;
    const vec3 w(1.0f);
    auto sprite = [&](vec3 c, float a, const std::function<float(vec2)>& sd) {
        drawSdf(img, 0, 0, N, c, a, sd);
    };
    if (name == "ButtonRound") {
        sprite(vec3(0.0f), 0.18f,
               [](vec2 p) { return sdCircle(p - vec2(0, -0.05f), 0.9f) - 0.04f; });
        sprite(w, 1.0f, [](vec2 p) { return sdCircle(p, 0.9f); });
        // The disc less a slightly smaller one raised by 0.12 leaves a crescent at the bottom, 0.9
        // - (0.86 - 0.12) = 0.16 thick in the middle and gone towards the top.
        sprite(vec3(0.92f, 0.92f, 0.96f), 1.0f, [](vec2 p) {
            return std::max(sdCircle(p, 0.9f), -sdCircle(p - vec2(0, 0.12f), 0.86f));
        });
    } else if (name == "ButtonPill") {
        sprite(w, 1.0f, [](vec2 p) { return sdBox(p, vec2(0.95f, 0.5f), 0.5f); });
    } else if (name == "Panel" || name == "PanelTop") {
        bool top = name == "PanelTop";
        sprite(vec3(0.0f), 0.12f,
               [](vec2 p) { return sdBox(p - vec2(0, -0.03f), vec2(0.94f), 0.3f); });
        sprite(w, 0.96f, [top](vec2 p) {
            return top ? sdBox(p, vec2(0.94f), 0.3f) : sdBox(p, vec2(0.92f), 0.3f);
        });
    } else if (name == "Frame") {
        sprite(w, 1.0f, [](vec2 p) { return std::fabs(sdBox(p, vec2(0.86f), 0.25f)) - 0.05f; });
    } else if (name == "Slider") {
        sprite(w, 1.0f, [](vec2 p) { return sdBox(p, vec2(0.95f, 0.12f), 0.12f); });
    } else if (name == "SliderHandle") {
        sprite(vec3(0.0f), 0.2f, [](vec2 p) { return sdCircle(p - vec2(0, -0.06f), 0.82f); });
        sprite(w, 1.0f, [](vec2 p) { return sdCircle(p, 0.8f); });
    } else if (name == "IconLips") {
        sprite(w, 1.0f, [](vec2 p) { return sdLipsShape(p, 0.9f); });
    } else if (name == "IconEyeshadow") {
        sprite(w, 1.0f, [](vec2 p) {
            float eye =
                std::max(sdCircle(p - vec2(0, -0.55f), 0.95f), sdCircle(p - vec2(0, 0.55f), 0.95f));
            // A circle less the same circle 0.2 lower leaves a crescent along the eye's upper
            // edge, 0.2 high in the middle: the painted lid.
            float lid = std::max(sdCircle(p - vec2(0, -0.35f), 0.95f),
                                 -sdCircle(p - vec2(0, -0.55f), 0.95f));
            return std::min(std::max(eye, -sdCircle(p, 0.28f)), std::max(lid, p.y - 0.75f));
        });
    } else if (name == "IconCheeks") {
        sprite(w, 1.0f, [](vec2 p) {
            return std::min(sdCircle(p - vec2(-0.25f, -0.1f), 0.45f),
                            sdSegment(p, vec2(0.1f, 0.1f), vec2(0.75f, 0.75f), 0.1f));
        });
    } else if (name == "IconLiner") {
        sprite(w, 1.0f, [](vec2 p) {
            // Turns the sample by -45 degrees so the pencil can be laid out along the x axis. On
            // screen it runs from the lower left, where its point is, to the upper right.
            vec2 q = rot(p, -0.785f);
            return std::min(sdBox(q - vec2(0.15f, 0), vec2(0.6f, 0.14f), 0.04f),
                            sdPolygon(q, {{-0.45f, -0.14f}, {-0.45f, 0.14f}, {-0.8f, 0.0f}}));
        });
    } else if (name == "IconMirror") {
        sprite(w, 1.0f, [](vec2 p) {
            float l = sdPolygon(p, {{-0.12f, -0.6f}, {-0.12f, 0.6f}, {-0.8f, -0.6f}});
            float r =
                std::fabs(sdPolygon(p, {{0.12f, -0.6f}, {0.12f, 0.6f}, {0.8f, -0.6f}})) - 0.05f;
            return std::min(std::min(l, r), sdBox(p, vec2(0.025f, 0.8f)));
        });
    } else if (name == "IconSide") {
        sprite(w, 1.0f, [](vec2 p) {
            vec2 q(std::fabs(p.x), p.y);
            return std::min(sdPolygon(q, {{0.45f, 0.3f}, {0.45f, -0.3f}, {0.85f, 0.0f}}),
                            sdBox(p, vec2(0.5f, 0.1f)));
        });
    } else if (name == "IconCopy") {
        sprite(w, 1.0f, [](vec2 p) {
            float a = std::fabs(sdBox(p - vec2(-0.15f, 0.15f), vec2(0.45f), 0.1f)) - 0.06f;
            float b = sdBox(p - vec2(0.2f, -0.2f), vec2(0.45f), 0.1f);
            return std::min(a, b);
        });
    } else if (name == "IconClear") {
        sprite(w, 1.0f, [](vec2 p) {
            float bin = sdBox(p - vec2(0, -0.2f), vec2(0.45f, 0.55f), 0.08f);
            float lid = sdBox(p - vec2(0, 0.5f), vec2(0.62f, 0.07f), 0.04f);
            float knob = sdBox(p - vec2(0, 0.62f), vec2(0.16f, 0.08f), 0.04f);
            float slots = std::min(sdBox(p - vec2(-0.18f, -0.2f), vec2(0.04f, 0.38f)),
                                   sdBox(p - vec2(0.18f, -0.2f), vec2(0.04f, 0.38f)));
            return std::min(std::max(bin, -slots), std::min(lid, knob));
        });
    } else if (name == "IconSave") {
        sprite(w, 1.0f, [](vec2 p) { return std::max(sdHeart(p, 0.62f), -sdHeart(p, 0.36f)); });
    } else if (name == "IconShare") {
        sprite(w, 1.0f, [](vec2 p) {
            vec2 a(0.5f, 0.55f), b(-0.5f, 0.0f), c(0.5f, -0.55f);
            float d = std::min(std::min(sdCircle(p - a, 0.2f), sdCircle(p - b, 0.2f)),
                               sdCircle(p - c, 0.2f));
            return std::min(d, std::min(sdSegment(p, a, b, 0.06f), sdSegment(p, b, c, 0.06f)));
        });
    } else if (name == "IconBack" || name == "IconNext") {
        // The arrow is built pointing left, and negating the sample's x mirrors it for the other
        // name, so the two icons stay identical in shape.
        const float side = name == "IconBack" ? 1.0f : -1.0f; // the next arrow points right
        sprite(w, 1.0f, [side](vec2 p) {
            p.x *= side;
            return std::min(sdSegment(p, vec2(-0.55f, 0), vec2(0.1f, 0.6f), 0.11f),
                            std::min(sdSegment(p, vec2(-0.55f, 0), vec2(0.1f, -0.6f), 0.11f),
                                     sdSegment(p, vec2(-0.5f, 0), vec2(0.7f, 0), 0.11f)));
        });
    } else if (name == "IconCompare") {
        // A face outline split down the middle, the right half filled: with and without.
        sprite(w, 1.0f, [](vec2 p) {
            // Shrinking the sample's y stretches the circle into an oval: 0.62 / 0.82 = 0.76 high
            // against 0.62 wide. The filled half uses the same factor so that it fits inside.
            const float outline = sdRing(p * vec2(1.0f, 0.82f), 0.62f, 0.07f);
            const float half = std::max(sdCircle(p * vec2(1.0f, 0.82f), 0.55f), -p.x);
            return std::min(outline,
                            std::min(half, sdSegment(p, vec2(0, -0.78f), vec2(0, 0.78f), 0.05f)));
        });
    } else if (name == "IconOptions") {
        // A cog: a ring with eight teeth round a hole.
        sprite(w, 1.0f, [](vec2 p) {
            const float a = std::atan2(p.y, p.x), r = glm::length(p);
            // The rim jumps between 0.56 and 0.70, and cos(8 a) passes the threshold eight times
            // in a full turn, once per tooth. The second term on the next line opens the hole of
            // radius 0.24.
            const float teeth = r - (0.56f + 0.14f * (std::cos(8.0f * a) > 0.2f ? 1.0f : 0.0f));
            return std::max(teeth, 0.24f - r);
        });
    } else if (name == "IconSoundOn" || name == "IconSoundOff") {
        bool on = name == "IconSoundOn";
        sprite(w, 1.0f, [on](vec2 p) {
            float spk = std::min(
                sdBox(p - vec2(-0.5f, 0), vec2(0.18f, 0.22f)),
                sdPolygon(p, {{-0.4f, 0.22f}, {0.05f, 0.6f}, {0.05f, -0.6f}, {-0.4f, -0.22f}}));
            // The sound waves are full rings of which just the part to the right of x = 0.2 is
            // kept; when off, two crossed strokes take their place.
            float waves = on ? std::max(std::min(sdRing(p - vec2(0.05f, 0), 0.35f, 0.06f),
                                                 sdRing(p - vec2(0.05f, 0), 0.6f, 0.06f)),
                                        -p.x + 0.2f)
                             : std::min(sdSegment(p, vec2(0.3f, 0.3f), vec2(0.8f, -0.3f), 0.07f),
                                        sdSegment(p, vec2(0.3f, -0.3f), vec2(0.8f, 0.3f), 0.07f));
            return std::min(spk, waves);
        });
    } else if (name == "EditColorClear") {
        sprite(w, 1.0f, [](vec2 p) {
            return std::min(sdRing(p, 0.7f, 0.08f), sdBox(rot(p, -0.785f), vec2(0.7f, 0.08f)));
        });
    } else if (name == "Glitter") {
        sprite(w, 1.0f, [](vec2 p) {
            return std::min(std::min(sdSparkle(p - vec2(0.15f, 0.1f), 0.6f, 0.5f),
                                     sdSparkle(p - vec2(-0.5f, 0.5f), 0.28f, 0.5f)),
                            sdSparkle(p - vec2(-0.45f, -0.5f), 0.22f, 0.5f));
        });
    }
    return img;
}

} // namespace gen
