// glTF 2.0 binary writer for the scene graph of Mesh.h (tinygltf does the file format).
#include "Gltf.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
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

    int vec3s(const std::vector<vec3>& v) {
        vec3 lo(1e30f), hi(-1e30f);
        for (auto& p : v) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        int bv = view(v.data(), v.size() * sizeof(vec3), TINYGLTF_TARGET_ARRAY_BUFFER);
        return accessor(bv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, v.size(), false,
                        {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
    }

    // Unit vectors as normalised bytes or shorts, each element padded to 4-byte alignment
    // as vertex attributes must be. `comps` is 3 (normals) or 4 (tangents, w the handedness).
    int unitVectors(const std::vector<vec4>& v, int comps, bool shorts) {
        const size_t each = shorts ? 2 : 1;
        const size_t stride = (size_t(comps) * each + 3) / 4 * 4;
        std::vector<unsigned char> q(v.size() * stride, 0);
        for (size_t i = 0; i < v.size(); ++i)
            for (int c = 0; c < comps; ++c) {
                unsigned char* at = q.data() + i * stride + size_t(c) * each;
                if (shorts) {
                    const int16_t s = int16_t(Snorm(v[i][c], 32767));
                    std::memcpy(at, &s, 2);
                } else {
                    const int8_t b = int8_t(Snorm(v[i][c], 127));
                    std::memcpy(at, &b, 1);
                }
            }
        int bv = view(q.data(), q.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
        model.bufferViews[size_t(bv)].byteStride = stride;
        return accessor(bv, shorts ? TINYGLTF_COMPONENT_TYPE_SHORT : TINYGLTF_COMPONENT_TYPE_BYTE,
                        comps == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4, v.size(), true);
    }

    // Texture coordinates as normalised unsigned shorts (1/65535 steps, far below a texel)
    // when they all lie in [0, 1], else as floats.
    int texcoords(const std::vector<vec2>& uv) {
        bool unit = true;
        for (auto& t : uv)
            unit = unit && t.x >= 0.f && t.x <= 1.f && t.y >= 0.f && t.y <= 1.f;
        if (!unit) {
            int bv = view(uv.data(), uv.size() * sizeof(vec2), TINYGLTF_TARGET_ARRAY_BUFFER);
            return accessor(bv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, uv.size(),
                            false);
        }
        std::vector<uint16_t> q(uv.size() * 2);
        for (size_t i = 0; i < uv.size(); ++i) {
            q[i * 2] = uint16_t(std::lround(uv[i].x * 65535.0f));
            q[i * 2 + 1] = uint16_t(std::lround(uv[i].y * 65535.0f));
        }
        int bv = view(q.data(), q.size() * 2, TINYGLTF_TARGET_ARRAY_BUFFER);
        return accessor(bv, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC2, uv.size(),
                        true);
    }

    // A morph target attribute stored sparse: zeros everywhere except the listed vertices
    // (the shapes are local, so most of a dense array would be zeros). Deltas within
    // [-1, 1] are stored as normalised integers of `bits` (16 or 8), others as floats.
    int sparseVec3s(const std::vector<vec3>& v, const std::vector<uint32_t>& idx, int idxView,
                    int idxType, int bits, bool withBounds) {
        float reach = 0.0f;
        for (uint32_t i : idx)
            reach = std::max({reach, std::abs(v[i].x), std::abs(v[i].y), std::abs(v[i].z)});
        const int scale = bits == 8 ? 127 : 32767;
        const bool quantize = reach <= 1.0f;
        std::vector<unsigned char> vals;
        vec3 lo(0.0f), hi(0.0f); // the unlisted vertices are zeros
        auto put = [&](const void* p, size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            vals.insert(vals.end(), b, b + n);
        };
        for (uint32_t i : idx) {
            vec3 d = v[i];
            if (quantize) {
                for (int c = 0; c < 3; ++c) {
                    const int q = Snorm(d[c], scale);
                    d[c] = float(q); // min and max of integer accessors are the stored values
                    if (bits == 8) {
                        const int8_t b = int8_t(q);
                        put(&b, 1);
                    } else {
                        const int16_t s = int16_t(q);
                        put(&s, 2);
                    }
                }
            } else {
                put(&d, sizeof d);
            }
            lo = glm::min(lo, d);
            hi = glm::max(hi, d);
        }
        std::vector<double> mn, mx;
        if (withBounds) {
            mn = {lo.x, lo.y, lo.z};
            mx = {hi.x, hi.y, hi.z};
        }
        const int type = !quantize   ? TINYGLTF_COMPONENT_TYPE_FLOAT
                         : bits == 8 ? TINYGLTF_COMPONENT_TYPE_BYTE
                                     : TINYGLTF_COMPONENT_TYPE_SHORT;
        int a = accessor(-1, type, TINYGLTF_TYPE_VEC3, v.size(), quantize, mn, mx);
        auto& sp = model.accessors[size_t(a)].sparse;
        sp.isSparse = true;
        sp.count = int(idx.size());
        sp.indices.bufferView = idxView;
        sp.indices.byteOffset = 0;
        sp.indices.componentType = idxType;
        sp.values.bufferView = view(vals.data(), vals.size(), 0);
        sp.values.byteOffset = 0;
        return a;
    }

    // A value in [-1, 1] as a normalised signed integer of `scale` steps (rounded, as the
    // glTF rules dequantize it: c / scale).
    static int Snorm(float v, int scale) {
        return int(std::lround(std::clamp(v, -1.0f, 1.0f) * float(scale)));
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
        attr["POSITION"] = w.vec3s(FlipZ(m.pos));
        // A mesh with tangents places things along its frames (the piercing anchors): its
        // normals and tangents keep 16 bits; for shading alone 8 bits are plenty.
        const bool frames = !m.tan.empty();
        {
            std::vector<vec4> n(m.nrm.size());
            for (size_t i = 0; i < n.size(); ++i)
                n[i] = vec4(FlipZ(m.nrm[i]), 0.0f);
            attr["NORMAL"] = w.unitVectors(n, 3, frames);
        }
        {
            std::vector<vec2> uv(m.uv.size());
            for (size_t i = 0; i < uv.size(); ++i)
                uv[i] = {m.uv[i].x, 1.f - m.uv[i].y};
            attr["TEXCOORD_0"] = w.texcoords(uv);
        }
        // White is what a mesh without colours reads as: only other colours are stored.
        if (std::any_of(m.col.begin(), m.col.end(), [](u8vec4 c) { return c != u8vec4(255); })) {
            int bv = w.view(m.col.data(), m.col.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
            attr["COLOR_0"] = w.accessor(bv, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                         TINYGLTF_TYPE_VEC4, m.col.size(), true);
        }
        if (!m.tan.empty()) {
            // The mirror flips the bitangent and the v flip flips it back: w stays.
            std::vector<vec4> tan(m.tan.size());
            for (size_t i = 0; i < tan.size(); ++i)
                tan[i] = {m.tan[i].x, m.tan[i].y, -m.tan[i].z, m.tan[i].w};
            attr["TANGENT"] = w.unitVectors(tan, 4, true);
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
                ta["POSITION"] = w.sparseVec3s(FlipZ(t.dpos), moved, idxView, idxType, 16, true);
                ta["NORMAL"] = w.sparseVec3s(FlipZ(t.dnrm), moved, idxView, idxType, 8, false);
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
    // Normals, tangents, texture coordinates and morph deltas are stored as integers.
    w.model.extensionsUsed = {"KHR_mesh_quantization"};
    w.model.extensionsRequired = {"KHR_mesh_quantization"};

    tinygltf::TinyGLTF io;
    if (!io.WriteGltfSceneToFile(&w.model, path, false, true, false, true)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace gen
