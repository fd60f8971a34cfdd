// Lashes, body, piercing zones, piercing models and tools.
#include "Parts.h"

#include "Head.h"
#include "content/ContentNames.h"

#include <glm/gtc/matrix_transform.hpp>

namespace gen::parts {
namespace {

// Duplicates every triangle of a part with reversed winding and flipped normals, so the
// part shows from both sides whatever culling the renderer uses.
void makeTwoSided(Mesh& m) {
    size_t n = m.pos.size();
    for (size_t i = 0; i < n; ++i) {
        m.pos.push_back(m.pos[i]);
        m.nrm.push_back(-m.nrm[i]);
        m.uv.push_back(m.uv[i]);
        m.col.push_back(m.col[i]);
    }
    for (auto& p : m.parts) {
        size_t cnt = p.idx.size();
        for (size_t i = 0; i + 2 < cnt; i += 3)
            p.idx.insert(p.idx.end(), {uint32_t(p.idx[i] + n), uint32_t(p.idx[i + 2] + n),
                                       uint32_t(p.idx[i + 1] + n)});
    }
}

// A grid surface (cols x rows of points) with uv (u across columns, v across rows).
void gridSurface(Mesh& m, const std::string& material, int cols, int rows,
                 const std::function<vec3(float, float)>& at, bool flip = false) {
    uint32_t base = uint32_t(m.pos.size());
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            float u = float(i) / (cols - 1), v = float(j) / (rows - 1);
            m.addVertex(at(u, v), vec3(0, 0, -1), vec2(u, v));
        }
    auto& part = m.part(material);
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < cols; ++i) {
            uint32_t a = base + j * cols + i, b = a + 1, c = a + cols + 1, d = a + cols;
            if (flip)
                part.idx.insert(part.idx.end(), {a, b, c, a, c, d});
            else
                part.idx.insert(part.idx.end(), {a, c, b, a, d, c});
        }
}

// Surface of revolution along +z: profile points (z, r), one material per segment, hard
// edges between segments.
struct Ring {
    float z, r;
};
void lathe(Mesh& m, const std::vector<Ring>& prof, const std::vector<std::string>& mats, int seg,
           const glm::mat4& xf, float squashX = 1.0f) {
    glm::mat3 nx = glm::transpose(glm::inverse(glm::mat3(xf)));
    for (size_t s = 0; s + 1 < prof.size(); ++s) {
        Ring a = prof[s], b = prof[s + 1];
        if (a.r < 1e-4f && b.r < 1e-4f) continue;
        vec2 t(b.z - a.z, b.r - a.r);
        vec2 nrm2 = glm::normalize(vec2(-t.y, t.x)); // (dz, dr) normal in profile space
        uint32_t base = uint32_t(m.pos.size());
        for (int k = 0; k <= seg; ++k) {
            float ang = 2 * kPi * (k % seg) / seg;
            vec2 cs(std::cos(ang) * squashX, std::sin(ang));
            for (int e = 0; e < 2; ++e) {
                Ring q = e ? b : a;
                vec3 p(cs.x * q.r, cs.y * q.r, q.z);
                vec3 n(vec2(std::cos(ang), std::sin(ang)) * nrm2.y, nrm2.x);
                m.addVertex(vec3(xf * vec4(p, 1)), glm::normalize(nx * n),
                            vec2(float(k) / seg, e ? 1.0f : 0.0f));
            }
        }
        auto& part = m.part(mats[std::min(s, mats.size() - 1)]);
        for (int k = 0; k < seg; ++k) {
            uint32_t a0 = base + k * 2, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
            part.idx.insert(part.idx.end(), {a0, b1, b0, a0, a1, b1});
        }
    }
}

// Surface of revolution along +z with normals smooth along the profile (domes, tapers).
void latheSmooth(Mesh& m, const std::vector<Ring>& prof, const std::string& mat, int seg,
                 const glm::mat4& xf, float squashX = 1.0f) {
    glm::mat3 nx = glm::transpose(glm::inverse(glm::mat3(xf)));
    uint32_t base = uint32_t(m.pos.size());
    const size_t n = prof.size();
    for (size_t i = 0; i < n; ++i) {
        Ring a = prof[i > 0 ? i - 1 : i], b = prof[std::min(i + 1, n - 1)];
        vec2 t(b.z - a.z, b.r - a.r);
        vec2 nrm2 = glm::normalize(vec2(-t.y, t.x));
        if (prof[i].r < 1e-4f) nrm2 = vec2(prof[i].z > prof[0].z ? 1.0f : -1.0f, 0.0f);
        for (int k = 0; k <= seg; ++k) {
            float ang = 2 * kPi * (k % seg) / seg;
            vec3 p(std::cos(ang) * squashX * prof[i].r, std::sin(ang) * prof[i].r, prof[i].z);
            vec3 nn(vec2(std::cos(ang) / squashX, std::sin(ang)) * nrm2.y, nrm2.x);
            m.addVertex(vec3(xf * vec4(p, 1)), glm::normalize(nx * nn),
                        vec2(float(k) / seg, float(i) / (n - 1)));
        }
    }
    auto& part = m.part(mat);
    for (size_t i = 0; i + 1 < n; ++i)
        for (int k = 0; k < seg; ++k) {
            uint32_t a0 = base + uint32_t(i * (seg + 1) + k), a1 = a0 + uint32_t(seg + 1);
            uint32_t b0 = a0 + 1, b1 = a1 + 1;
            if (prof[i].r < 1e-4f && prof[i + 1].r < 1e-4f) continue;
            part.idx.insert(part.idx.end(), {a0, b1, b0, a0, a1, b1});
        }
}

