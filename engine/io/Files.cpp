#include "engine/io/Files.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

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
};
State& state() {
    static State s;
    return s;
}

std::string withSlash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string defaultDataPath() {
    if (auto dir = envOrEmpty("GLAMFACE_DATA_DIR"); !dir.empty()) return withSlash(dir);
    if (auto xdg = envOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return withSlash(xdg) + "glamface/";
    std::string home = envOrEmpty("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) home = std::string(".");
    return withSlash(home) + ".local/share/glamface/";
}

std::string errText(int e) {
    return std::strerror(e);
}

enum class ReadStatus { Ok, Missing, Failed };

template <class Buffer> ReadStatus readWhole(const std::string& path, Buffer& out, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return err == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    out.clear();
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return ReadStatus::Ok;
}

template <class Buffer> std::optional<Buffer> readLogged(const std::string& path) {
    Buffer out;
    int err = 0;
    if (readWhole(path, out, err) == ReadStatus::Ok) return out;
    Log::Error("Files: cannot read " + path + ": " + errText(err));
    return std::nullopt;
}

template <class Buffer> std::optional<Buffer> readQuiet(const std::string& path) {
    Buffer out;
    int err = 0;
    if (readWhole(path, out, err) == ReadStatus::Ok) return out;
    return std::nullopt;
}

bool writeAtomic(const std::string& path, const void* data, size_t size) {
    // One writer at a time inside the process: two writes of one file share its temp name.
    static std::mutex writeLock;
    std::lock_guard g(writeLock);

    const std::string tmp = path + ".tmp";
    auto fail = [&](const char* what, int e, bool removeTmp) {
        if (removeTmp) ::unlink(tmp.c_str());
        Log::Error("Files: cannot write " + path + " (" + what + "): " + errText(e));
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create temporary file", errno, false);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return fail("write", e, true);
        }
        p += n;
        left -= size_t(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        return fail("flush", e, true);
    }
    if (::close(fd) != 0) return fail("close", errno, true);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("replace", errno, true);

    // Make the rename itself durable; a failure here no longer risks the data.
    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = std::string(".");
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace

std::string DataPath() {
    State& s = state();
    std::lock_guard g(s.lock);
    std::string path = s.overridePath.empty() ? defaultDataPath() : s.overridePath;
    if (path != s.createdPath) {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (fs::is_directory(path, ec))
            s.createdPath = path;
        else
            Log::Error("Files: cannot create the data folder " + path);
    }
    return path;
}

void SetDataPath(std::string dir) {
    std::lock_guard g(state().lock);
    state().overridePath = dir.empty() ? std::string() : withSlash(std::move(dir));
}

bool CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (fs::is_directory(path)) return true;
    Log::Error("Files: cannot create folder " + path + (ec ? ": " + ec.message() : ""));
    return false;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> ReadAllText(const std::string& path) {
    return readLogged<std::string>(path);
}
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path) {
    return readLogged<std::vector<uint8_t>>(path);
}
std::optional<std::string> TryReadAllText(const std::string& path) {
    return readQuiet<std::string>(path);
}
std::optional<std::vector<uint8_t>> TryReadAllBytes(const std::string& path) {
    return readQuiet<std::vector<uint8_t>>(path);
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
        Log::Error("Files: cannot delete " + path + ": it is a folder");
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        Log::Error("Files: cannot delete " + path + ": " + errText(errno));
        return false;
    }
    return true;
}

std::vector<std::string> ListFiles(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec)) out.push_back(it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace eng::Files
