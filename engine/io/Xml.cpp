/*
 * Wraps pugixml so that failures come back as readable texts. Load turns the parser's byte offset
 * into a line and column, and the Required functions name the element by its Path, with
 * RequiredInt and RequiredFloat building on RequiredString. ToString writes a document back out
 * through a small in-memory writer. Nothing here logs or keeps state; errors go to the caller's
 * result or string.
 */
#include "engine/io/Xml.h"

#include "engine/core/Escape.h"
#include "engine/io/Numbers.h"

#include <algorithm>
#include <cstring>

namespace eng::Xml {
namespace {

// Callers may pass a null error when they only need to know whether the value was there.
void set(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string quoted(std::string_view s) {
    std::string out(1, '"');
    out.append(Escaped(s)).append(1, '"');
    return out;
}

// The document node and a null node have an empty path, so messages call them "document".
std::string where(pugi::xml_node node) {
    std::string p = Path(node);
    return p.empty() ? std::string("document") : p;
}

} // namespace

LoadResult Load(pugi::xml_document& doc, std::string_view text) {
    LoadResult r;
    pugi::xml_parse_result p =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (p) {
        r.ok = true;
        return r;
    }
    // Clamps the offset to 0..text.size(), so the loop below stays inside the text.
    const size_t end = std::min(size_t(std::max<ptrdiff_t>(p.offset, 0)), text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) { // count characters, not UTF-8 continuation bytes
            ++column;
        }
    }
    r.line = line;
    r.column = column;
    r.error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
              p.description();
    return r;
}

std::string Path(pugi::xml_node node) {
    std::string path;
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        std::string part = node.name();
        int before = 0;
        for (auto s = node.previous_sibling(node.name()); s; s = s.previous_sibling(node.name()))
            ++before;
        // The third of three Items has before = 2 and reads "Item[3]"; the first reads "Item[1]";
        // an only Item gets no index.
        if (before > 0 || node.next_sibling(node.name()))
            part.append(1, '[').append(std::to_string(before + 1)).append(1, ']');
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

pugi::xml_node RequiredChild(pugi::xml_node node, const char* name, std::string* error) {
    pugi::xml_node c = node.child(name);
    if (!c) set(error, where(node) + ": element " + quoted(name) + " is missing");
    return c;
}

std::optional<std::string> RequiredString(pugi::xml_node node, const char* attr,
                                          std::string* error) {
    pugi::xml_attribute a = node.attribute(attr);
    // Only absence is an error here; an attribute that is present but empty returns "".
    if (!a) {
        set(error, where(node) + ": attribute " + quoted(attr) + " is missing");
        return std::nullopt;
    }
    return std::string(a.value());
}

std::optional<int> RequiredInt(pugi::xml_node node, const char* attr, std::string* error) {
    auto s = RequiredString(node, attr, error);
    // RequiredString has already set the message for a missing attribute, so return before it is
    // replaced.
    if (!s) return std::nullopt;
    auto v = Num::ParseInt(*s);
    if (!v)
        set(error,
            where(node) + ": attribute " + quoted(attr) + " is not an integer: " + quoted(*s));
    return v;
}

std::optional<float> RequiredFloat(pugi::xml_node node, const char* attr, std::string* error) {
    auto s = RequiredString(node, attr, error);
    if (!s) return std::nullopt;
    auto v = Num::ParseFloat(*s);
    if (!v)
        set(error, where(node) + ": attribute " + quoted(attr) + " is not a number: " + quoted(*s));
    return v;
}

std::string ToString(const pugi::xml_document& doc, bool declaration) {
    struct Writer : pugi::xml_writer {
        std::string out;
        void write(const void* data, size_t size) override {
            out.append(static_cast<const char*>(data), size);
        }
    } w;
    bool own = false;
    for (auto n : doc.children())
        if (n.type() == pugi::node_declaration) own = true;
    if (declaration && !own) w.out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // format_no_declaration only stops pugixml adding its default declaration; a declaration node
    // in the document is still written, which is why the header above is skipped for it.
    doc.save(w, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return w.out;
}

} // namespace eng::Xml
