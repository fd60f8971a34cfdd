// Where the first window goes: 9:16 at most 90 % of the primary display's usable area,
// centred, never below the minimum; a remembered place only while it still fits a display.
#include "engine/platform/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

using eng::ScreenRect;

// Each row is one call of FirstWindowRect. Where nothing is remembered, or the remembered place is
// refused, the size goes down to whole steps of 9 by 16 pixels, so the ratio stays exact, and the
// odd half pixel of centring is dropped.
TEST(WindowPlacement, FitsTheDisplayOrComesBackWhereItWas) {
    struct Case {
        const char* what;
        std::vector<ScreenRect> displays; // usable areas, the primary first
        std::optional<ScreenRect> remembered;
        std::optional<ScreenRect> want;
    };
    const ScreenRect laptop{0, 0, 1366, 768}, hd{0, 0, 1920, 1080};
    // 90 % of 768 is 691.2, and the largest multiple of 16 below it is 43 x 16 = 688, which gives
    // a width of 43 x 9 = 387. Centred, x is (1366 - 387) / 2 = 489.5, cut to 489, and y is (768 -
    // 688) / 2 = 40.
    const ScreenRect onLaptop{489, 40, 387, 688}; // 90 % of 768 in whole 16 x 9 steps
    const Case cases[] = {
        {"1366 x 768: 688 high, 40 from the top", {laptop}, {}, onLaptop},
        {"1366 x 768 under a 32-pixel top panel",
         {{0, 32, 1366, 736}},
         {},
         ScreenRect{498, 32 + 40, 369, 656}},
        {"1920 x 1080", {hd}, {}, ScreenRect{690, 60, 540, 960}},
        {"3840 x 2160", {{0, 0, 3840, 2160}}, {}, ScreenRect{1375, 112, 1089, 1936}},
        {"800 x 600", {{0, 0, 800, 600}}, {}, ScreenRect{251, 36, 297, 528}},
        {"a portrait display: 90 % of its width",
         {{0, 0, 400, 1000}},
         {},
         ScreenRect{20, 180, 360, 640}},
        {"a display below the minimum: the minimum, centred across, at the top",
         {{10, 20, 320, 240}},
         {},
         ScreenRect{35, 20, 270, 480}},
        {"a display narrower than the minimum: at its left",
         {{0, 0, 200, 900}},
         {},
         ScreenRect{0, 210, 270, 480}},
        {"the primary display, where there are two",
         {{1920, 0, 1366, 768}, hd},
         {},
         ScreenRect{1920 + 489, 40, 387, 688}},
        {"remembered on the display",
         {laptop},
         ScreenRect{100, 50, 300, 600},
         ScreenRect{100, 50, 300, 600}},
        {"remembered on the second display",
         {laptop, {1366, 0, 1920, 1080}},
         ScreenRect{2000, 100, 540, 960},
         ScreenRect{2000, 100, 540, 960}},
        {"remembered off every display", {laptop}, ScreenRect{1500, 100, 387, 688}, onLaptop},
        {"remembered partly off the display (the display went smaller)",
         {laptop},
         ScreenRect{690, 60, 540, 960},
         onLaptop},
        {"remembered below the minimum", {laptop}, ScreenRect{10, 10, 200, 400}, onLaptop},
        {"no display known", {}, ScreenRect{0, 0, 300, 600}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = eng::FirstWindowRect(c.displays, c.remembered);
        // Must stop the test on a mismatch, since the lines below read both optionals. The row
        // without displays wants no rectangle even though it has a remembered one.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
        if (!got) continue;
        EXPECT_EQ(*got, *c.want) << c.what << ": " << got->x << ", " << got->y << " " << got->w
                                 << " x " << got->h;
        // Only a computed rectangle owes the ratio. A remembered one comes back as it was: 300 x
        // 600 passes although 300 x 16 = 4800 and 600 x 9 = 5400.
        if (!c.remembered || *got != *c.remembered) {
            EXPECT_EQ(got->w * 16, got->h * 9) << c.what << ": exactly 9:16";
        }
        // The minimum binds both kinds of result.
        EXPECT_GE(got->w, eng::kMinWindowW) << c.what;
        EXPECT_GE(got->h, eng::kMinWindowH) << c.what;
    }
}
