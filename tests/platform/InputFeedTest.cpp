/*
 * Plays window events into an InputFeed and checks what the static Input queries report
 * afterwards. Each test runs one or more frames through the fixture's Frame helper, then reads
 * Input between frames, so the expectations see the state the last frame left. That covers the
 * mouse, fingers, keys, modifiers, focus loss and a letterboxed view. Input is shared by the whole
 * process, so the fixture resets it around each test.
 */
#include "engine/platform/InputFeed.h"
#include "engine/core/Input.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// A 540 x 960 window, view filling it, 1:1 pixels.
struct Feed : ::testing::Test {
    InputFeed feed;
    void SetUp() override {
        Input::Reset();
        feed.SetView({0, 0, 540, 960}, 960, {1, 1}, {540, 960});
    }
    void TearDown() override { Input::Reset(); }
    // Events must arrive between BeginFrame and EndEvents. With no argument the std::function is
    // empty, and calling it would throw, so the check lets Frame() stand for a frame without
    // events.
    void Frame(const std::function<void()>& events = {}) {
        feed.BeginFrame();
        if (events) events();
        feed.EndEvents();
    }
};

} // namespace

TEST_F(Feed, MouseIsThePointerInViewPixelsFromTheBottomLeft) {
    Frame([&] { feed.MouseButton(0, true, 100, 60); });
    // Window y counts down from the top and view y up from the bottom, so 60 becomes 960 - 1 - 60
    // = 899.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 899));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The press edge lasts one frame, while the held state stays until the release.
    Frame([&] { feed.MouseMove(110, 70); });
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(110, 889));
    Frame([&] { feed.MouseButton(0, false, 120, 80); });
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0); // a mouse makes no touches
}

TEST_F(Feed, FirstFingerDrivesThePointerLaterFingersDoNot) {
    // Finger positions are fractions of the window: x is 0.5 * 540 = 270, and y is 0.25 * 960 =
    // 240 from the top, or 959 - 240 = 719 from the bottom.
    Frame([&] { feed.Finger(77, 0.5f, 0.25f, FingerPhase::Down); });
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 270.f, 0.01f);
    EXPECT_NEAR(Input::mousePosition().y, 719.f, 0.01f);
    Frame([&] {
        feed.Finger(88, 0.1f, 0.1f, FingerPhase::Down);
        feed.Finger(88, 0.2f, 0.1f, FingerPhase::Move);
        feed.MouseMove(5, 5); // a stray mouse event does not steal the pointer
    });
    EXPECT_NEAR(Input::mousePosition().x, 270.f, 0.01f);
    ASSERT_EQ(Input::touchCount(), 2);
    Frame([&] { feed.Finger(88, 0.3f, 0.1f, FingerPhase::Up); });
    EXPECT_TRUE(Input::GetMouseButton(0)); // the first finger is still down
    // The lift carries a new position, and the pointer takes it in the same frame as the release:
    // 959 - 480 = 479.
    Frame([&] { feed.Finger(77, 0.5f, 0.5f, FingerPhase::Up); });
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_NEAR(Input::mousePosition().y, 479.f, 0.01f);
}

TEST_F(Feed, TouchPhasesFollowTheFrames) {
    std::vector<TouchPhase> seen;
    // Canceled stands for "no touch" here. It is not in the expected list, so a touch that goes
    // missing fails the comparison.
    auto phase = [] {
        return Input::touchCount() ? Input::GetTouch(0).phase : TouchPhase::Canceled;
    };
    Frame([&] { feed.Finger(1, 0.5f, 0.5f, FingerPhase::Down); });
    seen.push_back(phase());
    Frame();
    seen.push_back(phase());
    Frame([&] { feed.Finger(1, 0.6f, 0.5f, FingerPhase::Move); });
    seen.push_back(phase());
    // A move from 0.5 to 0.6 of a 540 pixel width is 54 pixels.
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 54.f, 0.01f);
    Frame([&] { feed.Finger(1, 0.6f, 0.5f, FingerPhase::Up); });
    seen.push_back(phase());
    // An ended touch is still listed in the frame of its lift and is gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                             TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(Feed, KeyRepeatsAreNoNewPresses) {
    Frame([&] { feed.Key('m', true, false); });
    EXPECT_TRUE(Input::GetKeyDown('m'));
    Frame([&] { feed.Key('m', true, true); });
    EXPECT_FALSE(Input::GetKeyDown('m'));
    EXPECT_TRUE(Input::GetKey('m'));
    Frame([&] { feed.Key('m', false, false); });
    EXPECT_TRUE(Input::GetKeyUp('m'));
}

// Ctrl, Z down and up, Ctrl up, all between two frames (12-30 ms apart at a quick
// Ctrl+Z): the frame reads no Ctrl held, yet Z's press keeps the Ctrl its event carried.
TEST_F(Feed, AKeyKeepsTheModifiersOfItsEvent) {
    const int ctrlKey = 0x400000E0; // Left Ctrl
    Frame([&] {
        feed.Key(ctrlKey, true, false, {true, false});
        feed.Key('z', true, false, {true, false});
        feed.Key('z', false, false, {true, false});
        feed.Key(ctrlKey, false, false, {false, false});
        // Pressed after Ctrl went up and with Shift alone, so one frame holds two presses with
        // different modifiers.
        feed.Key('y', true, false, {false, true});
        feed.Modifiers(false, false); // what the window reads at the end of its events
    });
    EXPECT_TRUE(Input::GetKeyDown('z'));
    EXPECT_FALSE(Input::ctrl());
    EXPECT_TRUE(Input::KeyDownModifiers('z').ctrl);
    EXPECT_FALSE(Input::KeyDownModifiers('z').shift);
    EXPECT_FALSE(Input::KeyDownModifiers('y').ctrl);
    EXPECT_TRUE(Input::KeyDownModifiers('y').shift);
    // A press without modifiers of its own takes those held at the time.
    Frame([&] {
        feed.Modifiers(true, false);
        // Ctrl is dropped again before the frame ends, so the press has to record it on arrival,
        // not at EndEvents.
        feed.Key('x', true, false);
        feed.Modifiers(false, false);
    });
    EXPECT_TRUE(Input::KeyDownModifiers('x').ctrl);
    Frame([] {});
    EXPECT_FALSE(Input::KeyDownModifiers('x').ctrl) << "no press this frame: the modifiers now";
}

TEST_F(Feed, LosingFocusReleasesEverythingHeld) {
    Frame([&] {
        feed.Key(Key::Escape, true, false);
        feed.MouseButton(0, true, 10, 10);
        feed.Modifiers(true, false);
    });
    // No key or button release is sent: the focus loss alone has to produce the Up edges and clear
    // Ctrl.
    Frame([&] { feed.FocusLost(); });
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::ctrl());
}

TEST_F(Feed, LetterboxedViewShiftsThePointer) {
    // Replaces the view from SetUp. FitView centres 540 columns in 1000, leaving bars of 230, so
    // window pixel (230, 959) is the view's bottom-left corner.
    feed.SetView(FitView(1000, 960), 960, {1, 1}, {1000, 960});
    Frame([&] { feed.MouseButton(0, true, 230, 959); });
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
}
