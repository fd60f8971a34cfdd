// Colour spaces for colour pickers: hue / saturation / value and "#RRGGBB" text.
// Pure functions, no state. Hue is in degrees [0, 360), 0 red, 120 green, 240 blue;
// saturation and value 0..1. Inputs outside those ranges are wrapped (hue) or clamped.
#pragma once
#include "engine/gfx/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Hsv {
    float h = 0, s = 0, v = 0;
    friend bool operator==(const Hsv&, const Hsv&) = default;
};

Color HsvToRgb(Hsv hsv, float alpha = 1.f);
// A grey (no saturation) reads hue 0, black reads saturation 0 too: callers that keep a
// hue across greys (a picker) hold their own.
Hsv RgbToHsv(const Color& c);

// "#RRGGBB", upper case, each channel rounded as texture bytes are (FloatToByte); alpha
// is not written.
std::string FormatHex(const Color& c);
// Exactly six hex digits, either case, with or without a leading '#'; alpha 1. Anything
// else (short, long, spaces, signs, other letters) is refused.
std::optional<Color> ParseHex(std::string_view text);

} // namespace eng
