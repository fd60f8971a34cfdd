/*
 * Holds one process-wide record of screen size, frame rate, platform and quit state, which the
 * free functions below read and write without locking. Opening an address and sharing a picture go
 * through callbacks installed at run time; until one is set, the request returns false. Quitting
 * just raises a flag, so whoever runs the main loop has to poll it.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <thread>

namespace eng::Application {
namespace {
struct State {
    int width = 540, height = 960, fps = 60;
    PlatformKind kind = PlatformKind::LinuxPlayer;
    std::function<bool(const std::string&)> opener;
    PictureSharer sharer;
    bool quit = false;
    std::string fatal;
};
// Built on first call, so code running during static initialisation can use it too.
State& s() {
    static State st;
    return st;
}
} // namespace

int screenWidth() {
    return s().width;
}
int screenHeight() {
    return s().height;
}
void SetScreenSize(int w, int h) {
    // Clamped to at least 1, so (0, -5) is stored as 1 x 1 and dividing by either side stays
    // defined.
    s().width = std::max(1, w);
    s().height = std::max(1, h);
}
int targetFrameRate() {
    return s().fps;
}
void SetTargetFrameRate(int fps) {
    s().fps = fps;
}
PlatformKind platform() {
    return s().kind;
}
void SetPlatform(PlatformKind k) {
    s().kind = k;
}
int processorCount() {
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}
std::string version() {
    return "0.1.0";
}

bool IsOpenableURL(std::string_view url) {
    auto lower = [](std::string_view t) {
        std::string o(t);
        for (auto& ch : o)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return o;
    };
    std::string l = lower(url.substr(0, std::min<size_t>(url.size(), 8)));
    bool scheme = l.starts_with("http://") || l.starts_with("https://") || l.starts_with("mailto:");
    if (!scheme) return false;
    // No control characters or spaces: they have no place in an address we hand over.
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and count as
        // control characters.
        return static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f;
    });
}

bool OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Error("Refusing to open address (only http, https and mailto): " + std::string(url));
        return false;
    }
    if (!s().opener) {
        Log::Warning("No way to open addresses on this platform: " + std::string(url));
        return false;
    }
    return s().opener(std::string(url));
}
void SetURLOpener(std::function<bool(const std::string&)> opener) {
    s().opener = std::move(opener);
}

bool SharePicture(std::span<const uint8_t> png, const std::string& fileName,
                  const std::string& title) {
    // The first test matters: calling an empty std::function throws.
    return s().sharer && s().sharer(png, fileName, title);
}
void SetPictureSharer(PictureSharer sharer) {
    s().sharer = std::move(sharer);
}

void Quit() {
    s().quit = true;
}
bool quitRequested() {
    return s().quit;
}
void ClearQuit() {
    s().quit = false;
    s().fatal.clear();
}
void QuitWithError(std::string message) {
    // The caller has logged the details; the binary prints the message once more.
    s().fatal = message.empty() ? std::string("the game cannot go on") : std::move(message);
    s().quit = true;
}
const std::string& fatalError() {
    return s().fatal;
}
} // namespace eng::Application
