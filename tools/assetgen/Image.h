// assetgen images: float RGBA pictures (display values 0..1, straight alpha) with the
// engine's row order (row 0 is the bottom, v up), a few 2D distance helpers for drawing
// crisp anti-aliased shapes, and the PNG / WAV writers.
#pragma once

#include "Core.h"

#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Image {
    int w = 0, h = 0;
    std::vector<vec4> px; // row-major, bottom row first

    Image() = default;
    Image(int width, int height, vec4 fill = vec4(0))
        : w(width), h(height), px(size_t(width) * height, fill) {}
    vec4& at(int x, int y) { return px[size_t(y) * w + x]; }
    const vec4& at(int x, int y) const { return px[size_t(y) * w + x]; }
    vec4 sample(float u, float v) const; // bilinear, clamped, texel centres at (i + 0.5) / w
    // Straight-alpha "over" of colour c with coverage a at texel (x, y); out of range is ignored.
    void over(int x, int y, vec3 c, float a);
    // Runs fn(u, v) -> (colour, coverage) for every texel centre in the uv box and composites it.
    void paint(float u0, float v0, float u1, float v1, const std::function<vec4(float, float)>& fn);
    Image resized(int nw, int nh) const; // area average (downscale) / bilinear (upscale)
    Image flippedX() const;
};

// Anti-aliased coverage of a signed distance d (negative inside) for a pixel of size px.
inline float cover(float d, float pxSize) {
    return clamp01(0.5f - d / pxSize);
}

// 2D signed distances.
float sdCircle(vec2 p, float r);
float sdBox(vec2 p, vec2 half, float round = 0.0f);
float sdSegment(vec2 p, vec2 a, vec2 b, float r);
float sdPolygon(vec2 p, const std::vector<vec2>& poly);
float sdStar(vec2 p, float r, int points, float inner);
float sdHeart(vec2 p, float size);
float sdEllipse(vec2 p, vec2 ab); // approximate, good near the boundary

std::vector<uint8_t> toRgba8(const Image& img); // top row first, as PNG stores it
bool writePng(const std::string& path, const Image& img);
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate);

} // namespace gen
