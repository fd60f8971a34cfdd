// CameraMove: on the scene camera. Frames the part of the face being worked on: after the
// paint mode or the side changed, AnimeMode fires the region's trigger on the head's
// state machine and glides the camera to the region's position for 2 seconds along the
// easing curve; the zoom slider moves the camera along its viewing axis (depth).
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/core/GlobalVariables.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>

namespace eng {
class Slider;
}

class CameraMove : public eng::Component {
  public:
    static constexpr int kPositionCount = 7;
    static constexpr float kGlideSeconds = 2.f;

    eng::Curve animationCurve; // easing over 0-1
    eng::Ref<eng::Slider> slidZoom;
    float startZoomPosition = 0; // depth at slider value 1
    float endZoomPosition = 0;   // depth at slider value 0
    std::array<glm::vec3, kPositionCount> arrCameraPosition{};
    eng::Ref<eng::Animator> animator;

    // The trigger and position for a mode and side.
    struct Region {
        const char* trigger;
        int position;
    };
    static Region RegionOf(GlobalVariables::Mode mode, bool leftSide);

    void Awake() override;
    void AnimeMode();
    void ChangeZoomDistance();
    eng::Routine Movement(glm::vec3 target);

    bool gliding() const { return gliding_; }

  private:
    eng::RoutineId glide_ = 0;
    bool gliding_ = false;
};
