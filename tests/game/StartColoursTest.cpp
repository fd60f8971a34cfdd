// The first stroke shows: each part's start colour (its palette's second entry in the
// shipped catalogue) differs clearly from what it is painted over on every face type,
// the face texture's average under the part's make-up mask. Colour difference is CIE76
// delta E in Lab (D65); 20 is a difference a player sees at a glance.
#include "content/ContentNames.h"
#include "engine/io/Resources.h"
#include "src/catalogue/Parser.h"
#include "src/core/Parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Lab {
    double L, a, b;
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(double r, double g, double b) { // sRGB channels 0..1
    r = Linear(r), g = Linear(g), b = Linear(b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

// The make-up masks' channel of each part: r lips, g eyeshadow, b blush, a eyeliner.
int MaskChannel(GlobalVariables::Mode m) {
    using M = GlobalVariables::Mode;
    return m == M::Usta ? 0 : m == M::Senka ? 1 : m == M::Obrazi ? 2 : 3;
}

// The face texture's colour where the part's make-up shows, weighted by its mask.
Lab UnderThePart(const eng::Texture& face, const eng::Texture& masks, const parts::Part& p) {
    const parts::Rect r = parts::PaintRegionOnCanvas(p, 512, 512);
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const int cx = x * 512 / face.width(), cy = y * 512 / face.height();
            if (cx < r.x0 || cx >= r.x1 || cy < r.y0 || cy >= r.y1) continue;
            const eng::Color32 m = masks.GetPixel32(x * masks.width() / face.width(),
                                                    y * masks.height() / face.height());
            const double w = (&m.r)[MaskChannel(p.mode)] / 255.0;
            const eng::Color32 c = face.GetPixel32(x, y);
            sum[0] += w * c.r, sum[1] += w * c.g, sum[2] += w * c.b;
            weight += w;
        }
    EXPECT_GT(weight, 100.0) << p.word;
    return ToLab(sum[0] / weight / 255, sum[1] / weight / 255, sum[2] / weight / 255);
}

} // namespace

TEST(StartColours, EveryPartsStartColourShowsOnEveryFaceType) {
    eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
    const ShopReadResult shop = Parser::ReadXMLShopItems();
    ASSERT_TRUE(shop) << shop.error;
    const auto masks = eng::Resources::LoadTexture(std::string(content::kMakeupMasks));
    ASSERT_TRUE(masks);
    using M = GlobalVariables::Mode;
    const std::pair<M, std::shared_ptr<LipstickItem>> starts[] = {
        {M::Usta, shop.startColors.lipstick},
        {M::Senka, shop.startColors.eyeshadow},
        {M::Obrazi, shop.startColors.powder},
        {M::Liner, shop.startColors.eyeliner}};
    for (const auto& faceName : content::kFaceTextures) {
        const auto face = eng::Resources::LoadTexture("Textures/" + std::string(faceName));
        ASSERT_TRUE(face) << faceName;
        for (const auto& [mode, item] : starts) {
            const parts::Part& part = *parts::Of(mode);
            ASSERT_TRUE(item && item->colorLipstick) << part.word;
            const eng::Color& c = item->colorLipstick->color;
            const double dE = DeltaE(ToLab(c.r, c.g, c.b), UnderThePart(*face, *masks, part));
            std::printf("%-20s %-10s %-22s delta E %5.1f\n", std::string(faceName).c_str(),
                        std::string(part.word).c_str(), item->colorLipstick->idColor.c_str(), dE);
            EXPECT_GE(dE, 20.0) << part.word << " (" << item->colorLipstick->idColor << ") on "
                                << faceName;
        }
    }
}
