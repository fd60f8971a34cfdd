#include "scene/DesktopKeys.h"

#include "engine/core/Input.h"
#include "src/core/GlobalVariables.h"
#include "src/core/InputManager.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/ToolsManager.h"

using Mode = GlobalVariables::Mode;

void DesktopKeys::ChooseMode(int button) {
    // Button 2 is eyeshadow and 3 is blush, although the mode values run the other way.
    static constexpr Mode kByButton[] = {Mode::Idle,   Mode::Usta,  Mode::Senka,
                                         Mode::Obrazi, Mode::Liner, Mode::ShareIdle};
    if (button < 0 || button > 5) return;
    GlobalVariables::currentMode = kByButton[button];
    if (auto* m = farbanjeManager.get()) m->SetMode();
    if (auto* t = toolsManager.get()) t->SetTool();
}

void DesktopKeys::Update() {
    for (int n = 0; n <= 4; ++n)
        if (Input::GetKeyDown('0' + n)) ChooseMode(n);
    if (Input::GetKeyDown('m')) Farbanje::isMirror = !Farbanje::isMirror;
    if (Input::GetKeyDown('s')) {
        GlobalVariables::isLeftSide = !GlobalVariables::isLeftSide;
        if (auto* t = toolsManager.get()) t->SetDefultPosition();
    }
    if (auto* f = farbanje.get(); f && eng::Input::ctrl()) {
        const bool z = Input::GetKeyDown('z');
        if (z && !eng::Input::shift()) f->UndoAction();
        if ((z && eng::Input::shift()) || Input::GetKeyDown('y')) f->RedoAction();
    }
}
