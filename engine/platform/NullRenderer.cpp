/*
 * Works out a frame's passes and merged interface commands without drawing, and leaves both, with
 * their counts, to be inspected until the next Render. The view size, at least 1 x 1, goes into
 * the pass collection. Two free functions here route screen reads to a chosen backend.
 */
#include "engine/platform/NullRenderer.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screen.h"

#include <algorithm>

namespace eng {

void InstallScreenReader(RenderBackend& backend) {
    SetScreenReader(
        [&backend](int x, int y, int w, int h) { return backend.ReadPixels(x, y, w, h); });
}
void RemoveScreenReader() {
    SetScreenReader({});
}

NullRenderer::NullRenderer(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

void NullRenderer::SetViewSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void NullRenderer::Render(const Scene& scene, const UiDrawList* ui) {
    passes_ = CollectPasses(scene, width_, height_);
    // Counts start again each frame; the upload counts stay 0, as nothing here uploads.
    stats_ = {};
    stats_.passes = int(passes_.size());
    for (const auto& p : passes_) {
        stats_.drawCalls += int(p.items.size());
        // An item without a mesh still counts as a draw call but adds no triangles; a count of 36
        // adds 12.
        for (const auto& item : p.items)
            if (item.mesh) stats_.triangles += item.mesh->subMesh(item.subMesh).count / 3;
    }
    if (ui) {
        ui_ = *ui;
        uiDraws_ = MergedCommands(ui_);
    } else {
        ui_.Clear();
        uiDraws_.clear();
    }
    stats_.uiDrawCalls = int(uiDraws_.size());
    ++frames_;
}

bool NullRenderer::RegisterShader(const std::string& name, const ShaderSource& source) {
    if (source.fragment.empty()) {
        Log::Error("Shader \"" + Escaped(name) + "\" has no fragment stage; not registered");
        return false;
    }
    shaders_.insert(name);
    return true;
}

std::shared_ptr<Texture> NullRenderer::ReadPixels(int, int, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    return std::make_shared<Texture>(w, h, TextureFormat::RGBA32);
}

} // namespace eng
