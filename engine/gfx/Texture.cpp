/*
 * Keeps a texture's pixels in memory, tracks which part changed for an uploader, and converts to
 * and from PNG through libspng. The pixel setters leave the version alone, so a caller finishes
 * its writes with Apply, which bumps it and records a rectangle. Resize and LoadImage bump it
 * without recording one, which dirtyRect reads as everything changed. PNG data is decoded into a
 * separate texture first, so LoadImage touches its own state only after success.
 */
#include "engine/gfx/Texture.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng {

// Rows move between Color32 and RGBA8 bytes by memcpy, so padding in the struct would shift the
// texels.
static_assert(sizeof(Color32) == 4, "Color32 is copied as four bytes");

namespace {

// Zero is a valid side and gives a texture with no pixels.
bool validSize(int w, int h) {
    return w >= 0 && h >= 0 && w <= Texture::kMaxSize && h <= Texture::kMaxSize;
}

std::string label(const std::string& name) {
    return name.empty() ? std::string("Texture") : "Texture \"" + Escaped(name) + "\"";
}

// Owns the libspng context so that each early return frees it; a copy would free it twice.
// Creation can fail, so users test ctx for null first.
struct SpngCtx {
    spng_ctx* ctx;
    explicit SpngCtx(int flags) : ctx(spng_ctx_new(flags)) {}
    ~SpngCtx() { spng_ctx_free(ctx); }
    SpngCtx(const SpngCtx&) = delete;
    SpngCtx& operator=(const SpngCtx&) = delete;
};

// Samples per pixel as stored in the file, so a palette image counts one index, not its colours.
int channelsOf(uint8_t colorType) {
    switch (colorType) {
    case SPNG_COLOR_TYPE_GRAYSCALE:
        return 1;
    case SPNG_COLOR_TYPE_TRUECOLOR:
        return 3;
    case SPNG_COLOR_TYPE_INDEXED:
        return 1;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        return 2;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
        return 4;
    }
    return 4;
}

// PNG stores integers with the high byte first: 00 00 01 00 reads as 256. The casts come before
// the shifts because a byte of 128 or more shifted by 24 would not fit a signed int.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Walks the chunk headers to the end marker: libspng does not read the end marker's CRC,
// so a file cut inside it would pass. True when IEND is there whole with its CRC.
bool endsWithWholeIend(std::span<const uint8_t> data) {
    static const uint8_t kIendCrc[4] = {0xAE, 0x42, 0x60, 0x82}; // CRC of "IEND", no data
    size_t at = 8;                                               // after the signature
    while (data.size() >= at + 8) {
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes
        // besides the data. A 13-byte header chunk at offset 8 leads to offset 33.
        const uint64_t length = be32(&data[at]);
        const bool iend = std::memcmp(&data[at + 4], "IEND", 4) == 0;
        // The 64-bit length keeps the sum from wrapping, and a chunk running past the data ends
        // the walk. This also keeps at within the data, so the subtraction cannot wrap on the next
        // round.
        if (length + 12 > data.size() - at) return false;
        if (iend) return length == 0 && std::memcmp(&data[at + 8], kIendCrc, 4) == 0;
        at += size_t(length) + 12;
    }
    return false;
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format) : format_(format) {
    if (!validSize(width, height)) {
        Log::Error("Texture: invalid size " + std::to_string(width) + " x " +
                   std::to_string(height));
        // A refused size still leaves a usable object, with no pixels and both sides zero.
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * size_t(height), Color32{});
    forceOpaque();
}

void Texture::forceOpaque() {
    if (format_ != TextureFormat::RGB24) return;
    for (auto& p : pixels_)
        p.a = 255;
}

std::vector<Color32> Texture::GetPixels32() const {
    return pixels_;
}

// Replaces the texels without bumping the version; the caller follows with Apply to have them
// uploaded.
void Texture::SetPixels32(std::span<const Color32> px) {
    if (px.size() != pixels_.size()) {
        Log::Error(label(name) + ": SetPixels32 got " + std::to_string(px.size()) +
                   " pixels for a " + std::to_string(width_) + " x " + std::to_string(height_) +
                   " texture");
        return;
    }
    std::copy(px.begin(), px.end(), pixels_.begin());
    forceOpaque();
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i)
        out[i] = ToColor(pixels_[i]);
    return out;
}

void Texture::SetPixels(std::span<const Color> px) {
    if (px.size() != pixels_.size()) {
        Log::Error(label(name) + ": SetPixels got " + std::to_string(px.size()) + " pixels for a " +
                   std::to_string(width_) + " x " + std::to_string(height_) + " texture");
        return;
    }
    for (size_t i = 0; i < px.size(); ++i)
        pixels_[i] = ToColor32(px[i]);
    forceOpaque();
}

