// Hair styles. Each style is a radial shell around the head centre (a cap following the
// scalp, optionally a curtain hanging down to a length), hidden inside the skin over the
// face, plus swept parts for ponytails, buns, braids and pigtails. Strands run along v.
#include "Hair.h"

#include "Head.h"
#include "content/ContentNames.h"
#include <algorithm>
#include <functional>

namespace gen {
namespace {

constexpr int kCols = 120;   // around
constexpr int kRows = 80;    // crown to the lowest direction
constexpr int kCapRows = 32; // of those, crown to the equator (even in angle)
constexpr float kPhiLow = -1.36f;
// Strand texture rows: v below kStrandV0 is a dark band for hair seen from inside.
constexpr float kStrandV0 = 0.07f;
constexpr float kInnerV = 0.025f;

struct Grid {
    std::vector<float> theta, phi;
    std::vector<float> scalp;   // head radius per (row, col)
    std::vector<float> equator; // head radius at the equator per col
    // How far out the skin can come along a grid direction with the face-shape sliders
    // at full weight, all of them at once (each one's outward part added): the hair that
    // stands over the skin stands this much further out, so no slider value pushes skin
    // through it.
    std::vector<float> reach;
    Grid() {
        for (int i = 0; i <= kCols; ++i)
            theta.push_back(-kPi + 2 * kPi * i / kCols);
        // Below the equator a curtain point's height goes with tan(phi): rows even in
        // angle would crowd the crown and leave the long ends a few centimetres apart, so
        // there the rows run evenly in tan(phi), a little closer near the equator.
        for (int j = 0; j <= kCapRows; ++j)
            phi.push_back((kPi / 2 - 0.002f) * (1.0f - float(j) / kCapRows));
        const float tanLow = std::tan(kPhiLow);
        for (int j = kCapRows + 1; j <= kRows; ++j) {
            float t = float(j - kCapRows) / (kRows - kCapRows);
            phi.push_back(std::atan(tanLow * (0.35f * t + 0.65f * t * t)));
        }
        scalp.resize(size_t(kCols + 1) * (kRows + 1));
        for (int j = 0; j <= kRows; ++j)
            for (int i = 0; i <= kCols / 2; ++i) {
                vec3 p = head::surfacePoint(dir(kCols / 2 + i, j));
                float r = glm::length(p);
                scalp[size_t(j) * (kCols + 1) + kCols / 2 + i] = r;
                scalp[size_t(j) * (kCols + 1) + kCols / 2 - i] = r;
            }
        // Skin points moved by each slider land in the grid direction they move to (they
        // slide as well as rise); each slider's largest rise over the rest skin there,
        // spread to the neighbouring directions, is added up over the sliders.
        reach.assign(scalp.size(), 0.0f);
        std::vector<float> one(scalp.size());
        constexpr int kSub = 3;
        for (size_t s = 0; s < content::kFaceSliderShapes; ++s) {
            const head::Shape shape = head::shapeByName(content::kShapes[s].name);
            std::fill(one.begin(), one.end(), 0.0f);
            for (int j = 0; j < kRows; ++j)
                for (int i = 0; i < kCols; ++i)
                    for (int a = 0; a < kSub; ++a)
                        for (int b = 0; b < kSub; ++b) {
                            const float ft = (float(a) + 0.5f) / kSub,
                                        fp = (float(b) + 0.5f) / kSub;
                            const float t = lerpf(theta[i], theta[i + 1], ft);
                            const float f = lerpf(phi[j], phi[j + 1], fp);
                            const vec3 d(std::sin(t) * std::cos(f), std::sin(f),
                                         -std::cos(t) * std::cos(f));
                            const vec3 p = head::surfacePoint(d);
                            // In design space, as the shell: the hair is warped with the head.
                            const vec3 delta = head::shapeField(shape, p, d);
                            if (glm::dot(delta, delta) < 1e-8f) continue;
                            const vec3 moved = p + delta;
                            // Above the rest skin in the direction it moved to.
                            const float rise =
                                glm::length(moved) - glm::length(head::surfacePoint(moved));
                            if (rise <= 0.0f) continue;
                            int ci, cj;
                            cellOf(moved, ci, cj);
                            for (int dj = -2; dj <= 2; ++dj)
                                for (int di = -2; di <= 2; ++di) {
                                    const int jj = std::clamp(cj + dj, 0, kRows);
                                    const int ii = (ci + di + kCols) % kCols;
                                    for (int iw : {ii, ii == 0 ? kCols : -1}) {
                                        if (iw < 0) continue;
                                        float& r = one[size_t(jj) * (kCols + 1) + iw];
                                        r = std::max(r, rise);
                                    }
                                }
                        }
            for (size_t k = 0; k < reach.size(); ++k)
                reach[k] += one[k];
        }
        for (int i = 0; i <= kCols; ++i) {
            vec3 d(std::sin(theta[i]), 0.0f, -std::cos(theta[i]));
            equator.push_back(glm::length(head::surfacePoint(d)));
        }
    }
    vec3 dir(int i, int j) const {
        float t = theta[i], f = phi[j];
        return vec3(std::sin(t) * std::cos(f), std::sin(f), -std::cos(t) * std::cos(f));
    }
    float at(int i, int j) const { return scalp[size_t(j) * (kCols + 1) + i]; }
    // The grid point nearest the direction of p.
    void cellOf(vec3 p, int& i, int& j) const {
        const vec3 d = glm::normalize(p);
        const float t = std::atan2(d.x, -d.z), f = std::asin(std::clamp(d.y, -1.0f, 1.0f));
        i = std::clamp(int(std::lround((t + kPi) / (2 * kPi) * kCols)), 0, kCols);
        // phi falls from the crown down the rows.
        const auto it = std::lower_bound(phi.begin(), phi.end(), f, std::greater<float>());
        j = int(std::min<ptrdiff_t>(it - phi.begin(), kRows));
        if (j > 0 && std::fabs(phi[size_t(j - 1)] - f) < std::fabs(phi[size_t(j)] - f)) --j;
    }
};

const Grid& grid() {
    static const Grid g;
    return g;
}

// Per-style description of the shell.
struct Style {
    float cap = 1.0f;       // thickness on the sides of the cap
    float top = 0.8f;       // extra volume on the crown
    float curtain = 0.0f;   // > 0: hair hangs down, this far out from the head outline
    float endFront = -9.0f; // curtain end height at the sides / front
    float endBack = -9.5f;  // at the back
    float openFace = 1.25f; // half angle of the face opening (radians) at face height
    float openBelow = 1.1f; // below the chin
    float fringe = 0.0f;    // > 0: fringe covering the forehead down to fringeY
    float fringeY = 3.7f;
    float fringeSide = 0.0f; // side sweep: fringe lower on +x (> 0) or -x (< 0)
    float part = -10.0f;     // parting angle (radians, 0 middle), < -9 none
    float clump = 0.25f;     // strand clumps on the surface
    float wave = 0.0f;       // wave amplitude
    float curl = 0.0f;       // curly bumps
    float curlIn = 0.8f;     // inward curl at the ends
    float nape = -5.5f;      // where short hair ends at the back (no curtain)
    bool tight = false;      // pulled back (no fringe, thin at the front)
    bool cropped = false;    // short all round: the cap's lower edge ends in locks
};

float hairline(float x, float y) {
    return head::scalpFront(x, y);
}

// Lock profile across locks of a width: 1 at a lock's middle, 0 in the gap to the next;
// rnd is a per-lock random number (for uneven lengths).
float lockShape(float x, float width, uint32_t seed, float& rnd) {
    float q = x / width, c = std::floor(q), f = q - c;
    rnd = hashf(int(c), 0, 0, seed);
    return 1.0f - std::fabs(2.0f * f - 1.0f);
}

Mesh buildShell(const Style& s, const std::string& name) {
    const Grid& g = grid();
    Mesh m;
    m.name = name;
    std::vector<float> R(size_t(kCols + 1) * (kRows + 1));
    std::vector<uint8_t> keep(R.size(), 0);
    std::vector<float> inner(R.size(), 0.0f); // 1: the inside of a curtain (shadowed)
    std::vector<float> tip(R.size(), 1.0f);   // 0 at the longest strand ends, 1 above the ends
    // The ends thin out over this height: the strands end one by one (alpha in the shader).
    const float curtainFade = 1.5f + 1.7f * smooth(-10.0f, -25.0f, s.endFront);
    const float fringeFade = 1.4f;
    const float capFade = 1.6f;
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kCols; ++i) {
            size_t k = size_t(j) * (kCols + 1) + i;
            float th = g.theta[i], ph = g.phi[j];
            float at = std::fabs(th);
            vec3 d = g.dir(i, j);
            float rs = g.at(i, j);
            vec3 ps = d * rs; // scalp point
            float up = std::max(0.0f, std::sin(ph));
            // Crown volume rises early, so the top reads round rather than peaked.
            float thick = s.cap + s.top * smooth(0.0f, 1.0f, up);
            // Parting: a soft groove.
            if (s.part > -9.0f)
                thick -= 0.3f * std::exp(-std::pow((th - s.part) / 0.065f, 2.0f)) *
                         smooth(0.4f, 0.9f, ph);
            // Strand clumps, waves and curls.
            float n1 = fbm2(th * 9.0f, ph * 3.0f, 3, 11u) - 0.5f;
            // Locks: grooves along the strands, so the cap does not read as one smooth shell.
            float lock = noise2(th * 10.0f, ph * 1.2f, 17u) - 0.5f;
            float capRnd;
            float capLock =
                std::sqrt(lockShape(th + 0.03f * std::sin(ph * 7.0f), 0.13f, 19u, capRnd));
            thick += s.clump * n1 + s.clump * 1.1f * lock * smooth(0.2f, 0.7f, 1.0f - up) +
                     (0.06f + 0.3f * s.clump) * (capLock - 0.65f) * smooth(0.05f, 0.5f, 1.0f - up);
            // Hair lies flat where it grows from the hairline: a full-thickness shell diving
            // into the skin there shows its lit rim round the face.
            float line0 = hairline(ps.x, ps.y);
            thick *=
                lerpf(1.0f, 0.35f + 0.65f * smooth(0.3f, 2.5f, line0), smooth(-2.1f, -2.9f, ps.z));
            float r = rs + thick;
            // The hair covers the scalp, not the face.
            // The face side takes over gradually, so the edge at the temples does not step
            // from one grid column to the next.
            float faceSide = smooth(-2.1f, -2.9f, ps.z);
            float line = hairline(ps.x, ps.y);
            float onScalp = lerpf(1.0f, smooth(-0.55f, 0.45f, line), faceSide);
            if (!s.tight)
                onScalp = std::max(
                    onScalp, lerpf(onScalp, smooth(-0.6f, 0.1f, line), smooth(-1.8f, -2.2f, ps.z)));
            // Below the scalp at the back the cap ends at the nape (curtains hang further).
            // Without a curtain the side hair ends on a line that climbs from the nape to
            // meet the hairline in front of the ear, not in a vertical cut there.
            float capEnd = s.nape;
            if (s.curtain <= 0.0f)
                capEnd = lerpf(s.nape, ps.y - line - 0.3f, smooth(1.0f, -2.5f, ps.z));
            onScalp *= smooth(capEnd - 0.6f, capEnd + 0.4f, ps.y);
            // A cropped cut ends in locks all round; the ends fade above the dip into the skin.
            // (Only behind the temples: in front capEnd is the hairline, where hair grows.)
            if (s.cropped)
                tip[k] = lerpf(1.0f, clamp01((ps.y - capEnd - 0.45f) / capFade),
                               smooth(-2.5f, -1.5f, ps.z));
            float hidden = rs - 0.6f;
            float rr = lerpf(hidden, r, onScalp);
            // Fringe: hangs in front of the forehead from the hairline down to fringeY.
            // Locks with tapered tips, longer towards the temples so it runs into the sides.
            if (s.fringe > 0.0f && ps.z < -1.5f) {
                float ax = std::fabs(ps.x);
                float rA, rB;
                float la = lockShape(ps.x + 0.4f * s.fringeSide, 1.25f, 53u, rA);
                float lb = lockShape(ps.x + 0.55f, 0.8f, 59u, rB);
                // The outline only rises and falls gently: the shader cuts the lock tips out
                // of the faded band above it, so the geometry leaves no notches of its own.
                float wave =
                    0.5f - 0.5f * std::cos(2.0f * kPi * (ps.x + 0.4f * s.fringeSide) / 2.7f);
                float fy = s.fringeY + s.fringeSide * ps.x * 0.22f - 1.7f * smooth(3.6f, 6.6f, ax) -
                           (0.2f + 0.4f * s.clump) * wave;
                // The fringe owns the front of the cap: it thins gradually from the crown
                // to rounded tips, so no ridge forms where the cap would end.
                float zone = (1.0f - smooth(6.6f, 7.6f, ax)) * smooth(-1.5f, -3.0f, ps.z);
                float t = clamp01((ps.y - fy) / 6.5f);
                float body = 1.0f - (1.0f - t) * (1.0f - t);
                float fr = rs + std::max(thick, s.fringe) * (0.3f + 0.7f * body) *
                                    (0.85f + 0.15f * std::sqrt(std::max(la, lb)));
                float fringeR = lerpf(hidden, fr, smooth(fy - 0.05f, fy + 0.6f, ps.y));
                rr = lerpf(rr, std::max(fringeR, std::min(rr, rs + 0.02f)), zone);
                // The fringe's locks end in the band above its dip into the skin (which
                // starts 0.6 above fy). Below that the fringe is under the skin: back to 1
                // there, out of sight.
                float ft = clamp01((ps.y - fy - 0.65f) / fringeFade);
                tip[k] =
                    std::min(tip[k], lerpf(1.0f, ft, zone * smooth(fy - 0.6f, fy - 0.2f, ps.y)));
            }
            // Hair standing over the skin makes room for the skin the sliders push out;
            // where it dives into the skin (its edges) it stays in. (A curtain hangs
            // clear of the head, and its ends are placed by the height it has.)
            rr += g.reach[k] * smooth(0.0f, 0.12f, rr - rs);
            // Curtain hanging down from the head outline.
            if (s.curtain > 0.0f && ph < 0.35f) {
                float rho = g.equator[i] + s.curtain;
                // The front corners round off upwards, so the ends do not fold into a
                // flat lit shelf beside the chin.
                float yEnd = lerpf(s.endFront, s.endBack, smooth(1.2f, 2.6f, at)) +
                             1.4f * smooth(s.openBelow + 0.4f, s.openBelow + 0.02f, at);
                // Tapered locks: each ends in a point of its own length.
                float rC, rD;
                float lc = lockShape(th, 0.2f, 61u, rC);
                float ld = lockShape(th + 0.05f, 0.13f, 67u, rD);
                float yTip = yEnd + s.clump * 1.4f * (noise2(th * 5.0f, 0.5f, 41u) - 0.5f) -
                             (0.4f + 1.4f * s.clump) * std::max((0.4f + 0.6f * rC) * lc * lc,
                                                                (0.2f + 0.5f * rD) * ld * ld);
                rho += s.wave * std::sin(ps.y * 0.9f + th * 2.0f) +
                       s.curl * (fbm2(th * 7.0f, ps.y * 0.5f, 3, 21u) - 0.5f) * 2.0f +
                       s.clump * 1.6f * (noise2(th * 10.0f, ps.y * 0.06f, 31u) - 0.5f) +
                       (0.1f + 0.35f * s.clump) * (std::sqrt(std::max(lc, ld)) - 0.6f);
                float cph = std::cos(ph);
                float yc0 = rho / cph * std::sin(ph); // height of the curtain point
                float curlIn = s.curlIn * smooth(yEnd + 3.0f, yEnd, yc0);
                rho -= curlIn;
                float rc = rho / cph;
                float yc = rc * std::sin(ph);
                float blendTop = smooth(0.35f, 0.05f, ph);
                bool end = yc < yTip;
                if (end) rc = yTip / std::sin(ph); // flat ends
                // Opening for the face and the front of the neck.
                // The front edge wanders from lock to lock.
                float open = lerpf(s.openBelow, s.openFace, smooth(-12.0f, -7.0f, yc)) +
                             0.05f * (noise2(yc * 0.22f, th > 0 ? 1.0f : 9.0f, 71u) - 0.5f);
                float inFront = smooth(open + 0.09f, open - 0.05f, at);
                float rcur = lerpf(rc, hidden, inFront);
                float before = rr;
                rr = std::max(rr, lerpf(rr, rcur, blendTop));
                // The ends by the height the vertex really has (not the curtain's), so
                // the edge pulled in beside the face keeps its strands and every strand
                // thins out downwards only.
                float ct = clamp01((rr * std::sin(ph) - yTip) / curtainFade);
                if (rr > before) {
                    inner[k] = std::max(smooth(0.2f, 0.8f, inFront), end ? 1.0f : 0.0f);
                    tip[k] = ct; // the curtain, not the fringe, is the surface here
                } else {
                    tip[k] = std::min(tip[k], ct);
                }
            }
            R[k] = rr;
            keep[k] = rr > rs + 0.02f;
        }
    // Vertices for every grid point; triangles where any corner shows.
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kCols; ++i) {
            size_t k = size_t(j) * (kCols + 1) + i;
            vec3 p = g.dir(i, j) * R[k];
            if (i == kCols / 2) p.x = 0.0f;
            // uv stays in [0, 1]: the renderer clamps, it does not repeat.
            // The inside of the curtain samples the dark band of the strand texture.
            float v = lerpf(kStrandV0 + (1.0f - kStrandV0) * float(j) / kRows, kInnerV, inner[k]);
            m.addVertex(p, vec3(0), vec2(float(i) / kCols, v),
                        u8vec4(255, 255, 255, uint8_t(std::lround(255.0f * tip[k]))));
        }
    auto& part = m.part(std::string(content::kMatHair));
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            uint32_t a = j * (kCols + 1) + i, b = a + 1, c = a + kCols + 2, d = a + kCols + 1;
            if (!(keep[a] || keep[b] || keep[c] || keep[d])) continue;
            auto tri = [&](uint32_t x, uint32_t y, uint32_t z) {
                if (glm::length(glm::cross(m.pos[y] - m.pos[x], m.pos[z] - m.pos[x])) < 1e-8f)
                    return;
                part.idx.insert(part.idx.end(), {x, y, z});
            };
            // Rows go down (phi decreasing), columns towards +x at the front: outward is (a, b, c).
            // Each quad splits along the diagonal whose ends lie at the closer height over the
            // scalp, so an edge where the hair dips into the skin follows the diagonal
            // instead of stepping from quad to quad.
            auto lift = [&](uint32_t v) {
                return R[v] - g.at(int(v % (kCols + 1)), int(v / (kCols + 1)));
            };
            if (std::fabs(lift(a) - lift(c)) <= std::fabs(lift(b) - lift(d))) {
                tri(a, b, c);
                tri(a, c, d);
            } else {
                tri(a, b, d);
                tri(b, c, d);
            }
        }
    return m;
}

