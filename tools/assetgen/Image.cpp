/*
 * Draws into float pictures, resamples them, and encodes pictures and sound to files. Painting
 * runs a callback per texel and blends its colour through over(), while the sd functions give
 * callbacks distances that cover() can turn into soft edges. Pixels stay unrounded floats until
 * toRgba8() clamps, quantises and flips them for writePng(). The sound writer shares nothing with
 * the picture code.
 */
#include "Image.h"

#include <spng.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace gen {

vec4 Image::sample(float u, float v) const {
    // Subtracting 0.5 puts whole numbers on texel centres: with w = 4, u = 0.5 gives x = 1.5, an
    // equal mix of texels 1 and 2.
    float x = u * w - 0.5f, y = v * h - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto get = [&](int xi, int yi) {
        // At the border one neighbour falls outside the picture, so the edge texel is repeated
        // instead of wrapping round.
        xi = std::clamp(xi, 0, w - 1);
        yi = std::clamp(yi, 0, h - 1);
        return at(xi, yi);
    };
    vec4 a = glm::mix(get(x0, y0), get(x0 + 1, y0), fx);
    vec4 b = glm::mix(get(x0, y0 + 1), get(x0 + 1, y0 + 1), fx);
    return glm::mix(a, b, fy);
}

void Image::over(int x, int y, vec3 c, float a) {
    if (x < 0 || y < 0 || x >= w || y >= h || a <= 0.0f) return;
    vec4& d = at(x, y);
    a = std::min(a, 1.0f);
    // The old pixel shows only through what the new colour leaves open: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75. Dividing by this sum below returns the colour to straight alpha.
    float oa = a + d.a * (1.0f - a);
    if (oa <= 0.0f) return;
    vec3 oc = (c * a + vec3(d) * d.a * (1.0f - a)) / oa;
    d = vec4(oc, oa);
}

void Image::paint(float u0, float v0, float u1, float v1,
                  const std::function<vec4(float, float)>& fn) {
    // The box is rounded outwards and then clipped to the picture, so fn may also be called
    // slightly outside the requested box and has to return zero coverage there.
    int x0 = std::max(0, static_cast<int>(std::floor(u0 * w)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(u1 * w)));
    int y0 = std::max(0, static_cast<int>(std::floor(v0 * h)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(v1 * h)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            vec4 c = fn((x + 0.5f) / w, (y + 0.5f) / h);
            over(x, y, vec3(c), c.a);
        }
}

Image Image::resized(int nw, int nh) const {
    Image out(nw, nh);
    // Averaging needs both sides to shrink or stay equal; if either one grows, the whole picture
    // takes the bilinear path.
    if (nw <= w && nh <= h) {
        // Area average with premultiplied alpha so transparent texels do not darken edges.
        float sx = float(w) / nw, sy = float(h) / nh;
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                // Each target texel averages whole source texels, at least one per axis. From 5
                // columns to 2, sx is 2.5, so the columns read are 0-1 and then 2-4.
                int xa = int(x * sx), xb = std::max(xa + 1, int((x + 1) * sx));
                int ya = int(y * sy), yb = std::max(ya + 1, int((y + 1) * sy));
                vec4 sum(0);
                for (int yy = ya; yy < yb && yy < h; ++yy)
                    for (int xx = xa; xx < xb && xx < w; ++xx) {
                        const vec4& p = at(xx, yy);
                        sum += vec4(vec3(p) * p.a, p.a);
                    }
                float n = float((xb - xa) * (yb - ya));
                sum /= n;
                // Undoes the premultiplication; a block with practically no alpha becomes clear
                // black rather than dividing by zero.
                out.at(x, y) = sum.a > 1e-6f ? vec4(vec3(sum) / sum.a, sum.a) : vec4(0);
            }
    } else {
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                out.at(x, y) = sample((x + 0.5f) / nw, (y + 0.5f) / nh);
    }
    return out;
}

Image Image::flippedX() const {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.at(x, y) = at(w - 1 - x, y);
    return out;
}

float sdCircle(vec2 p, float r) {
    return glm::length(p) - r;
}

// The rounding is taken out of the half size first and added back as a radius, so the outer size
// stays at half. With half = (2, 1) and round = 0.5, the point (3, 0) gives q.x = 1.5 and a
// distance of 1. The min/max term is what makes the inside negative.
float sdBox(vec2 p, vec2 half, float round) {
    vec2 q = glm::abs(p) - half + vec2(round);
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float sdSegment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives round caps, and the tiny floor lets a zero-length segment act as
    // a circle of radius r.
    float h = clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f));
    return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. The list may
