/*
 * Exercises the file layer on a real file system: the choice of data folder, size-limited reads,
 * writes that replace a file as a whole, renames, deletes and the change hook. Each test works in
 * a TempDir of its own and checks the call's result together with what is left in the folder and,
 * for failures, what was logged or returned as the reason. Environment variables, the file-size
 * limit, the umask, the data path and the hook belong to the whole process, so a test that alters
 * one puts it back for those that follow.
 */
#include "TempDir.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Sets (or unsets) an environment variable for one test, restoring it afterwards.
class EnvVar {
  public:
    // The old value is copied before the change, because a later setenv or unsetenv may invalidate
    // the pointer that getenv returned.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // A bare pointer, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Holds nothing if the variable was not set, in which case the destructor unsets it again
    // instead of leaving it blank.
    std::optional<std::string> old_;
};

// Lowers the soft file-size limit for one scope; writing past it fails with EFBIG.
class FileSizeLimit {
  public:
    // The limit applies to whatever file the process writes, not just the one under test, so the
    // scope should stay short.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Writing past the limit raises SIGXFSZ, whose default action ends the process; once
        // ignored, the write returns an error instead. This comes before the limit is lowered, so
        // that no write can meet the limit with the default action in place.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        // The hard limit stays as it was: an unprivileged process may raise its soft limit back up
        // to the hard one, but could not raise a lowered hard limit.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        // Undone in the opposite order, limit first, so that the signal is still ignored while the
        // low limit holds.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Gives the permission bits of what the path leads to, following links, without the file type. A
// failed stat gives 0, which matches none of the modes the tests expect.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// Entries below error level do not count, and part may stand anywhere in the text.
bool logged(const LogCapture& log, const std::string& part) {
    for (auto& e : log.entries())
        if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(Files, DataPathPrefersOverrideThenEnvironmentThenXdgThenHome) {
    TempDir tmp;
    const std::string home = tmp.path + "home", xdg = tmp.path + "xdg", env = tmp.path + "env";
    // These guards also undo the plain setenv calls further down, since they restore what was
    // there before the test.
    EnvVar h("HOME", home.c_str());
    EnvVar x("XDG_DATA_HOME", nullptr);
    EnvVar g("GLAMFACE_DATA_DIR", nullptr);
    Files::SetDataPath("");

    EXPECT_EQ(Files::DataPath(), home + "/.local/share/glamface/");
    EXPECT_TRUE(Files::DirectoryExists(home + "/.local/share/glamface")); // made on first use
    // Each source is added while the weaker ones stay set, so each check shows that the new one
    // wins. It also shows that the environment is read again on a later call, not just on the
    // first.
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    EXPECT_EQ(Files::DataPath(), xdg + "/glamface/");
    setenv("GLAMFACE_DATA_DIR", env.c_str(), 1);
    // This variable names the folder itself and gains just a slash, whereas the XDG and HOME paths
    // get a glamface folder added.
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
    // Zero bytes at the start and inside would cut the data short if it were handled as a C
    // string, and the 10 would show any newline translation.
    const std::vector<uint8_t> bytes{0, 1, 2, 255, 0, 10};
    ASSERT_TRUE(Files::WriteAllText(text, "<a>\xC5\xA1</a>\n"));
    ASSERT_TRUE(Files::WriteAllBytes(bin, bytes));
    EXPECT_EQ(Files::ReadAllText(text), "<a>\xC5\xA1</a>\n");
    EXPECT_EQ(Files::ReadAllBytes(bin), bytes);
    // Five bytes over ten: overwriting in place without truncating would leave the old tail
    // behind.
    ASSERT_TRUE(Files::WriteAllText(text, "short")); // replacing a longer file
    EXPECT_EQ(Files::ReadAllText(text), "short");
    ASSERT_TRUE(Files::WriteAllText(text, ""));
    EXPECT_EQ(Files::ReadAllText(text), "");
    EXPECT_EQ(Files::ListFiles(tmp.path), (std::vector<std::string>{"a.xml", "b.png"}));
}

TEST(Files, FailedWriteKeepsTheOldFileAndNamesIt) {
    TempDir tmp;
    const std::string file = tmp.path + "SavedItems.xml";
    // Three bytes, under the limit of 4 set below; the 14 bytes written next go past it.
    ASSERT_TRUE(Files::WriteAllText(file, "old"));
    {
        // A file-size limit makes the write itself fail part-way, even for root, after the
        // temporary file exists: the target must be untouched and the temporary gone.
        FileSizeLimit limit(4);
        LogCapture log;
        EXPECT_FALSE(Files::WriteAllText(file, "new and longer"));
        EXPECT_TRUE(logged(log, file));
    }
    EXPECT_EQ(Files::ReadAllText(file), "old");
    EXPECT_EQ(Files::ListFiles(tmp.path), (std::vector<std::string>{"SavedItems.xml"}));

    LogCapture log;
    // A write does not make missing parent folders. The log has to name the target asked for, not
    // a temporary file.
    EXPECT_FALSE(Files::WriteAllText(tmp.path + "missing/dir/x.txt", "x"));
    EXPECT_TRUE(logged(log, tmp.path + "missing/dir/x.txt"));

    // A folder in the target's place is not replaced, and the temporary file is cleaned up.
    ASSERT_TRUE(Files::CreateDirectory(tmp.path + "Save"));
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "Save/keep", "k"));
    EXPECT_FALSE(Files::WriteAllText(tmp.path + "Save", "x"));
    EXPECT_EQ(Files::ReadAllText(tmp.path + "Save/keep"), "k");
    // Save is not in the list because ListFiles leaves folders out; the single entry shows that no
    // temporary file remains.
    EXPECT_EQ(Files::ListFiles(tmp.path), (std::vector<std::string>{"SavedItems.xml"}));
}

