/*
 * Puts the piercing manager on the head, has the picker built and creates the pattern creator,
 * then lets callers step through what these show. Both components read one GirlData through their
 * girl callbacks. The step functions look their component up in the scene on each call, move the
 * caller's TrialChoices along the Parser's lists and hand the result over; without the component
 * or its item list they change nothing. The current position decides which piercing list is
 * stepped, so choose the position first.
 */
#include "scene/PiercingSetup.h"
#include "scene/CatalogueSteps.h"

#include "content/ContentNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "src/catalogue/GirlData.h"
#include "src/catalogue/Parser.h"
#include "src/character/FaceShader.h"
#include "src/character/PiercingManager.h"
#include "src/paint/PatternCreator.h"

#include <memory>
#include <string>

namespace glam {
namespace {

// Takes the first one found, or null, which callers have to check.
PiercingManager* Manager(eng::Scene& scene) {
    auto all = scene.FindComponents<PiercingManager>(true);
    return all.empty() ? nullptr : all.front();
}
PatternCreator* Creator(eng::Scene& scene) {
    auto all = scene.FindComponents<PatternCreator>(true);
    return all.empty() ? nullptr : all.front();
}

} // namespace

void SetupPiercingsAndPattern(eng::Scene& scene, eng::SceneObject& head, FaceShader* face) {
    // The look shown until the girl herself owns it; both components record into it.
    auto girl = std::make_shared<GirlData>();
    // Each copy of this callback shares ownership of the data, so it lives as long as a component
    // holds one.
    auto current = [girl] { return girl.get(); };
    PiercingManager* manager = nullptr;
    if (eng::SceneObject* node = head.FindDeep(std::string(content::kPiercingManager))) {
        manager = node->AddComponent<PiercingManager>();
        manager->girl = current;
    } else {
        eng::Log::Error("The head model has no " + std::string(content::kPiercingManager) +
                        ": no piercings");
    }
    // Runs even when the manager is null; the markers are then built without one.
    SetupPiercingPicker(scene, head, manager);
    auto* pc = scene.CreateObject("PatternCreator")->AddComponent<PatternCreator>();
    pc->texPattern = eng::Resources::LoadTexture("Textures/" + std::string(content::kPatternAtlas));
    pc->faceShader = face;
    pc->girl = current;
    pc->testX = 290;
    pc->testY = 360;
}

void StepPiercing(eng::Scene& scene, TrialChoices& chosen, int step) {
    PiercingManager* pm = Manager(scene);
    if (!pm) return;
    auto list = Parser::GetCategoryShopAs<PiercingItem>(PiercingManager::ListFor(pm->currentPosit));
    auto colors = Parser::GetCategoryShopAs<ColorID>("Piercing_RGB");
    if (!list || list->empty()) return;
    chosen.piercing = (*list)[Stepped(*list, chosen.piercing, step)];
    pm->SetModel(*chosen.piercing);
    // Colours are optional: without them the model still changes. One step moves both model and
    // colour.
    if (colors && !colors->empty()) {
        chosen.piercingColor = (*colors)[Stepped(*colors, chosen.piercingColor, step)];
        pm->SetColor(chosen.piercingColor);
    }
}

void StepPiercingPosition(eng::Scene& scene, int step) {
    if (PiercingManager* pm = Manager(scene)) {
        const int n = PiercingManager::kPositions;
        // The second remainder handles steps below zero: with n = 10, say, position 0 and step -1
        // give -1, then 9.
        pm->currentPosit =
            PiercingManager::PiercingPozition(((int(pm->currentPosit) + step) % n + n) % n);
        eng::Log::Info("Piercing position " + std::to_string(int(pm->currentPosit)));
    }
}

void ChoosePiercingPositions(eng::Scene& scene, int first, int last) {
    if (PiercingManager* pm = Manager(scene)) {
        const int at = int(pm->currentPosit);
        // Both ends belong to the range. For 4 to 7, position 5 stays and position 2 becomes 4.
        if (at < first || at > last) pm->currentPosit = PiercingManager::PiercingPozition(first);
    }
}

void StepPattern(eng::Scene& scene, TrialChoices& chosen, int step) {
    PatternCreator* pc = Creator(scene);
    auto list = Parser::GetCategoryShopAs<PaternItem>("Patern");
    auto colors = Parser::GetCategoryShopAs<ColorID>("Patern_RGB");
    if (!pc || !list || list->empty()) return;
    if (colors && !colors->empty()) {
        chosen.patternColor = (*colors)[Stepped(*colors, chosen.patternColor, step)];
        pc->SetPaternColor(chosen.patternColor);
    }
    chosen.pattern = (*list)[Stepped(*list, chosen.pattern, step)];
    pc->SetPaternItem(*chosen.pattern);
}

void StepPatternSide(eng::Scene& scene) {
    // Runs 0, 1, 2 and back to 0.
    if (PatternCreator* pc = Creator(scene))
        pc->SetCurrenPatternPosition((int(pc->currentPosition) + 1) % 3);
}

} // namespace glam
