// Texture: CPU pixels are the truth; the renderer uploads a texture whenever its version
// differs from the one it last uploaded.
// Dirty rectangle: every Apply also records where the pixels changed, unioned until the
// uploader calls ClearDirty. Apply() marks the whole texture, Apply(x, y, w, h) and
// ApplyRows only their part (empty: a new version, nothing to copy). dirtyRect() is the
// union of every change since the version dirtySince(); an uploader that holds exactly
// that version may copy just the rectangle, any other (one that missed a ClearDirty, or
// never saw the texture) copies everything. A version bump that recorded no rectangle
// (a size change, a new image) reads as the whole texture dirty.
// Layout: row-major, bottom row first: texel (x, y) is Pixels()[y * width() + x].
// Formats: RGBA32 keeps all four bytes; RGB24 keeps alpha at 255 and ignores alpha
// writes (writers through Pixels() may store anything, Apply() puts alpha back to 255;
// Apply(x, y, w, h) inside its rectangle only).
// PNG files are written upright (their first row is our top row) and read the same way.
// Not thread-safe: one thread at a time per texture (decoding a new one anywhere is fine).
#pragma once
#include "engine/gfx/Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat }; // Repeat tiles a scaled texture (dashed lines)

struct TextureRect {
    int x = 0, y = 0, w = 0, h = 0; // texels, y from the bottom row
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const TextureRect&, const TextureRect&) = default;
};

class Texture {
  public:
    static constexpr int kMaxSize = 16384; // per side; larger asks are refused
    // Decoded RGBA8 bytes DecodePNG allows by default (a 4096 x 4096 picture).
    static constexpr size_t kMaxDecodedBytes = size_t(64) << 20;

    // Pixels start zero (transparent black; opaque black for RGB24). A size below 0 or
    // above kMaxSize is logged and gives a 0 x 0 texture.
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    uint64_t version() const { return version_; } // starts at 1; bumped by Apply and size changes

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    std::vector<Color32> GetPixels32() const; // copy of every texel
    // Size must be width*height, else logged and nothing changes.
    void SetPixels32(std::span<const Color32> px);
    std::vector<Color> GetPixels() const;           // ByteToFloat of every texel
    void SetPixels(std::span<const Color> px);      // FloatToByte; same size rule
    Color GetPixel(int x, int y) const;             // coordinates clamped to the edge
    Color32 GetPixel32(int x, int y) const;         // clamped; a 0 x 0 texture reads zero
    void SetPixel(int x, int y, Color c);           // outside the texture: ignored
    void SetPixel32(int x, int y, Color32 c);       // outside the texture: ignored
    std::span<Color32> Pixels() { return pixels_; } // zero-copy; call Apply() after writing
    std::span<const Color32> Pixels() const { return pixels_; }

    void Apply(); // marks the pixels changed so the renderer uploads them
    // Marks only w x h texels from (x, y) changed (cut to the texture) and bumps the version.
    void Apply(int x, int y, int w, int h);
    void ApplyRows(int first, int end) { Apply(0, first, width_, end - first); } // [first, end)
    TextureRect dirtyRect() const; // changed since dirtySince(), cut to the texture
    uint64_t dirtySince() const { return cleanVersion_; }
    void ClearDirty(); // the uploader has copied everything up to version()
    // Reallocates to w x h, contents cleared; keeps format. False (and no change) on a bad size.
    bool Resize(int w, int h);
    std::shared_ptr<Texture> Clone() const; // deep copy (name, filter, wrap, format, pixels)

    // RGBA32 -> RGBA PNG, RGB24 -> RGB PNG; empty (and logged) on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    // Any PNG (grey, palette, 16-bit, interlaced) as an RGBA32 texture; nullptr and *error
    // set on broken or truncated data, or when the picture would take more than maxBytes
    // as RGBA8 (checked before decoding). Does not log: the caller knows which file it was.
    static std::shared_ptr<Texture> DecodePNG(std::span<const uint8_t> data,
                                              std::string* error = nullptr,
                                              size_t maxBytes = kMaxDecodedBytes);
    // Replaces size, format (RGBA32) and pixels from PNG data and bumps the version; on
    // failure logs an error naming the texture and leaves it untouched.
    bool LoadImage(std::span<const uint8_t> data);

  private:
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
    TextureRect dirty_;
    uint64_t dirtyVersion_ = 0; // the version dirty_ describes; any other: all dirty
    uint64_t cleanVersion_ = 0; // the version of the last ClearDirty

    void forceOpaque();
};

} // namespace eng
