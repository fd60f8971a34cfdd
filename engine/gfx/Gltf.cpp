/*
 * Reads glTF files, text or binary, into engine meshes, materials and scene objects. Parse bounds
 * and loads the file; Builder::Prepare then walks the node tree and builds each mesh it uses
 * through BuildMesh, ReadVec and ReadAccessor, which throw BadData on the first fault. Only a
 * model that passed all of this reaches Builder::Create, so a broken file leaves nothing half-made
 * in the scene. One Budget, sized from the loaded buffers, is drawn down across all meshes of a
 * model. Positions, directions and node poses are mirrored in z on the way in, and the triangle
 * winding follows.
 */
#define TINYGLTF_IMPLEMENTATION
#include "engine/gfx/TinyGltf.h"

#include "engine/gfx/Gltf.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace eng {

namespace {
namespace tg = tinygltf;
namespace fs = std::filesystem;

// Broken data: thrown while reading, caught at the top and logged with the file name.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Our head model is about 8 MB; a file (with its buffer files) beyond this is not ours.
constexpr uintmax_t kMaxModelBytes = uintmax_t(64) << 20;
// tinygltf turns nested JSON into values recursively: deep nesting would exhaust the stack.
constexpr int kMaxJsonDepth = 64;
// Reading may allocate at most this many times the bytes the buffers hold (the head, with
// its integer data, keeps about 5), so a count in the document that no data backs is
// refused before allocating.
constexpr size_t kExpansion = 16;
// A fixed allowance on top of the multiple, so that a very small model is not refused for its
// bookkeeping.
constexpr size_t kExpansionSlack = size_t(1) << 20;
// Every float the game takes from a model (positions, normals, coordinates, colours, morph
// deltas and weights, node transforms, material factors) must be finite and at most this
// far from zero: our models are a third of a metre across with coordinates in [0, 1], and
// the collider, the skinning and the stroke's texel arithmetic stay exact well past it.
constexpr double kMaxModelValue = 1e5;
// The one extension a file may require: integer vertex data, read through ReadComponent.
constexpr std::string_view kQuantization = "KHR_mesh_quantization";

// What is left of the allocation the model's bytes allow, charged before each allocation.
struct Budget {
    size_t left = 0;
    // A lasting allocation.
    void Take(size_t count, size_t each, const std::string& what) {
        // Check has to come first: once it passes, count * each is at most left, so neither the
        // product nor the subtraction can wrap.
        Check(count, each, what);
        left -= count * each;
    }
    // A scratch allocation, freed before the next one: it must fit in what is left.
    void Check(size_t count, size_t each, const std::string& what) const {
        // Dividing avoids the overflow that count * each could have with a count taken from the
        // file. With 100 bytes left and 12-byte elements the quotient is 8, so 8 elements pass and
        // 9 are refused.
        if (each != 0 && count > left / each)
            throw BadData(what + ": " + std::to_string(count) +
                          " elements, more than the file's data can hold");
    }
};

Budget BudgetFor(const tg::Model& m) {
    size_t stored = 0;
    for (const auto& b : m.buffers)
        stored += b.data.size(); // at most kMaxModelBytes in all, see BuffersFit
    // Buffers of 3 MiB give 3 * 16 + 1 = 49 MiB. The buffers must still be loaded when this runs,
    // since their sizes are the whole basis of the budget.
    return Budget{stored * kExpansion + kExpansionSlack};
}

// Bytes per component, or 0 for a type this reader does not know. ReadAccessor turns that 0 into
// an error before using it as a divisor or a stride.
size_t ComponentSize(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

template <class T> T Load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v); // buffers need not be aligned
    return v;
}

// One component as a number; integer types scaled to [0, 1] / [-1, 1] when normalised.
double ReadComponent(const unsigned char* p, int type, bool normalized) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const double v = Load<int8_t>(p);
        // Signed bytes reach -128, and -128 / 127 is about -1.008; the lower clamp makes both -128
        // and -127 read as -1. The 16-bit case below does the same for -32768.
        return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
        const double v = Load<uint8_t>(p);
        return normalized ? v / 255.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        const double v = Load<int16_t>(p);
        return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        const double v = Load<uint16_t>(p);
        return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_INT:
        return Load<int32_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return Load<uint32_t>(p);
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return Load<float>(p);
    default:
        return 0;
    }
}

// `count` elements of `elemSize` bytes, `stride` apart, inside buffer view `view`.
const unsigned char* ViewBytes(const tg::Model& m, int view, size_t offset, size_t count,
                               size_t elemSize, size_t stride, const std::string& what) {
    // Indices and sizes come straight from the file, so each link is checked before it is
    // followed: view index, buffer index, view inside buffer, then elements inside view.
    if (view < 0 || size_t(view) >= m.bufferViews.size())
        throw BadData(what + " names a missing buffer view");
    const tg::BufferView& bv = m.bufferViews[size_t(view)];
    if (bv.buffer < 0 || size_t(bv.buffer) >= m.buffers.size())
        throw BadData(what + " names a missing buffer");
    const auto& data = m.buffers[size_t(bv.buffer)].data;
    // Written as a subtraction after the first comparison, because byteOffset + byteLength could
    // wrap around and look small.
    if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset)
        throw BadData(what + ": buffer view outside its buffer");
    // The last element needs only its own bytes, not a full stride. Three 12-byte elements 16
    // apart fit in 44 bytes: (44 - 0 - 12) / 16 is 2, which equals count - 1. With 43 bytes the
    // quotient is 1 and the data is refused. The stride must not be 0 here; callers pass the
    // element size or a larger stride.
    if (count > 0 && (offset > bv.byteLength || bv.byteLength - offset < elemSize ||
                      count - 1 > (bv.byteLength - offset - elemSize) / stride))
        throw BadData(what + ": data outside its buffer view");
    return data.data() + bv.byteOffset + offset;
}

