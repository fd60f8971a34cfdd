/*
 * Converts colours between RGB, hue/saturation/value and hex text. The HSV conversions first bring
 * hue, saturation, value and the colour channels into range, while alpha passes through untouched.
 * The hex functions work on bytes, so text from FormatHex parses back to the same three bytes.
 */
#include "engine/gfx/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// NaN needs its own test: the comparisons inside std::clamp are false for it, so it would come
// back unchanged.
float Unit(float x) {
    return std::isnan(x) ? 0.f : std::clamp(x, 0.f, 1.f);
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Color HsvToRgb(Hsv hsv, float alpha) {
    float h = std::isfinite(hsv.h) ? std::fmod(hsv.h, 360.f) : 0.f;
    if (h < 0) h += 360.f;
    const float s = Unit(hsv.s), v = Unit(hsv.v);
    // Each channel: v minus the part of the chroma its distance from the hue takes away.
    auto channel = [&](float n) {
        // For hue 120 at full saturation and value, k is 1 for red, 5 for green and 3 for blue,
        // which gives 0, 1, 0.
        const float k = std::fmod(n + h / 60.f, 6.f);
        return v - v * s * std::clamp(std::min(k, 4.f - k), 0.f, 1.f);
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Hsv RgbToHsv(const Color& c) {
    const float r = Unit(c.r), g = Unit(c.g), b = Unit(c.b);
    const float max = std::max({r, g, b}), min = std::min({r, g, b});
    const float chroma = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0 ? chroma / max : 0.f;
    if (chroma <= 0) return out;
    float h;
    if (max == r)
        h = (g - b) / chroma;
    else if (max == g)
        h = (b - r) / chroma + 2.f;
    else
        h = (r - g) / chroma + 4.f;
    h *= 60.f;
    if (h < 0) h += 360.f;
    // A tiny negative hue plus 360 can round to exactly 360, which lies outside the range.
    out.h = h >= 360.f ? 0.f : h;
    return out;
}

std::string FormatHex(const Color& c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float ch : {c.r, c.g, c.b}) {
        const uint8_t b = FloatToByte(ch);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::optional<Color> ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    uint8_t bytes[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[size_t(2 * i)]), lo = HexDigit(text[size_t(2 * i + 1)]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = uint8_t(hi * 16 + lo);
    }
    return ToColor(Color32{bytes[0], bytes[1], bytes[2], 255});
}

} // namespace eng
