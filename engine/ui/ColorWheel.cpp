/*
 * Turns presses and drags on a disc and a bar into one hue, saturation and value pick, and redraws
 * the parts from it. A press decides which part it took, and the drags that follow steer that part
 * until release, even outside it. Pointer changes pass through Change, which stores, shows and
 * then notifies, while the setters store and show silently. The drawn disc, the handle's place and
 * the pointer's reading share one pair of distance and saturation formulas, so what is shown under
 * the finger is what gets picked.
 */
#include "engine/ui/ColorWheel.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Degrees in one radian: multiply an atan2 result by it, divide a hue by it before cos and sin.
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

// An edge through the texel's centre gives 0.5; half a texel either way reaches 0 or 1.
float Coverage(float inside) { // texels inside an edge -> coverage, one texel soft
    return std::clamp(inside + 0.5f, 0.f, 1.f);
}

// A picture of w x h texels, each the colour fn gives for its centre (texel units).
template <class Fn> std::shared_ptr<Texture> Drawn(int w, int h, const char* name, Fn fn) {
    auto tex = std::make_shared<Texture>(w, h);
    tex->name = name;
    auto px = tex->Pixels();
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x)
            px[size_t(y * tex->width() + x)] = ToColor32(fn(float(x) + 0.5f, float(y) + 0.5f));
    // Apply comes after the last pixel is written, so the texture takes the finished picture.
    tex->Apply();
    return tex;
}

// A missing image counts as not bare, so callers may write through the pointer once this returns
// true.
bool Bare(const Image* img) {
    return img && !img->sprite && !img->texture;
}

} // namespace

// The ramp runs between distances 0.04 and 0.96: 0.5 gives 0.46 / 0.92 = 0.5. Distances past the
// rim clamp to 1.
float ColorWheel::SaturationAt(float distance) {
    return std::clamp((distance - kWhiteMiddle) / (1 - kWhiteMiddle - kFullRim), 0.f, 1.f);
}

// Inverts SaturationAt along the ramp. Zero saturation maps to the exact centre, not to the edge
// of the white middle, and 1 maps to 0.96.
float ColorWheel::DistanceOf(float saturation) {
    return saturation > 0 ? kWhiteMiddle + saturation * (1 - kWhiteMiddle - kFullRim) : 0.f;
}

ColorWheel::ColorWheel() {
    pressedColor = normalColor; // the ring shows the press; the panel does not dim
}

std::shared_ptr<Texture> ColorWheel::MakeDiscTexture(int size) {
    const float half = float(size) * 0.5f;
    return Drawn(size, size, "ColorWheelDisc", [half](float x, float y) {
        const float dx = (x - half) / half, dy = (y - half) / half;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float hue = r > 0 ? std::atan2(dy, dx) * kDegrees : 0.f;
        const Color c = HsvToRgb({hue < 0 ? hue + 360.f : hue, SaturationAt(r), 1.f});
        // Multiplying by half turns the fraction of the radius back into texels, the unit Coverage
        // expects.
        return Color{c.r, c.g, c.b, Coverage((1.f - r) * half)};
    });
}

std::shared_ptr<Texture> ColorWheel::MakeValueTexture(int w, int h) {
    // The max keeps the clamp bounds below in order when the picture is narrower than it is high.
    // At 512 x 64 the middle line runs from 32 to 480.
    const float radius = float(h) * 0.5f, end = std::max(radius, float(w) - radius);
    return Drawn(w, h, "ColorWheelValue", [=](float x, float y) {
        // Distance to the pill's middle line, whose ends are the round ends' centres.
        const float d = std::hypot(x - std::clamp(x, radius, end), y - radius);
        const float t = x / float(w);
        return Color{t, t, t, Coverage(radius - d)};
    });
}

std::shared_ptr<Texture> ColorWheel::MakeRingTexture(int size) {
    const float half = float(size) * 0.5f;
    // At size 96 the ring's middle lies 35.52 texels out and the outline ends at 46.56, inside the
    // half size of 48.
    const float middle = half * 0.74f, white = half * 0.13f, outline = half * 0.1f;
    return Drawn(size, size, "ColorWheelRing", [=](float x, float y) {
        const float off = std::abs(std::hypot(x - half, y - half) - middle);
        const float inWhite = Coverage(white - off), inAll = Coverage(white + outline - off);
        const float grey = 0.22f + 0.78f * inWhite;
        // The outline is three quarters opaque; the max keeps the white band fully opaque over it.
        return Color{grey, grey, grey, std::max(inWhite, inAll * 0.75f)};
    });
}

void ColorWheel::Start() {
    if (Bare(discImage.get())) discImage->texture = MakeDiscTexture(512);
    if (Bare(valueImage.get())) valueImage->texture = MakeValueTexture(512, 64);
    for (auto* handle : {discHandle.get(), valueHandle.get()})
        if (auto* img = handle ? handle->sceneObject().GetComponent<Image>() : nullptr; Bare(img))
            img->texture = MakeRingTexture(96);
    UpdateVisuals();
}

// Repeated each frame because the disc handle's anchors depend on the disc's rectangle, which a
// layout can change without the pick changing.
void ColorWheel::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

// Wraps the hue into one turn (-30 becomes 330) and clamps the rest. NaN is replaced by 0 first,
// since clamp would let it through.
void ColorWheel::SetHsv(Hsv hsv) {
    const float h = std::isfinite(hsv.h) ? std::fmod(hsv.h, 360.f) : 0.f;
    hsv_ = {h < 0 ? h + 360.f : h, std::isnan(hsv.s) ? 0.f : std::clamp(hsv.s, 0.f, 1.f),
            std::isnan(hsv.v) ? 0.f : std::clamp(hsv.v, 0.f, 1.f)};
    UpdateVisuals();
}

