// The compositing rule texel by texel, and the SIMD row kernel against a plain loop.
#include "src/paint/PaintKernel.h"

#include "src/paint/FalloffCurve.h"
#include "src/paint/TexelRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

using eng::Color32;

namespace {

struct Reference { // the per-texel loop as the rule states it: columns, then rows
    std::vector<Color32> canvas, mask;
    int W, H;
    // Every brush texel whose canvas texel lies inside the canvas and inside `within`.
    void Dab(const std::vector<Color32>& brush, int bw, int polS, int polV, int centre, int x,
             int y, Color32 color, bool glitter, bool mirror,
             paint::TexelRect within = {-1 << 20, -1 << 20, 1 << 20, 1 << 20}) {
        const int index = W * y + x;
        for (int bx = -polS; bx <= polS; ++bx)
            for (int by = -polV; by <= polV; ++by) {
                const int tx = x + bx, ty = y + by;
                if (tx < 0 || tx >= W || ty < 0 || ty >= H) continue;
                if (tx < within.x0 || tx >= within.x1 || ty < within.y0 || ty >= within.y1)
                    continue;
                const int t = index + by * W + bx;
                const int m = W * (y + by) + (W - 1 - (x + bx));
                const Color32 C = canvas[t], K = brush[centre + bx + by * bw];
                if (C == color) {
                    if (mirror && K.a > 0) canvas[m] = C;
                } else if (K.a != 0) {
                    Color32 N;
                    if (color.a > 0) {
                        const int s = C.a + K.a;
                        N = {uint8_t((C.r * C.a + K.r * K.a) / s),
                             uint8_t((C.g * C.a + K.g * K.a) / s),
                             uint8_t((C.b * C.a + K.b * K.a) / s), uint8_t(std::min(s, 255))};
                    } else {
                        N = C;
                        N.a = (K.a > 149 || C.a == 0)
                                  ? 0
                                  : uint8_t(std::min({int(C.a), 255 - K.a, 230}));
                    }
                    canvas[t] = N;
                    if (mirror) canvas[m] = N;
                }
                if (glitter && color.a != 0) {
                    const uint8_t g = uint8_t(std::min(mask[t].a + K.a, 255));
                    mask[t] = {g, g, g, g};
                } else {
                    mask[t] = {0, 0, 0, 0};
                }
                if (mirror) mask[m] = mask[t];
            }
    }
};

Color32 C4(int r, int g, int b, int a) {
    return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

// Random placements on a W x H canvas, kernel against the plain loop; false on a mismatch.
// `pastEdge` also places dabs one texel beyond the right and top edges, where nothing of
// the canvas may change.
// A brush of bw x bh (when given) instead of a random size up to maxBrush.
// `clipped` cuts each placement to a random rectangle as well (a face part's region):
// one mirrored about the centre column as the parts' are, or any, past the canvas edges,
// empty, or beside the point.
::testing::AssertionResult RandomDabsMatch(std::mt19937& rng, int W, int H, int maxBrush,
                                           bool pastEdge = false, int fixedW = 0, int fixedH = 0,
                                           bool clipped = false) {
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const Color32 color = rnd(0, 3) == 0 ? C4(rnd(0, 255), rnd(0, 255), rnd(0, 255), 0)
                                         : C4(rnd(0, 255), rnd(0, 255), rnd(0, 255), rnd(1, 255));
    Reference ref{std::vector<Color32>(size_t(W * H)), std::vector<Color32>(size_t(W * H)), W, H};
    for (auto& c : ref.canvas)
        c = rnd(0, 4) == 0 ? color : C4(rnd(0, 255), rnd(0, 255), rnd(0, 255), rnd(0, 255));
    for (auto& g : ref.mask) {
        const uint8_t v = uint8_t(rnd(0, 255));
        g = {v, v, v, v};
    }
    const int bw = fixedW ? fixedW : rnd(1, maxBrush), bh = fixedH ? fixedH : rnd(1, maxBrush);
    std::vector<Color32> brush(size_t(bw * bh));
    for (auto& k : brush)
        k = rnd(0, 3) == 0 ? C4(rnd(0, 255), rnd(0, 255), rnd(0, 255), 0)
                           : C4(rnd(0, 255), rnd(0, 255), rnd(0, 255), rnd(0, 255));
    const int polS = (bw - 1) / 2, polV = (bh - 1) / 2, centre = polV * bw + polS;
    const bool glitter = rnd(0, 1), mirror = rnd(0, 1);
    std::vector<Color32> canvas = ref.canvas, mask = ref.mask;
    paint::CanvasView cv{canvas.data(), mask.data(), W, H};
    paint::BrushView b{brush.data(), bw, polS, polV, centre};
    for (int i = 0; i < 6; ++i) {
        const int past = pastEdge ? 1 : 0;
        // A third near the centre line, a sixth on the first or last column or row.
        const int pick = rnd(0, 5);
        const int x = pick < 2   ? std::clamp(W / 2 - rnd(-3, 3), 0, W - 1)
                      : pick < 3 ? (rnd(0, 1) ? 0 : W - 1)
                                 : rnd(0, W - 1 + past);
        const int y = rnd(0, 5) == 0 ? (rnd(0, 1) ? 0 : H - 1) : rnd(0, H - 1 + past);
        if (!clipped) {
            ref.Dab(brush, bw, polS, polV, centre, x, y, color, glitter, mirror);
            paint::CompositeDab(cv, b, x, y, paint::ClipDab(cv, b, x, y), color, glitter, mirror);
            continue;
        }
        paint::TexelRect r{rnd(-2, W), rnd(-2, H), 0, 0};
        r.x1 = rnd(r.x0 - 1, W + 2);
        r.y1 = rnd(r.y0 - 1, H + 2);
        if (rnd(0, 1)) { // mirrored about the centre column
            const int a = rnd(0, W / 2);
            r.x0 = a;
            r.x1 = W - a;
        }
        ref.Dab(brush, bw, polS, polV, centre, x, y, color, glitter, mirror, r);
        paint::CompositeDab(cv, b, x, y, paint::ClipDab(cv, b, x, y, r), color, glitter, mirror);
    }
    if (canvas != ref.canvas || mask != ref.mask)
        return ::testing::AssertionFailure()
               << W << " x " << H << " brush " << bw << " x " << bh << " mirror " << mirror
               << " glitter " << glitter << " clipped " << clipped;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(PaintKernel, DivisionIsExactOverTheWholeRange) {
    // Every numerator a weighted mean can have (n <= 255 * s) for every coverage sum s.
    std::vector<uint32_t> n, s, q;
    for (uint32_t d = 1; d <= 510; ++d) {
        n.clear();
        for (uint32_t v = 0; v <= 255 * d; ++v)
            n.push_back(v);
        s.assign(n.size(), d);
        q.assign(n.size(), 0);
        paint::DivideBatch(n.data(), s.data(), q.data(), int(n.size()));
        for (size_t i = 0; i < n.size(); ++i)
            ASSERT_EQ(q[i], n[i] / d) << n[i] << " / " << d;
    }
}

TEST(PaintKernel, TexelRuleExamples) {
    struct Case {
        const char* what;
        Color32 C, K, color, want;
    };
    const Color32 paint = C4(200, 100, 50, 255), korektor = C4(0, 0, 0, 0);
    const Case cases[] = {
        {"empty texel takes the brush", C4(0, 0, 0, 0), C4(200, 100, 50, 255), paint,
         C4(200, 100, 50, 255)},
        {"weighted mean, coverages add", C4(100, 100, 100, 100), C4(200, 0, 0, 100), paint,
         C4(150, 50, 50, 200)},
        {"sum above 255 truncates", C4(255, 0, 0, 255), C4(0, 0, 255, 255), paint,
         C4(127, 0, 127, 255)},
        {"texel equal to the paint colour stays", paint, C4(0, 0, 0, 255), paint, paint},
        {"transparent brush texel writes nothing", C4(1, 2, 3, 4), C4(9, 9, 9, 0), paint,
         C4(1, 2, 3, 4)},
        {"corrector strong brush removes all", C4(10, 20, 30, 255), C4(0, 0, 0, 200), korektor,
         C4(10, 20, 30, 0)},
        {"corrector brush 100", C4(10, 20, 30, 255), C4(0, 0, 0, 100), korektor,
         C4(10, 20, 30, 155)},
        {"corrector rim capped at 230", C4(10, 20, 30, 255), C4(0, 0, 0, 10), korektor,
         C4(10, 20, 30, 230)},
        {"corrector over nothing stays nothing", C4(10, 20, 30, 0), C4(0, 0, 0, 100), korektor,
         C4(10, 20, 30, 0)},
        {"corrector never adds to faint paint", C4(10, 20, 30, 40), C4(0, 0, 0, 10), korektor,
         C4(10, 20, 30, 40)},
        {"corrector at 149 keeps a little", C4(5, 6, 7, 255), C4(0, 0, 0, 149), korektor,
         C4(5, 6, 7, 106)},
        {"corrector at 150 clears", C4(5, 6, 7, 255), C4(0, 0, 0, 150), korektor, C4(5, 6, 7, 0)},
    };
    for (const Case& c : cases) {
        const auto r = paint::CompositeTexel(c.C, c.K, c.color);
        EXPECT_EQ(r.t, c.want) << c.what;
        // The row kernel (SIMD chunk of 8 plus tail) gives the same.
        std::vector<Color32> f(9, c.C), g(9, C4(0, 0, 0, 0)), k(9, c.K);
        paint::CompositeRow(f.data(), g.data(), k.data(), 9, nullptr, nullptr, c.color, false);
        for (auto v : f)
            EXPECT_EQ(v, c.want) << c.what << " (row kernel)";
    }
}

TEST(PaintKernel, MirrorColumnsOn512WideCanvas) {
    struct Case {
        int x, mirror;
    };
    for (Case c : {Case{100, 411}, Case{255, 256}, Case{0, 511}}) {
        const int W = 512, H = 4;
        std::vector<Color32> canvas(W * H), mask(W * H), brush = {C4(9, 8, 7, 255)};
        paint::CanvasView cv{canvas.data(), mask.data(), W, H};
        paint::BrushView b{brush.data(), 1, 0, 0, 0};
        paint::CompositeDab(cv, b, c.x, 2, paint::ClipDab(cv, b, c.x, 2), C4(9, 8, 7, 200), false,
                            true);
        EXPECT_EQ(canvas[2 * W + c.x], C4(9, 8, 7, 255));
        EXPECT_EQ(canvas[2 * W + c.mirror], C4(9, 8, 7, 255)) << "column " << c.x;
        EXPECT_EQ(std::count(canvas.begin(), canvas.end(), C4(0, 0, 0, 0)), W * H - 2);
    }
}

TEST(PaintKernel, MirrorCopiesTheFinalValueWithoutBlending) {
    const int W = 512, H = 3;
    const Color32 color = C4(200, 100, 50, 255);
    std::vector<Color32> canvas(W * H), mask(W * H), brush = {C4(200, 100, 50, 100)};
    canvas[W + 100] = C4(100, 100, 100, 100); // blended with the brush
    canvas[W + 411] = C4(0, 0, 255, 255);     // overwritten, not blended
    mask[W + 100] = C4(20, 20, 20, 20);
    mask[W + 411] = C4(250, 250, 250, 250);
    canvas[2 * W + 7] = color; // equal to the paint colour: stays, and is copied
    canvas[2 * W + 504] = C4(1, 2, 3, 4);
    paint::CanvasView cv{canvas.data(), mask.data(), W, H};
    paint::BrushView b{brush.data(), 1, 0, 0, 0};
    paint::CompositeDab(cv, b, 100, 1, paint::ClipDab(cv, b, 100, 1), color, true, true);
    paint::CompositeDab(cv, b, 7, 2, paint::ClipDab(cv, b, 7, 2), color, true, true);
    EXPECT_EQ(canvas[W + 100], C4(150, 100, 75, 200));
    EXPECT_EQ(canvas[W + 411], C4(150, 100, 75, 200));
    EXPECT_EQ(mask[W + 100], C4(120, 120, 120, 120));
    EXPECT_EQ(mask[W + 411], C4(120, 120, 120, 120));
    EXPECT_EQ(canvas[2 * W + 7], color);
    EXPECT_EQ(canvas[2 * W + 504], color);
}

TEST(PaintKernel, GlitterMaskSaturatesAndOtherPaintClearsTheWholeSquare) {
    const int W = 16, H = 16;
    std::vector<Color32> canvas(W * H), mask(W * H, C4(200, 200, 200, 200));
    // 3 x 3 brush, alpha 100 in the middle only: the corners are transparent.
    std::vector<Color32> brush(9, C4(1, 1, 1, 0));
    brush[4] = C4(1, 1, 1, 100);
    paint::CanvasView cv{canvas.data(), mask.data(), W, H};
    paint::BrushView b{brush.data(), 3, 1, 1, 4};
    paint::CompositeDab(cv, b, 5, 5, paint::ClipDab(cv, b, 5, 5), C4(1, 1, 1, 255), true, false);
    EXPECT_EQ(mask[5 * W + 5], C4(255, 255, 255, 255));
    EXPECT_EQ(mask[4 * W + 4], C4(200, 200, 200, 200)) << "alpha 0 adds nothing to glitter";
    paint::CompositeDab(cv, b, 5, 5, paint::ClipDab(cv, b, 5, 5), C4(1, 1, 1, 255), false, false);
    for (int y = 4; y <= 6; ++y)
        for (int x = 4; x <= 6; ++x)
            EXPECT_EQ(mask[y * W + x], C4(0, 0, 0, 0)) << x << "," << y;
    EXPECT_EQ(mask[3 * W + 3], C4(200, 200, 200, 200)) << "outside the square";
    // The corrector clears it the same way, even with a glitter colour chosen.
    for (auto& g : mask)
        g = C4(200, 200, 200, 200);
    paint::CompositeDab(cv, b, 5, 5, paint::ClipDab(cv, b, 5, 5), C4(1, 1, 1, 0), true, false);
    for (int y = 4; y <= 6; ++y)
        for (int x = 4; x <= 6; ++x)
            EXPECT_EQ(mask[y * W + x], C4(0, 0, 0, 0)) << "corrector " << x << "," << y;
    EXPECT_EQ(mask[3 * W + 3], C4(200, 200, 200, 200));
}

TEST(PaintKernel, ClipAtCanvasEdges) {
    std::vector<Color32> canvas(8 * 8), mask(8 * 8);
    std::vector<Color32> brush(49);
    paint::CanvasView cv{canvas.data(), mask.data(), 8, 8};
    paint::BrushView b{brush.data(), 7, 3, 3, 24};
    const auto c = paint::ClipDab(cv, b, 0, 7);
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(c.right, 3);
    EXPECT_EQ(c.down, 3);
    EXPECT_EQ(c.up, 0);
}

// The optimised path against the plain loop: random canvases (with texels equal to the
// paint colour), brushes of odd and even sizes, paint and corrector, glitter, mirror,
// points on the edges, past them and straddling the centre line.
TEST(PaintKernel, MatchesPlainLoopOnRandomStrokes) {
    std::mt19937 rng(12345);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 400; ++round) {
        const int W = rnd(0, 1) ? 64 : 61, H = rnd(1, 40);
        ASSERT_TRUE(RandomDabsMatch(rng, W, H, 41, true)) << "round " << round;
    }
}

namespace {

// Pins one build for a test and returns to the best one after it.
struct KernelScope {
    ~KernelScope() { paint::SelectKernelTarget(0); }
};

} // namespace

// Every build the machine runs against the plain loop, on canvases from a few texels (rows
// shorter than any vector) to the real 512 x 512 with the largest stamp (127) and the
// spray (201); odd and even widths for the centre line. Then each placement cut to a
// rectangle as well (a face part's paint region): the kernel writes exactly what the loop
// writes inside it, and nothing outside, which the loop skips.
TEST(PaintKernel, EveryBuildMatchesPlainLoop) {
    KernelScope scope;
    struct Size {
        int W, H, maxBrush, rounds;
    };
    const Size sizes[] = {{1, 1, 3, 60},     {3, 2, 5, 60},      {5, 1, 7, 60},
                          {7, 3, 9, 60},     {9, 4, 11, 60},     {16, 5, 9, 60},
                          {33, 17, 21, 60},  {64, 9, 41, 60},    {61, 40, 41, 40},
                          {127, 31, 127, 8}, {512, 512, 127, 3}, {511, 300, 201, 3},
                          {512, 512, 201, 3}};
    const auto targets = paint::KernelTargets();
    ASSERT_FALSE(targets.empty());
    for (int64_t target : targets) {
        ASSERT_TRUE(paint::SelectKernelTarget(target)) << paint::KernelTargetName(target);
        ASSERT_EQ(paint::ActiveKernelTarget(), target) << paint::KernelTargetName(target);
        std::mt19937 rng(777);
        for (bool clipped : {false, true})
            for (const Size& s : sizes)
                for (int round = 0; round < s.rounds; ++round)
                    ASSERT_TRUE(
                        RandomDabsMatch(rng, s.W, s.H, s.maxBrush, round % 2 == 1, 0, 0, clipped))
                        << "build " << paint::KernelTargetName(target) << " round " << round
                        << (clipped ? " clipped" : "");
    }
}

// The clip of a placement beside, over and past the edges of a rectangle.
TEST(PaintKernel, ClipToARectangle) {
    std::vector<Color32> canvas(64 * 64), mask(64 * 64), brush(49);
    paint::CanvasView cv{canvas.data(), mask.data(), 64, 64};
    paint::BrushView b{brush.data(), 7, 3, 3, 24};
    struct Case {
        const char* what;
        int x, y;
        paint::TexelRect r;
        int left, right, down, up;
        bool empty;
    };
    const Case cases[] = {
        {"inside", 20, 20, {10, 10, 40, 40}, 3, 3, 3, 3, false},
        {"on the first column and row", 10, 10, {10, 10, 40, 40}, 0, 3, 0, 3, false},
        {"on the last column and row", 39, 39, {10, 10, 40, 40}, 3, 0, 3, 0, false},
        {"two left of it: the square begins past the point",
         8,
         20,
         {10, 10, 40, 40},
         -2,
         3,
         3,
         3,
         false},
        {"three above it: one row", 20, 42, {10, 10, 40, 40}, 3, 3, 3, -3, false},
        {"four left of it: nothing", 6, 20, {10, 10, 40, 40}, -4, 3, 3, 3, true},
        {"past the canvas: the canvas cuts", 62, 1, {50, -5, 80, 20}, 3, 1, 1, 3, false},
        {"an empty rectangle", 20, 20, {30, 10, 30, 40}, 0, -1, 0, -1, true},
    };
    for (const Case& c : cases) {
        const auto k = paint::ClipDab(cv, b, c.x, c.y, c.r);
        EXPECT_EQ(k.empty(), c.empty) << c.what;
        if (c.empty) continue;
        EXPECT_EQ(k.left, c.left) << c.what;
        EXPECT_EQ(k.right, c.right) << c.what;
        EXPECT_EQ(k.down, c.down) << c.what;
        EXPECT_EQ(k.up, c.up) << c.what;
    }
}

// Narrow row parts go two rows per vector, and so do the last few texels past a row's whole
// vectors: brushes (odd widths) around one and two vectors of four, eight and sixteen texels, on
// odd and even numbers of rows, plain and mirrored across the centre line, whole and cut to a
// rectangle.
TEST(PaintKernel, EveryBuildMatchesPlainLoopOnNarrowAndRaggedRows) {
    KernelScope scope;
    for (int64_t target : paint::KernelTargets()) {
        ASSERT_TRUE(paint::SelectKernelTarget(target));
        std::mt19937 rng(4242);
        for (int bw : {3, 5, 7, 9, 11, 13, 17, 19, 21, 33, 35, 37})
            for (int bh : {2, 3, 5})
                for (int W : {40, 41})
                    for (int round = 0; round < 6; ++round)
                        ASSERT_TRUE(
                            RandomDabsMatch(rng, W, 8, 41, round % 2 == 1, bw, bh, round >= 4))
                            << "build " << paint::KernelTargetName(target);
    }
}

TEST(PaintKernel, EveryBuildDividesExactly) {
    KernelScope scope;
    for (int64_t target : paint::KernelTargets()) {
        ASSERT_TRUE(paint::SelectKernelTarget(target));
        std::vector<uint32_t> n, s, q;
        for (uint32_t d = 1; d <= 510; ++d) {
            n.clear();
            for (uint32_t v = 0; v <= 255 * d; ++v)
                n.push_back(v);
            s.assign(n.size(), d);
            q.assign(n.size(), 0);
            paint::DivideBatch(n.data(), s.data(), q.data(), int(n.size()));
            for (size_t i = 0; i < n.size(); ++i)
                ASSERT_EQ(q[i], n[i] / d)
                    << n[i] << " / " << d << " build " << paint::KernelTargetName(target);
        }
    }
}

// The builds listed are the ones that run, best first; the best is active unless pinned,
// and a target the machine lacks cannot be pinned.
TEST(PaintKernel, BuildsCanBeListedAndPinned) {
    KernelScope scope;
    const auto targets = paint::KernelTargets();
    ASSERT_FALSE(targets.empty());
    std::string names;
    for (int64_t t : targets)
        names += std::string(paint::KernelTargetName(t)) + " ";
    std::printf("kernel builds on this machine: %s\n", names.c_str());
    EXPECT_EQ(paint::ActiveKernelTarget(), targets.front());
    EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end()));
    EXPECT_TRUE(paint::SelectKernelTarget(targets.back()));
    EXPECT_EQ(paint::ActiveKernelTarget(), targets.back());
    EXPECT_FALSE(paint::SelectKernelTarget(int64_t(1) << 40)) << "no such target";
    EXPECT_FALSE(paint::SelectKernelTarget(targets.front() | targets.back() | (int64_t(1) << 40)));
    EXPECT_EQ(paint::ActiveKernelTarget(), targets.back()) << "a refused pin changes nothing";
    EXPECT_TRUE(paint::SelectKernelTarget(0));
    EXPECT_EQ(paint::ActiveKernelTarget(), targets.front());
}