Color32 Texture::GetPixel32(int x, int y) const {
    // Must come before the clamps: with a side of 0 the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (pixels_.empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

Color Texture::GetPixel(int x, int y) const {
    return ToColor(GetPixel32(x, y));
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (format_ == TextureFormat::RGB24) c.a = 255;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Texture::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, ToColor32(c));
}

void Texture::Apply() {
    forceOpaque();
    ++version_;
    // Replaces whatever partial rectangle was pending, since the whole texture covers it.
    dirty_ = {0, 0, width_, height_};
    dirtyVersion_ = version_;
}

void Texture::Apply(int x, int y, int w, int h) {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    // The sum is taken in 64 bits so a huge w cannot overflow, and x0 as the lower bound turns a
    // negative w into an empty width. On a texture 100 wide, x = -5 and w = 20 give x0 = 0 and x1
    // = 15.
    const int x1 = int(std::clamp(int64_t(x) + w, int64_t(x0), int64_t(width_)));
    const int y1 = int(std::clamp(int64_t(y) + h, int64_t(y0), int64_t(height_)));
    TextureRect r{x0, y0, x1 - x0, y1 - y0};
    if (r.empty()) r = {};
    if (format_ == TextureFormat::RGB24)
        for (int yy = r.y; yy < r.y + r.h; ++yy)
            for (int xx = r.x; xx < r.x + r.w; ++xx)
                pixels_[size_t(yy) * size_t(width_) + size_t(xx)].a = 255;
    // Read before the version is bumped; afterwards the recorded rectangle would look outdated and
    // the whole texture would count as dirty.
    TextureRect d = dirtyRect();
    if (d.empty()) {
        d = r;
    } else if (!r.empty()) {
        // The union is the bounding box, so it may include unchanged texels: (0, 0, 2, 2) with (6,
        // 6, 2, 2) becomes (0, 0, 8, 8).
        const int dx1 = std::max(d.x + d.w, r.x + r.w), dy1 = std::max(d.y + d.h, r.y + r.h);
        d.x = std::min(d.x, r.x);
        d.y = std::min(d.y, r.y);
        d.w = dx1 - d.x;
        d.h = dy1 - d.y;
    }
    ++version_;
    dirty_ = d;
    dirtyVersion_ = version_;
}

TextureRect Texture::dirtyRect() const {
    // A new texture has version 1 and dirtyVersion_ 0, so it starts out wholly dirty.
    if (version_ != dirtyVersion_) return {0, 0, width_, height_};
    return dirty_;
}

void Texture::ClearDirty() {
    dirty_ = {};
    // Tying the empty rectangle to the current version makes dirtyRect return it, and lets later
    // partial Applies start a new union from here.
    dirtyVersion_ = cleanVersion_ = version_;
}

bool Texture::Resize(int w, int h) {
    if (!validSize(w, h)) {
        Log::Error(label(name) + ": invalid size " + std::to_string(w) + " x " + std::to_string(h));
        return false;
    }
    width_ = w;
    height_ = h;
    // Contents are cleared even when the size stays the same.
    pixels_.assign(size_t(w) * size_t(h), Color32{});
    forceOpaque();
    ++version_;
    return true;
}

