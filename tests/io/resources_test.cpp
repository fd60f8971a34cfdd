/*
 * Exercises a loader that finds textures, sprites, texts and models by a name relative to a root
 * folder and keeps loaded textures in a shared cache. The fixture builds a small assets tree in a
 * temporary folder and points the process-wide root at it. A load checks the name, looks in the
 * cache, takes a preloaded result or reads the file, and on failure gives an empty result, an
 * error in the log and a reason kept for the name. Several tests change or remove files between
 * two loads to tell a cached or preloaded picture from one read from disk.
 */
#include "TempDir.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace eng;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    TempDir tmp;
    // Built from tmp.path, so it must stay declared after tmp: members are initialised in the
    // order of their declaration.
    const std::string dir = tmp.path + "assets/";
    void SetUp() override {
        Resources::SetRoot(dir);
        Files::CreateDirectory(dir + "Textures/Eyelashes");
        // The pictures differ in size and in shade, so a mixed-up file shows in the checks. Lash_2
        // is written before Lash_1 so that a sorted listing cannot come from the order of
        // creation.
        writePng("Textures/Bg_1", 4, 2, 10);
        writePng("Textures/Eyelashes/Lash_2", 3, 3, 20);
        writePng("Textures/Eyelashes/Lash_1", 2, 5, 30);
        Files::WriteAllText(dir + "Textures/Eyelashes/notes.txt", "not a picture");
        Files::WriteAllText(dir + "Textures/Broken.png", "garbage");
    }
    void TearDown() override { Resources::SetRoot("assets"); }

    // The shade goes into the red channel of opaque pixels, where the tests read it back as .r. A
    // failed write leaves this helper only, not the test that called it.
    void writePng(const std::string& name, int w, int h, uint8_t shade) {
        Texture t(w, h);
        for (auto& p : t.Pixels())
            p = Color32{shade, 0, 0, 255};
        ASSERT_TRUE(Files::WriteAllBytes(dir + name + ".png", t.EncodeToPNG()));
    }
};

// The level and the text have to match in the same entry, so a warning that names the file does
// not count.
bool loggedError(const LogCapture& log, const std::string& part) {
    for (auto& e : log.entries())
        if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST_F(ResourcesTest, LoadsTexturesByNameAndCachesThem) {
    auto bg = Resources::LoadTexture("Textures/Bg_1");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->width(), 4);
    EXPECT_EQ(bg->height(), 2);
    EXPECT_EQ(bg->name, "Bg_1");
    // (3, 1) is the last column and row of the 4 by 2 picture, so a decoder that swapped width and
    // height would not pass.
    EXPECT_EQ(bg->GetPixel32(3, 1), (Color32{10, 0, 0, 255}));
    // Pointers are compared, not pixels: the second load must give the same object, which a fresh
    // decode of the file would not.
    EXPECT_EQ(Resources::LoadTexture("Textures/Bg_1"), bg);
}

TEST_F(ResourcesTest, MissingOrBrokenFilesGiveNullAndNameTheFile) {
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {{"Textures/Bg_9", dir + "Textures/Bg_9.png"},
                 {"Textures/Broken", dir + "Textures/Broken.png"}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadTexture(c.name));
        EXPECT_TRUE(loggedError(log, c.file)) << c.name;
    }
}

