// The game scene's piercings and pattern, tried with the desktop keys.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "scene/GameScene.h"
#include "src/character/FaceShader.h"
#include "src/character/PiercingManager.h"
#include "src/paint/PatternCreator.h"
#include "tools/names/ContentNames.h"

#include <gtest/gtest.h>

namespace {
struct GameKeys : ::testing::Test {
    eng::Scene scene;
    void SetUp() override {
        eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Application::ClearQuit();
        eng::Application::SetScreenSize(540, 960);
        glam::BuildGameScene(scene);
        Step(2);
    }
    void TearDown() override {
        eng::Input::Reset();
        eng::Resources::SetRoot("assets/");
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
            eng::Input::BeginFrame();
        }
    }
    void Key(int key, bool shift = false) {
        eng::Input::SetModifiers(false, shift);
        eng::Input::PressKey(key);
        Step();
        eng::Input::ReleaseKey(key);
        eng::Input::SetModifiers(false, false);
        Step();
    }
};
} // namespace

TEST_F(GameKeys, PiercingKeysShowCatalogueModelsOnTheFace) {
    ASSERT_TRUE(eng::Application::fatalError().empty()) << eng::Application::fatalError();
    auto pms = scene.FindComponents<PiercingManager>(true);
    ASSERT_EQ(pms.size(), 1u);
    PiercingManager* pm = pms[0];
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(pm->PiercingObject(i)->activeInHierarchy()) << i;
    Key('p');
    eng::SceneObject* first = pm->PiercingObject(0);
    ASSERT_TRUE(first->activeInHierarchy());
    auto* r = first->GetComponent<eng::MeshRenderer>();
    ASSERT_TRUE(r && r->mesh);
    EXPECT_GT(r->mesh->vertexCount(), 0);
    // On the face: within a few centimetres of the face's left brow, in front of the head.
    const glm::vec3 at = first->transform.position();
    EXPECT_GT(at.x, content::kHeadRootPosition[0]);
    EXPECT_LT(std::abs(at.y - content::kHeadRootPosition[1]), 0.15f);
    Key('o');
    EXPECT_EQ(pm->currentPosit, PiercingManager::PiercingPozition::Obrva_Levo2);
    Key('p');
    EXPECT_TRUE(pm->PiercingObject(1)->activeInHierarchy());
}

TEST_F(GameKeys, PatternKeysStampTheFaceTextureAndSwitchSides) {
    auto pcs = scene.FindComponents<PatternCreator>(true);
    ASSERT_EQ(pcs.size(), 1u);
    PatternCreator* pc = pcs[0];
    auto* face = scene.FindComponents<FaceShader>(true).front();
    const auto plain =
        eng::Resources::LoadTexture("Textures/" + std::string(content::kFaceTextures[0]));
    ASSERT_TRUE(plain && face->shaderFaca);
    EXPECT_EQ(face->shaderFaca->mainTexture()->GetPixels32(), plain->GetPixels32());
    Key('t');
    auto stamped = face->shaderFaca->mainTexture();
    EXPECT_NE(stamped->GetPixels32(), plain->GetPixels32());
    EXPECT_EQ(pc->currentPosition, PatternCreator::PatternPosition::Levo);
    Key('t', true);
    EXPECT_EQ(pc->currentPosition, PatternCreator::PatternPosition::Desno);
    EXPECT_NE(face->shaderFaca->mainTexture(), stamped);
}
