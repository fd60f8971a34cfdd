// The head file: object layout, texture space, make-up marks, reachability from the
// painting cameras, blend shapes and the piercing anchors.
#include "GltfFile.h"
#include "PngFile.h"
#include "SliderTops.h"

#include "content/ContentNames.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using assettest::GlbFile;
using assettest::headFile;
using assettest::MeshData;
using assettest::Png;
using assettest::readPng;

namespace {

// GlbFile looks names up by std::string, so the content constants pass through here first.
std::string s(content::Name n) {
    return std::string(n);
}

// Uses EXPECT because a fatal ASSERT needs a function that returns void. A failed load is
// therefore reported with the loader's text, and the caller still gets the file object.
const GlbFile& head() {
    const GlbFile& f = headFile();
    EXPECT_TRUE(f.ok) << f.error;
    return f;
}
// Dereferences the lookup result directly, so it relies on the face node being present and having
// a mesh.
const MeshData& face() {
    return *head().meshOf(s(content::kFaceMesh));
}

// ---- canvas areas -------------------------------------------------------------------
enum class Area { Lips, Cheek, Liner, Shadow };
// One make-up area: red tells which colour channel carries its mark, and rect gives its canvas
// region on the left half in units of 1/512 of the texture. insideRect derives the right half by
// mirroring.
struct AreaInfo {
    Area area;
    bool red;
    content::CanvasRect rect;
    // Camera stops (metres) for the left (+x) and right sides.
    glm::vec3 camLeft, camRight;
};
// Cheek and liner share the red channel, lips and shadow the green one; areaOfVertex separates
// each pair by texture row. The lips lie across the middle, so both of their camera stops are the
// same.
const AreaInfo kAreas[] = {
    {Area::Lips, false, content::kLipsMarks, {0.019f, 1.79f, -9.66f}, {0.019f, 1.79f, -9.66f}},
    {Area::Cheek, true, content::kCheekMarks, {0.02f, 1.8f, -9.714f}, {-0.0065f, 1.82f, -9.714f}},
    {Area::Liner, true, content::kLinerMarks, {0.03f, 1.867f, -9.69f}, {-0.01f, 1.87f, -9.69f}},
    {Area::Shadow, false, content::kShadowMarks, {0.03f, 1.867f, -9.69f}, {-0.01f, 1.87f, -9.69f}},
};

// Tells whether vertex v carries the mark of area a. The channel narrows it to two areas and the
// row decides between them: a green vertex at v = 0.5 is at row 256, above the limit of 207, so it
// belongs to Shadow and not to Lips.
bool areaOfVertex(const MeshData& m, uint32_t v, const AreaInfo& a) {
    uint8_t c = a.red ? m.col[v].r : m.col[v].g;
    if (!c) return false;
    float row = m.uv[v].y * 512.0f;
    // Comparing two booleans covers both areas at once: below row 225 a red vertex matches Cheek
    // alone, from 225 upwards Liner alone.
    if (a.red) return (a.area == Area::Cheek) == (row < 225.0f);
    return (a.area == Area::Lips) == (row < 207.0f);
}

// Tests a texture point against a rectangle given for the left half. leftSide is written whatever
// the result, so a caller may read it even after false.
bool insideRect(glm::vec2 uv, const content::CanvasRect& r, bool* leftSide = nullptr) {
    glm::vec2 t = uv * 512.0f;
    bool right = t.x >= 256.0f;
    if (leftSide) *leftSide = !right;
    // Mirroring about column 256 also swaps the edges: a rectangle from 100 to 200 becomes 312 to
    // 412 on the right. The lower edges count as inside and the upper ones do not.
    float x0 = right ? 512.0f - r.x1 : r.x0, x1 = right ? 512.0f - r.x0 : r.x1;
    return t.x >= x0 && t.x < x1 && t.y >= r.y0 && t.y < r.y1;
}

// The game's hit-test rule for the area's mode at texture coordinate uv.
bool ruleAccepts(const AreaInfo& a, glm::vec2 uv) {
    // The cases are written as the negation of what the game rejects. Cheek is refused only where
    // both conditions hold, so (0.7, 0.5) passes and (0.5, 0.5) fails, while Liner is refused as
    // soon as one of its two holds. The default case serves Shadow.
    const float u = uv.x, v = uv.y;
    switch (a.area) {
    case Area::Cheek:
        return !(u < 0.668f && v > 0.43f);
    case Area::Liner:
        return !(u > 0.668f || v < 0.45f);
    case Area::Lips:
        return !(v > 0.4f);
    default:
        return !(v < 0.4f);
    }
}

// Looks nodes up by name and compares parent indices. Each find result is asserted to be at least
// 0 before it is used as an index, since -1 stands for not found.
TEST(HeadLayout, NodesFollowTheObjectLayout) {
    const GlbFile& f = head();
    int root = f.find(s(content::kRoot));
    ASSERT_GE(root, 0);
    EXPECT_EQ(f.nodes[root].parent, -1);
    int player = f.find(s(content::kPlayer));
    ASSERT_GE(player, 0);
    EXPECT_EQ(f.nodes[player].parent, root);
    for (auto n : {content::kFaceMesh, content::kPiercingZones, content::kEyeLeft,
                   content::kEyeRight, content::kEyelashes, content::kBody}) {
        int i = f.find(s(n));
        ASSERT_GE(i, 0) << n;
        EXPECT_EQ(f.nodes[i].parent, player) << n;
        EXPECT_GE(f.nodes[i].mesh, 0) << n;
    }
    int hair = f.find(s(content::kHaircuts));
    ASSERT_GE(hair, 0);
    EXPECT_EQ(f.nodes[hair].parent, root); // the face mesh's parent's parent
    // The count is fatal because the loop indexes children by position in kHair. Order matters
    // here as well as presence: child i must bear name i.
    ASSERT_EQ(f.nodes[hair].children.size(), content::kHair.size());
    for (size_t i = 0; i < content::kHair.size(); ++i) {
        const auto& h = f.nodes[f.nodes[hair].children[i]];
        EXPECT_EQ(h.name, s(content::kHair[i]));
        ASSERT_GE(h.mesh, 0);
        EXPECT_EQ(f.meshes[h.mesh].materials.at(0), s(content::kMatHair))
            << "the game colours the first material";
    }
    // Piercings: the manager with its 16 anchors and the model library, beside each other.
    int zones = f.find(s(content::kPiercingZones));
    int manager = f.find(s(content::kPiercingManager)),
        library = f.find(s(content::kPiercingLibrary));
    ASSERT_GE(manager, 0);
    ASSERT_GE(library, 0);
    EXPECT_EQ(f.nodes[manager].parent, zones);
    EXPECT_EQ(f.nodes[library].parent, zones);
    // Each of the 16 anchors must have exactly one child, the piercing object, whose transform
    // wornAt reads later.
    ASSERT_EQ(f.nodes[manager].children.size(), 16u);
    for (int a : f.nodes[manager].children) {
        ASSERT_EQ(f.nodes[a].children.size(), 1u);
        EXPECT_EQ(f.nodes[f.nodes[a].children[0]].name, s(content::kPiercingObject));
    }
    // The library is compared as a set, so the order of its models is free and extra ones do no
    // harm.
    std::set<std::string> models;
    for (int c : f.nodes[library].children)
        models.insert(f.nodes[c].name);
    for (auto n : content::kStuds)
        EXPECT_TRUE(models.count(s(n))) << n;
    for (auto n : content::kRings)
        EXPECT_TRUE(models.count(s(n))) << n;
    // MeshData lists one material per primitive, so two entries mean the gem is a primitive of its
    // own.
    for (auto n : content::kPiercingsWithGem) {
        const MeshData* m = f.meshOf(s(n));
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->materials.size(), 2u) << n << " needs a second material for isSecond_RGB";
        EXPECT_EQ(m->materials[1], s(content::kMatPiercingGem));
    }
}

