/*
 * Turns anchors, pivot, offset and size into a rectangle one axis at a time; the setters only
 * change these inputs, and PlaceInParent computes from them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace eng {

void RectTransform::SetStretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets 10 and 30 in a parent 100 wide give sizeDelta -40 and offset -10: size 60 centred on
    // 40, from 10 to 70.
    sizeDelta = -(insetMin + insetMax);
    anchoredPosition = (insetMin - insetMax) * 0.5f;
}

void RectTransform::SetAnchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* p = sceneObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::PlaceInParent(int axis, float parentMin, float parentSize, float sizeOverride) {
    const float a0 = parentMin + anchorMin[axis] * parentSize;
    const float a1 = parentMin + anchorMax[axis] * parentSize;
    const float size = sizeOverride >= 0 ? sizeOverride : (a1 - a0) + sizeDelta[axis];
    // Does not depend on size, so an override grows the element around its pivot.
    const float pivotAt = a0 + (a1 - a0) * pivot[axis] + anchoredPosition[axis];
    SetAxis(axis, pivotAt - size * pivot[axis], size);
}

} // namespace eng
