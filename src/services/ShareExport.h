// The desktop's stand-in for the phone's share sheet: a computer has no host activity, so
// sharing puts the picture in the player's pictures folder under a dated name and, for
// Twitter, opens the web share address with the text in the browser. The share text only
// ever travels inside an address handed to the platform's opener (no shell anywhere).
//
// The pictures folder is what `xdg-user-dir PICTURES` names: XDG_PICTURES_DIR of
// user-dirs.dirs in $XDG_CONFIG_HOME (else ~/.config), a quoted "$HOME/..." or absolute
// path; a file that is missing, not a regular file, larger than kUserDirsLimit, or whose
// entry is malformed, relative, names another variable, holds a control character or
// a ".." step gives ~/Pictures instead. The folder is made when missing.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glam::share {

inline constexpr size_t kUserDirsLimit = 64 * 1024;

// The XDG_PICTURES_DIR entry of a user-dirs.dirs text (the last one counts), with $HOME
// put in; none when there is no usable entry.
std::optional<std::string> PicturesDirFromUserDirs(std::string_view fileText,
                                                   const std::string& home);

// The folder pictures are exported to, from the environment and the user's files as
// above; empty when there is no home folder at all.
std::string PicturesFolder();

// "Glamface 2027-01-04 09-12-33.png", and from the second attempt on
// "Glamface 2027-01-04 09-12-33 (2).png" ...
std::string DatedName(const std::tm& local, int attempt);

struct ExportResult {
    bool ok = false;
    std::string path;  // where the picture went
    std::string error; // why it did not (a path in it escaped)
};

// Writes the PNG into folder (made when missing) under the first dated name nothing
// occupies: an existing file, folder or link (even a dangling one) is never replaced or
// written through. Atomic, through eng::Files.
ExportResult ExportPicture(std::span<const uint8_t> png, const std::string& folder,
                           const std::tm& local);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string UrlEncoded(std::string_view text);
// The web share address of Twitter with the text.
std::string TweetAddress(std::string_view text);

} // namespace glam::share
