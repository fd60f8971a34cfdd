// Key codes in the browser: the same numbers SDL gives on the desktop (a printable key is
// its lower-case character, Escape 27, the arrows and function keys SDL's large codes), so
// the game's key table and replays mean the same keys on both.
#pragma once
#include <string_view>

namespace eng::web {

// The code for a browser key event (KeyboardEvent.key, and .code for the keys whose key
// text depends on the layout or on Shift); 0 for a key the game has no code for.
int KeyFromDom(std::string_view key, std::string_view code);
// The code for a key name as SDL spells it ("1", "M", "Escape", "Left", "F1"); 0 if unknown.
int KeyFromSdlName(std::string_view name);

} // namespace eng::web