TEST(Files, FoldersExistenceListingAndDelete) {
    TempDir tmp;
    const std::string deep = tmp.path + "Save/XML/more";
    // Makes the missing parents too. True means that the folder is there afterwards, not that this
    // call made it.
    EXPECT_TRUE(Files::CreateDirectory(deep));
    EXPECT_TRUE(Files::CreateDirectory(deep)); // already there is fine
    EXPECT_TRUE(Files::DirectoryExists(deep));
    EXPECT_FALSE(Files::Exists(deep)); // a folder is not a file

    // b is written before a, so the order expected below has to come from sorting and not from
    // creation.
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "Save/b.txt", "b"));
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "Save/a.txt", "a"));
    EXPECT_EQ(Files::ListFiles(tmp.path + "Save"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(Files::ListFiles(tmp.path + "nothing").empty());

    EXPECT_TRUE(Files::Exists(tmp.path + "Save/a.txt"));
    EXPECT_TRUE(Files::Delete(tmp.path + "Save/a.txt"));
    EXPECT_FALSE(Files::Exists(tmp.path + "Save/a.txt"));
    // Deleting what is already gone counts as failure, unlike creating a folder that exists.
    EXPECT_FALSE(Files::Delete(tmp.path + "Save/a.txt"));
    LogCapture log;
    // Save still holds b.txt and XML/more here; a folder is refused and its content stays.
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
    // The Try form leaves reporting to the caller: same outcome as ReadAllText for a missing file,
    // but nothing in the log.
    EXPECT_FALSE(Files::TryReadAllText(tmp.path + "nope.xml"));
    EXPECT_TRUE(log.entries().empty());
}

TEST(Files, WriteNeverFollowsALinkPlantedBesideOrAtTheTarget) {
    TempDir tmp;
    const std::string victim = tmp.path + "victim.txt", file = tmp.path + "prefs.xml";
    ASSERT_TRUE(Files::WriteAllText(victim, "precious"));
    fs::create_symlink(victim, file + ".tmp"); // where the temporary file used to go
    // Opening the planted name for writing would go through the link and overwrite victim, so the
    // temporary file needs a name that is not already taken.
    ASSERT_TRUE(Files::WriteAllText(file, "new"));
    EXPECT_EQ(Files::ReadAllText(victim), "precious");
    EXPECT_EQ(Files::ReadAllText(file), "new");
    EXPECT_TRUE(fs::is_symlink(file + ".tmp")) << "left alone";

    // A link at the target itself is replaced by the new file; what it named stays.
    const std::string linked = tmp.path + "linked.xml";
    fs::create_symlink(victim, linked);
    ASSERT_TRUE(Files::WriteAllText(linked, "replaced"));
    // A rename replaces the link itself and does not follow it, which is why the link is gone
    // while victim keeps its text.
    EXPECT_FALSE(fs::is_symlink(linked));
    EXPECT_EQ(Files::ReadAllText(linked), "replaced");
    EXPECT_EQ(Files::ReadAllText(victim), "precious");
    // prefs.xml.tmp is the planted link, listed because a link to a regular file counts as a file.
    EXPECT_EQ(Files::ListFiles(tmp.path),
              (std::vector<std::string>{"linked.xml", "prefs.xml", "prefs.xml.tmp", "victim.txt"}))
        << "no temporary file is left";
    EXPECT_FALSE(fs::is_symlink(file));
}

TEST(Files, WriteKeepsTheOldPermissionsAndGivesNewFilesTheUsualOnes) {
    TempDir tmp;
    const std::string file = tmp.path + "prefs.xml";
    // New files should get 0666 less the mask: 0666 & ~027 = 0640. A temporary file made by
    // mkstemp starts as 0600, so its mode has to be widened before it takes the target's place.
    const mode_t oldMask = ::umask(027);
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "new.xml", "n"));
    ::umask(oldMask);
    EXPECT_EQ(modeOf(tmp.path + "new.xml"), 0640u);

    ASSERT_TRUE(Files::WriteAllText(file, "a"));
    // Replacing puts a new file at the path, so the old mode has to be carried over; without that,
    // a file closed to other users could become readable to them after a save.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(Files::WriteAllText(file, "b"));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(Files::ReadAllText(file), "b");
}

