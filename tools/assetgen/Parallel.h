// Runs independent generator jobs on a few threads. Each job writes only its own output,
// so the results do not depend on the order the threads pick the jobs in.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace gen {

inline void RunParallel(std::vector<std::function<void()>>& jobs) {
    std::atomic<size_t> next{0};
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < n; ++i)
        pool.emplace_back([&] {
            for (size_t k; (k = next++) < jobs.size();)
                jobs[k]();
        });
    for (auto& t : pool)
        t.join();
}

} // namespace gen
