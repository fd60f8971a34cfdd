// Num: number texts of the game's files, the same whatever the machine's language
// settings ("." decimal point, no grouping). Built on std::from_chars/std::to_chars, which
// never consult the locale. Float texts follow the forms C# prints, so files written by
// either side read back on the other.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng::Num {

// Decimal integer with an optional + or - sign; surrounding white space is allowed,
// anything else (or a value outside int) gives none.
std::optional<int> ParseInt(std::string_view text);
// Decimal with "." point, optional sign and exponent ("-1.5", ".5", "2.", "1E-05"),
// surrounding white space allowed. "NaN", "Infinity" and "-Infinity" (what FormatFloat
// writes for those) are accepted; values too large for a float give none, too small give 0.
std::optional<float> ParseFloat(std::string_view text);
// Shortest text that reads back to the same float: 0.1 -> "0.1", 1 -> "1", 1e-05 -> "1E-05".
std::string FormatFloat(float value);
// Seven significant digits, trailing zeros dropped: 0.12345678 -> "0.1234568", 1e-05 -> "1E-05".
std::string FormatFloat7(float value);

} // namespace eng::Num
