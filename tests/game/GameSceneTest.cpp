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
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/ToolsManager.h"
#include "tests/game/FaceTargets.h"

#include <gtest/gtest.h>

namespace {
class GameScene : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Application::ClearQuit();
        eng::Application::SetScreenSize(kViewWidth, kViewHeight);
        GlobalVariables::currentMode = GlobalVariables::Mode::Idle;
        GlobalVariables::isLeftSide = true;
        Farbanje::isMirror = false;
        glam::BuildGameScene(scene);
        Step(2);
    }
    void TearDown() override { eng::Input::Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
            eng::Input::BeginFrame();
        }
    }
    void Key(int key) {
        eng::Input::PressKey(key);
        Step();
        eng::Input::ReleaseKey(key);
        Step();
    }
    // A horizontal stroke of `half` pixels either side of p.
    void Stroke(glm::vec2 p, float half) {
        eng::Input::SetPointer(p - glm::vec2(half, 0));
        eng::Input::PressButton(0);
        Step();
        for (int i = 0; i <= 16; ++i) {
            eng::Input::SetPointer(p + glm::vec2(-half + 2 * half * float(i) / 16, 0));
            Step();
        }
        eng::Input::ReleaseButton(0);
        Step(2);
    }
    static int Painted(const eng::Texture& t, UvBox inside, bool wantInside) {
        int count = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                if (t.GetPixel32(x, y).a == 0) continue;
                bool in = x >= inside.u0 && x < inside.u1 && y >= inside.v0 && y < inside.v1;
                if (in == wantInside) ++count;
            }
        return count;
    }
    eng::Scene scene;
};
} // namespace

TEST_F(GameScene, StartsCleanlyWithTheCatalogueRead) {
    EXPECT_TRUE(eng::Application::fatalError().empty()) << eng::Application::fatalError();
    ASSERT_TRUE(FarbanjeManager::colorLipstick);
    EXPECT_NE(scene.Find("ToolHolder"), nullptr);
}

TEST_F(GameScene, TheHeadShowsTheCataloguesDefaultLook) {
    ASSERT_TRUE(GlobalVariables::girlDataDefault);
    const GirlData& girl = *GlobalVariables::girlDataDefault;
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
    ASSERT_EQ(GlobalVariables::currentMode, GlobalVariables::Mode::Usta);
    WaitForFraming(scene);
    auto p = ScreenPointOfArea(scene, 1, kLipsBox);
    ASSERT_TRUE(p);
    Stroke(*p, 60);
    auto* f = scene.FindComponent<Farbanje>();
    auto green = f->listTexture[1];
    auto red = f->listTexture[0];
    EXPECT_GT(Painted(*green, kLipsBox, true), 200);
    EXPECT_EQ(Painted(*green, {176, 100, 336, 210}, false), 0) << "paint outside the lips";
    EXPECT_EQ(Painted(*red, {0, 0, 512, 512}, true), 0);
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
    for (auto [shift, key, paintedAfter] : std::vector<Case>{{false, 'z', false},
                                                             {true, 'z', true},
                                                             {false, 'z', false},
                                                             {false, 'y', true},
                                                             {false, 'y', true}}) {
        eng::Input::SetModifiers(true, shift);
        Key(key);
        eng::Input::SetModifiers(false, false);
        if (paintedAfter)
            EXPECT_EQ(green->GetPixels32(), painted) << char(key) << shift;
        else
            EXPECT_EQ(Painted(*green, {0, 0, 512, 512}, true), 0) << char(key) << shift;
    }
}
