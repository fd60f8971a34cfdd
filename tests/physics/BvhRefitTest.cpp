// Refitting the tree of a mesh whose vertices moved: the same hits as a fresh build, and
// only for the mesh the tree was built from.
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriangleBvh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <random>

using namespace eng;

namespace {

// A bumpy dome facing -z, n x n quads.
std::shared_ptr<Mesh> Dome(int n) {
    auto m = std::make_shared<Mesh>();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = -1.f + 2.f * float(i) / float(n), y = -1.f + 2.f * float(j) / float(n);
            // At the corners x * x + y * y reaches 2 and rounding could push the difference just
            // below zero. The clamp keeps the square root from giving NaN there.
            m->vertices.push_back({x, y, -std::sqrt(std::max(0.f, 2.f - x * x - y * y))});
            m->uv.push_back({float(i) / float(n), float(j) / float(n)});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // The corners of one quad: a, b to its right, d above a, and c above b. A row holds n
            // + 1 vertices, so for n = 10, j = 1, i = 2 they are a = 13, b = 14, d = 24 and c =
            // 25.
            const uint32_t a = uint32_t(j * (n + 1) + i), b = a + 1, d = a + uint32_t(n) + 1,
                           c = d + 1;
            // This order winds both triangles clockwise as seen from -z, so their fronts face the
            // rays, which come from z = -6. The other order would make the casts with back-face
            // culling miss the dome.
            m->triangles.insert(m->triangles.end(), {a, c, b, a, d, c});
        }
    return m;
}

// Moves every vertex by up to `amount` on each axis; large moves reorder the surface.
void Jitter(Mesh& m, std::mt19937& rng, float amount) {
    // Vertices move but the triangle list and the vertex count stay as they were, which is what
    // Refit needs to accept the mesh. On Dome(40) the grid step is 0.05, so an amount of 0.4 can
    // carry a vertex eight cells away and fold the surface over itself.
    std::uniform_real_distribution<float> d(-amount, amount);
    for (auto& v : m.vertices)
        v += glm::vec3(d(rng), d(rng), d(rng));
}

// The hit has a meaning only when found is true; callers check that first.
struct Cast {
    bool found;
    TriangleHit hit;
};
Cast CastAt(const TriangleBvh& bvh, glm::vec3 origin, glm::vec3 dir, FaceCulling cull) {
    Cast c{};
    c.found = bvh.Raycast(origin, dir, 100.f, cull, c.hit);
    return c;
}

// Casts the same random rays at both trees and wants identical answers. The floats are compared
// exactly, since the trees hold the same triangles and may differ only in how they reach them.
void ExpectSameHits(const TriangleBvh& a, const TriangleBvh& b, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(-1.3f, 1.3f);
    // Counted once per ray and culling mode, so at most 4000. Without it, two trees that both miss
    // everything would pass as equal.
    int hits = 0;
    for (int k = 0; k < 2000; ++k) {
        const glm::vec3 origin(0, 0, -6);
        // The rays aim at a square of half-width 1.3 in the plane z = -1.2, wider than the dome's
        // half-width of 1, so some pass beside it and agreement on misses is tested too.
        const glm::vec3 dir = glm::normalize(glm::vec3(u(rng), u(rng), -1.2f) - origin);
        for (FaceCulling cull : {FaceCulling::Back, FaceCulling::None}) {
            const Cast ca = CastAt(a, origin, dir, cull), cb = CastAt(b, origin, dir, cull);
            ASSERT_EQ(ca.found, cb.found) << "ray " << k;
            if (!ca.found) continue;
            ++hits;
            EXPECT_EQ(ca.hit.triangle, cb.hit.triangle) << "ray " << k;
            EXPECT_EQ(ca.hit.t, cb.hit.t) << "ray " << k;
            EXPECT_EQ(ca.hit.u, cb.hit.u) << "ray " << k;
            EXPECT_EQ(ca.hit.v, cb.hit.v) << "ray " << k;
        }
    }
    EXPECT_GT(hits, 1000) << "many rays are aimed at the dome";
}

TEST(BvhRefit, GivesTheHitsOfAFreshBuildAfterSmallAndLargeMoves) {
    std::mt19937 rng(11);
    for (float amount : {0.002f, 0.05f, 0.4f}) {
        SCOPED_TRACE(amount);
        // A new dome for each amount keeps the moves from adding up. The order below matters: the
        // first tree is built before the jitter and refitted after it, the second is built from
        // the moved vertices.
        auto mesh = Dome(40);
        TriangleBvh refitted(*mesh);
        Jitter(*mesh, rng, amount);
        ASSERT_TRUE(refitted.Refit(*mesh));
        const TriangleBvh fresh(*mesh);
        EXPECT_EQ(refitted.triangleCount(), fresh.triangleCount());
        ExpectSameHits(refitted, fresh, rng);
    }
}

