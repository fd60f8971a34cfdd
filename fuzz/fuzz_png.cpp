// The PNG decoder on any bytes, as a damaged or hostile picture gives.
#include "engine/gfx/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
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
    return 0;
}
