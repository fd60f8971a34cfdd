// The game scene built from the shipped content, driven on the headless engine.
#include "scene/GameScene.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "src/catalogue/GirlData.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/ToolsManager.h"
#include "tests/game/FaceTargets.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {
// Drives the scene the fixture built with key presses, pointer strokes and frame steps, and reads
// the outcome from the shared state, the materials and the paint canvases. Two tests only look at
// what the build left behind. The paint tests choose the lips by key, wait for the camera framing,
// then look up a screen point and stroke there; a point looked up earlier would belong to another
// view.
class GameScene : public GameFixture {};
} // namespace

TEST_F(GameScene, StartsCleanlyWithTheCatalogueRead) {
    EXPECT_TRUE(eng::Application::fatalError().empty()) << eng::Application::fatalError();
    ASSERT_TRUE(Shared().colorLipstick);
    EXPECT_NE(scene.Find("ToolHolder"), nullptr);
}

TEST_F(GameScene, TheHeadShowsTheCataloguesDefaultLook) {
    ASSERT_TRUE(Shared().girlDataDefault);
    const GirlData& girl = *Shared().girlDataDefault;
    // A missing object, a missing renderer and an empty material list all come back as null, so
    // the one assertion below stops the test before anything is dereferenced. Only the first
    // material is looked at.
    auto material = [&](const char* object) -> std::shared_ptr<eng::Material> {
        eng::SceneObject* o = scene.Find(object);
        auto* r = o ? o->GetComponent<eng::Renderer>() : nullptr;
        return r && !r->materials.empty() ? r->materials[0] : nullptr;
    };
    auto face = material("PLAYER_Girl_Face_Mesh"), eye = material("EyeAltL"),
         lashes = material("Eyelashes"), hair = material("Hair01");
    ASSERT_TRUE(face && eye && lashes && hair);
    EXPECT_EQ(face->GetColor("_BrowColor"), girl.browItem->colorBrow->color);
    EXPECT_EQ(face->GetTextureOffset("_Brows").y, girl.browItem->positionY);
    // 1 / 8.f is exactly 0.125 in binary, so the scale can be compared without a tolerance.
    EXPECT_EQ(face->GetTextureScale("_Brows"), glm::vec2(1, 1 / 8.f));
    EXPECT_TRUE(face->GetTexture("_Brows"));
    EXPECT_EQ(face->GetColor("_HairColor"), girl.hairItem->colorHair->color);
    EXPECT_EQ(hair->GetColor("_Color"), girl.hairItem->colorHair->color);
    EXPECT_EQ(eye->GetColor("_EyeColor"), girl.eyeItem->colorEye->color);
    EXPECT_EQ(lashes->GetColor("_Color1"), girl.eyelasheItem->colorEdge->color);
    EXPECT_EQ(lashes->GetColor("_Color2"), girl.eyelasheItem->colorBase->color);
    EXPECT_TRUE(lashes->GetTexture("_Eyelashes"));
}

TEST_F(GameScene, LipstickStrokeStaysOnTheLips) {
    Key('1');
    ASSERT_EQ(Shared().currentMode, GlobalVariables::Mode::Usta);
    WaitForFraming(scene);
    auto p = ScreenPointOfArea(scene, 1, kLipsBox);
    ASSERT_TRUE(p);
    Stroke(*p, 60);
    auto* f = scene.FindComponent<Farbanje>();
    // This pointer is fetched once and read again after each undo and redo, so these have to write
    // into the same texture object.
    auto green = f->listTexture[1];
    auto red = f->listTexture[0];
    EXPECT_GT(PaintedTexels(*green, kLipsBox, true), 200);
    EXPECT_EQ(PaintedTexels(*green, {176, 100, 336, 210}, false), 0) << "paint outside the lips";
    EXPECT_EQ(PaintedTexels(*red, {0, 0, 512, 512}, true), 0);
    // The lipstick follows the pointer.
    auto* tools = scene.FindComponent<ToolsManager>();
    EXPECT_EQ(tools->currentIndexTool, int(ToolsManager::Tool::Lipsticker));
    // Ctrl+Z takes the stroke back; Ctrl+Shift+Z and Ctrl+Y bring it back.
    const auto painted = green->GetPixels32();
    struct Case {
        bool shift;
        int key;
        bool paintedAfter;
    };
    // Starting from one stroke, the first undo empties the canvas, redo with Shift restores it,
    // the second undo empties it again and Y restores it. The last Y finds nothing left to redo
    // and must leave the paint as it is.
    for (auto [shift, key, paintedAfter] : std::vector<Case>{{false, 'z', false},
                                                             {true, 'z', true},
                                                             {false, 'z', false},
                                                             {false, 'y', true},
                                                             {false, 'y', true}}) {
        KeyWith(true, shift, key);
        if (paintedAfter)
            EXPECT_EQ(green->GetPixels32(), painted) << char(key) << shift;
        else
            EXPECT_EQ(PaintedTexels(*green, {0, 0, 512, 512}, true), 0) << char(key) << shift;
    }
}

// A quick Ctrl+Z or Ctrl+Y: Ctrl goes down and up again around the letter between two
// frames, so when the frame runs no Ctrl is held; the letter's press still carries it.
TEST_F(GameScene, QuickCtrlZAndCtrlYWithCtrlUpByTheFrame) {
    Key('1');
    WaitForFraming(scene);
    auto p = ScreenPointOfArea(scene, 1, kLipsBox);
    ASSERT_TRUE(p);
    Stroke(*p, 60);
    auto* f = scene.FindComponent<Farbanje>();
    ASSERT_EQ(f->undoCount(), 1);
    auto quick = [&](int key) {
        eng::Input::PressKey(key, {true, false});
        eng::Input::ReleaseKey(key);
        // Ctrl is cleared after the press and before the step, so only the modifiers stored with
        // the press can make this an undo or a redo.
        eng::Input::SetModifiers(false, false);
        Step();
    };
    quick('z');
    EXPECT_EQ(f->undoCount(), 0) << "undone";
    EXPECT_EQ(f->redoCount(), 1);
    quick('y');
    EXPECT_EQ(f->undoCount(), 1) << "redone";
    // The other way round: a plain Z whose Ctrl came only after it is no undo.
    eng::Input::PressKey('z', {false, false});
    // Ctrl is now held when the frame runs, though the press recorded none. Code that asked for
    // the live modifiers would undo here and drop the count from 1 to 0.
    eng::Input::SetModifiers(true, false);
    Step();
    eng::Input::ReleaseKey('z');
    eng::Input::SetModifiers(false, false);
    Step();
    EXPECT_EQ(f->undoCount(), 1);
}
