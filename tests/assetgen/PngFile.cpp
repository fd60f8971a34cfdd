#include "PngFile.h"

#include "GltfFile.h"

#include <spng.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace assettest {

Png readPngFile(const std::string& path) {
    Png p;
    std::error_code ec;
    constexpr uintmax_t kMaxBytes = 64u << 20; // the largest generated picture is far smaller
    if (!std::filesystem::is_regular_file(path, ec)) return p;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > kMaxBytes) return p;
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    if (bytes.empty()) return p;
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_ihdr ihdr{};
    size_t out = 0;
    if (spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &out) == 0) {
        p.rgba.resize(out);
        p.ok = spng_decode_image(ctx, p.rgba.data(), out, SPNG_FMT_RGBA8, 0) == 0;
        p.w = ihdr.width;
        p.h = ihdr.height;
    }
    spng_ctx_free(ctx);
    return p;
}

Png readPng(const std::string& name) {
    return readPngFile(assetsDir() + "/" + name + ".png");
}

} // namespace assettest
