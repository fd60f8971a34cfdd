// FalloffCurve: brush alpha over relative distance from the centre. Keys with flat
// tangents, so each segment eases in and out: va + (vb - va) * (3s^2 - 2s^3). Holds the
// first key's value before it and the last key's value after it.
#pragma once
#include <utility>
#include <vector>

struct FalloffCurve {
    std::vector<std::pair<float, float>> keys; // (time, value), time ascending
    float Evaluate(float r) const;             // 0 without keys
};
