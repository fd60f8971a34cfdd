/*
 * Checks how WorkerPool::Run cuts the range from 0 to count into bands and shares them between its
 * helpers and the calling thread. Record supplies a band function that notes the range, the thread
 * and each index's run count under a lock. The tests read those notes without the lock once Run
 * has returned, which relies on Run waiting for every band. Other tests cover overlap in time,
 * nested jobs, several callers and the shared pool.
 */
#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

using eng::WorkerPool;

namespace {
// The bands a job was cut into, sorted, with every index's run count.
struct Record {
    std::mutex lock;
    std::vector<std::pair<int, int>> bands;
    std::vector<int> runs;
    std::set<std::thread::id> threads;

    // A negative count is raised to 0 first, as converting it to size_t would ask for a huge
    // vector.
    explicit Record(int count) : runs(size_t(std::max(count, 0))) {}
    // The returned function points back at this Record, so the Record has to outlive the Run call.
    // The lock is held for the whole band, so recorded bands never overlap and can't show parallel
    // work.
    WorkerPool::Band Fn() {
        return [this](int begin, int end) {
            std::lock_guard<std::mutex> g(lock);
            bands.emplace_back(begin, end);
            threads.insert(std::this_thread::get_id());
            for (int i = begin; i < end; ++i)
                ++runs[size_t(i)];
        };
    }
};
} // namespace

TEST(WorkerPool, RunsEveryIndexOnceInNearEqualContiguousBands) {
    struct Case {
        int helpers, count, bands;
    };
    // The number of bands is held between 1 and count: 7 rows in 16 bands give 7, and a request
    // for 0 gives 1. 270 rows in 4 bands give sizes of 67 and 68.
    for (auto [helpers, count, bands] : std::vector<Case>{{3, 270, 4},
                                                          {3, 270, 1},
                                                          {3, 7, 16},  // more bands than rows
                                                          {1, 100, 8}, // more bands than threads
                                                          {0, 50, 4},  // no helpers at all
                                                          {7, 1, 8},
                                                          {2, 0, 3},
                                                          {2, 10, 0}}) {
        SCOPED_TRACE(::testing::Message() << helpers << " helpers, " << count << " in " << bands);
        WorkerPool pool(helpers);
        EXPECT_EQ(pool.helpers(), helpers);
        Record r(count);
        pool.Run(count, bands, r.Fn());
        EXPECT_EQ(std::count(r.runs.begin(), r.runs.end(), 1), count);
        // An empty job must not call the function at all. The checks below also need a band to
        // look at, and std::clamp needs an upper bound of at least 1 here.
        if (count == 0) {
            EXPECT_TRUE(r.bands.empty());
            continue;
        }
        // Bands are recorded in whatever order the threads get to them, so they are sorted before
        // neighbours are compared.
        std::sort(r.bands.begin(), r.bands.end());
        ASSERT_EQ(int(r.bands.size()), std::clamp(bands, 1, count));
        EXPECT_EQ(r.bands.front().first, 0);
        EXPECT_EQ(r.bands.back().second, count);
        for (size_t i = 1; i < r.bands.size(); ++i)
            EXPECT_EQ(r.bands[i].first, r.bands[i - 1].second);
        auto [small, large] =
            std::minmax_element(r.bands.begin(), r.bands.end(), [](auto a, auto b) {
                return a.second - a.first < b.second - b.first;
            });
        EXPECT_LE((large->second - large->first) - (small->second - small->first), 1);
    }
}

