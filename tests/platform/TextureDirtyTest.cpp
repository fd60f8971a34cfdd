// Texture's dirty rectangle: what an uploader may copy after each kind of change.
#include "engine/gfx/Texture.h"

#include <gtest/gtest.h>

using namespace eng;

// In "two blocks", x 2..6 and 10..12 with y 3..8 and 1..3, ends exclusive, join to x 2..12 and y
// 1..8, which is {2, 1, 10, 7}. The cut case runs over x -5..25 and y 14..23, of which {0, 14, 16,
// 2} lies in the texture.
TEST(TextureDirty, UnionsTheChangesSinceTheLastClear) {
    struct Case {
        const char* what;
        std::vector<TextureRect> applied; // w < 0: a whole Apply()
        TextureRect expect;
    };
    const std::vector<Case> cases{
        {"nothing applied", {}, {}},
        {"one block", {{2, 3, 4, 5}}, {2, 3, 4, 5}},
        {"two blocks", {{2, 3, 4, 5}, {10, 1, 2, 2}}, {2, 1, 10, 7}},
        {"cut to the texture", {{-5, 14, 30, 9}}, {0, 14, 16, 2}},
        {"wholly outside", {{20, 20, 4, 4}}, {}},
        {"empty then block", {{3, 3, 0, 0}, {1, 1, 1, 1}}, {1, 1, 1, 1}},
        {"whole", {{0, 0, -1, 0}, {1, 1, 1, 1}}, {0, 0, 16, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Texture t(16, 16);
        ASSERT_EQ(t.dirtyRect(), (TextureRect{0, 0, 16, 16})); // new: all of it
        t.ClearDirty();
        const uint64_t since = t.version();
        EXPECT_EQ(t.dirtySince(), since);
        for (const auto& r : c.applied)
            if (r.w < 0)
                t.Apply();
            else
                t.Apply(r.x, r.y, r.w, r.h);
        EXPECT_EQ(t.dirtyRect(), c.expect);
        // The version counts calls, so an Apply that touches no texel still raises it, while
        // dirtySince stays at the version of the last clear.
        EXPECT_EQ(t.version(), since + c.applied.size());
        EXPECT_EQ(t.dirtySince(), since);
    }
}

TEST(TextureDirty, AChangeWithoutARectangleMakesAllOfItDirty) {
    Texture t(8, 8);
    t.ClearDirty();
    ASSERT_TRUE(t.Resize(8, 4));
    EXPECT_EQ(t.dirtyRect(), (TextureRect{0, 0, 8, 4}));
    t.ClearDirty();
    // The end row is exclusive: rows 1 and 2, hence a height of 2.
    t.ApplyRows(1, 3);
    EXPECT_EQ(t.dirtyRect(), (TextureRect{0, 1, 8, 2}));
    auto copy = t.Clone(); // nobody has uploaded the copy
    EXPECT_EQ(copy->dirtyRect(), (TextureRect{0, 0, 8, 4}));
    EXPECT_NE(copy->dirtySince(), copy->version());
}

// RGB24 texels are still stored with an alpha, which writes through Pixels() can change; ApplyRows
// puts 255 back in the rows it is given, here just row 1.
TEST(TextureDirty, RowsOfAnOpaqueTextureGetTheirAlphaBack) {
    Texture t(2, 3, TextureFormat::RGB24);
    for (auto& p : t.Pixels())
        p.a = 7;
    t.ApplyRows(1, 2);
    EXPECT_EQ(t.GetPixel32(1, 1).a, 255);
    EXPECT_EQ(t.GetPixel32(1, 0).a, 7); // outside the rows: the caller's to apply
}
