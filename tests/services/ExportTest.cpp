// The desktop's share export: the pictures folder read from user-dirs.dirs (with the hostile
// files a home folder may hold), the dated name, and a target already there.
#include "engine/io/Files.h"
#include "src/services/ShareExport.h"
#include "tests/UniqueTemp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace glam::share;
using namespace std::string_literals;

namespace {

// The parser works on text alone, with the home folder passed in, so no file or environment is
// needed. The last usable entry wins: A then B gives B, but A then a relative path still gives A,
// because a refused entry doesn't wipe out an earlier one.
TEST(PicturesFolder, TheEntryOfUserDirsAsXdgReadsIt) {
    const std::string home = "/home/ana";
    struct Row {
        // A std::string, not a C string, because one row carries a zero byte. That row's s suffix
        // keeps the characters behind the zero, which would otherwise be cut off before the parser
        // saw them.
        std::string text;
        std::optional<std::string> folder;
    };
    const Row rows[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Slike\"  # "
         "mine\n",
         "/home/ana/Slike"},
        {"XDG_PICTURES_DIR=\"/media/photos\"\r\n", "/media/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/ana/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana"}, // switched off: the home folder
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ana/B"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"relative\"\n", "/home/ana/A"},
        // Hostile or broken entries: none of them counts.
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},      // no quotes
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},    // unterminated
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},        // relative
        {"XDG_PICTURES_DIR=\"$XDG_DATA/x\"\n", std::nullopt},     // another variable
        {"XDG_PICTURES_DIR=\"$HOME/$USER\"\n", std::nullopt},     // a variable inside
        {"XDG_PICTURES_DIR=\"$HOME/../../etc\"\n", std::nullopt}, // a step up
        {"XDG_PICTURES_DIR=\"/tmp/..\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/a\tb\"\n", std::nullopt}, // a control character
        {"XDG_PICTURES_DIR=\"$HOME/a\0b\"\n"s, std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/P\" rm -rf /\n", std::nullopt}, // junk after the value
        {"XDG_PICTURES_DIR=\"/" + std::string(5000, 'a') + "\"\n", std::nullopt},
        {"", std::nullopt},
        {"XDG_PICTURES_DIRX=\"/x\"\n", std::nullopt},
    };
    // The text is cut to 80 characters for the failure message because one row holds a path of
    // 5000 letters.
    for (const Row& r : rows)
        EXPECT_EQ(PicturesDirFromUserDirs(r.text, home), r.folder) << r.text.substr(0, 80);
    // Two dots are refused only as a whole path component; a name that merely begins with them is
    // an ordinary folder.
    EXPECT_EQ(PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/..hidden\"\n", home),
              "/home/ana/..hidden");
}

// Gives each test an empty home folder of its own by pointing HOME at a temporary one. The
// environment belongs to the whole process, so the old values are kept and put back afterwards.
class Home : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = UniqueTempDir("glam_home");
        // Only variables that were set are saved; getenv returns null for the others, and a null
        // can't be made into a string.
        for (const char* v : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* old = std::getenv(v)) saved.emplace_back(v, old);
        setenv("HOME", dir.c_str(), 1);
        // Otherwise a value from the machine running the tests would take the place of the
        // temporary ~/.config.
        unsetenv("XDG_CONFIG_HOME");
        fs::create_directories(dir / ".config");
    }
    void TearDown() override {
        // Removed first and then restored from the saved list, so that it ends up unset again if
        // it was unset before.
        unsetenv("XDG_CONFIG_HOME");
        for (auto& [k, v] : saved)
            setenv(k.c_str(), v.c_str(), 1);
        std::error_code ec;
        // With an error code passed in, a failed removal doesn't throw out of the teardown.
        fs::remove_all(dir, ec);
    }
    void UserDirs(const std::string& text, const fs::path& where) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next call reads it. An existing file is replaced.
        std::ofstream(where / "user-dirs.dirs", std::ios::binary) << text;
    }
    fs::path dir;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(Home, TheFolderComesFromTheConfigFolderElsePictures) {
    EXPECT_EQ(PicturesFolder(), (dir / "Pictures").string()); // no file
    UserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", dir / ".config");
    EXPECT_EQ(PicturesFolder(), (dir / "Bilder").string());
    // XDG_CONFIG_HOME's file wins over ~/.config's.
    fs::create_directories(dir / "cfg");
    // The file in ~/.config still says Bilder, so Photos shows a choice between two valid files.
    UserDirs("XDG_PICTURES_DIR=\"$HOME/Photos\"\n", dir / "cfg");
    setenv("XDG_CONFIG_HOME", (dir / "cfg").c_str(), 1);
    EXPECT_EQ(PicturesFolder(), (dir / "Photos").string());
    // A relative XDG_CONFIG_HOME is not a folder to read.
    setenv("XDG_CONFIG_HOME", "cfg", 1);
    EXPECT_EQ(PicturesFolder(), (dir / "Bilder").string());
}

