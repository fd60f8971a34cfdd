#include "engine/platform/SoftwareInterface.h"

#include "engine/core/Async.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace eng {
namespace {

struct Rgba {
    float r, g, b, a; // 0..1
};

// A texel coordinate as an index, kept within one texel of the texture: uv far outside (or
// not a number) must not reach an int conversion.
inline int Index(float t, int size) {
    if (!(t >= -1.f)) return -1;
    if (!(t <= float(size))) return size;
    return int(std::floor(t));
}

// GL_CLAMP_TO_EDGE texel fetch on the bottom-first layout.
inline const Color32& Texel(std::span<const Color32> px, int w, int h, int x, int y) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return px[size_t(y) * size_t(w) + size_t(x)];
}

Rgba Sample(const Texture* tex, float u, float v) {
    if (!tex) return {1, 1, 1, 1};
    const int w = tex->width(), h = tex->height();
    const auto px = tex->Pixels();
    const float x = u * float(w), y = v * float(h);
    if (tex->filter == FilterMode::Point) {
        const Color32& c = Texel(px, w, h, Index(x, w), Index(y, h));
        return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    }
    const float fx = std::clamp(x - 0.5f, -1.f, float(w)),
                fy = std::clamp(y - 0.5f, -1.f, float(h));
    const int x0 = Index(fx, w), y0 = Index(fy, h);
    const float ax = std::clamp(fx - float(x0), 0.f, 1.f),
                ay = std::clamp(fy - float(y0), 0.f, 1.f);
    const Color32& c00 = Texel(px, w, h, x0, y0);
    const Color32& c10 = Texel(px, w, h, x0 + 1, y0);
    const Color32& c01 = Texel(px, w, h, x0, y0 + 1);
    const Color32& c11 = Texel(px, w, h, x0 + 1, y0 + 1);
    auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        const float bottom = float(a) + (float(b) - float(a)) * ax;
        const float top = float(c) + (float(d) - float(c)) * ax;
        return (bottom + (top - bottom) * ay) / 255.f;
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
            mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
}

inline uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

struct Edge {
    float a, b, c; // a x + b y + c, positive inside
    bool owns;     // a pixel centre exactly on it is drawn (one of two triangles sharing it)
    float At(float x, float y) const { return a * x + b * y + c; }
    bool Inside(float x, float y) const {
        const float e = At(x, y);
        return e > 0 || (e == 0 && owns);
    }
};

// The edge from p to q of a counter-clockwise triangle. Of the two triangles sharing an
// edge, each walks it the other way, so exactly one owns the pixel centres on it.
Edge MakeEdge(glm::vec2 p, glm::vec2 q) {
    Edge e{p.y - q.y, q.x - p.x, p.x * q.y - p.y * q.x, false};
    e.owns = e.a > 0 || (e.a == 0 && e.b < 0);
    return e;
}

void DrawTriangle(const UiVertex& v0, const UiVertex& in1, const UiVertex& in2, const Texture* tex,
                  UiRect clip, Texture& target) {
    const UiVertex* p1 = &in1;
    const UiVertex* p2 = &in2;
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    float area = cross(v0.position, p1->position, p2->position);
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) { // both windings draw, as the interface pass culls nothing
        std::swap(p1, p2);
        area = -area;
    }
    const UiVertex& v1 = *p1;
    const UiVertex& v2 = *p2;
    // Barycentric weight of v0 comes from the edge opposite it, and so on.
    const Edge e0 = MakeEdge(v1.position, v2.position);
    const Edge e1 = MakeEdge(v2.position, v0.position);
    const Edge e2 = MakeEdge(v0.position, v1.position);
    const float minX = std::min({v0.position.x, v1.position.x, v2.position.x});
    const float maxX = std::max({v0.position.x, v1.position.x, v2.position.x});
    const float minY = std::min({v0.position.y, v1.position.y, v2.position.y});
    const float maxY = std::max({v0.position.y, v1.position.y, v2.position.y});
    const int x0 = std::max(clip.x, int(std::floor(std::max(minX, -1.f))));
    const int y0 = std::max(clip.y, int(std::floor(std::max(minY, -1.f))));
    const int x1 = std::min(clip.x + clip.w, int(std::ceil(std::min(maxX, 1e6f))));
    const int y1 = std::min(clip.y + clip.h, int(std::ceil(std::min(maxY, 1e6f))));
    const int w = target.width();
    auto out = target.Pixels();
    auto colour = [](const Color32& c) {
        return Rgba{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    };
    const Rgba c0 = colour(v0.color), c1 = colour(v1.color), c2 = colour(v2.color);
    for (int y = y0; y < y1; ++y) {
        const float cy = float(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float cx = float(x) + 0.5f;
            if (!e0.Inside(cx, cy) || !e1.Inside(cx, cy) || !e2.Inside(cx, cy)) continue;
            const float l0 = e0.At(cx, cy) / area, l1 = e1.At(cx, cy) / area;
            const float l2 = 1.f - l0 - l1;
            const float u = v0.uv.x * l0 + v1.uv.x * l1 + v2.uv.x * l2;
            const float v = v0.uv.y * l0 + v1.uv.y * l1 + v2.uv.y * l2;
            const Rgba t = Sample(tex, u, v);
            const Rgba src{t.r * (c0.r * l0 + c1.r * l1 + c2.r * l2),
                           t.g * (c0.g * l0 + c1.g * l1 + c2.g * l2),
                           t.b * (c0.b * l0 + c1.b * l1 + c2.b * l2),
                           t.a * (c0.a * l0 + c1.a * l1 + c2.a * l2)};
            Color32& d = out[size_t(y) * size_t(w) + size_t(x)];
            const float k = 1.f - src.a;
            d.r = ToByte(src.r * src.a + d.r / 255.f * k);
            d.g = ToByte(src.g * src.a + d.g / 255.f * k);
            d.b = ToByte(src.b * src.a + d.b / 255.f * k);
        }
    }
}

