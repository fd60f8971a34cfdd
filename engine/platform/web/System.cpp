// The browser's side of System.h: key names as SDL spells them, and addresses opened in a
// new tab.
#include "engine/platform/System.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/platform/web/Keys.h"
#include "engine/platform/web/Page.h"

#include <emscripten/emscripten.h>
#include <string>

namespace eng {

int KeyFromName(std::string_view name) {
    return web::KeyFromSdlName(name);
}

void InstallSystemURLOpener() {
    Application::SetURLOpener([](const std::string& url) {
        // A new tab, with no way back into this page (noopener); a blocked pop-up is false.
        const int opened = MAIN_THREAD_EM_ASM_INT(
            { return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str());
        // With noopener the browser answers null even when the tab opened.
        (void)opened;
        Log::Info("Opened " + Escaped(url) + " in a new tab");
        return true;
    });
    // The page shares pictures through the browser's share sheet, else as a download.
    Application::SetPictureSharer(web::SharePicture);
}

} // namespace eng
