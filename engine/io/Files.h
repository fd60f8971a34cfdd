// Files: the persistent data folder and whole-file access.
// Every write goes to "<target>.tmp" in the same folder, is flushed to disk, then renamed
// over the target, so a crash or a full disk leaves either the old file or the new one,
// never half of one. A failed call logs an error naming the file and returns false/none.
// Paths are plain UTF-8 strings, absolute or relative to the working folder.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::Files {

// The game's persistent data folder, always ending in "/", created on first use. Picks,
// in order: SetDataPath's folder, $GLAMFACE_DATA_DIR, $XDG_DATA_HOME/glamface/,
// ~/.local/share/glamface/ (the folder SDL_GetPrefPath("", "glamface") names).
std::string DataPath();
void SetDataPath(std::string dir); // --data-dir; an empty text goes back to the default

bool CreateDirectory(const std::string& path); // with all missing parents; true if it exists now
bool Exists(const std::string& path);          // a regular file (or a link to one)
bool DirectoryExists(const std::string& path); // a folder (or a link to one)
std::optional<std::string> ReadAllText(const std::string& path);
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
bool WriteAllText(const std::string& path, std::string_view text);           // atomic, see above
bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes); // atomic
bool Delete(const std::string& path);                       // a file; false if it was not there
std::vector<std::string> ListFiles(const std::string& dir); // names of regular files, sorted

// Quiet variants for callers that probe names and log their own text: no log at all.
std::optional<std::string> TryReadAllText(const std::string& path);
std::optional<std::vector<uint8_t>> TryReadAllBytes(const std::string& path);

} // namespace eng::Files
