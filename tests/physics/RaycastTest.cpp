#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriangleBvh.h"
#include "tests/TestUtil.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace eng;

namespace {
constexpr float kTol = 1e-4f; // hit points and normals from float ray casts

// A unit quad in the z = 0 plane, facing -z (clockwise seen from z < 0), uv = (x, y).
// Triangle 0 is the lower-right half (x > y), triangle 1 the upper-left.
std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // With this winding the cross product of a triangle's edges points to the front: for triangle
    // 0, (1, 1, 0) x (1, 0, 0) = (0, 0, -1). That is the normal the hits below expect.
    m->triangles = {0, 2, 1, 0, 3, 2};
    return m;
}

// The direction has unit length, so distances along the ray are world lengths. The two points must
// differ, because a zero vector cannot be normalised.
Ray Toward(glm::vec3 from, glm::vec3 to) {
    return {from, glm::normalize(to - from)};
}

class Raycasts : public ::testing::Test {
  protected:
    // Each call makes its own mesh, so editing one quad's vertices leaves the others alone. The
    // layer is a number, and masks select it by the bit 1 << layer.
    MeshCollider* AddQuad(const std::string& name, glm::vec3 pos, int layer = 0) {
        SceneObject* o = scene.CreateObject(name);
        o->transform.localPosition = pos;
        o->layer = layer;
        auto* c = o->AddComponent<MeshCollider>();
        c->SetSharedMesh(Quad());
        return c;
    }
    Scene scene;
};

