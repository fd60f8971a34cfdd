// Farbanje: hit test, stroke points, compositing and the per-frame stroke driver.
#include "src/core/GlobalVariables.h"
#include "src/core/InputManager.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <algorithm>

bool Farbanje::PronadjiTackuSudara(glm::vec3 rayVector) {
    const paint::HitScene scene{Shared().currentMode, Shared().isRed, surface_.size(),
                                kamera.get(),         toolDraw.get(), menuManger.get(),
                                animatorDesk.get()};
    const std::optional<Point> texel = paint::HitTest(scene, rayVector, pogodak);
    if (texel) texPozicija = *texel;
    return texel.has_value();
}

std::span<const Point> Farbanje::NamestiListuTacakaZaFarbanje() {
    return driver_.StrokePoints();
}

void Farbanje::NamestiListuBojaZaTexturu(std::span<const Point> arrayOfPozicije, int32_t n,
                                         bool isEndOfLine) {
    if (n <= 0) return;
    n = std::min<int32_t>(n, int32_t(arrayOfPozicije.size()));
    if (!surface_.sized()) {
        eng::Log::Error("Farbanje: working arrays do not match the canvas size; nothing painted");
        return;
    }
    const bool glitter = lakType == "glitter";
    const paint::TexelRect within = PaintRegion();
    for (int32_t i = 0; i < n; ++i) {
        if (parametarskaCetkica) {
            const int32_t radius = driver_.NextRadius(isEndOfLine);
            if (radius != poludimenzija) {
                poludimenzija = radius;
                UcitajCetkicu();
            }
        }
        if (!brush_.ready()) {
            eng::Log::Error("Farbanje: no brush built; nothing painted");
            return;
        }
        const Point p = arrayOfPozicije[size_t(i)];
        texPozicija = p;
        surface_.Dab(brush_.view(), p.x, p.y, bojaAlfe, glitter, Shared().isMirror, within);
    }
}

paint::TexelRect Farbanje::PaintRegion() const {
    // The pair shows all of its canvas through the masks of both its parts, so paint that
    // spilled over the part's region would show on the other part (a lipstick stamp at
    // the lips' edge on both eyelids).
    const parts::Part* part = parts::Of(Shared().currentMode);
    if (!part || part->isRed != Shared().isRed) return {0, 0, surface_.width(), surface_.height()};
    const parts::Rect r = parts::PaintRegionOnCanvas(*part, surface_.width(), surface_.height());
    return {r.x0, r.y0, r.x1, r.y1};
}

void Farbanje::Paint(std::span<const Point> points, bool isEndOfLine) {
    // A stroke's first paint opens its undo step, and so does a paint after an undo or
    // redo closed the step in the middle of a stroke.
    if (!isDrawSomething || !surface_.inStroke()) PushToUndo();
    NamestiListuBojaZaTexturu(points, int32_t(points.size()), isEndOfLine);
}

void Farbanje::LateUpdate() {
    if (promenjeniParametri) {
        UcitajCetkicu();
        promenjeniParametri = false;
    }
    if (!GlobalVariables::IsPaintMode(Shared().currentMode) || Shared().disableGUI) return;
    const paint::Pointer pointer{Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                                 Input::GetMouseButton(0), Shared().input.mousePosition};
    driver_.Frame(pointer, float(eng::Application::screenWidth() / 200));
}
