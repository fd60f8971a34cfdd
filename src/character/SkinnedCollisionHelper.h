// SkinnedCollisionHelper: keeps the face's collision surface (what painting rays hit and
// read texture coordinates from) in step with the posed face. A request (forceUpdate)
// is served once, in the late phase, by baking the skinned face into a mesh this
// component owns and handing it to the mesh collider on the same object. The baked mesh
// keeps the face's triangles, so the collider refits its tree instead of rebuilding it.
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Mesh.h"

#include <cstdint>
#include <memory>

class SkinnedCollisionHelper : public eng::Component {
  public:
    bool forceUpdate = true; // the first late phase builds the surface

    void LateUpdate() override;
    void TestBlendShapeBakeToCollider();
    const std::shared_ptr<eng::Mesh>& bakedMesh() const { return baked_; }
    uint64_t rebuildCount() const { return rebuilds_; }

  private:
    std::shared_ptr<eng::Mesh> baked_; // reused by every rebuild
    uint64_t rebuilds_ = 0;
};
