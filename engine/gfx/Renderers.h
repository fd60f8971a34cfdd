// Renderer components: what draws a mesh with materials. MeshRenderer draws a fixed
// mesh; SkinnedMeshRenderer draws a mesh posed by blend-shape weights (0-100 each) and
// can bake that pose into a plain mesh (for colliders and anchors).
//
// A pose is the base plus each weighted shape's position and normal deltas; moved
// normals are renormalised and their tangents turned with them (by the rotation that
// takes the base normal to the posed one), so a tangent keeps its angle to the surface
// and w its handedness. Only vertices a shape moves are visited.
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
    // The current pose written into `out` (same topology, no blend shapes); its version
    // moves past the one it had.
    void BakeMesh(Mesh& out) const;
    // The posed mesh, rebuilt only when a weight or the source changed (the renderer
    // uploads it when its version moves); the source itself while every weight is 0.
    const Mesh* meshToDraw() const override;
    std::unique_ptr<Component> Clone() const override;

  private:
    // A shape's non-zero entries, gathered once per source version.
    struct SparseShape {
        std::vector<uint32_t> index;
        std::vector<glm::vec3> dp, dn; // dn empty when the shape has no normal deltas
    };
    struct SparseShapes {
        std::weak_ptr<const Mesh> from; // weak: a new mesh at a freed one's address differs
        uint64_t version = 0;
        std::vector<SparseShape> shapes;
    };
    const std::vector<SparseShape>& Sparse() const;
    void Pose(Mesh& out, bool topologyCurrent) const;

    std::vector<float> weights_;
    mutable std::shared_ptr<const SparseShapes> sparse_; // shared by copies, never edited
    mutable std::vector<uint32_t> turned_;               // scratch: vertices whose normal moved
    mutable std::vector<uint8_t> turnedMark_;
    mutable std::shared_ptr<Mesh> posed_;
    mutable uint64_t posedVersion_ = 0, posedSource_ = 0;
    mutable std::weak_ptr<const Mesh> posedFrom_; // the source mesh posed_ was baked from
    uint64_t weightsVersion_ = 1;
};

} // namespace eng
