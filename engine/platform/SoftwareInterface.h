// SoftwareInterface: draws a UiDrawList into CPU pixels as the GL interface pass draws
// it (pixel centres, bilinear or point sampling clamped to the edge, texture times vertex
// colour, alpha blended over, alpha itself kept), over opaque black. Made for the first
// frame: the loading screen reaches the window before any shader is compiled, which on a
// software GL driver costs more than the whole picture does here.
#pragma once
#include "engine/gfx/Texture.h"
#include "engine/gfx/UiDrawList.h"

namespace eng {

// target: the view, its size the view's; rows bottom-first as view pixels. False (target
// left undefined) when the list is one the GL pass would refuse (an index past its
// vertices) or names a texture whose pixels are not in memory.
bool DrawInterfaceInSoftware(const UiDrawList& ui, Texture& target);

} // namespace eng
