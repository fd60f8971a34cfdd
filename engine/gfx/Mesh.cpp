#include "engine/gfx/Mesh.h"

#include <glm/geometric.hpp>

namespace eng {

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return int(i);
    return -1;
}

Mesh::SubMesh Mesh::subMesh(int i) const {
    if (subMeshes.empty()) return i == 0 ? SubMesh{0, uint32_t(triangles.size())} : SubMesh{};
    if (i < 0 || i >= int(subMeshes.size())) return {};
    return subMeshes[size_t(i)];
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.f));
    const size_t n = vertices.size();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue; // broken index: skip, never read past
        // The cross product's length is twice the area, so larger faces weigh more. With
        // clockwise front faces in a left-handed world it points out of the front side.
        const glm::vec3 fn = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += fn;
        normals[b] += fn;
        normals[c] += fn;
    }
    for (auto& nv : normals) {
        const float len = glm::length(nv);
        nv = len > 0.f ? nv / len : glm::vec3(0.f, 1.f, 0.f);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.f);
        return;
    }
    boundsMin = boundsMax = vertices[0];
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    return std::make_shared<Mesh>(*this);
}

} // namespace eng
