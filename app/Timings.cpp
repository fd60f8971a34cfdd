#include "app/Timings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace glam {
namespace {

using Clock = std::chrono::steady_clock;
// Taken during static initialisation: the earliest moment our own code can see.
const Clock::time_point kProgramStart = Clock::now();

// Nearest rank: the smallest value with at least p of the samples at or below it.
double Percentile(std::vector<double> v, double p) {
    // v is a copy, since it gets sorted. With 5 samples, p = 0.5 gives ceil(2.5) = 3, the third
    // smallest, and p = 0.99 gives 5, the largest. The clamp keeps rank - 1 inside the vector.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(p * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

void FrameLine(std::string& out, const char* what, const std::vector<double>& s) {
    char line[200];
    std::snprintf(line, sizeof line, "  %-26s median %8.3f  p99 %8.3f  (%zu frames)\n", what,
                  Percentile(s, 0.5) * 1000, Percentile(s, 0.99) * 1000, s.size());
    out += line;
}

} // namespace

double Timings::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count();
}

double Timings::ThreadCpuSeconds() {
    timespec t{};
    // Where threads have no CPU clock of their own (a browser page, one thread), the
    // monotonic clock: there the thread's time is the page's.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0 || (t.tv_sec == 0 && t.tv_nsec == 0))
        clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

const char* Timings::StageName(Stage stage) {
    switch (stage) {
    case kOptionsParsed:
        return "options parsed";
    case kWindow:
        return "window";
    case kGlContext:
        return "GL context";
    case kFirstFramePresented:
        return "first frame presented";
    case kRendererReady:
        return "renderer ready";
    case kGameSceneBuilt:
        return "game scene built";
    case kFirstInteractiveFrame:
        return "first interactive frame";
    // Listed instead of a default, so compilers that check switches can point out a new stage
    // without a name.
    case kStageCount:
        break;
    }
    return "?";
}

void Timings::Mark(Stage stage) {
    // Negative means not reached yet. kStageCount is no valid argument: it lies one past the end
    // of at_.
    if (at_[stage] < 0) at_[stage] = MillisecondsSinceStart();
}

void Timings::AddFrame(double ownSeconds, double renderSeconds) {
    own_.push_back(ownSeconds);
    render_.push_back(renderSeconds);
}

// With no frames recorded both figures print as 0 beside "(0 frames)".
std::string Timings::Report() const {
    std::string out = "timings: start-up, ms since the program started\n";
    for (int i = 0; i < kStageCount; ++i) {
        char line[120];
        if (at_[i] >= 0)
            std::snprintf(line, sizeof line, "  %-26s %8.2f\n", StageName(Stage(i)), at_[i]);
        else
            std::snprintf(line, sizeof line, "  %-26s %8s\n", StageName(Stage(i)), "-");
        out += line;
    }
    out += "timings: CPU per frame, ms\n";
    FrameLine(out, "our code", own_);
    FrameLine(out, "render hook (GL calls)", render_);
    return out;
}

} // namespace glam
