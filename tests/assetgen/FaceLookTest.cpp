// How the girl looks: three face types that differ in more than the skin tone, face
// shapes that never fold the skin, and hair whose ends thin out instead of stopping in a cut.
#include "GltfFile.h"
#include "PngFile.h"
#include "SliderTops.h"

#include "content/ContentNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

using assettest::GlbFile;
using assettest::headFile;
using assettest::MeshData;
using assettest::Png;

namespace {

std::string s(content::Name n) {
    return std::string(n);
}

const MeshData& meshNamed(content::Name n) {
    const GlbFile& f = headFile();
    EXPECT_TRUE(f.ok) << f.error;
    const MeshData* m = f.meshOf(s(n));
    EXPECT_NE(m, nullptr) << s(n);
    return *m;
}

// ---- face textures ---------------------------------------------------------------------
constexpr float kUvScale = 36.0f, kVEye = 248.0f / 512.0f;

// Mean colour (0..1) of a face texture over a box in face space (cm), both sides.
glm::vec3 meanColour(const Png& t, float x0, float x1, float y0, float y1) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (float side : {-1.0f, 1.0f})
        for (float y = y0; y <= y1; y += 0.05f)
            for (float x = x0; x <= x1; x += 0.05f) {
                float u = 0.5f - side * x / kUvScale, v = kVEye + y / kUvScale;
                const uint8_t* p = t.at(uint32_t(u * float(t.w)), uint32_t(v * float(t.h)));
                sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
                ++n;
            }
    return sum / float(n);
}

float luma(glm::vec3 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

struct FaceColours {
    glm::vec3 forehead, lips, crease, lid, cheek, temple;
};

FaceColours coloursOf(const Png& t) {
    FaceColours c;
    c.forehead = meanColour(t, 0.0f, 1.5f, 4.5f, 5.5f);
    c.lips = meanColour(t, 0.2f, 1.0f, -6.9f, -6.4f);   // the middle of the lower lip
    c.crease = meanColour(t, 3.0f, 3.6f, 1.55f, 1.75f); // above the upper lid
    c.lid = meanColour(t, 3.0f, 3.6f, 1.25f, 1.4f);
    c.cheek = meanColour(t, 3.8f, 4.6f, -3.6f, -3.0f);
    c.temple = meanColour(t, 5.6f, 6.0f, -2.5f, -2.0f); // beside the cheek, no blush
    return c;
}

std::array<FaceColours, 3> faceColours() {
    std::array<FaceColours, 3> out;
    for (size_t i = 0; i < 3; ++i) {
        Png t = assettest::readPng("Textures/" + s(content::kFaceTextures[i]));
        EXPECT_TRUE(t.ok) << content::kFaceTextures[i];
        if (t.ok) out[i] = coloursOf(t);
    }
    return out;
}

} // namespace

TEST(FaceTypes, SkinAndLipsDifferClearlyBetweenTheThreeTypes) {
    const auto c = faceColours();
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            EXPECT_GT(glm::length(c[a].forehead - c[b].forehead), 0.06f)
                << content::kFaceTextures[a] << " / " << content::kFaceTextures[b];
            EXPECT_GT(glm::length(c[a].lips - c[b].lips), 0.06f)
                << content::kFaceTextures[a] << " / " << content::kFaceTextures[b];
        }
    // The lips read as lips on every skin: redder than the skin around them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(c[i].lips.r - c[i].lips.g, c[i].forehead.r - c[i].forehead.g + 0.04f)
            << content::kFaceTextures[i];
    }
}

TEST(FaceTypes, EachTypeHasItsOwnLidsAndCheeks) {
    const auto c = faceColours();
    const int europe = 0, asia = 2;
    // A defined crease on the European face, a smooth hooded lid on the Asian one: the
    // crease darkens the European lid clearly more.
    auto creaseDepth = [&](int i) { return 1.0f - luma(c[i].crease) / luma(c[i].forehead); };
    EXPECT_GT(creaseDepth(europe), creaseDepth(asia) + 0.04f);
    EXPECT_GT(creaseDepth(asia), -0.02f); // but never lighter than the skin
    // Rosy cheeks on the European face, softer warmth on the Asian one.
    auto blush = [&](int i) {
        return (c[i].cheek.r - c[i].cheek.g) - (c[i].temple.r - c[i].temple.g);
    };
    EXPECT_GT(blush(europe), blush(asia) + 0.02f);
    EXPECT_GT(blush(asia), 0.0f);
}

// Inside one of the eyeballs (centres (+-3.3, 0.1, -6.4) cm, radius 2).
static bool insideAnEye(glm::vec3 p) {
    return glm::length(glm::vec3(std::fabs(p.x) - 3.3f, p.y - 0.1f, p.z + 6.4f)) < 2.0f;
}

