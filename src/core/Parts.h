// Parts: the four make-up parts of the face in one table. Every place that treats the
// parts differently (the mode buttons and keys, the palettes, the canvas pair, where a
// touch may paint, the region a clear or a mirror copy works on, the colour tag, the
// tool, the camera's framing, the brush a mode starts with) reads its column here, so a
// part is described once.
//
//   part     mode    button key  palette      pair   tag            tool  framing (L / R)
//   lips     Usta    1      '1'  "Lipstick"   green  "TagLipstick"  1     usta / usta
//   shadow   Senka   2      '2'  "Eyeshadow"  green  "TagEyeshadow" 2     oci / desniOci
//   cheeks   Obrazi  3      '3'  "Powder"     red    "TagPowder"    3     leviObraz / desniObraz
//   liner    Liner   4      '4'  "Eyeliner"   red    "TagEyeliner"  4     oci / desniOci
// Button 2 is eyeshadow and 3 is blush although the mode values run the other way.
#pragma once
#include "src/core/GlobalVariables.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace parts {

using Mode = GlobalVariables::Mode;

// A canvas rectangle (x0, y0, x1, y1; ends exclusive) as laid out on a 512 x 512 canvas.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline constexpr int kRegionLayoutSize = 512;

// Where a part may be painted, by texture coordinate (the face's texture space is a front
// view; thresholds are 32-bit floats): a touch is refused on one side of a threshold in
// u and/or v. The face mesh's vertex colours narrow it further.
struct UvRule {
    enum class Kind : uint8_t { RefuseVAbove, RefuseVBelow, RefuseULowAndVHigh, RefuseUHighOrVLow };
    Kind kind;
    float u = 0, v = 0;
    constexpr bool Allowed(float uu, float vv) const {
        switch (kind) {
        case Kind::RefuseVAbove:
            return !(vv > v);
        case Kind::RefuseVBelow:
            return !(vv < v);
        case Kind::RefuseULowAndVHigh:
            return !(uu < u && vv > v);
        case Kind::RefuseUHighOrVLow:
            return !(uu > u || vv < v);
        }
        return false;
    }
};

// A camera framing: the head animator's trigger and the camera position's index.
struct Framing {
    std::string_view trigger;
    int index = 0;
};

struct Part {
    Mode mode;
    int button;                  // the mode button's number (0 is idle)
    char key;                    // the desktop key
    std::string_view buttonName; // the mode button's object name
    std::string_view command;    // the command that enters the mode
    std::string_view palette;    // catalogue category of its colours
    std::string_view word;       // what a player calls it
    bool isRed;                  // red canvas pair ("_Makeup"), else green ("_MakeupGreen")
    UvRule uv;
    Rect region;            // what the per-part clear and the mirror copy work on
    bool mirrorCopy;        // the lips are one region across the centre: no copy
    std::string_view tag;   // the colour tag on its mode button
    int32_t tool;           // ToolsManager::Tool value of its tool model
    Framing left, right;    // the camera's framing by chosen side
    int32_t radius, growth; // the parametric brush the mode starts with
    int brushPreset;        // the desk's brush marker that shows it (0 small .. 2 large)
};

using K = UvRule::Kind;
// clang-format off
inline constexpr std::array<Part, 4> kParts = {{
    {.mode = Mode::Usta, .button = 1, .key = '1', .buttonName = "ModeUsta",
     .command = "mode.lips", .palette = "Lipstick", .word = "lipstick", .isRed = false,
     .uv = {K::RefuseVAbove, 0, 0.4f}, .region = {176, 100, 336, 210}, .mirrorCopy = false,
     .tag = "TagLipstick", .tool = 1, .left = {"usta", 1}, .right = {"usta", 1},
     .radius = 9, .growth = 1, .brushPreset = 1},
    {.mode = Mode::Senka, .button = 2, .key = '2', .buttonName = "ModeSenka",
     .command = "mode.eyeshadow", .palette = "Eyeshadow", .word = "eyeshadow", .isRed = false,
     .uv = {K::RefuseVBelow, 0, 0.4f}, .region = {160, 210, 256, 290}, .mirrorCopy = true,
     .tag = "TagEyeshadow", .tool = 2, .left = {"oci", 3}, .right = {"desniOci", 2},
     .radius = 9, .growth = 1, .brushPreset = 1},
    {.mode = Mode::Obrazi, .button = 3, .key = '3', .buttonName = "ModeObrazi",
     .command = "mode.cheeks", .palette = "Powder", .word = "blush", .isRed = true,
     .uv = {K::RefuseULowAndVHigh, 0.668f, 0.43f}, .region = {160, 160, 256, 230},
     .mirrorCopy = true, .tag = "TagPowder", .tool = 3, .left = {"leviObraz", 5},
     .right = {"desniObraz", 4}, .radius = 20, .growth = 2, .brushPreset = 2},
    {.mode = Mode::Liner, .button = 4, .key = '4', .buttonName = "ModeLiner",
     .command = "mode.eyeliner", .palette = "Eyeliner", .word = "eyeliner", .isRed = true,
     .uv = {K::RefuseUHighOrVLow, 0.668f, 0.45f}, .region = {160, 230, 256, 270},
     .mirrorCopy = true, .tag = "TagEyeliner", .tool = 4, .left = {"oci", 3},
     .right = {"desniOci", 2}, .radius = 3, .growth = 0, .brushPreset = 0},
}};
// clang-format on

