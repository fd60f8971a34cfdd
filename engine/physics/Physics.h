// Physics: ray casts against colliders. MeshCollider keeps a BVH over its mesh's
// triangles, brought up to date at the first cast after the mesh or its version changed
// (refitted when only vertex positions moved, else rebuilt); BoxCollider is an oriented
// box. Both live in their object's world pose. Layer masks select colliders by their
// object's layer (bit n = layer n).
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace eng {

class Collider;

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    glm::vec2 textureCoord{0}; // interpolated uv of the hit triangle (mesh colliders)
    int triangleIndex = -1;    // hit triangle t: vertices triangles[3t..3t+2]
    Collider* collider = nullptr;
};

class Collider : public Component {
  public:
    bool enabledForRays = true;
    // Ray in world space; distance limit in world units.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // The box the collider occupies in its object's local space; false when empty.
    virtual bool LocalBounds(glm::vec3& lo, glm::vec3& hi) const = 0;
};

class MeshCollider : public Collider {
  public:
    // Rays hit only the front (clockwise) side of triangles unless this is set, so a ray
    // through an opening of a closed surface never hits its inside.
    bool hitBackFaces = false;
    // The mesh rays are cast against (the game reads its colours and triangles). Shared,
    // not copied: edit it in place and call MarkChanged, or set another mesh.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool LocalBounds(glm::vec3& lo, glm::vec3& hi) const override;
    std::unique_ptr<Component> Clone() const override;
    // How often the tree was built from scratch and refitted (for tests and benches).
    uint64_t treeBuilds() const { return bvhBuilds_; }
    uint64_t treeRefits() const { return bvhRefits_; }

  private:
    struct Bvh;
    std::shared_ptr<Mesh> mesh_;
    mutable std::shared_ptr<Bvh> bvh_;
    mutable uint64_t bvhVersion_ = 0;
    mutable const Mesh* bvhMesh_ = nullptr;
    mutable uint64_t bvhBuilds_ = 0, bvhRefits_ = 0;
};

class BoxCollider : public Collider {
  public:
    glm::vec3 center{0};
    glm::vec3 size{1};
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool LocalBounds(glm::vec3& lo, glm::vec3& hi) const override;
    std::unique_ptr<Component> Clone() const override;
};

// Where a collider shows on the screen: the view-pixel rectangle round its projected
// bounds (origin bottom-left) and its projected centre. nullopt when it is empty or any
// corner is behind the camera.
struct ScreenBounds {
    glm::vec2 min{0}, max{0}, centre{0};
};
std::optional<ScreenBounds> ProjectedBounds(const Collider& collider, const Camera& camera);
// The camera a player sees obj through: the enabled camera drawn last (highest depth)
// whose culling mask has obj's layer; nullptr when none.
Camera* CameraSeeing(const SceneObject& obj);

namespace Physics {
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Nearest hit among active, enabled colliders of the current scene in the mask.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e9f,
             uint32_t layerMask = kAllLayers);
} // namespace Physics

} // namespace eng
