/*
 * Checks what is drawn and in which order, without a graphics context. CollectPasses turns a scene
 * into one pass per enabled camera, each with a sorted list of renderer and submesh pairs, and the
 * tests compare names or submesh numbers with a written-out order. World builds the scenes, and
 * the last test sends one through NullRenderer to check the counts it reports.
 */
#include "engine/platform/DrawList.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/NullRenderer.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The screen size set here matches the 100 by 200 view that the tests pass to CollectPasses.
struct World {
    Scene scene;
    World() { Application::SetScreenSize(100, 200); }
    // Placed at z = -10, so an object at z is z + 10 units away and a larger z means farther.
    Camera* AddCamera(const char* name, float depth) {
        SceneObject* o = scene.CreateObject(name);
        o->transform.localPosition = {0, 0, -10};
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    // The mesh stays empty unless a test fills it; one material is enough to give one item in a
    // pass.
    MeshRenderer* Add(const char* name, float z, int queue, int layer = 0) {
        SceneObject* o = scene.CreateObject(name);
        o->transform.localPosition = {0, 0, z};
        o->layer = layer;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>();
        auto m = std::make_shared<Material>("Unlit/Texture");
        m->renderQueue = queue;
        r->materials = {m};
        return r;
    }
};

std::vector<std::string> Names(const CameraPass& p) {
    std::vector<std::string> n;
    for (auto& i : p.items)
        n.push_back(i.renderer->sceneObject().name);
    return n;
}

} // namespace

TEST(DrawList, CamerasGoInDepthOrderAndSkipTheDisabled) {
    World w;
    w.AddCamera("Late", 5);
    w.AddCamera("Early", -1);
    // Depth 0 would put this camera between Early and Late, so a missing check would show up in
    // the middle of the list.
    w.AddCamera("Off", 0)->SetEnabled(false);
    w.AddCamera("Same", 5); // equal depth: scene order
    auto passes = CollectPasses(w.scene, 100, 200);
    std::vector<std::string> order;
    for (auto& p : passes)
        order.push_back(p.camera->sceneObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"Early", "Late", "Same"}));
}

// The queue decides first: 1000, 2000, 3000, 4000. Within 2000 the wall at z 2 comes before the
// one at z 8; within 3000 the glass at z 5 comes before the one at z 1, so that nearer glass
// blends over it. Objects are added out of order, so scene order cannot pass by luck.
TEST(DrawList, SortsByQueueThenOpaqueFrontToBackAndTransparentBackToFront) {
    World w;
    w.AddCamera("Cam", 0);
    w.Add("GlassNear", 1, 3000);
    w.Add("GlassFar", 5, 3000);
    w.Add("WallFar", 8, 2000);
    w.Add("WallNear", 2, 2000);
    w.Add("Sky", 50, 1000);
    w.Add("Overlay", 0, 4000);
    auto passes = CollectPasses(w.scene, 100, 200);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(Names(passes[0]), (std::vector<std::string>{"Sky", "WallNear", "WallFar", "GlassFar",
                                                          "GlassNear", "Overlay"}));
}

// Needs a sort that keeps equal items in their original order; otherwise overlapping transparent
// objects could swap.
TEST(DrawList, EqualDepthsKeepSceneOrder) {
    World w;
    w.AddCamera("Cam", 0);
    for (const char* n : {"A", "B", "C", "D"})
        w.Add(n, 3, 3000);
    auto passes = CollectPasses(w.scene, 100, 200);
    EXPECT_EQ(Names(passes[0]), (std::vector<std::string>{"A", "B", "C", "D"}));
}

// Each object but "Shown" misses exactly one condition, so a name that turns up in the result
// points at the check that failed.
TEST(DrawList, LeavesOutWhatIsHiddenOrNotInTheCullingMask) {
    World w;
    Camera* cam = w.AddCamera("Cam", 0);
    cam->cullingMask = ~(1u << 5);
    w.Add("Shown", 1, 2000);
    w.Add("OtherLayer", 1, 2000, 5);
    w.Add("Invisible", 1, 2000)->visible = false;
    w.Add("Disabled", 1, 2000)->SetEnabled(false);
    w.Add("Inactive", 1, 2000)->sceneObject().SetActive(false);
    // The child's own active flag stays on; only its parent is switched off.
    SceneObject* parent = w.scene.CreateObject("Parent");
    w.Add("UnderInactive", 1, 2000)->sceneObject().SetParent(parent);
    parent->SetActive(false);
    auto passes = CollectPasses(w.scene, 100, 200);
    EXPECT_EQ(Names(passes[0]), (std::vector<std::string>{"Shown"}));
}

TEST(DrawList, PairsMaterialsWithSubmeshes) {
    World w;
    w.AddCamera("Cam", 0);
    MeshRenderer* r = w.Add("Two", 1, 2000);
    r->mesh->triangles = {0, 1, 2, 0, 2, 3};
    // Each pair is a start and a count into the index list. With three materials for two
    // submeshes, material 0 draws submesh 0, and materials 1 and 2 both draw submesh 1.
    r->mesh->subMeshes = {{0, 3}, {3, 3}};
    r->materials.push_back(std::make_shared<Material>("Standard"));
    r->materials.push_back(std::make_shared<Material>("Standard")); // draws the last submesh again
    auto passes = CollectPasses(w.scene, 100, 200);
    std::vector<int> subs;
    for (auto& i : passes[0].items)
        subs.push_back(i.subMesh);
    EXPECT_EQ(subs, (std::vector<int>{0, 1, 1}));
}

TEST(DrawList, ViewportComesFromTheCameraRectClampedToTheView) {
    struct Case {
        float x, y, w, h;
        Viewport expect;
    };
    // In the fourth case x runs from -50 to 50 and is cut to 0..50, while y runs from 100 to 300
    // and is cut to 100..200. The last one starts past the right edge, so it sits at 100 with no
    // width.
    for (auto c : std::vector<Case>{{0, 0, 1, 1, {0, 0, 100, 200}},
                                    {0.5f, 0, 0.5f, 1, {50, 0, 50, 200}},
                                    {0.25f, 0.5f, 0.5f, 0.25f, {25, 100, 50, 50}},
                                    {-0.5f, 0.5f, 1, 1, {0, 100, 50, 100}},
                                    {2, 0, 1, 1, {100, 0, 0, 200}}}) {
        World w;
        Camera* cam = w.AddCamera("Cam", 0);
        cam->rectX = c.x;
        cam->rectY = c.y;
        cam->rectW = c.w;
        cam->rectH = c.h;
        EXPECT_EQ(CameraViewport(*cam, 100, 200), c.expect) << c.x << "," << c.y;
    }
}

TEST(NullRenderer, RecordsTheFrameAndCountsTriangles) {
    World w;
    w.AddCamera("Cam", 0);
    MeshRenderer* r = w.Add("Quad", 1, 2000);
    r->mesh->triangles = {0, 1, 2, 0, 2, 3};
    NullRenderer null(100, 200);
    null.Render(w.scene);
    EXPECT_EQ(null.framesRendered(), 1);
    ASSERT_EQ(null.lastFrame().size(), 1u);
    EXPECT_EQ(null.stats().drawCalls, 1);
    // Six indices make two triangles.
    EXPECT_EQ(null.stats().triangles, 2);
    auto px = null.ReadPixels(0, 0, 10, 20);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px->width(), 10);
    EXPECT_EQ(px->height(), 20);
}
