// glTF round trip: a tiny file written with tinygltf, loaded into the scene.
#include "engine/gfx/TinyGltf.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Gltf.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "tests/TestUtil.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <tuple>

using namespace eng;
namespace tg = tinygltf;

namespace {
// Owns a fresh directory for as long as the object lives; the destructor removes the whole tree,
// so paths built from `path` stop being valid at the end of the scope.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp overwrites the six X's in place, so this must be a writable array and not a
        // pointer to a literal; afterwards it holds the real name.
        char tmpl[] = "/tmp/glam_gltf_XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        // With the error_code overload a failed removal is reported in `ec` and then dropped,
        // rather than thrown out of a destructor, which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Builds accessors over one buffer.
struct Writer {
    tg::Model model;
    Writer() {
        model.asset.version = "2.0";
        // Add writes into buffers[0] without checking, so the single buffer has to exist from the
        // start.
        model.buffers.resize(1);
    }
    // `stride` 0: tightly packed; else each element padded to `stride` bytes.
    template <class T>
    int Add(const std::vector<T>& data, int componentType, int type, bool normalized = false,
            size_t stride = 0) {
        // `data` is a flat list of scalars, not of elements: twelve floats of type VEC3 have comps
        // = 3 and make four elements.
        const size_t comps = size_t(tg::GetNumComponentsInType(uint32_t(type)));
        if (stride != 0) {
            // Nine shorts as VEC3 with stride 8 become 3 * 8 = 24 bytes: each element fills six
            // bytes and leaves two zeros behind it.
            std::vector<unsigned char> padded(data.size() / comps * stride, 0);
            for (size_t i = 0; i < data.size() / comps; ++i)
                std::memcpy(padded.data() + i * stride, &data[i * comps], comps * sizeof(T));
            // The inner call sees plain bytes with stride 0, so it works out its count as if they
            // were packed: 24 / (3 * 2) = 4 for the shorts above. The view and accessor it
            // appended are still the last ones, so the stride is set there and the count put back
            // to the true 3.
            const int a = Add(padded, componentType, type, normalized);
            model.bufferViews.back().byteStride = stride;
            model.accessors.back().count = data.size() / comps;
            return a;
        }
        auto& b = model.buffers[0].data;
        // Each view starts on a multiple of four, which suits every component type used here.
        // Three byte indices, for instance, are followed by one zero before the next view.
        while (b.size() % 4)
            b.push_back(0);
        tg::BufferView v;
        v.buffer = 0;
        // The offset is taken after the padding and before the resize, so it points at the first
        // byte of the new data.
        v.byteOffset = b.size();
        v.byteLength = data.size() * sizeof(T);
        b.resize(b.size() + v.byteLength);
        std::memcpy(b.data() + v.byteOffset, data.data(), v.byteLength);
        model.bufferViews.push_back(v);
        tg::Accessor a;
        a.bufferView = int(model.bufferViews.size()) - 1;
        a.componentType = componentType;
        a.type = type;
        a.normalized = normalized;
        // Counted from bytes and the declared component size rather than from T, because T is
        // unsigned char when the padded path calls in. Twelve floats as VEC3: 48 / (3 * 4) = 4.
        a.count = data.size() * sizeof(T) /
                  (comps * size_t(tg::GetComponentSizeInBytes(uint32_t(componentType))));
        model.accessors.push_back(a);
        return int(model.accessors.size()) - 1;
    }
    int Floats(const std::vector<float>& d, int type) {
        return Add(d, TINYGLTF_COMPONENT_TYPE_FLOAT, type);
    }
    bool Save(const std::string& path) {
        tg::TinyGLTF io;
        // The flags are, in order: embed images, embed buffers, no pretty printing, binary. The
        // result is one self-contained .glb.
        return io.WriteGltfSceneToFile(&model, path, true, true, false, true);
    }
};

// Sine and cosine of 45 degrees, the half angle that a quaternion for a 90 degree turn needs.
constexpr float kR = 0.70710678f;

// Right-handed content, front towards +z: a quad at z = 0.5 in two primitives
// (counter-clockwise seen from +z) with two morph targets, a non-indexed triangle, and a
// node tree using TRS and a matrix.
Writer TinyModel() {
    // Returned by value so that a test can damage or change the model before saving it. Accessors
    // are numbered in the order they are added, which makes the face's POSITION accessor 0.
    Writer w;
    tg::Model& m = w.model;
    tg::Material skin, lips;
    skin.name = "Skin";
    skin.pbrMetallicRoughness.baseColorFactor = {1, 0.5, 0.25, 1};
    lips.name = "Lips";
    lips.pbrMetallicRoughness.baseColorFactor = {0.8, 0, 0, 0.5};
    lips.doubleSided = true;
    lips.alphaMode = "BLEND";
    m.materials = {skin, lips};

    std::map<std::string, int> attr;
    attr["POSITION"] = w.Floats({0, 0, .5f, 1, 0, .5f, 1, 1, .5f, 0, 1, .5f}, TINYGLTF_TYPE_VEC3);
    attr["NORMAL"] = w.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
    // These tangents are deliberately not of unit length (1, 0, 0.5), so a loader that normalised
    // them would fail the exact comparison in the attribute test.
    attr["TANGENT"] =
        w.Floats({1, 0, .5f, -1, 1, 0, .5f, -1, 1, 0, .5f, -1, 1, 0, .5f, -1}, TINYGLTF_TYPE_VEC4);
    attr["TEXCOORD_0"] = w.Floats({0, 1, 1, 1, 1, 0, 0, .25f}, TINYGLTF_TYPE_VEC2);
    attr["COLOR_0"] =
        w.Add(std::vector<uint8_t>{255, 0, 0, 255, 0, 128, 0, 255, 0, 0, 1, 255, 10, 20, 30, 40},
              TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, true);
    // Only Blink carries normal deltas; Smile leaves them out to cover a target with positions
    // alone.
    std::map<std::string, int> smile, blink;
    smile["POSITION"] = w.Floats({0, 0, 0, 0, 0, .25f, 0, 0, 0, 0, 0, 0}, TINYGLTF_TYPE_VEC3);
    blink["POSITION"] =
        w.Floats({.1f, .2f, .3f, .1f, .2f, .3f, .1f, .2f, .3f, .1f, .2f, .3f}, TINYGLTF_TYPE_VEC3);
    blink["NORMAL"] = w.Floats({0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, TINYGLTF_TYPE_VEC3);

    tg::Mesh face;
    face.name = "Face";
    // Both primitives name the same attribute accessors and differ only in indices and material,
    // which is what allows them to become one vertex set with two submeshes.
    for (int k = 0; k < 2; ++k) {
        tg::Primitive p;
        p.attributes = attr;
        p.material = k;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        p.indices = w.Add(k == 0 ? std::vector<uint16_t>{0, 1, 2} : std::vector<uint16_t>{0, 2, 3},
                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR);
        p.targets = {smile, blink};
        face.primitives.push_back(p);
    }
    // Defaults of the mesh, chosen to differ from the weights on FaceNode so that a test can tell
    // which of the two was used.
    face.weights = {0.5, 0};
    tg::Value::Object extras;
    // glTF morph targets have no name of their own; by convention the names sit in the mesh's
    // extras, in the same order as the primitive's targets.
    extras["targetNames"] = tg::Value(
        tg::Value::Array{tg::Value(std::string("Smile")), tg::Value(std::string("Blink"))});
    face.extras = tg::Value(extras);

    tg::Mesh ear;
    ear.name = "Ear";
    tg::Primitive p;
    // The ear has no normals, indices, material or morph targets, so each of these has to be
    // supplied or done without by the loader.
    p.attributes["POSITION"] = w.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
    // Three float components instead of four normalised bytes: the loader must scale them to bytes
    // and fill in the alpha.
    p.attributes["COLOR_0"] = w.Floats({1, 0.5f, 0, 0, 0, 0, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
    p.attributes["TEXCOORD_0"] =
        w.Add(std::vector<uint16_t>{0, 65535, 65535, 0, 0, 0},
              TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC2, true);
    p.mode = TINYGLTF_MODE_TRIANGLES;
    ear.primitives.push_back(p);
    m.meshes = {face, ear};

    tg::Node girl, faceNode, earNode;
    girl.name = "Girl";
    girl.translation = {1, 2, 3};
    // glTF stores quaternions as x, y, z, w, so the real part comes last.
    girl.rotation = {0, kR, 0, kR}; // 90 degrees about +y
    girl.scale = {2, 2, 2};
    // Children are positions in m.nodes, so the order in which the nodes are listed below must
    // stay girl, face, ear.
    girl.children = {1, 2};
    faceNode.name = "FaceNode";
    faceNode.mesh = 0;
    faceNode.weights = {0.25, 1.0};
    earNode.name = "Ear";
    earNode.mesh = 1;
    // 90 degrees about +x, then 4 along +z, as a column-major matrix.
    earNode.matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 4, 1};
    m.nodes = {girl, faceNode, earNode};
    tg::Scene sc;
    // Only the root is listed; the other two nodes are reached through its children.
    sc.nodes = {0};
    m.scenes = {sc};
    m.defaultScene = 0;
    return w;
}

// GoogleTest builds a new fixture for each test, so every test gets its own directory, its own
// tiny.glb and an empty scene, and may delete or replace files freely.
class Gltf : public ::testing::Test {
  protected:
    void SetUp() override {
        path = (dir.path / "tiny.glb").string();
        ASSERT_TRUE(TinyModel().Save(path));
    }
    TempDir dir;
    std::string path;
    Scene scene;
};

TEST_F(Gltf, NodeTreeNamesAndPosesAreMirroredIntoOurWorld) {
    SceneObject* holder = scene.CreateObject("Holder");
    SceneObject* root = LoadGltfScene(scene, path, holder);
    ASSERT_NE(root, nullptr);
    // The root object is an extra one above the file's own nodes, named after the file without its
    // extension.
    EXPECT_EQ(root->name, "tiny");
    EXPECT_EQ(root->parent(), holder);
    SceneObject* girl = root->Find("Girl");
    ASSERT_NE(girl, nullptr);
    ASSERT_EQ(girl->childCount(), 2);
    EXPECT_EQ(girl->child(0)->name, "FaceNode");
    EXPECT_EQ(girl->child(1)->name, "Ear");
    ExpectVec(girl->transform.localPosition, {1, 2, -3});
    ExpectVec(girl->transform.localScale, {2, 2, 2});
    // A rotation mirrored in z: R'(Sv) = S(Rv). glTF's +90 about y takes +x to -z.
    ExpectVec(girl->transform.localRotation * glm::vec3(1, 0, 0), {0, 0, 1});
    ExpectVec(girl->transform.localRotation * glm::vec3(0, 0, -1), {1, 0, 0}); // z to +x
    // The matrix node: +90 about x takes +y to +z; translation (0, 0, 4).
    const Transform& ear = girl->child(1)->transform;
    // The matrix has to be split into position, rotation and scale. Its last column (0, 0, 4)
    // mirrors to z = -4, and its three axis columns have length 1, so the scale must come out as
    // 1.
    ExpectVec(ear.localPosition, {0, 0, -4});
    ExpectVec(ear.localScale, {1, 1, 1});
    ExpectVec(ear.localRotation * glm::vec3(0, 1, 0), {0, 0, -1});
}

TEST_F(Gltf, MeshAttributesMorphsAndMaterialsConvert) {
    SceneObject* root = LoadGltfScene(scene, path, nullptr);
    ASSERT_NE(root, nullptr);
    // Face has morph targets and so gets a SkinnedMeshRenderer; the ear below has none and gets a
    // plain MeshRenderer.
    auto* r = root->Find("Girl/FaceNode")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(r, nullptr);
    const Mesh& m = *r->sharedMesh;
    EXPECT_EQ(m.name, "Face");
    ASSERT_EQ(m.vertexCount(), 4); // both primitives share one vertex set
    ExpectVec(m.vertices[2], {1, 1, -0.5f});
    ExpectVec(m.normals[0], {0, 0, -1});
    // z is negated but w stays -1: mirroring the space flips the handedness once and turning v
    // over flips it again, so the two cancel.
    EXPECT_EQ(m.tangents[0], glm::vec4(1, 0, -0.5f, -1));
    // Texture v is turned over as 1 - v: the file's 1 becomes 0 here, and its 0.25 becomes 0.75 at
    // vertex 3.
    EXPECT_EQ(m.uv[0], glm::vec2(0, 0));
    EXPECT_EQ(m.uv[2], glm::vec2(1, 1));
    EXPECT_EQ(m.uv[3], glm::vec2(0, 0.75f));
    EXPECT_EQ(m.colors32,
              (std::vector<Color32>{
                  {255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 1, 255}, {10, 20, 30, 40}}));
    ASSERT_EQ(m.subMeshCount(), 2);
    // Submeshes are ranges in one shared index list, so the second primitive's three indices begin
    // at 3.
    EXPECT_EQ(m.subMesh(1).first, 3u);
    EXPECT_EQ(m.subMesh(1).count, 3u);
    // Second and third corners swapped; triangle t keeps its place.
    EXPECT_EQ(m.triangles, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    // Every front (our clockwise side, the cross product's direction) faces -z, along
    // its normals: towards a camera in front of the model.
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        const glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                        c = m.vertices[m.triangles[t + 2]];
        // For the first triangle 0, 2, 1 the edges are (1, 1, 0) and (1, 0, 0), whose cross
        // product is (0, 0, -1).
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        ExpectVec(n, {0, 0, -1});
    }
    ASSERT_EQ(m.blendShapeCount(), 2);
    EXPECT_EQ(m.GetBlendShapeIndex("Smile"), 0);
    EXPECT_EQ(m.GetBlendShapeIndex("Blink"), 1);
    // Deltas are directions, so they are mirrored like positions: 0.25 along +z becomes -0.25.
    ExpectVec(m.blendShapes[0].deltaPositions[1], {0, 0, -0.25f});
    ExpectVec(m.blendShapes[1].deltaPositions[3], {.1f, .2f, -.3f});
    // A target without normals keeps an empty list rather than one filled with zeros.
    EXPECT_TRUE(m.blendShapes[0].deltaNormals.empty());
    ExpectVec(m.blendShapes[1].deltaNormals[0], {0, 0, -1});
    // File weights of 0 to 1 become percentages: the node's 0.25 gives 25, where the mesh default
    // of 0.5 would have given 50.
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 25.f); // the node's weights win
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(1), 100.f);

    ASSERT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->materials[0]->name, "Skin");
    EXPECT_EQ(r->materials[0]->shader, "Standard");
    EXPECT_EQ(r->materials[0]->color(), (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(r->materials[1]->name, "Lips");
    // doubleSided turns culling off, and the BLEND alpha mode moves the material to queue 3000.
    EXPECT_EQ(r->materials[1]->GetTag("Cull"), "Off");
    EXPECT_EQ(r->materials[1]->renderQueue, 3000);

    auto* ear = root->Find("Girl/Ear")->GetComponent<MeshRenderer>();
    ASSERT_NE(ear, nullptr);
    const Mesh& e = *ear->mesh;
    // Without indices the vertices count as 0, 1, 2 in order, and then get the same corner swap as
    // indexed triangles.
    EXPECT_EQ(e.triangles, (std::vector<uint32_t>{0, 2, 1}));
    // 0.5 * 255 = 127.5 rounds up to 128, and the missing alpha becomes 255.
    EXPECT_EQ(e.colors32[0], (Color32{255, 128, 0, 255}));
    EXPECT_EQ(e.uv[0], glm::vec2(0, 0));
    EXPECT_EQ(e.uv[1], glm::vec2(1, 1));
    ASSERT_EQ(e.normals.size(), 3u); // computed when the file has none
    ExpectVec(e.normals[0], {0, 0, -1});
    EXPECT_EQ(ear->materials[0]->name, "Default");
}

// Integer vertex data as KHR_mesh_quantization stores it: padded byte normals, short
// tangents, unsigned-short texture coordinates, sparse short and byte morph deltas, byte
// indices; the normalised ones read as c / 127, c / 32767 ... with -128 and -32768 at -1.
TEST(GltfQuantized, IntegerDataIsDequantizedByTheGltfRules) {
    Writer w;
    // Core glTF allows only floats for positions, normals and tangents, so the file has to declare
    // the extension both as used and as required.
    w.model.extensionsUsed = w.model.extensionsRequired = {"KHR_mesh_quantization"};
    tg::Primitive p;
    // These shorts are not normalised, so they are read as plain numbers: -3 stays -3. The stride
    // of 8 rounds the six bytes of an element up to a multiple of four, as vertex data needs.
    p.attributes["POSITION"] = w.Add(std::vector<int16_t>{0, 0, 0, 2, 0, 0, 0, -3, 1},
                                     TINYGLTF_COMPONENT_TYPE_SHORT, TINYGLTF_TYPE_VEC3, false, 8);
    p.attributes["NORMAL"] = w.Add(std::vector<int8_t>{0, 0, 127, -128, 0, 0, 0, 127, 0},
                                   TINYGLTF_COMPONENT_TYPE_BYTE, TINYGLTF_TYPE_VEC3, true, 4);
    p.attributes["TANGENT"] =
        w.Add(std::vector<int16_t>{32767, 0, 0, -32767, 0, -32768, 0, 32767, 0, 0, 16384, 32767},
              TINYGLTF_COMPONENT_TYPE_SHORT, TINYGLTF_TYPE_VEC4, true);
    p.attributes["TEXCOORD_0"] =
        w.Add(std::vector<uint16_t>{0, 65535, 65535, 0, 32768, 16384},
              TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC2, true);
    p.indices = w.Add(std::vector<uint8_t>{0, 1, 2}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                      TINYGLTF_TYPE_SCALAR);
    // One morph target moving vertex 2 only, its values stored as shorts and bytes.
    const int sparseIdx = w.Add(std::vector<uint16_t>{2}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                TINYGLTF_TYPE_SCALAR);
    const int posVals = w.Add(std::vector<int16_t>{16384, -32767, 0}, TINYGLTF_COMPONENT_TYPE_SHORT,
                              TINYGLTF_TYPE_VEC3, true);
    const int nrmVals = w.Add(std::vector<int8_t>{0, -127, 64}, TINYGLTF_COMPONENT_TYPE_BYTE,
                              TINYGLTF_TYPE_VEC3, true);
    std::map<std::string, int> target;
    for (auto [name, vals, type] : {std::tuple{"POSITION", posVals, TINYGLTF_COMPONENT_TYPE_SHORT},
                                    std::tuple{"NORMAL", nrmVals, TINYGLTF_COMPONENT_TYPE_BYTE}}) {
        // No base buffer view is set, so the accessor starts as three zero vectors and the sparse
        // part replaces one of them. `count` is the full size, 3, while sparse.count is the number
        // of replaced elements, 1.
        tg::Accessor a;
        a.componentType = type;
        a.normalized = true;
        a.type = TINYGLTF_TYPE_VEC3;
        a.count = 3;
        a.sparse.isSparse = true;
        a.sparse.count = 1;
        a.sparse.indices.bufferView = w.model.accessors[size_t(sparseIdx)].bufferView;
        a.sparse.indices.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        a.sparse.values.bufferView = w.model.accessors[size_t(vals)].bufferView;
        a.sparse.indices.byteOffset = a.sparse.values.byteOffset = 0; // tinygltf leaves them unset
        w.model.accessors.push_back(a);
        target[name] = int(w.model.accessors.size()) - 1;
    }
    p.targets = {target};
    tg::Mesh mesh;
    mesh.name = "Q";
    mesh.primitives = {p};
    w.model.meshes = {mesh};
    tg::Node node;
    // The model lists no scene; the mesh is looked up by its name, so none is needed.
    node.mesh = 0;
    w.model.nodes = {node};

    TempDir dir;
    const std::string path = (dir.path / "q.glb").string();
    ASSERT_TRUE(w.Save(path));
    auto m = LoadGltfMesh(path, "Q");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertices, (std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}, {0, -3, -1}}));
    // Exact comparison works because 127 / 127 is exactly 1 and -128, which would fall just below
    // -1, is held at -1.
    EXPECT_EQ(m->normals, (std::vector<glm::vec3>{{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}));
    ASSERT_EQ(m->tangents.size(), 3u);
    EXPECT_EQ(m->tangents[0], glm::vec4(1, 0, 0, -1));
    EXPECT_EQ(m->tangents[1], glm::vec4(0, -1, 0, 1)); // -32768 reads as -1
    ExpectVec(glm::vec3(m->tangents[2]), {0, 0, -16384 / 32767.f});
    EXPECT_EQ(m->uv[0], glm::vec2(0, 0));
    EXPECT_EQ(m->uv[1], glm::vec2(1, 1));
    // The v coordinate is normalised first and turned over afterwards: 1 - 16384 / 65535 is about
    // 0.75.
    ExpectVec(glm::vec3(m->uv[2], 0), {32768 / 65535.f, 1 - 16384 / 65535.f, 0});
    EXPECT_EQ(m->triangles, (std::vector<uint32_t>{0, 2, 1}));
    ASSERT_EQ(m->blendShapeCount(), 1);
    const BlendShape& bs = m->blendShapes[0];
    // Vertex 0 is not in the sparse list and so keeps the zero base.
    EXPECT_EQ(bs.deltaPositions[0], glm::vec3(0));
    ExpectVec(bs.deltaPositions[2], {16384 / 32767.f, -1, 0});
    ExpectVec(bs.deltaNormals[2], {0, -1, -64 / 127.f});
}

