// The colour wheel under the pointer: where a press on the disc or the bar lands in hue,
// saturation and value, the rim holding a drag, and the events of a press.
#include "UiFixture.h"

#include "engine/gfx/Texture.h"
#include "engine/ui/ColorWheel.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

namespace {

// The disc: 600 units across, centred at (540, 1100); the bar: 600 x 100 at (540, 600).
constexpr glm::vec2 kDiscCentre{540, 1100};
constexpr float kRadius = 300;
constexpr glm::vec2 kBarCentre{540, 600};
constexpr glm::vec2 kBarSize{600, 100};

// Builds a picker panel from plain images, hands its parts to a ColorWheel and records what the
// wheel reports: changes takes every onValueChanged, commits every onCommitted. Tests press
// through OnDisc and OnBar, so they speak of places on the parts and not of pixels.
class ColorWheelTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* panel = ImageAt("Picker", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 1600});
        wheel = panel->sceneObject().AddComponent<eng::ColorWheel>();
        // With anchor {0, 0} a position counts from the panel's lower left corner, which lies at
        // (40, 160), so that much is taken off: the disc's centre (540, 1100) becomes (500, 940).
        auto* disc = ImageAt("Disc", &panel->sceneObject(), {0, 0},
                             kDiscCentre - glm::vec2(40, 160), {2 * kRadius, 2 * kRadius});
        auto* ring = ImageAt("Ring", &disc->sceneObject(), {0.5f, 0.5f}, {0, 0}, {80, 80});
        // The ring lies over the disc and follows the pick; as a ray target it could take presses
        // meant for the disc. The knob on the bar is set the same way.
        ring->raycastTarget = false;
        auto* bar = ImageAt("Bar", &panel->sceneObject(), {0, 0}, kBarCentre - glm::vec2(40, 160),
                            kBarSize);
        auto* knob = ImageAt("Knob", &bar->sceneObject(), {0, 0.5f}, {0, 0}, {90, 90});
        knob->raycastTarget = false;
        auto* swatch = ImageAt("Swatch", &panel->sceneObject(), {0, 0}, {900, 300}, {120, 120});
        auto* hex = Element("Hex", &panel->sceneObject(), {0, 0}, {700, 300}, {300, 80})
                        ->sceneObject()
                        .AddComponent<eng::Text>();
        wheel->discRect.reset(disc->rectTransform());
        wheel->discImage.reset(disc);
        wheel->discHandle.reset(ring->rectTransform());
        wheel->valueRect.reset(bar->rectTransform());
        wheel->valueImage.reset(bar);
        wheel->valueHandle.reset(knob->rectTransform());
        wheel->swatch.reset(swatch);
        wheel->hexText.reset(hex);
        wheel->onValueChanged.AddListener([this](eng::Color c) { changes.push_back(c); });
        wheel->onCommitted.AddListener([this](eng::Color c) { commits.push_back(c); });
        Step(2);
        // Every press in the tests is computed from these two centres, so a shifted layout stops
        // the test here rather than as a wrong colour later.
        ASSERT_EQ(disc->rectTransform()->rect().center(), kDiscCentre);
        ASSERT_EQ(bar->rectTransform()->rect().center(), kBarCentre);
    }
    static glm::vec2 OnDisc(glm::vec2 fromCentre) { return View(kDiscCentre + fromCentre); }
    // t runs from 0 at the left end, x = 240, to 1 at the right end, x = 840. Values outside are
    // allowed for drags past the ends: -0.4 gives x = 0.
    static glm::vec2 OnBar(float t) {
        return View({kBarCentre.x - kBarSize.x / 2 + t * kBarSize.x, kBarCentre.y});
    }

    eng::ColorWheel* wheel = nullptr;
    std::vector<eng::Color> changes, commits;
};

::testing::AssertionResult Near(eng::Color got, eng::Color want, float tol = 0.02f) {
    // Alpha isn't compared. The default tolerance of 0.02 is about five steps of an 8-bit channel.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

} // namespace

