// The privacy-policy resource and its panel: what each "string" element does, the failure
// rules, and the panel from its first frame.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/language/LanguageManager.h"
#include "src/services/PrivacyPolicyLoader.h"
#include "tests/UniqueTemp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Tests the policy reader alone and then the panel that shows its result. The reader gets XML
// strings, built here around a list of string elements, and is compared with a known starting
// state. The panel tests write XML files into a temporary resource root, run scene frames until
// the loader has finished, and read the labels. The resource root and the URL opener are static
// settings, so the fixture sets them up for each test and puts them back afterwards.
std::string Doc(const std::string& strings) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>" + strings + "</resources>";
}

// Body strings are appended in document order, on top of what the texts already held: "Old." +
// "Glam. " + "One. " + "Two." gives "Old.Glam. One. Two.". The link is replaced instead. Starting
// from a filled body and link lets the rows tell the two apart.
TEST(PrivacyResource, EachStringDoesWhatItsNameSays) {
    struct Row {
        std::string xml;
        bool ok;
        glam::PrivacyTexts after; // from {"Old.", "https://initial.example/p", ""}
    };
    const glam::PrivacyTexts start{"Old.", "https://initial.example/p", ""};
    const Row rows[] = {
        {Doc("<string name=\"name_of_account\">Glam. </string>"
             "<string name=\"privacy_policy_body_text\">One. </string>"
             "<string name=\"privacy_policy_body_text\">Two.</string>"),
         true,
         {"Old.Glam. One. Two.", "https://initial.example/p", ""}},
        {Doc("<string name=\"privacy_policy_link_text\"><a>https://new.example/privacy</a></string>"
             "<string name=\"email\">me@new.example</string>"
             "<string name=\"other\">ignored</string>"),
         true,
         {"Old.", "https://new.example/privacy", "me@new.example"}},
        // Markup in the body keeps its words; an element of another name is not a string.
        {Doc("<string name=\"privacy_policy_body_text\">We <b>never</b> send.</string>"
             "<note name=\"email\">no</note>"),
         true,
         {"Old.We never send.", "https://initial.example/p", ""}},
        // The root's name is anyone's.
        {"<policy><string name=\"email\">a@b.example</string></policy>",
         true,
         {"Old.", "https://initial.example/p", "a@b.example"}},
        // Failures change nothing.
        {Doc("<string name=\"privacy_policy_body_text\">One.</string><string>no name</string>"),
         false, start},
        {"<resources><string name=\"email\">x</resources>", false, start},
        {"not XML at all", false, start},
        {"", false, start},
    };
    for (const Row& r : rows) {
        // A fresh copy for each row, since the reader appends to the body and would otherwise
        // carry one row's words into the next.
        glam::PrivacyTexts t = start;
        EXPECT_EQ(glam::ReadPrivacyResource(r.xml, t), r.ok) << r.xml;
        // On a failing row these compare with the start values, which makes the read all or
        // nothing: "One." stands before the nameless string, yet the body must still be "Old.".
        EXPECT_EQ(t.body, r.after.body) << r.xml;
        EXPECT_EQ(t.link, r.after.link) << r.xml;
        EXPECT_EQ(t.email, r.after.email) << r.xml;
    }
}

TEST(PrivacyResource, TheShippedPolicyReads) {
    // Points at the assets in the build folder, and the load below uses the loader's own resource
    // name and size limit, so the file is read under the panel's conditions.
    eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
    auto text =
        eng::Resources::LoadText(PrivacyPolicyLoader::kResource, PrivacyPolicyLoader::kLimit);
    ASSERT_TRUE(text);
    glam::PrivacyTexts t;
    ASSERT_TRUE(glam::ReadPrivacyResource(*text, t));
    EXPECT_TRUE(t.link.starts_with("https://")) << t.link;
    // Built the same way as the address GoToEmail opens, so an e-mail text that cannot form a
    // valid mailto address fails here.
    EXPECT_TRUE(eng::Application::IsOpenableURL("mailto:" + t.email)) << t.email;
    // These phrases are a promise the English policy has to keep making; a rewording that drops
    // them must change this test too.
    EXPECT_NE(t.body.find("only"), std::string::npos);
    EXPECT_NE(t.body.find("sends nothing"), std::string::npos);
}

