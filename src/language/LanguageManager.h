// LanguageManager: the interface's language. It remembers the chosen language (the
// preference "choosenLanguage"), reads that language's texts, picks the labels' font for
// it, shapes Arabic for right-to-left display and asks the registered panels to put the
// new texts and fonts on their labels.
//
// Two kinds of text document live under assets/XML/Language/, one pair per language code
// ("_eng", "_ru", ...):
//   Language<code>.xml  53 texts taken by position (the element names do not matter): the
//                       fields below (load, logIn, listPopUpText, ...), read by the panels
//                       (LanguageBase) and a few components.
//   Texts<code>.xml     every other text the game shows, by stable id:
//                       <texts><text id="MainMenu.Play">Play</text>...</texts>
// The offered languages are the codes whose Language document is present (Offered()).
// To add a language: add both files (every position and every id of the English ones; a
// test holds them to that) and a flag "Flag<Name>" for its code (content/ContentNames.h).
//
// The text API, for code that shows a text:
//   LanguageManager::Text("notice.saved", "Design saved")
// gives the text of that id in the current language, else the English one, else the
// fallback given (never the id). Labels built from the screen descriptions carry their id
// (RegisterLabel) and are re-texted and re-fonted on every language change; a label whose
// text code sets takes an id with SetTextId (then it follows every change too), or looks
// its text up when it is shown and takes the font with ApplyFont. A new text set from code
// is a CodeText in src/language/CodeTexts.h (texts::kAll), so the English table (a test
// generates it: GLAM_WRITE_TEXTS=1 on game_test) and every translation hold it.
//
// The texts and the choice are process-wide (statics, as every caller reaches them without
// a manager at hand); they are kept in the running scene's state, which lives across scene
// loads, so a test's new scene starts from the defaults. One manager per process: its
// object survives scene loads, and a second one destroys itself as it wakes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "src/core/PopUpTexts.h"
#include "src/language/CodeTexts.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Scene;
}

using FontRef = std::shared_ptr<const eng::Font>; // null: the engine's default chain

// The texts of the 53-position documents, with their values before any document is read.
struct LanguageTexts {
    std::string chosenLanguage = "_eng";
    std::string load = "Load";                            // 1
    std::string languages = "LANGUAGES";                  // 5
    std::string rate = "RATE";                            // 6
    std::string logIn = "LOG IN";                         // 7
    std::string logOut = "LOG OUT";                       // 8
    std::string back = "BACK";                            // 9
    std::string loadItem = "LOAD";                        // 10
    std::string share = "SHARE";                          // 22
    std::string save = "SAVE";                            // 23
    std::string mainMenu = "MAIN MENU";                   // 24
    std::string btnShare = "Share";                       // 35
    std::string loginSuccesufull = "Login successfull";   // 47
    std::string noVideoAvailable = "No Video Available!"; // 51
    std::string logInStatus = "LOG IN"; // the log-in buttons' caption: logIn or logOut
    // The yes/no pop-up's three confirmations: 0 reset a part, 1 reset all, 2 delete a save.
    std::vector<DataPopUpText> listPopUpText = DefaultPopUpTexts();
    // True while the texts above are in Arabic display form (already in visual order).
    bool shapedRightToLeft = false;

    // The own table: the current language's texts by id, and the English ones.
    std::map<std::string, std::string, std::less<>> table, english;
    std::string tableLanguage; // the code `table` was read for ("" none yet)
    bool englishRead = false;

    // Labels built from the screen descriptions: text id and the font each had first.
    struct Label {
        eng::Ref<eng::Text> text;
        std::string id;
        FontRef fontStart;
        std::string builtText; // shown when no table has the id
    };
    std::vector<Label> labels;
};

class LanguageManager : public eng::Component {
  public:
    static constexpr int kPositions = 53;
    static constexpr std::string_view badLanguages = "_srb_ru_zh_jp_el_ar_pl_tr";
    static constexpr std::string_view badLanguages2 = "_ko";

    FontRef fallBackFont; // the languages of badLanguages
    FontRef koreanFont;   // the languages of badLanguages2
    // Objects each carrying one LanguageBase panel, refreshed in order on every change.
    std::vector<eng::Ref<eng::SceneObject>> arrAllMeniWithLanguage;

    // The manager in force (cached), or the first one in the scene; nullptr when none.
    static LanguageManager* Instance();
    // A root object "LanguageManager" with the two font chains; the one in force when
    // there is one already.
    static LanguageManager* Create(eng::Scene& scene);
    // The families of the two chains Create makes (installed with fonts-noto-core,
    // fonts-noto-cjk and fonts-dejavu-core).
    static const std::vector<std::string>& FallbackFamilies();
    static const std::vector<std::string>& KoreanFamilies();

    // The texts of the current language (and the choice itself).
    static LanguageTexts& texts();
    static const std::string& chosenLanguage() { return texts().chosenLanguage; }

    // Stores the code (flushing the preferences), reads its texts and refreshes every
    // registered label and panel. A document that is not XML stops it after the texts.
    void setChangeLanguageSceneMenu(const std::string& code);
    // Reads the 53 texts of chosenLanguage. False only when the document is not XML (the
    // texts then stay as they were); a missing document changes nothing and gives true.
    static bool RefreshTexts();
    // The font a label of its own font `font` takes in the current language.
    FontRef GetFont(const FontRef& font) const;

    // The own table's text of `id`: current language, else English, else `fallback`.
    static std::string Text(std::string_view id, std::string_view fallback = {});
    static std::string Text(const CodeText& t) { return Text(t.id, t.english); }
    // Gives a label the current language's font (GetFont of its own font `fontStart`) and
    // draws it in visual order when it shows one of the 53 texts while they are in
    // Arabic display form (texts().shapedRightToLeft); table texts are drawn as written.
    static void Dress(eng::Text& label, const FontRef& fontStart, bool showsPositionText);
    // The label's font for the current language (GetFont of its own font `fontStart`) and
    // the language's tag for the shaper (LanguageTag), which picks the regional letter forms.
    static void ApplyFont(eng::Text& label, const FontRef& fontStart);
    // The BCP 47 tag of a language code ("_zh": "zh-Hans"); "" for a code not offered.
    static std::string_view LanguageTag(std::string_view code);
    // Draws a label in visual order when it shows one of the 53 texts (positionText) while
    // they are in Arabic display form; the font stays.
    static void MarkPositionText(eng::Text& label, bool positionText);
    // A label built from a description: its id's text and the language's font now and
    // after every change. An empty id: the font only (a label whose text code sets).
    static void RegisterLabel(eng::Text& label, std::string id);
    // What a registered label says from now on (registered here when it is not yet): the
    // text of `id`, `fallback` when no table has it. Nothing happens when the id is the
    // label's already.
    static void SetTextId(eng::Text& label, std::string_view id, std::string_view fallback);
    static void SetTextId(eng::Text& label, const CodeText& t) {
        SetTextId(label, t.id, t.english);
    }

    // The codes whose Language document is present, in the order given.
    static std::vector<std::string> Offered(const std::vector<std::string>& candidates);

    void Awake() override;
    void Start() override;  // applies the stored language ("_eng" when none is stored)
    void Update() override; // again after a new game scene was built (Create)
    bool destroyedAsSecond() const { return second_; }

  private:
    static void ReadTable(const std::string& code);
    static void Retext(LanguageTexts::Label& label);
    static void RefreshLabels();
    bool second_ = false;
    bool startAgain_ = false;
};
