#include "src/character/AnimationEventHendler.h"

#include "src/character/SkinnedCollisionHelper.h"

void AnimationEventHendler::Awake() {
    // Clip events reach the components on the animator's object by name.
    DefineMethod("AnimationEnd", [this] { AnimationEnd(); });
}

void AnimationEventHendler::AnimationEnd() {
    if (auto* h = glavaMeshSeter.get()) h->forceUpdate = true;
}
