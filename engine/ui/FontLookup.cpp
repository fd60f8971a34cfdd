#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace eng {

// fontconfig's best match; false when it is of another family (fontconfig always offers
// something).
bool FindFontFile(const std::string& fam, const std::string& sty, std::string& file, int& index) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    if (!sty.empty())
        FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(sty.c_str()));
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match) return false;
    bool sameFamily = false;
    FcChar8* s = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &s) == FcResultMatch; ++i)
        if (SameFontName(reinterpret_cast<const char*>(s), fam)) sameFamily = true;
    file.clear();
    if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch)
        file = reinterpret_cast<const char*>(s);
    index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    return sameFamily && !file.empty();
}

} // namespace eng