// True when data at `offset` into view `view` (a missing view is left to ViewBytes) starts
// at a multiple of `align` both within the view and within its buffer.
bool Aligned(const tg::Model& m, int view, size_t offset, size_t align) {
    if (view < 0 || size_t(view) >= m.bufferViews.size()) return true;
    return offset % align == 0 && (m.bufferViews[size_t(view)].byteOffset + offset) % align == 0;
}

// An accessor's contents, flattened: component c of element i is v[i * comps + c]. Doubles hold
// every 8, 16 and 32-bit integer exactly, so indices survive the trip through this type.
struct Values {
    std::vector<double> v; // count * comps
    size_t count = 0;
    int comps = 0;
};

// Reads an accessor, dense and sparse parts, as numbers. Every part is checked against
// its buffer view and the budget before the values are allocated. Integer data must sit at
// multiples of its component size; vertex attributes (`attribute`) start every element on
// a 4-byte boundary, so a vector of bytes or shorts is padded through the view's stride.
Values ReadAccessor(const tg::Model& m, int index, bool normalize, bool attribute,
                    const std::string& what, const Budget& budget) {
    if (index < 0 || size_t(index) >= m.accessors.size())
        throw BadData(what + " names a missing accessor");
    const tg::Accessor& a = m.accessors[size_t(index)];
    Values out;
    out.comps = tg::GetNumComponentsInType(uint32_t(a.type));
    // A size of 0 marks an unknown component type and must be refused here, because cs is used
    // further down as a divisor and as the step between components.
    const size_t cs = ComponentSize(a.componentType);
    if (out.comps <= 0 || cs == 0) throw BadData(what + ": unknown accessor type");
    out.count = a.count;
    if (out.count > (size_t(1) << 28)) throw BadData(what + ": implausible element count");
    // The caller can force scaling of integer data even when the accessor does not ask for it, as
    // BuildMesh does for vertex colours.
    const bool norm = normalize || a.normalized;
    const size_t elem = cs * size_t(out.comps);

    const unsigned char* p = nullptr;
    // Elements are tightly packed unless the view gives a stride of its own; a stride of 0 in the
    // view means that none was given.
    size_t stride = elem;
    if (a.bufferView >= 0) {
        if (size_t(a.bufferView) >= m.bufferViews.size())
            throw BadData(what + " names a missing buffer view");
        if (m.bufferViews[size_t(a.bufferView)].byteStride != 0)
            stride = m.bufferViews[size_t(a.bufferView)].byteStride;
        if (stride < elem) throw BadData(what + ": byte stride below the element size");
        const size_t align = attribute ? 4 : cs;
        // Both the offset within the view and the one within the buffer are tested. A view
        // starting at byte 2 with an accessor offset of 4 passes the first test for 4-byte
        // alignment, but starts at 6 and fails the second.
        const size_t start = m.bufferViews[size_t(a.bufferView)].byteOffset + a.byteOffset;
        if (a.byteOffset % align || start % align || stride % align)
            throw BadData(what + ": data not aligned to " + std::to_string(align) + " bytes");
        p = ViewBytes(m, a.bufferView, a.byteOffset, out.count, elem, stride, what);
    }
    const unsigned char* ip = nullptr;
    const unsigned char* vp = nullptr;
    size_t n = 0, ics = 0;
    if (a.sparse.isSparse) {
        // A negative count becomes 0, so the conversion to size_t cannot turn it into a huge
        // number.
        n = size_t(std::max(0, a.sparse.count));
        if (n > out.count) throw BadData(what + ": more sparse entries than elements");
        ics = ComponentSize(a.sparse.indices.componentType);
        const int it = a.sparse.indices.componentType;
        if (it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            throw BadData(what + ": bad sparse index type");
        // The index type has to be known good by now: ics is the divisor in this test, and an
        // unknown type would make it 0.
        if (!Aligned(m, a.sparse.indices.bufferView, size_t(a.sparse.indices.byteOffset), ics) ||
            !Aligned(m, a.sparse.values.bufferView, size_t(a.sparse.values.byteOffset), cs))
            throw BadData(what + ": sparse data not aligned to its component size");
        ip = ViewBytes(m, a.sparse.indices.bufferView, size_t(a.sparse.indices.byteOffset), n, ics,
                       ics, what);
        vp = ViewBytes(m, a.sparse.values.bufferView, size_t(a.sparse.values.byteOffset), n, elem,
                       elem, what);
    }

    budget.Check(out.count * size_t(out.comps), sizeof(double), what);
    // Starting from zeros gives an accessor without a buffer view its defined content. The dense
    // values are written over them, and the sparse entries come last because they replace dense
    // ones.
    out.v.assign(out.count * size_t(out.comps), 0.0);
    if (p)
        for (size_t i = 0; i < out.count; ++i)
            for (int c = 0; c < out.comps; ++c)
                out.v[i * size_t(out.comps) + size_t(c)] =
                    ReadComponent(p + i * stride + size_t(c) * cs, a.componentType, norm);
    for (size_t k = 0; k < n; ++k) {
        // Every 32-bit index is exact as a double, so the range test loses nothing. It must
        // precede the writes below, which use the index unchecked.
        const double idx = ReadComponent(ip + k * ics, a.sparse.indices.componentType, false);
        if (idx < 0 || idx >= double(out.count))
            throw BadData(what + ": sparse index out of range");
        for (int c = 0; c < out.comps; ++c)
            out.v[size_t(idx) * size_t(out.comps) + size_t(c)] =
                ReadComponent(vp + k * elem + size_t(c) * cs, a.componentType, norm);
    }
    return out;
}

// Refuses a value that is not finite or lies beyond kMaxModelValue.
void CheckValue(double x, const std::string& what) {
    // The range test further down would let NaN through, since every comparison with NaN is false.
    if (std::isnan(x)) throw BadData(what + ": a value is NaN");
    if (!std::isfinite(x)) throw BadData(what + ": a value is infinite");
    if (std::fabs(x) > kMaxModelValue) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", x);
        throw BadData(what + ": value " + text + " is beyond ±" +
                      std::to_string(int(kMaxModelValue)));
    }
}

