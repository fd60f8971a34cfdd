/*
 * Exercises a store of integer and string preferences that lives in memory and is kept on disk as
 * prefs.xml under the data path. A setter changes memory, Save writes the file, and after a Reset
 * the first access reads it back, so Reset followed by a getter stands for a new run. The store,
 * the data path and the fault hook are process-wide, so the fixture sets them up and clears them
 * around the test bodies. The recovery tests put damaged or stray files on disk, or make single
 * disk steps fail through the hook, then check the values, the log and the files left behind.
 */
#include "TempDir.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

using namespace eng;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so no test sees another one's folder.
    // File names are appended to the path directly, so it has to end with a separator.
    TempDir tmp;
    void SetUp() override {
        Files::SetDataPath(tmp.path);
        Prefs::Reset();
    }
    void TearDown() override {
        // A failed ASSERT leaves the test body at once, so a hook that refers to locals of that
        // body may still be installed here. It goes first, before the store or the data path is
        // touched.
        Files::SetFaultHook({});
        Prefs::Reset();
        Files::SetDataPath("");
    }
    // What a new run of the game sees.
    static void restart() { Prefs::Reset(); }
};

} // namespace

// The defaults are read before anything is set: without one given, a missing integer reads as 0.
// Reading with a default does not create the key, which the HasKey check after the reads shows.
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
    // Setting a key again may change its kind. The string replaces the integer 7 instead of
    // standing beside it, so GetInt falls back to its default 5.
    Prefs::SetString("SaveIndex", "text now");
    EXPECT_EQ(Prefs::GetInt("SaveIndex", 5), 5);

    Prefs::DeleteKey("SaveIndex");
    EXPECT_FALSE(Prefs::HasKey("SaveIndex"));
    EXPECT_TRUE(Prefs::HasKey("choosenLanguage"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("choosenLanguage"));
}

TEST_F(PrefsTest, SavedValuesSurviveARestart) {
    // The value is stored in an XML attribute, where quotes, < and & need escaping and where a
    // parser turns a raw tab or line break into a space. The blanks at both ends and the non-ASCII
    // bytes must come back unchanged too.
    const std::string tricky = " \"<&>' \n\t\r \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A ";
    Prefs::SetInt("SaveIndex", 12);
    // The smallest 32-bit int is written as a subtraction because 2147483648 does not fit an int,
    // so negating that literal would start from a wider type.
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

    // Deleting counts as a change like setting does: it has to be saved, and the saved file then
    // brings none of the old entries back.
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
    // The default is the opposite of the saved value on purpose. An unsaved 1 that survived and an
    // entry that got lost would both read as 1, so 0 can come from the file alone.
    EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0);
}

