// LineRenderer: a straight band between two points, drawn through the ordinary mesh path
// (its band is a four-vertex mesh rebuilt when the points, the width or the object's
// pose change). The band lies across the object's forward axis (its local +z), so an
// object turned towards the camera shows the band's full width. uv.x runs 0..1 from
// point 0 to point 1 and uv.y across, so a material's texture scale x repeats a
// repeating texture (WrapMode::Repeat) along the line and its offset scrolls it.
#pragma once
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Texture.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

class LineRenderer : public Renderer {
  public:
    bool useWorldSpace = true; // the points are world positions (else the object's local)
    float width = 0.1f;        // across the band, world units

    void SetPosition(int index, glm::vec3 p); // index 0 or 1; others ignored
    glm::vec3 GetPosition(int index) const;   // index clamped to 0..1

    const Mesh* meshToDraw() const override;
    std::unique_ptr<Component> Clone() const override;

  private:
    std::array<glm::vec3, 2> points_{glm::vec3(0.f), glm::vec3(0.f)};
    mutable std::shared_ptr<Mesh> band_;
    mutable std::array<glm::vec3, 2> builtPoints_{};
    mutable float builtWidth_ = -1.f;
    mutable glm::mat4 builtPose_{0.f};
};

// A repeating dash: `on` opaque white texels then `off` clear ones along x, `height` rows.
std::shared_ptr<Texture> MakeDashTexture(int on, int off, int height = 2);

} // namespace eng
