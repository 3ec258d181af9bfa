// The worker lifecycle: a stop wakes a pause at once, destroying the owner stops and joins,
// a stop or restart from inside the job is safe, and a new start stops the old job without
// waiting for it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "jobs/worker.h"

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

// The starting thread is a window's: it must not wait for a job that is slow to notice
// its stop (a transfer about to time out, a long cut).
TEST(Worker, StartSupersedesWithoutWaiting) {
    jobs::Worker worker;
    std::atomic<bool> oldSawStop{false};
    std::atomic<bool> oldEnded{false};
    worker.Start([&](std::stop_token stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // deaf to the stop meanwhile
        oldSawStop = stop.stop_requested();
        oldEnded = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::atomic<bool> newRan{false};
    const auto start = Clock::now();
    worker.Start([&](std::stop_token) { newRan = true; });
    EXPECT_LT(SecondsSince(start), 0.1);
    EXPECT_FALSE(oldEnded);
    worker.Join();  // both, the superseded one included
    EXPECT_TRUE(oldEnded);
    EXPECT_TRUE(oldSawStop);
    EXPECT_TRUE(newRan);
    EXPECT_FALSE(worker.Running());
}

// Jobs started beside each other all run to their end; the owner's end still stops them.
TEST(Worker, StartBesideStopsNoEarlierJob) {
    std::atomic<int> ended{0};
    std::atomic<int> stopped{0};
    {
        jobs::Worker worker;
        worker.StartBeside([&](std::stop_token stop) {
            if (jobs::Pause(stop, 100)) ++ended;
        });
        worker.StartBeside([&](std::stop_token stop) {
            if (jobs::Pause(stop, 100)) ++ended;
        });
        worker.Join();
        EXPECT_EQ(ended, 2);
        worker.StartBeside([&](std::stop_token stop) {
            if (!jobs::Pause(stop, 60000)) ++stopped;
        });
        const auto start = Clock::now();
        worker.StartBeside([&](std::stop_token stop) {
            if (!jobs::Pause(stop, 60000)) ++stopped;
        });
        EXPECT_LT(SecondsSince(start), 0.1);
        EXPECT_EQ(stopped, 0);
    }
    EXPECT_EQ(stopped, 2);
}

// Ended jobs' threads are collected at the next start: many starts keep few threads.
TEST(Worker, EndedJobsAreCollected) {
    jobs::Worker worker;
    std::atomic<int> ran{0};
    for (int i = 0; i < 300; ++i) {
        worker.Start([&](std::stop_token) { ++ran; });
        if (i % 50 == 0) worker.Join();
    }
    worker.Join();
    EXPECT_EQ(ran, 300);
}

TEST(Worker, StartForResultHandsOnOnlyAnUnstoppedResult) {
    jobs::Worker worker;
    std::atomic<int> results{0};
    std::atomic<int> last{0};
    jobs::StartForResult(
        worker, [](std::stop_token stop) { return jobs::Pause(stop, 60000) ? 1 : -1; },
        [&](int value) { ++results, last = value; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    jobs::StartForResult(
        worker, [](std::stop_token) { return 2; }, [&](int value) { ++results, last = value; });
    worker.Join();
    EXPECT_EQ(results, 1);
    EXPECT_EQ(last, 2);
}

}  // namespace
