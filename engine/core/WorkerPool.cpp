/*
 * Cuts an index range into contiguous bands that the calling thread and the helpers take one at a
 * time. Run publishes a job under lock_, and Claim hands out its bands by advancing next_; a band
 * itself runs with the lock released. done_ counts finished bands, which is how Run learns that
 * the last helper has let go of the job.
 */
#include "engine/core/WorkerPool.h"

#include "engine/core/Application.h"
#include "engine/core/Async.h"

#include <algorithm>

namespace eng {

namespace {
// More helpers than this only add wake-ups.
constexpr int kMaxHelpers = 63;

void RunInOrder(int count, int bands, const WorkerPool::Band& fn) {
    for (int b = 0; b < bands; ++b)
        fn(int(long(count) * b / bands), int(long(count) * (b + 1) / bands));
}
} // namespace

WorkerPool::WorkerPool(int helpers) {
    // Without threads (a page without shared memory) every band runs on the caller.
    helpers = kHasThreads ? std::clamp(helpers, 0, kMaxHelpers) : 0;
    threads_.reserve(size_t(helpers));
    for (int i = 0; i < helpers; ++i)
        threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> g(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
        t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(Application::processorCount() - 1);
    return pool;
}

bool WorkerPool::Claim(int& begin, int& end, const Band*& fn) {
    if (!job_ || next_ >= bands_) return false;
    const int b = next_++;
    // With count 10 and 3 bands the cuts fall at 0, 3, 6 and 10. Each band ends where the next
    // begins, so no index is lost or run twice.
    begin = int(long(count_) * b / bands_);
    end = int(long(count_) * (b + 1) / bands_);
    fn = job_;
    return true;
}

void WorkerPool::Loop() {
    std::unique_lock<std::mutex> g(lock_);
    for (;;) {
        wake_.wait(g, [this] { return stop_ || (job_ && next_ < bands_); });
        if (stop_) return;
        int begin = 0, end = 0;
        const Band* fn = nullptr;
        while (Claim(begin, end, fn)) {
            g.unlock();
            (*fn)(begin, end);
            g.lock();
            if (++done_ == bands_) finished_.notify_one();
        }
    }
}

void WorkerPool::Run(int count, int bands, const Band& fn) {
    if (count <= 0) return;
    bands = std::clamp(bands, 1, count);
    bool idle = false;
    // The exchange succeeds for one caller at a time; a caller that loses it must not touch the
    // job fields.
    if (bands == 1 || threads_.empty() || !busy_.compare_exchange_strong(idle, true)) {
        RunInOrder(count, bands, fn);
        return;
    }
    std::unique_lock<std::mutex> g(lock_);
    job_ = &fn;
    count_ = count;
    bands_ = bands;
    next_ = done_ = 0;
    g.unlock();
    // One helper per band beyond the caller's; the rest sleep on.
    const int wake = std::min(bands - 1, helpers());
    for (int i = 0; i < wake; ++i)
        wake_.notify_one();

    g.lock();
    int begin = 0, end = 0;
    const Band* mine = nullptr;
    while (Claim(begin, end, mine)) {
        g.unlock();
        (*mine)(begin, end);
        g.lock();
        ++done_;
    }
    // next_ reaching bands_ only means that all bands are taken. Helpers may still be running
    // theirs through job_, which points at the caller's fn, so Run must not return yet.
    finished_.wait(g, [this] { return done_ == bands_; });
    job_ = nullptr;
    g.unlock();
    busy_.store(false);
}

} // namespace eng
