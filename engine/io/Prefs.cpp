#include "engine/io/Prefs.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/io/Numbers.h"
#include "engine/io/Xml.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include <sys/stat.h>

namespace eng {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
    std::mutex lock;
    bool loaded = false;
    std::map<std::string, Value> values; // sorted, so the file is stable between saves
    bool dirty = false;                  // changed since the last load or save
    bool damagedInPlace = false;         // a damaged file not yet kept aside: Save keeps it first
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

std::string fileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Replaces a damaged file by one holding s.values without ever losing either: the good file
// is written whole beside it first (`written`: already done, by a run that stopped), the
// damaged one is kept under a name of its own ("prefs.xml.damaged", ".damaged.1", ...: a
// second one never replaces the first), and only then is the good one put in place. A stop
// at any point leaves the damaged file, the good one, or both. False (and *why) when the
// good file is not in place; `stage` is the last step done.
enum class Stage { NotWritten, Written, KeptAside, InPlace };
bool replaceDamaged(Store& s, const std::string& path, std::optional<std::string> written,
                    std::string& aside, Stage& stage, std::string& why) {
    stage = Stage::NotWritten;
    if (!written) written = Files::WriteBeside(path, serialize(s)); // logs its failure
    if (!written) return false;
    stage = Stage::Written;
    std::optional<std::string> kept = Files::KeepAside(path, &why);
    if (!kept) {
        std::remove(written->c_str());
        return false;
    }
    aside = fileName(*kept);
    stage = Stage::KeptAside;
    if (!Files::Rename(*written, path, &why)) {
        std::remove(written->c_str());
        return false;
    }
    stage = Stage::InPlace;
    s.damagedInPlace = false;
    s.dirty = false;
    return true;
}

// A damaged file: s.values holds what could be recovered (or what `written`, a complete
// write a stopped run left, holds). Logs exactly what happened.
void setAsideDamaged(Store& s, const std::string& path, const std::string& problem,
                     std::optional<std::string> written = std::nullopt) {
    const std::string start =
        "starting with " + (s.values.empty() ? std::string("no preferences")
                                             : "the " + entriesText(s.values.size()) +
                                                   (written ? " of that write" : " it still held"));
    std::string aside, why;
    Stage stage;
    const std::string head = "Prefs: " + Escaped(path) + " is damaged (" + problem + "); ";
    s.damagedInPlace = true;
    if (replaceDamaged(s, path, written, aside, stage, why)) {
        Log::Error(head + "it is kept as " + aside + ", " + start);
        return;
    }
    s.dirty = true; // Save tries the same order again
    switch (stage) {
    case Stage::NotWritten:
        Log::Error(head +
                   "the preferences could not be written beside it, so it is left as it "
                   "is; " +
                   start);
        break;
    case Stage::Written:
        Log::Error(head + "it could not be kept aside (" + why + ") and is left as it is; " +
                   start);
        break;
    case Stage::KeptAside:
        s.damagedInPlace = false; // it is kept: a plain Save may replace it now
        Log::Error(head + "it is kept as " + aside +
                   ", but the good file could not be put in place (" + why + "); " + start);
        break;
    case Stage::InPlace:
        break;
    }
}

// A temporary file a run left beside the preferences when it stopped: "prefs.xml.XXXXXXXX.tmp".
bool isStray(const std::string& name, const std::string& base) {
    if (name.size() != base.size() + 13 || name.compare(0, base.size() + 1, base + ".") != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    for (size_t i = base.size() + 1; i < base.size() + 9; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

int64_t modifiedNs(const std::string& path) { // -1: not there
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return -1;
    return int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// The complete temporary newer than the file (its path), if a stopped run left one; every
// other stray is removed. One line for each.
std::optional<std::string> takeStrays(const std::string& path) {
    const std::string folder = path.substr(0, path.rfind('/') + 1), base = fileName(path);
    const int64_t current = modifiedNs(path);
    std::optional<std::string> best;
    int64_t bestTime = -1;
    std::vector<std::string> others;
    for (const std::string& name : Files::ListFiles(folder)) {
        if (!isStray(name, base)) continue;
        const std::string stray = folder + name;
        auto text = Files::TryReadAllText(stray, Limits::kPrefs);
        pugi::xml_document doc;
        const bool complete = text && Xml::Load(doc, *text) && doc.child("prefs");
        const int64_t t = modifiedNs(stray);
        // The same time counts as newer: file times may be coarser than the two writes.
        if (complete && t >= current && t > bestTime) {
            if (best) others.push_back(*best);
            best = stray;
            bestTime = t;
        } else {
            others.push_back(stray);
        }
    }
    for (const std::string& stray : others) {
        std::remove(stray.c_str());
        Log::Warning("Prefs: removed " + Escaped(stray) +
                     ", a write of the preferences that a stopped run left unfinished or older "
                     "than the file");
    }
    return best;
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
    s.damagedInPlace = false;
    const std::string path = Prefs::FilePath();
    // A newer complete write a run stopped before putting in place holds the latest values.
    const std::optional<std::string> stray = takeStrays(path);
    auto adopt = [&](const std::string& problem) {
        Files::ReadError e;
        auto t = Files::TryReadAllText(*stray, Limits::kPrefs, &e);
        pugi::xml_document d;
        if (t && Xml::Load(d, *t)) readValues(s, d.child("prefs"), *stray);
        if (!problem.empty()) return setAsideDamaged(s, path, problem, stray);
        std::string why;
        if (Files::Rename(*stray, path, &why))
            Log::Warning("Prefs: " + Escaped(path) + " is the complete write " +
                         Escaped(fileName(*stray)) + " a stopped run left beside it");
        else
            Log::Error("Prefs: the complete write " + Escaped(*stray) +
                       " a stopped run left could not be put in place (" + why +
                       "); starting with its " + entriesText(s.values.size()));
        s.dirty = !why.empty();
    };
    Files::ReadError err;
    auto text = Files::TryReadAllText(path, Limits::kPrefs, &err);
    if (!text) {
        if (err.missing) {
            if (stray) adopt("");
            return; // else the first start
        }
        if (stray) return adopt(err.text);
        setAsideDamaged(s, path, err.text);
        return;
    }
    pugi::xml_document doc;
    auto r = Xml::Load(doc, *text);
    pugi::xml_node root = doc.child("prefs");
    if (!r || !root) {
        const std::string problem = r ? std::string("no <prefs> root") : r.error;
        if (stray) return adopt(problem);
        if (!r) s.values = recoverEntries(doc, *text);
        setAsideDamaged(s, path, problem);
        return;
    }
    if (stray) return adopt("");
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
    if (s.damagedInPlace) {    // never write over a damaged file that is not kept elsewhere
        std::string aside, why;
        Stage stage;
        if (replaceDamaged(s, FilePath(), std::nullopt, aside, stage, why)) return true;
        if (stage == Stage::KeptAside) s.damagedInPlace = false;
        if (stage != Stage::NotWritten) // else the write said why
            Log::Error("Prefs: cannot save " + Escaped(FilePath()) + ": " + why);
        return false;
    }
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
