// Run: the whole life of the binary after its command line is read: window, renderer,
// scenes, the frame loop (or the replay), and the files written at exit.
#pragma once
#include "app/Options.h"

#include <string>

namespace glam {

// The process's exit status: 0 done, 1 failed (no display, no GL 3.3, a bad replay line,
// a file that could not be written). Errors are one line on standard error.
int Run(const Options& options, const std::string& argv0);

} // namespace glam
