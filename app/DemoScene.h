// DemoScene: a small scene that exercises the renderer (background quad, the two head
// shaders with canvases and glitter, a lit box, a transparent quad) with a small interface
// over it (a title, a button that stops the ball), for `--demo`, and
// the primitive meshes it is made of.
#pragma once
#include "engine/core/Scene.h"
#include "engine/gfx/Mesh.h"

#include <glm/vec3.hpp>
#include <memory>

namespace glam {

void RegisterDemoScene(int index);

// Primitives with outward clockwise fronts, normals, uv and bounds.
std::shared_ptr<eng::Mesh> MakeSphere(float radius, int rings, int segments); // u = 0.5 faces -z
std::shared_ptr<eng::Mesh> MakeBox(glm::vec3 size);
std::shared_ptr<eng::Mesh> MakeQuad(float w, float h); // xy plane, front towards -z

} // namespace glam
