// InputFeed: turns window-system events into eng::Input, in view pixels. The SDL window
// forwards its events here; tests call it directly. No SDL in here.
//
// Per frame: BeginFrame(), then the events, then EndEvents() (publishes the touches).
// The first finger down acts as the pointer (mouse button 0) until it lifts; later fingers
// are touches only. Touch phases: Began in the frame a finger lands, Moved in a frame it
// moved, Stationary otherwise, Ended in the frame it lifts (then it is gone).
#pragma once
#include "engine/core/Input.h"
#include "engine/platform/Letterbox.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace eng {

enum class FingerPhase { Down, Move, Up, Cancel };

class InputFeed {
  public:
    // The view's place in the drawable, the drawable's height, drawable pixels per
    // window unit and the window's size in window units (touches come normalised to it).
    void SetView(ViewRect view, int drawableH, glm::vec2 pixelScale, glm::vec2 windowSize);

    void BeginFrame();
    void MouseMove(float wx, float wy);
    void MouseButton(int button, bool down, float wx, float wy); // 0 left, 1 right, 2 middle
    void Wheel(float steps);
    // A key event with the modifiers it carries (they are the modifiers held from then on);
    // without them, those last fed.
    void Key(int code, bool down, bool repeat, Input::KeyModifiers withHeld);
    void Key(int code, bool down, bool repeat);
    void Modifiers(bool ctrl, bool shift);
    void Text(std::string_view utf8); // what the keyboard typed (a text-input event)
    void Finger(int64_t id, float nx, float ny, FingerPhase phase); // nx, ny in 0..1 of the window
    void FocusLost(); // releases every held key, button and finger (with their up edges)
    void EndEvents();

    glm::vec2 ToView(float wx, float wy) const;

  private:
    struct Finger_ {
        int64_t id;
        Touch touch;
    };
    ViewRect view_;
    int drawableH_ = 1;
    glm::vec2 scale_{1, 1}, windowSize_{1, 1};
    std::set<int> keys_, buttons_;
    std::vector<Finger_> fingers_;
    int64_t pointerFinger_ = -1;
    bool pointerIsFinger_ = false;
    int FreeFingerId() const;
};

} // namespace eng