TEST(BvhRefit, RefusesAnotherMeshAndKeepsItsTree) {
    auto mesh = Dome(8);
    const TriangleBvh original(*mesh);
    struct Case {
        const char* what;
        void (*change)(Mesh&);
    };
    // Swapping two indices leaves both counts unchanged, so comparing sizes is not enough to
    // recognise the mesh. The extra vertex is used by no triangle and is refused all the same.
    const Case cases[] = {
        {"a triangle's corner changed", [](Mesh& m) { std::swap(m.triangles[0], m.triangles[1]); }},
        {"a triangle fewer", [](Mesh& m) { m.triangles.resize(m.triangles.size() - 3); }},
        {"a vertex more",
         [](Mesh& m) {
             m.vertices.push_back({0, 0, 0});
         }},
        {"no vertices", [](Mesh& m) { m.vertices.clear(); }},
    };
    std::mt19937 rng(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriangleBvh bvh(*mesh);
        // A copy by value, so neither the change nor the jitter reaches the mesh that the next
        // case builds its tree from.
        Mesh other = *mesh;
        c.change(other);
        Jitter(other, rng, 0.3f); // were it taken, the hits would move
        EXPECT_FALSE(bvh.Refit(other));
        ExpectSameHits(bvh, original, rng);
    }
}

class ColliderTree : public ::testing::Test {
  protected:
    MeshCollider* AddDome(std::shared_ptr<Mesh> mesh) {
        SceneObject* o = scene.CreateObject("Dome");
        auto* c = o->AddComponent<MeshCollider>();
        c->SetSharedMesh(std::move(mesh));
        return c;
    }
    static float DepthAtCentre(const MeshCollider& c) {
        RaycastHit hit;
        // A miss gives NaN, which fails any EXPECT_NEAR, so a lost hit cannot be taken for a
        // depth.
        return c.Raycast({{0.05f, 0.05f, -6}, {0, 0, 1}}, 100.f, hit) ? hit.point.z : NAN;
    }
    Scene scene;
};

TEST_F(ColliderTree, MovedVerticesRefitAndOtherTrianglesRebuild) {
    auto mesh = Dome(10);
    MeshCollider* c = AddDome(mesh);
    const float before = DepthAtCentre(*c);
    // The counters are read after a cast, by which time the tree must exist, whether it is made on
    // assignment or on first use.
    EXPECT_EQ(c->treeBuilds(), 1u);
    for (auto& v : mesh->vertices)
        v.z -= 0.5f;
    // The vertices were written directly, so this call is what announces the edit; the cast that
    // follows must then see the surface 0.5 closer.
    mesh->MarkChanged();
    EXPECT_NEAR(DepthAtCentre(*c), before - 0.5f, 1e-4f);
    EXPECT_EQ(c->treeBuilds(), 1u);
    EXPECT_EQ(c->treeRefits(), 1u);

    // An empty mesh and then a re-baked copy with the same triangles (the face collider's
    // re-bake): refitted as well.
    auto rebaked = std::make_shared<Mesh>(*mesh);
    for (auto& v : rebaked->vertices)
        v.z += 0.25f;
    // Having no mesh means no hit, but the old tree has to be kept: the build count stays at 1
    // once the re-baked copy arrives.
    c->SetSharedMesh(nullptr);
    EXPECT_TRUE(std::isnan(DepthAtCentre(*c)));
    c->SetSharedMesh(rebaked);
    // The first mesh had moved by -0.5 and the copy by +0.25 from there, which leaves -0.25
    // against the first depth.
    EXPECT_NEAR(DepthAtCentre(*c), before - 0.25f, 1e-4f);
    EXPECT_EQ(c->treeBuilds(), 1u);
    EXPECT_EQ(c->treeRefits(), 2u);

    // Other triangles: a new tree.
    auto coarse = Dome(4);
    // Dome(4) has 32 triangles where Dome(10) has 200, so the tree cannot be refitted and a second
    // build is expected.
    c->SetSharedMesh(coarse);
    EXPECT_FALSE(std::isnan(DepthAtCentre(*c)));
    EXPECT_EQ(c->treeBuilds(), 2u);
}

TEST_F(ColliderTree, AClonesSharedTreeIsNeverRefittedUnderIt) {
    auto mesh = Dome(10);
    MeshCollider* c = AddDome(mesh);
    const float before = DepthAtCentre(*c);
    auto* copy = scene.Instantiate(c->sceneObject())->GetComponent<MeshCollider>();
    ASSERT_TRUE(copy && copy != c);
    // The original gets a moved copy of the mesh (same triangles); the clone keeps the old.
    auto moved = std::make_shared<Mesh>(*mesh);
    for (auto& v : moved->vertices)
        v.z -= 0.5f;
    // With a tree of its own the collider would refit here, as in the test above. The clone still
    // uses this tree, so a second build is expected instead; a refit in place would shift the
    // clone's hits by -0.5 as well.
    c->SetSharedMesh(moved);
    EXPECT_NEAR(DepthAtCentre(*c), before - 0.5f, 1e-4f);
    EXPECT_EQ(c->treeBuilds(), 2u) << "the tree the clone shares is left alone";
    EXPECT_NEAR(DepthAtCentre(*copy), before, 1e-4f);
}

} // namespace
