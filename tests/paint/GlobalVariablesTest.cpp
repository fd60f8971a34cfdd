// Shared state: the face-shape table and the thumbnail caches.
#include "src/core/GlobalVariables.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "tests/UniqueTemp.h"

#include <gtest/gtest.h>

#include <filesystem>

// The three lists are parallel: one index names the same parameter in each. The size checks are
// ASSERTs because the lines below index up to 21, which a shorter list could not answer.
TEST(GlobalVariables, FaceShapeTable) {
    ASSERT_EQ(GlobalVariables::skinParamNames.size(), 22u);
    ASSERT_EQ(GlobalVariables::skinParamIndex.size(), 22u);
    ASSERT_EQ(GlobalVariables::skinPiercingParamIndex.size(), 22u);
    EXPECT_EQ(GlobalVariables::skinParamNames[18], "ChinShape");
    EXPECT_EQ(GlobalVariables::skinParamIndex[18], 0);
    EXPECT_EQ(GlobalVariables::skinPiercingParamIndex[18], 1);
    EXPECT_EQ(GlobalVariables::skinParamNames[0], "ForheadSize");
    EXPECT_EQ(GlobalVariables::skinParamIndex[21], 34);
    EXPECT_EQ(GlobalVariables::skinPiercingParamIndex[21], 32);
}

TEST(GlobalVariables, ModesAndPaintModes) {
    using M = GlobalVariables::Mode;
    EXPECT_EQ(int(M::Idle), 0);
    EXPECT_EQ(int(M::ShareIdle), 5);
    for (M m : {M::Usta, M::Obrazi, M::Senka, M::Liner})
        EXPECT_TRUE(GlobalVariables::IsPaintMode(m));
    for (M m : {M::Idle, M::ShareIdle})
        EXPECT_FALSE(GlobalVariables::IsPaintMode(m));
}

TEST(GlobalVariables, ThumbnailCachesAreSeparateAndLoadedOnce) {
    namespace fs = std::filesystem;
    const fs::path root = UniqueTempDir("glam_thumbs_test");
    auto write = [&](const std::string& rel, int w) {
        // A failed ASSERT in this lambda returns from the lambda alone, so the test goes on and
        // stops at the check that both thumbnails were found.
        eng::Texture t(w, 2);
        ASSERT_TRUE(eng::Files::CreateDirectory((root / rel).parent_path().string()));
        ASSERT_TRUE(eng::Files::WriteAllBytes((root / rel).string(), t.EncodeToPNG()));
    };
    // Both files share one name and differ in width, so a width of 3 or 5 shows which folder a
    // thumbnail came from and that neither cache answers for the other.
    write("Textures/HeadCustomize/Hair01.png", 3);
    write("Textures/PatrenThumb/Hair01.png", 5);
    eng::Resources::SetRoot(root.string());
    auto head = GlobalVariables::GetSpriteThumb("Hair01");
    auto patern = GlobalVariables::GetSpritePaternThumb("Hair01");
    ASSERT_TRUE(head && patern);
    EXPECT_EQ(head->w, 3);
    EXPECT_EQ(patern->w, 5);
    fs::remove_all(root); // served from the map from now on
    // The file is gone, so the same pointer can come back only from the cache.
    EXPECT_EQ(GlobalVariables::GetSpriteThumb("Hair01"), head);
    EXPECT_EQ(GlobalVariables::GetSpriteThumb("Missing"), nullptr);
    EXPECT_EQ(GlobalVariables::GetTexture2D("Nothing"), nullptr);
    // The root outlives the test and would still name the deleted directory.
    eng::Resources::SetRoot("assets/");
}
