#include "engine/io/Files.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng::Files {
namespace {

struct State {
    std::mutex lock;
    std::string overridePath;
    std::string createdPath; // last data folder made sure of, to skip the syscall next time
    FaultHook fault;         // tests: a failure or a stop at a step
    ChangeHook changed;      // a browser's storage, synced after each change
};
State& state() {
    static State s;
    return s;
}

// An empty text would become "/", the root folder, so callers deal with an empty one first.
std::string withSlash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

// An unset variable and one set to nothing count the same, so defaultDataPath falls through to its
// next choice for both.
std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string defaultDataPath() {
    if (auto dir = envOrEmpty("GLAMFACE_DATA_DIR"); !dir.empty()) return withSlash(dir);
    if (auto xdg = envOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return withSlash(xdg) + "glamface/";
    std::string home = envOrEmpty("HOME");
    // Without HOME the user database is asked; its answer is copied into home at once because
    // getpwuid may reuse its storage. The last resort is the working folder.
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) home = std::string(".");
    return withSlash(home) + ".local/share/glamface/";
}

std::string errText(int e) {
    return std::strerror(e);
}

// Reads at most `limit` bytes of a regular file into out. O_NONBLOCK keeps a fifo from
// hanging the open; the type is checked on the opened descriptor, so nothing can be swapped
// in between a check and the read.
template <class Buffer>
bool readBounded(const std::string& path, size_t limit, Buffer& out, ReadError& err) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing parent folder or a link to nothing gives ENOENT too, and so counts as missing.
        err.missing = errno == ENOENT;
        err.text = errText(errno);
        return false;
    }
    // Callers pass errText(errno) as an argument, so the message is made before close can change
    // errno. The buffer is emptied and its memory given up, so no half-read content gets out.
    auto fail = [&](std::string why) {
        ::close(fd);
        out.clear();
        out.shrink_to_fit();
        err.text = std::move(why);
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errText(errno));
    if (S_ISDIR(st.st_mode)) return fail("it is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    const std::string tooBig = "larger than the " + Limits::SizeText(limit) + " limit";
    if (st.st_size < 0 || uint64_t(st.st_size) > limit) return fail(tooBig);

    // One byte past the limit tells a file that grew since fstat from one that fits.
    const size_t cap = limit == SIZE_MAX ? limit : limit + 1;
    // The spare byte lets the end of the file be seen without growing: a 10-byte file gets 11
    // bytes, the first read fills 10 and the next returns 0.
    out.resize(std::min(cap, size_t(st.st_size) + 1));
    size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (out.size() >= cap) return fail(tooBig);
            // Doubling, with a floor of 64 KiB, keeps the number of reads low when fstat gave too
            // small a size: 11 bytes become 65536, then 131072, and never more than cap.
            out.resize(std::min(cap, std::max(out.size() * 2, size_t(1) << 16)));
        }
        // A full buffer was grown or refused above, so at least one byte is asked for here and a
        // return of 0 can only mean the end of the file.
        ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errText(errno));
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (got > limit) return fail(tooBig);
    out.resize(got);
    return true;
}

template <class Buffer> std::optional<Buffer> readLogged(const std::string& path, size_t limit) {
    Buffer out;
    ReadError err;
    if (readBounded(path, limit, out, err)) return out;
    Log::Error("Files: cannot read " + Escaped(path) + ": " + err.text);
    return std::nullopt;
}

// *error is written only on failure; after a success it keeps whatever the caller had in it.
template <class Buffer>
std::optional<Buffer> readQuiet(const std::string& path, size_t limit, ReadError* error) {
    Buffer out;
    ReadError err;
    if (readBounded(path, limit, out, err)) return out;
    if (error) *error = std::move(err);
    return std::nullopt;
}

// "saves/a.txt" gives "saves"; a bare "a.txt" has no parent and gives ".", which can be opened for
// flushing where an empty path cannot.
std::string folderOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    return dir.empty() ? std::string(".") : dir;
}

// Creates "<path>.<random>.tmp" exclusively: an existing name, or a link planted under it,
// makes the attempt fail rather than be followed, and the next name is tried.
int createUniqueTemp(const std::string& path, std::string& tmp) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string suffix(8, 'x');
        // The array's size counts its closing zero byte, hence the minus one: the index runs from
        // 0 to 35.
        for (char& c : suffix)
            c = kAlphabet[rd() % (sizeof kAlphabet - 1)];
        // Adding to the full path keeps the temporary file in the target's folder, and rename
        // needs both on one file system.
        tmp = path + "." + suffix + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try. Any other failure returns -1 at once
        // with errno still telling the caller why.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// What the fault hook makes of `step` on `path`: 0 to go on, an errno to fail as the system
