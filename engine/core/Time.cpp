/*
 * Holds the single frame clock and moves it forward once per Advance. Scaled and unscaled time
 * grow side by side from the same step, which is either the fixed step or the measured time. The
 * wall clock runs apart from both.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace eng::Time {
namespace {
struct Clock {
    double time = 0, unscaled = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    int64_t frames = 0;
    double fixed = 0;
};
Clock& c() {
    static Clock clock;
    return clock;
}
const auto kStart = std::chrono::steady_clock::now();
} // namespace

float deltaTime() {
    return c().delta;
}
float unscaledDeltaTime() {
    return c().unscaledDelta;
}
double time() {
    return c().time;
}
double unscaledTime() {
    return c().unscaled;
}
int64_t frameCount() {
    return c().frames;
}
float timeScale() {
    return c().scale;
}
void SetTimeScale(float s) {
    c().scale = s < 0 ? 0 : s;
}
double realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}
void SetFixedStep(double seconds) {
    c().fixed = seconds > 0 ? seconds : 0;
}
double fixedStep() {
    return c().fixed;
}
void Advance(double realSeconds) {
    Clock& k = c();
    double dt = k.fixed > 0 ? k.fixed : realSeconds;
    if (dt < 0) dt = 0;
    if (k.fixed == 0 && dt > 0.25) dt = 0.25; // a stall (debugger, drag) must not jump the game
    // The first call only begins frame 1: both times stay at 0. Later, a measured 0.5 s is cut to
    // 0.25 and, at scale 0.5, adds 0.125 to scaled time.
    if (k.frames > 0) {
        k.unscaled += dt;
        k.time += dt * k.scale;
        k.unscaledDelta = float(dt);
        k.delta = float(dt * k.scale);
    } else {
        k.unscaledDelta = k.delta = float(k.fixed > 0 ? k.fixed : 0);
    }
    ++k.frames;
}
// The fixed step survives; the time scale returns to 1.
void Reset() {
    double fixed = c().fixed;
    c() = Clock{};
    c().fixed = fixed;
}
} // namespace eng::Time
