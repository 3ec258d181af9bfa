// The ranking list worker: its pause before the list (the TV list's 300 ms), the rows told
// at once, and a newer start that supersedes the fetch in flight without waiting for it.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rankings/list_worker.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the list saw, in order: "clear" or "rows:N", with the time since the start.
class RecordingList final : public rankings::ListSink {
public:
    void ClearRows() override { Note("clear"); }
    void ShowRows(const rankings::RankingRows& rows) override {
        Note("rows:" + std::to_string(rows.size()));
    }

    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    double FirstAt() {
        std::lock_guard lock(mutex_);
        return firstAt_;
    }

private:
    void Note(std::string what) {
        std::lock_guard lock(mutex_);
        if (seen_.empty()) firstAt_ = std::chrono::duration<double>(Clock::now() - start_).count();
        seen_.push_back(std::move(what));
    }
    std::mutex mutex_;
    std::vector<std::string> seen_;
    double firstAt_ = 0;
    const Clock::time_point start_ = Clock::now();
};

jobs::ReportTo<rankings::ListSink> Directly(RecordingList& list) {
    return [&list](jobs::Report<rankings::ListSink> report) { report(list); };
}

rankings::ListFetch Rows(int count) {
    rankings::ListFetch fetch;
    fetch.outcome.status = 200;
    fetch.rows.resize(static_cast<std::size_t>(count));
    return fetch;
}

TEST(ListWorker, WaitsItsDelayThenClearsAndTellsTheRowsAtOnce) {
    RecordingList list;
    rankings::ListWorker worker;
    worker.Start({300, [](std::stop_token) { return Rows(17); }}, Directly(list));
    worker.Join();
    EXPECT_EQ(list.Seen(), (std::vector<std::string>{"clear", "rows:17"}));
    EXPECT_GE(list.FirstAt(), 0.29);
}

TEST(ListWorker, ANewStartSupersedesTheFetchInFlightWithoutWaiting) {
    RecordingList older;
    RecordingList newer;
    rankings::ListWorker worker;
    worker.Start({0,
                  [](std::stop_token stop) {
                      jobs::Pause(stop, 60000);  // a list host that does not answer
                      return Rows(17);
                  }},
                 Directly(older));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto start = Clock::now();
    worker.Start({0, [](std::stop_token) { return Rows(17); }}, Directly(newer));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.1);
    worker.Join();
    EXPECT_EQ(older.Seen(), std::vector<std::string>{"clear"});  // its rows never come
    EXPECT_EQ(newer.Seen(), (std::vector<std::string>{"clear", "rows:17"}));
}

TEST(ListWorker, AStopDuringTheDelayTellsNothing) {
    RecordingList list;
    rankings::ListWorker worker;
    worker.Start({60000, [](std::stop_token) { return Rows(17); }}, Directly(list));
    worker.Stop();
    worker.Join();
    EXPECT_TRUE(list.Seen().empty());
}

}  // namespace
