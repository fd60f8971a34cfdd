// Time: the frame clock the engine owns. The frame loop advances it once per frame;
// the game reads it. Tests and replays drive it with a fixed step.
#pragma once
#include <cstdint>

namespace eng::Time {
float deltaTime();         // seconds of the current frame (scaled)
float unscaledDeltaTime(); // seconds of the current frame
double time();             // scaled seconds since start, at the beginning of this frame
double unscaledTime();     // seconds since start
int64_t frameCount();      // frames begun so far; the first frame is 1
float timeScale();
void SetTimeScale(float s);
double realtimeSinceStartup(); // wall clock, independent of the frame clock

// Frame loop side.
void SetFixedStep(double seconds); // 0 = real time (measured between frames)
double fixedStep();
void Advance(double realSecondsSinceLastFrame); // begins the next frame
void Reset();                                   // back to frame 0 (tests)
} // namespace eng::Time