// Swept tube of hair along a centre line, with strand clumps; the ends are closed. From
// `fadeFrom` (share of the length) on, the strands end one by one towards the tip. `lobes`
// > 0 splits the tube into rounded locks that twist a little and part towards the end.
void hairTube(Mesh& m, const std::vector<vec3>& c, const std::vector<float>& r, float clump,
              uint32_t seed, float fadeFrom = 1.0f, float lobes = 0.0f) {
    const int seg = lobes > 0.0f ? 30 : 20;
    const float kLobes = 6.0f;
    // Around the tube u covers the share of the strand texture (and of the strand-end
    // locks) that a head's circumference of about 60 cm would give it, so a thin tube
    // does not get 40 needle-thin locks.
    float rMax = 0.0f;
    for (float x : r)
        rMax = std::max(rMax, x);
    const float uSpan = std::clamp(2.0f * kPi * rMax / 60.0f, 0.05f, 1.0f);
    const float u0 = hashf(int(seed), 3, 0, 77u) * (1.0f - uSpan);
    uint32_t base = uint32_t(m.pos.size());
    vec3 prevN(1, 0, 0);
    for (size_t i = 0; i < c.size(); ++i) {
        vec3 t = glm::normalize(c[std::min(i + 1, c.size() - 1)] - c[i > 0 ? i - 1 : 0]);
        vec3 n = prevN - t * glm::dot(prevN, t);
        if (glm::length(n) < 1e-4f) n = glm::cross(t, vec3(0, 0, 1));
        n = glm::normalize(n);
        prevN = n;
        vec3 b = glm::cross(t, n);
        float v = float(i) / (c.size() - 1);
        for (int k = 0; k <= seg; ++k) {
            float a = 2 * kPi * (k % seg) / seg;
            float bump =
                1.0f +
                clump * (noise2(float(k % seg) * 18.0f / seg, float(i) * 0.35f, seed) - 0.5f);
            if (lobes > 0.0f) {
                float rnd;
                float q =
                    float(k % seg) / seg * kLobes + 0.6f * v +
                    0.25f * (noise2(float(i) * 0.2f, float(k % seg) * 0.1f, seed + 7u) - 0.5f);
                float l = lockShape(q, 1.0f, seed + 3u, rnd);
                bump += lobes * (0.6f + 0.8f * v) * (std::sqrt(l) - 0.6f) * (0.7f + 0.6f * rnd);
            }
            vec3 d = n * std::cos(a) + b * std::sin(a);
            float fade = fadeFrom < 1.0f ? clamp01((1.0f - v) / (1.0f - fadeFrom)) : 1.0f;
            m.addVertex(c[i] + d * r[i] * bump, d,
                        vec2(u0 + uSpan * float(k) / seg, kStrandV0 + (1.0f - kStrandV0) * v),
                        u8vec4(255, 255, 255, uint8_t(std::lround(255.0f * fade))));
        }
    }
    auto& part = m.part(std::string(content::kMatHair));
    for (size_t i = 0; i + 1 < c.size(); ++i)
        for (int k = 0; k < seg; ++k) {
            uint32_t a = base + uint32_t(i * (seg + 1) + k), b = a + 1, cc = a + seg + 2,
                     d = a + seg + 1;
            part.idx.insert(part.idx.end(), {a, b, cc, a, cc, d});
        }
}

