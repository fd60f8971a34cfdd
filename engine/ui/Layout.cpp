/*
 * Measures elements and places the children of rows, columns and grids, one axis per call. Linear
 * groups measure from the sizes stored in their children, so those must be filled first.
 * PlaceChildren reads the group's own rectangle and writes the children's, so it must run from
 * parents down. A grid's rows depend on its width, so x has to be placed before y is measured.
 */
#include "engine/ui/Layout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

LayoutSize ElementLayoutSize(const RectTransform& rt, int axis) {
    LayoutSize out;
    const float width = rt.rect().size.x;
    for (const auto& c : rt.sceneObject().components()) {
        if (c->destroyPending || !c->enabled()) continue;
        if (auto* src = dynamic_cast<const LayoutSource*>(c.get())) {
            LayoutSize s;
            src->LayoutSizes(axis, width, s);
            // Several sources do not add up: preferred sizes of 80 and 120 give 120.
            out.min = std::max(out.min, s.min);
            out.preferred = std::max(out.preferred, s.preferred);
            out.flexible = std::max(out.flexible, s.flexible);
        }
    }
    if (auto* le = rt.sceneObject().GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->minSize[axis] >= 0) out.min = le->minSize[axis];
        if (le->preferredSize[axis] >= 0) out.preferred = le->preferredSize[axis];
        if (le->flexibleSize[axis] >= 0) out.flexible = le->flexibleSize[axis];
    }
    // An overridden min may exceed preferred: min 120 with preferred 80 becomes 120 and 120.
    // LinearLayoutGroup relies on this order, as std::clamp needs its low bound not above the high
    // one.
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& ch : sceneObject().children()) {
        if (!ch->activeSelf() || ch->destroyPending) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = ch->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignFraction(int axis) const {
    // Relies on UiAlign listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives 1 on x
    // and 5 / 3 = 1 gives 0.5 on y.
    const int i = int(childAlignment);
    if (axis == 0) return float(i % 3) * 0.5f; // left, centre, right
    return float(i / 3) * 0.5f;                // upper, middle, lower (from the top)
}

namespace {
// A child's sizes as its parent group uses them: its own sizes when the group controls
// that axis, else its sizeDelta for all three.
LayoutSize ChildSize(const RectTransform& rt, int axis, bool controlled) {
    if (controlled) return rt.layout[axis];
    const float s = rt.sizeDelta[axis];
    return {s, s, 0};
}
// Places a child on one axis; `start` counts from the left (x) or the top (y) of the
// group's rectangle, as the groups lay out from the upper left.
void SetFromStart(RectTransform& child, const RectTransform& group, int axis, float start,
                  float size) {
    const UiBox& r = group.rect();
    // y grows upwards while start counts down from the top: in a group from y 0 to 200, start 10
    // and size 30 give min 160.
    const float min = axis == 0 ? r.min.x + start : r.max().y - start - size;
    child.SetAxis(axis, min, size);
    child.driven[axis] = true;
}
} // namespace

void LinearLayoutGroup::LayoutSizes(int axis, float, LayoutSize& out) const {
    const bool mainAxis = (axis == 1) == vertical;
    const auto children = LaidOutChildren();
    LayoutSize sum;
    for (auto* ch : children) {
        LayoutSize s = ChildSize(*ch, axis, Controls(axis));
        if (Expands(axis)) s.flexible = std::max(s.flexible, 1.f);
        if (mainAxis) {
            sum.min += s.min;
            sum.preferred += s.preferred;
            sum.flexible += s.flexible;
        } else {
            sum.min = std::max(sum.min, s.min);
            sum.preferred = std::max(sum.preferred, s.preferred);
            sum.flexible = std::max(sum.flexible, s.flexible);
        }
    }
    // n children have n - 1 gaps; the size check keeps an empty group from turning children.size()
    // - 1 into a huge unsigned number.
    if (mainAxis && children.size() > 1) {
        const float gaps = spacing * float(children.size() - 1);
        sum.min += gaps;
        sum.preferred += gaps;
    }
    out.min = sum.min + PaddingSum(axis);
    out.preferred = sum.preferred + PaddingSum(axis);
    out.flexible = 0; // a group does not ask its own parent for space unless told to
}

void LinearLayoutGroup::PlaceChildren(int axis) const {
    auto* self = sceneObject().GetComponent<RectTransform>();
    if (!self) return;
    const auto children = LaidOutChildren();
    if (children.empty()) return;
    const bool mainAxis = (axis == 1) == vertical;
    const float inner = std::max(0.f, self->rect().size[axis] - PaddingSum(axis));
    const float align = AlignFraction(axis);

    if (!mainAxis) {
        for (auto* ch : children) {
            LayoutSize s = ChildSize(*ch, axis, Controls(axis));
            float size = s.preferred;
            if (Controls(axis))
                size = (Expands(axis) || s.flexible > 0) ? std::max(inner, s.min)
                                                         : std::clamp(inner, s.min, s.preferred);
            // A child larger than inner gives a negative offset: inner 100, size 140 and centred
            // alignment shift it by -20, so it sticks out evenly on both sides.
            SetFromStart(*ch, *self, axis, PaddingStart(axis) + (inner - size) * align, size);
        }
        return;
    }

    std::vector<LayoutSize> sizes;
    float minSum = 0, prefSum = 0, flexSum = 0;
    for (auto* ch : children) {
        LayoutSize s = ChildSize(*ch, axis, Controls(axis));
        if (Expands(axis)) s.flexible = std::max(s.flexible, 1.f);
        minSum += s.min;
        prefSum += s.preferred;
        flexSum += s.flexible;
        sizes.push_back(s);
    }
    const float gaps = spacing * float(children.size() - 1);
    // Example: inner 170, spacing 10 and two children of min 50, preferred 100 leave avail 160; t
    // = (160 - 100) / (200 - 100) = 0.6, so each gets 80.
    const float avail = inner - gaps;
    // Below the preferred total: between min and preferred; above it: the surplus goes
    // to the flexible children by their weight.
    const float t =
        prefSum > minSum ? std::clamp((avail - minSum) / (prefSum - minSum), 0.f, 1.f) : 1.f;
    // With avail 300, two children preferring 100 and weights 1 and 3, the surplus 100 splits into
    // 25 and 75, giving 125 and 175. Uncontrolled children get none.
    const float surplus = Controls(axis) && flexSum > 0 ? std::max(0.f, avail - prefSum) : 0.f;
    std::vector<float> final(children.size());
    float total = gaps;
    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSize& s = sizes[i];
        float size = s.preferred;
        if (Controls(axis)) {
            size = s.min + (s.preferred - s.min) * t;
            if (surplus > 0) size += surplus * s.flexible / flexSum;
        }
        final[i] = size;
        total += size;
    }
    // Here an overflow is cut to 0, so children too large for the group start at the padding and
    // run past the far end.
    float pos = PaddingStart(axis) + std::max(0.f, inner - total) * align;
    for (size_t i = 0; i < children.size(); ++i) {
        SetFromStart(*children[i], *self, axis, pos, final[i]);
        pos += final[i] + spacing;
    }
}