// A minimal scene: a panel with its canvas group, a content holder with four labels, and the
// loader on an object of its own. Three labels start with "old ..." texts, so a label that was
// never written can be told from one set to an empty text.
class PrivacyPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed step keeps the frames independent of the machine's clock.
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        root = UniqueTempDir("glam_privacy");
        eng::Resources::SetRoot(root.string());
        eng::SceneObject* panel = scene.CreateObject("Panel");
        panel->AddComponent<eng::RectTransform>();
        group = panel->AddComponent<eng::CanvasGroup>();
        holder = scene.CreateObject("Content", panel);
        auto label = [&](const char* name, const char* text) {
            auto* t = scene.CreateObject(name, holder)->AddComponent<eng::Text>();
            t->text = text;
            return t;
        };
        // SetUp runs no frame, so the references below can be filled in after the component
        // exists, and a test can still write its files before the first load.
        loader = scene.CreateObject("Loader")->AddComponent<PrivacyPolicyLoader>();
        loader->privacyPanel = group;
        loader->privacyPolicyTitleText = label("Title", "");
        loader->privacyPolicyText = label("Body", "old body");
        loader->privacyPolicyLink = label("Link", "old link");
        loader->privacyPolicyEmail = label("Email", "old mail");
        loader->contentHolder = holder;
        loader->linkPrivacyPolicy = "https://initial.example/p";
        // Records the address instead of opening it, and returns true for success. It captures
        // this fixture, so TearDown has to remove it before the fixture goes.
        eng::Application::SetURLOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
    }
    void TearDown() override {
        eng::Application::SetURLOpener(nullptr);
        eng::Resources::SetRoot("assets/");
        // With an error code the removal reports failure without throwing, so a leftover file
        // cannot break the tear-down.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The code becomes part of the file name: "_xx" writes privacy_policy_xx.xml, and an empty
    // code writes the common privacy_policy.xml. Binary mode keeps the bytes as given.
    void Resource(const std::string& text, const std::string& code = "") {
        std::ofstream(root / ("privacy_policy" + code + ".xml"), std::ios::binary) << text;
    }
    // Frames until the load has ended; the content's active flag at the end of each.
    std::vector<bool> Load() {
        std::vector<bool> shown;
        // The limit of 20 frames turns a load that never ends into failed checks instead of a
        // hanging test.
        for (int i = 0; i < 20; ++i) {
            scene.Frame();
            shown.push_back(holder->activeSelf());
            // The first frame never ends the loop, because loading() may still be false before the
            // load has begun. At least two frames run, so the result holds at least two flags.
            if (i > 0 && !loader->loading()) break;
        }
        return shown;
    }
    std::string LabelOf(eng::Ref<eng::Text>& t) { return t->text; }
    fs::path root;
    eng::Scene scene;
    eng::CanvasGroup* group = nullptr;
    eng::SceneObject* holder = nullptr;
    PrivacyPolicyLoader* loader = nullptr;
    std::vector<std::string> opened;
    eng::LogCapture log;
};

TEST_F(PrivacyPanel, StartsHiddenLoadsAndRebuildsItsLayoutInFourFrames) {
    Resource(Doc("<string name=\"name_of_account\">Glam. </string>"
                 "<string name=\"privacy_policy_body_text\">Body.</string>"
                 "<string name=\"email\">hi@glam.example</string>"));
    const std::vector<bool> shown = Load();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(LabelOf(loader->privacyPolicyTitleText), "Privacy Policy");
    EXPECT_EQ(LabelOf(loader->privacyPolicyText), "Glam. Body.");
    EXPECT_EQ(LabelOf(loader->privacyPolicyLink), "https://initial.example/p"); // no link string
    EXPECT_EQ(LabelOf(loader->privacyPolicyEmail), "hi@glam.example");
    // Hidden, shown, hidden, shown: a frame each, the last ones of the load.
    ASSERT_GE(shown.size(), 4u);
    // Just the last four flags are compared: the frames spent before the layout rebuild may vary
    // in number, while the rebuild itself has to end the load.
    EXPECT_EQ(std::vector<bool>(shown.end() - 4, shown.end()),
              (std::vector<bool>{false, true, false, true}));

    loader->EnablePanel();
    // The three group values change together. A panel with alpha 0 that still blocked raycasts
    // would be invisible and yet swallow clicks meant for what lies behind it.
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);
    loader->GoToSitePrivacyPolicy();
    loader->GoToEmail();
    // The first address is the loader's initial link, as the resource gave none; the second is the
    // e-mail label's text with "mailto:" put in front.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://initial.example/p", "mailto:hi@glam.example"}));
    loader->DisablePanel();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(PrivacyPanel, AMissingBrokenOrHostileResourceLeavesTheLabels) {
    // The last case puts a named pipe where the file should be. Opening a pipe for reading
    // normally waits for a writer, and none comes here, so a loader that simply opened the path
    // would hang the test.
    const std::function<void()> cases[] = {
        [] {},                                                      // missing
        [this] { Resource("<resources><string name=\"email\">"); }, // not XML
        [this] { Resource(Doc("<string>nameless</string>")); },     // a string without name
        [this] {
            // The text alone is as long as the limit, so the markup around it pushes the file
            // over.
            Resource(Doc("<string name=\"email\">" + std::string(PrivacyPolicyLoader::kLimit, 'x') +
                         "</string>"));
        }, // too large
        [this] { ASSERT_EQ(mkfifo((root / "privacy_policy.xml").c_str(), 0600), 0); },
    };
    for (const auto& make : cases) {
        std::error_code ec;
        // Clears the previous case's file. Without this the pipe could not be made, as mkfifo
        // fails on an existing name.
        fs::remove(root / "privacy_policy.xml", ec);
        make();
        auto* second = scene.CreateObject("Another")->AddComponent<PrivacyPolicyLoader>();
        (void)second; // the first stays in force; this one's object goes
        // One loader lives through all the cases, so its load is started again by hand for each.
        loader->StartRoutine(loader->LoadPrivacy());
        Load();
        EXPECT_EQ(LabelOf(loader->privacyPolicyText), "old body");
        EXPECT_EQ(LabelOf(loader->privacyPolicyLink), "old link");
        EXPECT_EQ(LabelOf(loader->privacyPolicyEmail), "old mail");
        EXPECT_EQ(loader->linkPrivacyPolicy, "https://initial.example/p");
        // A load hides the content while it rebuilds the layout; one that fails must not leave it
        // hidden.
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_EQ(scene.Find("Another"), nullptr);
        EXPECT_EQ(PrivacyPolicyLoader::instance(), loader);
    }
}

