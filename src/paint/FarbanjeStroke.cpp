// Farbanje: hit test, stroke points, compositing and the per-frame stroke driver.
#include "src/core/GlobalVariables.h"
#include "src/core/InputManager.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/LogText.h"
#include "src/paint/PaintKernel.h"
#include "src/paint/PaintRules.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace {
using Mode = GlobalVariables::Mode;

std::string floatText(float f) { // shortest text that reads back as f
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

float distance2(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(b.x - a.x, b.y - a.y));
}
} // namespace

bool Farbanje::PronadjiTackuSudara(glm::vec3 rayVector) {
    if (Shared().currentMode == Mode::Idle) return false;
    eng::Camera* cam = kamera.get();
    if (!cam) {
        eng::Log::Error("Farbanje: no painting camera (kamera)");
        return false;
    }
    const eng::Ray ray = cam->ScreenPointToRay(glm::vec3(rayVector.x, rayVector.y, 0.f));
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray, hit, 500.f, 512u) &&
        !eng::Physics::Raycast(ray, hit, 500.f, 1u))
        return false;
    pogodak = hit;
    if (auto* tool = toolDraw.get()) {
        const float z = tool->transform.position().z;
        tool->transform.SetPosition({hit.point.x, hit.point.y, z});
    }
    if (auto* mm = menuManger.get()) mm->PlayStopSingleAnimaton(animatorDesk.get());

    if (!eng::Physics::Raycast(ray, hit, 500.f, 1u)) return false;
    pogodak = hit;
    if (auto* tool = toolDraw.get()) tool->transform.SetPosition(hit.point);

    auto* mc = dynamic_cast<eng::MeshCollider*>(hit.collider);
    if (!mc || !mc->sharedMesh()) return false;
    const eng::Mesh& mesh = *mc->sharedMesh();
    const auto& colors = mesh.colors32;
    const auto& tris = mesh.triangles;
    const int t = hit.triangleIndex;
    if (t < 0 || size_t(3 * t + 2) >= tris.size()) {
        eng::Log::Error(Cat({"Farbanje: hit triangle ", std::to_string(t), " is not in mesh ",
                             eng::Escaped(mesh.name)}));
        return false;
    }
    const uint32_t v0 = tris[size_t(3 * t)], v1 = tris[size_t(3 * t + 1)],
                   v2 = tris[size_t(3 * t + 2)];
    if (colors.size() < mesh.vertices.size() || std::max({v0, v1, v2}) >= colors.size()) {
        eng::Log::Error(Cat({"Farbanje: mesh ", eng::Escaped(mesh.name),
                             " has no vertex colour for every vertex; the touch is ignored"}));
        return false;
    }
    const float u = hit.textureCoord.x, v = hit.textureCoord.y;
    const eng::Color32 c0 = colors[v0], c1 = colors[v1], c2 = colors[v2];
    const Mode mode = Shared().currentMode;
    if (!Shared().isRed) eng::Log::Debug(Cat({"X,Y = ", floatText(u), ", ", floatText(v)}));
    const bool marked = Shared().isRed ? (c0.r != 0 || c1.r != 0 || c2.r != 0)
                                       : (c0.g != 0 || c1.g != 0 || c2.g != 0);
    if (!paint::UvAllowed(mode, Shared().isRed, u, v) || !marked) return false;
    texPozicija = {int32_t(std::floor(u * float(dimenzijeFarbe.x))),
                   int32_t(std::floor(v * float(dimenzijeFarbe.y)))};
    indexPiksela = dimenzijeFarbe.x * texPozicija.y + texPozicija.x;
    return true;
}

