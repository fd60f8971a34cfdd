/*
 * Joins the editing controller to the objects of the built screens. BuildMakeUpDesk makes the
 * controller, the desk state and the item list, fills them with nodes looked up by path and
 * records them in the shared targets. It also registers two refresh callbacks, through which the
 * markers, rows and letters are worked out again from the shared mode and girl. Between those,
 * DeskState's frame update turns wheel steps into zoom. The screens have to be built first: a path
 * read with `at` throws when it is missing, while one read through Get is logged and gives null.
 */
#include "scene/MakeUpDesk.h"
#include "scene/Screen.h"

#include "content/ContentNames.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorWheel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/ColorPickerPanel.h"
#include "scene/Commands.h"
#include "scene/DeskLists.h"
#include "scene/DeskScreen.h"
#include "scene/GameCommands.h"
#include "scene/ItemList.h"
#include "src/catalogue/GirlData.h"
#include "src/character/Girl.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/language/LanguageManager.h"
#include "src/paint/FarbanjeManager.h"
#include "src/ui/ScrollManager.h"

#include <algorithm>
#include <string>

namespace glam {

namespace {

using Mode = GlobalVariables::Mode;
const eng::Color kInk{0.36f, 0.09f, 0.25f, 1.f}; // a letter on its lit disc
constexpr float kPickerScale = 0.6f;             // the colour wheel's panel on the desk

// A missing path and a missing component end alike: one log line and null. Most results are stored
// as they are, but where one is dereferenced at once, as for the zoom slider, the node has to
// exist.
template <class T> T* Get(const BuiltScreen& built, const std::string& path) {
    auto it = built.find(path);
    T* c = it != built.end() ? it->second->GetComponent<T>() : nullptr;
    if (!c) eng::Log::Error("Desk: no " + path);
    return c;
}

} // namespace

// Works everything out afresh from the shared state, so an extra call does no harm. Each reference
// is tested first, and an entry whose lookup failed is passed over.
void DeskState::Refresh() {
    const Mode m = Shared().currentMode;
    // The index is a button number, 0 for idle and 1 to 4 for the parts, so it is turned into a
    // mode before the comparison.
    for (size_t i = 0; i < modeMarkers.size(); ++i)
        if (auto* img = modeMarkers[i].get())
            img->SetEnabled(parts::ModeOfButton(int(i)) == int(m));
    const bool paint = GlobalVariables::IsPaintMode(m);
    // With `brush` at 1 the second marker, BrushMedium, is lit; outside the paint modes none is.
    for (size_t i = 0; i < brushMarkers.size(); ++i)
        if (auto* img = brushMarkers[i].get()) img->SetEnabled(paint && int(i) == brush);
    if (auto* r = brushRow.get()) r->SetActive(paint);
    // With no girl, or a girl without data, every face type marker goes dark.
    const Girl* girl = Shared().girlGlobal.get();
    for (auto& [type, marker] : faceTypeMarkers)
        if (auto* img = marker.get())
            img->SetEnabled(girl && girl->girlData && girl->girlData->faceType == type);
    if (auto* z = zoomSlider.get()) z->SetActive(paint);
    // The chosen side's letter in ink on its lit disc, the other white on the rose face.
    for (auto& ref : sideLetters)
        if (eng::Text* t = ref.get()) {
            // The letter's parent carries the disc. Its enabled flag is only read here, so the
            // side has to be switched before this runs; a parent without an image counts as unlit.
            const auto* disc = t->sceneObject().parent()->GetComponent<eng::Image>();
            t->color = disc && disc->enabled() ? kInk : eng::Color{1, 1, 1, 1};
        }
    // A stored name that matches no entry of kShaderWords leaves the word and the icon as they
    // were.
    if (const eng::Text* name = shaderName.get())
        for (const ShaderWord& w : kShaderWords)
            if (name->text == w.shader) {
                if (eng::Text* word = shaderWord.get())
                    LanguageManager::SetTextId(*word, std::string("shader.") + w.shader, w.word);
                if (eng::Image* icon = shaderIcon.get()) icon->sprite = UiSprite(scene(), w.icon);
            }
}

void DeskState::Update() {
    const float steps = eng::Input::scrollDelta();
    if (steps == 0 || !GlobalVariables::IsPaintMode(Shared().currentMode)) return;
    // With no current event system the pointer counts as being off the interface, and the wheel
    // goes to the slider.
    if (const auto* es = eng::EventSystem::current(); es && es->IsPointerOverGameObject()) return;
    eng::SceneObject* z = zoomSlider.get();
    // The slider may be hidden through a parent, hence the test on the whole hierarchy; a hidden
    // one is not moved.
    auto* slider = z && z->activeInHierarchy() ? z->GetComponent<eng::Slider>() : nullptr;
    // One step up from 0.95 would give 1.05 and stops at 1; two steps down from 0.15 would give
    // -0.05 and stop at 0.
    if (slider) slider->SetValue(std::clamp(slider->value() + steps * kWheelStep, 0.f, 1.f));
}

Aplikacija* BuildMakeUpDesk(eng::Scene& scene, CommandTable& commands,
                            const std::shared_ptr<GameTargets>& targets, const BuiltScreen& built) {

    auto* app = scene.CreateObject("Aplikacija")->AddComponent<Aplikacija>();
    app->background = targets->background;
    app->editColorClear = UiSprite(scene, "EditColorClear");
    auto* state = scene.CreateObject("DeskState")->AddComponent<DeskState>();
    targets->app = app;
    targets->desk = state;
    // The callback keeps a Ref and asks it on each run, instead of holding a bare pointer to the
    // component.
    eng::Ref<DeskState> stateRef(state);
    commands.AddRefresh([stateRef] {
        if (auto* s = stateRef.get()) s->Refresh();
    });

    const std::string bar = "BuildMode2/TopBar/", row = "BuildMode2/ToolRow/",
                      panel = "BuildMode2/BottomPanel/";
    app->btnReset = Get<eng::Button>(built, bar + "Reset");
    // The paint manager switches the shader by the name it keeps in the hidden label; the
    // desk shows the player's word for it.
    state->shaderName = Get<eng::Text>(built, bar + "BtnChangeShader/ShaderName");
    if (eng::SceneObject* word = built.at(bar + "BtnChangeShader")->Find("BtnChangeShaderLabel"))
        state->shaderWord = word->GetComponent<eng::Text>();
    state->shaderIcon = Get<eng::Image>(built, bar + "BtnChangeShader/BtnChangeShaderIcon");
    // One Text serves both sides: the paint manager gets it here and DeskState::Refresh reads it.
    // The manager has to be in the targets by now, or it is left unbound.
    if (auto* m = targets->manager.get()) m->btnChange = state->shaderName;
    app->btnMirror = Get<eng::Button>(built, row + "Mirror");
    app->btnMirrorImage = Get<eng::Image>(built, row + "Mirror/MirrorOn");
    app->btnSide = Get<eng::Button>(built, row + "Side");
    app->btnCopy = Get<eng::Button>(built, row + "Copy");
    app->btnZoomOut = Get<eng::Button>(built, row + "ZoomOut");
    // The letter occurs twice in the path: "BuildMode2/ToolRow/Side/L/LLetter".
    for (const char* l : {"L", "R"})
        state->sideLetters.push_back(
            Get<eng::Text>(built, row + "Side/" + l + "/" + std::string(l) + "Letter"));
    // The object is kept rather than the slider, so that Refresh can hide it whole; Update fetches
    // the slider from it.
    state->zoomSlider = &Get<eng::Slider>(built, "BuildMode2/ZoomSlider")->sceneObject();

    const std::string modes = panel + "ModeRow/";
    // Idle goes in first to hold index 0, and the loop adds buttons 1 to 4 after it. Refresh
    // relies on position and button number being equal.
    state->modeMarkers.push_back(Get<eng::Image>(built, modes + "ModeIdle/ModeIdleMarker"));
    for (int b = 1; b <= 4; ++b) {
        // Dereferenced untested, so OfButton has to know each number from 1 to 4.
        const parts::Part& p = *parts::OfButton(b);
        const std::string name(p.buttonName), tag(p.tag);
        state->modeMarkers.push_back(Get<eng::Image>(built, modes + name + "/" + name + "Marker"));
        app->TagOf(p) = Get<eng::Image>(built, modes + name + "/" + tag + "Frame/" + tag);
    }
    // The order here sets the preset numbers that DeskState::brush is compared with: BrushSmall is
    // 0, StampFull 4, StampQuarter 6.
    for (const char* b : {"BrushSmall", "BrushMedium", "BrushLarge", "BrushSpray", "StampFull",
                          "StampHalf", "StampQuarter"})
        state->brushMarkers.push_back(
            Get<eng::Image>(built, panel + "BrushRow/" + b + "/" + b + "Marker"));
    state->brushRow = built.at(panel + "BrushRow");
    // The head categories by the controller's numbers: the hair screen's five, none at 5,
    // the piercing screen's three at 6-8 (they show the piercing colour tab).
    for (const auto& b : built.at("faceHair/BottomPanel/HeadRow")->children())
        app->hairButtons.push_back(b->GetComponent<eng::Button>());
    // An empty entry for number 5. Without it the piercing buttons would move down to 5-7 and
    // answer to the wrong categories.
    app->hairButtons.emplace_back();
    for (const auto& b : built.at("facePiercing/BottomPanel/PiercingRow")->children())
        app->hairButtons.push_back(b->GetComponent<eng::Button>());
    for (int i = 0; i < 3; ++i)
        app->colorButtons.push_back(
            Get<eng::Button>(built, "Lists/ListTabs/ColorButton" + std::to_string(i)));

    // The item list in its strip, the tabs over it.
    auto* lists = scene.CreateObject("DeskLists")->AddComponent<DeskLists>();
    targets->lists = lists;
    {
        // Anchored to the whole band with nothing added, so the list is as large as the band. To
        // show its items whole the band needs a height of 112 + 2 * 10 + 12 = 144.
        ItemListSpec spec;
        spec.name = "ItemList";
        spec.anchorMin = {0, 0};
        spec.anchorMax = {1, 1};
        spec.pivot = {0.5f, 0.5f};
        spec.size = {0, 0};
        spec.itemSize = 112;
        spec.padding = 10;
        spec.barHeight = 12;
        const ItemList list = BuildItemList(scene, *built.at("Lists/ListBand"), spec);
        lists->manager = list.manager;
        lists->view = list.view;
    }
    lists->band = built.at("Lists/ListBand");
    lists->custom = built.at("Lists/CustomColor");
    lists->tabs = built.at("Lists/ListTabs");
    // A tab opens the category its command names ("list.Hair_RGB"); the family it shows
    // with is that category's (the piercing tabs and the pattern's side: theirs).
    for (const UiNode& node : EditScreens().back()->nodes) {
        // The tabs are read from the last of the edit screens, so that screen has to stay last.
        // The test for commands also protects the `front()` below.
        if (node.parent != "ListTabs" || node.commands.empty()) continue;
        DeskLists::Tab t;
        t.object = built.at("Lists/ListTabs/" + node.name);
        t.lit = Get<eng::Image>(built, "Lists/ListTabs/" + node.name + "/" + node.name + "Lit");
        const std::string& command = node.commands.front();
        // Tested before the general "list." case, which would match as well and take
        // "piercingHere" for a category name.
        if (command == "list.piercingHere") {
            t.category = DeskLists::kPiercingHere;
            t.family = "Piercing";
        } else if (command.rfind("list.", 0) == 0) {
            // "list." is five characters long, so "list.Hair_RGB" leaves "Hair_RGB".
            t.category = command.substr(5);
            t.family = DeskLists::FamilyOf(t.category);
        } else {
            // The pattern's side and the piercing markers.
            t.family = command.rfind("pattern", 0) == 0 ? "Patern" : "Piercing";
        }
        // A tab whose command does not begin with "list." has a family but keeps the default
        // category.
        lists->tabList.push_back(t);
    }
    // The colour wheel for a colour of the player's own: over the bottom of the view (the
    // strip and the panel), so the face it colours stays in sight above it.
    {
        eng::Ref<DeskLists> self(lists);
        ColorPickerOptions o;
        o.anchor = {0.5f, 0};
        o.scale = kPickerScale;
        // Half the scaled height plus 20: a panel centred there has its lower edge 20 units above
        // the canvas bottom.
        o.position = {0, 20 + kColorPickerSize.y * kPickerScale * 0.5f};
        o.onDone = [self] {
            if (auto* l = self.get()) l->CloseCustomColour();
        };
        auto apply = [self](eng::Color c) {
            if (auto* l = self.get()) l->ApplyCustomColour(c);
        };
        // Both this lookup and its RectTransform are used untested, so an object named "Canvas"
        // has to be in the scene already.
        eng::SceneObject* canvas = scene.Find("Canvas");
        eng::SceneObject* panel =
            BuildColorPickerPanel(scene, canvas->GetComponent<eng::RectTransform>(), apply, o);
        // The builder already has `apply`; adding it here makes it run on the wheel's own value
        // changes too.
        if (auto* wheel = panel->GetComponent<eng::ColorWheel>())
            wheel->onValueChanged.AddListener(apply);
        panel->SetActive(false);
        lists->picker = panel;
        lists->targets = targets;
    }
    eng::Ref<DeskLists> listsRef(lists);
    commands.AddRefresh([listsRef] {
        if (auto* l = listsRef.get()) l->Refresh();
    });

    const std::string face = "faceMorf/FaceShapePanel/FaceShapeButtons/";
    // The buttons go in by parameter order, whichever column holds them. A name found in neither
    // column is logged and adds a null, so the later indices do not shift.
    for (const std::string& param : GlobalVariables::skinParamNames) {
        const std::string left = face + "FaceShapeLeft/" + param;
        app->skinButtons.push_back(
            Get<eng::Button>(built, built.count(left) ? left : face + "FaceShapeRight/" + param));
    }
    app->skinSlider = Get<eng::Slider>(built, "faceMorf/BottomPanel/SkinSlider");
    // The type's name is stored beside its marker because Refresh compares it with the girl's
    // `faceType`.
    for (content::Name type : content::kFaceTextures) {
        const std::string t(type);
        state->faceTypeMarkers.emplace_back(
            t, Get<eng::Image>(built, "faceMorf/BottomPanel/FaceTypes/" + t + "/" + t + "Marker"));
    }
    return app;
}

} // namespace glam
