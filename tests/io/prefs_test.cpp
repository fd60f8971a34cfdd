#include "TempDir.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    TempDir tmp;
    void SetUp() override {
        Files::SetDataPath(tmp.path);
        Prefs::Reset();
    }
    void TearDown() override {
        Prefs::Reset();
        Files::SetDataPath("");
    }
    // What a new run of the game sees.
    static void restart() { Prefs::Reset(); }
};

} // namespace

TEST_F(PrefsTest, ValuesAndDefaults) {
    EXPECT_EQ(Prefs::GetInt("SaveIndex"), 0);
    EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 1);
    EXPECT_EQ(Prefs::GetString("choosenLanguage", "_eng"), "_eng");
    EXPECT_FALSE(Prefs::HasKey("SaveIndex"));

    Prefs::SetInt("SaveIndex", 7);
    Prefs::SetString("choosenLanguage", "_srb");
    EXPECT_TRUE(Prefs::HasKey("SaveIndex"));
    EXPECT_EQ(Prefs::GetInt("SaveIndex"), 7);
    EXPECT_EQ(Prefs::GetString("choosenLanguage"), "_srb");
    // A key holds one kind; asking for the other gives the default.
    EXPECT_EQ(Prefs::GetInt("choosenLanguage", -3), -3);
    EXPECT_EQ(Prefs::GetString("SaveIndex", "x"), "x");
    Prefs::SetString("SaveIndex", "text now");
    EXPECT_EQ(Prefs::GetInt("SaveIndex", 5), 5);

    Prefs::DeleteKey("SaveIndex");
    EXPECT_FALSE(Prefs::HasKey("SaveIndex"));
    EXPECT_TRUE(Prefs::HasKey("choosenLanguage"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("choosenLanguage"));
}

TEST_F(PrefsTest, SavedValuesSurviveARestart) {
    const std::string tricky = " \"<&>' \n\t\r \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A ";
    Prefs::SetInt("SaveIndex", 12);
    Prefs::SetInt("negative", -2147483647 - 1);
    Prefs::SetString("choosenLanguage", "_ar");
    Prefs::SetString("tricky", tricky);
    Prefs::SetString("empty", "");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(Files::Exists(tmp.path + "prefs.xml"));

    restart();
    EXPECT_EQ(Prefs::GetInt("SaveIndex"), 12);
    EXPECT_EQ(Prefs::GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetString("choosenLanguage"), "_ar");
    EXPECT_EQ(Prefs::GetString("tricky"), tricky);
    EXPECT_TRUE(Prefs::HasKey("empty"));

    Prefs::SetInt("SaveIndex", 13); // not saved: a restart forgets it
    restart();
    EXPECT_EQ(Prefs::GetInt("SaveIndex"), 12);

    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    restart();
    EXPECT_FALSE(Prefs::HasKey("choosenLanguage"));
}

TEST_F(PrefsTest, LoadDropsUnsavedChanges) {
    Prefs::SetInt("SoundOn", 0);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("SoundOn", 1);
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0);
}

TEST_F(PrefsTest, DamagedFileReadsAsEmptyAndIsKeptAside) {
    const std::string damaged[] = {
        "<prefs><int key=\"SaveIndex\" value=\"4\"/>", // cut short
        "not xml at all", std::string("\0\x89PNG\x01", 6),
        "<other><int key=\"SaveIndex\" value=\"4\"/></other>", // wrong root
    };
    for (const std::string& text : damaged) {
        ASSERT_TRUE(Files::WriteAllText(tmp.path + "prefs.xml", text));
        restart();
        LogCapture log;
        EXPECT_FALSE(Prefs::HasKey("SaveIndex"));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.entries()[0].text.find(tmp.path + "prefs.xml"), std::string::npos);
        EXPECT_EQ(Files::ReadAllText(tmp.path + "prefs.xml.damaged"), text);

        Prefs::SetInt("SaveIndex", 9); // the store keeps working and repairs the file
        ASSERT_TRUE(Prefs::Save());
        restart();
        EXPECT_EQ(Prefs::GetInt("SaveIndex"), 9);
    }
}

TEST_F(PrefsTest, BadEntriesAreSkippedOthersKept) {
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "prefs.xml",
                                    "<prefs><int key=\"a\" value=\"12x\"/><int key=\"b\" "
                                    "value=\"3\"/><float key=\"c\" value=\"1\"/></prefs>"));
    LogCapture log;
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 3);
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(PrefsTest, SaveWithoutChangesLeavesTheFileAlone) {
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Files::Exists(Prefs::FilePath())) << "nothing to write yet";
    Prefs::SetInt("SoundOn", 1);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Files::Exists(Prefs::FilePath()));
    Files::Delete(Prefs::FilePath());
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Files::Exists(Prefs::FilePath())) << "already saved";
    Prefs::DeleteKey("SoundOn");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Files::Exists(Prefs::FilePath()));
}

TEST_F(PrefsTest, TextReadsAsTheFileWouldAndTouchesNoDisk) {
    const std::string good = "<prefs><int key=\"SaveIndex\" value=\"4\"/><string "
                             "key=\"choosenLanguage\" value=\"_srb\"/><int key=\"bad\" "
                             "value=\"x\"/></prefs>";
    Prefs::SetInt("unsaved", 1); // replaced, as Load replaces it
    {
        LogCapture log;
        EXPECT_TRUE(Prefs::LoadText(good, "seed.xml"));
        EXPECT_EQ(Prefs::GetInt("SaveIndex"), 4);
        EXPECT_EQ(Prefs::GetString("choosenLanguage"), "_srb");
        EXPECT_FALSE(Prefs::HasKey("bad"));
        EXPECT_FALSE(Prefs::HasKey("unsaved"));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].text, "Prefs: seed.xml: skipped prefs/int[2], bad integer");
    }
    EXPECT_TRUE(Prefs::Save()) << "a fresh read has nothing to write";
    EXPECT_FALSE(Files::Exists(Prefs::FilePath()));

    // The same text from the file gives the same values.
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "prefs.xml", good));
    restart();
    EXPECT_EQ(Prefs::GetInt("SaveIndex"), 4);
    EXPECT_EQ(Prefs::GetString("choosenLanguage"), "_srb");
    Files::Delete(tmp.path + "prefs.xml");

    for (const std::string& damaged : {std::string("<prefs><int key=\"a\" value=\"1\"/>"),
                                       std::string("<other/>"), std::string("\0\x89PNG", 5)}) {
        Prefs::SetInt("SaveIndex", 9);
        LogCapture log;
        EXPECT_FALSE(Prefs::LoadText(damaged, "seed.xml"));
        EXPECT_FALSE(Prefs::HasKey("SaveIndex"));
        EXPECT_FALSE(Prefs::HasKey("a"));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.entries()[0].text.starts_with("Prefs: seed.xml is damaged ("));
        EXPECT_FALSE(Files::Exists(tmp.path + "prefs.xml.damaged"));
        EXPECT_FALSE(Files::Exists(Prefs::FilePath()));
    }
}
