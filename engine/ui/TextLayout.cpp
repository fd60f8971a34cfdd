/*
 * Turns UTF-8 text into glyph quads and line measures for a rectangle. Layout shapes the
 * paragraphs once with shapeAll; their advances are scaled by the pixel size later, so the best
 * fit search can run breakLines at many sizes without shaping again. breakLines leaves its result
 * in lines_, and emit reads lines_ and paras_, so the last breakLines before emit must use the
 * size emit draws at. The scratch members are shared by all calls, so one object can do one layout
 * at a time.
 */
#include "engine/ui/TextLayout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {

namespace {

constexpr float kEps = 0.01f; // pixels: rounding slack when comparing widths and heights

// The no-break space U+00A0 is not listed, so it gives no break opportunity and is not trimmed at
// a line's end.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F ||
           c == 0x3000;
}

// Chinese and Japanese (not Korean, which breaks at spaces) may break between any two
// characters, save before closing marks and small kana and after opening marks.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Consulted only for breaks beside a Chinese or Japanese character; after a space a line may still
// start with one of these marks.
bool noLineStart(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"、。，．・：；？！ー‐゠–〜～ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵ"
        U"ㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"々〻ゝゞヽヾ」』）］｝〕〉》】〙〗｠»›”’…‥,.!?;:)]}%";
    return kMarks.find(c) != std::u32string_view::npos;
}

bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view kMarks = U"「『（［｛〔〈《【〘〖｟«‹“‘([{";
    return kMarks.find(c) != std::u32string_view::npos;
}

// A line may start at i: after spaces, after a hyphen inside a word, after a zero-width
// space, and between Chinese or Japanese characters (isCjk).
bool breakBefore(const ShapedParagraph& p, int i) {
    // Breaking only at cluster starts keeps characters that were shaped together on one line. A
    // space never starts a line: it stays behind on the line before.
    if (i <= 0 || !p.clusterStart[size_t(i)] || isSpace(p.text[size_t(i)])) return false;
    const char32_t c = p.text[size_t(i)], prev = p.text[size_t(i - 1)];
    if (isSpace(prev) || prev == 0x200B) return true;
    if ((isCjk(c) || isCjk(prev)) && !noLineStart(c) && !noLineEnd(prev)) return true;
    // The character before the hyphen must exist and not be a space, so "well-known" may break
    // after its hyphen while "-5" stays whole.
    return (prev == U'-' || prev == 0x2010) && i >= 2 && !isSpace(p.text[size_t(i - 2)]);
}

// The first face alone sets the height, so glyphs from fallback faces do not change the line
// spacing. It needs at least one face; Layout returns early on an empty font.
float lineHeightEm(const Font& font) {
    const FontMetrics& m = font.faces().front()->metrics();
    return m.ascender - m.descender;
}

// A negative lineSpacing counts as 0, so lines never advance upwards.
float lineAdvanceEm(const Font& font, const TextStyle& style) {
    const FontMetrics& m = font.faces().front()->metrics();
    return (m.ascender - m.descender + m.lineGap) * std::max(0.0f, style.lineSpacing);
}

} // namespace

