/*
 * Drives GlyphAtlas with real glyphs: Get renders a glyph into a page the first time and
 * afterwards returns the stored place, and Flush passes the changed area on by raising the page
 * texture's version. The tests follow that cycle through the render count, the dirty rectangle and
 * the version, then fill small pages to check padding, the step to a new page and refusal. Page -1
 * marks a glyph that has no place in the atlas.
 */
#include "TextFixture.h"

using namespace eng;

namespace {

// Get takes a glyph index, not a character, so the character is shaped first. The font holds just
// this face, which rules out an index from a fallback face; at() throws if shaping gave nothing.
uint32_t glyphOf(FontFace& face, char32_t c) {
    TextShaper shaper;
    auto p = shaper.Shape(std::u32string(1, c), Font({texttest::Library().LoadFace(face.path())}));
    return p->runs.at(0).glyphs.at(0).glyph;
}

// Sum of alpha over a glyph's texels.
long coverage(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    long sum = 0;
    const auto px = atlas.page(g.page)->Pixels();
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x)
            sum += px[size_t(y * atlas.pageSize() + x)].a;
    return sum;
}

} // namespace

TEST(GlyphAtlas, RendersAGlyphOnceAndReusesIt) {
    auto face = texttest::Face("Noto Sans");
    GlyphAtlas atlas(256);
    const uint32_t G = glyphOf(*face, U'G');
    const AtlasGlyph first = atlas.Get(*face, G, 32);
    ASSERT_EQ(first.page, 0);
    EXPECT_GT(first.width, 10);
    EXPECT_GT(first.height, 15);
    EXPECT_GT(first.top, 15); // a capital stands on the baseline
    // More than a quarter of full coverage, enough to tell a drawn letter from an empty or nearly
    // empty box.
    EXPECT_GT(coverage(atlas, first), 255L * first.width * first.height / 4);
    EXPECT_NEAR(first.u0, float(first.x) / 256, 1e-6);
    EXPECT_NEAR(first.v1, float(first.y + first.height) / 256, 1e-6);
    EXPECT_EQ(atlas.renders(), 1u);

    const uint64_t version = atlas.page(0)->version();
    EXPECT_EQ(atlas.Flush(), 1);
    EXPECT_EQ(atlas.page(0)->version(), version + 1);
    EXPECT_TRUE(atlas.dirty(0).empty());

    const AtlasGlyph again = atlas.Get(*face, G, 32);
    EXPECT_EQ(atlas.renders(), 1u);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(atlas.Flush(), 0); // nothing new to upload
    EXPECT_EQ(atlas.page(0)->version(), version + 1);

    const AtlasGlyph bigger = atlas.Get(*face, G, 48);
    EXPECT_EQ(atlas.renders(), 2u);
    EXPECT_GT(bigger.height, first.height);
    // The first glyph was already flushed, so the dirty area is the new one's box alone.
    const AtlasRect d = atlas.dirty(0);
    EXPECT_EQ(d.x0, bigger.x);
    EXPECT_EQ(d.y0, bigger.y);
    EXPECT_EQ(d.x1, bigger.x + bigger.width);
    EXPECT_EQ(d.y1, bigger.y + bigger.height);
}

TEST(GlyphAtlas, SpaceTakesNoRoomAndClearTexelsStayWhite) {
    auto face = texttest::Face("Noto Sans");
    GlyphAtlas atlas(64);
    const AtlasGlyph space = atlas.Get(*face, glyphOf(*face, U' '), 24);
    EXPECT_EQ(space.page, -1);
    const AtlasGlyph a = atlas.Get(*face, glyphOf(*face, U'a'), 24);
    ASSERT_EQ(a.page, 0);
    // The padding texel diagonally before the glyph. Its colour stays white at zero alpha, so
    // filtering across the edge fades the coverage without darkening the colour.
    const Color32 pad = atlas.page(0)->GetPixel32(a.x - 1, a.y - 1);
    EXPECT_EQ(pad.r, 255);
    EXPECT_EQ(pad.a, 0);
}

TEST(GlyphAtlas, FullPagesStartNewOnesWithoutOverlap) {
    auto face = texttest::Face("Noto Sans");
    GlyphAtlas atlas(64);
    std::vector<AtlasGlyph> placed;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        const AtlasGlyph g = atlas.Get(*face, glyphOf(*face, c), 20);
        ASSERT_GE(g.page, 0) << char(c);
        placed.push_back(g);
    }
    EXPECT_GT(atlas.pageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = placed[i];
        EXPECT_GE(a.x, GlyphAtlas::kPadding);
        EXPECT_LE(a.x + a.width, 64 - GlyphAtlas::kPadding);
        EXPECT_LE(a.y + a.height, 64 - GlyphAtlas::kPadding);
        EXPECT_GT(coverage(atlas, a), 0);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& b = placed[j];
            // The strict comparisons demand a free texel between boxes: one at x 1 of width 10
            // ends at 11, so its neighbour must start at 12 or later.
            const bool apart = a.page != b.page || a.x + a.width < b.x || b.x + b.width < a.x ||
                               a.y + a.height < b.y || b.y + b.height < a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " touch";
        }
    }
    // A glyph larger than a page is refused, not cut.
    const AtlasGlyph huge = atlas.Get(*face, glyphOf(*face, U'W'), 200);
    EXPECT_EQ(huge.page, -1);
}
