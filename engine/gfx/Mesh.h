// Mesh: triangle geometry in an object's local space, with per-vertex attributes and
// blend shapes. CPU arrays are the truth; version() tells the renderer and colliders
// when to rebuild. Triangle indices are in threes; front faces are clockwise as seen
// by the viewer (left-handed world: x right, y up, z away from the viewer).
#pragma once
#include "engine/gfx/Color.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaPositions; // one per vertex (or empty)
    std::vector<glm::vec3> deltaNormals;   // one per vertex (or empty)
};

class Mesh {
  public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;
    std::vector<glm::vec2> uv;
    std::vector<Color32> colors32; // 8-bit vertex colours; may be empty
    std::vector<uint32_t> triangles;
    std::vector<BlendShape> blendShapes; // index = blend-shape index; one frame each
    // Submeshes: ranges of `triangles` (index offset, index count), one material each.
    struct SubMesh {
        uint32_t first = 0, count = 0;
    };
    std::vector<SubMesh> subMeshes; // empty: one submesh over all triangles

    int vertexCount() const { return int(vertices.size()); }
    int blendShapeCount() const { return int(blendShapes.size()); }
    int GetBlendShapeIndex(const std::string& shapeName) const; // -1 when absent
    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh subMesh(int i) const;

    void RecalculateNormals();
    void RecalculateBounds();
    glm::vec3 boundsMin{0}, boundsMax{0};

    void MarkChanged() { ++version_; } // call after editing the arrays
    uint64_t version() const { return version_; }
    std::shared_ptr<Mesh> Clone() const;

  private:
    uint64_t version_ = 1;
};

} // namespace eng
