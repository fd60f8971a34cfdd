// The two pop-ups over the screens.
//
// PopUpInfo: a timed notice. ShowAlert puts the text on its label, shows it, opens its
// panel through the menu manager on its parent and hides it 3 s after the last
// ShowAlert (a second call restarts the wait; a notice still open just takes the new
// text). Hiding closes its panel through the manager too, so the next notice opens.
//
// PopUpYesNo: the one confirmation dialog of every destructive command. Its "Yes" button
// carries at least seven scene actions, numbered from 0, wired in the scene:
//   0 every pop-up (closing the dialog)   1 reset the head and face
//   2, 3 reset make-up                    4, 5 reset piercings      6 DeleteSaveItem
// A named configuration picks a text row and enables action 0 and its own actions;
// every other action is disabled, so "Yes" runs only those, in their wired order:
//   "resetHairFaceMenu" row 0: 0, 1     "resetMakeUp" row 0: 0, 2, 3
//   "resetMakeUpAll"    row 1: 0, 2, 3  "resetPiercing" row 0: 0, 4, 5
//   "deleteSave"        row 2: 0, 6     "newLook"     row 3: 0, 7
// Rows 0-2 are the language's confirmations (LanguageManager::texts().listPopUpText); row
// 3, the new look's question, is the text table's ("popup.newLook.question", ".yes").
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <map>
#include <string>
#include <vector>

class PopUpInfo : public eng::Component {
  public:
    static constexpr float kShowSeconds = 3.0f;
    eng::Ref<eng::Text> textPitanje;

    // positionText: info is one of the language documents' 53 texts (drawn in visual order
    // while they are in Arabic display form); else a text table's, drawn as written.
    void ShowAlert(const std::string& info, bool positionText = false);
    void HideAlert(); // stops the wait and hides the notice
    eng::Routine HideAlertAfterWait(float time);

  private:
    eng::RoutineId hide_ = 0;
};

struct DataPopUpAction {
    int index = 0;                   // row of the pop-up text table
    std::vector<int> arrIndexAction; // "Yes" actions enabled besides action 0
    DataPopUpAction(int row, std::vector<int> actions)
        : index(row), arrIndexAction(std::move(actions)) {}
};

class PopUpYesNo : public eng::Component {
  public:
    static constexpr int kNewLookRow = 3;
    eng::Ref<eng::Text> textPitanje; // the question
    eng::Ref<eng::Text> textBtnYes;  // the "Yes" caption
    eng::Ref<eng::Button> btnYes;
    std::map<std::string, DataPopUpAction> dicPopUpSet; // filled when it wakes

    // By name, exactly as listed; an unknown name is logged and changes nothing.
    void SetPopUp(const std::string& namePopUp);
    void SetPopUp(const DataPopUpAction& popUp);
    void ResetAllListener(); // every "Yes" action disabled
    // "Yes" action 6: deletes the saved design marked for deletion (logged when none).
    void DeleteSaveItem();

    void Awake() override;
};