// would, kStop to stop right there as a killed process would.
int faultAt(Step step, const std::string& path) {
    FaultHook hook;
    {
        std::lock_guard g(state().lock);
        hook = state().fault;
    }
    return hook ? hook(step, path) : 0;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Moves from to `to` unless something is there already (errno EEXIST then).
bool renameNoReplace(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
    // No atomic form here (a browser's in-memory file system, where nothing else races).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Tells the change hook, if one is set, that a file was written, renamed or removed.
void changed(const std::string& path) {
    ChangeHook hook;
    {
        std::lock_guard g(state().lock);
        hook = state().changed;
    }
    if (hook) hook(path);
}

// With `beside`, the flushed temporary file is left for the caller (its name there) instead
// of being put in place.
bool writeAtomic(const std::string& path, const void* data, size_t size,
                 std::string* beside = nullptr) {
    // The rename below replaces whatever node is at the path: an output aimed at a device,
    // or at a link to one (/dev/null, /proc/self/fd/1), would replace it with a file. A link
    // to a regular file, or one to nothing, is replaced as before (never written through).
    struct stat target {};
    if (!beside && ::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        Log::Error("Files: cannot write " + Escaped(path) + ": it is " + kindOf(target.st_mode) +
                   ", not a regular file; nothing is written");
        return false;
    }
    std::string tmp;
    bool tmpMade = false;
    auto fail = [&](const char* what, int e) {
        if (tmpMade) ::unlink(tmp.c_str());
        Log::Error("Files: cannot write " + Escaped(path) + " (" + what + "): " + errText(e));
        return false;
    };
    // A fault the hook asks for at a step: a failure (cleaned up as any), or a stop that
    // leaves everything as it is.
    auto fault = [&](Step step) { return faultAt(step, path); };
    if (int e = fault(Step::CreateTemporary))
        return e == kStop ? false : fail("create temporary file", e);
    int fd = createUniqueTemp(path, tmp);
    if (fd < 0) return fail("create temporary file", errno);
    tmpMade = true;
    auto failClosing = [&](const char* what) {
        int e = errno;
        ::close(fd);
        return fail(what, e);
    };
    auto faultClosing = [&](Step step, const char* what) {
        const int e = fault(step);
        if (!e) return true;
        ::close(fd);
        if (e != kStop) fail(what, e);
        return false;
    };
    // A replaced file keeps its permissions; a new one gets 0644 less the umask.
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 0777) != 0)
        return failClosing("keep permissions");
    if (!faultClosing(Step::Write, "write")) return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failClosing("write");
        }
        p += n;
        left -= size_t(n);
    }
    if (!faultClosing(Step::Flush, "flush")) return false;
    if (::fsync(fd) != 0) return failClosing("flush");
    if (::close(fd) != 0) return fail("close", errno);
    if (beside) {
        *beside = tmp;
        return true;
    }
    if (int e = fault(Step::Replace)) return e == kStop ? false : fail("replace", e);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("replace", errno);
    tmpMade = false;

    // Make the rename itself durable. The new file is already in place, but a caller must
    // know it may not survive a power cut. EINVAL: the file system cannot sync folders.
    const std::string dir = folderOf(path);
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return fail("open its folder to flush it", errno);
    if (::fsync(dfd) != 0 && errno != EINVAL) {
        int e = errno;
        ::close(dfd);
        return fail("flush its folder", e);
    }
    ::close(dfd);
    changed(path);
    return true;
}

// Makes sure the folder exists; *why names it when it cannot be made.
bool makeFolder(const std::string& path, std::string* why) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code sec;
    // What is there now decides, not ec, which only feeds the message. A folder that existed
    // already, or a link to one, is a success.
    if (fs::is_directory(path, sec)) return true;
    std::string bare = path; // "x/" of a file x would read as not there at all
    while (bare.size() > 1 && bare.back() == '/')
        bare.pop_back();
    // symlink_status does not follow links, so a link to nothing is reported as being in the way.
    if (fs::exists(fs::symlink_status(bare, sec)))
        *why = Escaped(path) + " is there but is not a folder";
    else
        *why = "cannot create the folder " + Escaped(path) + (ec ? ": " + ec.message() : "");
    return false;
}

} // namespace

// The path is worked out again on each call, but the folder is made only when it differs from
// createdPath. On failure the path is still returned and createdPath stays as it was, so the next
// call tries and logs again.
std::string DataPath() {
    State& s = state();
    std::lock_guard g(s.lock);
    std::string path = s.overridePath.empty() ? defaultDataPath() : s.overridePath;
    if (path != s.createdPath) {
        std::string why;
        if (makeFolder(path, &why))
            s.createdPath = path;
        else
            Log::Error("Files: data folder: " + why);
    }
    return path;
}

