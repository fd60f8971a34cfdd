// Hue / saturation / value and hex text: the corners of the colour cube, greys, round
// trips through bytes, and the text the parser refuses.
#include "engine/gfx/ColorSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using eng::Color;
using eng::Hsv;

namespace {

::testing::AssertionResult Near(const Color& got, const Color& want, float tol = 1e-5f) {
    // A NaN channel makes its own comparison false, so it falls through to the failure instead of
    // passing unnoticed.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol && std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") want ("
           << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

} // namespace

// Each row is checked both ways, RGB from HSV and HSV from RGB, then through hex text. Greys have
// no hue of their own, so the table also fixes the convention that they read back with hue 0 and
// saturation 0.
TEST(ColorSpace, HsvAndRgbAgreeOnTheCornersAndTheGreys) {
    struct Case {
        const char* name;
        Hsv hsv;
        Color rgb;
        const char* hex;
    };
    // Dark rose worked out: value 0.8 is the largest channel and saturation 0.5 puts the smallest
    // at 0.8 * (1 - 0.5) = 0.4. Hue 330 lies halfway from magenta (300) to red (360), so blue is
    // midway, 0.6. In bytes that is 204, 102, 153, or CC 66 99.
    for (const Case& c : std::vector<Case>{
             {"red", {0, 1, 1}, {1, 0, 0, 1}, "#FF0000"},
             {"yellow", {60, 1, 1}, {1, 1, 0, 1}, "#FFFF00"},
             {"green", {120, 1, 1}, {0, 1, 0, 1}, "#00FF00"},
             {"cyan", {180, 1, 1}, {0, 1, 1, 1}, "#00FFFF"},
             {"blue", {240, 1, 1}, {0, 0, 1, 1}, "#0000FF"},
             {"magenta", {300, 1, 1}, {1, 0, 1, 1}, "#FF00FF"},
             {"orange", {30, 1, 1}, {1, 0.5f, 0, 1}, "#FF8000"},
             {"dark rose", {330, 0.5f, 0.8f}, {0.8f, 0.4f, 0.6f, 1}, "#CC6699"},
             {"grey", {0, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 1}, "#808080"},
             {"black", {0, 0, 0}, {0, 0, 0, 1}, "#000000"},
             {"white", {0, 0, 1}, {1, 1, 1, 1}, "#FFFFFF"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(eng::HsvToRgb(c.hsv), c.rgb));
        const Hsv back = eng::RgbToHsv(c.rgb);
        // Hue is in degrees, where neighbouring floats near 330 are already about 3e-5 apart, so
        // it needs a wider tolerance than the 0..1 values.
        EXPECT_NEAR(back.h, c.hsv.h, 1e-3f);
        EXPECT_NEAR(back.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(back.v, c.hsv.v, 1e-5f);
        EXPECT_EQ(eng::FormatHex(c.rgb), c.hex);
        const auto parsed = eng::ParseHex(c.hex);
        ASSERT_TRUE(parsed);
        // Hex keeps only 8 bits a channel: 0.5 is written as 80 and comes back as 128/255, about
        // 0.502. The comparison is therefore made on bytes.
        EXPECT_EQ(eng::ToColor32(*parsed), eng::ToColor32(c.rgb));
    }
}

// Hue is taken modulo 360: -120 becomes 240 (blue) and 480 becomes 120 (green).
TEST(ColorSpace, HueWrapsAndOutOfRangeInputsClamp) {
    EXPECT_TRUE(Near(eng::HsvToRgb({360, 1, 1}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(eng::HsvToRgb({-120, 1, 1}), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(eng::HsvToRgb({480, 1, 1}), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(eng::HsvToRgb({0, 2, 3}), {1, 0, 0, 1}));
    // White at value 1 means the NaN saturation was taken as 0. The second argument is passed
    // through as alpha.
    EXPECT_TRUE(Near(eng::HsvToRgb({NAN, NAN, 1}, 0.25f), {1, 1, 1, 0.25f}));
    // The channels clamp to {1, 0, 0} before conversion, which gives pure red exactly.
    const Hsv over = eng::RgbToHsv({2, -1, 0, 1});
    EXPECT_EQ(over, (Hsv{0, 1, 1}));
    // A hue a hair below 360 from rounding never reads 360.
    EXPECT_LT(eng::RgbToHsv({1, 0, 1e-9f, 1}).h, 360.f);
}

TEST(ColorSpace, EveryByteColourSurvivesHsvAndHex) {
    // Each channel through every byte value, the others at fixed levels: 3 x 256 colours.
    for (int ch = 0; ch < 3; ++ch)
        for (int b = 0; b < 256; ++b) {
            uint8_t v[3] = {37, 200, 255};
            v[ch] = uint8_t(b);
            const eng::Color32 want{v[0], v[1], v[2], 255};
            const Color c = eng::ToColor(want);
            // Float error on the way is allowed as long as each channel lands on the byte it
            // started from.
            EXPECT_EQ(eng::ToColor32(eng::HsvToRgb(eng::RgbToHsv(c))), want)
                << "channel " << ch << " byte " << b;
            const auto parsed = eng::ParseHex(eng::FormatHex(c));
            ASSERT_TRUE(parsed);
            EXPECT_EQ(eng::ToColor32(*parsed), want);
        }
}

TEST(ColorSpace, HexParsingTakesSixDigitsAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        eng::Color32 want;
    };
    // "0x1234" and the "-12345" after the hash are six characters long, so a length check followed
    // by a lenient number conversion would accept them.
    for (const Case& c : std::vector<Case>{
             {"#a1B2c3", true, {0xA1, 0xB2, 0xC3, 255}},
             {"A1B2C3", true, {0xA1, 0xB2, 0xC3, 255}},
             {"#000000", true, {0, 0, 0, 255}},
             {"#12345", false, {}},
             {"#1234567", false, {}},
             {"zzzzzz", false, {}},
             {"#12345g", false, {}},
             {"", false, {}},
             {"#", false, {}},
             {"##123456", false, {}},
             {" 123456", false, {}},
             {"123456 ", false, {}},
             {"#-12345", false, {}},
             {"0x1234", false, {}},
             {"#FFF", false, {}},
         }) {
        SCOPED_TRACE(c.text);
        const auto got = eng::ParseHex(c.text);
        // This must be an ASSERT: the dereference below relies on a value being present whenever
        // the row expects one.
        ASSERT_EQ(got.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(eng::ToColor32(*got), c.want);
        }
    }
}