TEST(PaintKernel, RowSpansCoverEveryNonZeroTexelOfARow) {
    const Color32 z = C4(9, 9, 9, 0), o = C4(9, 9, 9, 1);
    // Five rows of six, bottom first: empty, one texel, full, a hole inside, the last column.
    const std::vector<Color32> brush = {z, z, z, z, z, z, //
                                        z, z, o, z, z, z, //
                                        o, o, o, o, o, o, //
                                        z, o, z, z, o, z, //
                                        z, z, z, z, z, o};
    const auto spans = paint::BrushRowSpans(brush.data(), 6, 5);
    const int want[5][2] = {{0, 0}, {2, 3}, {0, 6}, {1, 5}, {5, 6}};
    ASSERT_EQ(spans.size(), 5u);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(spans[size_t(r)].begin, want[r][0]) << "row " << r;
        EXPECT_EQ(spans[size_t(r)].end, want[r][1]) << "row " << r;
    }
}

namespace {

// Brushes as the game builds them and shapes it does not, for the row spans: the brush
// picture (width x height) and the square laid around its centre texel.
struct TestBrush {
    std::vector<Color32> texels;
    int width = 0, height = 0;
    int polS = 0, polV = 0, centre = 0;
};

// The parametric and spray brushes: alpha over the distance from the centre.
TestBrush RoundBrush(int p, const FalloffCurve& curve) {
    TestBrush b{std::vector<Color32>(size_t((2 * p + 1) * (2 * p + 1))),
                2 * p + 1,
                2 * p + 1,
                p,
                p,
                p * (2 * p + 1) + p};
    for (int by = -p; by <= p; ++by)
        for (int bx = -p; bx <= p; ++bx) {
            const float f = curve.Evaluate(std::sqrt(float(bx * bx + by * by)) / float(p));
            b.texels[size_t(b.centre + bx + by * b.width)] =
                C4(200, 100, 50, std::clamp(int(f * 255.f), 0, 255));
        }
    return b;
}

// A picture of w x h whose texels the shape covers (by column and row) get random colours
// and alphas 1..255; the rest random colours and alpha 0. The square is centred.
TestBrush PictureBrush(int w, int h, uint32_t seed, const std::function<bool(int, int)>& shape) {
    std::mt19937 rng(seed);
    TestBrush b{std::vector<Color32>(size_t(w * h)), w, h, (w - 1) / 2, (h - 1) / 2, 0};
    b.centre = b.polV * w + b.polS;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            b.texels[size_t(r * w + c)] = C4(int(rng() % 256), int(rng() % 256), int(rng() % 256),
                                             shape(c, r) ? 1 + int(rng() % 255) : 0);
    return b;
}

enum class Paint { Plain, Glitter, Corrector };

} // namespace

