#include "TempDir.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Sets (or unsets) an environment variable for one test, restoring it afterwards.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

bool logged(const LogCapture& log, const std::string& part) {
    for (auto& e : log.entries())
        if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(Files, DataPathPrefersOverrideThenEnvironmentThenXdgThenHome) {
    TempDir tmp;
    const std::string home = tmp.path + "home", xdg = tmp.path + "xdg", env = tmp.path + "env";
    EnvVar h("HOME", home.c_str());
    EnvVar x("XDG_DATA_HOME", nullptr);
    EnvVar g("GLAMFACE_DATA_DIR", nullptr);
    Files::SetDataPath("");

    EXPECT_EQ(Files::DataPath(), home + "/.local/share/glamface/");
    EXPECT_TRUE(Files::DirectoryExists(home + "/.local/share/glamface")); // made on first use
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    EXPECT_EQ(Files::DataPath(), xdg + "/glamface/");
    setenv("GLAMFACE_DATA_DIR", env.c_str(), 1);
    EXPECT_EQ(Files::DataPath(), env + "/");
    Files::SetDataPath(tmp.path + "cli");
    EXPECT_EQ(Files::DataPath(), tmp.path + "cli/");
    EXPECT_TRUE(Files::DirectoryExists(tmp.path + "cli"));
    Files::SetDataPath("");
    EXPECT_EQ(Files::DataPath(), env + "/");
}

TEST(Files, WritesReadBackAndLeaveNoTemporaryFile) {
    TempDir tmp;
    const std::string text = tmp.path + "a.xml", bin = tmp.path + "b.png";
    const std::vector<uint8_t> bytes{0, 1, 2, 255, 0, 10};
    ASSERT_TRUE(Files::WriteAllText(text, "<a>\xC5\xA1</a>\n"));
    ASSERT_TRUE(Files::WriteAllBytes(bin, bytes));
    EXPECT_EQ(Files::ReadAllText(text), "<a>\xC5\xA1</a>\n");
    EXPECT_EQ(Files::ReadAllBytes(bin), bytes);
    ASSERT_TRUE(Files::WriteAllText(text, "short")); // replacing a longer file
    EXPECT_EQ(Files::ReadAllText(text), "short");
    ASSERT_TRUE(Files::WriteAllText(text, ""));
    EXPECT_EQ(Files::ReadAllText(text), "");
    EXPECT_EQ(Files::ListFiles(tmp.path), (std::vector<std::string>{"a.xml", "b.png"}));
}

TEST(Files, FailedWriteKeepsTheOldFileAndNamesIt) {
    TempDir tmp;
    const std::string file = tmp.path + "SavedItems.xml";
    ASSERT_TRUE(Files::WriteAllText(file, "old"));
    // A folder where the temporary file would go makes the write fail before the target
    // is touched (directory permissions would not stop root, which the tests may run as).
    ASSERT_TRUE(Files::CreateDirectory(file + ".tmp"));
    LogCapture log;
    EXPECT_FALSE(Files::WriteAllText(file, "new"));
    EXPECT_TRUE(logged(log, file));
    EXPECT_EQ(Files::ReadAllText(file), "old");

    log.Clear();
    EXPECT_FALSE(Files::WriteAllText(tmp.path + "missing/dir/x.txt", "x"));
    EXPECT_TRUE(logged(log, tmp.path + "missing/dir/x.txt"));

    // A folder in the target's place is not replaced, and the temporary file is cleaned up.
    ASSERT_TRUE(Files::CreateDirectory(tmp.path + "Save"));
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "Save/keep", "k"));
    EXPECT_FALSE(Files::WriteAllText(tmp.path + "Save", "x"));
    EXPECT_EQ(Files::ReadAllText(tmp.path + "Save/keep"), "k");
    EXPECT_FALSE(fs::exists(tmp.path + "Save.tmp"));
}

TEST(Files, FoldersExistenceListingAndDelete) {
    TempDir tmp;
    const std::string deep = tmp.path + "Save/XML/more";
    EXPECT_TRUE(Files::CreateDirectory(deep));
    EXPECT_TRUE(Files::CreateDirectory(deep)); // already there is fine
    EXPECT_TRUE(Files::DirectoryExists(deep));
    EXPECT_FALSE(Files::Exists(deep)); // a folder is not a file

    ASSERT_TRUE(Files::WriteAllText(tmp.path + "Save/b.txt", "b"));
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "Save/a.txt", "a"));
    EXPECT_EQ(Files::ListFiles(tmp.path + "Save"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(Files::ListFiles(tmp.path + "nothing").empty());

    EXPECT_TRUE(Files::Exists(tmp.path + "Save/a.txt"));
    EXPECT_TRUE(Files::Delete(tmp.path + "Save/a.txt"));
    EXPECT_FALSE(Files::Exists(tmp.path + "Save/a.txt"));
    EXPECT_FALSE(Files::Delete(tmp.path + "Save/a.txt"));
    LogCapture log;
    EXPECT_FALSE(Files::Delete(tmp.path + "Save"));
    EXPECT_TRUE(Files::DirectoryExists(tmp.path + "Save"));
    EXPECT_TRUE(logged(log, tmp.path + "Save"));
}

TEST(Files, ReadingAMissingFileGivesNoneAndLogs) {
    TempDir tmp;
    LogCapture log;
    EXPECT_FALSE(Files::ReadAllText(tmp.path + "nope.xml"));
    EXPECT_FALSE(Files::ReadAllBytes(tmp.path + "nope.png"));
    EXPECT_FALSE(Files::ReadAllText(tmp.path)); // a folder
    EXPECT_TRUE(logged(log, "nope.xml"));
    log.Clear();
    EXPECT_FALSE(Files::TryReadAllText(tmp.path + "nope.xml"));
    EXPECT_TRUE(log.entries().empty());
}
