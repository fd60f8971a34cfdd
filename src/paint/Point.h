// Point: a texel of a canvas (column x, row y; row 0 at the bottom).
#pragma once
#include <cstdint>
#include <string>

struct Point {
    int32_t x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    std::string ToString() const {
        std::string s = "(";
        s.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
        return s;
    }
};
