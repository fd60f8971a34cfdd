/*
 * Builds indented JSON by appending to one string that is not revisited. Keys and values pass
 * through BeforeValue, which writes the comma, newline and indent from a stack of open levels; a
 * key then sets a flag so that its value stays on the same line. The caller must pair each Begin
 * with its End and give keys and values in order, as the calls do not check this.
 */
#include "app/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace glam {
namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and values past U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = b(i);
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF; // the allowed range of the second byte
    if (c < 0x80) return 1;
    // C0 and C1 are left out as lead bytes: they could only encode values that fit in one byte.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // Below E0 A0 the value would fit in two bytes; from ED A0 on it would be a surrogate.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below; a sequence cut off by the end of the text counts as
    // invalid.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            ++i;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
        } else if (const size_t n = Utf8Length(s, i); n > 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            // Only one byte is skipped, so reading resumes at the very next one: E2 82 41 gives
            // two replacement characters, then A.
            out += "\\ufffd";
            ++i;
        }
    }
    out += '"';
}

} // namespace

std::string JsonQuoted(std::string_view s) {
    std::string out;
    AppendQuoted(out, s);
    return out;
}

void JsonWriter::BeforeValue() {
    // The key already wrote the separator for this pair.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    if (!levels_.back().first) out_ += ',';
    levels_.back().first = false;
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::Open(char c) {
    // Runs before the push, so the bracket gets the parent's indent and counts as the parent's
    // element.
    BeforeValue();
    out_ += c;
    levels_.push_back({});
}

void JsonWriter::Close(char c) {
    // Read before the pop. An empty container closes on its own line as {} or [], while one
    // holding "a": 1 puts its closing bracket on a new line.
    const bool empty = levels_.empty() || levels_.back().first;
    if (!levels_.empty()) levels_.pop_back();
    if (!empty) {
        out_ += '\n';
        out_.append(2 * levels_.size(), ' ');
    }
    out_ += c;
    if (levels_.empty()) out_ += '\n';
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendQuoted(out_, key);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view s) {
    BeforeValue();
    AppendQuoted(out_, s);
    return *this;
}

JsonWriter& JsonWriter::Number(double v) {
    // Null calls BeforeValue itself, so this return has to come first or the separator would be
    // written twice.
    if (!std::isfinite(v)) return Null();
    BeforeValue();
    char buf[32];
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(buf, buf + sizeof buf, v); // shortest form that reads back
    out_.append(buf, r.ptr);
#else // a library without floating-point to_chars: the fewest digits that read back
    int n = 0;
    // Seventeen significant digits identify any double; 0.1 already stops at one.
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    out_.append(buf, size_t(n));
#endif
    return *this;
}

JsonWriter& JsonWriter::Int(long long v) {
    BeforeValue();
    out_ += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
    BeforeValue();
    out_ += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

} // namespace glam
