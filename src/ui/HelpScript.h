// HelpScript: at start-up gives every button of the interface a click sound and an ad
// trigger. It walks the object "Canvas" depth first in child order, skipping the
// subtrees "MainMenu", "LoadDesign", "GameSettings" and "ShareMenu" whole; each other
// button gets two click actions appended: PlayClick, then OpaliReklamu with itself.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class HelpScript : public eng::Component {
  public:
    void ClickSound();                             // the click sound, for binding in the scene
    static void OpaliReklamu(eng::Button* button); // the button's tag to the ad bridge

    void Start() override;

  private:
    void Walk(eng::SceneObject& parent);
};
