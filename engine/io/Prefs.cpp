#include "engine/io/Prefs.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Numbers.h"
#include "engine/io/Xml.h"

#include <map>
#include <mutex>
#include <variant>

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

// The <prefs> root's entries into s.values; `path` names the source in warnings.
void readValues(Store& s, pugi::xml_node root, const std::string& path) {
    for (pugi::xml_node e : root.children()) {
        if (e.type() != pugi::node_element) continue;
        pugi::xml_attribute key = e.attribute("key"), value = e.attribute("value");
        const std::string kind = e.name();
        if (key && value && kind == "string") {
            s.values[key.value()] = std::string(value.value());
        } else if (key && value && kind == "int") {
            if (auto v = Num::ParseInt(value.value()))
                s.values[key.value()] = *v;
            else
                Log::Warning("Prefs: " + path + ": skipped " + Xml::Path(e) + ", bad integer");
        } else {
            Log::Warning("Prefs: " + path + ": skipped " + Xml::Path(e));
        }
    }
}

// Reads the file into s.values; s.lock is held by the caller.
void loadLocked(Store& s) {
    s.values.clear();
    s.dirty = false;
    s.loaded = true;
    const std::string path = Prefs::FilePath();
    if (!Files::Exists(path)) return; // first start
    auto text = Files::ReadAllText(path);
    if (!text) return; // already logged by Files
    pugi::xml_document doc;
    auto r = Xml::Load(doc, *text);
    pugi::xml_node root = doc.child("prefs");
    if (!r || !root) {
        Log::Error("Prefs: " + path + " is damaged (" + (r ? "no <prefs> root" : r.error) +
                   "); starting with no preferences, a copy is kept as prefs.xml.damaged");
        Files::WriteAllText(path + ".damaged", *text); // the next Save replaces the original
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
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("prefs");
    for (const auto& [key, value] : s.values) {
        const bool isInt = std::holds_alternative<int>(value);
        pugi::xml_node e = root.append_child(isInt ? "int" : "string");
        e.append_attribute("key") = key.c_str();
        e.append_attribute("value") = isInt ? std::to_string(std::get<int>(value)).c_str()
                                            : std::get<std::string>(value).c_str();
    }
    if (!Files::WriteAllText(FilePath(), Xml::ToString(doc))) return false;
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
        Log::Error("Prefs: " + name + " is damaged (" + (r ? "no <prefs> root" : r.error) + ")");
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