void CheckValues(const std::vector<double>& v, const std::string& what) {
    for (double x : v)
        CheckValue(x, what);
}

// A vertex attribute of `wantMin` to `wantMax` components, `count` elements (-1: any).
Values ReadVec(const tg::Model& m, int index, int wantMin, int wantMax, size_t count,
               bool normalize, const std::string& what, const Budget& budget) {
    // Passing true for `attribute` asks for the 4-byte alignment of vertex data; indices go
    // through ReadAccessor directly and need only that of their component size.
    Values v = ReadAccessor(m, index, normalize, true, what, budget);
    CheckValues(v.v, what + " (accessor " + std::to_string(index) + ")");
    if (v.comps < wantMin || v.comps > wantMax) throw BadData(what + ": wrong element type");
    // Every attribute of a vertex set must match the length of POSITION, because BuildMesh reads
    // them all with the same element count. POSITION itself is read with -1, as it defines that
    // count.
    if (count != size_t(-1) && v.count != count)
        throw BadData(what + ": " + std::to_string(v.count) + " elements for " +
                      std::to_string(count) + " vertices");
    return v;
}

// glTF's right-handed space into ours: mirror z.
glm::vec3 FlipZ(const double* p) {
    return {float(p[0]), float(p[1]), float(-p[2])};
}

// Turns a glTF material into an engine one. An index that is negative or out of range gives a
// plain material named "Default" instead of an error, so a primitive without a material still
// draws with something. Textures are not read.
std::shared_ptr<Material> MakeMaterial(const tg::Model& m, int index) {
    auto mat = std::make_shared<Material>("Standard");
    if (index < 0 || size_t(index) >= m.materials.size()) {
        mat->name = "Default";
        return mat;
    }
    const tg::Material& g = m.materials[size_t(index)];
    mat->name = g.name;
    const auto& f = g.pbrMetallicRoughness.baseColorFactor;
    const std::string what = "material " + std::to_string(index);
    CheckValues(f, what + " baseColorFactor");
    // The cutoff is checked for every material, though only the MASK mode below uses it.
    CheckValue(g.alphaCutoff, what + " alphaCutoff");
    if (f.size() == 4)
        mat->SetColor("_Color", Color{float(f[0]), float(f[1]), float(f[2]), float(f[3])});
    if (g.doubleSided) mat->SetOverrideTag("Cull", "Off");
    // Any other mode, OPAQUE included, leaves the queue and the render type as the constructor set
    // them.
    if (g.alphaMode == "BLEND") {
        mat->renderQueue = 3000;
        mat->SetOverrideTag("RenderType", "Transparent");
    } else if (g.alphaMode == "MASK") {
        mat->renderQueue = 2450;
        mat->SetFloat("_Cutoff", float(g.alphaCutoff));
    }
    return mat;
}

// What BuildMesh hands back. A primitive that is skipped adds neither a submesh nor a material,
// which keeps the two lists in step.
struct BuiltMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials; // one per submesh
    std::vector<float> weights;                       // 0-100, one per blend shape
};

// Pads `v` to `base` elements and makes room for `count` more, charged to the budget first.
template <class T>
void Grow(std::vector<T>& v, size_t base, size_t count, T fill, Budget& budget,
          const std::string& what) {
    // Padding keeps element i of every attribute on vertex i when earlier primitives lacked that
    // attribute. If 100 vertices exist, v holds 40 elements and 20 are coming, 60 + 20 = 80
    // elements are charged, v is padded to 100 and room is made for 120. The caller then appends
    // exactly `count` elements.
    budget.Take(base - std::min(base, v.size()) + count, sizeof(T), what);
    if (v.size() < base) v.resize(base, fill);
    v.reserve(base + count);
}

