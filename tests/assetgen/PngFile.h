// Decodes the generated PNG pictures for the tests (RGBA8, top row first as stored).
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

Png readPngFile(const std::string& path); // not ok when missing, too large or undecodable
Png readPng(const std::string& name);     // "<assets>/<name>.png"

} // namespace assettest
