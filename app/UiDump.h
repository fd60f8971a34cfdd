// The interface tree as JSON (--dump-ui), for tests and tools that look for buttons:
//   {"view": {"width": W, "height": H},
//    "objects": [{"path": "Canvas/Desk/ModeUsta", "name": "ModeUsta",
//                 "activeInHierarchy": true, "raycastTarget": true,
//                 "rect": {"x": 12, "y": 1500, "w": 120, "h": 120}, "text": "Usta"}, ...]}
// Every object under a canvas (the canvas's own object first), in hierarchy order,
// inactive ones too. rect is in view pixels, origin bottom-left, as last laid out (null
// without a RectTransform); raycastTarget: the pointer can hit it now (an enabled graphic
// that takes touches, active, inside its masks, under canvas groups that block); text only
// on objects with a Text.
#pragma once
#include <string>

namespace eng {
class Scene;
}

namespace glam {

std::string InterfaceJson(const eng::Scene& scene);

} // namespace glam
