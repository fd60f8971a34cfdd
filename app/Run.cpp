#include "app/Run.h"

#include "app/App.h"

#include <chrono>
#include <thread>
#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/Page.h"
#endif

namespace glam {

#if defined(__EMSCRIPTEN__)
// In a browser the page owns the frames: the app lives on after main() has returned and
// the browser calls Tick from its animation frames. The page's data folder is kept in the
// browser's storage.
int Run(const Options& options, const std::string& argv0, InterfaceAction action,
        std::function<void()> preload) {
    eng::web::KeepDataFolder(options.dataDir);
    static App* app = nullptr; // never freed: the page's state is the program's
    app = new App(options, argv0);
    app->interfaceAction() = std::move(action);
    app->preload() = std::move(preload);
    if (!app->Start()) return app->Finish();
    eng::web::RunMainLoop([] { return app->Tick(); }, [] { return app->framePeriod(); },
                          [] { return app->Finish(); });
    return 0;
}
#else
int Run(const Options& options, const std::string& argv0, InterfaceAction action,
        std::function<void()> preload) {
    using Clock = std::chrono::steady_clock;
    App app(options, argv0);
    app.interfaceAction() = std::move(action);
    app.preload() = std::move(preload);
    if (app.Start()) {
        while (true) {
            const auto start = Clock::now();
            if (!app.Tick()) break;
            // The pacing lives here, not in Tick: a browser paces frames itself.
            if (const double period = app.framePeriod(); period > 0)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(period)));
        }
    }
    return app.Finish();
}
#endif

} // namespace glam
