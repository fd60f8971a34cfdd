// Menu: one full-screen menu, opened and closed through the bool "IsOpen" of its own
// animation state machine. It takes touches only while layer 0 of that machine is in the
// state "Open": not while it opens, and no longer once it starts to close.
// Its rectangle fills its parent exactly.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

class Menu : public eng::Component {
  public:
    eng::Ref<eng::Animator> _animtor;         // on the menu's own object
    eng::Ref<eng::CanvasGroup> _cancvasGroup; // the same

    bool IsOpen() const;
    void SetIsOpen(bool open);
    // Hides the menu's object (an event at the end of its close clip calls it by name).
    void ResetObject();

    void Awake() override;
    // After the state machine stepped, so the next frame's touches see this frame's state.
    void LateUpdate() override;
};

// DisableObject: hides its panel once the close clip has ended (an event at the clip's
// end calls DisableObjectFinction by name); a panel that is open again stays visible.
class DisableObject : public eng::Component {
  public:
    void DisableObjectFinction();
    void Awake() override;
};
