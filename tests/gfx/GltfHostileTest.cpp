// Hostile model files: counts no data backs, deep JSON, oversized or odd files. Each is
// refused with a message naming the file, before anything large is allocated.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Gltf.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Each test gets a directory of its own, removed with everything in it when the fixture is
// destroyed.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/glam_gltf_hostile_XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Appends the value lowest byte first, as the binary glTF container requires: 0x12345678 becomes
// 78 56 34 12.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xff));
}

// A binary file: header, JSON chunk (space padded), BIN chunk (zero padded).
std::string Glb(std::string json, std::string bin) {
    // Both chunks are padded before any length is written, because the lengths below include the
    // padding and must be multiples of 4. Spaces are harmless whitespace after the JSON.
    while (json.size() % 4)
        json.push_back(' ');
    while (bin.size() % 4)
        bin.push_back('\0');
    std::string out = "glTF";
    Put32(out, 2);
    // Total length is the 12-byte file header, an 8-byte chunk header and the JSON, plus another 8
    // and the data if there is any. With 300 bytes of JSON and 36 of data it is 12 + 8 + 300 + 8 +
    // 36 = 364.
    Put32(out, uint32_t(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    Put32(out, uint32_t(json.size()));
    out += "JSON" + json;
    if (!bin.empty()) {
        Put32(out, uint32_t(bin.size()));
        // The explicit length 4 keeps the zero byte that ends the chunk type; built from the bare
        // literal, the string would stop at "BIN".
        out += std::string("BIN\0", 4) + bin;
    }
    return out;
}

// One triangle (three float positions, 36 bytes) in mesh "Tri"; parts can be replaced.
struct Doc {
    // These strings are pasted into the document as raw JSON, so a test can swap one array and
    // leave the rest valid. The 36 bytes are 3 vertices of 3 floats of 4 bytes, and buffers, views
    // and bin have to agree on that size.
    std::string buffers = R"([{"byteLength":36}])";
    std::string views = R"([{"buffer":0,"byteLength":36}])";
    std::string accessors = R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}])";
    std::string primitives = R"([{"attributes":{"POSITION":0}}])";
    // Goes between quotes without escaping, so special characters must already be written as JSON
    // escapes.
    std::string meshName = "Tri";
    std::string extra; // more top-level members, with a leading comma
    std::string bin = std::string(36, '\0');

    // The single node refers to mesh 0 and the single scene to node 0, so the same document serves
    // both the scene and the mesh loader.
    std::string Json() const {
        return R"({"asset":{"version":"2.0"},"buffers":)" + buffers + R"(,"bufferViews":)" + views +
               R"(,"accessors":)" + accessors + R"(,"meshes":[{"name":")" + meshName +
               R"(","primitives":)" + primitives +
               R"(}],"nodes":[{"mesh":0}],"scenes":[{"nodes":[0]}])" + extra + "}";
    }
};

// The separator goes only between copies, so Repeat("{}", 3) gives "{},{},{}" and can be placed
// directly inside a JSON array.
std::string Repeat(const std::string& s, size_t n, const std::string& sep = ",") {
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += (i ? sep : "") + s;
    return out;
}

// Matches an entry of any level, unlike ExpectRefused, which accepts only errors.
bool HasText(const LogCapture& log, const std::string& part) {
    for (const auto& e : log.entries())
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

class GltfHostile : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string p = (dir.path / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader opens the path. Writing the same name again replaces the
        // earlier content, which the case loops rely on.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Loads both ways; true when both refused with an error naming the file and `why`.
    void ExpectRefused(const std::string& p, const std::string& why) {
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE(way == 0 ? "scene" : "mesh");
            // A new capture for each way, so a message logged by the scene load cannot satisfy the
            // check on the mesh load.
            LogCapture log;
            // A refused scene load must leave nothing half built behind, so the number of root
            // objects has to be the same afterwards.
            const size_t roots = scene.roots().size();
            if (way == 0)
                EXPECT_EQ(LoadGltfScene(scene, p, nullptr), nullptr);
            else
                EXPECT_EQ(LoadGltfMesh(p, ""), nullptr);
            EXPECT_EQ(scene.roots().size(), roots);
            bool found = false;
            // The path and the reason must appear in the same error entry; finding them in two
            // separate messages does not count.
            for (const auto& e : log.entries())
                found =
                    found || (e.level == LogLevel::Error && e.text.find(p) != std::string::npos &&
                              e.text.find(why) != std::string::npos);
            EXPECT_TRUE(found) << "no error with '" << why << "'";
        }
    }
    TempDir dir;
    Scene scene;
};

