/*
 * Turns outside text into fields or a checked calendar time, and a time into display text.
 * ParseServerTime tests the layout first, then digits, then ranges, so later steps can index and
 * compute without further checks.
 */
#include "src/services/NativeMessages.h"

#include <array>

namespace glam {

std::vector<std::string> SplitFields(std::string_view arg) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t hash = arg.find('#', start);
        if (hash == std::string_view::npos) break;
        out.emplace_back(arg.substr(start, hash - start));
        // Steps past the "#". For "a#" start becomes 2, the text's size, which substr accepts and
        // returns as the empty last field.
        start = hash + 1;
    }
    out.emplace_back(arg.substr(start));
    return out;
}

namespace {
// The number in text[at, at + n) when it is n ASCII digits.
std::optional<int> Digits(std::string_view text, size_t at, size_t n) {
    // The caller has checked the length, so at + n stays inside the text; at most four digits
    // cannot overflow.
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

int DaysIn(int month, int year) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[size_t(month - 1)];
}
} // namespace

std::optional<std::tm> ParseServerTime(std::string_view text) {
    // 0123456789012345678
    // dd.MM.yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '.' || text[5] != '.' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto day = Digits(text, 0, 2), month = Digits(text, 3, 2), year = Digits(text, 6, 4),
               hour = Digits(text, 11, 2), minute = Digits(text, 14, 2),
               second = Digits(text, 17, 2);
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    // The month's range is tested before DaysIn, which uses it as an array index.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*month, *year) ||
        *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    std::tm t{};
    t.tm_year = *year - 1900;
    t.tm_mon = *month - 1;
    t.tm_mday = *day;
    t.tm_hour = *hour;
    t.tm_min = *minute;
    t.tm_sec = *second;
    // Negative tells the C library that daylight saving is unknown.
    t.tm_isdst = -1;
    // The day of the week and of the year, for the "%c" form (Zeller-free: days from a
    // Monday, 1 January 1 being one).
    int days = 0;
    const int y = *year - 1;
    days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < *month; ++m)
        days += DaysIn(m, *year);
    t.tm_yday = days - (y * 365 + y / 4 - y / 100 + y / 400) + *day - 1;
    days += *day - 1;
    // For 01.03.2024 the years before give 738885 days and January and February 60, so tm_yday is
    // 60 and (738945 + 1) % 7 is 5, a Friday.
    t.tm_wday = (days + 1) % 7; // 1 January 1 was a Monday
    return t;
}

std::string DefaultDateTimeText(const std::tm& t) {
    std::array<char, 128> buf{};
    // strftime returns 0 when the text does not fit, which gives an empty string.
    const size_t n = std::strftime(buf.data(), buf.size(), "%c", &t);
    return std::string(buf.data(), n);
}

} // namespace glam