TEST_F(Raycasts, MeshHitReportsPointNormalDistanceUvTriangleAndCollider) {
    MeshCollider* q = AddQuad("Face", {2, 3, 5});
    RaycastHit hit;
    // The ray meets the quad at local (0.75, 0.25). There x > y, so it is triangle 0, and the uv
    // equals the local position. From z = -5 to z = 5 the distance is 10.
    ASSERT_TRUE(Physics::Raycast({{2.75f, 3.25f, -5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, q);
    ExpectVec(hit.point, {2.75f, 3.25f, 5}, kTol);
    ExpectVec(hit.normal, {0, 0, -1}, kTol);
    EXPECT_NEAR(hit.distance, 10.f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);
    EXPECT_EQ(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast({{2.2f, 3.9f, -5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.textureCoord.y, 0.9f, 1e-5f);
    // Outside the quad, and from behind (the back of a face is not hit).
    EXPECT_FALSE(Physics::Raycast({{3.5f, 3.5f, -5}, {0, 0, 1}}, hit));
    EXPECT_FALSE(Physics::Raycast({{2.5f, 3.5f, 9}, {0, 0, -1}}, hit));
    // The same ray as the miss just above now hits, from z = 9 down to z = 5, so the flag alone
    // makes the difference.
    q->hitBackFaces = true;
    ASSERT_TRUE(Physics::Raycast({{2.5f, 3.5f, 9}, {0, 0, -1}}, hit));
    EXPECT_NEAR(hit.distance, 4.f, 1e-5f);
}

TEST_F(Raycasts, NearestWithinMaxDistanceLayerMaskAndActiveColliders) {
    MeshCollider* nearQ = AddQuad("Near", {0, 0, 2}, 9);
    MeshCollider* farQ = AddQuad("Far", {0, 0, 6}, 0);
    const Ray ray{{0.5f, 0.5f, -1}, {0, 0, 1}};
    // The quads lie 3 and 7 units from the ray's start. Layer 9 is mask 512 and layer 0 is mask 1;
    // mask 2 is layer 1, where there is nothing. The limits 2.99 and 3.01 bracket the near quad,
    // and 3.01 with mask 1 shows that a masked-out quad is not returned in place of one beyond the
    // limit.
    struct Case {
        float maxDistance;
        uint32_t mask;
        Collider* expected;
    } cases[] = {
        {500, Physics::kAllLayers, nearQ},
        {500, 1u, farQ},
        {500, 512u, nearQ},
        {500, 2u, nullptr},
        {3.01f, 1u, nullptr},
        {7.01f, 1u, farQ},
        {2.99f, 512u, nullptr},
        {3.01f, 512u, nearQ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxDistance << " mask " << c.mask);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(ray, hit, c.maxDistance, c.mask), c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(hit.collider, c.expected);
        }
    }
    RaycastHit hit;
    // Three separate switches take the near quad out: the component, its object and the ray flag.
    // Each is turned back on before the next is tried, so the far quad's answer can be put down to
    // a single switch.
    nearQ->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, farQ);
    nearQ->SetEnabled(true);
    nearQ->sceneObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, farQ);
    nearQ->sceneObject().SetActive(true);
    nearQ->enabledForRays = false;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, farQ);
}

TEST_F(Raycasts, ScaledRotatedObjectsReportWorldDistances) {
    // A mesh in centimetres under a 0.01 / 0.02 scale, turned 90 degrees about y so its
    // front (-z) looks along -x.
    SceneObject* o = scene.CreateObject("Head");
    o->transform.localPosition = {1, 0, 0};
    o->transform.localScale = {0.01f, 0.02f, 0.05f};
    o->transform.SetLocalEulerAngles({0, 90, 0});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    o->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    // Local (25, 50, 0) is world (1, 1, -0.25): x scaled 0.01 then turned onto -z.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Toward({-3, 1, -0.25f}, {1, 1, -0.25f}), hit));
    ExpectVec(hit.point, {1, 1, -0.25f}, kTol);
    EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
    ExpectVec(hit.normal, {-1, 0, 0}, kTol);
    // The mesh is 100 units wide, so local (25, 50) gives uv (0.25, 0.5), whatever the object's
    // scale.
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.5f, 1e-4f);
    // The limit is a world length too. The ray runs along the object's local z, scaled by 0.05, so
    // these 4 world units are 80 local ones; a limit compared in local space would give another
    // answer.
    EXPECT_FALSE(Physics::Raycast(Toward({-3, 1, -0.25f}, {1, 1, -0.25f}), hit, 3.99f));
    // An oblique ray: the distance is the world length to the hit point.
    const glm::vec3 from{-2, 3, 1};
    // This ray crosses three differently scaled axes, so no single factor turns a local length
    // into a world one. The offset (3, -1.5, -1.6) is about 3.716 long.
    ASSERT_TRUE(Physics::Raycast(Toward(from, {1, 1.5f, -0.6f}), hit));
    ExpectVec(hit.point, {1, 1.5f, -0.6f}, kTol);
    EXPECT_NEAR(hit.distance, glm::length(glm::vec3(1, 1.5f, -0.6f) - from), 1e-4f);
    // A flattened object (scale 0) is never hit, and never divides by zero.
    o->transform.localScale = {0.01f, 0.f, 0.05f};
    EXPECT_FALSE(Physics::Raycast(Toward({-3, 1, -0.25f}, {1, 1, -0.25f}), hit));
}

TEST_F(Raycasts, MeshEditsAndNewMeshesRebuildTheTree) {
    MeshCollider* q = AddQuad("Face", {0, 0, 0});
    RaycastHit hit;
    const Ray ray{{0.5f, 0.5f, -5}, {0, 0, 1}};
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 5.f, 1e-5f);
    for (auto& v : q->sharedMesh()->vertices)
        v.z = 2;
    // The vertex edit is announced here. The quad now lies at z = 2, so the distance grows from 5
    // to 7; an old tree would still say 5.
    q->sharedMesh()->MarkChanged();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 7.f, 1e-5f);
    auto moved = Quad();
    for (auto& v : moved->vertices)
        v += glm::vec3(10, 0, 0);
    // The new quad spans x from 10 to 11, so the ray at x = 0.5 misses it until the object itself
    // is moved by -10 below.
    q->SetSharedMesh(moved);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    // Instantiated copies collide on their own, with their own pose.
    q->transform().localPosition = {-10, 0, 0};
    // The copy is taken while the original is still active. The original is switched off
    // afterwards because, at distance 5, it would hide the copy at distance 8.
    SceneObject* copy = scene.Instantiate(q->sceneObject());
    copy->transform.localPosition = {-10, 0, 3};
    q->sceneObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, copy->GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.distance, 8.f, 1e-5f);
}

