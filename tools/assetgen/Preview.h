// A small CPU renderer for looking at the generated content: z-buffered triangles with
// perspective-correct attributes, per-material shading callbacks, alpha-blended parts
// drawn after the opaque ones, and supersampling. It stands in for the game's renderer
// while both are being written, and it draws the list thumbnails.
#pragma once

#include "Image.h"
#include "Mesh.h"

#include <functional>
#include <map>
#include <string>

namespace gen {

struct Fragment {
    vec3 pos;  // world
    vec3 nrm;  // world, normalised, facing the viewer
    vec3 view; // from the surface towards the eye
    vec2 uv;
    vec4 col;   // vertex colour
    bool front; // the triangle faces the viewer
};

struct ShadeFn {
    std::function<vec4(const Fragment&)> fn; // straight alpha
    bool blend = false;                      // drawn after opaque, no depth write
    bool twoSided = true;
};

struct Camera {
    vec3 pos{0.0f};
    vec3 target{0.0f, 0.0f, 1.0f};
    vec3 up{0.0f, 1.0f, 0.0f};
    float fovDeg = 30.0f;
    float nearZ = 0.02f, farZ = 50.0f;
};

struct DrawMesh {
    const Mesh* mesh;
    glm::mat4 world;
    std::vector<float> weights; // morph weights 0..1 (empty: none)
};

class Renderer {
  public:
    Renderer(int w, int h, int supersample = 2);
    void clear(const Image* background, vec4 colour = vec4(0.9f, 0.9f, 0.95f, 1.0f));
    void draw(const Camera& cam, const std::vector<DrawMesh>& items,
              const std::map<std::string, ShadeFn>& shaders);
    Image result() const; // downsampled, alpha = coverage of drawn geometry
    // Screen position (pixels, origin bottom-left) of a world point, for tests and overlays.
    vec2 project(const Camera& cam, vec3 p) const;

  private:
    int w_, h_, ss_;
    std::vector<vec4> colour_;
    std::vector<float> depth_;
    std::vector<float> cover_;
};

// Standard lighting used by the preview shaders: soft key from the upper left, fill,
// rim and a little specular.
vec3 lit(vec3 albedo, const Fragment& f, float spec = 0.15f, float shininess = 24.0f,
         float wrap = 0.35f);

} // namespace gen
