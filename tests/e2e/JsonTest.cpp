// The JSON writer: escapes, structure, numbers; every text it makes must parse.
#include "app/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using glam::JsonQuoted;
using glam::JsonWriter;

TEST(JsonWriter, EscapesStringsAsJsonRequires) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c : std::vector<Case>{
             {"plain", R"("plain")"},
             {"say \"hi\"", R"("say \"hi\"")"},
             {"back\\slash", R"("back\\slash")"},
             {"line\nfeed\ttab\r", R"("line\u000afeed\u0009tab\u000d")"},
             {std::string("nul\0x", 5), R"("nul\u0000x")"},
             {"\x01\x1f", R"("\u0001\u001f")"},
             {"\x7f/", "\"\x7f/\""},                                        // allowed as they are
             {"Glam Лице ✓ 😀", "\"Glam Лице ✓ 😀\""},                        // UTF-8 passes through
             {"bad \xff byte", R"("bad \ufffd byte")"},                     // not UTF-8 at all
             {"cut \xd0", R"("cut \ufffd")"},                               // a sequence cut short
             {"over \xc0\x80long", R"("over \ufffd\ufffdlong")"},           // overlong NUL
             {"sur \xed\xa0\x80", R"("sur \ufffd\ufffd\ufffd")"},           // a UTF-16 surrogate
             {"big \xf4\x90\x80\x80", R"("big \ufffd\ufffd\ufffd\ufffd")"}, // past U+10FFFF
         }) {
        const std::string q = JsonQuoted(c.in);
        EXPECT_EQ(q, c.out) << c.in;
        // Whatever went in, a JSON reader takes what came out.
        EXPECT_TRUE(nlohmann::json::accept(q)) << q;
    }
    // Checks the way back as well: a reader must get the very text that went in.
    EXPECT_EQ(nlohmann::json::parse(JsonQuoted("a\"b\\c\nd")).get<std::string>(), "a\"b\\c\nd");
}

TEST(JsonWriter, NestsObjectsAndArraysWithCommasInPlace) {
    JsonWriter w;
    w.BeginObject();
    w.Key("name").String("Usta");
    // Calls return the writer, so they can be chained; the commas between members and elements
    // come from the writer.
    w.Key("on").Bool(true).Key("off").Bool(false).Key("none").Null();
    // The list gets five elements: 1, -2, an empty object, an empty array and, from the next line,
    // an object with k. The empty ones check that a comma follows a closed container but none
    // appears inside it.
    w.Key("list").BeginArray().Int(1).Int(-2).BeginObject().EndObject().BeginArray().EndArray();
    w.BeginObject().Key("k").Int(3).EndObject().EndArray();
    w.Key("empty").BeginArray().EndArray();
    w.EndObject();
    const auto j = nlohmann::json::parse(w.text());
    EXPECT_EQ(j["name"], "Usta");
    EXPECT_EQ(j["on"], true);
    EXPECT_EQ(j["off"], false);
    EXPECT_TRUE(j["none"].is_null());
    ASSERT_EQ(j["list"].size(), 5u);
    EXPECT_EQ(j["list"][1], -2);
    EXPECT_TRUE(j["list"][2].is_object() && j["list"][2].empty());
    EXPECT_TRUE(j["list"][3].is_array() && j["list"][3].empty());
    EXPECT_EQ(j["list"][4]["k"], 3);
    EXPECT_TRUE(j["empty"].is_array());
    EXPECT_EQ(w.text().back(), '\n') << "a finished document ends its line";
    // The smallest document: an empty array stays on one line and still ends in a newline.
    EXPECT_EQ(JsonWriter().BeginArray().EndArray().text(), "[]\n");
}

TEST(JsonWriter, NumbersReadBackExactlyAndNonFiniteOnesAreNull) {
    // These strain the number format: 1.0 / 3 needs more than the six digits a stream prints by
    // default, 1e300 is very large, and -4.9e-324 is the negative double closest to zero.
    const double values[] = {0, 1.5, -270.25, 1.0 / 3, 1e300, -4.9e-324, 540};
    JsonWriter w;
    w.BeginArray();
    for (double v : values)
        w.Number(v);
    // JSON has no notation for NaN or infinity, so writing them as numbers would make the whole
    // document unreadable.
    w.Number(std::numeric_limits<double>::quiet_NaN());
    w.Number(std::numeric_limits<double>::infinity());
    w.Number(-std::numeric_limits<double>::infinity());
    w.EndArray();
    const auto j = nlohmann::json::parse(w.text());
    ASSERT_EQ(j.size(), std::size(values) + 3);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(j[i].get<double>(), values[i]) << i;
    // With seven finite values, indices 7 to 9 are the non-finite ones; they keep their places in
    // the array.
    for (size_t i = std::size(values); i < j.size(); ++i)
        EXPECT_TRUE(j[i].is_null()) << i;
    // Elements stand on their own lines, and the two spaces are the indent of one nesting level.
    EXPECT_NE(w.text().find("\n  540"), std::string::npos) << "whole numbers stay whole";
}
