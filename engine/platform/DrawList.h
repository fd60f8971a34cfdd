// DrawList: what one frame draws, worked out without any graphics API, so the GL and the
// null backends (and the tests) agree on it.
//
// Per frame:
//   1. cameras: enabled and active, in depth order (equal depths: scene order)
//   2. per camera: renderers that are active, enabled and visible, whose layer is in the
//      camera's culling mask; one item per (submesh, material) pair: material i draws
//      submesh i, materials beyond the submesh count draw the last submesh again
//   3. items sorted by material render queue; below 2500 front to back, from 2500 on
//      (transparent) back to front, both by depth along the camera's forward axis; ties
//      keep scene order (an interface laid out in one plane draws in hierarchy order)
#pragma once
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderers.h"

#include <glm/mat4x4.hpp>
#include <vector>

namespace eng {

constexpr int kTransparentQueue = 2500; // render queues from here on blend, back to front

struct Viewport {
    int x = 0, y = 0, w = 0, h = 0; // view pixels, origin bottom-left
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

struct DrawItem {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr; // may be null (a background quad needs none)
    const Material* material = nullptr;
    int subMesh = 0;
    int queue = 2000;
    float depth = 0; // view-space z of the mesh's bounds centre
    glm::mat4 model{1.f};
};

struct CameraPass {
    const Camera* camera = nullptr;
    Viewport viewport;
    glm::mat4 view{1.f}, projection{1.f};
    glm::vec3 position{0.f}; // world
    std::vector<DrawItem> items;
};

// The camera's rectangle in a view of viewW x viewH pixels, clamped to the view.
Viewport CameraViewport(const Camera& camera, int viewW, int viewH);

// Everything the scene draws this frame, in drawing order.
std::vector<CameraPass> CollectPasses(const Scene& scene, int viewW, int viewH);

} // namespace eng
