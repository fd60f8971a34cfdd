// The girl as the game scene wires her: the desk's face-type buttons, face-shape buttons
// and slider, the controller's fields and the eyes' shared material.
#include "content/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "scene/GameScene.h"
#include "src/catalogue/Parser.h"
#include "src/character/Girl.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Works on the scene the game itself builds, reached through its real buttons, so a missing link
// between desk, controller and girl shows up here. GirlFixture in GirlTest.cpp wires those links
// by hand instead.
class GirlInTheGame : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Show("faceMorf"); // the face-shape screen, where the face buttons are
        girl = Shared().girlGlobal.get();
        ASSERT_NE(girl, nullptr);
        ASSERT_TRUE(girl->girlData);
    }
    // Searches by renderer, so only objects that draw something can be found. Returns the first
    // match, or null when there is none.
    eng::SceneObject* Find(content::Name name) {
        for (auto* r : scene.FindComponents<eng::Renderer>(true))
            if (r->sceneObject().name == name) return &r->sceneObject();
        return nullptr;
    }
    // Dereferences without a check, so the scene must contain the face mesh with a skinned
    // renderer.
    eng::SkinnedMeshRenderer& Head() {
        return *Find(content::kFaceMesh)->GetComponent<eng::SkinnedMeshRenderer>();
    }

    Girl* girl = nullptr;
};

// The link has to hold both ways: the controller points to the published girl, and she points back
// to the controller whose slider she uses.
TEST_F(GirlInTheGame, TheControllerPublishesTheScenesGirl) {
    Aplikacija* app = scene.FindComponent<Aplikacija>(true);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->girl.get(), girl);
    EXPECT_EQ(girl->aplikacija.get(), app);
    EXPECT_EQ(girl->girlData->faceType, "FaceEuropeTexture");
}

// Follows a click through to the stored parameter and on to the mesh. CheeksRoundness, shape 5 on
// the head, stands in for the whole preset; GirlTest.cpp goes through every parameter.
TEST_F(GirlInTheGame, TheFaceTypeButtonsSwitchTheFace) {
    const auto presets = Parser::GetCategoryShopAs<SkinData>("Skin");
    ASSERT_TRUE(presets && presets->size() == 3);
    for (size_t i = 0; i < 3; ++i) {
        const std::string type(content::kFaceTextures[i]);
        ButtonNamed(type).Click();
        EXPECT_EQ(girl->girlData->faceType, type);
        EXPECT_EQ(girl->girlData->skinData->GetParam("CheeksRoundness"),
                  (*presets)[i]->GetParam("CheeksRoundness"))
            << type;
        EXPECT_EQ(Head().GetBlendShapeWeight(5), (*presets)[i]->GetParam("CheeksRoundness"))
            << type;
    }
}

TEST_F(GirlInTheGame, AFaceShapeButtonAndTheSliderReshapeTheHead) {
    Aplikacija* app = scene.FindComponent<Aplikacija>(true);
    eng::Slider* slider = app->skinSlider.get();
    ASSERT_NE(slider, nullptr);
    eng::Button& mouth = ButtonNamed("MouthSmall");
    mouth.Click();
    EXPECT_EQ(girl->curretnSkinSliderName, "MouthSmall");
    EXPECT_TRUE(mouth.sceneObject().child(0)->GetComponent<eng::Image>()->enabled());
    EXPECT_TRUE(slider->sceneObject().activeSelf());
    EXPECT_EQ(slider->maxValue(), 40);
    // MouthSmall runs backwards on the slider: shown 5 with a maximum of 40 is stored as 40 - 5 =
    // 35, and that is the weight shape 7 gets.
    slider->SetValue(5);
    EXPECT_EQ(girl->girlData->skinData->GetParam("MouthSmall"), 35);
    EXPECT_EQ(Head().GetBlendShapeWeight(7), 35);

    ButtonNamed("JawWidth").Click();
    EXPECT_FALSE(mouth.sceneObject().child(0)->GetComponent<eng::Image>()->enabled());
    // JawWidth is not inverted, so 90 arrives as 90. MouthSmall must stay at 35, which shows that
    // the slider writes only to the parameter selected last.
    slider->SetValue(90);
    EXPECT_EQ(Head().GetBlendShapeWeight(34), 90);
    EXPECT_EQ(Head().GetBlendShapeWeight(7), 35) << "the other value stays";
}

// Looks each eye up by its own renderer, so an eye drawn with a material the girl does not reach
// would fail. Green is checked because 0.7 differs from the other three channels.
TEST_F(GirlInTheGame, TheEyeColourReachesBothEyes) {
    girl->SetEyeColor(std::make_shared<const ColorID>("t", 0.1f, 0.7f, 0.3f, 1.f));
    for (content::Name eye : {content::kEyeLeft, content::kEyeRight}) {
        eng::SceneObject* o = Find(eye);
        ASSERT_NE(o, nullptr) << eye;
        const eng::Color c = o->GetComponent<eng::Renderer>()->material()->GetColor("_EyeColor");
        EXPECT_FLOAT_EQ(c.g, 0.7f) << eye;
    }
}

} // namespace
