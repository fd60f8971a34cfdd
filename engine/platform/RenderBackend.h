// RenderBackend: draws a scene into the game's view and reads the result back. Two
// backends: GLRenderer (OpenGL 3.3 core, the game) and NullRenderer (headless tests).
// Both draw what DrawList.h collects, in its order, then the interface's UiDrawList.
// Shaders: the engine's own are there from the start; the game registers its own by name
// before the first frame. A material naming a shader nobody registered draws nothing,
// with one error naming it.
#pragma once
#include "engine/core/Scene.h"
#include "engine/gfx/ShaderSource.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/UiDrawList.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {

struct RenderStats {
    int passes = 0;         // cameras drawn
    int drawCalls = 0;      // items drawn
    int64_t triangles = 0;  // triangles drawn
    int textureUploads = 0; // textures (re)uploaded this frame
    int meshUploads = 0;    // meshes (re)uploaded this frame
    int uiDrawCalls = 0;    // interface commands drawn, after merging
    // What the GPU holds for the scene after the frame (a long run's memory is read here).
    int liveTextures = 0;     // textures of the scene's and interface's pictures
    int64_t textureBytes = 0; // their pixels, 4 bytes each
    int liveMeshes = 0;       // meshes (a vertex array and two buffers each)
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // The view's size in pixels; Render draws into a view of this size.
    virtual void SetViewSize(int width, int height) = 0;
    virtual int viewWidth() const = 0;
    virtual int viewHeight() const = 0;

    // Every camera, in depth order, then ui (if given) over them all. ui is read during
    // the call only.
    virtual void Render(const Scene& scene, const UiDrawList* ui = nullptr) = 0;

    // Adds (or replaces) the shader materials reach by this name. False, with the reason
    // logged, when it does not build; materials naming it then draw nothing.
    virtual bool RegisterShader(const std::string& name, const ShaderSource& source) = 0;
    bool RegisterShaders(std::span<const NamedShader> shaders) {
        bool ok = true;
        for (const auto& s : shaders)
            ok = RegisterShader(s.name, s.source) && ok;
        return ok;
    }
    // The rectangle of the last rendered frame, rows bottom-first (see engine/gfx/Screen.h).
    virtual std::shared_ptr<Texture> ReadPixels(int x, int y, int w, int h) = 0;
    const RenderStats& stats() const { return stats_; } // of the last Render

  protected:
    RenderStats stats_;
};

// Makes eng::ReadScreenPixels read from this backend (until RemoveScreenReader or another
// backend is installed). The backend must outlive the installation.
void InstallScreenReader(RenderBackend& backend);
void RemoveScreenReader();

} // namespace eng
