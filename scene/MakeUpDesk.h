// The make-up desk: the interface of the editing screen, built in code on one canvas.
//
//   top bar       undo, redo, background, the head shader switch, reset
//   tool row      paint modes: mirror (with its "on" mark), side (L / R), copy, zoom out
//                 and the zoom slider, one row just over the bottom panel, under the
//                 framed part in every framing
//   bottom panel  paint modes: the brush presets; idle: the head categories and their
//                 colour sub-buttons; below them the five mode buttons, each paint mode
//                 with its colour tag ("Glitter" and "Clear" markers)
//   face shape    a frame round the face: the parameter buttons in two columns beside
//                 it, the face types and the slider over the head
// Every control calls the same entry points a person's finger reaches; names are stable
// and unique (tests and replays find them by name), see docs/ui-map.md.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Button;
class Image;
class Text;
class Renderer;
class Scene;
class SceneObject;
} // namespace eng
class Aplikacija;
class Farbanje;
class FarbanjeManager;
class ToolsManager;

namespace glam {

struct DeskTargets {
    Farbanje* farbanje = nullptr;
    FarbanjeManager* manager = nullptr;
    ToolsManager* tools = nullptr;
    eng::Renderer* background = nullptr;
};

// Builds the desk's canvas and the controller that drives it; returns the controller.
Aplikacija* BuildMakeUpDesk(eng::Scene& scene, const DeskTargets& targets);

// The mode buttons in button order (0 idle ... 4 eyeliner), for the desktop keys.
std::vector<eng::Button*> ModeButtons(eng::Scene& scene);

// What the desk shows besides the controller's own rules: the chosen mode's and brush's
// markers, the brush row and the zoom slider in paint modes, the head categories in idle,
// and the side switch's letters in the colour that reads on what is behind them.
class DeskState : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Image>> modeMarkers;  // by button number
    std::vector<eng::Ref<eng::Image>> brushMarkers; // by preset
    eng::Ref<eng::SceneObject> brushRow, headRow, facePanel, zoomSlider;
    std::vector<eng::Ref<eng::Text>> sideLetters; // "L" and "R" on the side switch
    int brush = 1; // the preset chosen last (the mode's own brush after a mode switch)

    void LateUpdate() override;
};

} // namespace glam
