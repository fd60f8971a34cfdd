// Component: a piece of behaviour attached to a SceneObject.
//
// Lifecycle (the Scene drives it; see Scene.h for the whole frame):
//   1. Awake        once, when its object is first active in the scene (while the
//                   scene runs: at once when added; else at the next frame's start-up)
//   2. OnEnable     after Awake and whenever it becomes active and enabled again
//   3. Start        once, before its first Update, at a frame's start-up stage
//   4. Update       every frame while active and enabled
//   5. LateUpdate   every frame after routines have resumed
//   6. OnDisable    when it stops being active and enabled
//   7. OnDestroy    when destroyed (end of frame), if it was awoken
// Within a stage components run by ExecutionOrder() (lower first), then in the order
// they were created.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class Scene;
class Transform;

using RoutineId = uint64_t;

class Component : public Object {
  public:
    Component();
    ~Component() override;

    // Instantiate copies components through Clone(). The default copies nothing (the
    // clone lacks this component); components that should survive cloning derive from
    // Cloneable<T> below. A clone's Refs still point where the original's did.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual int ExecutionOrder() const { return 0; }

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // Routines (see Routine.h). StartRoutine runs r up to its first wait.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    int routineCount() const;

    // Named operations: what buttons and delayed calls reach by name.
    void DefineMethod(const std::string& name, std::function<void()> fn);
    bool HasMethod(const std::string& name) const;
    bool CallMethod(const std::string& name); // false (and a log line) when unknown

    // Delayed calls by name. Invoke(name, s) calls the named operation s scaled seconds
    // later (never in the same frame); the two-argument form needs DefineMethod first.
    void Invoke(const std::string& name, float seconds);
    void Invoke(const std::string& name, float seconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float first, float rate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke(); // all
    bool IsInvoking(const std::string& name) const;

    // Engine side; do not call from game code.
    struct RoutineEntry;
    struct Invocation {
        std::string name;
        double due;
        int64_t frame;
        float repeat; // <= 0: once
        std::function<void()> fn;
    };
    void Bind(SceneObject* owner, uint64_t seq) {
        owner_ = owner;
        seq_ = seq;
    }
    uint64_t seq() const { return seq_; }
    void ResumeRoutines(WaitKind phase);
    void FireInvokes();
    bool destroyPending = false;
    bool awoken_ = false, started_ = false, enabledNotified_ = false;

  protected:
    // Copies the settings only: no owner, routines, invocations or named operations.
    Component(const Component& o);

  private:
    SceneObject* owner_ = nullptr;
    uint64_t seq_ = 0;
    bool enabled_ = true;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutine_ = 1;
    std::map<std::string, std::function<void()>> methods_;
    std::vector<Invocation> invokes_;
    bool resuming_ = false;
};

template <class Derived> class Cloneable : public Component {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace eng
