// Log: the engine's one place for diagnostic texts.
// Owns the list of sinks; the default sink writes to standard error. Tests install a
// LogCapture to assert the game's exact texts. Not thread-safe beyond one lock per write.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);    // ordinary progress text
void Warning(std::string_view text); // something odd, the operation goes on
void Error(std::string_view text);   // the operation was abandoned or a file is broken
void Write(LogLevel level, std::string_view text);
void SetStderrLevel(LogLevel minimum); // texts below this level are not printed
using Sink = std::function<void(const LogEntry&)>;
int AddSink(Sink sink); // returns an id for RemoveSink
void RemoveSink(int id);
} // namespace Log

// Collects every entry written while it lives (tests).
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
