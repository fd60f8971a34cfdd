/*
 * Builds a camera's view and projection matrices and converts between viewport pixels and world
 * space. PixelRect turns the normalised rect into whole pixels, and aspect, projection and picking
 * all start from it, so a picked point agrees with the drawn image. Pixel conversions pass through
 * -1..1 viewport coordinates, then camera space, then CameraToWorld; WorldToScreenPoint runs the
 * chain backwards through the matrices. Nothing is cached, so a change to the transform, lens or
 * screen size shows in the next call.
 */
#include "engine/gfx/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

namespace {
// The camera's pose without scale: a scaled camera object must not bend its rays.
glm::mat4 CameraToWorld(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
}

struct ViewRect {
    float x, y, w, h;
};
// The viewport in whole pixels, clamped to the view: the same rectangle the renderer draws.
ViewRect PixelRect(const Camera& c) {
    const int sw = Application::screenWidth(), sh = Application::screenHeight();
    auto clamp01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
    const float x0 = clamp01(c.rectX), y0 = clamp01(c.rectY);
    // Both edges are rounded and the size is their difference, so neighbouring viewports meet
    // without a gap: on a 101-pixel screen the left half is 0 to 51 and the right half 51 to 101.
    const float x1 = clamp01(c.rectX + c.rectW), y1 = clamp01(c.rectY + c.rectH);
    const long px = std::lround(x0 * float(sw)), py = std::lround(y0 * float(sh));
    const long pw = std::max(0L, std::lround(x1 * float(sw)) - px);
    const long ph = std::max(0L, std::lround(y1 * float(sh)) - py);
    return {float(px), float(py), float(pw), float(ph)};
}
} // namespace

Camera* Camera::main() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : s->FindComponents<Camera>()) {
        // Disabled cameras are passed over even when tagged; null comes back when no camera is
        // left.
        if (!c->isActiveAndEnabled()) continue;
        if (c->sceneObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    const ViewRect r = PixelRect(*this);
    if (!(r.w > 0.f) || !(r.h > 0.f)) return 1.f; // no screen yet: keep the maths finite
    return r.w / r.h;
}

glm::mat4 Camera::viewMatrix() const {
    return glm::inverse(CameraToWorld(transform()));
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                               orthographicSize, nearClip, farClip);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec3 screenPoint) const {
    const ViewRect r = PixelRect(*this);
    // Pixels become -1..1 across the viewport: x 600 in an 800-wide rect at 0 gives 0.5. An empty
    // rect gives the centre.
    const float nx = r.w > 0.f ? (screenPoint.x - r.x) / r.w * 2.f - 1.f : 0.f;
    const float ny = r.h > 0.f ? (screenPoint.y - r.y) / r.h * 2.f - 1.f : 0.f;
    const float a = aspect();
    const glm::mat4 toWorld = CameraToWorld(transform());
    Ray ray;
    glm::vec3 origin, dir;
    if (orthographic) {
        origin = {nx * orthographicSize * a, ny * orthographicSize, nearClip};
        dir = {0.f, 0.f, 1.f};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        dir = glm::normalize(glm::vec3(nx * t * a, ny * t, 1.f));
        origin = dir * (nearClip / dir.z); // starts on the near plane, like what is drawn
    }
    // w is 1 for the origin and 0 for the direction, so the camera's position moves only the
    // origin.
    ray.origin = glm::vec3(toWorld * glm::vec4(origin, 1.f));
    ray.direction = glm::normalize(glm::vec3(toWorld * glm::vec4(dir, 0.f)));
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 cam = viewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix() * cam;
    const float w = clip.w != 0.f ? clip.w : 1e-20f;
    const ViewRect r = PixelRect(*this);
    return {r.x + (clip.x / w + 1.f) * 0.5f * r.w, r.y + (clip.y / w + 1.f) * 0.5f * r.h, cam.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const ViewRect r = PixelRect(*this);
    const float nx = r.w > 0.f ? (screen.x - r.x) / r.w * 2.f - 1.f : 0.f;
    const float ny = r.h > 0.f ? (screen.y - r.y) / r.h * 2.f - 1.f : 0.f;
    const float a = aspect();
    glm::vec3 cam;
    if (orthographic) {
        cam = {nx * orthographicSize * a, ny * orthographicSize, screen.z};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // screen.z is depth along forward, not length along the ray: at 90 degrees and aspect 1,
        // nx 0.5 and z 10 give camera x 5.
        cam = {nx * t * a * screen.z, ny * t * screen.z, screen.z};
    }
    return glm::vec3(CameraToWorld(transform()) * glm::vec4(cam, 1.f));
}

} // namespace eng
