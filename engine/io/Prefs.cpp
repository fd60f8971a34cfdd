#include "engine/io/Prefs.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/io/Numbers.h"
#include "engine/io/Xml.h"

#include <map>
#include <mutex>
#include <variant>
#include <vector>

namespace eng {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
    std::mutex lock;
    bool loaded = false;
    std::map<std::string, Value> values; // sorted, so the file is stable between saves
    bool dirty = false;                  // changed since the last load or save
};
Store& store() {
    static Store s;
    return s;
}

std::string serialize(const Store& s) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("prefs");
    for (const auto& [key, value] : s.values) {
        const bool isInt = std::holds_alternative<int>(value);
        pugi::xml_node e = root.append_child(isInt ? "int" : "string");
        e.append_attribute("key") = key.c_str();
        e.append_attribute("value") = isInt ? std::to_string(std::get<int>(value)).c_str()
                                            : std::get<std::string>(value).c_str();
    }
    return Xml::ToString(doc);
}

enum class Entry { Kept, Unknown, BadInteger };

// Reads one entry of the file into values.
Entry readEntry(pugi::xml_node e, std::map<std::string, Value>& values) {
    pugi::xml_attribute key = e.attribute("key"), value = e.attribute("value");
    const std::string kind = e.name();
    if (!key || !value || (kind != "string" && kind != "int")) return Entry::Unknown;
    if (kind == "string") {
        values[key.value()] = std::string(value.value());
        return Entry::Kept;
    }
    auto v = Num::ParseInt(value.value());
    if (!v) return Entry::BadInteger;
    values[key.value()] = *v;
    return Entry::Kept;
}

// Whether the element whose tag opens at text[from] is whole: a self-closing tag (as Save
// writes them) whose closing "/>" is there and which parses on its own.
bool wholeElementAt(const std::string& text, size_t from) {
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            if (text[i - 1] != '/') return false;
            pugi::xml_document alone;
            return bool(Xml::Load(alone, std::string_view(text).substr(from, i + 1 - from)));
        }
    }
    return false;
}

// The entries a file cut short (or broken part-way) still holds. The parser keeps what it
// read before the break, but its last element may be cut in the middle ("value=\"12" of
// "123"), so that one counts only if it is whole.
std::map<std::string, Value> recoverEntries(const pugi::xml_document& doc,
                                            const std::string& text) {
    std::map<std::string, Value> out;
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node e : doc.child("prefs").children())
        if (e.type() == pugi::node_element) elements.push_back(e);
    if (!elements.empty()) {
        const ptrdiff_t name = elements.back().offset_debug(); // just after the '<'
        if (name < 1 || !wholeElementAt(text, size_t(name - 1))) elements.pop_back();
    }
    for (pugi::xml_node e : elements)
        readEntry(e, out);
    return out;
}

std::string entriesText(size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// Sets a damaged file aside as "<path>.damaged" (a rename: nothing to read or copy, however
// big or odd it is), then writes the good file so the next start is clean. Logs exactly what
// happened. s.values holds what could be recovered.
void setAsideDamaged(Store& s, const std::string& path, const std::string& problem) {
    const std::string aside = path + ".damaged";
    const std::string start =
        "starting with " + (s.values.empty()
                                ? std::string("no preferences")
                                : "the " + entriesText(s.values.size()) + " it still held");
    std::string why;
    if (!Files::Rename(path, aside, &why)) {
        Log::Error("Prefs: " + Escaped(path) + " is damaged (" + problem +
                   "); it could not be kept as prefs.xml.damaged (" + why +
                   ") and is left as it is; " + start);
        return;
    }
    Log::Error("Prefs: " + Escaped(path) + " is damaged (" + problem +
               "); it is kept as prefs.xml.damaged, " + start);
    s.dirty = true; // the good file is written now; if that fails the next Save tries again
    if (Files::WriteAllText(path, serialize(s))) s.dirty = false;
}

// The <prefs> root's entries into s.values; `path` names the source in warnings.
void readValues(Store& s, pugi::xml_node root, const std::string& path) {
    for (pugi::xml_node e : root.children()) {
        if (e.type() != pugi::node_element) continue;
        switch (readEntry(e, s.values)) {
        case Entry::Kept:
            break;
        case Entry::Unknown:
            Log::Warning("Prefs: " + Escaped(path) + ": skipped " + Escaped(Xml::Path(e)));
            break;
        case Entry::BadInteger:
            Log::Warning("Prefs: " + Escaped(path) + ": skipped " + Escaped(Xml::Path(e)) +
                         ", bad integer");
            break;
        }
    }
}

// Reads the file into s.values; s.lock is held by the caller.
void loadLocked(Store& s) {
    s.values.clear();
    s.dirty = false;
    s.loaded = true;
    const std::string path = Prefs::FilePath();
    Files::ReadError err;
    auto text = Files::TryReadAllText(path, Limits::kPrefs, &err);
    if (!text) {
        if (err.missing) return; // first start
        setAsideDamaged(s, path, err.text);
        return;
    }
    pugi::xml_document doc;
    auto r = Xml::Load(doc, *text);
    pugi::xml_node root = doc.child("prefs");
    if (!r || !root) {
        if (!r) s.values = recoverEntries(doc, *text);
        setAsideDamaged(s, path, r ? std::string("no <prefs> root") : r.error);
        return;
    }
    readValues(s, root, path);
}

std::unique_lock<std::mutex> open(Store& s) {
    std::unique_lock g(s.lock);
    if (!s.loaded) loadLocked(s);
    return g;
}

} // namespace

std::string Prefs::FilePath() {
    return Files::DataPath() + "prefs.xml";
}

void Prefs::SetInt(const std::string& key, int value) {
    Store& s = store();
    auto g = open(s);
    s.values[key] = value;
    s.dirty = true;
}

int Prefs::GetInt(const std::string& key, int def) {
    Store& s = store();
    auto g = open(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store& s = store();
    auto g = open(s);
    s.values[key] = value;
    s.dirty = true;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    Store& s = store();
    auto g = open(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool Prefs::HasKey(const std::string& key) {
    Store& s = store();
    auto g = open(s);
    return s.values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    Store& s = store();
    auto g = open(s);
    if (s.values.erase(key)) s.dirty = true;
}

void Prefs::DeleteAll() {
    Store& s = store();
    auto g = open(s);
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool Prefs::Save() {
    Store& s = store();
    auto g = open(s);
    if (!s.dirty) return true; // nothing new: leave the file (and the disk) alone
    if (!Files::WriteAllText(FilePath(), serialize(s))) return false;
    s.dirty = false;
    return true;
}

void Prefs::Load() {
    Store& s = store();
    std::lock_guard g(s.lock);
    loadLocked(s);
}

bool Prefs::LoadText(std::string_view text, const std::string& name) {
    Store& s = store();
    std::lock_guard g(s.lock);
    s.values.clear();
    s.dirty = false;
    s.loaded = true;
    pugi::xml_document doc;
    auto r = Xml::Load(doc, text);
    pugi::xml_node root = doc.child("prefs");
    if (!r || !root) {
        Log::Error("Prefs: " + Escaped(name) + " is damaged (" +
                   (r ? std::string("no <prefs> root") : Escaped(r.error)) + ")");
        return false;
    }
    readValues(s, root, name);
    return true;
}

void Prefs::Reset() {
    Store& s = store();
    std::lock_guard g(s.lock);
    s.values.clear();
    s.loaded = false;
    s.dirty = false;
}

} // namespace eng