void tie(Mesh& m, vec3 centre, vec3 axis, float R, float r) {
    axis = glm::normalize(axis);
    vec3 n =
        glm::normalize(glm::cross(axis, std::fabs(axis.y) > 0.9f ? vec3(1, 0, 0) : vec3(0, 1, 0)));
    vec3 b = glm::cross(axis, n);
    const int seg = 28, sub = 10;
    uint32_t base = uint32_t(m.pos.size());
    for (int i = 0; i <= seg; ++i) {
        float a = 2 * kPi * (i % seg) / seg;
        vec3 cdir = n * std::cos(a) + b * std::sin(a);
        float puff = 1.0f + 0.25f * std::sin(a * 7.0f);
        for (int k = 0; k <= sub; ++k) {
            float q = 2 * kPi * (k % sub) / sub;
            vec3 d = cdir * std::cos(q) + axis * std::sin(q);
            m.addVertex(centre + cdir * R + d * r * puff, d, vec2(float(i) / seg, float(k) / sub));
        }
    }
    auto& part = m.part(std::string(content::kMatHairTie));
    for (int i = 0; i < seg; ++i)
        for (int k = 0; k < sub; ++k) {
            uint32_t a = base + i * (sub + 1) + k, bb = a + 1, c = a + sub + 2, d = a + sub + 1;
            part.idx.insert(part.idx.end(), {a, c, bb, a, d, c});
        }
}

