// GLRenderer: the OpenGL 3.3 core backend.
//
// It draws into its own framebuffer of the view's size (multisampled when the context
// allows, else plain), resolves it, and Present() copies it into the window inside the
// letterbox. Reads come from the resolved picture, so a hidden or covered window reads
// as well as a visible one.
// Passes (engine/platform/gl/): the scene pass draws every camera of DrawList.h, then the
// interface pass draws the frame's UiDrawList over it, one draw call per merged command.
// Uploads: a texture when its version() changes (RGBA8, no mipmaps, filter from the
// texture), only its dirty rectangle when the GPU copy is of the version that rectangle
// starts from; a mesh when its pointer or version() changes; GPU copies of textures and
// meshes nobody holds any more are freed at the end of the frame.
// Faces: clockwise fronts (glFrontFace(GL_CW)), back faces culled.
// Shaders by name: the engine's (gl/BuiltinShaders.cpp) and those registered; a name
// nobody registered draws nothing and is reported once. Material tags: "ZWrite"
// "Off"/"On", "Cull" "Off", "ZTest" "Always".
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
    void Render(const Scene& scene, const UiDrawList* ui = nullptr) override;
    bool RegisterShader(const std::string& name, const ShaderSource& source) override;
    std::shared_ptr<Texture> ReadPixels(int x, int y, int w, int h) override;

    // Copies the last frame into the window's framebuffer (drawable w x h) at view; the
    // bars are black.
    void Present(int drawableW, int drawableH, ViewRect view);
    // Puts picture (the view's size, rows bottom-first) into the window's framebuffer at
    // view, the bars black, with no renderer and none of its shaders. Needs only a
    // current context.
    // False when the picture is not the view's size or GL refuses the copy.
    static bool PresentPixels(const Texture& picture, int drawableW, int drawableH, ViewRect view);

    void SetLighting(const Lighting& l);
    const GLInfo& info() const;
    // Whole-texture uploads only when false (a measure to compare with; on by default).
    void SetDirtyUploads(bool on);
    void Finish(); // waits until the GPU has done everything asked so far (for timing)

  private:
    GLRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
