// NullRenderer: the headless backend. It works out the frame exactly as the GL backend
// does (cameras, culling masks, queues, order) and keeps it for inspection, but draws no
// pixel: reads give transparent black of the asked size. It keeps the interface it was
// given (a copy, with its commands as the GL backend would draw them) and the names of
// the shaders registered with it.
#pragma once
#include "engine/platform/DrawList.h"
#include "engine/platform/RenderBackend.h"

#include <set>
#include <string>
#include <vector>

namespace eng {

class NullRenderer : public RenderBackend {
  public:
    explicit NullRenderer(int width = 540, int height = 960);

    void SetViewSize(int width, int height) override;
    int viewWidth() const override { return width_; }
    int viewHeight() const override { return height_; }
    void Render(const Scene& scene, const UiDrawList* ui = nullptr) override;
    bool RegisterShader(const std::string& name, const ShaderSource& source) override;
    std::shared_ptr<Texture> ReadPixels(int x, int y, int w, int h) override;

    const std::vector<CameraPass>& lastFrame() const {
        return passes_;
    } // valid until the next Render
    int framesRendered() const { return frames_; }
    // The last Render's interface (empty when none was given) and its merged commands.
    const UiDrawList& lastInterface() const { return ui_; }
    const std::vector<UiDrawCmd>& lastInterfaceDraws() const { return uiDraws_; }
    bool hasShader(const std::string& name) const { return shaders_.count(name) > 0; }

  private:
    int width_, height_;
    int frames_ = 0;
    std::vector<CameraPass> passes_;
    UiDrawList ui_;
    std::vector<UiDrawCmd> uiDraws_;
    std::set<std::string> shaders_;
};

} // namespace eng
