/*
 * Turns brush settings into a flat texel array, a shape and one span per row for the paint kernel.
 * Build picks the round or the picture path; both check their settings before they touch the
 * texels, so a refused build leaves the former brush usable. Both end in Finish, which takes the
 * shape and spans from the new texels. view() hands out raw pointers into that storage, so it must
 * be taken again after a build, which may reallocate it.
 */
#include "src/paint/Brush.h"
#include "src/paint/LogText.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace paint {

BrushSettings::BrushSettings() {
    fallofKriva.keys = {{0.f, 1.f}, {0.5f, 0.8f}, {1.f, 0.f}};
    fallofKrivaSprej.keys = {{0.f, 1.f}, {0.36f, 0.28f}, {1.f, 0.f}};
}

bool Brush::Build(const BrushSettings& s) {
    return s.parametarskaCetkica || s.sprejCetkica ? BuildRound(s) : BuildFromPicture(s);
}

bool Brush::ready() const {
    // False until the first successful build, because the texel array starts empty.
    return !texels_.empty() && texels_.size() == size_t(shape_.size.x) * size_t(shape_.size.y);
}

BrushView Brush::view() const {
    return {texels_.data(),   shape_.size.x,
            shape_.halfWidth, shape_.halfHeight,
            shape_.centre,    spans_.size() == size_t(shape_.size.y) ? spans_.data() : nullptr};
}

void Brush::Finish(BrushShape shape) {
    shape_ = shape;
    // Where each row is transparent the kernel leaves the canvas alone (the glitter mask
    // it still writes over the whole square).
    spans_ = BrushRowSpans(texels_.data(), shape_.size.x, shape_.size.y);
}

bool Brush::BuildRound(const BrushSettings& s) {
    const int p = s.poludimenzija;
    // Refused here because p divides the distance below: radius 0 would compute 0 / 0.
    if (p < 1) {
        eng::Log::Error(
            Cat({"Farbanje: brush radius ", std::to_string(p), " is below 1; brush not rebuilt"}));
        return false;
    }
    const int n = 2 * p + 1;
    // For p = 9 the square is 19 x 19 and the centre is 9 * 19 + 9 = 180, the middle of 361
    // texels.
    const int centre = p * n + p;
    texels_.resize(size_t(n) * size_t(n)); // keeps its storage between strokes
    // With both brush flags set, the spray curve wins.
    const FalloffCurve& curve = s.sprejCetkica ? s.fallofKrivaSprej : s.fallofKriva;
    for (int bx = -p; bx <= p; ++bx)
        for (int by = -p; by <= p; ++by) {
            const float d = std::sqrt(float(bx * bx + by * by));
            // Corners lie beyond relative distance 1, where the curve holds its last key; that
            // value of 0 is what makes the square a disc.
            const float f = curve.Evaluate(d / float(p));
            // The clamp keeps a curve that leaves 0..1 from wrapping in the uint8_t.
            const int a = std::clamp(int(f * float(s.intenzitetAlfe)), 0, 255);
            texels_[size_t(centre + bx + by * n)] = {s.bojaAlfe.r, s.bojaAlfe.g, s.bojaAlfe.b,
                                                     uint8_t(a)};
        }
    Finish({{n, n}, p, p, centre});
    return true;
}

bool Brush::BuildFromPicture(const BrushSettings& s) {
    if (!s.teksturaCetkice) {
        eng::Log::Error("Farbanje: texture brush without a brush picture (teksturaCetkice)");
        return false;
    }
    auto src = s.teksturaCetkice->Pixels();
    int w = s.teksturaCetkice->width(), h = s.teksturaCetkice->height();
    int stride = w, origin = 0;
    if (s.isTackastaPecat) {
        // The lower-left 127 x 127 texels of a 128 x 128 cell of the 1024-wide atlas.
        if (s.stikerX < 0 || s.stikerX > 7 || s.stikerY < 0 || s.stikerY > 7 ||
            src.size() < size_t(1024 * 1024)) {
            eng::Log::Error(
                Cat({"Farbanje: stamp cell (", std::to_string(s.stikerX), ", ",
                     std::to_string(s.stikerY), ") is not inside the 1024 x 1024 atlas"}));
            return false;
        }
        w = h = 127;
        stride = 1024;
        // Rows count from the top but texels start at the bottom, hence the subtraction: cell (1,
        // 2) starts at (896 - 128) * 1024 + 256 = 786688.
        origin = (896 - 128 * s.stikerX) * 1024 + 128 * s.stikerY;
    }
    const int k = s.scaleTex;
    // k < 1 is tested first, so the divisions never see zero.
    if (k < 1 || w / k < 1 || h / k < 1) {
        eng::Log::Error(Cat({"Farbanje: brush picture ", std::to_string(w), " x ",
                             std::to_string(h), " cannot be scaled down by ", std::to_string(k)}));
        return false;
    }
    const int w2 = w / k, h2 = h / k;
    texels_.resize(size_t(w2) * size_t(h2));
    eng::Log::Debug(Cat({"lenght: ", std::to_string(texels_.size())}));
    const float tr = float(s.bojaAlfe.r) / 255.f, tg = float(s.bojaAlfe.g) / 255.f,
                tb = float(s.bojaAlfe.b) / 255.f;
    size_t out = 0;
    for (int y = 0; y < h; ++y) {
        // Incomplete blocks at the end are dropped, matching h / k: 127 rows at k = 4 keep 3, 7,
        // ... 123, which is 31.
        if (k != 1 && y % k != k - 1) continue;
        for (int x = 0; x < w; ++x) {
            if (k != 1 && x % k != k - 1) continue;
            eng::Color c = eng::ToColor(src[size_t(origin + y * stride + x)]);
            // Near-white texels keep their own colour; the rest take the paint colour.
            if (s.teksturaSaBojenjem && (c.b < 0.95f || c.r < 0.95f || c.g < 0.95f)) {
                // Alpha is not tinted, so the picture keeps its own transparency.
                c.r *= tr;
                c.g *= tg;
                c.b *= tb;
            }
            texels_[out++] = eng::ToColor32(c);
        }
    }
    const Point size{w2, h2};
    eng::Log::Debug(Cat({"dimenzijeCetkice", size.ToString()}));
    // Centre by row and column, so even sizes stay centred too.
    const int halfHeight = (h2 - 1) / 2, halfWidth = (w2 - 1) / 2;
    Finish({size, halfWidth, halfHeight, halfHeight * w2 + halfWidth});
    return true;
}

} // namespace paint
