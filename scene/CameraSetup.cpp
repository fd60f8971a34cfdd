#include "scene/CameraSetup.h"

#include "content/ContentNames.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "scene/DesktopKeys.h"
#include "src/character/AnimationEventHendler.h"
#include "src/character/CameraMove.h"
#include "src/character/SkinnedCollisionHelper.h"
#include "src/paint/ToolsManager.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace glam {
namespace {

// Slow out of the old framing, slow into the new one (smoothstep, finely sampled).
eng::Curve EaseInOut() {
    eng::Curve c;
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        c.keys.emplace_back(t, t * t * (3.f - 2.f * t));
    }
    return c;
}

// The head's pose for each framing: it turns a little to show the cheek being painted
// and faces the camera otherwise. The turn itself is the transition's cross-fade; the
// clip holds the pose and ends with "AnimationEnd".
struct HeadPose {
    const char* trigger;
    const char* state;
    float yaw; // degrees about the up axis; positive shows the +x (isLeftSide) cheek
};
constexpr HeadPose kPoses[] = {{"idle", "Idle", 0.f},
                               {"usta", "Usta", 0.f},
                               {"leviObraz", "LeviObraz", 10.f},
                               {"desniObraz", "DesniObraz", -10.f},
                               {"oci", "Oci", 0.f},
                               {"desniOci", "DesniOci", 0.f},
                               {"shareIdle", "ShareIdle", 0.f},
                               {"default", "Default", 0.f}};
constexpr float kTurnSeconds = 0.6f;
constexpr float kClipSeconds = 1.f;

eng::Animator* BuildHeadAnimator(eng::SceneObject& root) {
    auto* animator = root.AddComponent<eng::Animator>();
    for (const HeadPose& p : kPoses) {
        auto clip = std::make_shared<eng::AnimationClip>();
        clip->name = p.state;
        clip->length = kClipSeconds;
        clip->tracks.push_back({"", "euler.y", {{{0.f, p.yaw}, {kClipSeconds, p.yaw}}}});
        clip->events.push_back({kClipSeconds, "AnimationEnd"});
        animator->AddState(p.state, clip);
        eng::AnimatorTransition t;
        t.to = p.state;
        t.conditions.push_back({eng::AnimatorCondition::Trigger, p.trigger});
        t.duration = kTurnSeconds;
        animator->AddTransition(t);
    }
    animator->SetDefaultState("Idle");
    return animator;
}

// Where each tool's tip rests, in the head's space (metres, the face front at z -0.1):
// just below and outside the lower corner of its part as that part's framing shows it, so
// the tool stands beside the part, its handle running down over the jaw, in view and over
// neither the part nor the desk. By tool value (none, lipstick, eyeshadow, powder,
// eyeliner); "left" is the isLeftSide framing. The eye tools share their framings.
constexpr glm::vec3 kNoRest{0.f, 0.f, -0.12f};
constexpr std::array<glm::vec3, 5> kRigRestLeft = {
    kNoRest, glm::vec3{0.0295f, -0.0675f, -0.12f}, glm::vec3{0.0537f, -0.0095f, -0.12f},
    glm::vec3{0.0496f, -0.0593f, -0.12f}, glm::vec3{0.0537f, -0.0095f, -0.12f}};
constexpr std::array<glm::vec3, 5> kRigRestRight = {
    kNoRest, glm::vec3{0.0295f, -0.0675f, -0.12f}, glm::vec3{-0.0127f, -0.0092f, -0.12f},
    glm::vec3{-0.0256f, -0.0573f, -0.12f}, glm::vec3{-0.0127f, -0.0092f, -0.12f}};

} // namespace

CameraMove* SetUpCameraAndHead(eng::Scene& scene, eng::SceneObject& camera,
                               eng::SceneObject& head) {
    eng::SceneObject* root = head.FindDeep(std::string(content::kRoot));
    eng::SceneObject* face = head.FindDeep(std::string(content::kFaceMesh));
    if (!root) root = &head;

    auto* move = camera.AddComponent<CameraMove>();
    move->animationCurve = EaseInOut();
    move->animator = BuildHeadAnimator(*root);
    auto* events = root->AddComponent<AnimationEventHendler>();
    if (auto* helper = face ? face->GetComponent<SkinnedCollisionHelper>() : nullptr)
        events->glavaMeshSeter = helper;
    else
        eng::Log::Error("Camera: the face has no SkinnedCollisionHelper to re-bake");

    eng::Ref<CameraMove> ref(move);
    eng::SceneObject* zoomObj = scene.Find("ZoomSlider");
    if (auto* slider = zoomObj ? zoomObj->GetComponent<eng::Slider>() : nullptr) {
        move->slidZoom = slider;
        slider->AddListener([ref](float) {
            if (auto* m = ref.get()) m->ChangeZoomDistance();
        });
    } else {
        eng::Log::Error("Camera: the desk has no ZoomSlider");
    }

    // The tool rig rests beside the framed part (the painter takes it while a stroke runs).
    if (auto* tools = scene.FindComponent<ToolsManager>()) {
        tools->rig = tools->sceneObject().parent();
        tools->restSpace = root;
        tools->rigRestLeft = kRigRestLeft;
        tools->rigRestRight = kRigRestRight;
    }

    return move;
}

} // namespace glam
