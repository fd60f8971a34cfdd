// Eyeballs: a spherical cap around the eye's forward axis, with rings of vertices at the
// pupil and iris rims so the two eye blend shapes can widen them while the texture stays
// put: "EyeDialation" opens the pupil, "EyeSize" enlarges the iris.
#include "Head.h"
#include "Parts.h"
#include "content/ContentNames.h"

namespace gen::parts {
namespace {

constexpr float kCapAngle = 1.08f; // radians from the forward axis

// Texture radius (uv units from the centre) of a polar angle on the neutral eye.
float uvRadius(float a) {
    const float ai = head::kIrisAngle;
    if (a <= ai) return 0.30f * a / ai;
    return 0.30f + 0.20f * (a - ai) / (kCapAngle - ai);
}

std::vector<float> ringAngles() {
    std::vector<float> r;
    const float ap = head::kPupilAngle, ai = head::kIrisAngle;
    for (int i = 1; i <= 3; ++i)
        r.push_back(ap * i / 3.0f);
    for (int i = 1; i <= 6; ++i)
        r.push_back(ap + (ai - ap) * i / 6.0f);
    r.push_back(ai + 0.04f);
    for (int i = 1; i <= 10; ++i)
        r.push_back(ai + 0.04f + (kCapAngle - ai - 0.04f) * i / 10.0f);
    return r;
}

// Maps a neutral polar angle to its angle under the pupil or iris shape at full weight.
float shapedAngle(float a, int shape) {
    const float ap = head::kPupilAngle, ai = head::kIrisAngle;
    if (shape == 0) { // pupil wider, iris rim fixed
        const float ap2 = ap * 1.75f;
        if (a <= ap) return a * ap2 / ap;
        if (a <= ai) return ap2 + (a - ap) * (ai - ap2) / (ai - ap);
        return a;
    }
    const float ai2 = ai * 1.22f; // iris (and pupil) larger
    if (a <= ai) return a * ai2 / ai;
    if (a <= ai + 0.5f) return ai2 + (a - ai) * (ai + 0.5f - ai2) / 0.5f;
    return a;
}

vec3 onSphere(float a, float b) {
    return head::kEyeR * vec3(std::sin(a) * std::cos(b), std::sin(a) * std::sin(b), -std::cos(a));
}

} // namespace

Mesh buildEye(int side) {
    Mesh m;
    m.name = side > 0 ? std::string(content::kEyeLeft) : std::string(content::kEyeRight);
    const int seg = 48;
    auto rings = ringAngles();
    m.addVertex(onSphere(0, 0), vec3(0, 0, -1), vec2(0.5f));
    for (float a : rings)
        for (int s = 0; s < seg; ++s) {
            float b = 2 * kPi * s / seg;
            vec3 p = onSphere(a, b);
            float r = uvRadius(a);
            m.addVertex(p, glm::normalize(p), vec2(0.5f + r * std::cos(b), 0.5f + r * std::sin(b)));
        }
    auto& part = m.part(std::string(content::kMatEye));
    auto at = [&](int ring, int s) { return uint32_t(1 + ring * seg + (s % seg)); };
    for (int s = 0; s < seg; ++s)
        part.idx.insert(part.idx.end(), {0u, at(0, s), at(0, s + 1)});
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < seg; ++s) {
            uint32_t a = at(int(r), s), b = at(int(r), s + 1), c = at(int(r) + 1, s + 1),
                     d = at(int(r) + 1, s);
            part.idx.insert(part.idx.end(), {a, d, c, a, c, b});
        }
    // Winding: the cap is seen from outside (towards -z); fix it if the first face points in.
    {
        vec3 n = glm::cross(m.pos[part.idx[1]] - m.pos[part.idx[0]],
                            m.pos[part.idx[2]] - m.pos[part.idx[0]]);
        if (n.z > 0)
            for (size_t i = 0; i < part.idx.size(); i += 3)
                std::swap(part.idx[i + 1], part.idx[i + 2]);
    }
    computeNormals(m);
    const char* names[2] = {"EyeDialation", "EyeSize"};
    for (int sh = 0; sh < 2; ++sh) {
        std::vector<vec3> moved(m.pos.size());
        moved[0] = m.pos[0];
        for (size_t r = 0; r < rings.size(); ++r)
            for (int s = 0; s < seg; ++s) {
                float b = 2 * kPi * s / seg;
                moved[at(int(r), s)] = onSphere(shapedAngle(rings[r], sh), b);
            }
        MorphTarget t;
        t.name = names[sh];
        t.dpos.resize(m.pos.size());
        t.dnrm.resize(m.pos.size());
        for (size_t k = 0; k < m.pos.size(); ++k) {
            t.dpos[k] = moved[k] - m.pos[k];
            t.dnrm[k] = glm::normalize(moved[k]) - m.nrm[k];
        }
        m.targets.push_back(t);
    }
    return m;
}

} // namespace gen::parts
