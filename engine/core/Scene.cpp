/*
 * Keeps a tree of objects and takes their components through waking, starting, updating and
 * destruction. The roots own the tree through unique_ptr, while components_ holds plain pointers
 * in run order. building_ holds back wake-ups while a tree is put together or torn down, and
 * inFrame_ turns scene loads and immediate destruction into requests for the end of the frame.
 * Frame runs the stages in a fixed order: startup, updates, routines, late updates, rendering,
 * destructions, and last a requested load.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

namespace {
Scene* gCurrent = nullptr;
struct RegisteredScene {
    std::string name;
    Scene::Builder builder;
};
std::map<int, RegisteredScene>& registry() {
    static std::map<int, RegisteredScene> r;
    return r;
}
// Depth first over active objects, roots and children in order, until pick() says yes.
template <class Pick>
SceneObject* FirstActive(const std::vector<std::unique_ptr<SceneObject>>& roots, Pick pick) {
    // Pushing in reverse makes the first child come off the stack first: roots A (with children A1
    // and A2) and B are visited as A, A1, A2, B.
    std::vector<SceneObject*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // The children are not pushed either, so an inactive object hides its whole subtree.
        if (!o->activeSelf() || o->destroyPending) continue;
        if (pick(o)) return o;
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}
// Equal execution orders fall back to seq, which keeps the order definite even under std::sort,
// which is not stable.
bool Before(Component* a, Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->seq() < b->seq();
}
} // namespace

// Scenes nest: the newest one becomes current, and its destructor hands the place back to the one
// before.
Scene::Scene() : previous_(gCurrent) {
    gCurrent = this;
}

Scene::~Scene() {
    building_++; // no wake-ups while tearing down
    // roots_ is read afresh each time round, so a root added by an OnDestroy is torn down as well.
    // The last root goes first.
    while (!roots_.empty()) {
        auto obj = std::move(roots_.back());
        roots_.pop_back();
        DestroyTree(std::move(obj));
    }
    if (gCurrent == this) gCurrent = previous_;
}

Scene* Scene::Current() {
    return gCurrent;
}

// The tree owns the new object; the returned pointer is only for use.
SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = obj.get();
    if (parent)
        parent->AdoptChild(std::move(obj));
    else
        roots_.push_back(std::move(obj));
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> obj, int index) {
    if (index < 0 || index >= int(roots_.size()))
        roots_.push_back(std::move(obj));
    else
        roots_.insert(roots_.begin() + index, std::move(obj));
}

// Ownership passes to the caller. The result is null when obj is not a root, which callers test
// before destroying.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* obj) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == obj) {
            auto out = std::move(*it);
            roots_.erase(it);
            return out;
        }
    return nullptr;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    // In a path the first part must name an active root, and further roots of the same name are
    // tried if the rest is not found under one. For "A/B/C", root A is asked for "B/C". A name
    // without a slash matches at any depth.
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (auto& r : roots_)
            if (r->name == first && r->activeInHierarchy())
                if (auto* f = r->Find(nameOrPath.substr(slash + 1)); f && f->activeInHierarchy())
                    return f;
        return nullptr;
    }
    return FirstActive(roots_, [&](SceneObject* o) { return o->name == nameOrPath; });
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    FirstActive(roots_, [&](SceneObject* o) {
        if (o->tag == tag) out.push_back(o);
        // Saying no each time makes FirstActive walk the whole active tree, so it serves as a
        // plain visitor.
        return false;
    });
    return out;
}

void Scene::CollectAll(std::vector<Component*>& out, bool includeInactive) const {
    for (auto& r : roots_) {
        if (r->destroyPending) continue;
        for (auto* c : r->GetComponentsInChildren<Component>(includeInactive))
            out.push_back(c);
    }
}

SceneObject* Scene::CloneTree(const SceneObject& src, SceneObject* parent) {
    SceneObject* o = CreateObject(src.name, parent);
    o->tag = src.tag;
    o->layer = src.layer;
    o->transform.localPosition = src.transform.localPosition;
    o->transform.localRotation = src.transform.localRotation;
    o->transform.localScale = src.transform.localScale;
    // Set before the components are attached, so they join an object that is already inactive.
    if (!src.activeSelf()) o->SetActive(false);
    for (auto& c : src.components())
        if (!c->destroyPending)
            if (auto copy = c->Clone()) o->AttachComponent(std::move(copy));
    for (auto& ch : src.children())
        CloneTree(*ch, o);
    return o;
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    // Without a parent the copy becomes a sibling of the original.
    return Instantiate(original, parent ? parent : original.parent(), true);
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent,
                                bool /*keepParentSpace*/) {
    // The hold lasts until the copy is complete and renamed, so no Awake sees half a tree. It is a
    // counter, so an Instantiate inside a scene builder does not end the builder's own hold.
    building_++;
    SceneObject* o = CloneTree(original, parent);
    o->name = original.name + "(Clone)";
    building_--;
    // This must follow the decrement, as WakeSubtree does nothing while wake-ups are held back.
    WakeSubtree(o);
    return o;
}

