#include "src/paint/TextureScale.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using eng::Color;
using eng::Color32;

struct Job {
    std::span<const Color32> src;
    int w, h;
    std::span<Color32> dst;
    int w2, h2;
    bool bilinear;
    float rX, rY;
    // Per target column: the left source column, its neighbour and the mix between them
    // (the same for every row, so worked out once).
    std::vector<int> fx, fx1;
    std::vector<float> tx;
};

// eng::ByteToFloat and eng::FloatToByte, the same numbers, kept inline: called out of
// line they took most of the resize's time.
struct ByteFloats {
    float v[256];
    ByteFloats() {
        for (int i = 0; i < 256; ++i)
            v[i] = eng::ByteToFloat(uint8_t(i));
    }
};
const ByteFloats kFloat;

// Without branches (a photo's noise made them mispredict), the same results: NaN and
// values up to 0 give 0, from 1 up 255, between them nearest with halves to even.
inline uint8_t ToByte(float c) {
    c = c > 0.f ? c : 0.f;
    c = c < 1.f ? c : 1.f;
    const float v = c * 255.f;
    const float f = std::floor(v);
    const float diff = v - f;
    int i = int(f);
    i += int(diff > 0.5f) | (int(diff == 0.5f) & (i & 1));
    return uint8_t(i);
}

inline Color Texel(const Job& j, int x, int y) {
    const Color32 c = j.src[size_t(y) * size_t(j.w) + size_t(x)];
    return {kFloat.v[c.r], kFloat.v[c.g], kFloat.v[c.b], kFloat.v[c.a]};
}

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Rows [y0, y1) of the target. The neighbour texel is held to the last row and column:
// with a width or height of 1, or a step that rounds up to the edge, x + 1 would leave
// the source.
void Rows(const Job& j, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        Color32* out = j.dst.data() + size_t(y) * size_t(j.w2);
        if (j.bilinear) {
            const float sy = float(y) * j.rY;
            const int fy = std::min(int(std::floor(sy)), j.h - 1);
            const float ty = sy - float(fy);
            const int fy1 = std::min(fy + 1, j.h - 1);
            for (int x = 0; x < j.w2; ++x) {
                const int fx = j.fx[size_t(x)], fx1 = j.fx1[size_t(x)];
                const float tx = j.tx[size_t(x)];
                const Color top = Lerp(Texel(j, fx, fy), Texel(j, fx1, fy), tx);
                const Color bottom = Lerp(Texel(j, fx, fy1), Texel(j, fx1, fy1), tx);
                const Color c = Lerp(top, bottom, ty);
                out[x] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
            }
        } else {
            const int sy = std::min(int(float(y) * j.rY), j.h - 1);
            for (int x = 0; x < j.w2; ++x)
                out[x] = j.src[size_t(sy) * size_t(j.w) +
                               size_t(std::min(int(float(x) * j.rX), j.w - 1))];
        }
    }
}

} // namespace

bool TextureScale::Scale(std::span<const Color32> src, int w, int h, std::span<Color32> dst, int w2,
                         int h2, bool useBilinear, int workers) {
    if (w < 1 || h < 1 || w2 < 1 || h2 < 1 || src.size() != size_t(w) * size_t(h) ||
        dst.size() != size_t(w2) * size_t(h2))
        return false;
    Job job{src, w, h, dst, w2, h2, useBilinear, 0.f, 0.f, {}, {}, {}};
    if (useBilinear) {
        // A source one texel wide or high has a step of 0 (no division by zero).
        job.rX = w > 1 ? 1.f / (float(w2) / float(w - 1)) : 0.f;
        job.rY = h > 1 ? 1.f / (float(h2) / float(h - 1)) : 0.f;
        job.fx.resize(size_t(w2));
        job.fx1.resize(size_t(w2));
        job.tx.resize(size_t(w2));
        for (int x = 0; x < w2; ++x) {
            const float sx = float(x) * job.rX;
            const int fx = std::min(int(std::floor(sx)), w - 1);
            job.fx[size_t(x)] = fx;
            job.fx1[size_t(x)] = std::min(fx + 1, w - 1);
            job.tx[size_t(x)] = sx - float(fx);
        }
    } else {
        job.rX = float(w) / float(w2);
        job.rY = float(h) / float(h2);
    }
    if (workers <= 0) workers = eng::Application::processorCount();
    workers = std::clamp(workers, 1, h2);
    // One band per worker; the pool's threads are kept between calls.
    eng::WorkerPool::Shared().Run(h2, workers, [&job](int y0, int y1) { Rows(job, y0, y1); });
    return true;
}

void TextureScale::ThreadedScale(eng::Texture& tex, int newWidth, int newHeight, bool useBilinear,
                                 int workers) {
    const int w = tex.width(), h = tex.height();
    if (newWidth < 1 || newHeight < 1 || newWidth > eng::Texture::kMaxSize ||
        newHeight > eng::Texture::kMaxSize || w < 1 || h < 1) {
        eng::Log::Error("TextureScale: cannot resize a " + std::to_string(w) + " x " +
                        std::to_string(h) + " texture to " + std::to_string(newWidth) + " x " +
                        std::to_string(newHeight));
        return;
    }
    std::vector<Color32> out(size_t(newWidth) * size_t(newHeight));
    Scale(tex.Pixels(), w, h, out, newWidth, newHeight, useBilinear, workers);
    tex.Resize(newWidth, newHeight);
    tex.SetPixels32(out);
    tex.Apply();
}
