// Reads the generated glTF files for the tests: nodes by name and mesh data as plain
// arrays (positions, uv, colours, triangles, morph targets).
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace assettest {

std::string assetsDir(); // the build tree's assets folder

struct MeshData {
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec2> uv;
    std::vector<glm::u8vec4> col;
    std::vector<glm::vec4> tan;
    std::vector<uint32_t> tri;          // all primitives
    std::vector<std::string> materials; // per primitive
    std::vector<std::string> targetNames;
    std::vector<std::vector<glm::vec3>> targetPos;
    bool colourNormalizedBytes = false;
};

struct NodeData {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    glm::mat4 local{1.0f};
    int mesh = -1;
};

struct GlbFile {
    bool ok = false;
    std::string error;
    std::vector<NodeData> nodes;
    std::vector<MeshData> meshes;
    int find(const std::string& name) const;
    glm::mat4 world(int node) const;
    const MeshData* meshOf(const std::string& node) const;
};

const GlbFile& headFile();  // Models/Head.glb, loaded once
const GlbFile& toolsFile(); // Models/Tools.glb

} // namespace assettest
