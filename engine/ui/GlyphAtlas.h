// GlyphAtlas: rendered glyphs packed into RGBA32 pages, white with the glyph's coverage
// in alpha, so an ordinary textured-quad pass with vertex colour draws tinted text.
// Glyphs are keyed by (face, glyph id, pixel size) and rendered once; shelves fill each
// page row by row and a new page starts when one is full. New glyphs mark their page
// dirty; Flush() calls Texture::Apply() on those pages so the renderer uploads them.
#pragma once
#include "engine/gfx/Texture.h"
#include "engine/ui/Font.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

struct AtlasGlyph {
    int page = -1;    // -1: nothing to draw (a space, or a glyph that did not render)
    int x = 0, y = 0; // bottom-left texel of the bitmap in the page
    int width = 0, height = 0;
    int left = 0, top = 0; // bitmap placement from the pen on the baseline, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct AtlasRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // texels, [x0, x1) x [y0, y1); empty when x0 >= x1
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

class GlyphAtlas {
  public:
    static constexpr int kPadding = 1; // clear texels around each glyph: no bleeding

    explicit GlyphAtlas(int pageSize = 1024);

    // The glyph, rendered on first use.
    const AtlasGlyph& Get(FontFace& face, uint32_t glyphId, int pixelSize);

    int pageSize() const { return pageSize_; }
    int pageCount() const { return int(pages_.size()); }
    const std::shared_ptr<Texture>& page(int i) const { return pages_[size_t(i)].texture; }
    // Texels written since the last Flush, per page.
    AtlasRect dirty(int i) const { return pages_[size_t(i)].dirty; }
    // Applies every page with new glyphs; returns how many pages it applied.
    int Flush();

    size_t glyphCount() const { return glyphs_.size(); }
    size_t renders() const { return renders_; } // glyphs rendered by FreeType so far

  private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfY = 0, shelfH = 0, cursorX = 0; // the open shelf
        AtlasRect dirty;
    };
    bool place(int w, int h, int& page, int& x, int& y);
    Page& newPage();

    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    size_t renders_ = 0;
};

} // namespace eng
