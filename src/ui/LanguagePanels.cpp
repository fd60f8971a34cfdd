/*
 * Lets two panels join in language changes: SetList registers their labels, and OnLanguageChange
 * applies font and text, with the saved-designs list told through a flag on its Scroll.
 */
#include "src/ui/LanguagePanels.h"

#include "src/ui/PopUps.h"
#include "src/ui/Scroll.h"

void Language_Load::SetList() {
    Inicijalizacija();
    Register(exit);
}

void Language_Load::OnLanguageChange() {
    SetFont();
    Put(exit, LanguageManager::texts().back);
    eng::SceneObject* list = scroll.get();
    if (auto* s = list ? list->GetComponent<Scroll>() : nullptr) s->refreshLaguage = true;
}

void Language_PopUpAlert::SetList() {
    Inicijalizacija();
    if (auto* info = sceneObject().GetComponent<PopUpInfo>()) Register(info->textPitanje);
}
