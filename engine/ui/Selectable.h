// Selectable: the base of the controls (button, toggle, slider). It tints its target
// graphic by state (normal, hovered, pressed, disabled) and reacts only while interactable: its
// own flag, every canvas group above it, and its object active.
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Color.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Graphic;

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // tinted by state; the object's own Graphic when empty
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9f, 0.9f, 0.92f, 1}; // the pointer over it, nothing pressed
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void LateUpdate() override; // the tint follows the state
    void OnDisable() override { pressed_ = false; }

  protected:
    Graphic* Target() const;

  private:
    bool pressed_ = false;
};

} // namespace eng