// A round-ended bullet profile: radius r, the front dome depth d, total length len.
std::vector<Ring> dome(float r, float d, float len, int steps) {
    std::vector<Ring> out;
    for (int i = 0; i <= steps; ++i) {
        float a = 0.5f * kPi * i / steps;
        out.push_back({d * (1.0f - std::cos(a)), r * std::sin(a)});
    }
    out.push_back({len, r});
    return out;
}

// Tube along a centre line with a radius per point (closed loop around).
void tube(Mesh& m, const std::string& mat, const std::vector<vec3>& c, const std::vector<float>& r,
          int seg, float squash = 1.0f) {
    uint32_t base = uint32_t(m.pos.size());
    vec3 prevN(0, 0, 1);
    // A closed ring (last point = first) takes its end tangents across the join, so the
    // two end sections coincide and show no seam.
    const bool closed = c.size() > 3 && c.front() == c.back();
    for (size_t i = 0; i < c.size(); ++i) {
        size_t next = std::min(i + 1, c.size() - 1), prev = i > 0 ? i - 1 : 0;
        if (closed && i == 0) prev = c.size() - 2;
        if (closed && i + 1 == c.size()) next = 1;
        vec3 t = glm::normalize(c[next] - c[prev]);
        vec3 n = glm::normalize(prevN - t * glm::dot(prevN, t));
        if (!std::isfinite(n.x)) n = glm::normalize(glm::cross(t, vec3(1, 0, 0)));
        prevN = n;
        vec3 b = glm::cross(t, n);
        for (int k = 0; k <= seg; ++k) {
            float a = 2 * kPi * (k % seg) / seg;
            vec3 d = n * std::cos(a) * squash + b * std::sin(a);
            m.addVertex(c[i] + d * r[i], glm::normalize(n * std::cos(a) / squash + b * std::sin(a)),
                        vec2(float(k) / seg, float(i) / (c.size() - 1)));
        }
    }
    auto& part = m.part(mat);
    for (size_t i = 0; i + 1 < c.size(); ++i)
        for (int k = 0; k < seg; ++k) {
            uint32_t a = base + uint32_t(i * (seg + 1) + k), b = a + 1, cc = a + seg + 2,
                     d = a + seg + 1;
            part.idx.insert(part.idx.end(), {a, b, cc, a, cc, d});
        }
}

// Small parts are drawn without depth writes, so only back-face culling keeps their far
// side hidden: every triangle must face the way its vertex normals point (clockwise as
// seen from outside).
void faceAlongNormals(Mesh& m) {
    for (auto& p : m.parts)
        for (size_t i = 0; i + 2 < p.idx.size(); i += 3) {
            const uint32_t a = p.idx[i], b = p.idx[i + 1], c = p.idx[i + 2];
            const vec3 n = glm::cross(m.pos[b] - m.pos[a], m.pos[c] - m.pos[a]);
            if (glm::dot(n, m.nrm[a] + m.nrm[b] + m.nrm[c]) < 0)
                std::swap(p.idx[i + 1], p.idx[i + 2]);
        }
}

[[maybe_unused]] void fixOutward(Mesh& m, vec3 centre) {
    // Orients every triangle away from a centre point (for closed convex-ish parts).
    for (auto& p : m.parts)
        for (size_t i = 0; i + 2 < p.idx.size(); i += 3) {
            vec3 a = m.pos[p.idx[i]], b = m.pos[p.idx[i + 1]], c = m.pos[p.idx[i + 2]];
            vec3 n = glm::cross(b - a, c - a);
            if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0) std::swap(p.idx[i + 1], p.idx[i + 2]);
        }
}

