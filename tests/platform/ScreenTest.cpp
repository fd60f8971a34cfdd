/*
 * Checks that screen reads and canvas lists go through hooks installed for the whole process: a
 * reader backed by a renderer and a provider callback. Since these outlast a test, the tests that
 * install one take it out again at the end.
 */
#include "engine/gfx/Screen.h"
#include "engine/core/Log.h"
#include "engine/platform/NullRenderer.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Screen, ReadsNothingWithoutARenderer) {
    RemoveScreenReader();
    LogCapture log;
    EXPECT_EQ(ReadScreenPixels(0, 0, 4, 4), nullptr);
    EXPECT_TRUE(log.Contains("ReadScreenPixels: no renderer is running"));
}

TEST(Screen, RefusesBadSizesBeforeAskingTheRenderer) {
    NullRenderer null(8, 8);
    InstallScreenReader(null);
    LogCapture log;
    for (auto [w, h] :
         std::vector<std::pair<int, int>>{{0, 4}, {4, -1}, {Texture::kMaxSize + 1, 1}})
        EXPECT_EQ(ReadScreenPixels(0, 0, w, h), nullptr) << w << "x" << h;
    // One message per refused size: zero, negative and one past the limit.
    EXPECT_EQ(log.entries().size(), 3u);
    auto t = ReadScreenPixels(2, 2, 3, 5); // the null renderer reads blank pixels
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 5);
    EXPECT_EQ(t->GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
    // The renderer is local to this test, so the reader must not outlive it.
    RemoveScreenReader();
}

TEST(Screen, CanvasesComeFromTheProvider) {
    SetCanvasProvider({});
    EXPECT_TRUE(Canvases().empty());
    auto red = std::make_shared<Texture>(2, 2);
    SetCanvasProvider([red] { return NamedTextures{{"RedTex", red}}; });
    auto got = Canvases();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "RedTex");
    EXPECT_EQ(got[0].second, red);
    SetCanvasProvider({});
}