// The first read after a restart runs the recovery: it logs one error, copies the damaged text
// aside and writes a good file with the entries that were still whole. A second start must then be
// silent and give the same values.
TEST_F(PrefsTest, DamagedFileIsSetAsideKeepingWhatItStillHolds) {
    // The closing tag is left out, so this text is already a damaged document, but its one entry
    // is complete and must be recovered as 4.
    const std::string kept = "<prefs><int key=\"SaveIndex\" value=\"4\"/>";
    // A text with a NUL byte in it is built with an explicit length, since a std::string made from
    // the bare literal would end at that byte.
    struct Case {
        std::string text;
        int saveIndex;          // -1: not recoverable
        std::string a = "none"; // the string entry "a"
    } cases[] = {
        {kept, 4},                                                // cut short after an entry
        {kept + "\n  <string key=\"choosenLanguage\" val", 4},    // cut inside the next one
        {"<prefs><int key=\"SaveIndex\" value=\"12", -1},         // cut inside the value: not 1
        {kept + "<<garbage", 4},                                  // broken after an entry
        {kept + "<string key=\"a\" value=\"x/>y\"/>", 4, "x/>y"}, // "/>" inside a value
        {kept + "<string key=\"a\" value=\"x/>", 4},              // cut just after one
        {"not xml at all", -1},
        {std::string("\0\x89PNG\x01", 6), -1},
        {"<other><int key=\"SaveIndex\" value=\"4\"/></other>", -1}, // wrong root
    };
    for (const Case& c : cases) {
        std::filesystem::remove(tmp.path + "prefs.xml.damaged"); // each case's own
        ASSERT_TRUE(Files::WriteAllText(tmp.path + "prefs.xml", c.text));
        restart();
        // The capture starts after the restart and still gets the message, because Reset does not
        // read the file: the first getter below does.
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("SaveIndex", -1), c.saveIndex) << c.text;
        EXPECT_EQ(Prefs::GetString("a", "none"), c.a) << c.text;
        // Two getters ran, yet one message is expected: the file is read and repaired by the first
        // of them, and the second finds the store loaded.
        ASSERT_EQ(log.entries().size(), 1u) << c.text;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        const std::string& msg = log.entries()[0].text;
        EXPECT_NE(msg.find(tmp.path + "prefs.xml is damaged"), std::string::npos) << msg;
        EXPECT_NE(msg.find("kept as prefs.xml.damaged"), std::string::npos) << msg;
        EXPECT_EQ(Files::ReadAllText(tmp.path + "prefs.xml.damaged"), c.text);

        // The good file is already written: the next start is clean and keeps what was saved.
        log.Clear();
        restart();
        EXPECT_EQ(Prefs::GetInt("SaveIndex", -1), c.saveIndex) << c.text;
        EXPECT_EQ(Prefs::GetString("a", "none"), c.a) << c.text;
        // The streamed part is evaluated only when the expectation fails, so entries()[0] is not
        // reached while the log is empty.
        EXPECT_TRUE(log.entries().empty()) << log.entries()[0].text;
        EXPECT_EQ(Files::ReadAllText(tmp.path + "prefs.xml.damaged"), c.text);

        Prefs::SetInt("SaveIndex", 9); // the store keeps working
        ASSERT_TRUE(Prefs::Save());
        restart();
        EXPECT_EQ(Prefs::GetInt("SaveIndex"), 9);
    }
}

