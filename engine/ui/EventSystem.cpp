#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"

namespace eng {
namespace {
Ref<EventSystem>& currentRef() {
    static Ref<EventSystem> r;
    return r;
}
} // namespace
EventSystem* EventSystem::current() {
    return currentRef().get();
}
void EventSystem::SetCurrent(EventSystem* es) {
    currentRef().reset(es);
}
void EventSystem::Awake() {
    if (!current()) SetCurrent(this);
}
void EventSystem::OnDestroy() {
    if (current() == this) SetCurrent(nullptr);
}
} // namespace eng