// Lash strip along a lid line; closed = the lashes of a shut eye.
void lashStrip(Mesh& m, int side, bool closed, const head::Opening& o) {
    const int cols = 36, rows = 4;
    vec3 c(side * head::kEyeX, head::kEyeY, head::kEyeZ);
    gridSurface(
        m, std::string(content::kMatEyelashes), cols, rows,
        [&](float u, float v) {
            float t = 0.03f + 0.97f * u;
            vec3 p, n;
            if (!closed) {
                head::upperLidPoint(side, t, o, p, n);
            } else {
                head::Opening shut = o;
                float mid = 0.3f;
                shut.hu = -o.hl + mid * (o.hu + o.hl);
                head::upperLidPoint(side, t, shut, p, n);
                vec3 rel = p - c;
                p = c + glm::normalize(rel) * (head::kEyeR + 0.14f);
                n = glm::normalize(p - c);
            }
            float len = 0.42f + 0.34f * smooth(0.05f, 0.9f, t) - 0.12f * smooth(0.9f, 1.0f, t);
            vec3 up = glm::normalize(vec3(0, 1, 0) - n * n.y);
            vec3 out = vec3(side, 0, 0);
            vec3 dir;
            if (!closed)
                dir = n * (0.72f * v - 0.15f * v * v) + up * (0.35f * v + 0.42f * v * v);
            else
                dir = n * (0.75f * v - 0.1f * v * v) - up * (0.35f * v + 0.25f * v * v);
            dir += out * (0.22f * v * (t - 0.35f));
            return p + dir * len;
        },
        side < 0);
}

} // namespace

Mesh buildEyelashes() {
    Mesh m;
    m.name = std::string(content::kEyelashes);
    const head::Opening& o = head::neutralOpening();
    lashStrip(m, 1, false, o);
    lashStrip(m, -1, false, o);
    computeNormals(m);
    const std::vector<vec3> design = m.pos;
    for (auto& q : m.pos)
        q = head::warp(q);
    computeNormals(m);
    size_t single = m.pos.size();
    // Morph targets: face fields for the shapes the game sends, closed lids for blinks.
    m.targets.resize(content::kEyelashShapeSlots);
    for (int i = 0; i < content::kEyelashShapeSlots; ++i)
        m.targets[i].name = "Unused" + std::to_string(i);
    Mesh shut;
    lashStrip(shut, 1, true, o);
    lashStrip(shut, -1, true, o);
    for (const auto& sh : content::kShapes) {
        if (sh.lash < 0) continue;
        head::Shape s = head::shapeByName(sh.name);
        MorphTarget t;
        if (s == head::Shape::Blink || s == head::Shape::WinkL || s == head::Shape::WinkR) {
            t = targetFromField(m, std::string(sh.name), [&](vec3, size_t k) {
                bool left = design[k].x > 0;
                if (s == head::Shape::WinkL && !left) return vec3(0);
                if (s == head::Shape::WinkR && left) return vec3(0);
                return head::warpDelta(design[k], shut.pos[k] - design[k]);
            });
        } else {
            t = targetFromField(m, std::string(sh.name), [&](vec3, size_t k) {
                return head::warpDelta(design[k], head::shapeField(s, design[k], m.nrm[k]));
            });
        }
        t.name = std::string(sh.name);
        m.targets[sh.lash] = t;
    }
    (void)single;
    // Both sides of the strips; targets are extended to the duplicated vertices.
    size_t n = m.pos.size();
    makeTwoSided(m);
    for (auto& t : m.targets) {
        if (t.dpos.empty()) continue;
        for (size_t i = 0; i < n; ++i) {
            t.dpos.push_back(t.dpos[i]);
            t.dnrm.push_back(-t.dnrm[i]);
        }
    }
    return m;
}

