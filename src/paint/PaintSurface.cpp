/*
 * Keeps two arrays of working texels, paint and mask, beside the textures they were read from, and
 * carries changes back to those textures. Load fills the arrays; Touch and Dab show a rectangle to
 * the stroke's recorder and add it to dirty_; Upload copies that rectangle into both textures and
 * empties it. Replace and ReplacePaint bring in whole arrays without telling the recorder.
 * UploadOne does the copying for all of them and picks a full or partial copy by the version kept
 * in each Sync.
 */
#include "src/paint/PaintSurface.h"
#include "src/paint/LogText.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <cstring>

namespace paint {

bool PaintSurface::Load(std::shared_ptr<eng::Texture> paint, std::shared_ptr<eng::Texture> mask) {
    // Runs before the null check, so even a refused load detaches the recorder, while the old
    // textures and pixels stay.
    EndStroke();
    if (!paint || !mask) {
        eng::Log::Error("Farbanje: no active canvas to load");
        return false;
    }
    paintTex_ = std::move(paint);
    maskTex_ = std::move(mask);
    auto p = paintTex_->Pixels();
    auto m = maskTex_->Pixels();
    paint_.assign(p.begin(), p.end());
    mask_.assign(m.begin(), m.end());
    // The size is the paint texture's alone: a mask of another size still loads, and sized() then
    // returns false.
    w_ = paintTex_->width();
    h_ = paintTex_->height();
    // The arrays now equal the textures, so uploads may copy just what was painted.
    paintSync_ = {paintTex_.get(), paintTex_->version()};
    maskSync_ = {maskTex_.get(), maskTex_->version()};
    dirty_ = {};
    return true;
}

bool PaintSurface::sized() const {
    // A negative side counts as 0 here; cast directly it would become a huge size_t.
    const size_t texels = size_t(std::max(w_, 0)) * size_t(std::max(h_, 0));
    return texels > 0 && paint_.size() == texels && mask_.size() == texels;
}

void PaintSurface::BeginStroke(Recorder* recorder) {
    recorder_ = recorder;
}

void PaintSurface::EndStroke() {
    recorder_ = nullptr;
}

void PaintSurface::Touch(TexelRect r) {
    r = r.Clipped(w_, h_);
    if (r.empty()) return;
    if (recorder_) recorder_->BeforeWrite(*this, r);
    dirty_ = dirty_.United(r);
}

void PaintSurface::Dab(const BrushView& brush, int x, int y, eng::Color32 colour, bool glitter,
                       bool mirror, const TexelRect& within) {
    const CanvasView canvas = view();
    // With x = 10 and clip.left = clip.right = 3, the square below runs from column 7 up to but
    // not including 14.
    const DabClip clip = ClipDab(canvas, brush, x, y, within);
    if (clip.empty()) return;
    // The clip keeps the square (and so its mirror image) inside the canvas.
    const TexelRect square{x - clip.left, y - clip.down, x + clip.right + 1, y + clip.up + 1};
    const TexelRect image = square.MirroredX(w_);
    if (recorder_) {
        // Both rectangles must be shown before CompositeDab writes, or the recorder would keep new
        // texels as old ones.
        recorder_->BeforeWrite(*this, square);
        if (mirror) recorder_->BeforeWrite(*this, image);
    }
    dirty_ = dirty_.United(mirror ? square.United(image) : square);
    CompositeDab(canvas, brush, x, y, clip, colour, glitter, mirror);
}

void PaintSurface::Upload() {
    // Both calls read dirty_, so it is emptied only after the second.
    UploadOne(paintTex_.get(), paint_, paintSync_, false);
    UploadOne(maskTex_.get(), mask_, maskSync_, false);
    dirty_ = {};
}

void PaintSurface::Replace(std::span<const eng::Color32> paint,
                           std::span<const eng::Color32> mask) {
    paint_.assign(paint.begin(), paint.end());
    mask_.assign(mask.begin(), mask.end());
    UploadOne(paintTex_.get(), paint_, paintSync_, true);
    UploadOne(maskTex_.get(), mask_, maskSync_, true);
    dirty_ = {};
}

// dirty_ stays as it is: the mask may still have texels waiting for the next Upload.
void PaintSurface::ReplacePaint(std::span<const eng::Color32> paint) {
    paint_.assign(paint.begin(), paint.end());
    UploadOne(paintTex_.get(), paint_, paintSync_, true);
}

void PaintSurface::UploadOne(eng::Texture* tex, const std::vector<eng::Color32>& px, Sync& sync,
                             bool whole) {
    if (!tex) return;
    const int w = tex->width(), h = tex->height();
    if (px.size() != size_t(w) * size_t(h)) {
        eng::Log::Error(Cat({"Farbanje: working array of ", std::to_string(px.size()),
                             " texels does not fit canvas ", eng::Escaped(tex->name), " (",
                             std::to_string(w), " x ", std::to_string(h), ")"}));
        return;
    }
    auto dst = tex->Pixels();
    // Same texture, untouched since our last upload: only the dirty rectangle differs,
    // and only it is marked for the renderer.
    if (whole || sync.tex != tex || sync.version != tex->version()) {
        std::memcpy(dst.data(), px.data(), px.size() * sizeof(eng::Color32));
        tex->Apply();
    } else {
        const TexelRect r = dirty_.Clipped(w, h);
        if (!r.empty())
            for (int y = r.y0; y < r.y1; ++y) {
                // Rows lie end to end: with w = 1024, y = 2 and r.x0 = 5, the copy starts at texel
                // 2053.
                const size_t at = size_t(y) * size_t(w) + size_t(r.x0);
                std::memcpy(dst.data() + at, px.data() + at,
                            size_t(r.width()) * sizeof(eng::Color32));
            }
        tex->Apply(r.x0, r.y0, std::max(r.width(), 0), std::max(r.height(), 0));
    }
    // Taken after Apply, which changes the version; an earlier value would force a full copy next
    // time.
    sync = {tex, tex->version()};
}

} // namespace paint
