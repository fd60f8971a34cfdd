// DesktopKeys: the keyboard shortcuts of the desktop game, beside the desk's buttons.
// Number keys press the mode buttons (0 Idle, 1 lips, 2 eyeshadow, 3 cheeks, 4 eyeliner),
// M toggles mirror painting, S the side, Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo,
// [ and ] step the current part's colour through its catalogue palette.
// The girl's choices that have no list yet: H the next hair model, B brows, E eye colour,
// L lashes, F face type (each through the catalogue, in its order).
// Keys go through the input gate, so they are ignored while it is closed.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Button;
}
class Aplikacija;
class Girl;
class FarbanjeManager;
class ToolsManager;
class Farbanje;

class DesktopKeys : public eng::Component {
  public:
    eng::Ref<Farbanje> farbanje;
    eng::Ref<FarbanjeManager> farbanjeManager;
    eng::Ref<ToolsManager> toolsManager;
    eng::Ref<Aplikacija> aplikacija;
    std::vector<eng::Ref<eng::Button>> modeButtons; // by button number
    eng::Ref<Girl> girl;
    eng::Ref<eng::Button> sideButton;               // 'S' presses it while it is shown

    // The mode button N, pressed as a finger would (without buttons: the same calls).
    void ChooseMode(int button);
    // The current part's colour: the next (step 1) or previous (-1) of its palette.
    void StepColor(int step);
    void Update() override;

  private:
    void GirlKeys();
    int hair_ = 0, brow_ = 0, eye_ = 0, lash_ = 0, faceType_ = 0; // the choice shown last
};
