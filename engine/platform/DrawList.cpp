/*
 * Turns a scene into the ordered draw items of its cameras. CollectPasses gathers the active
 * cameras and the drawable renderers once, then for each camera finds its pixel rectangle, drops
 * the renderers its culling mask leaves out, emits an item per non-null material and sorts the
 * items. The passes hold raw pointers to cameras, renderers, meshes and materials, so they must be
 * used while those objects still live.
 */
#include "engine/platform/DrawList.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace eng {

Viewport CameraViewport(const Camera& c, int viewW, int viewH) {
    // NaN and infinity become 0, because std::clamp would let NaN through and lround has no
    // defined result for it.
    auto clamp01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
    const float x0 = clamp01(c.rectX), y0 = clamp01(c.rectY);
    const float x1 = clamp01(c.rectX + c.rectW), y1 = clamp01(c.rectY + c.rectH);
    Viewport v;
    v.x = int(std::lround(x0 * float(viewW)));
    v.y = int(std::lround(y0 * float(viewH)));
    // Edges are rounded first and subtracted after, so cameras sharing an edge leave no gap or
    // overlap: in a view 101 wide, two halves cover 0..51 and 51..101, with widths 51 and 50.
    v.w = std::max(0, int(std::lround(x1 * float(viewW))) - v.x);
    v.h = std::max(0, int(std::lround(y1 * float(viewH))) - v.y);
    return v;
}

namespace {
bool Drawable(const Renderer* r) {
    return r->visible && r->isActiveAndEnabled() && !r->sceneObject().destroyPending;
}
} // namespace

std::vector<CameraPass> CollectPasses(const Scene& scene, int viewW, int viewH) {
    std::vector<const Camera*> cameras;
    for (const Camera* c : scene.FindComponents<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    std::vector<const Renderer*> renderers;
    for (const Renderer* r : scene.FindComponents<Renderer>())
        if (Drawable(r)) renderers.push_back(r);

    std::vector<CameraPass> passes;
    passes.reserve(cameras.size());
    for (const Camera* cam : cameras) {
        CameraPass pass;
        pass.camera = cam;
        pass.viewport = CameraViewport(*cam, viewW, viewH);
        if (pass.viewport.w <= 0 || pass.viewport.h <= 0) continue;
        pass.view = cam->viewMatrix();
        pass.projection = cam->projectionMatrix();
        pass.position = cam->transform().position();
        for (const Renderer* r : renderers) {
            const int layer = r->sceneObject().layer;
            // The range test comes before the shift, which is undefined for a negative or too
            // large layer.
            if (layer < 0 || layer > 31 || !(cam->cullingMask & (1u << layer))) continue;
            const Mesh* mesh = r->meshToDraw();
            const glm::mat4 model = r->transform().localToWorld();
            glm::vec3 centre{0.f};
            if (mesh) centre = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
            // One depth serves all materials of a renderer, so those in the same queue tie and the
            // stable sort keeps them in material order.
            const float depth = (pass.view * model * glm::vec4(centre, 1.f)).z;
            const int subMeshes = mesh ? mesh->subMeshCount() : 1;
            for (size_t i = 0; i < r->materials.size(); ++i) {
                const Material* m = r->materials[i].get();
                if (!m) continue;
                DrawItem item;
                item.renderer = r;
                item.mesh = mesh;
                item.material = m;
                // With 2 submeshes, materials 0, 1 and 2 draw submeshes 0, 1 and 1; without a mesh
                // the index is 0.
                item.subMesh = std::min(int(i), subMeshes - 1);
                item.queue = m->renderQueue;
                item.depth = depth;
                item.model = model;
                pass.items.push_back(item);
            }
        }
        std::stable_sort(pass.items.begin(), pass.items.end(),
                         [](const DrawItem& a, const DrawItem& b) {
                             if (a.queue != b.queue) return a.queue < b.queue;
                             // The queues are equal by now, so testing that of a is enough.
                             if (a.queue >= kTransparentQueue) return a.depth > b.depth;
                             return a.depth < b.depth;
                         });
        passes.push_back(std::move(pass));
    }
    return passes;
}

} // namespace eng
