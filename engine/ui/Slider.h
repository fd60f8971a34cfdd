// Slider: a value between minValue and maxValue set by pressing or dragging along the
// slider (left to right). The fill's right anchor and the handle's anchors follow the
// value. Listeners hear every change (SetValue and the pointer; not SetValueWithoutNotify,
// nor a change of range that leaves the value where it was).
#pragma once
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class RectTransform;

class Slider : public Selectable {
  public:
    using Id = uint64_t;
    Ref<RectTransform> fillRect;   // stretched from the left to the value
    Ref<RectTransform> handleRect; // centred on the value
    bool wholeNumbers = false;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    float normalizedValue() const;
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v); // clamped (and rounded for whole numbers); notifies
    void SetValueWithoutNotify(float v);
    Id AddListener(std::function<void(float)> fn);
    void RemoveListener(Id id);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void Start() override { UpdateVisuals(); }

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(glm::vec2 viewPoint);
    void UpdateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
    std::vector<std::pair<Id, std::function<void(float)>>> listeners_;
    Id next_ = 1;
};

} // namespace eng
