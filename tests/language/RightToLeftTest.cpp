// The Arabic display form against FriBidi's own one-call conversion, and on the screen: a
// pre-shaped label drawn in visual order shows the same picture as the toolkit's own
// shaping of the original text, and the same label reordered a second time does not.
#include "src/language/RightToLeft.h"

#include "engine/gfx/Texture.h"
#include "engine/ui/TextSystem.h"

#include <fribidi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const char* const kWords[] = {"تحميل", "القائمة الرئيسية", "تسجيل الدخول",
                              "لا",    "مشاركة",           "هل تريدين إزالة المكياج من هذا الجزء؟"};

// FriBidi's log2vis (Arabic joining and shaping, visual order); the ligatures' fillers
// left out, as the display form has none.
std::u32string Log2Vis(const std::u32string& logical) {
    std::u32string visual(logical.size() + 1, 0);
    FriBidiParType base = FRIBIDI_PAR_ON;
    auto* in = reinterpret_cast<const FriBidiChar*>(logical.data());
    auto* out = reinterpret_cast<FriBidiChar*>(visual.data());
    EXPECT_NE(
        fribidi_log2vis(in, FriBidiStrIndex(logical.size()), &base, out, nullptr, nullptr, nullptr),
        0);
    visual.resize(logical.size());
    std::erase(visual, U'\uFEFF');
    return visual;
}

TEST(RightToLeft, MatchesFriBidisOwnConversion) {
    for (const char* w : kWords) {
        const std::u32string logical = eng::DecodeUtf8(w);
        const std::u32string shaped = eng::DecodeUtf8(ShapeRightToLeft(w, true, false));
        EXPECT_EQ(shaped, Log2Vis(logical)) << w;
        // Presentation forms, reversed: the first letter drawn last.
        ASSERT_FALSE(shaped.empty());
        EXPECT_GE(shaped.back(), U'\uFE70') << w;
    }
}

TEST(RightToLeft, SwitchesDropVowelMarksAndWriteHinduDigits) {
    // "kataba" with its three fathas, and a number inside Arabic text.
    EXPECT_EQ(ShapeRightToLeft("كَتَبَ", false, false), ShapeRightToLeft("كتب", false, false));
    EXPECT_NE(ShapeRightToLeft("كَتَبَ", true, false), ShapeRightToLeft("كتب", true, false));
    const std::u32string digits = eng::DecodeUtf8(ShapeRightToLeft("عدد 42", false, true));
    EXPECT_NE(digits.find(U"\u0664\u0662"), std::u32string::npos) << "digits keep their order";
    EXPECT_EQ(ShapeRightToLeft("Load 42", false, false), "Load 42") << "Latin stays as it is";
    EXPECT_EQ(ShapeRightToLeft("سطر\nسطر", false, false),
              ShapeRightToLeft("سطر", false, false) + "\n" + ShapeRightToLeft("سطر", false, false));
}

// The label's glyphs as grey coverage on a canvas of the layout's size, left to right.
struct Picture {
    int w = 0, h = 0;
    std::vector<float> px;
};

Picture Draw(const std::string& text, bool visualOrder) {
    eng::TextSystem& ts = eng::TextSystem::Get();
    eng::TextStyle style;
    style.pixelSize = 48;
    style.wrap = false;
    style.alignX = eng::TextAlignX::Left;
    style.visualOrder = visualOrder;
    const eng::TextLayoutResult r =
        ts.layout().Layout(text, *ts.defaultFont(), eng::TextRect{0, 0, 2000, 200}, style);
    Picture pic;
    pic.w = 2000;
    pic.h = 200;
    pic.px.assign(size_t(pic.w * pic.h), 0.f);
    for (const eng::GlyphQuad& q : r.quads) {
        const eng::Texture& page = *ts.atlas().page(q.page);
        for (int y = int(q.y0); y < int(q.y1); ++y)
            for (int x = int(q.x0); x < int(q.x1); ++x) {
                if (x < 0 || y < 0 || x >= pic.w || y >= pic.h) continue;
                const float u = q.u0 + (q.u1 - q.u0) * ((x - q.x0 + 0.5f) / (q.x1 - q.x0));
                const float v = q.v0 + (q.v1 - q.v0) * ((y - q.y0 + 0.5f) / (q.y1 - q.y0));
                const float a = page.GetPixel(int(u * page.width()), int(v * page.height())).a;
                float& p = pic.px[size_t(y * pic.w + x)];
                p = std::min(1.f, p + a);
            }
    }
    return pic;
}

// How unlike two pictures are: the coverage that differs, over the coverage there is.
float Unlike(const Picture& a, const Picture& b) {
    float diff = 0, ink = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        diff += std::abs(a.px[i] - b.px[i]);
        ink += std::max(a.px[i], b.px[i]);
    }
    return ink > 0 ? diff / ink : 1.f;
}

TEST(RightToLeft, APreShapedLabelReadsAsTheToolkitDrawsTheWords) {
    for (const char* w : kWords) {
        const Picture toolkit = Draw(w, false);
        const Picture shaped = Draw(ShapeRightToLeft(w, false, false), true);
        const Picture twice = Draw(ShapeRightToLeft(w, false, false), false);
        SCOPED_TRACE(w);
        // Measured: 0 for the words, 0.12 for the question (its spacing); about 0.8 when
        // the words read backwards.
        EXPECT_LT(Unlike(toolkit, shaped), 0.2f);
        if (eng::DecodeUtf8(ShapeRightToLeft(w, false, false)).size() > 1) { // not one ligature
            EXPECT_GT(Unlike(toolkit, twice), 0.5f) << "reordered again, the words read backwards";
        }
    }
}

} // namespace