TEST_F(ColorWheelTest, APressOnTheDiscPicksHueAndSaturationWhereItLands) {
    struct Case {
        const char* name;
        glm::vec2 at; // units from the disc's centre
        // A hue of -1 marks the cases where the press must leave the hue as it was.
        float hue, saturation;
        eng::Color color; // at full value
        // Channels are rounded to 8 bits: 0.5 * 255 = 127.5 becomes 128, written 80, and 0.4 * 255
        // = 102 is written 66.
        const char* hex;
    };
    for (const Case& c : std::vector<Case>{
             {"centre: white", {0, 0}, -1, 0, {1, 1, 1, 1}, "#FFFFFF"},
             {"beside the centre: still white", {-6, 5}, -1, 0, {1, 1, 1, 1}, "#FFFFFF"},
             {"right edge: red", {kRadius - 1, 0}, 0, 1, {1, 0, 0, 1}, "#FF0000"},
             {"top: chartreuse", {0, kRadius - 1}, 90, 1, {0.5f, 1, 0, 1}, "#80FF00"},
             {"left: cyan", {-(kRadius - 1), 0}, 180, 1, {0, 1, 1, 1}, "#00FFFF"},
             {"bottom: violet", {0, -(kRadius - 1)}, 270, 1, {0.5f, 0, 1, 1}, "#8000FF"},
             {"part way to green",
              {-0.296f * kRadius, 0.296f * std::sqrt(3.f) * kRadius},
              120,
              0.6f,
              {0.4f, 1, 0.4f, 1},
              "#66FF66"},
             {"just past the rim", {kRadius * 1.05f, 0}, 0, 1, {1, 0, 0, 1}, "#FF0000"},
         }) {
        SCOPED_TRACE(c.name);
        // A start that no case expects, so each press has to change something, and a kept hue can
        // be told from a hue reset to 0.
        wheel->SetHsv({200, 0.3f, 1});
        commits.clear();
        Tap(OnDisc(c.at));
        if (c.hue >= 0) {
            EXPECT_NEAR(wheel->hsv().h, c.hue, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(wheel->hsv().h, 200) << "the centre keeps the hue";
        }
        EXPECT_NEAR(wheel->hsv().s, c.saturation, 0.01f);
        EXPECT_FLOAT_EQ(wheel->hsv().v, 1);
        EXPECT_TRUE(Near(wheel->color(), c.color));
        Step(); // the parts follow in the late phase
        EXPECT_EQ(wheel->hexText->text, c.hex);
        EXPECT_TRUE(Near(wheel->swatch->color, c.color));
        ASSERT_EQ(commits.size(), 1u) << "a tap commits once";
        EXPECT_EQ(commits.back(), wheel->color());
    }
}

TEST_F(ColorWheelTest, ADragLeavingTheDiscHoldsThePickOnTheRim) {
    // The drag must begin on the disc: the wheel then follows the pointer wherever it goes until
    // the release.
    Down(OnDisc({0, 0}));
    EXPECT_FLOAT_EQ(wheel->hsv().s, 0);
    for (const glm::vec2 to : {glm::vec2{100, 0}, glm::vec2{400, 0}, glm::vec2{900, 10}})
        MoveTo(OnDisc(to));
    EXPECT_FLOAT_EQ(wheel->hsv().s, 1) << "far outside: on the rim";
    // Only the saturation is held at the rim; the hue still follows the pointer's angle, here
    // atan(10 / 900), about 0.64 degrees.
    EXPECT_NEAR(wheel->hsv().h, std::atan2(10.f, 900.f) * 180 / 3.14159265f, 0.05f);
    const auto& handle = *wheel->discHandle;
    // Anchors run from 0 to 1 across the disc with the centre at 0.5, so full saturation puts the
    // ring 0.5 * (1 - kFullRim) to the right of it.
    EXPECT_NEAR(handle.anchorMin.x, 0.5f + 0.5f * (1 - eng::ColorWheel::kFullRim), 1e-3f)
        << "the ring sits where the rim's pure band begins";
    EXPECT_NEAR(handle.anchorMin.y, 0.5f, 0.01f);
    MoveTo(OnDisc({0, -2000}));
    EXPECT_FLOAT_EQ(wheel->hsv().s, 1);
    EXPECT_NEAR(wheel->hsv().h, 270, 0.05f);
    EXPECT_TRUE(commits.empty()) << "nothing is committed while held";
    Up(OnDisc({0, -2000}));
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_TRUE(Near(commits[0], {0.5f, 0, 1, 1}));
    EXPECT_GE(changes.size(), 3u) << "each move that changed the pick was heard";
    // The release commits the last colour already announced and doesn't pick a new one.
    EXPECT_EQ(changes.back(), commits[0]);
}

TEST_F(ColorWheelTest, TheValueBarRunsFromBlackToTheColourAndClampsAtItsEnds) {
    Tap(OnDisc({kRadius - 1, 0})); // red
    // The tap on the disc committed red; cleared so that the count below is the bar's alone.
    commits.clear();
    Down(OnBar(0.5f));
    EXPECT_NEAR(wheel->hsv().v, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(wheel->hsv().h, 0) << "the bar keeps the hue and saturation";
    EXPECT_NEAR(wheel->hsv().s, 1, 1e-3f);
    MoveTo(OnBar(0.3f));
    MoveTo(OnBar(-0.4f)); // far past the left end
    EXPECT_FLOAT_EQ(wheel->hsv().v, 0);
    Up(OnBar(-0.4f));
    // The press and both moves belong to one drag, so they give one commit.
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0], (eng::Color{0, 0, 0, 1})) << "value 0 is black";
    Step();
    EXPECT_EQ(wheel->hexText->text, "#000000");
    EXPECT_FLOAT_EQ(wheel->valueHandle->anchorMin.x, 0);
    // The tint is the picked hue and saturation at full value, so it stays red even though the
    // value is now 0 and the colour itself black.
    const eng::Color barTint = wheel->valueImage->color;
    EXPECT_TRUE(Near(barTint, {1, 0, 0, 1})) << "the bar shows black -> red";

    // A little short of the right end, at x = 839.4, to keep the press inside the bar.
    Tap(OnBar(1.0f - 1e-3f));
    EXPECT_NEAR(wheel->hsv().v, 1, 0.01f);
    EXPECT_TRUE(Near(wheel->color(), {1, 0, 0, 1})) << "back to red from black: hue kept";
}

