// Layout: how big elements want to be, and the groups that place their children.
//
// The canvas lays out one axis at a time, x first, then y (so a text's height can depend
// on its laid-out width):
//   1. sizes, children before parents: every element's min / preferred / flexible size on
//      the axis, from its LayoutSources (image, text, layout group) and a LayoutElement,
//      which overrides where it sets a value (>= 0);
//   2. placement, parents before children: a layout group sets the rectangle of each
//      child it controls on the axis (the child's anchors are then ignored on it); other
//      children follow their anchors; a ContentSizeFitter sizes its own element to its
//      min or preferred size.
// Inactive children and children with LayoutElement::ignoreLayout take no part.
#pragma once
#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <vector>

namespace eng {

class RectTransform;

struct LayoutSize {
    float min = 0, preferred = 0, flexible = 0;
};

// A component that tells the layout its size (mixed into Image, Text, the groups).
class LayoutSource {
  public:
    virtual ~LayoutSource() = default;
    // Sizes on axis (0 = x, 1 = y); width is the element's laid-out width when axis is 1.
    virtual void LayoutSizes(int axis, float width, LayoutSize& out) const = 0;
};

class LayoutElement : public Cloneable<LayoutElement> {
  public:
    bool ignoreLayout = false;
    glm::vec2 minSize{-1}, preferredSize{-1}, flexibleSize{-1}; // < 0: not set
};

enum class UiAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public LayoutSource {
  public:
    UiPadding padding;
    UiAlign childAlignment = UiAlign::UpperLeft;

    // The children this group places, in order.
    std::vector<RectTransform*> LaidOutChildren() const;
    // Places the controlled children on axis inside this element's rectangle.
    virtual void PlaceChildren(int axis) const = 0;

  protected:
    float AlignFraction(int axis) const; // 0 = start (left / top), 1 = end
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingSum(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
};

// A row (horizontal) or a column (vertical, top to bottom) of children.
class LinearLayoutGroup : public LayoutGroup {
  public:
    explicit LinearLayoutGroup(bool isVertical = false) : vertical(isVertical) {}
    bool vertical;
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true; // else the child's sizeDelta
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void LayoutSizes(int axis, float width, LayoutSize& out) const override;
    void PlaceChildren(int axis) const override;

  private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};
class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.f};
    glm::vec2 spacing{0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int Columns(float width) const; // for the element's width
    void LayoutSizes(int axis, float width, LayoutSize& out) const override;
    void PlaceChildren(int axis) const override;
};

// Sizes its own element to its content (list content grows with its items).
class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
  public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained, verticalFit = Fit::Unconstrained;
    Fit fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
};

// The combined sizes of an element on an axis (what its sources and LayoutElement say).
LayoutSize ElementLayoutSize(const RectTransform& rt, int axis);

} // namespace eng
