// The game scene's piercings and pattern, tried with the desktop keys.
#include "content/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "scene/Commands.h"
#include "scene/GameScene.h"
#include "src/character/FaceShader.h"
#include "src/character/PiercingManager.h"
#include "src/paint/PatternCreator.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// Puts the global resource root back once the base fixture has been torn down, so that a changed
// root does not carry over into the next test.
struct GameKeys : GameFixture {
    void TearDown() override {
        GameFixture::TearDown();
        eng::Resources::SetRoot("assets/");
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
    pm->currentPosit = PiercingManager::PiercingPozition::Obrva_Levo1; // the left brow's first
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

// Plain 't' stamps the side that is current, Levo at first. With the modifier it ends on Desno and
// the face gets another texture.
TEST_F(GameKeys, PatternKeysStampTheFaceTextureAndSwitchSides) {
    auto pcs = scene.FindComponents<PatternCreator>(true);
    ASSERT_EQ(pcs.size(), 1u);
    PatternCreator* pc = pcs[0];
    auto* face = scene.FindComponents<FaceShader>(true).front();
    // Loaded separately as the reference for an unstamped face, and compared by pixels rather than
    // by pointer.
    const auto plain =
        eng::Resources::LoadTexture("Textures/" + std::string(content::kFaceTextures[0]));
    ASSERT_TRUE(plain && face->shaderFaca);
    EXPECT_EQ(face->shaderFaca->mainTexture()->GetPixels32(), plain->GetPixels32());
    Key('t');
    // Held until the end, so that the last check compares two live textures instead of a reused
    // address.
    auto stamped = face->shaderFaca->mainTexture();
    EXPECT_NE(stamped->GetPixels32(), plain->GetPixels32());
    EXPECT_EQ(pc->currentPosition, PatternCreator::PatternPosition::Levo);
    KeyWith(false, true, 't');
    EXPECT_EQ(pc->currentPosition, PatternCreator::PatternPosition::Desno);
    EXPECT_NE(face->shaderFaca->mainTexture(), stamped);
}

// A face-type change puts the plain face texture on: the chosen pattern must go onto the
// new face, and back on the first type the face is as it was.
TEST_F(GameKeys, ThePatternStaysThroughFaceTypeChanges) {
    auto* face = scene.FindComponents<FaceShader>(true).front();
    auto* table = glam::CommandTable::Of(scene);
    ASSERT_TRUE(face->shaderFaca && table);
    const auto plainOf = [](size_t type) {
        return eng::Resources::LoadTexture("Textures/" + std::string(content::kFaceTextures[type]))
            ->GetPixels32();
    };
    // The texels where the face shows something other than its plain face-type texture.
    const auto stampedTexels = [&](size_t type) {
        const auto shown = face->shaderFaca->mainTexture()->GetPixels32();
        const auto plain = plainOf(type);
        EXPECT_EQ(shown.size(), plain.size());
        std::vector<size_t> at;
        for (size_t i = 0; i < std::min(shown.size(), plain.size()); ++i)
            if (shown[i] != plain[i]) at.push_back(i);
        return at;
    };
    Key('t');
    const auto firstLook = face->shaderFaca->mainTexture()->GetPixels32();
    const std::vector<size_t> footprint = stampedTexels(0);
    ASSERT_GT(footprint.size(), 100u);
    for (size_t type : {size_t(1), size_t(2), size_t(0)}) {
        ASSERT_TRUE(table->Run("faceType." + std::string(content::kFaceTextures[type])));
        Step();
        const std::vector<size_t> now = stampedTexels(type);
        // The same motif in the same place: a texel or two may blend to the skin's colour.
        EXPECT_GT(now.size(), footprint.size() * 9 / 10) << content::kFaceTextures[type];
        for (size_t i : now)
            ASSERT_TRUE(std::binary_search(footprint.begin(), footprint.end(), i))
                << content::kFaceTextures[type] << " texel " << i << " outside the pattern";
    }
    EXPECT_TRUE(face->shaderFaca->mainTexture()->GetPixels32() == firstLook)
        << "back on the first face type the face differs from its first look";
}
