// Color: the two colour forms of the engine.
// Color32 is what texture pixels hold (four bytes); Color is what catalogue, design and
// material colours hold (four floats, nominally 0..1). The conversions below are the only
// sanctioned way between the two, so every part of the game rounds the same way.
#pragma once
#include <cstdint>

namespace eng {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

uint8_t FloatToByte(float c); // clamp(c, 0, 1) * 255, nearest, halves to even; NaN -> 0
inline float ByteToFloat(uint8_t c) {
    return float(c) / 255.f;
}
Color32 ToColor32(const Color& c); // FloatToByte per channel
Color ToColor(const Color32& c);   // ByteToFloat per channel

} // namespace eng
