// TriangleBvh: a bounding-volume hierarchy over a mesh's triangles, in the mesh's own
// space, for ray casts. Built with a binned surface-area heuristic (up to 4 triangles a
// leaf). A mesh whose vertices moved but whose triangles are the same is refitted: the
// tree keeps its shape and only its bounds are recomputed, bottom-up, which gives the
// same ray hits as a fresh build at a fraction of the cost. Triangles with an index
// outside the vertex array are left out.
#pragma once
#include "engine/gfx/Mesh.h"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

enum class FaceCulling {
    Back, // only faces whose front (clockwise side) looks at the ray origin
    None  // both sides
};

// Moller-Trumbore. `dir` need not be unit length: t is in units of dir. On a hit inside
// [0, tMax] sets t and the barycentric (u, v) of b and c. `e1` = b - a, `e2` = c - a.
inline bool IntersectTriangle(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 e1,
                              glm::vec3 e2, float tMax, FaceCulling cull, float& t, float& u,
                              float& v) {
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p); // = -dot(dir, cross(e1, e2)): > 0 on the front side
    if (cull == FaceCulling::Back ? !(det > 0.f) : !(std::fabs(det) > 0.f)) return false;
    const float inv = 1.f / det;
    const glm::vec3 s = origin - a;
    u = glm::dot(s, p) * inv;
    if (u < 0.f || u > 1.f) return false;
    const glm::vec3 q = glm::cross(s, e1);
    v = glm::dot(dir, q) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    t = glm::dot(e2, q) * inv;
    return t >= 0.f && t <= tMax;
}

struct TriangleHit {
    float t = 0, u = 0, v = 0; // distance (units of the ray direction) and barycentrics
    int triangle = -1;         // index t of triangles[3t..3t+2]
};

class TriangleBvh {
  public:
    TriangleBvh() = default;
    explicit TriangleBvh(const Mesh& mesh) { Build(mesh); }
    void Build(const Mesh& mesh);
    // Takes the mesh's new vertex positions into the tree without rebuilding it. Only
    // for the mesh the tree was built from (same triangle list, same vertex count):
    // false, the tree unchanged, for any other.
    bool Refit(const Mesh& mesh);

    // Nearest hit with t in [0, tMax]; false when none.
    bool Raycast(glm::vec3 origin, glm::vec3 dir, float tMax, FaceCulling cull,
                 TriangleHit& hit) const;

    int triangleCount() const { return int(tris_.size()); }
    int nodeCount() const { return int(nodes_.size()); }
    int depth() const { return depth_; }

  private:
    struct Node {
        glm::vec3 bmin;
        uint32_t leftOrFirst; // inner: index of the left child (right = left + 1); leaf: first
        glm::vec3 bmax;
        uint32_t count; // 0 for inner nodes
    };
    struct Tri {
        glm::vec3 a, e1, e2;
        int index;
    };
    std::vector<Node> nodes_;
    std::vector<Tri> tris_;
    std::vector<uint32_t> corners_;    // the vertex indices of tris_[i] at 3i..3i+2
    std::vector<uint32_t> sourceTris_; // the mesh's triangle list the tree was built from
    size_t sourceVertices_ = 0;
    int depth_ = 0;
};

} // namespace eng
