// Transform: an object's place in its parent's space (position, rotation, scale) and the
// derived world values. World values are computed on request from the parent chain;
// scenes here are small, so nothing is cached.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;

    glm::vec3 position() const; // world
    void SetPosition(glm::vec3 world);
    glm::quat rotation() const; // world
    void SetRotation(glm::quat world);
    glm::vec3 localEulerAngles() const; // degrees
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const; // world +z of this object
    glm::vec3 up() const;
    glm::vec3 right() const;

    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void Rotate(glm::vec3 eulerDegrees); // local axes

    Transform* parent() const;
    SceneObject& sceneObject() const { return owner_; }

  private:
    SceneObject& owner_;
};

// Euler angles in degrees, applied Z then X then Y (the usual game-engine order).
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

} // namespace eng
