// Graphic: something an interface element draws (image, text), and what the pointer can
// hit. Draws only while its component is enabled and its object active; colour is the
// element's own (the game sets it: colour tags, markers), tint is the state colour a
// Selectable lays over it (pressed, disabled), so the two never overwrite each other.
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/UiDrawList.h"

namespace eng {

class RectTransform;

// What a graphic needs to emit its quads: the mapping from canvas units to view pixels,
// the clip rectangle of its masks and the alpha of its canvas groups.
struct UiDrawContext {
    float scale = 1;       // view pixels per canvas unit
    glm::vec2 offset{0.f}; // view pixels of the canvas origin
    UiRect clip;           // view pixels
    float alpha = 1;       // product of the enclosing canvas groups' alphas
    glm::vec2 ToView(glm::vec2 canvasPoint) const { return offset + canvasPoint * scale; }
};

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true; // the pointer can hit it (and so it blocks painting)
    Color tint{1, 1, 1, 1};    // set by the Selectable that uses this graphic

    RectTransform* rectTransform() const;
    // The colour as drawn: colour x tint x group alpha, as bytes.
    Color32 DrawColor(const UiDrawContext& ctx) const;
    // Appends this graphic's quads; called in hierarchy order by the canvas.
    virtual void Populate(UiDrawList& list, const UiDrawContext& ctx) const = 0;
};

} // namespace eng