bool EnsureDataFolder(std::string* why) {
    std::string path;
    {
        // The lock covers only the choice of path, not the slower disk work below.
        State& s = state();
        std::lock_guard g(s.lock);
        path = s.overridePath.empty() ? defaultDataPath() : s.overridePath;
    }
    std::string reason;
    bool ok = makeFolder(path, &reason);
    if (ok) {
        // A folder that exists may still refuse new files (read-only, full, not ours): the
        // only sure test is making one.
        std::string probe;
        // The path ends in "/", so the probe lies inside the folder, as
        // ".write-test.<random>.tmp".
        int fd = createUniqueTemp(path + ".write-test", probe);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
        } else {
            reason =
                "cannot create files in the data folder " + Escaped(path) + ": " + errText(errno);
            ok = false;
        }
    }
    if (ok) {
        // If SetDataPath ran in the meantime, this path no longer matches the chosen one and
        // DataPath simply makes the new folder.
        std::lock_guard g(state().lock);
        state().createdPath = path;
    } else if (why) {
        *why = std::move(reason);
    }
    return ok;
}

void SetDataPath(std::string dir) {
    std::lock_guard g(state().lock);
    // createdPath is left alone: the next DataPath call sees a different path and creates the
    // folder then.
    state().overridePath = dir.empty() ? std::string() : withSlash(std::move(dir));
}

bool CreateDirectory(const std::string& path) {
    std::string why;
    if (makeFolder(path, &why)) return true;
    Log::Error("Files: " + why);
    return false;
}

// An error while looking, such as a parent folder that may not be searched, counts as not there.
// DirectoryExists does the same.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> ReadAllText(const std::string& path, size_t limit) {
    return readLogged<std::string>(path, limit);
}
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, size_t limit) {
    return readLogged<std::vector<uint8_t>>(path, limit);
}
std::optional<std::string> TryReadAllText(const std::string& path, size_t limit, ReadError* error) {
    return readQuiet<std::string>(path, limit, error);
}
std::optional<std::vector<uint8_t>> TryReadAllBytes(const std::string& path, size_t limit,
                                                    ReadError* error) {
    return readQuiet<std::vector<uint8_t>>(path, limit, error);
}

bool Rename(const std::string& from, const std::string& to, std::string* why) {
    if (const int e = faultAt(Step::Rename, from)) {
        if (why) *why = e == kStop ? std::string("stopped") : errText(e);
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (why) *why = errText(errno);
        return false;
    }
    const std::string dir = folderOf(to);
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd); // best effort: the rename has happened either way
        ::close(dfd);
    }
    changed(to);
    return true;
}

void SetChangeHook(ChangeHook hook) {
    std::lock_guard g(state().lock);
    state().changed = std::move(hook);
}

void SetFaultHook(FaultHook hook) {
    std::lock_guard g(state().lock);
    state().fault = std::move(hook);
}

std::optional<std::string> WriteBeside(const std::string& path, std::string_view text) {
    std::string tmp;
    if (!writeAtomic(path, text.data(), text.size(), &tmp)) return std::nullopt;
    return tmp;
}

std::optional<std::string> KeepAside(const std::string& path, std::string* why) {
    if (const int e = faultAt(Step::Link, path)) {
        if (why) *why = e == kStop ? std::string("stopped") : errText(e);
        return std::nullopt;
    }
    int last = 0;
    for (int n = 0; n < 1000; ++n) {
        std::string name = path + ".damaged";
        if (n) name.append(1, '.').append(std::to_string(n)); // GCC 12 misreads "." + string
        // A second name for the file (the original stays until the caller replaces it);
        // where there are no hard links (a folder, some file systems), the file itself
        // moves, never over anything already there.
        if (::link(path.c_str(), name.c_str()) == 0 ||
            (errno != EEXIST && renameNoReplace(path, name))) {
            if (int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                dfd >= 0) {
                ::fsync(dfd);
                ::close(dfd);
            }
            changed(name);
            return name;
        }
        last = errno;
        if (last != EEXIST) break;
    }
    if (why) *why = errText(last);
    return std::nullopt;
}

bool WriteAllText(const std::string& path, std::string_view text) {
    return writeAtomic(path, text.data(), text.size());
}
bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    return writeAtomic(path, bytes.data(), bytes.size());
}

bool Delete(const std::string& path) {
    std::error_code ec;
    auto st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return false;
    if (fs::is_directory(st)) {
        Log::Error("Files: cannot delete " + Escaped(path) + ": it is a folder");
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        Log::Error("Files: cannot delete " + Escaped(path) + ": " + errText(errno));
        return false;
    }
    changed(path);
    return true;
}

std::vector<std::string> ListFiles(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error part-way ends the loop with
    // the names found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that one entry that cannot be examined is skipped without
        // ending the listing.
        std::error_code fec;
        if (it->is_regular_file(fec)) out.push_back(it->path().filename().string());
    }
    // Directory order is unspecified. This sorts by bytes, so "a10" comes before "a2".
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace eng::Files
