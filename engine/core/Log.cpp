#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
struct State {
    std::mutex lock;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
};
State& state() {
    static State s;
    return s;
}
const char* tag(LogLevel l) {
    switch (l) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
    State& s = state();
    std::vector<Sink> sinks;
    {
        std::lock_guard g(s.lock);
        if (level >= s.stderrLevel)
            std::fprintf(stderr, "[%s] %.*s\n", tag(level), int(text.size()), text.data());
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    LogEntry e{level, std::string(text)};
    for (auto& sink : sinks)
        sink(e);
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
int AddSink(Sink sink) {
    std::lock_guard g(state().lock);
    int id = state().nextId++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}
void RemoveSink(int id) {
    std::lock_guard g(state().lock);
    auto& v = state().sinks;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}
} // namespace Log

LogCapture::LogCapture() {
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
