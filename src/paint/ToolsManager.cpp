/*
 * Shows the make-up tool model that suits the current mode, tints it and keeps it at a rest
 * position. SetTool and SetColor both begin with CloseAll, then store the chosen tool in
 * currentIndexTool, the index by which SetDefultPosition and PlaceRig look up a position. Awake
 * finds the models and Start fills the position lists, so both have to run before these are of
 * use. LateUpdate holds the rig at rest until something else moves it.
 */
#include "src/paint/ToolsManager.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/LogText.h"
#include "src/paint/Tool.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <utility>

namespace {
// A missing model is logged and left null; the methods below test for null, so the other tools go
// on working.
eng::SceneObject* Child(eng::SceneObject& self, const char* name) {
    eng::SceneObject* c = self.Find(name);
    if (!c)
        eng::Log::Error(Cat({"ToolsManager: no tool model \"", eng::Escaped(name), "\" under ",
                             eng::Escaped(self.name)}));
    return c;
}
} // namespace

void ToolsManager::Awake() {
    eng::SceneObject& self = sceneObject();
    lipstick = Child(self, "Lipstick");
    powder = Child(self, "Powder");
    eyeshadow = Child(self, "Eyeshadow");
    eyeliner = Child(self, "Eyeliner");
    corrector = Child(self, "Corrector");
    DefineMethod("CloseAll", [this] { CloseAll(); });
    DefineMethod("SetTool", [this] { SetTool(); });
    DefineMethod("SetDefultPosition", [this] { SetDefultPosition(); });
}

void ToolsManager::Start() {
    CloseAll();
    // Indexed by currentIndexTool; entry 0 serves when no tool is chosen. Left and right differ in
    // entries 3 and 4.
    listDefautPositionsLeft = {glm::vec3{0.f, 0.f, 0.f}, glm::vec3{38.3f, -2.27f, 11.115f},
                               glm::vec3{37.192f, 3.613f, 15.199f},
                               glm::vec3{40.138f, -5.937f, 16.583f},
                               glm::vec3{36.316f, 4.744f, 15.656f}};
    listDefautPositionsRight = {glm::vec3{0.f, 0.f, 0.f}, glm::vec3{38.3f, -2.27f, 11.115f},
                                glm::vec3{37.192f, 3.613f, 15.199f},
                                glm::vec3{37.454f, -3.454f, 17.765f},
                                glm::vec3{37.897f, 4.854f, 15.932f}};
}

ToolsManager::Tool ToolsManager::ToolForMode(GlobalVariables::Mode mode) {
    const parts::Part* part = parts::Of(mode);
    return part ? Tool(part->tool) : Tool::Empty;
}

// Gives null for Empty, as for a tool whose model was not found, so callers must test the result.
eng::SceneObject* ToolsManager::Model(Tool tool) const {
    switch (tool) {
    case Tool::Lipsticker:
        return lipstick.get();
    case Tool::Eyeshadow:
        return eyeshadow.get();
    case Tool::Powder:
        return powder.get();
    case Tool::Eyeliner:
        return eyeliner.get();
    default:
        return nullptr;
    }
}

void ToolsManager::CloseAll() {
    eng::Log::Debug("CloseAll");
    for (auto* m : {lipstick.get(), powder.get(), eyeshadow.get(), eyeliner.get(), corrector.get()})
        if (m) m->SetActive(false);
    currentIndexTool = 0;
}

void ToolsManager::SetTool() {
    // Must come first, because CloseAll sets currentIndexTool back to 0. For a mode without a tool
    // it stays 0, and SetDefultPosition uses entry 0.
    CloseAll();
    const Tool tool = ToolForMode(Shared().currentMode);
    if (tool != Tool::Empty) {
        if (auto* m = Model(tool)) m->SetActive(true);
        currentIndexTool = int32_t(tool);
    }
    SetDefultPosition();
}

