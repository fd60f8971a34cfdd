/*
 * Keeps the scene tree's nodes linked: an object owns its children and components, while root
 * objects are owned by the scene. Moves go through a detach that hands out the owning pointer and
 * an adopt that takes it in, so an object sits in one list at a time. Lookups and active checks
 * walk these links afresh, with no cached state, and the scene is told when components come or go
 * and when activity changes.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene) {}

SceneObject::~SceneObject() {
    // Children go first so that a component's destructor never sees a half-gone parent.
    children_.clear();
    // The scene's list holds raw pointers, so each component is withdrawn from it before being
    // freed.
    for (auto& c : components_)
        scene_.UnregisterComponent(c.get());
    components_.clear();
}

SceneObject* SceneObject::child(int i) const {
    return (i >= 0 && i < childCount()) ? children_[size_t(i)].get() : nullptr;
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    // Reached when the object is in no list, for instance between a detach and the adopt that
    // follows.
    return -1;
}

// The index counts positions after this object has been taken out: under a parent with children A,
// B, C, moving A to 1 gives B, A, C.
void SceneObject::SetSiblingIndex(int index) {
    SceneObject* p = parent_;
    std::unique_ptr<SceneObject> self = p ? p->DetachChild(this) : scene_.DetachRoot(this);
    if (p)
        p->AdoptChild(std::move(self), index);
    else
        scene_.AdoptRoot(std::move(self), index);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    scene_.NotifyActiveChanged(this);
}

// Takes one name per pass, so "A/B" picks child A, then B below it. The first match at each level
// is final: if two children are called A and only the second has a B, the result is null. An empty
// path also gives null, not this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

SceneObject* SceneObject::FindDeep(std::string_view n) {
    if (name == n) return this;
    for (auto& ch : children_)
        if (auto* f = ch->FindDeep(n)) return f;
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Binding and ownership come before registration, so the scene receives a component that
    // already has its object and sequence number.
    raw->Bind(this, scene_.nextSeq());
    components_.push_back(std::move(c));
    scene_.RegisterComponent(raw);
    return raw;
}

// Only hands over ownership; the scene's component list is left untouched. Null if the component
// isn't held here.
std::unique_ptr<Component> SceneObject::DetachComponent(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            auto out = std::move(*it);
            components_.erase(it);
            return out;
        }
    return nullptr;
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* ch) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == ch) {
            auto out = std::move(*it);
            children_.erase(it);
            out->parent_ = nullptr;
            return out;
        }
    return nullptr;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> ch, int index) {
    ch->parent_ = this;
    if (index < 0 || index >= int(children_.size()))
        children_.push_back(std::move(ch));
    else
        children_.insert(children_.begin() + index, std::move(ch));
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Walking up from the new parent meets this object if the parent is itself or a descendant.
    // Such a link would close a loop, and the walks up the parent chain would not end.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Cannot move '" + Escaped(name) + "' under its own descendant");
            return;
        }
    // World pose and activity both depend on the old ancestors, so they are read before the
    // detach.
    glm::mat4 world = transform.localToWorld();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<SceneObject> self =
        parent_ ? parent_->DetachChild(this) : scene_.DetachRoot(this);
    if (newParent)
        newParent->AdoptChild(std::move(self));
    else
        scene_.AdoptRoot(std::move(self));
    if (keepWorldPose) {
        // Cancels the new parent's world matrix: with an unrotated, unscaled parent at x = 10, an
        // object at world x = 12 gets local x = 2.
        glm::mat4 local =
            newParent ? glm::inverse(newParent->transform.localToWorld()) * world : world;
        transform.localPosition = glm::vec3(local[3]);
        // The first three columns are the scaled axes: their lengths give the scale, and dividing
        // by it leaves pure rotation.
        glm::vec3 sx(local[0]), sy(local[1]), sz(local[2]);
        transform.localScale = {glm::length(sx), glm::length(sy), glm::length(sz)};
        glm::mat3 rot(sx / transform.localScale.x, sy / transform.localScale.y,
                      sz / transform.localScale.z);
        transform.localRotation = glm::quat_cast(rot);
    }
    if (wasActive != activeInHierarchy()) scene_.NotifyActiveChanged(this);
}

void SceneObject::CollectComponents(std::vector<Component*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (!c->destroyPending) out.push_back(c.get());
    for (auto& ch : children_)
        ch->CollectComponents(out, includeInactive);
}

} // namespace eng
