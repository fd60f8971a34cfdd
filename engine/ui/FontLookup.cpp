/*
 * Finds a font file through fontconfig by building a pattern, matching it and checking the family
 * of the result.
 */
#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>

namespace eng {

namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Folds ASCII letters only; other bytes, such as those of accented UTF-8 letters,
               // must be equal.
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

} // namespace

// fontconfig always offers something: the best match counts only when it is of the family.
bool FindFontFile(const std::string& fam, const std::string& sty, std::string& file, int& index) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    if (!sty.empty())
        FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(sty.c_str()));
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration and the defaults.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match) return false;
    bool sameFamily = false;
    FcChar8* s = nullptr;
    // A face can carry several family names, for example one per language, so each is compared.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &s) == FcResultMatch; ++i)
        if (equalsNoCase(reinterpret_cast<const char*>(s), fam)) sameFamily = true;
    file.clear();
    // The string belongs to match, so it is copied into file before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch)
        file = reinterpret_cast<const char*>(s);
    index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    return sameFamily && !file.empty();
}

} // namespace eng
