// CopyDugme: one marker of the piercing position picker, floating beside the head and
// joined to its position's spot on the face by a dashed line that scrolls towards it.
//
// On its object: the marker's Animator with two clips, "CopyPaste in" (the fly-in from
// hidden near the head to the marker's place; it raises "EndEvent" at its end) and
// "Idle copy" (a gentle bob), a collider for the picker's ray, the tint sprite and the
// line (both set by the scene). The piercing manager writes endPosition every frame
// (the anchor of the marker's position); LateUpdate, after it, lays the line.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics.h"

#include <glm/vec3.hpp>

class CopyDugme : public eng::Component {
  public:
    static constexpr const char* kFlyIn = "CopyPaste in";
    static constexpr const char* kIdle = "Idle copy";

    glm::vec3 endPosition{0.f}; // the face spot the line points to (world)
    float offset = 0.f;         // the line texture's scroll, in [0, 1)
    float scaleGlobal = 100.f;  // world to line units

    // Scene references (found on the object when not set).
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::LineRenderer> line;
    eng::Ref<eng::Renderer> sprite; // its first material's "_Color" is the tint
    eng::Ref<eng::Collider> collider;

    void StopIdle();           // "Idle copy" frozen at its start
    void PlayIdle(float time); // "Idle copy" from normalised time, speed 1
    void EndEvent();           // end of the fly-in: idle, unless it was flying out
    void Tint(eng::Color c);   // the sprite's colour
    eng::Color tint() const;   // white when there is no sprite
    void UpdateLine();         // scroll the dashes and lay the line from here to endPosition

    void Awake() override;
    void Start() override;
    // A marker takes taps once the fly-in has grown it to half its size: a hidden one
    // (shrunk at its spot on the face) is never picked.
    void Update() override;
    void LateUpdate() override { UpdateLine(); }
    // After the piercing manager's late work (50), which writes endPosition.
    int ExecutionOrder() const override { return 60; }
};

// Where the line runs for a marker at p pointing at e (s = scaleGlobal): it leaves about
// 0.9 / s world units free at each end. repeats is the texture's x scale.
struct CopyLine {
    glm::vec3 a{0.f}, b{0.f};
    float repeats = 0.f;
};
CopyLine CopyLineBetween(glm::vec3 p, glm::vec3 e, float scaleGlobal);