namespace {
// Every component of the subtree, pending destruction or not, parents first.
void AllComponents(const SceneObject* o, std::vector<Component*>& out) {
    for (auto& c : o->components())
        out.push_back(c.get());
    for (auto& ch : o->children())
        AllComponents(ch.get(), out);
}
// Marks the whole subtree, so a later Destroy of anything inside it returns early; it will go with
// the object already queued.
void MarkDestroy(SceneObject* o) {
    o->destroyPending = true;
    for (auto& c : o->components())
        c->destroyPending = true;
    for (auto& ch : o->children())
        MarkDestroy(ch.get());
}
} // namespace

void Scene::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyPending) return;
    MarkDestroy(obj); // from now on its components count as inactive
    pendingObjects_.push_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyPending) return;
    c->destroyPending = true;
    pendingComponents_.push_back(c);
}

void Scene::Destroy(SceneObject* obj, float seconds) {
    if (!obj) return;
    // Frame compares this time after rendering, so even a delay of 0 lets the object live through
    // the rendering of the current frame.
    timedDestroys_.push_back({obj, Time::time() + seconds});
}

void Scene::DestroyImmediate(SceneObject* obj) {
    if (!obj) return;
    if (inFrame_) {
        Log::Error("DestroyImmediate during a frame: use Destroy, it takes effect at the end "
                   "of the frame");
        Destroy(obj);
        return;
    }
    std::unique_ptr<SceneObject> own =
        obj->parent() ? obj->parent()->DetachChild(obj) : DetachRoot(obj);
    if (own) DestroyTree(std::move(own));
}

// Takes ownership and works in two passes, so every OnDisable has run before the first OnDestroy,
// and the whole tree still exists during both. The memory goes last.
void Scene::DestroyTree(std::unique_ptr<SceneObject> obj) {
    // Parents before children, components in the order they were added.
    std::vector<Component*> all;
    AllComponents(obj.get(), all);
    for (auto* c : all) {
        c->destroyPending = true;
        if (c->enabledNotified_) {
            // Cleared before the call, so a nested refresh cannot send OnDisable twice.
            c->enabledNotified_ = false;
            c->OnDisable();
        }
    }
    for (auto* c : all) {
        c->StopAllRoutines();
        c->CancelInvoke();
        // OnDestroy pairs with Awake: a component that never woke gets neither.
        if (c->awoken_) c->OnDestroy();
    }
    obj.reset(); // unregisters components in ~SceneObject
}

void Scene::RunDestructions() {
    // Destructions may queue more destructions (OnDestroy); run until none are left.
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        // The list is taken out before any callback runs, because OnDisable or OnDestroy may queue
        // more and would otherwise change the vector being walked. New requests land in the
        // emptied list and are met later in this round or in the next.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            // The target may have gone since it was queued, for instance along with its object.
            if (!c) continue;
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->OnDisable();
            }
            c->StopAllRoutines();
            c->CancelInvoke();
            if (c->awoken_) c->OnDestroy();
            UnregisterComponent(c);
            // own ends with this pass of the loop and deletes the component, which is why it is
            // unregistered first.
            auto own = c->sceneObject().DetachComponent(c);
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objs) {
            SceneObject* o = ref.get();
            if (!o) continue;
            std::unique_ptr<SceneObject> own =
                o->parent() ? o->parent()->DetachChild(o) : DetachRoot(o);
            if (own) DestroyTree(std::move(own));
        }
    }
}

void Scene::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    // LoadScene looks at the persistent flag on roots alone, so the mark has to go on the topmost
    // parent.
    while (obj->parent())
        obj = obj->parent();
    obj->persistent = true;
}

void Scene::RegisterScene(int index, std::string name, Builder builder) {
    registry()[index] = {std::move(name), std::move(builder)};
}
bool Scene::HasScene(int index) {
    return registry().count(index) > 0;
}
std::string Scene::sceneName() const {
    auto it = registry().find(sceneIndex_);
    return it == registry().end() ? std::string() : it->second.name;
}