// The four make-up canvases of the face material: the material slot and the file stem a
// saved design and --dump-canvases give it.
struct Canvas {
    std::string_view slot, fileStem;
    bool isRed, isGlitter;
};
inline constexpr std::array<Canvas, 4> kCanvases = {{
    {"_Makeup", "RedTex", true, false},
    {"_MaskaSljokice", "RedSljokiceTex", true, true},
    {"_MakeupGreen", "GreenTex", false, false},
    {"_MaskaSljokiceGreen", "GreenSljokiceTex", false, true},
}};
constexpr const Canvas& CanvasOf(bool isRed, bool isGlitter) {
    return kCanvases[(isRed ? 0 : 2) + (isGlitter ? 1 : 0)];
}

// The idle mode's button (no part): number 0, key '0'.
inline constexpr std::string_view kIdleButton = "ModeIdle";
inline constexpr std::string_view kIdleCommand = "mode.idle";

// The part of a paint mode; nullptr for Idle and ShareIdle.
constexpr const Part* Of(Mode m) {
    for (const Part& p : kParts)
        if (p.mode == m) return &p;
    return nullptr;
}
// The part of a mode button number (1..4); nullptr otherwise.
constexpr const Part* OfButton(int button) {
    for (const Part& p : kParts)
        if (p.button == button) return &p;
    return nullptr;
}
// The mode of a mode button number: 0 Idle, 1..4 the parts, 5 ShareIdle; -1: none.
constexpr int ModeOfButton(int button) {
    if (button == 0) return int(Mode::Idle);
    if (button == 5) return int(Mode::ShareIdle);
    const Part* p = OfButton(button);
    return p ? int(p->mode) : -1;
}
// A part's region on a canvas of w x h texels (the layout scaled, truncating).
constexpr Rect RegionOnCanvas(const Part& p, int w, int h) {
    const Rect& r = p.region;
    return {r.x0 * w / kRegionLayoutSize, r.y0 * h / kRegionLayoutSize,
            r.x1 * w / kRegionLayoutSize, r.y1 * h / kRegionLayoutSize};
}
// Where a part's paint may land on a canvas of w x h texels: its region and the region's
// mirror image about the centre column (the other side of the face, which a clear or a
// copy from the right works on), as one rectangle. The two always meet (checked below),
// so the rectangle holds nothing of either's neighbours; a dab and its mirror are cut to
// it, so a big brush or a stamp never reaches another part of the same canvas pair.
constexpr Rect PaintRegionOnCanvas(const Part& p, int w, int h) {
    const Rect r = RegionOnCanvas(p, w, h);
    return {r.x0 < w - r.x1 ? r.x0 : w - r.x1, r.y0, r.x1 > w - r.x0 ? r.x1 : w - r.x0, r.y1};
}
constexpr bool RegionMeetsItsMirror(const Part& p) {
    const Rect& r = p.region;
    return r.x0 <= kRegionLayoutSize - r.x0 && r.x1 >= kRegionLayoutSize - r.x1;
}
static_assert(
    [] {
        for (const Part& p : kParts)
            if (!RegionMeetsItsMirror(p)) return false;
        return true;
    }(),
    "a part's region and its mirror image must touch or overlap");

// Index of a part in kParts (0..3), for per-part state.
constexpr size_t IndexOf(const Part& p) {
    return size_t(&p - kParts.data());
}

// Texture coordinates beyond this are no face's (ours lie in [0, 1]); refusing them, NaN
// and infinities keeps the texel a hit turns into well inside int on any canvas a texture
// can be (16384 wide).
inline constexpr float kMaxUv = 1e4f;

// Where a touch may paint on the pair being edited. A pair painted in a mode that is not
// one of its parts (no caller does) takes the rule of the pair's second part, as the hit
// test always has.
constexpr bool UvAllowed(Mode mode, bool red, float u, float v) {
    if (!(u >= -kMaxUv && u <= kMaxUv && v >= -kMaxUv && v <= kMaxUv)) return false;
    const Part* p = Of(mode);
    if (!p || p->isRed != red) p = red ? Of(Mode::Liner) : Of(Mode::Senka);
    return p->uv.Allowed(u, v);
}

} // namespace parts