TEST(FaceShapes, NoSliderFoldsTheSkinAtTheTopOfItsRange) {
    // Every face triangle keeps its orientation and most of its area at each slider's
    // top weight (over the catalogue's strongest preset value too): a flipped or crushed
    // triangle is a crease, crumple or spike on screen.
    std::map<std::string, float> tops;
    for (const SliderTop& t : kSliderTops)
        tops[t.name] = t.top;
    const MeshData& fm = meshNamed(content::kFaceMesh);
    ASSERT_EQ(fm.targetPos.size(), size_t(content::kHeadShapeSlots));
    for (const auto& sh : content::kShapes) {
        auto top = tops.find(s(sh.name));
        if (top == tops.end()) continue; // expressions are played by clips, not sliders
        const auto& d = fm.targetPos[sh.head];
        ASSERT_EQ(d.size(), fm.pos.size());
        int flipped = 0, crushed = 0;
        for (size_t t = 0; t + 2 < fm.tri.size(); t += 3) {
            uint32_t a = fm.tri[t], b = fm.tri[t + 1], c = fm.tri[t + 2];
            glm::vec3 n0 = glm::cross(fm.pos[b] - fm.pos[a], fm.pos[c] - fm.pos[a]);
            if (glm::length(n0) < 1e-6f) continue;
            if (insideAnEye(fm.pos[a]) && insideAnEye(fm.pos[b]) && insideAnEye(fm.pos[c]))
                continue; // the lid pocket behind the eyeball is never seen
            const float w = top->second / 100.0f;
            glm::vec3 pa = fm.pos[a] + d[a] * w, pb = fm.pos[b] + d[b] * w,
                      pc = fm.pos[c] + d[c] * w;
            glm::vec3 n1 = glm::cross(pb - pa, pc - pa);
            if (glm::dot(n0, n1) <= 0.0f || glm::length(n1) < 0.25f * glm::length(n0))
                printf("DBG %s tri at %.2f %.2f %.2f area %.4f -> %.4f\n", sh.name.data(),
                       fm.pos[a].x, fm.pos[a].y, fm.pos[a].z, glm::length(n0), glm::length(n1));
            if (glm::dot(n0, n1) <= 0.0f)
                ++flipped;
            else if (glm::length(n1) < 0.25f * glm::length(n0))
                ++crushed;
        }
        EXPECT_EQ(flipped, 0) << sh.name;
        EXPECT_EQ(crushed, 0) << sh.name;
    }
}

TEST(FaceShapes, AsianEyesNarrowTheOpeningAndLiftTheOuterCorner) {
    const MeshData& fm = meshNamed(content::kFaceMesh);
    int slot = -1;
    for (const auto& sh : content::kShapes)
        if (s(sh.name) == "AsianEyes") slot = sh.head;
    ASSERT_GE(slot, 0);
    const auto& d = fm.targetPos[slot];
    // Upper lid margin above the middle of the +x eye (eye centre x 3.3, y 0.1), and
    // skin beyond its outer corner.
    float lidDrop = 0.0f, cornerLift = 0.0f;
    for (size_t i = 0; i < fm.pos.size(); ++i) {
        const glm::vec3 p = fm.pos[i];
        if (p.z > -7.0f) continue;
        if (std::fabs(p.x - 3.3f) < 0.3f && p.y > 0.8f && p.y < 1.2f)
            lidDrop = std::max(lidDrop, -d[i].y);
        if (p.x > 5.0f && p.x < 5.3f && std::fabs(p.y - 0.3f) < 0.3f)
            cornerLift = std::max(cornerLift, d[i].y);
    }
    EXPECT_GT(lidDrop, 0.2f);
    EXPECT_GT(cornerLift, 0.15f);
}