// Merges a glTF mesh's triangle primitives into one engine mesh with a submesh for each. Every new
// vertex set is appended after the earlier ones, its attributes are padded to match, and the
// indices are shifted by where the set begins. Throws BadData on the first fault, and whatever was
// built so far is dropped with the local result.
BuiltMesh BuildMesh(const tg::Model& m, int meshIndex, Budget& budget) {
    if (meshIndex < 0 || size_t(meshIndex) >= m.meshes.size())
        throw BadData("a node names missing mesh " + std::to_string(meshIndex));
    const tg::Mesh& gm = m.meshes[size_t(meshIndex)];
    const std::string label = "mesh '" + Escaped(gm.name) + "'";
    BuiltMesh out;
    out.mesh = std::make_shared<Mesh>();
    Mesh& mesh = *out.mesh;
    mesh.name = gm.name;
    // The value -1 means that no triangle primitive has been seen yet. The first one fixes the
    // number of morph targets for the mesh, since blend shapes belong to the whole mesh and not to
    // a submesh.
    size_t shapeCount = size_t(-1);
    bool anyNormals = false;
    // Primitives naming the same accessors share one vertex set (one submesh each).
    std::map<std::vector<int>, std::pair<uint32_t, uint32_t>> sets;

    // Accessor index of a named attribute, or -1 when the primitive does not have it.
    auto attr = [](const std::map<std::string, int>& a, const char* name) {
        auto it = a.find(name);
        return it == a.end() ? -1 : it->second;
    };

    for (size_t pi = 0; pi < gm.primitives.size(); ++pi) {
        const tg::Primitive& p = gm.primitives[pi];
        const std::string what = label + " primitive " + std::to_string(pi);
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
            Log::Warning("glTF " + what + " is not a triangle list; skipped");
            continue;
        }
        if (shapeCount == size_t(-1)) {
            shapeCount = p.targets.size();
            // Charged before the resize below, so that a long list of empty targets cannot
            // allocate without limit.
            budget.Take(shapeCount, sizeof(BlendShape), what + " morph targets");
        } else if (p.targets.size() != shapeCount)
            throw BadData(what + " has a different number of morph targets");
        if (mesh.blendShapes.size() < shapeCount) mesh.blendShapes.resize(shapeCount);

        const int pos = attr(p.attributes, "POSITION");
        if (pos < 0) throw BadData(what + " has no POSITION");
        // Slots 0 to 4 are position, normal, tangent, texture coordinates and colour. Morph target
        // s follows at 5 + 2 * s (position) and 6 + 2 * s (normal), so target 1 uses slots 7 and
        // 8. The reads below rely on this order, and an absent attribute is -1.
        std::vector<int> key{pos, attr(p.attributes, "NORMAL"), attr(p.attributes, "TANGENT"),
                             attr(p.attributes, "TEXCOORD_0"), attr(p.attributes, "COLOR_0")};
        for (const auto& t : p.targets) {
            key.push_back(attr(t, "POSITION"));
            key.push_back(attr(t, "NORMAL"));
        }
        // A match must cover every slot. Primitives that share POSITION but differ in NORMAL get
        // separate vertex sets, because a vertex can hold only one normal.
        auto found = sets.find(key);
        uint32_t base, count;
        if (found != sets.end()) {
            std::tie(base, count) = found->second;
        } else {
            // The set's first vertex in the merged mesh. It must be taken before any vertices are
            // appended; both the padding and the index shift depend on it.
            base = uint32_t(mesh.vertices.size());
            const Values P = ReadVec(m, pos, 3, 3, size_t(-1), false, what + " POSITION", budget);
            count = uint32_t(P.count);
            // Keeps base + index within 32 bits for every triangle corner added later.
            if (size_t(base) + count > (size_t(1) << 31))
                throw BadData(what + ": too many vertices");
            Grow(mesh.vertices, base, count, glm::vec3(0), budget, what);
            for (size_t i = 0; i < P.count; ++i)
                mesh.vertices.push_back(FlipZ(&P.v[i * 3]));
            // An attribute missing here is not padded yet. A later set that has it, or the pass
            // after the loop, fills the gap; if no set has it, the array stays empty.
            if (key[1] >= 0) {
                const Values N = ReadVec(m, key[1], 3, 3, count, false, what + " NORMAL", budget);
                Grow(mesh.normals, base, count, glm::vec3(0, 1, 0), budget, what);
                for (size_t i = 0; i < count; ++i)
                    mesh.normals.push_back(FlipZ(&N.v[i * 3]));
                anyNormals = true;
            }
            if (key[2] >= 0) {
                // Mirroring z flips the bitangent; flipping v flips it back, so w stays.
                const Values T = ReadVec(m, key[2], 4, 4, count, false, what + " TANGENT", budget);
                Grow(mesh.tangents, base, count, glm::vec4(1, 0, 0, 1), budget, what);
                for (size_t i = 0; i < count; ++i) {
                    const double* t = &T.v[i * 4];
                    mesh.tangents.push_back({float(t[0]), float(t[1]), float(-t[2]), float(t[3])});
                }
            }
            if (key[3] >= 0) {
                const Values U =
                    ReadVec(m, key[3], 2, 2, count, false, what + " TEXCOORD_0", budget);
                Grow(mesh.uv, base, count, glm::vec2(0), budget, what);
                for (size_t i = 0; i < count; ++i)
                    mesh.uv.push_back({float(U.v[i * 2]), float(1.0 - U.v[i * 2 + 1])});
            }
            if (key[4] >= 0) {
                // Colours are read with scaling forced on, so a stored byte of 128 becomes 128 /
                // 255 and FloatToByte rounds it back to 128. Three-component colours get full
                // alpha.
                const Values C = ReadVec(m, key[4], 3, 4, count, true, what + " COLOR_0", budget);
                Grow(mesh.colors32, base, count, Color32{255, 255, 255, 255}, budget, what);
                for (size_t i = 0; i < count; ++i) {
                    const double* c = &C.v[i * size_t(C.comps)];
                    mesh.colors32.push_back(
                        {FloatToByte(float(c[0])), FloatToByte(float(c[1])),
                         FloatToByte(float(c[2])),
                         C.comps == 4 ? FloatToByte(float(c[3])) : uint8_t(255)});
                }
            }
            for (size_t s = 0; s < p.targets.size(); ++s) {
                BlendShape& bs = mesh.blendShapes[s];
                const std::string tw = what + " morph target " + std::to_string(s);
                // A target may carry positions, normals, both or neither. A target without an
                // entry moves nothing in this set, and its padding, if any is needed, is zero
                // deltas.
                if (int a = key[5 + 2 * s]; a >= 0) {
                    const Values D = ReadVec(m, a, 3, 3, count, false, tw + " POSITION", budget);
                    Grow(bs.deltaPositions, base, count, glm::vec3(0), budget, what);
                    for (size_t i = 0; i < count; ++i)
                        bs.deltaPositions.push_back(FlipZ(&D.v[i * 3]));
                }
                if (int a = key[6 + 2 * s]; a >= 0) {
                    const Values D = ReadVec(m, a, 3, 3, count, false, tw + " NORMAL", budget);
                    Grow(bs.deltaNormals, base, count, glm::vec3(0), budget, what);
                    for (size_t i = 0; i < count; ++i)
                        bs.deltaNormals.push_back(FlipZ(&D.v[i * 3]));
                }
            }
            // Recorded only after every attribute has been read, so later primitives can reuse the
            // range without reading or charging anything again.
            sets[key] = {base, count};
        }

        // Where this submesh's corners will begin; the length is worked out from it once they have
        // been appended.
        const uint32_t first = uint32_t(mesh.triangles.size());
        std::vector<uint32_t> idx;
        if (p.indices >= 0) {
            const Values I = ReadAccessor(m, p.indices, false, false, what + " indices", budget);
            if (I.comps != 1) throw BadData(what + " indices: wrong element type");
            // The loop that appends triangles reads corners t, t + 1 and t + 2 without checking,
            // so a stray one or two indices would take it past the end.
            if (I.count % 3) throw BadData(what + ": index count is not a multiple of 3");
            // Each index is charged twice: once for idx and once for the copy in mesh.triangles.
            // Six indices cost 48 bytes.
            budget.Take(I.count, 2 * sizeof(uint32_t), what + " indices");
            idx.reserve(I.count);
            for (double d : I.v) {
                // Compared with this set's own vertex count, not with the mesh total, so a
                // primitive cannot reach vertices of another one. With base 100 and count 20,
                // index 19 becomes 119 and index 20 is refused.
                if (d < 0 || d >= double(count)) throw BadData(what + ": index out of range");
                idx.push_back(base + uint32_t(d));
            }
        } else {
            if (count % 3) throw BadData(what + ": vertex count is not a multiple of 3");
            budget.Take(count, 2 * sizeof(uint32_t), what + " triangles");
            // Without indices, each run of three consecutive vertices forms a triangle.
            for (uint32_t i = 0; i < count; ++i)
                idx.push_back(base + i);
        }
        // The mirror keeps what the viewer sees (x and y stay), so a counter-clockwise
        // front stays counter-clockwise on screen: swap two corners to make it clockwise.
        for (size_t t = 0; t < idx.size(); t += 3)
            mesh.triangles.insert(mesh.triangles.end(), {idx[t], idx[t + 2], idx[t + 1]});
        mesh.subMeshes.push_back({first, uint32_t(mesh.triangles.size()) - first});
        out.materials.push_back(MakeMaterial(m, p.material));
    }

    // Sets added after an attribute's last use left its array short. Arrays in use are filled to
    // the full vertex count here; those that no primitive used stay empty.
    const size_t n = mesh.vertices.size();
    if (!mesh.normals.empty()) Grow(mesh.normals, n, 0, glm::vec3(0, 1, 0), budget, label);
    if (!mesh.tangents.empty()) Grow(mesh.tangents, n, 0, glm::vec4(1, 0, 0, 1), budget, label);
    if (!mesh.uv.empty()) Grow(mesh.uv, n, 0, glm::vec2(0), budget, label);
    if (!mesh.colors32.empty())
        Grow(mesh.colors32, n, 0, Color32{255, 255, 255, 255}, budget, label);
    // The names sit in the mesh's extras, where nothing guarantees their form. An entry that is
    // not a string is kept as an empty one so that later names stay on their own shapes, and an
    // empty or missing name becomes "morph" plus the shape's number.
    std::vector<std::string> names;
    if (gm.extras.IsObject() && gm.extras.Has("targetNames")) {
        const tg::Value& tn = gm.extras.Get("targetNames");
        if (tn.IsArray())
            for (size_t i = 0; i < tn.ArrayLen(); ++i)
                names.push_back(tn.Get(int(i)).IsString() ? tn.Get(int(i)).Get<std::string>() : "");
    }
    CheckValues(gm.weights, label + " weights");
    for (size_t s = 0; s < mesh.blendShapes.size(); ++s) {
        BlendShape& bs = mesh.blendShapes[s];
        bs.name = s < names.size() && !names[s].empty() ? names[s] : "morph" + std::to_string(s);
        if (!bs.deltaPositions.empty()) Grow(bs.deltaPositions, n, 0, glm::vec3(0), budget, label);
        if (!bs.deltaNormals.empty()) Grow(bs.deltaNormals, n, 0, glm::vec3(0), budget, label);
        // glTF weights run from 0 to 1 and the engine's from 0 to 100, so 0.25 becomes 25. Shapes
        // beyond the end of the list start at 0.
        out.weights.push_back(s < gm.weights.size() ? float(gm.weights[s] * 100.0) : 0.f);
    }
    // Computed normals replace the whole array, so this runs only when no primitive brought its
    // own. It needs the finished vertices and triangles, as the bounds need the vertices.
    if (!anyNormals) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return out;
}

