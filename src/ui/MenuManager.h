// MenuManager: which menu is on screen and which animated panel is open. Every panel
// opens and closes through the bool "IsOpen" of its animation state machine.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class MenuManager : public eng::Component {
  public:
    // Closes a panel without touching the record of the open panel (the surface hit
    // test closes the make-up desk with it on every tested touch). No panel: nothing.
    void PlayStopSingleAnimaton(eng::Animator* panel);
};