TEST_F(PrefsTest, UnreadableFileIsSetAsideWithoutReadingIt) {
    const std::string file = tmp.path + "prefs.xml";
    struct Case {
        const char* what;
        // A fatal assertion needs a function that returns void and leaves just that function. A
        // failed ASSERT in one of these lambdas therefore ends make() and not the test.
        std::function<void()> make;
        std::string why;
    } cases[] = {
        {"too big",
         [&] {
             // The two tags add 7 and 8 characters, so the text is 15 bytes over the limit. It is
             // well formed, which leaves its size as the one reason to refuse it.
             std::string big = "<prefs>" + std::string(Limits::kPrefs, ' ') + "</prefs>";
             ASSERT_TRUE(Files::WriteAllText(file, big));
         },
         "larger than the 1 MiB limit"},
        {"a folder", [&] { ASSERT_TRUE(Files::CreateDirectory(file + "/inside")); },
         "it is a folder, not a file"},
        {"a fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(file);
        // The folder case leaves a folder that is not empty under this name, which a plain remove
        // would refuse to delete. Leftovers would also push the next copy to a numbered name.
        std::filesystem::remove_all(file + ".damaged");
        // A plain open of a FIFO for reading waits for a writer, and none comes here. The kind of
        // file has to be found out before it is read, or this case would hang.
        c.make();
        restart();
        LogCapture log;
        EXPECT_FALSE(Prefs::HasKey("SaveIndex")) << c.what;
        ASSERT_EQ(log.entries().size(), 1u) << c.what;
        EXPECT_EQ(log.entries()[0].text, "Prefs: " + file + " is damaged (" + c.why +
                                             "); it is kept as prefs.xml.damaged, starting "
                                             "with no preferences");
        EXPECT_TRUE(std::filesystem::exists(file + ".damaged")) << c.what;
        EXPECT_TRUE(Files::Exists(file)) << "a good file replaces it: " << c.what;
        log.Clear();
        restart();
        EXPECT_FALSE(Prefs::HasKey("SaveIndex"));
        EXPECT_TRUE(log.entries().empty()) << c.what;
    }
}

// A full disk or a kill at any step of the recovery loses nothing: the good file is written
// beside the damaged one first, the damaged one kept under a name of its own (a second one
// never replaces the first), and only then is the good one put in place; the message says
// what happened. Before, the damaged file was renamed aside first: a stop or a full disk
// after that left no prefs.xml, the next start said nothing, and every entry sat in
// ".damaged" for good.
TEST_F(PrefsTest, ARecoveryStoppedOrRefusedAtAnyStepLosesNothing) {
    const std::string file = tmp.path + "prefs.xml";
    // The entry is whole and the garbage follows it, so a recovery that can run at all has the
    // value 4 to offer.
    const std::string damaged = "<prefs><int key=\"SaveIndex\" value=\"4\"/><<garbage";
    struct Case {
        const char* what;
        Files::Step step;
        int fault;        // an errno, or Files::kStop: this step and every later one stop
        const char* line; // in the first start's message
        bool keptNow;     // prefs.xml.damaged.1 made by the first start
    };
    // The steps run in the order Write, Link, Rename, and Link is the one that makes
    // prefs.xml.damaged.1. A fault at Write or Link therefore leaves no such file, while one at
    // Rename comes after it was made. With fault 0 the step named in the first case has no effect.
    const Case cases[] = {
        {"no fault", Files::Step::Link, 0,
         "it is kept as prefs.xml.damaged.1, starting with the 1 "
         "entry it still held",
         true},
        {"disk full writing", Files::Step::Write, ENOSPC,
         "the preferences could not be written beside it, so it is left as it is", false},
        {"disk full keeping it aside", Files::Step::Link, ENOSPC,
         "it could not be kept aside (No space left on device) and is left as it is", false},
        {"disk full putting it in place", Files::Step::Rename, ENOSPC,
         "it is kept as prefs.xml.damaged.1, but the good file could not be put in place", true},
        {"killed writing", Files::Step::Write, Files::kStop, "", false},
        {"killed before keeping it aside", Files::Step::Link, Files::kStop, "", false},
        {"killed before putting it in place", Files::Step::Rename, Files::kStop, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : std::filesystem::directory_iterator(tmp.path))
            std::filesystem::remove_all(e.path());
        // The plain name is taken before the recovery starts, so the new copy has to go to
        // prefs.xml.damaged.1 and the older one must stay as it is.
        ASSERT_TRUE(Files::WriteAllText(file + ".damaged", "an older damaged file"));
        ASSERT_TRUE(Files::WriteAllText(file, damaged));
        bool stopped = false;
        // Returning 0 lets a step go on and an errno makes it fail. For the case killed before
        // keeping it aside, Write gets 0, Link gets kStop and sets stopped, and from then on
        // whatever step is tried gets kStop. With ENOSPC stopped stays false, so steps of another
        // kind still work.
        Files::SetFaultHook([&](Files::Step step, const std::string&) {
            if (stopped) return Files::kStop;
            if (step != c.step || !c.fault) return 0;
            stopped = c.fault == Files::kStop;
            return c.fault;
        });
        restart();
        {
            LogCapture log;
            EXPECT_EQ(Prefs::GetInt("SaveIndex", -1), 4) << "the running game has the entry";
            const auto texts = log.Texts();
            // The killed cases have no line to look for, so their messages are not checked. For
            // the others the last message counts, since it tells how the recovery ended.
            if (*c.line) {
                ASSERT_FALSE(texts.empty());
                EXPECT_NE(texts.back().find(c.line), std::string::npos) << texts.back();
            }
        }
        // The hook goes before the next start, which has to find a working disk to finish what the
        // first one left undone.
        Files::SetFaultHook({});
        EXPECT_EQ(Files::ReadAllText(file + ".damaged"), "an older damaged file")
            << "never replaced";
        EXPECT_EQ(Files::Exists(file + ".damaged.1"), c.keptNow);
        // The damaged text is still somewhere.
        const bool inPlace = Files::ReadAllText(file) == damaged;
        // Both places are looked at because the case decides which one holds the text: a fault at
        // Write or Link leaves it in prefs.xml, a full recovery moves it to the numbered copy, and
        // a fault at Rename leaves it in both.
        EXPECT_TRUE(inPlace || Files::ReadAllText(file + ".damaged.1") == damaged);

        // The next start ends clean with the entry, whatever the first one left.
        restart();
        {
            // This start may still have repairs to report, so its messages are captured but not
            // judged. Silence is required of the start after it.
            LogCapture log;
            EXPECT_EQ(Prefs::GetInt("SaveIndex", -1), 4);
        }
        restart();
        LogCapture quiet;
        EXPECT_EQ(Prefs::GetInt("SaveIndex", -1), 4);
        EXPECT_TRUE(quiet.entries().empty()) << quiet.Texts()[0];
        bool keptSomewhere = false;
        for (const auto& e : std::filesystem::directory_iterator(tmp.path)) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << "no stray is left: " << name;
            // The dot at the end of the prefix leaves out the older prefs.xml.damaged, and
            // whatever follows it is accepted, since a repeated recovery may have picked another
            // number.
            keptSomewhere = keptSomewhere || (name.rfind("prefs.xml.damaged.", 0) == 0 &&
                                              Files::ReadAllText(e.path().string()) == damaged);
        }
        EXPECT_TRUE(keptSomewhere);
    }
}