// A node's local pose in our space.
void NodePose(const tg::Node& n, Transform& t) {
    // A full matrix wins over separate translation, rotation and scale, which are then not looked
    // at. glTF stores it column by column, so element c * 4 + r is row r of column c.
    if (n.matrix.size() == 16) {
        glm::mat4 g;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                g[c][r] = float(n.matrix[size_t(c * 4 + r)]);
        const glm::mat4 s = glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1));
        const glm::mat4 l = s * g * s; // same mirror as the vertices
        t.localPosition = glm::vec3(l[3]);
        // The length of each column is the scale along that axis. Lengths are never negative, so a
        // mirroring matrix would lose its reflection; the determinant reveals it, and the sign is
        // put on x. For diag(1, 1, -3) the scale becomes (-1, 1, 3) and the rotation diag(-1, 1,
        // -1), a half turn about y, whose product is the original matrix.
        glm::vec3 sc(glm::length(glm::vec3(l[0])), glm::length(glm::vec3(l[1])),
                     glm::length(glm::vec3(l[2])));
        if (glm::determinant(glm::mat3(l)) < 0) sc.x = -sc.x;
        // A column of length 0 is left as it is, since dividing it by its length would give NaN.
        // Dividing by the signed sc.x also flips the x column, which makes r a proper rotation.
        auto unit = [](glm::vec3 c, float len) { return len != 0.f ? c / len : c; };
        const glm::mat3 r{unit(glm::vec3(l[0]), sc.x), unit(glm::vec3(l[1]), sc.y),
                          unit(glm::vec3(l[2]), sc.z)};
        t.localRotation = glm::normalize(glm::quat_cast(r));
        t.localScale = sc;
        return;
    }
    // A property the node does not give leaves the transform's default in place.
    if (n.translation.size() == 3)
        t.localPosition = {float(n.translation[0]), float(n.translation[1]),
                           float(-n.translation[2])};
    // Mirroring z reverses turns about x and y and keeps turns about z, hence the two sign
    // changes. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
    if (n.rotation.size() == 4) // glTF (x, y, z, w); glm::quat takes (w, x, y, z)
        t.localRotation = glm::normalize(glm::quat(float(n.rotation[3]), float(-n.rotation[0]),
                                                   float(-n.rotation[1]), float(n.rotation[2])));
    // Scale factors have no direction along their axis, so the mirror leaves them alone.
    if (n.scale.size() == 3)
        t.localScale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
}

