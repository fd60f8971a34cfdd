// Reads a generated picture for the tests, as 8-bit RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assettest {

struct Png {
    bool ok = false;
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> rgba; // top row first
    const uint8_t* at(uint32_t x, uint32_t yFromBottom) const {
        return &rgba[(size_t(h - 1 - yFromBottom) * w + x) * 4];
    }
};

Png readPng(const std::string& name); // "<assets>/<name>.png"; ok false when unreadable

} // namespace assettest
