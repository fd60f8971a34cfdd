// The three face textures (one layout, three skin tones): soft skin with warm cheeks,
// natural lips, nose and eye-socket shading and a defined upper lash line. Brows come
// from the brow atlas of the face material, not from here. Alpha marks the scalp: 1 on
// skin, falling to 0 where hair grows (the face material tints it with "_HairColor").
#include "Head.h"
#include "Textures.h"

#include <vector>

namespace gen {
namespace {

struct Tone {
    vec3 skin, warm, shade, lip, lipDark, lash, neck;
    vec3 lid;               // the lid's own tint between the lash line and the crease
    float crease = 1.0f;    // depth of the lid crease shadow (a hooded lid has little)
    float blush = 0.5f;     // warmth on the apples of the cheeks
    float upperLip = 0.08f; // how much darker the upper lip is than the lower
    float lipCentre = 0.0f; // deeper colour towards the inside of the lips (gradient lips)
    float sheen = 0.0f;     // highlight on the cheekbones, the bridge and the brow bone
};

// Each face type has its own colouring, not only a skin tone: a rosy fair face with a
// defined crease, a deep brown face with two-tone lips and a soft sheen, an ivory face
// with smooth hooded lids, soft peach cheeks and gradient lips.
Tone tone(int type) {
    Tone t;
    switch (type) {
    case 1: // African
        t.skin = vec3(0.53f, 0.32f, 0.20f);
        t.warm = vec3(0.60f, 0.30f, 0.22f);
        t.shade = vec3(0.36f, 0.20f, 0.12f);
        t.lip = vec3(0.62f, 0.31f, 0.29f);
        t.lipDark = vec3(0.34f, 0.14f, 0.13f);
        t.lash = vec3(0.08f, 0.05f, 0.04f);
        t.neck = vec3(139, 78, 41) / 255.0f;
        t.lid = vec3(0.42f, 0.24f, 0.16f);
        t.crease = 0.9f;
        t.blush = 0.4f;
        t.upperLip = 0.3f;
        t.sheen = 0.16f;
        break;
    case 2: // Asian
        t.skin = vec3(0.96f, 0.83f, 0.69f);
        t.warm = vec3(0.98f, 0.74f, 0.66f);
        t.shade = vec3(0.84f, 0.69f, 0.56f);
        t.lip = vec3(0.93f, 0.58f, 0.58f);
        t.lipDark = vec3(0.78f, 0.34f, 0.40f);
        t.lash = vec3(0.12f, 0.08f, 0.07f);
        t.neck = vec3(234, 194, 155) / 255.0f;
        t.lid = vec3(0.95f, 0.80f, 0.70f);
        t.crease = 0.22f;
        t.blush = 0.4f;
        t.upperLip = 0.05f;
        t.lipCentre = 0.45f;
        t.sheen = 0.05f;
        break;
    default: // European
        t.skin = vec3(0.96f, 0.75f, 0.62f);
        t.warm = vec3(0.96f, 0.55f, 0.52f);
        t.shade = vec3(0.78f, 0.52f, 0.42f);
        t.lip = vec3(0.86f, 0.44f, 0.48f);
        t.lipDark = vec3(0.62f, 0.27f, 0.31f);
        t.lash = vec3(0.20f, 0.12f, 0.09f);
        t.neck = vec3(236, 169, 111) / 255.0f;
        t.lid = vec3(0.80f, 0.58f, 0.52f);
        t.crease = 1.25f;
        t.blush = 0.62f;
        t.upperLip = 0.08f;
        t.sheen = 0.03f;
        break;
    }
    return t;
}

// Lateral extent of the head front (x of the silhouette) by height, sampled once.
struct Silhouette {
    std::vector<vec2> yx;
    Silhouette() {
        for (int i = 0; i <= 240; ++i) {
            float f = -1.5f + 3.0f * i / 240.0f;
            vec3 p = head::surfacePoint(vec3(std::cos(f), std::sin(f), 0.0f));
            yx.push_back(vec2(p.y, p.x));
        }
        std::sort(yx.begin(), yx.end(), [](vec2 a, vec2 b) { return a.x < b.x; });
    }
    float at(float y) const {
        if (y <= yx.front().x) return yx.front().y;
        if (y >= yx.back().x) return yx.back().y;
        size_t i = 1;
        while (yx[i].x < y)
            ++i;
        float t = (y - yx[i - 1].x) / std::max(yx[i].x - yx[i - 1].x, 1e-6f);
        return lerpf(yx[i - 1].y, yx[i].y, t);
    }
};

// Design height (cm) where the face texture has reached the body colour: above the top
// edge of the choker (design y about -14.1 once the lower face is shortened).
constexpr float kNeckEnd = -13.8f;

float g2(float dx, float dy, float rx, float ry) {
    return std::exp(-(dx * dx) / (rx * rx) - (dy * dy) / (ry * ry));
}

} // namespace

Image faceTexture(int type) {
    const int N = 1024;
    Image img(N, N);
    Tone t = tone(type);
    static const Silhouette sil;
    const head::Opening& o = head::neutralOpening();
    const float px = head::kUvScale / N; // cm per texel
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            vec2 uv((i + 0.5f) / N, (j + 0.5f) / N);
            vec2 xy = head::uvToXY(uv);
            float x = xy.x, y = xy.y, ax = std::fabs(x);
            float side = sil.at(y);
            bool frontSide = ax < side - 0.05f;
            // Fine skin grain.
            float grain = fbm2(uv.x * 180.0f, uv.y * 180.0f, 3, 7u) - 0.5f;
            vec3 c = t.skin * (1.0f + 0.025f * grain);
            float scalp;
            if (!frontSide) {
                // Sides and back (squeezed to the borders): the sideburn line continues
                // from the silhouette, the back is scalp down to the nape.
                float us = 0.5f - side / head::kUvScale;
                float f = uv.x < 0.5f ? (us - uv.x) / std::max(us, 1e-3f)
                                      : (uv.x - (1.0f - us)) / std::max(us, 1e-3f);
                float atSide = smooth(-0.25f, 0.35f, head::scalpFront(side, y));
                float back = smooth(-6.2f, -5.2f, y);
                scalp = glm::mix(atSide, std::max(atSide, back), smooth(0.02f, 0.3f, f));
            } else {
                scalp = smooth(-0.25f, 0.35f, head::scalpFront(x, y));
                // The jaw a touch deeper.
                c = glm::mix(c, t.shade, 0.18f * smooth(4.5f, 6.8f, ax) * smooth(-1.0f, -7.0f, y));
                // Warm cheeks, nose tip and chin.
                float warm = t.blush * g2(ax - 4.2f, y + 3.3f, 1.9f, 1.4f) +
                             0.22f * g2(x, y + 2.7f, 0.7f, 0.6f) +
                             0.12f * g2(x, y + 8.6f, 1.3f, 0.8f) +
                             0.10f * g2(x, y - 5.0f, 3.0f, 1.5f);
                c = glm::mix(c, t.warm, std::min(warm, 0.6f));
                // Nose: soft shading along the sides of the bridge and under the tip.
                float nose =
                    0.16f * g2(ax - 0.85f, y + 1.4f, 0.32f, 1.6f) * smooth(1.0f, -0.4f, y) +
                    0.25f * g2(ax - 0.4f, y + 3.52f, 0.22f, 0.12f) + // nostrils
                    0.10f * g2(ax - 1.1f, y + 3.1f, 0.25f, 0.35f);   // alar crease
                c = glm::mix(c, t.shade * 0.8f, std::min(nose, 0.5f));
                c = glm::mix(c, vec3(1.0f, 0.93f, 0.88f) * t.skin * 1.06f,
                             0.18f * g2(x, y + 1.2f, 0.25f, 1.3f)); // bridge highlight
                // Eye sockets: a soft shadow in the crease and at the inner corners.
                vec2 l(ax - head::kEyeX, y - head::kEyeY);
                float xu = std::clamp(l.x, o.xin, o.xout);
                float du = l.y - o.upper(xu), dl = l.y - o.lower(xu);
                float inX =
                    smooth(o.xin - 0.5f, o.xin + 0.1f, l.x) * smooth(o.xout + 0.7f, o.xout, l.x);
                float crease = 0.22f * std::exp(-std::pow((du - 0.62f) / 0.3f, 2.0f)) * inX;
                float lid = 0.14f * std::exp(-std::pow((du - 0.25f) / 0.28f, 2.0f)) * inX;
                float inner = 0.25f * g2(l.x - o.xin + 0.1f, l.y, 0.4f, 0.5f);
                float under = 0.08f * std::exp(-std::pow((dl + 0.45f) / 0.3f, 2.0f)) * inX;
                crease *= t.crease;
                c = glm::mix(c, t.lid, std::min(1.6f * lid, 0.35f));
                c = glm::mix(c, t.shade * 0.85f, std::min(crease + under, 0.5f));
                // Sheen: the light catching the brow bone and the top of the cheekbone.
                float sheen =
                    g2(l.x - 0.6f, l.y - 1.7f, 1.2f, 0.35f) + g2(ax - 4.1f, y + 1.9f, 1.3f, 0.55f);
                c = glm::mix(c, glm::min(t.skin * 1.25f + 0.04f, vec3(1)),
                             std::min(t.sheen * sheen, 0.3f));
                c = glm::mix(c, t.warm * 0.92f, std::min(inner, 0.4f));
                // Inside the opening (seen on a blink): lid skin with its lash line.
                // At the inner corner the eyeball leaves a little of this showing: there it
                // is a small moist pink caruncle, soft all round, instead of lid skin with
                // the closed lash line running into the corner.
                float in = o.inside(l.x, l.y);
                float atCorner = 1.0f - smooth(o.xin + 0.1f, o.xin + 0.65f, l.x);
                if (in > -0.1f) {
                    float mid = o.lower(xu) + 0.3f * (o.upper(xu) - o.lower(xu));
                    vec3 lidc = glm::mix(t.skin, t.shade, 0.35f);
                    float closed = std::exp(-std::pow((l.y - mid) / 0.06f, 2.0f)) *
                                   smooth(o.xin + 0.45f, o.xin + 0.9f, l.x) * inX;
                    lidc = glm::mix(lidc, t.lash, closed * 0.8f);
                    float cy = 0.5f * (o.upper(o.xin) + o.lower(o.xin));
                    float blob = g2(l.x - o.xin - 0.2f, l.y - cy, 0.22f, 0.13f);
                    vec3 pink = glm::mix(glm::mix(t.lip, t.warm, 0.5f), t.skin, 0.25f);
                    pink = glm::mix(pink, glm::min(pink * 1.12f + 0.03f, vec3(1)), blob);
                    lidc = glm::mix(lidc, pink, std::max(atCorner, blob));
                    // Sharp along the lid margins, soft where the lids meet at the corner.
                    float edge = glm::mix(0.1f, 0.35f, atCorner);
                    c = glm::mix(c, lidc, smooth(0.02f - 0.1f * atCorner, 0.02f + edge, in));
                }
                // Lash lines: a dark upper line thickening outwards with a small flick.
                float wUp = 0.045f + 0.04f * smooth(-0.5f, 1.6f, l.x);
                float upLine = cover(std::fabs(du - 0.01f) - wUp, 0.04f) *
                               smooth(o.xin - 0.05f, o.xin + 0.35f, l.x) *
                               (l.x < o.xout ? 1.0f : 0.0f);
                float fx = l.x - o.xout;
                float flick = 0.0f;
                if (fx >= 0.0f && fx < 0.3f) {
                    float fy = o.upper(o.xout) + 0.2f * fx + 0.02f;
                    flick = cover(std::fabs(l.y - fy) - 0.05f * (1.0f - fx / 0.3f), 0.04f);
                }
                float loLine = 0.35f * cover(std::fabs(dl + 0.02f) - 0.025f, 0.04f) *
                               smooth(o.xin + 0.2f, o.xin + 0.8f, l.x) *
                               (l.x < o.xout ? 1.0f : 0.0f);
                c = glm::mix(c, t.lash, std::min(1.0f, std::max(upLine, flick) * 0.9f + loLine));
                // Lips with a darker line between them and a soft highlight on the lower one.
                float du2 = head::upperLipDist(x, y), dl2 = head::lowerLipDist(x, y);
                float lipCover = std::max(cover(du2, 0.07f), cover(dl2, 0.07f));
                if (lipCover > 0.0f) {
                    float ly = y - head::kMouthY;
                    vec3 lc = glm::mix(t.lip, t.lipDark, std::exp(-ly * ly / 0.03f) * 0.7f);
                    lc = glm::mix(lc, t.lip * 1.15f, 0.35f * g2(x, ly + 0.5f, 0.7f, 0.22f));
                    lc =
                        glm::mix(lc, t.lip * 1.04f, 0.12f * g2(ax - 0.5f, ly - 0.5f, 0.35f, 0.15f));
                    // The upper lip faces down a little: a touch darker, so it does not
                    // shine brighter than the lower one under the light from above.
                    lc *= 1.0f - t.upperLip * cover(du2, 0.07f) * (1.0f - cover(dl2, 0.07f));
                    // Gradient lips: deeper towards the line between them, fading outwards.
                    float inside = std::exp(-ly * ly / 0.35f) * (1.0f - smooth(0.6f, 1.9f, ax));
                    lc = glm::mix(lc, t.lipDark * 1.1f, t.lipCentre * inside);
                    c = glm::mix(c, lc, lipCover * 0.92f);
                }
                float corner = g2(ax - 2.1f, y - head::kMouthY, 0.12f, 0.08f);
                c = glm::mix(c, t.lipDark * 0.9f, corner * 0.5f);
            }
            (void)px;
            c = glm::mix(c, t.shade * 0.9f, scalp * 0.35f);
            // The neck fades to exactly the body's skin colour (the tint the game gives the
            // body for this face type) before the top of the choker, so the skin runs on
            // unbroken below it.
            float toNeck = frontSide ? smooth(-10.0f, kNeckEnd, y) : smooth(-6.0f, kNeckEnd, y);
            c = glm::mix(c, t.neck, toNeck);
            img.at(i, j) = vec4(glm::clamp(c, vec3(0), vec3(1)), 1.0f - scalp);
        }
    return img;
}

} // namespace gen
