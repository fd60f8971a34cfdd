// Window: the SDL2 window with its OpenGL 3.3 core context, and the event pump that feeds
// eng::Input (through InputFeed) and eng::Application (the view's size).
//
// The game's view keeps the portrait aspect (Letterbox.h) inside a window of any shape;
// Application::SetScreenSize always holds the view's size in drawable pixels.
// Errors are texts, never crashes: no video driver, no display (unless headless runs
// are allowed), no window, no GL 3.3 core context.
#pragma once
#include "engine/platform/InputFeed.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/WindowPlacement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace eng {

struct WindowOptions {
    std::string title = "Glamface";
    int width = 540, height = 960; // window units
    // Fit the window to the display instead (FirstWindowRect): the size above is used only
    // where no display is known, and on the offscreen and dummy drivers, whose pictures
    // must not depend on a display. `remembered`: where the last run's window was.
    bool fitDisplay = false;
    std::optional<ScreenRect> remembered;
    bool hidden = false; // replays and tests draw without showing anything
    bool vsync = true;
    // An OpenGL ES 3.0 context instead of desktop 3.3 core: what phones and browsers offer;
    // here it proves the shaders stay within GLSL ES 3.00.
    bool openGLES = false;
    // Accept SDL's offscreen or dummy driver when it is what SDL picked on its own
    // (no display). When SDL_VIDEODRIVER names it, it is always accepted.
    bool allowHeadless = false;
    // Called once the window exists, before its GL context is made (start-up timings).
    std::function<void()> onWindowCreated;
};

class Window {
  public:
    // nullptr and *error (one line of English) when anything is missing.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts the frame's input and handles every pending event. With feedInput false the
    // window still reacts (close, resize, focus) but eng::Input is left to the caller
    // (replays).
    void PumpEvents(bool feedInput = true);
    bool closeRequested() const { return closeRequested_; }
    bool minimized() const { return minimized_; }
    bool TakeResized() { return std::exchange(resized_, false); } // once after the view changed

    void SetSize(int width, int height); // window units; the view follows at the next pump
    // Where the window is now, for the next run; nullopt while it is maximised, full
    // screen or minimised (a rectangle worth remembering is one the player sized).
    std::optional<ScreenRect> placement() const;
    bool fitted() const { return fitted_; } // placed by FirstWindowRect
    ViewRect view() const { return view_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    void Swap();
    // A modal error box over the window (nothing on headless drivers, where it cannot show).
    void ShowErrorBox(const std::string& title, const std::string& message);

    std::string videoDriver() const;
    bool vsync() const { return vsync_; }
    bool headless() const; // on SDL's offscreen or dummy driver
    // Called with true when the window is minimised (the app goes to the background) and
    // false when it comes back.
    void SetPauseHandler(std::function<void(bool paused)> handler) {
        onPause_ = std::move(handler);
    }

  private:
    Window() = default;
    void UpdateView();
    [[maybe_unused]] void* window_ = nullptr; // SDL_Window* (none in a browser)
    void* context_ = nullptr;                 // SDL_GLContext
    ViewRect view_;
    int drawableW_ = 1, drawableH_ = 1;
    bool closeRequested_ = false, minimized_ = false, resized_ = false, vsync_ = false;
    bool fitted_ = false;
    InputFeed feed_;
    std::function<void(bool)> onPause_;
};

} // namespace eng
