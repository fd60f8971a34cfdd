/*
 * Polls the mouse once per Update and turns its state into press, drag, release and hover calls on
 * PointerHandler components. A press raycasts once and stores the handlers it found in press_ and
 * drag_; later frames work from those, so the press survives the pointer leaving the element.
 * EndPress closes a press for both Update and OnDisable. Handlers run in the middle of these
 * steps, so the state they could touch is read again through the Refs or cleared beforehand.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng {
namespace {

Ref<EventSystem>& currentRef() {
    static Ref<EventSystem> r;
    return r;
}

// The first component from obj upwards that handles the pointer in the asked way.
Component* HandlerFrom(SceneObject* obj, bool drag) {
    for (SceneObject* o = obj; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            // A disabled or dying component does not stop the search: it goes on to the object's
            // next component, then to the parent.
            if (c->destroyPending || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (drag ? h->WantsDrag() : h->WantsPress())) return c.get();
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& c) {
    return dynamic_cast<PointerHandler*>(c.get());
}

// Half-open, so adjoining rectangles never share a point: with x = 10 and w = 5 it takes 10 up to
// but not including 15, and zero width takes nothing.
bool Inside(const UiRect& r, glm::vec2 p) {
    return p.x >= float(r.x) && p.y >= float(r.y) && p.x < float(r.x + r.w) &&
           p.y < float(r.y + r.h);
}

} // namespace

EventSystem* EventSystem::current() {
    return currentRef().get();
}
void EventSystem::SetCurrent(EventSystem* es) {
    currentRef().reset(es);
}
void EventSystem::Awake() {
    if (!current()) SetCurrent(this);
}
void EventSystem::OnDestroy() {
    if (current() == this) SetCurrent(nullptr);
}

Graphic* EventSystem::Raycast(const Scene& scene, glm::vec2 p) {
    auto canvases = Canvas::InDrawOrder(scene);
    // Walks the draw order backwards, because what is drawn last lies on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        const auto targets = canvas.RaycastTargets();
        // Clips are in view pixels but rectangles in canvas units: at scale 2, a pointer at (300,
        // 200) is tested against the clip as it is and against the rectangle as (150, 100).
        const glm::vec2 units = p / canvas.scaleFactor();
        for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
            if (!Inside(t->clip, p)) continue;
            const RectTransform* rt = t->graphic->rectTransform();
            if (rt && rt->rect().Contains(units)) return t->graphic;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    return isActiveAndEnabled() && Raycast(scene(), Input::mousePosition()) != nullptr;
}

SceneObject* EventSystem::pressedObject() const {
    Component* c = press_.get();
    return c ? &c->sceneObject() : nullptr;
}

void EventSystem::Update() {
    if (current() != this) return;
    const glm::vec2 p = Input::mousePosition();
    if (Input::RawMouseButtonDown(0) && !pressing_) {
        if (Graphic* g = Raycast(scene(), p)) {
            Input::ClaimPress();
            pressing_ = true;
            dragging_ = false;
            pressPos_ = lastPos_ = p;
            hit_.reset(&g->sceneObject());
            // Both searches start at the same hit but may end at different components, such as a
            // button for the press and the list around it for the drag.
            press_.reset(HandlerFrom(&g->sceneObject(), false));
            drag_.reset(HandlerFrom(&g->sceneObject(), true));
            if (auto* h = AsHandler(press_)) h->OnPointerDown({p, pressPos_, {0, 0}});
        }
    }
    if (!pressing_) {
        Graphic* g = Raycast(scene(), p);
        hovered_.reset(g ? HandlerFrom(&g->sceneObject(), false) : nullptr);
        return;
    }
    hovered_.reset();
    // The release frame counts too, so the last movement still reaches the drag handler before
    // EndPress.
    if (Input::RawMouseButton(0) || Input::RawMouseButtonUp(0)) {
        const glm::vec2 delta = p - lastPos_;
        // Measured straight from the press point, not along the path: with a threshold of 10, a
        // press at (100, 100) starts to drag at (106, 108), which is exactly 10 away.
        if (!dragging_ && drag_ && glm::length(p - pressPos_) >= dragThreshold) {
            dragging_ = true;
            if (auto* h = AsHandler(drag_)) h->OnBeginDrag({p, pressPos_, delta});
            if (press_.get() != drag_.get()) {
                if (auto* h = AsHandler(press_)) h->OnPointerUp({p, pressPos_, delta});
                press_.reset();
            }
        }
        if (dragging_ && delta != glm::vec2(0)) {
            if (auto* h = AsHandler(drag_)) h->OnDrag({p, pressPos_, delta});
        }
        lastPos_ = p;
    }
    if (!Input::RawMouseButton(0)) EndPress(p, true);
}

void EventSystem::EndPress(glm::vec2 p, bool allowClick) {
    const PointerEvent e{p, pressPos_, p - lastPos_};
    // Copied and cleared before any handler runs: if one leads back into OnDisable, pressing_ is
    // already false and the press is not ended twice.
    Ref<Component> press = press_, drag = drag_;
    const bool dragging = dragging_;
    pressing_ = dragging_ = false;
    press_.reset();
    drag_.reset();
    hit_.reset();
    if (auto* h = AsHandler(press)) {
        h->OnPointerUp(e);
        if (allowClick) {
            Graphic* g = Raycast(scene(), p);
            // Compares handlers, not graphics, so releasing over another graphic of the same
            // button still clicks.
            if (g && HandlerFrom(&g->sceneObject(), false) == press.get())
                if (auto* again = AsHandler(press)) again->OnPointerClick(e);
        }
    }
    if (dragging)
        if (auto* h = AsHandler(drag)) h->OnEndDrag(e);
}

void EventSystem::OnDisable() {
    if (pressing_) EndPress(lastPos_, false);
}

} // namespace eng
