// Fonts for interface text. A FontFace is one font file (FreeType renders its glyphs,
// HarfBuzz shapes with it); a Font is a chain of faces in fallback order, so one label can
// mix scripts: each character is drawn from the first face that has it. FontLibrary finds
// faces by family and style (engine/ui/FontLookup.h asks the system) and loads each file
// once.
// Font files are outside data: at most kMaxFontFileBytes, regular files only.
// Not thread-safe: faces keep FreeType state, use them from one thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct FontLibraryState;

// Vertical metrics in em units (pixels = em * pixel size); descender is negative.
struct FontMetrics {
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineGap = 0.0f;
};

// One glyph's coverage at a pixel size: 8-bit grey, top row first, w * h bytes.
// left/top place the bitmap relative to the pen on the baseline (top is up from it).
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

class FontFace {
  public:
    static constexpr size_t kMaxFontFileBytes = 64u << 20;
    static constexpr int kMaxPixelSize = 512;

    // Reads and opens a font file (index picks a face of a collection). On failure returns
    // nullptr and sets *error to a text naming the file; does not log.
    static std::shared_ptr<FontFace> Load(std::shared_ptr<FontLibraryState> lib,
                                          const std::string& path, int index, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    uint32_t id() const { return id_; } // unique among loaded faces; glyph cache key
    const std::string& path() const { return path_; }
    const std::string& family() const { return family_; }
    const FontMetrics& metrics() const { return metrics_; }
    bool HasGlyph(char32_t cp) const;
    // Renders a glyph at a pixel size (light hinting, grey coverage). False if the glyph
    // cannot be loaded or the size is outside 1..kMaxPixelSize.
    bool RenderGlyph(uint32_t glyphId, int pixelSize, GlyphBitmap& out);

    struct Impl;
    Impl& impl() { return *impl_; } // for the shaper

  private:
    FontFace() = default;
    std::unique_ptr<Impl> impl_;
    uint32_t id_ = 0;
    std::string path_, family_;
    FontMetrics metrics_;
};

// A chain of faces in fallback order; the first face gives the line metrics.
class Font {
  public:
    Font() = default;
    explicit Font(std::vector<std::shared_ptr<FontFace>> faces);

    const std::vector<std::shared_ptr<FontFace>>& faces() const { return faces_; }
    bool empty() const { return faces_.empty(); }
    // Index of the first face that has cp; -1 if none does.
    int FaceFor(char32_t cp) const;
    // Identity of the chain (face ids in order), for caches.
    const std::string& key() const { return key_; }

  private:
    std::vector<std::shared_ptr<FontFace>> faces_;
    std::string key_;
};

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A face from a file, loaded once per path and index. Logs an error naming the file
    // and returns nullptr when it is missing, too large, not a regular file or not a font.
    std::shared_ptr<FontFace> LoadFace(const std::string& path, int index = 0);
    // The installed face of this family (case-insensitive) and style ("Regular", "Bold");
    // nullptr, with an error logged, when fontconfig has no face of that family.
    std::shared_ptr<FontFace> FindFace(std::string_view family, std::string_view style = "Regular");
    // A chain of the named families; families that are not installed are left out
    // (each logged as a warning).
    Font MakeFont(const std::vector<std::string>& families, std::string_view style = "Regular");
    // The interface's font: a friendly sans for Latin, Cyrillic and Greek, Arabic next,
    // then a wide-coverage sans, then Chinese, Japanese and Korean.
    Font DefaultFont(std::string_view style = "Regular");
    static const std::vector<std::string>& DefaultFamilies();

  private:
    std::shared_ptr<FontLibraryState> state_;
    struct Loaded {
        std::string path;
        int index;
        std::shared_ptr<FontFace> face;
    };
    std::vector<Loaded> loaded_;
};

} // namespace eng
