/*
 * One generator with a fixed starting seed feeds all three draws, so the same calls in the same
 * order repeat the same numbers.
 */
#include "engine/core/Random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937& gen() {
    static std::mt19937 g(12345u);
    return g;
}
} // namespace
void Seed(uint32_t seed) {
    gen().seed(seed);
}
float value() {
    return float(gen()() / double(std::mt19937::max()));
}
float Range(float min, float max) {
    return min + (max - min) * value();
}
int Range(int min, int maxExclusive) {
    // An empty range draws nothing and leaves the generator where it was.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen());
}
} // namespace eng::Random
