// AnimationEventHendler: on the head's animator object. The head's clips end with the
// event "AnimationEnd"; each one asks the face's SkinnedCollisionHelper to bake the face,
// as it now stands, into its collider (served once in the helper's next late phase,
// however many requests arrive in a frame).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SkinnedCollisionHelper;

class AnimationEventHendler : public eng::Component {
  public:
    eng::Ref<SkinnedCollisionHelper> glavaMeshSeter;

    void Awake() override;
    void AnimationEnd();
};
