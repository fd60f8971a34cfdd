/*
 * Puts the position texts and the current language's font on each panel's labels. A panel's
 * OnLanguageChange runs SetFont first: with no list yet, that calls the panel's own SetList, which
 * registers the labels while they still have their scene fonts. Put then writes the texts from the
 * shared LanguageTexts, skipping labels that are gone.
 */
#include "src/language/LanguageBase.h"

TextSturuktua::TextSturuktua(eng::Text* label) : textGUI(label) {
    if (label) fontStart = label->font;
}

void TextSturuktua::SetFont() {
    if (eng::Text* t = textGUI.get()) LanguageManager::ApplyFont(*t, fontStart);
}

void LanguageBase::Inicijalizacija() {
    if (!listTextStructura) listTextStructura.emplace();
}

void LanguageBase::SetFont() {
    if (!listTextStructura) SetList();
    if (!listTextStructura) return;
    for (TextSturuktua& t : *listTextStructura)
        t.SetFont();
}

void LanguageBase::Register(const eng::Ref<eng::Text>& label) {
    // Nothing here looks for a label registered before: a second entry would remember the
    // language's font as the label's own, so SetFont calls SetList only while there is no list.
    Inicijalizacija();
    listTextStructura->emplace_back(label.get());
}

void LanguageBase::Put(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get()) {
        t->text = text;
        // Marked at every write, so going from Arabic to another language turns visual order off
        // again.
        LanguageManager::MarkPositionText(*t, true);
    }
}

void Language_MainMenu::SetList() {
    Inicijalizacija();
    Register(load);
    Register(logIn);
}

void Language_MainMenu::OnLanguageChange() {
    SetFont();
    const LanguageTexts& t = LanguageManager::texts();
    Put(load, t.load);
    Put(logIn, t.logInStatus);
}

void Language_MainShare::SetList() {
    Inicijalizacija();
    Register(share);
    Register(save);
    Register(mainMenu);
}

void Language_MainShare::OnLanguageChange() {
    SetFont();
    const LanguageTexts& t = LanguageManager::texts();
    Put(share, t.share);
    Put(save, t.save);
    Put(mainMenu, t.mainMenu);
}

void Language_Options::SetList() {
    Inicijalizacija();
    Register(languages);
    Register(rate);
    Register(logIn);
}

void Language_Options::OnLanguageChange() {
    SetFont();
    const LanguageTexts& t = LanguageManager::texts();
    Put(languages, t.languages);
    Put(rate, t.rate);
    Put(logIn, t.logInStatus);
}

void Language_PopUpShare::SetList() {
    Inicijalizacija();
    Register(btnShare);
}

void Language_PopUpShare::OnLanguageChange() {
    SetFont();
    Put(btnShare, LanguageManager::texts().btnShare);
}
