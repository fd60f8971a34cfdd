// --timings: every start-up stage and the frame figures, printed at exit in order.
#include "BinaryFixture.h"

#include <cstdlib>
#include <optional>

using namespace e2e;

namespace {

const std::vector<std::string> kStages = {
    "options parsed",         "window",         "GL context",
    "first frame presented",  "renderer ready", "game scene built",
    "first interactive frame"};

// The rest of the line after `name` as a number; nullopt when it is not one ("-").
std::optional<double> NumberAfter(const std::string& line, const std::string& name) {
    const std::string rest = line.substr(line.find(name) + name.size());
    char* end = nullptr;
    const double v = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return std::nullopt;
    return v;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// The index of the first line at or after `from` that starts (after its indent) with name.
size_t Find(const std::vector<std::string>& lines, size_t from, const std::string& name) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find_first_not_of(' ') == lines[i].find(name) &&
            lines[i].find(name) != std::string::npos)
            return i;
    return lines.size();
}

} // namespace

TEST_F(Binary, TimingsPrintEveryStageInOrderAndTheFrameFigures) {
    Result r = Run({"--frames", "4", "--timings"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    size_t at = 0;
    double previous = 0;
    for (const auto& stage : kStages) {
        at = Find(lines, at, stage);
        ASSERT_LT(at, lines.size()) << "no line for " << stage << " after the one before:\n"
                                    << r.out;
        const auto ms = NumberAfter(lines[at], stage);
        ASSERT_TRUE(ms) << lines[at];
        // Each stage is reached after the one before: the loading screen is on the
        // screen before the renderer compiles its shaders and the game scene is built.
        EXPECT_GE(*ms, previous) << lines[at];
        previous = *ms;
        ++at;
    }
    for (const std::string what : {"our code", "render hook (GL calls)"}) {
        at = Find(lines, at, what);
        ASSERT_LT(at, lines.size()) << what << ":\n" << r.out;
        for (const std::string field : {"median", "p99"}) {
            ASSERT_NE(lines[at].find(field), std::string::npos) << lines[at];
            EXPECT_TRUE(NumberAfter(lines[at], field)) << lines[at];
        }
    }
}

TEST_F(Binary, TheLoadingScreenIsShownWithoutWaitingForTheRenderer) {
    // The loading screen reaches the window drawn on the CPU, before any shader is
    // compiled; the renderer is ready only after it, also in a letterboxed window.
    for (const char* size : {"540x960", "700x700"}) {
        Result r = Run({"--frames", "3", "--timings", "--verbose", "--size", size},
                       {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        const size_t shown = Find(lines, 0, "first frame presented");
        const size_t ready = Find(lines, 0, "renderer ready");
        ASSERT_LT(shown, lines.size()) << r.out;
        ASSERT_LT(ready, lines.size()) << r.out;
        const auto shownAt = NumberAfter(lines[shown], "first frame presented");
        const auto readyAt = NumberAfter(lines[ready], "renderer ready");
        ASSERT_TRUE(shownAt && readyAt) << r.out;
        EXPECT_LT(*shownAt, *readyAt) << size << "\n" << r.out;
        EXPECT_EQ(LogFile().find("waits for the renderer"), std::string::npos) << LogFile();
    }
}

TEST_F(Binary, TimingsMarkTheStagesARunNeverReaches) {
    // The demo is one scene: it never builds the game. Without --timings nothing is printed.
    Result r = Run({"--frames", "2", "--demo", "--timings"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    for (const auto& stage : kStages) {
        const size_t at = Find(lines, 0, stage);
        ASSERT_LT(at, lines.size()) << stage << ":\n" << r.out;
        const bool reached = stage != "game scene built" && stage != "first interactive frame";
        EXPECT_EQ(NumberAfter(lines[at], stage).has_value(), reached) << lines[at];
    }
    Result quiet = Run({"--frames", "2", "--demo"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out.find("timings"), std::string::npos) << quiet.out;
}