// Measures the head in world metres from the box around its transformed vertices. The cameras look
// along +z, so the smallest z is the foremost point of the face.
TEST(HeadLayout, HeadHasRealSizeInFrontOfTheCamera) {
    const GlbFile& f = head();
    glm::mat4 w = f.world(f.find(s(content::kFaceMesh)));
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& p : face().pos) {
        glm::vec3 q = glm::vec3(w * glm::vec4(p, 1));
        // Leaving out what lies below 1.74 keeps the neck from widening the box and pulling its
        // centre down.
        if (q.y < 1.74f) continue; // the neck continues into the body
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    EXPECT_NEAR(hi.x - lo.x, 0.155f, 0.02f);         // a head's width in metres
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 1.86f, 0.05f); // the face centre near y 1.83..1.87
    // The nose tip stays in front of the closest camera stop and behind the idle one.
    EXPECT_GT(lo.z, -9.54f + 0.15f);
    // Together with the check above, this keeps the foremost point between -9.39 and -9.2.
    EXPECT_LT(lo.z, -9.2f);
}

// Finds a partner for each vertex at (1 - u, v) with x negated. Vertices are binned by rounded
// texture coordinates so that the search looks at a few candidates instead of the whole mesh.
TEST(HeadTextureSpace, EveryVertexHasItsMirror) {
    const MeshData& m = face();
    // Must hold before the colours are compared, because the loader leaves col empty when they are
    // stored in another format.
    ASSERT_TRUE(m.colourNormalizedBytes);
    std::map<std::pair<int, int>, std::vector<uint32_t>> byUv;
    auto key = [](glm::vec2 uv) {
        // A cell is 1/4096 wide, so u = 0.25 falls in cell 1024. Several vertices may share a
        // cell, hence the list per key.
        return std::make_pair(int(std::lround(uv.x * 4096)), int(std::lround(uv.y * 4096)));
    };
    for (uint32_t i = 0; i < m.uv.size(); ++i)
        byUv[key(m.uv[i])].push_back(i);
    size_t missing = 0;
    for (uint32_t i = 0; i < m.uv.size(); ++i) {
        glm::vec2 mu(1.0f - m.uv[i].x, m.uv[i].y);
        bool found = false;
        auto k = key(mu);
        // Two nearly equal coordinates can round to neighbouring cells. The 1e-4 tolerance is
        // under half a cell, so looking one cell each way is enough.
        for (int dx = -1; dx <= 1 && !found; ++dx)
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                auto it = byUv.find({k.first + dx, k.second + dy});
                if (it == byUv.end()) continue;
                for (uint32_t j : it->second) {
                    glm::vec3 mp(-m.pos[i].x, m.pos[i].y, m.pos[i].z);
                    // Both texture and position must agree, so a vertex that merely shares the
                    // texture point does not count. A vertex on the middle line may be its own
                    // partner.
                    if (glm::length(m.uv[j] - mu) < 1e-4f && glm::length(m.pos[j] - mp) < 1e-3f) {
                        found = true;
                        EXPECT_EQ(m.col[j], m.col[i]) << "marks are mirrored too";
                        // This leaves the candidate list; the found condition then ends the two
                        // surrounding loops.
                        break;
                    }
                }
            }
        missing += !found;
    }
    EXPECT_EQ(missing, 0u);
}

// The first pass averages (0.5 - u) / x over a narrow band at eye level, and the second holds the
// vertices of a band twice as high to that average.
TEST(HeadTextureSpace, FrontIsAFrontProjection) {
    // On the face, u falls with x and v rises with y at one scale: distances in texture
    // space are proportional to distances across the face.
    const MeshData& m = face();
    float scale = 0;
    int n = 0;
    for (size_t i = 0; i < m.pos.size(); ++i) {
        const auto& p = m.pos[i];
        // Front vertices have strongly negative z. Those close to the middle are left out because
        // dividing by a small x would magnify rounding errors.
        if (p.z > -7.5f || std::fabs(p.y) > 0.5f || std::fabs(p.x) < 1.0f) continue;
        scale += (0.5f - m.uv[i].x) / p.x;
        ++n;
    }
    // Also guards the division below against an empty band.
    ASSERT_GT(n, 20);
    scale /= n;
    for (size_t i = 0; i < m.pos.size(); ++i) {
        const auto& p = m.pos[i];
        if (p.z > -7.5f || std::fabs(p.x) < 1.0f || std::fabs(p.y) > 1.0f) continue;
        EXPECT_NEAR((0.5f - m.uv[i].x) / p.x, scale, 1e-3f);
    }
}

// areaOfVertex takes any nonzero byte as a mark, so an in-between value would count as fully
// marked. Requiring 0 or 255 keeps the marks unambiguous.
TEST(HeadMarks, ColoursAreOnlyRedGreenAndOpaque) {
    const MeshData& m = face();
    for (const auto& c : m.col) {
        ASSERT_TRUE(c.r == 0 || c.r == 255);
        ASSERT_TRUE(c.g == 0 || c.g == 255);
        ASSERT_EQ(c.b, 0);
        ASSERT_EQ(c.a, 255);
    }
}