// With row spans, vectors of brush texels that are all transparent are left alone on the
// canvas, yet the results are the plain loop's, bit for bit, without spans too: brushes of
// the game and stamps with holes, every paint, mirrored across the centre line, on every
// build. Masks start with channels that differ, so that glitter paint must take a mask
// texel's alpha into all four even where the brush is transparent; other paint leaves
// zero over the whole square.
TEST(PaintKernel, EveryBuildMatchesPlainLoopWithRowSpans) {
    KernelScope scope;
    FalloffCurve paintCurve, sprayCurve; // the game's curves
    paintCurve.keys = {{0.f, 1.f}, {0.5f, 0.8f}, {1.f, 0.f}};
    sprayCurve.keys = {{0.f, 1.f}, {0.36f, 0.28f}, {1.f, 0.f}};
    auto ring = [](int w, int h, float inner, float outer) {
        return [=](int c, int r) {
            const float dx = (float(c) - float(w - 1) / 2) / (float(w) / 2);
            const float dy = (float(r) - float(h - 1) / 2) / (float(h) / 2);
            const float d = std::sqrt(dx * dx + dy * dy);
            return d >= inner && d <= outer;
        };
    };
    // Off the centre: a square of 141 x 101 around texel (150, 80) of a 300 x 160 picture, a
    // slanted band whose spans move from row to row.
    TestBrush inside =
        PictureBrush(300, 160, 5, [](int c, int r) { return std::abs(c - 2 * r + 10) < 9; });
    inside.polS = 70;
    inside.polV = 50;
    inside.centre = 80 * 300 + 150;
    // Dots in bands with gaps of whole vectors, empty rows below, above and between.
    auto dots = [](int c, int r) {
        return r > 30 && r < 130 && r % 40 > 6 && (c / 20 + r / 8) % 3 == 0;
    };
    struct Case {
        const char* what;
        TestBrush brush;
        int W, H;
        std::vector<std::pair<int, int>> points;
        Paint paint;
        bool mirror;
    };
    // Placements on a 300 or 301 x 200 canvas: inside, on the edges (clipped squares still
    // wide enough for the spans, and too narrow), and about the centre line, with row parts
    // on one side only a few texels wide: 5, 12 and 20 for the spray and the ring stamp,
    // across one or two vectors whose spans begin or end inside them. Width 301 has the
    // centre column 150; width 300 the line between 149 and 150.
    const std::vector<std::pair<int, int>> inner = {{150, 100}, {120, 90}};
    const std::vector<std::pair<int, int>> edges = {{0, 0}, {299, 199}, {1, 198}, {298, 2}};
    const std::vector<std::pair<int, int>> straddle = {
        {150, 100}, {151, 100}, {85, 60},   {216, 150}, {40, 20},  {280, 190}, {55, 100},
        {62, 100},  {70, 100},  {239, 100}, {231, 100}, {35, 100}, {43, 100},  {258, 100}};
    const Case cases[] = {
        {"radius 3 mirrored", RoundBrush(3, paintCurve), 301, 200, straddle, Paint::Plain, true},
        {"radius 20 corrector mirrored", RoundBrush(20, paintCurve), 300, 200, straddle,
         Paint::Corrector, true},
        {"spray", RoundBrush(100, sprayCurve), 300, 200, inner, Paint::Plain, false},
        {"spray at the edges", RoundBrush(100, sprayCurve), 300, 200, edges, Paint::Glitter, false},
        {"spray glitter mirrored", RoundBrush(100, sprayCurve), 301, 200, straddle, Paint::Glitter,
         true},
        {"spray corrector mirrored", RoundBrush(100, sprayCurve), 300, 200, straddle,
         Paint::Corrector, true},
        {"ring stamp", PictureBrush(255, 255, 1, ring(255, 255, 0.6f, 0.9f)), 300, 200, inner,
         Paint::Plain, false},
        {"ring stamp glitter mirrored", PictureBrush(255, 255, 2, ring(255, 255, 0.6f, 0.9f)), 301,
         200, straddle, Paint::Glitter, true},
        {"even ring stamp mirrored", PictureBrush(160, 131, 3, ring(160, 131, 0.3f, 1.0f)), 300,
         200, straddle, Paint::Plain, true},
        {"dots corrector", PictureBrush(161, 161, 4, dots), 300, 200, edges, Paint::Corrector,
         false},
        {"dots glitter mirrored", PictureBrush(161, 161, 4, dots), 301, 200, straddle,
         Paint::Glitter, true},
        {"one column mirrored", PictureBrush(131, 31, 6, [](int c, int) { return c == 100; }), 300,
         200, straddle, Paint::Plain, true},
        {"all transparent", PictureBrush(129, 9, 7, [](int, int) { return false; }), 301, 200,
         straddle, Paint::Glitter, true},
        {"square inside a wider picture mirrored", inside, 301, 200, straddle, Paint::Plain, true},
        {"square inside a wider picture glitter", inside, 300, 200, edges, Paint::Glitter, false},
    };
    for (int64_t target : paint::KernelTargets()) {
        ASSERT_TRUE(paint::SelectKernelTarget(target));
        for (const Case& c : cases) {
            const TestBrush& b = c.brush;
            const auto spans = paint::BrushRowSpans(b.texels.data(), b.width, b.height);
            Color32 color = C4(200, 100, 50, 255);
            if (c.paint == Paint::Corrector) color.a = 0;
            const bool glitter = c.paint == Paint::Glitter;
            std::mt19937 rng(99);
            Reference ref{std::vector<Color32>(size_t(c.W * c.H)),
                          std::vector<Color32>(size_t(c.W * c.H)), c.W, c.H};
            for (auto& t : ref.canvas)
                t = rng() % 5 == 0 ? color
                                   : C4(int(rng() % 256), int(rng() % 256), int(rng() % 256),
                                        int(rng() % 256));
            for (auto& g : ref.mask)
                g = C4(int(rng() % 256), int(rng() % 256), int(rng() % 256), int(rng() % 256));
            std::vector<Color32> canvas[2] = {ref.canvas, ref.canvas},
                                 mask[2] = {ref.mask, ref.mask};
            // The same placements cut to a region mirrored about the centre column, as a
            // face part's is.
            Reference cut = ref;
            std::vector<Color32> cutCanvas[2] = {ref.canvas, ref.canvas},
                                 cutMask[2] = {ref.mask, ref.mask};
            const paint::TexelRect region{c.W / 2 - 70, 45, c.W - (c.W / 2 - 70), 160};
            for (auto [x, y] : c.points) {
                ref.Dab(b.texels, b.width, b.polS, b.polV, b.centre, x, y, color, glitter,
                        c.mirror);
                cut.Dab(b.texels, b.width, b.polS, b.polV, b.centre, x, y, color, glitter, c.mirror,
                        region);
                for (int s = 0; s < 2; ++s) {
                    const paint::BrushView bv{b.texels.data(), b.width,
                                              b.polS,          b.polV,
                                              b.centre,        s == 0 ? spans.data() : nullptr};
                    const paint::CanvasView cv{canvas[s].data(), mask[s].data(), c.W, c.H};
                    paint::CompositeDab(cv, bv, x, y, paint::ClipDab(cv, bv, x, y), color, glitter,
                                        c.mirror);
                    const paint::CanvasView cc{cutCanvas[s].data(), cutMask[s].data(), c.W, c.H};
                    paint::CompositeDab(cc, bv, x, y, paint::ClipDab(cc, bv, x, y, region), color,
                                        glitter, c.mirror);
                }
            }
            const std::string where =
                std::string(c.what) + ", build " + paint::KernelTargetName(target);
            EXPECT_TRUE(canvas[0] == ref.canvas && mask[0] == ref.mask) << where << " (spans)";
            EXPECT_TRUE(canvas[1] == ref.canvas && mask[1] == ref.mask) << where << " (no spans)";
            EXPECT_TRUE(cutCanvas[0] == cut.canvas && cutMask[0] == cut.mask)
                << where << " (spans, cut to a region)";
            EXPECT_TRUE(cutCanvas[1] == cut.canvas && cutMask[1] == cut.mask)
                << where << " (no spans, cut to a region)";
            if (glitter) continue;
            // The mask of every square is clear, transparent corners and empty rows too.
            for (auto [x, y] : c.points)
                for (int ty = std::max(y - b.polV, 0); ty <= std::min(y + b.polV, c.H - 1); ++ty)
                    for (int tx = std::max(x - b.polS, 0); tx <= std::min(x + b.polS, c.W - 1);
                         ++tx)
                        ASSERT_EQ(mask[0][size_t(ty * c.W + tx)], C4(0, 0, 0, 0))
                            << where << " at " << tx << "," << ty;
        }
    }
}