void ToolsManager::SetDefultPosition() {
    if (currentIndexTool < 0 || currentIndexTool >= int32_t(listDefautPositionsLeft.size())) {
        eng::Log::Error(
            Cat({"ToolsManager: no rest position for tool ", std::to_string(currentIndexTool)}));
        return;
    }
    const auto& list = Shared().isLeftSide ? listDefautPositionsLeft : listDefautPositionsRight;
    transform().localPosition = list[size_t(currentIndexTool)];
    rigResting_ = rig.get() && restSpace.get();
    PlaceRig();
}

void ToolsManager::PlaceRig() {
    eng::SceneObject* r = rig.get();
    eng::SceneObject* space = restSpace.get();
    if (!r || !space || !rigResting_) return;
    const auto& rest = Shared().isLeftSide ? rigRestLeft : rigRestRight;
    // The corrector (no tool value of its own) rests where the current part's tool does.
    int32_t tool = currentIndexTool;
    if (tool == int32_t(Tool::Empty)) tool = int32_t(ToolForMode(Shared().currentMode));
    const size_t i = size_t(std::clamp(tool, 0, int32_t(rest.size()) - 1));
    // The rest position is in restSpace's own coordinates, so placing again each frame lets the
    // rig follow when that object moves. rigPlaced_ keeps the world position for LateUpdate to
    // compare with.
    rigPlaced_ = space->transform.TransformPoint(rest[i]);
    r->transform.SetPosition(rigPlaced_);
}

void ToolsManager::LateUpdate() {
    eng::SceneObject* r = rig.get();
    if (!r || !rigResting_) return;
    // Anyone else moving the rig (the painter, to the touched point) ends the rest until
    // the next SetDefultPosition; a tenth of a millimetre is far below any touch step.
    if (glm::distance(r->transform.position(), rigPlaced_) > 1e-4f) {
        rigResting_ = false;
        return;
    }
    // Done after the distance test, since placing first would wipe out a move made by others
    // before it could be noticed.
    PlaceRig();
}

void ToolsManager::SetColor(float r, float g, float b, float a) {
    CloseAll();
    // Alpha 0 selects the corrector, which is shown untinted. currentIndexTool stays 0 from
    // CloseAll, and PlaceRig then falls back on the mode's tool.
    if (a == 0.f) {
        if (auto* c = corrector.get()) c->SetActive(true);
        return;
    }
    const Tool tool = ToolForMode(Shared().currentMode);
    if (tool == Tool::Empty) return;
    eng::SceneObject* m = Model(tool);
    Tint(m, r, g, b, a);
    if (m) m->SetActive(true);
    currentIndexTool = int32_t(tool);
}

// Tints a model without showing it or changing currentIndexTool, so it can run for tools that are
// not in use.
void ToolsManager::SetStartColor(float r, float g, float b, float a, Tool tool) {
    if (tool == Tool::Empty || int32_t(tool) < 0 || int32_t(tool) > 4) return;
    Tint(Model(tool), r, g, b, a);
}

void ToolsManager::SetStartColors(const ShopStartColors& colors) {
    const std::pair<const std::shared_ptr<LipstickItem>*, Tool> tints[] = {
        {&colors.lipstick, Tool::Lipsticker},
        {&colors.eyeshadow, Tool::Eyeshadow},
        {&colors.powder, Tool::Powder},
        {&colors.eyeliner, Tool::Eyeliner},
    };
    for (const auto& [item, tool] : tints) {
        // A null item or one without a colour is skipped, and that tool keeps the colour it has.
        if (!*item || !(*item)->colorLipstick) continue;
        const eng::Color& c = (*item)->colorLipstick->color;
        SetStartColor(c.r, c.g, c.b, c.a, tool);
    }
}

void ToolsManager::Tint(eng::SceneObject* model, float r, float g, float b, float a) {
    if (!model) return; // missing model: already reported on Awake
    // The leading :: picks the Tool component; inside this class plain Tool is the enum of tool
    // kinds.
    eng::Renderer* rend = ::Tool::ModelRenderer(*model);
    if (!rend || !rend->material()) {
        eng::Log::Error(
            Cat({"ToolsManager: tool model ", eng::Escaped(model->name), " has no material"}));
        return;
    }
    rend->material()->SetColor("_Color", eng::Color{r, g, b, a});
}
