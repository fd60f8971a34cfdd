#include "TextFixture.h"

#include <hb.h>

#include <set>

using namespace eng;

namespace {

// The glyph ids of one shaped paragraph, in the order they are drawn.
std::vector<uint32_t> glyphIds(const ShapedParagraph& p) {
    std::vector<uint32_t> ids;
    for (const ShapedRun& r : p.runs)
        for (const ShapedGlyph& g : r.glyphs)
            ids.push_back(g.glyph);
    return ids;
}

} // namespace

TEST(DecodeUtf8, KeepsValidTextAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Glam Лице"), U"Glam Лице");
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x92\x84"), U"\U0001F484");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");                   // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // surrogate
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              U"\uFFFD"
              "b");
}

TEST(TextShaper, MixedLatinCyrillicLabelHasAGlyphForEveryCharacter) {
    TextShaper shaper;
    const Font& font = texttest::DefaultFont();
    auto p = shaper.Shape(U"Glam Лице", font);
    EXPECT_EQ(p->missing, 0);
    EXPECT_FALSE(p->rtl);
    ASSERT_EQ(p->runs.size(), 2u); // the space stays with the Latin run
    EXPECT_EQ(p->runs[0].script, uint32_t(HB_SCRIPT_LATIN));
    EXPECT_EQ(p->runs[0].end, 5);
    EXPECT_EQ(p->runs[1].script, uint32_t(HB_SCRIPT_CYRILLIC));
    std::set<uint32_t> clusters;
    for (const ShapedRun& r : p->runs) {
        EXPECT_EQ(font.faces()[size_t(r.face)]->family(), "Noto Sans");
        for (const ShapedGlyph& g : r.glyphs) {
            EXPECT_NE(g.glyph, 0u) << "notdef at " << g.cluster;
            EXPECT_GT(g.advance, 0.0f);
            clusters.insert(g.cluster);
        }
    }
    EXPECT_EQ(clusters.size(), 9u);
    // Cyrillic small el and Latin small l are different glyphs.
    EXPECT_NE(p->runs[0].glyphs[2].glyph, p->runs[1].glyphs[1].glyph);
}

TEST(TextShaper, EachScriptComesFromTheFirstFaceThatHasIt) {
    TextShaper shaper;
    const Font& font = texttest::DefaultFont();
    // Latin, Cyrillic, Arabic and a symbol only the last face has.
    auto p = shaper.Shape(U"Glam Лице بيت \u2318", font);
    EXPECT_EQ(p->missing, 0);
    std::vector<std::string> families;
    for (const ShapedRun& r : p->runs) {
        families.push_back(font.faces()[size_t(r.face)]->family());
        for (const ShapedGlyph& g : r.glyphs)
            EXPECT_NE(g.glyph, 0u) << "notdef at " << g.cluster;
    }
    ASSERT_GE(families.size(), 4u);
    EXPECT_EQ(families[0], "Noto Sans");
    EXPECT_EQ(families[1], "Noto Sans");
    EXPECT_EQ(families[2], "Noto Sans Arabic");
    EXPECT_EQ(families.back(), "DejaVu Sans");
    // A character no face has is counted, not dropped.
    EXPECT_EQ(shaper.Shape(U"a\U0010FFFD", font)->missing, 1);
}

TEST(TextShaper, ArabicWordIsJoinedAndRightToLeft) {
    TextShaper shaper;
    const Font& font = texttest::DefaultFont();
    const std::u32string word = U"\u0628\u064A\u062A"; // beh yeh teh: initial, medial, final
    auto p = shaper.Shape(word, font);
    EXPECT_TRUE(p->rtl);
    ASSERT_EQ(p->runs.size(), 1u);
    const ShapedRun& run = p->runs[0];
    EXPECT_TRUE(run.rtl());
    EXPECT_EQ(run.script, uint32_t(HB_SCRIPT_ARABIC));
    EXPECT_EQ(font.faces()[size_t(run.face)]->family(), "Noto Sans Arabic");
    ASSERT_EQ(run.glyphs.size(), 3u);
    // Drawn left to right: the last letter comes first.
    EXPECT_EQ(run.glyphs[0].cluster, 2u);
    EXPECT_EQ(run.glyphs[2].cluster, 0u);
    for (const ShapedGlyph& g : run.glyphs) {
        const auto isolated = glyphIds(*shaper.Shape(word.substr(g.cluster, 1), font));
        ASSERT_EQ(isolated.size(), 1u);
        EXPECT_NE(g.glyph, isolated[0]) << "letter " << g.cluster << " kept its isolated form";
    }
}

TEST(TextShaper, CachesShapedParagraphsByFontLanguageAndText) {
    TextShaper shaper(4);
    const Font& font = texttest::DefaultFont();
    auto a = shaper.Shape(U"Boja", font);
    EXPECT_EQ(shaper.Shape(U"Boja", font), a);
    EXPECT_EQ(shaper.hits(), 1u);
    EXPECT_NE(shaper.Shape(U"Boja", font, "sr"), a);
    EXPECT_NE(shaper.Shape(U"Boja", Font({texttest::Face("DejaVu Sans")})), a);
    EXPECT_EQ(shaper.misses(), 3u);
    for (char32_t c = U'a'; c < U'a' + 8; ++c)
        shaper.Shape(std::u32string(1, c), font);
    auto again = shaper.Shape(U"Boja", font); // evicted by the bounded cache, shaped anew
    EXPECT_EQ(glyphIds(*again), glyphIds(*a));
}

TEST(TextShaper, PartOfARunKeepsItsJoiningFromTheContext) {
    TextShaper shaper;
    const Font& font = texttest::DefaultFont();
    const std::u32string word = U"\u0628\u064A\u062A";
    auto p = shaper.Shape(word, font);
    const ShapedRun& run = p->runs.at(0);
    // The first two letters alone would end in a final form; with the third as context
    // they stay initial and medial, as in the whole word.
    const auto part = shaper.ShapePart(*p, run, 0, 2, font);
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[0].glyph, run.glyphs[1].glyph);
    EXPECT_EQ(part[1].glyph, run.glyphs[2].glyph);
    const auto alone = glyphIds(*shaper.Shape(word.substr(0, 2), font));
    EXPECT_NE(alone[0], part[0].glyph);
}

TEST(TextShaper, LanguageSelectsLocalForms) {
    TextShaper shaper;
    const Font font({texttest::Face("Noto Sans")});
    // Serbian and Russian write the small be differently.
    const auto sr = glyphIds(*shaper.Shape(U"\u0431", font, "sr"));
    const auto ru = glyphIds(*shaper.Shape(U"\u0431", font, "ru"));
    ASSERT_EQ(sr.size(), 1u);
    EXPECT_NE(sr, ru);
    EXPECT_EQ(ru, glyphIds(*shaper.Shape(U"\u0431", font)));
}
