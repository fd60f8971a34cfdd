// Run: the desktop's frame loop around an App: Start, Tick paced by sleeps to the
// target frame rate, Finish. Scenes are registered before it is called.
#pragma once
#include "app/Options.h"
#include "app/Replay.h"

#include <functional>
#include <string>

namespace glam {

// The process's exit status: 0 done, 1 failed (no display, no GL 3.3, a bad replay line,
// a data folder or a file that could not be written), 2 a refused replay file. Errors
// are one line on standard error.
// action: how replay taps and clicks reach the interface (empty: they fail).
// preload: see App::preload().
int Run(const Options& options, const std::string& argv0, InterfaceAction action = {},
        std::function<void()> preload = {});

} // namespace glam