// Empty text still gives one paragraph, and "a\n" gives two, the second empty, so a trailing line
// break adds to the height. A '\r' at a paragraph's end is dropped.
void TextLayout::shapeAll(std::string_view text, const Font& font, const TextStyle& style) {
    paras_.clear();
    const std::u32string all = DecodeUtf8(text);
    size_t start = 0;
    for (;;) {
        size_t nl = all.find(U'\n', start);
        size_t end = nl == std::u32string::npos ? all.size() : nl;
        size_t stop = end > start && all[end - 1] == U'\r' ? end - 1 : end;
        paras_.push_back(shaper_.Shape(std::u32string_view(all).substr(start, stop - start), font,
                                       style.language, style.visualOrder));
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
}

// Breaks greedily: a line takes characters until one no longer fits, then goes back to the last
// allowed break. Returns the block's height and puts the widest line in width; a rectangle width
// of 0 or less turns wrapping off.
float TextLayout::breakLines(int px, const Font& font, const TextRect& rect, const TextStyle& style,
                             float& width) {
    lines_.clear();
    width = 0;
    const bool wrap = style.wrap && rect.width > 0;
    const float maxW = rect.width + kEps;
    const float scale = float(px);
    for (size_t pi = 0; pi < paras_.size(); ++pi) {
        const ShapedParagraph& p = *paras_[pi];
        const int n = int(p.text.size());
        int s = 0;
        bool first = true;
        for (;;) {
            // Continuation lines drop leading spaces, while a paragraph's first line keeps its
            // indent.
            if (!first)
                while (s < n && isSpace(p.text[size_t(s)]))
                    ++s;
            // Spaces alone after a break make no further line. The first pass is exempt, so an
            // empty paragraph still gets its line.
            if (!first && s >= n) break;
            float w = 0;
            int lastBreak = -1, end = n;
            for (int i = s; i < n; ++i) {
                if (i > s && breakBefore(p, i)) lastBreak = i;
                const float a = p.advance[size_t(i)] * scale;
                // Spaces never overflow a line; they hang past its edge and are trimmed below.
                // Requiring i > s puts at least one character on each line, so the loop advances
                // even in a rectangle narrower than a glyph.
                if (wrap && i > s && p.clusterStart[size_t(i)] && !isSpace(p.text[size_t(i)]) &&
                    w + a > maxW) {
                    // Without an allowed break the word is cut at this cluster. With 30 pixels a
                    // character and 100 available, "ab cd" overflows at c (120), which is also the
                    // last break, so the first line is "ab", 60 wide after trimming.
                    end = lastBreak > s ? lastBreak : i;
                    break;
                }
                w += a;
            }
            int visEnd = end;
            while (visEnd > s && isSpace(p.text[size_t(visEnd - 1)]))
                --visEnd;
            float lw = 0;
            for (int i = s; i < visEnd; ++i)
                lw += p.advance[size_t(i)] * scale;
            lines_.push_back({int(pi), s, visEnd, lw});
            width = std::max(width, lw);
            if (end >= n) break;
            s = end;
            first = false;
        }
    }
    if (lines_.empty()) return 0;
    // The line gap counts only between lines: three lines with an advance of 50 and a height of 40
    // measure 140.
    return float(lines_.size() - 1) * lineAdvanceEm(font, style) * scale +
           lineHeightEm(font) * scale;
}

// Overwrites lines_ with the breaks for px. A rectangle side of 0 or less sets no limit.
bool TextLayout::fitsAt(int px, const Font& font, const TextRect& rect, const TextStyle& style) {
    float w = 0;
    const float h = breakLines(px, font, rect, style, w);
    return (rect.width <= 0 || w <= rect.width + kEps) &&
           (rect.height <= 0 || h <= rect.height + kEps);
}

void TextLayout::emit(int px, const Font& font, const TextRect& rect, const TextStyle& style,
                      float blockWidth, float blockHeight, TextLayoutResult& out) {
    const float scale = float(px);
    const float boxW = rect.width > 0 ? rect.width : blockWidth;
    const float boxH = rect.height > 0 ? rect.height : blockHeight;
    // y grows upwards. In a box from 0 to 100 a block 40 high has its top at 100 for Top, 70 for
    // Middle and 40 for Bottom.
    float top = rect.y + boxH;
    if (style.alignY == TextAlignY::Middle) top = rect.y + (boxH + blockHeight) * 0.5f;
    if (style.alignY == TextAlignY::Bottom) top = rect.y + blockHeight;
    const float ascent = font.faces().front()->metrics().ascender * scale;
    const float advance = lineAdvanceEm(font, style) * scale;

    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        const ShapedParagraph& p = *paras_[size_t(line.para)];
        // Each baseline is worked out from the block's top and then rounded to a whole pixel, so
        // rounding errors do not add up down the lines.
        const float baseline = std::round(top - ascent - float(li) * advance);

        TextAlignX ax = style.alignX;
        // Natural is resolved per paragraph, so one text can have lines on both sides.
        if (ax == TextAlignX::Natural) ax = p.rtl ? TextAlignX::Right : TextAlignX::Left;
        float x = rect.x;
        if (ax == TextAlignX::Center) x += (boxW - line.width) * 0.5f;
        if (ax == TextAlignX::Right) x += boxW - line.width;
        float pen = std::round(x);
        out.lineInfo.push_back({line.para, line.start, line.end, pen, baseline, line.width});
        // An empty line keeps its lineInfo entry but has no glyphs to place.
        if (line.end <= line.start) continue;

        // The line's parts of runs, then their visual order.
        pieces_.clear();
        bool anyRtl = false;
        for (const ShapedRun& r : p.runs) {
            const int a = std::max(r.start, line.start), b = std::min(r.end, line.end);
            if (a >= b) continue;
            pieces_.push_back({&r, a, b, int(pieces_.size())});
            anyRtl |= r.rtl();
        }
        if (anyRtl || p.rtl) {
            const int n = int(p.text.size());
            // FriBidi reorders the map in place and may change the levels, so it gets a copy and
            // the shaped paragraph stays as it was. The map has to start as the identity.
            levelScratch_.assign(p.levels.begin(), p.levels.end());
            mapScratch_.resize(size_t(n));
            for (int i = 0; i < n; ++i)
                mapScratch_[size_t(i)] = i;
            const FriBidiParType base = p.rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
            // If this call fails, the pieces are drawn in the order of the runs.
            if (fribidi_reorder_line(0,
                                     reinterpret_cast<const FriBidiCharType*>(p.bidiTypes.data()),
                                     line.end - line.start, line.start, base,
                                     reinterpret_cast<FriBidiLevel*>(levelScratch_.data()), nullptr,
                                     mapScratch_.data()) != 0) {
                visualScratch_.assign(size_t(n), 0);
                // The map leads from visual to logical position; this inverts it, so a piece can
                // look up where its characters land.
                for (int v = line.start; v < line.end; ++v)
                    visualScratch_[size_t(mapScratch_[size_t(v)])] = v;
                for (Piece& pc : pieces_) {
                    // A piece sorts by its leftmost character. In a right-to-left line with "ab"
                    // followed by two Hebrew letters, the map is 3, 2, 0, 1: "ab" gets 2, the
                    // Hebrew piece 0, so the Hebrew is drawn first.
                    pc.visual = line.end;
                    for (int i = pc.start; i < pc.end; ++i)
                        pc.visual = std::min(pc.visual, visualScratch_[size_t(i)]);
                }
                std::sort(pieces_.begin(), pieces_.end(),
                          [](const Piece& a, const Piece& b) { return a.visual < b.visual; });
            }
        }

        for (const Piece& pc : pieces_) {
            const ShapedRun& r = *pc.run;
            FontFace& face = *font.faces()[size_t(r.face)];
            const bool whole = pc.start == r.start && pc.end == r.end;
            // A run cut by a line break can reuse its glyphs if both cuts are marked in safeBreak.
            // Otherwise the part is shaped again, as letters can take another form once their
            // neighbour is on another line.
            const bool sliceable = (pc.start == r.start || p.safeBreak[size_t(pc.start)]) &&
                                   (pc.end == r.end || p.safeBreak[size_t(pc.end)]);
            const std::vector<ShapedGlyph>* glyphs = &r.glyphs;
            if (!whole && !sliceable) {
                partGlyphs_ = shaper_.ShapePart(p, r, pc.start, pc.end, font, style.language);
                glyphs = &partGlyphs_;
            }
            for (const ShapedGlyph& g : *glyphs) {
                if (!whole && sliceable && (int(g.cluster) < pc.start || int(g.cluster) >= pc.end))
                    continue;
                const AtlasGlyph& a = atlas_.Get(face, g.glyph, px);
                // A glyph without an atlas page adds no quad but still moves the pen, so its gap
                // remains.
                if (a.page >= 0) {
                    // Only the glyph's place is rounded, not the pen, so the rounding does not
                    // build up along the line.
                    const float gx = std::round(pen + g.xOffset * scale) + float(a.left);
                    const float gy = baseline + std::round(g.yOffset * scale) + float(a.top);
                    out.quads.push_back({gx, gy - float(a.height), gx + float(a.width), gy, a.u0,
                                         a.v0, a.u1, a.v1, a.page});
                }
                pen += g.advance * scale;
            }
        }
    }
}

