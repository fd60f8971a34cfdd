#include "scene/MakeUpDesk.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/Commands.h"
#include "scene/DeskScreen.h"
#include "scene/GameCommands.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/FarbanjeManager.h"

#include <string>

namespace glam {

std::shared_ptr<eng::Sprite> UiSprite(eng::Scene& scene, const std::string& name); // Screen.cpp

namespace {

using Mode = GlobalVariables::Mode;
const eng::Color kInk{0.36f, 0.09f, 0.25f, 1.f}; // a letter on its lit disc

template <class T> T* Get(const BuiltScreen& built, const std::string& path) {
    auto it = built.find(path);
    T* c = it != built.end() ? it->second->GetComponent<T>() : nullptr;
    if (!c) eng::Log::Error("Desk: no " + path);
    return c;
}

} // namespace

void DeskState::Refresh() {
    const Mode m = Shared().currentMode;
    for (size_t i = 0; i < modeMarkers.size(); ++i)
        if (auto* img = modeMarkers[i].get())
            img->SetEnabled(parts::ModeOfButton(int(i)) == int(m));
    const bool paint = GlobalVariables::IsPaintMode(m);
    for (size_t i = 0; i < brushMarkers.size(); ++i)
        if (auto* img = brushMarkers[i].get()) img->SetEnabled(paint && int(i) == brush);
    if (auto* r = brushRow.get()) r->SetActive(paint);
    if (auto* r = headRow.get()) r->SetActive(m == Mode::Idle);
    if (auto* z = zoomSlider.get()) z->SetActive(paint);
    if (auto* f = facePanel.get(); f && m != Mode::Idle) f->SetActive(false);
    // The chosen side's letter in ink on its lit disc, the other white on the rose face.
    for (auto& ref : sideLetters)
        if (eng::Text* t = ref.get()) {
            const auto* disc = t->sceneObject().parent()->GetComponent<eng::Image>();
            t->color = disc && disc->enabled() ? kInk : eng::Color{1, 1, 1, 1};
        }
}

Aplikacija* BuildMakeUpDesk(eng::Scene& scene, CommandTable& commands,
                            const std::shared_ptr<GameTargets>& targets) {
    const BuiltScreen built = BuildScreen(scene, DeskScreen(), commands);
    if (built.empty()) return nullptr;

    auto* app = scene.CreateObject("Aplikacija")->AddComponent<Aplikacija>();
    app->background = targets->background;
    app->editColorClear = UiSprite(scene, "EditColorClear");
    auto* state = scene.CreateObject("DeskState")->AddComponent<DeskState>();
    targets->app = app;
    targets->desk = state;
    eng::Ref<DeskState> stateRef(state);
    commands.AddRefresh([stateRef] {
        if (auto* s = stateRef.get()) s->Refresh();
    });

    const std::string bar = "TopBar/", row = "ToolRow/", panel = "BottomPanel/";
    app->btnReset = Get<eng::Button>(built, bar + "Reset");
    if (auto* m = targets->manager.get()) // the switch's label names the shader in use
        if (eng::SceneObject* label =
                built.at(bar + "BtnChangeShader")->Find("BtnChangeShaderLabel"))
            m->btnChange = label->GetComponent<eng::Text>();
    app->btnMirror = Get<eng::Button>(built, row + "Mirror");
    app->btnMirrorImage = Get<eng::Image>(built, row + "Mirror/MirrorOn");
    app->btnSide = Get<eng::Button>(built, row + "Side");
    app->btnCopy = Get<eng::Button>(built, row + "Copy");
    app->btnZoomOut = Get<eng::Button>(built, row + "ZoomOut");
    for (const char* l : {"L", "R"})
        state->sideLetters.push_back(
            Get<eng::Text>(built, row + "Side/" + l + "/" + std::string(l) + "Letter"));
    state->zoomSlider = &Get<eng::Slider>(built, "ZoomSlider")->sceneObject();

    const std::string modes = panel + "ModeRow/";
    state->modeMarkers.push_back(Get<eng::Image>(built, modes + "ModeIdle/ModeIdleMarker"));
    for (int b = 1; b <= 4; ++b) {
        const parts::Part& p = *parts::OfButton(b);
        const std::string name(p.buttonName), tag(p.tag);
        state->modeMarkers.push_back(Get<eng::Image>(built, modes + name + "/" + name + "Marker"));
        app->TagOf(p) = Get<eng::Image>(built, modes + name + "/" + tag + "Frame/" + tag);
    }
    for (const char* b : {"BrushSmall", "BrushMedium", "BrushLarge", "BrushSpray", "StampFull",
                          "StampHalf", "StampQuarter"})
        state->brushMarkers.push_back(
            Get<eng::Image>(built, panel + "BrushRow/" + b + "/" + b + "Marker"));
    state->brushRow = built.at(panel + "BrushRow");
    state->headRow = built.at(panel + "HeadRow");
    for (const auto& b : built.at(panel + "HeadRow")->children())
        app->hairButtons.push_back(b->GetComponent<eng::Button>());
    for (int i = 0; i < 3; ++i)
        app->colorButtons.push_back(
            Get<eng::Button>(built, panel + "ColorButtons/ColorButton" + std::to_string(i)));

    const std::string face = "FaceShapePanel/FaceShapeButtons/";
    state->facePanel = built.at("FaceShapePanel");
    for (const std::string& param : GlobalVariables::skinParamNames) {
        const std::string left = face + "FaceShapeLeft/Skin" + param;
        app->skinButtons.push_back(Get<eng::Button>(
            built, built.count(left) ? left : face + "FaceShapeRight/Skin" + param));
    }
    app->skinSlider = Get<eng::Slider>(built, "FaceShapePanel/SkinSlider");
    return app;
}

} // namespace glam
