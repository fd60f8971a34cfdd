// TextShaper: one paragraph of text to shaped runs. The text is split into runs of one
// bidi level (FriBidi resolves the levels), one script and one face of the font chain
// (the first face that has the characters; spaces, punctuation and marks stay with their
// neighbours' face), and each run is shaped by HarfBuzz in its own direction. Positions
// are in em units, so one shaping serves every pixel size. Shaped paragraphs are kept in
// a bounded cache keyed by font chain, language and text.
#pragma once
#include "engine/ui/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct ShapedGlyph {
    uint32_t glyph = 0;   // glyph id in the run's face
    uint32_t cluster = 0; // index of the first character it stands for, in the paragraph
    float advance = 0;    // em units
    float xOffset = 0, yOffset = 0;
};

struct ShapedRun {
    int start = 0, end = 0;          // characters [start, end) of the paragraph
    int face = 0;                    // index into the font chain
    uint8_t level = 0;               // bidi level: odd is right to left
    uint32_t script = 0;             // ISO 15924 tag
    std::vector<ShapedGlyph> glyphs; // in visual order (left to right) within the run
    bool rtl() const { return (level & 1) != 0; }
};

struct ShapedParagraph {
    std::u32string text;
    bool rtl = false;                // base direction, from the first strong character
    std::vector<uint8_t> levels;     // per character
    std::vector<uint32_t> bidiTypes; // per character, as FriBidi classes them
    std::vector<ShapedRun> runs;     // logical order
    std::vector<float> advance;      // per character: its cluster's advance on its first character
    std::vector<uint8_t> safeBreak;  // a line may start at this character without reshaping
    std::vector<uint8_t> clusterStart; // the character begins a cluster (a line may start here)
    int missing = 0; // characters no face of the chain has (drawn as the first face's box)
};

// UTF-8 to characters; broken sequences become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

class TextShaper {
  public:
    explicit TextShaper(size_t cacheCapacity = 2048);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // One paragraph (no line breaks). language: a BCP 47 tag ("sr", "ar") or empty.
    // visualOrder: the paragraph is already in visual order; every character gets level 0
    // (left to right) and the layout never reorders it.
    std::shared_ptr<const ShapedParagraph> Shape(std::u32string_view paragraph, const Font& font,
                                                 std::string_view language = {},
                                                 bool visualOrder = false);
    // Glyphs of characters [start, end) of a run, reshaped with the whole paragraph as
    // context; a line break that cuts a run where sliced glyphs would differ needs this.
    std::vector<ShapedGlyph> ShapePart(const ShapedParagraph& p, const ShapedRun& run, int start,
                                       int end, const Font& font, std::string_view language = {});

    size_t hits() const { return hits_; }
    size_t misses() const { return misses_; }
    void ClearCache() { cache_.clear(); }

  private:
    void shapeInto(const std::u32string& text, int start, int end, bool rtl, uint32_t script,
                   FontFace& face, std::string_view language, std::vector<ShapedGlyph>& out,
                   std::vector<uint8_t>* unsafe);
    size_t capacity_;
    size_t hits_ = 0, misses_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const ShapedParagraph>> cache_;
    struct Buffer;
    std::unique_ptr<Buffer> buffer_;
};

} // namespace eng
