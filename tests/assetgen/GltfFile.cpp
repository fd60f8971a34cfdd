/*
 * Loads binary glTF files through tinygltf and turns them into flat arrays in the game's space for
 * the tests. Nodes are converted first, then meshes; most vertex data passes through one float
 * reader that undoes quantization and sparse storage, while triangle indices and byte colours are
 * copied as integers. A missing attribute or a wrong element type throws, and the wrapper around
 * the loader turns that into a result with ok false and a message. The two public accessors each
 * load their file once and share it read-only.
 */
#include "GltfFile.h"

#include "content/ContentNames.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace assettest {
namespace {

// One component as a number; normalised integers dequantized as glTF defines it.
float component(const unsigned char* p, int type, bool normalized) {
    // The argument's value is ignored and only its type counts. Copying with memcpy avoids a
    // misaligned read, as p is just a position in a byte buffer.
    auto load = [p](auto v) {
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const float v = load(int8_t());
        // The signed range has one extra negative value: -128 / 127 is about -1.008, so the clamp
        // makes both -128 and -127 read as -1.
        return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
        const float v = load(uint8_t());
        return normalized ? v / 255.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        const float v = load(int16_t());
        return normalized ? std::max(v / 32767.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        const float v = load(uint16_t());
        return normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return float(load(uint32_t()));
    default:
        return load(float());
    }
}

// Keeps indices as integers, because a float can't hold every whole number above 2^24. Types other
// than byte and short are read as four bytes.
uint32_t readIndex(const unsigned char* p, int type) {
    if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return *p;
    if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Dense data (zeros without a buffer view), then the sparse entries over it, as floats.
std::vector<float> readFloats(const tinygltf::Model& m, int accessor, int& comps) {
    const auto& a = m.accessors[accessor];
    comps = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    const size_t cs = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType)));
    const size_t n = size_t(comps);
    // The zeros matter for a sparse accessor without a buffer view: elements that no sparse entry
    // names stay at zero.
    std::vector<float> out(a.count * n, 0.0f);
    auto element = [&](const unsigned char* p, size_t i) {
        for (size_t c = 0; c < n; ++c)
            out[i * n + c] = component(p + c * cs, a.componentType, a.normalized);
    };
    if (a.bufferView >= 0) {
        const auto& v = m.bufferViews[a.bufferView];
        const auto& b = m.buffers[v.buffer];
        // ByteStride gives the packed element size when the view sets no stride, so packed and
        // interleaved data share this loop.
        size_t stride = a.ByteStride(v);
        for (size_t i = 0; i < a.count; ++i)
            element(b.data.data() + v.byteOffset + a.byteOffset + i * stride, i);
    }
    if (a.sparse.isSparse) {
        const auto& iv = m.bufferViews[a.sparse.indices.bufferView];
        const auto& vv = m.bufferViews[a.sparse.values.bufferView];
        const unsigned char* ip =
            m.buffers[iv.buffer].data.data() + iv.byteOffset + a.sparse.indices.byteOffset;
        const unsigned char* vp =
            m.buffers[vv.buffer].data.data() + vv.byteOffset + a.sparse.values.byteOffset;
        const size_t isz =
            size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.sparse.indices.componentType)));
        // Must run after the dense copy, since it overwrites single elements. Indices and values
        // are tightly packed: with three float components, entry 2 has its value at byte 2 * 3 * 4
        // = 24. An index past the end is skipped.
        for (int k = 0; k < a.sparse.count; ++k) {
            uint32_t i = readIndex(ip + size_t(k) * isz, a.sparse.indices.componentType);
            if (i < a.count) element(vp + size_t(k) * n * cs, i);
        }
    }
    return out;
}

