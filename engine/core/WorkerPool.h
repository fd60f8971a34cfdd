// WorkerPool: a fixed set of helper threads, started once and kept for the run, that
// share a job's index range with the calling thread in contiguous bands.
//
// Run(count, bands, fn) cuts [0, count) into `bands` near-equal bands, wakes as many
// helpers as there are bands beyond the caller's, and has every thread (the caller too)
// take bands until none is left; it returns once every band has run. One job runs at a
// time: a caller that finds the pool busy (another thread's job, or fn calling Run)
// runs its bands itself, in order, so Run never waits on another job and never
// deadlocks. fn must not throw. The destructor stops and joins the helpers.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class WorkerPool {
  public:
    // fn(begin, end) runs one band [begin, end).
    using Band = std::function<void(int begin, int end)>;

    explicit WorkerPool(int helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int helpers() const { return int(threads_.size()); }
    // Bands beyond helpers() + 1 are still all run (threads take the next band free).
    void Run(int count, int bands, const Band& fn);

    // The process's pool: one helper fewer than the processor count (the caller is the
    // last worker), started on first use and joined at exit.
    static WorkerPool& Shared();

  private:
    void Loop();
    // Takes the next band of the current job, or false when none is left.
    bool Claim(int& begin, int& end, const Band*& fn);

    std::vector<std::thread> threads_;
    std::atomic<bool> busy_{false}; // a job is running (its caller set it)
    std::mutex lock_;               // everything below
    std::condition_variable wake_, finished_;
    const Band* job_ = nullptr;
    int count_ = 0, bands_ = 0, next_ = 0, done_ = 0;
    bool stop_ = false;
};

} // namespace eng
