// WindowPlacement: where the first window of a run goes on the desktop, and whether a
// place remembered from the last run may be used again. Pure arithmetic in the window
// system's screen units (y down), shared by the window and its tests.
#pragma once
#include <optional>
#include <span>

namespace eng {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(const ScreenRect& r) const {
        return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The smallest window the game is usable in: the top bar and the bottom rows still fit.
inline constexpr int kMinWindowW = 270, kMinWindowH = 480;

// The first window, given the usable area of every display (the primary one first):
// the remembered rectangle when it is at least the minimum and lies wholly on one display;
// else portrait 9:16 at most 90 % of the primary display's usable height (and width),
// centred on it, and never below the minimum (on a display too small for that the minimum
// is centred where it fits and put at the top or left edge where it does not, so the top
// bar shows). nullopt: no display known.
std::optional<ScreenRect> FirstWindowRect(std::span<const ScreenRect> displays,
                                          std::optional<ScreenRect> remembered);

} // namespace eng