TEST(Files, ReadsStopAtTheLimit) {
    TempDir tmp;
    const std::string file = tmp.path + "prefs.xml";
    ASSERT_TRUE(Files::WriteAllText(file, std::string(1024, 'x')));
    // The limit is inclusive: 1024 bytes pass at 1024 and are refused at 1023.
    EXPECT_EQ(Files::ReadAllText(file, 1024)->size(), 1024u);
    EXPECT_EQ(Files::ReadAllBytes(file, 4096)->size(), 1024u);

    LogCapture log;
    EXPECT_FALSE(Files::ReadAllText(file, 1023));
    EXPECT_FALSE(Files::ReadAllBytes(file, 1023));
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].text,
              "Files: cannot read " + file + ": larger than the 1023 bytes limit");
    log.Clear();
    Files::ReadError err;
    // The Try form hands the reason back through err. missing stays false, because the file is
    // there and just too long, and a caller can tell the two apart.
    EXPECT_FALSE(Files::TryReadAllText(file, Limits::kKiB - 1, &err));
    EXPECT_FALSE(err.missing);
    EXPECT_EQ(err.text, "larger than the 1023 bytes limit");
    EXPECT_TRUE(log.entries().empty());

    // A file whose real length is not its listed size (here 0, as for any file that grows
    // after it was opened) is still cut off at the bound while it is read.
    ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
    // err is reused, so the text of this failure has to replace the earlier one.
    EXPECT_FALSE(Files::TryReadAllText("/proc/self/status", 64, &err));
    EXPECT_EQ(err.text, "larger than the 64 bytes limit");
    // The same file reads under a larger bound, so the refusal above came from the limit and not
    // from the listed size of 0.
    EXPECT_TRUE(Files::TryReadAllText("/proc/self/status", Limits::kMiB));
}

