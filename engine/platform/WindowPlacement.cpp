#include "engine/platform/WindowPlacement.h"

#include <algorithm>

namespace eng {

std::optional<ScreenRect> FirstWindowRect(std::span<const ScreenRect> displays,
                                          std::optional<ScreenRect> remembered) {
    if (remembered && remembered->w >= kMinWindowW && remembered->h >= kMinWindowH &&
        std::any_of(displays.begin(), displays.end(),
                    [&](const ScreenRect& d) { return d.Contains(*remembered); }))
        return remembered;
    if (displays.empty()) return std::nullopt;
    const ScreenRect& d = displays.front();
    // 90 % of the height, or of the width on a display narrower than 9:16; whole steps
    // of 16 x 9 keep the aspect exact.
    const int step = std::min(d.h * 9 / 10 / 16, d.w * 9 / 10 / 9);
    ScreenRect r{0, 0, step * 9, step * 16};
    if (r.w < kMinWindowW || r.h < kMinWindowH) r = {0, 0, kMinWindowW, kMinWindowH};
    r.x = d.x + std::max(0, (d.w - r.w) / 2);
    r.y = d.y + std::max(0, (d.h - r.h) / 2);
    return r;
}

} // namespace eng