// One marked corner is enough to bring a triangle into the check, and then all three corners must
// lie in the rectangle, since colour fades across the triangle towards its unmarked corners.
TEST(HeadMarks, MarkedTrianglesStayInsideTheirCanvasRegions) {
    const MeshData& m = face();
    for (const auto& a : kAreas) {
        size_t marked[2] = {0, 0};
        for (size_t t = 0; t + 2 < m.tri.size(); t += 3) {
            uint32_t v[3] = {m.tri[t], m.tri[t + 1], m.tri[t + 2]};
            // Serves as a flag: it stays -1 when no corner carries the area, and which corner it
            // holds is not used afterwards.
            int mv = -1;
            for (int k = 0; k < 3; ++k)
                if (areaOfVertex(m, v[k], a)) mv = k;
            if (mv < 0) continue;
            bool left = false;
            for (int k = 0; k < 3; ++k) {
                ASSERT_TRUE(insideRect(m.uv[v[k]], a.rect, &left))
                    << "area " << int(a.area) << " triangle " << t / 3;
            }
            // left holds the side of the last corner tested. Index 0 counts the left half and
            // index 1 the right, and the two totals must be equal, not merely close.
            ++marked[left ? 0 : 1];
        }
        EXPECT_GT(marked[0], 30u) << "area " << int(a.area) << " left side is empty";
        EXPECT_EQ(marked[0], marked[1]) << "area " << int(a.area) << " is not symmetric";
    }
}

// Compares the average position of each area's vertices with the expected place, in the face
// mesh's own units and not in world metres.
TEST(HeadMarks, AreasSitOnTheirFeatures) {
    // Lips below the nose in the middle, cheeks below the eyes, liner and shadow at eye level.
    const MeshData& m = face();
    for (const auto& a : kAreas) {
        glm::vec3 sum(0);
        int n = 0;
        // Averages the +x half alone; with both halves the mirrored vertices would cancel out and
        // x would come out near 0 for each area.
        for (uint32_t i = 0; i < m.pos.size(); ++i)
            if (areaOfVertex(m, i, a) && m.pos[i].x > 0) {
                sum += m.pos[i];
                ++n;
            }
        ASSERT_GT(n, 0);
        glm::vec3 c = sum / float(n);
        switch (a.area) {
        case Area::Lips:
            EXPECT_LT(c.x, 1.6f);
            EXPECT_NEAR(c.y, -5.6f, 0.8f);
            break;
        case Area::Cheek:
            EXPECT_NEAR(c.x, 4.3f, 0.8f);
            EXPECT_NEAR(c.y, -3.4f, 0.9f);
            break;
        case Area::Liner:
            EXPECT_NEAR(c.x, 3.4f, 0.6f);
            EXPECT_NEAR(c.y, 0.2f, 0.6f);
            break;
        case Area::Shadow:
            EXPECT_NEAR(c.x, 3.4f, 0.6f);
            EXPECT_NEAR(c.y, 1.5f, 0.6f);
            break;
        }
        EXPECT_LT(c.z, -7.0f) << "on the front of the face";
    }
}

// ---- reachability by rays --------------------------------------------------------------
struct World {
    // Positions keep the order of the mesh's vertices, so its triangle indices work on p
    // unchanged.
    std::vector<glm::vec3> p;
};
// The fourth component is 1 so that the matrix's translation applies to the points.
World worldPositions(const MeshData& m, const glm::mat4& w) {
    World out;
    for (auto& q : m.pos)
        out.p.push_back(glm::vec3(w * glm::vec4(q, 1)));
    return out;
}

// Intersects the ray from o along d with triangle a, b, c, whichever way the triangle faces. On a
// hit, u and v are the weights of b and c, a has 1 - u - v, and t is the distance when d has unit
// length. After a false result the outputs must not be used.
bool rayTri(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, glm::vec3 c, float& t, float& u,
            float& v) {
    glm::vec3 e1 = b - a, e2 = c - a, pv = glm::cross(d, e2);
    float det = glm::dot(e1, pv);
    // A determinant near 0 means the ray runs parallel to the triangle or the triangle has no
    // area. The limit is tiny because edges of a millimetre, 0.001 m, already bring it down to
    // about 1e-6.
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    glm::vec3 tv = o - a;
    u = glm::dot(tv, pv) * inv;
    if (u < 0 || u > 1) return false;
    glm::vec3 qv = glm::cross(tv, e1);
    v = glm::dot(d, qv) * inv;
    if (v < 0 || u + v > 1) return false;
    t = glm::dot(e2, qv) * inv;
    // Rejects triangles behind the origin.
    return t > 0;
}

// Shoots rays from the camera stop at marked triangles and checks that the first surface met is
// one the game would accept for painting. The search covers the whole face, so a nose or lid
// standing in the way makes the ray fail.
TEST(HeadMarks, EveryAreaIsReachableFromItsCameraOnBothSides) {
    const GlbFile& f = head();
    const MeshData& m = face();
    World w = worldPositions(m, f.world(f.find(s(content::kFaceMesh))));
    for (const auto& a : kAreas) {
        for (int side = 0; side < 2; ++side) {
            glm::vec3 cam = side == 0 ? a.camLeft : a.camRight;
            // Aim at the centres of marked triangles of this side (a sample of them).
            std::vector<size_t> targets;
            for (size_t t = 0; t + 2 < m.tri.size(); t += 3) {
                // Targets need all three corners marked, so the rays aim at the inside of an area
                // and not at its fading rim.
                bool all = true;
                for (int k = 0; k < 3; ++k)
                    all = all && areaOfVertex(m, m.tri[t + k], a);
                glm::vec2 uv = (m.uv[m.tri[t]] + m.uv[m.tri[t + 1]] + m.uv[m.tri[t + 2]]) / 3.0f;
                if (all && ((uv.x < 0.5f) == (side == 0))) targets.push_back(t);
            }
            ASSERT_FALSE(targets.empty());
            // Thins large areas out: 200 targets give step 5 and 40 rays. With fewer than 80 the
            // step is 1 and each one is tried.
            size_t step = std::max<size_t>(1, targets.size() / 40), tried = 0, good = 0;
            for (size_t k = 0; k < targets.size(); k += step) {
                size_t t0 = targets[k];
                glm::vec3 goal = (w.p[m.tri[t0]] + w.p[m.tri[t0 + 1]] + w.p[m.tri[t0 + 2]]) / 3.0f;
                glm::vec3 d = glm::normalize(goal - cam);
                float best = 1e9f;
                size_t hit = SIZE_MAX;
                glm::vec2 hitUv(0);
                for (size_t t = 0; t + 2 < m.tri.size(); t += 3) {
                    float tt, u, v;
                    // Order matters here: rayTri has to run first, as tt has no value until it
                    // reports a hit.
                    if (rayTri(cam, d, w.p[m.tri[t]], w.p[m.tri[t + 1]], w.p[m.tri[t + 2]], tt, u,
                               v) &&
                        tt < best) {
                        best = tt;
                        hit = t;
                        // Blends the corner coordinates with the ray's weights, in the order
                        // rayTri defines: the first corner gets what u and v leave over.
                        hitUv = m.uv[m.tri[t]] * (1 - u - v) + m.uv[m.tri[t + 1]] * u +
                                m.uv[m.tri[t + 2]] * v;
                    }
                }
                ++tried;
                // A ray that misses the face stays counted in tried, so it lowers the share of
                // good ones.
                if (hit == SIZE_MAX) continue;
                bool marked = false;
                for (int q = 0; q < 3; ++q)
                    marked = marked || (a.red ? m.col[m.tri[hit + q]].r : m.col[m.tri[hit + q]].g);
                // One marked corner suffices here, but the exact point hit must also satisfy the
                // game's rule and lie in the canvas rectangle.
                good += marked && ruleAccepts(a, hitUv) && insideRect(hitUv, a.rect);
            }
            // Integer arithmetic: of 40 rays at least 36 must succeed, and of 45 at least 40.
            EXPECT_GE(good, tried * 9 / 10)
                << "area " << int(a.area) << " side " << side << ": " << good << "/" << tried;
        }
    }
}

