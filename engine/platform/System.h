// System: small services of the desktop platform that need SDL.
#pragma once
#include <string_view>

namespace eng {

// SDL's key code for a key name as SDL spells it ("1", "M", "Escape", "Left", "F1"),
// letters as their lower-case character; 0 when the name is unknown.
int KeyFromName(std::string_view name);

// Makes Application::OpenURL hand addresses to the desktop (SDL_OpenURL: the system's
// opener is started directly, no shell is involved); in a browser it also gives
// Application::SharePicture the page's share sheet.
void InstallSystemURLOpener();

} // namespace eng
