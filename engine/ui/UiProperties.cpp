/*
 * Maps a property name to a component field and writes the value; an unknown name or an absent
 * component changes nothing and returns false.
 */
#include "engine/ui/UiProperties.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool ApplyUiProperty(SceneObject& target, const std::string& property, float value) {
    if (property == "alpha") {
        auto* g = target.GetComponent<CanvasGroup>();
        if (g) g->alpha = value;
        return g != nullptr;
    }
    if (property == "anchored.x" || property == "anchored.y") {
        auto* r = target.GetComponent<RectTransform>();
        // The name's last letter picks the axis; the other one keeps its value.
        if (r) r->anchoredPosition[property.back() == 'x' ? 0 : 1] = value;
        return r != nullptr;
    }
    return false;
}

} // namespace eng
