// The camera frames the part being worked on: the glide per mode and side, the head's
// state per trigger, the zoom slider and how a glide overrides it.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/core/SharedState.h"
#include "tests/camera/CameraFixture.h"

#include <cstring>

namespace {

using Mode = GlobalVariables::Mode;

// Checks how the camera follows the player's choice of mode and side, first as a plain table
// lookup and then in the running scene. A button, a key or the shared side flag selects a region;
// its trigger drives the head's animator and its position index picks the glide's target from
// arrCameraPosition. The glide rewrites the camera position on each step for 120 frames, while the
// zoom slider writes only the depth, at once. Tests that compare a settled position therefore call
// WaitForFraming first.
TEST(CameraRegion, EachModeAndSideHasItsTriggerAndPosition) {
    struct Case {
        Mode mode;
        bool left;
        const char* trigger;
        int position;
    };
    // Idle and Usta ignore the side; the cheek and eye modes use neighbouring indices, the left
    // one higher by one. Mode(17) exercises the fallback, which still gives a usable position
    // index.
    const Case cases[] = {
        {Mode::Idle, true, "idle", 0},           {Mode::Idle, false, "idle", 0},
        {Mode::Usta, true, "usta", 1},           {Mode::Usta, false, "usta", 1},
        {Mode::Obrazi, true, "leviObraz", 5},    {Mode::Obrazi, false, "desniObraz", 4},
        {Mode::Senka, true, "oci", 3},           {Mode::Senka, false, "desniOci", 2},
        {Mode::Liner, true, "oci", 3},           {Mode::Liner, false, "desniOci", 2},
        {Mode::ShareIdle, true, "shareIdle", 6}, {Mode(17), false, "default", 0},
    };
    for (const Case& c : cases) {
        const CameraMove::Region r = CameraMove::RegionOf(c.mode, c.left);
        EXPECT_STREQ(r.trigger, c.trigger) << int(c.mode) << " left " << c.left;
        EXPECT_EQ(r.position, c.position) << int(c.mode) << " left " << c.left;
    }
}

TEST_F(GameCamera, StartsAtTheIdleFramingWithTheSevenPositions) {
    ExpectNear(CameraAt(), {0.f, 1.8597f, -9.9914f}, 1e-6f);
    // These are the slider's two ends: value 1 gives startZoomPosition and value 0 gives
    // endZoomPosition. The idle depth of -9.9914 lies outside that range.
    EXPECT_EQ(move->startZoomPosition, -9.54f);
    EXPECT_EQ(move->endZoomPosition, -9.734f);
    ExpectNear(move->arrCameraPosition[5], {0.02f, 1.8f, -9.714f}, 0);
    ExpectNear(move->arrCameraPosition[2], {-0.01f, 1.87f, -9.69f}, 0);
    EXPECT_TRUE(head->IsInState("Idle"));
    EXPECT_FALSE(move->gliding());
}

TEST_F(GameCamera, EveryModeButtonAndSideGlidesToItsFramingAndSetsTheHeadsState) {
    struct Case {
        const char* button;
        bool left;
        glm::vec3 at;
        const char* state;
    };
    // The order matters: each entry has a different framing from the one before it, so each click
    // has somewhere to glide and gliding() must turn true.
    const Case cases[] = {
        {"ModeUsta", false, {0.019f, 1.79f, -9.66f}, "Usta"},
        {"ModeObrazi", true, {0.02f, 1.8f, -9.714f}, "LeviObraz"},
        {"ModeObrazi", false, {-0.0065f, 1.82f, -9.714f}, "DesniObraz"},
        {"ModeSenka", true, {0.03f, 1.867f, -9.69f}, "Oci"},
        {"ModeSenka", false, {-0.01f, 1.87f, -9.69f}, "DesniOci"},
        {"ModeLiner", true, {0.03f, 1.867f, -9.69f}, "Oci"},
        {"ModeLiner", false, {-0.01f, 1.87f, -9.69f}, "DesniOci"},
        {"ModeIdle", false, {0.f, 1.8597f, -9.9914f}, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.left ? " left" : " right"));
        // The side is written before the click, so the region picked for the new mode is already
        // the one for this side.
        Shared().isLeftSide = c.left;
        Click(c.button);
        // The head's state is expected after a single frame, long before the camera arrives.
        Step();
        EXPECT_TRUE(move->gliding());
        EXPECT_TRUE(head->IsInState(c.state)) << head->currentStateName();
        WaitForFraming(scene);
        EXPECT_FALSE(move->gliding());
        ExpectNear(CameraAt(), c.at, kGlideEndTol);
    }
}

TEST_F(GameCamera, TheSideButtonAndTheSideKeyGlideToTheOtherCheek) {
    Click("ModeObrazi");
    WaitForFraming(scene);
    // The fixture starts on the right side, so the first framing is index 4 and switching the side
    // leads to 5.
    ASSERT_FALSE(Shared().isLeftSide);
    ExpectNear(CameraAt(), move->arrCameraPosition[4], kGlideEndTol);
    Click("Side");
    EXPECT_TRUE(Shared().isLeftSide);
    WaitForFraming(scene);
    ExpectNear(CameraAt(), move->arrCameraPosition[5], kGlideEndTol);
    EXPECT_TRUE(head->IsInState("LeviObraz"));
    Key('s');
    EXPECT_FALSE(Shared().isLeftSide);
    WaitForFraming(scene);
    ExpectNear(CameraAt(), move->arrCameraPosition[4], kGlideEndTol);
    EXPECT_TRUE(head->IsInState("DesniObraz"));
}

