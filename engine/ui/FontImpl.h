// Private to engine/ui: the FreeType and HarfBuzz objects behind a FontFace.
#pragma once
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace eng {

struct FontLibraryState {
    FT_Library ft = nullptr;
    FontLibraryState();
    ~FontLibraryState();
    FontLibraryState(const FontLibraryState&) = delete;
    FontLibraryState& operator=(const FontLibraryState&) = delete;
};

struct FontFace::Impl {
    std::shared_ptr<FontLibraryState> lib; // keeps FreeType alive as long as the face
    // The file, mapped (a large CJK collection costs nothing until its glyphs are used) or,
    // where mapping fails, read whole; FreeType and HarfBuzz read it in place.
    std::vector<uint8_t> bytes;
    void* mapped = nullptr;
    size_t size = 0;
    const uint8_t* data() const {
        return mapped ? static_cast<const uint8_t*>(mapped) : bytes.data();
    }
    FT_Face ft = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr; // scale = units per em: positions come out in font units
    float unitsPerEm = 1000.0f;
    int ftPixelSize = 0; // the size FreeType is set to now
    ~Impl();
};

} // namespace eng
