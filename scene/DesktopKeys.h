// DesktopKeys: the keyboard conventions of the desktop game. Number keys choose the
// paint mode exactly as the mode buttons do (0 Idle, 1 lips, 2 eyeshadow, 3 cheeks,
// 4 eyeliner), M toggles mirror painting, S the side, Ctrl+Z undoes the last stroke.
// Keys go through the input gate, so they are ignored while it is closed.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FarbanjeManager;
class ToolsManager;
class Farbanje;

class DesktopKeys : public eng::Component {
  public:
    eng::Ref<Farbanje> farbanje;
    eng::Ref<FarbanjeManager> farbanjeManager;
    eng::Ref<ToolsManager> toolsManager;

    // The mode button N: the shared mode, then the paint manager and the tool.
    void ChooseMode(int button);
    void Update() override;
};
