/*
 * Puts SDL behind two plain calls: looking up a key code and opening a URL.
 */
#include "engine/platform/System.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <string>

namespace eng {

int KeyFromName(std::string_view name) {
    if (name.empty()) return 0;
    // SDL reads up to a terminating zero, which a string_view need not have.
    const std::string n(name);
    return int(SDL_GetKeyFromName(n.c_str()));
}

void InstallSystemURLOpener() {
    Application::SetURLOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Error("Could not open " + url + ": " + SDL_GetError());
            return false;
        }
        return true;
    });
}

} // namespace eng
