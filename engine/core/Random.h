// Random: one seedable source for the whole game, so replays and tests repeat exactly.
#pragma once
#include <cstdint>

namespace eng::Random {
void Seed(uint32_t seed);
float value();                     // [0, 1]
float Range(float min, float max); // [min, max]
int Range(int min, int maxExclusive);
} // namespace eng::Random
