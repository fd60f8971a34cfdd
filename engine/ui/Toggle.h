// Toggle: an on/off control. A click flips it; its graphic (a check mark, a highlight)
// is enabled exactly while it is on; listeners hear every change of the value.
#pragma once
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace eng {

class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic; // shown while on

    bool isOn() const { return on_; }
    void SetIsOn(bool on);              // notifies when the value changes
    void SetIsOnWithoutNotify(bool on); // for the game restoring a state
    void AddListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }

    void Click() {
        if (IsInteractable()) SetIsOn(!on_);
    }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void Start() override { ShowState(); }

  private:
    void ShowState();
    bool on_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};

} // namespace eng
