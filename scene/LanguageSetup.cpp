/*
 * Gives each menu and pop-up found among the built screens a language component and hands it the
 * labels it is to fill. Nodes are looked up by path, and one that is absent is skipped, so it gets
 * no component. A found object first enters the language manager's list, which is emptied at the
 * start. The manager has to exist before the call; with none, nothing is done.
 */
#include "scene/LanguageSetup.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/language/LanguageBase.h"
#include "src/language/LanguageManager.h"
#include "src/lists/ScrollLoad.h"
#include "src/services/PrivacyPolicyLoader.h"
#include "src/ui/LanguagePanels.h"

namespace glam {

namespace {

// The label of a built node: a label node itself, or a pill button's "<name>Label".
eng::Text* LabelAt(const BuiltScreen& built, const std::string& path) {
    auto it = built.find(path);
    if (it == built.end()) return nullptr;
    if (auto* t = it->second->GetComponent<eng::Text>()) return t;
    // For "MainMenu/BottomPanel/Buttons/Load" the name is "Load" and the child sought is
    // "LoadLabel". A path without a slash works too: npos + 1 wraps to 0, so the whole path is the
    // name.
    const std::string name = path.substr(path.rfind('/') + 1);
    eng::SceneObject* o = it->second->Find(name + "Label");
    return o ? o->GetComponent<eng::Text>() : nullptr;
}

eng::SceneObject* At(const BuiltScreen& built, const std::string& path) {
    auto it = built.find(path);
    return it == built.end() ? nullptr : it->second;
}

} // namespace

void BuildLanguagePanels(eng::Scene& scene, const BuiltScreen& built) {
    LanguageManager* manager = LanguageManager::Instance();
    if (!manager) return;
    // Without this a second build would leave the earlier screens' objects in the list.
    manager->arrAllMeniWithLanguage.clear();
    // Hands its argument back, null included, so that lookup, listing and test fit in one
    // condition.
    auto list = [&](eng::SceneObject* o) {
        if (o) manager->arrAllMeniWithLanguage.emplace_back(o);
        return o;
    };
    if (eng::SceneObject* o = list(At(built, "MainMenu"))) {
        auto* p = o->AddComponent<Language_MainMenu>();
        p->load = LabelAt(built, "MainMenu/BottomPanel/Buttons/Load");
        p->logIn = LabelAt(built, "MainMenu/BottomPanel/Links/LogIn");
    }
    if (eng::SceneObject* o = list(At(built, "ShareMenu"))) {
        auto* p = o->AddComponent<Language_MainShare>();
        p->share = LabelAt(built, "ShareMenu/BottomPanel/Buttons/Share");
        p->save = LabelAt(built, "ShareMenu/BottomPanel/Buttons/Save");
        p->mainMenu = LabelAt(built, "ShareMenu/BottomPanel/Buttons/MainMenuButton");
    }
    if (eng::SceneObject* o = list(At(built, "GameSettings"))) {
        auto* p = o->AddComponent<Language_Options>();
        p->languages = LabelAt(built, "GameSettings/Panel/LanguageText/LanguageTextLabel");
        p->rate = LabelAt(built, "GameSettings/Panel/Links/Rate");
        p->logIn = LabelAt(built, "GameSettings/Panel/Links/OptionsLogIn");
    }
    // The saved designs: the back button is an icon (no words); the entries re-read theirs.
    if (eng::SceneObject* o = list(At(built, "LoadDesign"))) {
        auto* p = o->AddComponent<Language_Load>();
        // Found by its component rather than by a path, so the saves list has to be in the scene
        // by now; otherwise `scroll` is left as it was.
        if (auto* saves = scene.FindComponent<ScrollLoad>(true)) p->scroll = &saves->sceneObject();
    }
    if (eng::SceneObject* o = list(At(built, "sharePicture"))) {
        auto* p = o->AddComponent<Language_PopUpShare>();
        p->btnShare = LabelAt(built, "shareText/Dialog/Answers/Send");
    }
    if (eng::SceneObject* o = list(At(built, "popUpTemplate")))
        o->AddComponent<Language_PopUpTemplate>();
    if (eng::SceneObject* o = list(At(built, "popUpInfo"))) o->AddComponent<Language_PopUpAlert>();
    // The policy's texts are a resource per language: read again on each change.
    if (eng::SceneObject* o = list(At(built, "privacyPolicy"))) o->AddComponent<Language_Privacy>();
}

} // namespace glam
