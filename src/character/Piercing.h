// Piercing: a single follower, for one object outside the manager: every frame it bakes
// the skinned mesh of its parent's parent and stands on vertex `index` of it. It does not
// turn itself.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderers.h"

#include <cstdint>

class Piercing : public eng::Component {
  public:
    eng::Ref<eng::SkinnedMeshRenderer> skin; // the parent's parent's, at start-up
    int32_t index = 0;                       // scene: the vertex to stand on

    void Awake() override;
    void LateUpdate() override;
    int ExecutionOrder() const override { return 50; }

  private:
    eng::Mesh baked_; // reused every frame
};