TEST_F(Gltf, LoadMeshByName) {
    auto face = LoadGltfMesh(path, "Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->blendShapeCount(), 2);
    // An empty name picks the first mesh in the file.
    auto first = LoadGltfMesh(path, "");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Face");
    EXPECT_EQ(LoadGltfMesh(path, "Ear")->vertexCount(), 3);
    // Capturing starts only here, so the message checked below comes from the failed lookup.
    LogCapture log;
    EXPECT_EQ(LoadGltfMesh(path, "Nose"), nullptr);
    EXPECT_TRUE(log.Contains("glTF file '" + path + "' has no mesh named 'Nose'"));
}

TEST_F(Gltf, BrokenFilesAreLoggedByNameAndAddNothing) {
    Writer bad = TinyModel();
    // An index past the vertex set.
    tg::Accessor& idx = bad.model.accessors[size_t(bad.model.meshes[0].primitives[0].indices)];
    auto& buf = bad.model.buffers[0].data;
    const auto& view = bad.model.bufferViews[size_t(idx.bufferView)];
    const uint16_t seven = 7;
    // Overwrites the first index of the first primitive, turning 0, 1, 2 into 7, 1, 2 while the
    // vertex set ends at 3.
    std::memcpy(buf.data() + view.byteOffset, &seven, 2);
    const std::string badIndex = (dir.path / "index.glb").string();
    ASSERT_TRUE(bad.Save(badIndex));
    // An accessor reaching past its buffer view.
    Writer longer = TinyModel();
    // 400 positions would need 4800 bytes, but the view behind accessor 0 holds 48.
    longer.model.accessors[0].count = 400;
    const std::string badCount = (dir.path / "count.glb").string();
    ASSERT_TRUE(longer.Save(badCount));
    const std::string garbage = (dir.path / "garbage.glb").string();
    // The text begins with the four magic bytes of a binary glTF, but no valid header follows. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(garbage) << "glTF not really";
    const std::string missing = (dir.path / "missing.glb").string();

    for (const std::string& p : {badIndex, badCount, garbage, missing}) {
        SCOPED_TRACE(p);
        LogCapture log;
        // The scene is shared by all four rounds, so the root count is taken anew each time; a
        // half-built tree left behind would raise it.
        const size_t roots = scene.roots().size();
        EXPECT_EQ(LoadGltfScene(scene, p, nullptr), nullptr);
        EXPECT_EQ(scene.roots().size(), roots);
        bool named = false;
        for (const auto& e : log.entries())
            named = named || (e.level == LogLevel::Error && e.text.find(p) != std::string::npos);
        EXPECT_TRUE(named);
        // The empty name accepts any mesh, so a null result here comes from the file and not from
        // a failed name lookup.
        EXPECT_EQ(LoadGltfMesh(p, ""), nullptr);
    }
}

TEST_F(Gltf, TextFilesReadBuffersOnlyFromTheirOwnFolder) {
    Writer t = TinyModel();
    // With a uri and embedding turned off, tinygltf writes the buffer to this file beside the
    // .gltf. Save is not used because it always writes a self-contained binary.
    t.model.buffers[0].uri = "data.bin";
    std::filesystem::create_directories(dir.path / "model");
    const std::string good = (dir.path / "model" / "good.gltf").string();
    tg::TinyGLTF io;
    ASSERT_TRUE(io.WriteGltfSceneToFile(&t.model, good, false, false, true, false));
    ASSERT_TRUE(std::filesystem::exists(dir.path / "model" / "data.bin"));
    // Loading the untouched document first shows that the refusal below comes from the changed uri
    // alone.
    EXPECT_NE(LoadGltfMesh(good, "Face"), nullptr);

    // The same document reading a copy of its buffer one folder up is refused.
    std::filesystem::copy_file(dir.path / "model" / "data.bin", dir.path / "data.bin");
    // The copy exists at the place the new uri points to, so the null result cannot be put down to
    // a missing file.
    std::ifstream in(good);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = json.find("\"data.bin\"");
    ASSERT_NE(at, std::string::npos);
    // Ten characters are replaced: the eight of the name and its two quotes.
    json.replace(at, 10, "\"../data.bin\"");
    const std::string evil = (dir.path / "model" / "evil.gltf").string();
    std::ofstream(evil) << json;
    LogCapture log;
    EXPECT_EQ(LoadGltfMesh(evil, "Face"), nullptr);
    bool named = false;
    for (const auto& e : log.entries())
        named = named || e.text.find(evil) != std::string::npos;
    EXPECT_TRUE(named);
}

} // namespace

