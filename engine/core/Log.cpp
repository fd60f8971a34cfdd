/*
 * Formats diagnostic entries and delivers them to the terminal, an optional size-limited file and
 * the added sinks, all kept in one State behind a mutex. The level shortcuts go through Write to
 * WriteTo, which prints and files the line under the lock, then calls copies of the sinks after
 * releasing it. OpenFile moves an earlier log aside before creating a new one, and a failed or
 * full file is given up without stopping the other outputs. LogCapture is a sink that registers
 * itself for as long as it lives.
 */
#include "engine/core/Log.h"

#include "engine/core/Escape.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

// fd is -1 while no file is open. full ends the writing for good, though the descriptor stays open
// until CloseLocked.
struct LogFile {
    int fd = -1;
    size_t written = 0, limit = 0;
    bool full = false;
    std::string path; // escaped, for the one warning a failed write gives
};

struct State {
    std::mutex lock;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Warning;
    LogFile file;
};
// The static is built on first use, so logging already works while other globals are being
// constructed.
State& state() {
    static State s;
    return s;
}

std::string Line(LogLevel level, std::string_view text) {
    std::string line = "[";
    line += Log::LevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    return line;
}

// write may take only part of the bytes, so the rest is tried again, as is a call interrupted by a
// signal. A result of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Under the lock. The file never grows past its limit: the closing line is kept room for.
void ToFile(LogFile& f, const std::string& line) {
    if (f.fd < 0 || f.full) return;
    const std::string closing =
        Line(LogLevel::Warning,
             "log file full at " + std::to_string(f.limit) + " bytes; later lines are left out");
    // With a limit of 1000 the closing line takes 64 bytes. At 900 written a 36-byte line still
    // fits exactly, while one of 37 sets full and the closing line goes in instead.
    if (f.written + line.size() + closing.size() > f.limit) {
        f.full = true;
        // A limit too small even for the closing line leaves the file empty.
        if (f.written + closing.size() <= f.limit && WriteAll(f.fd, closing))
            f.written += closing.size();
        return;
    }
    if (!WriteAll(f.fd, line)) {
        // A full disk: stop trying rather than fail every line, and say so once where it
        // can still be read (the file itself cannot take it).
        f.full = true;
        const std::string warning =
            Line(LogLevel::Warning, "the log file " + f.path + " cannot be written (" +
                                        std::strerror(errno) + "); later lines are left out");
        // Printed directly, whatever the terminal's minimum level: the caller holds the lock, and
        // going through Log::Write would try to take it again.
        std::fwrite(warning.data(), 1, warning.size(), stderr);
        return;
    }
    f.written += line.size();
}

void CloseLocked(LogFile& f) {
    if (f.fd >= 0) ::close(f.fd);
    // Back to fd -1 with the counters cleared, so closing twice does nothing and the next file
    // starts fresh.
    f = LogFile{};
}

} // namespace

namespace Log {
const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

namespace {
void WriteTo(LogLevel level, std::string_view text, bool terminal) {
    State& s = state();
    // Copied under the lock and called after it, so a sink may itself log, or add and remove
    // sinks, without deadlock.
    std::vector<Log::Sink> sinks;
    {
        std::lock_guard g(s.lock);
        const bool toTerminal = terminal && level >= s.stderrLevel;
        if (toTerminal || s.file.fd >= 0) {
            const std::string line = Line(level, text);
            if (toTerminal) std::fwrite(line.data(), 1, line.size(), stderr);
            ToFile(s.file, line);
        }
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    LogEntry e{level, std::string(text)};
    for (auto& sink : sinks)
        sink(e);
}
} // namespace

void Write(LogLevel level, std::string_view text) {
    WriteTo(level, text, true);
}
void WriteBesideTerminal(LogLevel level, std::string_view text) {
    WriteTo(level, text, false);
}
void Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void SetStderrLevel(LogLevel minimum) {
    std::lock_guard g(state().lock);
    state().stderrLevel = minimum;
}
LogLevel stderrLevel() {
    std::lock_guard g(state().lock);
    return state().stderrLevel;
}

// Runs wholly under the lock, so nothing in here may log. The old file is closed first, so after a
// failure no log file is open, even if one was before.
bool OpenFile(const std::string& path, size_t maxBytes, std::string* error) {
    std::string dummy;
    if (!error) error = &dummy;
    auto fail = [&](const std::string& why) {
        *error = "cannot open the log file " + Escaped(path) + ": " + why;
        return false;
    };
    State& s = state();
    std::lock_guard g(s.lock);
    CloseLocked(s.file);
    // The previous run's file is kept by renaming it; a link is renamed too (never
    // followed), so whatever it pointed at is left alone.
    // An empty one (a run that could write nothing, a full disk) is dropped instead, so it
    // never replaces the last run that wrote something.
    const std::string previous = path + ".1";
    struct stat st {};
    // lstat looks at a link itself, not its target. The one error that lets the opening go on is
    // ENOENT: nothing is there to keep.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return fail("not a regular file");
        struct stat old {};
        // Checked before the rename, which would replace a pipe or socket standing at that name.
        if (::lstat(previous.c_str(), &old) == 0 && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
            return fail("the previous run's log cannot be kept as " + Escaped(previous) +
                        ", which is not a regular file");
        if (S_ISREG(st.st_mode) && st.st_size == 0) {
            if (::unlink(path.c_str()) != 0) return fail(std::strerror(errno));
        } else if (::rename(path.c_str(), previous.c_str()) != 0) {
            return fail("cannot keep it as " + Escaped(previous) + ": " + std::strerror(errno));
        }
    } else if (errno != ENOENT) {
        return fail(std::strerror(errno));
    }
    // O_EXCL: if anything appeared at path since, it is not ours to write into.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    s.file.fd = fd;
    s.file.limit = maxBytes;
    s.file.path = Escaped(path);
    return true;
}

void CloseFile() {
    std::lock_guard g(state().lock);
    CloseLocked(state().file);
}

int AddSink(Sink sink) {
    std::lock_guard g(state().lock);
    // Ids only count up, so the id of a removed sink is not handed to a later one.
    int id = state().nextId++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}
void RemoveSink(int id) {
    std::lock_guard g(state().lock);
    auto& v = state().sinks;
    // An unknown id matches nothing and leaves the list as it was.
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}
} // namespace Log

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // removes the sink.
    id_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}
int LogCapture::Count(std::string_view text) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const LogEntry& e) { return e.text == text; }));
}
std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        out.push_back(e.text);
    return out;
}
} // namespace eng
