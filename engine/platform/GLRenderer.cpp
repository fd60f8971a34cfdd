/*
 * Draws each frame into a framebuffer of the view's own size, then copies the finished picture to
 * the window or hands it back as a texture. Create checks the context, builds the shaders and sets
 * the lasting GL state. Render runs the scene pass and then the interface pass over the same
 * target and resolves the result. ReadPixels and Present both read that resolved picture, so they
 * show the last Render until the targets are made again. The passes share one set of GPU
 * resources, which is swept and counted once per frame.
 */
#include "engine/platform/GLRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/gl/BuiltinShaders.h"
#include "engine/platform/gl/GLApi.h"
#include "engine/platform/gl/InterfacePass.h"
#include "engine/platform/gl/Programs.h"
#include "engine/platform/gl/Resources.h"
#include "engine/platform/gl/ScenePass.h"
#include "engine/platform/gl/Targets.h"

#include <algorithm>

namespace eng {
// programs and resources stand before the two passes because members are built in declaration
// order and the passes' constructors are handed them.
struct GLRenderer::Impl {
    explicit Impl(bool es)
        : programs(es), scenePass(programs, resources), interfacePass(resources) {}
    GLInfo info;
    Lighting lighting;
    int width = 1, height = 1;
    // The sample count asked for, kept apart from info.samples (the count obtained) so that each
    // resize asks for the original number again.
    int wantSamples = 0;
    gl::Targets targets;
    gl::Programs programs;
    gl::Resources resources;
    gl::ScenePass scenePass;
    gl::InterfacePass interfacePass;

    bool MakeTargets() {
        const bool ok = targets.Make(width, height, wantSamples);
        info.samples = targets.samples();
        return ok;
    }
};

GLRenderer::GLRenderer() = default;
// Defined here, where Impl is complete; unique_ptr cannot delete it from the header's forward
// declaration.
GLRenderer::~GLRenderer() = default;

std::unique_ptr<GLRenderer> GLRenderer::Create(int viewW, int viewH, int samples,
                                               std::string* error) {
    std::string dummy;
    if (!error) error = &dummy;
    // Desktop OpenGL 3.3 core, or OpenGL ES 3.0 (the phone and browser kind).
    const bool es = gl::IsES();
    // Major times ten plus minor: 33 is 3.3, which the message below splits again by division and
    // remainder.
    const int version = gl::ContextVersion();
    if (version < (es ? 30 : 33)) {
        *error = std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                 " is needed; this context offers " + std::to_string(version / 10) + "." +
                 std::to_string(version % 10);
        return nullptr;
    }
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    r->impl_ = std::make_unique<Impl>(es);
    Impl& d = *r->impl_;
    // The resources keep counting into this renderer's stats_, so Render clears that struct in
    // place.
    d.resources.SetStats(&r->stats_);
    // glGetString may return null, from which a std::string must not be built.
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    d.info.version = str(GL_VERSION);
    d.info.renderer = str(GL_RENDERER);
    d.info.glsl = str(GL_SHADING_LANGUAGE_VERSION);
    for (const auto& s : gl::BuiltinShaders())
        if (!d.programs.Add(s.name, s.source, error)) return nullptr;
    if (!d.interfacePass.Init(es, error)) return nullptr;
    // Set once for the renderer's life; Render does not repeat these, so code that changes one has
    // to put it back.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    d.wantSamples = std::max(0, samples);
    d.width = std::max(1, viewW);
    d.height = std::max(1, viewH);
    if (!d.MakeTargets()) {
        *error = "could not make a framebuffer for the view";
        return nullptr;
    }
    return r;
}

bool GLRenderer::RegisterShader(const std::string& name, const ShaderSource& source) {
    std::string error;
    if (impl_->programs.Add(name, source, &error)) return true;
    Log::Error("Could not register " + error);
    return false;
}

// An unchanged size keeps the framebuffers and the picture in them. A failure to make new ones is
// not returned: Render, ReadPixels and Present each test pictureFbo() instead.
void GLRenderer::SetViewSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == impl_->width && height == impl_->height) return;
    impl_->width = width;
    impl_->height = height;
    impl_->MakeTargets();
}
int GLRenderer::viewWidth() const {
    return impl_->width;
}
int GLRenderer::viewHeight() const {
    return impl_->height;
}
void GLRenderer::SetLighting(const Lighting& l) {
    impl_->lighting = l;
}
const GLInfo& GLRenderer::info() const {
    return impl_->info;
}
void GLRenderer::SetDirtyUploads(bool on) {
    impl_->resources.SetDirtyUploads(on);
}
void GLRenderer::Finish() {
    glFinish();
}

