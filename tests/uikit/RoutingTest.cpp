// Drawing order, clipping and fading, and the pointer's way to the topmost target.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace {
// Records what the game side of Input reports, late in the frame (as the painter reads).
struct GameSide : eng::Component {
    std::vector<std::string> seen;
    // A frame with a new press records "down" and not "held" as well, because the two share one
    // else-if chain. The release is tested apart from them, and a frame without button activity
    // adds nothing to the list.
    void LateUpdate() override {
        if (eng::Input::GetMouseButtonDown(0))
            seen.push_back("down");
        else if (eng::Input::GetMouseButton(0))
            seen.push_back("held");
        if (eng::Input::GetMouseButtonUp(0)) seen.push_back("up");
    }
};
} // namespace

// The list is built at 1080 x 1920, where one canvas unit is one pixel, and read by position. Each
// image adds four vertices, so 0, 4 and 8 are the first vertices of Panel, Inner and Faded.
TEST_F(UiFixture, DrawsInHierarchyOrderClippedAndFaded) {
    auto* panel = ImageAt("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel->color = {1, 0, 0, 1};
    panel->sceneObject().AddComponent<eng::RectMask>();
    // Inner spans x from 640 to 1040 while the panel ends at 740, so most of it lies outside the
    // mask.
    auto* inner = ImageAt("Inner", &panel->sceneObject(), {0.5f, 0.5f}, {300, 0}, {400, 100});
    inner->color = {0, 1, 0, 1};
    auto* faded = ImageAt("Faded", nullptr, {0, 0}, {100, 100}, {50, 50});
    faded->sceneObject().AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    ImageAt("Off", nullptr, {0, 0}, {0, 0}, {10, 10})->SetEnabled(false);
    ImageAt("Hidden", nullptr, {0, 0}, {0, 0}, {10, 10})->sceneObject().SetActive(false);

    eng::UiDrawList list;
    eng::Canvas::LayoutAndBuildAll(scene, 1080, 1920, list);
    ASSERT_EQ(list.commands.size(), 3u) << "the disabled and the inactive image draw nothing";
    EXPECT_EQ(list.vertices[0].color, (eng::Color32{255, 0, 0, 255})) << "parent first";
    EXPECT_EQ(list.vertices[4].color, (eng::Color32{0, 255, 0, 255}));
    // The group's 0.5 * 255 = 127.5 is rounded up to 128.
    EXPECT_EQ(list.vertices[8].color, (eng::Color32{255, 255, 255, 128})) << "group alpha";
    const eng::UiRect mask{340, 760, 400, 400};
    EXPECT_EQ(list.commands[0].clip, mask);
    EXPECT_EQ(list.commands[1].clip, mask) << "the child is clipped to its mask";
    EXPECT_EQ(list.commands[2].clip, (eng::UiRect{0, 0, 1080, 1920}));
    // Panel and Inner join; Faded has the whole view as its clip and stays apart, so three
    // commands become two.
    EXPECT_EQ(eng::MergedCommands(list).size(), 2u) << "same texture and clip merge";
}

TEST_F(UiFixture, ThePointerReachesTheTopmostTarget) {
    std::vector<std::string> clicks;
    // Below covers x from 340 to 740 and Above from 440 to 840, so a tap at 380 can hit only the
    // first and one at 540 can hit both.
    auto* below = ButtonAt("Below", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* above = ButtonAt("Above", nullptr, {0.5f, 0.5f}, {100, 0}, {400, 400});
    below->onClick.AddListener([&] { clicks.push_back("below"); });
    above->onClick.AddListener([&] { clicks.push_back("above"); });
    auto* glass = ImageAt("Glass", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    glass->raycastTarget = false; // drawn on top, never hit
    Step();

    Tap(View({380, 960})); // only Below is here
    Tap(View({540, 960})); // both: Above is later in the hierarchy
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "above"}));

    // A group that does not block lets the touch through to what is below.
    above->sceneObject().AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    Tap(View({540, 960}));
    EXPECT_EQ(clicks.back(), "below");

    // A canvas sorted above takes the touch before the first canvas.
    auto* top = scene.CreateObject("TopCanvas");
    top->AddComponent<eng::Canvas>()->sortingOrder = 5;
    top->AddComponent<eng::RectTransform>();
    auto* overlay = ButtonAt("Overlay", top, {0.5f, 0.5f}, {0, 0}, {200, 200});
    overlay->onClick.AddListener([&] { clicks.push_back("overlay"); });
    Step();
    Tap(View({540, 960}));
    EXPECT_EQ(clicks.back(), "overlay");

    // Press on one button, release on another: no click at all.
    clicks.clear();
    // The press starts on Below, but the release point is clear of all three buttons, so the press
    // has no click to complete.
    Down(View({380, 960}));
    Up(View({1000, 100}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiFixture, SceneActionsRunInOrderUnlessDisabled) {
    auto* b = ButtonAt("Reset", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i)
        b->onClick.AddSceneAction("action " + std::to_string(i), [&ran, i] { ran.push_back(i); });
    const auto added = b->onClick.AddListener([&] { ran.push_back(10); });
    // Actions are addressed by index, and a disabled one keeps its slot: once enabled again
    // further down, it runs between 0 and 2, not at the end.
    b->onClick.SetSceneActionEnabled(1, false);
    b->onClick.SetSceneActionEnabled(7, false); // no such action: ignored
    Step();
    Tap(View({540, 960}));
    EXPECT_EQ(ran, (std::vector<int>{0, 2, 10}));
    EXPECT_FALSE(b->onClick.sceneActionEnabled(1));
    EXPECT_FALSE(b->onClick.sceneActionEnabled(7));

    ran.clear();
    b->onClick.RemoveListener(added);
    b->onClick.SetSceneActionEnabled(1, true);
    b->Click(); // as a tap
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));

    ran.clear();
    // The flag is set on the group, not on the button, and has to stop both the direct Click and
    // the tap through the event system.
    b->sceneObject().AddComponent<eng::CanvasGroup>()->interactable = false;
    b->Click();
    Tap(View({540, 960}));
    EXPECT_TRUE(ran.empty()) << "a non-interactable group silences its buttons";
}

