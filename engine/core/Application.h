// Application: facts about the running program and the few things it may ask of the
// platform (open an address, quit). The platform backend fills the facts in.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

enum class PlatformKind { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGL };

namespace Application {
int screenWidth(); // the game's view in pixels (the letterboxed area on desktop)
int screenHeight();
void SetScreenSize(int width, int height);
int targetFrameRate(); // frames per second; <= 0 means as fast as the display allows
void SetTargetFrameRate(int fps);
PlatformKind platform();
void SetPlatform(PlatformKind kind);
int processorCount();
std::string version();

// Opens an address in the user's browser or mail program. Only http, https and mailto
// addresses are accepted; anything else is refused with a logged error. The platform
// opens it without a shell.
bool OpenURL(std::string_view url);
bool IsOpenableURL(std::string_view url);
void SetURLOpener(std::function<bool(const std::string&)> opener);

// Hands a PNG picture to the platform's share sheet (in a browser: Web Share, else a
// download named fileName). False where the platform has none (the desktop): the caller
// keeps the picture its own way.
using PictureSharer = std::function<bool(std::span<const uint8_t> png, const std::string& fileName,
                                         const std::string& title)>;
bool SharePicture(std::span<const uint8_t> png, const std::string& fileName,
                  const std::string& title);
void SetPictureSharer(PictureSharer sharer);

void Quit();
bool quitRequested();
void ClearQuit();
// Ends the run because the game cannot go on (a broken catalogue, say): the frame loop
// stops, the binary shows the message (window and standard error) and exits non-zero.
void QuitWithError(std::string message);
const std::string& fatalError(); // empty unless QuitWithError was called
} // namespace Application

} // namespace eng
