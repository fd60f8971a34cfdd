// A scene with an event system and one canvas, a fixed clock, and helpers that build
// interface elements and drive the pointer frame by frame.
#pragma once
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Application::SetScreenSize(540, 960); // half the reference: 0.5 px per unit
        scene.CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
        canvasObj = scene.CreateObject("Canvas");
        canvas = canvasObj->AddComponent<eng::Canvas>();
        canvasObj->AddComponent<eng::RectTransform>();
    }
    void TearDown() override { eng::Input::Reset(); }

    // An element at anchor point a (fractions of the parent) with centre offset pos and
    // size, in canvas units.
    eng::RectTransform* Element(const char* name, eng::SceneObject* parent, glm::vec2 a,
                                glm::vec2 pos, glm::vec2 size) {
        auto* o = scene.CreateObject(name, parent ? parent : canvasObj);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->SetAnchored(a, pos, size);
        return rt;
    }
    eng::Image* ImageAt(const char* name, eng::SceneObject* parent, glm::vec2 a, glm::vec2 pos,
                        glm::vec2 size) {
        return Element(name, parent, a, pos, size)->sceneObject().AddComponent<eng::Image>();
    }
    eng::Button* ButtonAt(const char* name, eng::SceneObject* parent, glm::vec2 a, glm::vec2 pos,
                          glm::vec2 size) {
        auto* img = ImageAt(name, parent, a, pos, size);
        return img->sceneObject().AddComponent<eng::Button>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
            eng::Input::BeginFrame();
        }
    }
    // A frame with the pointer at p (view pixels) and the button pressed / held / released.
    void Down(glm::vec2 p) {
        eng::Input::SetPointer(p);
        eng::Input::PressButton(0);
        Step();
    }
    void MoveTo(glm::vec2 p) {
        eng::Input::SetPointer(p);
        Step();
    }
    void Up(glm::vec2 p) {
        eng::Input::SetPointer(p);
        eng::Input::ReleaseButton(0);
        Step();
    }
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }
    // View pixels of a canvas point, at the fixture's 0.5 scale.
    static glm::vec2 View(glm::vec2 units) { return units * 0.5f; }

    eng::Scene scene;
    eng::SceneObject* canvasObj = nullptr;
    eng::Canvas* canvas = nullptr;
};

inline std::ostream& operator<<(std::ostream& o, const eng::UiRect& r) {
    return o << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
inline std::ostream& operator<<(std::ostream& o, const eng::UiBox& b) {
    return o << "{(" << b.min.x << ", " << b.min.y << "), " << b.size.x << " x " << b.size.y << "}";
}
