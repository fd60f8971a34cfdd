/*
 * Lays a label out through the shared TextSystem and turns the glyph quads into draw list
 * rectangles. Populate lays out at the rectangle's place in the view, while LayoutSizes measures
 * in pixels and divides the scale out again for layout groups. Both go through LayoutInto with
 * caches of their own, so measuring does not throw away the drawn layout.
 */
#include "engine/ui/Text.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

int ToPixels(float units, float scale) {
    // 40 units at scale 1.5 become 60 pixels; the lower bound keeps a tiny scale from giving size
    // 0.
    return std::clamp(int(std::lround(units * scale)), 1, FontFace::kMaxPixelSize);
}

// A field added to TextStyle has to be compared here too, or changing it would leave the old
// layout in use.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.alignX == b.alignX && a.alignY == b.alignY &&
           a.wrap == b.wrap && a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.language == b.language &&
           a.visualOrder == b.visualOrder;
}

bool SameRect(const TextRect& a, const TextRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

const Font& Text::FontInUse() const {
    return font ? *font : *TextSystem::Get().defaultFont();
}

TextStyle Text::StyleAt(float scale) const {
    TextStyle s;
    s.pixelSize = ToPixels(fontSize, scale);
    s.alignX = alignX;
    s.alignY = alignY;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.bestFit = bestFit;
    s.minSize = ToPixels(minSize, scale);
    s.maxSize = ToPixels(maxSize, scale);
    s.language = language;
    s.visualOrder = visualOrder;
    return s;
}

float Text::CanvasScale() const {
    // The search starts at this object and the nearest canvas wins; with none, a unit is a pixel.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (const auto* c = o->GetComponent<Canvas>()) return c->scaleFactor();
    return 1;
}

const TextLayoutResult& Text::LayoutInto(Cached& cache, const TextRect& rect,
                                         const TextStyle& style) const {
    const Font& f = FontInUse();
    // The rectangle's position counts as well as its size, since the quads hold absolute
    // positions: a label that moves is laid out again. The returned reference points into the
    // cache, so the next layout into the same cache overwrites it.
    if (cache.valid && cache.text == text && cache.fontKey == f.key() &&
        SameStyle(cache.style, style) && SameRect(cache.rect, rect))
        return cache.result;
    TextSystem::Get().layout().Layout(text, f, rect, style, cache.result);
    cache.valid = true;
    cache.text = text;
    cache.fontKey = f.key();
    cache.style = style;
    cache.rect = rect;
    ++layouts_;
    return cache.result;
}

void Text::Populate(UiDrawList& list, const UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const Color32 c = DrawColor(ctx);
    // A fully transparent label skips the layout as well, so laidOut() keeps its earlier result.
    if (c.a == 0) return;
    const glm::vec2 p0 = ctx.ToView(rt->rect().min), p1 = ctx.ToView(rt->rect().max());
    const TextRect rect{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
    const TextLayoutResult& r = LayoutInto(drawn_, rect, StyleAt(ctx.scale));
    GlyphAtlas& atlas = TextSystem::Get().atlas();
    atlas.Flush(); // glyphs rendered by this layout reach the renderer this frame
    for (const GlyphQuad& q : r.quads) {
        if (q.page < 0 || q.page >= atlas.pageCount()) continue;
        list.AddRect({q.x0, q.y0}, {q.x1, q.y1}, c, ctx.clip, atlas.page(q.page), {q.u0, q.v0},
                     {q.u1, q.v1});
    }
}

void Text::LayoutSizes(int axis, float width, LayoutSize& out) const {
    out = {};
    if (text.empty()) return;
    // The result is divided by the scale, so a zero scale is raised to a tiny one.
    const float scale = std::max(CanvasScale(), 1e-6f);
    TextStyle style = StyleAt(scale);
    style.bestFit = false;
    TextRect rect;
    // Only the height pass sets a width to wrap at. 200 units at scale 1.5 wrap at 300 pixels, and
    // a measured height of 90 pixels returns as 60 units.
    if (axis == 1 && wrap) rect.width = width * scale;
    const TextLayoutResult& r = LayoutInto(measured_[axis == 0 ? 0 : 1], rect, style);
    out.preferred = (axis == 0 ? r.width : r.height) / scale;
}

} // namespace eng
