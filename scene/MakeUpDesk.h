// The editing screens' controller: Aplikacija wired to the built objects of the screens
// (scene/DeskScreen.cpp describes them), the desk's list (DeskLists) and DeskState, which
// shows what the controller's own rules leave out.
//
//   BuildMode2    top bar: back, undo, redo, background, compare, the shader switch,
//                 reset, next; tool row (paint modes): mirror, side (L / R), copy, zoom
//                 out and the zoom slider; bottom panel: the brush presets (paint modes)
//                 over the five mode buttons with their colour tags
//   faceMorf      the parameter buttons in two columns beside the face, the face types
//                 and the slider in the bottom panel
//   faceHair, facePiercing   the head categories and the piercing parts
//   Lists         the item list's strip and its tabs
// Every control runs commands of the scene's CommandTable (scene/GameCommands.cpp).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "scene/Screen.h"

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

// Makes the controller that drives the built screens (`built` by "<screen>/<path>", as
// BuildGameScreens gives it) and records it and the desk's parts in the targets.
Aplikacija* BuildMakeUpDesk(eng::Scene& scene, CommandTable& commands,
                            const std::shared_ptr<GameTargets>& targets, const BuiltScreen& built);

// What the desk shows besides the controller's own rules, refreshed after every command:
// the chosen mode's and brush's markers, the brush row and the zoom slider in paint modes,
// the side switch's letters in the colour that reads on what is behind them, and the
// shader switch's word for the shader in use.
class DeskState : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Image>> modeMarkers;                             // by button number
    std::vector<eng::Ref<eng::Image>> brushMarkers;                            // by preset
    std::vector<std::pair<std::string, eng::Ref<eng::Image>>> faceTypeMarkers; // by type
    eng::Ref<eng::SceneObject> brushRow, zoomSlider;
    std::vector<eng::Ref<eng::Text>> sideLetters; // "L" and "R" on the side switch
    // The shader switch: the paint manager's stored name, and the word and icon shown.
    eng::Ref<eng::Text> shaderName, shaderWord;
    eng::Ref<eng::Image> shaderIcon;
    int brush = 1; // the preset chosen last (the mode's own brush after a mode switch)

    void Refresh();
    void Start() override { Refresh(); }
    // The mouse wheel over the face moves the zoom slider in a paint mode (over a list it
    // scrolls the list).
    void Update() override;
    static constexpr float kWheelStep = 0.1f; // of the slider's range a wheel step
};

} // namespace glam
