// PointerHandler: what an interface element does with the pointer. The event system
// sends each event to the first object, from the one hit upwards, with a handler that
// wants it. Positions are view pixels (origin bottom-left), as Input reports them.
//
//   press    OnPointerDown  the button went down over the element
//   release  OnPointerUp    the button went up (sent to the pressed element wherever the
//                           pointer is) or the press was taken over by a drag
//   click    OnPointerClick press and release on the same element, no drag in between
//   drag     OnBeginDrag / OnDrag / OnEndDrag, once the pointer moved past the threshold
#pragma once
#include <glm/vec2.hpp>

namespace eng {

struct PointerEvent {
    glm::vec2 position{0.f};      // now
    glm::vec2 pressPosition{0.f}; // where the press started
    glm::vec2 delta{0.f};         // since the last event of this press
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool WantsPress() const { return true; }
    virtual bool WantsDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

} // namespace eng