std::span<const Point> Farbanje::NamestiListuTacakaZaFarbanje() {
    tacke_.clear();
    const glm::vec2 a(float(texPozicijaOld.x), float(texPozicijaOld.y));
    const glm::vec2 b(float(texPozicija.x), float(texPozicija.y));
    const float dist = glm::length(b - a);
    const float d = sprejCetkica ? 3.f : (poludimenzija == 40 ? 5.f : 8.f);
    const float step = float(poludimenzija) / d;
    const float nf = std::floor(dist / step);
    if (!(step > 0.f) || !(nf >= 1.f) || texPozicijaOld.x == 0 || texPozicijaOld.y == 0) {
        tacke_.push_back(texPozicija);
        return tacke_;
    }
    const int n = int(std::min(nf, 65536.f)); // far more than any line across a canvas
    for (int k = 1; k < n; ++k) {
        const float t = std::clamp(step * float(k) / dist, 0.f, 1.f);
        const glm::vec2 p = a + (b - a) * t;
        tacke_.push_back({int32_t(std::floor(p.x)), int32_t(std::floor(p.y))});
    }
    tacke_.push_back(texPozicija);
    return tacke_;
}

void Farbanje::NamestiListuBojaZaTexturu(std::span<const Point> arrayOfPozicije, int32_t n,
                                         bool isEndOfLine) {
    if (n <= 0) return;
    n = std::min<int32_t>(n, int32_t(arrayOfPozicije.size()));
    const int W = dimenzijeFarbe.x, H = dimenzijeFarbe.y;
    const size_t texels = size_t(std::max(W, 0)) * size_t(std::max(H, 0));
    if (texels == 0 || arrayFarbe.size() != texels || arrayFarbeMaskaSljokice.size() != texels) {
        eng::Log::Error("Farbanje: working arrays do not match the canvas size; nothing painted");
        return;
    }
    const paint::CanvasView canvas{arrayFarbe.data(), arrayFarbeMaskaSljokice.data(), W, H};
    const bool glitter = lakType == "glitter";
    for (int32_t i = 0; i < n; ++i) {
        if (parametarskaCetkica) {
            const int staro = poludimenzija;
            if (isEndOfLine) {
                prored = prored >= 2 ? 0 : prored + 1;
                if (poludimenzija != 5 && prored == 1)
                    poludimenzija = std::max(poludimenzija - suzenjeNaKraju, 5);
            } else {
                const int q = poludimenzija > 0 ? 50 / poludimenzija : 50;
                prored = prored > q ? 0 : prored + 1;
                if (poludimenzija != poludimenzijaMax && prored == q)
                    poludimenzija = std::min(poludimenzija + suzenjeNaPocetku, poludimenzijaMax);
            }
            if (poludimenzija != staro) UcitajCetkicu();
        }
        if (arrayCetkice.empty() ||
            arrayCetkice.size() != size_t(dimenzijeCetkice.x) * size_t(dimenzijeCetkice.y)) {
            eng::Log::Error("Farbanje: no brush built; nothing painted");
            return;
        }
        const Point p = arrayOfPozicije[size_t(i)];
        texPozicija = p;
        indexPiksela = W * p.y + p.x;
        const paint::BrushView brush{arrayCetkice.data(), dimenzijeCetkice.x, polusirinaCetkice,
                                     poluvisinaCetkice, cetIndexCentra};
        const paint::DabClip clip = paint::ClipDab(canvas, brush, p.x, p.y);
        cetMaxLevo = clip.levo;
        cetMaxDesno = clip.desno;
        cetMaxDole = clip.dole;
        cetMaxGore = clip.gore;
        if (clip.empty()) continue;
        paint::CompositeDab(canvas, brush, p.x, p.y, clip, bojaAlfe, glitter, Shared().isMirror);
        if (dirtyMin_ > dirtyMax_) {
            dirtyMin_ = p.y - clip.dole;
            dirtyMax_ = p.y + clip.gore;
        } else {
            dirtyMin_ = std::min(dirtyMin_, p.y - clip.dole);
            dirtyMax_ = std::max(dirtyMax_, p.y + clip.gore);
        }
    }
}

void Farbanje::PaintDab() {
    const std::array<Point, 5> dab = {texPozicija, texPozicija, texPozicija, texPozicija,
                                      texPozicija};
    NamestiListuBojaZaTexturu(dab, 5, false);
}