TEST_F(ResourcesTest, UnsafeNamesAreRefusedAndReadAsMissing) {
    // The file really exists where ../outside leads, so LoadText has to fail because of the name
    // and not because nothing is there.
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "outside.xml", "<secret/>"));
    // The name itself is judged, not where it ends up: Textures/../Textures/Bg_1 leads to a
    // picture inside the root and is refused all the same. The one with a NUL has 13 characters,
    // the NUL and an x, 15 in total; cut at the NUL it would open Bg_1.
    const std::string names[] = {
        "../outside",
        "Textures/../Textures/Bg_1",
        "..",
        dir + "Textures/Bg_1" /* absolute */,
        "/etc/hostname",
        "Textures\\Bg_1",
        std::string("Textures/Bg_1\0x", 15),
        "",
    };
    for (const std::string& n : names) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadTexture(n)) << n;
        EXPECT_FALSE(Resources::LoadText(n)) << n;
        EXPECT_FALSE(Resources::LoadTextureAsync(n).get()) << n;
        EXPECT_FALSE(Resources::HasText(n)) << n; // quietly
        // The three loads log one refusal each, and HasText adds none.
        EXPECT_EQ(log.entries().size(), 3u) << n;
        EXPECT_TRUE(loggedError(log, "Resources: refused")) << n;
    }
    LogCapture log;
    EXPECT_TRUE(Resources::LoadAllSprites("../").empty());
    EXPECT_TRUE(loggedError(log, "Resources: refused"));
    EXPECT_TRUE(Resources::IsSafeName("Textures/Bg_1"));
    // Dots inside a part of the name are fine, so the rule against .. must not turn into one
    // against dots.
    EXPECT_TRUE(Resources::IsSafeName("Textures/a.b_c-d"));
}

TEST_F(ResourcesTest, LoadsAllSpritesOfAFolderSortedByName) {
    // A slash at the end of the folder must change nothing, neither the names nor the cache
    // entries.
    for (const char* folder : {"Textures/Eyelashes", "Textures/Eyelashes/"}) {
        auto sprites = Resources::LoadAllSprites(folder);
        // The folder holds three files; notes.txt is no picture and is left out.
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_EQ(sprites[0]->name, "Lash_1");
        EXPECT_EQ(sprites[1]->name, "Lash_2");
        EXPECT_EQ(sprites[0]->w, 2.f);
        EXPECT_EQ(sprites[0]->h, 5.f);
        EXPECT_EQ(sprites[0]->texture->GetPixel32(0, 0).r, 30);
        // A sprite shares the cached texture of the same name, so loading a folder and loading one
        // of its pictures do not make two copies.
        EXPECT_EQ(sprites[1]->texture, Resources::LoadTexture("Textures/Eyelashes/Lash_2"));
    }
    LogCapture log;
    EXPECT_TRUE(Resources::LoadAllSprites("Textures/None").empty());
}

// Both endings are tried, .xml first. The .txt beside Shop.xml must lose, privacy_policy is found
// though it has no .xml, and when neither exists the error names the .xml path. The three bytes in
// front of <Shop/> are the UTF-8 byte order mark, which must not reach the caller.
TEST_F(ResourcesTest, TextPrefersXmlThenTxtAndDropsTheBom) {
    Files::CreateDirectory(dir + "XML");
    ASSERT_TRUE(Files::WriteAllText(dir + "XML/Shop.xml", "\xEF\xBB\xBF<Shop/>"));
    ASSERT_TRUE(Files::WriteAllText(dir + "XML/Shop.txt", "wrong one"));
    ASSERT_TRUE(Files::WriteAllText(dir + "privacy_policy.txt", "Privacy"));
    EXPECT_EQ(Resources::LoadText("XML/Shop"), "<Shop/>");
    EXPECT_EQ(Resources::LoadText("privacy_policy"), "Privacy");
    EXPECT_TRUE(Resources::HasText("XML/Shop") && Resources::HasText("privacy_policy"));
    LogCapture log;
    EXPECT_FALSE(Resources::HasText("XML/Missing"));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(Resources::LoadText("XML/Missing"));
    EXPECT_TRUE(loggedError(log, dir + "XML/Missing.xml"));
}

