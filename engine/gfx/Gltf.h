// glTF 2.0 loading (.glb, or .gltf with its buffers): nodes become SceneObjects, meshes
// become Mesh + renderer, materials become "Standard" materials with "_Color" from the
// base colour factor. Images are not loaded (the game loads its textures as PNG).
//
// Conversion into our left-handed world: glTF is right-handed (+y up, the model's front
// towards +z, counter-clockwise front faces). z is negated (positions, normals, tangents,
// morph deltas, node translations; rotations (x, y, z, w) -> (-x, -y, z, w)), so a
// model's front faces -z, towards a camera in front of it. Mirroring z leaves x and y,
// and so what that camera sees, unchanged: the counter-clockwise fronts would still be
// counter-clockwise on screen, so every triangle's second and third index are swapped
// to give our clockwise fronts (triangle t stays triangle t). Texture v is flipped
// (v' = 1 - v): glTF counts rows from the top, our textures from the bottom.
//
// Failures (missing file, broken data) are logged with the file name and give nullptr;
// nothing is added to the scene then. Hostile files are refused before they cost much: a
// model (with its buffer files) is a regular file of at most 64 MiB, its JSON nests at
// most 64 levels, every accessor lies inside its buffer view, and reading allocates at
// most 16 times the bytes its buffers hold. Vertex data may be stored as (normalised)
// integers, as KHR_mesh_quantization allows; a file requiring any other extension is refused.
#pragma once
#include "engine/gfx/Mesh.h"

#include <memory>
#include <string>

namespace eng {

class Scene;
class SceneObject;
struct GltfModel;

// The default scene (else the first) under a new object named after the file stem
// ("Head" for "Models/Head.glb"), itself placed under `parent` (nullptr: scene root).
// A glTF mesh with morph targets gets a SkinnedMeshRenderer (weights from the node or
// the mesh, 0-1 scaled to 0-100), others a MeshRenderer; one material per primitive.
SceneObject* LoadGltfScene(Scene& scene, const std::string& path, SceneObject* parent = nullptr);

// LoadGltfScene in two steps. Reading (the file, its checks and every mesh built) touches
// no scene, so it may run on a worker thread; nullptr (logged) where LoadGltfScene fails.
// Instantiating makes the objects and must run on the scene's thread; the instances of one
// model share its meshes, each gets its own materials. `why`, when given, gets the reason a
// read failed (the logged line's text after the file name).
std::shared_ptr<const GltfModel> ReadGltfModel(const std::string& path, std::string* why = nullptr);
SceneObject* InstantiateGltf(Scene& scene, const GltfModel& model, SceneObject* parent = nullptr);

// The mesh named meshName (an empty name: the first mesh), all primitives as submeshes.
std::shared_ptr<Mesh> LoadGltfMesh(const std::string& path, const std::string& meshName);

} // namespace eng