// Projects the marked vertices with the camera moved to its closest stop. After division by w, the
// visible range is -1 to 1 on both axes.
TEST(HeadCamera, PaintedAreaStaysWholeAtTheClosestZoom) {
    const GlbFile& f = head();
    const MeshData& m = face();
    World w = worldPositions(m, f.world(f.find(s(content::kFaceMesh))));
    const float aspect = 9.0f / 16.0f;
    glm::mat4 proj = glm::perspective(glm::radians(content::kCameraFovDeg), aspect,
                                      content::kCameraNear, content::kCameraFar);
    for (const auto& a : kAreas)
        for (int side = 0; side < 2; ++side) {
            glm::vec3 cam = side == 0 ? a.camLeft : a.camRight;
            cam.z = -9.54f; // the zoom slider at its closest keeps x and y
            // The camera looks straight along +z, not at the face's centre, so an off-centre stop
            // shifts the picture. The checks use absolute values, so the direction in which x runs
            // on screen does not matter.
            glm::mat4 vp = proj * glm::lookAt(cam, cam + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
            for (uint32_t i = 0; i < m.pos.size(); ++i) {
                // Skips vertices of other areas and of the half that belongs to the other camera
                // stop.
                if (!areaOfVertex(m, i, a) || (m.uv[i].x < 0.5f) != (side == 0)) continue;
                glm::vec4 c = vp * glm::vec4(w.p[i], 1);
                ASSERT_LT(std::fabs(c.x / c.w), 1.0f)
                    << "area " << int(a.area) << " leaves the screen";
                ASSERT_LT(std::fabs(c.y / c.w), 1.0f)
                    << "area " << int(a.area) << " leaves the screen";
            }
        }
}

// Projects the head from the idle camera position, checking its width at eye level and then its
// height.
TEST(HeadCamera, FaceFillsThePortraitScreenAtIdle) {
    const GlbFile& f = head();
    const MeshData& m = face();
    World w = worldPositions(m, f.world(f.find(s(content::kFaceMesh))));
    glm::vec3 cam(0, 1.8597f, -9.9914f);
    glm::mat4 vp = glm::perspective(glm::radians(content::kCameraFovDeg), 9.0f / 16.0f,
                                    content::kCameraNear, content::kCameraFar) *
                   glm::lookAt(cam, cam + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 0; i < w.p.size(); ++i) {
        if (std::fabs(m.pos[i].y) > 1.0f) continue; // eye level
        glm::vec4 c = vp * glm::vec4(w.p[i], 1);
        lo = std::min(lo, c.x / c.w);
        hi = std::max(hi, c.x / c.w);
    }
    // The full screen is 2 units wide after projection, so the limits 1.0 and 1.6 stand for 50 and
    // 80 percent of the width.
    EXPECT_GT(hi - lo, 1.0f) << "the head takes less than half the width";
    EXPECT_LT(hi - lo, 1.6f) << "no room left beside the head";
    // The whole head, crown and chin, is on screen.
    for (size_t i = 0; i < w.p.size(); ++i) {
        // Leaves out the neck, which may run off the lower edge.
        if (m.pos[i].y < -11.0f) continue;
        glm::vec4 c = vp * glm::vec4(w.p[i], 1);
        ASSERT_LT(std::fabs(c.y / c.w), 1.0f);
    }
}

// Longest run of skin between two samples where the eyeball shows, along one line of the
// eye's front view (true = the eyeball is the nearest surface).
int longestSkinInsideEye(const std::vector<bool>& eyeShows) {
    // Skin before the first eyeball sample is ignored, and skin after the last one is never
    // compared. For skin, eye, skin, skin, eye, skin the result is 2.
    int longest = 0, run = 0;
    bool seenEye = false;
    for (bool e : eyeShows) {
        if (e) {
            if (seenEye) longest = std::max(longest, run);
            seenEye = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return longest;
}

// Casts a grid of rays from the eye camera and records at each sample whether the eyeball or the
// face is nearer. Skin enclosed by eyeball along a column or row shows up as a run in the middle
// of that line.
TEST(HeadEyes, NoSkinStandsInFrontOfTheEyeballInsideTheOpening) {
    // Seen from the eye camera, the eyeball shows as one lens between the lids: no patch
    // of face (at the inner corner, say) hangs in front of it with eyeball all around.
    // The same holds with the eye shapes at full weight.
    const GlbFile& f = head();
    const MeshData& m = face();
    for (std::string shape : {"", "EyesSize", "AsianEyes"}) {
        SCOPED_TRACE("shape " + shape);
        // Works on a copy because face() refers to the file shared by the tests.
        MeshData shaped = m;
        if (!shape.empty()) {
            auto it = std::find(m.targetNames.begin(), m.targetNames.end(), shape);
            ASSERT_NE(it, m.targetNames.end());
            // targetNames and targetPos run in parallel, so the position of the name gives the
            // offsets. Adding them unscaled equals full weight.
            const auto& d = m.targetPos[size_t(it - m.targetNames.begin())];
            for (size_t k = 0; k < shaped.pos.size(); ++k)
                shaped.pos[k] += d[k];
        }
        World w = worldPositions(shaped, f.world(f.find(s(content::kFaceMesh))));
        struct Eye {
            content::Name name;
            glm::vec3 cam;
        };
        for (const Eye& eye : {Eye{content::kEyeLeft, {0.03f, 1.867f, -9.69f}},
                               Eye{content::kEyeRight, {-0.01f, 1.87f, -9.69f}}}) {
            SCOPED_TRACE(s(eye.name));
            int node = f.find(s(eye.name));
            ASSERT_GE(node, 0);
            const MeshData& em = *f.meshOf(s(eye.name));
            World ew = worldPositions(em, f.world(node));
            // The node's origin is taken as the centre of the eyeball and its first vertex as a
            // point on the surface, which gives the radius in world units.
            glm::vec3 c = glm::vec3(f.world(node) * glm::vec4(0, 0, 0, 1));
            float r = glm::length(ew.p[0] - c);
            // Face triangles over the front of this eyeball.
            std::vector<size_t> near;
            // Keeps the triangles whose corners all lie in front of the centre and within 1.2
            // radii of it, seen from the front. This spares each of the 8100 rays a pass over the
            // whole face.
            for (size_t t = 0; t + 2 < m.tri.size(); t += 3) {
                bool in = true;
                for (int k = 0; k < 3; ++k) {
                    glm::vec3 q = w.p[m.tri[t + k]];
                    in = in && glm::length(glm::vec2(q - c)) < 1.2f * r && q.z < c.z;
                }
                if (in) near.push_back(t);
            }
            ASSERT_FALSE(near.empty());
            // The grid spans 1.7 radii in 89 steps, so neighbouring samples aim about 0.019 radii
            // apart.
            const int n = 90;
            const float half = 0.85f * r;
            std::vector<std::vector<bool>> shows(n, std::vector<bool>(n)); // [column][row]
            int eyeSamples = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    // Aims at a plane touching the front of the ball: index 0 gives -half, index
                    // 89 gives +half.
                    glm::vec3 target = c + glm::vec3(-half + 2 * half * i / (n - 1),
                                                     -half + 2 * half * j / (n - 1), -r);
                    glm::vec3 d = glm::normalize(target - eye.cam);
                    float tEye = 1e9f, tFace = 1e9f, t, u, v;
                    for (size_t k = 0; k + 2 < em.tri.size(); k += 3)
                        if (rayTri(eye.cam, d, ew.p[em.tri[k]], ew.p[em.tri[k + 1]],
                                   ew.p[em.tri[k + 2]], t, u, v))
                            tEye = std::min(tEye, t);
                    // A ray that misses the eyeball leaves its sample false, so
                    // longestSkinInsideEye treats it like skin.
                    if (tEye == 1e9f) continue;
                    for (size_t k : near)
                        if (rayTri(eye.cam, d, w.p[m.tri[k]], w.p[m.tri[k + 1]], w.p[m.tri[k + 2]],
                                   t, u, v))
                            tFace = std::min(tFace, t);
                    // tFace is still 1e9 when no face triangle is in the way, so the eyeball
                    // counts as showing.
                    shows[i][j] = tEye < tFace;
                    eyeSamples += shows[i][j];
                }
            // At least a tenth of the grid, more than 810 samples, must show eyeball; otherwise
            // the run checks could pass on an almost empty picture.
            ASSERT_GT(eyeSamples, n * n / 10) << "the eyeball hardly shows";
            // A sample is under 0.04 eyeball radii: a lid margin may cross a line twice, a
            // patch of skin a few millimetres wide may not.
            for (int i = 0; i < n; ++i) {
                // shows is stored by column, so a row has to be collected before the same check
                // can run across it.
                std::vector<bool> row(n);
                for (int j = 0; j < n; ++j)
                    row[j] = shows[j][i];
                EXPECT_LE(longestSkinInsideEye(shows[i]), 3) << "column " << i;
                EXPECT_LE(longestSkinInsideEye(row), 3) << "row " << i;
            }
        }
    }
}

// ---- blend shapes ------------------------------------------------------------------------
float maxDelta(const std::vector<glm::vec3>& d) {
    // Returns the length of the largest offset, or 0 for an empty list.
    float mx = 0;
    for (auto& v : d)
        mx = std::max(mx, glm::length(v));
    return mx;
}

// The shapes are addressed by slot number, so it is not enough that a name exists: it must stand
// at the index the content table gives for that mesh. The slot counts are asserted before the
// slots are read.
TEST(HeadShapes, EveryShapeTheGameDrivesIsAtItsIndexAndVisible) {
    const GlbFile& f = head();
    const MeshData& fm = face();
    const MeshData& zones = *f.meshOf(s(content::kPiercingZones));
    const MeshData& lashes = *f.meshOf(s(content::kEyelashes));
    ASSERT_EQ(fm.targetNames.size(), size_t(content::kHeadShapeSlots));
    ASSERT_EQ(zones.targetNames.size(), size_t(content::kPiercingShapeSlots));
    ASSERT_EQ(lashes.targetNames.size(), size_t(content::kEyelashShapeSlots));
    for (const auto& sh : content::kShapes) {
        ASSERT_EQ(fm.targetNames[sh.head], s(sh.name));
        EXPECT_GT(maxDelta(fm.targetPos[sh.head]), 0.15f) << sh.name << " barely changes the face";
        EXPECT_EQ(zones.targetNames[sh.piercing], s(sh.name));
        // A negative lash index marks a shape that the lashes do not carry.
        if (sh.lash >= 0) {
            EXPECT_EQ(lashes.targetNames[sh.lash], s(sh.name));
        }
    }
    // Slots that no entry of the table uses must still exist, which keeps the later indices in
    // place, but they must not move the face.
    for (int i = 0; i < content::kHeadShapeSlots; ++i) {
        bool used = false;
        for (const auto& sh : content::kShapes)
            used = used || sh.head == i;
        if (!used) {
            EXPECT_EQ(maxDelta(fm.targetPos[i]), 0.0f) << "slot " << i;
        }
    }
    for (auto eye : {content::kEyeLeft, content::kEyeRight}) {
        const MeshData& e = *f.meshOf(s(eye));
        ASSERT_EQ(e.targetNames.size(), 2u);
        // The names are compared letter for letter, unusual spelling included, so a corrected
        // spelling on one side alone would fail.
        EXPECT_EQ(e.targetNames[0], "EyeDialation");
        EXPECT_EQ(e.targetNames[1], "EyeSize");
        EXPECT_GT(maxDelta(e.targetPos[0]), 0.1f);
        EXPECT_GT(maxDelta(e.targetPos[1]), 0.1f);
    }
}

// The face-shape sliders and the weight at the top of each one's range (the slider's
// maximum; some stop below 100). EyeDialation and EyeSize move only the eyeballs.

TEST(HeadShapes, EveryFaceSliderGivesAVisibleChangeAtTheTopOfItsRange) {
    // The face-shape sliders stop below weight 100 for some parameters; at the top of
    // each range the face still changes by a few millimetres somewhere.
    const MeshData& fm = face();
    for (const auto& r : kSliderTops) {
        int slot = -1;
        for (const auto& sh : content::kShapes)
            if (sh.name == r.name) slot = sh.head;
        ASSERT_GE(slot, 0) << r.name;
        EXPECT_GE(maxDelta(fm.targetPos[slot]) * r.top / 100.0f, 0.3f) << r.name;
        // And never so much that the face breaks (a few centimetres at most).
        EXPECT_LT(maxDelta(fm.targetPos[slot]), 1.2f) << r.name;
    }
}

// A surface seen from the head's centre (the origin of the face's own space, which the
// hair shells are built round): its farthest crossing along a direction, triangles found
// through bins of direction angles.
class RadialSurface {
  public:
    RadialSurface(const MeshData& hair, const glm::mat4& toFace) {
        for (const auto& p : hair.pos)
            pos_.push_back(glm::vec3(toFace * glm::vec4(p, 1)));
        bins_.resize(size_t(kTheta) * kPhi);
        for (size_t t = 0; t + 2 < hair.tri.size(); t += 3) {
            float th[3], ph[3];
            bool nearPole = false;
            for (int a = 0; a < 3; ++a) {
                glm::vec3 d = glm::normalize(pos_[hair.tri[t + a]]);
                th[a] = std::atan2(d.x, -d.z);
                ph[a] = std::asin(std::clamp(d.y, -1.0f, 1.0f));
                nearPole = nearPole || std::fabs(d.y) > 0.98f;
            }
            const float th0 = std::min({th[0], th[1], th[2]}),
                        th1 = std::max({th[0], th[1], th[2]});
            const int p0 = PhiBin(std::min({ph[0], ph[1], ph[2]})) - 1;
            const int p1 = PhiBin(std::max({ph[0], ph[1], ph[2]})) + 1;
            auto add = [&](int a, int b) {
                for (int j = std::max(p0, 0); j <= std::min(p1, kPhi - 1); ++j)
                    for (int i = a; i <= b; ++i)
                        bins_[size_t(j) * kTheta + size_t((i + kTheta) % kTheta)].push_back(
                            uint32_t(t));
            };
            if (nearPole)
                add(0, kTheta - 1);
            else if (th1 - th0 > kPi) // across the back, where the angle wraps
                add(ThetaBin(th1) - 1, ThetaBin(th0) + kTheta + 1);
            else
                add(ThetaBin(th0) - 1, ThetaBin(th1) + 1);
        }
        tri_ = hair.tri;
    }
    // Distance from the centre to the outermost crossing along dir; negative when none.
    float Outer(glm::vec3 dir) const {
        dir = glm::normalize(dir);
        const auto& bin = bins_[size_t(PhiBin(std::asin(std::clamp(dir.y, -1.0f, 1.0f)))) * kTheta +
                                size_t(ThetaBin(std::atan2(dir.x, -dir.z)))];
        float best = -1.0f;
        for (uint32_t t : bin) {
            const glm::vec3 a = pos_[tri_[t]], b = pos_[tri_[t + 1]], c = pos_[tri_[t + 2]];
            const glm::vec3 e1 = b - a, e2 = c - a, q = glm::cross(dir, e2);
            const float det = glm::dot(e1, q);
            if (std::fabs(det) < 1e-12f) continue;
            const glm::vec3 s0 = -a;
            const float u = glm::dot(s0, q) / det;
            const glm::vec3 r = glm::cross(s0, e1);
            const float v = glm::dot(dir, r) / det;
            const float dist = glm::dot(e2, r) / det;
            if (u >= 0 && v >= 0 && u + v <= 1 && dist > 0) best = std::max(best, dist);
        }
        return best;
    }

  private:
    static constexpr float kPi = 3.14159265f;
    static constexpr int kTheta = 240, kPhi = 120;
    static int ThetaBin(float th) {
        return std::clamp(int((th + kPi) / (2 * kPi) * kTheta), 0, kTheta - 1);
    }
    static int PhiBin(float ph) {
        return std::clamp(int((ph + kPi / 2) / kPi * kPhi), 0, kPhi - 1);
    }
    std::vector<glm::vec3> pos_;
    std::vector<uint32_t> tri_;
    std::vector<std::vector<uint32_t>> bins_;
};

TEST(HeadShapes, NoSliderValuePushesTheHeadOutOfAnyHair) {
    // Every skin vertex under a style's hair at rest stays under it with each face-shape
    // value at its slider's top (at 0 the face is the rest face): skin never shows
    // through the hair. "Under the hair" is at least 1 mm of it over the skin: where the
    // hair's edge dives into the skin (the hairline, a curtain's edge beside the face)
    // skin moving out covers a little more of the edge, and skin sliding out past the
    // edge, to where the hair lies under the face at rest, is not through the hair.
    const GlbFile& f = head();
    const MeshData& fm = face();
    const glm::mat4 toFace = glm::inverse(f.world(f.find(s(content::kFaceMesh))));
    const float kUnder = 0.1f;      // 1 mm (the head is modelled in centimetres)
    const float kTolerance = 0.05f; // 0.5 mm: the hair's triangles (3 mm apart) against the skin's
    const RadialSurface skin(fm, glm::mat4(1.0f));
    for (content::Name style : content::kHair) {
        const RadialSurface hair(*f.meshOf(s(style)), toFace * f.world(f.find(s(style))));
        std::vector<char> covered(fm.pos.size());
        size_t coveredCount = 0;
        for (size_t k = 0; k < fm.pos.size(); ++k) {
            covered[k] = hair.Outer(fm.pos[k]) > glm::length(fm.pos[k]) + kUnder;
            coveredCount += size_t(covered[k]);
        }
        ASSERT_GT(coveredCount, fm.pos.size() / 10) << style << " covers almost nothing";
        for (const auto& r : kSliderTops) {
            int slot = -1;
            for (const auto& sh : content::kShapes)
                if (sh.name == r.name) slot = sh.head;
            ASSERT_GE(slot, 0) << r.name;
            float worst = 0.0f;
            size_t worstVertex = 0, out = 0;
            for (size_t k = 0; k < fm.pos.size(); ++k) {
                const glm::vec3 d = fm.targetPos[size_t(slot)][k] * (r.top / 100.0f);
                if (!covered[k] || glm::length(d) < 1e-5f) continue;
                const glm::vec3 p = fm.pos[k] + d;
                const float outer = hair.Outer(p);
                if (outer < skin.Outer(p) + kUnder) continue; // out from under the hair's edge
                const float poke = glm::length(p) - outer;
                if (poke > kTolerance) ++out;
                if (poke > worst) {
                    worst = poke;
                    worstVertex = k;
                }
            }
            EXPECT_EQ(out, 0u) << r.name << " at " << r.top << " pushes " << out
                               << " skin vertices out of " << style << ", the farthest "
                               << worst * 10.0f << " mm (vertex " << worstVertex << " at "
                               << fm.pos[worstVertex].x << ", " << fm.pos[worstVertex].y << ", "
                               << fm.pos[worstVertex].z << ")";
        }
    }
}

// Pairs each zone vertex with the closest face vertex at rest and compares their offsets for the
// same shape, so that piercings do not drift off the skin when the face changes.
TEST(HeadShapes, LashesAndAnchorsFollowTheFace) {
    const GlbFile& f = head();
    const MeshData& fm = face();
    const MeshData& zones = *f.meshOf(s(content::kPiercingZones));
    // For each piercing-zone vertex, the nearest face vertex moves the same way.
    for (const auto& sh : content::kShapes) {
        const auto& dz = zones.targetPos[sh.piercing];
        const auto& df = fm.targetPos[sh.head];
        for (size_t i = 0; i < zones.pos.size(); ++i) {
            size_t best = 0;
            float bd = 1e9f;
            for (size_t j = 0; j < fm.pos.size(); ++j) {
                float d = glm::length(fm.pos[j] - zones.pos[i]);
                if (d < bd) {
                    bd = d;
                    best = j;
                }
            }
            // Without a close partner the comparison of offsets would mean nothing, so this ends
            // the test.
            ASSERT_LT(bd, 0.35f) << "zone vertex " << i << " is off the face";
            EXPECT_LT(glm::length(dz[i] - df[best]), 0.2f) << sh.name << " zone vertex " << i;
        }
    }
}

// Checks the 16 positions in the zone mesh's own units: 0 to 3 are on the brows, 4 to 10 around
// the mouth and 11 to 15 on the nose, with +x as the left side.
TEST(HeadPiercings, AnchorsSitOnTheFaceWhereTheirNamesSay) {
    const GlbFile& f = head();
    const MeshData& zones = *f.meshOf(s(content::kPiercingZones));
    ASSERT_EQ(zones.tan.size(), zones.pos.size());
    // Goes from position number to vertex through the table, so the order of the vertices in the
    // zone mesh itself is free.
    auto at = [&](int position) { return zones.pos[content::kPiercingAnchorVertex[position]]; };
    // Brows above the eyes and outwards, the mouth ones around the lips, the nose ones on it.
    for (int p : {0, 1})
        EXPECT_GT(at(p).x, 3.5f);
    for (int p : {2, 3})
        EXPECT_LT(at(p).x, -3.5f);
    for (int p = 0; p < 4; ++p)
        EXPECT_GT(at(p).y, 1.5f);
    for (int p = 4; p <= 10; ++p)
        EXPECT_LT(at(p).y, -4.0f);
    EXPECT_GT(at(4).y, at(6).y); // above the lip is higher than below it
    EXPECT_NEAR(at(10).x, 0.0f, 1e-3f);
    EXPECT_NEAR(at(13).x, 0.0f, 1e-3f);
    for (int p = 11; p <= 15; ++p) {
        EXPECT_LT(std::fabs(at(p).x), 1.5f);
        EXPECT_LT(at(p).z, -8.8f) << "nose positions stand out in front";
    }
    for (int p = 0; p < 16; ++p) {
        // Mirrored pairs (left/right) and an outward forward axis.
        glm::vec4 t = zones.tan[content::kPiercingAnchorVertex[p]];
        // The tangent stores the direction in which a piercing faces. wornAt builds its axes from
        // it, and a negative z points towards the camera.
        EXPECT_NEAR(glm::length(glm::vec3(t)), 1.0f, 1e-3f);
        EXPECT_LT(t.z, 0.0f) << "position " << p << " faces away from the camera";
    }
    // The seven pairs cover 14 positions; 10 and 13 are left out because they lie on the middle
    // line, as checked above.
    const std::pair<int, int> pairs[] = {{0, 2}, {1, 3},   {4, 5},  {6, 8},
                                         {7, 9}, {11, 12}, {14, 15}};
    for (auto [l, r] : pairs) {
        EXPECT_NEAR(at(l).x, -at(r).x, 1e-3f);
        EXPECT_NEAR(at(l).y, at(r).y, 1e-3f);
    }
}

// Where a piercing's model point lands at a position: the anchor faces along the zone's
// tangent with the world's up (as PiercingManager turns it), and the anchor's piercing
// object carries the model's own offset and rotation.
struct Worn {
    // Turns a point of the piercing model into the zone mesh's space: wear and offset place it
    // relative to the anchor, then the anchor's axes and position carry it onto the face.
    glm::vec3 at;
    glm::mat3 anchor, wear;
    glm::vec3 offset;
    glm::vec3 operator()(glm::vec3 q) const { return at + anchor * (offset + wear * q); }
};
Worn wornAt(const GlbFile& f, int position) {
    const MeshData& zones = *f.meshOf(s(content::kPiercingZones));
    const int v = content::kPiercingAnchorVertex[size_t(position)];
    const glm::vec3 z = glm::normalize(glm::vec3(zones.tan[size_t(v)]));
    // With z almost vertical, the usual up vector would be nearly parallel to it and their cross
    // product close to zero, so another axis takes its place.
    const glm::vec3 up = std::fabs(z.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // For an anchor facing the camera, z = (0, 0, -1), this gives x = (-1, 0, 0) and y = (0, 1,
    // 0).
    const glm::vec3 x = glm::normalize(glm::cross(up, z)), y = glm::cross(z, x);
    const int anchor = f.find(s(content::kPiercingAnchors[size_t(position)]));
    // Takes the transform of the anchor's child alone; the anchor's own placement comes from the
    // zone vertex and its tangent.
    const glm::mat4& obj = f.nodes[size_t(f.nodes[size_t(anchor)].children.at(0))].local;
    return {zones.pos[size_t(v)], glm::mat3(x, y, z), glm::mat3(obj), glm::vec3(obj[3])};
}

// Signed distance of a point from the face surface (> 0 in front of the skin), from the
// nearest of the given face vertices.
float aboveSkin(const MeshData& m, const std::vector<uint32_t>& near, glm::vec3 q) {
    // Projects the offset from the nearest vertex onto that vertex's normal: with normal (0, 0,
    // -1), a point 0.1 further towards -z gives 0.1. An empty list gives 0, as if on the skin, so
    // near must hold vertices.
    float best = 1e9f, side = 0.0f;
    for (uint32_t v : near) {
        const float d = glm::length(q - m.pos[v]);
        if (d < best) {
            best = d;
            side = glm::dot(q - m.pos[v], glm::normalize(m.nrm[v]));
        }
    }
    return side;
}

// Looks the anchors' texture points up in the painted images, so moving either the anchors or the
// drawn brows and lips apart makes the test fail.
TEST(HeadPiercings, BrowAnchorsSitOnTheBrowAndLipAnchorsAgainstTheLips) {
    const GlbFile& f = head();
    const MeshData& zones = *f.meshOf(s(content::kPiercingZones));
    const Png brows = readPng(std::string(content::kBrowAtlas));
    const Png masks = readPng(std::string(content::kMakeupMasks));
    ASSERT_TRUE(brows.ok && masks.ok);
    auto uvOf = [&](int p) { return zones.uv[size_t(content::kPiercingAnchorVertex[size_t(p)])]; };
    // Brow coverage of band 0 (the default brow) at a texture point.
    auto brow = [&](glm::vec2 uv) {
        // Scaling both axes by the width treats band 0 as a square at the start of the atlas. The
        // limit handles a coordinate of 1.0, which would land one pixel past the edge.
        const uint32_t x = std::min(uint32_t(uv.x * float(brows.w)), brows.w - 1);
        const uint32_t y = std::min(uint32_t(uv.y * float(brows.w)), brows.w - 1);
        return int(brows.at(x, y)[3]);
    };
    auto lips = [&](glm::vec2 uv) {
        const uint32_t x = std::min(uint32_t(uv.x * float(masks.w)), masks.w - 1);
        const uint32_t y = std::min(uint32_t(uv.y * float(masks.h)), masks.h - 1);
        return int(masks.at(x, y)[0]);
    };
    for (int p = 0; p < 4; ++p)
        EXPECT_GT(brow(uvOf(p)), 128) << "brow position " << p << " is off the brow";
    // Above the lip: off it, with the lip a little below. Below it: off it, with the lip's
    // border a few millimetres above, so a ring there reaches over the edge.
    const float cm = 1.0f / 36.0f; // texture units per centimetre
    // Walks from uv up or down in steps of 0.02 cm, dir giving the sign of v, and returns the
    // distance in centimetres to the first lip pixel, or -1 when there is none within reach.
    auto lipWithin = [&](glm::vec2 uv, float dir, float reach) {
        for (float d = 0.0f; d <= reach; d += 0.02f)
            if (lips(uv + glm::vec2(0.0f, dir * d * cm)) > 128) return d;
        return -1.0f;
    };
    // These two lie above the mouth, so the search for the lip goes towards smaller v.
    for (int p : {4, 5}) {
        EXPECT_EQ(lips(uvOf(p)), 0) << p;
        EXPECT_GT(lipWithin(uvOf(p), -1.0f, 0.6f), 0.0f) << "position " << p;
    }
    for (int p = 6; p <= 10; ++p) {
        EXPECT_EQ(lips(uvOf(p)), 0) << p;
        const float d = lipWithin(uvOf(p), 1.0f, 0.6f);
        // The lower bound also catches the -1 of a failed search, which the upper bound alone
        // would let through.
        EXPECT_GT(d, 0.0f) << "position " << p << " is far below the lip";
        EXPECT_LT(d, 0.3f) << "position " << p;
    }
}

// Places each ring model at each listed position and sorts its vertices into those above and those
// below the skin, then judges the visible part against the arch expected there.
TEST(HeadPiercings, RingsPassThroughTheSkinAndArchWhereTheirPlaceSays) {
    const GlbFile& f = head();
    const MeshData& fm = face();
    enum Arch { Up, Down, Below };
    // Every position whose list holds rings: "Piercing" and "Piercing_Ring".
    const std::pair<int, Arch> places[] = {{0, Up},  {1, Up},    {2, Up},    {3, Up},
                                           {6, Up},  {7, Up},    {8, Up},    {9, Up},
                                           {10, Up}, {11, Down}, {12, Down}, {13, Below}};
    for (auto [p, arch] : places) {
        const Worn worn = wornAt(f, p);
        std::vector<uint32_t> near;
        // Collects the face vertices around the position once, since aboveSkin scans the list for
        // each ring vertex.
        for (uint32_t v = 0; v < fm.pos.size(); ++v)
            if (glm::length(fm.pos[v] - worn.at) < 1.5f) near.push_back(v);
        ASSERT_GT(near.size(), 20u) << p;
        for (auto name : content::kRings) {
            const MeshData& ring = *f.meshOf(s(name));
            // The count of hidden vertices must exceed a twentieth of the ring: of 400 vertices,
            // more than 20 must lie inside.
            int out = 0, in = 0;
            float most = -1e9f;
            glm::vec3 lo(1e9f), hi(-1e9f), outLo(1e9f), outHi(-1e9f);
            for (const glm::vec3& q : ring.pos) {
                const glm::vec3 w = worn(q);
                const float h = aboveSkin(fm, near, w);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
                most = std::max(most, h);
                // Vertices within 0.02 of the surface count as neither outside nor inside, so
                // small errors in the distance do not decide the result.
                if (h > 0.02f) {
                    ++out;
                    // outLo and outHi enclose the visible part alone, while lo and hi enclose the
                    // whole ring; the arch checks for Up and Down use the former, Below the
                    // latter.
                    outLo = glm::min(outLo, w);
                    outHi = glm::max(outHi, w);
                } else if (h < -0.02f) {
                    ++in;
                }
            }
            const std::string where = std::string(name) + " at position " + std::to_string(p);
            // Fatal because outLo and outHi still hold their starting extremes when no vertex is
            // outside.
            ASSERT_GT(out, 0) << where << " is all under the skin";
            // Through the skin: part of the loop is hidden in it, and the rest stands out.
            EXPECT_GT(in, int(ring.pos.size()) / 20) << where << " lies on the skin";
            EXPECT_GT(most, 0.2f) << where << " does not stand out";
            switch (arch) {
            case Up:
                EXPECT_GT(outHi.y, worn.at.y + 0.25f) << where << " should arch up";
                break;
            case Down:
                EXPECT_LT(outLo.y, worn.at.y - 0.25f) << where << " should arch down";
                break;
            case Below:
                // Across the nose, hanging below it.
                EXPECT_LT(hi.y, worn.at.y + 0.25f) << where;
                EXPECT_LT(lo.y, worn.at.y - 0.4f) << where;
                // A ring that faces forward is wide across the face and shallow in depth.
                EXPECT_GT(hi.x - lo.x, hi.z - lo.z) << where << " should face forward";
                // Hanging straight: a bead or charm sits at the bottom, not at one side.
                EXPECT_NEAR(hi.x - worn.at.x, worn.at.x - lo.x, 0.03f) << where;
                break;
            }
        }
    }
}

TEST(ToolsLayout, FiveToolsUnderToolHolderTintedByTheirFirstMaterial) {
    const GlbFile& f = assettest::toolsFile();
    ASSERT_TRUE(f.ok) << f.error;
    int holder = f.find(s(content::kToolHolder));
    ASSERT_GE(holder, 0);
    // Fatal because the loop reads the children by the index of the tool, which also fixes their
    // order.
    ASSERT_EQ(f.nodes[holder].children.size(), content::kTools.size());
    for (size_t i = 0; i < content::kTools.size(); ++i) {
        const auto& n = f.nodes[f.nodes[holder].children[i]];
        EXPECT_EQ(n.name, s(content::kTools[i]));
        ASSERT_GE(n.mesh, 0);
        // The material table holds two entries per tool and the first belongs in slot 0, so tool 2
        // is checked against entry 4.
        EXPECT_EQ(f.meshes[n.mesh].materials.at(0), s(content::kToolMaterials[i * 2]));
    }
}

} // namespace
