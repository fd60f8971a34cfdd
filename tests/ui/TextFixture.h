// Shared by the text tests: one font library for the whole run (fontconfig's scan and the
// font files are read once) and a fresh folder for files a test makes.
#pragma once
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"
#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace texttest {

inline eng::FontLibrary& Library() {
    static eng::FontLibrary lib;
    return lib;
}

inline const eng::Font& DefaultFont() {
    static const eng::Font font = Library().DefaultFont();
    return font;
}

inline std::shared_ptr<eng::FontFace> Face(const char* family) {
    auto f = Library().FindFace(family);
    if (!f) throw std::runtime_error(std::string("font not installed: ") + family);
    return f;
}

using TempDir = ::TempDir; // a fresh folder, removed afterwards

} // namespace texttest
