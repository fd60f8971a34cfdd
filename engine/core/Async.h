// StartAsync: runs a job on a thread of its own and hands back its future, as
// std::async(std::launch::async, ...) does; where the platform has no threads (a browser
// page without shared memory) the job runs at once on the caller's thread and the future
// is ready when it returns. Callers that poll the future with wait_for therefore work
// the same on both.
#pragma once
#include <future>
#include <type_traits>
#include <utility>

namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

template <class F> std::future<std::invoke_result_t<std::decay_t<F>&>> StartAsync(F&& job) {
    using R = std::invoke_result_t<std::decay_t<F>&>;
    if constexpr (kHasThreads) {
        return std::async(std::launch::async, std::forward<F>(job));
    } else {
        std::packaged_task<R()> task(std::forward<F>(job));
        std::future<R> result = task.get_future();
        task();
        return result;
    }
}

} // namespace eng
