// The interface sprites: every one written, square and visible; the symmetric ones
// symmetric, the size series ordered, the sliced ones stretching cleanly, and the
// contact sheet option of the generator working.
#include "PngFile.h"

#include "content/ContentNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using assettest::Png;

namespace {

// Loads the generated interface sprites as RGBA texels and checks properties of the pictures
// rather than comparing them with stored ones. The tests go through the name lists in content or
// short lists of their own, read each picture from disk again through sprite() and share no state,
// so they can run in any order, but the sprites must have been generated first. The last test
// differs: it runs the generator as a child process and measures the sheet it writes. Coordinates
// given to Png::at count rows from the bottom.
Png sprite(content::Name name) {
    return assettest::readPng("Textures/UI/" + std::string(name));
}

bool isSliced(content::Name name) {
    for (const auto& s : content::kUiSlices)
        if (s.name == name) return true;
    return false;
}

// Colour channel c weighted by alpha, so that colour hidden under a transparent texel counts as 0.
// Adding 127 rounds to nearest: colour 100 at alpha 7 gives 827 / 255 = 3, where plain division
// would give 2.
int premultiplied(const uint8_t* t, int c) {
    return (t[c] * t[3] + 127) / 255;
}

TEST(UiSprites, EveryOneIsWrittenSquareAndVisible) {
    for (auto name : content::kUiSprites) {
        Png p = sprite(name);
        ASSERT_TRUE(p.ok) << name;
        EXPECT_EQ(p.w, p.h) << name;
        // Two sizes are accepted here and the checks below narrow them: 128 for icons, 256 for
        // sliced sprites. A sliced sprite named "Icon..." could therefore never pass.
        EXPECT_TRUE(p.w == 128 || p.w == 256) << name << " is " << p.w << " px";
        if (name.starts_with("Icon")) {
            EXPECT_EQ(p.w, 128u) << name;
        }
        if (isSliced(name)) {
            EXPECT_EQ(p.w, 256u) << name;
        }
        size_t visible = 0, clear = 0;
        // Alpha is the fourth byte of a texel, hence the start at 3 and the stride of 4.
        for (size_t i = 3; i < p.rgba.size(); i += 4)
            (p.rgba[i] > 0 ? visible : clear)++;
        // size() / 4 is the texel count, so more than a fiftieth must show: at least 328 of the
        // 16384 texels in a 128 px sprite.
        EXPECT_GT(visible, p.rgba.size() / 4 / 50) << name << " is (nearly) empty";
        // A sliced sprite may cover its square completely, so only the others must leave something
        // clear.
        if (!isSliced(name)) {
            EXPECT_GT(clear, 0u) << name << " fills its whole square";
        }
    }
}

TEST(UiSprites, SymmetricShapesMirrorOntoThemselves) {
    // Kept by hand: a symmetric sprite that is not listed here is not checked.
    static const char* const kSymmetric[] = {
        "ButtonRound",    "ButtonPill",     "Panel",         "PanelTop",         "Frame",
        "Slider",         "SliderHandle",   "IconLips",      "IconEyeshadow",    "IconSide",
        "IconClear",      "IconSave",       "IconIdle",      "IconBrushSmall",   "IconBrushMedium",
        "IconBrushLarge", "IconStampFull",  "IconStampHalf", "IconStampQuarter", "IconBrows",
        "IconEyes",       "IconLashes",     "IconPiercing",  "IconFaceShape",    "TagFrame",
        "TagFill",        "SelectedMarker", "ButtonSquare",  "PanelBottom"};
    for (const char* name : kSymmetric) {
        Png p = sprite(name);
        ASSERT_TRUE(p.ok) << name;
        int worst = 0;
        for (uint32_t y = 0; y < p.h; ++y)
            for (uint32_t x = 0; x < p.w / 2; ++x) {
                const uint8_t* a = p.at(x, y);
                // Column x is paired with its mirror: at 128 px wide, 0 goes with 127 and 63 with
                // 64.
                const uint8_t* b = p.at(p.w - 1 - x, y);
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(premultiplied(a, c) - premultiplied(b, c)));
                // Alpha needs its own comparison, because black premultiplies to 0 at every alpha
                // and would hide a difference in coverage.
                worst = std::max(worst, std::abs(int(a[3]) - int(b[3])));
            }
        EXPECT_LE(worst, 2) << name << " is not left-right symmetric";
    }
}