// An accessor of N-component vectors (or scalars, N = 1) in whatever form it is stored.
template <typename T, int N> std::vector<T> read(const tinygltf::Model& m, int accessor) {
    int comps = 0;
    const std::vector<float> f = readFloats(m, accessor, comps);
    // Without this check the flat array would be cut in the wrong places: three 4-component
    // vectors are 12 floats, which would pass as four 3-component ones.
    if (comps != N)
        throw std::runtime_error("accessor " + std::to_string(accessor) +
                                 " has the wrong element type");
    std::vector<T> out(f.size() / size_t(N));
    for (size_t i = 0; i < out.size(); ++i) {
        if constexpr (N == 1)
            out[i] = T(f[i]);
        else
            for (int c = 0; c < N; ++c)
                out[i][c] = f[i * N + size_t(c)];
    }
    return out;
}

// Colours as stored bytes (the generator writes normalised bytes).
std::vector<glm::u8vec4> readBytes4(const tinygltf::Model& m, int accessor) {
    // Needs a buffer view holding four unsigned bytes per element; load checks the component type
    // and the vector shape before it calls this.
    const auto& a = m.accessors[accessor];
    const auto& v = m.bufferViews[a.bufferView];
    const unsigned char* p = m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset;
    std::vector<glm::u8vec4> out(a.count);
    for (size_t i = 0; i < a.count; ++i)
        std::memcpy(&out[i], p + i * size_t(a.ByteStride(v)), 4);
    return out;
}

GlbFile load(const std::string& path) {
    GlbFile f;
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string warn;
    if (!loader.LoadBinaryFromFile(&model, &f.error, &warn, path)) return f;
    // Nodes keep their file order, so the indices in children stay valid for f.nodes.
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const auto& n = model.nodes[i];
        NodeData d;
        d.name = n.name;
        d.children = n.children;
        d.mesh = n.mesh;
        glm::vec3 t(0), s(1);
        glm::quat r(1, 0, 0, 0);
        // Files are standard glTF; the tests look at them in the game's space, as the
        // engine's loader gives them: z negated, v flipped, triangles reversed.
        if (n.translation.size() == 3)
            t = glm::vec3(n.translation[0], n.translation[1], -n.translation[2]);
        if (n.scale.size() == 3) s = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
        // glTF stores x, y, z, w while this constructor takes w first. Mirroring z reverses turns
        // about x and y but not about z, so a quarter turn about y, (0, 0.707, 0, 0.707), becomes
        // w 0.707, y -0.707.
        if (n.rotation.size() == 4)
            r = glm::quat(float(n.rotation[3]), -float(n.rotation[0]), -float(n.rotation[1]),
                          float(n.rotation[2]));
        d.local = glm::translate(glm::mat4(1), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1), s);
        f.nodes.push_back(d);
    }
    // Needs a second pass, because a child may stand later in the file than its parent. Roots keep
    // -1.
    for (size_t i = 0; i < f.nodes.size(); ++i)
        for (int c : f.nodes[i].children)
            f.nodes[c].parent = int(i);
    for (const auto& gm : model.meshes) {
        MeshData md;
        // Vertices and morph targets come from the first primitive only, while triangles come from
        // all of them, so the primitives have to share one set of vertices.
        const auto& p0 = gm.primitives.at(0);
        md.pos = read<glm::vec3, 3>(model, p0.attributes.at("POSITION"));
        md.nrm = read<glm::vec3, 3>(model, p0.attributes.at("NORMAL"));
        md.uv = read<glm::vec2, 2>(model, p0.attributes.at("TEXCOORD_0"));
        for (auto& v : md.pos)
            v.z = -v.z;
        for (auto& v : md.nrm)
            v.z = -v.z;
        for (auto& v : md.uv)
            v.y = 1.f - v.y;
        // No colours reads as white, as in the game.
        if (p0.attributes.count("COLOR_0")) {
            // Colours in another format leave col empty and the flag false, which the tests can
            // check.
            const auto& ca = model.accessors[p0.attributes.at("COLOR_0")];
            md.colourNormalizedBytes = ca.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                       ca.normalized && ca.type == TINYGLTF_TYPE_VEC4;
            if (md.colourNormalizedBytes) md.col = readBytes4(model, p0.attributes.at("COLOR_0"));
        } else {
            md.col.assign(md.pos.size(), glm::u8vec4(255));
        }
        if (p0.attributes.count("TANGENT"))
            md.tan = read<glm::vec4, 4>(model, p0.attributes.at("TANGENT"));
        for (auto& v : md.tan)
            v.z = -v.z;
        for (const auto& p : gm.primitives) {
            const auto& ia = model.accessors[p.indices];
            // Marks where this primitive's indices begin, so the swap below doesn't turn earlier
            // primitives back again.
            const size_t first = md.tri.size();
            if (ia.bufferView >= 0) {
                const auto& v = model.bufferViews[ia.bufferView];
                const unsigned char* b =
                    model.buffers[v.buffer].data.data() + v.byteOffset + ia.byteOffset;
                const size_t sz = size_t(ia.ByteStride(v));
                for (size_t k = 0; k < ia.count; ++k)
                    md.tri.push_back(readIndex(b + k * sz, ia.componentType));
            }
            // Negating z mirrors the mesh and would turn its faces inside out; (0, 1, 2) becomes
            // (0, 2, 1) to keep the outside facing out.
            for (size_t k = first; k + 2 < md.tri.size(); k += 3)
                std::swap(md.tri[k + 1], md.tri[k + 2]);
            // A primitive without a material adds an empty name, so positions in this list match
            // the primitives.
            md.materials.push_back(p.material >= 0 ? model.materials[p.material].name : "");
        }
        // Targets are offsets from the base positions, and their z is negated just like the
        // positions.
        for (const auto& t : p0.targets)
            md.targetPos.push_back(read<glm::vec3, 3>(model, t.at("POSITION")));
        for (auto& tp : md.targetPos)
            for (auto& v : tp)
                v.z = -v.z;
        // The names are optional, so targetNames can be empty while targetPos is not.
        if (gm.extras.Has("targetNames")) {
            const auto& names = gm.extras.Get("targetNames");
            for (size_t k = 0; k < names.ArrayLen(); ++k)
                md.targetNames.push_back(names.Get(int(k)).Get<std::string>());
        }
        f.meshes.push_back(std::move(md));
    }
    f.ok = true;
    return f;
}

