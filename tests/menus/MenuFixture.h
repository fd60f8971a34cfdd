// A scene of menus and panels for the navigation tests: each panel has the state machine
// the scene's panels use ("Closed" -> "Opening" -> "Open" -> "Closing" -> "Closed" on
// "IsOpen"), the closing clip raising the given events at its end.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace menus_test {

constexpr float kStep = 0.125f; // exact in binary: 4 frames are 0.5 s
constexpr float kClip = 0.25f;  // opening and closing clips: 2 frames

inline std::shared_ptr<eng::AnimationClip> MakeClip(std::string name, float length,
                                                    std::vector<std::string> endEvents = {}) {
    auto c = std::make_shared<eng::AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    // Each event is stamped with the clip's length, so in a 0.25 s closing clip it lies at 0.25 s,
    // the very end.
    for (auto& e : endEvents)
        c->events.push_back({length, e});
    return c;
}

// Builds the panel's four states on one bool, "IsOpen". Events go only on the closing clip, so a
// panel made without them never reports that it has closed.
inline eng::Animator* AddPanelMachine(eng::SceneObject* o,
                                      std::vector<std::string> closeEvents = {}) {
    auto* a = o->AddComponent<eng::Animator>();
    using C = eng::AnimatorCondition;
    a->AddState("Closed", MakeClip("Closed", kStep));
    a->AddState("Opening", MakeClip("Opening", kClip));
    a->AddState("Open", MakeClip("Open", kStep));
    a->AddState("Closing", MakeClip("Closing", kClip, std::move(closeEvents)));
    a->AddTransition({"Closed", "Opening", {{C::BoolTrue, "IsOpen"}}});
    // Together with the Closing to Opening transition, this lets a panel turn back halfway when
    // "IsOpen" changes before the clip is over.
    a->AddTransition({"Opening", "Closing", {{C::BoolFalse, "IsOpen"}}});
    // Has no condition: the panel moves on by itself when the clip ends, which takes two frames of
    // 0.125 s.
    a->AddTransition({"Opening", "Open", {}, true});
    a->AddTransition({"Open", "Closing", {{C::BoolFalse, "IsOpen"}}});
    a->AddTransition({"Closing", "Opening", {{C::BoolTrue, "IsOpen"}}});
    a->AddTransition({"Closing", "Closed", {}, true});
    return a;
}

class SceneTest : public ::testing::Test {
  protected:
    // A derived fixture must call this before running frames, since the frame counts in the tests
    // rely on the fixed step.
    void SetUp() override {
        eng::Time::SetFixedStep(kStep);
        eng::Time::Reset();
    }
    // The clock is global and outlives the scene, so the step is put back to 0 to keep it out of
    // later tests.
    void TearDown() override {
        eng::Time::SetFixedStep(0);
        eng::Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame();
    }
    // Returns the animator rather than the object; callers reach the object through sceneObject()
    // to add further components.
    eng::Animator* Panel(const std::string& name, eng::SceneObject* parent = nullptr,
                         std::vector<std::string> closeEvents = {}) {
        auto* o = scene.CreateObject(name, parent);
        o->AddComponent<eng::RectTransform>();
        return AddPanelMachine(o, std::move(closeEvents));
    }
    eng::Button* MakeButton(const std::string& name, eng::SceneObject* parent = nullptr) {
        auto* o = scene.CreateObject(name, parent);
        o->AddComponent<eng::RectTransform>();
        return o->AddComponent<eng::Button>();
    }
    eng::Scene scene;
    // Lives as long as the fixture, so counts include lines logged during a derived SetUp.
    eng::LogCapture log;
};

} // namespace menus_test