// wind either way but must not be empty, since v[0] is read at once.
float sdPolygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, i++) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // The sign flips whenever a horizontal ray from p crosses an edge, upwards or downwards.
        // An odd number of crossings leaves s negative, meaning inside.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdStar(vec2 p, float r, int n, float inner) {
    std::vector<vec2> poly;
    for (int i = 0; i < 2 * n; ++i) {
        // Corners start straight up and alternate between the outer and inner radius; n = 5 gives
        // 10 corners 36 degrees apart.
        float a = kPi * 0.5f + kPi * i / n;
        float rr = (i % 2 == 0) ? r : r * inner;
        poly.push_back(vec2(std::cos(a), std::sin(a)) * rr);
    }
    return sdPolygon(p, poly);
}

float sdHeart(vec2 p, float s) {
    // Exact heart distance (tip at the bottom), centred on p = 0 with height about 2 * s.
    p = p / s + vec2(0.0f, 0.55f);
    // Both halves are mirror images, so only the right one is measured.
    p.x = std::fabs(p.x);
    auto dot2 = [](vec2 v) { return glm::dot(v, v); };
    // Beyond the line x + y = 1 the nearest edge is the round lobe. Elsewhere it is the notch at
    // (0, 1) or the straight side along x = y, and the side of that diagonal gives the sign.
    float d;
    if (p.y + p.x > 1.0f)
        d = std::sqrt(dot2(p - vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    else
        d = std::sqrt(std::min(dot2(p - vec2(0.0f, 1.0f)),
                               dot2(p - 0.5f * std::max(p.x + p.y, 0.0f) * vec2(1.0f)))) *
            (p.x - p.y > 0 ? 1.0f : -1.0f);
    return d * s;
}

float sdEllipse(vec2 p, vec2 ab) {
    float k0 = glm::length(p / ab);
    float k1 = glm::length(p / (ab * ab));
    // At the centre both lengths vanish, so the shorter radius is returned instead of 0 / 0. With
    // ab = (2, 1), the point (4, 0) gives k0 = 2, k1 = 1 and a distance of 2.
    return k0 < 1e-6f ? -std::min(ab.x, ab.y) : k0 * (k0 - 1.0f) / k1;
}

std::vector<uint8_t> toRgba8(const Image& img) {
    std::vector<uint8_t> out(size_t(img.w) * img.h * 4);
    for (int y = 0; y < img.h; ++y) {
        // Reads rows from the last to the first, because row 0 is the bottom here but the top in a
        // PNG.
        const vec4* row = &img.px[size_t(img.h - 1 - y) * img.w];
        uint8_t* o = &out[size_t(y) * img.w * 4];
        for (int x = 0; x < img.w; ++x)
            for (int c = 0; c < 4; ++c)
                o[x * 4 + c] = static_cast<uint8_t>(std::lround(clamp01(row[x][c]) * 255.0f));
    }
    return out;
}

bool writePng(const std::string& path, const Image& img) {
    std::vector<uint8_t> rgba = toRgba8(img);
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx) return false;
    // Has to be set before encoding, so that the finished file can be fetched from memory
    // afterwards.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 6);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(img.w);
    ihdr.height = static_cast<uint32_t>(img.h);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    int err = spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t len = 0;
    void* buf = err == 0 ? spng_get_png_buffer(ctx, &len, &err) : nullptr;
    // The fetched buffer belongs to the caller and outlives the context, hence the separate free()
    // after writing.
    spng_ctx_free(ctx);
    if (!buf) {
        std::fprintf(stderr, "assetgen: PNG encoding of %s failed: %s\n", path.c_str(),
                     spng_strerror(err));
        return false;
    }
    std::ofstream f(path, std::ios::binary);
    f.write(static_cast<const char*>(buf), static_cast<std::streamsize>(len));
    std::free(buf);
    return static_cast<bool>(f);
}

bool writeWav(const std::string& path, const std::vector<float>& s, int rate) {
    std::ofstream f(path, std::ios::binary);
    // Numbers are written in memory order, which matches the little-endian WAV layout on
    // little-endian machines.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples. Three samples give 36 + 6 = 42.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float v : s) {
        // Clamping first keeps loud samples from wrapping round; full scale maps to 32767 and
        // -32767.
        int16_t q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        f.write(reinterpret_cast<const char*>(&q), 2);
    }
    return static_cast<bool>(f);
}

} // namespace gen