TEST(UiSprites, RedoIsUndoMirrored) {
    Png undo = sprite("IconUndo"), redo = sprite("IconRedo");
    ASSERT_TRUE(undo.ok && redo.ok);
    // The mirrored column below is computed from undo's width and used to index redo, so the
    // widths must agree.
    ASSERT_EQ(undo.w, redo.w);
    int worst = 0;
    size_t leftHeavy = 0, rightHeavy = 0; // undo's arrow head is on the left
    for (uint32_t y = 0; y < undo.h; ++y)
        for (uint32_t x = 0; x < undo.w; ++x) {
            worst = std::max(worst,
                             std::abs(int(undo.at(x, y)[3]) - int(redo.at(undo.w - 1 - x, y)[3])));
            if (undo.at(x, y)[3] > 128) (x < undo.w / 2 ? leftHeavy : rightHeavy)++;
        }
    EXPECT_LE(worst, 2);
    // If undo were itself symmetric, an unmirrored copy would pass the comparison above; a heavier
    // left half rules that out.
    EXPECT_GT(leftHeavy, rightHeavy) << "the mirror image must not be the same picture";
}

// Icons of one row that must tell their buttons apart: each differs from the others in a
// good share of its picture.
TEST(UiSprites, IconsOfOneRowAreDifferentPictures) {
    static const std::array<std::array<content::Name, 3>, 1> kRows = {
        {{"IconPiercingBrow", "IconPiercingLips", "IconPiercingNose"}}};
    for (const auto& row : kRows)
        for (size_t i = 0; i < row.size(); ++i)
            for (size_t j = i + 1; j < row.size(); ++j) {
                Png a = sprite(row[i]), b = sprite(row[j]);
                // One index k walks both buffers below, which is why the sizes have to match
                // first.
                ASSERT_TRUE(a.ok && b.ok && a.w == b.w);
                size_t differ = 0, shown = 0;
                for (size_t k = 3; k < a.rgba.size(); k += 4) {
                    const bool inA = a.rgba[k] > 128, inB = b.rgba[k] > 128;
                    differ += inA != inB;
                    shown += inA || inB;
                }
                // The measure is the share of the combined shape that only one icon covers: with
                // 3000 texels shown, more than 1000 must differ. Two empty pictures fail as well,
                // since 0 is not greater than 0.
                EXPECT_GT(differ, shown / 3) << row[i] << " and " << row[j] << " look alike";
            }
}

TEST(UiSprites, SizeSeriesGrowInOrder) {
    // Solid texels (the stamps' faint full-size outline stays below the threshold).
    auto solid = [](content::Name name) {
        // An unreadable sprite is not asserted here; it has no texels, counts 0 and fails the
        // growth check below.
        Png p = sprite(name);
        size_t n = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4)
            n += p.rgba[i] > 200;
        return n;
    };
    static const std::array<std::array<content::Name, 3>, 2> kSeries = {
        {{"IconBrushSmall", "IconBrushMedium", "IconBrushLarge"},
         {"IconStampQuarter", "IconStampHalf", "IconStampFull"}}};
    for (const auto& series : kSeries) {
        size_t before = 0;
        for (auto name : series) {
            size_t n = solid(name);
            // Each step must grow by more than half: after 1000 solid texels the next needs at
            // least 1501. For the first of a series before is 0, so it only has to be non-empty.
            EXPECT_GT(n, before + before / 2)
                << name << " is not clearly larger than the one before";
            before = n;
        }
    }
}

TEST(UiSprites, GlyphsAreWhiteSoTheyCanSitOnAnyColour) {
    // Three sprites without the "Icon" prefix are held to the same rule; the icons are collected
    // by prefix, so a new one is covered without a change here.
    std::vector<content::Name> white = {"TagFill", "SelectedMarker", "ToggleOn"};
    for (auto n : content::kUiSprites)
        if (n.starts_with("Icon")) white.push_back(n);
    for (auto name : white) {
        Png p = sprite(name);
        ASSERT_TRUE(p.ok) << name;
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            if (p.rgba[i + 3] > 0) {
                // Soft edge texels must be pure white too: their coverage lives in alpha alone,
                // not in a darkened colour. ASSERT stops at the first bad texel instead of
                // reporting thousands.
                ASSERT_TRUE(p.rgba[i] == 255 && p.rgba[i + 1] == 255 && p.rgba[i + 2] == 255)
                    << name << " has a coloured texel";
            }
    }
}

TEST(UiSprites, MarkersShowTheirColours) {
    struct Case {
        content::Name name;
        // Tells whether a texel has the marker's own colour. The lambdas below capture nothing, so
        // they convert to this plain function pointer.
        bool (*accent)(const uint8_t*);
    };
    static const Case kCases[] = {
        {"ClearMarker", [](const uint8_t* t) { return t[0] > 200 && t[1] < 80 && t[2] < 100; }},
        {"GlitterMarker",
         [](const uint8_t* t) { return t[0] > 240 && t[1] > 170 && t[1] < 230 && t[2] < 130; }},
    };
    for (const auto& c : kCases) {
        Png p = sprite(c.name);
        ASSERT_TRUE(p.ok) << c.name;
        size_t accent = 0, white = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            const uint8_t* t = &p.rgba[i];
            // Blended edge texels mix colours, so only nearly opaque ones are counted.
            if (t[3] < 250) continue;
            accent += c.accent(t);
            white += t[0] == 255 && t[1] == 255 && t[2] == 255;
        }
        EXPECT_GT(accent, 200u) << c.name;
        EXPECT_GT(white, 200u) << c.name;
    }
}

