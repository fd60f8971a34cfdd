// Farbanje: clearing and mirror copy of whole canvases and face-part regions.
#include "src/paint/Farbanje.h"
#include "src/paint/LogText.h"

#include "engine/core/Log.h"

namespace {
// Face-part rectangles (x0, y0, x1, y1; ends exclusive) as laid out on a 512 x 512
// canvas; a canvas of another size gets them scaled to its own texels.
constexpr int kLayoutSize = 512;
// Columns 160 to 255 mirror to 351 down to 256 on a 512-wide canvas, so the two sides meet at the
// middle without overlapping. A copy therefore never reads a texel it has already written.
constexpr glm::vec4 kObraz{160, 160, 256, 230};
// Starts at row 230, where kObraz ends. Both parts live on the red pair, so clearing one leaves
// the other intact.
constexpr glm::vec4 kLiner{160, 230, 256, 270};
// Overlaps kObraz and kLiner in rows 210 to 289, which does no harm because the eyeshadow is
// painted on the green pair.
constexpr glm::vec4 kSenka{160, 210, 256, 290};
// Centred on the canvas: columns 176 to 335 mirror onto themselves, so clearing from either side
// empties the whole mouth.
constexpr glm::vec4 kUsta{176, 100, 336, 210};

// Multiplies before dividing, so the integer division loses less: on a 1024 canvas 230 becomes 230
// * 1024 / 512 = 460. Equal edges round equally, so rectangles that touch in the layout still
// touch after scaling.
glm::vec4 OnCanvas(glm::vec4 r, Point size) {
    auto sx = [&](float v) { return float(int(v) * size.x / kLayoutSize); };
    auto sy = [&](float v) { return float(int(v) * size.y / kLayoutSize); };
    return {sx(r.x), sy(r.y), sx(r.z), sy(r.w)};
}
} // namespace

void Farbanje::Clear() {
    // Both blanks are tested before anything is written, so colour and glitter mask are cleared
    // together or not at all.
    if (!teksturaFarbeClear || !teksturaFarbeClearMaskaSljokice) {
        eng::Log::Error("Farbanje: no blank canvases to clear with");
        return;
    }
    auto farba = teksturaFarbeClear->Pixels();
    // Copies the texels, so later painting does not alter the blank canvas.
    arrayFarbe.assign(farba.begin(), farba.end());
    UploadOne(teksturaFarbe.get(), arrayFarbe, farbaSync_, true);
    auto maska = teksturaFarbeClearMaskaSljokice->Pixels();
    arrayFarbeMaskaSljokice.assign(maska.begin(), maska.end());
    UploadOne(teksturaFarbeMaskaSljokice.get(), arrayFarbeMaskaSljokice, maskaSync_, true);
    EmptyUndo();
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

// Both arrays have to contain the index, since callers write to both. The logged x and y are
// offsets inside the rectangle, not canvas coordinates.
bool Farbanje::RegionIndexOk(int index, int j, int i) const {
    if (index >= 0 && size_t(index) < arrayFarbe.size() &&
        size_t(index) < arrayFarbeMaskaSljokice.size())
        return true;
    eng::Log::Error(Cat({"x = ", std::to_string(j), " ; y = ", std::to_string(i)}));
    return false;
}

void Farbanje::ClearDesign(bool isFromLeft, glm::vec4 pozicije) {
    // Comes before the first write, while the arrays still hold the design about to be changed.
    PushToUndo();
    const int dim = dimenzijeFarbe.x; // row length of the working arrays
    const int x0 = int(pozicije.x), y0 = int(pozicije.y), x1 = int(pozicije.z),
              y1 = int(pozicije.w);
    for (int i = 0; i < y1 - y0; ++i)
        for (int j = 0; j < x1 - x0; ++j) {
            // The mirrored column counts back from the right edge: with dim 512, x0 160 and j 0
            // the left side uses column 160 and the other side 511 - 160 = 351. The row is the
            // same for both.
            const int index =
                isFromLeft ? dim * (y0 + i) + x0 + j : dim * (y0 + i) + (dim - 1 - x0 - j);
            if (!RegionIndexOk(index, j, i)) continue;
            arrayFarbe[size_t(index)] = colorClear;
            arrayFarbeMaskaSljokice[size_t(index)] = colorClear;
        }
    // The loop writes the arrays directly and keeps no dirty rows, so the whole canvas is marked
    // before the upload.
    MarkAllDirty();
    Upload();
}

void Farbanje::CopyDesignSimetric(bool isFromLeft, glm::vec4 pozicije) {
    PushToUndo();
    const int dim = dimenzijeFarbe.x;
    const int x0 = int(pozicije.x), y0 = int(pozicije.y), x1 = int(pozicije.z),
              y1 = int(pozicije.w);
    for (int i = 0; i < y1 - y0; ++i)
        for (int j = 0; j < x1 - x0; ++j) {
            const int L = dim * (y0 + i) + x0 + j;
            const int R = dim * (y0 + i) + (dim - 1 - x0 - j);
            // Both ends are checked before either is used; a pair with one end outside is skipped
            // and the rest is still copied.
            if (!RegionIndexOk(L, j, i) || !RegionIndexOk(R, j, i)) continue;
            const size_t from = size_t(isFromLeft ? L : R), to = size_t(isFromLeft ? R : L);
            arrayFarbe[to] = arrayFarbe[from];
            // The mask goes along with the colour, otherwise glitter would stay behind on the
            // source side.
            arrayFarbeMaskaSljokice[to] = arrayFarbeMaskaSljokice[from];
        }
    MarkAllDirty();
    Upload();
}

void Farbanje::ClearTextFromObraz(bool isFromLeft) {
    // Scaled on each call, so the rectangle follows the size of the canvas currently being edited.
    ClearDesign(isFromLeft, OnCanvas(kObraz, dimenzijeFarbe));
}
void Farbanje::ClearTextFromLiner(bool isFromLeft) {
    ClearDesign(isFromLeft, OnCanvas(kLiner, dimenzijeFarbe));
}
void Farbanje::ClearTextFromSenka(bool isFromLeft) {
    ClearDesign(isFromLeft, OnCanvas(kSenka, dimenzijeFarbe));
}
void Farbanje::ClearTextFromUsta(bool isFromLeft) {
    ClearDesign(isFromLeft, OnCanvas(kUsta, dimenzijeFarbe));
}
void Farbanje::CopyTexFromObraz(bool isFromLeft) {
    CopyDesignSimetric(isFromLeft, OnCanvas(kObraz, dimenzijeFarbe));
}
void Farbanje::CopyTexFromLiner(bool isFromLeft) {
    CopyDesignSimetric(isFromLeft, OnCanvas(kLiner, dimenzijeFarbe));
}
void Farbanje::CopyTexFromSenka(bool isFromLeft) {
    CopyDesignSimetric(isFromLeft, OnCanvas(kSenka, dimenzijeFarbe));
}
