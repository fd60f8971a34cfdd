// The native side's message texts: fields split at every "#", and the server's time in
// its one culture-independent form. Pure functions over outside text (fuzzed).
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glam {

// Every "#" splits: "a#b#c#d" is four fields, "" one empty field, "a#" two.
std::vector<std::string> SplitFields(std::string_view arg);

// "dd.MM.yyyy HH:mm:ss" exactly (two-digit day, month, hours, minutes and seconds, a
// four-digit year), a real date of the proleptic Gregorian calendar; none otherwise.
std::optional<std::tm> ParseServerTime(std::string_view text);

// The date and time as this machine writes them by default (the C library's "%c").
std::string DefaultDateTimeText(const std::tm& t);

} // namespace glam
