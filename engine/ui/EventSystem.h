// EventSystem: routes the pointer (button 0: the mouse's left button or the first touch)
// to the topmost interface target under it. There is one current event system; the game
// may disable it as a whole (the input gate does while an ad covers the game), and a
// disabled system delivers nothing and takes no press.
//
// Per frame, in its Update (it runs before every other component's Update):
//   press    the topmost raycast target under the pointer, over every canvas, is hit; if
//            there is one, the press belongs to the interface (Input::ClaimPress: the game
//            does not see it, so no stroke starts under a button or a panel) and the first
//            handler from the hit object up gets OnPointerDown
//   hold     past dragThreshold pixels from the press, the first drag handler from the hit
//            up gets OnBeginDrag (a pressed element that is not that handler gets
//            OnPointerUp and no click), then OnDrag every frame the pointer moves
//   release  the pressed element gets OnPointerUp, then OnPointerClick if the pointer is
//            still over it; a drag gets OnEndDrag
//   hover    with no press held, the element a press would go to is the hovered one
// A press that started off the interface is never taken later: a stroke that begins on
// the face goes on painting when the pointer crosses a panel.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

namespace eng {

class Graphic;

class EventSystem : public Component {
  public:
    static EventSystem* current(); // the active one, or nullptr
    static void SetCurrent(EventSystem* es);

    float dragThreshold = 10; // view pixels

    // The topmost raycast target at a view point, or nullptr (the canvases must have been
    // laid out: the app does so every frame).
    static Graphic* Raycast(const Scene& scene, glm::vec2 viewPoint);
    // True while the pointer is over an interface element that takes touches.
    bool IsPointerOverGameObject() const;
    SceneObject* pressedObject() const; // the element holding the current press
    // The element a press would go to now, while no press is held (a mouse hovering over
    // it), else nullptr: controls show they are live.
    const Component* hovered() const { return hovered_.get(); }

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void Update() override;
    void OnDisable() override; // an open press ends without a click
    void OnDestroy() override;

  private:
    void EndPress(glm::vec2 p, bool allowClick);
    Ref<Component> press_, drag_; // the handlers of the current press
    Ref<SceneObject> hit_;        // what the press landed on
    Ref<Component> hovered_;      // under the pointer while no press is held
    bool pressing_ = false, dragging_ = false;
    glm::vec2 pressPos_{0.f}, lastPos_{0.f};
};

} // namespace eng
