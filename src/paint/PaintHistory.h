// History: undo and redo of the painting engine as one list of records. A record is one
// step (a stroke, a region clear, a mirror copy) on one canvas pair and keeps, for both
// canvases of the pair, the pixels of only what the step changed, in tiles of
// kTile x kTile texels. A stroke's extent is known only at its end, so tiles are kept
// lazily: the surface shows every rectangle to the open record before writing it
// (PaintSurface::Recorder), and the record copies the tiles of it that it does not hold
// yet. Undo and redo trade a record's tiles with the pair's pixels: after an undo the
// record holds what the undo replaced and is the redo of that step, and back again.
//
// Tiles of 32 x 32: a dab of the large brush (41 x 41) lies in at most four of them
// (64 x 64 texels kept, where 64-texel tiles would keep up to 128 x 128), and a stroke
// keeps a band along its path instead of its bounding box; the canvas has 256 tiles, one
// bit each in the open record, and a dab checks a handful (a spray dab 49). In
// bench/history_bench five records of blush strokes and clears take 0.68 MB (whole
// canvases: 10.5 MB; 64-texel tiles: 1.3 MB; 16-texel tiles 0.43 MB, in four times as
// many allocations).
//
// records_[0, undo_) are the undo records, oldest first; records_[undo_, end) the redo
// records, the next redo first. A new step drops every redo record and then the oldest
// records past kLimit, so undo and redo together never hold more than kLimit steps.
// Records hold their pair weakly: one whose pair is gone is dropped, logged, by the undo
// or redo that reaches it, and nothing changes. Restoring into the surface's own pair
// writes its working pixels (dirty for the next upload); any other pair's textures are
// written and applied at once.
#pragma once
#include "src/paint/PaintSurface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace paint {

class History final : public PaintSurface::Recorder {
  public:
    static constexpr int kLimit = 5;
    static constexpr int kTile = 32;

    // A new record for the surface's pair, open until End: redo is dropped, and the
    // oldest records past the limit. Nothing without a loaded surface.
    void Begin(const PaintSurface& s);
    void BeforeWrite(const PaintSurface& s, const TexelRect& r) override;
    void End(); // the open record is complete
    bool open() const { return open_; }

    // The newest undo record (the next redo record) trades places with its pair's pixels.
    // False when there is none; a record whose pair is gone is dropped and gives false.
    bool Undo(PaintSurface& active);
    bool Redo(PaintSurface& active);
    void Clear();

    int undoCount() const { return int(undo_); }
    int redoCount() const { return int(records_.size() - undo_); }
    size_t bytes() const; // held by every record, its tiles included

  private:
    struct Tile {
        int x0 = 0, y0 = 0, w = 0, h = 0;                    // where it lies on the canvas
        std::array<eng::Color32, kTile * kTile> paint, mask; // rows of kTile texels
    };
    struct Record {
        std::weak_ptr<eng::Texture> paint, mask; // the pair it restores into
        int width = 0, height = 0;               // its canvas size
        std::vector<std::unique_ptr<Tile>> tiles;
        std::vector<uint64_t> kept; // while open: one bit per tile of the canvas
        TexelRect bounds;           // of its tiles
    };

    // Swaps the record with its pair; false when the pair is gone or no longer its size.
    bool Trade(Record& r, PaintSurface& active);

    std::vector<Record> records_;
    size_t undo_ = 0;
    bool open_ = false;
};

} // namespace paint