// The baseline for the other tests: the unmodified document loads, so a refusal elsewhere comes
// from the part that test replaced.
TEST_F(GltfHostile, TheFixtureItselfLoads) {
    Doc d;
    EXPECT_NE(LoadGltfMesh(Write("ok.glb", Glb(d.Json(), d.bin)), "Tri"), nullptr);
}

// Counts the bytes cannot back. Before each was checked, these asked for gigabytes.
TEST_F(GltfHostile, CountsNoDataBacksAreRefusedBeforeAllocating) {
    struct Case {
        const char* name;
        // Pointer to the Doc string that the row replaces; the other parts keep their valid
        // defaults.
        std::string Doc::*part;
        std::string text;
        const char* why;
    };
    // A float MAT4 takes 64 bytes, so this count asks for 17179869120 bytes from a 36-byte view.
    const std::string bigMat4 =
        R"([{"bufferView":0,"componentType":5126,"count":268435455,"type":"MAT4"}])";
    // The data would end at 28 + 36 = 64, while only 8 bytes remain after the offset.
    const std::string offsetPast =
        R"([{"bufferView":0,"byteOffset":28,"componentType":5126,"count":3,"type":"VEC3"}])";
    // An accessor without a view stands for zeroes, so there is no view to measure it against. At
    // 12 bytes an element it would still expand to 1610612736 bytes, hence a limit tied to the
    // size of the file's data.
    const std::string zeroes = R"([{"componentType":5126,"count":134217728,"type":"VEC3"}])";
    // The three 4-byte indices fit in the first 12 bytes, but the values then run from 12 to 48 in
    // a view of 36.
    const std::string sparseLong =
        R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","sparse":{"count":3,)"
        R"("indices":{"bufferView":0,"componentType":5125},)"
        R"("values":{"bufferView":0,"byteOffset":12}}}])";
    // Two 1-byte indices and two 12-byte values both fit the view, so the only thing wrong is two
    // replacements for a single element.
    const std::string sparseMore =
        R"([{"componentType":5126,"count":1,"type":"VEC3","sparse":{"count":2,)"
        R"("indices":{"bufferView":0,"componentType":5121},"values":{"bufferView":0}}}])";
    // Accessor 0 stays valid and the oversized count sits in accessor 1, which matters only once a
    // primitive uses it as indices. That takes a second changed part, so this case runs after the
    // table.
    const std::string bigIndices =
        R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},)"
        R"({"bufferView":0,"componentType":5125,"count":268435455,"type":"SCALAR"}])";
    // With this stride the third element starts at 504 and ends at 516, although the packed data
    // would fit exactly.
    const std::string stride = R"([{"buffer":0,"byteLength":36,"byteStride":252}])";
    // The overflow row is chosen so that offset plus length wraps in 64 bits: 18446744073709551600
    // + 36 comes out as 20, which looks as if it fits in 36. The bounds check must hold without
    // trusting that sum.
    const Case cases[] = {
        {"count far past the view", &Doc::accessors, bigMat4, "data outside its buffer view"},
        {"offset leaves too little", &Doc::accessors, offsetPast, "data outside its buffer view"},
        {"view past the buffer", &Doc::views, R"([{"buffer":0,"byteLength":40}])",
         "buffer view outside its buffer"},
        {"view offset overflows", &Doc::views,
         R"([{"buffer":0,"byteOffset":18446744073709551600,"byteLength":36}])",
         "buffer view outside its buffer"},
        {"stride spreads past the view", &Doc::views, stride, "data outside its buffer view"},
        {"zeroes with no view", &Doc::accessors, zeroes, "more than the file's data can hold"},
        {"sparse values past the view", &Doc::accessors, sparseLong,
         "data outside its buffer view"},
        {"more sparse entries than elements", &Doc::accessors, sparseMore,
         "more sparse entries than elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each row, so one replaced part never carries over into the next
        // case.
        Doc d;
        d.*c.part = c.text;
        ExpectRefused(Write("case.glb", Glb(d.Json(), d.bin)), c.why);
    }
    Doc d;
    d.accessors = bigIndices;
    d.primitives = R"([{"attributes":{"POSITION":0},"indices":1}])";
    ExpectRefused(Write("indices.glb", Glb(d.Json(), d.bin)), "data outside its buffer view");
}

