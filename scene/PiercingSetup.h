// The head's piercings and face pattern in the game scene: the piercing manager on the
// head's "PiercingManager" node, the pattern creator on the face, both recording into the
// girl the scene shows. Plus the desktop's trial keys for them (see DesktopKeys).
#pragma once

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class FaceShader;

namespace glam {
// head: the loaded Models/Head.glb root; face: the face's material bindings.
void SetupPiercingsAndPattern(eng::Scene& scene, eng::SceneObject& head, FaceShader* face);

// Trial keys until the lists exist: the next (step 1) or previous (-1) catalogue
// piercing at the current position, in the position's list and with the next colour;
// the next position; the next pattern; the next side of the pattern.
void StepPiercing(eng::Scene& scene, int step);
void StepPiercingPosition(eng::Scene& scene, int step);
void StepPattern(eng::Scene& scene, int step);
void StepPatternSide(eng::Scene& scene);
} // namespace glam
