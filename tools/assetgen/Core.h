// assetgen core: small maths, deterministic random numbers and noise shared by every
// generator. Everything here is pure and seeded, so two runs give the same bytes.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gen {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kPi = 3.14159265358979f;

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float lerpf(float a, float b, float t) {
    return a + (b - a) * t;
}
// The edges may be given in falling order: smooth(-1, -7, y) rises as y drops and gives 0.5 at y =
// -4.
inline float smooth(float e0, float e1, float x) {
    // Equal edges would divide by zero, so they become a hard step that is already 1 at x == e0.
    if (e0 == e1) return x < e0 ? 0.0f : 1.0f;
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
inline float gauss(float d2, float r) {
    return std::exp(-d2 / (r * r));
}
// Polynomial smooth minimum / maximum with blend width k.
inline float smin(float a, float b, float k) {
    if (k <= 0.0f) return std::min(a, b);
    // h is 1 where a equals b and 0 once they are k apart, so the result dips below the plain
    // minimum by at most k / 4: a = b = 1 with k = 0.4 gives 0.9.
    float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}
inline float smax(float a, float b, float k) {
    return -smin(-a, -b, k);
}

// SplitMix64: tiny, fast and identical on every platform.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never
    // rounds up to 1.
    float uni() { return static_cast<float>(next() >> 40) / 16777216.0f; } // [0, 1)
    float range(float a, float b) { return a + (b - a) * uni(); }
};

// Keeps no state, so the value at a lattice point does not depend on the order of calls. The
// unsigned casts make negative coordinates wrap predictably.
inline uint32_t hash3(int x, int y, int z, uint32_t seed) {
    uint32_t h = seed * 0x27d4eb2dU;
    h ^= static_cast<uint32_t>(x) * 0x85ebca6bU;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xc2b2ae35U;
    h = (h << 11) | (h >> 21);
    h ^= static_cast<uint32_t>(z) * 0x165667b1U;
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}
inline float hashf(int x, int y, int z, uint32_t seed) {
    return static_cast<float>(hash3(x, y, z, seed) >> 8) / 16777216.0f;
}

// Value noise in [0, 1], smooth (quintic fade).
inline float noise2(float x, float y, uint32_t seed) {
    // Flooring before the cast keeps negative cells right: x = -0.25 gives cell -1 and fraction
    // 0.75, where a bare cast would give cell 0.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    float ux = fade(fx), uy = fade(fy);
    float a = hashf(ix, iy, 0, seed), b = hashf(ix + 1, iy, 0, seed);
    float c = hashf(ix, iy + 1, 0, seed), d = hashf(ix + 1, iy + 1, 0, seed);
    return lerpf(lerpf(a, b, ux), lerpf(c, d, ux), uy);
}
// Needs at least one octave; with none, norm stays 0 and the result is 0 / 0.
inline float fbm2(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise2(x, y, seed + static_cast<uint32_t>(i) * 101u);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights, 0.875 for three octaves, keeps the result within [0, 1].
    return sum / norm;
}

} // namespace gen
