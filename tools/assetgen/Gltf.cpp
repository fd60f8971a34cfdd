// glTF 2.0 binary writer for the scene graph of Mesh.h (tinygltf does the file format).
#include "Gltf.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <cstdio>
#include <cstring>

namespace gen {
namespace {

// Morph deltas below this (cm, or normal change) are left out of the sparse targets.
constexpr float kSparseEpsilon = 1e-4f;

struct Writer {
    tinygltf::Model model;
    std::vector<unsigned char>& bin() { return model.buffers[0].data; }

    int view(const void* data, size_t bytes, int target) {
        auto& b = bin();
        while (b.size() % 4)
            b.push_back(0);
        size_t off = b.size();
        b.resize(off + bytes);
        std::memcpy(b.data() + off, data, bytes);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = off;
        v.byteLength = bytes;
        v.target = target;
        model.bufferViews.push_back(v);
        return static_cast<int>(model.bufferViews.size() - 1);
    }

    int accessor(int viewIndex, int componentType, int type, size_t count, bool normalized,
                 std::vector<double> mn = {}, std::vector<double> mx = {}) {
        tinygltf::Accessor a;
        a.bufferView = viewIndex;
        a.byteOffset = 0;
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        a.normalized = normalized;
        a.minValues = std::move(mn);
        a.maxValues = std::move(mx);
        model.accessors.push_back(a);
        return static_cast<int>(model.accessors.size() - 1);
    }

    int vec3s(const std::vector<vec3>& v, bool withBounds) {
        std::vector<double> mn, mx;
        if (withBounds) {
            vec3 lo(1e30f), hi(-1e30f);
            for (auto& p : v) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            mn = {lo.x, lo.y, lo.z};
            mx = {hi.x, hi.y, hi.z};
        }
        int bv = view(v.data(), v.size() * sizeof(vec3), TINYGLTF_TARGET_ARRAY_BUFFER);
        return accessor(bv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, v.size(), false, mn,
                        mx);
    }

