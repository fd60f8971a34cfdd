// NullRenderer: the headless backend. It works out the frame exactly as the GL backend
// does (cameras, culling masks, queues, order) and keeps it for inspection, but draws no
// pixel: reads give transparent black of the asked size.
#pragma once
#include "engine/platform/DrawList.h"
#include "engine/platform/RenderBackend.h"

#include <vector>

namespace eng {

class NullRenderer : public RenderBackend {
  public:
    explicit NullRenderer(int width = 540, int height = 960);

    void SetViewSize(int width, int height) override;
    int viewWidth() const override { return width_; }
    int viewHeight() const override { return height_; }
    void Render(const Scene& scene) override;
    std::shared_ptr<Texture> ReadPixels(int x, int y, int w, int h) override;

    const std::vector<CameraPass>& lastFrame() const {
        return passes_;
    } // valid until the next Render
    int framesRendered() const { return frames_; }

  private:
    int width_, height_;
    int frames_ = 0;
    std::vector<CameraPass> passes_;
};

} // namespace eng