// The values NodePose and the blend weights take from a node.
void CheckPose(const tg::Node& n, const std::string& what) {
    // An absent property is an empty list and passes. Prepare calls this for each node it visits,
    // so NodePose can convert the values without testing them again.
    CheckValues(n.matrix, what + " matrix");
    CheckValues(n.translation, what + " translation");
    CheckValues(n.rotation, what + " rotation");
    CheckValues(n.scale, what + " scale");
    CheckValues(n.weights, what + " weights");
    // A rotation of no length has no direction: normalising it gives NaN.
    if (n.rotation.size() == 4 && n.rotation[0] == 0 && n.rotation[1] == 0 && n.rotation[2] == 0 &&
        n.rotation[3] == 0)
        throw BadData(what + " rotation: a quaternion of length 0");
}

// A model file or one of its buffer files: a regular file of at most `limit` bytes.
bool ReadBounded(const std::string& path, uintmax_t limit, std::vector<unsigned char>& out,
                 std::string& why) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        why = "cannot open it";
        return false;
    }
    // A directory or a device has no meaningful size to test against the limit, so it is refused
    // before the size is asked for.
    if (!fs::is_regular_file(st)) {
        why = "not a regular file";
        return false;
    }
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        why = "cannot read its size";
        return false;
    }
    // Tested before the resize below, so an oversized file costs no memory.
    if (size > limit) {
        why = std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
              " a model may take";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    out.resize(size_t(size));
    // The file may change between the size query and the read. A file that shrank fails the read,
    // and one that grew still has a byte to peek at; either way the content would not match the
    // size that was checked.
    if (!f || !f.read(reinterpret_cast<char*>(out.data()), std::streamsize(size)) ||
        f.peek() != std::ifstream::traits_type::eof()) {
        why = "cannot read it whole (it changed while being read?)";
        return false;
    }
    return true;
}

// Where a model's buffer files may come from, and how many bytes they may still take.
struct ModelFiles {
    fs::path folder;
    uintmax_t left = 0;
};

// Refuses buffer files outside the model's folder ("../" or absolute uris).
bool ReadInsideFolder(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                      void* user) {
    ModelFiles& files = *static_cast<ModelFiles*>(user);
    // Both paths are resolved, symbolic links included, before they are compared. A link inside
    // the folder that leads outside it is therefore refused like a plain "../" path.
    const fs::path base = fs::weakly_canonical(files.folder);
    const fs::path file = fs::weakly_canonical(fs::path(path));
    // For folder /m/head, the file /m/head/a.bin gives "a.bin" and /m/x.bin gives "../x.bin",
    // whose first part marks it as outside. An empty result means that no relative path exists,
    // which is also refused.
    auto rel = file.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") {
        if (err) *err += "refused to read '" + path + "' outside the model's folder\n";
        return false;
    }
    std::string why;
    if (!ReadBounded(path, files.left, *out, why)) {
        if (err) *err += "buffer file '" + path + "': " + why + "\n";
        return false;
    }
    // Cannot wrap below zero: ReadBounded has already refused anything larger than `left`.
    files.left -= out->size();
    return true;
}

// Reports success without decoding anything, so a model with embedded or linked images still
// loads. MakeMaterial reads no textures, so nothing misses the pixels.
bool IgnoreImage(tg::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                 int, void*) {
    return true;
}

// Judges by the first four bytes and not by the file extension. JsonText and Parse both use it, so
// the text that is checked is the text that gets loaded.
bool IsGlb(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
}

// The JSON text: the first chunk of a binary file (as far as the file goes), else it all.
std::string_view JsonText(const std::vector<unsigned char>& bytes) {
    const char* text = reinterpret_cast<const char*>(bytes.data());
    if (!IsGlb(bytes)) return {text, bytes.size()};
    // A 12-byte file header and an 8-byte chunk header come before the JSON. With fewer bytes
    // there is no text to check, and the empty view leaves the complaint to tinygltf.
    if (bytes.size() < 20) return {};
    // The chunk length is little-endian in the file; putting it together byte by byte gives the
    // same result on any machine. It is then cut to the bytes that exist, as the header may claim
    // more.
    const uint32_t length = uint32_t(bytes[12]) | uint32_t(bytes[13]) << 8 |
                            uint32_t(bytes[14]) << 16 | uint32_t(bytes[15]) << 24;
    return {text + 20, std::min(size_t(length), bytes.size() - 20)};
}