Mesh buildBody() {
    Mesh m;
    m.name = std::string(content::kBody);
    // Lathe of super-ellipse cross sections: neck, shoulders and chest.
    struct Sec {
        float y, a, b, c;
    };
    const std::vector<Sec> secs = {
        {-13.45f, 4.62f, 4.62f, 1.4f}, {-15.2f, 4.75f, 4.72f, 1.4f}, {-16.5f, 5.9f, 5.3f, 1.5f},
        {-17.8f, 8.8f, 6.2f, 1.8f},    {-19.2f, 12.4f, 6.9f, 2.0f},  {-20.8f, 14.8f, 7.3f, 2.1f},
        {-23.3f, 16.1f, 7.7f, 2.1f},   {-26.8f, 16.4f, 8.1f, 2.0f},  {-31.8f, 15.5f, 8.7f, 1.6f},
        {-38.7f, 14.4f, 8.6f, 1.6f},   {-44.7f, 13.8f, 8.2f, 1.8f}};
    // Catmull-Rom through the keys (C1, no flat spots at the keys: those showed as bands
    // of light on the shoulders).
    auto section = [&](float y) {
        size_t i = 1;
        while (i + 1 < secs.size() && secs[i].y > y)
            ++i;
        size_t i0 = i - 1;
        float t = std::clamp((secs[i0].y - y) / (secs[i0].y - secs[i].y), 0.0f, 1.0f);
        const Sec& p0 = secs[i0 > 0 ? i0 - 1 : i0];
        const Sec& p1 = secs[i0];
        const Sec& p2 = secs[i];
        const Sec& p3 = secs[std::min(i + 1, secs.size() - 1)];
        auto cr = [&](float a, float b, float c, float d) {
            float t2 = t * t, t3 = t2 * t;
            return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                           (-a + 3 * b - 3 * c + d) * t3);
        };
        return Sec{y, cr(p0.a, p1.a, p2.a, p3.a), cr(p0.b, p1.b, p2.b, p3.b),
                   cr(p0.c, p1.c, p2.c, p3.c)};
    };
    const int seg = 96, rows = 90;
    const float y0 = -13.45f, y1 = -44.7f;
    // Rows spaced by the length of the side outline, so the flat shoulder tops get as
    // many rows as the steep neck.
    std::vector<float> ys;
    {
        const int fine = 2000;
        std::vector<float> cum(fine + 1, 0.0f);
        float prevA = section(y0).a;
        for (int i = 1; i <= fine; ++i) {
            float y = lerpf(y0, y1, float(i) / fine);
            float a = section(y).a;
            cum[i] = cum[i - 1] + std::hypot((y1 - y0) / fine, a - prevA);
            prevA = a;
        }
        for (int j = 0; j < rows; ++j) {
            float target = cum[fine] * j / (rows - 1);
            int i = int(std::lower_bound(cum.begin(), cum.end(), target) - cum.begin());
            i = std::clamp(i, 1, fine);
            float f = (target - cum[i - 1]) / std::max(cum[i] - cum[i - 1], 1e-9f);
            ys.push_back(lerpf(y0, y1, (i - 1 + f) / fine));
        }
        ys.front() = y0;
        ys.back() = y1;
    }
    for (int j = 0; j < rows; ++j)
        for (int k = 0; k <= seg; ++k) {
            // k = seg repeats k = 0 exactly: the lathe's seam runs down the front, and equal
            // positions there share one normal.
            float a = 2 * kPi * (k % seg) / seg;
            Sec s = section(ys[j]);
            float ca = std::cos(a), sa = std::sin(a);
            float e = 2.6f; // super-ellipse: square-ish shoulders
            float r =
                1.0f / std::pow(std::pow(std::fabs(ca), e) + std::pow(std::fabs(sa), e), 1.0f / e);
            // Rounder front and back.
            vec3 p(s.a * r * sa, ys[j], s.c - s.b * r * ca);
            // Collarbones: a soft dip in front.
            p.z += 0.3f * std::exp(-std::pow((p.y + 19.5f) / 1.2f, 2.0f)) *
                   smooth(2.0f, 5.0f, std::fabs(p.x)) *
                   (1.0f - smooth(7.0f, 11.0f, std::fabs(p.x))) * smooth(0.2f, 0.6f, ca);
            m.addVertex(p, vec3(0), vec2(float(k) / seg, float(j) / (rows - 1)));
        }
    // Skin above the neckline, the top below it.
    // A straight, strapless top: the line follows a row of the lathe, so it stays clean.
    auto neckline = [](float, float) { return -22.2f; };
    m.part(std::string(content::kMatBody));
    m.part(std::string(content::kMatBodyTop));
    auto& skin = m.parts[0];
    auto& top = m.parts[1];
    for (int j = 0; j + 1 < rows; ++j)
        for (int k = 0; k < seg; ++k) {
            uint32_t a = j * (seg + 1) + k, b = a + 1, c = a + seg + 2, d = a + seg + 1;
            vec3 cen = (m.pos[a] + m.pos[b] + m.pos[c] + m.pos[d]) * 0.25f;
            auto& dst = 0.5f * (ys[j] + ys[j + 1]) < neckline(cen.x, cen.z) ? top : skin;
            // Winding: outward (angle grows towards +x at the front, rows go down).
            dst.idx.insert(dst.idx.end(), {a, b, c, a, c, d});
        }
    // Choker: a soft band around the neck over the seam with the head, with a small heart.
    {
        Mesh ch;
        std::vector<vec3> ring;
        std::vector<float> rad;
        for (int i = 0; i <= 64; ++i) {
            float a = 2 * kPi * (i % 64) / 64;
            ring.push_back(vec3(4.8f * std::sin(a), -13.35f, 1.4f - 4.8f * std::cos(a)));
            rad.push_back(0.42f);
        }
        tube(ch, std::string(content::kMatChoker), ring, rad, 12, 0.55f);
        append(m, ch);
    }
    for (auto& c : m.col)
        c = u8vec4(255);
    computeNormals(m);
    m.smoothSeams = true;
    return m;
}