// A run stopped between writing its preferences and putting them in place left the newer
// values in a stray temporary file for ever; a complete newer one is taken now, others go.
TEST_F(PrefsTest, AStrayCompleteNewerWriteIsTakenAndOthersRemoved) {
    const std::string file = tmp.path + "prefs.xml";
    Prefs::SetInt("SaveIndex", 1);
    ASSERT_TRUE(Prefs::Save());
    // Stopping at Replace leaves the value 2 complete in a temporary file while prefs.xml still
    // holds 1. Save has to report false, because the new value is not in place.
    Files::SetFaultHook([](Files::Step step, const std::string&) {
        return step == Files::Step::Replace ? Files::kStop : 0;
    });
    Prefs::SetInt("SaveIndex", 2);
    EXPECT_FALSE(Prefs::Save());
    Files::SetFaultHook({});
    // This stray is newer as well but cut off in the middle of an entry, so age alone must not
    // decide which one is taken.
    ASSERT_TRUE(Files::WriteAllText(file + ".abcdefgh.tmp", "<prefs><int key=\"Sav"));
    restart();
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("SaveIndex"), 2);
    // One message is for the cut-off stray that was removed and one for the complete one that was
    // taken, in this order.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_NE(log.Texts()[0].find("removed " + file + ".abcdefgh.tmp"), std::string::npos);
    EXPECT_NE(log.Texts()[1].find(" a stopped run left beside it"), std::string::npos);
    EXPECT_EQ(Files::ListFiles(tmp.path), std::vector<std::string>{"prefs.xml"});
    // An older complete one is stale: removed, and the file stays.
    ASSERT_TRUE(Files::WriteAllText(file + ".00000000.tmp", "<prefs/>"));
    // The stray was written just now and would count as newer. Being complete but without entries,
    // it would then wipe the saved 2, so its time is set five seconds before that of prefs.xml.
    const auto old = std::filesystem::last_write_time(file) - std::chrono::seconds(5);
    std::filesystem::last_write_time(file + ".00000000.tmp", old);
    restart();
    EXPECT_EQ(Prefs::GetInt("SaveIndex"), 2);
    EXPECT_EQ(Files::ListFiles(tmp.path), std::vector<std::string>{"prefs.xml"});
}

// The document itself is well formed, so this is no damage: a bad entry costs that entry alone.
// The value 12x is dropped whole instead of being read as 12, float is not a kind the store knows,
// and both are logged.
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

// Save writes when something changed since the last read or write and otherwise reports success
// without looking at the disk. That is why the deleted file is not made again until DeleteKey
// changes the store, even though the store is empty by then.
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
        // The place is given as a path in the document: int[2] is the second int element, the one
        // whose key is bad.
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

    // Text gets no recovery, unlike the file: the first one holds a complete entry a, which a
    // damaged prefs.xml would have kept, and here it is dropped. The 9 set before the call goes
    // too, so a failed read leaves the store empty.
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
