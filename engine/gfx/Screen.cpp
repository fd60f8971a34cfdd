/*
 * Forwards screen reads and canvas lookups to two installed callbacks, with the size and presence
 * checks done here, so a reader is called only with sides from 1 to kMaxSize.
 */
#include "engine/gfx/Screen.h"

#include "engine/core/Log.h"

namespace eng {
namespace {
// Built on first use, so a reader can be installed even while other files' statics are still being
// initialised.
ScreenReader& reader() {
    static ScreenReader r;
    return r;
}
std::function<NamedTextures()>& canvasProvider() {
    static std::function<NamedTextures()> p;
    return p;
}
} // namespace

std::shared_ptr<Texture> ReadScreenPixels(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || w > Texture::kMaxSize || h > Texture::kMaxSize) {
        Log::Error("ReadScreenPixels: bad size " + std::to_string(w) + " x " + std::to_string(h));
        return nullptr;
    }
    if (!reader()) {
        Log::Error("ReadScreenPixels: no renderer is running");
        return nullptr;
    }
    return reader()(x, y, w, h);
}

void SetScreenReader(ScreenReader r) {
    reader() = std::move(r);
}
bool HasScreenReader() {
    return bool(reader());
}

void SetCanvasProvider(std::function<NamedTextures()> provider) {
    canvasProvider() = std::move(provider);
}
NamedTextures Canvases() {
    // Calling an empty std::function throws, hence the test first.
    return canvasProvider() ? canvasProvider()() : NamedTextures{};
}

} // namespace eng