std::vector<vec3> bezier(vec3 a, vec3 b, vec3 c, vec3 d, int n) {
    std::vector<vec3> out;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        out.push_back(a * u * u * u + b * 3.0f * u * u * t + c * 3.0f * u * t * t + d * t * t * t);
    }
    return out;
}

void braid(Mesh& m, const std::vector<vec3>& path, float r0, float r1) {
    // Three interleaved strands twisting along the path.
    for (int s = 0; s < 3; ++s) {
        std::vector<vec3> c;
        std::vector<float> r;
        vec3 prevN(1, 0, 0);
        for (size_t i = 0; i < path.size(); ++i) {
            float t = float(i) / (path.size() - 1);
            vec3 tg =
                glm::normalize(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
            vec3 n = glm::normalize(prevN - tg * glm::dot(prevN, tg));
            prevN = n;
            vec3 b = glm::cross(tg, n);
            float rad = lerpf(r0, r1, t);
            float a = t * 16.0f + s * 2.0944f;
            vec3 off = (n * std::cos(a) * 0.55f + b * std::sin(a * 2.0f) * 0.28f) * rad;
            c.push_back(path[i] + off);
            r.push_back(rad * (0.58f + 0.08f * std::sin(a * 2.0f)));
        }
        hairTube(m, c, r, 0.08f, 31u + s);
    }
}

Mesh finish(Mesh m) {
    // Drop grid points no triangle uses, then fit the hair to the (warped) head.
    std::vector<int> remap(m.pos.size(), -1);
    Mesh c;
    c.name = m.name;
    for (auto& part : m.parts) {
        auto& dst = c.part(part.material);
        for (uint32_t i : part.idx) {
            if (remap[i] < 0) {
                remap[i] = int(c.pos.size());
                c.addVertex(head::warp(m.pos[i]), vec3(0), m.uv[i], m.col[i]);
            }
            dst.idx.push_back(uint32_t(remap[i]));
        }
    }
    m = std::move(c);
    computeNormals(m);
    // Hair first: the game colours the first material.
    std::stable_sort(m.parts.begin(), m.parts.end(), [](const Mesh::Part& a, const Mesh::Part& b) {
        return (a.material == content::kMatHair) > (b.material == content::kMatHair);
    });
    return m;
}

} // namespace

