/*
 * Lays out real text with the default font and checks where lines break, where they sit and which
 * atlas glyphs their quads show. Each test builds an Env, measures words with Width and derives
 * its rectangles from those measurements, so the expectations don't depend on exact glyph widths.
 * Layout runs in a space where y grows upwards: a rectangle starts at its lower left corner and
 * later lines have smaller baselines. Quads are listed in drawing order, left to right, even for
 * Arabic, while line ranges count characters in reading order.
 */
#include "TextFixture.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <cmath>

using namespace eng;

namespace {

// Members are initialised in the order they are declared, so atlas and shaper must stay above
// layout, which is built from them. The page size of 1024 is repeated in the tests that turn
// texture coordinates into pixels; change them together.
struct Env {
    GlyphAtlas atlas{1024};
    TextShaper shaper;
    TextLayout layout{atlas, shaper};
    const Font& font = texttest::DefaultFont();

    TextLayoutResult Run(std::string_view text, TextRect rect, TextStyle style = {}) {
        return layout.Layout(text, font, rect, style);
    }
    // The empty rectangle has width 0, which means unbounded, so the text stays on one line and
    // the result is its natural width.
    float Width(std::string_view text, int px) {
        TextStyle s;
        s.pixelSize = px;
        return Run(text, {}, s).width;
    }
};

// Line ranges count characters, not bytes, so the text is decoded before it is cut; a letter such
// as č takes two bytes but one index.
std::u32string lineText(std::string_view text, const TextLine& l) {
    std::u32string all = DecodeUtf8(text);
    return all.substr(size_t(l.start), size_t(l.end - l.start));
}

// With no quads the result stays at 1e9, and maxX likewise at -1e9, so a comparison on an empty
// layout fails instead of passing by chance.
float minX(const TextLayoutResult& r) {
    float v = 1e9f;
    for (const GlyphQuad& q : r.quads)
        v = std::min(v, q.x0);
    return v;
}
float maxX(const TextLayoutResult& r) {
    float v = -1e9f;
    for (const GlyphQuad& q : r.quads)
        v = std::max(v, q.x1);
    return v;
}

} // namespace

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    Env env;
    const std::string text = "Crveni karmin za usne";
    // Measured at 32 pixels, while the runs below leave the size at its default; the one-pixel
    // margins in the cases work only while the two sizes agree.
    const float twoWords = env.Width("Crveni karmin", 32);
    const float threeWords = env.Width("Crveni karmin za", 32);
    TextStyle style;
    struct Case {
        float width;
        std::vector<std::u32string> lines;
    };
    // One pixel either side of a measured width decides the break: with threeWords + 1 "za" stays
    // on the first line, with threeWords - 1 it goes down and joins "usne". The space at a break
    // belongs to neither line.
    const Case cases[] = {
        {threeWords + 1, {U"Crveni karmin za", U"usne"}},
        {threeWords - 1, {U"Crveni karmin", U"za usne"}},
        {twoWords - 1, {U"Crveni", U"karmin za", U"usne"}},
        {0, {U"Crveni karmin za usne"}}, // unbounded: one line
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = env.Run(text, {0, 0, c.width, 0}, style);
        ASSERT_EQ(r.lineInfo.size(), c.lines.size()) << "width " << c.width;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(lineText(text, r.lineInfo[i]), c.lines[i]) << "width " << c.width;
            if (c.width > 0) {
                EXPECT_LE(r.lineInfo[i].width, c.width);
            }
        }
        if (c.width > 0) {
            EXPECT_LE(r.width, c.width);
        }
        // Lines go down by the same step.
        for (size_t i = 1; i < r.lineInfo.size(); ++i)
            EXPECT_NEAR(r.lineInfo[i - 1].baseline - r.lineInfo[i].baseline,
                        r.lineInfo.size() > 2 ? r.lineInfo[1].baseline - r.lineInfo[2].baseline
                                              : r.lineInfo[0].baseline - r.lineInfo[1].baseline,
                        1.0f);
    }
    // No wrapping asked: one line even if it is wider than the rectangle.
    style.wrap = false;
    // The rectangle is as wide as two words but the line holds four, so the result must report
    // that it doesn't fit.
    const TextLayoutResult one = env.Run(text, {0, 0, twoWords, 0}, style);
    EXPECT_EQ(one.lines, 1);
    EXPECT_FALSE(one.fits);
}

