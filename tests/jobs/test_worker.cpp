// The worker lifecycle: a stop wakes a pause at once, destroying the owner stops and joins,
// a stop or restart from inside the job is safe, and a new start ends the old job first.
#include "jobs/worker.h"

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(Worker, StopWakesAPauseAtOnce) {
    jobs::Worker worker;
    std::atomic<bool> pausedToEnd{true};
    worker.Start([&](std::stop_token stop) { pausedToEnd = jobs::Pause(stop, 60000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(worker.Running());
    const auto start = Clock::now();
    worker.Stop();
    worker.Join();
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_FALSE(pausedToEnd);
    EXPECT_FALSE(worker.Running());
}

TEST(Worker, PauseRunsItsTimeWithoutAStop) {
    std::stop_source source;
    const auto start = Clock::now();
    EXPECT_TRUE(jobs::Pause(source.get_token(), 300));
    EXPECT_GE(SecondsSince(start), 0.29);
}

TEST(Worker, DestroyingTheOwnerStopsAndJoins) {
    std::atomic<bool> ended{false};
    const auto start = Clock::now();
    {
        jobs::Worker worker;
        worker.Start([&](std::stop_token stop) {
            jobs::Pause(stop, 60000);
            ended = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(ended);
    EXPECT_LT(SecondsSince(start), 1.0);
}

// A report may stop its own worker: nothing waits on itself, and the job sees the stop.
TEST(Worker, StopFromInsideTheJobNeverHangs) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        jobs::Worker worker;
        std::atomic<bool> sawStop{false};
        worker.Start([&](std::stop_token stop) {
            worker.Stop();
            worker.Join();  // on its own thread: returns at once
            sawStop = stop.stop_requested();
        });
        worker.Join();
        ASSERT_TRUE(sawStop) << "attempt " << attempt;
    }
}

TEST(Worker, StartEndsTheJobStillRunning) {
    jobs::Worker worker;
    std::atomic<int> stoppedJobs{0};
    for (int i = 0; i < 3; ++i) {
        worker.Start([&](std::stop_token stop) {
            if (!jobs::Pause(stop, 60000)) ++stoppedJobs;
        });
    }
    worker.Stop();
    worker.Join();
    EXPECT_EQ(stoppedJobs, 3);
}

}  // namespace