TEST_F(PrivacyPanel, EachLanguageShowsItsOwnPolicyElseTheCommonOne) {
    Resource(Doc("<string name=\"name_of_account\">Common.</string>"));
    Resource(Doc("<string name=\"privacy_policy_link_text\"><a>https://own.example/p</a></string>"
                 "<string name=\"name_of_account\">Own.</string>"
                 "<string name=\"email\">own@glam.example</string>"),
             "_xx");
    Resource("<resources><string name=\"email\">", "_zz"); // its own, but broken
    Load();
    auto* panel = scene.CreateObject("Language")->AddComponent<Language_Privacy>();
    struct Row {
        const char* code;
        const char* body; // each load starts from the scene's texts: nothing appended twice
        const char* link;
        const char* email;
    };
    // The order carries part of the test. "_zz" expects what the "_yy" row before it showed. The
    // second "_xx" would read "Common.Own." if bodies piled up, and the "_eng" row after it checks
    // that the link returns to the initial one.
    const Row rows[] = {
        {"_xx", "Own.", "https://own.example/p", "own@glam.example"},
        {"_yy", "Common.", "https://initial.example/p", ""}, // none of its own
        {"_zz", "Common.", "https://initial.example/p", ""}, // broken: the labels stay
        {"_xx", "Own.", "https://own.example/p", "own@glam.example"},
        {"_eng", "Common.", "https://initial.example/p", ""},
    };
    for (const Row& r : rows) {
        // Set before the call, because OnLanguageChange takes no argument and the policy has to
        // follow the stored code.
        LanguageManager::texts().chosenLanguage = r.code;
        panel->OnLanguageChange();
        Load();
        EXPECT_EQ(LabelOf(loader->privacyPolicyText), r.body) << r.code;
        EXPECT_EQ(LabelOf(loader->privacyPolicyLink), r.link) << r.code;
        EXPECT_EQ(LabelOf(loader->privacyPolicyEmail), r.email) << r.code;
        EXPECT_TRUE(holder->activeSelf()) << r.code;
    }
    // The choice depends on whether the language has a file, not on whether it can be read: the
    // broken "_zz" is still chosen, while "_yy" has none and gets the common name.
    EXPECT_EQ(PrivacyPolicyLoader::ResourceFor("_zz"), "privacy_policy_zz");
    EXPECT_EQ(PrivacyPolicyLoader::ResourceFor("_yy"), "privacy_policy");
    // Two changes in one frame: the later language's policy is the one shown.
    LanguageManager::texts().chosenLanguage = "_xx";
    panel->OnLanguageChange();
    LanguageManager::texts().chosenLanguage = "_yy";
    // No frame runs between the two calls, so the second has to replace the load the first asked
    // for; otherwise "Own." could still reach the labels.
    panel->OnLanguageChange();
    Load();
    EXPECT_EQ(LabelOf(loader->privacyPolicyText), "Common.");
    EXPECT_EQ(LabelOf(loader->privacyPolicyEmail), "");
    // The texts are static and outlive this test, so the language goes back to English for those
    // that follow.
    LanguageManager::texts().chosenLanguage = "_eng";
}

} // namespace
