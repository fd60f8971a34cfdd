// Where the make-up areas of the generated head appear on the game's screen, worked
// out from the head itself (marked vertices and their texture coordinates), so the
// tests follow the model instead of hard-coded pixels.
#pragma once
#include <glm/vec2.hpp>
#include <optional>

namespace eng {
class Scene;
}

// The view the targets are worked out for; the replays run the binary at this size.
constexpr int kViewWidth = 540, kViewHeight = 960;

struct UvBox {
    float u0, v0, u1, v1; // canvas texels (512 x 512), [u0, u1) x [v0, v1)
};

// The screen point (view pixels, origin bottom-left) of the centroid of face vertices
// marked in `channel` (0 red, 1 green) whose canvas texel lies in `box`, as the game's
// camera sees them with a kViewWidth x kViewHeight view. Needs the game scene built in `scene`.
std::optional<glm::vec2> ScreenPointOfArea(eng::Scene& scene, int channel, UvBox box);

constexpr UvBox kLipsBox{176, 100, 336, 204};
constexpr UvBox kLeftCheekBox{256, 160, 352, 220}; // +x side of the face (u > 0.5)
constexpr UvBox kLinerBoxLeft{256, 231, 342, 270};
