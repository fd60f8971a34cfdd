/*
 * Adds sound and ad listeners to the buttons found under the canvas, by a recursive walk. Buttons
 * added to the tree afterwards are not reached, since the walk is started once, from Start.
 */
#include "src/ui/HelpScript.h"

#include "engine/core/Scene.h"
#include "src/core/AdActions.h"
#include "src/core/SoundManager.h"

#include <string_view>

void HelpScript::ClickSound() {
    SoundManager::PlayClick();
}

void HelpScript::OpaliReklamu(eng::Button* button) {
    if (button) AdActions::ShowAd(button->sceneObject().tag);
}

void HelpScript::Start() {
    if (auto* canvas = scene().Find("Canvas")) Walk(*canvas);
}

void HelpScript::Walk(eng::SceneObject& parent) {
    for (const auto& child : parent.children()) {
        const std::string_view name = child->name;
        if (name == "MainMenu" || name == "LoadDesign" || name == "GameSettings" ||
            name == "ShareMenu")
            continue;
        if (auto* b = child->GetComponent<eng::Button>()) {
            b->onClick.AddListener([] { SoundManager::PlayClick(); });
            // The listener keeps a Ref and resolves it at click time; a null result is caught in
            // OpaliReklamu.
            b->onClick.AddListener([ref = eng::Ref<eng::Button>(b)] { OpaliReklamu(ref.get()); });
        }
        Walk(*child);
    }
}
