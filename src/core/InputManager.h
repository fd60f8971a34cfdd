// Input: the game's one front for pointer, key and touch input. Closing the gate blinds
// the whole game (while a native screen covers it): every query answers "nothing", the
// pointer is parked far off screen and the UI event system is disabled.
// One component in the scene samples the engine each frame (ordinary pass, early, so
// the late-pass stroke driver sees this frame's values); the queries are static, the
// samples are Shared().input (src/core/SharedState.h).
//
//   state   | queries        | mousePosition (after the next sample) | event system
//   open    | engine answers | engine pointer                        | as it was
//   closed  | false / zero   | outsite                                | disabled
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

#include <glm/vec3.hpp>
#include <vector>

class Input : public eng::Component {
  public:
    static void TurnOffUserInteraction(); // closes the gate
    static void TurnOnUserInteraction();  // opens it again (nothing if open)

    static bool GetKey(int key);
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static eng::Touch GetTouch(int i); // all-zero record while closed

    void Start() override;
    void Update() override;
    int ExecutionOrder() const override { return -1000; }
};
