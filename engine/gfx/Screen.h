// Screen: what game code may ask of the rendered picture, without knowing the backend.
// The platform installs the reader when a renderer exists; headless runs install the
// null renderer's, which reads blank pixels of the asked size.
// Coordinates are view pixels (the letterboxed game view), origin bottom-left, y up.
#pragma once
#include "engine/gfx/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Reads the rectangle (x, y, w, h) of the frame rendered last into a new RGBA32 texture,
// rows bottom-first like every texture. Call it after rendering (a routine waiting for
// the end of the frame): earlier in the frame it reads the previous frame. Parts outside
// the view read as transparent black. nullptr (and a logged error) when w or h is not
// positive, too large, or no renderer is installed.
std::shared_ptr<Texture> ReadScreenPixels(int x, int y, int w, int h);

using ScreenReader = std::function<std::shared_ptr<Texture>(int x, int y, int w, int h)>;
void SetScreenReader(ScreenReader reader); // platform side; an empty function removes it
bool HasScreenReader();

// The make-up canvases by file stem ("RedTex", "GreenTex", ...), for --dump-canvases and
// tools. The game installs the provider when its face material exists.
using NamedTextures = std::vector<std::pair<std::string, std::shared_ptr<Texture>>>;
void SetCanvasProvider(std::function<NamedTextures()> provider); // empty removes it
NamedTextures Canvases();                                        // none without a provider

} // namespace eng
