/*
 * Turns a make-up area of the head into a screen point for the pointer, by averaging the marked
 * face vertices inside a texture box and projecting that average through the camera. The camera
 * must have settled first, since its place decides the result.
 */
#include "tests/game/FaceTargets.h"

#include "content/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderers.h"

#include <string>

void WaitForFraming(eng::Scene& scene) {
    for (int i = 0; i < kFramingFrames; ++i) {
        scene.Frame();
        eng::Input::BeginFrame();
    }
}

std::optional<glm::vec2> ScreenPointOfArea(eng::Scene& scene, int channel, UvBox box) {
    eng::SceneObject* face = scene.Find(std::string(content::kFaceMesh));
    eng::Camera* cam = scene.FindComponent<eng::Camera>();
    if (!face || !cam) return std::nullopt;
    auto* r = face->GetComponent<eng::SkinnedMeshRenderer>();
    if (!r || !r->sharedMesh) return std::nullopt;
    const eng::Mesh& m = *r->sharedMesh;
    eng::Application::SetScreenSize(kViewWidth, kViewHeight);
    glm::vec3 sum(0);
    int n = 0;
    for (int i = 0; i < m.vertexCount(); ++i) {
        const eng::Color32 c = m.colors32[size_t(i)];
        if ((channel == 0 ? c.r : c.g) == 0) continue;
        // Texture coordinates are scaled to the box's texels: u = 0.5 gives 256, which is inside
        // kLeftCheekBox because the low edge counts.
        const float x = m.uv[size_t(i)].x * 512, y = m.uv[size_t(i)].y * 512;
        if (x < box.u0 || x >= box.u1 || y < box.v0 || y >= box.v1) continue;
        sum += face->transform.TransformPoint(m.vertices[size_t(i)]);
        ++n;
    }
    // With no matching vertex there is no average to divide out.
    if (n == 0) return std::nullopt;
    glm::vec3 s = cam->WorldToScreenPoint(sum / float(n));
    return glm::vec2(s.x, s.y);
}
