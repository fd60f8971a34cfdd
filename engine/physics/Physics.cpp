#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TriangleBvh.h"

#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace eng {

struct MeshCollider::Bvh : TriangleBvh {
    using TriangleBvh::TriangleBvh;
};

namespace {
// The world ray in the collider's local space. The direction is not renormalised, so a
// local parameter t is the same world distance along the unit world direction, whatever
// the object's (non-uniform) scale.
struct LocalRay {
    glm::vec3 origin, dir;
    glm::mat3 normalToWorld; // inverse transpose of the local-to-world linear part
};
bool ToLocal(const Transform& tf, const Ray& ray, LocalRay& out, glm::vec3& worldDir) {
    const float len = glm::length(ray.direction);
    if (!(len > 0.f) || !std::isfinite(len)) return false;
    worldDir = ray.direction / len;
    const glm::mat4 m = tf.localToWorld();
    const float det = glm::determinant(glm::mat3(m));
    if (!(std::fabs(det) > 1e-30f) || !std::isfinite(det)) return false; // flattened object
    const glm::mat4 inv = glm::inverse(m);
    out.origin = glm::vec3(inv * glm::vec4(ray.origin, 1.f));
    out.dir = glm::mat3(inv) * worldDir;
    out.normalToWorld = glm::transpose(glm::mat3(inv));
    return true;
}
} // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // A new mesh may sit where the old one was, with the same version: check it at the
    // next cast. The old tree is kept, as a re-baked face can refit it.
    bvhMesh_ = nullptr;
    bvhVersion_ = 0;
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!mesh_ || mesh_->triangles.empty()) return false;
    LocalRay lr;
    glm::vec3 dir;
    if (!ToLocal(transform(), ray, lr, dir)) return false;
    if (!bvh_ || bvhMesh_ != mesh_.get() || bvhVersion_ != mesh_->version()) {
        // Refit in place only a tree no clone shares; anything but moved vertices rebuilds.
        if (bvh_ && bvh_.use_count() == 1 && bvh_->Refit(*mesh_)) {
            ++bvhRefits_;
        } else {
            bvh_ = std::make_shared<Bvh>(*mesh_);
            ++bvhBuilds_;
        }
        bvhMesh_ = mesh_.get();
        bvhVersion_ = mesh_->version();
    }
    TriangleHit th;
    if (!bvh_->Raycast(lr.origin, lr.dir, maxDistance,
                       hitBackFaces ? FaceCulling::None : FaceCulling::Back, th))
        return false;
    const Mesh& m = *mesh_;
    const size_t k = size_t(th.triangle) * 3;
    const uint32_t i0 = m.triangles[k], i1 = m.triangles[k + 1], i2 = m.triangles[k + 2];
    const glm::vec3 localNormal =
        glm::cross(m.vertices[i1] - m.vertices[i0], m.vertices[i2] - m.vertices[i0]);
    hit.point = ray.origin + dir * th.t;
    hit.normal = glm::normalize(lr.normalToWorld * localNormal);
    hit.distance = th.t;
    hit.textureCoord = glm::vec2(0.f);
    if (m.uv.size() == m.vertices.size())
        hit.textureCoord = (1.f - th.u - th.v) * m.uv[i0] + th.u * m.uv[i1] + th.v * m.uv[i2];
    hit.triangleIndex = th.triangle;
    hit.collider = const_cast<MeshCollider*>(this);
    return true;
}

std::unique_ptr<Component> MeshCollider::Clone() const {
    // The tree is shared; neither side refits it while the other holds it.
    return std::make_unique<MeshCollider>(*this);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    LocalRay lr;
    glm::vec3 dir;
    if (!ToLocal(transform(), ray, lr, dir)) return false;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 lo = center - half, hi = center + half;
    float enter = -INFINITY, leave = INFINITY;
    int axis = -1;
    float sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        if (lr.dir[i] == 0.f) {
            if (lr.origin[i] < lo[i] || lr.origin[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - lr.origin[i]) / lr.dir[i], t1 = (hi[i] - lr.origin[i]) / lr.dir[i];
        float s = -1.f; // entering through the low face: its outward normal is -axis
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.f;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
    }
    // A ray that starts inside the box does not hit it (there is no surface to enter).
    if (axis < 0 || enter > leave || enter < 0.f || enter > maxDistance) return false;
    glm::vec3 n(0.f);
    n[axis] = sign;
    hit.point = ray.origin + dir * enter;
    hit.normal = glm::normalize(lr.normalToWorld * n);
    hit.distance = enter;
    hit.textureCoord = glm::vec2(0.f);
    hit.triangleIndex = -1;
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

std::unique_ptr<Component> BoxCollider::Clone() const {
    return std::make_unique<BoxCollider>(*this);
}

bool MeshCollider::LocalBounds(glm::vec3& lo, glm::vec3& hi) const {
    if (!mesh_ || mesh_->vertices.empty()) return false;
    lo = mesh_->boundsMin;
    hi = mesh_->boundsMax;
    return true;
}

bool BoxCollider::LocalBounds(glm::vec3& lo, glm::vec3& hi) const {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    lo = center - half;
    hi = center + half;
    return true;
}

std::optional<ScreenBounds> ProjectedBounds(const Collider& collider, const Camera& camera) {
    glm::vec3 lo, hi;
    if (!collider.LocalBounds(lo, hi)) return std::nullopt;
    const glm::mat4 toWorld = collider.transform().localToWorld();
    ScreenBounds out;
    out.min = glm::vec2(INFINITY);
    out.max = glm::vec2(-INFINITY);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
        const glm::vec3 p = camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(corner, 1.f)));
        if (!(p.z > 0.f)) return std::nullopt;
        out.min = glm::min(out.min, glm::vec2(p));
        out.max = glm::max(out.max, glm::vec2(p));
    }
    const glm::vec3 c =
        camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4((lo + hi) * 0.5f, 1.f)));
    out.centre = glm::vec2(c);
    return out;
}

Camera* CameraSeeing(const SceneObject& obj) {
    Camera* best = nullptr;
    const int layer = obj.layer;
    if (layer < 0 || layer > 31) return nullptr;
    for (Camera* c : obj.scene().FindComponents<Camera>())
        if (c->isActiveAndEnabled() && (c->cullingMask & (1u << layer)) &&
            (!best || c->depth >= best->depth))
            best = c;
    return best;
}

namespace Physics {
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    Scene* scene = Scene::Current();
    if (!scene || !(maxDistance >= 0.f)) return false;
    bool found = false;
    float limit = maxDistance;
    for (Collider* c : scene->FindComponents<Collider>()) {
        if (!c->enabledForRays || !c->isActiveAndEnabled()) continue;
        const int layer = c->sceneObject().layer;
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        RaycastHit h;
        if (c->Raycast(ray, limit, h) && (!found || h.distance < hit.distance)) {
            hit = h;
            limit = h.distance;
            found = true;
        }
    }
    return found;
}
} // namespace Physics

} // namespace eng
