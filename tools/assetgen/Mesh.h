// assetgen meshes and scene graph: the in-memory form of what the glTF writer stores and
// the preview renderer draws. A mesh has one vertex set shared by its parts (one part per
// material) and by its morph targets, as glTF primitives sharing accessors.
#pragma once

#include "Core.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

namespace gen {

using u8vec4 = glm::u8vec4;

struct MorphTarget {
    std::string name;
    std::vector<vec3> dpos; // empty means "no change" (stored once, shared)
    std::vector<vec3> dnrm;
};

struct Mesh {
    std::string name;
    std::vector<vec3> pos, nrm;
    std::vector<vec2> uv;
    std::vector<u8vec4> col;
    std::vector<vec4> tan; // optional
    struct Part {
        std::string material;
        std::vector<uint32_t> idx;
    };
    std::vector<Part> parts;
    std::vector<MorphTarget> targets;
    bool smoothSeams = true; // vertices at one position share a normal

    uint32_t addVertex(vec3 p, vec3 n, vec2 t, u8vec4 c = u8vec4(255)) {
        pos.push_back(p);
        nrm.push_back(n);
        uv.push_back(t);
        col.push_back(c);
        return static_cast<uint32_t>(pos.size() - 1);
    }
    Part& part(const std::string& material);
    size_t triangleCount() const;
};

struct Material {
    std::string name;
    vec4 baseColor{1.0f};
    float metallic = 0.0f;
    float roughness = 0.8f;
    bool doubleSided = false;
    bool blend = false; // alpha-textured (lashes)
};

struct Node {
    std::string name;
    vec3 t{0.0f};
    glm::quat r{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 s{1.0f};
    int mesh = -1;
    std::vector<int> children;
};

struct SceneGraph {
    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<int> roots;

    int addNode(const std::string& name, int parent, vec3 t = vec3(0), vec3 s = vec3(1),
                glm::quat r = glm::quat(1, 0, 0, 0));
    int addMesh(Mesh m);
    void material(const Material& m); // adds once by name
    int find(const std::string& name) const;
    glm::mat4 world(int node) const;
    int parentOf(int node) const;
};

// Area-weighted smooth normals over all parts.
void computeNormals(Mesh& m);
// Normals of the mesh with vertex positions p (same topology).
std::vector<vec3> normalsFor(const Mesh& m, const std::vector<vec3>& p);
// Appends b to a (parts merged by material name).
void append(Mesh& a, const Mesh& b);
// A morph target from a displacement field evaluated at the neutral positions, with the
// normal deltas of the displaced mesh; tiny displacements are stored as "no change".
MorphTarget targetFromField(const Mesh& m, const std::string& name,
                            const std::function<vec3(vec3, size_t)>& field);

} // namespace gen