namespace {
void piercingAnchorDesign(int position, vec3& p, vec3& outward);
}

void piercingAnchor(int position, vec3& p, vec3& outward) {
    vec3 d, n;
    piercingAnchorDesign(position, d, n);
    p = head::warp(d);
    outward = head::warpNormal(d, n);
}

namespace {
void piercingAnchorDesign(int position, vec3& p, vec3& outward) {
    // Positions in face space (x towards the "left" side), on the skin. The brow ones sit
    // on the lower edge of the brow's outer half, short of its tail (which the longer
    // haircuts cover), so a ring arches over the brow; the ones below the lip sit just
    // under its border, so a ring wraps the lip's edge.
    static const vec2 where[16] = {
        {3.65f, 3.19f},  {4.2f, 3.21f},    {-3.65f, 3.19f},  {-4.2f, 3.21f},   // brows
        {1.3f, -4.85f},  {-1.3f, -4.85f},                                      // above the lip
        {0.72f, -7.22f}, {1.38f, -6.95f},  {-0.72f, -7.22f}, {-1.38f, -6.95f}, // below the lip
        {0.0f, -7.32f},                                                        // labret
        {0.98f, -3.12f}, {-0.98f, -3.12f}, {0.0f, -3.58f},                     // nostrils, septum
        {0.6f, -2.1f},   {-0.6f, -2.1f}};                                      // upper nose
    vec2 w = where[position];
    vec3 dir = glm::normalize(vec3(w.x, w.y, -9.0f));
    for (int it = 0; it < 6; ++it) {
        p = head::surfacePoint(dir);
        dir = glm::normalize(vec3(w.x, w.y, p.z));
    }
    if (position == 13) { // septum: from below, under the tip
        dir = glm::normalize(vec3(0.0f, -3.55f, -9.75f));
        p = head::surfacePoint(dir);
    }
    // Outward normal from neighbouring surface points.
    auto at = [&](vec3 d) { return head::surfacePoint(d); };
    vec3 dx = at(dir + vec3(0.01f, 0, 0)) - at(dir - vec3(0.01f, 0, 0));
    vec3 dy = at(dir + vec3(0, 0.01f, 0)) - at(dir - vec3(0, 0.01f, 0));
    outward = glm::normalize(glm::cross(dy, dx));
    if (outward.z > 0.3f && position != 13) outward = -outward;
    if (glm::dot(outward, dir) < 0 && position != 13) outward = -outward;
    if (position == 13) outward = glm::normalize(vec3(0, -0.35f, -1.0f));
}
} // namespace

// Every ring model has this radius: the septum holds a ring by the point opposite the top
// of its arch, which lies at the same place only for rings of one size.
constexpr float kRingR = 0.32f;

Wear piercingWear(int position) {
    switch (position) {
    case 6:
    case 7:
    case 10: // below the lip: turned a little about the up axis, as a ring turns in its hole,
             // so from the front it shows as a hoop round the lip's edge, not a bar
        return {vec3(0), glm::angleAxis(-0.35f, vec3(0, 1, 0))};
    case 8:
    case 9:
        return {vec3(0), glm::angleAxis(0.35f, vec3(0, 1, 0))};
    case 11:
    case 12: // nostrils: the ring arches down around the rim of the nostril
        return {vec3(0), glm::angleAxis(kPi, vec3(0, 0, 1))};
    case 13: { // septum: the ring runs through it from side to side and hangs below the
               // nose, the whole loop in view. It is held by the point opposite the top of
               // its arch (ring frame (0, R, -R)), so a bead or charm there hangs at the
               // bottom; raised into the septum so it comes out of the nose, not off its skin.
        const glm::mat3 turn(vec3(0, 0, -1), vec3(1, 0, 0), vec3(0, -1, 0));
        return {vec3(0, 0.15f, 0) - turn * vec3(0, kRingR, -kRingR), glm::quat_cast(turn)};
    }
    default: // brows: the ring arches up over the brow; below the lip, where the skin faces
             // down, it curls round the lip's edge and goes back in through the lip
        return {vec3(0), glm::quat(1, 0, 0, 0)};
    }
}

