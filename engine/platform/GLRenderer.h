// GLRenderer: the OpenGL 3.3 core backend.
//
// It draws into its own framebuffer of the view's size (multisampled when the context
// allows, else plain), resolves it, and Present() copies it into the window inside the
// letterbox. Reads come from the resolved picture, so a hidden or covered window reads
// as well as a visible one.
// Uploads: a texture when its version() changes (RGBA8, no mipmaps, filter from the
// texture), a mesh when its pointer or version() changes; GPU copies of textures and
// meshes nobody holds any more are freed at the end of the frame.
// Faces: clockwise fronts (glFrontFace(GL_CW)), back faces culled.
// Shaders by name (GLShaders.cpp); an unknown name draws with "Standard" and is warned
// about once. Material tags: "ZWrite" "Off"/"On", "Cull" "Off", "ZTest" "Always".
// One light, fixed to the camera (a key light from the upper left in front of the view).
// Needs a current GL context for its whole life, on the thread that made it.
#pragma once
#include "engine/platform/Letterbox.h"
#include "engine/platform/RenderBackend.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace eng {

struct GLInfo {
    std::string version, renderer, glsl;
    int samples = 0; // of the view's framebuffer
};

struct Lighting {
    glm::vec3 direction{-0.35f, 0.45f, -1.f}; // towards the light, camera space (+z forward)
    glm::vec3 color{0.74f, 0.72f, 0.70f};
    glm::vec3 ambient{0.36f, 0.34f, 0.36f};
};

class GLRenderer : public RenderBackend {
  public:
    // nullptr and *error when the current context is older than 3.3 or a shader fails.
    // samples: wanted multisampling (clamped to what the context offers; 0 = off).
    static std::unique_ptr<GLRenderer> Create(int viewW, int viewH, int samples,
                                              std::string* error);
    ~GLRenderer() override;

    void SetViewSize(int width, int height) override;
    int viewWidth() const override;
    int viewHeight() const override;
    void Render(const Scene& scene) override;
    std::shared_ptr<Texture> ReadPixels(int x, int y, int w, int h) override;

    // Copies the last frame into the window's framebuffer (drawable w x h) at view; the
    // bars are black.
    void Present(int drawableW, int drawableH, ViewRect view);

    void SetLighting(const Lighting& l);
    const GLInfo& info() const;

  private:
    GLRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
