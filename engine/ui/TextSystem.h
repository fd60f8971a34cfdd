// TextSystem: the process's one set of text machinery, shared by every Text element: the
// font library (fontconfig's scan and each font file happen once), the shaper with its
// cache, the glyph atlas whose pages the interface pass draws, and the layout engine.
// Made on first use; main thread only (faces keep FreeType state).
#pragma once
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"

#include <memory>

namespace eng {

class TextSystem {
  public:
    static TextSystem& Get();

    FontLibrary& fonts() { return fonts_; }
    TextShaper& shaper() { return shaper_; }
    GlyphAtlas& atlas() { return atlas_; }
    TextLayout& layout() { return layout_; }
    // The engine's default chain (FontLibrary::DefaultFont), loaded on first use.
    const std::shared_ptr<const Font>& defaultFont();

  private:
    TextSystem();
    FontLibrary fonts_;
    TextShaper shaper_;
    GlyphAtlas atlas_;
    TextLayout layout_;
    std::shared_ptr<const Font> defaultFont_;
};

} // namespace eng
