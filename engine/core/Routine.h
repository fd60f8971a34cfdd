// Routine: a component's multi-frame procedure, written as a C++20 coroutine.
//
//   Routine Fade() { co_await NextFrame{}; co_await Seconds{0.5f}; co_await EndOfFrame{};
//                    co_await WaitUntil{[&] { return done; }}; co_await Other(); }
//
// Start it with Component::StartRoutine; it runs at once up to its first wait. Where it
// resumes, in frame order:
//   NextFrame     the routine phase of the next frame (after Update)
//   Seconds{s}    the routine phase of the first frame at least s scaled seconds later
//                 (never the same frame, even for 0)
//   WaitUntil{f}  the routine phase of the first later frame where f() is true
//   EndOfFrame    after rendering of this frame (screen reads belong here)
//   co_await R()  runs the nested routine R to its end, then goes on
// A routine dies with its component (or StopRoutine / StopAllRoutines, or its object
// being deactivated). Its frame is destroyed then, so locals' destructors run: use RAII
// for what must be released on every way of ending.
// This is the one header that includes the coroutine header; it also bridges the
// compilers that lack parts of C++20 coroutines (the browser build's clang 14: only
// <experimental/coroutine>, and no tail calls in WebAssembly, so no symmetric transfer).
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
} // namespace eng::co
#else
#include <experimental/coroutine>
namespace eng::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
} // namespace eng::co
#endif
// Symmetric transfer (await_suspend handing over a coroutine) needs guaranteed tail calls;
// WebAssembly has them only with its tail-call feature, and turning that on makes clang 14
// break calls that pass structures by value. Without it a routine resumes the one it
// hands over to as a plain call (the stack grows by the nesting depth only).
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define GLAM_ROUTINE_PLAIN_RESUME 1
#else
#define GLAM_ROUTINE_PLAIN_RESUME 0
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, NextFrame, Seconds, Until, EndOfFrame };

class Routine {
  public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t waitFrame = 0;      // frame in which the wait began
        double until = 0;           // Seconds: scaled time to reach
        std::function<bool()> cond; // WaitUntil
        Handle child;               // nested routine being awaited
        Handle parent;              // the routine awaiting this one
        bool starting = false;      // its parent is running it up to its first wait
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
#if GLAM_ROUTINE_PLAIN_RESUME
            void await_suspend(Handle h) noexcept {
                // A parent still starting this routine goes on by itself (see below).
                if (auto p = h.promise().parent; p && !h.promise().starting) p.resume();
            }
#else
            co::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (auto p = h.promise().parent) return p;
                return co::noop_coroutine();
            }
#endif
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept {
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine from another runs it as a nested routine.
    bool await_ready() const noexcept {
        return !h_ || h_.done();
    }
#if GLAM_ROUTINE_PLAIN_RESUME
    bool await_suspend(Handle parent) noexcept {
        parent.promise().child = h_;
        h_.promise().parent = parent;
        h_.promise().starting = true;
        h_.resume();
        h_.promise().starting = false;
        return !h_.done(); // done at once: the parent goes straight on
    }
#else
    co::coroutine_handle<> await_suspend(Handle parent) noexcept {
        parent.promise().child = h_;
        h_.promise().parent = parent;
        return h_;
    }
#endif
    void await_resume() {
        if (h_ && h_.promise().parent) h_.promise().parent.promise().child = {};
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

    Handle handle() const {
        return h_;
    }
    Handle release() {
        return std::exchange(h_, {});
    }
    bool valid() const {
        return bool(h_);
    }

  private:
    Handle h_;
};

namespace detail {
int64_t CurrentFrame();
double CurrentTime();
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
} // namespace detail

struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().waitFrame = detail::CurrentFrame();
    }
};
struct EndOfFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().waitFrame = detail::CurrentFrame();
    }
};
struct Seconds : detail::WaitBase {
    float seconds = 0;
    explicit Seconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().waitFrame = detail::CurrentFrame();
        h.promise().until = detail::CurrentTime() + seconds;
    }
};
struct WaitUntil : detail::WaitBase {
    std::function<bool()> cond;
    explicit WaitUntil(std::function<bool()> c) : cond(std::move(c)) {}
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().waitFrame = detail::CurrentFrame();
        h.promise().cond = cond;
    }
};

} // namespace eng
