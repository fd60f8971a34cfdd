// TextLayout: text in a rectangle to positioned glyph quads. Lines break at '\n'; with
// wrapping on, also at word boundaries (spaces, after a hyphen), between Chinese and
// Japanese characters (never before a closing mark or small kana, nor after an opening
// mark) and, for a word longer than the line, between its clusters. Right-to-left paragraphs are
// laid out in visual order (FriBidi reorders each line's runs) and align right when the alignment
// is Natural. Best fit picks the largest whole pixel size in [minSize, maxSize] at which the text
// fits the rectangle. Coordinates are pixels with the origin bottom-left and y up, as the game's
// view pixels; glyph positions snap to whole pixels for crisp text. Pure CPU: it fills the atlas
// but draws nothing.
#pragma once
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextShaper.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class TextAlignX { Natural, Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextRect {
    float x = 0, y = 0;          // bottom-left corner
    float width = 0, height = 0; // 0 or less: unbounded (no wrapping / no height limit)
};

struct TextStyle {
    int pixelSize = 32;
    TextAlignX alignX = TextAlignX::Natural;
    TextAlignY alignY = TextAlignY::Top;
    bool wrap = true;
    float lineSpacing = 1.0f; // times the font's own line height
    bool bestFit = false;
    int minSize = 10, maxSize = 64;
    std::string language; // BCP 47 tag for the shaper, e.g. "sr"; empty: none
    // The text is already in visual order (left to right as drawn, e.g. Arabic in its
    // presentation forms): shaped left to right and never reordered.
    bool visualOrder = false;
};

// One glyph to draw: a rectangle in pixels and its place in an atlas page.
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int page = 0;
};

// Where a line went: characters [start, end) of its paragraph (trailing spaces left out).
struct TextLine {
    int paragraph = 0, start = 0, end = 0;
    float x = 0, baseline = 0, width = 0; // left edge and baseline in pixels
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lineInfo;
    float width = 0, height = 0; // the laid-out block: widest line, first ascent to last descent
    int pixelSize = 0;           // the size used (best fit's choice)
    int lines = 0;
    bool rtl = false; // the first paragraph reads right to left
    bool fits = true; // the block fits the rectangle
    int missing = 0;  // characters no face of the font has
};

class TextLayout {
  public:
    TextLayout(GlyphAtlas& atlas, TextShaper& shaper) : atlas_(atlas), shaper_(shaper) {}

    // Lays out into out, reusing its storage.
    void Layout(std::string_view text, const Font& font, const TextRect& rect,
                const TextStyle& style, TextLayoutResult& out);
    TextLayoutResult Layout(std::string_view text, const Font& font, const TextRect& rect,
                            const TextStyle& style);

  private:
    struct Line {
        int para = 0;
        int start = 0, end = 0; // characters, trailing spaces left out
        float width = 0;
    };
    struct Piece {
        const ShapedRun* run;
        int start, end;
        int visual;
    };
    void shapeAll(std::string_view text, const Font& font, const TextStyle& style);
    // Breaks every paragraph at a pixel size; returns the block's height and sets width.
    float breakLines(int px, const Font& font, const TextRect& rect, const TextStyle& style,
                     float& width);
    bool fitsAt(int px, const Font& font, const TextRect& rect, const TextStyle& style);
    void emit(int px, const Font& font, const TextRect& rect, const TextStyle& style,
              float blockWidth, float blockHeight, TextLayoutResult& out);

    GlyphAtlas& atlas_;
    TextShaper& shaper_;
    std::vector<std::shared_ptr<const ShapedParagraph>> paras_;
    std::vector<Line> lines_;
    std::vector<Piece> pieces_;
    std::vector<ShapedGlyph> partGlyphs_;
    std::vector<int8_t> levelScratch_;
    std::vector<int> mapScratch_, visualScratch_;
};

} // namespace eng
