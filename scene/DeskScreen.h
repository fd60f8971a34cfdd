// The make-up desk's description (see scene/Screen.h): top bar, tool row, bottom panel,
// face-shape frame. Built by BuildMakeUpDesk (scene/MakeUpDesk.h).
#pragma once
#include "scene/Screen.h"

namespace glam {
const Screen& DeskScreen();
}