Mesh buildPiercingZones() {
    Mesh m;
    m.name = std::string(content::kPiercingZones);
    const auto& idx = content::kPiercingAnchorVertex;
    const int total = 80;
    std::vector<int> order(total, -1); // vertex index -> (anchor * 5 + k)
    std::vector<bool> used(total, false);
    for (int a = 0; a < 16; ++a)
        used[idx[a]] = true;
    int next = 0;
    std::vector<int> slot(16 * 5);
    for (int a = 0; a < 16; ++a) {
        slot[a * 5] = idx[a];
        for (int k = 1; k < 5; ++k) {
            while (used[next])
                ++next;
            used[next] = true;
            slot[a * 5 + k] = next;
        }
    }
    m.pos.resize(total);
    m.nrm.resize(total);
    m.uv.resize(total);
    m.col.assign(total, u8vec4(255));
    m.tan.resize(total);
    auto& part = m.part(std::string(content::kMatPiercingZones));
    for (int a = 0; a < 16; ++a) {
        vec3 p, out;
        piercingAnchorDesign(a, p, out);
        vec3 t1 = glm::normalize(
            glm::cross(out, std::fabs(out.y) > 0.9f ? vec3(1, 0, 0) : vec3(0, 1, 0)));
        vec3 t2 = glm::cross(out, t1);
        vec3 ring[4] = {t1, t2, -t1, -t2};
        m.pos[slot[a * 5]] = p - out * 0.02f;
        for (int k = 0; k < 4; ++k)
            m.pos[slot[a * 5 + 1 + k]] = p + ring[k] * 0.22f - out * 0.04f;
        for (int k = 0; k < 5; ++k) {
            int v = slot[a * 5 + k];
            m.nrm[v] = out;
            m.tan[v] = vec4(out, 1.0f); // the anchors' forward axis
            m.uv[v] = head::frontUv(m.pos[v].x, m.pos[v].y);
        }
        for (int k = 0; k < 4; ++k) {
            uint32_t c = slot[a * 5], b = slot[a * 5 + 1 + k], d = slot[a * 5 + 1 + (k + 1) % 4];
            vec3 n = glm::cross(m.pos[b] - m.pos[c], m.pos[d] - m.pos[c]);
            if (glm::dot(n, out) < 0) std::swap(b, d);
            part.idx.insert(part.idx.end(), {c, b, d});
        }
    }
    const std::vector<vec3> design = m.pos, designNrm = m.nrm;
    for (size_t k = 0; k < m.pos.size(); ++k) {
        m.pos[k] = head::warp(design[k]);
        m.nrm[k] = head::warpNormal(design[k], designNrm[k]);
        m.tan[k] = vec4(m.nrm[k], 1.0f);
    }
    m.targets.resize(content::kPiercingShapeSlots);
    for (int i = 0; i < content::kPiercingShapeSlots; ++i)
        m.targets[i].name = "Unused" + std::to_string(i);
    for (const auto& sh : content::kShapes) {
        if (sh.piercing < 0) continue;
        head::Shape s = head::shapeByName(sh.name);
        m.targets[sh.piercing] = targetFromField(m, std::string(sh.name), [&](vec3, size_t k) {
            return head::warpDelta(design[k], head::shapeField(s, design[k], designNrm[k]));
        });
        m.targets[sh.piercing].name = std::string(sh.name);
    }
    m.smoothSeams = false;
    return m;
}

