/*
 * Escaped walks the text once and handles one unit per step: an ASCII byte, a whole UTF-8
 * sequence, or one byte that begins no valid sequence. utf8Length tells the last two apart, and
 * hex writes the replacement for what must not be printed as it is.
 */
#include "engine/core/Escape.h"

#include <cstdio>

namespace eng {
namespace {

void hex(std::string& out, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    out += buf;
}

// Length of the valid UTF-8 sequence starting at s[i] (2 to 4), or 0.
size_t utf8Length(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text
    // gives 0.
    auto cont = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
    unsigned char c = b(i);
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0; // overlong
        if (c == 0xED && b(i + 1) > 0x9F) return 0; // surrogates
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;
        // Anything higher would lie past U+10FFFF, the last code point.
        if (c == 0xF4 && b(i + 1) > 0x8F) return 0;
        return 4;
    }
    return 0;
}

} // namespace

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f)
                hex(out, c);
            else
                out += char(c);
            ++i;
            continue;
        }
        size_t n = utf8Length(text, i);
        // C1 controls (U+0080..U+009F) act as escapes on some terminals.
        bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // A C1 control is replaced whole, so C2 9B becomes \xc2\x9b. A bad byte moves on by one,
        // so E2 41 gives \xe2 and then a plain A.
        if (n == 0 || c1) {
            for (size_t k = 0; k < (n ? n : 1); ++k)
                hex(out, static_cast<unsigned char>(text[i + k]));
            i += n ? n : 1;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

} // namespace eng
