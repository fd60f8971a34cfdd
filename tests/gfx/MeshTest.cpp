/*
 * Checks mesh geometry, blend-shape posing, renderer cloning and material properties on data small
 * enough to work out by hand. ShapedMesh supplies the renderer tests with a fresh triangle and two
 * blend shapes; the renderer adds the weighted deltas to it and hands back either a baked copy or
 * a cached posed mesh. Version numbers tie these together: the cached pose is rebuilt when a
 * weight or the source's version changes, so direct edits to a mesh need MarkChanged afterwards.
 * Clones share the mesh but have materials, weights and a posed mesh of their own.
 */
#include "engine/gfx/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "tests/TestUtil.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace eng;

namespace {
TEST(Mesh, NormalsFaceTheViewerOfClockwiseTrianglesAndWeighByArea) {
    Mesh m;
    // Vertex 0 is shared by a small triangle facing -z (clockwise seen from z < 0) and a
    // large one facing -x (clockwise seen from x < 0).
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 3}, {0, 3, 0}};
    // The unnormalised cross products are (0, 0, -1) and (-9, 0, 0). Their lengths are twice the
    // areas, so adding them up before normalising weighs each triangle by its size.
    m.triangles = {0, 1, 2, 0, 3, 4};
    const uint64_t v = m.version();
    m.RecalculateNormals();
    // Recalculating counts as a change to the mesh, so the version has to grow for anything that
    // caches by it.
    EXPECT_GT(m.version(), v);
    ExpectVec(m.normals[2], {0, 0, -1});
    ExpectVec(m.normals[3], {-1, 0, 0});
    // Areas 0.5 and 4.5: weights 1 : 9.
    ExpectVec(m.normals[0], glm::normalize(glm::vec3(-9, 0, -1)));
}

TEST(Mesh, BoundsSubmeshesBlendShapeIndexAndDeepClone) {
    Mesh m;
    // The extremes are spread over all three vertices, so the bounds must be taken for each axis
    // separately.
    m.vertices = {{-1, 2, 3}, {4, -5, 0}, {0, 0, -6}};
    m.triangles = {0, 1, 2};
    m.blendShapes = {{"Smile", {}, {}}, {"Blink", {}, {}}};
    m.RecalculateBounds();
    ExpectVec(m.boundsMin, {-1, -5, -6});
    ExpectVec(m.boundsMax, {4, 2, 3});
    EXPECT_EQ(m.GetBlendShapeIndex("Blink"), 1);
    // The lookup is case-sensitive and gives -1 when there is no match.
    EXPECT_EQ(m.GetBlendShapeIndex("blink"), -1);
    // No submeshes were set, so the whole index list counts as one; asking for a submesh past the
    // end gives an empty range.
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_EQ(m.subMesh(0).count, 3u);
    EXPECT_EQ(m.subMesh(1).count, 0u);
    auto c = m.Clone();
    // The clone must own its arrays: changing a vertex or a shape's name in it leaves the source
    // as it was.
    c->vertices[0].x = 99;
    c->blendShapes[0].name = "Other";
    EXPECT_EQ(m.vertices[0].x, -1);
    EXPECT_EQ(m.blendShapes[0].name, "Smile");
}

// Builds a new mesh on each call, so a test may edit its own. "Up" has no normal deltas and "Out"
// has them, which covers both cases in the blend.
std::shared_ptr<Mesh> ShapedMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "Face";
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m->uv = {{0, 0}, {1, 0}, {0, 1}};
    m->colors32 = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    m->triangles = {0, 2, 1};
    m->blendShapes = {
        {"Up", {{0, 2, 0}, {0, 0, 0}, {0, 0, 0}}, {}},
        {"Out", {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}}, {{1, 0, 1}, {0, 0, 0}, {0, 0, 0}}}};
    return m;
}

TEST(SkinnedMeshRenderer, BakesTheWeightedPoseWithEveryOtherAttribute) {
    Scene scene;
    auto* r = scene.CreateObject("Head")->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = ShapedMesh();
    EXPECT_EQ(r->blendShapeCount(), 2);
    r->SetBlendShapeWeight(0, 50);  // half of +2 y
    r->SetBlendShapeWeight(1, 100); // all of +4 x; normal delta (1, 0, 1)
    // Weights for indices outside 0 to 1 are ignored, and reading one back gives 0.
    r->SetBlendShapeWeight(2, 70);  // no such shape
    r->SetBlendShapeWeight(-1, 70);
    EXPECT_EQ(r->GetBlendShapeWeight(0), 50);
    EXPECT_EQ(r->GetBlendShapeWeight(2), 0);
    Mesh out;
    // The target starts with leftover data to show that baking replaces its contents: the pose is
    // already applied, so no shapes may remain.
    out.blendShapes = {{"stale", {}, {}}};
    r->BakeMesh(out);
    ExpectVec(out.vertices[0], {0, 1, 0});
    // 1 + 100% of 4 = 5; the first shape does not move this vertex.
    ExpectVec(out.vertices[1], {5, 0, 0});
    ExpectVec(out.vertices[2], {0, 1, 0});
    ExpectVec(out.normals[0], glm::normalize(glm::vec3(1, 0, 0))); // (0,0,-1) + (1,0,1)
    ExpectVec(out.normals[1], {0, 0, -1});
    EXPECT_EQ(out.triangles, r->sharedMesh->triangles);
    EXPECT_EQ(out.colors32, r->sharedMesh->colors32);
    EXPECT_EQ(out.uv, r->sharedMesh->uv);
    EXPECT_TRUE(out.blendShapes.empty());
    // The bounds follow the posed vertices; those of the source would end at x = 1.
    ExpectVec(out.boundsMax, {5, 1, 0});
    // The source is untouched.
    ExpectVec(r->sharedMesh->vertices[1], {1, 0, 0});
}

