/*
 * Turns the shared mode and side into an animator trigger and an index into the camera positions,
 * then moves the local position there over several frames in a routine. Awake must run first,
 * because it fills the positions and both zoom depths. The zoom handler writes the depth of the
 * same local position, so while a glide runs its next step overwrites the slider's value.
 */
#include "src/character/CameraMove.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

#include <glm/common.hpp>

using Mode = GlobalVariables::Mode;

CameraMove::Region CameraMove::RegionOf(Mode mode, bool leftSide) {
    if (mode == Mode::Idle) return {"idle", 0};
    if (mode == Mode::ShareIdle) return {"shareIdle", 6};
    if (const parts::Part* part = parts::Of(mode)) {
        const parts::Framing& f = leftSide ? part->left : part->right;
        return {f.trigger.data(), f.index}; // the table holds literals
    }
    return {"default", 0};
}

void CameraMove::Awake() {
    startZoomPosition = -9.54f;
    endZoomPosition = -9.734f;
    arrCameraPosition = {glm::vec3{0.f, 1.8597f, -9.9914f},   {0.019f, 1.79f, -9.66f},
                         glm::vec3{-0.01f, 1.87f, -9.69f},    {0.03f, 1.867f, -9.69f},
                         glm::vec3{-0.0065f, 1.82f, -9.714f}, {0.02f, 1.8f, -9.714f},
                         glm::vec3{0.f, 1.8597f, -9.9914f}};
}

void CameraMove::ChangeZoomDistance() {
    const eng::Slider* s = slidZoom.get();
    if (!s) return;
    glm::vec3 p = transform().localPosition;
    // Linear in the slider value: 0 gives -9.734, 0.5 gives -9.637 and 1 gives -9.54.
    p.z = endZoomPosition - (endZoomPosition - startZoomPosition) * s->value();
    transform().localPosition = p;
}

void CameraMove::AnimeMode() {
    const Region r = RegionOf(Shared().currentMode, Shared().isLeftSide);
    if (auto* a = animator.get()) a->SetTrigger(r.trigger);
    // Without this stop, two routines would write the position in the same frames.
    if (glide_) StopRoutine(glide_);
    glide_ = StartRoutine(Movement(arrCameraPosition[size_t(r.position)]));
}

eng::Routine CameraMove::Movement(glm::vec3 target) {
    gliding_ = true;
    float timer = 0.f;
    const float endTime = kGlideSeconds;
    // Starting from wherever the camera is lets a glide that replaces another carry on without a
    // jump.
    const glm::vec3 start = transform().localPosition;
    // Not snapped to the target at the end: the curve's value near 1 decides how close
    // the last step comes, and the zoom slider may move the camera from there.
    while (timer < endTime) {
        transform().localPosition =
            glm::mix(start, target, animationCurve.Evaluate(timer / endTime));
        timer += eng::Time::deltaTime();
        co_await eng::EndOfFrame{};
    }
    gliding_ = false;
    glide_ = 0;
}
