/*
 * Copies pictures into shared pages and returns a sprite for each name, pointing at its rectangle
 * there. Pictures go left to right along a shelf, shelves stack upwards, and a full page gives way
 * to a new one. The cursor x, y and the shelf height always refer to the newest page; earlier
 * pages are not revisited.
 */
#include "engine/gfx/SpriteAtlas.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace eng {

SpriteAtlas
SpriteAtlas::Pack(const std::vector<std::pair<std::string, std::shared_ptr<Texture>>>& pictures,
                  int pageSize, int gutter) {
    SpriteAtlas out;
    std::vector<const std::pair<std::string, std::shared_ptr<Texture>>*> order;
    for (const auto& p : pictures)
        if (p.second && p.second->width() > 0 && p.second->height() > 0) order.push_back(&p);
    // Similar heights share a shelf, which wastes less space; the stable sort keeps input order
    // among equals, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return a->second->height() > b->second->height(); });

    std::shared_ptr<Texture> page;
    int x = 0, y = 0, shelf = 0;
    auto newPage = [&](int w, int h) {
        page = std::make_shared<Texture>(w, h);
        page->name = "SpriteAtlas" + std::to_string(out.pages.size());
        out.pages.push_back(page);
        x = y = shelf = 0;
    };
    for (const auto* p : order) {
        const Texture& src = *p->second;
        const int w = src.width() + 2 * gutter, h = src.height() + 2 * gutter;
        // Texture refuses such a size and becomes 0 x 0, so the row copy would write out of
        // bounds.
        if (w > Texture::kMaxSize || h > Texture::kMaxSize) {
            // Not even a page of its own can hold it with its gutter.
            Log::Error("Sprite atlas: picture \"" +
                       Escaped(src.name.empty() ? p->first : src.name) + "\" is " +
                       std::to_string(src.width()) + " x " + std::to_string(src.height()) +
                       ", larger than a page can hold (" +
                       std::to_string(Texture::kMaxSize - 2 * gutter) + " a side); left out");
            continue;
        }
        if (w > pageSize || h > pageSize) {
            newPage(w, h); // a page of its own
        } else {
            if (!page || page->width() != pageSize) newPage(pageSize, pageSize);
            // With pageSize 64 and gutter 2, 28 x 28 pictures take 32 x 32 cells: the third starts
            // a shelf at y 32, the fifth a new page.
            if (x + w > pageSize) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            if (y + h > pageSize) newPage(pageSize, pageSize);
        }
        // Rows copy straight across: both are bottom row first.
        auto dst = page->Pixels();
        auto from = src.Pixels();
        for (int row = 0; row < src.height(); ++row)
            std::memcpy(&dst[size_t(y + gutter + row) * size_t(page->width()) + size_t(x + gutter)],
                        &from[size_t(row) * size_t(src.width())],
                        size_t(src.width()) * sizeof(Color32));
        auto s = std::make_shared<Sprite>();
        s->name = p->first;
        s->texture = page;
        s->x = float(x + gutter);
        s->y = float(y + gutter);
        s->w = float(src.width());
        s->h = float(src.height());
        // For a repeated name the picture packed last wins; the earlier one still occupies its
        // cell.
        out.sprites[p->first] = s;
        x += w;
        shelf = std::max(shelf, h);
    }
    // Writes through Pixels() leave the version alone, so each page is marked once, after its last
    // copy.
    for (auto& pg : out.pages)
        pg->Apply();
    return out;
}

} // namespace eng
