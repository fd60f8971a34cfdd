// Camera: a view into the scene. Cameras draw in depth order (lower first); each draws
// the objects whose layer is in its culling mask. Screen points are view pixels with
// the origin at the bottom-left, y up. Looks along its object's +z.
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Color.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1}; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClip = 0.3f, farClip = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f; // half the view height in world units
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    // Viewport in normalised view coordinates (x, y, w, h).
    float rectX = 0, rectY = 0, rectW = 1, rectH = 1;

    static Camera* main(); // the first enabled camera tagged "MainCamera", else the first

    glm::mat4 viewMatrix() const;       // world to camera (left-handed, +z forward)
    glm::mat4 projectionMatrix() const; // camera to clip, for the current screen aspect
    float aspect() const;               // from Application screen size and rect

    Ray ScreenPointToRay(glm::vec3 screenPoint) const;    // x, y in pixels; z ignored
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;  // z = distance along forward
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const; // z = distance from camera
};

} // namespace eng
