/*
 * Fills, shows and hides two pop-ups. A notice goes from ShowAlert through the menu manager's
 * open-panel record to a timed HideAlert. The dialog goes from a name to a DataPopUpAction, then
 * to captions and a set of enabled "Yes" actions; the actions themselves are wired in the scene
 * and here merely switched on or off. DeleteSaveItem works on the design held in shared state.
 */
#include "src/ui/PopUps.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/core/DeletableSaveItem.h"
#include "src/core/SharedState.h"
#include "src/language/LanguageManager.h"
#include "src/ui/MenuManager.h"

namespace {
// Looks one level up only. Without a manager on the direct parent the notice is still shown and
// hidden, but its panel is not animated.
MenuManager* ManagerAbove(const eng::SceneObject& o) {
    return o.parent() ? o.parent()->GetComponent<MenuManager>() : nullptr;
}
} // namespace

void PopUpInfo::ShowAlert(const std::string& info, bool positionText) {
    if (auto* label = textPitanje.get()) {
        label->text = info;
        LanguageManager::MarkPositionText(*label, positionText);
    }
    sceneObject().SetActive(true);
    // A notice still open takes the new text and stays (opening the open panel again
    // would close it).
    auto* panel = sceneObject().GetComponent<eng::Animator>();
    if (auto* manager = ManagerAbove(sceneObject()); manager && manager->openObject != panel)
        manager->PlayOpenAnimation(panel);
    // With calls at 0 s and 2 s the first wait is stopped here, and the notice goes at 5 s rather
    // than 3 s.
    if (hide_) StopRoutine(hide_);
    hide_ = StartRoutine(HideAlertAfterWait(kShowSeconds));
}

eng::Routine PopUpInfo::HideAlertAfterWait(float time) {
    co_await eng::Seconds{time};
    HideAlert();
}

void PopUpInfo::HideAlert() {
    // Cancels the wait when HideAlert is called directly, so it cannot cut a later notice short.
    StopAllRoutines();
    hide_ = 0;
    // Closed through the manager, so that the next notice opens instead of closing.
    auto* panel = sceneObject().GetComponent<eng::Animator>();
    // PlayStopAnimation clears openObject whatever panel it is given, so it is called only while
    // this panel is the recorded one.
    if (auto* manager = ManagerAbove(sceneObject()); manager && manager->openObject == panel)
        manager->PlayStopAnimation(panel);
    sceneObject().SetActive(false);
}

void PopUpYesNo::Awake() {
    dicPopUpSet.clear();
    dicPopUpSet.emplace("resetHairFaceMenu", DataPopUpAction(0, {1}));
    dicPopUpSet.emplace("resetMakeUp", DataPopUpAction(0, {2, 3}));
    dicPopUpSet.emplace("resetMakeUpAll", DataPopUpAction(1, {2, 3}));
    dicPopUpSet.emplace("resetPiercing", DataPopUpAction(0, {4, 5}));
    dicPopUpSet.emplace("deleteSave", DataPopUpAction(2, {6}));
    dicPopUpSet.emplace("newLook", DataPopUpAction(kNewLookRow, {7}));
}

void PopUpYesNo::SetPopUp(const std::string& namePopUp) {
    auto it = dicPopUpSet.find(namePopUp);
    if (it == dicPopUpSet.end()) {
        eng::Log::Error("Ne postoji kljuc -" + eng::Escaped(namePopUp) + "- u hesh tabeli");
        return;
    }
    SetPopUp(it->second);
}

void PopUpYesNo::SetPopUp(const DataPopUpAction& popUp) {
    const auto& rows = LanguageManager::texts().listPopUpText;
    auto show = [&](const std::string& question, const std::string& yes, bool positionText) {
        if (auto* q = textPitanje.get()) {
            q->text = question;
            LanguageManager::MarkPositionText(*q, positionText);
        }
        if (auto* y = textBtnYes.get()) {
            y->text = yes;
            LanguageManager::MarkPositionText(*y, positionText);
        }
    };
    // A row in the language's table comes first: index 3 reaches the new-look branch only while
    // the table has at most three rows.
    if (popUp.index >= 0 && size_t(popUp.index) < rows.size()) {
        const DataPopUpText& row = rows[size_t(popUp.index)];
        show(row.pitanje, row.buttonYes, true);
    } else if (popUp.index == kNewLookRow) {
        show(LanguageManager::Text("popup.newLook.question",
                                   "Start a new look? This one will be cleared."),
             LanguageManager::Text("popup.newLook.yes", "Yes"), false);
    } else {
        eng::Log::Error("The pop-up text table has no row " + std::to_string(popUp.index));
    }
    // Enabling adds to what is already on. Without this reset, "deleteSave" after "resetMakeUp"
    // would leave actions 2 and 3 on beside 0 and 6.
    ResetAllListener();
    auto* yes = btnYes.get();
    if (!yes) return;
    yes->onClick.SetSceneActionEnabled(0, true);
    for (int action : popUp.arrIndexAction)
        yes->onClick.SetSceneActionEnabled(action, true);
}

void PopUpYesNo::ResetAllListener() {
    if (auto* yes = btnYes.get())
        for (int i = 0; i < yes->onClick.sceneActionCount(); ++i)
            yes->onClick.SetSceneActionEnabled(i, false);
}

void PopUpYesNo::DeleteSaveItem() {
    // The item must be in shared state before "Yes" runs this action.
    if (DeletableSaveItem* item = Shared().scrollLoadForDelete) {
        item->DeleteItemData();
        return;
    }
    eng::Log::Error("Item za brisanje nije upisan u globalnu promenjivu - "
                    "GlobalVariables.scrollLoadForDelete");
}