// Drops anything half loaded: the returned file has no nodes, so find gives -1 and meshOf gives
// null.
GlbFile loadOrExplain(const std::string& path) {
    try {
        return load(path);
    } catch (const std::exception& e) {
        GlbFile f;
        f.error = e.what();
        return f;
    }
}

} // namespace

std::string assetsDir() {
    return std::string(GLAM_BINARY_DIR) + "/assets";
}

// With duplicate names the first node in file order wins.
int GlbFile::find(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return int(i);
    return -1;
}

// Climbs to the root, putting each parent's matrix on the left. A node of -1 gives the identity,
// so check the result of find first.
glm::mat4 GlbFile::world(int node) const {
    glm::mat4 m(1.0f);
    for (int n = node; n >= 0; n = nodes[n].parent)
        m = nodes[n].local * m;
    return m;
}

// Null when the node is missing or has no mesh. The pointer refers into this file's meshes and
// lives only as long as they do.
const MeshData* GlbFile::meshOf(const std::string& node) const {
    int n = find(node);
    return n >= 0 && nodes[n].mesh >= 0 ? &meshes[nodes[n].mesh] : nullptr;
}

// Loaded on the first call. A failed load is kept too and not tried again, so callers check ok.
const GlbFile& headFile() {
    static const GlbFile f = loadOrExplain(assetsDir() + "/" + std::string(content::kHeadFile));
    return f;
}

const GlbFile& toolsFile() {
    static const GlbFile f = loadOrExplain(assetsDir() + "/" + std::string(content::kToolsFile));
    return f;
}

} // namespace assettest