TEST_F(Home, AUserDirsThatIsNoRegularFileOrTooLargeGivesPictures) {
    const fs::path file = dir / ".config" / "user-dirs.dirs";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); // a reader that opened it would wait forever
    EXPECT_EQ(PicturesFolder(), (dir / "Pictures").string());
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(PicturesFolder(), (dir / "Pictures").string());
    fs::remove(file);
    // The first line is a comment as long as the limit, so the whole file is over it. The entry
    // behind it is well formed and would give Big if the size were not checked.
    UserDirs(std::string(kUserDirsLimit, '#') + "\nXDG_PICTURES_DIR=\"$HOME/Big\"\n",
             dir / ".config");
    EXPECT_EQ(PicturesFolder(), (dir / "Pictures").string());
}

TEST_F(Home, AnExportTakesTheFirstFreeDatedNameAndNeverWritesThroughALink) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 2027 is stored as 127 and January as 0.
    // DatedName adds the bracketed number only from 2 on.
    t.tm_year = 2027 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 4;
    t.tm_hour = 9;
    t.tm_min = 12;
    t.tm_sec = 33;
    EXPECT_EQ(DatedName(t, 1), "Glamface 2027-01-04 09-12-33.png");
    EXPECT_EQ(DatedName(t, 3), "Glamface 2027-01-04 09-12-33 (3).png");

    const fs::path folder = dir / "Pictures" / "Glam"; // missing: made
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    ExportResult first = ExportPicture(png, folder.string(), t);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.path, (folder / "Glamface 2027-01-04 09-12-33.png").string());

    // The second name is a link planted to a file elsewhere, the third a dangling link.
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, folder / "Glamface 2027-01-04 09-12-33 (2).png");
    // A check that follows links would call this name free, as its target doesn't exist, and
    // writing there would create the target. With the first name taken by the earlier export and
    // two by links, the next free number is 4.
    fs::create_symlink(dir / "nowhere", folder / "Glamface 2027-01-04 09-12-33 (3).png");
    ExportResult next = ExportPicture(png, folder.string(), t);
    ASSERT_TRUE(next.ok) << next.error;
    EXPECT_EQ(next.path, (folder / "Glamface 2027-01-04 09-12-33 (4).png").string());
    EXPECT_EQ(*eng::Files::ReadAllText(victim.string()), "keep me");
    EXPECT_TRUE(fs::is_symlink(folder / "Glamface 2027-01-04 09-12-33 (2).png"));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(eng::Files::ReadAllBytes(next.path), png);

    // An empty folder name and an empty picture are both refused through ok, not by an exception.
    EXPECT_FALSE(ExportPicture(png, "", t).ok);
    EXPECT_FALSE(ExportPicture({}, folder.string(), t).ok);
}

TEST(ShareAddress, TheTextIsPercentEncodedWhole) {
    EXPECT_EQ(UrlEncoded("aZ09-._~"), "aZ09-._~");
    // A space becomes %20, and a real plus becomes %2B because many readers of a query take a bare
    // plus for a space. Encoding & and # keeps the text from ending the parameter early.
    EXPECT_EQ(UrlEncoded("a b&c=d?e#f/g+h%"), "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25");
    EXPECT_EQ(UrlEncoded("\n$(x)`"), "%0A%24%28x%29%60");
    // Encoding goes byte by byte over UTF-8, so this one letter gives two escapes.
    EXPECT_EQ(UrlEncoded("ž"), "%C5%BE");
    EXPECT_EQ(TweetAddress("hi there"), "https://twitter.com/intent/tweet?text=hi%20there");
}

} // namespace
