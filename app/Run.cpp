/*
 * Drives an App from start to exit status and holds it to its frame period.
 */
#include "app/Run.h"

#include "app/App.h"

#include <chrono>
#include <thread>

namespace glam {

int Run(const Options& options, const std::string& argv0, InterfaceAction action,
        std::function<void()> preload) {
    using Clock = std::chrono::steady_clock;
    App app(options, argv0);
    app.interfaceAction() = std::move(action);
    app.preload() = std::move(preload);
    if (app.Start()) {
        while (true) {
            // Taken before Tick, so its work counts towards the period: with 16 ms and a 5 ms tick
            // the sleep is about 11 ms.
            const auto start = Clock::now();
            if (!app.Tick()) break;
            // The pacing lives here, not in Tick: a browser paces frames itself.
            if (const double period = app.framePeriod(); period > 0)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(period)));
        }
    }
    // Reached after a failed Start too.
    return app.Finish();
}

} // namespace glam