// True when arrays and objects nest deeper than `limit`; brackets inside strings do not count.
bool NestsDeeperThan(std::string_view json, int limit) {
    // Scans characters without building anything, so it uses no stack whatever the nesting. With
    // limit 2, the text {"a":[{ reaches depth 3 at its last bracket and returns true.
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : json) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and a double backslash does not escape the quote after it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// tinygltf copies the binary chunk once for every buffer that names no file, so the sizes
// the buffers declare are added up before it runs.
bool BuffersFit(std::string_view json, uintmax_t limit, std::string& why) {
    // Parsed with exceptions off: broken text gives a discarded value, which is passed on for
    // tinygltf to report.
    const nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return true; // tinygltf names the fault
    const auto buffers = doc.find("buffers");
    if (buffers == doc.end() || !buffers->is_array()) return true;
    // Summed as a double, so that huge declared lengths cannot wrap round to a small total. Ten
    // buffers of 10 MiB each that share one 10 MiB chunk add up to 100 MiB and are refused, though
    // the file itself is within the limit.
    double total = 0;
    for (const auto& b : *buffers) {
        if (!b.is_object()) continue;
        const auto length = b.find("byteLength");
        if (length != b.end() && length->is_number() && length->get<double>() > 0)
            total += length->get<double>();
    }
    if (total <= double(limit)) return true;
    // Capped at 1e18 first, because converting a double beyond the integer's range is undefined.
    why = "its buffers declare " + std::to_string(uintmax_t(std::min(total, 1e18))) +
          " bytes, more than the " + std::to_string(limit) + " a model may take";
    return false;
}

// Logs "<what> '<file>': <reason>" and hands the reason to the caller that asked for it.
void Refuse(const char* what, const std::string& path, const std::string& reason,
            std::string* why) {
    Log::Error(std::string(what) + " '" + Escaped(path) + "': " + reason);
    if (why) *why = reason;
}

// Loads a file into a tinygltf model, or logs the reason, stores it in `reason` if that is given,
// and returns false. The order matters: size first, then nesting depth, then declared buffer
// sizes, and only then tinygltf, which would recurse and allocate according to what the file says.
bool Parse(const std::string& path, tg::Model& model, std::string* reason) {
    const std::string file = Escaped(path);
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadBounded(path, kMaxModelBytes, bytes, why)) {
        Refuse("Cannot open glTF file", path, why, reason);
        return false;
    }
    // A view into `bytes`, which must stay alive and unchanged while it is used.
    const std::string_view json = JsonText(bytes);
    if (NestsDeeperThan(json, kMaxJsonDepth)) {
        Refuse("Broken glTF file", path,
               "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", reason);
        return false;
    }
    if (!BuffersFit(json, kMaxModelBytes, why)) {
        Refuse("Broken glTF file", path, why, reason);
        return false;
    }
    ModelFiles files;
    files.folder = fs::path(path).parent_path();
    // A bare file name has no parent path; "." makes the folder check compare against the current
    // directory.
    if (files.folder.empty()) files.folder = ".";
    files.left = kMaxModelBytes - bytes.size();
    tg::TinyGLTF loader;
    loader.SetImageLoader(IgnoreImage, nullptr);
    // Only the whole-file reader is replaced. tinygltf keeps a pointer to `files`, which therefore
    // has to outlive the load calls below.
    loader.SetFsCallbacks(
        {&tg::FileExists, &tg::ExpandFilePath, &ReadInsideFolder, &tg::WriteWholeFile, &files});
    std::string err, warn;
    bool ok;
    if (IsGlb(bytes))
        ok = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), unsigned(bytes.size()),
                                         files.folder.string());
    else
        ok = loader.LoadASCIIFromString(&model, &err, &warn,
                                        reinterpret_cast<const char*>(bytes.data()),
                                        unsigned(bytes.size()), files.folder.string());
    while (!err.empty() && err.back() == '\n')
        err.pop_back();
    while (!warn.empty() && warn.back() == '\n')
        warn.pop_back();
    if (!ok) {
        Refuse("Broken glTF file", path, err.empty() ? "unreadable" : Escaped(err), reason);
        return false;
    }
    // A warning does not stop the load; only errors and required extensions do.
    if (!warn.empty()) Log::Warning("glTF file '" + file + "': " + Escaped(warn));
    // Only extensions the file marks as required are refused. Ones that it merely uses are
    // optional by the format's rules, and the model loads without them.
    for (const std::string& e : model.extensionsRequired)
        if (e != kQuantization) {
            Refuse("glTF file", path,
                   "it needs extension '" + Escaped(e) + "', which this game does not read",
                   reason);
            return false;
        }
    return true;
}

// Works in two passes over the node tree: Prepare validates and builds, Create makes the scene
// objects. `meshes` is keyed by glTF mesh index, so nodes naming the same mesh share one
// BuiltMesh. `seen` needs one entry per node before Prepare is called.
struct Builder {
    const tg::Model& m;
    Budget budget;
    std::map<int, BuiltMesh> meshes;
    std::vector<bool> seen;

    // Checks the node tree and builds every mesh it uses, before anything enters the scene.
    void Prepare(int node, int depth) {
        if (node < 0 || size_t(node) >= m.nodes.size())
            throw BadData("missing node " + std::to_string(node));
        // glTF nodes form a tree, so a second visit means a shared child or a cycle. Marking the
        // node before visiting its children is what stops a cycle, and the depth limit bounds the
        // recursion on a long chain.
        if (seen[size_t(node)] || depth > 256)
            throw BadData("node " + std::to_string(node) + " appears twice in the tree");
        seen[size_t(node)] = true;
        const tg::Node& n = m.nodes[size_t(node)];
        CheckPose(n, "node " + std::to_string(node));
        // The lookup comes first so that a mesh used by several nodes is built, and charged to the
        // budget, only once.
        if (n.mesh >= 0 && !meshes.count(n.mesh))
            meshes.emplace(n.mesh, BuildMesh(m, n.mesh, budget));
        for (int c : n.children)
            Prepare(c, depth + 1);
    }

