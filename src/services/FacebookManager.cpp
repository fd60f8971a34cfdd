/*
 * Static calls answer from the services state, where Awake records the first bridge, while the
 * instance drives the gear, the labels and the notice. UserLogin only sets the shared flag. The
 * labels are refreshed separately through SetLogedIn or SetLoginButtonText, so a caller that wants
 * both needs both calls.
 */
#include "src/services/FacebookManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/language/LanguageBase.h"
#include "src/language/LanguageManager.h"
#include "src/services/ServicesState.h"
#include "src/ui/PopUps.h"

using glam::Services;

bool FacebookManager::isLogin() {
    return Services().isLogin;
}

const std::string& FacebookManager::IDstranice() {
    return Services().IDstranice;
}

FacebookManager* FacebookManager::Instance() {
    return Services().facebook.get();
}

void FacebookManager::Awake() {
    if (!sceneObject().parent()) scene().DontDestroyOnLoad(&sceneObject());
    // The registered bridge is looked up before this one is stored, so a second never replaces the
    // first.
    if (FacebookManager* first = Instance(); first && first != this) {
        second_ = true;
        eng::Log::Debug("A second FacebookManager is destroyed at the end of the frame");
        scene().Destroy(&sceneObject());
    } else {
        Services().facebook = this;
    }
    // Runs for a second bridge too, which hides its own gear while it waits to be destroyed.
    StopLoadingAnimation();
}

void FacebookManager::Start() {
    // A panel set by the scene wins over the search; one that is not found stays null and
    // SetLoginButtonText skips it.
    if (!langMain.get()) langMain = scene().FindComponent<Language_MainMenu>(true);
    if (!langOptions.get()) langOptions = scene().FindComponent<Language_Options>(true);
    SetLoginButtonText();
}

void FacebookManager::SetLoginButtonText() {
    for (LanguageBase* panel : {langOptions.get(), langMain.get()})
        if (panel) panel->OnLanguageChange();
}

void FacebookManager::StartLoadingAnimation() {
    eng::SceneObject* gear = loadingGear.get();
    if (!gear) return;
    gear->SetActive(true);
    if (auto* a = gear->GetComponent<eng::Animator>()) a->Play(kLoadingClip);
}

void FacebookManager::StopLoadingAnimation() {
    eng::SceneObject* gear = loadingGear.get();
    if (!gear) return;
    if (auto* a = gear->GetComponent<eng::Animator>()) a->Stop();
    gear->SetActive(false);
}

void FacebookManager::AutoLogin() {
    if (isInit)
        UserLogin();
    else
        callLogin = true;
}

void FacebookManager::UserLogin() {
    Services().isLogin = true;
}

void FacebookManager::SetLogedIn() {
    SetLoginButtonText();
    eng::Log::Debug("Login successfull");
}

void FacebookManager::ShowLoginPopUp() {
    eng::Log::Debug("ShowLoginPopUp()");
    if (leftApp) {
        // Asks again every second while leftApp holds, since the delayed call passes through the
        // same test.
        Invoke("ShowLoginPopUp", 1.f, [this] { ShowLoginPopUp(); });
        return;
    }
    if (PopUpInfo* p = popUpInfo.get()) p->ShowAlert(LanguageManager::texts().loginSuccesufull);
}

void FacebookManager::SharePost(const std::string& text) {
    textToShare = text;
    eng::Log::Debug("__________SharePost()__________SharePost");
}
