// The game scene (number 1): the girl's head, the painting camera, the painting engine
// with its manager and tools, the input gate and the desktop keys. Built in code from
// the generated models (Models/Head.glb, Models/Tools.glb) and textures.
#pragma once

namespace eng {
class Scene;
}

namespace glam {
void BuildGameScene(eng::Scene& scene);
void BuildLoaderScene(eng::Scene& scene);

// Registers the loader (scene 0) and the game scene (1) with eng::Scene::RegisterScene;
// main calls it before the first scene loads.
void RegisterGameScenes();
} // namespace glam
