// Animator: a small animation state machine. Named states each play a clip; transitions
// fire on bool parameters and triggers. Clips animate transform values, colours, canvas
// alpha and blend-shape weights of objects below the animator's object, and raise
// named events at clip times (delivered to the named operation of the components on the
// animator's object, see Component::CallMethod).
#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A curve of one float over time, linear between keys.
struct Curve {
    std::vector<std::pair<float, float>> keys; // (time, value), time ascending
    float Evaluate(float t) const;
};

struct ClipTrack {
    std::string path;     // object below the animator ("" = the animator's own object)
    std::string property; // "position.x", "scale.y", "euler.z", "alpha", "color.a",
                          // "blend.N" (blend-shape weight N of a SkinnedMeshRenderer), "active"
    Curve curve;
};

struct ClipEvent {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1.f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

struct AnimatorCondition {
    enum Kind { BoolTrue, BoolFalse, Trigger } kind = BoolTrue;
    std::string parameter;
};
struct AnimatorTransition {
    std::string from; // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false; // also wait for the clip to end
    float duration = 0;       // cross-fade seconds (values blend linearly)
};

class Animator : public Component {
  public:
    // Set-up (scene building).
    void AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, float speed = 1.f);
    void AddTransition(AnimatorTransition t);
    void SetDefaultState(const std::string& name);
    void AddClip(std::shared_ptr<AnimationClip> clip); // for Play(clipName) outside states

    // Parameters.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Current state.
    std::string currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    float normalizedTime() const; // of the current state's clip (may exceed 1 when held)
    // Plays a state or a named clip at once from the given normalised time.
    void Play(const std::string& stateOrClip, float normalizedTime = 0.f);
    float speed = 1.f;

    void Update() override;
    std::unique_ptr<Component> Clone() const override;

  private:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1.f;
    };
    void Apply(const AnimationClip& clip, float time);
    void Enter(const std::string& state, float normalizedTime);
    std::map<std::string, State> states_;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::string default_, current_;
    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0;
    bool entered_ = false;
};

} // namespace eng
