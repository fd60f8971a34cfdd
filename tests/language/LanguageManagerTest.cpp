// The language manager on a small scene: documents written into a folder of the test's
// own, the preferences in another.
#include "src/language/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSystem.h"
#include "src/language/LanguageBase.h"
#include "src/language/RightToLeft.h"
#include "src/ui/LanguagePanels.h"
#include "src/ui/PopUps.h"
#include "src/ui/Scroll.h"
#include "tests/UniqueTemp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A document of n elements; element p says "<code> p" unless `texts` gives its text.
std::string Document(int n, const std::string& code, const std::map<int, std::string>& texts = {},
                     const std::string& element = "t") {
    // Elements are numbered from 0, so n elements end at position n-1: Document(53, "de") runs
    // from t0, "de 0", to t52, "de 52". Texts go in unescaped, so one holding a "<" or "&" would
    // break the document.
    std::string xml = "<?xml version=\"1.0\"?>\n<root>\n";
    for (int p = 0; p < n; ++p) {
        auto it = texts.find(p);
        xml += "<" + element + std::to_string(p) + ">" +
               (it != texts.end() ? it->second : code + " " + std::to_string(p)) + "</" + element +
               std::to_string(p) + ">\n";
    }
    return xml + "</root>\n";
}

// SetUp makes the manager but runs no frame. A test writes its documents and preferences first,
// and its first scene.Frame() then starts the manager on them.
class Language : public ::testing::Test {
  protected:
    void SetUp() override {
        data = UniqueTempDir("glam-lang-data");
        assets = UniqueTempDir("glam-lang-assets");
        fs::create_directories(assets / "XML/Language");
        // The data path is set before the reset, so preferences left in memory by an earlier test
        // are dropped and the next read comes from this test's empty folder.
        eng::Files::SetDataPath(data.string());
        eng::Prefs::Reset();
        eng::Resources::SetRoot(assets.string() + "/");
        // Only the English table is written here. A test that wants another language's table adds
        // it, and one that does not sees the fallback.
        Write("Texts_eng", "<texts><text id=\"MainMenu.Play\">Play</text>"
                           "<text id=\"notice.saved\">Design saved</text></texts>");
        // The panel's labels: one with a font of its own, one on the default chain.
        own = std::make_shared<const eng::Font>(
            eng::TextSystem::Get().fonts().MakeFont({"DejaVu Sans"}));
        eng::SceneObject* o = scene.CreateObject("MainMenu");
        panel = o->AddComponent<Language_MainMenu>();
        panel->load = Label("Load", own);
        panel->logIn = Label("LogIn", nullptr);
        described = Label("Play", own);
        described->text = "Play";
        // The label must have its own font before it is registered, because the font held at that
        // moment is the one a regular-font language gives back.
        LanguageManager::RegisterLabel(*described, "MainMenu.Play");
        manager = LanguageManager::Create(scene);
        // The manager refreshes the panels on the objects in this list. The "Play" label is on
        // none of them and follows the language through its registration alone.
        manager->arrAllMeniWithLanguage.emplace_back(o);
    }
    // Files, Prefs and Resources are process-wide and outlast the fixture, so they are pointed
    // away from the folders before those are deleted.
    void TearDown() override {
        eng::Prefs::Reset();
        eng::Files::SetDataPath("");
        eng::Resources::SetRoot("assets/");
        fs::remove_all(data);
        fs::remove_all(assets);
    }
    // A null font means the label draws with the default chain.
    eng::Text* Label(const std::string& name, FontRef font) {
        eng::SceneObject* o = scene.CreateObject(name);
        o->AddComponent<eng::RectTransform>();
        auto* t = o->AddComponent<eng::Text>();
        t->font = std::move(font);
        return t;
    }
    // The temporary stream closes at the end of the statement, so the document is complete on disk
    // when this returns. Writing the same name again replaces the old document, which several
    // tests use to change a language between two loads.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(assets / "XML/Language" / (name + ".xml"), std::ios::binary) << text;
    }
    // Dropping the values in memory first means that a language which was set but not stored reads
    // as "(none)". The key check keeps a missing key apart from an empty value.
    static std::string StoredLanguage() {
        eng::Prefs::Reset(); // as the next start reads it
        return eng::Prefs::HasKey("choosenLanguage") ? eng::Prefs::GetString("choosenLanguage")
                                                     : "(none)";
    }
    const LanguageTexts& T() const { return LanguageManager::texts(); }

    fs::path data, assets;
    // The scene owns the objects behind the raw pointers below, so those are good only while it
    // lives. It is destroyed after TearDown, when the folders are already gone.
    eng::Scene scene;
    // Captures from the fixture's construction on, so counts add up over a whole test unless it
    // calls Clear.
    eng::LogCapture log;
    LanguageManager* manager = nullptr;
    Language_MainMenu* panel = nullptr;
    eng::Text* described = nullptr;
    FontRef own;
};

