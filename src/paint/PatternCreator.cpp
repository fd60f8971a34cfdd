/*
 * Blends a tinted cell of a 4 x 4 pattern atlas into a copy of the girl's face texture and hands
 * the result to the face shader. Start checks the atlas and makes a half-size copy for small
 * patterns. The setters store the chosen item, position or colour in the girl's record and in this
 * object; those that redraw go through LoadBase, which fetches the face texture, and then
 * BlendAndShow, which calls BlendPattern. Each blend starts again from texBase, so patterns do not
 * pile up.
 */
#include "src/paint/PatternCreator.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/gfx/Material.h"
#include "src/catalogue/GirlData.h"
#include "src/character/FaceShader.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/TextureScale.h"

#include <string>

void PatternCreator::Start() {
    // Entry 0 places the half-size pattern and entry 1 the full-size one; BlendPattern picks by
    // the item's size.
    vecPattrenPosition = {glm::vec2(330.f, 380.f), glm::vec2(290.f, 360.f)};
    currentColor = {1.f, 0.f, 0.f, 1.f};
    const std::string why = texPattern ? AtlasProblem(*texPattern) : "";
    if (!why.empty()) {
        eng::Log::Error("PatternCreator: the pattern atlas \"" + eng::Escaped(texPattern->name) +
                        "\" " + why + "; patterns stay off the face");
        // With no atlas the half-size copy is not made either, so BlendPattern returns the face
        // without a pattern.
        texPattern.reset();
    }
    // The half-size atlas first: a small start pattern blends from it right away.
    if (texPattern) {
        texPatternHalf = std::make_shared<eng::Texture>(texPattern->width(), texPattern->height());
        // The scaling below works in place, so it gets a copy and texPattern keeps its full size.
        texPatternHalf->SetPixels32(texPattern->Pixels());
        TextureScale::ThreadedScale(*texPatternHalf, texPattern->width() / 2,
                                    texPattern->height() / 2, true);
    } else if (why.empty()) {
        eng::Log::Error("PatternCreator: no pattern atlas; patterns stay off the face");
    }
    if (GirlData* g = girl ? girl() : nullptr; g && LoadBase(*g)) BlendAndShow(testTexX, testTexY);
}

std::string PatternCreator::AtlasProblem(const eng::Texture& atlas) {
    // 4 x 4 square cells, and the half-size copy's cells whole too.
    const int w = atlas.width(), h = atlas.height();
    // A side of 8 gives cells of 2 texels and half-size cells of 1. A side of 12 would give 3,
    // which cannot be halved evenly.
    if (w == h && w >= 8 && w % 8 == 0) return {};
    return "is " + std::to_string(w) + " x " + std::to_string(h) +
           ", not a square of 4 x 4 cells with a side a multiple of 8";
}

void PatternCreator::Update() {
    if (!isParameterChanged) return;
    isParameterChanged = false;
    // Moves the full-size pattern only; the half-size one stays where Start put it. The atlas cell
    // comes from testTexX and testTexY, not from the girl's item.
    vecPattrenPosition[1] = {float(testX), float(testY)};
    if (GirlData* g = girl ? girl() : nullptr; g && LoadBase(*g)) BlendAndShow(testTexX, testTexY);
}

bool PatternCreator::LoadBase(GirlData& g) {
    // The name comes from a catalogue or design record: the loader refuses unsafe names,
    // and a face type it cannot give keeps the texture we had.
    if (auto tex = GlobalVariables::GetTexture2D(g.faceType))
        texBase = std::move(tex);
    else
        eng::Log::Error("PatternCreator: no face texture \"" + eng::Escaped(g.faceType) +
                        "\"; the previous one stays");
    // A failed lookup still gives true while an earlier texture is held, so the caller blends onto
    // that one.
    return texBase != nullptr;
}

void PatternCreator::BlendAndShow(int32_t paternX, int32_t paternY) {
    // The blend is made before the shader is checked, so newBlend is renewed even when there is
    // nothing to show it on.
    auto tex = BlendPattern(int32_t(currentPosition), paternX, paternY);
    FaceShader* f = faceShader.get();
    if (!tex || !f || !f->shaderFaca) return;
    f->shaderFaca->SetMainTexture(std::move(tex));
}

void PatternCreator::SetPaternItem(const PaternItem& item) {
    GirlData* g = girl ? girl() : nullptr;
    if (!g) return;
    g->paternItem->SetItemNoColor(item);
    if (LoadBase(*g)) BlendAndShow(item.texOffsetX, item.texOffsetY);
}

void PatternCreator::SetCurrenPatternPosition(int32_t curPos) {
    // Stored before the girl is looked up, so the position holds for later blends even without
    // one.
    currentPosition = PatternPosition(curPos);
    GirlData* g = girl ? girl() : nullptr;
    if (!g) return;
    g->paternItem->position = curPos;
    // Passes the girl's own item, so SetItemNoColor is called there with the very object it writes
    // to.
    SetPaternItem(*g->paternItem);
}

void PatternCreator::SetPaternItemLoad(const PaternItem& item) {
    // The position has to come first, since SetPaternItem blends with currentPosition and does not
    // take it from the item. This call already blends the old item once; the next one blends the
    // new item over a fresh copy.
    SetCurrenPatternPosition(item.position);
    SetPaternItem(item);
}

