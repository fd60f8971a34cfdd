// Input: what the pointer, keys and touches did this frame. The platform backend (or a
// replay, or a test) feeds it before the frame's updates; the game only reads it.
// Pointer positions are view pixels, origin bottom-left, y up.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Key codes follow SDL's keycodes for printable keys and the usual control keys, so
// Escape (and the phone back key) is 27.
namespace Key {
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127;
constexpr int Left = 0x40000050, Right = 0x4000004F, Up = 0x40000052, Down = 0x40000051;
constexpr int F1 = 0x4000003A;
} // namespace Key

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {
// Game side.
glm::vec2 mousePosition();
bool GetMouseButtonDown(int button); // went down this frame
bool GetMouseButton(int button);     // held
bool GetMouseButtonUp(int button);   // went up this frame
bool GetKeyDown(int key);
bool GetKey(int key);
bool GetKeyUp(int key);
bool ctrl(); // a Control (or Command) key is held
bool shift();
// The modifiers held when a key went down: a key event carries them, so a quick Ctrl+Z
// whose Ctrl is up again before the frame runs is still Ctrl+Z.
struct KeyModifiers {
    bool ctrl = false, shift = false;
};
// Those of the key's first press this frame; without one, the modifiers held now.
KeyModifiers KeyDownModifiers(int key);
int touchCount();
Touch GetTouch(int index);
glm::vec3 acceleration(); // zero on desktop
int deviceOrientation();  // 0 unknown on desktop
bool anyKeyDown();
float scrollDelta(); // wheel steps this frame, up positive

// Typing, for text fields: the text the keyboard produced this frame (UTF-8, after the
// layout and dead keys) and the editing keys pressed, repeats included, in order.
const std::string& typedText();
const std::vector<int>& typedKeys();
// A text field has the keyboard: the game's own key bindings step aside while it types.
void SetTextCapture(bool on);
bool textCaptured();

// The interface took the current press of button 0 (it landed on a button or a panel):
// the button queries above answer false for button 0 until that press has ended, so no
// stroke starts under a button. Only the event system claims, and only at the press; a
// press that started on the face is never taken, however the pointer moves later.
void ClaimPress();
bool pressClaimed();
// The backend's view of button b, claims ignored (what the event system reads).
bool RawMouseButtonDown(int button);
bool RawMouseButton(int button);
bool RawMouseButtonUp(int button);

// Backend side. BeginFrame() forgets this frame's edges; then events are fed.
void BeginFrame();
void SetPointer(glm::vec2 position);
void PressButton(int button);
void ReleaseButton(int button);
void PressKey(int key); // with the modifiers held now (SetModifiers)
void PressKey(int key, KeyModifiers withHeld);
void ReleaseKey(int key);
void SetModifiers(bool ctrl, bool shift);
void SetTouches(std::vector<Touch> touches);
void AddScroll(float steps);
void AddTypedText(std::string_view utf8);
void RepeatKey(int key); // a held key's auto-repeat: a typed key, no new press
void Reset();            // everything released (tests, focus lost)
} // namespace Input

} // namespace eng
