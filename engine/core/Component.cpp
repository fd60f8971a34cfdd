/*
 * Runs a component's coroutines, named operations and delayed calls. StartRoutine runs a routine
 * to its first wait and keeps it in routines_; ResumeRoutines then continues those whose wait is
 * over. Game code run from here may start or stop routines itself, so while a pass is on or a
 * routine is running, entries are only marked stopped and freed later. Delayed calls queue in
 * invokes_ until FireInvokes finds them due and runs their own function or the operation of that
 * name.
 */
#include "engine/core/Component.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

namespace detail {
int64_t CurrentFrame() {
    return Time::frameCount();
}
double CurrentTime() {
    return Time::time();
}
} // namespace detail

struct Component::RoutineEntry {
    RoutineId id;
    Routine::Handle root;
    // Set while the body is executing. A coroutine frame must not be destroyed then, so stopping
    // it has to wait.
    bool running = false;
    bool stopped = false;
    ~RoutineEntry() {
        if (root) root.destroy(); // destroys nested routines too: they live in its frame
    }
};

Component::Component() = default;
// Defined here because freeing routines_ needs the complete RoutineEntry. Clearing first destroys
// the coroutine frames while the other members of Component still exist.
Component::~Component() {
    routines_.clear();
}
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Transform& Component::transform() const {
    return owner_->transform;
}
Scene& Component::scene() const {
    return owner_->scene();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) scene().RefreshComponent(this);
}
bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending;
}

namespace {
void ReportFailure(Routine::Handle h, const Component& c) {
    if (!h.promise().error) return;
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
        Log::Error("Routine of '" + c.sceneObject().name + "' ended with an error: " + e.what());
    } catch (...) {
        Log::Error("Routine of '" + c.sceneObject().name + "' ended with an unknown error");
    }
}
} // namespace

RoutineId Component::StartRoutine(Routine r) {
    if (!r.valid()) return 0;
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Error("A routine cannot start on '" + (owner_ ? owner_->name : std::string("?")) +
                   "': the object is inactive");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutine_++;
    entry->root = r.release();
    // The entry is held by unique_ptr, so this pointer stays good if the body starts more routines
    // and routines_ reallocates.
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    RoutineId id = e->id;
    e->running = true;
    e->root.resume();
    e->running = false;
    if (e->root.done() || e->stopped) {
        if (e->root.done()) ReportFailure(e->root, *this);
        auto it =
            std::find_if(routines_.begin(), routines_.end(), [id](auto& p) { return p->id == id; });
        // Erasing during a ResumeRoutines pass would shift the entries under its index, so there
        // the entry is only marked and the end of the pass removes it.
        if (it != routines_.end() && !resuming_)
            routines_.erase(it);
        else if (it != routines_.end())
            (*it)->stopped = true;
    }
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->id != id) continue;
        if (routines_[i]->running || resuming_)
            routines_[i]->stopped = true; // freed after it yields
        else
            routines_.erase(routines_.begin() + long(i));
        return;
    }
}

void Component::StopAllRoutines() {
    bool anyRunning = resuming_ || std::any_of(routines_.begin(), routines_.end(),
                                               [](auto& e) { return e->running; });
    if (!anyRunning) {
        routines_.clear();
        return;
    }
    for (auto& e : routines_)
        e->stopped = true;
}

int Component::routineCount() const {
    // Stopped or finished entries may still be waiting for removal and are not counted.
    return int(std::count_if(routines_.begin(), routines_.end(),
                             [](auto& e) { return !e->stopped && !e->root.done(); }));
}

void Component::ResumeRoutines(WaitKind phase) {
    if (routines_.empty()) return;
    resuming_ = true;
    const int64_t frame = Time::frameCount();
    const double now = Time::time();
    // Goes by index because a resumed body may append routines, which would invalidate iterators;
    // nothing is erased until the loop is over.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || e->root.done()) continue;
        Routine::Handle leaf = e->root;
        // The innermost nested routine is the one actually waiting, so its promise decides and it
        // is the one resumed.
        while (leaf.promise().child)
            leaf = leaf.promise().child;
        auto& p = leaf.promise();
        bool ready = false;
        // The end-of-frame phase ignores waitFrame, so such a wait can end in the frame it began.
        // Other waits need a later frame: one begun in frame 10 is first looked at in frame 11,
        // even for zero seconds.
        if (phase == WaitKind::EndOfFrame) {
            ready = p.wait == WaitKind::EndOfFrame;
        } else if (frame > p.waitFrame) {
            switch (p.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = now + 1e-9 >= p.until;
                break;
            case WaitKind::Until:
                ready = !p.cond || p.cond();
                break;
            default:
                break;
            }
        }
        if (!ready) continue;
        // Cleared before resuming, because the body may set its next wait during the call and that
        // must not be overwritten.
        p.wait = WaitKind::None;
        e->running = true;
        leaf.resume();
        e->running = false;
        if (e->root.done()) ReportFailure(e->root, *this);
    }
    resuming_ = false;
    std::erase_if(routines_, [](auto& e) { return e->stopped || e->root.done(); });
}

void Component::DefineMethod(const std::string& name, std::function<void()> fn) {
    methods_[name] = std::move(fn);
}
bool Component::HasMethod(const std::string& name) const {
    return methods_.count(name) > 0;
}
bool Component::CallMethod(const std::string& name) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        Log::Error("No operation '" + Escaped(name) + "' on '" +
                   (owner_ ? Escaped(owner_->name) : std::string("?")) + "'");
        return false;
    }
    auto fn = it->second; // the call may redefine or remove it
    fn();
    return true;
}

void Component::Invoke(const std::string& name, float seconds) {
    // The current frame is stored so that FireInvokes, which wants a later one, holds back even a
    // delay of 0 until the next frame.
    invokes_.push_back({name, Time::time() + seconds, Time::frameCount(), 0.f, nullptr});
}
void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
    invokes_.push_back({name, Time::time() + seconds, Time::frameCount(), 0.f, std::move(fn)});
}
void Component::InvokeRepeating(const std::string& name, float first, float rate) {
    invokes_.push_back({name, Time::time() + first, Time::frameCount(), rate, nullptr});
}
void Component::CancelInvoke(const std::string& name) {
    std::erase_if(invokes_, [&](const Invocation& i) { return i.name == name; });
}
void Component::CancelInvoke() {
    invokes_.clear();
}
bool Component::IsInvoking(const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invocation& i) { return i.name == name; });
}

void Component::FireInvokes() {
    if (invokes_.empty()) return;
    const int64_t frame = Time::frameCount();
    const double now = Time::time();
    // Due calls are copied out first and run after the scan, since a handler may add or cancel
    // invocations and so change invokes_ under the iterator.
    std::vector<Invocation> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (frame > it->frame && now + 1e-9 >= it->due) {
            due.push_back(*it);
            if (it->repeat > 0) {
                // Counts from the planned time, not from now, so late frames cause no drift: due
                // at 1.0 with rate 0.5 and run at 1.2, the next is due at 1.5. A call that has
                // fallen behind catches up by one run per frame.
                it->due += it->repeat;
                it->frame = frame;
                ++it;
            } else {
                it = invokes_.erase(it);
            }
        } else {
            ++it;
        }
    }
    for (auto& inv : due) {
        // Once a handler has marked this component for destruction, the remaining due calls are
        // dropped.
        if (destroyPending) break;
        if (inv.fn)
            inv.fn();
        else
            CallMethod(inv.name);
    }
}

} // namespace eng