void Scene::LoadScene(int index) {
    if (!HasScene(index)) {
        Log::Error("No scene with number " + std::to_string(index));
        return;
    }
    if (inFrame_) {
        // A second request in the same frame replaces the first.
        pendingLoad_ = index; // at the end of this frame
        return;
    }
    building_++;
    std::vector<std::unique_ptr<SceneObject>> keep;
    std::vector<std::unique_ptr<SceneObject>> drop;
    for (auto& r : roots_)
        (r->persistent ? keep : drop).push_back(std::move(r));
    // The kept roots are back in place before the others are destroyed, so an OnDestroy can still
    // find them.
    roots_ = std::move(keep);
    for (auto& d : drop)
        DestroyTree(std::move(d));
    sceneIndex_ = index;
    // sceneIndex_ is already the new one, so sceneName() is right inside the builder. What it
    // builds is woken by StartupStage in the next frame at the latest.
    registry()[index].builder(*this);
    building_--;
}

void Scene::RegisterComponent(Component* c) {
    // The search relies on components_ being sorted by Before, so a component's execution order
    // must not change while it is registered.
    auto it = std::upper_bound(components_.begin(), components_.end(), c, Before);
    components_.insert(it, c);
    if (awakensNow()) RefreshComponent(c);
}

void Scene::UnregisterComponent(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) components_.erase(it);
}

// Compares what the component has been told with its present state and calls only what is due, so
// repeated calls do no harm. Awake comes once, when the object is first active, even if the
// component is disabled.
void Scene::RefreshComponent(Component* c) {
    if (!awakensNow() || c->destroyPending) return;
    bool activeObj = c->sceneObject().activeInHierarchy();
    if (activeObj && !c->awoken_) {
        // Set before the call, so a refresh from within Awake does not wake it again.
        c->awoken_ = true;
        c->Awake();
    }
    // enabled and destroyPending are read after Awake, so a component that disables or destroys
    // itself there gets no OnEnable.
    bool should = activeObj && c->enabled() && c->awoken_ && !c->destroyPending;
    if (should && !c->enabledNotified_) {
        c->enabledNotified_ = true;
        c->OnEnable();
    } else if (!should && c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->OnDisable();
    }
    if (!activeObj) c->StopAllRoutines(); // routines end when their object goes inactive
}

void Scene::WakeSubtree(SceneObject* obj) {
    if (!awakensNow()) return;
    std::vector<Component*> all;
    // Inactive ones are included because those that have just gone inactive need their OnDisable.
    for (auto* c : obj->GetComponentsInChildren<Component>(true))
        all.push_back(c);
    std::sort(all.begin(), all.end(), Before);
    for (auto* c : all)
        RefreshComponent(c);
}

void Scene::NotifyActiveChanged(SceneObject* obj) {
    WakeSubtree(obj);
}

// The stages walk a copy because callbacks may register or remove components. The pointers last
// through the stages, since destruction within a frame waits for RunDestructions.
std::vector<Component*> Scene::Snapshot() const {
    return components_;
}

void Scene::StartupStage() {
    // Everything awake (and enabled) before anything starts.
    for (auto* c : Snapshot())
        RefreshComponent(c);
    for (auto* c : Snapshot()) {
        // A component that is disabled now is passed over and gets its Start in the first later
        // frame that finds it active.
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Scene::Frame(double realSeconds) {
    inFrame_ = true;
    running_ = true;
    // Time moves first, so input, updates and routines all see this frame's time.
    Time::Advance(realSeconds);
    if (hooks_.sampleInput) hooks_.sampleInput();
    StartupStage();
    for (auto* c : Snapshot())
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    for (auto* c : Snapshot()) {
        // The component's own enabled flag is not tested: routines and invokes go on while it is
        // disabled, as long as its object is active.
        if (c->destroyPending || !c->sceneObject().activeInHierarchy()) continue;
        c->ResumeRoutines(WaitKind::NextFrame);
        c->FireInvokes();
    }
    for (auto* c : Snapshot())
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    if (hooks_.render) hooks_.render();
    for (auto* c : Snapshot())
        if (!c->destroyPending && c->sceneObject().activeInHierarchy())
            c->ResumeRoutines(WaitKind::EndOfFrame);
    const double now = Time::time();
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        // An object given 0.5 seconds at time 2.0 is due at 2.5: a frame at 2.4 keeps it, one at
        // 2.6 queues it. Destroy only marks and queues, so this list cannot change under the loop.
        if (now >= it->due) {
            Destroy(it->obj.get());
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs while inFrame_ is still set, so a DestroyImmediate or LoadScene called from an
    // OnDestroy is queued, not nested.
    RunDestructions();
    inFrame_ = false;
    if (pendingLoad_ >= 0) {
        // inFrame_ must be false by now, or LoadScene would only store the request again.
        int n = std::exchange(pendingLoad_, -1);
        LoadScene(n);
    }
}

void Scene::SendApplicationPause(bool paused) {
    for (auto* c : Snapshot())
        if (c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

} // namespace eng