TEST_F(Language, TheFirstStartIsEnglishAndStoresIt) {
    Write("Language_eng", Document(53, "en"));
    // Nothing may be stored yet, or the English below could be a value read back instead of the
    // default.
    ASSERT_EQ(StoredLanguage(), "(none)");
    scene.Frame(); // the manager's start
    EXPECT_EQ(LanguageManager::chosenLanguage(), "_eng");
    EXPECT_EQ(StoredLanguage(), "_eng");
    EXPECT_EQ(T().load, "en 1");
    EXPECT_EQ(panel->load->text, "en 1");
    EXPECT_EQ(panel->logIn->text, "en 7") << "the log-in caption follows logIn";
}

TEST_F(Language, TheStoredLanguageIsAppliedAtStart) {
    Write("Language_de", Document(53, "de"));
    // Set before the first frame, since the manager reads the stored choice in its start: "_de"
    // leads to Language_de.xml, whose element 1 is "de 1".
    eng::Prefs::SetString("choosenLanguage", "_de");
    scene.Frame();
    EXPECT_EQ(LanguageManager::chosenLanguage(), "_de");
    EXPECT_EQ(panel->load->text, "de 1");
}

// Each label takes the language's font, and a language of regular fonts gives every label
// back the font it had when it was registered.
TEST_F(Language, FontsFollowTheLanguageAndComeBack) {
    // The table below copies the manager's two fonts as it is built, so the start has to come
    // first. A font still null would pass for "each label's own" in the loop; the ASSERT after it
    // rules that out.
    scene.Frame();
    // The order matters: it goes from a special font back to the labels' own, and from "_ko" to
    // "_ar" straight from one special font to another, so a label that saved the font it was
    // wearing as its own would fail.
    const struct {
        const char* code;
        FontRef want; // null: each label's own
    } kCases[] = {
        {"_ru", manager->fallBackFont}, {"_eng", nullptr}, {"_ko", manager->koreanFont},
        {"_ar", manager->fallBackFont}, {"_de", nullptr},  {"_jp", manager->fallBackFont}};
    for (const auto& c : kCases) {
        manager->setChangeLanguageSceneMenu(c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(panel->load->font, c.want ? c.want : own);
        EXPECT_EQ(panel->logIn->font, c.want); // its own is the default chain
        EXPECT_EQ(described->font, c.want ? c.want : own);
        EXPECT_EQ(panel->load->language, LanguageManager::LanguageTag(c.code));
    }
    // The last case was "_jp", so its tag is the one still on the label.
    EXPECT_EQ(described->language, "ja") << "the shaper is told the language";
    ASSERT_TRUE(manager->fallBackFont && manager->koreanFont);
    EXPECT_NE(manager->fallBackFont, manager->koreanFont);
    // The chains draw their scripts: Korean first in its own, Japanese and Arabic in the
    // fallback's.
    EXPECT_EQ(manager->koreanFont->FaceFor(U'한'), 0);
    // FaceFor gives the index of a face in the chain: 0 is the first one, and 0 or more means that
    // some face has the character.
    EXPECT_GE(manager->fallBackFont->FaceFor(U'あ'), 0);
    EXPECT_GE(manager->fallBackFont->FaceFor(U'ب'), 0);
    EXPECT_EQ(manager->fallBackFont->FaceFor(U'Ж'), 0);
}

TEST_F(Language, ArabicIsShapedOncePerLoad) {
    const std::string load = "تحميل", share = "مشاركة", yes = "نعم";
    // Positions 1, 7, 22 and 28 are the load, log-in, share and third pop-up's yes texts; the
    // other positions hold plain "ar n".
    Write("Language_ar", Document(53, "ar", {{1, load}, {22, share}, {28, yes}, {7, "دخول"}}));
    scene.Frame();
    // The second round loads the same document again. Shaping the texts already shaped in round
    // one, or shaping twice in one load, would break the equalities or the count.
    for (int round = 1; round <= 2; ++round) {
        manager->setChangeLanguageSceneMenu("_ar");
        SCOPED_TRACE(round);
        EXPECT_EQ(T().load, ShapeRightToLeft(load, false, false));
        EXPECT_EQ(T().share, ShapeRightToLeft(share, false, false));
        EXPECT_EQ(T().listPopUpText[2].buttonYes, ShapeRightToLeft(yes, false, false));
        EXPECT_EQ(T().logInStatus, ShapeRightToLeft("دخول", false, false));
        // The log is not cleared between rounds, so one shaping per load makes the count equal the
        // round: 1, then 2.
        EXPECT_EQ(log.Count("RadimoFiksaciju Arapskog"), round);
        EXPECT_TRUE(T().shapedRightToLeft);
        EXPECT_EQ(panel->load->text, T().load);
        EXPECT_TRUE(panel->load->visualOrder) << "shaped text is drawn as it stands";
        EXPECT_FALSE(described->visualOrder) << "table texts are the toolkit's to order";
    }
    // Without this the equalities above would also hold if shaping changed nothing.
    EXPECT_NE(T().load, load);
    manager->setChangeLanguageSceneMenu("_eng"); // no document: the texts stay
    EXPECT_EQ(log.Count("RadimoFiksaciju Arapskog"), 2);
}

// A short document updates the positions it has, keeps the rest and the log-in caption;
// a complete one moves the caption to the new log-in text.
TEST_F(Language, AShortDocumentUpdatesWhatItHas) {
    scene.Frame();
    // The last position read is 52. With 48 elements the document ends at 47, so the log-in
    // success text is there and the video text at 51 is not; with 52 it ends at 51 and lacks just
    // the last; 53 is complete.
    const struct {
        int elements;
        bool logged;
    } kCases[] = {{48, true}, {52, true}, {53, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.elements);
        // Back to the built-in texts, so that "No Video Available!" and "LOG IN" show which
        // positions this case left alone, not what an earlier case loaded.
        LanguageManager::texts() = LanguageTexts{};
        log.Clear();
        Write("Language_de", Document(c.elements, "de"));
        manager->setChangeLanguageSceneMenu("_de");
        EXPECT_EQ(T().load, "de 1");
        EXPECT_EQ(T().listPopUpText[2].pitanje, "de 33");
        EXPECT_EQ(T().loginSuccesufull, "de 47");
        EXPECT_EQ(T().noVideoAvailable, c.elements > 51 ? "de 51" : "No Video Available!");
        // Element 7 is in all three documents, yet the caption moves only with the complete one: a
        // short document stops the reading before that step.
        EXPECT_EQ(T().logInStatus, c.logged ? "LOG IN" : "de 7");
        EXPECT_EQ(log.Contains("Error XML parssing...."), c.logged);
        EXPECT_EQ(panel->load->text, "de 1") << "the panels are still refreshed";
    }
}

// Positions, not names: renamed elements read the same, reordered ones swap their texts.
TEST_F(Language, ElementsAreTakenByPosition) {
    scene.Frame();
    // The last argument names the elements anything0, anything1 and so on, so a reader going by
    // name would find nothing.
    Write("Language_fr", Document(53, "fr", {{1, "Charger"}, {5, "LANGUES"}}, "anything"));
    manager->setChangeLanguageSceneMenu("_fr");
    EXPECT_EQ(T().load, "Charger");
    EXPECT_EQ(T().languages, "LANGUES");
    // The same two texts with positions 1 and 5 exchanged; the load label now gets the word for
    // languages.
    Write("Language_fr", Document(53, "fr", {{1, "LANGUES"}, {5, "Charger"}}));
    manager->setChangeLanguageSceneMenu("_fr");
    EXPECT_EQ(T().load, "LANGUES");
    EXPECT_EQ(T().languages, "Charger");
}

TEST_F(Language, AMissingDocumentKeepsTheTextsButRefreshesThePanels) {
    Write("Language_eng", Document(53, "en"));
    scene.Frame();
    // The choice is taken and stored even though there is nothing to load, so the texts stay
    // English while the code and the fonts are Russian's.
    manager->setChangeLanguageSceneMenu("_ru"); // no document
    EXPECT_EQ(LanguageManager::chosenLanguage(), "_ru");
    EXPECT_EQ(StoredLanguage(), "_ru");
    EXPECT_EQ(T().load, "en 1");
    EXPECT_EQ(panel->load->font, manager->fallBackFont) << "the panel took the language's font";
}

TEST_F(Language, ADocumentThatIsNotXmlStopsTheChange) {
    Write("Language_eng", Document(53, "en"));
    scene.Frame();
    // The second t is never closed, so parsing fails. Unlike a missing document, this ends the
    // change before the panels and the registered labels are reached.
    Write("Language_ru", "<root><t>one</t><t>two</root>");
    manager->setChangeLanguageSceneMenu("_ru");
    EXPECT_EQ(StoredLanguage(), "_ru") << "the choice is stored first";
    EXPECT_EQ(T().load, "en 1");
    EXPECT_EQ(panel->load->font, own) << "no panel was refreshed";
    EXPECT_EQ(described->font, own);
}

// The text table: the language's text, else the English one, else the caller's; an id is
// never shown. Labels built with an id follow every change.
TEST_F(Language, TheTextTableFallsBackToEnglish) {
    // The German table has the one id, so "notice.saved" has to come from the English table.
    Write("Texts_de", "<texts><text id=\"MainMenu.Play\">Spielen</text></texts>");
    scene.Frame();
    manager->setChangeLanguageSceneMenu("_de");
    EXPECT_EQ(described->text, "Spielen");
    EXPECT_EQ(LanguageManager::Text("notice.saved"), "Design saved");
    EXPECT_EQ(LanguageManager::Text("nobody.has.this", "Fallback"), "Fallback");
    EXPECT_EQ(LanguageManager::Text("nobody.has.this"), "");
    manager->setChangeLanguageSceneMenu("_ru"); // no table at all: English
    EXPECT_EQ(described->text, "Play");
    // A new id takes effect at once, without a language change; with "_ru" still chosen the text
    // comes from the English table.
    LanguageManager::SetTextId(*described, texts::kSaved);
    EXPECT_EQ(described->text, "Design saved");
}

TEST_F(Language, OfferedLanguagesAreThoseWithADocument) {
    Write("Language_eng", Document(53, "en"));
    Write("Language_ko", Document(53, "ko"));
    // The answer keeps the order asked for and drops "_srb" and "_ar", which have no Language
    // document. No frame is needed, since the documents are looked up in the resource folder.
    EXPECT_EQ(LanguageManager::Offered({"_eng", "_srb", "_ko", "_ar"}),
              (std::vector<std::string>{"_eng", "_ko"}));
}

TEST_F(Language, ASecondManagerDestroysItself) {
    scene.Frame();
    // Held by a Ref because the object goes away within the test: the Ref turns empty then, where
    // a plain pointer would dangle.
    eng::Ref<LanguageManager> second =
        scene.CreateObject("Second")->AddComponent<LanguageManager>();
    EXPECT_TRUE(second->destroyedAsSecond()) << "it woke as it was made";
    scene.Frame();
    EXPECT_FALSE(second.get()) << "gone at the end of the frame";
    EXPECT_EQ(LanguageManager::Instance(), manager);
}

} // namespace

