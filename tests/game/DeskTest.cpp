// The make-up desk in the real game scene, driven by pointer presses on its buttons as a
// finger would (the buttons' rectangles come from the laid-out canvas).
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene/GameScene.h"
#include "src/character/FaceShader.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "tests/game/FaceTargets.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Mode = GlobalVariables::Mode;

// These tests press through the pointer at a button's place on the screen, where the fixture's
// Click calls the button directly. What lies over a button, and whether it is laid out where it is
// drawn, therefore counts here.
class Desk : public GameFixture {
  protected:
    void SetUp() override {
        // The base set-up builds the scene, so it has to run before the painter can be looked up
        // in it.
        GameFixture::SetUp();
        f = scene.FindComponent<Farbanje>();
        ASSERT_TRUE(f);
    }
    // Takes screen pixels. Press and release each get a frame of their own, so the scene sees the
    // button go down in one frame and come up in the next.
    void Press(glm::vec2 p) {
        eng::Input::SetPointer(p);
        eng::Input::PressButton(0);
        Step();
        eng::Input::ReleaseButton(0);
        Step();
    }
    void PressButton(const char* name) { Press(CentreOf(name)); }
    // An object that is not found counts as not shown, since the lookup can come back empty for
    // something on a screen that is not up.
    bool Shown(const char* name) {
        eng::SceneObject* o = scene.Find(name);
        return o && o->activeInHierarchy();
    }

    Farbanje* f = nullptr;
};

} // namespace

TEST_F(Desk, ModeButtonsUndoAndRedoByTheirRectangles) {
    EXPECT_TRUE(eng::Application::fatalError().empty()) << eng::Application::fatalError();
    EXPECT_FALSE(Shown("Mirror")) << "the whole face hides the tool buttons";
    EXPECT_FALSE(Shown("HeadRow")) << "the head categories are on their own screen";

    PressButton("ModeUsta");
    EXPECT_EQ(Shared().currentMode, Mode::Usta);
    // The mode has already changed with the press; the tool buttons are read after one more frame.
    Step();
    EXPECT_TRUE(Shown("Mirror"));
    EXPECT_TRUE(Shown("ZoomOut"));
    EXPECT_FALSE(Shown("Side")) << "the lips have no side";
    EXPECT_TRUE(Shown("BrushRow"));

    // The camera glides to the lips after the mode change. A point worked out before it stops
    // would miss them by the time the stroke is made.
    WaitForFraming(scene);
    auto lips = ScreenPointOfArea(scene, 1, kLipsBox);
    ASSERT_TRUE(lips);
    Stroke(*lips, 50);
    // Held across the undo and the redo, so both must act on this same texture. Index 1 is the
    // pair for the green-marked vertices, matching the channel 1 used to aim; index 0 is the red
    // one.
    auto green = f->listTexture[1];
    const auto painted = green->GetPixels32();
    EXPECT_GT(PaintedTexels(*green), 200);

    PressButton("Undo");
    // The stroke was the first on this pair, so one undo has to bring it back to no painted texels
    // at all.
    EXPECT_EQ(PaintedTexels(*green), 0);
    PressButton("Redo");
    // Compares every texel with the copy taken after the stroke; an equal count could hide a
    // shifted or recoloured result.
    EXPECT_EQ(green->GetPixels32(), painted);
    EXPECT_EQ(PaintedTexels(*f->listTexture[0]), 0) << "the red pair untouched";

    PressButton("ModeObrazi");
    EXPECT_EQ(Shared().currentMode, Mode::Obrazi);
    Step();
    EXPECT_TRUE(Shown("Side"));
    EXPECT_TRUE(Shown("Copy"));
    PressButton("ModeIdle");
    Step();
    EXPECT_EQ(Shared().currentMode, Mode::Idle);
    EXPECT_FALSE(Shown("Mirror"));
}

