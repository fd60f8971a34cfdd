// The real game scene at the replay clock (60 Hz), for the camera's and the head's tests.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Button.h"
#include "src/character/CameraMove.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/Farbanje.h"
#include "tests/game/FaceTargets.h"
#include "tests/game/GameFixture.h"
#include "content/ContentNames.h"

#include <gtest/gtest.h>

class GameCamera : public GameFixture {
  protected:
    GameCamera() : GameFixture({.leftSide = false, .frames = 3}) {}
    void SetUp() override {
        GameFixture::SetUp();
        move = scene.FindComponent<CameraMove>();
        ASSERT_TRUE(move);
        head = move->animator.get();
        ASSERT_TRUE(head);
    }
    glm::vec3 CameraAt() const { return move->transform().localPosition; }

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