// Who gets a press is settled where it goes down and holds until the release. The probe's list
// shows the game's share of the input, and the click count shows the button's.
TEST_F(UiFixture, APressOnTheInterfaceNeverReachesTheGame) {
    auto* probe = scene.CreateObject("Probe")->AddComponent<GameSide>();
    int clicks = 0;
    ButtonAt("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200})->onClick.AddListener([&] {
        ++clicks;
    });
    ImageAt("Panel", nullptr, {0, 0}, {150, 150}, {300, 300}); // no handler, still blocks
    Step();

    Down(View({540, 960}));
    MoveTo(View({545, 960}));
    Up(View({540, 960}));
    Down(View({150, 150}));
    Up(View({150, 150}));
    EXPECT_TRUE(probe->seen.empty()) << "no stroke starts under a button or a panel";
    EXPECT_EQ(clicks, 1);

    // A press on the face goes on as the pointer crosses the button and the panel.
    Down(View({540, 1600}));
    MoveTo(View({540, 960}));
    MoveTo(View({150, 150}));
    Up(View({150, 150}));
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "held", "held", "up"}));
    EXPECT_EQ(clicks, 1) << "nor does it click what it ends on";

    // A disabled event system takes nothing.
    probe->seen.clear();
    // The button is still in place, but with the event system disabled the press is not claimed
    // and the game sees the whole tap.
    eng::EventSystem::current()->SetEnabled(false);
    Tap(View({540, 960}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiFixture, SliderFollowsThePointerAndTogglesFlip) {
    auto* track = Element("Slider", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 60});
    track->sceneObject().AddComponent<eng::Image>();
    auto* slider = track->sceneObject().AddComponent<eng::Slider>();
    auto* fill = Element("Fill", &track->sceneObject(), {0, 0}, {0, 0}, {0, 0});
    fill->SetStretch();
    slider->fillRect = fill;
    slider->SetMaxValue(40);
    slider->wholeNumbers = true;
    std::vector<float> heard;
    slider->AddListener([&](float v) { heard.push_back(v); });
    Step();

    // The 800 units of track stand for 0 to 40, so 200 units in gives 200 / 800 * 40 = 10, and 600
    // gives 30. The last move, to x = 2140, is beyond both the track and the view and still
    // counts, because the slider keeps the drag it started. Releasing at the same spot leaves the
    // value at 40, so nothing more is heard.
    const float x0 = 540 - 400;  // the track's left edge, in units
    Down(View({x0 + 200, 960})); // a quarter
    MoveTo(View({x0 + 600, 960}));
    MoveTo(View({x0 + 2000, 960})); // past the end: clamped
    Up(View({x0 + 2000, 960}));
    EXPECT_EQ(heard, (std::vector<float>{10, 30, 40}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);

    // The value must be above the new maximum for the clamp to change it. The last value heard
    // before this was 40, so a 10 at the back shows that the clamp was reported.
    slider->SetValueWithoutNotify(20);
    slider->SetMaxValue(10); // clamps the value: heard
    EXPECT_EQ(heard.back(), 10);
    EXPECT_FLOAT_EQ(slider->value(), 10);

    auto* toggleImg = ImageAt("Toggle", nullptr, {0, 1}, {100, -100}, {100, 100});
    auto* toggle = toggleImg->sceneObject().AddComponent<eng::Toggle>();
    auto* check = ImageAt("Check", &toggleImg->sceneObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    toggle->graphic = check;
    std::vector<bool> states;
    toggle->AddListener([&](bool on) { states.push_back(on); });
    Step();
    EXPECT_FALSE(check->enabled());
    // The toggle's centre is at y = 1920 - 100 = 1820. By the second tap the check image is
    // enabled and lies over that point, and the toggle must still take the tap.
    Tap(View({100, 1820}));
    EXPECT_TRUE(check->enabled());
    Tap(View({100, 1820}));
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}
