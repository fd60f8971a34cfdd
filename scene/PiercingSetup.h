// The head's piercings and face pattern in the game scene: the piercing manager on the
// head's "PiercingManager" node, the pattern creator on the face, both recording into the
// girl the scene shows. Plus the trial steps through them (the commands "piercing.next",
// "pattern.next" and their keys).
#pragma once
#include <memory>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class FaceShader;
class PiercingManager;
struct PiercingItem;
struct PaternItem;
struct ColorID;

namespace glam {
class CommandTable;
struct GameTargets;

// head: the loaded Models/Head.glb root; face: the face's material bindings. Also builds
// the piercing position picker (scene/PiercingPicker.cpp).
void SetupPiercingsAndPattern(eng::Scene& scene, eng::SceneObject& head, FaceShader* face);

// The position picker: 16 markers "Copy dugme_0".."Copy dugme_15" in two columns beside
// the face (each column sorted by its anchors' height, so the lines do not cross), each
// with a collider on layer 9 and a dashed line to its anchor; the toggle "Copy" (a round
// button beside the forehead) and "Copy paste" (no picture; its collider starts off);
// the holder "CopyComandHolder" rays from the game camera. Markers start hidden.
void SetupPiercingPicker(eng::Scene& scene, eng::SceneObject& head, PiercingManager* manager);

// "piercing.markers": show or hide the markers, as tapping "Copy" does.
void RegisterPiercingCommands(CommandTable& table, std::shared_ptr<GameTargets> targets);

// Trial keys until the lists exist: the next (step 1) or previous (-1) catalogue
// piercing at the current position, in the position's list and with the next colour;
// the next position; the next pattern; the next side of the pattern.
// What they chose last, to step from (nothing yet: from the first entry).
struct TrialChoices {
    std::shared_ptr<const PiercingItem> piercing;
    std::shared_ptr<const ColorID> piercingColor;
    std::shared_ptr<const PaternItem> pattern;
    std::shared_ptr<const ColorID> patternColor;
};
void StepPiercing(eng::Scene& scene, TrialChoices& chosen, int step);
void StepPiercingPosition(eng::Scene& scene, int step);
// A piercing category chosen (positions first..last: brows 0-3, lips 4-10, nose 11-15):
// the current position moves to its first one unless it is one of them already.
void ChoosePiercingPositions(eng::Scene& scene, int first, int last);
void StepPattern(eng::Scene& scene, TrialChoices& chosen, int step);
void StepPatternSide(eng::Scene& scene);
} // namespace glam
