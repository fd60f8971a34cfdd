// The privacy policy in the game scene: opened from the options, read from the shipped
// resource, closed by its button or the back key without leaving the options.
#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "scene/Commands.h"
#include "src/language/LanguageManager.h"
#include "src/services/PrivacyPolicyLoader.h"
#include "src/ui/EscapeButton.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the policy panel inside the full game scene, started at the options. Each test fetches the
// loader through its static accessor, clicks the options' policy button and steps some frames
// before reading the panel's state and labels. One test follows opening and closing, the other the
// texts under changing languages. The loader pointers are checked before use, so a scene without a
// loader fails cleanly instead of crashing.
class PrivacyScene : public GameFixture {
  protected:
    PrivacyScene() : GameFixture(Start{true, 2, "GameSettings"}) {}
    eng::SceneObject* Panel() { return scene.Find("Canvas/privacyPolicy"); } // null while hidden
};

TEST_F(PrivacyScene, TheOptionsOpenItAndTheBackKeyClosesOnlyIt) {
    PrivacyPolicyLoader* loader = PrivacyPolicyLoader::instance();
    eng::SceneObject* options = scene.Find("Canvas/GameSettings");
    ASSERT_TRUE(options);
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->panelOpen());
    Click("OptionsPrivacy");
    Step(2);
    ASSERT_TRUE(loader->panelOpen());
    // The pointer is kept for the check after closing: a hidden panel makes Panel() return null,
    // so a fresh lookup could not ask it for activeSelf().
    eng::SceneObject* panel = Panel(); // found while it shows
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    ASSERT_TRUE(loader->privacyPolicyTitleText.get() && loader->privacyPolicyText.get() &&
                loader->privacyPolicyLink.get() && loader->privacyPolicyEmail.get());
    EXPECT_EQ(loader->privacyPolicyTitleText->text, "Privacy Policy");
    EXPECT_TRUE(loader->privacyPolicyText->text.starts_with("Glamface respects your privacy."));
    EXPECT_EQ(loader->privacyPolicyLink->text, loader->linkPrivacyPolicy);
    EXPECT_NE(loader->privacyPolicyEmail->text.find('@'), std::string::npos);

    // The key stays down for one whole frame, so the press is there to be seen when the frame
    // runs.
    eng::Input::PressKey(eng::Key::Escape);
    Step();
    eng::Input::ReleaseKey(eng::Key::Escape);
    Step(3);
    EXPECT_FALSE(loader->panelOpen());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(options->activeInHierarchy()); // the back key closed the policy only
    EXPECT_EQ(scene.FindComponent<EscapeButton>(true)->StateToEscape(), "options");

    // A second round after the back key: the panel has to open again before its own button is
    // tried, so a close that left stale state behind would fail here.
    Click("OptionsPrivacy");
    Step(2);
    ASSERT_TRUE(loader->panelOpen());
    Click("PrivacyClose");
    Step(2);
    EXPECT_FALSE(loader->panelOpen());
    EXPECT_TRUE(options->activeInHierarchy());
}

// The shipped policies follow the language, the title with them.
TEST_F(PrivacyScene, ALanguageChangeReadsThatLanguagesPolicy) {
    PrivacyPolicyLoader* loader = PrivacyPolicyLoader::instance();
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_TRUE(loader && manager);
    Click("OptionsPrivacy");
    Step(2);
    ASSERT_TRUE(loader->privacyPolicyText.get() && loader->privacyPolicyTitleText.get());
    struct Row {
        const char* code;
        const char* title;
        const char* bodyStart;
    };
    // English comes last on purpose. The scene starts in English, so as the first row it could
    // pass without any reload; here it proves the way back from Arabic.
    const Row rows[] = {{"_jp", "プライバシーポリシー", "Glamfaceはあなたのプライバシー"},
                        {"_ar", "سياسة الخصوصية", "تحترم Glamface خصوصيتك."},
                        {"_eng", "Privacy Policy", "Glamface respects your privacy."}};
    for (const Row& r : rows) {
        manager->setChangeLanguageSceneMenu(r.code);
        Step(5);
        EXPECT_FALSE(loader->loading()) << r.code;
        EXPECT_EQ(loader->privacyPolicyTitleText->text, r.title) << r.code;
        EXPECT_TRUE(loader->privacyPolicyText->text.starts_with(r.bodyStart))
            << r.code << ": " << loader->privacyPolicyText->text;
        // Compares two truth values: for "_jp" both are false, for "_eng" both are true. An
        // English body left standing under another language breaks the match.
        EXPECT_EQ(loader->privacyPolicyText->text.find("Glamface respects") == 0,
                  std::string_view(r.code) == "_eng");
        EXPECT_NE(loader->privacyPolicyEmail->text.find('@'), std::string::npos) << r.code;
    }
}

} // namespace
