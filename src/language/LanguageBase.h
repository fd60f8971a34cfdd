// The panels that carry the 53-position texts: one small component per screen, each
// knowing its own labels. The manager calls OnLanguageChange of every panel it lists
// (LanguageManager::arrAllMeniWithLanguage) after each language change; a panel registers
// its labels the first time it refreshes their fonts, so each TextSturuktua remembers the
// font its label had in the scene and a language with regular fonts gives it back.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "src/language/LanguageManager.h"

#include <memory>
#include <optional>
#include <vector>

// One registered label and the font it had when it was registered.
struct TextSturuktua {
    eng::Ref<eng::Text> textGUI;
    FontRef fontStart;
    explicit TextSturuktua(eng::Text* label);
    void SetFont(); // the language's font for fontStart
};

class LanguageBase : public eng::Component {
  public:
    std::optional<std::vector<TextSturuktua>> listTextStructura; // none until set up

    virtual void OnLanguageChange() = 0; // the current texts and fonts on the labels
    virtual void SetList() = 0;          // registers the panel's labels

    void Inicijalizacija(); // the empty list, if there is none
    void SetFont();         // SetList first when there is no list, then each entry's font

  protected:
    void Register(const eng::Ref<eng::Text>& label);
    // label <- one of the 53 texts, when the label is there (drawn in visual order while
    // the texts are in Arabic display form).
    static void Put(const eng::Ref<eng::Text>& label, const std::string& text);
};

class Language_MainMenu : public LanguageBase {
  public:
    eng::Ref<eng::Text> load, logIn;
    void OnLanguageChange() override;
    void SetList() override;
};

class Language_MainShare : public LanguageBase {
  public:
    eng::Ref<eng::Text> share, save, mainMenu;
    void OnLanguageChange() override;
    void SetList() override;
};

class Language_Options : public LanguageBase {
  public:
    eng::Ref<eng::Text> languages, rate, logIn;
    void OnLanguageChange() override;
    void SetList() override;
};

class Language_PopUpShare : public LanguageBase {
  public:
    eng::Ref<eng::Text> btnShare;
    void OnLanguageChange() override;
    void SetList() override;
};

class Language_PopUpTemplate : public LanguageBase {
  public:
    void OnLanguageChange() override {}
    void SetList() override { Inicijalizacija(); }
};
