/*
 * Lays out a tree of RectTransforms, then turns it into draw lists or pointer targets. Layout
 * settles the scale and runs Sizes from the leaves up and Place from the root down, once per axis.
 * Build and RaycastTargets share Walk, so drawing and hit testing agree on order and clipping.
 * Both read the scale and view size that the last Layout stored, so it has to run first.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Children are measured before their parent, so their layout values are ready when the parent's
// size is worked out. The driven flag is cleared on the way, so a mark from an earlier layout does
// not keep Place from positioning the child. A child without a RectTransform ends the descent
// there.
void Sizes(RectTransform& rt, int axis) {
    for (const auto& ch : rt.sceneObject().children()) {
        if (!ch->activeSelf()) continue;
        if (auto* c = ch->GetComponent<RectTransform>()) {
            c->driven[axis] = false;
            Sizes(*c, axis);
        }
    }
    rt.layout[axis] = ElementLayoutSize(rt, axis);
}

void Place(RectTransform& rt, int axis) {
    // The group goes first: children it marks as driven are left where it put them, and the rest
    // are placed by their own settings below.
    if (auto* g = rt.sceneObject().GetComponent<LayoutGroup>(); g && g->enabled())
        g->PlaceChildren(axis);
    const UiBox& r = rt.rect();
    for (const auto& ch : rt.sceneObject().children()) {
        if (!ch->activeSelf()) continue;
        auto* c = ch->GetComponent<RectTransform>();
        if (!c) continue;
        if (!c->driven[axis]) {
            // Stays -1 unless an enabled fitter asks for the minimum or preferred size.
            float size = -1;
            if (auto* f = ch->GetComponent<ContentSizeFitter>(); f && f->enabled()) {
                if (f->fit(axis) == ContentSizeFitter::Fit::MinSize) size = c->layout[axis].min;
                if (f->fit(axis) == ContentSizeFitter::Fit::PreferredSize)
                    size = c->layout[axis].preferred;
            }
            c->PlaceInParent(axis, r.min[axis], r.size[axis], size);
        }
        // A child's rectangle must be settled on this axis before its own children are placed in
        // it.
        Place(*c, axis);
    }
}

UiRect ToViewRect(const UiBox& b, float scale) {
    // Rounds outwards so partly covered pixels stay inside: 10.4 to 20.2 at scale 1 becomes x 10,
    // width 11.
    const int x0 = int(std::floor(b.min.x * scale)), y0 = int(std::floor(b.min.y * scale));
    const int x1 = int(std::ceil(b.max().x * scale)), y1 = int(std::ceil(b.max().y * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give size 0, not a negative one: 0 to 10 against 20 to 30 has
    // width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Walks the canvas's tree in drawing order, with the clip and group state of each object.
struct WalkState {
    UiRect clip;
    float alpha = 1;
    bool blocks = true;
};
template <class Fn>
void Walk(const SceneObject& obj, WalkState st, float scale, bool isRoot, const Fn& fn) {
    // Cuts off the whole subtree, not just this object.
    if (!obj.activeSelf() || obj.destroyPending) return;
    if (!isRoot && obj.GetComponent<Canvas>()) return; // a nested canvas draws on its own
    if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) {
        // A group of 0.5 inside another of 0.5 gives 0.25, or 0.5 if the inner one ignores its
        // parents. The state is passed by value, so siblings do not see the change.
        st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
        st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
    }
    // The clip shrinks before the callback runs, so a mask also cuts graphics on its own object.
    // Nested masks can only narrow it.
    if (auto* m = obj.GetComponent<RectMask>(); m && m->enabled())
        if (auto* rt = obj.GetComponent<RectTransform>())
            st.clip = Intersect(st.clip, ToViewRect(rt->rect(), scale));
    fn(obj, st);
    for (const auto& ch : obj.children())
        Walk(*ch, st, scale, false, fn);
}

} // namespace

float Canvas::ScaleFor(int viewW, int viewH) const {
    // The lower bound of 1 keeps zero sizes out of the division and the logarithm.
    const float sw = float(std::max(1, viewW)) / std::max(1.f, referenceResolution.x);
    const float sh = float(std::max(1, viewH)) / std::max(1.f, referenceResolution.y);
    const float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // At 2160 x 1920 against 1080 x 1920 the ratios are 2 and 1; match 0.5 gives the square root
    // of 2, about 1.41.
    return std::exp2(std::log2(sw) * (1 - t) + std::log2(sh) * t);
}

void Canvas::Layout(int viewW, int viewH) {
    viewW_ = std::max(1, viewW);
    viewH_ = std::max(1, viewH);
    scale_ = ScaleFor(viewW_, viewH_);
    auto* root = sceneObject().GetComponent<RectTransform>();
    if (!root) root = sceneObject().AddComponent<RectTransform>();
    // The view in canvas units: 540 x 960 pixels at scale 0.5 is 1080 x 1920.
    const glm::vec2 size{float(viewW_) / scale_, float(viewH_) / scale_};
    // The horizontal axis is finished completely before the vertical one starts, so heights can
    // depend on final widths.
    for (int axis = 0; axis < 2; ++axis) {
        Sizes(*root, axis);
        root->SetAxis(axis, 0, size[axis]);
        Place(*root, axis);
    }
}

void Canvas::LateUpdate() {
    Layout(Application::screenWidth(), Application::screenHeight());
}

void Canvas::Build(UiDrawList& list) const {
    UiDrawContext ctx;
    ctx.scale = scale_;
    WalkState st{{0, 0, viewW_, viewH_}, 1, true};
    Walk(sceneObject(), st, scale_, true, [&](const SceneObject& obj, const WalkState& s) {
        ctx.clip = s.clip;
        ctx.alpha = s.alpha;
        // Skips this object's graphics but not its children, since a group further down may ignore
        // its parents and be visible again.
        if (s.clip.empty() || s.alpha <= 0) return;
        for (const auto& c : obj.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get());
                g && g->enabled() && !c->destroyPending)
                g->Populate(list, ctx);
    });
}

std::vector<Canvas::Target> Canvas::RaycastTargets() const {
    std::vector<Target> out;
    WalkState st{{0, 0, viewW_, viewH_}, 1, true};
    Walk(sceneObject(), st, scale_, true, [&](const SceneObject& obj, const WalkState& s) {
        // Alpha plays no part here: a fully faded graphic is still a target while its groups block
        // raycasts.
        if (!s.blocks) return;
        for (const auto& c : obj.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get());
                g && g->enabled() && g->raycastTarget && !c->destroyPending)
                out.push_back({g, s.clip});
    });
    return out;
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    auto all = scene.FindComponents<Canvas>();
    std::erase_if(all, [](Canvas* c) { return !c->enabled(); });
    // The stable sort keeps the found order among canvases of equal sortingOrder.
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

void Canvas::BuildAll(const Scene& scene, UiDrawList& list) {
    list.Clear();
    for (Canvas* c : InDrawOrder(scene))
        c->Build(list);
}

void Canvas::LayoutAndBuildAll(const Scene& scene, int viewW, int viewH, UiDrawList& list) {
    list.Clear();
    for (Canvas* c : InDrawOrder(scene)) {
        // Layout comes first because Build reads the rectangles and scale it leaves.
        c->Layout(viewW, viewH);
        c->Build(list);
    }
}

} // namespace eng
