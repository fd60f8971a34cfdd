// The real binary, started as a user or CI would (no shell), each test in a fresh folder
// with its own data folder; shared by the end-to-end test files.
#pragma once
#include "engine/core/Escape.h"
#include "engine/gfx/Texture.h"
#include "tests/GameProcess.h"
#include "tests/UniqueTemp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; Run copies the inherited environment from it.
extern char** environ;

namespace fs = std::filesystem;

namespace e2e {

// When the program cannot be started, status stays -1 and both texts stay empty.
struct Result {
    int status = -1; // exit status; -1 when it did not exit normally (a crash)
    std::string out, err;
};

// A file that is missing or cannot be opened gives an empty string, not an error, so a test that
// expects text fails on its own check. Binary mode keeps PNG bytes unchanged.
inline std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Binary : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = UniqueTempDir(std::string("glamface_e2e_") + info->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // env: extra "NAME=value" entries, overriding the inherited ones.
    Result Run(std::vector<std::string> args, std::vector<std::string> env = {}) {
        const pid_t pid = Start(std::move(args), std::move(env));
        return pid > 0 ? Wait(pid) : Result{};
    }

    // The binary started and left running (Wait for it, or kill it); 0 when it cannot start.
    pid_t Start(std::vector<std::string> args, std::vector<std::string> env = {}) {
        std::vector<std::string> argv = {GLAMFACE_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> envs = std::move(env);
        envs.push_back("GLAMFACE_DATA_DIR=" + (dir / "data").string());
        envs.push_back(kGameSanitizerOptions);
        for (char** e = environ; *e; ++e) {
            std::string kv = *e;
            const std::string name = kv.substr(0, kv.find('='));
            bool overridden = false;
            for (auto& x : envs)
                overridden |= x.starts_with(name + "=");
            if (!overridden) envs.push_back(kv);
        }
        std::vector<char*> a, en;
        for (auto& s : argv)
            a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : envs)
            en.push_back(s.data());
        en.push_back(nullptr);
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, a[0], &fa, nullptr, a.data(), en.data());
        posix_spawn_file_actions_destroy(&fa);
        EXPECT_EQ(rc, 0) << "cannot start " << a[0];
        return rc == 0 ? pid : 0;
    }

    // Waits for a started binary: its exit status (-1 when a signal ended it) and output.
    Result Wait(pid_t pid) {
        Result r;
        int ws = 0;
        waitpid(pid, &ws, 0);
        r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
        r.out = Slurp(dir / "stdout.txt");
        r.err = Slurp(dir / "stderr.txt");
        return r;
    }

    // The run's log file in the data folder the runs get.
    std::string LogFile(const char* name = "glamface.log") { return Slurp(dir / "data" / name); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before a following Run opens it.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // A picture that does not decode records a failure and returns null; callers must check the
    // pointer before they use it.
    std::shared_ptr<eng::Texture> Png(const fs::path& p) {
        const std::string bytes = Slurp(p);
        std::string error;
        auto t = eng::Texture::DecodePNG(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &error);
        EXPECT_NE(t, nullptr) << p << ": " << error;
        return t;
    }
};

// Replay lines for one lipstick stroke across the lips from frame `f` on (the lips'
// button, the camera's glide, the stroke); `f` ends past it.
inline std::string LipsStroke(int& f) {
    std::ostringstream r;
    r << "frame " << f << "\ntap ModeUsta\n";
    f += 150;
    r << "frame " << f << "\ndown 165 511.4\n";
    for (float x = 172.5f; x <= 247.5f; x += 7.5f)
        r << "frame " << ++f << "\nmove " << x << " 511.4\n";
    r << "frame " << ++f << "\nup 247.5 511.4\n";
    f += 5;
    return r.str();
}

// Texels with any alpha.
inline int PaintedTexels(const eng::Texture& t) {
    int n = 0;
    for (const auto& px : t.GetPixels32())
        n += px.a > 0;
    return n;
}

} // namespace e2e
