/*
 * Assembles meshes, places them in a node tree and derives their normals and morph targets. Nodes,
 * meshes and materials are kept in lists, and nodes and meshes are referred to by the index
 * returned when they were added. Tree links run from parent to child only, so world() climbs by
 * searching for each parent. Normals for both the neutral and the deformed shape come from
 * normalsFor(), which lets targetFromField() store plain differences.
 */
#include "Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

namespace gen {

// Finds the part by material name or adds an empty one, so triangles of one material gather in a
// single part.
Mesh::Part& Mesh::part(const std::string& material) {
    for (auto& p : parts)
        if (p.material == material) return p;
    parts.push_back({material, {}});
    return parts.back();
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& p : parts)
        n += p.idx.size() / 3;
    return n;
}

// A negative parent makes the node a root; otherwise the parent must already have been added, as
// its child list is extended here.
int SceneGraph::addNode(const std::string& name, int parent, vec3 t, vec3 s, glm::quat r) {
    Node n;
    n.name = name;
    n.t = t;
    n.s = s;
    n.r = r;
    nodes.push_back(n);
    int id = static_cast<int>(nodes.size() - 1);
    if (parent < 0)
        roots.push_back(id);
    else
        nodes[parent].children.push_back(id);
    return id;
}

int SceneGraph::addMesh(Mesh m) {
    meshes.push_back(std::move(m));
    return static_cast<int>(meshes.size() - 1);
}

// The first material of a name wins; a later one with the same name is dropped even if its values
// differ.
void SceneGraph::material(const Material& m) {
    for (auto& e : materials)
        if (e.name == m.name) return;
    materials.push_back(m);
}

int SceneGraph::find(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Searches every child list, and the -1 for a root is what ends the climb in world().
int SceneGraph::parentOf(int node) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int c : nodes[i].children)
            if (c == node) return static_cast<int>(i);
    return -1;
}

glm::mat4 SceneGraph::world(int node) const {
    glm::mat4 m(1.0f);
    for (int n = node; n >= 0; n = parentOf(n)) {
        const Node& nd = nodes[n];
        glm::mat4 l = glm::translate(glm::mat4(1.0f), nd.t) * glm::mat4_cast(nd.r) *
                      glm::scale(glm::mat4(1.0f), nd.s);
        // Multiplying on the left applies the outer transforms last. A child at x = 1 under a
        // parent at x = 10 with scale 2 ends up at 10 + 2 * 1 = 12.
        m = l * m;
    }
    return m;
}

// Uses the triangles of m with the positions in p, which must match m.pos in number and order.
std::vector<vec3> normalsFor(const Mesh& m, const std::vector<vec3>& p) {
    std::vector<vec3> n(p.size(), vec3(0));
    for (auto& part : m.parts)
        for (size_t i = 0; i + 2 < part.idx.size(); i += 3) {
            uint32_t a = part.idx[i], b = part.idx[i + 1], c = part.idx[i + 2];
            // Left unnormalised, the cross product grows with the triangle's area, so large faces
            // weigh more in the vertex normal.
            vec3 f = glm::cross(p[b] - p[a], p[c] - p[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    // Vertices split only for texture seams share one normal (grouped by neutral position).
    std::vector<uint32_t> order(m.smoothSeams ? m.pos.size() : 0);
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto less = [&](uint32_t a, uint32_t b) {
        const vec3 &pa = m.pos[a], &pb = m.pos[b];
        if (pa.x != pb.x) return pa.x < pb.x;
        if (pa.y != pb.y) return pa.y < pb.y;
        if (pa.z != pb.z) return pa.z < pb.z;
        // Breaking ties by index fixes the order in which equal positions are summed, so the
        // rounding is repeatable.
        return a < b;
    };
    std::sort(order.begin(), order.end(), less);
    for (size_t i = 0; i < order.size();) {
        size_t j = i + 1;
        while (j < order.size() && m.pos[order[j]] == m.pos[order[i]])
            ++j;
        if (j - i > 1) {
            vec3 sum(0);
            for (size_t k = i; k < j; ++k)
                sum += n[order[k]];
            for (size_t k = i; k < j; ++k)
                n[order[k]] = sum;
        }
        i = j;
    }
    for (auto& v : n) {
        float l = glm::length(v);
        // Vertices without usable area, such as unreferenced ones, get a forward normal instead of
        // a division by zero.
        v = l > 1e-12f ? v / l : vec3(0, 0, -1);
    }
    return n;
}

void computeNormals(Mesh& m) {
    m.nrm = normalsFor(m, m.pos);
}

void append(Mesh& a, const Mesh& b) {
    // Taken before the arrays grow, as it is the shift for b's indices: with 4 vertices in a,
    // index 2 of b becomes 6.
    uint32_t base = static_cast<uint32_t>(a.pos.size());
    a.pos.insert(a.pos.end(), b.pos.begin(), b.pos.end());
    a.nrm.insert(a.nrm.end(), b.nrm.begin(), b.nrm.end());
    a.uv.insert(a.uv.end(), b.uv.begin(), b.uv.end());
    a.col.insert(a.col.end(), b.col.begin(), b.col.end());
    // Tangents are optional, but once either mesh has them the array must cover every vertex, so
    // the side without them is filled with a default.
    if (!b.tan.empty() || !a.tan.empty()) {
        a.tan.resize(base, vec4(1, 0, 0, 1));
        if (b.tan.empty())
            a.tan.resize(a.pos.size(), vec4(1, 0, 0, 1));
        else
            a.tan.insert(a.tan.end(), b.tan.begin(), b.tan.end());
    }
    for (auto& p : b.parts) {
        auto& dst = a.part(p.material);
        for (uint32_t i : p.idx)
            dst.idx.push_back(i + base);
    }
}

// The mesh needs its normals filled in beforehand, because the stored normal changes are measured
// against m.nrm.
MorphTarget targetFromField(const Mesh& m, const std::string& name,
                            const std::function<vec3(vec3, size_t)>& field) {
    MorphTarget t;
    t.name = name;
    std::vector<vec3> d(m.pos.size());
    float maxLen = 0.0f;
    for (size_t i = 0; i < m.pos.size(); ++i) {
        d[i] = field(m.pos[i], i);
        maxLen = std::max(maxLen, glm::length(d[i]));
    }
    // A field that moves nothing noticeably yields a target with a name but empty arrays, which
    // still holds its place in a list.
    if (maxLen < 1e-5f) return t;
    std::vector<vec3> moved(m.pos.size());
    for (size_t i = 0; i < m.pos.size(); ++i)
        moved[i] = m.pos[i] + d[i];
    std::vector<vec3> n = normalsFor(m, moved);
    t.dnrm.resize(m.pos.size());
    // These are differences between unit normals, to be added to the neutral ones, and not
    // directions themselves.
    for (size_t i = 0; i < m.pos.size(); ++i)
        t.dnrm[i] = n[i] - m.nrm[i];
    t.dpos = std::move(d);
    return t;
}

} // namespace gen
