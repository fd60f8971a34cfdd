// The PNG decoder on any bytes, as a damaged or hostile picture gives, and the sprite atlas
// every interface picture goes through.
// Every chunk carries a CRC, so nearly every blind mutation would be refused at the first
// chunk it touches: the mutator below recomputes the CRCs of whatever it changed, which
// lets the fuzzer reach the header checks and the decoder behind them. Inputs with a wrong
// CRC still come from the seeds and from mutations that cut a chunk short.
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>
#include <zlib.h>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

uint32_t Read32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void FixCrcs(uint8_t* data, size_t size) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return;
    size_t at = 8;
    while (size - at >= 12) {
        const uint32_t length = Read32(data + at);
        if (length > size - at - 12) return; // the last chunk is cut short: leave it
        const uint32_t crc = uint32_t(crc32(0, data + at + 4, uInt(length) + 4));
        uint8_t* out = data + at + 8 + length;
        for (int i = 0; i < 4; ++i)
            out[i] = uint8_t(crc >> (24 - 8 * i));
        at += size_t(length) + 12;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 != 0) FixCrcs(data, size); // one in eight keeps whatever CRC it got
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto tex = eng::Texture::DecodePNG(std::span<const uint8_t>(data, size), &error);
    if (!tex) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    // A decoded picture holds exactly width x height texels, every one readable.
    if (tex->Pixels().size() != size_t(tex->width()) * size_t(tex->height())) __builtin_trap();
    volatile uint32_t sum = 0;
    for (const eng::Color32& c : tex->Pixels())
        sum = sum + c.r + c.g + c.b + c.a;
    // As an interface sprite: packed beside a small picture on a shelf page and, past a
    // small page, on a page of its own; what the atlas keeps holds the picture's corners.
    auto small = std::make_shared<eng::Texture>(3, 2);
    for (int pageSize : {2048, 64}) {
        const auto atlas = eng::SpriteAtlas::Pack({{"Picture", tex}, {"Small", small}}, pageSize);
        if (!atlas.sprites.count("Small")) __builtin_trap();
        for (const auto& page : atlas.pages)
            if (page->width() <= 0 || page->height() <= 0) __builtin_trap();
        const auto it = atlas.sprites.find("Picture");
        if (it == atlas.sprites.end()) {
            // Only a picture no page can hold with its gutter is left out.
            if (tex->width() + 4 <= eng::Texture::kMaxSize &&
                tex->height() + 4 <= eng::Texture::kMaxSize)
                __builtin_trap();
            continue;
        }
        const eng::Sprite& s = *it->second;
        const int x = int(s.x), y = int(s.y), w = tex->width(), h = tex->height();
        if (s.texture->GetPixel32(x, y) != tex->GetPixel32(0, 0) ||
            s.texture->GetPixel32(x + w - 1, y + h - 1) != tex->GetPixel32(w - 1, h - 1))
            __builtin_trap();
    }
    return 0;
}
