/*
 * Turns browser key events and SDL key names into one set of integer codes, so that both sources
 * can be compared directly. The two lookups share one table for named keys and handle single
 * characters themselves, in lower case. Neither keeps state, and 0 means no match.
 */
#include "engine/platform/web/Keys.h"

#include <array>
#include <cctype>
#include <string>

namespace eng::web {
namespace {

constexpr int kScancodeBit = 1 << 30; // SDL's mark of a key without a character

struct Named {
    std::string_view sdl, dom; // SDL's name, the browser's KeyboardEvent.key
    int code;
};

// F1 is scancode 58, giving 58 + 1073741824 = 1073741882, far above any character code.
constexpr int Sc(int scancode) {
    return scancode | kScancodeBit;
}

// The keys without a character of their own that a player may press.
constexpr std::array<Named, 30> kNamed = {{
    {"Return", "Enter", 13},
    {"Escape", "Escape", 27},
    {"Backspace", "Backspace", 8},
    {"Tab", "Tab", 9},
    {"Space", " ", 32},
    {"Delete", "Delete", 127},
    {"Insert", "Insert", Sc(73)},
    {"Home", "Home", Sc(74)},
    {"PageUp", "PageUp", Sc(75)},
    {"End", "End", Sc(77)},
    {"PageDown", "PageDown", Sc(78)},
    {"Right", "ArrowRight", Sc(79)},
    {"Left", "ArrowLeft", Sc(80)},
    {"Down", "ArrowDown", Sc(81)},
    {"Up", "ArrowUp", Sc(82)},
    {"F1", "F1", Sc(58)},
    {"F2", "F2", Sc(59)},
    {"F3", "F3", Sc(60)},
    {"F4", "F4", Sc(61)},
    {"F5", "F5", Sc(62)},
    {"F6", "F6", Sc(63)},
    {"F7", "F7", Sc(64)},
    {"F8", "F8", Sc(65)},
    {"F9", "F9", Sc(66)},
    {"F10", "F10", Sc(67)},
    {"F11", "F11", Sc(68)},
    {"F12", "F12", Sc(69)},
    {"Left Shift", "Shift", Sc(225)},
    {"Left Ctrl", "Control", Sc(224)},
    {"Left Alt", "Alt", Sc(226)},
}};

// The casts matter: std::tolower is undefined for negative char values.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

} // namespace

int KeyFromDom(std::string_view key, std::string_view code) {
    // Letters and digits by their place on the keyboard, so Shift+T is still 't'.
    if (code.size() == 4 && code.substr(0, 3) == "Key") return std::tolower((unsigned char)code[3]);
    // Shift+1 may arrive as key "!", but its code "Digit1" still gives '1', 49.
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return code[5];
    // The browser's key text is "Shift" for either side, so right Shift gets the left one's code.
    for (const Named& n : kNamed)
        if (key == n.dom) return n.code;
    // Punctuation and the number pad end here: "Numpad1" with key "1" gives 49.
    if (key.size() == 1 && (unsigned char)key[0] >= 32 && (unsigned char)key[0] < 127)
        return std::tolower((unsigned char)key[0]);
    return 0;
}

int KeyFromSdlName(std::string_view name) {
    if (name.empty()) return 0;
    // "M" and "m" both give 109.
    if (name.size() == 1) return std::tolower((unsigned char)name[0]);
    for (const Named& n : kNamed)
        if (SameNoCase(name, n.sdl)) return n.code;
    return 0;
}

} // namespace eng::web