TEST(Files, ReadsRefuseWhatIsNotARegularFile) {
    TempDir tmp;
    const std::string fifo = tmp.path + "fifo.xml", sock = tmp.path + "sock.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    int sfd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a short fixed array, so the length is checked, with room for the terminator,
    // before strcpy fills it.
    ASSERT_LT(sock.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, sock.c_str());
    // Binding is what creates the socket's node in the folder; nothing needs to listen on it.
    ASSERT_EQ(::bind(sfd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "real.xml", "r"));
    // One link leads to a regular file and the other to a device: links are followed, and the
    // thing they lead to decides.
    fs::create_symlink(tmp.path + "real.xml", tmp.path + "link.xml");
    fs::create_symlink("/dev/zero", tmp.path + "zero.xml");

    struct Case {
        std::string path;
        const char* why; // nullptr: an error of the system's own wording
    } cases[] = {
        {tmp.path, "it is a folder, not a file"},
        {fifo, "not a regular file"}, // must not hang waiting for a writer
        {"/dev/zero", "not a regular file"},
        {tmp.path + "zero.xml", "not a regular file"},
        {sock, nullptr},
    };
    for (const Case& c : cases) {
        Files::ReadError err;
        EXPECT_FALSE(Files::TryReadAllBytes(c.path, Limits::kMiB, &err)) << c.path;
        EXPECT_FALSE(err.missing) << c.path;
        // On Linux, open() on a socket node fails with an error of its own, so that case asks for
        // a refusal without fixing the text.
        if (c.why) {
            EXPECT_EQ(err.text, c.why) << c.path;
        }
        LogCapture log;
        // The same path again through the logging reader, which must put the path ahead of the
        // reason.
        EXPECT_FALSE(Files::ReadAllText(c.path));
        EXPECT_TRUE(logged(log, "Files: cannot read " + c.path + ": ")) << c.path;
    }
    ::close(sfd);
    EXPECT_EQ(Files::ReadAllText(tmp.path + "link.xml"), "r") << "a link to a file is fine";
    Files::ReadError err;
    EXPECT_FALSE(Files::TryReadAllText(tmp.path + "none.xml", Limits::kMiB, &err));
    EXPECT_TRUE(err.missing);
}

TEST(Files, MessagesEscapeTheFileName) {
    TempDir tmp;
    LogCapture log;
    // The name holds the raw escape byte, which could drive a terminal that displays the log.
    EXPECT_FALSE(Files::ReadAllText(tmp.path + "\x1b[2J.xml"));
    EXPECT_FALSE(Files::WriteAllText(tmp.path + "\x1b[2J/x.xml", "x"));
    EXPECT_FALSE(Files::Delete(tmp.path));
    ASSERT_FALSE(log.entries().empty());
    // No entry may contain the raw byte. The two checks after the loop make sure that the name was
    // not simply dropped but printed with the four characters \x1b.
    for (const auto& e : log.entries())
        EXPECT_EQ(e.text.find('\x1b'), std::string::npos) << e.text;
    EXPECT_TRUE(logged(log, tmp.path + "\\x1b[2J.xml")) << log.entries()[0].text;
    EXPECT_TRUE(logged(log, tmp.path + "\\x1b[2J/x.xml"));
}

TEST(Files, DataFolderThatCannotBeMadeIsReportedWithItsName) {
    TempDir tmp;
    // One plain file gives both failures: it stands where the folder itself should be, and then
    // where the folder's parent should be.
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "plain", "a file, not a folder"));
    struct Case {
        std::string dir, why;
    } cases[] = {
        {tmp.path + "plain", tmp.path + "plain/ is there but is not a folder"},
        {tmp.path + "plain/sub", "cannot create the folder " + tmp.path + "plain/sub/: "},
    };
    for (const Case& c : cases) {
        Files::SetDataPath(c.dir);
        std::string why;
        EXPECT_FALSE(Files::EnsureDataFolder(&why)) << c.dir;
        // Compared as a prefix, because the second message goes on with the system's own reason.
        EXPECT_EQ(why.substr(0, c.why.size()), c.why);
    }
    // Neither good nor good/data exists yet, so success means that both levels were made.
    Files::SetDataPath(tmp.path + "good/data");
    // Success must leave the caller's string alone, so a message in it is a sign of failure.
    std::string why = "untouched";
    EXPECT_TRUE(Files::EnsureDataFolder(&why));
    EXPECT_EQ(why, "untouched");
    EXPECT_TRUE(Files::DirectoryExists(tmp.path + "good/data"));
    EXPECT_TRUE(Files::ListFiles(tmp.path + "good/data").empty()) << "the probe is removed";
    Files::SetDataPath("");
}

TEST(Files, RenameReplacesTheTargetAndSaysWhyNot) {
    TempDir tmp;
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "a", "a"));
    ASSERT_TRUE(Files::WriteAllText(tmp.path + "b", "b"));
    std::string why;
    EXPECT_TRUE(Files::Rename(tmp.path + "a", tmp.path + "b", &why));
    EXPECT_EQ(Files::ReadAllText(tmp.path + "b"), "a");
    EXPECT_FALSE(Files::Exists(tmp.path + "a"));
    // a was moved away just above, so this fails for want of a source. The reason is the bare
    // system text, with no path added.
    EXPECT_FALSE(Files::Rename(tmp.path + "a", tmp.path + "c", &why));
    EXPECT_EQ(why, std::strerror(ENOENT));
}