void TextLayout::Layout(std::string_view text, const Font& font, const TextRect& rect,
                        const TextStyle& style, TextLayoutResult& out) {
    out.quads.clear();
    out.lineInfo.clear();
    out.width = out.height = 0;
    out.lines = 0;
    out.rtl = false;
    out.fits = true;
    out.missing = 0;
    out.pixelSize = std::clamp(style.pixelSize, 1, FontFace::kMaxPixelSize);
    // An empty font leaves a cleared result with fits still true.
    if (font.empty()) return;
    shapeAll(text, font, style);

    int px = out.pixelSize;
    if (style.bestFit) {
        // Sorting the two sizes first lets minSize and maxSize be given in either order.
        int lo = std::clamp(std::min(style.minSize, style.maxSize), 1, FontFace::kMaxPixelSize);
        int hi = std::clamp(std::max(style.minSize, style.maxSize), 1, FontFace::kMaxPixelSize);
        if (fitsAt(hi, font, rect, style)) {
            px = hi;
        } else {
            // Largest size that fits; the smallest when none does.
            px = lo;
            // The binary search relies on smaller sizes fitting whenever a larger one does. From
            // 10 to 40 with 23 the largest that fits, it tries 40, 24, 16, 20, 22 and 23.
            int a = lo, b = hi - 1;
            while (a <= b) {
                const int mid = a + (b - a) / 2;
                if (fitsAt(mid, font, rect, style)) {
                    px = mid;
                    a = mid + 1;
                } else {
                    b = mid - 1;
                }
            }
        }
    }
    float w = 0;
    // Broken again because lines_ holds the last size tried, which need not be the one chosen.
    const float h = breakLines(px, font, rect, style, w);
    out.pixelSize = px;
    out.width = w;
    out.height = h;
    out.lines = int(lines_.size());
    // The first paragraph alone decides the direction reported for the whole text.
    out.rtl = !paras_.empty() && paras_.front()->rtl;
    out.fits = (rect.width <= 0 || w <= rect.width + kEps) &&
               (rect.height <= 0 || h <= rect.height + kEps);
    for (const auto& p : paras_)
        out.missing += p->missing;
    emit(px, font, rect, style, w, h, out);
}

TextLayoutResult TextLayout::Layout(std::string_view text, const Font& font, const TextRect& rect,
                                    const TextStyle& style) {
    // Builds a new result on every call; the overload above can reuse the caller's buffers.
    TextLayoutResult out;
    Layout(text, font, rect, style, out);
    return out;
}

} // namespace eng