TEST_F(Desk, APressOnAPanelOverTheFaceNeverPaints) {
    PressButton("ModeObrazi");
    WaitForFraming(scene);
    auto cheek = ScreenPointOfArea(scene, 0, kLeftCheekBox);
    ASSERT_TRUE(cheek);
    // Lay the top bar (a panel: an image that takes touches) over the cheek, its buttons
    // put away: a press there is the interface's.
    eng::SceneObject* bar = scene.Find("TopBar");
    auto* rt = bar->GetComponent<eng::RectTransform>();
    const auto* canvas = bar->GetComponentInParent<eng::Canvas>();
    for (auto& child : bar->children())
        child->SetActive(false);
    const glm::vec2 saved = rt->anchoredPosition;
    // The cheek is in screen pixels and the anchored position in canvas units, so the scale factor
    // is divided out first. With a factor of 0.5, a cheek at y 480 is at 960 units, and the bar's
    // y becomes 960 + 90 - 1920 = -870.
    rt->anchoredPosition.y = cheek->y / canvas->scaleFactor() + 90 - 1920;
    // The moved bar needs a frame before the stroke, so that the press meets it at its new place.
    Step();
    Stroke(*cheek, 20);
    EXPECT_EQ(PaintedTexels(*f->listTexture[0]), 0) << "no stroke starts under a panel";
    // A blank texture alone would not rule out a stroke that began and left an empty undo entry.
    EXPECT_EQ(f->undoCount(), 0);

    rt->anchoredPosition = saved;
    Step();
    Stroke(*cheek, 20);
    EXPECT_GT(PaintedTexels(*f->listTexture[0]), 100) << "the same stroke with the panel away";

    // A stroke that starts on the face paints the same texels whether or not the panel
    // lies under its lower half.
    auto downStroke = [&] {
        // Each run starts from a cleared pair, so the two results can be compared texel by texel.
        f->Clear();
        eng::Input::SetPointer(*cheek + glm::vec2(0, 60));
        eng::Input::PressButton(0);
        Step();
        for (int i = 0; i <= 12; ++i) {
            // Screen y grows upwards, so this goes down in steps of 10 pixels: 60 above the cheek
            // at i = 0, on it at i = 6, 60 below it at i = 12.
            eng::Input::SetPointer(*cheek + glm::vec2(0, 60 - 10 * i));
            Step();
        }
        eng::Input::ReleaseButton(0);
        Step(2);
        return f->listTexture[0]->GetPixels32();
    };
    // Made while the bar is back in its own place, as the reference for the run with the bar over
    // the cheek.
    const auto free = downStroke();
    rt->anchoredPosition.y = cheek->y / canvas->scaleFactor() + 90 - 1920;
    Step();
    EXPECT_EQ(downStroke(), free) << "painting goes on under the panel";
    // Two blank textures would be equal as well, so the stroke must also have painted something.
    EXPECT_GT(PaintedTexels(*f->listTexture[0]), 100);
}

TEST_F(Desk, ColourKeysStepThePaletteAndTheTagFollows) {
    PressButton("ModeUsta");
    const auto first = Shared().colorLipstick;
    ASSERT_TRUE(first);
    Key(']');
    const auto next = Shared().colorLipstick;
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    auto* tag = scene.Find("TagLipstick")->GetComponent<eng::Image>();
    EXPECT_EQ(tag->color, next->colorLipstick->color);
    // The painter holds its colour in bytes and the palette in floats, so the palette's colour is
    // converted before comparing.
    EXPECT_EQ(f->bojaAlfe, eng::ToColor32(next->colorLipstick->color));
    Key('[');
    // One step back must return to the very entry the test began with, so the two keys are each
    // other's inverse.
    EXPECT_EQ(Shared().colorLipstick, first);
}

// Unique on each screen (the screens share "Back", "Next" and their bars), so a replay's
// `tap NAME` reaches the one on show; list items are named by list and place.
TEST_F(Desk, EveryControlHasANameUniqueOnItsScreen) {
    std::set<std::string> names, all;
    // Passing true takes in the buttons on screens that are not showing, so every screen is
    // checked in one pass.
    for (auto* b : scene.FindComponents<eng::Button>(true)) {
        // Climbs until the parent is the canvas, which gives the screen. For
        // Canvas/BuildMode2/TopBar/Undo it stops at BuildMode2 and the key is "BuildMode2/Undo"; a
        // second Undo there would make the insert fail.
        const eng::SceneObject* screen = &b->sceneObject();
        while (screen->parent() && screen->parent()->name != "Canvas")
            screen = screen->parent();
        EXPECT_TRUE(names.insert(screen->name + "/" + b->sceneObject().name).second)
            << b->sceneObject().path();
        all.insert(b->sceneObject().name);
    }
    // From here the set holds bare button names without their screens, which is how the list below
    // gives them.
    names = all;
    for (const char* n : {"ModeIdle", "ModeUsta", "ModeSenka", "ModeObrazi", "ModeLiner", "Undo",
                          "Redo", "Reset", "Mirror", "Side", "Copy", "ZoomOut", "Background",
                          "BrushSmall", "BrushSpray", "StampQuarter", "HeadHair", "MouthSmall"})
        EXPECT_TRUE(names.count(n)) << n;
}

TEST_F(Desk, TheTemplateStaysBlankWhenClearedBeforeAnyModeAndAStrokeFollowsAReset) {
    auto* fs = scene.FindComponent<FaceShader>();
    ASSERT_TRUE(fs && fs->texFarbanje);
    const auto blank = fs->texFarbanje->GetPixels32();
    // A recognisable colour in the working array makes any write of it into the template show up
    // as a difference from the blank copy.
    f->arrayFarbe.assign(f->arrayFarbe.size(), eng::Color32{1, 2, 3, 4});
    f->Clear(); // before any mode: writes the painter's own working textures
    EXPECT_EQ(fs->texFarbanje->GetPixels32(), blank);
    EXPECT_NE(f->teksturaFarbe, fs->texFarbanje);

    PressButton("ModeUsta");
    WaitForFraming(scene);
    auto lips = ScreenPointOfArea(scene, 1, kLipsBox);
    ASSERT_TRUE(lips);
    Stroke(*lips, 40);
    f->ResetTexture();
    PressButton("ModeUsta"); // every way into a paint mode takes the pair for editing
    Stroke(*lips, 40);
    EXPECT_GT(PaintedTexels(*f->listTexture[1]), 100);
    EXPECT_EQ(PaintedTexels(*f->listTexture[0]), 0);
}
