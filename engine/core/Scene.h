// Scene: the tree of SceneObjects and the frame loop that drives their components.
//
// One frame (Scene::Frame), in this order:
//   1. input is sampled (hooks.sampleInput; the backend feeds eng::Input)
//   2. start-up: Awake of new components, then Start of those not yet started
//   3. Update of every active, enabled component
//   4. routines waiting for the next frame, seconds or a condition resume; delayed
//      invocations fire
//   5. LateUpdate
//   6. rendering (hooks.render)
//   7. routines waiting for the end of the frame resume (screen reads belong here)
//   8. pending destructions happen, then a requested scene load
// Objects made while the scene is building (before the first frame) wake at stage 2 of
// the first frame, all Awakes before any Start. Objects made while it runs wake at once.
#pragma once
#include "engine/core/SceneObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

struct FrameHooks {
    std::function<void()> sampleInput;
    std::function<void()> render;
};

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game runs in (the last one constructed that still lives).
    static Scene* Current();

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // Lookups over the whole scene. Find* skip inactive objects unless asked.
    SceneObject* Find(std::string_view nameOrPath) const; // "Name" or "Root/A/B"
    template <class T> T* FindComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

    // Clones a subtree (names, layers, tags, active flags, pose, cloneable components)
    // under parent (nullptr: the original's parent).
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent,
                             bool keepParentSpace);

    // Destruction waits for the end of the frame; Refs read empty afterwards.
    void Destroy(SceneObject* obj);
    void Destroy(Component* c);
    void Destroy(SceneObject* obj, float seconds);
    void DestroyImmediate(SceneObject* obj); // only outside the frame (tests, tools)

    // Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(SceneObject* obj);

    // Scenes by number, built in code.
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(int index, std::string name, Builder builder);
    static bool HasScene(int index);
    void LoadScene(int index); // at the end of this frame (or now, before frames run)
    int sceneIndex() const { return sceneIndex_; }
    std::string sceneName() const;

    // One object of type T owned by the scene: made (value-initialised) on first use, kept
    // across scene loads and destroyed with the scene, after its objects. The game keeps
    // the state its components share here, so a new scene (a test's, say) starts fresh.
    template <class T> T& State();

    void SetHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    void Frame(double realSecondsSinceLastFrame = 0); // one whole frame, in phase order
    void SendApplicationPause(bool paused);
    bool running() const { return running_; }
    bool inFrame() const { return inFrame_; }

    // Engine side: component bookkeeping.
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void WakeSubtree(SceneObject* obj);
    void RefreshComponent(Component* c);
    bool awakensNow() const { return running_ && building_ == 0; }
    void NotifyActiveChanged(SceneObject* obj);
    void StartupStage();
    uint64_t nextSeq() { return ++seq_; }
    void AdoptRoot(std::unique_ptr<SceneObject> obj, int index = -1);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* obj);

  private:
    // Declared first, so destroyed last: components may read it while they go.
    std::map<std::type_index, std::shared_ptr<void>> states_;

    void CollectAll(std::vector<Component*>& out, bool includeInactive) const;
    void RunDestructions();
    void DestroyTree(std::unique_ptr<SceneObject> obj);
    std::vector<Component*> Snapshot() const;
    SceneObject* CloneTree(const SceneObject& src, SceneObject* parent);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_; // sorted by (ExecutionOrder, creation)
    std::vector<Ref<SceneObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    struct Timed {
        Ref<SceneObject> obj;
        double due;
    };
    std::vector<Timed> timedDestroys_;
    FrameHooks hooks_;
    uint64_t seq_ = 0;
    bool running_ = false, inFrame_ = false;
    int building_ = 0;
    int sceneIndex_ = -1, pendingLoad_ = -1;
    Scene* previous_ = nullptr;
};

template <class T> T& Scene::State() {
    std::shared_ptr<void>& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
}

template <class T> T* Scene::FindComponent(bool includeInactive) const {
    std::vector<Component*> all;
    CollectAll(all, includeInactive);
    for (auto* c : all)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
template <class T> std::vector<T*> Scene::FindComponents(bool includeInactive) const {
    std::vector<Component*> all;
    CollectAll(all, includeInactive);
    std::vector<T*> out;
    for (auto* c : all)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

} // namespace eng