float strandEnd(float u) {
    // Broad locks of uneven width and length, each tapering to a point at its middle,
    // split into a few sub-locks; no finer detail, so the edge reads as locks, not a saw.
    auto hash = [](float i) {
        float x = std::sin(i * 12.9898f) * 43758.5453f;
        return x - std::floor(x);
    };
    float w = u * kStrandLocks + 0.35f * std::sin(u * 2.0f * kPi * 7.0f) +
              0.2f * std::sin(u * 2.0f * kPi * 17.0f);
    float li = std::floor(w), lf = w - li;
    float taper = std::pow(std::fabs(2.0f * lf - 1.0f), 1.8f);
    float lock = lerpf(0.03f + 0.55f * hash(li), 0.9f, taper);
    float s = w * kSubLocks, si = std::floor(s);
    float sub = std::fabs(2.0f * (s - si) - 1.0f) * (0.04f + 0.08f * hash(si + 101.0f));
    return lock + sub;
}

Mesh buildHair(int index) {
    const std::string name(content::kHair[index]);
    Style s;
    Mesh m;
    switch (index) {
    case 0: // Hair01: chin-length bob with a soft fringe
        s.cap = 1.1f;
        s.top = 0.9f;
        s.curtain = 1.5f;
        s.endFront = -8.6f;
        s.endBack = -9.4f;
        s.openFace = 1.2f;
        s.openBelow = 1.25f;
        s.fringe = 0.6f;
        s.fringeY = 3.9f;
        s.curlIn = 1.0f;
        m = buildShell(s, name);
        break;
    case 1: // Hair02: long straight, middle part
        s.cap = 0.9f;
        s.top = 0.6f;
        s.curtain = 1.3f;
        s.endFront = -31.0f;
        s.endBack = -34.0f;
        s.openFace = 1.22f;
        s.openBelow = 1.02f;
        s.part = 0.0f;
        s.curlIn = 0.4f;
        m = buildShell(s, name);
        break;
    case 2: { // Hair03: high ponytail with a side-swept fringe
        s.cap = 0.6f;
        s.top = 0.4f;
        s.fringe = 0.55f;
        s.fringeY = 4.6f;
        s.fringeSide = 0.9f;
        s.nape = -4.5f;
        m = buildShell(s, name);
        auto path = bezier(vec3(0, 7.8f, 7.2f), vec3(0, 10.5f, 13.5f), vec3(0, -2.0f, 15.5f),
                           vec3(0.6f, -17.0f, 12.0f), 28);
        std::vector<float> r;
        for (size_t i = 0; i < path.size(); ++i) {
            float t = float(i) / (path.size() - 1);
            r.push_back(1.9f * (1.0f - 0.7f * t * t) + 0.4f * std::sin(t * kPi));
        }
        hairTube(m, path, r, 0.22f, 5u, 0.72f, 0.16f);
        tie(m, vec3(0, 8.6f, 8.6f), vec3(0, 0.55f, 0.84f), 1.55f, 0.5f);
        break;
    }
    case 3: { // Hair04: top bun, hair pulled back
        s.cap = 0.55f;
        s.top = 0.5f;
        s.tight = true;
        s.nape = -4.8f;
        s.clump = 0.15f;
        m = buildShell(s, name);
        std::vector<vec3> c;
        std::vector<float> r;
        for (int i = 0; i <= 24; ++i) {
            float t = float(i) / 24;
            float a = kPi * t;
            c.push_back(vec3(0, 11.6f, 3.2f) + vec3(0, -std::cos(a) * 3.2f, std::cos(a) * 0.8f));
            r.push_back(std::max(0.05f, std::sin(a) * 3.6f));
        }
        hairTube(m, c, r, 0.3f, 9u);
        tie(m, vec3(0, 9.7f, 2.7f), vec3(0, 0.95f, 0.3f), 2.7f, 0.45f);
        break;
    }
    case 4: // Hair05: pixie, side-swept
        s.cap = 1.3f;
        s.top = 1.1f;
        s.clump = 0.6f;
        s.fringe = 0.9f;
        s.fringeY = 4.2f;
        s.fringeSide = -1.2f;
        s.nape = -3.8f;
        s.cropped = true;
        m = buildShell(s, name);
        break;
    case 5: // Hair06: long waves, side part
        s.cap = 1.1f;
        s.top = 0.8f;
        s.curtain = 2.2f;
        s.endFront = -28.0f;
        s.endBack = -31.0f;
        s.openFace = 1.22f;
        s.openBelow = 1.0f;
        s.part = 0.35f;
        s.wave = 0.9f;
        s.clump = 0.4f;
        s.curlIn = 0.3f;
        m = buildShell(s, name);
        break;
    case 6: { // Hair07: side braid over the left shoulder
        s.cap = 0.8f;
        s.top = 0.6f;
        s.part = -0.3f;
        s.nape = -5.0f;
        s.fringe = 0.5f;
        s.fringeY = 4.8f;
        s.fringeSide = 1.0f;
        m = buildShell(s, name);
        auto path = bezier(vec3(5.4f, -2.5f, 4.5f), vec3(9.8f, -8.0f, 4.5f),
                           vec3(11.5f, -16.0f, -3.0f), vec3(10.5f, -30.0f, -5.5f), 40);
        braid(m, path, 2.0f, 1.3f);
        tie(m, path.back() + vec3(0, 0.4f, 0), glm::normalize(path[path.size() - 2] - path.back()),
            0.75f, 0.32f);
        break;
    }
    case 7: // Hair08: big curls to the shoulders
        s.cap = 1.6f;
        s.top = 1.5f;
        s.curtain = 3.0f;
        s.endFront = -16.0f;
        s.endBack = -19.0f;
        s.openFace = 1.15f;
        s.openBelow = 1.2f;
        s.curl = 1.4f;
        s.clump = 0.9f;
        s.fringe = 1.0f;
        s.fringeY = 4.6f;
        s.curlIn = 1.4f;
        m = buildShell(s, name);
        break;
    case 8: { // Hair09: low pigtails
        s.cap = 0.8f;
        s.top = 0.6f;
        s.part = 0.0f;
        s.nape = -4.5f;
        s.fringe = 0.55f;
        s.fringeY = 4.0f;
        m = buildShell(s, name);
        for (int side = -1; side <= 1; side += 2) {
            float sx = float(side);
            auto path = bezier(vec3(6.6f * sx, -3.0f, 3.5f), vec3(9.5f * sx, -6.5f, 3.0f),
                               vec3(10.5f * sx, -14.0f, -1.0f), vec3(9.8f * sx, -25.0f, -2.5f), 30);
            std::vector<float> r;
            for (size_t i = 0; i < path.size(); ++i) {
                float t = float(i) / (path.size() - 1);
                r.push_back(1.6f * (1.0f - 0.75f * t * t) + 0.5f * std::sin(t * kPi));
            }
            hairTube(m, path, r, 0.2f, 41u + side, 0.75f, 0.2f);
            tie(m, path[2], path[3] - path[1], 1.35f, 0.42f);
        }
        break;
    }
    default: // Hair10: long with a full blunt fringe
        s.cap = 0.95f;
        s.top = 0.7f;
        s.curtain = 1.4f;
        s.endFront = -26.0f;
        s.endBack = -29.0f;
        s.openFace = 1.22f;
        s.openBelow = 1.05f;
        s.fringe = 0.7f;
        s.fringeY = 3.5f;
        s.clump = 0.15f;
        s.curlIn = 0.5f;
        m = buildShell(s, name);
        break;
    }
    return finish(std::move(m));
}

} // namespace gen
