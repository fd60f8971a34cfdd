/*
 * Applies appearance choices to the head and keeps them in girlData. Most setters share one path:
 * check the input and girlData, write the record, then push the value to FaceShader, FaceGeometry
 * or the eye material if that target is present. The slider methods work on the parameter named in
 * curretnSkinSliderName, which SetFaceSkinSlider selects. SetGirlData and the default methods
 * build on the single setters and hand patterns and piercings to other components through the hook
 * interfaces. Start has to run first, since the setters that keep a record return early while
 * girlData is empty.
 */
#include "src/character/Girl.h"
#include "src/core/SharedState.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/catalogue/Parser.h"
#include "src/character/FaceGeometry.h"
#include "src/character/FaceShader.h"
#include "src/core/GlobalVariables.h"

#include <algorithm>
#include <string_view>

namespace {

// An exact, case-sensitive match. The slider methods use it as a gate, so that GetParam and
// SetParamGetIndex are only called there with listed names.
bool IsParameter(std::string_view name) {
    const auto& names = GlobalVariables::skinParamNames;
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Yields once, then drops textures nobody holds any more (the previous face texture).
eng::Routine Girl::ReleaseMemory() {
    // Waiting a frame lets the call that swapped the texture return first, so its local pointers
    // no longer keep anything alive.
    co_await eng::NextFrame{};
    eng::Resources::UnloadUnused();
}

// The reference is typed as a plain Component, so the cast crosses over to the hook interface. It
// gives null both for an empty reference and for a component that does not implement the hooks,
// and callers need only one test.
GirlControllerHooks* Girl::Controller() const {
    return dynamic_cast<GirlControllerHooks*>(aplikacija.get());
}
GirlPatternHooks* Girl::Pattern() const {
    return dynamic_cast<GirlPatternHooks*>(patternCraetor.get());
}
GirlPiercingHooks* Girl::Piercings() const {
    return dynamic_cast<GirlPiercingHooks*>(piercingManger.get());
}

// The record must exist before SetFaceType, which returns at once without it. GirlData's
// constructor has to provide the sub-records too, because the setters dereference skinData,
// hairItem and the others unchecked.
void Girl::Start() {
    girlData = std::make_shared<GirlData>();
    SetFaceType("FaceEuropeTexture");
}

void Girl::ShowFace(const std::string& texName) {
    FaceShader* shader = faceShader.get();
    // A refused or missing name is logged by the loader; the previous texture stays.
    if (auto tex = GlobalVariables::GetTexture2D(texName); tex && shader)
        shader->SetFaceTexture(std::move(tex));
    if (shader) shader->SetBody(texName);
}

void Girl::StartReleaseMemory() {
    StartRoutine(ReleaseMemory());
}

void Girl::SetFaceType(const std::string& texName) {
    if (!girlData) return;
    // Recorded before the pattern call below, because ShowPatternOnFace stamps the pattern into
    // the texture of the recorded face type.
    girlData->faceType = texName;
    ShowFace(texName);
    // The face texture just set is the plain one: the chosen pattern goes onto the new face.
    if (auto* p = Pattern()) p->ShowPatternOnFace();
    static constexpr std::string_view kTypes[] = {"FaceEuropeTexture", "FaceAfricanTexture",
                                                  "FaceAsianTexture"};
    // The position in kTypes is also the preset's index in the "Skin" category: "FaceAsianTexture"
    // is at 2 and takes entry 2. Reordering either list would pair a face with another type's
    // shape.
    const auto at = std::find(std::begin(kTypes), std::end(kTypes), texName);
    const auto presets = Parser::GetCategoryShopAs<SkinData>("Skin");
    const size_t entry = size_t(at - std::begin(kTypes));
    // Covers an unknown name, a missing category, a list that is too short and an empty entry. By
    // now the face type is recorded and shown; returning here leaves the shape values untouched.
    if (at == std::end(kTypes) || !presets || entry >= presets->size() || !(*presets)[entry]) {
        eng::Log::Error("Takvo stogod ne postoji!!!");
        return;
    }
    girlData->skinData->SetSkinData(*(*presets)[entry]);
    // Pushes from the girl's own record rather than from the preset, so the meshes get exactly
    // what was stored.
    if (auto* g = faceGeometry.get()) g->SetAllSkinParam(*girlData->skinData);
    StartReleaseMemory();
}

// Takes the shape values from the given record instead of a catalogue preset, and does not ask for
// the pattern to be shown again. SetGirlData follows it with ApplyPattern for that.
void Girl::SetFaceSkinData(const SkinData& skin) {
    if (!girlData) return;
    girlData->faceType = skin.texName;
    ShowFace(skin.texName);
    girlData->skinData->SetSkinData(skin);
    if (auto* g = faceGeometry.get()) g->SetAllSkinParam(*girlData->skinData);
    StartReleaseMemory();
}

void Girl::SetFaceSkinSlider(eng::Button* b) {
    if (!b) return;
    // The reset comes first: it clears the highlight on every button, so running it later would
    // also switch off the one set below.
    if (auto* c = Controller()) c->ResetSkinButtons();
    eng::SceneObject& obj = b->sceneObject();
    // The highlight is expected to be the button's first child; a button without one is still
    // selected.
    if (obj.childCount() > 0)
        if (auto* highlight = obj.child(0)->GetComponent<eng::Image>()) highlight->SetEnabled(true);
    curretnSkinSliderName = obj.name;
    SetFaceSkinSliderCurrent();
}

void Girl::SetFaceSkinSliderCurrent() {
    // Nothing selected yet is a normal state and returns silently, while any other name that is
    // not a parameter is logged as an error.
    if (curretnSkinSliderName == kNoParameter || !girlData) return;
    if (!IsParameter(curretnSkinSliderName)) {
        eng::Log::Error("Problem kod iscitavanja kategorije " +
                        eng::Escaped(curretnSkinSliderName));
        return;
    }
    const float value = girlData->skinData->GetParam(curretnSkinSliderName);
    if (auto* c = Controller()) c->SetSlider(curretnSkinSliderName, value);
}

void Girl::ChangeFaceSkinSlider() {
    GirlControllerHooks* c = Controller();
    if (!c || !girlData || !IsParameter(curretnSkinSliderName)) return;
    float v = c->SkinSliderValue();
    // The slider shows this one inverted; undoing it stores the blend-shape weight.
    if (curretnSkinSliderName == "MouthSmall") v = c->SkinSliderMax() - v;
    // The returned item is passed straight to SetSkinParam, so a slider move updates one parameter
    // and not the whole set.
    const SkinItem& item = girlData->skinData->SetParamGetIndex(curretnSkinSliderName, v);
    if (auto* g = faceGeometry.get()) g->SetSkinParam(item);
}

// The colour needs no second push after a model change, because FaceShader::SetHairColor also
// colours the hidden models.
void Girl::SetHairModel(const HairItem& model) {
    if (!girlData) return;
    girlData->hairItem->SetItemNoColor(model);
    if (auto* s = faceShader.get()) s->SetHairModel(model.meshName);
}

void Girl::SetHairColor(const ColorIDRef& colID) {
    if (!colID || !girlData) return;
    // The record keeps the colour reference, while the material receives only its four channels.
    girlData->hairItem->colorHair = colID;
    const eng::Color& c = colID->color;
    if (auto* s = faceShader.get()) s->SetHairColor(c.r, c.g, c.b, c.a);
}

void Girl::SetBrowModel(const BrowItem& model) {
    if (!girlData) return;
    girlData->browItem->SetItemNoColor(model);
    // A brow model amounts to a vertical position of the brow band here; no texture is swapped.
    if (auto* s = faceShader.get()) s->SetBrowOffset(model.positionY);
}

void Girl::SetBrowColor(const ColorIDRef& colID) {
    if (!colID || !girlData) return;
    girlData->browItem->colorBrow = colID;
    const eng::Color& c = colID->color;
    if (auto* s = faceShader.get()) s->SetBrowColor(c.r, c.g, c.b, c.a);
}

void Girl::SetEyeColor(const ColorIDRef& colID) {
    if (!colID || !girlData) return;
    girlData->eyeItem->colorEye = colID;
    const eng::Color& c = colID->color;
    SetEyeColor(c.r, c.g, c.b, c.a);
}

// Changes the material only. A colour that should be remembered has to go through the ColorIDRef
// overload, which records it and then calls this one.
void Girl::SetEyeColor(float r, float g, float b, float a) {
    if (matEye) matEye->SetColor("_EyeColor", {r, g, b, a});
}

void Girl::SetEyelasheModel(const EyelasheItem& model) {
    if (!girlData) return;
    // A refused or missing name is logged by the loader; the previous lashes stay.
    auto tex = eng::Resources::LoadTexture("Textures/Eyelashes/" + model.texName);
    if (auto* s = faceShader.get(); s && tex) s->SetEyelasheTexture(std::move(tex));
    girlData->eyelasheItem->SetItemNoColor(model);
}

void Girl::SetEyelasheColorBase(const ColorIDRef& colID) {
    if (!colID || !girlData) return;
    girlData->eyelasheItem->colorBase = colID;
    const eng::Color& c = colID->color;
    if (auto* s = faceShader.get()) s->SetEyelasheColorBase(c.r, c.g, c.b, c.a);
}

void Girl::SetEyelasheColorEdge(const ColorIDRef& colID) {
    if (!colID || !girlData) return;
    girlData->eyelasheItem->colorEdge = colID;
    const eng::Color& c = colID->color;
    if (auto* s = faceShader.get()) s->SetEyelasheColorEdge(c.r, c.g, c.b, c.a);
}

// Without a pattern component or a pattern record nothing is sent. The colour is passed on
// unchecked, so SetPaternColor has to cope with an empty reference.
void Girl::ApplyPattern(const GirlData& gData) {
    GirlPatternHooks* p = Pattern();
    if (!p || !gData.paternItem) return;
    p->SetPaternColor(gData.paternItem->colorPatern);
    p->SetPaternItemLoad(*gData.paternItem);
}

// The skin goes first because it puts the plain face texture on, which would cover a pattern
// applied earlier. Parts absent from gData are skipped and keep their current look, except that
// the piercing manager is handed gData in any case.
void Girl::SetGirlData(const GirlData& gData) {
    if (gData.skinData) SetFaceSkinData(*gData.skinData);
    SetHairFaceMenu(gData);
    ApplyPattern(gData);
    if (auto* p = Piercings()) p->SetListPiercing(gData);
}

// Each part is optional, and its colours may be empty because the colour setters ignore an empty
// reference.
void Girl::SetHairFaceMenu(const GirlData& gData) {
    if (gData.hairItem) {
        SetHairModel(*gData.hairItem);
        SetHairColor(gData.hairItem->colorHair);
    }
    if (gData.browItem) {
        SetBrowModel(*gData.browItem);
        SetBrowColor(gData.browItem->colorBrow);
    }
    if (gData.eyeItem) SetEyeColor(gData.eyeItem->colorEye);
    if (gData.eyelasheItem) {
        SetEyelasheModel(*gData.eyelasheItem);
        SetEyelasheColorBase(gData.eyelasheItem->colorBase);
        SetEyelasheColorEdge(gData.eyelasheItem->colorEdge);
    }
}

// Leaves the face type, the shape values and the piercings alone; SetDefultGirl resets those as
// well.
void Girl::SetDefaultHairFaceMenu() {
    const auto& def = Shared().girlDataDefault;
    if (!def) return;
    SetHairFaceMenu(*def);
    ApplyPattern(*def);
}

void Girl::SetDefaultListPiercing() {
    const auto& def = Shared().girlDataDefault;
    if (auto* p = Piercings(); p && def) p->SetListPiercing(*def);
}

// Runs the default look through the same path as any other look, and does nothing while no default
// is set.
void Girl::SetDefultGirl() {
    if (const auto& def = Shared().girlDataDefault) SetGirlData(*def);
}
