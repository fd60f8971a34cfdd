// Log: the engine's one place for diagnostic texts.
// Every entry reaches, in this order: the terminal (standard error) when its level is at
// least the terminal's minimum (warnings by default), the log file when one is open
// (every level), and every added sink (every level; tests install a LogCapture to assert
// the game's exact texts). One lock per write; sinks run outside it.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace Log {
void Debug(std::string_view text);   // the game's own tracing texts: a line per step
void Info(std::string_view text);    // ordinary progress text
void Warning(std::string_view text); // something odd, the operation goes on
void Error(std::string_view text);   // the operation was abandoned or a file is broken
void Write(LogLevel level, std::string_view text);
// Everywhere but the terminal, for a caller that has printed the text there in its own
// form (a program's "name: message" line).
void WriteBesideTerminal(LogLevel level, std::string_view text);
void SetStderrLevel(LogLevel minimum); // terminal texts below this level are not printed
LogLevel stderrLevel();
const char* LevelName(LogLevel level); // "debug", "info", "warning", "error"

// The log file: "[level] text" a line, every level. A file already at path is kept as
// path + ".1" (renamed; an older ".1" goes) and path is created anew, never through a
// link. Once maxBytes are written the file gets one closing line and nothing more.
// False and *error (one line, the path escaped) when the file cannot be opened; entries
// then go only to the terminal and the sinks. Opening again closes the previous file.
constexpr size_t kDefaultFileLimit = size_t(4) << 20;
bool OpenFile(const std::string& path, size_t maxBytes = kDefaultFileLimit,
              std::string* error = nullptr);
void CloseFile();

using Sink = std::function<void(const LogEntry&)>;
int AddSink(Sink sink); // returns an id for RemoveSink
void RemoveSink(int id);
} // namespace Log

// Collects every entry written while it lives, whatever its level (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view text) const; // an entry equal to text
    int Count(std::string_view text) const;     // entries equal to text
    std::vector<std::string> Texts() const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<LogEntry> entries_;
    int id_ = 0;
};

} // namespace eng