// Byte and short data follow glTF's layout rules: components at multiples of their size,
// every vertex attribute element on a 4-byte boundary (vectors of bytes or shorts padded
// through the view's stride), and bounds that count the stride, not the packed size.
TEST_F(GltfHostile, IntegerDataOffItsAlignmentOrPastItsViewIsRefused) {
    struct Case {
        const char* name;
        std::string view;     // buffer view 1, over bytes 36-63
        std::string accessor; // accessor 1, over view 1
        std::string use;      // the primitive's members, using it
        const char* why;      // empty: the model loads
    };
    const std::string normal = R"("attributes":{"POSITION":0,"NORMAL":1})";
    const std::string target = R"("attributes":{"POSITION":0},"targets":[{"POSITION":1}])";
    const std::string index = R"("attributes":{"POSITION":0},"indices":1)";
    const auto view = [](const std::string& rest) {
        return R"({"buffer":0,"byteOffset":)" + rest + "}";
    };
    // Builds an accessor with no base view, so every delta is zero except one. The single 1-byte
    // index is at the start of view 1 and the replacement value at valuesOffset in the same view,
    // which lets a row move the value alone.
    const auto sparse = [](const char* type, int valuesOffset) {
        return std::string(R"({"componentType":)") + type +
               R"(,"normalized":true,"count":3,"type":"VEC3","sparse":{"count":1,)"
               R"("indices":{"bufferView":1,"componentType":5121},)"
               R"("values":{"bufferView":1,"byteOffset":)" +
               std::to_string(valuesOffset) + "}}}";
    };
    // Packed byte normals start at 0, 3 and 6, so the second is off its boundary; a stride of 4
    // puts them at 0, 4 and 8. For the padded shorts, stride 8 makes the last element end at 16 +
    // 6 = 22, past a view of 20 that would hold the 18 packed bytes. Indices and sparse values
    // need only their component's own alignment: a short at 37 is refused, while byte deltas may
    // start anywhere.
    const Case cases[] = {
        {"padded byte normals", view(R"(36,"byteLength":12,"byteStride":4)"),
         R"({"bufferView":1,"componentType":5120,"normalized":true,"count":3,"type":"VEC3"})",
         normal, ""},
        {"packed byte normals", view(R"(36,"byteLength":12)"),
         R"({"bufferView":1,"componentType":5120,"normalized":true,"count":3,"type":"VEC3"})",
         normal, "not aligned to 4 bytes"},
        {"short normals with a 6-byte stride", view(R"(36,"byteLength":18,"byteStride":6)"),
         R"({"bufferView":1,"componentType":5122,"normalized":true,"count":3,"type":"VEC3"})",
         normal, "must be the multiple of 4"},
        {"short normals in a 4-byte stride", view(R"(36,"byteLength":18,"byteStride":4)"),
         R"({"bufferView":1,"componentType":5122,"normalized":true,"count":3,"type":"VEC3"})",
         normal, "byte stride below the element size"},
        {"an attribute off a 4-byte boundary", view(R"(36,"byteLength":28,"byteStride":8)"),
         R"({"bufferView":1,"byteOffset":2,"componentType":5122,"count":3,"type":"VEC3"})", normal,
         "not aligned to 4 bytes"},
        {"padded short normals past the view", view(R"(36,"byteLength":20,"byteStride":8)"),
         R"({"bufferView":1,"componentType":5122,"normalized":true,"count":3,"type":"VEC3"})",
         normal, "data outside its buffer view"},
        {"packed short indices", view(R"(36,"byteLength":6)"),
         R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"})", index, ""},
        {"short indices at an odd offset", view(R"(37,"byteLength":6)"),
         R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"})", index,
         "not aligned to 2 bytes"},
        {"sparse short deltas", view(R"(36,"byteLength":8)"), sparse("5122", 2), target, ""},
        {"sparse short deltas at an odd offset", view(R"(36,"byteLength":8)"), sparse("5122", 1),
         target, "sparse data not aligned"},
        {"sparse byte deltas at any offset", view(R"(36,"byteLength":4)"), sparse("5120", 1),
         target, ""},
        {"sparse short deltas past the view", view(R"(36,"byteLength":6)"), sparse("5122", 2),
         target, "data outside its buffer view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        // Bytes 0-35 hold the valid positions, and the 28 bytes after them are for view 1. The
        // longest view in the table uses all 28, so a refusal is about the accessor or stride and
        // not about the buffer's end.
        d.bin = std::string(64, '\0');
        d.buffers = R"([{"byteLength":64}])";
        d.views = R"([{"buffer":0,"byteLength":36},)" + c.view + "]";
        d.accessors =
            R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},)" + c.accessor + "]";
        d.primitives = "[{" + c.use + "}]";
        const std::string p = Write("case.glb", Glb(d.Json(), d.bin));
        // An empty reason marks a row that must load. These rows keep the checks from becoming
        // stricter than the format.
        if (*c.why)
            ExpectRefused(p, c.why);
        else
            EXPECT_NE(LoadGltfMesh(p, "Tri"), nullptr);
    }
}

