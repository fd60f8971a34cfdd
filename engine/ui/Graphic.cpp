/*
 * Finds the element's rectangle on its own object and multiplies colour, tint and group alpha into
 * the bytes drawn.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
    return sceneObject().GetComponent<RectTransform>();
}

Color32 Graphic::DrawColor(const UiDrawContext& ctx) const {
    return ToColor32(
        {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * ctx.alpha});
}

} // namespace eng
