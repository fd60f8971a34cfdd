// The face's collider follows the face: a head clip's "AnimationEnd" asks for one re-bake
// (however many arrive in a frame), the re-bake holds the current pose, and the refitted
// tree casts exactly what a fresh one would, rays from the game's camera.
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriangleBvh.h"
#include "src/character/AnimationEventHendler.h"
#include "src/character/SkinnedCollisionHelper.h"
#include "tests/camera/CameraFixture.h"

#include <random>

namespace {

class FaceCollider : public GameCamera {
  protected:
    void SetUp() override {
        GameCamera::SetUp();
        face = scene.Find(std::string(content::kFaceMesh));
        ASSERT_TRUE(face);
        helper = face->GetComponent<SkinnedCollisionHelper>();
        collider = face->GetComponent<eng::MeshCollider>();
        skin = face->GetComponent<eng::SkinnedMeshRenderer>();
        ASSERT_TRUE(helper && collider && skin);
        events = head->sceneObject().GetComponent<AnimationEventHendler>();
        ASSERT_TRUE(events);
        WaitForFraming(scene); // the idle clip's end has come and gone
    }
    eng::SceneObject* face = nullptr;
    SkinnedCollisionHelper* helper = nullptr;
    eng::MeshCollider* collider = nullptr;
    eng::SkinnedMeshRenderer* skin = nullptr;
    AnimationEventHendler* events = nullptr;
};

TEST_F(FaceCollider, ManyEndEventsInAFrameGiveOneRebuildInItsLatePhase) {
    EXPECT_EQ(events->glavaMeshSeter.get(), helper);
    for (int n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        const uint64_t before = helper->rebuildCount();
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(events->CallMethod("AnimationEnd")); // how a clip event reaches it
        EXPECT_EQ(helper->rebuildCount(), before) << "served in the late phase, not at once";
        Step();
        EXPECT_EQ(helper->rebuildCount(), before + 1);
        Step(3);
        EXPECT_EQ(helper->rebuildCount(), before + 1) << "a one-shot request";
    }
}

TEST_F(FaceCollider, AHeadClipsEndRebakesTheFaceInItsCurrentShape) {
    const uint64_t before = helper->rebuildCount();
    Step(10);
    EXPECT_EQ(helper->rebuildCount(), before) << "nothing asked, nothing baked";
    // A face-shape change reaches the collider at the next clip end, not before.
    skin->SetBlendShapeWeight(0, 100);
    Step();
    EXPECT_EQ(helper->rebuildCount(), before);
    Click("ModeUsta");
    WaitForFraming(scene);
    EXPECT_EQ(helper->rebuildCount(), before + 1) << "one clip, one end, one re-bake";
    eng::Mesh posed;
    skin->BakeMesh(posed);
    const auto& baked = collider->sharedMesh();
    ASSERT_TRUE(baked);
    ASSERT_EQ(baked->vertices.size(), posed.vertices.size());
    for (size_t i = 0; i < posed.vertices.size(); ++i)
        ASSERT_EQ(baked->vertices[i], posed.vertices[i] + glm::vec3(-0.015f, -0.015f, 0)) << i;
    EXPECT_EQ(baked->triangles, posed.triangles);
    EXPECT_EQ(baked->uv, posed.uv);
}

TEST_F(FaceCollider, RefittedTreeHitsWhatAFreshTreeHitsForRandomShapes) {
    eng::Camera* cam = scene.FindComponent<eng::Camera>();
    ASSERT_TRUE(cam);
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> weight(0.f, 100.f);
    std::uniform_real_distribution<float> px(0.f, float(kViewWidth)), py(0.f, float(kViewHeight));
    const eng::Transform& tf = face->transform;
    const glm::mat4 toLocal = glm::inverse(tf.localToWorld());
    int hits = 0;
    eng::RaycastHit first; // the tree is built at the first cast
    collider->Raycast(cam->ScreenPointToRay({270, 480, 0}), 500.f, first);
    ASSERT_EQ(collider->treeBuilds(), 1u);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (int s = 0; s < skin->blendShapeCount(); ++s)
            skin->SetBlendShapeWeight(s, weight(rng) * (s % 3 == 0 ? 1.f : 0.3f));
        const uint64_t refits = collider->treeRefits(), builds = collider->treeBuilds();
        helper->forceUpdate = true;
        Step();
        const eng::TriangleBvh fresh(*collider->sharedMesh());
        for (int k = 0; k < 400; ++k) {
            const eng::Ray ray = cam->ScreenPointToRay({px(rng), py(rng), 0});
            eng::RaycastHit hit;
            const bool found = collider->Raycast(ray, 500.f, hit);
            // The same ray in the face's own space, as the collider casts it.
            const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.f));
            const glm::vec3 d = glm::mat3(toLocal) * (ray.direction / glm::length(ray.direction));
            eng::TriangleHit th;
            const bool freshFound = fresh.Raycast(o, d, 500.f, eng::FaceCulling::Back, th);
            ASSERT_EQ(found, freshFound) << "ray " << k;
            if (!found) continue;
            ++hits;
            EXPECT_EQ(hit.triangleIndex, th.triangle) << "ray " << k;
            EXPECT_EQ(hit.distance, th.t) << "ray " << k;
        }
        EXPECT_EQ(collider->treeRefits(), refits + 1) << "the re-bake refitted the tree";
        EXPECT_EQ(collider->treeBuilds(), builds) << "and built none";
    }
    EXPECT_GT(hits, 400) << "the rays are aimed at the face";
}

} // namespace
