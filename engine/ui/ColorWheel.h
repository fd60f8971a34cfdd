// ColorWheel: a colour picker of hue / saturation / value. The player presses or drags on
// a disc (hue round it, counter-clockwise from red at the right; saturation from white at
// the centre to full at the rim) and along a value bar (black at the left, the colour at
// full value at the right). A ring on the disc and a handle on the bar show the pick; a
// swatch shows the colour and a text its "#RRGGBB".
//
// Why value and not lightness: the disc is drawn at full value, so it shows what a player
// expects of a colour wheel (white in the middle, pure colours at the rim) and the bar only
// darkens it; every point of the disc and the bar is a different colour until the bar is at
// black. With lightness the disc would have a grey middle and both ends of the bar would
// wash the disc out to one colour. Hair, brows and eyes are mostly dark: a value bar takes
// them there in one move.
//
// Pointer (the widget sits on an ancestor of its parts and hears the presses on them):
//   press on the disc        the pick jumps there; the drag that follows moves it, held on
//                            the rim when the pointer leaves the disc
//   press on the value bar   the value jumps there; the drag moves it, 0..1 at the ends
//   press elsewhere          nothing
//   release                  onCommitted with the colour, when a press took the disc or bar
// onValueChanged hears each change while pressing and dragging (not SetColor / SetHsv).
//
// Pictures: MakeDiscTexture / MakeValueTexture / MakeRingTexture draw them at run time; a
// part's image left without a sprite or texture (the disc, the bar, an Image on either
// handle) gets one when the widget starts. The bar's picture is a grey ramp tinted with the
// colour at full value, so it reads black -> colour. The disc darkens with the value, to
// show what the bar does, but not below discShadeFloor, so its hues stay visible to pick
// from at black; the swatch always shows the true colour.
#pragma once
#include "engine/gfx/ColorSpace.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>

namespace eng {

class Image;
class Text;
class Texture;

class ColorWheel : public Selectable {
  public:
    Ref<RectTransform> discRect;    // the disc is the largest circle centred in it
    Ref<RectTransform> discHandle;  // a child of discRect; anchored on the pick
    Ref<RectTransform> valueRect;   // the bar's touch area; the value runs along its width
    Ref<RectTransform> valueHandle; // a child of valueRect; its x anchors follow the value
    Ref<Image> discImage;           // tinted grey: floor + (1 - floor) * value
    Ref<Image> valueImage;          // tinted with the colour at full value
    Ref<Graphic> swatch;            // its colour is the pick
    Ref<Text> hexText;              // "#RRGGBB"
    // How far past the rim a press still takes the disc, as a fraction of the radius.
    float discPressSlack = 0.08f;
    float discShadeFloor = 0.35f;

    ColorWheel();

    Hsv hsv() const { return hsv_; }
    Color color() const { return HsvToRgb(hsv_); } // alpha 1
    std::string hex() const { return FormatHex(color()); }
    // Both set the pick without events. SetColor keeps the current hue for a grey and the
    // hue and saturation for black, so the bar's colour does not jump.
    void SetHsv(Hsv hsv);
    void SetColor(const Color& c);

    UiEvent<Color> onValueChanged; // while pressing and dragging
    UiEvent<Color> onCommitted;    // on the release of a press that took the disc or the bar

    // Saturation at a distance from the centre (a fraction of the radius) and back: a small
    // middle is pure white and a thin band inside the rim the pure hue, so a fingertip
    // reaches both; the disc's picture is drawn with the same rule.
    static constexpr float kWhiteMiddle = 0.04f, kFullRim = 0.04f;
    static float SaturationAt(float distance);
    static float DistanceOf(float saturation);

    // The pictures, white / grey on transparent with a soft one-texel edge:
    // the disc at full value, size x size;
    static std::shared_ptr<Texture> MakeDiscTexture(int size);
    // a ramp from black (left) to white (right) in a pill of w x h (round ends);
    static std::shared_ptr<Texture> MakeValueTexture(int w, int h);
    // a white ring with a dark outline, for the handles, size x size.
    static std::shared_ptr<Texture> MakeRingTexture(int size);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override; // the tint of the state, then the parts follow the pick

  private:
    enum class Grab { None, Disc, Value };
    bool CanvasPoint(glm::vec2 viewPoint, glm::vec2& out) const;
    Grab PartAt(glm::vec2 units) const;
    void FollowPointer(glm::vec2 viewPoint);
    void Change(Hsv hsv); // sets, shows and notifies when it differs
    void UpdateVisuals();
    Hsv hsv_{0, 0, 1}; // white
    Grab grab_ = Grab::None;
};

} // namespace eng
