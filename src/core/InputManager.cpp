/*
 * Samples the engine's input into static fields once a frame and answers direct queries through
 * one flag. Queries test the flag at the moment of the call, but the sampled fields keep their old
 * values until the next Update, so right after closing the gate touches can still hold fingers
 * that GetTouch no longer reports.
 */
#include "src/core/InputManager.h"

eng::Ref<eng::EventSystem> Input::last;
glm::vec3 Input::acceleration{0.f};
glm::vec3 Input::outsite{-55555.f, 555555.f, 55555.f};
glm::vec3 Input::mousePosition{0.f};
bool Input::overRideNeeded = false;
int Input::touchCount = 0;
std::vector<eng::Touch> Input::touches;
bool Input::multiTouchEnabled = false;
int Input::deviceOrientation = 0;

void Input::Start() {
    // The engine delivers every finger; there is no switch to turn that off.
    multiTouchEnabled = true;
}

void Input::Update() {
    mousePosition = glm::vec3(eng::Input::mousePosition(), 0.f);
    deviceOrientation = eng::Input::deviceOrientation();
    acceleration = eng::Input::acceleration();
    // Only touches and the pointer are blanked; orientation and acceleration, read above, stay
    // live while the gate is closed.
    if (overRideNeeded) {
        touchCount = 0;
        touches.clear();
        mousePosition = outsite;
    } else {
        touchCount = eng::Input::touchCount();
        touches.clear();
        for (int i = 0; i < touchCount; ++i)
            touches.push_back(eng::Input::GetTouch(i));
    }
}

void Input::TurnOffUserInteraction() {
    // Our event system stays current while disabled, so a second close finds the same one.
    last.reset(eng::EventSystem::current());
    if (auto* es = last.get()) es->SetEnabled(false);
    overRideNeeded = true;
}

void Input::TurnOnUserInteraction() {
    // Without this guard, an open with no matching close would enable and make current whichever
    // system an earlier close had remembered.
    if (!overRideNeeded) return;
    if (auto* es = last.get()) {
        es->SetEnabled(true);
        // Makes the remembered system current again even if another one took its place meanwhile.
        eng::EventSystem::SetCurrent(es);
    }
    overRideNeeded = false;
}

bool Input::GetKey(int key) {
    return !overRideNeeded && eng::Input::GetKey(key);
}
bool Input::GetKeyDown(int key) {
    return !overRideNeeded && eng::Input::GetKeyDown(key);
}
bool Input::GetKeyUp(int key) {
    return !overRideNeeded && eng::Input::GetKeyUp(key);
}
bool Input::GetMouseButton(int b) {
    return !overRideNeeded && eng::Input::GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return !overRideNeeded && eng::Input::GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return !overRideNeeded && eng::Input::GetMouseButtonUp(b);
}

eng::Touch Input::GetTouch(int i) {
    if (overRideNeeded) {
        eng::Touch zero;
        // Set explicitly so that the phase is 0 whatever a new Touch starts with.
        zero.phase = static_cast<eng::TouchPhase>(0);
        return zero;
    }
    return eng::Input::GetTouch(i);
}
