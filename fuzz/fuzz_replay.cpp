// The replay parser on any text, as a hand-written or damaged --replay file gives.
#include "app/Replay.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    glam::ReplayError error;
    auto script = glam::ParseReplay(glam::fuzz::Text(data, size), &error);
    if (!script) {
        if (error.message.empty()) __builtin_trap(); // a refusal always says why
        (void)error.text();
        return 0;
    }
    // Frames never go backwards and none is past the last frame named.
    int64_t frame = 1;
    for (const glam::ReplayEvent& e : script->events) {
        if (e.frame < frame || e.frame > script->lastFrame) __builtin_trap();
        frame = e.frame;
    }
    return 0;
}
