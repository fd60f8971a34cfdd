// The make-up masks: each part's shape lies where that part can be painted, sits on its
// feature (lips, lids, cheekbones, lash lines) and has the edge the part wants.
#include "GltfFile.h"
#include "PngFile.h"

#include "content/ContentNames.h"
#include "src/core/Parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using assettest::MeshData;
using assettest::Png;
using assettest::readPng;

namespace {

enum Channel { kLips = 0, kShadow = 1, kBlush = 2, kLiner = 3 };

// The face's texture space is a front view of the face (centimetres, eyes at y = 0.1,
// eyeball centres at x = +-3.3, the mouth line at y = -6.05).
constexpr float kUvScale = 36.0f, kVEye = 248.0f / 512.0f, kMouthY = -6.05f;
constexpr float kCanvasTexel = kUvScale / 512.0f;

const Png& masks() {
    static const Png p = readPng(std::string(content::kMakeupMasks));
    return p;
}

// Mask value of a channel at face point (x, y), nearest texel.
int at(const Png& m, Channel c, float x, float y) {
    float u = 0.5f - x / kUvScale, v = kVEye + y / kUvScale;
    int i = std::clamp(int(u * float(m.w)), 0, int(m.w) - 1);
    int j = std::clamp(int(v * float(m.h)), 0, int(m.h) - 1);
    return m.at(uint32_t(i), uint32_t(j))[c];
}

// The painting rule's areas: a touch paints when it lands in a triangle with a vertex
// marked for the area (the red pair's rows below 225 are cheeks, the green pair's rows
// below 207 are lips).
bool markedFor(const MeshData& m, uint32_t v, Channel c) {
    bool red = c == kBlush || c == kLiner;
    if (!(red ? m.col[v].r : m.col[v].g)) return false;
    float row = m.uv[v].y * 512.0f;
    if (red) return (c == kBlush) == (row < 225.0f);
    return (c == kLips) == (row < 207.0f);
}

// Texels (of an n x n grid) whose centre a touch for channel c can land on.
std::vector<bool> reach(const MeshData& m, Channel c, int n) {
    std::vector<bool> out(size_t(n) * n, false);
    for (size_t t = 0; t + 2 < m.tri.size(); t += 3) {
        uint32_t v[3] = {m.tri[t], m.tri[t + 1], m.tri[t + 2]};
        if (!markedFor(m, v[0], c) && !markedFor(m, v[1], c) && !markedFor(m, v[2], c)) continue;
        glm::vec2 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = m.uv[v[k]] * float(n);
        int x0 = std::max(0, int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        int x1 = std::min(n - 1, int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        int y0 = std::max(0, int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        int y1 = std::min(n - 1, int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        auto edge = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
            return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        };
        float area = edge(p[0], p[1], p[2]);
        if (area == 0.0f) continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                glm::vec2 q(x + 0.5f, y + 0.5f);
                float a = edge(p[1], p[2], q) * area, b = edge(p[2], p[0], q) * area,
                      d = edge(p[0], p[1], q) * area;
                if (a >= 0 && b >= 0 && d >= 0) out[size_t(y) * n + x] = true;
            }
    }
    return out;
}

TEST(MakeupMasks, EveryPartStaysInsideWhereItCanBePainted) {
    // Then a full sweep of a part fills its whole mask, and the ragged ends of the
    // paintable area never show.
    const Png& m = masks();
    ASSERT_TRUE(m.ok);
    const MeshData& face = *assettest::headFile().meshOf(std::string(content::kFaceMesh));
    for (Channel c : {kLips, kShadow, kBlush, kLiner}) {
        std::vector<bool> ok = reach(face, c, int(m.w));
        size_t shown = 0, outside = 0;
        for (uint32_t y = 0; y < m.h; ++y)
            for (uint32_t x = 0; x < m.w; ++x)
                if (m.at(x, y)[c] > 2) {
                    ++shown;
                    if (!ok[size_t(y) * m.w + x]) ++outside;
                }
        EXPECT_GT(shown, 2000u) << "channel " << c;
        EXPECT_EQ(outside, 0u) << "channel " << c;
    }
}

// A dab is cut to its part's paint region (parts::PaintRegionOnCanvas), so a part's mask
// must show nothing outside it: paint there could never be laid.
TEST(MakeupMasks, EveryPartShowsOnlyInsideItsPaintRegion) {
    const Png& m = masks();
    ASSERT_TRUE(m.ok);
    const std::pair<Channel, GlobalVariables::Mode> channels[] = {
        {kLips, GlobalVariables::Mode::Usta},
        {kShadow, GlobalVariables::Mode::Senka},
        {kBlush, GlobalVariables::Mode::Obrazi},
        {kLiner, GlobalVariables::Mode::Liner}};
    for (auto [c, mode] : channels) {
        const parts::Rect r = parts::PaintRegionOnCanvas(*parts::Of(mode), 512, 512);
        size_t shown = 0, outside = 0;
        int bx0 = 512, by0 = 512, bx1 = -1, by1 = -1;
        for (uint32_t y = 0; y < m.h; ++y)
            for (uint32_t x = 0; x < m.w; ++x) {
                if (m.at(x, y)[c] == 0) continue;
                ++shown;
                // The canvas texel under this mask texel's centre.
                const int cx = int(float(x) * 512.f / float(m.w)),
                          cy = int(float(y) * 512.f / float(m.h));
                bx0 = std::min(bx0, cx), by0 = std::min(by0, cy);
                bx1 = std::max(bx1, cx), by1 = std::max(by1, cy);
                if (cx < r.x0 || cx >= r.x1 || cy < r.y0 || cy >= r.y1) ++outside;
            }
        EXPECT_GT(shown, 2000u) << "channel " << c;
        EXPECT_EQ(outside, 0u) << "channel " << c << ": shows on canvas columns " << bx0 << "-"
                               << bx1 << ", rows " << by0 << "-" << by1;
    }
}

TEST(MakeupMasks, HalvesAreMirrorImages) {
    const Png& m = masks();
    ASSERT_TRUE(m.ok);
    for (uint32_t y = 0; y < m.h; ++y)
        for (uint32_t x = 0; x < m.w / 2; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(m.at(x, y)[c], m.at(m.w - 1 - x, y)[c]) << x << ", " << y;
}

TEST(MakeupMasks, LipstickCoversTheLipsAndNothingAroundThem) {
    const Png& m = masks();
    ASSERT_TRUE(m.ok);
    struct Case {
        float x, y;
        bool full; // else empty
        const char* what;
    };
    const Case cases[] = {
        {0.0f, kMouthY + 0.5f, true, "upper lip"},
        {0.0f, kMouthY, true, "between the lips at the centre"},
        {1.0f, kMouthY, true, "between the lips to the side"},
        {0.0f, kMouthY - 0.6f, true, "lower lip"},
        {1.5f, kMouthY - 0.3f, true, "towards the corner"},
        {2.4f, kMouthY, false, "past the corner"},
        {0.0f, kMouthY - 1.45f, false, "below the lower lip"},
        {0.0f, kMouthY + 1.35f, false, "above the upper lip"},
        {2.2f, kMouthY - 1.0f, false, "beside the lower lip"},
    };
    for (const auto& c : cases) {
        int v = at(m, kLips, c.x, c.y);
        if (c.full)
            EXPECT_GE(v, 250) << c.what;
        else
            EXPECT_EQ(v, 0) << c.what;
    }
    // No notch along the mouth line from the centre to near the corners.
    for (float x = 0.0f; x <= 1.6f; x += kCanvasTexel / 2)
        EXPECT_GE(at(m, kLips, x, kMouthY), 250) << "x " << x;
    // A soft edge of two to three canvas texels below the lower lip.
    float inner = 0, outer = 0;
    for (float y = kMouthY - 0.5f; y > kMouthY - 1.6f; y -= kCanvasTexel / 8) {
        int v = at(m, kLips, 0.0f, y);
        if (v >= 250) inner = y;
        if (v > 5) outer = y;
    }
    float width = (inner - outer) / kCanvasTexel;
    EXPECT_GE(width, 1.5f);
    EXPECT_LE(width, 3.5f);
}

TEST(MakeupMasks, EyeshadowFadesUpFromTheLashLineAndNeverReachesABrow) {
    const Png& m = masks();
    ASSERT_TRUE(m.ok);
    // Up the middle of the lid: full near the lash line, then only falling.
    const float x = 3.3f;
    float fullAt = 0;
    for (float y = 0.6f; y < 1.6f && !fullAt; y += kCanvasTexel / 4)
        if (at(m, kShadow, x, y) >= 250) fullAt = y;
    ASSERT_GT(fullAt, 0.0f) << "no full colour on the lid";
    int last = 255, fading = 0;
    for (float y = fullAt; y < 3.0f; y += kCanvasTexel / 2) {
        int v = at(m, kShadow, x, y);
        EXPECT_LE(v, last) << "y " << y;
        if (v > 5 && v < 250) ++fading;
        last = v;
    }
    EXPECT_EQ(last, 0);
    EXPECT_GT(fading * kCanvasTexel / 2, 0.3f) << "a fade, not an edge";
    // Nothing inside the eye opening (the eyeball centre).
    EXPECT_EQ(at(m, kShadow, 3.3f, 0.1f), 0);
    // No brow of the atlas covers any eyeshadow.
    const Png brows = readPng(std::string(content::kBrowAtlas));
    ASSERT_TRUE(brows.ok);
    ASSERT_EQ(brows.h, brows.w * uint32_t(content::kBrowBands));
    for (uint32_t y = 0; y < m.h; ++y)
        for (uint32_t xi = 0; xi < m.w; ++xi) {
            if (m.at(xi, y)[kShadow] == 0) continue;
            uint32_t bx = xi * brows.w / m.w, by = y * brows.w / m.h;
            for (uint32_t band = 0; band < uint32_t(content::kBrowBands); ++band)
                ASSERT_EQ(brows.at(bx, band * brows.w + by)[3], 0)
                    << "brow " << band << " at texel " << xi << ", " << y;
        }
}

TEST(MakeupMasks, BlushIsASoftOvalOnTheCheekbone) {
    const Png& m = masks();
    ASSERT_TRUE(m.ok);
    int peak = 0, steepest = 0;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (uint32_t y = 1; y < m.h; ++y)
        for (uint32_t x = m.w / 2 + 1; x < m.w; ++x) {
            int v = m.at(x, y)[kBlush];
            peak = std::max(peak, v);
            steepest = std::max({steepest, std::abs(v - m.at(x - 1, y)[kBlush]),
                                 std::abs(v - m.at(x, y - 1)[kBlush])});
            if (v > 5) {
                float fx = (0.5f - (x + 0.5f) / float(m.w)) * -kUvScale; // |x|, this half
                float fy = ((y + 0.5f) / float(m.h) - kVEye) * kUvScale;
                x0 = std::min(x0, fx), x1 = std::max(x1, fx);
                y0 = std::min(y0, fy), y1 = std::max(y1, fy);
            }
        }
    EXPECT_GE(peak, 240);
    // No hard edge anywhere: from full to nothing over no less than 20 mask texels.
    EXPECT_LE(steepest, 12);
    // Below the eye and beside the nose, wider than tall.
    EXPECT_GT(x0, 2.0f);
    EXPECT_LT(x1, 6.5f);
    EXPECT_GT(y0, -5.5f);
    EXPECT_LT(y1, -1.5f);
    EXPECT_GT(x1 - x0, y1 - y0);
}

TEST(MakeupMasks, EyelinerIsCrispAlongTheLashLinesWithAWing) {
    const Png& m = masks();
    ASSERT_TRUE(m.ok);
    // Up through the middle of the eye: the lower line, then the upper line, each with
    // sharp edges (at most one canvas texel of in-between values per edge).
    int lines = 0, soft = 0;
    bool in = false;
    for (float y = -1.2f; y < 2.0f; y += kCanvasTexel / 2) {
        int v = at(m, kLiner, 3.3f, y);
        if (v > 5 && v < 250) ++soft;
        if (!in && v >= 250) ++lines;
        in = v >= 250 ? true : (v <= 5 ? false : in);
    }
    EXPECT_EQ(lines, 2);
    EXPECT_LE(soft, 2 * 2 * 2);
    // The wing reaches out past the outer corner (x 4.9 cm) and rises.
    float farX = 0, riseY = 0;
    for (uint32_t y = 0; y < m.h; ++y)
        for (uint32_t x = 0; x < m.w / 2; ++x)
            if (m.at(x, y)[kLiner] >= 128) {
                float fx = (0.5f - (x + 0.5f) / float(m.w)) * kUvScale;
                if (fx > farX) {
                    farX = fx;
                    riseY = ((y + 0.5f) / float(m.h) - kVEye) * kUvScale;
                }
            }
    EXPECT_GT(farX, 4.9f + 0.4f);
    EXPECT_GT(riseY, 0.1f + 0.3f);
}

} // namespace
