// The custom-colour picker as scene objects: a soft white panel holding a title, the
// colour wheel (hue / saturation disc, value bar), a swatch of the pick with its
// "#RRGGBB" and, when asked for, a "Done" button. Sizes are canvas units of the 1080 x
// 1920 reference view, finger-sized: the disc is 700 across, the bar's touch area 130 high.
//
// The panel object holds the eng::ColorWheel: a caller that wants the colour while the
// player drags (to show it on the head as it moves) listens to its onValueChanged; the
// onCommitted callback hears each release on the disc or the bar. Objects are named
// "ColorPicker" (the panel) and "ColorPicker…" below it, so a replay can `click` them.
#pragma once
#include "engine/gfx/Color.h"

#include "src/language/CodeTexts.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace eng {
class Scene;
class SceneObject;
class RectTransform;
} // namespace eng

namespace glam {

struct ColorPickerOptions {
    CodeText title = texts::kOwnColour; // its text table id and English
    eng::Color start{1, 1, 1, 1};       // the pick it opens with (a grey keeps hue 0)
    glm::vec2 anchor{0.5f, 0.5f};       // in the parent; the panel's pivot is its centre
    glm::vec2 position{0.f, 0.f};       // from the anchor
    std::function<void()> onDone; // set: a "Done" button runs it (the caller closes the panel)
    float scale = 1;              // of every size below (a smaller panel over a busy screen)
};

// Size of the panel the builder makes, at scale 1.
inline constexpr glm::vec2 kColorPickerSize{960.f, 1240.f};

eng::SceneObject* BuildColorPickerPanel(eng::Scene& scene, eng::RectTransform* parent,
                                        std::function<void(eng::Color)> onCommitted,
                                        const ColorPickerOptions& options = {});

} // namespace glam
