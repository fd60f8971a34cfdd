#include "engine/gfx/Color.h"

#include <cmath>

namespace eng {

uint8_t FloatToByte(float c) {
    if (!(c > 0.f)) return 0; // also catches NaN
    if (c >= 1.f) return 255;
    // Explicit half-to-even so the result never depends on the FPU rounding mode.
    float v = c * 255.f;
    float f = std::floor(v);
    float diff = v - f;
    int i = int(f);
    if (diff > 0.5f || (diff == 0.5f && (i & 1))) ++i;
    return uint8_t(i);
}

Color32 ToColor32(const Color& c) {
    return {FloatToByte(c.r), FloatToByte(c.g), FloatToByte(c.b), FloatToByte(c.a)};
}

Color ToColor(const Color32& c) {
    return {ByteToFloat(c.r), ByteToFloat(c.g), ByteToFloat(c.b), ByteToFloat(c.a)};
}

} // namespace eng
