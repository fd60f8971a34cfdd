// The browser build's font lookup: no fontconfig there, so the page packages the faces it
// needs (web/make_fonts cuts them from the system's fonts at build time) into the assets'
// "Fonts/" folder, and this table names them.
#include "engine/ui/FontLookup.h"

#include "engine/io/Files.h"
#include "engine/io/Resources.h"

#include <array>

namespace eng {
namespace {

struct PackagedFace {
    std::string_view family, style, file;
};

constexpr std::array<PackagedFace, 5> kFaces = {{
    {"Noto Sans", "Regular", "NotoSans-Regular.ttf"},
    {"Noto Sans Arabic", "Regular", "NotoSansArabic-Regular.ttf"},
    {"DejaVu Sans", "Regular", "DejaVuSans.ttf"},
    {"Noto Sans CJK JP", "Regular", "NotoSansCJKjp-Regular.otf"},
    {"Noto Sans CJK KR", "Regular", "NotoSansCJKkr-Regular.otf"},
}};

} // namespace

bool FindFontFile(const std::string& family, const std::string& style, std::string& file,
                  int& index) {
    const std::string_view wanted = style.empty() ? std::string_view("Regular") : style;
    for (const PackagedFace& f : kFaces) {
        if (!SameFontName(f.family, family) || !SameFontName(f.style, wanted)) continue;
        const std::string path = Resources::Root() + "Fonts/" + std::string(f.file);
        if (!Files::Exists(path)) return false;
        file = path;
        index = 0;
        return true;
    }
    return false;
}

} // namespace eng
