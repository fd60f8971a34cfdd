// The girl of the game scene: her controller and the face bindings on the head, wired to
// the controller, the eye material and the desk's face-type buttons, face-shape buttons
// and slider (found by name).
#pragma once

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class Aplikacija;
class Girl;
class SaveManager;

namespace glam {

// `face` is the head's face mesh (with its FaceShader); call after the desk and the
// desktop keys exist. Returns the girl.
Girl* SetUpGirl(eng::Scene& scene, eng::SceneObject& face, Aplikacija& app);
// The look the game starts with: the working design when one loads, else the default.
void StartLook(eng::Scene& scene, Girl& girl, SaveManager& saves);

} // namespace glam