// A file that needs an extension the loader does not read is refused by name, and its name
// is escaped like any text from the file.
TEST_F(GltfHostile, RequiredExtensionsOtherThanQuantizationAreRefused) {
    Doc d;
    d.extra = R"(,"extensionsUsed":["KHR_mesh_quantization","EXT_\u0007odd"],)"
              R"("extensionsRequired":["KHR_mesh_quantization","EXT_\u0007odd"])";
    ExpectRefused(Write("ext.glb", Glb(d.Json(), d.bin)), "needs extension 'EXT_\\x07odd'");
    // EXT_other is used but not required. A model may be loaded without such an extension, so it
    // must not be refused.
    d.extra = R"(,"extensionsUsed":["KHR_mesh_quantization","EXT_other"],)"
              R"("extensionsRequired":["KHR_mesh_quantization"])";
    EXPECT_NE(LoadGltfMesh(Write("used.glb", Glb(d.Json(), d.bin)), "Tri"), nullptr);
}

// One tiny accessor shared by many morph targets of a three-vertex primitive, next to a
// larger primitive without targets: every target would be padded to every vertex.
TEST_F(GltfHostile, MorphTargetsPaddedPastTheDataAreRefused) {
    // Padded to all 3003 vertices, 2000 targets of 12-byte deltas would take 2000 * 3003 * 12 =
    // 72072000 bytes, from 36000 bytes of data.
    const size_t vertices = 3000, targets = 2000;
    Doc d;
    d.bin = std::string(vertices * 12, '\0');
    const std::string len = std::to_string(d.bin.size());
    d.buffers = "[{\"byteLength\":" + len + "}]";
    d.views = "[{\"buffer\":0,\"byteLength\":" + len + "}]";
    d.accessors = R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},)"
                  R"({"bufferView":0,"componentType":5126,"count":)" +
                  std::to_string(vertices) + R"(,"type":"VEC3"}])";
    // glTF wants the same number of targets on every primitive of a mesh, so the large primitive
    // carries 2000 empty ones. Without them the file could be refused for the mismatch instead of
    // the size.
    d.primitives = R"([{"attributes":{"POSITION":0},"targets":[)" +
                   Repeat(R"({"POSITION":0})", targets) +
                   R"(]},{"attributes":{"POSITION":1},"targets":[)" + Repeat("{}", targets) + "]}]";
    ExpectRefused(Write("targets.glb", Glb(d.Json(), d.bin)), "more than the file's data can hold");

    // The same shapes over few vertices are an ordinary model.
    Doc small = d;
    // With the large primitive gone the shapes cover three vertices, 40 * 3 * 12 = 1440 bytes of
    // deltas, so the number of targets alone is no reason to refuse.
    small.primitives =
        R"([{"attributes":{"POSITION":0},"targets":[)" + Repeat(R"({"POSITION":0})", 40) + "]}]";
    auto mesh = LoadGltfMesh(Write("few.glb", Glb(small.Json(), small.bin)), "Tri");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->blendShapeCount(), 40);
}

// tinygltf copies the binary chunk for every buffer that names no file.
TEST_F(GltfHostile, BuffersDeclaringMoreThanAModelMayTakeAreRefused) {
    // 65 buffers of 1 MiB declare 68157440 bytes, just above 64 MiB, while the file itself is
    // little more than 1 MiB. Limiting the file's size would not catch this, so the declared
    // lengths have to be added up. Three such buffers are within the limit.
    Doc d;
    d.bin = std::string(size_t(1) << 20, '\0');
    d.buffers = "[" + Repeat(R"({"byteLength":1048576})", 65) + "]";
    ExpectRefused(Write("copies.glb", Glb(d.Json(), d.bin)), "its buffers declare 68157440 bytes");
    d.buffers = "[" + Repeat(R"({"byteLength":1048576})", 3) + "]";
    EXPECT_NE(LoadGltfMesh(Write("three.glb", Glb(d.Json(), d.bin)), "Tri"), nullptr);
}

