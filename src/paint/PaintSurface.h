// PaintSurface: the working pixels of the canvas pair being painted (paint canvas and
// glitter mask, W x H each, bottom row first), the pair's two textures, and the one dirty
// rectangle: the union of everything written since the last upload, which is all an
// upload copies and marks for the renderer (the whole array when the texture was changed
// behind our back since our last upload).
//
// Writes go through Touch (a rectangle about to change) and Dab. Between BeginStroke and
// EndStroke (a stroke, a region clear, a mirror copy: one undo step) every touched
// rectangle is first shown to the stroke's recorder, so that it can keep what the
// rectangle held; outside a stroke nothing is recorded.
#pragma once
#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"
#include "src/paint/PaintKernel.h"
#include "src/paint/Point.h"
#include "src/paint/TexelRect.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace paint {

class PaintSurface {
  public:
    class Recorder {
      public:
        // r, inside the canvas, is about to change: what s holds there now may be kept.
        virtual void BeforeWrite(const PaintSurface& s, const TexelRect& r) = 0;

      protected:
        ~Recorder() = default;
    };

    // Working pixels := the pair's; ends a stroke. False (logged) without both textures.
    bool Load(std::shared_ptr<eng::Texture> paint, std::shared_ptr<eng::Texture> mask);
    const std::shared_ptr<eng::Texture>& paintTexture() const { return paintTex_; }
    const std::shared_ptr<eng::Texture>& maskTexture() const { return maskTex_; }
    bool loaded() const { return paintTex_ && maskTex_; }

    int width() const { return w_; }
    int height() const { return h_; }
    Point size() const { return {w_, h_}; }
    // Both arrays hold W x H texels (W x H > 0): ready to paint.
    bool sized() const;
    std::vector<eng::Color32>& paint() { return paint_; }
    std::vector<eng::Color32>& mask() { return mask_; }
    const std::vector<eng::Color32>& paint() const { return paint_; }
    const std::vector<eng::Color32>& mask() const { return mask_; }
    CanvasView view() { return {paint_.data(), mask_.data(), w_, h_}; }

    void BeginStroke(Recorder* recorder);
    void EndStroke();
    bool inStroke() const { return recorder_ != nullptr; }

    // r is about to be written: the stroke's recorder sees it first, then it is dirty.
    void Touch(TexelRect r);
    // One brush placement at (x, y), cut to the canvas and to `within`; in mirror mode its
    // mirror image about the centre column is written too (`within` should be its own
    // mirror image, as a face part's paint region is).
    void Dab(const BrushView& brush, int x, int y, eng::Color32 colour, bool glitter, bool mirror,
             const TexelRect& within);
    void Dab(const BrushView& brush, int x, int y, eng::Color32 colour, bool glitter, bool mirror) {
        Dab(brush, x, y, colour, glitter, mirror, {0, 0, w_, h_});
    }
    TexelRect dirty() const { return dirty_; }

    // The dirty rectangle of both arrays into the textures, then nothing is dirty. Every
    // upload applies a new version, even with nothing to copy.
    void Upload();
    // Replace the pixels and upload them whole; not recorded.
    void Replace(std::span<const eng::Color32> paint, std::span<const eng::Color32> mask);
    void ReplacePaint(std::span<const eng::Color32> paint);

  private:
    struct Sync { // what a texture held after our last upload
        const eng::Texture* tex = nullptr;
        uint64_t version = 0;
    };
    void UploadOne(eng::Texture* tex, const std::vector<eng::Color32>& px, Sync& sync, bool whole);

    std::shared_ptr<eng::Texture> paintTex_, maskTex_;
    std::vector<eng::Color32> paint_, mask_;
    int w_ = 0, h_ = 0;
    TexelRect dirty_;
    Sync paintSync_, maskSync_;
    Recorder* recorder_ = nullptr;
};

} // namespace paint
