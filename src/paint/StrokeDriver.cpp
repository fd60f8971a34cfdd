/*
 * Turns pointer positions into texels of the face and hands them to the host to paint. Frame picks
 * one handler; Press, Hold, Rest and the tail in Release each ask the host for a hit test, which
 * refreshes texPozicija, and then paint from it. Hold moves texPozicijaOld forward once it has
 * painted, so StrokePoints can join the two texels, while a miss or a release sets it to (0, 0).
 * Hold also leaves lastDirection and lastDistance behind for the tail.
 */
#include "src/paint/StrokeDriver.h"
#include "src/paint/LogText.h"
#include "src/paint/PaintRules.h"

#include "content/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace paint {

namespace {
using Mode = GlobalVariables::Mode;

std::string floatText(float f) { // shortest text that reads back as f
    char buf[32];
#if defined(__cpp_lib_to_chars)
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
#else // a library without floating-point to_chars: nine digits always read back
    return std::string(buf, size_t(std::snprintf(buf, sizeof buf, "%.9g", double(f))));
#endif
}

// A true length, not a square, with z left out, so it compares directly with a threshold in
// pixels.
float distance2(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(b.x - a.x, b.y - a.y));
}

// How far the tool's tip stands from the painted point on the screen, in pixels of a
// 960-pixel-high view: a tip on the point hid the fresh paint until the finger lifted.
// The clear disc (25 pixels) and the widest tip's half width (the powder brush's).
constexpr float kTipBeside = 50.f;

// Where the tool's tip goes for a touch that hit the face at `hit`: on the skin beside
// the painted point, on the side the tool's body leans to, so tip and body leave the
// paint in view. Off the face there, it stays at the hit's depth.
glm::vec3 TipBeside(const eng::Camera& camera, const eng::SceneObject& tool, glm::vec3 hit) {
    const glm::vec3 lean = tool.transform.TransformDirection(
        {content::kToolLean.x, content::kToolLean.y, content::kToolLean.z});
    const glm::vec3 at = camera.WorldToScreenPoint(hit);
    const glm::vec3 ahead = camera.WorldToScreenPoint(hit + glm::normalize(lean) * at.z * 0.05f);
    glm::vec2 way(ahead.x - at.x, ahead.y - at.y);
    // Written as a negated greater-than so that a NaN length also returns here, before the way is
    // normalized.
    if (!(glm::length(way) > 1e-3f)) return hit; // the body points at the camera
    way = glm::normalize(way) * kTipBeside * float(eng::Application::screenHeight()) / 960.f;
    const eng::Ray ray = camera.ScreenPointToRay({at.x + way.x, at.y + way.y, 0.f});
    eng::RaycastHit skin;
    if (eng::Physics::Raycast(ray, skin, 500.f, 1u)) return skin.point;
    return ray.origin + ray.direction * glm::distance(camera.transform().position(), hit);
}
} // namespace

std::optional<Point> HitTest(const HitScene& scene, glm::vec3 screen, eng::RaycastHit& last) {
    if (scene.mode == Mode::Idle) return std::nullopt;
    if (!scene.camera) {
        eng::Log::Error("Farbanje: no painting camera (kamera)");
        return std::nullopt;
    }
    const eng::Ray ray = scene.camera->ScreenPointToRay(glm::vec3(screen.x, screen.y, 0.f));
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray, hit, 500.f, 512u) &&
        !eng::Physics::Raycast(ray, hit, 500.f, 1u))
        return std::nullopt;
    last = hit;
    if (scene.tool) {
        const float z = scene.tool->transform.position().z;
        scene.tool->transform.SetPosition({hit.point.x, hit.point.y, z});
    }
    if (scene.menu) scene.menu->PlayStopSingleAnimaton(scene.desk);

    // Cast again at layer 0 alone, because the triangle and uv must come from the face. A touch
    // that meets just layer 9 ends here, with the tool moved but no texel.
    if (!eng::Physics::Raycast(ray, hit, 500.f, 1u)) return std::nullopt;
    last = hit;
    if (scene.tool)
        scene.tool->transform.SetPosition(TipBeside(*scene.camera, *scene.tool, hit.point));

    auto* mc = dynamic_cast<eng::MeshCollider*>(hit.collider);
    if (!mc || !mc->sharedMesh()) return std::nullopt;
    const eng::Mesh& mesh = *mc->sharedMesh();
    const auto& colors = mesh.colors32;
    const auto& tris = mesh.triangles;
    const int t = hit.triangleIndex;
    if (t < 0 || size_t(3 * t + 2) >= tris.size()) {
        eng::Log::Error(Cat({"Farbanje: hit triangle ", std::to_string(t), " is not in mesh ",
                             eng::Escaped(mesh.name)}));
        return std::nullopt;
    }
    const uint32_t v0 = tris[size_t(3 * t)], v1 = tris[size_t(3 * t + 1)],
                   v2 = tris[size_t(3 * t + 2)];
    if (colors.size() < mesh.vertices.size() || std::max({v0, v1, v2}) >= colors.size()) {
        eng::Log::Error(Cat({"Farbanje: mesh ", eng::Escaped(mesh.name),
                             " has no vertex colour for every vertex; the touch is ignored"}));
        return std::nullopt;
    }
    const float u = hit.textureCoord.x, v = hit.textureCoord.y;
    const eng::Color32 c0 = colors[v0], c1 = colors[v1], c2 = colors[v2];
    if (!scene.red) eng::Log::Debug(Cat({"X,Y = ", floatText(u), ", ", floatText(v)}));
    const bool marked =
        scene.red ? (c0.r != 0 || c1.r != 0 || c2.r != 0) : (c0.g != 0 || c1.g != 0 || c2.g != 0);
    if (!UvAllowed(scene.mode, scene.red, u, v) || !marked) return std::nullopt;
    return Point{int32_t(std::floor(u * float(scene.canvas.x))),
                 int32_t(std::floor(v * float(scene.canvas.y)))};
}