void ColorWheel::SetColor(const Color& c) {
    Hsv next = RgbToHsv(c);
    if (next.v <= 0) {
        next.h = hsv_.h;
        next.s = hsv_.s;
    } else if (next.s <= 0) {
        next.h = hsv_.h;
    }
    hsv_ = next;
    UpdateVisuals();
}

// The pick is stored and shown before listeners run, so a listener that reads hsv() gets the new
// one. An equal pick raises no event.
void ColorWheel::Change(Hsv hsv) {
    if (hsv == hsv_) return;
    hsv_ = hsv;
    UpdateVisuals();
    onValueChanged.Invoke(color());
}

void ColorWheel::UpdateVisuals() {
    const Color c = color();
    if (auto* h = discHandle.get()) {
        // Fractions of the disc's rectangle; a square one before the first layout.
        glm::vec2 reach{0.5f, 0.5f};
        if (auto* d = discRect.get(); d && d->rect().size.x > 0 && d->rect().size.y > 0) {
            const glm::vec2 size = d->rect().size;
            // The disc's radius as a fraction of each side: a 400 x 200 rectangle gives 0.25 and
            // 0.5, so the handle travels a circle, not an ellipse.
            reach = glm::vec2(std::min(size.x, size.y) * 0.5f) / size;
        }
        const float a = hsv_.h / kDegrees;
        const glm::vec2 at =
            glm::vec2(0.5f) + reach * DistanceOf(hsv_.s) * glm::vec2(std::cos(a), std::sin(a));
        h->anchorMin = h->anchorMax = at;
    }
    if (auto* h = valueHandle.get()) h->anchorMin.x = h->anchorMax.x = hsv_.v;
    if (auto* img = discImage.get()) {
        const float shade = discShadeFloor + (1 - discShadeFloor) * hsv_.v;
        img->color = {shade, shade, shade, img->color.a};
    }
    if (auto* img = valueImage.get()) {
        const Color full = HsvToRgb({hsv_.h, hsv_.s, 1});
        img->color = {full.r, full.g, full.b, img->color.a};
    }
    if (auto* s = swatch.get()) s->color = {c.r, c.g, c.b, s->color.a};
    if (auto* t = hexText.get()) {
        std::string text = FormatHex(c);
        if (t->text != text) t->text = std::move(text);
    }
}

bool ColorWheel::CanvasPoint(glm::vec2 viewPoint, glm::vec2& out) const {
    auto* canvas = sceneObject().GetComponentInParent<Canvas>();
    if (!canvas || canvas->scaleFactor() <= 0) return false;
    out = viewPoint / canvas->scaleFactor();
    return true;
}

// Takes canvas units. The disc is tested first and so wins where its slack overlaps the bar; with
// a radius of 200, presses count up to 216.
ColorWheel::Grab ColorWheel::PartAt(glm::vec2 units) const {
    if (const auto* d = discRect.get()) {
        const UiBox& box = d->rect();
        const float radius = std::min(box.size.x, box.size.y) * 0.5f;
        if (radius > 0 && glm::length(units - box.center()) <= radius * (1 + discPressSlack))
            return Grab::Disc;
    }
    if (const auto* v = valueRect.get(); v && v->rect().size.x > 0 && v->rect().Contains(units))
        return Grab::Value;
    return Grab::None;
}

void ColorWheel::FollowPointer(glm::vec2 viewPoint) {
    glm::vec2 p;
    // Checked on every move, so a drag stops changing the pick once the widget is no longer
    // interactable.
    if (!IsInteractable() || !CanvasPoint(viewPoint, p)) return;
    Hsv next = hsv_;
    if (auto* disc = discRect.get(); grab_ == Grab::Disc && disc) {
        const UiBox& box = disc->rect();
        const float radius = std::min(box.size.x, box.size.y) * 0.5f;
        const glm::vec2 d = p - box.center();
        const float r = glm::length(d);
        if (radius <= 0) return;
        next.s = SaturationAt(r / radius);
        // In the white middle the angle is only the fingertip's wobble: the hue stays.
        if (next.s > 0) {
            const float h = std::atan2(d.y, d.x) * kDegrees;
            next.h = h < 0 ? h + 360.f : h;
            // Adding 360 to a tiny negative angle can round to exactly 360, which is the same red
            // as 0.
            if (next.h >= 360.f) next.h = 0;
        }
    } else if (auto* bar = valueRect.get(); grab_ == Grab::Value && bar) {
        const UiBox& box = bar->rect();
        next.v = std::clamp((p.x - box.min.x) / box.size.x, 0.f, 1.f);
    }
    Change(next);
}

void ColorWheel::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    // Cleared before the early return, so a refused press cannot leave an earlier grab for OnDrag
    // to follow.
    grab_ = Grab::None;
    glm::vec2 p;
    if (!IsInteractable() || !CanvasPoint(e.position, p)) return;
    grab_ = PartAt(p);
    FollowPointer(e.position);
}

void ColorWheel::OnDrag(const PointerEvent& e) {
    if (grab_ != Grab::None) FollowPointer(e.position);
}

void ColorWheel::OnPointerUp(const PointerEvent& e) {
    Selectable::OnPointerUp(e);
    const bool took = grab_ != Grab::None;
    // Released before listeners are told, with the answer kept in took.
    grab_ = Grab::None;
    if (took) onCommitted.Invoke(color());
}

void ColorWheel::OnDisable() {
    Selectable::OnDisable();
    grab_ = Grab::None; // a press cut short by closing the picker commits nothing
}

} // namespace eng
