// Farbanje: canvas pair, brush, start-up and undo.
#include "src/paint/Farbanje.h"
#include "src/core/SharedState.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

void Farbanje::Awake() {
    eng::Application::SetTargetFrameRate(60);
    DefineMethod("Clear", [this] { Clear(); });
    DefineMethod("ResetTexture", [this] { ResetTexture(); });
    DefineMethod("SetSprejCetkicu", [this] { SetSprejCetkicu(); });
    DefineMethod("PushToUndo", [this] { PushToUndo(); });
    DefineMethod("UndoAction", [this] { UndoAction(); });
    DefineMethod("RedoAction", [this] { RedoAction(); });
}

void Farbanje::Start() {
    // Every component has woken, so the face material already holds its four canvases.
    listTexture.clear();
    listTextureMaskaSljokice.clear();
    if (!teksturaFarbe || !teksturaFarbeMaskaSljokice) {
        eng::Log::Error("Farbanje: no blank canvases configured (teksturaFarbe, "
                        "teksturaFarbeMaskaSljokice)");
        return;
    }
    // The blank copies must be cloned now, while the active pair is still the one configured with
    // the scene. Once SetTextureForEdit has run, these two fields point at face canvases that may
    // carry make-up.
    teksturaFarbeClear = teksturaFarbe->Clone();
    teksturaFarbeClearMaskaSljokice = teksturaFarbeMaskaSljokice->Clone();
    poludimenzijaMax = poludimenzija;
    // Loads arrays and brush for the configured pair. The next call only fills the canvas lists;
    // it does not change which pair is active.
    SetNokatZaFrabanje(0);
    LoadTextureFromHead();
    colorClear = teksturaFarbeClear->GetPixel32(0, 0);
}

void Farbanje::UcitajFarbu() {
    EndStep(); // a step belongs to the pair it started on
    surface_.Load(teksturaFarbe, teksturaFarbeMaskaSljokice);
}

void Farbanje::UcitajCetkicu() {
    brush_.Build(*this);
}

void Farbanje::LoadTextureFromHead() {
    listTexture.clear();
    listTextureMaskaSljokice.clear();
    auto* fs = faceShader.get();
    if (!fs) {
        eng::Log::Error("Farbanje: no FaceShader to take the canvases from");
        return;
    }
    // Red has to come first in both lists, since SetTextureForEdit picks entry 0 for red and entry
    // 1 for green.
    listTexture = {fs->GetRedTex(), fs->GetGreenTex()};
    listTextureMaskaSljokice = {fs->GetRedSljokiceTex(), fs->GetGreenSljokiceTex()};
    // Records of the canvases just replaced must not be restored over a loaded design.
    EmptyUndo();
}

void Farbanje::SetTextureForEdit() {
    const size_t i = Shared().isRed ? 0 : 1;
    if (listTexture.size() <= i || listTextureMaskaSljokice.size() <= i || !listTexture[i] ||
        !listTextureMaskaSljokice[i]) {
        eng::Log::Error("Farbanje: the face material's canvases are missing");
        return;
    }
    teksturaFarbe = listTexture[i];
    teksturaFarbeMaskaSljokice = listTextureMaskaSljokice[i];
    UcitajFarbu();
}

void Farbanje::SetNokatZaFrabanje(int32_t /*index*/) {
    UcitajFarbu();
    UcitajCetkicu();
    EmptyUndo();
}

void Farbanje::SetBrush(int32_t poluDim) {
    poludimenzija = poludimenzijaMax = poluDim;
    // A tenth of the radius, rounded to the nearest whole number: 24 gives 2 and 25 gives 3.
    suzenjeNaPocetku = (poluDim + 5) / 10;
    // Setters only raise this flag and leave the rebuild to the driver, so several settings
    // changed in a row cost one rebuild.
    promenjeniParametri = true;
}

// Unlike SetBrush, this also selects the parametric brush and restores full peak alpha.
void Farbanje::SetParametarskuCetkicu(int32_t size) {
    sprejCetkica = false;
    parametarskaCetkica = true;
    intenzitetAlfe = 255;
    poludimenzija = poludimenzijaMax = size;
    suzenjeNaPocetku = (size + 5) / 10;
    promenjeniParametri = true;
}

void Farbanje::SetSprejCetkicu() {
    sprejCetkica = true;
    parametarskaCetkica = false;
    intenzitetAlfe = 255;
    // Only the current radius changes; poludimenzijaMax keeps the value set for the parametric
    // brush. The built spray brush measures 201 x 201 texels.
    poludimenzija = 100;
    promenjeniParametri = true;
}

void Farbanje::SetTeksturaCetkicu(int32_t scale) {
    sprejCetkica = parametarskaCetkica = false;
    scaleTex = scale;
    teksturaSaBojenjem = true;
    intenzitetAlfe = 255;
    promenjeniParametri = true;
    StartRoutine(Refresh());
}

eng::Routine Farbanje::Refresh() {
    if (!teksturaSaBojenjem || !surface_.paintTexture()) co_return;
    // Copied now, before the first wait; written back into the same canvas only.
    std::shared_ptr<eng::Texture> target = surface_.paintTexture();
    std::shared_ptr<eng::Texture> copy = target->Clone();
    co_await eng::NextFrame{};
    // A mode switch in between made another pair active: writing this one's pixels
    // there would overwrite that face part's make-up.
    if (surface_.paintTexture() == target) surface_.ReplacePaint(copy->Pixels());
    co_await eng::NextFrame{};
}

void Farbanje::PushToUndo() {
    EndStep();
    ++changes_;
    if (!surface_.loaded()) return;
    history_.Begin(surface_);
    surface_.BeginStroke(&history_);
}

void Farbanje::EndStep() {
    surface_.EndStroke();
    history_.End();
}

void Farbanje::EmptyUndo() {
    EndStep();
    ++changes_;
    history_.Clear();
}

void Farbanje::UndoAction() {
    EndStep(); // the rest of a stroke under way becomes a step of its own
    ++changes_;
    if (history_.Undo(surface_) && !surface_.dirty().empty()) surface_.Upload();
}

void Farbanje::RedoAction() {
    EndStep();
    ++changes_;
    if (history_.Redo(surface_) && !surface_.dirty().empty()) surface_.Upload();
}
