// EventSystem: routes the pointer to the topmost interface target (press, release,
// click, drag). There is one current event system; the game may disable it as a whole
// (the input gate does while painting), and a disabled system delivers nothing.
#pragma once
#include "engine/core/Component.h"

namespace eng {

class EventSystem : public Component {
  public:
    static EventSystem* current(); // the active one, or nullptr
    static void SetCurrent(EventSystem* es);
    // True while the pointer is over an interface element that takes touches.
    virtual bool IsPointerOverGameObject() const { return pointerOverUI_; }
    void SetPointerOverUI(bool over) { pointerOverUI_ = over; }
    void Awake() override;
    void OnDestroy() override;

  private:
    bool pointerOverUI_ = false;
};

} // namespace eng
