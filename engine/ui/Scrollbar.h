// Scrollbar: a handle that slides inside its handle area (the handle's parent). value
// (0..1) places the handle along the area, size (0..1) is the handle's share of the area
// (a scroll view sets it from viewport / content). Left to right, value 0 puts the handle
// at the left; bottom to top, at the bottom.
//
// Pointer:
//   press on the handle   grabs it where it was pressed (no jump)
//   press on the track    centres the handle on the pointer, then holds it there
//   drag                  the grabbed point follows the pointer; value listeners hear it
// Whatever the value does, the four pointer events fire for anyone watching the bar (the
// game pauses painting while a bar is held), in this order:
//   press, drag, release   onPointerDown, onBeginDrag, onPointerUp(true), onEndDrag
//   press, release         onPointerDown, onPointerUp(false)
// onPointerUp carries whether the pointer is still dragging (its drag end follows).
#pragma once
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class RectTransform;

// Listeners added and removed at run time; a listener may add or remove listeners, the
// change takes effect from the next Invoke.
template <class... Args> class UiEvent {
  public:
    using Id = uint64_t;
    Id AddListener(std::function<void(Args...)> fn) {
        const Id id = next_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }
    void Invoke(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& l : listeners)
            l.second(args...);
    }

  private:
    std::vector<std::pair<Id, std::function<void(Args...)>>> listeners_;
    Id next_ = 1;
};

class Scrollbar : public Selectable {
  public:
    enum class Direction { LeftToRight, BottomToTop };
    using Id = uint64_t;
    Ref<RectTransform> handleRect; // its parent is the handle area
    Direction direction = Direction::LeftToRight;

    float value() const { return value_; }
    float size() const { return size_; }
    void SetValue(float v); // clamped to 0..1; notifies when it changes
    void SetValueWithoutNotify(float v);
    void SetSize(float s); // clamped to 0..1
    Id AddListener(std::function<void(float)> fn) { return onValueChanged.AddListener(fn); }
    void RemoveListener(Id id) { onValueChanged.RemoveListener(id); }
    bool dragging() const { return dragging_; }

    UiEvent<float> onValueChanged;
    UiEvent<> onPointerDown, onBeginDrag, onEndDrag;
    UiEvent<bool> onPointerUp; // true: the pointer is dragging

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnDisable() override;
    void Start() override { UpdateVisuals(); }

  private:
    int Axis() const { return direction == Direction::LeftToRight ? 0 : 1; }
    bool PointerAlong(glm::vec2 viewPoint, float& out) const; // canvas units on the axis
    void FollowPointer(glm::vec2 viewPoint);
    void Set(float v, bool notify);
    void UpdateVisuals();
    float value_ = 0, size_ = 0.2f;
    float grab_ = 0; // the pointer's offset from the handle's centre, canvas units
    bool dragging_ = false;
};

} // namespace eng
