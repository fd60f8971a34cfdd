/*
 * Puts one gate in front of the engine's input. Update copies pointer, sensors and touches into
 * the shared samples once a frame, while the static queries check the gate and then ask the engine
 * directly. Closing therefore silences the queries at once, but the samples keep their old values
 * until the next Update.
 */
#include "src/core/InputManager.h"
#include "src/core/SharedState.h"

void Input::Start() {
    // The engine delivers every finger; there is no switch to turn that off.
    Shared().input.multiTouchEnabled = true;
}

void Input::Update() {
    SharedState::InputGate& gate = Shared().input;
    gate.mousePosition = glm::vec3(eng::Input::mousePosition(), 0.f);
    gate.deviceOrientation = eng::Input::deviceOrientation();
    gate.acceleration = eng::Input::acceleration();
    // Cleared before the gate is checked, so a closed gate leaves no touches from the frame
    // before.
    gate.touches.clear();
    if (gate.overRideNeeded) {
        gate.touchCount = 0;
        // Replaces the real position stored above; orientation and acceleration stay live even
        // while the gate is closed.
        gate.mousePosition = gate.outsite;
    } else {
        gate.touchCount = eng::Input::touchCount();
        for (int i = 0; i < gate.touchCount; ++i)
            gate.touches.push_back(eng::Input::GetTouch(i));
    }
}

void Input::TurnOffUserInteraction() {
    // Our event system stays current while disabled, so a second close finds the same one.
    Shared().input.last.reset(eng::EventSystem::current());
    if (auto* es = Shared().input.last.get()) es->SetEnabled(false);
    Shared().input.overRideNeeded = true;
}

void Input::TurnOnUserInteraction() {
    // Without a preceding close, `last` may be empty or left from an earlier one, so an open gate
    // must not touch the event system.
    if (!Shared().input.overRideNeeded) return;
    if (auto* es = Shared().input.last.get()) {
        es->SetEnabled(true);
        // Makes the remembered system current again, in case another took its place meanwhile. If
        // it is gone, only the flag is cleared.
        eng::EventSystem::SetCurrent(es);
    }
    Shared().input.overRideNeeded = false;
}

bool Input::GetKey(int key) {
    return !Shared().input.overRideNeeded && eng::Input::GetKey(key);
}
bool Input::GetKeyDown(int key) {
    return !Shared().input.overRideNeeded && eng::Input::GetKeyDown(key);
}
bool Input::GetKeyUp(int key) {
    return !Shared().input.overRideNeeded && eng::Input::GetKeyUp(key);
}
bool Input::GetMouseButton(int b) {
    return !Shared().input.overRideNeeded && eng::Input::GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return !Shared().input.overRideNeeded && eng::Input::GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return !Shared().input.overRideNeeded && eng::Input::GetMouseButtonUp(b);
}

eng::Touch Input::GetTouch(int i) {
    if (Shared().input.overRideNeeded) {
        eng::Touch zero;
        zero.phase = static_cast<eng::TouchPhase>(0);
        return zero;
    }
    return eng::Input::GetTouch(i);
}