TEST_F(Raycasts, BoxColliderFacesFromEverySide) {
    SceneObject* o = scene.CreateObject("Marker");
    o->transform.localPosition = {10, 0, 0};
    o->transform.localScale = {2, 1, 1};
    auto* box = o->AddComponent<BoxCollider>();
    box->center = {0, 1, 0};
    // The scale applies to the centre and the size alike: the centre lands at (10, 1, 0) and the
    // half-extents are 1, 1 and 2.
    box->size = {1, 2, 4}; // world: x 9..11, y 0..2, z -2..2
    struct Case {
        glm::vec3 from, dir, point, normal;
    } cases[] = {
        {{0, 1, 0}, {1, 0, 0}, {9, 1, 0}, {-1, 0, 0}},
        {{20, 1, 0}, {-1, 0, 0}, {11, 1, 0}, {1, 0, 0}},
        {{10, 5, 1}, {0, -1, 0}, {10, 2, 1}, {0, 1, 0}},
        {{10.5f, 1.5f, -9}, {0, 0, 1}, {10.5f, 1.5f, -2}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.from, c.dir}, hit));
        EXPECT_EQ(hit.collider, box);
        ExpectVec(hit.point, c.point, kTol);
        ExpectVec(hit.normal, c.normal, kTol);
        EXPECT_NEAR(hit.distance, glm::length(c.point - c.from), 1e-4f);
        // A box has no triangles, so the index is -1, which cannot be confused with a mesh's
        // triangle 0.
        EXPECT_EQ(hit.triangleIndex, -1);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{0, 3, 0}, {1, 0, 0}}, hit));  // passes above
    EXPECT_FALSE(Physics::Raycast({{10, 1, 0}, {1, 0, 0}}, hit)); // starts inside
    // The near face is 9 units away, just past this limit.
    EXPECT_FALSE(Physics::Raycast({{0, 1, 0}, {1, 0, 0}}, hit, 8.9f));
    // Turned 45 degrees about z: the corner at local (+x, +y) points along +y.
    o->transform.localScale = {1, 1, 1};
    box->center = {0, 0, 0};
    box->size = {2, 2, 2};
    o->transform.SetLocalEulerAngles({0, 0, 45});
    ASSERT_TRUE(Physics::Raycast({{10.2f, 10, 0}, {0, -1, 0}}, hit));
    // The turned square has its top corner at height sqrt(2) above x = 10, with edges falling at
    // 45 degrees. At 0.2 to the side the surface is 0.2 lower, about 1.214.
    EXPECT_NEAR(hit.point.y, std::sqrt(2.f) - 0.2f, 1e-4f);
}

