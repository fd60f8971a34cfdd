// JsonWriter: builds one JSON text front to back, for the files tools and tests read
// (--dump-ui). Commas and indentation are its business; the caller only says what comes
// next. Strings are escaped as JSON requires (quote, backslash, control characters as
// \u00XX) and bytes that are not UTF-8 become U+FFFD, so any text gives valid JSON.
// Numbers that JSON cannot hold (NaN, infinities) are written as null.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace glam {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key); // inside an object, before each value
    JsonWriter& String(std::string_view s);
    JsonWriter& Number(double v);
    JsonWriter& Int(long long v);
    JsonWriter& Bool(bool b);
    JsonWriter& Null();

    // The text so far; complete once every object and array is ended.
    const std::string& text() const { return out_; }

  private:
    void BeforeValue();
    void Open(char c);
    void Close(char c);
    std::string out_;
    struct Level {
        bool first = true;
    };
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

// s as a JSON string literal, quotes included.
std::string JsonQuoted(std::string_view s);

} // namespace glam
