/*
 * Opens the program's one SDL window with an OpenGL context, turns SDL's event queue into input
 * for feed_, and presents finished frames. Window::Open goes through video start, driver check,
 * window, context and version check, and from the moment a Window exists its destructor undoes
 * whatever was reached. After that, PumpEvents drains the queue once per call and Swap shows the
 * picture. UpdateView ties them together: it turns the window's current size into view_, which the
 * input feed and Application must agree on, and raises resized_ when the picture's size or place
 * changes.
 */
#include "engine/platform/Window.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <set>
#include <string>
#include <vector>
#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace eng {
namespace {

SDL_Window* W(void* p) {
    return static_cast<SDL_Window*>(p);
}

// A null name, which SDL reports while no video driver is running, counts as not headless.
bool HeadlessDriver(const char* name) {
    return name && (SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0);
}

// SDL numbers left, middle, right as 1, 2, 3, while the feed takes left, right, middle as 0, 1, 2,
// so subtracting one would swap two buttons. Other buttons become -1 and are still passed on.
int Button(Uint8 sdl) {
    switch (sdl) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Names of the shared libraries in the process right now; two such sets are compared to find what
// was loaded between them. Off Linux the set is empty.
std::set<std::string> LoadedLibraries() {
    std::set<std::string> names;
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            // Zero keeps the walk going; any other value would end it at this library.
            return 0;
        },
        &names);
#endif
    return names;
}

// The GL driver libraries SDL loads for the context stay loaded until the process ends.
// Unloading them at shutdown buys nothing, and a leak checker cannot name (nor so
// suppress) allocations of a library that is gone.
void PinLibrariesLoadedSince(const std::set<std::string>& before) {
#if defined(__linux__)
    // RTLD_NOLOAD means nothing new is loaded: the call only finds a library already present and
    // marks it RTLD_NODELETE. The returned handle is dropped because the mark is all that is
    // wanted.
    for (const std::string& name : LoadedLibraries())
        if (!before.count(name)) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#else
    (void)before;
#endif
}

} // namespace

// Returns null on failure, with the reason in error if the caller gave one.
std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
    std::string dummy;
    if (!error) error = &dummy;
    // Touches arrive as touches; mice stay mice. The feed decides what drives the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        *error = std::string("cannot start video") +
                 (asked ? std::string(" (SDL_VIDEODRIVER=") + asked + ")" : std::string()) + ": " +
                 SDL_GetError();
        return nullptr;
    }
    // Made only after SDL_InitSubSystem succeeded, so the SDL_QuitSubSystem in the destructor
    // matches exactly one successful start. Every later return can then simply drop w.
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A headless driver is refused only when SDL fell back to it unasked. With
    // SDL_VIDEODRIVER=offscreen set, or allowHeadless, opening goes on.
    if (HeadlessDriver(driver) && !o.allowHeadless && !(asked && *asked)) {
        *error = "no display found (SDL fell back to its '" + std::string(driver) +
                 "' driver); set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen to "
                 "run without one";
        return nullptr; // the destructor shuts video down again
    }

    // The attributes must be set before SDL_CreateWindow and SDL_GL_CreateContext, which read
    // them; later changes would not affect this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.openGLES ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        o.openGLES ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS,
                        o.openGLES ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene is drawn (and multisampled) in the renderer's own framebuffer; the
    // window's needs neither depth nor samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = std::max(1, o.width), height = std::max(1, o.height);
    if (o.fitDisplay && !HeadlessDriver(driver)) {
        std::vector<ScreenRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            // A display whose bounds cannot be read is left out. If no rectangle comes of the
            // list, the centred position and the requested size stand.
            if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
        }
        if (const auto r = FirstWindowRect(displays, o.remembered)) {
            x = r->x, y = r->y, width = r->w, height = r->h;
            w->fitted_ = true;
        }
    }
    // Taken before SDL_CreateWindow because creating a window with SDL_WINDOW_OPENGL can already
    // load the GL library.
    const std::set<std::string> librariesBefore = LoadedLibraries();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* win = SDL_CreateWindow(o.title.c_str(), x, y, width, height, flags);
    if (!win) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->window_ = win;
    if (o.onWindowCreated) o.onWindowCreated();
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    PinLibrariesLoadedSince(librariesBefore); // also when it failed: the driver was tried
    const char* wanted = o.openGLES ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    if (!ctx) {
        *error = std::string(wanted) + " is not available: " + SDL_GetError();
        return nullptr; // the destructor closes the window
    }
    w->context_ = ctx;
    // Epoxy gives the version as ten times major plus minor, so 3.3 is 33. The first test catches
    // the wrong kind of context: desktop GL when ES was asked for gives true == true. Both calls
    // need a current context, which SDL_GL_CreateContext has just made.
    if (epoxy_is_desktop_gl() == o.openGLES || epoxy_gl_version() < (o.openGLES ? 30 : 33)) {
        *error = std::string(wanted) + " is not available (the context offers " +
                 std::to_string(epoxy_gl_version() / 10) + "." +
                 std::to_string(epoxy_gl_version() % 10) + ")";
        return nullptr;
    }
    // A window asked for by size may be smaller (tests, pictures); it is not enlarged.
    SDL_SetWindowMinimumSize(win, std::min(kMinWindowW, width), std::min(kMinWindowH, height));
    if (o.vsync) {
        // Adaptive first (late frames tear instead of halving the rate), then plain.
        w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // The offscreen driver accepts any interval but never waits for a display.
    if (w->headless()) w->vsync_ = false;
    w->UpdateView();
    // The first UpdateView may have raised the flag; the opening size is not a resize.
    w->resized_ = false;
    return w;
}

