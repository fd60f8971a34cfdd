/*
 * Creates and frees the framebuffers of a view. Make limits the sample count and calls MakeWith,
 * falling back to no multisampling if that fails. MakeWith begins with Destroy, so a retry or a
 * resize starts from nothing. After drawing, Resolve has to run before the picture is read when
 * multisampling is on.
 */
#include "engine/platform/gl/Targets.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace eng::gl {

// The glDelete calls ignore the name 0, so this also works on a half-built set, and zeroing the
// names makes a second call harmless.
void Targets::Destroy() {
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
}

bool Targets::MakeWith(int samples) {
    Destroy();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // With multisampling the depth test happens in msDepth_ and Resolve copies colour alone, so
    // the picture needs no depth of its own.
    if (samples == 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w_, h_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0) {
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w_, h_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w_, h_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msDepth_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Drains the errors a refused allocation may have raised, so a later glGetError does not
    // report them. Framebuffer 0 is bound from here on, so callers must bind drawFbo() before
    // drawing.
    while (glGetError() != GL_NO_ERROR) {
    }
    samples_ = ok ? samples : 0;
    return ok;
}

bool Targets::Make(int w, int h, int wantSamples) {
    w_ = w;
    h_ = h;
    int samples = wantSamples;
    if (samples > 0) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for 8 where the context offers 4 gives 4; a negative request becomes 0 below.
        samples = std::min(samples, int(maxSamples));
    }
    if (MakeWith(std::max(samples, 0))) return true;
    if (samples > 0) {
        Log::Warning("Multisampling is not available here; drawing without it");
        if (MakeWith(0)) return true;
    }
    Log::Error("Could not make the view's framebuffer (" + std::to_string(w) + " x " +
               std::to_string(h) + ")");
    Destroy();
    return false;
}

void Targets::Resolve() {
    if (!msFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // The source and target rectangles are equal, as a multisample resolve needs. Afterwards
    // msFbo_ stays bound for reading and fbo_ for drawing.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace eng::gl