    // A morph target attribute stored sparse: zeros everywhere except the listed vertices
    // (the shapes are local, so most of a dense array would be zeros).
    int sparseVec3s(const std::vector<vec3>& v, const std::vector<uint32_t>& idx, int idxView,
                    int idxType, bool withBounds) {
        std::vector<double> mn, mx;
        if (withBounds) {
            vec3 lo(0.0f), hi(0.0f); // the unlisted vertices are zeros
            for (uint32_t i : idx) {
                lo = glm::min(lo, v[i]);
                hi = glm::max(hi, v[i]);
            }
            mn = {lo.x, lo.y, lo.z};
            mx = {hi.x, hi.y, hi.z};
        }
        std::vector<vec3> vals(idx.size());
        for (size_t k = 0; k < idx.size(); ++k)
            vals[k] = v[idx[k]];
        int a = accessor(-1, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, v.size(), false, mn,
                         mx);
        auto& sp = model.accessors[size_t(a)].sparse;
        sp.isSparse = true;
        sp.count = int(idx.size());
        sp.indices.bufferView = idxView;
        sp.indices.byteOffset = 0;
        sp.indices.componentType = idxType;
        sp.values.bufferView = view(vals.data(), vals.size() * sizeof(vec3), 0);
        sp.values.byteOffset = 0;
        return a;
    }
};

// The generator models in the game's left-handed space (x right, y up, the face toward
// -z, texture rows from the bottom, clockwise fronts). glTF is right-handed with rows
// from the top and counter-clockwise fronts, so every file is written in glTF's own
// convention and reads right in any tool: z negated, v flipped, triangles reversed.
vec3 FlipZ(vec3 v) {
    return {v.x, v.y, -v.z};
}
std::vector<vec3> FlipZ(const std::vector<vec3>& in) {
    std::vector<vec3> out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = FlipZ(in[i]);
    return out;
}

} // namespace

bool writeGlb(const std::string& path, const SceneGraph& sg) {
    Writer w;
    w.model.asset.version = "2.0";
    w.model.asset.generator = "Glamface assetgen";
    w.model.buffers.resize(1);

    std::vector<std::string> matNames;
    for (auto& m : sg.materials) {
        tinygltf::Material mat;
        mat.name = m.name;
        mat.pbrMetallicRoughness.baseColorFactor = {m.baseColor.r, m.baseColor.g, m.baseColor.b,
                                                    m.baseColor.a};
        mat.pbrMetallicRoughness.metallicFactor = m.metallic;
        mat.pbrMetallicRoughness.roughnessFactor = m.roughness;
        mat.doubleSided = m.doubleSided;
        mat.alphaMode = m.blend ? "BLEND" : "OPAQUE";
        w.model.materials.push_back(mat);
        matNames.push_back(m.name);
    }
    auto materialIndex = [&](const std::string& n) {
        for (size_t i = 0; i < matNames.size(); ++i)
            if (matNames[i] == n) return static_cast<int>(i);
        std::fprintf(stderr, "assetgen: material %s is not declared\n", n.c_str());
        return -1;
    };

    for (auto& m : sg.meshes) {
        tinygltf::Mesh gm;
        gm.name = m.name;
        std::map<std::string, int> attr;
        attr["POSITION"] = w.vec3s(FlipZ(m.pos), true);
        attr["NORMAL"] = w.vec3s(FlipZ(m.nrm), false);
        {
            std::vector<vec2> uv(m.uv.size());
            for (size_t i = 0; i < uv.size(); ++i)
                uv[i] = {m.uv[i].x, 1.f - m.uv[i].y};
            int bv = w.view(uv.data(), uv.size() * sizeof(vec2), TINYGLTF_TARGET_ARRAY_BUFFER);
            attr["TEXCOORD_0"] =
                w.accessor(bv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, uv.size(), false);
        }
        {
            int bv = w.view(m.col.data(), m.col.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
            attr["COLOR_0"] = w.accessor(bv, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                         TINYGLTF_TYPE_VEC4, m.col.size(), true);
        }
        if (!m.tan.empty()) {
            // The mirror flips the bitangent and the v flip flips it back: w stays.
            std::vector<vec4> tan(m.tan.size());
            for (size_t i = 0; i < tan.size(); ++i)
                tan[i] = {m.tan[i].x, m.tan[i].y, -m.tan[i].z, m.tan[i].w};
            int bv = w.view(tan.data(), tan.size() * sizeof(vec4), TINYGLTF_TARGET_ARRAY_BUFFER);
            attr["TANGENT"] = w.accessor(bv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4,
                                         tan.size(), false);
        }
        // Morph targets, sparse: only the vertices a shape moves are stored. Every "no
        // change" target points at one shared accessor without data (all zeros).
        std::vector<std::map<std::string, int>> targets;
        int zeroAccessor = -1;
        tinygltf::Value::Array names;
        for (auto& t : m.targets) {
            std::map<std::string, int> ta;
            std::vector<uint32_t> moved;
            for (size_t i = 0; i < t.dpos.size(); ++i)
                if (glm::length(t.dpos[i]) > kSparseEpsilon ||
                    glm::length(t.dnrm[i]) > kSparseEpsilon)
                    moved.push_back(uint32_t(i));
            if (moved.empty()) {
                if (zeroAccessor < 0)
                    zeroAccessor = w.accessor(-1, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                              m.pos.size(), false, {0, 0, 0}, {0, 0, 0});
                ta["POSITION"] = zeroAccessor;
                ta["NORMAL"] = zeroAccessor;
            } else {
                int idxView, idxType;
                if (m.pos.size() < 65536) {
                    std::vector<uint16_t> i16(moved.begin(), moved.end());
                    idxView = w.view(i16.data(), i16.size() * 2, 0);
                    idxType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
                } else {
                    idxView = w.view(moved.data(), moved.size() * 4, 0);
                    idxType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
                }
                ta["POSITION"] = w.sparseVec3s(FlipZ(t.dpos), moved, idxView, idxType, true);
                ta["NORMAL"] = w.sparseVec3s(FlipZ(t.dnrm), moved, idxView, idxType, false);
            }
            targets.push_back(ta);
            names.push_back(tinygltf::Value(t.name));
        }
        for (auto& p : m.parts) {
            tinygltf::Primitive prim;
            prim.attributes = attr;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            prim.material = materialIndex(p.material);
            prim.targets = targets;
            std::vector<uint32_t> idx(p.idx.begin(), p.idx.end());
            for (size_t k = 0; k + 2 < idx.size(); k += 3)
                std::swap(idx[k + 1], idx[k + 2]);
            if (m.pos.size() < 65536) {
                std::vector<uint16_t> i16(idx.begin(), idx.end());
                int bv = w.view(i16.data(), i16.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
                prim.indices = w.accessor(bv, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                          TINYGLTF_TYPE_SCALAR, i16.size(), false);
            } else {
                int bv = w.view(idx.data(), idx.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
                prim.indices = w.accessor(bv, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                          TINYGLTF_TYPE_SCALAR, idx.size(), false);
            }
            gm.primitives.push_back(prim);
        }
        if (!m.targets.empty()) {
            gm.weights.assign(m.targets.size(), 0.0);
            tinygltf::Value::Object extras;
            extras["targetNames"] = tinygltf::Value(names);
            gm.extras = tinygltf::Value(extras);
        }
        w.model.meshes.push_back(gm);
    }

    for (auto& n : sg.nodes) {
        tinygltf::Node gn;
        gn.name = n.name;
        if (n.t != vec3(0)) gn.translation = {n.t.x, n.t.y, -n.t.z};
        if (n.r != glm::quat(1, 0, 0, 0)) gn.rotation = {-n.r.x, -n.r.y, n.r.z, n.r.w};
        if (n.s != vec3(1)) gn.scale = {n.s.x, n.s.y, n.s.z};
        gn.mesh = n.mesh;
        gn.children = n.children;
        w.model.nodes.push_back(gn);
    }
    tinygltf::Scene scene;
    scene.name = "Scene";
    scene.nodes = sg.roots;
    w.model.scenes.push_back(scene);
    w.model.defaultScene = 0;

    tinygltf::TinyGLTF io;
    if (!io.WriteGltfSceneToFile(&w.model, path, false, true, false, true)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace gen
