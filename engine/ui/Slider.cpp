/*
 * Keeps a value inside its range, moves the fill and handle to it and tells listeners about
 * changes. Every change of value goes through Set, which clamps, updates the visuals and then
 * notifies. Pointer input becomes a fraction of the fill area's width and then takes the same way.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

float Slider::Clamped(float v) const {
    // std::clamp would let a NaN through, and NaN differs from itself, so every later Set would
    // count as a change.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float nv = Clamped(v);
    const bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    // The visuals are already updated here, since a new range can move the handle even when the
    // value stays.
    if (!changed || !notify) return;
    // The copy lets a listener add or remove listeners without upsetting this loop; one removed
    // now is still called this time.
    const auto listeners = listeners_;
    for (const auto& [id, fn] : listeners)
        fn(value_);
}

Slider::Id Slider::AddListener(std::function<void(float)> fn) {
    const Id id = next_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Slider::RemoveListener(Id id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (auto* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (auto* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::SetFromPointer(glm::vec2 viewPoint) {
    auto* rt = sceneObject().GetComponent<RectTransform>();
    auto* canvas = sceneObject().GetComponentInParent<Canvas>();
    if (!rt || !canvas || !IsInteractable()) return;
    // The value runs along the fill's parent (the fill area) when there is one.
    const RectTransform* area = rt;
    if (auto* f = fillRect.get(); f && f->parentRect()) area = f->parentRect();
    const UiBox& box = area->rect();
    if (box.size.x <= 0) return;
    // View pixels to canvas units, the units of box.
    const float x = viewPoint.x / canvas->scaleFactor();
    const float t = std::clamp((x - box.min.x) / box.size.x, 0.f, 1.f);
    Set(min_ + t * (max_ - min_), true);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

} // namespace eng
