// The real game scene at the replay clock (60 Hz), for the camera's and the head's tests.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "scene/GameScene.h"
#include "src/character/CameraMove.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/Farbanje.h"
#include "tests/game/FaceTargets.h"
#include "tools/names/ContentNames.h"

#include <gtest/gtest.h>
#include <string>

class GameCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Application::ClearQuit();
        eng::Application::SetScreenSize(kViewWidth, kViewHeight);
        GlobalVariables::currentMode = GlobalVariables::Mode::Idle;
        GlobalVariables::isLeftSide = false;
        Farbanje::isMirror = false;
        glam::BuildGameScene(scene);
        Step(3);
        move = scene.FindComponent<CameraMove>();
        ASSERT_TRUE(move);
        head = move->animator.get();
        ASSERT_TRUE(head);
    }
    void TearDown() override {
        eng::Input::Reset();
        GlobalVariables::currentMode = GlobalVariables::Mode::Idle;
        GlobalVariables::isLeftSide = false;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
            eng::Input::BeginFrame();
        }
    }
    void Click(const char* button) {
        eng::SceneObject* o = scene.Find(button);
        auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
        ASSERT_TRUE(b) << button;
        b->Click();
    }
    void Key(int key) {
        eng::Input::PressKey(key);
        Step();
        eng::Input::ReleaseKey(key);
        Step();
    }
    glm::vec3 CameraAt() const { return move->transform().localPosition; }

    eng::Scene scene;
    CameraMove* move = nullptr;
    eng::Animator* head = nullptr;
};

// Where a glide ends: the last step is taken just before 2 s, on the curve's last slope.
constexpr float kGlideEndTol = 1e-3f;

inline void ExpectNear(glm::vec3 a, glm::vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
