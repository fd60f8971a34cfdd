// fuzz_seeds OUT_DIR: writes the generated seed inputs into OUT_DIR/png and OUT_DIR/gltf:
// small PNGs of every colour type the decoder handles (grey, grey-alpha, palette with
// transparency, RGB, RGBA, 1/4/16-bit, interlaced) and a one-triangle glTF model in both
// the text and the binary form. Deterministic; the output is checked in as fuzz/corpus.
#include <spng.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A failed open leaves the stream in its fail state and the write then does nothing, so the one
// test catches both cases. A failure ends the whole run with status 1.
void Write(const fs::path& path, const void* data, size_t size) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), std::streamsize(size));
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// One picture to generate. bitDepth counts bits per sample, not per pixel: rgba16.png has 4
// samples of 16 bits, so 8 bytes a pixel. interlace is copied into the header, 0 for plain rows
// and 1 for Adam7.
struct Png {
    const char* name;
    uint32_t width, height;
    uint8_t colorType, bitDepth, interlace;
};

// Row bytes of packed samples, as the PNG format lays them out.
size_t RowBytes(const Png& p) {
    int channels = 1;
    switch (p.colorType) {
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        channels = 2;
        break;
    case SPNG_COLOR_TYPE_TRUECOLOR:
        channels = 3;
        break;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
        channels = 4;
        break;
    // Greyscale and palette pictures have one sample a pixel; a palette sample is an index, not a
    // colour.
    default:
        break;
    }
    // Rounds up, since a PNG row starts on a whole byte: grey1.png needs 9 bits, so (9 + 7) / 8 =
    // 2 bytes, and palette4.png 7 x 4 = 28 bits, so 4 bytes.
    return (size_t(p.width) * channels * p.bitDepth + 7) / 8;
}

void WritePng(const fs::path& dir, const Png& p) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = p.width;
    ihdr.height = p.height;
    ihdr.bit_depth = p.bitDepth;
    ihdr.color_type = p.colorType;
    ihdr.interlace_method = p.interlace;
    spng_set_ihdr(ctx, &ihdr);
    if (p.colorType == SPNG_COLOR_TYPE_INDEXED) {
        spng_plte plte{};
        // 16 entries at 4 bits, so whatever index the pixel bytes hold names an entry. The
        // formulas stay within a byte up to there: entry 15 is 255, 60, 75.
        plte.n_entries = 1u << p.bitDepth;
        for (uint32_t i = 0; i < plte.n_entries; ++i)
            plte.entries[i] = {uint8_t(i * 17), uint8_t(255 - i * 13), uint8_t(i * 5), 0};
        spng_set_plte(ctx, &plte);
        spng_trns trns{};
        // The list may be shorter than the palette: by the PNG standard, entries without an alpha
        // are opaque. Here entry 0 is clear, entry 1 about half and 2 to 15 solid.
        trns.n_type3_entries = 2;
        trns.type3_alpha[0] = 0;
        trns.type3_alpha[1] = 128;
        spng_set_trns(ctx, &trns);
    }
    std::vector<uint8_t> pixels(RowBytes(p) * p.height);
    // A fixed pattern keeps the output the same from run to run: 11, 48, 85 and so on, wrapping at
    // 256 (233 is followed by 14).
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 37 + 11);
    int err =
        spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t len = 0;
    void* out = err ? nullptr : spng_get_png_buffer(ctx, &len, &err);
    if (!out) {
        std::fprintf(stderr, "%s: %s\n", p.name, spng_strerror(err));
        std::exit(1);
    }
    Write(dir / p.name, out, len);
    // The finished buffer belongs to the caller, so it is released apart from the context.
    std::free(out);
    spng_ctx_free(ctx);
}