// Points lie one step apart, a fraction of the radius. At radius 40 without spray the step is 40 /
// 5 = 8; over a distance of 30, nf is 3, so the loop lays points at 8 and 16 and the end texel
// follows at 30. The last gap is thus one to two steps, with no near-duplicate beside the end.
std::span<const Point> StrokeDriver::StrokePoints() {
    points_.clear();
    const glm::vec2 a(float(s_.texPozicijaOld.x), float(s_.texPozicijaOld.y));
    const glm::vec2 b(float(s_.texPozicija.x), float(s_.texPozicija.y));
    const float dist = glm::length(b - a);
    const float d = b_.sprejCetkica ? 3.f : (b_.poludimenzija == 40 ? 5.f : 8.f);
    const float step = float(b_.poludimenzija) / d;
    const float nf = std::floor(dist / step);
    // A radius of 0 makes the division infinite or NaN, and the negated tests catch both, as well
    // as distances under one step. A 0 in either coordinate of texPozicijaOld counts as no
    // previous texel. In these cases the result is the end texel alone.
    if (!(step > 0.f) || !(nf >= 1.f) || s_.texPozicijaOld.x == 0 || s_.texPozicijaOld.y == 0) {
        points_.push_back(s_.texPozicija);
        return points_;
    }
    const int n = int(std::min(nf, 65536.f)); // far more than any line across a canvas
    for (int k = 1; k < n; ++k) {
        const float t = std::clamp(step * float(k) / dist, 0.f, 1.f);
        const glm::vec2 p = a + (b - a) * t;
        points_.push_back({int32_t(std::floor(p.x)), int32_t(std::floor(p.y))});
    }
    points_.push_back(s_.texPozicija);
    return points_;
}

// Steps the radius on a count of points and returns it without storing it. At the end the counter
// cycles through 0, 1, 2 and the radius shrinks when it reaches 1, held at 5 or more. While
// growing, q = 50 / r sets the pace: at radius 10 q is 5, so the fifth call after a press adds
// suzenjeNaPocetku, up to poludimenzijaMax.
int32_t StrokeDriver::NextRadius(bool isEndOfLine) {
    int32_t r = b_.poludimenzija;
    if (isEndOfLine) {
        s_.prored = s_.prored >= 2 ? 0 : s_.prored + 1;
        if (r != 5 && s_.prored == 1) r = std::max(r - b_.suzenjeNaKraju, 5);
    } else {
        const int q = r > 0 ? 50 / r : 50;
        s_.prored = s_.prored > q ? 0 : s_.prored + 1;
        if (r != b_.poludimenzijaMax && s_.prored == q)
            r = std::min(r + b_.suzenjeNaPocetku, b_.poludimenzijaMax);
    }
    return r;
}

void StrokeDriver::Frame(const Pointer& p, float threshold) {
    if (p.down)
        Press(p.position, threshold);
    else if (p.up)
        Release();
    else if (p.held)
        Hold(p.position, threshold);
}

void StrokeDriver::PaintDab() {
    const std::array<Point, 5> dab = {s_.texPozicija, s_.texPozicija, s_.texPozicija,
                                      s_.texPozicija, s_.texPozicija};
    host_.Paint(dab, false);
}

