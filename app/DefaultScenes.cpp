// The stand-in game: used only when scene/ does not define glam::RegisterGameScenes.
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "scene/GameHooks.h"

namespace {

// Scene 0 only moves on to the game scene, as the real loader does once it is ready.
class LoadGame : public eng::Component {
  public:
    void Start() override { scene().LoadScene(1); }
};

} // namespace

namespace glam {

__attribute__((weak)) void RegisterGameScenes() {
    eng::Scene::RegisterScene(
        0, "Loader", [](eng::Scene& s) { s.CreateObject("Loader")->AddComponent<LoadGame>(); });
    eng::Scene::RegisterScene(1, "Game", [](eng::Scene& s) {
        eng::SceneObject* cam = s.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0.f, 1.86f, -9.99f};
        auto* c = cam->AddComponent<eng::Camera>();
        c->clearFlags = eng::CameraClear::SolidColor;
        c->backgroundColor = {0.96f, 0.80f, 0.86f, 1.f};
    });
}

} // namespace glam
