// The workers of daylilyd's HTTP front: every job given runs once, also when
// it is given while workers look out for the next one; and jobs given
// together run side by side, never left queued behind one worker while
// others sleep.

#include "server/http/WorkerPool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using server::WorkerPool;
using namespace std::chrono_literals;

TEST(WorkerPoolTest, EveryJobRunsOnceWhetherTheWorkersLookOutOrSleep) {
    std::atomic<int> ran{0};
    {
        WorkerPool pool(4);
        for (int i = 0; i < 20000; ++i) {
            pool.Submit([&] { ++ran; });
            // Now and then a pause: past the look-out the workers sleep, and
            // within it they look out, as between a client's requests.
            if (i % 1000 == 999) std::this_thread::sleep_for(i % 2000 == 999 ? 2ms : 20us);
        }
    } // the pool runs what was given before it ends
    EXPECT_EQ(ran.load(), 20000);
}

TEST(WorkerPoolTest, JobsGivenTogetherRunSideBySide) {
    constexpr int Workers = 4;
    WorkerPool pool(Workers);
    int stuck = 0;
    for (int round = 0; round < 50; ++round) {
        // One job first, so that its worker looks out when the next ones come
        // (early rounds) or has gone to sleep (later ones).
        std::atomic<bool> first{false};
        pool.Submit([&] { first = true; });
        while (!first) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(round * 4));
        // Jobs that each wait for all the others: they finish only if every
        // one of them has a worker at once.
        std::mutex m;
        std::condition_variable all;
        int arrived = 0;
        std::atomic<int> together{0};
        std::atomic<int> returned{0};
        for (int j = 0; j < Workers; ++j) {
            pool.Submit([&] {
                bool met = false;
                {
                    std::unique_lock lock(m);
                    ++arrived;
                    all.notify_all();
                    met = all.wait_for(lock, 2s, [&] { return arrived == Workers; });
                }
                if (met) ++together;
                ++returned; // the job's last touch of this round's locals
            });
        }
        while (returned < Workers) std::this_thread::sleep_for(1ms);
        if (together != Workers) ++stuck;
    }
    EXPECT_EQ(stuck, 0) << "jobs queued behind a busy worker while others slept";
}

} // namespace