TEST(UiSprites, SlicedSpritesStretchBetweenTheirBorders) {
    for (const auto& s : content::kUiSlices) {
        Png p = sprite(s.name);
        ASSERT_TRUE(p.ok) << s.name;
        // At least one column must remain between the borders. This also keeps the unsigned p.w -
        // s.right below from wrapping and s.left a valid column.
        ASSERT_LT(uint32_t(s.left + s.right), p.w) << s.name;
        ASSERT_LT(uint32_t(s.bottom + s.top), p.h) << s.name;
        // Each texel is compared with the first one of the stretching part, not with its
        // neighbour, so a slow gradient cannot slip through in steps of 1.
        auto same = [](const uint8_t* a, const uint8_t* b) {
            for (int c = 0; c < 4; ++c)
                if (std::abs(int(a[c]) - int(b[c])) > 1) return false;
            return true;
        };
        // Every row is constant between the left and right borders, every column between
        // the bottom and top borders: that part is what stretches.
        for (uint32_t y = 0; y < p.h; ++y)
            for (uint32_t x = uint32_t(s.left); x < p.w - uint32_t(s.right); ++x)
                ASSERT_TRUE(same(p.at(x, y), p.at(uint32_t(s.left), y)))
                    << s.name << " row " << y << " changes at column " << x;
        for (uint32_t x = 0; x < p.w; ++x)
            for (uint32_t y = uint32_t(s.bottom); y < p.h - uint32_t(s.top); ++y)
                ASSERT_TRUE(same(p.at(x, y), p.at(x, uint32_t(s.bottom))))
                    << s.name << " column " << x << " changes at row " << y;
    }
    // The square button rounds all four corners; the bottom panel only its top ones and
    // runs off the bottom edge.
    Png button = sprite("ButtonSquare"), panel = sprite("PanelBottom");
    ASSERT_TRUE(button.ok && panel.ok);
    for (uint32_t y : {0u, button.h - 1})
        for (uint32_t x : {0u, button.w - 1})
            EXPECT_EQ(button.at(x, y)[3], 0) << x << "," << y;
    for (uint32_t x : {0u, panel.w - 1}) {
        // Row h - 1 is the top: the upper corners are cut away while the lower ones stay solid.
        EXPECT_EQ(panel.at(x, panel.h - 1)[3], 0);
        EXPECT_GT(panel.at(x, 0)[3], 240);
    }
    EXPECT_GT(panel.at(panel.w / 2, 0)[3], 240);
    EXPECT_EQ(panel.at(panel.w / 2, panel.h - 1)[3], 0) << "room above the edge for its shade";
}

TEST(UiSprites, GeneratorDrawsAContactSheet) {
    // The process id in the name keeps test runs going on at the same time from writing to one
    // file.
    fs::path out =
        fs::temp_directory_path() / ("glam_ui_sheet_" + std::to_string(::getpid()) + ".png");
    std::string cmd =
        std::string("\"") + GLAM_ASSETGEN + "\" --ui-sheet \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Png p = assettest::readPngFile(out.string());
    // The picture is already in memory, so the file goes before the checks that could end the test
    // early.
    fs::remove(out);
    ASSERT_TRUE(p.ok);
    const uint32_t cols = 8, cellW = 208, cellH = 144;
    // Rounds up to whole rows: 33 sprites would need (33 + 7) / 8 = 5.
    const uint32_t rows = uint32_t(content::kUiSprites.size() + cols - 1) / cols;
    ASSERT_EQ(p.w, cols * cellW);
    ASSERT_EQ(p.h, rows * cellH);
    // Each sprite's cell shows more than the background (the corner texel).
    const uint8_t* bg = p.at(0, 0);
    for (size_t i = 0; i < content::kUiSprites.size(); ++i) {
        // The sheet fills from the top but at() counts from the bottom, so the row is flipped.
        // With 5 rows, sprite 9 is in column 1 of the second row: x0 = 208, y0 = (5 - 1 - 1) * 144
        // = 432.
        const uint32_t x0 = uint32_t(i % cols) * cellW,
                       y0 = (rows - 1 - uint32_t(i / cols)) * cellH;
        size_t drawn = 0;
        for (uint32_t y = y0; y < y0 + cellH; ++y)
            for (uint32_t x = x0; x < x0 + cellW; ++x) {
                const uint8_t* t = p.at(x, y);
                drawn += t[0] != bg[0] || t[1] != bg[1] || t[2] != bg[2];
            }
        EXPECT_GT(drawn, 100u) << content::kUiSprites[i];
    }
    // A missing output path is a usage error.
    int status =
        std::system((std::string("\"") + GLAM_ASSETGEN + "\" --ui-sheet 2> /dev/null").c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS has meaning only after
    // WIFEXITED confirms a normal exit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

} // namespace