namespace {
// Level and text must match in the same entry; an error about something else plus a warning naming
// `part` does not count.
bool LoggedErrorWith(const LogCapture& log, const std::string& part) {
    for (const auto& e : log.entries())
        if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
}
} // namespace

// Two steps: the read touches no scene (it may run on a worker), instances share meshes.
TEST_F(Gltf, AModelReadOnceMakesInstancesLikeALoad) {
    auto model = ReadGltfModel(path);
    ASSERT_NE(model, nullptr);
    std::filesystem::remove(path); // what the objects need was read with the model
    EXPECT_TRUE(scene.roots().empty());
    SceneObject* a = InstantiateGltf(scene, *model);
    // The third argument is the parent, so the second instance hangs below the first, and the
    // lookups on `a` and `b` go down separate trees.
    SceneObject* b = InstantiateGltf(scene, *model, a);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name, "tiny");
    EXPECT_EQ(b->parent(), a);
    auto* fa = a->Find("Girl/FaceNode")->GetComponent<SkinnedMeshRenderer>();
    auto* fb = b->Find("Girl/FaceNode")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(fa, nullptr);
    ASSERT_NE(fb, nullptr);
    // Compares pointers: the instances hold the very same mesh object, so changing its vertices
    // through one would show in both.
    EXPECT_EQ(fa->sharedMesh, fb->sharedMesh);
    EXPECT_EQ(fa->sharedMesh->vertexCount(), 4);
    EXPECT_FLOAT_EQ(fb->GetBlendShapeWeight(0), 25.f);
    ASSERT_EQ(fa->materials.size(), 2u);
    EXPECT_NE(fa->materials[0], fb->materials[0]); // each instance tints its own
    EXPECT_EQ(fb->materials[1]->name, "Lips");
    ExpectVec(b->Find("Girl")->transform.localPosition, {1, 2, -3});
    EXPECT_EQ(b->Find("Girl/Ear")->GetComponent<MeshRenderer>()->mesh->vertexCount(), 3);

    LogCapture log;
    EXPECT_EQ(ReadGltfModel(path), nullptr); // gone now
    EXPECT_TRUE(LoggedErrorWith(log, path));
}