// The depth has to be checked on the raw text, since a recursive parser could run out of stack on
// this many levels. Both containers are tried because the JSON is reached differently in each:
// inside a chunk, or as the whole file.
TEST_F(GltfHostile, DeepJsonIsRefusedBeforeParsing) {
    Doc deep;
    deep.extra = R"(,"extras":)" + std::string(300000, '[') + std::string(300000, ']');
    ExpectRefused(Write("deep.glb", Glb(deep.Json(), deep.bin)), "nested deeper than 64 levels");
    ExpectRefused(Write("deep.gltf", deep.Json()), "nested deeper than 64 levels");

    // 64 levels in all (the document's own object counts) load, 65 do not.
    Doc edge;
    // The document's own braces are level 1, so 63 nested arrays reach exactly 64.
    edge.extra = R"(,"extras":)" + std::string(63, '[') + std::string(63, ']');
    EXPECT_NE(LoadGltfMesh(Write("edge.glb", Glb(edge.Json(), edge.bin)), "Tri"), nullptr);
    edge.extra = R"(,"extras":)" + std::string(64, '[') + std::string(64, ']');
    ExpectRefused(Write("over.glb", Glb(edge.Json(), edge.bin)), "nested deeper than 64 levels");

    // Brackets inside strings, escaped quotes included, are text.
    Doc text;
    // The escaped quote does not end the name. A scanner that took it for the end would count the
    // 1002 brackets after it as nesting and refuse a valid model.
    text.meshName = R"(a \"[[)" + std::string(1000, '[');
    EXPECT_NE(LoadGltfMesh(Write("text.glb", Glb(text.Json(), text.bin)), ""), nullptr);
}

// Covers the checks on the file itself, made before its content matters: its kind and its size,
// for the model and for a buffer file it points to.
TEST_F(GltfHostile, OnlyRegularFilesOfAModelsSize) {
    fs::create_directory(dir.path / "folder.glb");
    ExpectRefused((dir.path / "folder.glb").string(), "not a regular file");

    Doc d;
    const std::string big = Write("big.glb", Glb(d.Json(), d.bin));
    // One byte over 64 MiB, the smallest size to be refused. The valid model is still at the front
    // of the file, so only the size can be the cause.
    fs::resize_file(big, (uintmax_t(64) << 20) + 1); // sparse: no disk space used
    ExpectRefused(big, "67108865 bytes, more than the 67108864");

    // A text model's buffer file must be regular too.
    fs::create_directory(dir.path / "data.bin");
    Doc t;
    // The uri is relative to the model's directory, so it names the folder just created. The error
    // still has to name the model's path as well as the reason.
    t.buffers = R"([{"byteLength":36,"uri":"data.bin"}])";
    ExpectRefused(Write("text.gltf", t.Json()), "not a regular file");
}

// Names from a file, and names asked for by the caller, end up in log text, where raw escape
// sequences could drive a terminal. Both kinds must be printed in escaped form.
TEST_F(GltfHostile, NamesFromTheFileAreEscapedInMessages) {
    Doc d;
    d.meshName = R"(\u001b[2JFace)";
    // Four positions need 48 bytes and the view has 36. The error this causes quotes the mesh
    // name, which is what the test wants to read.
    d.accessors = R"([{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3"}])";
    const std::string p = Write("esc.glb", Glb(d.Json(), d.bin));
    LogCapture log;
    EXPECT_EQ(LoadGltfMesh(p, ""), nullptr);
    EXPECT_EQ(LoadGltfMesh(p, "\x1b]0;title\x07"), nullptr);
    // Without this the loop below would pass on an empty log.
    ASSERT_FALSE(log.entries().empty());
    for (const auto& e : log.entries())
        EXPECT_EQ(e.text.find('\x1b'), std::string::npos) << e.text;
    EXPECT_TRUE(HasText(log, "mesh '\\x1b[2JFace' primitive 0 POSITION"));
    EXPECT_TRUE(HasText(log, "no mesh named '\\x1b]0;title\\x07'"));
}

} // namespace