// Random triangle soup: the tree must answer exactly what testing every triangle does.
TEST(TriangleBvh, AgreesWithTestingEveryTriangle) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-10.f, 10.f), small(-1.5f, 1.5f);
    Mesh mesh;
    for (int t = 0; t < 3000; ++t) {
        const glm::vec3 c(pos(rng), pos(rng), pos(rng));
        for (int k = 0; k < 3; ++k) {
            // The index is taken before its vertex is added, so it points at that vertex. No
            // vertices are shared, and triangle t owns 3t to 3t + 2, which the plain loop below
            // relies on.
            mesh.triangles.push_back(uint32_t(mesh.vertices.size()));
            mesh.vertices.push_back(c + glm::vec3(small(rng), small(rng), small(rng)));
        }
    }
    // The last index lies far beyond the 9000 vertices. The tree must drop this triangle and still
    // count 3000, and the plain loop stops at 3000 as well.
    mesh.triangles.insert(mesh.triangles.end(), {0, 1, 999999}); // broken: left out
    TriangleBvh bvh(mesh);
    EXPECT_EQ(bvh.triangleCount(), 3000);
    EXPECT_LE(bvh.depth(), 60);
    int hits = 0;
    for (int r = 0; r < 2000; ++r) {
        const glm::vec3 o(pos(rng) * 2.f, pos(rng) * 2.f, pos(rng) * 2.f);
        glm::vec3 d(pos(rng), pos(rng), pos(rng));
        if (r % 10 == 0) d = glm::vec3(0, 0, 1);          // axis-aligned rays too
        // Both searches get the same scaled direction, so their t values can be compared directly.
        // The axis-aligned rays matter because a zero component is a special case when a ray is
        // tested against a box.
        d = glm::normalize(d) * (r % 3 == 0 ? 3.f : 1.f); // and unnormalised ones
        const float tMax = r % 4 == 0 ? 5.f : 1e9f;
        for (FaceCulling cull : {FaceCulling::Back, FaceCulling::None}) {
            TriangleHit best;
            bool found = false;
            for (size_t t = 0; t < 3000; ++t) {
                const glm::vec3 a = mesh.vertices[3 * t], b = mesh.vertices[3 * t + 1],
                                c = mesh.vertices[3 * t + 2];
                float th, u, v;
                // Once something is found, its t becomes the limit for the remaining triangles.
                // The strict comparison below keeps the first triangle if two have equal t.
                if (IntersectTriangle(o, d, a, b - a, c - a, found ? best.t : tMax, cull, th, u,
                                      v) &&
                    (!found || th < best.t)) {
                    best = {th, u, v, int(t)};
                    found = true;
                }
            }
            TriangleHit got;
            ASSERT_EQ(bvh.Raycast(o, d, tMax, cull, got), found) << "ray " << r;
            if (!found) continue;
            ++hits;
            EXPECT_EQ(got.triangle, best.triangle) << "ray " << r;
            // An exact comparison: the tree may skip triangles that cannot win, but it must not
            // change the arithmetic of the one that does.
            EXPECT_EQ(got.t, best.t);
        }
    }
    EXPECT_GT(hits, 300); // the rays really meet the soup
}

// A mesh no loader should pass but a pose can still make: NaN and infinite corners are left
// out (no ray meets them), and corners near float's end, whose centres overflow, still bin
// without an undefined conversion; the ordinary triangles keep their hits.
TEST(TriangleBvh, NonFiniteAndHugeCornersLeaveTheRestCastable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Mesh mesh;
    for (int t = 0; t < 40; ++t) { // a row of small triangles facing -z
        const float x = float(t);
        mesh.vertices.insert(mesh.vertices.end(), {{x, 0, 0}, {x + 0.5f, 1, 0}, {x + 1, 0, 0}});
    }
    const glm::vec3 odd[] = {
        {nan, 0, 0}, {0, inf, 0}, {3e38f, 3e38f, 3e38f}, {-3e38f, 0, 3e38f}, {3e38f, -3e38f, 0}};
    for (int k = 0; k < 30; ++k)
        mesh.vertices.insert(mesh.vertices.end(), {odd[k % 5], odd[(k + 2) % 5], {1, 2, 3}});
    for (uint32_t i = 0; i < mesh.vertices.size(); ++i)
        mesh.triangles.push_back(i);
    TriangleBvh bvh(mesh);
    EXPECT_EQ(bvh.triangleCount(), 40 + 6) << "the triangles with only huge corners stay";
    for (int t = 0; t < 40; ++t) {
        TriangleHit hit;
        ASSERT_TRUE(
            bvh.Raycast({float(t) + 0.5f, 0.25f, -5}, {0, 0, 1}, 1e9f, FaceCulling::Back, hit))
            << t;
        EXPECT_EQ(hit.triangle, t);
        EXPECT_FLOAT_EQ(hit.t, 5.f);
    }
}

} // namespace
