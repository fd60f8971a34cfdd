/*
 * Checks the threaded resize against a plain single-loop one and against small cases worked out by
 * hand. Plain is the reference and Noise feeds it repeatable pixels, so Scale can be compared byte
 * for byte at many worker counts. ThreadedScale is tested on a texture, where a refused size must
 * leave everything as it was.
 */
#include "src/paint/TextureScale.h"
#include "engine/gfx/Texture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using eng::Color;
using eng::Color32;

namespace {

// The resize written the plain way: the whole source as floats, one loop, no threads.
std::vector<Color32> Plain(const std::vector<Color32>& src, int w, int h, int w2, int h2) {
    std::vector<Color> f(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        f[i] = eng::ToColor(src[i]);
    // The step is (w - 1) / w2, so 8 to 4 texels samples columns 0, 1.75, 3.5 and 5.25. The last
    // step stays below w - 1, which keeps fx + 1 inside the row as long as the source is at least
    // 2 by 2. Results are compared exactly, so a rearranged formula that rounds differently could
    // fail the tests.
    const float rX = 1.f / (float(w2) / float(w - 1)), rY = 1.f / (float(h2) / float(h - 1));
    auto lerp = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    };
    std::vector<Color32> out(size_t(w2) * size_t(h2));
    for (int y = 0; y < h2; ++y)
        for (int x = 0; x < w2; ++x) {
            // The whole part picks the texel and the fraction is the mixing weight: 1.75 gives
            // texel 1 and weight 0.75.
            const int fy = int(std::floor(float(y) * rY)), fx = int(std::floor(float(x) * rX));
            const float ty = float(y) * rY - float(fy), tx = float(x) * rX - float(fx);
            const Color top = lerp(f[size_t(fy * w + fx)], f[size_t(fy * w + fx + 1)], tx);
            const Color bot =
                lerp(f[size_t((fy + 1) * w + fx)], f[size_t((fy + 1) * w + fx + 1)], tx);
            out[size_t(y * w2 + x)] = eng::ToColor32(lerp(top, bot, ty));
        }
    return out;
}

// The generator's sequence is fixed by the standard and the braces evaluate left to right, so a
// seed gives the same pixels on every run.
std::vector<Color32> Noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Color32> px(size_t(w) * size_t(h));
    for (auto& p : px)
        p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
    return px;
}

} // namespace

TEST(TextureScale, MixesTheFourTexelsAroundTheStep) {
    // 4 x 2 to 2 x 1: rX = 3 / 2, so target column 1 sits halfway between columns 1 and 2.
    std::vector<Color32> src = {{0, 0, 0, 255},      {60, 10, 0, 255},   {120, 20, 0, 255},
                                {180, 30, 0, 255},   {0, 0, 200, 255},   {60, 10, 200, 255},
                                {120, 20, 200, 255}, {180, 30, 200, 255}};
    std::vector<Color32> dst(2);
    ASSERT_TRUE(TextureScale::Scale(src, 4, 2, dst, 2, 1, true, 1));
    EXPECT_EQ(dst[0], (Color32{0, 0, 0, 255}));
    // Halfway between 60 and 120 is 90, and between 10 and 20 is 15. The single target row sits on
    // source row 0, so none of the blue from row 1 gets in.
    EXPECT_EQ(dst[1], (Color32{90, 15, 0, 255}));
}

TEST(TextureScale, MatchesThePlainLoopWhateverTheSplit) {
    const int w = 97, h = 61, w2 = 40, h2 = 23;
    const auto src = Noise(w, h, 7);
    const auto want = Plain(src, w, h, w2, h2);
    // The target has 23 rows: the counts run from a single worker through one fewer than the rows
    // and exactly as many to far more than there are.
    for (int workers : {1, 2, 3, 5, 8, 22, 23, 500}) {
        std::vector<Color32> got(size_t(w2) * size_t(h2));
        ASSERT_TRUE(TextureScale::Scale(src, w, h, got, w2, h2, true, workers));
        EXPECT_EQ(got, want) << workers << " workers";
    }
}

TEST(TextureScale, StaysInsideSourcesOneTexelWideOrHigh) {
    // A width or height of 1 has no neighbour to mix: the edge texel is held.
    const std::vector<Color32> column = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}};
    std::vector<Color32> dst(2 * 2);
    ASSERT_TRUE(TextureScale::Scale(column, 1, 3, dst, 2, 2, true, 2));
    EXPECT_EQ(dst[0], (Color32{10, 0, 0, 255}));
    EXPECT_EQ(dst[1], (Color32{10, 0, 0, 255}));
    EXPECT_EQ(dst[2].r, 20); // row 1: y * rY = 1
    // One target row with four workers: a split that leaves most of them without work.
    std::vector<Color32> one(1);
    EXPECT_TRUE(TextureScale::Scale(column, 1, 3, one, 1, 1, true, 4));
    EXPECT_EQ(one[0], (Color32{10, 0, 0, 255}));
}

TEST(TextureScale, ThreadedScaleResizesInPlaceAndRefusesBadSizes) {
    eng::Texture tex(8, 8);
    tex.SetPixels32(Noise(8, 8, 3));
    // A copy, because the resize replaces the texture's own pixels.
    const auto before = tex.GetPixels32();
    const uint64_t version = tex.version();
    TextureScale::ThreadedScale(tex, 4, 4, true);
    EXPECT_EQ(tex.width(), 4);
    EXPECT_EQ(tex.height(), 4);
    EXPECT_GT(tex.version(), version);
    EXPECT_EQ(tex.GetPixels32(), Plain(before, 8, 8, 4, 4));

    const auto kept = tex.GetPixels32();
    // A zero width, a negative height and a width one past the limit; each call must leave size
    // and pixels alone.
    for (auto [w, h] :
         {std::pair{0, 4}, std::pair{4, -1}, std::pair{eng::Texture::kMaxSize + 1, 2}}) {
        TextureScale::ThreadedScale(tex, w, h, true);
        EXPECT_EQ(tex.width(), 4);
        EXPECT_EQ(tex.GetPixels32(), kept);
    }
    // A 2 by 2 target needs four texels, so three must be refused.
    std::vector<Color32> wrong(3);
    EXPECT_FALSE(TextureScale::Scale(kept, 4, 4, wrong, 2, 2, true));
}

// Each texel's red is its index. Without mixing the step is 4 / 2 = 2, so columns 0 and 2 of rows
// 0 and 2 are taken: 0, 2, 8 and 10. The (w - 1) / w2 step of the mixing resize would be 1.5 and
// would land on column 1 instead.
TEST(TextureScale, PointResizePicksTheTexelUnderTheStep) {
    std::vector<Color32> src(16);
    for (int i = 0; i < 16; ++i)
        src[size_t(i)] = {uint8_t(i), 0, 0, 255};
    std::vector<Color32> dst(4);
    ASSERT_TRUE(TextureScale::Scale(src, 4, 4, dst, 2, 2, false, 2));
    EXPECT_EQ(dst[0].r, 0);
    EXPECT_EQ(dst[1].r, 2);
    EXPECT_EQ(dst[2].r, 8);
    EXPECT_EQ(dst[3].r, 10);
}
