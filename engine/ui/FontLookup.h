// FindFontFile: where the face of a font family and style is, as a file and the face's
// index in it. The one place that knows how fonts are found: on the desktop fontconfig's
// match (FontLookup.cpp), in the browser build the page's packaged fonts under the
// assets' "Fonts/" folder (FontFolder.cpp).
#pragma once
#include <algorithm>
#include <string>
#include <string_view>

namespace eng {

// False when no face of that family is there (never a face of another family).
bool FindFontFile(const std::string& family, const std::string& style, std::string& file,
                  int& index);

// Family names compare without regard to ASCII case.
inline bool SameFontName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace eng
