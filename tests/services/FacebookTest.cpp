// The social page bridge in the game scene: one per process, its flags and the post's
// text, the loading gear, the login notice and its retry while the player is away.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/language/LanguageManager.h"
#include "src/services/FacebookManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Works on the bridge that the game scene itself holds, not on one made by the test. The checks in
// SetUp are fatal, so a scene without the bridge, its gear or its notice fails there and the test
// body doesn't run.
class Facebook : public GameFixture {
  protected:
    Facebook() : GameFixture(Start{true, 2, "MainMenu"}) {}
    void SetUp() override {
        GameFixture::SetUp();
        auto* o = scene.Find("FacebookManager");
        ASSERT_TRUE(o);
        fb = o->GetComponent<FacebookManager>();
        ASSERT_TRUE(fb && fb->loadingGear.get() && fb->popUpInfo.get());
    }
    // Gives an empty string when the label isn't in the scene, so a comparison fails instead of
    // reading through null.
    std::string Notice() {
        auto* n = scene.Find("Canvas/popUpInfo/Notice/NoticeText/NoticeTextLabel");
        return n ? n->GetComponent<eng::Text>()->text : "";
    }
    FacebookManager* fb = nullptr;
    eng::LogCapture log;
};

TEST_F(Facebook, ASecondBridgeGoesAtTheEndOfItsFrameAndTheFirstKeepsItsState) {
    fb->SharePost("first post");
    auto* second = scene.CreateObject("FacebookManager")->AddComponent<FacebookManager>();
    EXPECT_TRUE(second->destroyedAsSecond());
    // The raw pointer can't be used once the object is gone; the Ref turns empty then and can
    // still be asked after the frame.
    eng::Ref<eng::SceneObject> secondObject(&second->sceneObject());
    EXPECT_TRUE(secondObject.get()); // until the frame ends
    Step();
    EXPECT_FALSE(secondObject.get());
    ASSERT_EQ(scene.FindComponents<FacebookManager>(true).size(), 1u);
    EXPECT_EQ(FacebookManager::Instance(), fb);
    EXPECT_EQ(fb->textToShare, "first post");
    EXPECT_EQ(log.Count("__________SharePost()__________SharePost"), 1);
}

TEST_F(Facebook, LoginFlagsAndTheLoadingGear) {
    EXPECT_FALSE(fb->loadingGear->activeSelf()); // stopped as the bridge woke
    // Before isInit is set, AutoLogin only notes the wish in callLogin. The same call after it
    // logs in.
    fb->AutoLogin();
    EXPECT_TRUE(fb->callLogin);
    EXPECT_FALSE(FacebookManager::isLogin());
    fb->isInit = true;
    fb->AutoLogin();
    EXPECT_TRUE(FacebookManager::isLogin());
    fb->SetLogedIn();
    EXPECT_TRUE(log.Contains("Login successfull"));

    fb->StartLoadingAnimation();
    EXPECT_TRUE(fb->loadingGear->activeSelf());
    auto* a = fb->loadingGear->GetComponent<eng::Animator>();
    Step(15);
    EXPECT_TRUE(a->IsPlaying(FacebookManager::kLoadingClip));
    // A clip can count as playing while nothing moves, so the angle is checked as well.
    EXPECT_NE(fb->loadingGear->transform.localEulerAngles().z, 0.f);
    fb->StopLoadingAnimation();
    EXPECT_FALSE(fb->loadingGear->activeSelf());
}

TEST_F(Facebook, TheLoginNoticeWaitsASecondAtATimeWhileThePlayerIsAway) {
    fb->leftApp = true;
    fb->ShowLoginPopUp();
    // The counts fit a second of about 60 steps: one try after 30, the second by 65.
    Step(30);
    EXPECT_EQ(log.Count("ShowLoginPopUp()"), 1);
    Step(35); // a second later it tries again, and again while away
    EXPECT_EQ(log.Count("ShowLoginPopUp()"), 2);
    EXPECT_NE(Notice(), LanguageManager::texts().loginSuccesufull);
    fb->leftApp = false;
    // Coming back shows nothing by itself; the waiting retry has to fall due, and by step 127 the
    // third try has, which sets the text.
    Step(62);
    EXPECT_EQ(log.Count("ShowLoginPopUp()"), 3);
    EXPECT_EQ(Notice(), LanguageManager::texts().loginSuccesufull);
}

} // namespace
