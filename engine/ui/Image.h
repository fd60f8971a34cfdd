// Image: a sprite (or a whole texture) stretched over the element's rectangle, tinted by
// its colour. Sliced images keep their border (sprite pixels = canvas units, as the
// interface is drawn at the reference size) and stretch only the middle, for panels and
// frames of any size. Without a sprite or texture it is a plain rectangle of its colour.
#pragma once
#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <glm/vec4.hpp>
#include <memory>

namespace eng {

class Image : public Graphic, public LayoutSource {
  public:
    enum class Type { Simple, Sliced };
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Texture> texture; // used when there is no sprite
    Type type = Type::Simple;
    glm::vec4 border{0.f};       // sliced: left, bottom, right, top in sprite pixels
    float borderScale = 1;       // sliced: canvas units per sprite pixel of the border
    bool preserveAspect = false; // simple: fit the sprite's aspect inside the rectangle

    // Cloned with its object (item templates of lists are cloned per item).
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    void Populate(UiDrawList& list, const UiDrawContext& ctx) const override;
    // Preferred size: the sprite's (or texture's) pixel size.
    void LayoutSizes(int axis, float width, LayoutSize& out) const override;
};

} // namespace eng