Mesh buildPiercing(int index) {
    Mesh m;
    m.smoothSeams = false;
    const std::string metal(content::kMatPiercingMetal), gem(content::kMatPiercingGem);
    glm::mat4 I(1.0f);
    auto sphere = [&](vec3 c, float r, const std::string& mat, vec3 sc = vec3(1)) {
        std::vector<Ring> prof;
        for (int i = 0; i <= 10; ++i) {
            float a = kPi * i / 10;
            prof.push_back({-std::cos(a) * r * sc.z, std::sin(a) * r});
        }
        lathe(m, prof, {mat}, 18, glm::translate(I, c) * glm::scale(I, vec3(sc.x, sc.y, 1.0f)));
    };
    // A ring passes through the skin: it leaves the hole at the origin straight out (+z),
    // arches over to +y and goes back in 2R further on, the rest of the loop under the
    // skin. The ring's plane holds the outward axis; `lean` turns it about that axis.
    auto ringPoint = [](float R, float a, float lean) {
        const vec3 q(0.0f, R - R * std::cos(a), R * std::sin(a));
        return vec3(-q.y * std::sin(lean), q.y * std::cos(lean), q.z);
    };
    auto ring = [&](float R, float t, float lean, const std::string& mat, int seg = 48) {
        std::vector<vec3> c;
        std::vector<float> r;
        for (int i = 0; i <= seg; ++i) {
            c.push_back(ringPoint(R, 2 * kPi * float(i % seg) / seg, lean));
            r.push_back(t);
        }
        tube(m, mat, c, r, 10);
    };
    // The top of the arch, where a bead or a charm sits.
    auto apex = [&](float R, float lean) { return ringPoint(R, kPi / 2, lean); };
    switch (index) {
    case 0: // round gem in a cup
        lathe(m, {{-0.02f, 0.0f}, {-0.02f, 0.15f}, {0.06f, 0.16f}, {0.1f, 0.12f}}, {metal}, 20, I);
        sphere(vec3(0, 0, 0.1f), 0.115f, gem);
        break;
    case 1: { // heart gem
        for (int s = -1; s <= 1; s += 2)
            sphere(vec3(s * 0.065f, 0.04f, 0.08f), 0.085f, gem, vec3(1, 1, 0.6f));
        sphere(vec3(0, -0.045f, 0.08f), 0.09f, gem, vec3(0.9f, 1.0f, 0.6f));
        lathe(m, {{-0.02f, 0.0f}, {-0.02f, 0.1f}, {0.04f, 0.1f}}, {metal}, 16, I);
        break;
    }
    case 2: { // star with a gem centre
        Mesh s;
        for (int k = 0; k < 5; ++k) {
            float a = kPi / 2 + 2 * kPi * k / 5;
            vec3 d(std::cos(a), std::sin(a), 0);
            tube(s, metal,
                 {vec3(0, 0, 0.05f), d * 0.12f + vec3(0, 0, 0.05f), d * 0.22f + vec3(0, 0, 0.04f)},
                 {0.06f, 0.045f, 0.005f}, 8, 0.6f);
        }
        append(m, s);
        sphere(vec3(0, 0, 0.09f), 0.06f, gem);
        break;
    }
    case 3: // simple ball
        sphere(vec3(0, 0, 0.07f), 0.1f, metal);
        break;
    case 4: { // flower: petals and a gem heart
        for (int k = 0; k < 6; ++k) {
            float a = 2 * kPi * k / 6;
            sphere(vec3(std::cos(a) * 0.1f, std::sin(a) * 0.1f, 0.05f), 0.075f, metal,
                   vec3(1, 1, 0.5f));
        }
        sphere(vec3(0, 0, 0.08f), 0.06f, gem);
        break;
    }
    case 5: // fine hoop
        ring(kRingR, 0.03f, 0.0f, metal);
        break;
    case 6: // thick hoop
        ring(kRingR, 0.05f, 0.0f, metal);
        break;
    case 7: // captive bead ring
        ring(kRingR, 0.035f, 0.0f, metal);
        sphere(apex(kRingR, 0.0f), 0.085f, gem);
        break;
    case 8: // two fine hoops through one hole, fanned apart
        ring(kRingR, 0.022f, 0.16f, metal);
        ring(kRingR, 0.022f, -0.16f, metal);
        break;
    case 9: { // hoop with a heart charm on its arch, facing out
        ring(kRingR, 0.03f, 0.0f, metal);
        const vec3 top = apex(kRingR, 0.0f) + vec3(0.0f, 0.0f, 0.03f);
        for (int s = -1; s <= 1; s += 2)
            sphere(top + vec3(s * 0.05f, 0.03f, 0.0f), 0.065f, gem, vec3(1, 1, 0.6f));
        sphere(top + vec3(0, -0.04f, 0.0f), 0.06f, gem, vec3(0.9f, 1, 0.6f));
        break;
    }
    default:
        break;
    }
    m.name =
        index < 5 ? std::string(content::kStuds[index]) : std::string(content::kRings[index - 5]);
    // Metal first: colour goes to the second material (the gem) when isSecond_RGB is set.
    std::sort(m.parts.begin(), m.parts.end(), [&](const Mesh::Part& a, const Mesh::Part& b) {
        return (a.material == metal) > (b.material == metal);
    });
    faceAlongNormals(m);
    return m;
}

