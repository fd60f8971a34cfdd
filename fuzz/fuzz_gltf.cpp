// The glTF loader (binary .glb or text .gltf) on any bytes, as a damaged or hostile model
// gives, and what the game does with a model that loads: every mesh becomes a collider
// (the face's tree, skinned ones posed with every shape), and a stroke is cast over it through a
// camera as the painting does (hit test, the part's coordinate rule, texels, dabs on a canvas). The
// loader takes a path, so each input goes through a private scratch file.
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Gltf.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics.h"
#include "fuzz/FuzzSupport.h"
#include "src/paint/Brush.h"
#include "src/paint/PaintSurface.h"
#include "src/paint/StrokeDriver.h"

#include <memory>

namespace {

using Mode = GlobalVariables::Mode;

// A collider on every mesh the model made, with every triangle marked for both pairs so
// the hit test reaches the coordinates; false when there is nothing to cast at.
bool MakeColliders(eng::SceneObject& o, glm::vec3& lo, glm::vec3& hi, bool& any) {
    std::shared_ptr<eng::Mesh> mesh;
    if (auto* r = o.GetComponent<eng::MeshRenderer>()) mesh = r->mesh;
    if (auto* s = o.GetComponent<eng::SkinnedMeshRenderer>()) {
        // The collider holds the posed face, as SkinnedCollisionHelper bakes it: every
        // shape at full weight, so each morph delta takes part.
        for (int i = 0; s->sharedMesh && i < s->sharedMesh->blendShapeCount(); ++i)
            s->SetBlendShapeWeight(i, 100.f);
        mesh = std::make_shared<eng::Mesh>();
        s->BakeMesh(*mesh);
    }
    if (mesh && !mesh->vertices.empty()) {
        if (mesh->colors32.size() != mesh->vertices.size())
            mesh->colors32.assign(mesh->vertices.size(), eng::Color32{255, 255, 0, 255});
        auto* c = o.AddComponent<eng::MeshCollider>();
        c->hitBackFaces = true;
        c->SetSharedMesh(mesh);
        glm::vec3 a, b;
        if (c->LocalBounds(a, b)) {
            lo = any ? glm::min(lo, a) : a;
            hi = any ? glm::max(hi, b) : b;
            any = true;
        }
    }
    for (auto& child : o.children())
        MakeColliders(*child, lo, hi, any);
    return any;
}

// A stroke across the model's bounds, as the painting casts one: the camera in front of
// it, a grid of touches, each texel found dabbed onto a 512 x 512 canvas.
void Stroke(eng::Scene& scene, eng::SceneObject& root) {
    glm::vec3 lo{0}, hi{0};
    bool any = false;
    if (!MakeColliders(root, lo, hi, any)) return;
    const glm::vec3 centre = (lo + hi) * 0.5f, extent = hi - lo;
    if (!std::isfinite(centre.x + centre.y + centre.z + extent.x + extent.y + extent.z)) return;
    auto* camObj = scene.CreateObject("PaintCamera");
    camObj->transform.localPosition = {centre.x, centre.y, lo.z - 1.f};
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = std::max({extent.x, extent.y, 1e-3f}) * 0.5f;

    auto paint = std::make_shared<eng::Texture>(512, 512);
    auto mask = std::make_shared<eng::Texture>(512, 512);
    paint::PaintSurface surface;
    if (!surface.Load(paint, mask)) __builtin_trap();
    paint::BrushSettings settings;
    paint::Brush brush;
    if (!brush.Build(settings)) __builtin_trap();
    const Mode modes[] = {Mode::Usta, Mode::Senka, Mode::Obrazi, Mode::Liner};
    for (int k = 0; k < 4; ++k) {
        const paint::HitScene hs{modes[k], k >= 2, surface.size(), cam, nullptr, nullptr, nullptr};
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                eng::RaycastHit last;
                const glm::vec3 at{67.5f + 135.f * float(i), 67.5f + 135.f * float(j), 0.f};
                if (auto texel = paint::HitTest(hs, at, last))
                    surface.Dab(brush.view(), texel->x, texel->y, settings.bojaAlfe, true, true);
            }
    }
    surface.Upload();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    eng::Application::SetScreenSize(1080, 1080);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = glam::fuzz::WriteScratch("Model.glb", data, size);
    {
        eng::Scene scene;
        if (eng::SceneObject* root = eng::LoadGltfScene(scene, path)) Stroke(scene, *root);
    }
    (void)eng::LoadGltfMesh(path, ""); // meshes no node uses are built here
    return 0;
}
