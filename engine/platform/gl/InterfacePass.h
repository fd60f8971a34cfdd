// InterfacePass: a UiDrawList over the finished scene, one draw call per merged command,
// each inside its clip rectangle; straight alpha blending, no depth, the screen's alpha
// kept at 1.
#pragma once
#include "engine/gfx/UiDrawList.h"
#include "engine/platform/RenderBackend.h"
#include "engine/platform/gl/Resources.h"

#include <string>

namespace eng::gl {

class InterfacePass {
  public:
    explicit InterfacePass(Resources& resources) : resources_(resources) {}
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    bool Init(bool es, std::string* error); // builds its program
    // Into the bound framebuffer of viewW x viewH; leaves scissor off, masks on.
    void Draw(const UiDrawList& ui, int viewW, int viewH, RenderStats& stats);

  private:
    Resources& resources_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLint viewSize_ = -1;
    bool reportedBadIndex_ = false;
};

} // namespace eng::gl
