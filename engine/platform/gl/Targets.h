// Targets: the view's framebuffers. Drawing goes to the multisampled one when there is
// one, else straight to the resolved picture, which reads and presents.
#pragma once
#include "engine/platform/gl/GLApi.h"

namespace eng::gl {

class Targets {
  public:
    Targets() = default;
    ~Targets() { Destroy(); }
    Targets(const Targets&) = delete;
    Targets& operator=(const Targets&) = delete;

    // (Re)makes them at w x h with up to wantSamples samples (fewer when the context
    // offers fewer, none when multisampling fails); false when not even that works.
    bool Make(int w, int h, int wantSamples);
    GLuint drawFbo() const { return msFbo_ ? msFbo_ : fbo_; }
    GLuint pictureFbo() const { return fbo_; }
    int samples() const { return samples_; }
    void Resolve(); // multisampled drawing into the picture

  private:
    int w_ = 1, h_ = 1, samples_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0; // depth only when not multisampled
    void Destroy();
    bool MakeWith(int samples);
};

} // namespace eng::gl
