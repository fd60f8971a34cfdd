// Posing skinned meshes: tangents follow the normals, the pose equals a plain weighted
// sum, and the drawn mesh tracks weights and source changes.
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <random>

using namespace eng;

namespace {
void ExpectVec(glm::vec3 a, glm::vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct Fixture {
    Scene scene;
    SkinnedMeshRenderer* r = scene.CreateObject("Zones")->AddComponent<SkinnedMeshRenderer>();
};

// Three vertices facing -z; shape 0 turns vertex 0's normal to +x, shape 1 turns
// vertex 1's normal right round to +z.
std::shared_ptr<Mesh> TangentMesh() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m->triangles = {0, 1, 2};
    m->tangents = {{1, 0, 0, -1}, {0, 1, 0, 1}, {0, 0, -1, 1}};
    m->blendShapes = {
        {"Turn", {{0, 0, 0}, {0, 0, 0}, {0, 0.5f, 0}}, {{1, 0, 1}, {0, 0, 0}, {0, 0, 0}}},
        {"Flip", {}, {{0, 0, 0}, {0, 0, 2}, {0, 0, 0}}}};
    return m;
}

TEST(BlendShapePose, TangentsTurnWithTheirNormalsAndKeepHandedness) {
    Fixture f;
    f.r->sharedMesh = TangentMesh();
    f.r->SetBlendShapeWeight(0, 100);
    f.r->SetBlendShapeWeight(1, 100);
    Mesh out;
    f.r->BakeMesh(out);
    ASSERT_EQ(out.tangents.size(), 3u);
    // Vertex 0: a quarter turn from -z to +x about y carries +x to +z.
    ExpectVec(out.normals[0], {1, 0, 0});
    ExpectVec(glm::vec3(out.tangents[0]), {0, 0, 1});
    EXPECT_EQ(out.tangents[0].w, -1.f);
    // Vertex 1: the normal flipped; the tangent stays across it and unit length.
    ExpectVec(out.normals[1], {0, 0, 1});
    EXPECT_NEAR(glm::dot(glm::vec3(out.tangents[1]), out.normals[1]), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(out.tangents[1])), 1.f, 1e-5f);
    EXPECT_EQ(out.tangents[1].w, 1.f);
    // Vertex 2 moved but its normal did not: its tangent (along the normal) is untouched.
    EXPECT_EQ(out.tangents[2], glm::vec4(0, 0, -1, 1));
    ExpectVec(out.vertices[2], {0, 1.5f, 0});
}

TEST(BlendShapePose, AnOutwardTangentStaysAlongTheNormalAtEveryWeight) {
    Fixture f;
    auto m = TangentMesh();
    m->tangents[0] = {0, 0, -1, 1}; // an anchor's forward axis, facing out like its normal
    f.r->sharedMesh = m;
    Mesh out;
    for (float w : {10.f, 37.f, 80.f, 100.f}) {
        f.r->SetBlendShapeWeight(0, w);
        f.r->BakeMesh(out);
        ExpectVec(glm::vec3(out.tangents[0]), out.normals[0]);
        EXPECT_GT(out.normals[0].x, 0.f) << w;
    }
}

// A plain loop over every vertex of every shape, as the pose is defined.
void ReferencePose(const Mesh& src, const std::vector<float>& w, Mesh& out) {
    out.vertices = src.vertices;
    out.normals = src.normals;
    for (size_t s = 0; s < src.blendShapes.size(); ++s) {
        const float f = w[s] / 100.f;
        if (f == 0.f) continue;
        for (size_t i = 0; i < src.vertices.size(); ++i) {
            out.vertices[i] += f * src.blendShapes[s].deltaPositions[i];
            out.normals[i] += f * src.blendShapes[s].deltaNormals[i];
        }
    }
    for (auto& n : out.normals)
        n = glm::normalize(n);
}

TEST(BlendShapePose, EqualsThePlainWeightedSumOnARandomMesh) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    std::uniform_int_distribution<int> pick(0, 3);
    auto m = std::make_shared<Mesh>();
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        m->vertices.push_back({u(rng), u(rng), u(rng)});
        m->normals.push_back(glm::normalize(glm::vec3(u(rng), u(rng), -2.f)));
    }
    for (int i = 0; i + 2 < n; i += 3)
        m->triangles.insert(m->triangles.end(), {uint32_t(i), uint32_t(i + 1), uint32_t(i + 2)});
    for (int s = 0; s < 6; ++s) {
        BlendShape bs{std::string(1, char('A' + s)), {}, {}};
        for (int i = 0; i < n; ++i) { // about a quarter of the vertices move
            const bool moves = pick(rng) == 0;
            bs.deltaPositions.push_back(moves ? glm::vec3(u(rng), u(rng), u(rng)) : glm::vec3(0));
            bs.deltaNormals.push_back(moves ? 0.3f * glm::vec3(u(rng), u(rng), u(rng))
                                            : glm::vec3(0));
        }
        m->blendShapes.push_back(std::move(bs));
    }
    Fixture f;
    f.r->sharedMesh = m;
    const std::vector<float> w = {0, 35, 100, 12.5f, 0, 70};
    for (size_t s = 0; s < w.size(); ++s)
        f.r->SetBlendShapeWeight(int(s), w[s]);
    Mesh got, want;
    f.r->BakeMesh(got);
    ReferencePose(*m, w, want);
    ASSERT_EQ(got.vertices.size(), want.vertices.size());
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(got.vertices[size_t(i)], want.vertices[size_t(i)]) << i; // same sums, same order
        ExpectVec(got.normals[size_t(i)], want.normals[size_t(i)]);
    }
    EXPECT_EQ(got.triangles, m->triangles);
}

TEST(BlendShapePose, DrawnMeshFollowsASwappedOrEditedSourceAndKeepsItsTopology) {
    Fixture f;
    f.r->sharedMesh = TangentMesh();
    f.r->SetBlendShapeWeight(0, 100);
    const Mesh* first = f.r->meshToDraw();
    ExpectVec(first->vertices[2], {0, 1.5f, 0});
    f.r->SetBlendShapeWeight(0, 50); // a weight change re-poses in place
    const Mesh* second = f.r->meshToDraw();
    ExpectVec(second->vertices[2], {0, 1.25f, 0});
    EXPECT_EQ(second->triangles, f.r->sharedMesh->triangles);
    EXPECT_TRUE(second->blendShapes.empty());

    // Another mesh with the same version number: posed from the new one.
    auto other = TangentMesh();
    other->vertices[2] = {0, 10, 0};
    other->triangles = {0, 2, 1};
    ASSERT_EQ(other->version(), f.r->sharedMesh->version());
    f.r->sharedMesh = other;
    ExpectVec(f.r->meshToDraw()->vertices[2], {0, 10.25f, 0});
    EXPECT_EQ(f.r->meshToDraw()->triangles, other->triangles);

    // The source's shape edited in place: the gathered deltas are gathered again.
    other->blendShapes[0].deltaPositions[1] = {0, 0, 4};
    other->MarkChanged();
    ExpectVec(f.r->meshToDraw()->vertices[1], {1, 0, 2});
}
} // namespace
