/*
 * Checks the static Log through its terminal output, its log file and LogCapture. The file tests
 * share a fixture that gives each its own folder: they put files, links or folders where the log
 * is to go, open it, log, close it and read the disk back. The level and the open file belong to
 * Log and not to an object, so a test has to undo both; TerminalLevel and TearDown do so even when
 * an ASSERT leaves early.
 */
#include "engine/core/Log.h"
#include "tests/UniqueTemp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The log is opened under path, and its rotated neighbour lands beside it in dir, so removing dir
// clears both.
class LogFileTest : public ::testing::Test {
  protected:
    fs::path dir, path;
    void SetUp() override {
        dir = UniqueTempDir(std::string("glamface_log_") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        path = dir / "glamface.log";
    }
    void TearDown() override {
        // This also runs after tests that closed the file themselves, so CloseFile must accept
        // having nothing open. The file is closed before its folder goes, or a test left early
        // would keep logging into a removed file.
        Log::CloseFile();
        fs::remove_all(dir);
    }
};

struct TerminalLevel { // puts the terminal's minimum back
    LogLevel saved = Log::stderrLevel();
    ~TerminalLevel() { Log::SetStderrLevel(saved); }
};

} // namespace

TEST(Log, TheTerminalShowsItsMinimumAndUpWhileSinksSeeEveryLevel) {
    TerminalLevel keep;
    struct Case {
        LogLevel minimum;
        const char* shown;
    };
    for (const auto& c : std::vector<Case>{
             {LogLevel::Warning, "[warning] w\n[error] e\n"},
             {LogLevel::Debug, "[debug] d\n[info] i\n[warning] w\n[error] e\n"},
             {LogLevel::Error, "[error] e\n"},
         }) {
        Log::SetStderrLevel(c.minimum);
        // A new capture for each case starts empty, which is why the count below stays 4 on the
        // second and third pass.
        LogCapture cap;
        ::testing::internal::CaptureStderr();
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown);
        ASSERT_EQ(cap.entries().size(), 4u);
        EXPECT_EQ(cap.entries()[0].level, LogLevel::Debug);
        EXPECT_EQ(cap.Texts(), (std::vector<std::string>{"d", "i", "w", "e"}));
    }
}

TEST_F(LogFileTest, KeepsEveryLevelAndThePreviousRunAsDotOne) {
    TerminalLevel keep;
    Log::SetStderrLevel(LogLevel::Error);
    std::ofstream(dir / "glamface.log.1") << "two runs ago\n";
    std::ofstream(path) << "last run\n";
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Debug("X,Y = 0.5, 0.25");
    Log::Info("i");
    Log::Warning("w");
    LogCapture cap;
    ::testing::internal::CaptureStderr();
    // Error meets the minimum set above, so the empty stderr shows that this call leaves the
    // terminal out, not that the level filter dropped the line.
    Log::WriteBesideTerminal(LogLevel::Error, "printed by the caller");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(cap.Contains("printed by the caller"));
    Log::CloseFile();
    Log::Info("after closing");
    EXPECT_EQ(Slurp(path),
              "[debug] X,Y = 0.5, 0.25\n[info] i\n[warning] w\n[error] printed by the caller\n");
    // The last run replaces the older .1 instead of pushing it on to a .2.
    EXPECT_EQ(Slurp(dir / "glamface.log.1"), "last run\n");
    EXPECT_FALSE(fs::exists(dir / "glamface.log.2"));
}

TEST_F(LogFileTest, NeverWritesThroughALinkPlantedAtItsName) {
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "precious\n";
    fs::create_symlink(victim, path);
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Debug("line");
    Log::CloseFile();
    EXPECT_EQ(Slurp(victim), "precious\n");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(Slurp(path), "[debug] line\n");
    EXPECT_TRUE(fs::is_symlink(dir / "glamface.log.1")); // moved aside, not followed
}

TEST_F(LogFileTest, RefusesAFolderAtItsName) {
    fs::create_directories(path);
    std::string error;
    EXPECT_FALSE(Log::OpenFile(path.string(), Log::kDefaultFileLimit, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(path));
    Log::Debug("goes nowhere"); // no file: must not crash or create one
    EXPECT_FALSE(fs::exists(dir / "glamface.log.1"));
}

TEST_F(LogFileTest, StopsAtItsLimitWithOneClosingLine) {
    TerminalLevel keep;
    Log::SetStderrLevel(LogLevel::Error);
    constexpr size_t kLimit = 300;
    ASSERT_TRUE(Log::OpenFile(path.string(), kLimit));
    for (int i = 0; i < 100; ++i)
        Log::Debug("line " + std::to_string(i));
    Log::CloseFile();
    const std::string text = Slurp(path);
    EXPECT_LE(text.size(), kLimit);
    EXPECT_EQ(text.rfind("[debug] line 0\n[debug] line 1\n", 0), 0u) << text;
    const std::string closing = "[warning] log file full at 300 bytes; later lines are left out\n";
    ASSERT_GE(text.size(), closing.size());
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
    EXPECT_EQ(text.find("line 99"), std::string::npos);
}

// A folder at "glamface.log.1" was reported as "glamface.log"; on a full disk the new log
// stayed empty without a word, and the next start rotated that empty file over the last
// run's log.
TEST_F(LogFileTest, ThePreviousLogSurvivesAFullDiskAndAFolderInItsWayIsNamed) {
    std::ofstream(path) << "last run\n";
    fs::create_directories(dir / "glamface.log.1");
    std::string error;
    EXPECT_FALSE(Log::OpenFile(path.string(), Log::kDefaultFileLimit, &error));
    EXPECT_NE(error.find("cannot be kept as " + (dir / "glamface.log.1").string() +
                         ", which is not a regular file"),
              std::string::npos)
        << error;
    EXPECT_EQ(Slurp(path), "last run\n") << "left as it was";
    fs::remove_all(dir / "glamface.log.1");

    {
        // No byte fits: as a full disk, the file can be made but takes nothing.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with EFBIG instead, the "File too large" expected below.
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old;
        // Lowering just the soft limit lets the process raise it again afterwards.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        ASSERT_TRUE(Log::OpenFile(path.string()));
        // The terminal through a pipe: a file (as gtest's capture uses) takes nothing either.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Whatever stderr still holds must go to the real terminal and not into the pipe.
        std::fflush(stderr);
        const int saved = ::dup(2);
        ::dup2(fds[1], 2);
        Log::Debug("one");
        Log::Debug("two");
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        ::close(fds[1]);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
        std::string said(4096, '\0');
        // No write end is open by now, so read returns 0 instead of blocking if nothing was said.
        // The max turns a failed read's -1 into 0, which as a size_t would make resize throw.
        said.resize(size_t(std::max<ssize_t>(0, ::read(fds[0], said.data(), said.size()))));
        ::close(fds[0]);
        EXPECT_EQ(said, "[warning] the log file " + path.string() +
                            " cannot be written (File too large); later lines are left out\n");
        Log::CloseFile();
    }
    EXPECT_EQ(Slurp(dir / "glamface.log.1"), "last run\n");
    ASSERT_TRUE(Log::OpenFile(path.string())); // the next start drops the empty one
    Log::CloseFile();
    EXPECT_EQ(Slurp(dir / "glamface.log.1"), "last run\n");
}