// Texel index and weight of the next one (0..256) for each pixel along one axis of a rectangle,
// as the bilinear (or point) lookup at the pixel centre.
struct Tap {
    int i0, i1, w;
};

std::vector<Tap> Taps(int from, int to, float p0, float p1, float t0, float t1, int size,
                      bool point) {
    std::vector<Tap> taps;
    taps.reserve(size_t(std::max(0, to - from)));
    const float scale = (t1 - t0) / (p1 - p0);
    for (int p = from; p < to; ++p) {
        const float t = (t0 + (float(p) + 0.5f - p0) * scale) * float(size);
        if (point) {
            const int i = std::clamp(Index(t, size), 0, size - 1);
            taps.push_back({i, i, 0});
            continue;
        }
        const float f = t - 0.5f;
        const int i = Index(f, size);
        const float frac = std::isfinite(f) ? std::clamp(f - float(i), 0.f, 1.f) : 0.f;
        taps.push_back({std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1),
                        int(std::lround(frac * 256.f))});
    }
    return taps;
}

// Four vertices as UiDrawList::AddRect lays them out (corners 0-1-2 and 0-2-3 of a
// rectangle, uv along its sides, one colour): drawn a row at a time, which is what lets
// the whole-screen background cost a few milliseconds.
bool DrawRect(const UiVertex* q, const Texture* tex, UiRect clip, Texture& target) {
    const UiVertex &a = q[0], &b = q[1], &c = q[2], &d = q[3];
    const bool rect = a.position.x == b.position.x && b.position.y == c.position.y &&
                      c.position.x == d.position.x && d.position.y == a.position.y &&
                      a.uv.x == b.uv.x && b.uv.y == c.uv.y && c.uv.x == d.uv.x &&
                      d.uv.y == a.uv.y && a.color == b.color && a.color == c.color &&
                      a.color == d.color;
    if (!rect) return false;
    float px0 = a.position.x, px1 = c.position.x, py0 = a.position.y, py1 = c.position.y;
    float u0 = a.uv.x, u1 = c.uv.x, v0 = a.uv.y, v1 = c.uv.y;
    if (px0 > px1) {
        std::swap(px0, px1);
        std::swap(u0, u1);
    }
    if (py0 > py1) {
        std::swap(py0, py1);
        std::swap(v0, v1);
    }
    if (!(px1 > px0) || !(py1 > py0) || !std::isfinite(px1 - px0) || !std::isfinite(py1 - py0))
        return true; // nothing to draw
    // Pixel centres from the near edge up to, not on, the far edge.
    auto first = [](float e) { return int(std::ceil(std::clamp(e, -1e6f, 1e6f) - 0.5f)); };
    const int x0 = std::max(clip.x, first(px0)), x1 = std::min(clip.x + clip.w, first(px1));
    const int y0 = std::max(clip.y, first(py0)), y1 = std::min(clip.y + clip.h, first(py1));
    if (x1 <= x0 || y1 <= y0) return true;
    static const Color32 kWhite{255, 255, 255, 255};
    const bool point = tex && tex->filter == FilterMode::Point;
    const int tw = tex ? tex->width() : 1, th = tex ? tex->height() : 1;
    const std::span<const Color32> texels =
        tex ? tex->Pixels() : std::span<const Color32>(&kWhite, 1);
    const auto xs = Taps(x0, x1, px0, px1, u0, u1, tw, point);
    const auto ys = Taps(y0, y1, py0, py1, v0, v1, th, point);
    const Color32 tint = a.color;
    const int w = target.width();
    auto out = target.Pixels();
    for (int y = y0; y < y1; ++y) {
        const Tap& ty = ys[size_t(y - y0)];
        const Color32* r0 = texels.data() + size_t(ty.i0) * size_t(tw);
        const Color32* r1 = texels.data() + size_t(ty.i1) * size_t(tw);
        Color32* dst = out.data() + size_t(y) * size_t(w);
        for (int x = x0; x < x1; ++x) {
            const Tap& tx = xs[size_t(x - x0)];
            const Color32 &c00 = r0[tx.i0], &c10 = r0[tx.i1], &c01 = r1[tx.i0], &c11 = r1[tx.i1];
            auto lerp = [&](uint8_t p00, uint8_t p10, uint8_t p01, uint8_t p11, uint8_t k) {
                const int bottom = p00 * (256 - tx.w) + p10 * tx.w;
                const int top = p01 * (256 - tx.w) + p11 * tx.w;
                const int v = (bottom * (256 - ty.w) + top * ty.w + 32768) >> 16; // 0..255
                return (v * k + 127) / 255;
            };
            const int sa = lerp(c00.a, c10.a, c01.a, c11.a, tint.a);
            if (sa == 0) continue;
            const int sr = lerp(c00.r, c10.r, c01.r, c11.r, tint.r);
            const int sg = lerp(c00.g, c10.g, c01.g, c11.g, tint.g);
            const int sb = lerp(c00.b, c10.b, c01.b, c11.b, tint.b);
            Color32& o = dst[x];
            const int k = 255 - sa;
            o.r = uint8_t((sr * sa + o.r * k + 127) / 255);
            o.g = uint8_t((sg * sa + o.g * k + 127) / 255);
            o.b = uint8_t((sb * sa + o.b * k + 127) / 255);
        }
    }
    return true;
}

