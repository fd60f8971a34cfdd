/*
 * Turns logical-order UTF-8 into Arabic display form, so that a label can draw it from left to
 * right as it stands. ShapeRightToLeft decodes the text, filters marks and digits, and cuts it at
 * line breaks; ShapeLine then has FriBidi join and reorder each line, and appends it as UTF-8. The
 * result must not be reordered again when drawn.
 */
#include "src/language/RightToLeft.h"

#include "engine/ui/TextShaper.h"

#include <fribidi.h>

#include <vector>

namespace {

bool IsVowelMark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

void AppendUtf8(std::string& out, char32_t c) {
    // For example, U+0633 takes the two-byte branch and becomes D8 B3.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// One line: joined forms, then visual order. The ligatures leave a filler behind, dropped.
void ShapeLine(std::u32string line, std::string& out) {
    const auto n = FriBidiStrIndex(line.size());
    if (n == 0) return;
    // FriBidi rewrites the line in place through this pointer, so the length stays n throughout.
    auto* str = reinterpret_cast<FriBidiChar*>(line.data());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());
    fribidi_get_bidi_types(str, n, types.data());
    fribidi_get_bracket_types(str, n, types.data(), brackets.data());
    // Leaves the direction to the line's own characters; the call below writes the one it found
    // into base, which the reordering needs.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                            levels.data()) == 0) {
        // A result of 0 means failure: the line is kept in logical order, not lost.
        for (char32_t c : line)
            AppendUtf8(out, c);
        return;
    }
    fribidi_get_joining_types(str, n, joining.data());
    fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_SHAPE_ARAB_PRES |
                      FRIBIDI_FLAG_SHAPE_ARAB_LIGA,
                  levels.data(), n, joining.data(), str);
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, types.data(), n, 0, base,
                             levels.data(), str, nullptr) == 0) {
        for (char32_t c : line)
            AppendUtf8(out, c);
        return;
    }
    for (char32_t c : line)
        if (c != 0xFEFF) AppendUtf8(out, c);
}

} // namespace

std::string ShapeRightToLeft(std::string_view utf8, bool showVowelMarks, bool hinduDigits) {
    std::u32string text = eng::DecodeUtf8(utf8), line;
    std::string out;
    out.reserve(utf8.size() + 8);
    for (size_t i = 0; i <= text.size(); ++i) {
        // The extra turn at i == size flushes the last line, which has no break after it. Lines
        // are reordered singly, so their order from top to bottom holds.
        if (i == text.size() || text[i] == U'\n') {
            ShapeLine(std::move(line), out);
            line.clear();
            if (i < text.size()) out += '\n';
            continue;
        }
        char32_t c = text[i];
        if (!showVowelMarks && IsVowelMark(c)) continue;
        // For example, '7' becomes U+0667.
        if (hinduDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        line.push_back(c);
    }
    return out;
}
