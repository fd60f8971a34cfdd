// ScrollView: moves a content rectangle inside a viewport (give the viewport a RectMask
// so the content is clipped to it, and a raycast target so a press between items still
// lands on the list). Every list of the game sits on one.
//
// Positions: per axis, the content's place inside the viewport as 0..1
// (normalizedPosition): 0 shows its left / bottom end, 1 its right / top end (below 0 or
// above 1 while the content is pulled past an end). An axis scrolls only if it is enabled
// (horizontal, vertical) and the content is longer than the viewport on it; the scroll
// view never moves a content that fits, on any path below.
// The content must be the viewport's child (or a descendant placed by its own anchors);
// only its anchoredPosition is moved.
//
// Per frame:
//   EventSystem Update  a drag anywhere in the list (even one begun on an item's button:
//                       the drag takes the press, the button does not click) moves the
//                       content with the pointer; past an end it follows less and less
//                       (elastic) or stops there (clamped). A scrollbar's value change
//                       moves the content at once.
//   LateUpdate          a press in the list stops the motion; the wheel moves the
//                       content by scrollSensitivity units a step (wheel up goes back
//                       towards the top / left) and never past an end; without a drag,
//                       content past an end springs back, critically damped over
//                       elasticity seconds (most of the way in that time, at rest within
//                       a few times it), stopping at the end, never passing it; else
//                       with inertia it keeps its release velocity, decaying by
//                       decelerationRate per second (frame-rate independent), until it is
//                       below 1 unit/s; then the scrollbars take the position (value) and
//                       the viewport / content ratio (size), and listeners hear the new
//                       normalizedPosition if it changed since the last frame
//   Canvas LateUpdate   lays the moved content out; it draws where the listeners saw it
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"

#include <glm/vec2.hpp>

namespace eng {

class RectTransform;

class ScrollView : public Component, public PointerHandler {
  public:
    enum class MovementType {
        Unrestricted, // the content may go anywhere
        Elastic,      // past an end while dragged, springs back when let go
        Clamped       // never past an end
    };
    using Id = uint64_t;

    // Scene data.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // this object's own rectangle when empty
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds for the spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // of the velocity left after one second
    float scrollSensitivity = 35;    // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p); // clamped to 0..1; stops the motion
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetAxisPosition(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetAxisPosition(1, v); }
    glm::vec2 velocity() const { return velocity_; } // canvas units per second
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }
    // True if the content can move on axis (enabled and longer than the viewport).
    bool Scrolls(int axis) const;

    UiEvent<glm::vec2> onValueChanged; // the new normalizedPosition
    Id AddListener(std::function<void(glm::vec2)> fn) { return onValueChanged.AddListener(fn); }
    void RemoveListener(Id id) { onValueChanged.RemoveListener(id); }

    bool WantsPress() const override { return false; } // items inside take presses
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { UnhookScrollbars(); }
    void LateUpdate() override;

  private:
    const RectTransform* View() const;
    float ContentMin(int axis) const; // where the content's rectangle starts now
    float ContentLength(int axis) const;
    float ViewLength(int axis) const;
    float EdgeOffset(int axis, float delta) const; // the move that brings it back inside
    void MoveContent(int axis, float delta);
    void SetAxisPosition(int axis, float t);
    bool PointerOverThis() const;
    void Wheel(float steps);
    void Animate(float dt);
    void SyncScrollbars();
    void HookScrollbars();
    void UnhookScrollbars();

    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
    glm::vec2 dragStartPointer_{0.f}, dragStartContent_{0.f}; // canvas units
    glm::vec2 prevAnchored_{0.f};                             // at the last LateUpdate
    glm::vec2 prevNormalized_{-1.f};
    bool hasPrev_ = false;
    Ref<Scrollbar> hooked_[2]; // the bars this view listens to, and its listener ids
    Id hookId_[2] = {0, 0};
};

} // namespace eng