Mesh buildTool(int tool) {
    Mesh m;
    m.smoothSeams = false;
    m.name = std::string(content::kTools[tool]);
    // Built along +z from the tip, then turned so the handle comes towards the camera and
    // down to the side like a hand holds it.
    glm::mat4 I(1.0f);
    std::string tint(content::kToolMaterials[tool * 2]),
        body(content::kToolMaterials[tool * 2 + 1]), trim(content::kToolTrims[tool]);
    switch (tool) {
    case 0: { // lipstick: slanted bullet, gold sleeve, glossy case with a gold band
        Mesh bullet;
        latheSmooth(bullet, dome(0.52f, 0.42f, 1.75f, 10), tint, 32, I);
        // Slant the bullet's face: the classic cut, highest towards the handle's side.
        for (auto& q : bullet.pos) {
            float k = 0.55f * (1.0f - smooth(0.0f, 1.1f, q.z));
            q.z += k * (0.5f + 0.5f * q.y / 0.52f);
        }
        computeNormals(bullet);
        append(m, bullet);
        lathe(m,
              {{1.75f, 0.52f},
               {1.75f, 0.62f},
               {2.6f, 0.62f},
               {2.6f, 0.7f},
               {3.0f, 0.7f},
               {3.0f, 0.8f},
               {3.25f, 0.8f}},
              {trim, trim, trim, trim, trim, trim}, 32, I);
        lathe(m, {{3.25f, 0.8f}, {6.9f, 0.8f}}, {body}, 32, I);
        lathe(m, {{6.9f, 0.8f}, {7.15f, 0.8f}}, {trim}, 32, I);
        latheSmooth(m,
                    {{7.15f, 0.8f}, {7.35f, 0.77f}, {7.48f, 0.66f}, {7.55f, 0.4f}, {7.57f, 0.0f}},
                    body, 32, I);
        break;
    }
    case 1: // powder brush: fluffy dome, rose-gold ferrule, long glossy handle
        latheSmooth(m,
                    {{0.0f, 0.0f},
                     {0.03f, 0.35f},
                     {0.12f, 0.7f},
                     {0.45f, 1.12f},
                     {1.0f, 1.3f},
                     {1.6f, 1.2f},
                     {2.05f, 0.9f},
                     {2.3f, 0.6f}},
                    tint, 36, I);
        latheSmooth(m, {{2.3f, 0.62f}, {2.9f, 0.57f}, {3.4f, 0.5f}}, trim, 28, I);
        lathe(m, {{3.4f, 0.5f}, {3.4f, 0.42f}}, {trim}, 28, I);
        latheSmooth(m,
                    {{3.4f, 0.42f},
                     {6.0f, 0.36f},
                     {9.5f, 0.35f},
                     {10.6f, 0.41f},
                     {11.1f, 0.4f},
                     {11.3f, 0.3f},
                     {11.38f, 0.0f}},
                    body, 28, I);
        break;
    case 2: // eyeshadow brush: small flat dome head, silver ferrule, slim handle
        latheSmooth(m, {{0.0f, 0.0f}, {0.04f, 0.2f}, {0.14f, 0.33f}, {0.35f, 0.4f}, {0.9f, 0.36f}},
                    tint, 28, I, 0.55f);
        latheSmooth(m, {{0.9f, 0.32f}, {1.5f, 0.27f}, {2.0f, 0.24f}}, trim, 24, I);
        lathe(m, {{2.0f, 0.24f}, {2.0f, 0.2f}}, {trim}, 24, I);
        latheSmooth(m,
                    {{2.0f, 0.2f},
                     {5.0f, 0.24f},
                     {8.6f, 0.25f},
                     {9.2f, 0.22f},
                     {9.42f, 0.14f},
                     {9.47f, 0.0f}},
                    body, 24, I);
        break;
    case 3: // eyeliner pencil: coloured lead, tapered lacquered body, gold cap
        latheSmooth(m, {{0.0f, 0.0f}, {0.03f, 0.05f}, {0.12f, 0.09f}, {0.45f, 0.12f}}, tint, 16, I);
        latheSmooth(m, {{0.45f, 0.12f}, {0.9f, 0.2f}, {1.5f, 0.34f}, {1.7f, 0.38f}, {8.9f, 0.38f}},
                    body, 24, I);
        lathe(m, {{8.9f, 0.38f}, {8.9f, 0.4f}, {9.7f, 0.4f}}, {trim}, 24, I);
        latheSmooth(m, {{9.7f, 0.4f}, {9.8f, 0.35f}, {9.86f, 0.2f}, {9.88f, 0.0f}}, trim, 24, I);
        break;
    default: // corrector: cotton tip on a stick
        latheSmooth(m,
                    {{0.0f, 0.0f},
                     {0.04f, 0.18f},
                     {0.15f, 0.3f},
                     {0.5f, 0.38f},
                     {0.85f, 0.33f},
                     {1.05f, 0.2f},
                     {1.15f, 0.08f}},
                    tint, 24, I);
        latheSmooth(m, {{1.1f, 0.09f}, {6.0f, 0.1f}, {6.3f, 0.13f}, {7.0f, 0.13f}}, body, 14, I);
        lathe(m, {{7.0f, 0.13f}, {7.2f, 0.13f}}, {trim}, 14, I);
        latheSmooth(m, {{7.2f, 0.13f}, {7.3f, 0.1f}, {7.34f, 0.0f}}, body, 14, I);
        break;
    }
    // Turn +z (tip -> handle) towards the camera (-z), down and to the right of the screen.
    vec3 d = glm::normalize(vec3(content::kToolLean.x, content::kToolLean.y, content::kToolLean.z));
    vec3 zf(0, 0, 1);
    glm::quat q = glm::angleAxis(std::acos(glm::dot(zf, d)), glm::normalize(glm::cross(zf, d)));
    glm::mat3 R = glm::mat3_cast(q);
    for (size_t i = 0; i < m.pos.size(); ++i) {
        m.pos[i] = R * m.pos[i];
        m.nrm[i] = R * m.nrm[i];
    }
    for (auto& c : m.col)
        c = u8vec4(255);
    faceAlongNormals(m);
    return m;
}

} // namespace gen::parts
