// One horizontal item list of the interface (hair styles, colours, make-up palettes,
// patterns, piercings): a rounded panel holding a masked viewport with the scroll view,
// the content row with the list engine (Scroll) and its ScrollManager, the inactive item
// template "ButtonEmpty", and a thin horizontal scrollbar along the panel's bottom that
// pauses painting while it is held (ScrollBarDisableRotOfModel).
//
// Placing one: pass the interface object it goes under (a canvas or a panel of it) and
// its rectangle there in canvas units (the reference view is 1080 x 1920), as for any
// RectTransform: anchors, pivot, position from the pivot's anchor point and size (with
// anchors apart on an axis, `size` on it is added to the anchors' span, so a negative
// value insets). The default is a strip 200 high across the parent's bottom edge, 20
// inset each side. Items are square, `itemSize` wide, with the panel's `padding` around
// them; the list must be at least itemSize + 2 * padding + barHeight high to show them
// whole. Then call `manager->OpenScroll(category)` (a category button) or
// `OpenScrollAfter` (while its panel re-opens).
//
//   auto list = glam::BuildItemList(scene, *bottomPanel,
//                                   {.name = "HairList", .anchorMin = {0, 1},
//                                    .anchorMax = {1, 1}, .pivot = {0.5f, 0},
//                                    .position = {0, 10}, .size = {-40, 200}});
//   list.manager->OpenScroll("Hair");
#pragma once
#include "engine/gfx/Color.h"
#include "engine/ui/Scrollbar.h"

#include <glm/vec2.hpp>
#include <string>

namespace eng {
class Image;
class RectTransform;
class Scene;
class SceneObject;
class ScrollView;
} // namespace eng
class Scroll;
class ScrollManager;

namespace glam {

struct ItemListSpec {
    std::string name = "ItemList";
    glm::vec2 anchorMin{0, 0}, anchorMax{1, 0}; // in the parent's rectangle
    glm::vec2 pivot{0.5f, 0};
    glm::vec2 position{0, 0}; // of the pivot, from its anchor point
    glm::vec2 size{-40, 200}; // sizeDelta: the size, or what is added to the anchors' span
    float itemSize = 150;     // an item's width and height
    float spacing = 16;       // between items
    float padding = 12;       // inside the panel around the items
    float barHeight = 14;     // the scrollbar under the items
};

// What a list is made of, for the caller's bindings and for tests.
struct ItemList {
    eng::SceneObject* root = nullptr;        // the panel, named spec.name
    eng::ScrollView* view = nullptr;         // on root/Viewport
    eng::SceneObject* content = nullptr;     // root/Viewport/Content
    Scroll* scroll = nullptr;                // on the content
    ScrollManager* manager = nullptr;        // on the content
    eng::Scrollbar* bar = nullptr;           // root/Scrollbar
    eng::SceneObject* buttonEmpty = nullptr; // the template under the content
};

// Builds the list under `parent`; registers the catalogue item kinds in the scene.
ItemList BuildItemList(eng::Scene& scene, eng::SceneObject& parent, const ItemListSpec& spec = {});

// The pieces the lists are made of, for lists of other shapes (the saved designs): a
// rectangle under `parent`; its image (`border` > 0: sliced, corners at half size); a
// scrollbar on `barRt` (its pill track, the sliding area and the handle).
eng::RectTransform* ListRect(eng::Scene& scene, const std::string& name, eng::SceneObject* parent);
eng::Image* ListPicture(eng::Scene& scene, eng::RectTransform& rt, const std::string& sprite,
                        eng::Color color, float border = 0);
eng::Scrollbar* ListScrollbar(eng::Scene& scene, eng::RectTransform& barRt,
                              eng::Scrollbar::Direction direction, eng::Color track,
                              eng::Color handleColor);

} // namespace glam
