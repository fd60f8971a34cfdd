// Renderer components: what draws a mesh with materials. MeshRenderer draws a fixed
// mesh; SkinnedMeshRenderer draws a mesh posed by blend-shape weights (0-100 each) and
// can bake that pose into a plain mesh (for colliders).
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

#include <memory>
#include <vector>

namespace eng {

class Renderer : public Component {
  public:
    // Materials, one per submesh. Instances: changing one changes only this renderer.
    std::vector<std::shared_ptr<Material>> materials;
    bool visible = true; // the renderer's own switch, besides the object's active flag
    Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
    void SetMaterial(std::shared_ptr<Material> m);
    virtual const Mesh* meshToDraw() const = 0;
};

class MeshRenderer : public Renderer {
  public:
    std::shared_ptr<Mesh> mesh;
    const Mesh* meshToDraw() const override { return mesh.get(); }
    std::unique_ptr<Component> Clone() const override;
};

class SkinnedMeshRenderer : public Renderer {
  public:
    std::shared_ptr<Mesh> sharedMesh;

    float GetBlendShapeWeight(int index) const;   // 0 when unset or out of range
    void SetBlendShapeWeight(int index, float w); // 0 = none, 100 = full; out of range: ignored
    int blendShapeCount() const;
    // The current pose (base + weighted deltas) written into `out` (same topology).
    void BakeMesh(Mesh& out) const;
    const Mesh* meshToDraw() const override; // the posed mesh, rebuilt when weights change
    std::unique_ptr<Component> Clone() const override;

  private:
    std::vector<float> weights_;
    mutable std::shared_ptr<Mesh> posed_;
    mutable uint64_t posedVersion_ = 0, posedSource_ = 0;
    mutable const Mesh* posedFrom_ = nullptr; // the source mesh posed_ was baked from
    uint64_t weightsVersion_ = 1;
};

} // namespace eng