namespace {

// The fallback chain draws Chinese and Japanese from one face; the label's language tag
// makes it draw a character the way each writes it.
TEST(LanguageTag, PicksChineseOrJapaneseFormsInTheOneFace) {
    // Both calls shape the same character with the same font, so the tag alone can make the glyphs
    // differ.
    eng::TextSystem& ts = eng::TextSystem::Get();
    const eng::Font font = ts.fonts().MakeFont(LanguageManager::FallbackFamilies());
    auto glyph = [&](std::string_view tag) {
        // Text that gives no run or no glyph counts as glyph 0, so if neither language shapes, the
        // two are equal and the test fails.
        auto p = ts.shaper().Shape(U"直", font, tag);
        return p->runs.empty() || p->runs[0].glyphs.empty() ? 0u : p->runs[0].glyphs[0].glyph;
    };
    EXPECT_NE(glyph(LanguageManager::LanguageTag("_zh")),
              glyph(LanguageManager::LanguageTag("_jp")));
    EXPECT_EQ(LanguageManager::LanguageTag("_xx"), "");
}

} // namespace

namespace {

// Every panel puts its texts on its labels and the language's font on each; the notice's
// panel gives its label the font only.
TEST_F(Language, EachPanelTextsItsLabels) {
    Write("Language_ru", Document(53, "ru"));
    auto* share = scene.CreateObject("ShareMenu")->AddComponent<Language_MainShare>();
    share->share = Label("Share", nullptr);
    share->save = Label("Save", nullptr);
    share->mainMenu = Label("MainMenu", nullptr);
    auto* options = scene.CreateObject("GameSettings")->AddComponent<Language_Options>();
    options->languages = Label("Languages", nullptr);
    options->rate = Label("Rate", nullptr);
    options->logIn = Label("OptionsLogIn", nullptr);
    auto* sharePanel = scene.CreateObject("sharePicture")->AddComponent<Language_PopUpShare>();
    sharePanel->btnShare = Label("BtnShare", nullptr);
    eng::SceneObject* listObject = scene.CreateObject("Designs");
    auto* list = listObject->AddComponent<Scroll>();
    auto* load = scene.CreateObject("LoadDesign")->AddComponent<Language_Load>();
    load->exit = Label("Exit", nullptr);
    // The load panel is handed the list's object, not the list itself. The object is not in the
    // manager's list, so the flag checked below can reach it only through this panel.
    load->scroll = listObject;
    eng::SceneObject* notice = scene.CreateObject("popUpInfo");
    auto* info = notice->AddComponent<PopUpInfo>();
    info->textPitanje = Label("NoticeText", own);
    info->textPitanje->text = "a notice";
    // This panel is given no label of its own; the notice's label belongs to the PopUpInfo on the
    // same object.
    notice->AddComponent<Language_PopUpAlert>();
    // The explicit element type brings five unrelated component classes to their common base, so
    // one loop can register their objects.
    for (eng::Component* p :
         std::initializer_list<eng::Component*>{share, options, sharePanel, load, info})
        manager->arrAllMeniWithLanguage.emplace_back(&p->sceneObject());
    scene.Frame();
    manager->setChangeLanguageSceneMenu("_ru");
    const struct {
        eng::Text* label;
        const char* text;
    } kLabels[] = {{share->share.get(), "ru 22"},         {share->save.get(), "ru 23"},
                   {share->mainMenu.get(), "ru 24"},      {options->languages.get(), "ru 5"},
                   {options->rate.get(), "ru 6"},         {options->logIn.get(), "ru 7"},
                   {sharePanel->btnShare.get(), "ru 35"}, {load->exit.get(), "ru 9"},
                   {info->textPitanje.get(), "a notice"}};
    for (const auto& l : kLabels) {
        EXPECT_EQ(l.label->text, l.text) << l.label->sceneObject().name;
        EXPECT_EQ(l.label->font, manager->fallBackFont) << l.label->sceneObject().name;
    }
    EXPECT_TRUE(list->refreshLaguage) << "the saved designs' entries re-read their texts";
    // There is no English document here, so the texts stay Russian, but the fonts still change
    // back.
    manager->setChangeLanguageSceneMenu("_eng");
    EXPECT_EQ(info->textPitanje->font, own);
}

} // namespace