// One triangle with positions, normals, texture coordinates, a morph target and indices.
std::vector<uint8_t> TriangleBuffer() {
    const float pos[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float nrm[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    const float morph[] = {0, 0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f};
    // The fourth index is padding: the accessor reads 3 and its view spans 6 bytes, but 8 bytes
    // bring the buffer to 140, a multiple of 4.
    const uint16_t idx[] = {0, 1, 2, 0};
    std::vector<uint8_t> b;
    // The first element spells out its pair type, which lets the other arrays, of different
    // element types, convert to it. The order here fixes the offsets 0, 36, 72, 96 and 132 that
    // TriangleJson names.
    for (auto [p, n] : {std::pair{static_cast<const void*>(pos), sizeof pos},
                        {nrm, sizeof nrm},
                        {uv, sizeof uv},
                        {morph, sizeof morph},
                        {idx, sizeof idx}}) {
        const auto* c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
    }
    return b; // 36 + 36 + 24 + 36 + 8 = 140 bytes
}

// The offsets and counts are literals matching TriangleBuffer, so a change to one needs the same
// change in the other. An empty bufferUri drops the "uri" key, which in a .glb makes the buffer
// mean the binary chunk.
std::string TriangleJson(const std::string& bufferUri, size_t length) {
    std::string uri = bufferUri.empty() ? "" : "\"uri\":\"" + bufferUri + "\",";
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
           R"("nodes":[{"name":"Tri","mesh":0,"translation":[0,0,1],"rotation":[0,0,0,1],)"
           R"("scale":[1,1,1],"weights":[0.5]}],)"
           R"("meshes":[{"name":"Tri","primitives":[{"attributes":{"POSITION":0,"NORMAL":1,)"
           R"("TEXCOORD_0":2},"indices":4,"material":0,"targets":[{"POSITION":3}]}],)"
           R"("weights":[0.25]}],)"
           R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1,0.5,0.5,1]}}],)"
           R"("buffers":[{)" +
           uri + R"("byteLength":)" + std::to_string(length) +
           R"(}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":132},)"
           R"({"buffer":0,"byteOffset":132,"byteLength":6}],)"
           R"("accessors":[)"
           R"({"bufferView":0,"byteOffset":0,"componentType":5126,"count":3,"type":"VEC3",)"
           R"("min":[0,0,0],"max":[1,1,0]},)"
           R"({"bufferView":0,"byteOffset":36,"componentType":5126,"count":3,"type":"VEC3"},)"
           R"({"bufferView":0,"byteOffset":72,"componentType":5126,"count":3,"type":"VEC2"},)"
           R"({"bufferView":0,"byteOffset":96,"componentType":5126,"count":3,"type":"VEC3"},)"
           R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}

std::string Base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        // Bytes missing at the end count as zero and show as '='. Bytes 1, 2, 3 give 0x010203, cut
        // into 0, 16, 8, 3, or "AQID"; the triangle's 140 bytes leave 2 over, so its text ends in
        // one '='.
        const uint32_t v = uint32_t(in[i]) << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                           (i + 2 < in.size() ? in[i + 2] : 0);
        out += abc[v >> 18 & 63];
        out += abc[v >> 12 & 63];
        out += i + 1 < in.size() ? abc[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? abc[v & 63] : '=';
    }
    return out;
}

// Low byte first, as the binary glTF form stores its numbers: 0x46546C67 comes out as 67 6C 54 46.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void WriteGltf(const fs::path& dir) {
    const std::vector<uint8_t> bin = TriangleBuffer();
    const std::string text =
        TriangleJson("data:application/octet-stream;base64," + Base64(bin), bin.size());
    Write(dir / "triangle.gltf", text.data(), text.size());

    std::string json = TriangleJson("", bin.size());
    // Chunks must end on a multiple of 4. Spaces are harmless after JSON text, where zero bytes
    // would not be; the binary chunk below takes zeros.
    while (json.size() % 4)
        json += ' ';
    std::vector<uint8_t> chunk = bin;
    while (chunk.size() % 4)
        chunk.push_back(0);
    std::vector<uint8_t> glb;
    Put32(glb, 0x46546C67); // "glTF"
    Put32(glb, 2);
    // The total counts the 12-byte header and both 8-byte chunk headers; each chunk's own length
    // counts its padded content only.
    Put32(glb, uint32_t(12 + 8 + json.size() + 8 + chunk.size()));
    Put32(glb, uint32_t(json.size()));
    Put32(glb, 0x4E4F534A); // "JSON"
    glb.insert(glb.end(), json.begin(), json.end());
    Put32(glb, uint32_t(chunk.size()));
    Put32(glb, 0x004E4942); // "BIN\0"
    glb.insert(glb.end(), chunk.begin(), chunk.end());
    Write(dir / "triangle.glb", glb.data(), glb.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out / "png");
    fs::create_directories(out / "gltf");
    // The sizes reach uneven cases: rows ending inside a byte (9 pixels of 1 bit, 7 of 4 bits) and
    // an interlaced picture one pixel larger than Adam7's 8 x 8 tile.
    const Png pngs[] = {
        {"grey8.png", 5, 3, SPNG_COLOR_TYPE_GRAYSCALE, 8, 0},
        {"grey1.png", 9, 3, SPNG_COLOR_TYPE_GRAYSCALE, 1, 0},
        {"greyalpha16.png", 2, 2, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 16, 0},
        {"palette4.png", 7, 4, SPNG_COLOR_TYPE_INDEXED, 4, 0},
        {"rgb8.png", 4, 4, SPNG_COLOR_TYPE_TRUECOLOR, 8, 0},
        {"rgba8.png", 3, 5, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, 0},
        {"rgba16.png", 2, 3, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, 0},
        {"rgb8-interlaced.png", 9, 9, SPNG_COLOR_TYPE_TRUECOLOR, 8, 1},
    };
    for (const Png& p : pngs)
        WritePng(out / "png", p);
    WriteGltf(out / "gltf");
    return 0;
}
