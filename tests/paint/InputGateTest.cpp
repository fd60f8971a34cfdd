// The input gate: closed, every query answers "nothing" and the event system is off.
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "src/core/InputManager.h"
#include "src/core/SharedState.h"

#include <gtest/gtest.h>

namespace {
// The gate's state sits in Shared() and is switched through static calls, so it belongs to no
// single test. The fixture supplies a scene with one Input component, whose frame update fills the
// sampled fields.
class GateFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        eng::Input::Reset();
        gate = scene.CreateObject("Input")->AddComponent<Input>();
    }
    void TearDown() override {
        // A test that fails while the gate is closed would otherwise leave it closed for the next
        // one.
        Input::TurnOnUserInteraction();
        eng::Input::Reset();
    }
    // The scene runs before BeginFrame, so input set after this call is what the next scene frame
    // sees.
    void Frame() {
        scene.Frame();
        eng::Input::BeginFrame();
    }
    eng::Scene scene;
    Input* gate = nullptr;
};
} // namespace

TEST_F(GateFixture, ClosedGateAnswersNothing) {
    auto* es = scene.CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
    Frame(); // wakes the event system, which makes itself current
    ASSERT_EQ(eng::EventSystem::current(), es);
    Input::TurnOffUserInteraction();
    EXPECT_FALSE(es->enabled());
    // Pointer, button, key and touch are all active here, so the empty answers below come from the
    // gate and not from idle input.
    eng::Input::SetPointer({300, 400});
    eng::Input::PressButton(0);
    eng::Input::PressKey(27);
    eng::Input::SetTouches({eng::Touch{3, {300, 400}, {1, 1}, eng::TouchPhase::Moved}});
    // BeginFrame is left out so that the presses still count as this frame's.
    scene.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(27));
    EXPECT_FALSE(Input::GetKey(27));
    EXPECT_EQ(Shared().input.mousePosition, glm::vec3(-55555, 555555, 55555));
    EXPECT_EQ(Shared().input.touchCount, 0);
    EXPECT_TRUE(Shared().input.touches.empty());
    const eng::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.position, glm::vec2(0));
    EXPECT_EQ(t.deltaPosition, glm::vec2(0));
    EXPECT_EQ(int(t.phase), 0);

    // If a second close lost the record, opening would have no system to enable again.
    Input::TurnOffUserInteraction(); // twice: the same system is remembered
    EXPECT_EQ(Shared().input.last.get(), es);
    Input::TurnOnUserInteraction();
    EXPECT_TRUE(es->enabled());
    EXPECT_EQ(eng::EventSystem::current(), es);
    // Button and key queries answer at once after opening, while the sampled pointer and touches
    // are checked only after another scene frame.
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the engine's answer again";
    EXPECT_TRUE(Input::GetKey(27));
    eng::Input::BeginFrame();
    scene.Frame();
    EXPECT_EQ(Shared().input.mousePosition, glm::vec3(300, 400, 0));
    EXPECT_EQ(Shared().input.touchCount, 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
}

TEST_F(GateFixture, OpeningAnOpenGateChangesNothing) {
    auto* a = scene.CreateObject("A")->AddComponent<eng::EventSystem>();
    auto* b = scene.CreateObject("B")->AddComponent<eng::EventSystem>();
    Frame();
    Shared().input.last.reset(b); // stale record from some earlier close
    eng::EventSystem::SetCurrent(a);
    b->SetEnabled(false);
    // Opening must depend on the gate having been closed, not on a record being present; otherwise
    // b would be enabled and replace a.
    Input::TurnOnUserInteraction();
    EXPECT_EQ(eng::EventSystem::current(), a);
    EXPECT_FALSE(b->enabled());
    Shared().input.last.reset();
}

TEST_F(GateFixture, ClosingWithoutEventSystemStillCloses) {
    eng::EventSystem::SetCurrent(nullptr);
    Input::TurnOffUserInteraction();
    // This flag alone marks the gate as closed, since there is no event system to remember.
    EXPECT_TRUE(Shared().input.overRideNeeded);
    EXPECT_FALSE(Shared().input.last);
    Input::TurnOnUserInteraction();
    EXPECT_FALSE(Shared().input.overRideNeeded);
    EXPECT_EQ(eng::EventSystem::current(), nullptr);
}

TEST_F(GateFixture, SamplesPointerEveryFrameWhileOpen) {
    eng::Input::SetPointer({12, 34});
    scene.Frame();
    EXPECT_EQ(Shared().input.mousePosition, glm::vec3(12, 34, 0));
    EXPECT_TRUE(Shared().input.multiTouchEnabled);
}
