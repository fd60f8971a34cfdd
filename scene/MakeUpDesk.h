// The make-up desk: the editing screen's interface (scene/DeskScreen.cpp describes it),
// its controller Aplikacija wired to the built objects, and DeskState, which shows what
// the controller's own rules leave out.
//
//   top bar       undo, redo, background, the head shader switch, reset
//   tool row      paint modes: mirror (with its "on" mark), side (L / R), copy, zoom out
//                 and the zoom slider, one row just over the bottom panel
//   bottom panel  paint modes: the brush presets; idle: the head categories and their
//                 colour sub-buttons; below them the five mode buttons with colour tags
//   face shape    a frame round the face: the parameter buttons in two columns beside
//                 it, the face types and the slider over the head
// Every control runs commands of the scene's CommandTable (scene/GameCommands.cpp).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace eng {
class Image;
class Scene;
class SceneObject;
class Text;
} // namespace eng
class Aplikacija;

namespace glam {

class CommandTable;
struct GameTargets;

// Builds the desk's canvas and the controller that drives it, and records both in the
// targets; returns the controller (null when the desk description was refused).
Aplikacija* BuildMakeUpDesk(eng::Scene& scene, CommandTable& commands,
                            const std::shared_ptr<GameTargets>& targets);

// What the desk shows besides the controller's own rules, refreshed after every command:
// the chosen mode's and brush's markers, the brush row and the zoom slider in paint modes,
// the head categories in idle (the face-shape panel closes outside idle), and the side
// switch's letters in the colour that reads on what is behind them.
class DeskState : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Image>> modeMarkers;  // by button number
    std::vector<eng::Ref<eng::Image>> brushMarkers; // by preset
    eng::Ref<eng::SceneObject> brushRow, headRow, facePanel, zoomSlider;
    std::vector<eng::Ref<eng::Text>> sideLetters; // "L" and "R" on the side switch
    int brush = 1; // the preset chosen last (the mode's own brush after a mode switch)

    void Refresh();
    void Start() override { Refresh(); }
};

} // namespace glam
