/*
 * Translates control calls and the current mode into settings on the Farbanje. The brush handlers
 * do not build anything themselves: they write fields and raise promenjeniParametri. SetMode joins
 * the steps, choosing the pair, the preset and the colour before it activates the canvas.
 * Remembered colours live in Shared(), one slot per part, so SetStartColors has to fill them
 * before a mode can bring its colour along.
 */
#include "src/paint/FarbanjeManager.h"
#include "src/core/ControllerHooks.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/LogText.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

using Mode = GlobalVariables::Mode;

// Empty slots are copied as well; SetMode then gets a logged error from SetMakeUpColor and the
// paint colour stays as it was.
void FarbanjeManager::SetStartColors(const ShopStartColors& colors) {
    Shared().colorLipstick = colors.lipstick;
    Shared().colorEyeshadow = colors.eyeshadow;
    Shared().colorPowder = colors.powder;
    Shared().colorEyeliner = colors.eyeliner;
}

void FarbanjeManager::Awake() {
    farbanje = sceneObject().GetComponent<Farbanje>();
    // The methods below are registered even without a Farbanje; the brush presets then log through
    // Paint and change nothing.
    if (!farbanje)
        eng::Log::Error(
            Cat({"FarbanjeManager: no Farbanje on ", eng::Escaped(sceneObject().name)}));
    DefineMethod("GetSmallBrush", [this] { GetSmallBrush(); });
    DefineMethod("GetMediumBrush", [this] { GetMediumBrush(); });
    DefineMethod("GetLargeBrush", [this] { GetLargeBrush(); });
    DefineMethod("GetPointBrushFull", [this] { GetPointBrushFull(); });
    DefineMethod("GetPointBrushHalf", [this] { GetPointBrushHalf(); });
    DefineMethod("GetPointBrushQuater", [this] { GetPointBrushQuater(); });
    DefineMethod("GetSprejCetkicu", [this] { GetSprejCetkicu(); });
    DefineMethod("SetMode", [this] { SetMode(); });
    DefineMethod("CopySimetric", [this] { CopySimetric(); });
    DefineMethod("ClearCurretnPartDesign", [this] { ClearCurretnPartDesign(); });
    DefineMethod("ChangeShader", [this] { ChangeShader(); });
}

void FarbanjeManager::Start() {
    // Relies on Awake having found the Farbanje. The radius ends at 3 whichever Start runs first,
    // since Farbanje::Start only copies poludimenzija into poludimenzijaMax.
    GetSmallBrush();
}

Farbanje* FarbanjeManager::Paint(const char* what) const {
    Farbanje* f = farbanje.get();
    if (!f) eng::Log::Error(Cat({"FarbanjeManager: ", what, " needs a Farbanje"}));
    return f;
}

void FarbanjeManager::Parametric(int32_t radius, int32_t growth) {
    Farbanje* f = Paint("a brush");
    if (!f) return;
    f->sprejCetkica = false;
    f->parametarskaCetkica = true;
    f->intenzitetAlfe = 255;
    // Both are set because poludimenzija changes during strokes; setting one alone would leave the
    // current and the full radius out of step.
    f->poludimenzija = f->poludimenzijaMax = radius;
    f->suzenjeNaPocetku = growth;
    f->promenjeniParametri = true;
}

void FarbanjeManager::PointBrush(int32_t scale) {
    Farbanje* f = Paint("a brush");
    if (!f) return;
    f->sprejCetkica = f->parametarskaCetkica = false;
    f->intenzitetAlfe = 255;
    // Must be true before Refresh starts, which returns at once without it.
    f->teksturaSaBojenjem = true;
    f->scaleTex = scale;
    f->promenjeniParametri = true;
    f->StartRoutine(f->Refresh()); // on the Farbanje: the routine works on its canvas
}

void FarbanjeManager::GetSmallBrush() {
    Parametric(3, 0);
}
void FarbanjeManager::GetMediumBrush() {
    Parametric(9, 1);
}
void FarbanjeManager::GetLargeBrush() {
    Parametric(20, 2);
}

void FarbanjeManager::GetPointBrushFull() {
    PointBrush(1);
    eng::Log::Debug("GetPointBrushFull()");
}
void FarbanjeManager::GetPointBrushHalf() {
    PointBrush(2);
    eng::Log::Debug("GetPointBrushHalf()");
}
void FarbanjeManager::GetPointBrushQuater() {
    PointBrush(4);
    eng::Log::Debug("GetPointBrushQuater()");
}

