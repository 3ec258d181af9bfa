// The subscriptions' reading job without a window: every subscription read in order on the
// job's thread (one that fails says why), and a stop before the answers drops the report.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "sources/subscription_refresh_job.h"
#include "support/loopback_server.h"
#include "support/shared_lists.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Reply;

// Takes the one report on the job's own thread.
class Report final {
public:
    // The function holds a plain pointer to this Report, which therefore has to outlive the job.
    // The tests declare it before the job, so it is destroyed after it.
    sources::RefreshReportTo To() {
        return [this](std::vector<sources::SubscriptionReading> readings) {
            std::lock_guard lock(mutex_);
            readings_ = std::move(readings);
            arrived_.notify_all();
        };
    }
    std::optional<std::vector<sources::SubscriptionReading>> Wait(
        std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        // The predicate covers a report that came before the wait and wake-ups without one. At the
        // timeout readings_ is still empty, and the caller gets nullopt.
        arrived_.wait_for(lock, timeout, [this] { return readings_.has_value(); });
        return readings_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::optional<std::vector<sources::SubscriptionReading>> readings_;
};

TEST(SubscriptionRefreshJob, ReadsEverySubscriptionInOrderOnItsThread) {
    testsupport::LoopbackServer server;
    server.Route("/one.json",
                 Reply::Http("200 OK", {},
                             testsupport::TvboxConfiguration({{"A", "http://127.0.0.1:9/a/"}})));
    server.Route("/two.json", Reply::Http("404 Not Found", {}, "gone"));
    Report report;
    sources::SubscriptionRefreshJob job;
    job.Start({{"one", server.Url("/one.json")}, {"two", server.Url("/two.json")}}, report.To());
    const auto readings = report.Wait(10s);
    ASSERT_TRUE(readings.has_value());
    // A reading that fails keeps its place in the report, so index 1 belongs to "two" and carries
    // its error.
    ASSERT_EQ(readings->size(), 2u);
    EXPECT_EQ((*readings)[0].subscription.name, "one");
    EXPECT_TRUE((*readings)[0].error.empty());
    ASSERT_EQ((*readings)[0].read.entries.size(), 1u);
    EXPECT_EQ((*readings)[0].read.entries[0].address, "http://127.0.0.1:9/a/");
    EXPECT_FALSE((*readings)[1].error.empty()) << "a 404 is no list";
}

TEST(SubscriptionRefreshJob, AStopBeforeTheAnswerDropsTheReport) {
    testsupport::LoopbackServer server;
    server.SetMode(testsupport::LoopbackServer::Mode::Silent);
    Report report;
    sources::SubscriptionRefreshJob job;
    job.Start({{"slow", server.Url("/tv.json")}}, report.To());
    // The stop has to meet a request under way. Without this wait it could come before the thread
    // had asked for anything.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    const auto asked = std::chrono::steady_clock::now();
    job.Stop();
    // The full 500 ms pass here when no report comes. They count towards the 2 s below, which
    // leaves Stop about 1.5 s.
    EXPECT_FALSE(report.Wait(500ms).has_value());
    EXPECT_FALSE(job.Running());
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
}

}  // namespace
