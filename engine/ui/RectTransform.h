// RectTransform: an interface element's rectangle, placed inside its parent's rectangle.
//
// Units are canvas units: the reference view is 1080 x 1920 of them (see Canvas.h). Per
// axis, the anchors pick two points of the parent's rectangle (as fractions, 0 = left or
// bottom); the element spans those points plus sizeDelta, and its pivot (a fraction of its
// own size) sits at the pivot's point between the anchors plus anchoredPosition:
//   anchors together (a point):  size = sizeDelta, pivot at that point + anchoredPosition
//   anchors apart (a stretch):   size = anchor span + sizeDelta (negative sizeDelta insets)
// A parent's layout group may drive an axis instead (then the fields above are ignored on
// that axis). Canvas::Layout computes rect() for the whole tree once per frame; read it
// after the layout, never while changing the fields (it is not recomputed on the spot).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

#include <glm/vec2.hpp>

namespace eng {

struct UiBox { // a rectangle in canvas units, origin bottom-left
    glm::vec2 min{0.f}, size{0.f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    friend bool operator==(const UiBox&, const UiBox&) = default;
};

class RectTransform : public Cloneable<RectTransform> {
  public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};

    // Shorthands for the common placements.
    void SetStretch(glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0}); // fills the parent
    void SetAnchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     glm::vec2 pivotAt = {0.5f, 0.5f});

    // After the canvas's layout pass: the rectangle in canvas units.
    const UiBox& rect() const { return rect_; }
    RectTransform* parentRect() const; // the parent object's RectTransform, if any

    // Layout side: the rectangle on one axis (0 = x, 1 = y), set by the canvas or by a
    // parent's layout group (driven = the group owns that axis this frame).
    void SetAxis(int axis, float min, float size) {
        rect_.min[axis] = min;
        rect_.size[axis] = size;
    }
    // The placement from the anchors inside a parent of parentMin/parentSize on one axis.
    void PlaceInParent(int axis, float parentMin, float parentSize, float sizeOverride = -1);
    bool driven[2] = {false, false};
    LayoutSize layout[2]; // this frame's sizes per axis, filled before placement

  private:
    UiBox rect_;
};

} // namespace eng
