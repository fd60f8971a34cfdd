// The one place that asks the system for a font file: a family and style to the file and
// face index that hold it. This build asks fontconfig; a platform without it (a browser
// build with its fonts in a known folder) swaps this file's implementation only.
#pragma once
#include <string>

namespace eng {

// The file and face index of the installed face of `family` (case-insensitive) in `style`
// ("Regular", "Bold"; empty: any). False when no installed face is of that family.
bool FindFontFile(const std::string& family, const std::string& style, std::string& file,
                  int& index);

} // namespace eng
