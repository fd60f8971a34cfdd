/*
 * Turns two points into a four-corner band and makes a dash picture that can tile along it.
 * SetPosition only stores a point; meshToDraw compares points, width and pose with those of the
 * last build and, on a difference, computes the corners again, choosing the sideways direction in
 * world space and storing the result in local space.
 */
#include "engine/gfx/LineRenderer.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace eng {

void LineRenderer::SetPosition(int index, glm::vec3 p) {
    if (index == 0 || index == 1) points_[size_t(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return points_[size_t(std::clamp(index, 0, 1))];
}

const Mesh* LineRenderer::meshToDraw() const {
    const glm::mat4 pose = transform().localToWorld();
    if (band_ && builtPoints_ == points_ && builtWidth_ == width && builtPose_ == pose)
        return band_.get();
    if (!band_) {
        band_ = std::make_shared<Mesh>();
        band_->name = "Line";
        band_->triangles = {0, 1, 2, 2, 1, 3};
        band_->uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    }
    builtPoints_ = points_;
    builtWidth_ = width;
    builtPose_ = pose;

    // Everything in the object's local space, where the mesh lives.
    const glm::mat4 toLocal = glm::inverse(pose);
    glm::vec3 a = points_[0], b = points_[1];
    if (useWorldSpace) {
        a = glm::vec3(toLocal * glm::vec4(a, 1.f));
        b = glm::vec3(toLocal * glm::vec4(b, 1.f));
    }
    // Half the width across the line and the forward axis, measured in world units.
    const glm::vec3 forward = glm::normalize(glm::vec3(pose[2]));
    glm::vec3 worldA = useWorldSpace ? points_[0] : glm::vec3(pose * glm::vec4(a, 1.f));
    glm::vec3 worldB = useWorldSpace ? points_[1] : glm::vec3(pose * glm::vec4(b, 1.f));
    glm::vec3 side = glm::cross(worldB - worldA, forward);
    // The cross product vanishes when the points coincide or the line runs along forward;
    // normalising it would give NaN, so the object's up axis supplies a side instead.
    if (glm::length(side) < 1e-12f) side = glm::cross(glm::vec3(pose[1]), forward);
    if (glm::length(side) < 1e-12f) side = {1, 0, 0};
    // From (0,0,0) to (2,0,0), forward (0,0,1) and width 0.1, the cross product (0,-2,0) becomes
    // (0,-0.05,0).
    side = glm::normalize(side) * (width * 0.5f);
    // The inverse cancels the object's scale: at uniform scale 2, 0.05 is stored as 0.025.
    const glm::vec3 localSide = glm::mat3(toLocal) * side;

    Mesh& m = *band_;
    // Which face is the front depends on the line's direction: draw with the Cull tag Off.
    m.vertices = {a - localSide, a + localSide, b - localSide, b + localSide};
    const glm::vec3 n = glm::normalize(glm::mat3(toLocal) * -forward);
    m.normals.assign(4, n);
    m.RecalculateBounds();
    m.MarkChanged();
    return band_.get();
}

// The band is not copied, so the new renderer builds its own when first drawn.
std::unique_ptr<Component> LineRenderer::Clone() const {
    auto c = std::make_unique<LineRenderer>();
    for (const auto& m : materials) // instances, as every renderer's copy has
        c->materials.push_back(m ? m->Clone() : nullptr);
    c->visible = visible;
    c->useWorldSpace = useWorldSpace;
    c->width = width;
    c->points_ = points_;
    return c;
}

// With on 3 and off 2, texels 0 to 2 are opaque and 3 to 4 clear.
std::shared_ptr<Texture> MakeDashTexture(int on, int off, int height) {
    on = std::max(on, 1);
    off = std::max(off, 0);
    height = std::max(height, 1);
    auto t = std::make_shared<Texture>(on + off, height);
    t->name = "Dash";
    t->wrap = WrapMode::Repeat;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < on + off; ++x)
            t->SetPixel32(x, y, x < on ? Color32{255, 255, 255, 255} : Color32{255, 255, 255, 0});
    t->Apply();
    return t;
}

} // namespace eng
