/*
 * Drives a marker's clips, its tap collider and the dashed line from the marker to a spot on the
 * face. Awake fills in the references the scene left empty, and Start freezes the marker in its
 * hidden pose. The end of the fly-in comes back through EndEvent, which hands over to the idle
 * clip. UpdateLine, run late in the frame, reads endPosition and scaleGlobal and passes them
 * through CopyLineBetween to the line renderer.
 */
#include "src/character/CopyDugme.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Material.h"

#include <algorithm>
#include <glm/geometric.hpp>

// With s = 100 and d = 0.05 the texture repeats 7.5 times and t1 is 0.009 / 0.05 = 0.18, so a lies
// 0.009 from p. For b, rest is 0.049 and t2 about 0.184, which leaves about 0.0075 free before e.
CopyLine CopyLineBetween(glm::vec3 p, glm::vec3 e, float s) {
    CopyLine out;
    const float d = glm::distance(p, e);
    out.repeats = d * 1.5f * s;
    if (!(d > 0.f) || !(s > 0.f)) { // nothing to lay: the line collapses onto the marker
        out.a = out.b = p;
        return out;
    }
    // The clamp covers short distances: at or below 0.9 / s, t1 becomes 1, a lands on e, and b
    // then lands there too, so the line has no length.
    const float t1 = std::clamp((0.9f / s) / d, 0.f, 1.f);
    out.a = p + (e - p) * t1;
    const float rest = d - 0.1f / s;
    const float t2 = rest != 0.f ? std::clamp((0.9f / s) / rest, 0.f, 1.f) : 1.f;
    out.b = e + (out.a - e) * t2;
    return out;
}

void CopyDugme::Awake() {
    if (!animator) animator.reset(sceneObject().GetComponent<eng::Animator>());
    if (!line) line.reset(sceneObject().GetComponent<eng::LineRenderer>());
    if (!collider) collider.reset(sceneObject().GetComponent<eng::Collider>());
    DefineMethod("EndEvent", [this] { EndEvent(); });
}

void CopyDugme::Start() {
    // Until another component writes endPosition the distance is zero, so UpdateLine lays a line
    // of no length at the marker.
    endPosition = transform().position();
    if (eng::Animator* a = animator.get()) { // the hidden pose
        a->SetClipTime(kFlyIn, 0.f);
        a->SetClipSpeed(kFlyIn, 0.f);
        a->PlayClip(kFlyIn);
    }
}

void CopyDugme::Update() {
    if (eng::Collider* c = collider.get()) c->enabledForRays = transform().localScale.x >= 0.5f;
}

void CopyDugme::StopIdle() {
    if (eng::Animator* a = animator.get()) {
        a->SetClipTime(kIdle, 0.f);
        a->SetClipSpeed(kIdle, 0.f);
        a->PlayClip(kIdle);
    }
}

void CopyDugme::PlayIdle(float time) {
    if (eng::Animator* a = animator.get()) {
        a->SetClipNormalizedTime(kIdle, time);
        a->SetClipSpeed(kIdle, 1.f);
        a->PlayClip(kIdle);
    }
}

void CopyDugme::EndEvent() {
    // The speed tells the directions apart, so whoever starts the fly-in must set exactly 1. The
    // random start time keeps markers from bobbing in step.
    eng::Animator* a = animator.get();
    // Only a fly-in ends in the idle; the fly-out (speed -3) ends hidden.
    if (a && a->ClipSpeed(kFlyIn) == 1.f) PlayIdle(eng::Random::Range(0.f, 1.f));
}

void CopyDugme::Tint(eng::Color c) {
    if (eng::Renderer* r = sprite.get(); r && r->material()) r->material()->SetColor(c);
}

eng::Color CopyDugme::tint() const {
    const eng::Renderer* r = sprite.get();
    return r && r->material() ? r->material()->color() : eng::Color{1, 1, 1, 1};
}

void CopyDugme::UpdateLine() {
    const glm::vec3 p = transform().position();
    offset += 0.03f;
    // Going back by one whole repeat leaves the dashes where they were: 1.02 becomes 0.02.
    if (offset > 1.f) offset -= 1.f;
    const CopyLine l = CopyLineBetween(p, endPosition, scaleGlobal);
    eng::LineRenderer* r = line.get();
    if (!r) return;
    if (eng::Material* m = r->material()) {
        m->SetTextureOffset("_MainTex", {offset, 0.f});
        m->SetTextureScale("_MainTex", {l.repeats, 1.f});
    }
    r->SetPosition(0, l.a);
    r->SetPosition(1, l.b);
}
