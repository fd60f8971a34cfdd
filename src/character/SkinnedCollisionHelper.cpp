/*
 * Rebuilds a mesh collider from the current pose of a skinned mesh, on request rather than every
 * frame. LateUpdate serves the flag; TestBlendShapeBakeToCollider does the work and can also be
 * called directly.
 */
#include "src/character/SkinnedCollisionHelper.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics.h"

void SkinnedCollisionHelper::LateUpdate() {
    if (!forceUpdate) return;
    // Cleared before the attempt, so a failed rebuild logs one error and waits for a new request.
    forceUpdate = false;
    TestBlendShapeBakeToCollider();
}

void SkinnedCollisionHelper::TestBlendShapeBakeToCollider() {
    auto* skinned = sceneObject().GetComponent<eng::SkinnedMeshRenderer>();
    auto* collider = sceneObject().GetComponent<eng::MeshCollider>();
    if (!skinned || !collider || !skinned->sharedMesh) {
        eng::Log::Error("SkinnedCollisionHelper: '" + eng::Escaped(sceneObject().name) +
                        "' needs a skinned mesh and a mesh collider");
        return;
    }
    if (!baked_) baked_ = std::make_shared<eng::Mesh>();
    skinned->BakeMesh(*baked_);
    for (auto& v : baked_->vertices)
        v += glm::vec3(-0.015f, -0.015f, 0.f);
    // The bounds must follow the shift above, or they would still describe the unshifted vertices.
    baked_->RecalculateBounds();
    baked_->MarkChanged();
    // An empty mesh first, so the collider drops its old data and rebuilds.
    collider->SetSharedMesh(nullptr);
    collider->SetSharedMesh(baked_);
    ++rebuilds_;
}
