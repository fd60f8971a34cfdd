/*
 * Decides whether a control may react and picks its graphic's tint on every LateUpdate. Disabled
 * wins over pressed and pressed over hovered, so a control disabled while held shows the disabled
 * colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupStateAt(sceneObject()).interactable;
}

Graphic* Selectable::Target() const {
    if (auto* g = targetGraphic.get()) return g;
    return sceneObject().GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    if (Graphic* g = Target()) {
        const EventSystem* es = EventSystem::current();
        // Without a current event system no control counts as hovered.
        const bool hovered = es && es->hovered() == this;
        g->tint = !IsInteractable() ? disabledColor
                  : pressed_        ? pressedColor
                  : hovered         ? highlightedColor
                                    : normalColor;
    }
}

} // namespace eng
