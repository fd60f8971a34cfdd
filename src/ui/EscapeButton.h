// EscapeButton: what the phone's back key (Escape, 27) does, by the screen the player is
// on. Controls wired in the scene set StateToEscape as the player moves between screens;
// the back key then "clicks" that screen's back button (its click event runs as a tap's
// would, the click sound and ad trigger HelpScript added included):
//
//   state            back key            state           back key
//   "faceMorf"       btnBackToMainMenu   "options"       btnOptionsExit
//   "faceHair"       btnBackToFaceMorf   "sharePicture"  btnSharePictureExit
//   "faceMakeUp"     btnBackToFaceHair   "shareText"     btnShareTextExit
//   "facePiercing"   btnBackToFaceMakeUp "popUpTemplate" btnPopUpTemplateNo
//   "saveShare"      btnBackToFacePiercing "copy"        hides the piercing position picker
//   "loadMenu"       btnLoadExit         "exit"          the ad bridge's action "Exit"
//   anything else: only the log line. States compare exactly, letter case included.
// With the input gate closed (an ad on screen) the key is not seen at all.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

#include <string>

class EscapeButton : public eng::Component {
  public:
    eng::Ref<eng::Button> btnBackToMainMenu, btnBackToFaceMorf, btnBackToFaceHair,
        btnBackToFaceMakeUp, btnBackToFacePiercing, btnLoadExit, btnOptionsExit,
        btnSharePictureExit, btnShareTextExit, btnPopUpTemplateNo;
    // The screens SetBackStateEscape looks at.
    eng::Ref<eng::SceneObject> load, faceHairMenu, makeUpDesk, piercingTatto;
    // The piercing position picker: the back key in "copy" calls its named operation
    // "HideHolderComandCopy".
    eng::Ref<eng::Component> copyCommandHolder;

    const std::string& StateToEscape() const { return stateToEscape; }
    void SetStateToEscape(std::string state) { stateToEscape = std::move(state); }
    // Only in "popUpTemplate": back to the state of the screen under the pop-up, the first
    // shown of faceHairMenu ("faceHair"), makeUpDesk ("faceMakeUp"), piercingTatto
    // ("facePiercing"), load ("loadMenu"); none shown: the state stays.
    void SetBackStateEscape();
    // What the back key does in the current state (Update calls it on a key press).
    void Escape();

    void Start() override; // "exit": the main menu
    void Update() override;

  private:
    std::string stateToEscape = "exit";
};
