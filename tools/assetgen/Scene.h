// Assembles the generated meshes into the two glTF scenes (head and tools) and sets up
// the preview renderer's stand-ins for the game's shaders.
#pragma once

#include "Image.h"
#include "Mesh.h"
#include "Preview.h"

#include <array>
#include <map>
#include <string>

namespace gen {

struct Models {
    Mesh face, zones, eyeL, eyeR, lashes, body;
    std::vector<Mesh> hair, piercings, tools;
};
Models buildModels(); // everything, in parallel where it pays

SceneGraph headScene(const Models& m);
SceneGraph toolScene(const Models& m);

// The look shown by previews and thumbnails.
struct Look {
    int face = 0; // face type
    int hair = 0; // -1 none
    int brow = 0; // brow band
    int lashes = 0;
    vec3 hairColor{0.42f, 0.25f, 0.14f};
    vec3 browColor{0.30f, 0.19f, 0.12f};
    vec3 eyeColor{0.32f, 0.55f, 0.72f};
    vec3 lashBase{0.05f, 0.03f, 0.03f}, lashEdge{0.18f, 0.1f, 0.08f};
    std::map<std::string, float> weights; // blend shape name -> weight 0..100
};

struct PreviewTextures {
    std::array<const Image*, 3> face{};
    const Image *brows = nullptr, *eye = nullptr, *hair = nullptr, *background = nullptr;
    std::array<const Image*, 4> lashes{};
};

// Renders the head scene with the look from a camera (metres, world space).
Image renderLook(const SceneGraph& sg, const Models& m, const PreviewTextures& tx, const Look& look,
                 const Camera& cam, int w, int h, bool withBackground = true, bool bodyOn = true);
// Thumbnail of a piercing model (256 x 256, transparent background).
Image renderPiercingThumb(const Mesh& model);

} // namespace gen
