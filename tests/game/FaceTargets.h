// Where the make-up areas of the generated head appear on the game's screen, worked
// out from the head itself (marked vertices and their texture coordinates), so the
// tests follow the model instead of hard-coded pixels.
#pragma once
#include "src/character/CameraMove.h"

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

// Frames at 60 Hz from a mode or side change until the camera's glide and the head's
// turn have ended, so the part's framing is the one strokes are aimed in.
constexpr int kFramingFrames = int(CameraMove::kGlideSeconds * 60) + 30;
// Steps the scene through them (the pointer's frame state advanced as the app does).
void WaitForFraming(eng::Scene& scene);

// The screen point (view pixels, origin bottom-left) of the centroid of face vertices
// marked in `channel` (0 red, 1 green) whose canvas texel lies in `box`, as the game's
// camera sees them now with a kViewWidth x kViewHeight view. Needs the game scene built in
// `scene`; the camera moves with the mode, so wait for the framing first.
std::optional<glm::vec2> ScreenPointOfArea(eng::Scene& scene, int channel, UvBox box);

constexpr UvBox kLipsBox{176, 100, 336, 204};
constexpr UvBox kLeftCheekBox{256, 160, 352, 220}; // +x side of the face (u > 0.5)
constexpr UvBox kLinerBoxLeft{256, 231, 342, 270};
