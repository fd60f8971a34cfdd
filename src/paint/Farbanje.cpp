// Farbanje: canvas pair, brush building, start-up, uploads and undo.
#include "src/paint/Farbanje.h"
#include "src/core/SharedState.h"
#include "src/paint/LogText.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

Farbanje::Farbanje() {
    fallofKriva.keys = {{0.f, 1.f}, {0.5f, 0.8f}, {1.f, 0.f}};
    fallofKrivaSprej.keys = {{0.f, 1.f}, {0.36f, 0.28f}, {1.f, 0.f}};
}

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
    teksturaFarbeClear = teksturaFarbe->Clone();
    teksturaFarbeClearMaskaSljokice = teksturaFarbeMaskaSljokice->Clone();
    poludimenzijaMax = poludimenzija;
    SetNokatZaFrabanje(0);
    LoadTextureFromHead();
    colorClear = teksturaFarbeClear->GetPixel32(0, 0);
}

void Farbanje::UcitajFarbu() {
    if (!teksturaFarbe || !teksturaFarbeMaskaSljokice) {
        eng::Log::Error("Farbanje: no active canvas to load");
        return;
    }
    auto farba = teksturaFarbe->Pixels();
    auto maska = teksturaFarbeMaskaSljokice->Pixels();
    arrayFarbe.assign(farba.begin(), farba.end());
    arrayFarbeMaskaSljokice.assign(maska.begin(), maska.end());
    dimenzijeFarbe = {teksturaFarbe->width(), teksturaFarbe->height()};
    // The arrays now equal the textures, so uploads may copy just the rows painted.
    farbaSync_ = {teksturaFarbe.get(), teksturaFarbe->version()};
    maskaSync_ = {teksturaFarbeMaskaSljokice.get(), teksturaFarbeMaskaSljokice->version()};
    dirtyMin_ = 1;
    dirtyMax_ = 0;
}

void Farbanje::UcitajCetkicu() {
    if (parametarskaCetkica || sprejCetkica) {
        const int p = poludimenzija;
        if (p < 1) {
            eng::Log::Error(Cat(
                {"Farbanje: brush radius ", std::to_string(p), " is below 1; brush not rebuilt"}));
            return;
        }
        const int n = 2 * p + 1;
        dimenzijeCetkice = {n, n};
        arrayCetkice.resize(size_t(n) * size_t(n)); // keeps its storage between strokes
        poluvisinaCetkice = polusirinaCetkice = p;
        cetIndexCentra = p * n + p;
        const FalloffCurve& kriva = sprejCetkica ? fallofKrivaSprej : fallofKriva;
        for (int bx = -p; bx <= p; ++bx)
            for (int by = -p; by <= p; ++by) {
                const float d = std::sqrt(float(bx * bx + by * by));
                const float f = kriva.Evaluate(d / float(p));
                const int a = std::clamp(int(f * float(intenzitetAlfe)), 0, 255);
                arrayCetkice[size_t(cetIndexCentra + bx + by * n)] = {bojaAlfe.r, bojaAlfe.g,
                                                                      bojaAlfe.b, uint8_t(a)};
            }
        return;
    }

    if (!teksturaCetkice) {
        eng::Log::Error("Farbanje: texture brush without a brush picture (teksturaCetkice)");
        return;
    }
    auto src = teksturaCetkice->Pixels();
    int w = teksturaCetkice->width(), h = teksturaCetkice->height();
    int stride = w, origin = 0;
    if (isTackastaPecat) {
        // The lower-left 127 x 127 texels of a 128 x 128 cell of the 1024-wide atlas.
        if (stikerX < 0 || stikerX > 7 || stikerY < 0 || stikerY > 7 ||
            src.size() < size_t(1024 * 1024)) {
            eng::Log::Error(
                Cat({"Farbanje: stamp cell (", std::to_string(stikerX), ", ",
                     std::to_string(stikerY), ") is not inside the 1024 x 1024 atlas"}));
            return;
        }
        w = h = 127;
        stride = 1024;
        origin = (896 - 128 * stikerX) * 1024 + 128 * stikerY;
    }
    const int s = scaleTex;
    if (s < 1 || w / s < 1 || h / s < 1) {
        eng::Log::Error(Cat({"Farbanje: brush picture ", std::to_string(w), " x ",
                             std::to_string(h), " cannot be scaled down by ", std::to_string(s)}));
        return;
    }
    const int w2 = w / s, h2 = h / s;
    arrayCetkice.resize(size_t(w2) * size_t(h2));
    eng::Log::Debug(Cat({"lenght: ", std::to_string(arrayCetkice.size())}));
    const float tr = float(bojaAlfe.r) / 255.f, tg = float(bojaAlfe.g) / 255.f,
                tb = float(bojaAlfe.b) / 255.f;
    size_t k = 0;
    for (int y = 0; y < h; ++y) {
        if (s != 1 && y % s != s - 1) continue;
        for (int x = 0; x < w; ++x) {
            if (s != 1 && x % s != s - 1) continue;
            eng::Color c = eng::ToColor(src[size_t(origin + y * stride + x)]);
            // Near-white texels keep their own colour; the rest take the paint colour.
            if (teksturaSaBojenjem && (c.b < 0.95f || c.r < 0.95f || c.g < 0.95f)) {
                c.r *= tr;
                c.g *= tg;
                c.b *= tb;
            }
            arrayCetkice[k++] = eng::ToColor32(c);
        }
    }
    dimenzijeCetkice = {w2, h2};
    eng::Log::Debug(Cat({"dimenzijeCetkice", dimenzijeCetkice.ToString()}));
    poluvisinaCetkice = (h2 - 1) / 2;
    polusirinaCetkice = (w2 - 1) / 2;
    // Centre by row and column, so even sizes stay centred too.
    cetIndexCentra = poluvisinaCetkice * w2 + polusirinaCetkice;
}

