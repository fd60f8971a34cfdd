// The game scene (number 1): the girl's head, the painting camera, the painting engine
// with its manager and tools, the input gate and the desktop keys. Built in code from
// the generated models (Models/Head.glb, Models/Tools.glb) and textures.
#pragma once
#include <string>

namespace eng {
class Scene;
}

namespace glam {
void BuildGameScene(eng::Scene& scene);
void BuildLoaderScene(eng::Scene& scene);

// Starts reading the two scenes' models and textures on worker threads, so the loading
// screen and the game scene find them read; call it once the assets root is set.
void PreloadGameContent();

// Registers the loader (scene 0) and the game scene (1) with eng::Scene::RegisterScene;
// main calls it before the first scene loads.
void RegisterGameScenes();

// The replay's way into the interface of the running scene: the first active object with
// this path or name is clicked (its button's or toggle's click raised) or, with tap,
// pressed at its centre through the pointer, so the event system routes the press as a
// finger's (the replay releases it in the next frame). A click with a name no active
// object has runs the command of that name ("undo", "mode.lips"). False when neither
// exists, or a click finds nothing there that takes one.
bool ActOnInterface(const std::string& nameOrPath, bool tap, std::string* why = nullptr);
} // namespace glam
