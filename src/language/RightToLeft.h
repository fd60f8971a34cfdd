// The Arabic display form: text in, the same text out as a right-to-left line is drawn
// from left to right, with the letters in their joined presentation forms (FriBidi's
// Arabic joining and shaping, lam-alef ligatures) and each line in visual order. Labels
// showing such text must not be reordered again (eng::Text::visualOrder).
// Switches: vowel marks (harakat) kept or dropped; Western digits kept or written as
// Arabic-Indic ones. Lines ('\n') are shaped one by one.
#pragma once
#include <string>
#include <string_view>

std::string ShapeRightToLeft(std::string_view utf8, bool showVowelMarks, bool hinduDigits);
