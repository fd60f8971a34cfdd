/*
 * Keeps the pixels a painting step is about to overwrite and later swaps them with the canvas, so
 * one set of tiles serves both undo and redo. Begin appends an open record, BeforeWrite fills it
 * as the step proceeds, and End closes it. Undo and Redo close an open record first, then let
 * Trade do the swap and move undo_, the border in records_ between steps to undo and steps to
 * redo.
 */
#include "src/paint/PaintHistory.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace paint {

namespace {
// Swaps a tile's rows with the canvas rows under it.
void SwapRows(eng::Color32* tile, eng::Color32* canvas, int canvasWidth, int x0, int y0, int w,
              int h, int tileStride) {
    // Tile rows lie tileStride apart even when w is smaller, so an edge tile's unused texels are
    // never swapped.
    for (int row = 0; row < h; ++row)
        std::swap_ranges(tile + size_t(row) * size_t(tileStride),
                         tile + size_t(row) * size_t(tileStride) + size_t(w),
                         canvas + size_t(y0 + row) * size_t(canvasWidth) + size_t(x0));
}
} // namespace

void History::Begin(const PaintSurface& s) {
    End();
    if (!s.loaded()) return;
    records_.resize(undo_); // what was undone cannot come back after a new change
    // Leaves room for the new record: with five held and kLimit 5, one goes and four stay.
    if (records_.size() >= size_t(kLimit))
        records_.erase(records_.begin(), records_.end() - (kLimit - 1));
    Record& r = records_.emplace_back();
    r.paint = s.paintTexture();
    r.mask = s.maskTexture();
    r.width = s.width();
    r.height = s.height();
    // Rounds up so a partial edge tile counts: 500 texels give 531 / 32 = 16 tiles.
    const int tiles = ((r.width + kTile - 1) / kTile) * ((r.height + kTile - 1) / kTile);
    r.kept.assign(size_t(tiles + 63) / 64, 0);
    undo_ = records_.size();
    open_ = true;
}

void History::BeforeWrite(const PaintSurface& s, const TexelRect& rect) {
    if (!open_) return;
    Record& r = records_.back();
    // Tile offsets below use the record's width, so a surface of another size cannot be copied.
    if (s.width() != r.width || s.height() != r.height || !s.sized()) return;
    const TexelRect at = rect.Clipped(r.width, r.height);
    if (at.empty()) return;
    const int tilesX = (r.width + kTile - 1) / kTile;
    const eng::Color32* paint = s.paint().data();
    const eng::Color32* mask = s.mask().data();
    // The rectangle's ends are exclusive: x from 30 to 64 covers tiles 0 and 1, not 2.
    for (int ty = at.y0 / kTile; ty <= (at.y1 - 1) / kTile; ++ty)
        for (int tx = at.x0 / kTile; tx <= (at.x1 - 1) / kTile; ++tx) {
            const size_t bit = size_t(ty * tilesX + tx);
            uint64_t& word = r.kept[bit / 64];
            const uint64_t flag = uint64_t(1) << (bit % 64);
            // A second copy would hold pixels this step has already painted, and undo would bring
            // those back.
            if (word & flag) continue;
            word |= flag;
            auto t = std::make_unique<Tile>();
            t->x0 = tx * kTile;
            t->y0 = ty * kTile;
            // With a width of 500 the last tile starts at 480 and is 20 wide.
            t->w = std::min(kTile, r.width - t->x0);
            t->h = std::min(kTile, r.height - t->y0);
            for (int row = 0; row < t->h; ++row) {
                const size_t from = size_t(t->y0 + row) * size_t(r.width) + size_t(t->x0);
                const size_t bytes = size_t(t->w) * sizeof(eng::Color32);
                std::memcpy(&t->paint[size_t(row * kTile)], paint + from, bytes);
                std::memcpy(&t->mask[size_t(row * kTile)], mask + from, bytes);
            }
            r.bounds = r.bounds.United({t->x0, t->y0, t->x0 + t->w, t->y0 + t->h});
            r.tiles.push_back(std::move(t));
        }
}

void History::End() {
    if (!open_) return;
    open_ = false;
    Record& r = records_.back();
    r.kept.clear();
    r.kept.shrink_to_fit();
}

// Every check comes before the first swap, so a false return leaves record and canvas unchanged.
bool History::Trade(Record& r, PaintSurface& active) {
    auto paint = r.paint.lock();
    auto mask = r.mask.lock();
    if (!paint || !mask) return false;
    const bool own = paint == active.paintTexture() && mask == active.maskTexture();
    eng::Color32* paintPx = nullptr;
    eng::Color32* maskPx = nullptr;
    if (own) {
        if (!active.sized() || active.width() != r.width || active.height() != r.height)
            return false;
        paintPx = active.paint().data();
        maskPx = active.mask().data();
    } else {
        for (const auto& t : {paint, mask})
            if (t->width() != r.width || t->height() != r.height) return false;
        paintPx = paint->Pixels().data();
        maskPx = mask->Pixels().data();
    }
    // Each tile is held once and none overlap, so a second trade exactly reverses the first.
    for (const auto& t : r.tiles) {
        SwapRows(t->paint.data(), paintPx, r.width, t->x0, t->y0, t->w, t->h, kTile);
        SwapRows(t->mask.data(), maskPx, r.width, t->x0, t->y0, t->w, t->h, kTile);
    }
    const TexelRect& b = r.bounds;
    if (own) {
        active.Touch(b); // for the next upload; the surface is not in a stroke here
    } else if (!b.empty()) {
        paint->Apply(b.x0, b.y0, b.width(), b.height());
        mask->Apply(b.x0, b.y0, b.width(), b.height());
    }
    return true;
}

bool History::Undo(PaintSurface& active) {
    // Closing first keeps later writes out of a record already traded; BeforeWrite ignores them
    // until the next Begin.
    End();
    if (undo_ == 0) return false;
    Record& r = records_[undo_ - 1];
    if (!Trade(r, active)) {
        eng::Log::Warning("Farbanje: the canvas of the undo record is gone; nothing undone");
        // The dropped record lies below undo_, so undo_ must fall with it to keep pointing at the
        // next redo.
        records_.erase(records_.begin() + std::ptrdiff_t(undo_ - 1));
        --undo_;
        return false;
    }
    --undo_; // the record now holds what the undo replaced: the next redo
    return true;
}

bool History::Redo(PaintSurface& active) {
    End();
    if (undo_ == records_.size()) return false;
    Record& r = records_[undo_];
    if (!Trade(r, active)) {
        eng::Log::Warning("Farbanje: the canvas of the redo record is gone; nothing redone");
        // Here undo_ stays, as the erase moves the following redo record into its place.
        records_.erase(records_.begin() + std::ptrdiff_t(undo_));
        return false;
    }
    ++undo_; // the redo itself can be undone again
    return true;
}

void History::Clear() {
    records_.clear();
    undo_ = 0;
    // Without this, a later End would call back() on an empty list.
    open_ = false;
}

size_t History::bytes() const {
    // Capacities are counted, so reserved but unused slots are included.
    size_t n = records_.capacity() * sizeof(Record);
    for (const Record& r : records_)
        n += r.tiles.size() * sizeof(Tile) + r.tiles.capacity() * sizeof(r.tiles[0]) +
             r.kept.capacity() * sizeof(uint64_t);
    return n;
}

} // namespace paint
