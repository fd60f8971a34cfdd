// What every test that starts the game binary gives it besides its own arguments.
//
// In the sanitizer build the binary is checked for memory errors as any test is, but not
// for leaks at exit: the leak checker stops every thread to scan them, and with the GL
// driver's worker threads (one per core on llvmpipe) being torn down at that moment its
// tracer crashes now and then (exit 134, "Tracer caught signal 11"), more often on a
// loaded machine. A replay's result must not depend on that. Leaks of the game's own code
// are still caught: the scene tests build the same game scene in the test process.
#pragma once

inline constexpr const char* kGameSanitizerOptions = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