void Farbanje::LoadTextureFromHead() {
    listTexture.clear();
    listTextureMaskaSljokice.clear();
    auto* fs = faceShader.get();
    if (!fs) {
        eng::Log::Error("Farbanje: no FaceShader to take the canvases from");
        return;
    }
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
    arrayFarbe.clear();
    arrayFarbeMaskaSljokice.clear();
    UcitajFarbu();
}

void Farbanje::SetNokatZaFrabanje(int32_t /*index*/) {
    arrayFarbe.clear();
    arrayFarbeMaskaSljokice.clear();
    UcitajFarbu();
    UcitajCetkicu();
    EmptyUndo();
}

void Farbanje::SetBrush(int32_t poluDim) {
    poludimenzija = poludimenzijaMax = poluDim;
    suzenjeNaPocetku = (poluDim + 5) / 10;
    promenjeniParametri = true;
}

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
    if (!teksturaSaBojenjem || !teksturaFarbe) co_return;
    // Copied now, before the first wait; written back into the same canvas only.
    std::shared_ptr<eng::Texture> target = teksturaFarbe;
    std::shared_ptr<eng::Texture> copy = target->Clone();
    co_await eng::NextFrame{};
    // A mode switch in between made another pair active: writing this one's pixels
    // there would overwrite that face part's make-up.
    if (teksturaFarbe == target) {
        auto px = copy->Pixels();
        arrayFarbe.assign(px.begin(), px.end());
        UploadOne(target.get(), arrayFarbe, farbaSync_, true);
    }
    co_await eng::NextFrame{};
}

void Farbanje::MarkAllDirty() {
    dirtyMin_ = 0;
    dirtyMax_ = std::numeric_limits<int>::max();
}

void Farbanje::Upload() {
    UploadOne(teksturaFarbe.get(), arrayFarbe, farbaSync_, false);
    UploadOne(teksturaFarbeMaskaSljokice.get(), arrayFarbeMaskaSljokice, maskaSync_, false);
    dirtyMin_ = 1;
    dirtyMax_ = 0;
}

void Farbanje::UploadOne(eng::Texture* tex, const std::vector<eng::Color32>& px, Sync& sync,
                         bool full) {
    if (!tex) return;
    const int w = tex->width(), h = tex->height();
    if (px.size() != size_t(w) * size_t(h)) {
        eng::Log::Error(Cat({"Farbanje: working array of ", std::to_string(px.size()),
                             " texels does not fit canvas ", eng::Escaped(tex->name), " (",
                             std::to_string(w), " x ", std::to_string(h), ")"}));
        return;
    }
    auto dst = tex->Pixels();
    // Same texture, untouched since our last upload: only the rows painted since differ,
    // and only they are marked for the renderer.
    if (full || sync.tex != tex || sync.version != tex->version()) {
        std::memcpy(dst.data(), px.data(), px.size() * sizeof(eng::Color32));
        tex->Apply();
    } else {
        const int r0 = std::max(dirtyMin_, 0), r1 = std::min(dirtyMax_, h - 1);
        if (dirtyMin_ <= dirtyMax_ && r0 <= r1) {
            std::memcpy(dst.data() + size_t(r0) * size_t(w), px.data() + size_t(r0) * size_t(w),
                        size_t(r1 - r0 + 1) * size_t(w) * sizeof(eng::Color32));
            tex->ApplyRows(r0, r1 + 1);
        } else {
            tex->ApplyRows(0, 0); // a new version, nothing to copy
        }
    }
    sync = {tex, tex->version()};
}

