/*
 * Checks how fonts are found, loaded and chained, using the fonts installed on the machine, so the
 * expected families and their order hold only where those are present. The tests go through one
 * shared Library(), and comparing face pointers tells whether two lookups gave the same loaded
 * face. A lookup that fails returns null and writes to the log instead of throwing, so those tests
 * keep a LogCapture alive around the call.
 */
#include "TextFixture.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace eng;
using texttest::Library;

TEST(FontLibrary, DefaultChainIsSansArabicWideCoverageThenCjk) {
    const Font& font = texttest::DefaultFont();
    ASSERT_EQ(font.faces().size(), 4u);
    EXPECT_EQ(font.faces()[0]->family(), "Noto Sans");
    EXPECT_EQ(font.faces()[1]->family(), "Noto Sans Arabic");
    EXPECT_EQ(font.faces()[2]->family(), "DejaVu Sans");
    EXPECT_EQ(font.faces()[3]->family(), "Noto Sans CJK JP");
    for (const auto& f : font.faces()) {
        // Metrics are fractions of the pixel size measured from the baseline with up positive,
        // which makes a descender negative.
        EXPECT_GT(f->metrics().ascender, 0.5f) << f->family();
        EXPECT_LT(f->metrics().descender, 0.0f) << f->family();
    }
    // Every script the interface's languages write in has a face: Latin with Polish and
    // Turkish letters, Greek, Cyrillic, Arabic, Chinese, Japanese kana, Korean Hangul.
    const struct {
        char32_t c;
        int face;
    } kScripts[] = {{U'a', 0}, {U'ł', 0},  {U'ğ', 0},  {U'λ', 0}, {U'Ж', 0},
                    {U'ب', 1}, {U'中', 3}, {U'あ', 3}, {U'한', 3}};
    // FaceFor gives an index into faces(), not a face: U'中' must pass over faces 0 to 2 and stop
    // at 3.
    for (const auto& s : kScripts)
        EXPECT_EQ(font.FaceFor(s.c), s.face) << "U+" << std::hex << uint32_t(s.c);
}

TEST(FontLibrary, FindsStylesAndLoadsEachFileOnce) {
    // The lower-case name must find the same family, and line-up with the default style is checked
    // by pointer below.
    auto regular = Library().FindFace("noto sans", "Regular");
    auto bold = Library().FindFace("Noto Sans", "Bold");
    ASSERT_TRUE(regular && bold);
    EXPECT_NE(regular->path(), bold->path());
    EXPECT_NE(bold->path().find("Bold"), std::string::npos) << bold->path();
    EXPECT_EQ(Library().FindFace("Noto Sans"), regular);
    EXPECT_EQ(Library().LoadFace(regular->path()), regular);
    EXPECT_NE(regular->id(), bold->id());
}

TEST(FontLibrary, UnknownFamilyIsAnErrorAndLeftOutOfAChain) {
    LogCapture log;
    EXPECT_EQ(Library().FindFace("No Such Family Xyz"), nullptr);
    EXPECT_TRUE(log.Contains("Font: no installed font of the family No Such Family Xyz (Regular)"))
        << testing::PrintToString(log.Texts());
    // Emptied so that the next check sees only what MakeFont logs.
    log.Clear();
    Font font = Library().MakeFont({"No Such Family Xyz", "DejaVu Sans"});
    ASSERT_EQ(font.faces().size(), 1u);
    EXPECT_EQ(font.faces()[0]->family(), "DejaVu Sans");
    EXPECT_TRUE(log.Contains("Font: family No Such Family Xyz is not installed; left out"));
}

TEST(FontLibrary, ChainPicksTheFirstFaceWithTheCharacter) {
    auto arabic = texttest::Face("Noto Sans Arabic");
    auto sans = texttest::Face("Noto Sans");
    Font font({arabic, sans});
    // Without this gap in the first face, index 1 for G would prove nothing about falling through
    // the chain.
    ASSERT_FALSE(arabic->HasGlyph(U'G'));
    EXPECT_EQ(font.FaceFor(U'G'), 1);
    EXPECT_EQ(font.FaceFor(U'\u0628'), 0); // beh
    EXPECT_EQ(font.FaceFor(U'\U0010FFFD'), -1);
    // The key depends on the order of the faces, since the same two in another order can pick
    // different glyphs.
    EXPECT_NE(Font({sans, arabic}).key(), font.key());
}

TEST(FontLibrary, BadFontFilesAreClearErrorsNamingTheFile) {
    texttest::TempDir dir;
    const std::string garbage = dir.path + "garbage.ttf";
    std::ofstream(garbage) << "this is not a font";
    const std::string huge = dir.path + "huge.ttf";
    { std::ofstream touch(huge); }
    ASSERT_EQ(truncate(huge.c_str(), off_t(FontFace::kMaxFontFileBytes) + 1), 0); // sparse
    const std::string sub = dir.path + "folder.ttf";
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    const std::string fifo = dir.path + "pipe.ttf";
    // Opening a pipe for reading normally waits for a writer, so the file type has to be checked
    // before the open or this case would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string odd = dir.path + "odd\x1b[2J.ttf";

    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {dir.path + "missing.ttf",
         "Font: cannot read " + dir.path + "missing.ttf: No such file or directory"},
        {garbage, "Font: " + garbage + " is not a font file that can be read"},
        {huge, "Font: " + huge + " is larger than 64 MiB"},
        {sub, "Font: " + sub + " is not a regular file"},
        {fifo, "Font: " + fifo + " is not a regular file"},
        {odd, "Font: cannot read " + dir.path + "odd\\x1b[2J.ttf: No such file or directory"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier message from satisfying this one.
        LogCapture log;
        EXPECT_EQ(Library().LoadFace(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.message)) << testing::PrintToString(log.Texts());
    }
}