// Values that parse but no model of ours holds: the collider's binning, the stroke's texel
// and the pose turned them into undefined float-to-int conversions or NaN everywhere.
TEST_F(GltfHostile, NonFiniteOrHugeValuesAreRefusedNamingTheAccessor) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // Floats 0-8 are the positions, 9-17 the deltas and 18-23 the texture coordinates. Index 4
        // is thus vertex 1's y, and 19 the second coordinate of the first pair.
        size_t floatIndex; // which float of the 3 positions + 3 deltas + 3 uvs to replace
        float value;
        const char* why;
    };
    // The limit is inclusive: 100000 loads and 100001 is refused. Each expected text names the
    // attribute or morph target and its accessor wherever the row is about finding the culprit.
    const Case cases[] = {
        {"NaN position", 4, nan, "POSITION (accessor 0): a value is NaN"},
        {"infinite position", 0, -inf, "POSITION (accessor 0): a value is infinite"},
        {"huge position", 8, 1e30f, "POSITION (accessor 0): value 1e+30 is beyond \u00b1100000"},
        {"NaN morph delta", 9, nan, "morph target 0 POSITION (accessor 1): a value is NaN"},
        {"huge texture coordinate", 19, 1e30f, "TEXCOORD_0 (accessor 2): value"},
        {"NaN texture coordinate", 18, nan, "TEXCOORD_0 (accessor 2): a value is NaN"},
        {"at the limit", 0, 1e5f, ""},
        {"just past it", 0, 100001.f, "value 100001 is beyond \u00b1100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        // 9 + 9 + 6 = 24 floats, 96 bytes. The unmodified values are all finite and small, so only
        // the replaced one can cause a refusal.
        std::vector<float> f = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1};
        f[c.floatIndex] = c.value;
        // Copies the floats in the machine's own byte order, which matches glTF's little-endian
        // data only on a little-endian machine.
        d.bin.assign(reinterpret_cast<const char*>(f.data()), f.size() * sizeof(float));
        d.buffers = R"([{"byteLength":96}])";
        // View 0 covers positions and deltas, 72 bytes, with accessor 1 starting at byte 36 inside
        // it; view 1 covers the 24 bytes of texture coordinates.
        d.views = R"([{"buffer":0,"byteLength":72},{"buffer":0,"byteOffset":72,"byteLength":24}])";
        d.accessors = R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},)"
                      R"({"bufferView":0,"byteOffset":36,"componentType":5126,"count":3,)"
                      R"("type":"VEC3"},)"
                      R"({"bufferView":1,"componentType":5126,"count":3,"type":"VEC2"}])";
        d.primitives =
            R"([{"attributes":{"POSITION":0,"TEXCOORD_0":2},"targets":[{"POSITION":1}]}])";
        const std::string p = Write("values.glb", Glb(d.Json(), d.bin));
        if (*c.why)
            ExpectRefused(p, c.why);
        else
            EXPECT_NE(LoadGltfMesh(p, "Tri"), nullptr);
    }

    // Node transforms and weights come from the JSON as doubles, past float's range too.
    struct NodeCase {
        const char* node;
        const char* why;
    };
    // 1e39 is a valid double but beyond float's largest value, about 3.4e38, so narrowing it first
    // would give infinity. The zero rotation has finite components but no direction, and cannot be
    // normalized. The matrix is stored by columns, so its 1e300 is the z translation.
    const NodeCase nodes[] = {
        {R"({"mesh":0,"translation":[0,1e39,0]})", "node 0 translation: value"},
        {R"({"mesh":0,"scale":[1,1,-1e6]})", "node 0 scale: value -1e+06"},
        {R"({"mesh":0,"rotation":[0,0,0,0]})", "node 0 rotation: a quaternion of length 0"},
        {R"({"mesh":0,"matrix":[1,0,0,0,0,1,0,0,0,0,1,0,0,0,1e300,1]})", "node 0 matrix: value"},
        {R"({"mesh":0,"weights":[1e20]})", "node 0 weights: value"},
    };
    for (const NodeCase& c : nodes) {
        SCOPED_TRACE(c.node);
        Doc d;
        std::string json = d.Json();
        const std::string plain = R"("nodes":[{"mesh":0}])";
        // Relies on Json() containing exactly this node text. If that text changes, find returns
        // npos and replace throws, so the two must be edited together.
        json.replace(json.find(plain), plain.size(), std::string(R"("nodes":[)") + c.node + "]");
        const std::string p = Write("node.glb", Glb(json, d.bin));
        LogCapture log;
        // Only the scene loader is called, since transforms and weights here belong to the node
        // and not to the mesh.
        EXPECT_EQ(LoadGltfScene(scene, p, nullptr), nullptr);
        EXPECT_TRUE(HasText(log, p) && HasText(log, c.why)) << "no error with '" << c.why << "'";
    }
}
