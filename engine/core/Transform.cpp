/*
 * Derives world values from local position, rotation and scale by walking up the owners' parent
 * chain on each request. Setters for world values go the other way, undoing the parent's part and
 * storing only the local remainder. A root has no parent transform, so its local and world values
 * coincide.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace eng {

glm::quat EulerToQuat(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(glm::quat q) {
    glm::mat4 m = glm::mat4_cast(q);
    float x, y, z;
    glm::extractEulerAngleYXZ(m, y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings angles into 0 to 360: -90 becomes 270. The second test catches a tiny negative
        // angle whose sum rounds to exactly 360 and turns it into 0.
        if (d[i] < 0) d[i] += 360.f;
        if (d[i] >= 360.f) d[i] -= 360.f;
    }
    return d;
}

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}
glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    for (Transform* p = parent(); p; p = p->parent())
        m = p->localMatrix() * m;
    return m;
}
glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}
void Transform::SetPosition(glm::vec3 w) {
    Transform* p = parent();
    // The fourth component of 1 marks a point, so the parent's translation counts too.
    localPosition = p ? glm::vec3(p->worldToLocal() * glm::vec4(w, 1.f)) : w;
}
glm::quat Transform::rotation() const {
    glm::quat q = localRotation;
    for (Transform* p = parent(); p; p = p->parent())
        q = p->localRotation * q;
    return q;
}
void Transform::SetRotation(glm::quat w) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    localRotation = p ? glm::inverse(p->rotation()) * w : w;
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 d) {
    localRotation = EulerToQuat(d);
}
// Multiplies scales per axis and ignores rotations between levels, so it is exact only where those
// don't mix unequally scaled axes.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s *= p->localScale;
    return s;
}
glm::vec3 Transform::forward() const {
    return glm::normalize(rotation() * glm::vec3(0, 0, 1));
}
glm::vec3 Transform::up() const {
    return glm::normalize(rotation() * glm::vec3(0, 1, 0));
}
glm::vec3 Transform::right() const {
    return glm::normalize(rotation() * glm::vec3(1, 0, 0));
}
glm::vec3 Transform::TransformPoint(glm::vec3 l) const {
    return glm::vec3(localToWorld() * glm::vec4(l, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 w) const {
    return glm::vec3(worldToLocal() * glm::vec4(w, 1.f));
}
// Applies rotation alone, so neither position nor scale changes the vector's length.
glm::vec3 Transform::TransformDirection(glm::vec3 l) const {
    return rotation() * l;
}
void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 f = target - position();
    // A target at the object's own position gives no direction, and normalizing a zero vector
    // would yield NaNs; the rotation stays as it was.
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    // quatLookAtLH gives +z toward the target, matching forward().
    SetRotation(glm::quatLookAtLH(f, up));
}
void Transform::Rotate(glm::vec3 d) {
    localRotation = localRotation * EulerToQuat(d);
}

} // namespace eng
