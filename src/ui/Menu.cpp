/*
 * Ties a menu's touch handling to its animation: callers flip the bool "IsOpen", the state machine
 * answers in its own time, and LateUpdate copies whether it has reached "Open" to the canvas
 * group. Awake must have run first, since it fills the references that IsOpen, SetIsOpen and
 * LateUpdate use.
 */
#include "src/ui/Menu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr const char* kIsOpen = "IsOpen";
constexpr const char* kOpenState = "Open";
} // namespace

bool Menu::IsOpen() const {
    auto* a = _animtor.get();
    return a && a->GetBool(kIsOpen);
}

void Menu::SetIsOpen(bool open) {
    if (auto* a = _animtor.get()) a->SetBool(kIsOpen, open);
}

void Menu::ResetObject() {
    sceneObject().SetActive(false);
}

void Menu::Awake() {
    _animtor = sceneObject().GetComponent<eng::Animator>();
    _cancvasGroup = sceneObject().GetComponent<eng::CanvasGroup>();
    if (auto* rect = sceneObject().GetComponent<eng::RectTransform>()) rect->SetStretch();
    DefineMethod("ResetObject", [this] { ResetObject(); });
}

void Menu::LateUpdate() {
    auto* group = _cancvasGroup.get();
    if (!group) return;
    auto* a = _animtor.get();
    // Without an animator the menu counts as closed and takes no touches.
    const bool open = a && a->IsInState(kOpenState);
    group->interactable = open;
    group->blocksRaycasts = open;
}

void DisableObject::DisableObjectFinction() {
    auto* a = sceneObject().GetComponent<eng::Animator>();
    if (a && !a->GetBool(kIsOpen)) sceneObject().SetActive(false);
}

void DisableObject::Awake() {
    DefineMethod("DisableObjectFinction", [this] { DisableObjectFinction(); });
}
