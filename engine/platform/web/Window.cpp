// The browser's Window: the page's canvas with a WebGL 2 context, sized to the page in
// device pixels, and the page's pointer, touch, key and visibility events. Events arrive
// between frames through the browser's callbacks; they are queued and handed to the input
// feed by PumpEvents, in order, as SDL's queue is on the desktop.
#include "engine/platform/Window.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/web/Keys.h"

#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <string>
#include <vector>

namespace eng {
namespace {

constexpr const char* kCanvas = "#canvas";

struct Event {
    enum Kind { Move, Button, Wheel, Key, Finger, Blur, Hidden, Shown } kind;
    float x = 0, y = 0; // CSS pixels from the canvas' top-left (fingers: 0..1)
    int code = 0;       // button or key
    bool down = false, repeat = false, ctrl = false, shift = false;
    int64_t finger = 0;
    FingerPhase phase = FingerPhase::Down;
};

// One canvas per page, so one queue.
std::vector<Event>& Queue() {
    static std::vector<Event> q;
    return q;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    Event ev{};
    ev.x = float(e->targetX);
    ev.y = float(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        ev.kind = Event::Move;
    } else {
        ev.kind = Event::Button;
        ev.code = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
        ev.down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    }
    Queue().push_back(ev);
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    Event ev{};
    ev.kind = Event::Wheel;
    // One step of a desktop wheel is about 100 CSS pixels (or 3 lines) in a browser.
    const double per = e->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                       : e->deltaMode == DOM_DELTA_LINE ? 3.0
                                                        : 1.0;
    ev.x = float(-e->deltaY / per);
    Queue().push_back(ev);
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    double w = 1, h = 1;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Event ev{};
        ev.kind = Event::Finger;
        ev.finger = t.identifier;
        ev.x = float(t.targetX / std::max(w, 1.0));
        ev.y = float(t.targetY / std::max(h, 1.0));
        ev.phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? FingerPhase::Down
                   : type == EMSCRIPTEN_EVENT_TOUCHEND  ? FingerPhase::Up
                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? FingerPhase::Move
                                                        : FingerPhase::Cancel;
        Queue().push_back(ev);
    }
    return EM_TRUE; // no scrolling, zooming or emulated mouse events under the game
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const int code = web::KeyFromDom(e->key, e->code);
    if (code == 0) return EM_FALSE; // the browser keeps keys the game has no use for
    Event ev{};
    ev.kind = Event::Key;
    ev.code = code;
    ev.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    ev.repeat = e->repeat;
    ev.ctrl = e->ctrlKey || e->metaKey;
    ev.shift = e->shiftKey;
    Queue().push_back(ev);
    // Keys with Ctrl stay the browser's (reload, copy, its own shortcuts), but the game's
    // undo and redo are its own.
    return !ev.ctrl || code == 'z' || code == 'y';
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    Queue().push_back(Event{Event::Blur});
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Queue().push_back(Event{e->hidden ? Event::Hidden : Event::Shown});
    return EM_FALSE;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
    std::string dummy;
    if (!error) error = &dummy;
    std::unique_ptr<Window> w(new Window());
    if (o.onWindowCreated) o.onWindowCreated();
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    // The scene is drawn (and multisampled) in the renderer's own framebuffer; the
    // canvas needs neither depth nor samples nor alpha.
    a.alpha = EM_FALSE;
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_FALSE;
    a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &a);
    if (ctx <= 0) {
        *error = "WebGL 2 is not available in this browser";
        return nullptr;
    }
    emscripten_webgl_make_context_current(ctx);
    w->context_ = reinterpret_cast<void*>(intptr_t(ctx));

    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnBlur);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);

    // A page's size is the page's: the size asked for is used only by a page that lays
    // the canvas out at no size of its own.
    w->drawableW_ = std::max(1, o.width);
    w->drawableH_ = std::max(1, o.height);
    w->UpdateView();
    w->resized_ = false;
    return w;
}

Window::~Window() {
    emscripten_html5_remove_all_event_listeners();
    if (context_)
        emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(intptr_t(context_)));
    Queue().clear();
}

std::string Window::videoDriver() const {
    return "browser";
}

void Window::ShowErrorBox(const std::string& title, const std::string& message) {
    // The page shows it over the canvas (web/shell.js).
    MAIN_THREAD_EM_ASM(
        {
            if (Module.glamShowError) Module.glamShowError(UTF8ToString($0), UTF8ToString($1));
        },
        title.c_str(), message.c_str());
}

bool Window::headless() const {
    return false;
}

// The canvas fills what the page gives it (CSS pixels); its drawing buffer has the
// device's pixels, so the game is sharp on a phone's dense screen.
void Window::UpdateView() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW < 1 || cssH < 1) { // not laid out: the size asked for, one pixel a unit
        cssW = drawableW_;
        cssH = drawableH_;
    }
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    const int dw = std::max(1, int(std::lround(cssW * ratio)));
    const int dh = std::max(1, int(std::lround(cssH * ratio)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (cw != dw || ch != dh) emscripten_set_canvas_element_size(kCanvas, dw, dh);
    const ViewRect v = FitView(dw, dh);
    if (!(v == view_) || dw != drawableW_ || dh != drawableH_) resized_ = true;
    view_ = v;
    drawableW_ = dw;
    drawableH_ = dh;
    feed_.SetView(v, dh, {float(dw / cssW), float(dh / cssH)}, {float(cssW), float(cssH)});
    Application::SetScreenSize(v.w, v.h);
}

void Window::PumpEvents(bool feedInput) {
    if (feedInput) feed_.BeginFrame();
    UpdateView(); // the page has no resize event for every way a canvas changes size
    std::vector<Event> events;
    events.swap(Queue());
    for (const Event& e : events) {
        switch (e.kind) {
        case Event::Hidden:
            if (!minimized_ && onPause_) onPause_(true);
            minimized_ = true;
            continue;
        case Event::Shown:
            if (minimized_ && onPause_) onPause_(false);
            minimized_ = false;
            continue;
        default:
            break;
        }
        if (!feedInput) continue;
        switch (e.kind) {
        case Event::Move:
            feed_.MouseMove(e.x, e.y);
            break;
        case Event::Button:
            feed_.MouseButton(e.code, e.down, e.x, e.y);
            break;
        case Event::Wheel:
            feed_.Wheel(e.x);
            break;
        case Event::Key:
            feed_.Key(e.code, e.down, e.repeat, {e.ctrl, e.shift});
            feed_.Modifiers(e.ctrl, e.shift);
            break;
        case Event::Finger:
            feed_.Finger(e.finger, e.x, e.y, e.phase);
            break;
        case Event::Blur:
            feed_.FocusLost();
            break;
        default:
            break;
        }
    }
    if (feedInput) feed_.EndEvents();
}

std::optional<ScreenRect> Window::placement() const {
    return std::nullopt; // the page places the canvas
}

void Window::SetSize(int width, int height) {
    // The page decides the canvas' size; a size asked for holds only for an unsized canvas.
    drawableW_ = std::max(1, width);
    drawableH_ = std::max(1, height);
}

void Window::Swap() {
    // The browser shows the canvas when the frame's callback returns.
}

namespace web {
// The browser's back button (web/shell.js) is the game's back key, as Escape is.
extern "C" EMSCRIPTEN_KEEPALIVE void glam_web_back() {
    Event down{Event::Key};
    down.code = 27;
    down.down = true;
    Event up = down;
    up.down = false;
    Queue().push_back(down);
    Queue().push_back(up);
}
} // namespace web

} // namespace eng