int GridLayoutGroup::Columns(float width) const {
    const int n = int(LaidOutChildren().size());
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case Constraint::FixedRowCount:
        return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::Flexible:
        break;
    }
    // n columns have n - 1 gaps, so adding one spacing lets a plain division count them: width
    // 320, cells 100, spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing a column
    // that just fits.
    const float inner = width - padding.left - padding.right + spacing.x;
    return std::max(1, int(std::floor((inner + 0.001f) / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::LayoutSizes(int axis, float width, LayoutSize& out) const {
    const int n = int(LaidOutChildren().size());
    int count; // cells along this axis
    if (axis == 0) {
        // The width is not settled yet on x, so a flexible grid asks for a near square, 10
        // children making 4 columns, and can shrink to one cell.
        count = constraint == Constraint::Flexible ? std::max(1, int(std::ceil(std::sqrt(n))))
                                                   : Columns(0);
        if (constraint == Constraint::Flexible) out.min = PaddingSum(0) + cellSize.x;
    } else {
        const int cols = Columns(width);
        count = (n + cols - 1) / cols;
    }
    const float size = PaddingSum(axis) + float(count) * cellSize[axis] +
                       float(std::max(0, count - 1)) * spacing[axis];
    out.preferred = size;
    if (axis == 1 || constraint != Constraint::Flexible) out.min = size;
}

void GridLayoutGroup::PlaceChildren(int axis) const {
    auto* self = sceneObject().GetComponent<RectTransform>();
    if (!self) return;
    const auto children = LaidOutChildren();
    if (children.empty()) return;
    const int n = int(children.size());
    const int cols = Columns(self->rect().size.x);
    const int rows = (n + cols - 1) / cols;
    // Fewer children than columns count only the filled cells, so a short single row is still
    // aligned as a block.
    const int along = axis == 0 ? std::min(cols, n) : rows;
    const float block = float(along) * cellSize[axis] + float(along - 1) * spacing[axis];
    const float inner = self->rect().size[axis] - PaddingSum(axis);
    const float start = PaddingStart(axis) + std::max(0.f, inner - block) * AlignFraction(axis);
    for (int i = 0; i < n; ++i) {
        // Row by row: with 3 columns, child 4 lands in column 1, row 1. A part-filled last row
        // stays at the left of the block.
        const int cell = axis == 0 ? i % cols : i / cols;
        SetFromStart(*children[size_t(i)], *self, axis,
                     start + float(cell) * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

} // namespace eng
