// Escaped: outside text (file names, names from catalogue or design files, replay lines)
// made safe to print. Control characters (C0, DEL, C1) and bytes that are not UTF-8 come
// out as \xNN, so a name can never move the cursor or clear a player's terminal; valid
// UTF-8 text (Cyrillic, Arabic) stays readable.
#pragma once
#include <string>
#include <string_view>

namespace eng {

std::string Escaped(std::string_view text);

} // namespace eng