    // Makes the object for a node, then those of its children below it. Node indices are used
    // unchecked and the mesh lookup expects an entry, so Prepare must have succeeded on the same
    // tree beforehand.
    void Create(Scene& scene, int node, SceneObject* parent) {
        const tg::Node& n = m.nodes[size_t(node)];
        SceneObject* o =
            scene.CreateObject(n.name.empty() ? "Node" + std::to_string(node) : n.name, parent);
        NodePose(n, o->transform);
        if (n.mesh >= 0) {
            const BuiltMesh& b = meshes.at(n.mesh);
            Renderer* r;
            // Only SkinnedMeshRenderer is given blend shape weights here, so a mesh with morph
            // targets needs it even though no bones are involved. Other meshes get the plain
            // renderer.
            if (b.mesh->blendShapeCount() > 0) {
                auto* s = o->AddComponent<SkinnedMeshRenderer>();
                s->sharedMesh = b.mesh;
                for (int i = 0; i < b.mesh->blendShapeCount(); ++i) {
                    // The node's weights take precedence over the mesh's, shape by shape. If a
                    // node lists only 0.5 for a mesh with two shapes, shape 0 gets 50 and shape 1
                    // keeps the mesh's value, which is already in the 0 to 100 range.
                    const float w = size_t(i) < n.weights.size()
                                        ? float(n.weights[size_t(i)] * 100.0)
                                        : b.weights[size_t(i)];
                    s->SetBlendShapeWeight(i, w);
                }
                r = s;
            } else {
                auto* mr = o->AddComponent<MeshRenderer>();
                mr->mesh = b.mesh;
                r = mr;
            }
            // The mesh is shared between renderers, but each one gets its own copies of the
            // materials, so recolouring one object leaves the others as they are.
            for (const auto& mat : b.materials)
                r->materials.push_back(mat->Clone());
        }
        for (int c : n.children)
            Create(scene, c, o);
    }
};

// Takes the file's default scene, or the first one if the default is missing or out of range. A
// file without scenes yields every node that is nobody's child. The indices returned are not
// checked here; Prepare does that.
std::vector<int> SceneRoots(const tg::Model& m) {
    if (!m.scenes.empty()) {
        const int s =
            m.defaultScene >= 0 && size_t(m.defaultScene) < m.scenes.size() ? m.defaultScene : 0;
        return m.scenes[size_t(s)].nodes;
    }
    std::vector<bool> child(m.nodes.size(), false);
    for (const auto& n : m.nodes)
        for (int c : n.children)
            if (c >= 0 && size_t(c) < child.size()) child[size_t(c)] = true;
    std::vector<int> roots;
    for (size_t i = 0; i < m.nodes.size(); ++i)
        if (!child[i]) roots.push_back(int(i));
    return roots;
}
} // namespace

// A model that has been read and checked, ready to be placed in a scene any number of times. The
// nodes in `model` supply names, poses, weights and the hierarchy, `meshes` holds what they refer
// to, and `roots` lists where Create begins.
struct GltfModel {
    std::string stem;
    tg::Model model; // the node tree; the buffers are dropped once the meshes are built
    std::map<int, BuiltMesh> meshes;
    std::vector<int> roots;
};

// Reads and validates a whole model without touching any scene. Returns null on failure, with the
// reason logged and copied to `why` if that is given.
std::shared_ptr<const GltfModel> ReadGltfModel(const std::string& path, std::string* why) {
    auto g = std::make_shared<GltfModel>();
    if (!Parse(path, g->model, why)) return nullptr;
    // The builder refers to g->model and does not copy it. The budget must be worked out here,
    // while the buffers are still loaded.
    Builder b{g->model, BudgetFor(g->model), {}, std::vector<bool>(g->model.nodes.size(), false)};
    g->roots = SceneRoots(g->model);
    try {
        // All roots share one `seen` list, so a node reachable from two roots is refused as well.
        for (int r : g->roots)
            b.Prepare(r, 0);
    } catch (const BadData& e) {
        Refuse("Broken glTF file", path, e.what(), why);
        return nullptr;
    }
    g->meshes = std::move(b.meshes);
    // The meshes hold their own copies of everything the objects need.
    g->model.buffers = {};
    g->model.bufferViews = {};
    g->model.accessors = {};
    g->stem = fs::path(path).stem().string();
    return g;
}

SceneObject* InstantiateGltf(Scene& scene, const GltfModel& model, SceneObject* parent) {
    // The map is copied but its meshes are shared pointers, so every instance draws the same Mesh
    // objects. Create neither allocates against the budget nor looks at `seen`, so both can be
    // empty.
    Builder b{model.model, Budget{}, model.meshes, {}};
    // The object named after the file becomes the single parent of all the model's roots, so the
    // caller gets one handle for the whole model.
    SceneObject* root = scene.CreateObject(model.stem, parent);
    for (int r : model.roots)
        b.Create(scene, r, root);
    return root;
}

// The model read here is released on return; the renderers keep the meshes alive through their
// shared pointers. Callers placing the same file several times can read it once and use
// InstantiateGltf.
SceneObject* LoadGltfScene(Scene& scene, const std::string& path, SceneObject* parent) {
    auto model = ReadGltfModel(path);
    return model ? InstantiateGltf(scene, *model, parent) : nullptr;
}

// Loads a single mesh and ignores the node tree, so node poses are neither checked nor applied. An
// empty name takes the first mesh, and among equal names the first one wins. Materials and default
// weights are dropped with the rest of the BuiltMesh.
std::shared_ptr<Mesh> LoadGltfMesh(const std::string& path, const std::string& meshName) {
    tg::Model model;
    if (!Parse(path, model, nullptr)) return nullptr;
    Budget budget = BudgetFor(model);
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        if (!meshName.empty() && model.meshes[i].name != meshName) continue;
        // Only the chosen mesh is built, so faults in the data of other meshes do not matter here.
        // If it is broken the search ends, without trying a later mesh of the same name.
        try {
            return BuildMesh(model, int(i), budget).mesh;
        } catch (const BadData& e) {
            Log::Error("Broken glTF file '" + Escaped(path) + "': " + e.what());
            return nullptr;
        }
    }
    Log::Error("glTF file '" + Escaped(path) + "' has no mesh named '" + Escaped(meshName) + "'");
    return nullptr;
}

} // namespace eng
