// ScenePass: the cameras of DrawList.h, each cleared as it asks and its items drawn in
// order. A material's program and tag state are worked out once per frame, not per item.
// Items whose model matrix mirrors (negative determinant) are drawn with counter-clockwise
// fronts, so culling keeps their outside.
#pragma once
#include "engine/gfx/Material.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/gl/Programs.h"
#include "engine/platform/gl/Resources.h"

#include <unordered_map>
#include <vector>

namespace eng::gl {

class ScenePass {
  public:
    ScenePass(Programs& programs, Resources& resources)
        : programs_(programs), resources_(resources) {}

    // Into the bound framebuffer; leaves scissor off and every write mask on.
    void Draw(const std::vector<CameraPass>& passes, const Lighting& lighting, RenderStats& stats);

  private:
    struct MaterialState {
        const Program* program = nullptr; // null: not registered, not drawn
        bool depthWrite = true, cull = true, depthTest = true;
    };
    Programs& programs_;
    Resources& resources_;
    std::unordered_map<const Material*, MaterialState> states_; // this frame's
    bool frontSwapped_ = false;                                 // glFrontFace is GL_CCW now

    const MaterialState& StateOf(const Material& m);
    void SetMaterial(const Program& p, const Material& m);
    void DrawItem(const CameraPass& pass, const eng::DrawItem& item, glm::vec3 lightWorld,
                  const Lighting& lighting, RenderStats& stats);
};

} // namespace eng::gl