// Context before window before video, the reverse of Open. The null checks cover an Open that
// stopped halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(W(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}
void Window::ShowErrorBox(const std::string& title, const std::string& message) {
    if (headless()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), W(window_));
}

bool Window::headless() const {
    return HeadlessDriver(SDL_GetCurrentVideoDriver());
}

// Window size is in the units of mouse events, drawable size in pixels, and they differ on
// high-density displays: an 800 x 600 window with a 1600 x 1200 drawable gives the feed a scale of
// 2, 2. Sizes are held to at least 1, so the divisions never meet a zero.
void Window::UpdateView() {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(W(window_), &ww, &wh);
    SDL_GL_GetDrawableSize(W(window_), &dw, &dh);
    ww = std::max(ww, 1);
    wh = std::max(wh, 1);
    dw = std::max(dw, 1);
    dh = std::max(dh, 1);
    const ViewRect v = FitView(dw, dh);
    // Only raises the flag, so several size events in one pump cannot cancel an earlier change.
    if (!(v == view_) || dw != drawableW_ || dh != drawableH_) resized_ = true;
    view_ = v;
    drawableW_ = dw;
    drawableH_ = dh;
    feed_.SetView(v, dh, {float(dw) / float(ww), float(dh) / float(wh)}, {float(ww), float(wh)});
    Application::SetScreenSize(v.w, v.h);
}

// With feedInput false the queue is still emptied and window events still act, but input events
// are discarded and the feed's frame is neither begun nor ended.
void Window::PumpEvents(bool feedInput) {
    if (feedInput) feed_.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closeRequested_ = true;
                break;
            // SDL can send both events for one change; the second UpdateView then finds nothing
            // new.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                UpdateView();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // minimized_ makes repeated events pause once, and keeps maximizing a visible
                // window from reporting a resume.
                if (!minimized_ && onPause_) onPause_(true);
                minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (minimized_ && onPause_) onPause_(false);
                minimized_ = false;
                UpdateView();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (feedInput) feed_.FocusLost();
                break;
            default:
                break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (onPause_) onPause_(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (onPause_) onPause_(false);
            break;
        default:
            break;
        }
        if (!feedInput) continue;
        switch (e.type) {
        case SDL_MOUSEMOTION:
            // Mouse events SDL makes up from touches are skipped, since the fingers arrive below
            // themselves and would count twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                feed_.MouseMove(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                feed_.MouseButton(Button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                  float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports its sign reversed; negating brings both directions to one
            // convention. preciseY keeps fractions of a notch.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                feed_.Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                        : e.wheel.preciseY);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The event's own modifiers: by the time the frame runs, the Ctrl of a quick
            // Ctrl+Z may be up again.
            const Uint16 mod = e.key.keysym.mod;
            feed_.Key(int(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0,
                      {(mod & (KMOD_CTRL | KMOD_GUI)) != 0, (mod & KMOD_SHIFT) != 0});
            break;
        }
        case SDL_TEXTINPUT:
            feed_.Text(e.text.text);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Finger positions are fractions of the window, not window units as for the mouse.
            feed_.Finger(int64_t(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y,
                         e.type == SDL_FINGERDOWN ? FingerPhase::Down
                         : e.type == SDL_FINGERUP ? FingerPhase::Up
                                                  : FingerPhase::Move);
            break;
        default:
            break;
        }
    }
    if (!feedInput) return;
    // Read after the queue is drained, so this is the state at the end of the pump, unlike the
    // modifiers sent with each key.
    const SDL_Keymod mod = SDL_GetModState();
    // Command on a Mac does what Control does elsewhere.
    feed_.Modifiers((mod & (KMOD_CTRL | KMOD_GUI)) != 0, (mod & KMOD_SHIFT) != 0);
    feed_.EndEvents();
}

// Empty while maximized, minimized or fullscreen, when position and size are not those of the
// normal window.
std::optional<ScreenRect> Window::placement() const {
    const Uint32 flags = SDL_GetWindowFlags(W(window_));
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return {};
    ScreenRect r;
    SDL_GetWindowPosition(W(window_), &r.x, &r.y);
    SDL_GetWindowSize(W(window_), &r.w, &r.h);
    return r;
}

// view_ is not touched here; it follows when PumpEvents meets the size event.
void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(W(window_), std::max(1, width), std::max(1, height));
}

void Window::Swap() {
    SDL_GL_SwapWindow(W(window_));
}

} // namespace eng