TEST_F(ResourcesTest, BackgroundLoadFinishesIntoTheCache) {
    auto req = Resources::LoadTextureAsync("Textures/Eyelashes/Lash_1");
    // Copied before the load is known to be done: copies of a request share one result, and taking
    // it from one leaves it available to the other.
    auto copy = req;
    // The wait is bounded: at most 2000 sleeps of 1 ms or a little more, so about two seconds
    // before isDone is checked.
    for (int i = 0; i < 2000 && !req.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(req.isDone());
    auto tex = req.get();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->height(), 5);
    EXPECT_EQ(copy.get(), tex);
    EXPECT_EQ(Resources::LoadTexture("Textures/Eyelashes/Lash_1"), tex);
    EXPECT_EQ(Resources::LoadTextureAsync("Textures/Eyelashes/Lash_1").get(), tex); // cached

    LogCapture log;
    EXPECT_FALSE(Resources::LoadTextureAsync("Textures/Nope").get());
    EXPECT_TRUE(loggedError(log, dir + "Textures/Nope.png"));
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyTexturesNobodyHolds) {
    auto kept = Resources::LoadTexture("Textures/Bg_1");
    // The pointer returned here is gone at the end of the statement, so the cache is the last
    // holder and UnloadUnused counts this one texture. Bg_1 stays because kept still holds it.
    ASSERT_TRUE(Resources::LoadTexture("Textures/Eyelashes/Lash_1")); // held by the cache only
    EXPECT_EQ(Resources::UnloadUnused(), 1);
    EXPECT_EQ(Resources::LoadTexture("Textures/Bg_1"), kept);
    // Reloaded from the file: a change on disk shows now.
    writePng("Textures/Eyelashes/Lash_1", 2, 5, 99);
    EXPECT_EQ(Resources::LoadTexture("Textures/Eyelashes/Lash_1")->GetPixel32(0, 0).r, 99);
}

TEST_F(ResourcesTest, OversizedOrOddFilesAreRefusedNamingFileAndLimit) {
    Files::CreateDirectory(dir + "XML");
    // 2049 bytes is one more than 2 KiB. With a limit of 2049 the file loads, so a limit includes
    // its own value, and with 2048 it is refused.
    ASSERT_TRUE(Files::WriteAllText(dir + "XML/Lang.xml", std::string(2049, 'x')));
    // A refused .xml must not fall through to the .txt: the caller would get another text without
    // knowing it.
    ASSERT_TRUE(Files::WriteAllText(dir + "XML/Lang.txt", "not this one"));
    EXPECT_EQ(Resources::LoadText("XML/Lang", 2049)->size(), 2049u);
    {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText("XML/Lang", 2 * Limits::kKiB));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].text, "Resources: cannot read text asset " + dir +
                                             "XML/Lang.xml: larger than the 2 KiB limit");
    }
    // A folder under a texture's name, or a device behind a link, is refused, not read.
    ASSERT_TRUE(Files::CreateDirectory(dir + "Textures/Folder.png"));
    // /dev/zero has no end, so reading it whole would not finish. The check has to follow the link
    // and judge what it points to.
    std::filesystem::create_symlink("/dev/zero", dir + "Textures/Zero.png");
    struct Case {
        const char* name;
        std::string message;
    } cases[] = {
        {"Textures/Folder", "Textures/Folder.png: it is a folder, not a file"},
        {"Textures/Zero", "Textures/Zero.png: not a regular file"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadTexture(c.name));
        EXPECT_TRUE(log.Contains("Resources: cannot load texture " + dir + c.message))
            << log.Texts()[0];
    }
}

