// Farbanje: clearing and mirror copy of whole canvases and face-part regions.
#include "src/core/Parts.h"
#include "src/paint/Farbanje.h"
#include "src/paint/LogText.h"

#include "engine/core/Log.h"

#include <cstdint>

namespace {
using Mode = GlobalVariables::Mode;

// A part's rectangle (parts::kParts, laid out on a 512 x 512 canvas) on the canvas being
// edited, scaled to its texels.
glm::vec4 OnCanvas(const parts::Part& part, Point size) {
    const parts::Rect r = parts::RegionOnCanvas(part, size.x, size.y);
    return {float(r.x0), float(r.y0), float(r.x1), float(r.y1)};
}

bool IndexOk(const paint::PaintSurface& s, int64_t index, int j, int i) {
    if (index >= 0 && size_t(index) < s.paint().size() && size_t(index) < s.mask().size())
        return true;
    eng::Log::Error(Cat({"x = ", std::to_string(j), " ; y = ", std::to_string(i)}));
    return false;
}

// The texels with array indices first..last of a canvas w x h: the rectangle holding
// them (whole rows when the run wraps into the next row), cut to the canvas.
paint::TexelRect IndexRun(int64_t first, int64_t last, int w, int h) {
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, int64_t(w) * h - 1);
    if (w <= 0 || first > last) return {};
    const int r0 = int(first / w), r1 = int(last / w);
    if (r0 == r1) return {int(first % w), r0, int(last % w) + 1, r0 + 1};
    return {0, r0, w, r1 + 1};
}

// Walks the region x0, y0, x1, y1 (truncated) row by row, in the order the region
// operations write: for row offset i and column offset j, L = dim (y0 + i) + x0 + j is
// the texel on the left and R = dim (y0 + i) + dim - 1 - x0 - j its mirror, dim being the
// row length. Each row's texels on the written side are touched before write(L, R) runs
// for them; a texel whose index (the written one, or with `both` either) falls outside
// the arrays is logged and skipped.
template <class Write>
void ForRegion(paint::PaintSurface& s, glm::vec4 region, bool writesRight, bool both,
               Write&& write) {
    const int64_t dim = s.width();
    const int x0 = int(region.x), y0 = int(region.y), x1 = int(region.z), y1 = int(region.w);
    for (int i = 0; i < y1 - y0; ++i) {
        const int64_t row = dim * (y0 + i);
        if (x1 > x0)
            s.Touch(writesRight
                        ? IndexRun(row + dim - x1, row + dim - 1 - x0, s.width(), s.height())
                        : IndexRun(row + x0, row + x1 - 1, s.width(), s.height()));
        for (int j = 0; j < x1 - x0; ++j) {
            const int64_t L = row + x0 + j, R = row + (dim - 1 - x0 - j);
            if (both ? !IndexOk(s, L, j, i) || !IndexOk(s, R, j, i)
                     : !IndexOk(s, writesRight ? R : L, j, i))
                continue;
            write(size_t(L), size_t(R));
        }
    }
}
} // namespace

void Farbanje::Clear() {
    if (!teksturaFarbeClear || !teksturaFarbeClearMaskaSljokice) {
        eng::Log::Error("Farbanje: no blank canvases to clear with");
        return;
    }
    EmptyUndo();
    surface_.Replace(teksturaFarbeClear->Pixels(), teksturaFarbeClearMaskaSljokice->Pixels());
}

void Farbanje::ResetTexture() {
    if (!teksturaFarbeClear || !teksturaFarbeClearMaskaSljokice) {
        eng::Log::Error("Farbanje: no blank canvases to reset with");
        return;
    }
    for (size_t i = 0; i < 2; ++i) {
        if (i < listTexture.size() && listTexture[i]) {
            // The current texture moves along with the loop and ends on the last pair that exists.
            teksturaFarbe = listTexture[i];
            teksturaFarbe->SetPixels32(teksturaFarbeClear->Pixels());
            teksturaFarbe->Apply();
        }
        if (i < listTextureMaskaSljokice.size() && listTextureMaskaSljokice[i]) {
            teksturaFarbeMaskaSljokice = listTextureMaskaSljokice[i];
            teksturaFarbeMaskaSljokice->SetPixels32(teksturaFarbeClearMaskaSljokice->Pixels());
            teksturaFarbeMaskaSljokice->Apply();
        }
    }
    // The working arrays still hold the pair edited before; the next mode switch reloads.
    EmptyUndo();
}

void Farbanje::ClearDesign(bool isFromLeft, glm::vec4 pozicije) {
    PushToUndo();
    auto& paint = surface_.paint();
    auto& mask = surface_.mask();
    ForRegion(surface_, pozicije, !isFromLeft, false, [&](size_t L, size_t R) {
        const size_t t = isFromLeft ? L : R;
        paint[t] = colorClear;
        mask[t] = colorClear;
    });
    EndStep();
    surface_.Upload();
}

void Farbanje::CopyDesignSimetric(bool isFromLeft, glm::vec4 pozicije) {
    PushToUndo();
    auto& paint = surface_.paint();
    auto& mask = surface_.mask();
    ForRegion(surface_, pozicije, isFromLeft, true, [&](size_t L, size_t R) {
        const size_t from = isFromLeft ? L : R, to = isFromLeft ? R : L;
        paint[to] = paint[from];
        mask[to] = mask[from];
    });
    EndStep();
    surface_.Upload();
}

void Farbanje::ClearPart(const parts::Part& part, bool isFromLeft) {
    ClearDesign(isFromLeft, OnCanvas(part, surface_.size()));
}
void Farbanje::CopyPart(const parts::Part& part, bool isFromLeft) {
    CopyDesignSimetric(isFromLeft, OnCanvas(part, surface_.size()));
}

void Farbanje::ClearTextFromObraz(bool isFromLeft) {
    ClearPart(*parts::Of(Mode::Obrazi), isFromLeft);
}
void Farbanje::ClearTextFromLiner(bool isFromLeft) {
    ClearPart(*parts::Of(Mode::Liner), isFromLeft);
}
void Farbanje::ClearTextFromSenka(bool isFromLeft) {
    ClearPart(*parts::Of(Mode::Senka), isFromLeft);
}
void Farbanje::ClearTextFromUsta(bool isFromLeft) {
    ClearPart(*parts::Of(Mode::Usta), isFromLeft);
}
void Farbanje::CopyTexFromObraz(bool isFromLeft) {
    CopyPart(*parts::Of(Mode::Obrazi), isFromLeft);
}
void Farbanje::CopyTexFromLiner(bool isFromLeft) {
    CopyPart(*parts::Of(Mode::Liner), isFromLeft);
}
void Farbanje::CopyTexFromSenka(bool isFromLeft) {
    CopyPart(*parts::Of(Mode::Senka), isFromLeft);
}