void PatternCreator::SetPaternColor(const ColorIDRef& color) {
    if (GirlData* g = girl ? girl() : nullptr) g->paternItem->colorPatern = color;
    // A null colour is stored in the record, but the tint in use stays the previous one. Nothing
    // is redrawn here; SetPaternColorOnFace does that.
    if (color) currentColor = color->color;
}

void PatternCreator::SetPaternColorOnFace(const ColorIDRef& color) {
    SetPaternColor(color);
    ShowPatternOnFace();
}

void PatternCreator::ShowPatternOnFace() {
    GirlData* g = girl ? girl() : nullptr;
    if (!g) return;
    if (LoadBase(*g)) BlendAndShow(g->paternItem->texOffsetX, g->paternItem->texOffsetY);
}

std::shared_ptr<eng::Texture> PatternCreator::BlendPattern(int32_t /*posMode*/, int32_t paternX,
                                                           int32_t paternY) {
    newBlend.reset();
    if (!texBase) return nullptr;
    // Drawing goes into a clone, which leaves texBase free of patterns for the next blend.
    newBlend = texBase->Clone();
    GirlData* g = girl ? girl() : nullptr;
    if (!g || g->paternItem->materialTextura == "null") {
        newBlend->Apply();
        return newBlend;
    }
    constexpr int kCells = PaternItem::kAtlasCells;
    if (paternX < 0 || paternX >= kCells || paternY < 0 || paternY >= kCells) {
        eng::Log::Error("PatternCreator: pattern cell (" + std::to_string(paternX) + ", " +
                        std::to_string(paternY) + ") is outside the 4 x 4 atlas; no pattern");
        newBlend->Apply();
        return newBlend;
    }
    const int size = g->paternItem->size;
    // Any non-zero size takes the full atlas, and 0 the half-size copy. Either may be null, which
    // gives wp = 0 and skips the blend.
    const eng::Texture* atlas = size != 0 ? texPattern.get() : texPatternHalf.get();
    std::span<eng::Color32> b = newBlend->Pixels();
    const int64_t wb = newBlend->width();
    const int64_t wp = atlas ? atlas->width() : 0;
    if (wp >= 4) {
        std::span<const eng::Color32> a = atlas->Pixels();
        const glm::vec2 at = vecPattrenPosition[size != 0 ? 1 : 0];
        const int64_t px = int64_t(at.x), py = int64_t(at.y);
        const int64_t c = wp / 4;
        const auto inside = [](int64_t i, size_t n) { return i >= 0 && size_t(i) < n; };
        int64_t skipped = 0; // one line for all of them, not one a texel
        for (int64_t i = 0; i < c; ++i) {
            for (int64_t k = 0; k < c; ++k) {
                // The atlas is 4 * c texels wide. With c = 2 and cell (1, 2), the first texel is 2
                // * (1 + 8 * 2) = 34, which is row 4, column 2.
                const int64_t s = c * (paternX + 4 * c * paternY) + 4 * c * i + k;
                const int64_t l = (py + i) * wb + px + k;
                // The mirrored texel in the same row: with wb = 1024, column 330 pairs with column
                // 694.
                const int64_t m = (py + i) * wb + wb - (px + k);
                const bool needM = currentPosition != PatternPosition::Levo;
                const bool needL = currentPosition != PatternPosition::Desno;
                // l is checked even when it will not be written, because the face colour is read
                // from it for both sides.
                if (!inside(s, a.size()) || !inside(l, b.size()) ||
                    (needM && !inside(m, b.size()))) {
                    ++skipped;
                    continue;
                }
                const eng::Color32 src = a[size_t(s)];
                const int tr = int(currentColor.r * float(src.r));
                const int tg = int(currentColor.g * float(src.g));
                const int tb = int(currentColor.b * float(src.b));
                const int ta = src.a;
                const eng::Color32 d = b[size_t(l)];
                eng::Color32 out = d;
                // The mean of face and pattern weighted by their alphas, so an opaque pattern
                // covers an opaque face by half: 200 and 100 give (255 * 200 + 255 * 100) / 510 =
                // 150. A pattern alpha of 0 leaves the face colour unchanged. When both alphas are
                // 0 the sum would be a zero divisor, so the texel is kept. The face's alpha is
                // kept in each case.
                if (d.a != 0 || ta != 0) {
                    const int sum = d.a + ta;
                    out.r = uint8_t((d.a * d.r + ta * tr) / sum);
                    out.g = uint8_t((d.a * d.g + ta * tg) / sum);
                    out.b = uint8_t((d.a * d.b + ta * tb) / sum);
                }
                if (needM) b[size_t(m)] = out;
                if (needL) b[size_t(l)] = out;
            }
        }
        if (skipped)
            eng::Log::Error("PatternCreator: " + std::to_string(skipped) + " texels of cell (" +
                            std::to_string(paternX) + ", " + std::to_string(paternY) +
                            ") fall outside the atlas or the face texture; left out");
    }
    // A new version: whoever uploaded the face texture before copies all of this one.
    newBlend->Apply();
    return newBlend;
}
