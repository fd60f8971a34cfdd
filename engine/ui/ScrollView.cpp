/*
 * Scrolls a content rectangle inside a viewport by changing its anchoredPosition, one axis at a
 * time and in canvas units. Drags, the wheel, scrollbars and the motion after a release all go by
 * ContentMin, which includes moves already made this frame. Drag events move the content as they
 * arrive; LateUpdate then handles the wheel, animates, updates the scrollbars and reports a
 * changed position, in that order. velocity_ links the steps: a drag measures it, inertia and the
 * spring use it up, and wheel or scrollbar moves clear it.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kEdgeSlack = 1e-3f; // canvas units: closer to an end is at it

// How far a content pulled past an end by overStretch follows the pointer: less and
// less the further it goes, never more than the viewport's length.
float RubberDelta(float overStretch, float viewLength) {
    if (viewLength <= 0) return 0;
    // With a view of 1000, a pull of 100 gives about 52 and a pull of 1000 about 355; the sign of
    // overStretch is put back below.
    const float pulled = 1 - 1 / (std::abs(overStretch) * 0.55f / viewLength + 1);
    return pulled * viewLength * (overStretch < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target over about smoothTime seconds (the usual
// closed-form approximation); it stops at the target instead of passing it.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    // speed is read and written back, so the caller must keep it between frames for the motion to
    // stay smooth.
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The two sides agree when the step has reached or crossed the target: from 0 towards 10 an
    // out of 10.4 gives true and true, from 10 towards 0 an out of -0.4 gives false and false.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

// Returns 0 when there is no canvas or its scale is not positive; callers divide by the result, so
// they must stop on 0.
float CanvasScale(const Component& c) {
    auto* canvas = c.sceneObject().GetComponentInParent<Canvas>();
    return canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 0.f;
}

} // namespace

const RectTransform* ScrollView::View() const {
    if (const RectTransform* v = viewport.get()) return v;
    return sceneObject().GetComponent<RectTransform>();
}

float ScrollView::ContentLength(int axis) const {
    const RectTransform* c = content.get();
    return c ? c->rect().size[axis] : 0.f;
}

float ScrollView::ViewLength(int axis) const {
    const RectTransform* v = View();
    return v ? v->rect().size[axis] : 0.f;
}

// From the last layout's rectangles and the current anchoredPosition, so a move made this
// frame (before the canvas lays it out) counts at once.
float ScrollView::ContentMin(int axis) const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    const float size = c->rect().size[axis];
    const RectTransform* p = c->parentRect();
    // On an axis driven by a layout group the anchors are ignored, so the laid-out rectangle is
    // the only valid answer; the same goes for content without a parent rectangle.
    if (!p || c->driven[axis]) return c->rect().min[axis];
    const UiBox& pb = p->rect();
    const float a0 = pb.min[axis] + c->anchorMin[axis] * pb.size[axis];
    const float a1 = pb.min[axis] + c->anchorMax[axis] * pb.size[axis];
    // For a parent from 0 to 1000, both anchors and the pivot at 1, an offset of 30 and a size of
    // 1500, the pivot lands at 1030 and the content starts at -470.
    const float pivotAt = a0 + (a1 - a0) * c->pivot[axis] + c->anchoredPosition[axis];
    return pivotAt - size * c->pivot[axis];
}

// True only when the content is longer than the view. Other methods rely on this for non-null
// content and view, and for a length difference above zero to divide by.
bool ScrollView::Scrolls(int axis) const {
    const bool on = axis == 0 ? horizontal : vertical;
    return on && content && View() && ContentLength(axis) > ViewLength(axis);
}

// Returns the correction that brings the content back to the nearest end after a move by delta,
// without making the move. With a view from 0 to 500 and content of 800, the start may lie from
// -300 to 0: a start at 40 gives -40, one at -350 gives 50.
float ScrollView::EdgeOffset(int axis, float delta) const {
    if (movementType == MovementType::Unrestricted || !Scrolls(axis)) return 0;
    const float viewMin = View()->rect().min[axis];
    const float lo = viewMin + ViewLength(axis) - ContentLength(axis); // showing the far end
    const float min = ContentMin(axis) + delta;
    const float off = std::clamp(min, lo, viewMin) - min;
    return std::abs(off) < kEdgeSlack ? 0.f : off; // float noise at an end is no offset
}

void ScrollView::MoveContent(int axis, float delta) {
    if (auto* c = content.get()) c->anchoredPosition[axis] += delta;
}

// 0 means the left or bottom end is showing, 1 the opposite end: content of 800 starting at -150
// in a view of 500 from 0 gives 150 / 300 = 0.5. Content pulled past an end gives values outside 0
// to 1, and an axis that does not scroll reads 0.
glm::vec2 ScrollView::normalizedPosition() const {
    glm::vec2 n{0.f};
    for (int a = 0; a < 2; ++a)
        if (Scrolls(a))
            n[a] = (View()->rect().min[a] - ContentMin(a)) / (ContentLength(a) - ViewLength(a));
    return n;
}

void ScrollView::SetAxisPosition(int axis, float t) {
    if (!Scrolls(axis)) return;
    // NaN is tested separately because clamp would let it through into anchoredPosition.
    t = std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f);
    const float target = View()->rect().min[axis] - t * (ContentLength(axis) - ViewLength(axis));
    MoveContent(axis, target - ContentMin(axis));
    // Otherwise leftover inertia would carry the content away from the position just set.
    velocity_[axis] = 0;
}

void ScrollView::SetNormalizedPosition(glm::vec2 p) {
    SetAxisPosition(0, p.x);
    SetAxisPosition(1, p.y);
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    const float s = CanvasScale(*this);
    if (!content || s <= 0) return;
    dragging_ = true;
    velocity_ = {0, 0};
    dragStartPointer_ = e.position / s; // from here, so the content does not jump
    dragStartContent_ = content->anchoredPosition;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    const float s = CanvasScale(*this);
    if (!dragging_ || !content || s <= 0) return;
    const glm::vec2 moved = e.position / s - dragStartPointer_;
    for (int a = 0; a < 2; ++a) {
        if (!Scrolls(a)) continue;
        // Measured from the start of the drag and not from event to event, so distance lost at an
        // end does not add up and the content rejoins the pointer on the way back.
        float d = dragStartContent_[a] + moved[a] - content->anchoredPosition[a];
        const float off = EdgeOffset(a, d);
        d += off;
        // The line above has put the content exactly at the end; this lets part of the pull back
        // in. Pulled 100 past in a view of 1000, off is -100 and the content ends about 52 past.
        if (movementType == MovementType::Elastic && off != 0) d -= RubberDelta(off, ViewLength(a));
        MoveContent(a, d);
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // velocity_ is kept, so the next Animate carries on at the drag's speed.
    dragging_ = false;
}

void ScrollView::OnEnable() {
    HookScrollbars();
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
    UnhookScrollbars();
}

void ScrollView::HookScrollbars() {
    Scrollbar* want[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int a = 0; a < 2; ++a) {
        // LateUpdate calls this every frame; the comparison keeps a bar from being subscribed
        // twice and lets a replaced bar be picked up.
        if (hooked_[a].get() == want[a]) continue;
        if (Scrollbar* old = hooked_[a].get()) old->RemoveListener(hookId_[a]);
        hooked_[a].reset(want[a]);
        if (want[a])
            hookId_[a] = want[a]->AddListener([this, a](float v) { SetAxisPosition(a, v); });
    }
}

// The listeners capture this, so they must be removed when the view is disabled and may no longer
// be driven by its bars.
void ScrollView::UnhookScrollbars() {
    for (int a = 0; a < 2; ++a) {
        if (Scrollbar* old = hooked_[a].get()) old->RemoveListener(hookId_[a]);
        hooked_[a].reset();
    }
}

bool ScrollView::PointerOverThis() const {
    const EventSystem* es = EventSystem::current();
    if (!es || !es->isActiveAndEnabled()) return false;
    const Graphic* g = EventSystem::Raycast(scene(), Input::mousePosition());
    // Starts at the graphic that was hit and climbs; a disabled ScrollView on the way is passed
    // over in favour of one further up.
    for (SceneObject* o = g ? &g->sceneObject() : nullptr; o; o = o->parent())
        if (auto* sv = o->GetComponent<ScrollView>(); sv && sv->isActiveAndEnabled())
            return sv == this; // the innermost list under the pointer takes it
    return false;
}

void ScrollView::Wheel(float steps) {
    glm::vec2 d{0.f};
    // The horizontal axis gets the wheel only when the vertical one cannot scroll.
    if (vertical && Scrolls(1))
        d.y = -steps * scrollSensitivity; // up: the content goes down, towards its top
    else if (horizontal && Scrolls(0))
        d.x = steps * scrollSensitivity; // up: back towards the left end
    for (int a = 0; a < 2; ++a) {
        if (d[a] == 0) continue;
        // The correction shortens a step that would pass an end: 30 units before it, a step of 50
        // moves only 30.
        MoveContent(a, d[a] + EdgeOffset(a, d[a]));
        velocity_[a] = 0;
    }
}

// dt must be above zero, since the drag speed is divided by it.
void ScrollView::Animate(float dt) {
    for (int a = 0; a < 2; ++a) {
        if (!Scrolls(a)) {
            velocity_[a] = 0;
            continue;
        }
        if (dragging_) {
            // The release velocity: the drag's recent speed, smoothed over ~0.1 s.
            const float now = (content->anchoredPosition[a] - prevAnchored_[a]) / dt;
            // A frame of 0.02 s moves the average a fifth of the way to the current speed; from
            // 0.1 s on it takes that speed whole. A pause before letting go therefore fades the
            // throw.
            velocity_[a] += (now - velocity_[a]) * std::min(1.f, dt * 10);
            continue;
        }
        const float off = EdgeOffset(a, 0);
        if (movementType == MovementType::Elastic && off != 0) {
            const float cur = content->anchoredPosition[a];
            float speed = velocity_[a];
            // cur + off is the end itself. Passing the current velocity in lets content thrown
            // past an end slow down and return without a jerk.
            content->anchoredPosition[a] = SmoothDamp(cur, cur + off, speed, elasticity, dt);
            velocity_[a] = speed;
        } else if (inertia && velocity_[a] != 0) {
            // The exact decay over the frame, so the path is the same at any frame rate.
            const float rate = std::clamp(decelerationRate, 0.f, 1.f);
            const float v0 = velocity_[a];
            float moved = 0;
            // A rate of 1 has logarithm 0, which would divide by zero below, and 0 has no finite
            // logarithm, so both are handled apart.
            if (rate >= 1) {
                moved = v0 * dt;
            } else if (rate > 0) {
                const float k = std::log(rate);
                velocity_[a] = v0 * std::exp(k * dt);
                // The integral of the decaying speed: from 1000 units per second at rate 0.1, half
                // a second leaves about 316 and moves about 297.
                moved = (velocity_[a] - v0) / k;
            } else {
                velocity_[a] = 0;
            }
            // Exponential decay never reaches zero by itself, so slow motion is cut off here.
            if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
            MoveContent(a, moved);
            // Clamped content is put back and stopped in the same frame; elastic content may run
            // past, and the spring takes over on the next one.
            if (movementType == MovementType::Clamped) {
                const float back = EdgeOffset(a, 0);
                MoveContent(a, back);
                if (back != 0) velocity_[a] = 0;
            }
        } else {
            velocity_[a] = 0;
        }
    }
}

void ScrollView::SyncScrollbars() {
    const glm::vec2 n = normalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        const float c = ContentLength(a);
        // The handle shows the visible share, 500 / 800 = 0.625, or the full length when nothing
        // scrolls.
        bars[a]->SetSize(Scrolls(a) && c > 0 ? ViewLength(a) / c : 1.f);
        // A notifying call would reach SetAxisPosition through the hooked listener and clear the
        // velocity on every frame.
        bars[a]->SetValueWithoutNotify(n[a]);
    }
}

void ScrollView::LateUpdate() {
    if (!content) return;
    HookScrollbars();
    // Left out during a drag, where velocity_ is being measured for the release.
    if (Input::RawMouseButtonDown(0) && !dragging_ && PointerOverThis()) StopMovement();
    if (const float steps = Input::scrollDelta(); steps != 0 && PointerOverThis()) Wheel(steps);
    const float dt = Time::unscaledDeltaTime();
    // The first pass only records the position, since there is no earlier one to measure a drag
    // speed against.
    if (dt > 0 && hasPrev_) Animate(dt);
    SyncScrollbars();
    const glm::vec2 n = normalizedPosition();
    if (hasPrev_ && n != prevNormalized_) onValueChanged.Invoke(n);
    // n was taken before the handlers ran, so if one of them moves the content, that change is
    // reported on the next frame.
    prevNormalized_ = n;
    prevAnchored_ = content->anchoredPosition;
    hasPrev_ = true;
}

} // namespace eng