void GLRenderer::Render(const Scene& scene, const UiDrawList* ui) {
    Impl& d = *impl_;
    // Cleared before the early return, so a skipped frame reports zeros and not the previous
    // frame's numbers.
    stats_ = {};
    if (!d.targets.pictureFbo()) return; // the view has no framebuffer (logged when made)
    glBindFramebuffer(GL_FRAMEBUFFER, d.targets.drawFbo());
    // glClear obeys the scissor box and the write masks, so whatever the last frame left in them
    // is undone before clearing.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, d.width, d.height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    d.scenePass.Draw(CollectPasses(scene, d.width, d.height), d.lighting, stats_);
    if (ui) d.interfacePass.Draw(*ui, d.width, d.height, stats_);

    d.targets.Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Sweep comes before Count, so the live totals leave out what was just freed.
    d.resources.Sweep();
    d.resources.Count(stats_);
    // Each glGetError call takes one error off, hence the loop. The counter is static: five
    // messages for the whole process, after which errors are still drained but not logged.
    for (GLenum e; (e = glGetError()) != GL_NO_ERROR;) {
        static int reported = 0;
        if (reported++ < 5) Log::Error("OpenGL error " + std::to_string(e) + " while drawing");
    }
}

// The part of the rectangle outside the view keeps the new texture's initial pixels, so the result
// has the asked size even when nothing overlaps. With x = -10 and w = 100 in a 540 wide view, x0
// is 0 and x1 is 90: 90 columns are read and land from column 10 of each row.
std::shared_ptr<Texture> GLRenderer::ReadPixels(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || w > Texture::kMaxSize || h > Texture::kMaxSize) return nullptr;
    Impl& d = *impl_;
    auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Added in 64 bits, since x + w can overflow an int.
    const int x1 = int(std::min<int64_t>(int64_t(x) + w, d.width));
    const int y1 = int(std::min<int64_t>(int64_t(y) + h, d.height));
    if (x1 <= x0 || y1 <= y0 || !d.targets.pictureFbo()) return tex;
    auto px = tex->Pixels();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.targets.pictureFbo());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows in memory are w pixels apart although fewer may be read; without this a clipped read
    // would pack its rows together and skew the picture. It goes back to 0 for later reads.
    glPixelStorei(GL_PACK_ROW_LENGTH, w);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data() + size_t(y0 - y) * size_t(w) + size_t(x0 - x));
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    tex->Apply();
    return tex;
}

void GLRenderer::Present(int drawableW, int drawableH, ViewRect view) {
    Impl& d = *impl_;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableW, drawableH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!d.targets.pictureFbo()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.targets.pictureFbo());
    // At equal size each pixel is copied exactly; linear filtering is only for a scaled view.
    const bool same = view.w == d.width && view.h == d.height;
    glBlitFramebuffer(0, 0, d.width, d.height, view.x, view.y, view.x + view.w, view.y + view.h,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GLRenderer::PresentPixels(const Texture& picture, int drawableW, int drawableH,
                               ViewRect view) {
    const auto px = picture.Pixels();
    if (picture.width() != view.w || picture.height() != view.h ||
        px.size() != size_t(view.w) * size_t(view.h))
        return false;
    // Drops errors left by earlier calls, so that the check at the end speaks for this function
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, view.w, view.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data());
    // Only level 0 is supplied, so the mipmap chain is made to end there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool ok = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, drawableW, drawableH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, view.w, view.h, view.x, view.y, view.x + view.w, view.y + view.h,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Cleanup runs whether or not the framebuffer was complete; when it was not, the window has
    // not been touched.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &tex);
    return glGetError() == GL_NO_ERROR && ok;
}

} // namespace eng
