/*
 * Finds the two keys around a distance and eases between their values.
 */
#include "src/paint/FalloffCurve.h"

#include <cstddef>

float FalloffCurve::Evaluate(float r) const {
    if (keys.empty()) return 0.f;
    if (!(r > keys.front().first)) return keys.front().second; // also NaN
    if (r >= keys.back().first) return keys.back().second;
    std::size_t i = 1;
    // Stops at the last key at the latest, because r is below its time here.
    while (keys[i].first <= r)
        ++i; // keys[i-1].time <= r < keys[i].time
    const auto [ta, va] = keys[i - 1];
    const auto [tb, vb] = keys[i];
    const float s = (r - ta) / (tb - ta);
    // Keys (0, 1) and (0.5, 0.8) with r = 0.25 give s = 0.5 and the result 0.9.
    return va + (vb - va) * (3.f * s * s - 2.f * s * s * s);
}
