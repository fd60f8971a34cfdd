/*
 * Keeps the buttons, selection markers, slider, colour tags and background in step with the mode,
 * side and mirror flags held in Shared(). Awake registers the instance and its named methods, then
 * brings the controls to their starting state. Handlers change the shared value first and then
 * call a refresh method that reads it back, so start-up and a press use the same path. References
 * to controls are tested before use, so a scene lacking one loses just that control's update.
 */
#include "src/controller/Aplikacija.h"
#include "src/core/SharedState.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/io/Resources.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"

using Mode = GlobalVariables::Mode;

namespace {

eng::Image* ImageOfChild(eng::SceneObject& obj, std::string_view child) {
    eng::SceneObject* c = obj.Find(child);
    return c ? c->GetComponent<eng::Image>() : nullptr;
}

// A button's selection marker: the image of its first child.
eng::Image* Marker(eng::Button* b) {
    if (!b || b->sceneObject().childCount() == 0) return nullptr;
    return b->sceneObject().child(0)->GetComponent<eng::Image>();
}

void Show(const eng::Ref<eng::Button>& b, bool on) {
    if (auto* p = b.get()) p->sceneObject().SetActive(on);
}

// Passes null through, so calls can be chained up the tree without a test between them.
eng::Image* ImageOfParent(eng::Image* img) {
    eng::SceneObject* p = img ? img->sceneObject().parent() : nullptr;
    return p ? p->GetComponent<eng::Image>() : nullptr;
}

} // namespace

// Searches the current scene only when the cached reference is empty, and caches what it finds;
// callers must allow for null.
Aplikacija* Aplikacija::Instance() {
    eng::Ref<Aplikacija>& cached = Shared().aplikacija;
    if (auto* a = cached.get()) return a;
    if (auto* s = eng::Scene::Current()) cached.reset(s->FindComponent<Aplikacija>(true));
    return cached.get();
}

void Aplikacija::Awake() {
    // Registered first, so code run further down, the catalogue reader included, can already reach
    // this object.
    Shared().aplikacija.reset(this);
    ControllerHooks::SetInstance(this);
    // The strings are separate keys: renaming a C++ method does not rename its key.
    DefineMethod("SetResetAction", [this] { SetResetAction(); });
    DefineMethod("btnSideTurnOn", [this] { btnSideTurnOn(); });
    DefineMethod("SetLeftRight", [this] { SetLeftRight(); });
    DefineMethod("ChangeLeftRight", [this] { ChangeLeftRight(); });
    DefineMethod("SetSingleMirror", [this] { SetSingleMirror(); });
    DefineMethod("SetBtnMirror", [this] { SetBtnMirror(); });
    DefineMethod("ResetSkinButtons", [this] { ResetSkinButtons(); });
    DefineMethod("ResetHeadButtons", [this] { ResetHeadButtons(); });

    if (auto* side = btnSide.get()) {
        btnLeft.reset(ImageOfChild(side->sceneObject(), "L"));
        btnRight.reset(ImageOfChild(side->sceneObject(), "R"));
    }
    SetBtnMirror();
    Shared().girlGlobal = girl;
    // An unset reader counts as success. On false the rest is skipped, so no tag asks for a colour
    // after a failed read.
    if (readCatalogue && !readCatalogue()) return; // the reader has stopped the game
    if (auto* s = skinSlider.get()) s->sceneObject().SetActive(false);
    ShowMakeUpButton(false);
    ResetSkinButtons();
    ResetHeadButtons();
    SetResetAction();
    for (const parts::Part& part : parts::kParts)
        SetColorTag(part, FarbanjeManager::ColorOf(part));
}

void Aplikacija::OnDestroy() {
    // Each slot is cleared only if it still holds this object, so a newer instance that has
    // registered meanwhile stays.
    if (ControllerHooks::Instance() == this) ControllerHooks::SetInstance(nullptr);
    if (Shared().aplikacija.get() == this) Shared().aplikacija.reset();
}

void Aplikacija::SetMode(int mode) {
    // A negative result keeps the current mode, but the refresh below still runs.
    if (const int m = parts::ModeOfButton(mode); m >= 0) Shared().currentMode = Mode(m);
    SetResetAction();
    SetLeftRight();
    const Mode m = Shared().currentMode;
    if (m == Mode::Idle || m == Mode::ShareIdle) {
        ShowMakeUpButton(false);
    } else {
        ShowMakeUpButton(true);
        // Must follow ShowMakeUpButton(true), which shows all four buttons; in the other order the
        // side and copy buttons would reappear in Usta mode.
        btnSideTurnOn();
    }
}

// Scene actions 1 and 2 of the reset button take turns: 2 is on in Idle, 1 in every other mode,
// ShareIdle included.
void Aplikacija::SetResetAction() {
    auto* b = btnReset.get();
    if (!b) return;
    const bool idle = Shared().currentMode == Mode::Idle;
    b->onClick.SetSceneActionEnabled(1, !idle);
    b->onClick.SetSceneActionEnabled(2, idle);
}

void Aplikacija::ShowMakeUpButton(bool flag) {
    for (auto* b : {&btnMirror, &btnSide, &btnCopy, &btnZoomOut})
        Show(*b, flag);
}

// Looks at Usta alone, so calling it in an idle mode would show both buttons.
void Aplikacija::btnSideTurnOn() {
    const bool lips = Shared().currentMode == Mode::Usta;
    Show(btnSide, !lips);
    Show(btnCopy, !lips);
}

void Aplikacija::SetLeftRight() {
    const bool left = Shared().isLeftSide;
    if (auto* l = btnLeft.get()) l->SetEnabled(left);
    if (auto* r = btnRight.get()) r->SetEnabled(!left);
}

