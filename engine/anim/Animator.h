// Animator: a small animation state machine. Named states each play a clip; transitions
// fire on bool parameters and triggers. Clips animate transform values, colours, canvas
// alpha and blend-shape weights of objects below the animator's object, and raise
// named events at clip times (delivered to the named operation of the components on the
// animator's object, see Component::CallMethod).
//
// One Update, in this order:
//   1. the first Update enters the default state (the first added, unless set)
//   2. at most one transition fires: the first in the order added whose "from" matches
//      (an any-state transition never re-enters the current state), whose conditions
//      all hold and, with hasExitTime, whose clip has ended; triggers it used are reset
//   3. time advances by deltaTime x speed x the state's speed; the clip is applied
//      (cross-fading from the previous clip for the transition's duration)
//   4. events passed on the way fire, in time order (an event at the exact start time
//      fires on a state's first Update); a handler that changes the state stops the rest
// Non-looping clips hold their last pose; normalizedTime keeps growing past 1.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <set>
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
    std::string property; // "position.x", "scale.y", "euler.z" (degrees), "rotation.w"
                          // (quaternion component), "alpha", "color.a",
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
    bool hasExitTime = false;                  // also wait for the clip to end
    float duration = 0;                        // cross-fade seconds (values blend linearly)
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

    // Named clips played directly (added with AddClip). Each keeps its own time and speed
    // (default 1, negative plays backwards, 0 holds the pose); while it plays they are
    // the live values, and a clip that stops playing is rewound to time 0.
    void PlayClip(const std::string& clip); // from the clip's own time, at its own speed
    void SetClipTime(const std::string& clip, float seconds);
    void SetClipNormalizedTime(const std::string& clip, float normalizedTime);
    void SetClipSpeed(const std::string& clip, float clipSpeed);
    float ClipTime(const std::string& clip) const; // 0 for an unknown clip
    float ClipNormalizedTime(const std::string& clip) const;
    float ClipSpeed(const std::string& clip) const; // 0 for an unknown clip
    bool HasClip(const std::string& clip) const { return clips_.count(clip) > 0; }
    // Nothing plays and the state machine holds until the next Play or PlayClip.
    void Stop();
    // The state or clip is the current one, not stopped and, unless it loops, not past
    // either end of its clip.
    bool IsPlaying(const std::string& stateOrClip) const;

    // Properties the animator does not apply itself ("alpha", and "color.*" on objects
    // without a Renderer, or any unknown name) go to this sink; the UI installs one so
    // that canvas groups and images follow their clips. Empty: the default sink is used.
    using PropertySink =
        std::function<void(SceneObject& target, const std::string& property, float value)>;
    PropertySink propertySink;
    static void SetDefaultPropertySink(PropertySink sink); // process-wide fallback

    bool HasState(const std::string& name) const { return states_.count(name) > 0; }
    const AnimationClip* currentClip() const { return playing_.get(); }

    void Update() override;
    std::unique_ptr<Component> Clone() const override;

  private:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1.f;
    };
    struct Sample {
        const ClipTrack* track;
        float value;
    };
    struct ClipControl {
        float time = 0, speed = 1;
    };
    void Apply(const AnimationClip& clip, float time);
    void Enter(const std::string& state, float normalizedTime);
    void EnterAt(const std::string& state, float seconds);
    ClipControl* Control(const std::string& clip, const char* what);
    bool CurrentIsClip(const std::string& clip) const {
        return entered_ && direct_ && current_ == clip;
    }
    bool TransitionReady(const AnimatorTransition& t) const;
    void Write(const std::vector<Sample>& samples);
    void SetProperty(SceneObject& target, const std::string& property, float value);
    SceneObject* Target(const std::string& path);
    void FireEvents(float from, float to, bool inclusiveStart);
    void Warn(const std::string& text);
    std::map<std::string, State> states_;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::string default_, current_;
    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0;
    bool entered_ = false;
    bool direct_ = false;  // the current one is a clip played directly, not a state
    bool stopped_ = false; // Stop() was called
    std::map<std::string, ClipControl> controls_; // by clip name; the current one is live below

    float stateSpeed_ = 1.f;
    bool firstStep_ = true;   // the next Update is the first of the current state
    uint64_t generation_ = 0; // bumped on every state change
    struct Fade {
        std::shared_ptr<AnimationClip> clip;
        float time = 0, rate = 1, elapsed = 0, duration = 0;
    } fade_;
    bool fading_ = false;
    std::map<std::string, Ref<SceneObject>> targets_; // path -> object, looked up once
    struct EulerCache {
        glm::vec3 euler;
        glm::quat written;
    };
    std::map<std::string, EulerCache> eulers_; // by path; keeps angles past 90 degrees intact
    std::set<std::string> warned_;
};

} // namespace eng
