// The first frame's interface drawn on the CPU: coverage by pixel centre, blending,
// sampling and what it refuses. tests/platform/GLRendererTest.cpp holds it to the GL pass.
#include "engine/platform/SoftwareInterface.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

const UiRect kAll{0, 0, 16, 16};
const Color32 kWhite{255, 255, 255, 255};
const Color32 kBlack{0, 0, 0, 255};

Color32 At(const Texture& t, int x, int y) {
    return t.Pixels()[size_t(y) * size_t(t.width()) + size_t(x)];
}

} // namespace

TEST(SoftwareInterface, CoversThePixelsWhoseCentresAreInsideTheRectAndItsClip) {
    struct Case {
        glm::vec2 p0, p1;
        UiRect clip;
        int x0, x1, y0, y1; // the pixels expected white
    };
    const Case cases[] = {
        {{2, 3}, {6, 8}, kAll, 2, 6, 3, 8},
        {{2.4f, 3.6f}, {6.6f, 8.4f}, kAll, 2, 7, 4, 8}, // centres at .5 decide
        {{6, 8}, {2, 3}, kAll, 2, 6, 3, 8},             // corners given the other way round
        {{0, 0}, {16, 16}, {4, 5, 3, 2}, 4, 7, 5, 7},   // only inside the clip
        {{-5, -5}, {3, 40}, kAll, 0, 3, 0, 16},         // cut at the picture's edge
    };
    for (const Case& c : cases) {
        UiDrawList ui;
        ui.AddRect(c.p0, c.p1, kWhite, c.clip);
        Texture out(16, 16);
        ASSERT_TRUE(DrawInterfaceInSoftware(ui, out));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                ASSERT_EQ(At(out, x, y), in ? kWhite : kBlack)
                    << "pixel " << x << "," << y << " of the rect " << c.p0.x << "," << c.p0.y
                    << " - " << c.p1.x << "," << c.p1.y;
            }
    }
}

TEST(SoftwareInterface, BlendsByAlphaAndKeepsThePicturesAlpha) {
    UiDrawList ui;
    ui.AddRect({0, 0}, {16, 16}, {0, 0, 255, 255}, kAll);
    ui.AddRect({0, 0}, {8, 16}, {255, 0, 0, 64}, kAll);
    Texture out(16, 16);
    ASSERT_TRUE(DrawInterfaceInSoftware(ui, out));
    // 64/255 of red over blue.
    EXPECT_EQ(At(out, 3, 3), (Color32{64, 0, 191, 255}));
    EXPECT_EQ(At(out, 12, 3), (Color32{0, 0, 255, 255}));
}

TEST(SoftwareInterface, TrianglesSharingAnEdgeDrawItsPixelsOnce) {
    // A translucent quad given as two loose triangles (not the rectangle layout), over a
    // diagonal through pixel centres: a centre drawn twice would come out darker.
    UiDrawList ui;
    const Color32 c{255, 255, 255, 128};
    for (glm::vec2 p : {glm::vec2{0.5f, 0.5f}, {0.5f, 15.5f}, {15.5f, 15.5f}, {15.5f, 0.5f}})
        ui.vertices.push_back({p, {0, 0}, c});
    ui.indices = {0, 2, 1, 2, 0, 3}; // both windings: the interface culls nothing
    ui.commands.push_back({kAll, nullptr, 0, 6});
    Texture out(16, 16);
    ASSERT_TRUE(DrawInterfaceInSoftware(ui, out));
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Color32 p = At(out, x, y);
            if (p == kBlack) continue;
            ++drawn;
            ASSERT_EQ(p, (Color32{128, 128, 128, 255})) << "pixel " << x << "," << y;
        }
    EXPECT_EQ(drawn, 15 * 15); // the centres from 0.5 up to, not on, 15.5
}

TEST(SoftwareInterface, SamplesBilinearOrPointAtPixelCentresClampedToTheEdge) {
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel32(0, 0, {0, 0, 0, 255});
    tex->SetPixel32(1, 0, {255, 255, 255, 255});
    tex->Apply();
    struct Case {
        FilterMode filter;
        uint8_t expected[4];
    };
    // Four pixels across two texels: centres at texel 0.25, 0.75, 1.25, 1.75.
    const Case cases[] = {{FilterMode::Bilinear, {0, 64, 191, 255}},
                          {FilterMode::Point, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        tex->filter = c.filter;
        UiDrawList ui;
        ui.AddRect({0, 0}, {4, 1}, kWhite, kAll, tex);
        Texture out(4, 1);
        ASSERT_TRUE(DrawInterfaceInSoftware(ui, out));
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(out, x, 0).r, c.expected[x]) << "pixel " << x;
    }
}

TEST(SoftwareInterface, UvFarOutsideTheTextureReadsItsEdgeTexels) {
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel32(0, 0, {10, 10, 10, 255});
    tex->SetPixel32(1, 0, {250, 250, 250, 255});
    tex->Apply();
    for (FilterMode filter : {FilterMode::Bilinear, FilterMode::Point}) {
        tex->filter = filter;
        UiDrawList ui;
        ui.AddRect({0, 0}, {4, 1}, kWhite, kAll, tex, {-1e30f, 0}, {1e30f, 1});
        Texture out(4, 1);
        ASSERT_TRUE(DrawInterfaceInSoftware(ui, out));
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(out, x, 0).r, x < 2 ? 10 : 250) << "pixel " << x;
    }
}

TEST(SoftwareInterface, RefusesWhatTheGLPassRefuses) {
    UiDrawList ui;
    ui.AddRect({0, 0}, {4, 4}, kWhite, kAll);
    ui.indices.back() = 99; // past the vertices
    Texture out(16, 16);
    EXPECT_FALSE(DrawInterfaceInSoftware(ui, out));
    Texture none(0, 0);
    EXPECT_FALSE(DrawInterfaceInSoftware(UiDrawList{}, none));
}

TEST(SoftwareInterface, BandsOfALargePictureJoinWithoutASeam) {
    // Big enough to be drawn on several threads; a gradient along y crosses every band.
    auto tex = std::make_shared<Texture>(1, 256);
    for (int y = 0; y < 256; ++y)
        tex->SetPixel32(0, y, {uint8_t(y), 0, 0, 255});
    tex->Apply();
    tex->filter = FilterMode::Point;
    UiDrawList ui;
    ui.AddRect({0, 0}, {600, 1024}, kWhite, {0, 0, 600, 1024}, tex);
    Texture out(600, 1024);
    ASSERT_TRUE(DrawInterfaceInSoftware(ui, out));
    for (int y = 0; y < 1024; ++y)
        for (int x : {0, 599})
            ASSERT_EQ(At(out, x, y).r, uint8_t(y / 4)) << "pixel " << x << "," << y;
}
