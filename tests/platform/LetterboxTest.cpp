#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Letterbox, KeepsThePortraitAspectCentred) {
    struct Case {
        int w, h;
        ViewRect expect;
    };
    for (auto c : std::vector<Case>{
             {540, 960, {0, 0, 540, 960}}, // exact
             {1080, 1920, {0, 0, 1080, 1920}},
             {1000, 960, {230, 0, 540, 960}}, // too wide: bars left and right
             {540, 1200, {0, 120, 540, 960}}, // too tall: bars top and bottom
             {1920, 1080, {656, 0, 608, 1080}},
             {0, 0, {0, 0, 1, 1}}, // a minimised window still gives a view
         }) {
        EXPECT_EQ(FitView(c.w, c.h), c.expect) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsWindowPixelsToViewPixelsFromTheBottomLeft) {
    const ViewRect view = FitView(1000, 960); // x offset 230
    struct Case {
        glm::vec2 window;
        glm::vec2 scale;
        int drawableH;
        ViewRect v;
        glm::vec2 expect;
    };
    for (auto c : std::vector<Case>{
             {{0, 0}, {1, 1}, 960, {0, 0, 540, 960}, {0, 959}}, // top-left pixel
             {{0, 959}, {1, 1}, 960, {0, 0, 540, 960}, {0, 0}}, // bottom-left pixel
             {{539, 480}, {1, 1}, 960, {0, 0, 540, 960}, {539, 479}},
             {{230, 959}, {1, 1}, 960, view, {0, 0}},                     // the view's corner
             {{10, 10}, {1, 1}, 960, view, {-220, 949}},                  // over the left bar
             {{0, 0}, {2, 2}, 1920, {0, 0, 1080, 1920}, {0.5f, 1918.5f}}, // high density
         }) {
        glm::vec2 p = WindowToView(c.window, c.v, c.drawableH, c.scale);
        EXPECT_FLOAT_EQ(p.x, c.expect.x);
        EXPECT_FLOAT_EQ(p.y, c.expect.y);
    }
}
