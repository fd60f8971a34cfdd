#include "engine/io/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace eng::Num {
namespace {

bool isSpace(char c) {
    // The range from tab to carriage return also holds line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Decimal exponent of the first significant digit of a syntactically valid decimal text
// (no sign), telling an overflow from an underflow when from_chars reports out of range.
long magnitude(std::string_view s) {
    size_t i = 0;
    long intDigits = 0, leadingFracZeros = 0;
    bool seenDigit = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (s[i] != '0') seenDigit = true;
        if (seenDigit) ++intDigits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            // Zeros count only until the first significant digit: "0.001" has two, "0.101" none.
            if (!seenDigit && intDigits == 0 && s[i] == '0')
                ++leadingFracZeros;
            else
                seenDigit = true;
        }
    }
    long exp = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool neg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
        // The cap keeps an absurdly long exponent from overflowing while its digits are still
        // consumed.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            exp = std::min(exp * 10 + (s[i] - '0'), 100000L);
        if (neg) exp = -exp;
    }
    // "123.4e2" gives 3 + 2 = 5, and "0.001" gives -2.
    return (intDigits > 0 ? intDigits : -leadingFracZeros) + exp;
}

// Digits and decimal exponent of a value printed in scientific form by to_chars.
struct Decimal {
    std::string digits; // no leading or trailing zeros, at least one digit
    int scale = 0;      // the value is 0.digits * 10^scale
    bool negative = false;
};

// "-1.25e+02" becomes negative, digits "125" and scale 3, since 0.125 * 10^3 is 125.
Decimal splitScientific(std::string_view sci) {
    Decimal d;
    if (!sci.empty() && sci.front() == '-') {
        d.negative = true;
        sci.remove_prefix(1);
    }
    size_t e = sci.find('e');
    for (char c : sci.substr(0, e))
        if (c != '.') d.digits += c;
    int exp = 0;
    std::string_view es = sci.substr(e + 1);
    // from_chars does not accept a leading "+", which to_chars writes for exponents of zero and
    // above.
    if (!es.empty() && es.front() == '+') es.remove_prefix(1);
    std::from_chars(es.data(), es.data() + es.size(), exp);
    // Fixed precision pads with zeros, as in "1.000000e-05". The last digit stays, so zero comes
    // out as "0".
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    d.scale = exp + 1;
    return d;
}

// The layout of C#'s general format: plain digits unless the point would sit more than
// maxDigits places right of the first digit or more than 3 zeros left of it.
std::string layout(const Decimal& d, int maxDigits) {
    std::string out = d.negative ? "-" : "";
    // Zero skips the scale rules but keeps its sign, so negative zero prints as "-0".
    if (d.digits == "0") return out + "0";
    // With maxDigits 7, 12345678 has scale 8 and becomes "1.234568E+07". At the small end 0.0001
    // has scale -3 and stays plain, while 0.00001 has -4 and becomes "1E-05".
    if (d.scale > maxDigits || d.scale < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        int exp = d.scale - 1;
        out += exp < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(exp));
        if (e.size() < 2) e = "0" + e;
        return out + e;
    }
    const int n = int(d.digits.size());
    // The three cases by example: "1" with scale -3 gives "0.0001", "12" with scale 4 gives
    // "1200", "125" with scale 2 gives "12.5".
    if (d.scale <= 0) {
        out += "0." + std::string(size_t(-d.scale), '0') + d.digits;
    } else if (d.scale >= n) {
        out += d.digits + std::string(size_t(d.scale - n), '0');
    } else {
        out += d.digits.substr(0, size_t(d.scale)) + "." + d.digits.substr(size_t(d.scale));
    }
    return out;
}

std::optional<std::string> special(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

#if defined(__cpp_lib_to_chars)
// value in scientific notation into buf; precision < 0: the shortest text that reads back
// as the same float. Its length.
size_t scientific(float value, int precision, char (&buf)[64]) {
    auto r =
        precision < 0
            ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
            : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
    return size_t(r.ptr - buf);
}
bool readFloat(std::string_view s, float& v, std::errc& ec) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    ec = r.ec;
    return r.ptr == s.data() + s.size();
}
#else
// A standard library without floating-point <charconv> (the browser build's): the C
// library's correctly rounded printf and strtof in the "C" locale, which is the only one
// there. The shortest text is the fewest digits that read back as the same float.
size_t scientific(float value, int precision, char (&buf)[64]) {
    int n = 0;
    if (precision >= 0)
        return size_t(std::snprintf(buf, sizeof buf, "%.*e", precision, double(value)));
    for (int p = 0; p <= 9; ++p) {
        n = std::snprintf(buf, sizeof buf, "%.*e", p, double(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return size_t(n);
}
bool readFloat(std::string_view s, float& v, std::errc& ec) {
    // Only decimal text: strtof would also read hexadecimal floats.
    if (s.find_first_of("xXpP") != std::string_view::npos) return false;
    const std::string text(s);
    char* end = nullptr;
    errno = 0;
    v = std::strtof(text.c_str(), &end);
    // ERANGE also flags a subnormal result, which from_chars gives as it is.
    const bool lost = v == 0.f || std::isinf(v);
    ec = errno == ERANGE && lost ? std::errc::result_out_of_range : std::errc();
    return end == text.c_str() + text.size();
}
#endif

std::string format(float value, int precision, int maxDigits) {
    if (auto s = special(value)) return *s;
    char buf[64];
    const size_t n = scientific(value, precision, buf);
    Decimal d = splitScientific(std::string_view(buf, n));
    if (precision < 0) maxDigits = std::max(maxDigits, int(d.digits.size()));
    return layout(d, maxDigits);
}

} // namespace

std::optional<int> ParseInt(std::string_view text) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars takes a minus by itself, so without this check "+-5" would read as -5.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Refuses a value outside int as well as leftovers, such as the "px" of "12px".
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string_view s = trim(text);
    using limits = std::numeric_limits<float>;
    if (s == "NaN") return limits::quiet_NaN();
    if (s == "Infinity") return limits::infinity();
    if (s == "-Infinity") return -limits::infinity();
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars would take "inf", "nan" or a second sign; only digits or "." may start.
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.'))
        return std::nullopt;
    float v = 0;
    std::errc ec{};
    if (!readFloat(s, v, ec)) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        if (magnitude(s) > 0) return std::nullopt;
        v = 0.f;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::string FormatFloat(float value) {
    // Plain digits reach up to nine places: 100000000 stays as it is, 1000000000 becomes "1E+09".
    return format(value, -1, 9);
}

std::string FormatFloat7(float value) {
    // One digit before the point and six after it make the seven.
    return format(value, 6, 7);
}

} // namespace eng::Num