// ---- hair ---------------------------------------------------------------------------------
TEST(HairEnds, EveryStyleFadesAtItsEndsAndKeepsItsCrown) {
    struct Style {
        int index;
        bool endsFade; // false: the ends are tucked under the skin or a tie
    };
    // The bun ends under the skin at the nape; the braid ends in its tie.
    const Style styles[] = {{0, true}, {1, true},  {2, true}, {3, false}, {4, true},
                            {5, true}, {6, false}, {7, true}, {8, true},  {9, true}};
    for (const auto& st : styles) {
        const MeshData& m = meshNamed(content::kHair[st.index]);
        ASSERT_EQ(m.col.size(), m.pos.size());
        // Hair tucked under the skin of the neck (radius 4.45 cm round z = 1.4) is never
        // seen; the ends are the lowest hair outside it.
        auto underNeck = [](glm::vec3 p) { return std::hypot(p.x, p.z - 1.4f) < 4.5f; };
        float lo = 1e9f, hi = -1e9f;
        for (const auto& p : m.pos) {
            if (!underNeck(p)) lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        int crown = 0, crownFaded = 0, bottom = 0, bottomShown = 0;
        for (size_t i = 0; i < m.pos.size(); ++i) {
            const glm::vec3 p = m.pos[i];
            if (p.y > hi - 2.0f) {
                ++crown;
                crownFaded += m.col[i].a < 255;
            }
            if (p.y < lo + 0.3f && !underNeck(p)) {
                ++bottom;
                bottomShown += m.col[i].a > 64; // most strands have ended here
            }
        }
        const char* name = content::kHair[st.index].data();
        EXPECT_GT(crown, 0) << name;
        EXPECT_EQ(crownFaded, 0) << name;
        ASSERT_GT(bottom, 0) << name;
        if (st.endsFade) {
            EXPECT_EQ(bottomShown, 0) << name << ": the lowest strands end in a cut";
        } else {
            EXPECT_EQ(bottomShown, bottom) << name;
        }
    }
}

TEST(HairEnds, AStrandNeverShowsAgainBelowItsEnd) {
    // Along a strand (u fixed) the end alpha only falls going down: a strand that has
    // ended does not come back lower down as a floating shard. Checked below the fringes.
    for (auto name : content::kHair) {
        const MeshData& m = meshNamed(name);
        int rises = 0, edges = 0;
        for (size_t t = 0; t + 2 < m.tri.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                uint32_t a = m.tri[t + e], b = m.tri[t + (e + 1) % 3];
                if (std::fabs(m.uv[a].x - m.uv[b].x) > 1e-5f) continue;
                if (m.pos[a].y < m.pos[b].y) std::swap(a, b); // a above b
                if (m.pos[a].y > -3.0f || m.pos[a].y - m.pos[b].y < 0.01f) continue;
                ++edges;
                rises += m.col[b].a > m.col[a].a + 1;
            }
        EXPECT_GT(edges, 0) << name;
        EXPECT_EQ(rises, 0) << name;
    }
}

// The body below the choker is drawn in one skin colour the game sets per face type; the
// face texture's neck has to arrive at exactly that colour above the choker.
TEST(FaceTypes, TheNeckMeetsTheBodyColourAboveTheChoker) {
    struct Body {
        content::Name face;
        glm::vec3 skin;
    };
    const Body bodies[] = {{"FaceEuropeTexture", glm::vec3(236, 169, 111) / 255.0f},
                           {"FaceAfricanTexture", glm::vec3(139, 78, 41) / 255.0f},
                           {"FaceAsianTexture", glm::vec3(234, 194, 155) / 255.0f}};
    for (const Body& b : bodies) {
        Png t = assettest::readPng("Textures/" + s(b.face));
        ASSERT_TRUE(t.ok) << b.face;
        // Design height -13.9 lies just above the choker's top edge, front and sides.
        const glm::vec3 front = meanColour(t, 0.0f, 3.5f, -14.0f, -13.85f);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(front[k] * 255.0f, b.skin[k] * 255.0f, 1.5f) << b.face << " channel " << k;
    }
}

// Shading along the centre line: a vertex there must not tilt off its neighbours (a thin
// dark seam down the neck), and the copies of the back line share one normal.
TEST(FaceShapes, TheCentreLineHasNoShadingSeam) {
    const MeshData& m = meshNamed(content::kFaceMesh);
    std::vector<std::vector<uint32_t>> ring(m.pos.size());
    for (size_t i = 0; i + 2 < m.tri.size(); i += 3)
        for (int a = 0; a < 3; ++a)
            ring[m.tri[i + a]].push_back(m.tri[i + (a + 1) % 3]);
    int centre = 0;
    float worst = 0.0f;
    for (size_t v = 0; v < m.pos.size(); ++v) {
        if (std::fabs(m.pos[v].x) > 1e-4f || std::fabs(m.uv[v].x - 0.5f) > 1e-3f) continue;
        if (m.pos[v].y > -4.0f || m.pos[v].y < -13.0f || ring[v].empty())
            continue; // the chin and the neck above the choker
        // Its neighbours along the row (the same height, either side).
        glm::vec3 around(0.0f);
        for (uint32_t n : ring[v])
            if (std::fabs(m.pos[n].y - m.pos[v].y) < 0.02f) around += m.nrm[n];
        if (glm::length(around) < 0.5f) continue;
        float cosA = glm::dot(glm::normalize(around), glm::normalize(m.nrm[v]));
        worst = std::max(worst, std::acos(std::min(cosA, 1.0f)));
        ++centre;
    }
    EXPECT_GT(centre, 10);
    EXPECT_LT(worst, 0.06f) << "radians";
    std::vector<size_t> edge; // the back line, split for the texture's borders
    for (size_t v = 0; v < m.pos.size(); ++v)
        if (m.uv[v].x < 0.01f || m.uv[v].x > 0.99f) edge.push_back(v);
    int copies = 0;
    for (size_t i = 0; i < edge.size(); ++i)
        for (size_t j = i + 1; j < edge.size(); ++j)
            if (size_t a = edge[i], b = edge[j]; m.pos[a] == m.pos[b] && m.uv[a].x != m.uv[b].x) {
                EXPECT_LT(glm::length(m.nrm[a] - m.nrm[b]), 0.02f) << m.pos[a].y;
                ++copies;
            }
    EXPECT_GT(copies, 10);
}
