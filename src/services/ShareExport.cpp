/*
 * Finds the player's pictures folder, writes a PNG there under a dated name that is still free,
 * and builds the Twitter share address. PicturesFolder reads the environment and the
 * user-dirs.dirs text, and PicturesDirFromUserDirs picks the entry from that text, taking only a
 * path that passes Acceptable. ExportPicture gets its folder from the caller and reports a failure
 * as text in its result. Nothing is kept between calls.
 */
#include "src/services/ShareExport.h"

#include "engine/core/Escape.h"
#include "engine/io/Files.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace glam::share {
namespace {

constexpr size_t kMaxPath = 4096;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The quoted value of an entry, its escapes undone; none when malformed.
std::optional<std::string> Unquote(std::string_view v) {
    if (v.size() < 2 || v.front() != '"') return std::nullopt;
    std::string out;
    size_t i = 1;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '"') break;
        // A backslash stands for the character after it, so \" puts a quote in the value without
        // ending it; a backslash as the last character makes the entry malformed.
        if (c == '\\') {
            if (++i >= v.size()) return std::nullopt;
            out += v[i];
            continue;
        }
        out += c;
    }
    if (i >= v.size()) return std::nullopt; // no closing quote
    // After the closing quote only blanks or a # comment may follow: "/a" # x is taken, "/a"b is
    // not.
    const std::string_view rest = Trim(v.substr(i + 1));
    if (!rest.empty() && rest.front() != '#') return std::nullopt;
    return out;
}

// The length counts bytes, and bytes from 0x80 up pass, so UTF-8 folder names work. The step-up
// test looks at what follows "/..": "/a/../b" and "/a/.." are refused, while "/a/..b" is an
// ordinary name.
bool Acceptable(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.size() > kMaxPath) return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F) return false;
    // No step up: "/..", "/../", a trailing "/..".
    for (size_t at = path.find("/.."); at != std::string::npos; at = path.find("/..", at + 1))
        if (at + 3 == path.size() || path[at + 3] == '/') return false;
    return true;
}

// An unset variable and an empty one come out alike, so callers need only test for empty.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool Occupied(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0; // a dangling link counts
}

} // namespace

// Goes through the text line by line. A later usable entry replaces an earlier one, but a later
// unusable one leaves the earlier standing.
std::optional<std::string> PicturesDirFromUserDirs(std::string_view text, const std::string& home) {
    std::optional<std::string> found;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = Trim(text.substr(0, nl));
        // The last line may have no newline; emptying the text then ends the loop.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (!line.starts_with(kKey)) continue;
        const auto value = Unquote(line.substr(kKey.size()));
        if (!value) continue;
        std::string path;
        const std::string_view v = *value;
        if (v == "$HOME" || v == "$HOME/") {
            path = home; // the entry that switches the folder off: the home folder itself
        } else if (v.starts_with("$HOME/")) {
            // substr(5) drops "$HOME" but keeps the slash: with home "/home/ana", "$HOME/Slike"
            // gives "/home/ana/Slike".
            path = home + std::string(v.substr(5));
        } else if (v.starts_with("/")) {
            path = std::string(v);
        } else {
            continue; // relative, or another variable
        }
        // A $ still in the path would be a variable that is not expanded here, so the entry is
        // passed over.
        if (path.find('$') != std::string::npos) continue;
        if (Acceptable(path)) found = path;
    }
    return found;
}

std::string PicturesFolder() {
    const std::string home = Env("HOME");
    if (home.empty() || !Acceptable(home)) return "";
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset.
    if (config.empty() || config.front() != '/') config = home + "/.config";
    eng::Files::ReadError err;
    if (auto text = eng::Files::TryReadAllText(config + "/user-dirs.dirs", kUserDirsLimit, &err))
        if (auto dir = PicturesDirFromUserDirs(*text, home)) return *dir;
    return home + "/Pictures";
}

std::string DatedName(const std::tm& t, int attempt) {
    char buf[96];
    // tm counts years from 1900 and months from 0: tm_year 127 and tm_mon 0 print as 2027-01.
    std::snprintf(buf, sizeof buf, "Glamface %04d-%02d-%02d %02d-%02d-%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    std::string name = buf;
    if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
    return name + ".png";
}

ExportResult ExportPicture(std::span<const uint8_t> png, const std::string& folder,
                           const std::tm& local) {
    ExportResult r;
    if (folder.empty()) {
        r.error = "there is no home folder to put it in";
        return r;
    }
    if (png.empty()) {
        r.error = "there is no picture to export";
        return r;
    }
    // CreateDirectory's success is not enough: the path must also prove to be a directory before a
    // name is tried in it.
    if (!eng::Files::CreateDirectory(folder) || !eng::Files::DirectoryExists(folder)) {
        r.error = "the folder " + eng::Escaped(folder) + " cannot be made";
        return r;
    }
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    // Tries the plain dated name, then "(2)" up to "(100)", which keeps pictures exported within
    // the same second apart. Only an occupied name moves on to the next number; a failed write
    // ends the search.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string path = base + DatedName(local, attempt);
        if (Occupied(path)) continue;
        if (!eng::Files::WriteAllBytes(path, png)) {
            r.error = "the picture cannot be written to " + eng::Escaped(path);
            return r;
        }
        r.ok = true;
        r.path = path;
        return r;
    }
    r.error = "every name for the picture in " + eng::Escaped(folder) + " is taken";
    return r;
}

std::string UrlEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type matters: byte 0xC5 stays 197, so c >> 4 is 12 and c & 15 is 5, giving %C5.
    // A negative char would index outside kHex.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string TweetAddress(std::string_view text) {
    return "https://twitter.com/intent/tweet?text=" + UrlEncoded(text);
}

} // namespace glam::share