TEST_F(GameCamera, ZoomOutGlidesBackToTheWholeHead) {
    Key('1');
    WaitForFraming(scene);
    ExpectNear(CameraAt(), move->arrCameraPosition[1], kGlideEndTol);
    Click("ZoomOut");
    // The mode changes with the click itself; only the camera takes time to follow.
    EXPECT_EQ(Shared().currentMode, Mode::Idle);
    WaitForFraming(scene);
    ExpectNear(CameraAt(), move->arrCameraPosition[0], kGlideEndTol);
    EXPECT_TRUE(head->IsInState("Idle"));
}

TEST_F(GameCamera, TheZoomSliderSetsTheDepthOnly) {
    Click("ModeUsta");
    // The glide has to be over, or its next step would overwrite the depths set below.
    WaitForFraming(scene);
    auto* slider = move->slidZoom.get();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->sceneObject().name, "ZoomSlider");
    EXPECT_TRUE(slider->sceneObject().activeInHierarchy()) << "shown in a paint mode";
    const glm::vec3 before = CameraAt();
    // Depth runs linearly from -9.734 at 0 to -9.54 at 1, a span of 0.194: value 0.5 gives -9.734
    // + 0.097 = -9.637.
    for (auto [value, depth] : {std::pair{0.5f, -9.637f}, {0.f, -9.734f}, {1.f, -9.54f}}) {
        slider->SetValue(value);
        EXPECT_NEAR(CameraAt().z, depth, 1e-5f) << value;
        // Exact equality is intended: the slider must leave x and y untouched, not merely close.
        EXPECT_EQ(CameraAt().x, before.x);
        EXPECT_EQ(CameraAt().y, before.y);
    }
    Click("ModeIdle");
    Step();
    EXPECT_FALSE(slider->sceneObject().activeInHierarchy()) << "hidden in idle";
}

TEST_F(GameCamera, APressOnTheZoomSliderMovesTheCamera) {
    Click("ModeUsta");
    WaitForFraming(scene);
    eng::SceneObject* o = scene.Find("ZoomSlider");
    ASSERT_TRUE(o);
    const auto* canvas = o->GetComponentInParent<eng::Canvas>();
    const eng::UiBox r = o->GetComponent<eng::RectTransform>()->rect();
    const float scale = canvas->scaleFactor();
    // Near the right end, then the middle, as a finger would.
    for (auto [at, depth] : {std::pair{0.97f, -9.54f}, {0.5f, -9.637f}}) {
        // The rect is in canvas units, so the point is multiplied by the canvas scale to get the
        // pointer's screen position.
        eng::Input::SetPointer((r.min + r.size * glm::vec2(at, 0.5f)) * scale);
        eng::Input::PressButton(0);
        // The press is held for one frame and released in the next, so the interface sees both
        // changes.
        Step();
        eng::Input::ReleaseButton(0);
        Step();
        // The tolerance is about a tenth of the zoom range. At 0.97 a linear slider would give
        // about -9.546, which still counts as the right end.
        EXPECT_NEAR(CameraAt().z, depth, 0.02f) << at;
    }
    EXPECT_EQ(Shared().currentMode, Mode::Usta) << "the press was the slider's";
}

TEST_F(GameCamera, AZoomChangeDuringAGlideIsOverwrittenAndTheGlideEndsAtItsDepth) {
    Click("ModeUsta");
    Step(20);
    move->slidZoom.get()->SetValue(1.f);
    EXPECT_NEAR(CameraAt().z, -9.54f, 1e-5f);
    Step();
    // The glide runs from -9.9914 to -9.66, so wherever it is, its depth is at least 0.12 away
    // from the slider's -9.54.
    EXPECT_GT(std::abs(CameraAt().z + 9.54f), 0.01f) << "the next glide step sets the depth";
    WaitForFraming(scene);
    EXPECT_NEAR(CameraAt().z, -9.66f, kGlideEndTol);
}

TEST_F(GameCamera, AModeChangeDuringAGlideStartsAFreshGlideFromWhereTheCameraIs) {
    Click("ModeUsta");
    Step(30);
    const glm::vec3 midway = CameraAt();
    // Both distances must be real, otherwise the check for no jump would also pass for a camera
    // resting at either end.
    ASSERT_GT(glm::length(midway - move->arrCameraPosition[0]), 0.01f);
    ASSERT_GT(glm::length(midway - move->arrCameraPosition[1]), 0.01f);
    Shared().isLeftSide = true;
    Click("ModeSenka");
    ExpectNear(CameraAt(), midway, 1e-6f); // the curve starts at 0: no jump
    // A glide left running would have ended 90 frames on; the fresh one takes 120.
    Step(100);
    EXPECT_TRUE(move->gliding());
    // That makes 125 frames since the click, just past the 120 a full glide takes.
    Step(25);
    EXPECT_FALSE(move->gliding());
    ExpectNear(CameraAt(), move->arrCameraPosition[3], kGlideEndTol);
    EXPECT_TRUE(head->IsInState("Oci"));
}

TEST_F(GameCamera, TheGlideEasesInAndOut) {
    Click("ModeUsta");
    const glm::vec3 from = move->arrCameraPosition[0], to = move->arrCameraPosition[1];
    std::vector<float> progress;
    for (int i = 0; i < 120; ++i) {
        // Recorded before the step, so progress[i] is the share of the way covered after i frames
        // and progress[60] is the halfway time.
        progress.push_back(glm::length(CameraAt() - from) / glm::length(to - from));
        Step();
    }
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]) << i;
    // At constant speed 10 of 120 frames would already cover 0.083, and 110 frames only 0.917, so
    // both bounds fail without easing.
    EXPECT_LT(progress[10], 0.05f) << "slow out of the old framing";
    EXPECT_NEAR(progress[60], 0.5f, 0.02f);
    EXPECT_GT(progress[110], 0.97f) << "slow into the new one";
}

} // namespace
