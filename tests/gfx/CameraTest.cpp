/*
 * Checks the camera's conversions between pixels, world rays and clip space, and which camera
 * counts as the main one. The parameterised tests run over several screen shapes and rotations,
 * and the expected rays come from the field of view, the aspect and the object's transform, not
 * from the camera's own matrices. The single tests cover the matrices, a partial viewport,
 * orthographic rays and the main camera. The screen size is global to the process, so the tests
 * that change it set it before they use the camera and put 540 x 960 back at the end.
 */
#include "engine/gfx/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "tests/TestUtil.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace eng;

namespace {
struct Case {
    const char* name;
    int w, h;
    float fov;
    glm::vec3 euler; // camera object rotation, degrees
};

class CameraRays : public ::testing::TestWithParam<Case> {
  protected:
    // The position is off the origin, so a ray that ignores the camera's place fails even when its
    // direction is right.
    void SetUp() override {
        const Case& c = GetParam();
        Application::SetScreenSize(c.w, c.h);
        obj = scene.CreateObject("Cam");
        obj->transform.localPosition = {1.f, 2.f, -10.f};
        obj->transform.SetLocalEulerAngles(c.euler);
        cam = obj->AddComponent<Camera>();
        cam->fieldOfView = c.fov;
    }
    // gtest runs this after a failed assertion too, so a failing case does not pass its screen
    // size on to later tests.
    void TearDown() override { Application::SetScreenSize(540, 960); }
    Scene scene;
    SceneObject* obj = nullptr;
    Camera* cam = nullptr;
};

TEST_P(CameraRays, CentreRayIsForwardAndStartsOnTheNearPlane) {
    const Case& c = GetParam();
    const Ray r = cam->ScreenPointToRay({c.w / 2.f, c.h / 2.f, 0.f});
    ExpectVec(r.direction, obj->transform.forward());
    ExpectVec(r.origin, obj->transform.position() + obj->transform.forward() * cam->nearClip);
}

TEST_P(CameraRays, EdgeAndCornerRaysMatchFieldOfViewAndAspect) {
    const Case& c = GetParam();
    // At distance 1 the view reaches t up and t * a sideways, because the field of view is
    // vertical. For SquareWide t = tan(45°) = 1 and a = 1, so the bottom-left pixel looks along
    // (-1, -1, 1) before normalising.
    const float t = std::tan(glm::radians(c.fov) / 2.f), a = float(c.w) / float(c.h);
    const glm::quat q = obj->transform.rotation();
    struct Pt {
        float x, y;   // pixels
        float cx, cy; // expected camera-space direction before normalising (z = 1)
    } pts[] = {{0.f, 0.f, -t * a, -t},
               {float(c.w), float(c.h), t * a, t},
               {0.f, float(c.h), -t * a, t},
               {float(c.w), c.h / 2.f, t * a, 0.f},
               {c.w / 2.f, 0.f, 0.f, -t}};
    for (const Pt& p : pts) {
        const Ray r = cam->ScreenPointToRay({p.x, p.y, 0.f});
        // The expected direction is in camera space; the object's rotation takes it into world
        // space.
        ExpectVec(r.direction, q * glm::normalize(glm::vec3(p.cx, p.cy, 1.f)));
        EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-6f);
    }
    // The top edge is exactly half the vertical field of view off the axis.
    const Ray top = cam->ScreenPointToRay({c.w / 2.f, float(c.h), 0.f});
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, obj->transform.forward()))),
                c.fov / 2.f, 1e-3f);
}

TEST_P(CameraRays, WorldToScreenInvertsTheRayAndScreenToWorld) {
    const Case& c = GetParam();
    for (glm::vec2 px : {glm::vec2(10.f, 20.f), glm::vec2(c.w * 0.7f, c.h * 0.2f)}) {
        const Ray r = cam->ScreenPointToRay({px.x, px.y, 0.f});
        // The 7 units run from the ray's origin on the near plane, not from the camera's position.
        const glm::vec3 world = r.GetPoint(7.f);
        const glm::vec3 s = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(s.x, px.x, 2e-3f);
        EXPECT_NEAR(s.y, px.y, 2e-3f);
        // s goes back in whole, so the z from WorldToScreenPoint must be the depth that
        // ScreenToWorldPoint expects.
        ExpectVec(cam->ScreenToWorldPoint(s), world, 1e-4f);
    }
}

// The rotations go from none, through pitch with yaw, to all three axes at once, so a wrong
// rotation order shows up. The names become part of the test names, where gtest allows no spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, CameraRays,
                         ::testing::Values(Case{"Portrait", 1080, 1920, 60.f, {0, 0, 0}},
                                           Case{"Landscape", 800, 600, 35.f, {10, 30, 0}},
                                           Case{"SquareWide", 640, 640, 90.f, {-20, 200, 15}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ViewAndProjectionPutTheForwardAxisInTheMiddleOfTheClipSpace) {
    Application::SetScreenSize(400, 200);
    Scene scene;
    SceneObject* o = scene.CreateObject("Cam");
    o->transform.localPosition = {0, 0, -10};
    auto* cam = o->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    // The camera stands at z = -10 and looks along +z, so the world origin lies 10 units straight
    // ahead.
    const glm::vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(clip.x / clip.w, 0.f, 1e-6f);
    EXPECT_NEAR(clip.y / clip.w, 0.f, 1e-6f);
    const float nz = clip.z / clip.w;
    EXPECT_GT(nz, -1.f); // between the planes, in GL's -1..1 depth range
    EXPECT_LT(nz, 1.f);
    // A point to the right (+x) lands right of centre: left-handed, +z forward.
    const glm::vec4 right = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(1, 0, 0, 1);
    EXPECT_GT(right.x / right.w, 0.f);
    const glm::vec4 nearPt =
        cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(0, 0, -10 + cam->nearClip, 1);
    EXPECT_NEAR(nearPt.z / nearPt.w, -1.f, 1e-4f);
    Application::SetScreenSize(540, 960);
}

TEST(Camera, SubViewportAndOrthographicRays) {
    Application::SetScreenSize(1000, 500);
    Scene scene;
    SceneObject* o = scene.CreateObject("Cam");
    auto* cam = o->AddComponent<Camera>();
    cam->rectX = 0.5f;
    // Pixels still count over the whole screen, so the middle of this viewport is x = 500 + 250 =
    // 750, y = 250.
    cam->rectW = 0.5f; // right half: 500 x 500
    EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
    ExpectVec(cam->ScreenPointToRay({750.f, 250.f, 0.f}).direction, {0, 0, 1});
    cam->orthographic = true;
    cam->orthographicSize = 2.f;
    const Ray r = cam->ScreenPointToRay({1000.f, 500.f, 0.f}); // top-right corner
    ExpectVec(r.direction, {0, 0, 1});
    // The orthographic size is half the view's height. With aspect 1 the half width is 2 as well,
    // so the corner ray starts at (2, 2) and still points straight ahead.
    ExpectVec(r.origin, {2.f, 2.f, cam->nearClip});
    Application::SetScreenSize(540, 960);
}

TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
    Scene scene;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = scene.CreateObject("A")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    SceneObject* bo = scene.CreateObject("B");
    bo->tag = "MainCamera";
    auto* b = bo->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), b);
    // The tag counts only while the camera is enabled; after this the untagged one is chosen
    // again.
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
}

} // namespace