TEST_F(Gltf, PreloadedModelsAreHandedOverOnceAndNotCached) {
    // The root is shared by the whole process, so it is set back to "assets" at the end for the
    // tests that follow.
    Resources::SetRoot(dir.path.string());
    LogCapture log; // a worker's read logs its problems as it meets them
    Resources::PreloadModel("tiny.glb");
    Resources::PreloadModel("missing.glb");
    auto first = Resources::LoadModel("tiny.glb");
    ASSERT_NE(first, nullptr);
    // The model is a plain description that belongs to no scene, so it still has to be
    // instantiated to give objects.
    EXPECT_NE(InstantiateGltf(scene, *first)->Find("Girl/Ear"), nullptr);
    // Taken: the next load reads the file again, so a file removed since reads as missing.
    std::filesystem::remove(path);
    EXPECT_EQ(Resources::LoadModel("tiny.glb"), nullptr);
    EXPECT_TRUE(LoggedErrorWith(log, path));
    EXPECT_EQ(Resources::LoadModel("missing.glb"), nullptr);
    EXPECT_TRUE(LoggedErrorWith(log, (dir.path / "missing.glb").string()));
    Resources::PreloadModel("../tiny.glb"); // refused quietly; the load names it
    EXPECT_EQ(Resources::LoadModel("../tiny.glb"), nullptr);
    EXPECT_TRUE(LoggedErrorWith(log, "refused the resource name"));
    Resources::SetRoot("assets");
}

TEST_F(Gltf, APreloadFromAnotherRootIsDropped) {
    Resources::SetRoot(dir.path.string());
    Resources::PreloadModel("tiny.glb");
    // The model exists under the first root only, so a null result shows that the preloaded copy
    // was not handed over, and the logged path shows that the new root was searched.
    TempDir other; // no model there
    Resources::SetRoot(other.path.string());
    LogCapture log;
    EXPECT_EQ(Resources::LoadModel("tiny.glb"), nullptr);
    EXPECT_TRUE(LoggedErrorWith(log, (other.path / "tiny.glb").string()));
    Resources::SetRoot("assets");
}
