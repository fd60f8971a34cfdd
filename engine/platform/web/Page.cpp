#include "engine/platform/web/Page.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <chrono>
#include <emscripten/emscripten.h>
#include <memory>

namespace eng::web {
namespace {

struct Loop {
    std::function<bool()> tick;
    std::function<double()> period;
    std::function<int()> finish;
    std::chrono::steady_clock::time_point last{};
    bool over = false, shown = false;
    int64_t frames = 0; // ticks run
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

// A replay's frames are not paced; the browser still wants its frame back now and then.
constexpr double kFrameBudget = 0.012;

void Frame() {
    using Clock = std::chrono::steady_clock;
    Loop& l = TheLoop();
    if (l.over) return;
    const auto start = Clock::now();
    const double period = l.period();
    // A frame rate below the display's: skip animation frames until the period is over
    // (less a little, as the display's frames do not fall exactly on it).
    if (period > 0 && std::chrono::duration<double>(start - l.last).count() < period * 0.9) return;
    l.last = start;
    bool more = true;
    do {
        more = l.tick();
        ++l.frames;
    } while (more && l.period() == 0 &&
             std::chrono::duration<double>(Clock::now() - start).count() < kFrameBudget);
    // The page (and a test driving it) can tell how far the game has got.
    EM_ASM({ Module.glamFrames = $0; }, double(l.frames));
    if (!l.shown) { // the page's own loading screen gives way to the game's
        l.shown = true;
        EM_ASM({
            if (Module.glamFirstFrame) Module.glamFirstFrame();
        });
    }
    if (more) return;
    l.over = true;
    emscripten_cancel_main_loop();
    const int status = l.finish();
    EM_ASM(
        {
            if (Module.glamDone) Module.glamDone($0);
        },
        status);
}

} // namespace

// Ends the run as closing the window does on the desktop (tests of the page end a run
// played by hand this way; the run then leaves what it was asked for, as any).
extern "C" EMSCRIPTEN_KEEPALIVE void glam_web_quit() {
    Application::Quit();
}

void KeepDataFolder(const std::string& dataFolder) {
    Files::SetChangeHook([dataFolder](const std::string& path) {
        if (path.compare(0, dataFolder.size(), dataFolder) != 0) return;
        EM_ASM({
            if (Module.glamSyncData) Module.glamSyncData();
        });
    });
}

void RunMainLoop(std::function<bool()> tick, std::function<double()> period,
                 std::function<int()> finish) {
    Loop& l = TheLoop();
    l.tick = std::move(tick);
    l.period = std::move(period);
    l.finish = std::move(finish);
    EM_ASM({
        if (Module.glamStarted) Module.glamStarted();
    });
    // 0: the browser's animation frames; false: main() returns now and the page goes on.
    emscripten_set_main_loop(Frame, 0, false);
}

bool SharePicture(std::span<const uint8_t> png, const std::string& fileName,
                  const std::string& title) {
    if (png.empty()) return false;
    const int ok = EM_ASM_INT(
        {
            if (!Module.glamShare) return 0;
            return Module.glamShare(HEAPU8.slice($0, $0 + $1), UTF8ToString($2), UTF8ToString($3))
                       ? 1
                       : 0;
        },
        png.data(), int(png.size()), fileName.c_str(), title.c_str());
    if (!ok) Log::Warning("This page can neither share nor download a picture");
    return ok != 0;
}

} // namespace eng::web