// Rows [y0, y1) of the picture: every command clipped to them, in order.
void DrawBand(const UiDrawList& ui, const std::vector<UiDrawCmd>& draws, int y0, int y1,
              Texture& target) {
    const int w = target.width(), h = target.height();
    auto px = target.Pixels();
    std::fill(px.begin() + ptrdiff_t(y0) * w, px.begin() + ptrdiff_t(y1) * w,
              Color32{0, 0, 0, 255});
    for (const UiDrawCmd& c : draws) {
        UiRect clip;
        clip.x = std::max(c.clip.x, 0);
        clip.y = std::max({c.clip.y, 0, y0});
        clip.w = int(std::min<int64_t>(int64_t(c.clip.x) + c.clip.w, w)) - clip.x;
        clip.h = int(std::min<int64_t>({int64_t(c.clip.y) + c.clip.h, h, y1})) - clip.y;
        if (clip.empty()) continue;
        // A texture of no texels reads white, as the GL pass binds its white one.
        const Texture* tex = c.texture && c.texture->width() > 0 && c.texture->height() > 0
                                 ? c.texture.get()
                                 : nullptr;
        const uint32_t end = c.indexOffset + c.elementCount;
        for (uint32_t i = c.indexOffset; i + 2 < end; i += 3) {
            const uint32_t* ix = ui.indices.data() + i;
            if (i + 5 < end && ix[1] == ix[0] + 1 && ix[2] == ix[0] + 2 && ix[3] == ix[0] &&
                ix[4] == ix[0] + 2 && ix[5] == ix[0] + 3 &&
                DrawRect(ui.vertices.data() + ix[0], tex, clip, target)) {
                i += 3;
                continue;
            }
            DrawTriangle(ui.vertices[ix[0]], ui.vertices[ix[1]], ui.vertices[ix[2]], tex, clip,
                         target);
        }
    }
}

} // namespace

bool DrawInterfaceInSoftware(const UiDrawList& ui, Texture& target) {
    const int w = target.width(), h = target.height();
    if (w <= 0 || h <= 0) return false;
    const auto n = uint32_t(ui.vertices.size());
    if (std::any_of(ui.indices.begin(), ui.indices.end(), [n](uint32_t i) { return i >= n; }))
        return false;
    const auto draws = MergedCommands(ui);
    for (const UiDrawCmd& c : draws)
        if (c.texture &&
            size_t(c.texture->width()) * size_t(c.texture->height()) != c.texture->Pixels().size())
            return false;
    // Bands of rows on a few threads: the loading screen at 1080 x 1920 is 2 million
    // pixels, and it is all the first frame waits for. Each band writes its own rows only.
    const int bands =
        std::clamp(int(std::min<int64_t>(int64_t(w) * h / (256 * 1024), 4)), 1,
                   kHasThreads ? int(std::max(1u, std::thread::hardware_concurrency())) : 1);
    std::vector<std::thread> workers;
    for (int b = 1; b < bands; ++b)
        workers.emplace_back(
            [&, b] { DrawBand(ui, draws, h * b / bands, h * (b + 1) / bands, target); });
    DrawBand(ui, draws, 0, h / bands, target);
    for (auto& t : workers)
        t.join();
    target.Apply();
    return true;
}

} // namespace eng
