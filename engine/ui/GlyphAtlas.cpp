/*
 * Packs glyph bitmaps into texture pages and remembers where each went. Get looks a glyph up and,
 * on a miss, renders it, has place reserve a spot and copies the coverage in. That only changes
 * the pixels in memory and grows the page's dirty rectangle; Flush must run after the Get calls
 * and before drawing for the textures to be applied.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::clamp(pageSize, 64, Texture::kMaxSize)) {}

GlyphAtlas::Page& GlyphAtlas::newPage() {
    Page p;
    p.texture = std::make_shared<Texture>(pageSize_, pageSize_, TextureFormat::RGBA32);
    p.texture->name = "GlyphAtlas" + std::to_string(pages_.size());
    // White even where clear: bilinear sampling at glyph edges then mixes only alpha, so
    // light text gets no dark fringe.
    std::fill(p.texture->Pixels().begin(), p.texture->Pixels().end(), Color32{255, 255, 255, 0});
    // The whole page starts dirty, so the first Flush applies its clear texels too.
    p.dirty = {0, 0, pageSize_, pageSize_};
    pages_.push_back(std::move(p));
    return pages_.back();
}

// Only the last page is tried. On a 64-texel page, 10 x 12 glyphs take 12 x 14 with padding: five
// fill a shelf to column 60, and the sixth starts a shelf at row 14, its bitmap at (1, 15).
bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    if (pw > pageSize_ || ph > pageSize_) return false;
    if (pages_.empty()) newPage();
    Page* p = &pages_.back();
    if (p->cursorX + pw > pageSize_) { // close the shelf, open one above it
        p->shelfY += p->shelfH;
        p->shelfH = 0;
        p->cursorX = 0;
    }
    // newPage may move the vector's storage, so p must be taken anew from its result.
    if (p->shelfY + std::max(p->shelfH, ph) > pageSize_) p = &newPage();
    page = int(pages_.size()) - 1;
    x = p->cursorX + kPadding;
    y = p->shelfY + kPadding;
    p->cursorX += pw;
    p->shelfH = std::max(p->shelfH, ph);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(FontFace& face, uint32_t glyphId, int pixelSize) {
    // The glyph id fills the low 32 bits, the size the next ten, the face id the rest. Sizes that
    // can render, 1 to 512, fit in ten bits.
    const uint64_t key =
        (uint64_t(face.id()) << 42) | (uint64_t(pixelSize & 0x3FF) << 32) | glyphId;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph g;
    GlyphBitmap bm;
    ++renders_;
    if (face.RenderGlyph(glyphId, pixelSize, bm) && bm.width > 0 && bm.height > 0) {
        int page = 0, x = 0, y = 0;
        if (place(bm.width, bm.height, page, x, y)) {
            Page& p = pages_[size_t(page)];
            auto px = p.texture->Pixels();
            // The bitmap's top row goes to the highest texel row: textures keep the bottom
            // row first.
            for (int r = 0; r < bm.height; ++r) {
                const uint8_t* src = bm.coverage.data() + size_t(r) * size_t(bm.width);
                // With y = 1 and a height of 3, bitmap row 0 lands in texel row 3 and row 2 in
                // texel row 1.
                Color32* dst = px.data() + size_t(y + bm.height - 1 - r) * size_t(pageSize_) + x;
                for (int c = 0; c < bm.width; ++c)
                    dst[c] = Color32{255, 255, 255, src[c]};
            }
            AtlasRect& d = p.dirty;
            const AtlasRect add{x, y, x + bm.width, y + bm.height};
            d = d.empty() ? add
                          : AtlasRect{std::min(d.x0, add.x0), std::min(d.y0, add.y0),
                                      std::max(d.x1, add.x1), std::max(d.y1, add.y1)};
            const float inv = 1.0f / float(pageSize_);
            g = AtlasGlyph{page,
                           x,
                           y,
                           bm.width,
                           bm.height,
                           bm.left,
                           bm.top,
                           float(x) * inv,
                           float(y) * inv,
                           float(x + bm.width) * inv,
                           float(y + bm.height) * inv};
        } else {
            Log::Warning("GlyphAtlas: glyph " + std::to_string(glyphId) + " at " +
                         std::to_string(pixelSize) + " px does not fit a page");
        }
    }
    // Glyphs with nothing to draw are stored too, with page -1, so they are not rendered or warned
    // about again. The reference stays valid as later glyphs are added, since unordered_map does
    // not move its elements.
    return glyphs_.emplace(key, g).first->second;
}

int GlyphAtlas::Flush() {
    int applied = 0;
    for (Page& p : pages_) {
        if (p.dirty.empty()) continue;
        p.texture->Apply();
        p.dirty = {};
        ++applied;
    }
    return applied;
}

} // namespace eng
