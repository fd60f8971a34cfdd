/*
 * Turns pointer positions into a 0..1 value and writes value and size into the handle's anchors. A
 * press or drag goes through FollowPointer to Set, which stores the value and moves the handle
 * before it notifies, so a listener sees the bar already in its new state. OnPointerDown leaves
 * grab_ behind, and later drags need it to keep the same point under the pointer.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float Unit(float v) {
    // NaN is caught first, because std::clamp would hand it back unchanged.
    return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}
} // namespace

void Scrollbar::SetValue(float v) {
    Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
    const float nv = Unit(v);
    // Compared after clamping: SetValue(1.5) on a bar already at 1 notifies nobody.
    const bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = Unit(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    auto* h = handleRect.get();
    if (!h) return;
    const int a = Axis(), other = 1 - a;
    // The handle's start covers only the space it leaves free, so it stays inside the area: with
    // size 0.2, value 0.5 spans 0.4 to 0.6 and value 1 spans 0.8 to 1.
    const float start = value_ * (1 - size_);
    h->anchorMin[a] = start;
    h->anchorMax[a] = start + size_;
    h->anchorMin[other] = 0;
    h->anchorMax[other] = 1;
}

bool Scrollbar::PointerAlong(glm::vec2 viewPoint, float& out) const {
    auto* canvas = sceneObject().GetComponentInParent<Canvas>();
    if (!canvas || canvas->scaleFactor() <= 0) return false;
    out = viewPoint[Axis()] / canvas->scaleFactor();
    return true;
}

// Moves the handle so that the grabbed point sits under the pointer.
void Scrollbar::FollowPointer(glm::vec2 viewPoint) {
    const RectTransform* h = handleRect.get();
    const RectTransform* area = h ? h->parentRect() : nullptr;
    float p = 0;
    if (!area || !IsInteractable() || !PointerAlong(viewPoint, p)) return;
    const int a = Axis();
    const float length = area->rect().size[a];
    const float travel = length * (1 - size_);
    // A handle as long as its area has nowhere to go, and the division below would be by zero.
    if (travel <= 0) return;
    // With an area from 0 to 100, size 0.2, grab_ 0 and the pointer at 50, the handle starts at 40
    // and the value is 40 / 80 = 0.5.
    const float handleStart = p - grab_ - length * size_ * 0.5f;
    Set((handleStart - area->rect().min[a]) / travel, true);
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    onPointerDown.Invoke();
    grab_ = 0;
    const RectTransform* h = handleRect.get();
    float p = 0;
    if (!h || !PointerAlong(e.position, p)) return;
    const int a = Axis();
    const UiBox& box = h->rect();
    if (p >= box.min[a] && p < box.max()[a]) {
        grab_ = p - box.center()[a]; // held where it was pressed
        return;
    }
    FollowPointer(e.position); // the track: the handle jumps under the pointer
}

void Scrollbar::OnPointerUp(const PointerEvent& e) {
    Selectable::OnPointerUp(e);
    onPointerUp.Invoke(dragging_);
}

void Scrollbar::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    onBeginDrag.Invoke();
}

void Scrollbar::OnDrag(const PointerEvent& e) {
    FollowPointer(e.position);
}

void Scrollbar::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    onEndDrag.Invoke();
}

void Scrollbar::OnDisable() {
    Selectable::OnDisable();
    dragging_ = false;
}

} // namespace eng
