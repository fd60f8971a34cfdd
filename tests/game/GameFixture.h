// The real game scene built from the shipped content on the headless engine, at the
// replay clock (60 Hz) and the replays' view, stepped and pressed as the app does it.
#pragma once
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "tests/game/FaceTargets.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>

namespace eng {
class Button;
}

class GameFixture : public ::testing::Test {
  protected:
    // What differs between the suites: the side the desk starts on and the frames
    // stepped after the build (the camera's suite lets the head's first state settle).
    struct Start {
        bool leftSide = true;
        int frames = 2;
        const char* screen = "BuildMode2"; // shown after the build (the game starts at "MainMenu")
        bool freshData = true; // an empty data folder (false: the last one, as a restart finds it)
    };
    GameFixture() = default;
    explicit GameFixture(Start start) : start_(start) {}

    void SetUp() override;
    // An empty data folder of this process's own, with no preferences read yet.
    static void UseFreshDataFolder();
    // Leaves the engine's input as a fresh run has it (the game's state goes with the scene).
    void TearDown() override;

    void Step(int frames = 1);
    // A key pressed for a frame and released for a frame.
    void Key(int key);
    void KeyWith(bool ctrl, bool shift, int key);
    // Clicks the button on the named object. A button of a screen not on show is reached
    // as a player does: its screen is shown first (and has opened when it is clicked).
    void Click(const char* object);
    // Shows a screen ("faceHair", …) and steps until it has opened.
    void Show(const std::string& screen);
    static constexpr int kOpenFrames = 20; // a screen's opening clip, at 60 Hz
    // Any button of the scene by its object's name, shown or hidden.
    eng::Button& ButtonNamed(const std::string& name);
    // The centre of a laid-out interface object in view pixels ({-1, -1} when none).
    glm::vec2 CentreOf(const std::string& path);
    // A horizontal pointer stroke of `half` view pixels either side of p.
    void Stroke(glm::vec2 p, float half);

    eng::Scene scene;

  private:
    Start start_;
};

// Texels with any alpha; with a box, those inside (or outside) it.
int PaintedTexels(const eng::Texture& t);
int PaintedTexels(const eng::Texture& t, UvBox box, bool wantInside);
