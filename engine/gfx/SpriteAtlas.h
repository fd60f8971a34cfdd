// SpriteAtlas: many small pictures packed into few textures, so an interface made of them
// draws in few calls (the renderer merges quads only while the texture stays the same).
// Shelf packing, tallest first, with a clear gutter around each picture so bilinear
// filtering never pulls in a neighbour. Pictures larger than a page get a page of their own;
// one that no texture can hold with its gutter is logged by name and left out.
#pragma once
#include "engine/gfx/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct SpriteAtlas {
    std::vector<std::shared_ptr<Texture>> pages;
    std::map<std::string, std::shared_ptr<Sprite>> sprites; // by name

    // Packs the named pictures (null ones are left out). Pages are RGBA32, pageSize square.
    static SpriteAtlas
    Pack(const std::vector<std::pair<std::string, std::shared_ptr<Texture>>>& pictures,
         int pageSize = 2048, int gutter = 2);
};

} // namespace eng
