// TexelRect: a rectangle of canvas texels, columns [x0, x1) and rows [y0, y1), rows counted
// from the bottom as in the pixel arrays. What a dab, a region operation, an upload or an
// undo record covers.
#pragma once
#include <algorithm>

namespace paint {

struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }

    // The smallest rectangle holding both; an empty one adds nothing.
    TexelRect United(const TexelRect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // The part inside a canvas of w x h texels.
    TexelRect Clipped(int w, int h) const {
        return {std::max(x0, 0), std::max(y0, 0), std::min(x1, w), std::min(y1, h)};
    }
    // Its mirror image about the vertical centre line of a canvas w texels wide (column c
    // goes to w - 1 - c), as mirror painting and the symmetric copy write it.
    TexelRect MirroredX(int w) const { return {w - x1, y0, w - x0, y1}; }

    friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

} // namespace paint
