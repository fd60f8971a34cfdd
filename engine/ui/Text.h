// Text: a label in the element's rectangle. Sizes are canvas units (like the rectangle);
// the layout runs in view pixels at the canvas's scale, so glyphs are rendered at the
// size they show and stay crisp at every window size. The layout is kept until the text,
// its style, its rectangle or the scale changes. Glyph quads go into the interface draw
// list with the shared atlas's page textures (see TextSystem).
//
// Preferred size for layout groups: the width of the text on one line, and the height of
// the text wrapped at the element's laid-out width (both at fontSize, best fit aside).
// Text that does not fit its rectangle (and is not best fit) overflows it; clip with a
// RectMask where that matters.
#pragma once
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace eng {

class Text : public Graphic, public LayoutSource {
  public:
    std::string text;                 // UTF-8; '\n' breaks lines
    std::shared_ptr<const Font> font; // empty: the engine's default chain
    float fontSize = 40;              // canvas units
    TextAlignX alignX = TextAlignX::Natural;
    TextAlignY alignY = TextAlignY::Top;
    bool wrap = true;
    bool bestFit = false; // the largest size in [minSize, maxSize] that fits the rectangle
    float minSize = 10, maxSize = 40; // canvas units
    float lineSpacing = 1;            // times the font's line height
    std::string language;             // BCP 47 tag for shaping ("sr"); empty: none
    bool visualOrder = false;         // text already in visual order: drawn as it stands

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

    void Populate(UiDrawList& list, const UiDrawContext& ctx) const override;
    void LayoutSizes(int axis, float width, LayoutSize& out) const override;

    // The layout as last drawn (view pixels); empty before the first draw.
    const TextLayoutResult& laidOut() const { return drawn_.result; }
    // Layouts done so far (cache misses), for tests and benchmarks.
    int layoutCount() const { return layouts_; }

  private:
    struct Cached {
        bool valid = false;
        std::string text, fontKey;
        TextStyle style;
        TextRect rect;
        TextLayoutResult result;
    };
    const Font& FontInUse() const;
    TextStyle StyleAt(float scale) const;
    float CanvasScale() const;
    // Lays out into cache unless it already holds this text, style and rectangle.
    const TextLayoutResult& LayoutInto(Cached& cache, const TextRect& rect,
                                       const TextStyle& style) const;

    mutable Cached drawn_, measured_[2]; // the draw, and the measure per axis
    mutable int layouts_ = 0;
};

} // namespace eng