std::shared_ptr<Texture> Texture::Clone() const {
    auto t = std::make_shared<Texture>(*this);
    // The clone gets the counters of a new texture, so it reads as wholly dirty whatever was
    // pending on the source.
    t->version_ = 1;
    t->dirtyVersion_ = t->cleanVersion_ = 0;
    return t;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    if (width_ == 0 || height_ == 0) {
        Log::Error(label(name) + ": cannot encode an empty texture as PNG");
        return {};
    }
    const bool rgb = format_ == TextureFormat::RGB24;
    const size_t channels = rgb ? 3 : 4;
    const size_t rowBytes = size_t(width_) * channels;
    std::vector<uint8_t> img(rowBytes * size_t(height_));
    for (int y = 0; y < height_; ++y) {
        // PNG rows run top to bottom; ours run bottom to top.
        const Color32* src = pixels_.data() + size_t(height_ - 1 - y) * size_t(width_);
        uint8_t* dst = img.data() + size_t(y) * rowBytes;
        if (!rgb) {
            std::memcpy(dst, src, rowBytes);
        } else {
            for (int x = 0; x < width_; ++x) {
                dst[3 * x] = src[x].r;
                dst[3 * x + 1] = src[x].g;
                dst[3 * x + 2] = src[x].b;
            }
        }
    }

    SpngCtx enc(SPNG_CTX_ENCODER);
    if (!enc.ctx) {
        Log::Error(label(name) + ": out of memory while encoding PNG");
        return {};
    }
    // Must be set before encoding, as spng_get_png_buffer below collects the output from libspng's
    // own buffer.
    spng_set_option(enc.ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = uint32_t(width_);
    ihdr.height = uint32_t(height_);
    ihdr.bit_depth = 8;
    // SPNG_FMT_PNG tells libspng that the pixels already have the header's layout, so this colour
    // type must agree with the 3 or 4 channels packed above.
    ihdr.color_type = rgb ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int err = spng_set_ihdr(enc.ctx, &ihdr);
    if (!err)
        err =
            spng_encode_image(enc.ctx, img.data(), img.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t len = 0;
    void* buf = err ? nullptr : spng_get_png_buffer(enc.ctx, &len, &err);
    if (err || !buf) {
        Log::Error(label(name) + ": PNG encoding failed: " + spng_strerror(err));
        std::free(buf);
        return {};
    }
    std::vector<uint8_t> out(static_cast<uint8_t*>(buf), static_cast<uint8_t*>(buf) + len);
    std::free(buf); // spng hands the buffer over with malloc ownership
    return out;
}

// Works from cheap checks to costly ones: header, plausible data length, decoded size, and only
// then the image buffer. Every failure goes through fail, which accepts a null error pointer.
std::shared_ptr<Texture> Texture::DecodePNG(std::span<const uint8_t> data, std::string* error,
                                            size_t maxBytes) {
    auto fail = [&](std::string why) -> std::shared_ptr<Texture> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (data.empty()) return fail("no data");

    SpngCtx dec(0);
    if (!dec.ctx) return fail("out of memory");
    // Sides beyond kMaxSize are refused by libspng itself, so the casts to int and the Texture
    // constructor below get sizes in range.
    spng_set_image_limits(dec.ctx, kMaxSize, kMaxSize);
    spng_set_crc_action(dec.ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR); // damaged chunks are errors
    spng_set_chunk_limits(dec.ctx, size_t(64) << 20, size_t(64) << 20);
    int err = spng_set_png_buffer(dec.ctx, data.data(), data.size());
    spng_ihdr ihdr{};
    if (!err) err = spng_get_ihdr(dec.ctx, &ihdr);
    if (err) return fail(std::string("not a readable PNG: ") + spng_strerror(err));

    // Deflate cannot expand more than about 1032:1, so a header promising more pixels than
    // the data could hold is truncated or forged; refuse it before allocating the image.
    const uint64_t bits = uint64_t(ihdr.width) * channelsOf(ihdr.color_type) * ihdr.bit_depth;
    // Rows round up to whole bytes: a 1-bit picture 10 wide takes 2 bytes a row. Filter bytes are
    // not counted, so the estimate stays on the low side.
    const uint64_t rawBytes = uint64_t(ihdr.height) * ((bits + 7) / 8);
    if (rawBytes > uint64_t(data.size()) * 1032 + 4096)
        return fail("PNG data too short for a " + std::to_string(ihdr.width) + " x " +
                    std::to_string(ihdr.height) + " image");

    // What we keep is RGBA8 whatever the file's depth: a 1-bit picture grows 32 times.
    const uint64_t rgbaBytes = uint64_t(ihdr.width) * ihdr.height * 4;
    if (rgbaBytes > maxBytes)
        return fail("a " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) +
                    " PNG takes " + std::to_string(rgbaBytes) + " bytes decoded, more than the " +
                    std::to_string(maxBytes) + " allowed");

    size_t len = 0;
    err = spng_decoded_image_size(dec.ctx, SPNG_FMT_RGBA8, &len);
    if (err) return fail(std::string("PNG decoding failed: ") + spng_strerror(err));
    // The row copies below rely on exactly w * 4 bytes per row.
    if (len != rgbaBytes) return fail("PNG decoding failed: unexpected decoded size");
    std::vector<uint8_t> img(len);
    // SPNG_DECODE_TRNS applies the transparency a file keeps in a separate tRNS chunk, which would
    // otherwise be dropped.
    err = spng_decode_image(dec.ctx, img.data(), img.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (err) return fail(std::string("PNG decoding failed: ") + spng_strerror(err));
    // Read on to the end marker: a cut file may still hold every pixel, but it is damaged.
    err = spng_decode_chunks(dec.ctx);
    if (err) return fail(std::string("PNG is truncated or damaged: ") + spng_strerror(err));
    if (!endsWithWholeIend(data)) return fail("PNG is truncated: its end marker is incomplete");

    const int w = int(ihdr.width), h = int(ihdr.height);
    auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32);
    const size_t rowBytes = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(tex->pixels_.data() + size_t(y) * size_t(w),
                    img.data() + size_t(h - 1 - y) * rowBytes, rowBytes);
    return tex;
}

// Decodes under the default kMaxDecodedBytes limit. The name and filter survive a successful load.
bool Texture::LoadImage(std::span<const uint8_t> data) {
    std::string why;
    auto loaded = DecodePNG(data, &why);
    if (!loaded) {
        Log::Error(label(name) + ": cannot load image: " + why);
        return false;
    }
    width_ = loaded->width_;
    height_ = loaded->height_;
    // An RGB24 texture becomes RGBA32 here, so alpha from the file is kept by later Applies.
    format_ = TextureFormat::RGBA32;
    pixels_ = std::move(loaded->pixels_);
    ++version_;
    return true;
}

} // namespace eng
