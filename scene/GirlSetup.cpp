#include "scene/GirlSetup.h"

#include "src/character/PiercingManager.h"
#include "src/paint/PatternCreator.h"

#include "content/ContentNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "src/character/FaceGeometry.h"
#include "src/character/FaceShader.h"
#include "src/character/Girl.h"
#include "src/controller/Aplikacija.h"
#include "src/controller/SaveManager.h"
#include "src/core/GlobalVariables.h"

#include <string>

namespace glam {
namespace {

// Both eyes share one material instance, so the eye colour reaches both.
std::shared_ptr<eng::Material> SharedEyeMaterial(eng::SceneObject& face) {
    // The eyes are looked up from the face's parent, so without a parent the result is null.
    eng::SceneObject* player = face.parent();
    std::shared_ptr<eng::Material> shared;
    for (content::Name n : {content::kEyeLeft, content::kEyeRight}) {
        eng::SceneObject* eye = player ? player->Find(n) : nullptr;
        auto* r = eye ? eye->GetComponent<eng::Renderer>() : nullptr;
        if (!r || r->materials.empty()) continue;
        // The first eye that has a material supplies the instance and a later one has its slot 0
        // replaced by it. If the left eye has none, the right eye's material is used.
        if (shared)
            r->materials[0] = shared;
        else
            shared = r->materials[0];
    }
    return shared;
}

// The game goes on with the look left in progress (the working design) or, when there is
// none or it is damaged, starts a new design from the catalogue's default girl, so her
// record (what a save writes and the lists mark) is the look the head shows; after her own
// start-up and the painting engine's.
class NewDesign : public eng::Component {
  public:
    eng::Ref<Girl> girl;
    eng::Ref<SaveManager> saves;
    int ExecutionOrder() const override { return 20; }
    void Start() override {
        SaveManager* s = saves.get();
        if (s && s->LoadWorkingDesign()) return;
        if (Girl* g = girl.get()) g->SetDefultGirl();
    }
};

} // namespace

Girl* SetUpGirl(eng::Scene& scene, eng::SceneObject& face, Aplikacija& app) {
    auto* geometry = face.AddComponent<FaceGeometry>();
    auto* girl = scene.CreateObject("Girl")->AddComponent<Girl>();
    girl->aplikacija = &app;
    girl->faceGeometry = geometry;
    girl->faceShader = face.GetComponent<FaceShader>();
    girl->matEye = SharedEyeMaterial(face);
    app.girl = girl;
    eng::Ref<Girl> ref(girl);
    // The pattern and the piercings record into the girl's look and are reached by her.
    auto record = [ref]() -> GirlData* {
        Girl* g = ref.get();
        return g ? g->girlData.get() : nullptr;
    };
    if (auto* pc = scene.FindComponent<PatternCreator>(true)) {
        girl->patternCraetor = pc;
        pc->girl = record;
    }
    if (auto* pm = scene.FindComponent<PiercingManager>(true)) {
        girl->piercingManger = pm;
        pm->girl = record;
    }

    eng::Slider* slider = nullptr;
    for (auto* s : scene.FindComponents<eng::Slider>(true))
        if (s->sceneObject().name == "SkinSlider") slider = s;
    if (slider)
        slider->AddListener([ref](float) {
            if (auto* g = ref.get()) g->ChangeFaceSkinSlider();
        });
    else
        eng::Log::Error("Girl set-up: the desk has no face-shape slider");

    return girl;
}

void StartLook(eng::Scene& scene, Girl& girl, SaveManager& saves) {
    auto* start = scene.CreateObject("NewDesign")->AddComponent<NewDesign>();
    start->girl = &girl;
    start->saves = &saves;
}

} // namespace glam
