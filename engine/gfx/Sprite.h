// Sprite: a rectangle of a texture with a pivot, what interface images show.
#pragma once
#include "engine/gfx/Texture.h"

#include <memory>
#include <string>

namespace eng {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    float x = 0, y = 0, w = 0, h = 0;   // pixel rectangle, origin bottom-left
    float pivotX = 0.5f, pivotY = 0.5f; // fraction of the rectangle, (0, 0) = bottom-left
};

// A sprite covering the whole texture, named name, pivot in the centre.
inline std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    if (texture) {
        s->w = float(texture->width());
        s->h = float(texture->height());
    }
    s->texture = std::move(texture);
    return s;
}

} // namespace eng
