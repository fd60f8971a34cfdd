// Letterbox: where the game's portrait view sits inside a window of any shape, and how
// window coordinates map into it. Pure arithmetic, shared by the window, the renderer and
// the tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>

namespace eng {

// The reference aspect of the game's view (portrait phone).
constexpr int kViewAspectW = 1080, kViewAspectH = 1920;

// A rectangle in drawable pixels with the origin at the bottom-left.
struct ViewRect {
    int x = 0, y = 0, w = 1, h = 1;
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// The largest rectangle of aspect aw:ah centred in a drawable of w x h (at least 1 x 1).
inline ViewRect FitView(int w, int h, int aw = kViewAspectW, int ah = kViewAspectH) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    ViewRect r;
    // Compare w/h with aw/ah without rounding: w * ah against h * aw.
    if (int64_t(w) * ah > int64_t(h) * aw) { // too wide: bars left and right
        r.h = h;
        r.w = std::max(1, int(std::lround(double(h) * aw / ah)));
    } else { // too tall (or exact): bars top and bottom
        r.w = w;
        r.h = std::max(1, int(std::lround(double(w) * ah / aw)));
    }
    r.w = std::min(r.w, w);
    r.h = std::min(r.h, h);
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

// A window point (window units, origin top-left, y down, as the OS reports it) in view
// pixels (origin bottom-left, y up). pixelScale is drawable pixels per window unit
// (1 unless the display is high-density). Pixel indices map to pixel indices: the top-left
// pixel of a 1:1 window is (0, drawableH - 1) before the view offset. Points over the bars
// fall outside the view.
inline glm::vec2 WindowToView(glm::vec2 windowPoint, ViewRect view, int drawableH,
                              glm::vec2 pixelScale = {1, 1}) {
    // Through pixel centres, so the mapping holds at any scale.
    const float px = (windowPoint.x + 0.5f) * pixelScale.x - 0.5f;
    const float py = float(drawableH) - (windowPoint.y + 0.5f) * pixelScale.y - 0.5f;
    return {px - float(view.x), py - float(view.y)};
}

} // namespace eng