// The rename of an atomic write replaces whatever node is at the path: --dump-ui aimed at
// a link to /dev/null or /proc/self/fd/1 (or, as root, at /dev/null itself) replaced it
// with a file. What is there and is not a regular file is refused and left as it was.
TEST(Files, AWriteRefusesATargetThatIsNotARegularFile) {
    TempDir tmp;
    struct Case {
        const char* name;
        // Puts the node under test at the given path. It returns void because ASSERT_EQ, used by
        // the pipe's version, needs that; a failure there leaves the lambda and not the whole
        // test.
        std::function<void(const std::string&)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a pipe"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "a folder"},
        {"null", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         "a character device"},
        {"stdout", [](const std::string& p) { fs::create_symlink("/proc/self/fd/1", p); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What this link leads to depends on how the tests are run. A terminal or a pipe must be
        // refused, but a regular file may be replaced, so the case does not apply then.
        if (!*c.kind && fs::is_regular_file("/proc/self/fd/1")) continue; // output to a file
        const std::string path = tmp.path + c.name;
        c.make(path);
        // symlink_status looks at the node itself, so a link swapped for a regular file changes
        // the type; status would follow the link.
        const auto before = fs::symlink_status(path).type();
        LogCapture log;
        EXPECT_FALSE(Files::WriteAllText(path, "{}"));
        EXPECT_EQ(fs::symlink_status(path).type(), before) << "left as it was";
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_NE(log.Texts()[0].find("cannot write " + path + ": it is " + c.kind),
                  std::string::npos)
            << log.Texts()[0];
    }
    // Pipes, folders and links to devices are not listed, so an entry here would be a regular file
    // that a refused write left behind.
    EXPECT_EQ(Files::ListFiles(tmp.path), std::vector<std::string>{}) << "no temporary file";
    // A missing one is made, and a link to a regular file is replaced as before.
    EXPECT_TRUE(Files::WriteAllText(tmp.path + "new.json", "{}"));
    EXPECT_EQ(Files::ReadAllText(tmp.path + "new.json"), "{}");
}

// The browser build copies its data folder out after each change; the hook hears of every
// change a call made (and of none that failed or only read), with the path it changed.
TEST(Files, TheChangeHookHearsOfEveryChangeAndOnlyOfChanges) {
    TempDir tmp;
    std::vector<std::string> heard;
    Files::SetChangeHook([&](const std::string& path) { heard.push_back(path); });
    const std::string a = tmp.path + "a.xml", b = tmp.path + "b.xml";
    std::string why;
    ASSERT_TRUE(Files::WriteAllText(a, "one"));
    ASSERT_TRUE(Files::WriteAllBytes(a, std::vector<uint8_t>{1, 2}));
    // Writes next to b and returns the path used. The Rename then puts it in place and is reported
    // once, under its target.
    const auto beside = Files::WriteBeside(b, "two"); // not in place yet: no change
    ASSERT_TRUE(beside);
    ASSERT_TRUE(Files::Rename(*beside, b, &why)) << why;
    // The hook hears the path of the kept file, not b, and b can still be read afterwards.
    const auto kept = Files::KeepAside(b, &why);
    ASSERT_TRUE(kept) << why;
    ASSERT_TRUE(Files::Delete(a));
    EXPECT_TRUE(Files::ReadAllText(b));
    {
        LogCapture log;
        EXPECT_FALSE(Files::Delete(a));                                 // not there
        EXPECT_FALSE(Files::WriteAllText(tmp.path + "missing/x", "x")); // no folder
        EXPECT_FALSE(Files::Rename(tmp.path + "none", b, &why));        // nothing to move
    }
    // An empty function takes the hook off. The hook refers to the local heard, so it must not
    // stay set once this test is over.
    Files::SetChangeHook({});
    ASSERT_TRUE(Files::WriteAllText(a, "unheard"));
    // Two writes to a, the rename under its target b, the kept path and the delete of a. The read,
    // the three failures and the write after the hook was taken off add nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{a, a, b, *kept, a}));
}