// A press slightly past the rim still counts, as the case at 1.05 radii shows; the corner tapped
// here is 0.95 out on both axes, about 1.34 radii from the centre, and must be ignored.
TEST_F(ColorWheelTest, APressBesideTheDiscAndTheBarChangesAndCommitsNothing) {
    wheel->SetHsv({40, 0.6f, 0.8f});
    const eng::Hsv before = wheel->hsv();
    // The panel's corner, outside the disc's circle though inside its square.
    Tap(OnDisc({kRadius * 0.95f, kRadius * 0.95f}));
    // On the panel but on neither part: 468 units from the disc's centre and 150 above the bar's
    // top edge.
    Tap(View({900, 800}));
    EXPECT_EQ(wheel->hsv(), before);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(commits.empty());

    wheel->interactable = false;
    // The centre would set the saturation to 0 on an enabled wheel, so an unchanged result shows
    // the press was refused.
    Tap(OnDisc({0, 0}));
    EXPECT_EQ(wheel->hsv(), before) << "a disabled wheel does not move";
    EXPECT_TRUE(commits.empty());
}

TEST_F(ColorWheelTest, SetColorKeepsTheHueOfAGreyAndHueAndSaturationOfBlack) {
    wheel->SetHsv({120, 0.8f, 0.9f});
    // A grey has no hue of its own, so only saturation and value come from it and 120 stays.
    wheel->SetColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(wheel->hsv(), (eng::Hsv{120, 0, 0.5f}));
    // Black gives neither hue nor saturation; the 0 expected is the one left by the grey, not the
    // 0.8 from the start.
    wheel->SetColor({0, 0, 0, 1});
    EXPECT_EQ(wheel->hsv(), (eng::Hsv{120, 0, 0}));
    wheel->SetColor({0.2f, 0.4f, 0.8f, 1});
    // Blue is the largest channel and the spread is 0.6, so the hue is 60 * (4 + (0.2 - 0.4) /
    // 0.6) = 220.
    EXPECT_NEAR(wheel->hsv().h, 220, 1e-3f);
    EXPECT_EQ(wheel->hex(), "#3366CC");
    EXPECT_TRUE(changes.empty()) << "setting from code is not the player's change";
}

TEST(ColorWheelPictures, TheDiscRampAndRingHoldWhatTheyShow) {
    const auto disc = eng::ColorWheel::MakeDiscTexture(64);
    EXPECT_EQ(disc->GetPixel32(32, 32), (eng::Color32{255, 255, 255, 255})) << "white middle";
    // 30 pixels from the middle of a disc of radius 32, close enough to the rim for nearly pure
    // colour. Rows count upwards, so y = 62 below is the top.
    const eng::Color32 right = disc->GetPixel32(62, 32);
    EXPECT_EQ(right.r, 255);
    EXPECT_LT(right.g, 20) << "red at the right rim";
    const eng::Color32 top = disc->GetPixel32(32, 62);
    EXPECT_GT(top.g, 240);
    EXPECT_LT(top.b, 20) << "hue 90 at the top (counter-clockwise)";
    EXPECT_EQ(disc->GetPixel32(0, 0).a, 0) << "transparent outside the circle";

    const auto ramp = eng::ColorWheel::MakeValueTexture(200, 20);
    // The ends are rounded, so the samples are taken 12 pixels in, past the curve of a bar 20
    // high.
    EXPECT_LT(ramp->GetPixel32(12, 10).r, 20);
    EXPECT_GT(ramp->GetPixel32(188, 10).r, 235);
    EXPECT_EQ(ramp->GetPixel32(100, 10).a, 255);
    EXPECT_EQ(ramp->GetPixel32(0, 0).a, 0) << "round ends";

    const auto ring = eng::ColorWheel::MakeRingTexture(64);
    EXPECT_EQ(ring->GetPixel32(32, 32).a, 0) << "open in the middle: the pick shows through";
    // 23 pixels from the middle lies within the ring's band, which must be solid white there.
    EXPECT_EQ(ring->GetPixel32(32 + 23, 32), (eng::Color32{255, 255, 255, 255}));
}