void StrokeDriver::Press(glm::vec3 P, float T) {
    s_.prored = 0;
    // Until the touch is known to hit, the parametric brush stands at radius 4; a miss leaves it
    // there, and a hit below rebuilds it at full radius.
    if (b_.parametarskaCetkica) {
        b_.poludimenzija = 4;
        host_.RebuildBrush();
    }
    s_.isDrawSomething = false;
    s_.prethodnaPozicija = P;
    // A miss starts the stroke without a previous texel, as between strokes.
    s_.texPozicijaOld = host_.HitTest(P) ? s_.texPozicija : Point{};
    if (distance2(s_.prethodnaPozicija, P) >= T) return; // T is 0 below 200 px of width
    if (!host_.HitTest(P)) return;
    if (b_.parametarskaCetkica) {
        b_.poludimenzija = b_.poludimenzijaMax;
        host_.RebuildBrush();
    }
    PaintDab();
    host_.Upload();
    s_.isDrawSomething = true;
}

void StrokeDriver::Release() {
    if (b_.parametarskaCetkica) {
        // The tail: farthest point first, walking back a pixel at a time.
        const glm::vec2 origin(s_.prethodnaPozicija.x, s_.prethodnaPozicija.y);
        glm::vec2 dir(s_.lastDirection.x, s_.lastDirection.y);
        const float len = glm::length(dir);
        dir = len > 0.f ? dir / len : glm::vec2(0.f);
        // A length of 10.5 is tried as 10.5, 9.5 and so on down to 0.5; the cap of 16 bounds the
        // hit tests made in this one frame.
        s_.lastDistance = std::clamp(s_.lastDistance, 0.f, 16.f);
        b_.suzenjeNaKraju = 1;
        while (s_.lastDistance > 0.f) {
            const glm::vec2 q = origin + dir * s_.lastDistance;
            s_.prethodnaPozicija = glm::vec3(q.x, q.y, 0.f);
            if (host_.HitTest(s_.prethodnaPozicija)) {
                if (!(s_.texPozicijaOld == s_.texPozicija)) {
                    host_.Paint(StrokePoints(), true);
                    host_.Upload();
                }
                s_.lastDistance = 0.f;
                break;
            }
            s_.lastDistance -= 1.f;
        }
    }
    s_.texPozicijaOld = {0, 0};
    s_.isDrawSomething = false;
    // Comes last so that the tail above still belongs to this stroke's undo step.
    host_.EndStroke();
}

void StrokeDriver::Hold(glm::vec3 P, float T) {
    const float d = distance2(s_.prethodnaPozicija, P);
    // prethodnaPozicija stays put while resting, so slow movement adds up: with T = 5 and 2 pixels
    // a frame, the distances are 2, 4 and 6, and the third frame counts as a drag.
    if (!(d > T)) {
        Rest(P);
        return;
    }
    s_.lastDirection = P - s_.prethodnaPozicija;
    s_.prethodnaPozicija = P;
    if (!host_.HitTest(P)) {
        // Forgetting the old texel keeps the stroke from bridging the gap when the pointer comes
        // back onto paintable skin.
        s_.texPozicijaOld = {0, 0};
        return;
    }
    if (s_.texPozicijaOld == s_.texPozicija) return;
    if (b_.parametarskaCetkica || b_.sprejCetkica) {
        host_.Paint(StrokePoints(), false);
    } else {
        const float dx = float(s_.texPozicija.x - s_.texPozicijaOld.x);
        const float dy = float(s_.texPozicija.y - s_.texPozicijaOld.y);
        // A brush 100 texels wide stamps again once it is more than 115 texels from the last
        // stamp. Returning without updating texPozicijaOld lets short moves add up.
        if (std::sqrt(dx * dx + dy * dy) <= 1.15f * float(built_.shape().size.x)) return;
        PaintDab();
    }
    host_.Upload();
    s_.isDrawSomething = true;
    s_.lastDistance = d;
    s_.texPozicijaOld = s_.texPozicija;
}

void StrokeDriver::Rest(glm::vec3 P) {
    // Frames that miss are not counted. texPozicijaOld is left alone, so the next drag still
    // starts its line from the texel it held before the rest.
    if (!b_.sprejCetkica || !host_.HitTest(P)) return;
    if (++s_.countFrame >= 2) {
        s_.countFrame = 0;
        const Point p = s_.texPozicija;
        host_.Paint(std::span<const Point>(&p, 1), false);
        host_.Upload();
        s_.isDrawSomething = true;
    }
}

} // namespace paint
