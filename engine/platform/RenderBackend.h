// RenderBackend: draws a scene into the game's view and reads the result back. Two
// backends: GLRenderer (OpenGL 3.3 core, the game) and NullRenderer (headless tests).
// Both draw what DrawList.h collects, in its order.
#pragma once
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"

#include <cstdint>
#include <memory>

namespace eng {

struct RenderStats {
    int passes = 0;         // cameras drawn
    int drawCalls = 0;      // items drawn
    int64_t triangles = 0;  // triangles drawn
    int textureUploads = 0; // textures (re)uploaded this frame
    int meshUploads = 0;    // meshes (re)uploaded this frame
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // The view's size in pixels; Render draws into a view of this size.
    virtual void SetViewSize(int width, int height) = 0;
    virtual int viewWidth() const = 0;
    virtual int viewHeight() const = 0;

    virtual void Render(const Scene& scene) = 0; // every camera, in depth order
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