TEST_F(ResourcesTest, PreloadedTexturesAreTakenByTheirLoads) {
    writePng("Textures/Bg_2", 2, 2, 40);
    Resources::PreloadTextures(
        {"Textures/Bg_1", "Textures/Bg_2", "Textures/Nope", "Textures/Broken", "../outside"});
    // One worker decodes them in order: once Bg_2 is in, Bg_1 was read before it.
    auto second = Resources::LoadTexture("Textures/Bg_2");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetPixel32(1, 1), (Color32{40, 0, 0, 255}));
    // With the file gone a load from disk would fail, so the pixels below can come from the
    // preload alone.
    std::filesystem::remove(dir + "Textures/Bg_1.png");
    auto first = Resources::LoadTexture("Textures/Bg_1"); // the preload's, not the file's
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Bg_1");
    EXPECT_EQ(first->GetPixel32(3, 1), (Color32{10, 0, 0, 255}));
    EXPECT_EQ(Resources::LoadTexture("Textures/Bg_1"), first); // then cached as any load
    EXPECT_EQ(Resources::LoadTextureAsync("Textures/Bg_2").get(), second);

    LogCapture log; // failed preloads are logged by the load that takes them
    EXPECT_FALSE(Resources::LoadTexture("Textures/Nope"));
    EXPECT_TRUE(loggedError(log, dir + "Textures/Nope.png"));
    EXPECT_FALSE(Resources::LoadTexture("Textures/Broken"));
    EXPECT_TRUE(loggedError(log, dir + "Textures/Broken.png"));
    EXPECT_FALSE(Resources::LoadTexture("../outside"));
    EXPECT_TRUE(loggedError(log, "refused the resource name"));
}

TEST_F(ResourcesTest, APreloadFromAnotherRootNeverReachesTheCache) {
    // Bg_1 exists under both roots, 4 by 2 with shade 10 here and 1 by 1 with shade 99 there. The
    // root changes before the preload is taken, so its result must be dropped, whether the worker
    // has finished by then or not.
    Resources::PreloadTextures({"Textures/Bg_1"});
    TempDir other;
    const std::string otherDir = other.path + "assets/";
    Files::CreateDirectory(otherDir + "Textures");
    Texture t(1, 1);
    t.Pixels()[0] = Color32{99, 0, 0, 255};
    ASSERT_TRUE(Files::WriteAllBytes(otherDir + "Textures/Bg_1.png", t.EncodeToPNG()));
    Resources::SetRoot(otherDir);
    auto tex = Resources::LoadTexture("Textures/Bg_1");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 1);
    EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{99, 0, 0, 255}));
}

// A start that stops on a missing asset says in its last line which file and why.
TEST_F(ResourcesTest, TheReasonALoadFailedIsKeptForTheName) {
    ASSERT_TRUE(Files::WriteAllText(dir + "Broken.glb", "not a model"));
    EXPECT_FALSE(Resources::LoadTexture("Textures/Bg_9"));
    EXPECT_EQ(Resources::WhyNotLoaded("Textures/Bg_9"), dir + "Textures/Bg_9.png: file not found");
    EXPECT_FALSE(Resources::LoadTexture("Textures/Broken"));
    // What follows the path comes from the decoder, so just the beginning is compared; rfind with
    // position 0 tests for a prefix.
    EXPECT_EQ(Resources::WhyNotLoaded("Textures/Broken").rfind(dir + "Textures/Broken.png: ", 0),
              0u);
    EXPECT_FALSE(Resources::LoadTexture("../Bg_1"));
    // A refused name was not turned into a path, so the reason quotes the name and no file.
    EXPECT_EQ(Resources::WhyNotLoaded("../Bg_1"), "the resource name \"../Bg_1\" is refused");
    // A model read now and one read by a preload worker give the same reason.
    EXPECT_FALSE(Resources::LoadModel("Broken.glb"));
    const std::string now = Resources::WhyNotLoaded("Broken.glb");
    EXPECT_EQ(now.rfind(dir + "Broken.glb: [json.exception.parse_error", 0), 0u) << now;
    Resources::PreloadModel("Broken.glb");
    EXPECT_FALSE(Resources::LoadModel("Broken.glb"));
    EXPECT_EQ(Resources::WhyNotLoaded("Broken.glb"), now);
    // What loads has no reason, and a new root forgets the old ones.
    EXPECT_TRUE(Resources::LoadTexture("Textures/Bg_1"));
    EXPECT_EQ(Resources::WhyNotLoaded("Textures/Bg_1"), "");
    // Setting the same root again is enough to clear the reasons; the path does not have to
    // change.
    Resources::SetRoot(dir);
    EXPECT_EQ(Resources::WhyNotLoaded("Textures/Bg_9"), "");
}
