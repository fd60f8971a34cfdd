/*
 * Turns the back key into an action chosen by the string stateToEscape. Update watches for the key
 * and hands over to Escape, which first looks the state up in a table of buttons and then tries
 * two special states. Escape assigns no new state itself: that is left to SetStateToEscape and,
 * after a pop-up, SetBackStateEscape.
 */
#include "src/ui/EscapeButton.h"

#include "engine/core/Escape.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "src/core/AdActions.h"
#include "src/core/InputManager.h"

#include <array>
#include <utility>

void EscapeButton::Start() {
    stateToEscape = "exit";
}

void EscapeButton::Update() {
    if (::Input::GetKeyDown(eng::Key::Escape)) Escape();
}

void EscapeButton::Escape() {
    eng::Log::Debug("Radimo escape za " + eng::Escaped(stateToEscape));
    const std::array<std::pair<const char*, eng::Ref<eng::Button>*>, 10> backs{{
        {"faceMorf", &btnBackToMainMenu},
        {"faceHair", &btnBackToFaceMorf},
        {"faceMakeUp", &btnBackToFaceHair},
        {"facePiercing", &btnBackToFaceMakeUp},
        {"saveShare", &btnBackToFacePiercing},
        {"loadMenu", &btnLoadExit},
        {"options", &btnOptionsExit},
        {"sharePicture", &btnSharePictureExit},
        {"shareText", &btnShareTextExit},
        {"popUpTemplate", &btnPopUpTemplateNo},
    }};
    for (const auto& [state, button] : backs) {
        if (stateToEscape != state) continue;
        // A known state whose button is gone still returns, so the press ends with no effect.
        if (auto* b = button->get()) b->Click();
        return;
    }
    if (stateToEscape == "copy") {
        if (auto* holder = copyCommandHolder.get()) holder->CallMethod("HideHolderComandCopy");
    } else if (stateToEscape == "exit") {
        AdActions::ShowAd("Exit");
    }
}

void EscapeButton::SetBackStateEscape() {
    if (stateToEscape != "popUpTemplate") return;
    const std::array<std::pair<eng::Ref<eng::SceneObject>*, const char*>, 4> under{{
        {&faceHairMenu, "faceHair"},
        {&makeUpDesk, "faceMakeUp"},
        {&piercingTatto, "facePiercing"},
        {&load, "loadMenu"},
    }};
    for (const auto& [screen, state] : under) {
        // The order of the table decides: with makeUpDesk and load both shown, makeUpDesk comes
        // first and the state becomes "faceMakeUp".
        if (auto* o = screen->get(); o && o->activeInHierarchy()) {
            stateToEscape = state;
            return;
        }
    }
}