TEST(SkinnedMeshRenderer, MeshToDrawIsRebuiltOnlyWhenWeightsOrTheSourceChange) {
    Scene scene;
    auto* r = scene.CreateObject("Head")->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = ShapedMesh();
    EXPECT_EQ(r->meshToDraw(), r->sharedMesh.get()); // no weights: the source itself
    r->SetBlendShapeWeight(0, 100);
    const Mesh* posed = r->meshToDraw();
    ASSERT_NE(posed, r->sharedMesh.get());
    ExpectVec(posed->vertices[0], {0, 2, 0});
    // The version is copied out because later calls may rebuild the posed mesh in place, which
    // would change what `posed` points to.
    const uint64_t v1 = posed->version();
    EXPECT_EQ(r->meshToDraw()->version(), v1); // cached
    r->SetBlendShapeWeight(0, 100);            // same value: still cached
    EXPECT_EQ(r->meshToDraw()->version(), v1);
    r->SetBlendShapeWeight(0, 25);
    EXPECT_GT(r->meshToDraw()->version(), v1);
    ExpectVec(r->meshToDraw()->vertices[0], {0, 0.5f, 0});
    const uint64_t v2 = r->meshToDraw()->version();
    // Writing to the array directly goes unnoticed by itself; MarkChanged raises the source's
    // version, and that makes the next call pose again.
    r->sharedMesh->vertices[0] = {0, 0, 10};
    r->sharedMesh->MarkChanged();
    EXPECT_GT(r->meshToDraw()->version(), v2);
    ExpectVec(r->meshToDraw()->vertices[0], {0, 0.5f, 10});
}

TEST(Renderers, ClonesDrawTheSameMeshWithTheirOwnMaterials) {
    Scene scene;
    SceneObject* o = scene.CreateObject("Face");
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh = ShapedMesh();
    mr->SetMaterial(std::make_shared<Material>("Standard"));
    mr->material()->SetColor(Color{1, 0, 0, 1});
    auto* sr = o->AddComponent<SkinnedMeshRenderer>();
    sr->sharedMesh = mr->mesh;
    sr->SetMaterial(std::make_shared<Material>("Face"));
    sr->SetBlendShapeWeight(1, 40);
    // Asking for the mesh here makes the original build its pose before it is cloned, so the clone
    // is taken from a renderer with a filled cache.
    ASSERT_NE(sr->meshToDraw(), sr->sharedMesh.get()); // the original has a posed mesh

    SceneObject* copy = scene.Instantiate(*o);
    auto* mr2 = copy->GetComponent<MeshRenderer>();
    auto* sr2 = copy->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(mr2 && sr2);
    // The mesh is shared by pointer while the material is a separate copy, so recolouring the
    // clone leaves the original red.
    EXPECT_EQ(mr2->mesh, mr->mesh);
    EXPECT_NE(mr2->material(), mr->material());
    mr2->material()->SetColor(Color{0, 0, 1, 1});
    EXPECT_EQ(mr->material()->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(sr2->material()->shader, "Face");
    EXPECT_NE(sr2->material(), sr->material());
    EXPECT_EQ(sr2->GetBlendShapeWeight(1), 40);
    // 40% of the 4 units in "Out" added to x = 1 gives 2.6.
    EXPECT_NEAR(sr->meshToDraw()->vertices[1].x, 2.6f, 1e-5f); // posed before the copy
    sr2->SetBlendShapeWeight(1, 100);
    EXPECT_NEAR(sr2->meshToDraw()->vertices[1].x, 5.f, 1e-5f);
    EXPECT_NEAR(sr->meshToDraw()->vertices[1].x, 2.6f, 1e-5f); // each poses its own mesh
}

TEST(Material, PropertiesAndDefaults) {
    Material m;
    EXPECT_EQ(m.shader, "Standard");
    // A colour never set reads as white and does not count as present; floats and tags return the
    // fallback passed in.
    EXPECT_EQ(m.GetColor("_Tint"), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(m.HasColor("_Tint"));
    EXPECT_EQ(m.GetFloat("_Gloss", 0.5f), 0.5f);
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1, 1));
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    EXPECT_FALSE(m.HasTexture("_MainTex")); // a slot with only an offset has no texture
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.5f));
    m.SetOverrideTag("RenderType", "Transparent");
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(m.GetTag("ZWrite", "On"), "On");
    auto c = m.Clone();
    // The clone has its own texture slots, so resetting its offset must not reach the original.
    c->SetTextureOffset("_MainTex", {0, 0});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.5f));
}

} // namespace