void FarbanjeManager::GetSprejCetkicu() {
    Farbanje* f = Paint("a brush");
    if (!f) return;
    f->sprejCetkica = true;
    f->parametarskaCetkica = false;
    f->intenzitetAlfe = 255;
    // BuildRound makes this a 201 x 201 square, shaped by fallofKrivaSprej.
    f->poludimenzija = 100;
    f->promenjeniParametri = true;
}

// Returns a reference into the shared state, so assigning to the result changes the remembered
// colour.
FarbanjeManager::ColorRef& FarbanjeManager::ColorOf(const parts::Part& part) {
    SharedState& s = Shared();
    // The array is sized by kParts: a part added there without a slot here would leave a null
    // pointer that the return dereferences.
    const std::array<ColorRef*, parts::kParts.size()> slots = {
        &s.colorLipstick, &s.colorEyeshadow, &s.colorPowder, &s.colorEyeliner}; // kParts order
    return *slots[parts::IndexOf(part)];
}

void FarbanjeManager::SetMode() {
    const parts::Part* part = parts::Of(Shared().currentMode);
    // A mode without a part leaves pair, brush and colour untouched.
    if (!part) return;
    Farbanje* f = Paint("SetMode");
    if (!f) return;
    // Has to come before SetTextureForEdit, which reads isRed to choose the canvas pair.
    Shared().isRed = part->isRed;
    Parametric(part->radius, part->growth);
    // A copy: SetMakeUpColor stores into the same slot.
    const ColorRef color = ColorOf(*part);
    SetMakeUpColor(color);
    // Also closes an undo step still open on the former pair, then loads the working arrays from
    // the new one. This happens even when the colour was refused.
    f->SetTextureForEdit();
    // The slot may be empty, in which case the former lakType stays.
    if (color) f->lakType = color->type;
}

void FarbanjeManager::SetMakeUpColor(const ColorRef& color) {
    if (!color || !color->colorLipstick) {
        // Before the catalogue was read there is no colour; keep the brush as it is.
        eng::Log::Error("FarbanjeManager: SetMakeUpColor without a colour");
        return;
    }
    // The colour is remembered before the Farbanje is looked up, so the choice is kept even if
    // there is none to paint with. Outside a paint mode it tints the brush but no part remembers
    // it.
    if (const parts::Part* part = parts::Of(Shared().currentMode)) {
        ColorOf(*part) = color;
        if (ControllerHooks* app = ControllerHooks::Instance()) app->SetColorTag(*part, color);
    }
    Farbanje* f = Paint("SetMakeUpColor");
    if (!f) return;
    f->bojaAlfe = eng::ToColor32(color->colorLipstick->color);
    f->promenjeniParametri = true;
}

void FarbanjeManager::CopySimetric() {
    const parts::Part* part = parts::Of(Shared().currentMode);
    if (!part) return;
    if (!part->mirrorCopy) {
        // The lips have no mirror copy; the control should not be offered there.
        eng::Log::Error("Za ovu opciju dugme treba da se skloni sa ekrana.");
        return;
    }
    // isLeftSide names the side copied from, not the one overwritten.
    if (auto* f = Paint("CopySimetric")) f->CopyPart(*part, Shared().isLeftSide);
}

void FarbanjeManager::ClearCurretnPartDesign() {
    Farbanje* f = Paint("ClearCurretnPartDesign");
    if (!f) return;
    // Callers must have the mode right first: with no current part, the else branch blanks all
    // four canvases instead of one region.
    if (const parts::Part* part = parts::Of(Shared().currentMode))
        f->ClearPart(*part, Shared().isLeftSide);
    else
        f->ResetTexture();
}

void FarbanjeManager::ChangeShader() {
    eng::Text* label = btnChange.get();
    eng::Material* head = renderHead ? renderHead->material() : nullptr;
    if (!label || !head) {
        // Switching one without the other would make the label lie about the shader.
        eng::Log::Error("FarbanjeManager: ChangeShader needs btnChange and renderHead");
        return;
    }
    // The label text is the only record of which shader is on, so translating or restyling it
    // would break the toggle. Any other text, such as a placeholder, takes the else branch and
    // selects shaderHigh.
    if (label->text == "ShaderPhisics") {
        label->text = "ShaderLit";
        head->shader = shaderLow;
    } else {
        label->text = "ShaderPhisics";
        head->shader = shaderHigh;
    }
}
