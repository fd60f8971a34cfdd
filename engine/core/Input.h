// Input: what the pointer, keys and touches did this frame. The platform backend (or a
// replay, or a test) feeds it before the frame's updates; the game only reads it.
// Pointer positions are view pixels, origin bottom-left, y up.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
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
int touchCount();
Touch GetTouch(int index);
glm::vec3 acceleration(); // zero on desktop
int deviceOrientation();  // 0 unknown on desktop
bool anyKeyDown();
float scrollDelta(); // wheel steps this frame, up positive

// Backend side. BeginFrame() forgets this frame's edges; then events are fed.
void BeginFrame();
void SetPointer(glm::vec2 position);
void PressButton(int button);
void ReleaseButton(int button);
void PressKey(int key);
void ReleaseKey(int key);
void SetModifiers(bool ctrl, bool shift);
void SetTouches(std::vector<Touch> touches);
void AddScroll(float steps);
void Reset(); // everything released (tests, focus lost)
} // namespace Input

} // namespace eng
