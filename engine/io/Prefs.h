// Prefs: the persistent key-value preference store (integers and texts).
// Values live in memory and reach the disk on Save(), as one file "prefs.xml" in the data
// folder (Files::DataPath(), written atomically). The file is read on first use, at most
// Limits::kPrefs bytes. A damaged one (broken XML, too big, not a file) keeps the entries it
// still holds before the break: a good file with them is written beside it, the damaged one
// is kept as "prefs.xml.damaged" (".damaged.1", ... when that is taken), and then the good
// one is put in place, so a stop at any step loses neither. A complete write a stopped run
// left beside the file ("prefs.xml.XXXXXXXX.tmp", as new as the file) is taken at start.
// Thread-safe (one lock), though the game uses it from the main thread only. Call Save() when the
// game pauses or quits. A key holds one kind: GetInt on a text key (or GetString on an integer key)
// gives def. Keys and texts are stored as XML attributes, so they must not contain NUL characters.
#pragma once
#include <string>
#include <string_view>

namespace eng {

class Prefs {
  public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int def = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save(); // false (and logged) when the file could not be written
    static void Load(); // replaces the in-memory values with the file's (unsaved changes go)
    // Same from the file's text, `name` naming it in messages; nothing is read or written
    // on disk. False (logged, no values) when the text is damaged.
    static bool LoadText(std::string_view text, const std::string& name);
    static void Reset(); // tests: forget the values; the next use reads the current data folder
    static std::string FilePath(); // Files::DataPath() + "prefs.xml"
};

} // namespace eng
