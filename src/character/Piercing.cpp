/*
 * Places one object on a chosen vertex of a deformed skinned mesh; a missing renderer or mesh, or
 * an index outside the baked vertices, leaves the object where it was.
 */
#include "src/character/Piercing.h"

#include "engine/core/SceneObject.h"

void Piercing::Awake() {
    eng::SceneObject* p = sceneObject().parent();
    eng::SceneObject* pp = p ? p->parent() : nullptr;
    skin = pp ? pp->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
}

void Piercing::LateUpdate() {
    eng::SkinnedMeshRenderer* s = skin.get();
    if (!s || !s->sharedMesh) return;
    s->BakeMesh(baked_);
    if (index < 0 || index >= baked_.vertexCount()) return;
    const glm::vec3 local = baked_.vertices[size_t(index)];
    transform().SetPosition(glm::vec3(s->transform().localToWorld() * glm::vec4(local, 1.f)));
}
