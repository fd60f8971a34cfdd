// Files: the persistent data folder and whole-file access.
// Every write goes to a fresh temporary file with a unique name in the target's folder
// (created exclusively, so nothing planted there can redirect it), is flushed to disk, then
// renamed over the target, so a crash or a full disk leaves either the old file or the new
// one, never half of one. A link at the target is replaced, never written through; a target
// that is there and is not a regular file (a folder, a device, a link to one) is refused.
// Every read is bounded (Limits.h) and refuses what is not a regular file (a folder, a
// fifo, a device); a file growing while it is read cannot get past the bound.
// A failed call logs an error naming the file and returns false/none.
// Paths are plain UTF-8 strings, absolute or relative to the working folder.
#pragma once
#include "engine/io/Limits.h"

#include <cstdint>
#include <functional>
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
// Start-up check: the data folder exists (made if needed) and a file can be created in it.
// False with *why set (the folder named, escaped) when nothing the player makes could be
// kept; logs nothing itself.
bool EnsureDataFolder(std::string* why);

bool CreateDirectory(const std::string& path); // with all missing parents; true if it exists now
bool Exists(const std::string& path);          // a regular file (or a link to one)
bool DirectoryExists(const std::string& path); // a folder (or a link to one)
std::optional<std::string> ReadAllText(const std::string& path,
                                       size_t limit = Limits::kDefaultRead);
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path,
                                                 size_t limit = Limits::kDefaultRead);
bool WriteAllText(const std::string& path, std::string_view text);           // atomic, see above
bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes); // atomic
bool Delete(const std::string& path);                       // a file; false if it was not there
std::vector<std::string> ListFiles(const std::string& dir); // names of regular files, sorted
// Renames within one file system, replacing a file (or link) at `to`; false with *why set.
// Logs nothing itself.
bool Rename(const std::string& from, const std::string& to, std::string* why);
// The first half of a write: `text` whole and flushed in a new temporary file beside
// `path` (its name returned), for a caller that must do something between writing and
// putting it in place with Rename. Logs a failure as WriteAllText does.
std::optional<std::string> WriteBeside(const std::string& path, std::string_view text);
// Keeps the file (or folder) at `path` under the first free name of "<path>.damaged",
// "<path>.damaged.1", ...: a hard link where it can (the original stays at `path` until it
// is replaced), else a rename that never replaces anything. The name, or none with *why.
std::optional<std::string> KeepAside(const std::string& path, std::string* why);

// Why a quiet read failed, for the caller's own message.
struct ReadError {
    bool missing = false; // there is no such file; nothing else was wrong
    std::string text;     // "No such file or directory", "larger than the 1 MiB limit", ...
};

// Faults on demand, for tests of what a full disk or a killed process leaves at each step
// of a write (CreateTemporary .. Replace, on the target's path) or a Rename (on `from`).
// The hook returns 0 to go on, an errno to fail the step as the system would (the
// temporary file is removed, the old file kept), or kStop to stop right there as a kill
// would (nothing after it runs; a temporary file stays where it is).
enum class Step { CreateTemporary, Write, Flush, Replace, Rename, Link };
inline constexpr int kStop = -1;
using FaultHook = std::function<int(Step, const std::string& path)>;
void SetFaultHook(FaultHook hook); // an empty hook: none

// Called after every change a call here made to the disk (a write put in place, a rename,
// a file kept aside or deleted), with the path changed: a browser page copies its data
// folder to lasting storage then. One hook; an empty one: none.
using ChangeHook = std::function<void(const std::string& path)>;
void SetChangeHook(ChangeHook hook);

// Quiet variants for callers that probe names and log their own text: no log at all.
std::optional<std::string> TryReadAllText(const std::string& path,
                                          size_t limit = Limits::kDefaultRead,
                                          ReadError* error = nullptr);
std::optional<std::vector<uint8_t>> TryReadAllBytes(const std::string& path,
                                                    size_t limit = Limits::kDefaultRead,
                                                    ReadError* error = nullptr);

} // namespace eng::Files
