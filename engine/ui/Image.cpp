/*
 * Draws an image as one quad or as a nine-part grid whose corners keep their size. Populate takes
 * the rectangle in canvas units, gets texture, UVs and pixel size from SourceOf, and converts to
 * view pixels only when adding quads. LayoutSizes reads the same source, so layout and drawing
 * agree on its size.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng {
namespace {

struct Source {
    std::shared_ptr<Texture> texture;
    glm::vec2 uv0{0, 0}, uv1{1, 1}; // of the sprite's rectangle
    glm::vec2 size{0, 0};           // pixels
};

// A sprite with a texture wins over the plain texture, which is used whole. With neither, the
// texture stays null and the size zero, and Populate adds a plain quad.
Source SourceOf(const Image& img) {
    Source s;
    if (img.sprite && img.sprite->texture) {
        const auto& sp = *img.sprite;
        const float tw = float(std::max(1, sp.texture->width()));
        const float th = float(std::max(1, sp.texture->height()));
        s.texture = sp.texture;
        s.uv0 = {sp.x / tw, sp.y / th};
        s.uv1 = {(sp.x + sp.w) / tw, (sp.y + sp.h) / th};
        s.size = {sp.w, sp.h};
    } else if (img.texture) {
        s.texture = img.texture;
        s.size = {float(img.texture->width()), float(img.texture->height())};
    }
    return s;
}

} // namespace

void Image::Populate(UiDrawList& list, const UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color32 c = DrawColor(ctx);
    if (c.a == 0) return;
    UiBox box = rt->rect();
    const Source src = SourceOf(*this);

    if (type == Type::Sliced && src.texture && src.size.x > 0 && src.size.y > 0) {
        // Borders shrink together when the rectangle is smaller than both of them.
        glm::vec2 b0 = glm::vec2(border.x, border.y) * borderScale;
        glm::vec2 b1 = glm::vec2(border.z, border.w) * borderScale;
        for (int a = 0; a < 2; ++a) {
            const float sum = b0[a] + b1[a];
            // Borders of 30 and 30 in a width of 40 are each scaled by 40/60 to 20, so they meet
            // without crossing.
            if (sum > box.size[a] && sum > 0) {
                b0[a] *= box.size[a] / sum;
                b1[a] *= box.size[a] / sum;
            }
        }
        const float xs[4] = {box.min.x, box.min.x + b0.x, box.max().x - b1.x, box.max().x};
        const float ys[4] = {box.min.y, box.min.y + b0.y, box.max().y - b1.y, box.max().y};
        // UV per source pixel. The UV cuts use the unscaled border, since borderScale changes only
        // the drawn size: a 32-pixel sprite at the left of a 64-pixel texture has a step of 1/64,
        // so a border of 8 cuts at 0.125.
        const glm::vec2 du = (src.uv1 - src.uv0) / src.size;
        const float us[4] = {src.uv0.x, src.uv0.x + border.x * du.x, src.uv1.x - border.z * du.x,
                             src.uv1.x};
        const float vs[4] = {src.uv0.y, src.uv0.y + border.y * du.y, src.uv1.y - border.w * du.y,
                             src.uv1.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Skips parts without area, such as the middle when the borders meet.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                list.AddRect(ctx.ToView({xs[i], ys[j]}), ctx.ToView({xs[i + 1], ys[j + 1]}), c,
                             ctx.clip, src.texture, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
            }
        return;
    }
    if (preserveAspect && src.size.x > 0 && src.size.y > 0 && box.size.x > 0 && box.size.y > 0) {
        // The smaller ratio fits both axes, and the pivot shares out the spare room: a 200 x 100
        // source in a 100 x 100 box gives k = 0.5 and 100 x 50, and a pivot of 0.5 moves it up by
        // 25.
        const float k = std::min(box.size.x / src.size.x, box.size.y / src.size.y);
        const glm::vec2 fit = src.size * k;
        box.min += (box.size - fit) * rt->pivot;
        box.size = fit;
    }
    list.AddRect(ctx.ToView(box.min), ctx.ToView(box.max()), c, ctx.clip, src.texture, src.uv0,
                 src.uv1);
}

void Image::LayoutSizes(int axis, float, LayoutSize& out) const {
    const Source src = SourceOf(*this);
    out.preferred = src.size[axis];
}

} // namespace eng
