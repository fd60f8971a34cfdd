/*
 * Loads a picture by name from the assets directory and decodes it with libspng to RGBA; a
 * missing, empty or undecodable file leaves ok false, so callers check ok before touching pixels.
 */
#include "PngFile.h"

#include "GltfFile.h"

#include <spng.h>

#include <fstream>
#include <iterator>

namespace assettest {

Png readPng(const std::string& name) {
    Png p;
    std::ifstream f(assetsDir() + "/" + name + ".png", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    if (bytes.empty()) return p;
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_ihdr ihdr{};
    size_t size = 0;
    // The header gives the decoded size, so the buffer exists before decoding.
    if (spng_get_ihdr(ctx, &ihdr) == 0 &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0) {
        p.rgba.resize(size);
        p.ok = spng_decode_image(ctx, p.rgba.data(), size, SPNG_FMT_RGBA8, 0) == 0;
        p.w = ihdr.width;
        p.h = ihdr.height;
    }
    spng_ctx_free(ctx);
    return p;
}

} // namespace assettest