// Both bands wait for each other, so the job ends only if a helper runs one while the
// caller runs the other; the wait is long enough for any load and fails instead of hanging.
TEST(WorkerPool, RunsBandsAtTheSameTimeOnItsHelpers) {
    WorkerPool pool(1);
    std::mutex lock;
    std::condition_variable cv;
    int arrived = 0;
    bool allMet = true;
    std::set<std::thread::id> threads;
    pool.Run(2, 2, [&](int, int) {
        std::unique_lock<std::mutex> g(lock);
        threads.insert(std::this_thread::get_id());
        ++arrived;
        cv.notify_all();
        // Waiting gives up the lock, which lets the other band come in and raise arrived. The lock
        // is held again when the result is folded into allMet.
        allMet &= cv.wait_for(g, std::chrono::seconds(30), [&] { return arrived == 2; });
    });
    EXPECT_TRUE(allMet);
    EXPECT_EQ(threads.size(), 2u);
    EXPECT_TRUE(threads.count(std::this_thread::get_id())) << "the caller takes a band too";
}

TEST(WorkerPool, KeepsTheSameThreadsBetweenJobs) {
    WorkerPool pool(3);
    std::set<std::thread::id> seen;
    for (int job = 0; job < 50; ++job) {
        // A new Record for each job, since run counts carried over would no longer be 1.
        Record r(64);
        pool.Run(64, 16, r.Fn());
        ASSERT_EQ(std::count(r.runs.begin(), r.runs.end(), 1), 64) << job;
        seen.insert(r.threads.begin(), r.threads.end());
    }
    // The caller takes bands too, so its id is removed before the count is compared with the three
    // helpers.
    seen.erase(std::this_thread::get_id());
    EXPECT_LE(seen.size(), 3u) << "a job started threads of its own";
}

TEST(WorkerPool, AJobStartedInsideABandRunsOnItsCaller) {
    WorkerPool pool(2);
    Record inner(10);
    std::mutex lock;
    std::vector<std::thread::id> mismatched;
    pool.Run(3, 3, [&](int, int) {
        const auto self = std::this_thread::get_id();
        // Every thread of the pool may be busy with an outer band, so waiting for a free helper
        // here could block forever. Each inner band therefore has to run on the thread that asked
        // for it.
        pool.Run(10, 4, [&](int begin, int end) {
            // Takes and releases the Record's own lock before the next line takes the other, so
            // the two are never held together.
            inner.Fn()(begin, end);
            std::lock_guard<std::mutex> g(lock);
            if (std::this_thread::get_id() != self) mismatched.push_back(self);
        });
    });
    EXPECT_TRUE(mismatched.empty());
    // Three inner jobs over the same ten indices.
    EXPECT_EQ(std::count(inner.runs.begin(), inner.runs.end(), 3), 10);
}

TEST(WorkerPool, CallersOnSeveralThreadsEachGetTheirWholeJob) {
    WorkerPool pool(3);
    constexpr int kCallers = 4, kJobs = 40, kCount = 97;
    // Each caller writes only its own element and the vector is read after the joins, so no lock
    // is needed.
    std::vector<int> complete(kCallers, 0);
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&, c] {
            for (int j = 0; j < kJobs; ++j) {
                Record r(kCount);
                // Varies the number of bands from 1 to 6, so that different splits are in the pool
                // at once: caller 3 at job 4 asks for 1 + 7 % 6 = 2.
                pool.Run(kCount, 1 + (c + j) % 6, r.Fn());
                // The comparison adds 1 for a complete job and 0 otherwise, so a faultless caller
                // ends at kJobs.
                complete[size_t(c)] += std::count(r.runs.begin(), r.runs.end(), 1) == kCount;
            }
        });
    for (auto& t : callers)
        t.join();
    EXPECT_EQ(complete, std::vector<int>(kCallers, kJobs));
}

TEST(WorkerPool, TheSharedPoolLeavesTheCallerOneProcessor) {
    WorkerPool& pool = WorkerPool::Shared();
    EXPECT_EQ(&pool, &WorkerPool::Shared());
    // hardware_concurrency may return 0 when the number is unknown. The cast to int makes that -1,
    // which max raises to 0; unsigned arithmetic would wrap instead.
    EXPECT_EQ(pool.helpers(), std::max(0, int(std::thread::hardware_concurrency()) - 1));
    Record r(270);
    pool.Run(270, 8, r.Fn());
    EXPECT_EQ(std::count(r.runs.begin(), r.runs.end(), 1), 270);
}