void Farbanje::LateUpdate() {
    if (promenjeniParametri) {
        UcitajCetkicu();
        promenjeniParametri = false;
    }
    if (!GlobalVariables::IsPaintMode(Shared().currentMode) || Shared().disableGUI) return;
    const glm::vec3 P = Shared().input.mousePosition;
    const float T = float(eng::Application::screenWidth() / 200);
    if (Input::GetMouseButtonDown(0))
        Press(P, T);
    else if (Input::GetMouseButtonUp(0))
        Release();
    else if (Input::GetMouseButton(0))
        Hold(P, T);
}

void Farbanje::Press(glm::vec3 P, float T) {
    prored = 0;
    if (parametarskaCetkica) {
        poludimenzija = 4;
        UcitajCetkicu();
    }
    isDrawSomething = false;
    prethodnaPozicija = P;
    // A miss starts the stroke without a previous texel, as between strokes.
    texPozicijaOld = PronadjiTackuSudara(P) ? texPozicija : Point{};
    if (distance2(prethodnaPozicija, P) >= T) return; // T is 0 below 200 px of width
    if (!PronadjiTackuSudara(P)) return;
    if (parametarskaCetkica) {
        poludimenzija = poludimenzijaMax;
        UcitajCetkicu();
    }
    PushBeforeFirstPaint();
    PaintDab();
    Upload();
    isDrawSomething = true;
}

void Farbanje::Release() {
    if (parametarskaCetkica) {
        // The tail: farthest point first, walking back a pixel at a time.
        const glm::vec2 origin(prethodnaPozicija.x, prethodnaPozicija.y);
        glm::vec2 dir(lastDirection.x, lastDirection.y);
        const float len = glm::length(dir);
        dir = len > 0.f ? dir / len : glm::vec2(0.f);
        lastDistance = std::clamp(lastDistance, 0.f, 16.f);
        suzenjeNaKraju = 1;
        while (lastDistance > 0.f) {
            const glm::vec2 q = origin + dir * lastDistance;
            prethodnaPozicija = glm::vec3(q.x, q.y, 0.f);
            if (PronadjiTackuSudara(prethodnaPozicija)) {
                if (!(texPozicijaOld == texPozicija)) {
                    auto points = NamestiListuTacakaZaFarbanje();
                    PushBeforeFirstPaint();
                    NamestiListuBojaZaTexturu(points, int32_t(points.size()), true);
                    Upload();
                }
                lastDistance = 0.f;
                break;
            }
            lastDistance -= 1.f;
        }
    }
    texPozicijaOld = {0, 0};
    isDrawSomething = false;
}

void Farbanje::Hold(glm::vec3 P, float T) {
    const float d = distance2(prethodnaPozicija, P);
    if (!(d > T)) {
        Rest(P);
        return;
    }
    lastDirection = P - prethodnaPozicija;
    prethodnaPozicija = P;
    if (!PronadjiTackuSudara(P)) {
        texPozicijaOld = {0, 0};
        return;
    }
    if (texPozicijaOld == texPozicija) return;
    if (parametarskaCetkica || sprejCetkica) {
        auto points = NamestiListuTacakaZaFarbanje();
        PushBeforeFirstPaint();
        NamestiListuBojaZaTexturu(points, int32_t(points.size()), false);
    } else {
        const float dx = float(texPozicija.x - texPozicijaOld.x);
        const float dy = float(texPozicija.y - texPozicijaOld.y);
        if (std::sqrt(dx * dx + dy * dy) <= 1.15f * float(dimenzijeCetkice.x)) return;
        PushBeforeFirstPaint();
        PaintDab();
    }
    Upload();
    isDrawSomething = true;
    lastDistance = d;
    texPozicijaOld = texPozicija;
}

void Farbanje::Rest(glm::vec3 P) {
    if (!sprejCetkica || !PronadjiTackuSudara(P)) return;
    if (++countFrame >= 2) {
        countFrame = 0;
        const Point p = texPozicija;
        PushBeforeFirstPaint();
        NamestiListuBojaZaTexturu(std::span<const Point>(&p, 1), 1, false);
        Upload();
        isDrawSomething = true;
    }
}
