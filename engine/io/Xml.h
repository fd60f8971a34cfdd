// Xml: thin helpers over pugixml for the game's documents (catalogue, designs, saved
// list, language texts, preferences). They turn pugixml's results into texts a person can
// act on: where a document breaks (line and column), which element lacks what.
// Element paths read "Shop/Hair/Item[3]": names from the root down, with a 1-based index
// wherever an element has siblings of the same name.
#pragma once
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace eng::Xml {

struct LoadResult {
    bool ok = false;
    std::string error; // "line 3, column 2: Start-end tags mismatch"; empty when ok
    int line = 0;      // 1-based, where pugixml stopped; 0 when ok
    int column = 0;    // 1-based, counted in characters (not bytes)
    explicit operator bool() const { return ok; }
};

LoadResult Load(pugi::xml_document& doc, std::string_view text); // UTF-8 text, BOM allowed
std::string Path(pugi::xml_node node);                           // "Shop/Hair/Item[3]"

// Required parts: none (and *error set, naming the element path) when missing or not a
// number of the kind asked for. Numbers are read with Num, whatever the locale.
pugi::xml_node RequiredChild(pugi::xml_node node, const char* name, std::string* error);
std::optional<std::string> RequiredString(pugi::xml_node node, const char* attr,
                                          std::string* error);
std::optional<int> RequiredInt(pugi::xml_node node, const char* attr, std::string* error);
std::optional<float> RequiredFloat(pugi::xml_node node, const char* attr, std::string* error);

// Indented with two spaces, UTF-8; starts with <?xml version="1.0" encoding="utf-8"?>
// unless declaration is false or the document carries its own declaration node.
std::string ToString(const pugi::xml_document& doc, bool declaration = true);

} // namespace eng::Xml
