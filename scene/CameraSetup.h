// The camera's framing of the face part being worked on (CameraMove), its zoom slider,
// and the head's state machine: one state per framing, each clip ending with the event
// "AnimationEnd" that re-bakes the face into its collider. Call after the desk exists (it
// listens to the zoom slider); the commands that change the framing glide the camera it
// returns. It also gives the tool rig its rest point beside each framing's part (ToolsManager).
#pragma once

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

class CameraMove;

namespace glam {

CameraMove* SetUpCameraAndHead(eng::Scene& scene, eng::SceneObject& camera, eng::SceneObject& head);

} // namespace glam