TEST(TextLayout, BreaksAWordLongerThanTheLineAnywhere) {
    Env env;
    const std::string word = "Najsjajnijeg";
    // A third of the word's own width means the word needs at least three lines, and there is no
    // space inside it to break at.
    const float width = env.Width(word, 32) / 3;
    const TextLayoutResult r = env.Run(word + " sjaja", {0, 0, width, 0});
    ASSERT_GE(r.lines, 4);
    std::u32string joined;
    for (const TextLine& l : r.lineInfo) {
        // Each line must take at least one character; an empty line here would mean the breaking
        // made no progress.
        EXPECT_GT(l.end, l.start);
        EXPECT_LE(l.width, width);
        joined += lineText(word + " sjaja", l);
    }
    // The pieces joined give 12 + 5 = 17 letters: nothing is lost or repeated at a break, and only
    // the space where the words part is dropped.
    EXPECT_EQ(joined, U"Najsjajnijegsjaja");
    EXPECT_EQ(r.quads.size(), 17u);
}

// Japanese breaks between characters, but a closing mark or a small kana never starts a
// line and an opening mark never ends one: the character before goes down with it.
TEST(TextLayout, JapaneseBreaksBetweenCharactersButNotAtItsMarks) {
    Env env;
    const float three = env.Width("あいう", 32);
    // The cases count a mark as one character of width; if marks were wider, lines such as "え」お"
    // wouldn't fit and the expected breaks would shift.
    ASSERT_LE(env.Width("「う。", 32), three); // full-width marks: about a character each
    struct Case {
        std::string text;
        std::vector<std::u32string> lines;
    };
    // Three characters fit on a line. In "あいう。えお" the fourth is a closing mark, so う goes down
    // with it, giving あい, then う。え, then お. In "あい「うえ」お" the opening mark would end the first line
    // and moves down, and then え moves down too so that 」 doesn't start the third.
    const Case cases[] = {
        {"あいうえお", {U"あいう", U"えお"}},
        {"あいう。えお", {U"あい", U"う。え", U"お"}},
        {"あい「うえ」お", {U"あい", U"「う", U"え」お"}},
        {"あいきょう", {U"あい", U"きょう"}},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = env.Run(c.text, {0, 0, three + 1, 0});
        std::vector<std::u32string> lines;
        for (const TextLine& l : r.lineInfo)
            lines.push_back(lineText(c.text, l));
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(TextLayout, HardLineBreaksAndBlankLines) {
    Env env;
    // The blank line counts as a line and a paragraph, and \r\n is one break rather than two,
    // which gives 4 lines with the last in paragraph 3. The letters are 4 + 3 + 6 = 13, and line
    // ends draw nothing.
    const TextLayoutResult r = env.Run("Usta\n\nOči\r\nObrazi", {0, 0, 500, 0});
    ASSERT_EQ(r.lines, 4);
    EXPECT_EQ(r.lineInfo[1].start, r.lineInfo[1].end);
    EXPECT_EQ(r.lineInfo[3].paragraph, 3);
    EXPECT_EQ(r.quads.size(), 13u);

    // Line spacing scales the step between baselines, not the glyphs.
    TextStyle wide;
    wide.lineSpacing = 1.5f;
    const TextLayoutResult w = env.Run("Usta\n\nOči\r\nObrazi", {0, 0, 500, 0}, wide);
    // From the first baseline to the last are three steps; the difference is positive because
    // baselines go down as y falls.
    const float step = r.lineInfo[0].baseline - r.lineInfo[3].baseline;
    EXPECT_NEAR(w.lineInfo[0].baseline - w.lineInfo[3].baseline, step * 1.5f, 2.0f);
    EXPECT_EQ(w.quads.size(), r.quads.size());
    EXPECT_EQ(w.quads[0].x1 - w.quads[0].x0, r.quads[0].x1 - r.quads[0].x0);
}

TEST(TextLayout, AlignsInTheRectangle) {
    Env env;
    // Lower left corner at (100, 200), 400 wide and 300 high, so both the right edge and the top
    // edge are at 500.
    const TextRect rect{100, 200, 400, 300};
    const float w = env.Width("Senka", 40);
    struct Case {
        TextAlignX x;
        TextAlignY y;
        float left;
    };
    const Case cases[] = {
        {TextAlignX::Left, TextAlignY::Top, 100},
        {TextAlignX::Natural, TextAlignY::Middle, 100},
        {TextAlignX::Center, TextAlignY::Middle, 100 + (400 - w) / 2},
        {TextAlignX::Right, TextAlignY::Bottom, 500 - w},
    };
    for (const Case& c : cases) {
        TextStyle s;
        s.pixelSize = 40;
        s.alignX = c.x;
        s.alignY = c.y;
        const TextLayoutResult r = env.Run("Senka", rect, s);
        ASSERT_EQ(r.lines, 1);
        EXPECT_NEAR(r.lineInfo[0].x, c.left, 1.0f);
        // The block's top, middle or bottom lands on the rectangle's.
        const float top = r.lineInfo[0].baseline + env.font.faces()[0]->metrics().ascender * 40;
        const float bottom = top - r.height;
        // How far the block is from the edge it should touch: 500 = 200 + 300 for the top, 350 for
        // the middle, 200 for the bottom. Each choice should come to about 0.
        const float expected = c.y == TextAlignY::Top      ? top - 500
                               : c.y == TextAlignY::Middle ? (top + bottom) / 2 - 350
                                                           : bottom - 200;
        EXPECT_NEAR(expected, 0, 1.0f);
        for (const GlyphQuad& q : r.quads) {
            EXPECT_EQ(q.x0, std::round(q.x0)); // whole pixels: crisp
            EXPECT_EQ(q.y0, std::round(q.y0));
            EXPECT_GE(q.y0, 200);
            EXPECT_LE(q.y1, 500);
        }
    }
}

TEST(TextLayout, ArabicIsLaidOutRightToLeftAndAlignsRight) {
    Env env;
    const TextRect rect{0, 0, 600, 100};
    const std::string arabic = "\u0628\u064A\u062A";             // one word
    const std::string second = "\u0645\u0631\u062D\u0628\u0627"; // another
    const TextLayoutResult word = env.Run(arabic, rect);
    const TextLayoutResult latin = env.Run("abc", rect);
    const TextLayoutResult other = env.Run(second, rect);
    ASSERT_EQ(word.quads.size(), 3u);
    EXPECT_TRUE(word.rtl);
    EXPECT_NEAR(word.lineInfo[0].x + word.lineInfo[0].width, 600, 1.0f); // natural: right
    // Ink can stop short of the advance width or pass it a little, so the tolerance is wider than
    // for the line itself.
    EXPECT_NEAR(maxX(word), 600, 4.0f);
    EXPECT_GT(minX(word), 500);

    // Tells glyphs apart by their place in the atlas: a glyph already there is reused from the
    // same spot, so equal u0 and v0 mean the same glyph. This holds only for layouts made with the
    // same Env. The index isn't checked, so the number of quads must be asserted before calling
    // it.
    auto sameGlyphs = [](const TextLayoutResult& r, size_t from, const TextLayoutResult& part) {
        for (size_t i = 0; i < part.quads.size(); ++i)
            if (r.quads[from + i].u0 != part.quads[i].u0 ||
                r.quads[from + i].v0 != part.quads[i].v0)
                return false;
        return true;
    };
    // Logical order Arabic first, then Latin; read right to left the Latin word is on the left.
    const std::string mixed = arabic + " abc";
    const TextLayoutResult m = env.Run(mixed, rect);
    EXPECT_TRUE(m.rtl);
    // Three Latin and three Arabic glyphs, the space having no quad: 0 to 2 are "abc" on the left,
    // 3 to 5 the Arabic word.
    ASSERT_EQ(m.quads.size(), 6u);
    EXPECT_TRUE(sameGlyphs(m, 0, latin));
    EXPECT_TRUE(sameGlyphs(m, 3, word));
    for (size_t i = 1; i < m.quads.size(); ++i)
        EXPECT_LT(m.quads[i - 1].x0, m.quads[i].x0);

    // Two Arabic words: the first one read is the rightmost.
    const TextLayoutResult two = env.Run(arabic + " " + second, rect);
    // 3 + 5 letters: the second word takes quads 0 to 4 on the left, the first one quads 5 to 7.
    ASSERT_EQ(two.quads.size(), 8u);
    EXPECT_TRUE(sameGlyphs(two, 0, other));
    EXPECT_TRUE(sameGlyphs(two, 5, word));

    // An explicit alignment wins over the natural one.
    TextStyle left;
    left.alignX = TextAlignX::Left;
    EXPECT_NEAR(env.Run(arabic, rect, left).lineInfo[0].x, 0, 0.5f);
}

TEST(TextLayout, ArabicWrapsRightToLeftLineByLine) {
    Env env;
    const std::string a = "\u0628\u064A\u062A", b = "\u0645\u0631\u062D\u0628\u0627";
    // Just wide enough for the wider word alone, so the two can't share a line.
    const float w = std::max(env.Width(a, 32), env.Width(b, 32)) + 2;
    const TextLayoutResult r = env.Run(a + " " + b, {0, 0, w, 0});
    ASSERT_EQ(r.lines, 2);
    // Right-to-left text still fills its lines in reading order: the first word is on the upper
    // line, not the lower.
    EXPECT_EQ(lineText(a + " " + b, r.lineInfo[0]), DecodeUtf8(a));
    for (const TextLine& l : r.lineInfo)
        EXPECT_NEAR(l.x + l.width, w, 1.0f);
}

TEST(TextLayout, LongArabicWordBreaksInsideAndStaysRightToLeft) {
    Env env;
    std::string word;
    for (int i = 0; i < 4; ++i)
        word += "\u0628\u064A\u0646"; // beh yeh noon, joined all along
    const float full = env.Width(word, 32);
    const TextLayoutResult r = env.Run(word, {0, 0, full / 2.5f, 0});
    // Each line can hold at most 1 / 2.5 = 40% of the word's width, so two lines can't be enough.
    ASSERT_GE(r.lines, 3);
    int chars = 0;
    for (const TextLine& l : r.lineInfo) {
        EXPECT_LE(l.width, full / 2.5f);
        EXPECT_NEAR(l.x + l.width, full / 2.5f, 1.0f);
        chars += l.end - l.start;
    }
    // Four times three letters and no spaces to drop, so the line ranges must add up to exactly
    // 12.
    EXPECT_EQ(chars, 12);
    EXPECT_EQ(r.quads.size(), 12u);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    Env env;
    struct Case {
        std::string text;
        TextRect rect;
    };
    const Case cases[] = {
        {"Glam Лице", {0, 0, 300, 80}},
        {"Izaberi boju za usne i obraze", {0, 0, 240, 120}},
        {"Senka", {0, 0, 1000, 50}}, // height decides
    };
    for (const Case& c : cases) {
        TextStyle s;
        s.bestFit = true;
        s.minSize = 8;
        s.maxSize = 120;
        const TextLayoutResult r = env.Run(c.text, c.rect, s);
        EXPECT_TRUE(r.fits) << c.text;
        EXPECT_LE(r.width, c.rect.width) << c.text;
        EXPECT_LE(r.height, c.rect.height) << c.text;
        // The size must lie strictly between the limits; at 120 the search would have stopped
        // because of the limit, and the check of the next size would say nothing about the fit.
        ASSERT_GT(r.pixelSize, 8) << c.text;
        ASSERT_LT(r.pixelSize, 120) << c.text;
        // Lays the text out again at fixed sizes: the size found must fit and one pixel more must
        // not, which proves it is the largest.
        TextStyle next;
        next.pixelSize = r.pixelSize + 1;
        EXPECT_FALSE(env.Run(c.text, c.rect, next).fits) << c.text << " at " << next.pixelSize;
        next.pixelSize = r.pixelSize;
        EXPECT_TRUE(env.Run(c.text, c.rect, next).fits) << c.text;
    }
    // Too long for even the smallest size: the smallest, reported as not fitting.
    TextStyle s;
    s.bestFit = true;
    s.minSize = 12;
    s.maxSize = 40;
    const TextLayoutResult r = env.Run("Ovo je predugačak tekst za mali okvir", {0, 0, 60, 20}, s);
    EXPECT_EQ(r.pixelSize, 12);
    EXPECT_FALSE(r.fits);
    // Room to spare: the largest.
    EXPECT_EQ(env.Run("Ok", {0, 0, 800, 800}, s).pixelSize, 40);
}

TEST(TextLayout, QuadsPointAtTheirGlyphsInTheAtlas) {
    Env env;
    TextStyle s;
    s.pixelSize = 28;
    const TextLayoutResult r = env.Run("Glam Лице", {10, 20, 400, 60}, s);
    EXPECT_EQ(r.missing, 0);
    ASSERT_EQ(r.quads.size(), 8u); // no quad for the space
    for (const GlyphQuad& q : r.quads) {
        ASSERT_EQ(q.page, 0);
        // Quads show the atlas one texel to a pixel, with no scaling: a quad 14 pixels wide must
        // span 14 / 1024 in u.
        EXPECT_NEAR((q.x1 - q.x0) / 1024, q.u1 - q.u0, 1e-5);
        EXPECT_NEAR((q.y1 - q.y0) / 1024, q.v1 - q.v0, 1e-5);
    }
    const size_t rendered = env.atlas.renders();
    env.Run("Glam Лице", {10, 20, 400, 60}, s);
    EXPECT_EQ(env.atlas.renders(), rendered); // warm: nothing rendered again
    EXPECT_EQ(env.atlas.Flush(), 1);
}

// Draws labels from their quads the way the interface pass will (coverage times colour),
// writes the picture for a person to look at, and checks every label's ink stays in its
// rectangle.
TEST(TextLayout, LabelsRenderFromAtlasQuads) {
    Env env;
    const int W = 720, H = 420;
    Texture canvas(W, H);
    std::fill(canvas.Pixels().begin(), canvas.Pixels().end(), Color32{46, 30, 52, 255});
    struct Label {
        std::string text;
        TextRect rect;
        int px;
        TextAlignX ax;
        Color32 colour;
    };
    const Label labels[] = {
        {"Glam Лице", {20, 336, 680, 70}, 48, TextAlignX::Center, {255, 255, 255, 255}},
        {"Usta · Senka · Obrazi · Olovka",
         {20, 290, 680, 40},
         26,
         TextAlignX::Left,
         {255, 214, 232, 255}},
        {"Ogledalo 12 px text stays crisp",
         {20, 260, 680, 20},
         12,
         TextAlignX::Left,
         {255, 255, 255, 255}},
        {"\u0645\u0631\u062D\u0628\u0627 \u0628\u064A\u062A",
         {20, 200, 680, 50},
         36,
         TextAlignX::Natural,
         {255, 235, 160, 255}},
        {"Izaberi boju, pa ulepšaj lice četkicom.",
         {20, 20, 300, 170},
         30,
         TextAlignX::Left,
         {200, 240, 255, 255}},
        {"Ελληνικά και Ћирилица", {360, 120, 340, 70}, 28, TextAlignX::Right, {255, 255, 255, 255}},
    };
    // Kept in the order of labels, since the drawing loop uses one index for both.
    std::vector<TextLayoutResult> results;
    for (const Label& l : labels) {
        TextStyle s;
        s.pixelSize = l.px;
        s.alignX = l.ax;
        results.push_back(env.Run(l.text, l.rect, s));
        EXPECT_TRUE(results.back().fits) << l.text;
        EXPECT_EQ(results.back().missing, 0) << l.text;
    }
    std::vector<int> ink(std::size(labels), 0);
    long outside = 0;
    for (size_t li = 0; li < std::size(labels); ++li) {
        const Label& l = labels[li];
        for (const GlyphQuad& q : results[li].quads) {
            const Texture& page = *env.atlas.page(q.page);
            // Turns the texture coordinates back into texels, so u0 = 0.25 gives 256. Rounding
            // matters: a product a hair below a whole number would otherwise be cut to the texel
            // before.
            const int sx = int(std::lround(q.u0 * 1024)), sy = int(std::lround(q.v0 * 1024));
            for (int y = int(q.y0); y < int(q.y1); ++y)
                for (int x = int(q.x0); x < int(q.x1); ++x) {
                    const int a = page.GetPixel32(sx + x - int(q.x0), sy + y - int(q.y0)).a;
                    // Empty texels are skipped before counting, so only visible ink counts as
                    // outside, not a quad's clear margin.
                    if (a == 0) continue;
                    // Glyphs may lean a little past their advance at the sides, so two pixels are
                    // allowed there but none above or below.
                    const bool in = x >= l.rect.x - 2 && x < l.rect.x + l.rect.width + 2 &&
                                    y >= l.rect.y && y < l.rect.y + l.rect.height;
                    if (in)
                        ++ink[li];
                    else
                        ++outside;
                    Color32 d = canvas.GetPixel32(x, y);
                    // Adding 127 before dividing rounds to the nearest value: coverage 128 of 255
                    // over 46 gives 38482 / 255 = 150.9, stored as 151 where plain division would
                    // give 150.
                    auto mix = [a](uint8_t dst, uint8_t src) {
                        return uint8_t((src * a + dst * (255 - a) + 127) / 255);
                    };
                    canvas.SetPixel32(
                        x, y,
                        {mix(d.r, l.colour.r), mix(d.g, l.colour.g), mix(d.b, l.colour.b), 255});
                }
        }
    }
    // The least ink grows with size and length: "Glam Лице" at 48 pixels needs more than 2 * 48 *
    // 9 = 864 covered pixels. The text is decoded so that a Cyrillic letter counts once.
    for (size_t li = 0; li < std::size(labels); ++li)
        EXPECT_GT(ink[li], 2 * labels[li].px * int(DecodeUtf8(labels[li].text).size()))
            << labels[li].text;
    EXPECT_EQ(outside, 0);
    // The checks above don't end the test when they fail, so the picture is written for a bad
    // result too.
    const std::string out = std::string(GLAM_BINARY_DIR) + "/tests/ui/text_labels.png";
    EXPECT_TRUE(Files::WriteAllBytes(out, canvas.EncodeToPNG())) << out;
}