void Aplikacija::ChangeLeftRight() {
    Shared().isLeftSide = !Shared().isLeftSide;
    SetLeftRight();
}

void Aplikacija::SetSingleMirror() {
    Shared().isMirror = !Shared().isMirror;
    SetBtnMirror();
}

void Aplikacija::SetBtnMirror() {
    if (auto* img = btnMirrorImage.get()) img->sceneObject().SetActive(Shared().isMirror);
}

void Aplikacija::ResetSkinButtons() {
    for (auto& b : skinButtons)
        if (auto* m = Marker(b.get())) m->SetEnabled(false);
}

void Aplikacija::ResetHeadButtons() {
    for (auto& b : hairButtons)
        if (auto* m = Marker(b.get())) m->SetEnabled(false);
    for (auto& b : colorButtons)
        Show(b, false);
}

// Clears the old choice first, so a null button simply deselects. Hair button 7, for example,
// shows colour button 2, while button 3 shows none.
void Aplikacija::SetHeadButton(eng::Button* b) {
    ResetHeadButtons();
    if (auto* m = Marker(b)) m->SetEnabled(true);
    auto is = [&](size_t i) { return i < hairButtons.size() && hairButtons[i].get() == b; };
    auto showColor = [&](size_t i) {
        if (i < colorButtons.size()) Show(colorButtons[i], true);
    };
    // A null b must stop here: an empty slot in hairButtons would compare equal to it and show a
    // colour button.
    if (!b) return;
    if (is(0))
        showColor(0);
    else if (is(1))
        showColor(1);
    else if (is(6) || is(7) || is(8))
        showColor(2);
}

// Names not listed run from 0 to 100. "MouthSmall" is mirrored: a value of 10 is shown as 30 of
// 40, and SkinSliderValue then gives that mirrored number.
void Aplikacija::SetSlider(const std::string& name, float value) {
    auto* s = skinSlider.get();
    if (!s) return;
    s->sceneObject().SetActive(true);
    float max = 100, shown = value;
    if (name == "CheeksRoundness" || name == "Brows")
        max = 50;
    else if (name == "EyeDialation")
        max = 40;
    else if (name == "EyesSize")
        max = 60;
    else if (name == "MouthSmall") {
        max = 40;
        shown = 40 - value;
    }
    // The range goes in ahead of the value, so the value meets its own limits and not those left
    // by the previous name.
    s->SetMinValue(0);
    s->SetMaxValue(max);
    s->SetValue(shown);
}

float Aplikacija::SkinSliderValue() const {
    auto* s = skinSlider.get();
    return s ? s->value() : 0.f;
}

// Gives 0 when there is no slider, so a caller must not divide by it untested.
float Aplikacija::SkinSliderMax() const {
    auto* s = skinSlider.get();
    return s ? s->maxValue() : 0.f;
}

eng::Ref<eng::Image>& Aplikacija::TagOf(const parts::Part& part) {
    // The array takes its size from kParts: a part added there without a tag here would leave a
    // null pointer at the end, and the order must match IndexOf.
    std::array<eng::Ref<eng::Image>*, parts::kParts.size()> tags = {
        &tagLipstick, &tagEyeshadow, &tagPowder, &tagEyeliner}; // kParts order
    return *tags[parts::IndexOf(part)];
}

void Aplikacija::SetColorTag(const parts::Part& part, const Item& item) {
    eng::Image* tag = TagOf(part).get();
    // An item without a colour leaves the tag as it was.
    if (!tag || !item || !item->colorLipstick) return;
    tag->color = item->colorLipstick->color;
    ShowGlitter(item->type, ImageOfChild(tag->sceneObject(), "Glitter"));
    ShowClear(item->colorLipstick->color.a, ImageOfChild(tag->sceneObject(), "Clear"));
}

void Aplikacija::SetColorTagPowder(const Item& item) {
    // The result of parts::Of is dereferenced at once, so the mode named here and in the three
    // methods below must have a part.
    SetColorTag(*parts::Of(Mode::Obrazi), item);
}
void Aplikacija::SetColorTagLipstick(const Item& item) {
    SetColorTag(*parts::Of(Mode::Usta), item);
}
void Aplikacija::SetColorTagEyeshadow(const Item& item) {
    SetColorTag(*parts::Of(Mode::Senka), item);
}
void Aplikacija::SetColorTagEyeliner(const Item& item) {
    SetColorTag(*parts::Of(Mode::Liner), item);
}

void Aplikacija::ShowGlitter(const std::string& tip, eng::Image* img) {
    if (img) img->SetEnabled(tip != "regular");
}

void Aplikacija::ShowClear(float alpha, eng::Image* img) {
    if (!img) return;
    // Exactly 0 means clear; an alpha of 0.01 still counts as a colour.
    const bool clear = alpha == 0;
    img->SetEnabled(clear);
    eng::Image* tag = ImageOfParent(img);
    // Disables the images, not their objects: the clear mark is a child of the tag and would
    // vanish with an inactive parent.
    if (tag) tag->SetEnabled(!clear);
    if (eng::Image* frame = ImageOfParent(tag)) frame->SetEnabled(!clear);
}

void Aplikacija::SetBackGround(const std::string& numTex) {
    auto tex = GlobalVariables::GetTexture2D("Bg_" + numTex);
    if (auto* r = background.get(); r && !r->materials.empty() && r->materials[0])
        r->materials[0]->SetTexture("_MainTex", tex);
    // Runs even when no background renderer took the texture.
    StartRoutine(ClearMemory());
}

eng::Routine Aplikacija::ClearMemory() {
    // By the next frame SetBackGround has returned and dropped its own hold on the texture, so the
    // sweep sees only what is still in use.
    co_await eng::NextFrame{};
    eng::Resources::UnloadUnused();
}
