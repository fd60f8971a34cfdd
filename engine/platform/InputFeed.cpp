/*
 * Keeps what is held down (keys, mouse buttons, fingers) and passes each change on to the global
 * Input. Keys, buttons and the pointer reach Input as their events arrive, while touches gather in
 * fingers_ over the frame and are published together by EndEvents. Mouse and finger share one
 * pointer: whichever holds it shuts the other out until release.
 */
#include "engine/platform/InputFeed.h"

#include <algorithm>
#include <glm/common.hpp>

namespace eng {

void InputFeed::SetView(ViewRect view, int drawableH, glm::vec2 pixelScale, glm::vec2 windowSize) {
    view_ = view;
    drawableH_ = drawableH;
    scale_ = pixelScale;
    // At least 1 each way, so normalised touch positions never scale by zero.
    windowSize_ = glm::max(windowSize, glm::vec2(1));
}

glm::vec2 InputFeed::ToView(float wx, float wy) const {
    return WindowToView({wx, wy}, view_, drawableH_, scale_);
}

void InputFeed::BeginFrame() {
    Input::BeginFrame();
    // A lifted finger stays through the frame that publishes its end and is dropped here, at the
    // start of the next.
    std::erase_if(fingers_, [](const Finger_& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    // The rest start as unmoved; Finger overwrites this if an event comes.
    for (auto& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = glm::vec2(0);
    }
}

void InputFeed::MouseMove(float wx, float wy) {
    if (pointerIsFinger_) return; // the finger owns the pointer while it is down
    Input::SetPointer(ToView(wx, wy));
}

void InputFeed::MouseButton(int button, bool down, float wx, float wy) {
    // No release is lost here: a finger takes the pointer only while buttons_ is empty, so any
    // button let go now had its press ignored too.
    if (button < 0 || button > 2 || pointerIsFinger_) return;
    Input::SetPointer(ToView(wx, wy));
    if (down) {
        buttons_.insert(button);
        Input::PressButton(button);
    } else {
        buttons_.erase(button);
        Input::ReleaseButton(button);
    }
}

void InputFeed::Wheel(float steps) {
    Input::AddScroll(steps);
}

void InputFeed::Key(int code, bool down, bool repeat, Input::KeyModifiers withHeld) {
    // Modifiers go first, so they are already current when the key's press is recorded.
    Input::SetModifiers(withHeld.ctrl, withHeld.shift);
    Key(code, down, repeat);
}

void InputFeed::Key(int code, bool down, bool repeat) {
    if (repeat) { // held keys stay held; a repeat is no new press, only typing
        if (down) Input::RepeatKey(code);
        return;
    }
    if (down) {
        keys_.insert(code);
        Input::PressKey(code);
    } else {
        keys_.erase(code);
        Input::ReleaseKey(code);
    }
}

void InputFeed::Text(std::string_view utf8) {
    Input::AddTypedText(utf8);
}

void InputFeed::Modifiers(bool ctrl, bool shift) {
    Input::SetModifiers(ctrl, shift);
}

// The lowest number not in use: with 0 and 2 taken it gives 1. The system's 64-bit ids are thus
// mapped to small ones that are reused.
int InputFeed::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id](const Finger_& f) { return f.touch.fingerId == id; }))
            return id;
}

void InputFeed::Finger(int64_t id, float nx, float ny, FingerPhase phase) {
    const glm::vec2 pos = ToView(nx * windowSize_.x, ny * windowSize_.y);
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const Finger_& f) { return f.id == id; });
    if (phase == FingerPhase::Down) {
        if (it == fingers_.end()) {
            Finger_ f{id, {}};
            f.touch.fingerId = FreeFingerId();
            f.touch.position = pos;
            f.touch.phase = TouchPhase::Began;
            fingers_.push_back(f);
        }
        // Fingers already down do not inherit the pointer when its owner lifts; the next one to
        // land can claim it.
        if (!pointerIsFinger_ && buttons_.empty()) {
            pointerIsFinger_ = true;
            pointerFinger_ = id;
            Input::SetPointer(pos);
            Input::PressButton(0);
        }
        return;
    }
    if (it == fingers_.end()) return; // a finger we never saw land
    Touch& t = it->touch;
    // Adds up over several events in one frame: x going 10, 13, 18 gives 3 + 5 = 8.
    t.deltaPosition += pos - t.position;
    t.position = pos;
    if (phase == FingerPhase::Move) {
        // A finger that lands and moves in the same frame still reports Began, so its start is not
        // missed.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    } else {
        t.phase = phase == FingerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    }
    if (pointerIsFinger_ && pointerFinger_ == id) {
        // Moved before the release, so the button comes up where the finger lifted.
        Input::SetPointer(pos);
        if (phase == FingerPhase::Up || phase == FingerPhase::Cancel) {
            Input::ReleaseButton(0);
            pointerIsFinger_ = false;
            pointerFinger_ = -1;
        }
    }
}

void InputFeed::FocusLost() {
    for (int k : keys_)
        Input::ReleaseKey(k);
    keys_.clear();
    for (int b : buttons_)
        Input::ReleaseButton(b);
    buttons_.clear();
    // Canceled fingers stay listed until the next BeginFrame, so EndEvents can still publish them.
    for (auto& f : fingers_)
        f.touch.phase = TouchPhase::Canceled;
    // The finger's press was never put in buttons_, so the loop above does not release it.
    if (pointerIsFinger_) Input::ReleaseButton(0);
    pointerIsFinger_ = false;
    pointerFinger_ = -1;
    Input::SetModifiers(false, false);
}

void InputFeed::EndEvents() {
    std::vector<Touch> touches;
    touches.reserve(fingers_.size());
    for (const auto& f : fingers_)
        touches.push_back(f.touch);
    Input::SetTouches(std::move(touches));
}

} // namespace eng