void Farbanje::EmptyUndo() {
    listUndo.clear();
    listUndoMaskaSljokice.clear();
    undoCilj_.clear();
    redo_.clear();
}

namespace {
// Copies from's pixels into rec, reusing rec's storage when the size still fits.
void Snapshot(std::shared_ptr<eng::Texture>& rec, const eng::Texture& from) {
    if (rec && rec->width() == from.width() && rec->height() == from.height() &&
        rec->format() == from.format()) {
        auto s = from.Pixels();
        std::memcpy(rec->Pixels().data(), s.data(), s.size() * sizeof(eng::Color32));
    } else {
        rec = from.Clone();
    }
}
} // namespace

void Farbanje::PushToUndo() {
    if (!teksturaFarbe || !teksturaFarbeMaskaSljokice) return;
    redo_.clear(); // a new change: what was undone can no longer come back
    PushRecord(teksturaFarbe, teksturaFarbeMaskaSljokice);
}

void Farbanje::PushRecord(const std::shared_ptr<eng::Texture>& ciljFarba,
                          const std::shared_ptr<eng::Texture>& ciljMaska) {
    std::shared_ptr<eng::Texture> farba, maska;
    if (int(listUndo.size()) >= kUndoLimit) {
        // The oldest record goes; its textures are reused when the sizes still fit.
        farba = listUndo.front();
        maska = listUndoMaskaSljokice.front();
        listUndo.erase(listUndo.begin());
        listUndoMaskaSljokice.erase(listUndoMaskaSljokice.begin());
        undoCilj_.erase(undoCilj_.begin());
    }
    Snapshot(farba, *ciljFarba);
    Snapshot(maska, *ciljMaska);
    listUndo.push_back(std::move(farba));
    listUndoMaskaSljokice.push_back(std::move(maska));
    undoCilj_.push_back({ciljFarba, ciljMaska});
}

bool Farbanje::Restore(const eng::Texture& farba, const eng::Texture& maska,
                       const UndoTarget& cilj) {
    auto ciljFarba = cilj.farba.lock();
    auto ciljMaska = cilj.maska.lock();
    if (!ciljFarba || !ciljMaska) return false;
    ciljFarba->SetPixels32(farba.Pixels());
    ciljFarba->Apply();
    ciljMaska->SetPixels32(maska.Pixels());
    ciljMaska->Apply();
    if (ciljFarba == teksturaFarbe) UcitajFarbu();
    return true;
}

void Farbanje::UndoAction() {
    if (listUndo.empty()) return;
    auto farba = std::move(listUndo.back());
    auto maska = std::move(listUndoMaskaSljokice.back());
    const UndoTarget cilj = undoCilj_.back();
    listUndo.pop_back();
    listUndoMaskaSljokice.pop_back();
    undoCilj_.pop_back();
    auto ciljFarba = cilj.farba.lock();
    auto ciljMaska = cilj.maska.lock();
    if (!ciljFarba || !ciljMaska) {
        eng::Log::Warning("Farbanje: the canvas of the undo record is gone; nothing undone");
        return;
    }
    // What the undo replaces becomes the redo record of the same pair.
    RedoRecord r{ciljFarba->Clone(), ciljMaska->Clone(), cilj};
    Restore(*farba, *maska, cilj);
    if (int(redo_.size()) >= kUndoLimit) redo_.erase(redo_.begin());
    redo_.push_back(std::move(r));
}

void Farbanje::RedoAction() {
    if (redo_.empty()) return;
    RedoRecord r = std::move(redo_.back());
    redo_.pop_back();
    auto ciljFarba = r.cilj.farba.lock();
    auto ciljMaska = r.cilj.maska.lock();
    if (!ciljFarba || !ciljMaska) {
        eng::Log::Warning("Farbanje: the canvas of the redo record is gone; nothing redone");
        return;
    }
    PushRecord(ciljFarba, ciljMaska); // the redo itself can be undone again
    Restore(*r.farba, *r.maska, r.cilj);
}

void Farbanje::PushBeforeFirstPaint() {
    if (!isDrawSomething) PushToUndo();
}
