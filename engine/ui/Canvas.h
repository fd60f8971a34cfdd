// Canvas: the root of an interface tree, laid out in canvas units and drawn over the 3D
// view. The reference view is 1080 x 1920 units; the canvas scales it to the view by the
// width, the height or (match 0.5) the mean of the two in log space, so on the game's
// letterboxed 9:16 view one unit is exactly view width / 1080 pixels and on any other
// shape the interface neither overflows nor shrinks to nothing.
//
// Per frame:
//   Layout(viewW, viewH)  every RectTransform's rect(), axis by axis (see Layout.h); the
//                         canvas does it itself at the end of the late phase, for the
//                         screen size of eng::Application, so headless runs have it too
//   Build(list)           (the renderer's hook, after the layout) quads of every active, enabled
//   graphic in hierarchy order
//                         (a parent before its children, children in order), clipped by
//                         RectMasks, faded by CanvasGroups
// Canvases draw by sortingOrder (ties: scene order); the event system hits them in the
// reverse order, so what is drawn on top takes the touch.
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/UiDrawList.h"

#include <glm/vec2.hpp>
#include <vector>

namespace eng {

class Scene;
class Graphic;

class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.5f; // 0: by width, 1: by height
    int sortingOrder = 0;

    float ScaleFor(int viewW, int viewH) const;
    float scaleFactor() const { return scale_; } // view pixels per unit, of the last layout
    int viewWidth() const { return viewW_; }
    int viewHeight() const { return viewH_; }

    void Layout(int viewW, int viewH);
    int ExecutionOrder() const override { return 10000; } // after every other LateUpdate
    void LateUpdate() override;
    void Build(UiDrawList& list) const;
    // Graphics the pointer can hit, in drawing order (the last is on top), with the clip
    // each is hit inside (view pixels).
    struct Target {
        Graphic* graphic;
        UiRect clip;
    };
    std::vector<Target> RaycastTargets() const;

    // Every active, enabled canvas of the scene in drawing order.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);
    // Builds every canvas of the scene, as last laid out, into list (cleared first).
    static void BuildAll(const Scene& scene, UiDrawList& list);
    // Lays out and builds every canvas of the scene into list (cleared first).
    static void LayoutAndBuildAll(const Scene& scene, int viewW, int viewH, UiDrawList& list);

  private:
    float scale_ = 1;
    int viewW_ = 0, viewH_ = 0;
};

} // namespace eng
