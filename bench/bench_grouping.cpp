// Grouping the collection-API hits by title while fifty sources answer three pages of
// twenty hits each: the whole search with and without grouping, and the longest time the
// grouping takes over one source's answer (what the window's thread does per batch).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "bench/grouping_answers.h"
#include "extract/gbk_literal.h"
#include "search/search_worker.h"
#include "search/title_groups.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Takes the reports as the window does, grouping the rows when asked to, and times each
// source's batch: its rows up to its record.
class GroupingSink final : public search::WorkerSink {
public:
    explicit GroupingSink(bool grouping) : grouping_(grouping) {}

    void SetSearching(bool) override {}
    void ClearRows() override { groups_.Clear(); }
    void SetStatus(const Text&) override {}
    void AppendRow(const search::ResultRow& row) override {
        // The thread's own time: on a busy machine the wall clock also counts the time the
        // sources' threads had the cores.
        const double start = ThreadCpuMs();
        if (grouping_) groups_.Add(row);
        ++rows_;
        batch_ += ThreadCpuMs() - start;
    }
    void SiteDone(const search::SiteRecord&) override {
        longest_ = std::max(longest_, batch_);
        total_ += batch_;
        batch_ = 0;
    }
    void ShowFinalMessage(const Text&) override { finished_ = Clock::now(); }

    const bool grouping_;
    search::TitleGroups groups_;
    int rows_ = 0;
    double batch_ = 0, longest_ = 0, total_ = 0;
    Clock::time_point finished_{};
};

// The window's thread: one long-lived thread that runs the reports in the order they were
// posted, as the window's event loop does.
class WindowThread final {
public:
    WindowThread()
        : thread_([this](std::stop_token stop) {
              while (true) {
                  std::function<void()> next;
                  {
                      std::unique_lock lock(mutex_);
                      if (!posted_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
                      next = std::move(queue_.front());
                      queue_.pop_front();
                  }
                  next();
              }
          }) {}
    void Post(std::function<void()> report) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(report));
        }
        posted_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable_any posted_;
    std::deque<std::function<void()>> queue_;
    std::jthread thread_;  // last: stopped and joined first
};

struct Run {
    double wallMs, longestBatchMs, groupingMs;
    int rows, groups;
};

Run Search(WindowThread& window, const search::SourceSettings& sources, bool grouping) {
    auto sink = std::make_shared<GroupingSink>(grouping);
    search::SearchWorker worker;
    std::promise<void> done;
    const auto start = Clock::now();
    worker.Start({base::SiteRoots{}, sources, "星河"_gbk},
                 [&window, sink](jobs::Report<search::WorkerSink> report) {
                     window.Post([sink, report = std::move(report)] { report(*sink); });
                 });
    worker.Join();
    window.Post([&done] { done.set_value(); });
    done.get_future().wait();
    return {Milliseconds(sink->finished_ - start).count(), sink->longest_, sink->total_,
            sink->rows_, static_cast<int>(sink->groups_.Size())};
}

// range(0): 1 when the sources take 50 to 300 ms per page, 0 when they answer at once.
// The search is timed without and with grouping in turn in every iteration, so a busy
// machine slows both alike.
void GroupingWhileSourcesAnswer(benchmark::State& state) {
    testsupport::LoopbackServer server;
    const search::SourceSettings sources = benchgrouping::RouteSources(server, state.range(0) != 0);
    WindowThread window;
    Search(window, sources, true);  // warm-up: connections, the converters, the transliterator
    double plain = 0, grouped = 0, longest = 0, grouping = 0;
    int runs = 0, rows = 0, groups = 0;
    for (auto _ : state) {
        const Run without = Search(window, sources, false);
        const Run with = Search(window, sources, true);
        plain += without.wallMs;
        grouped += with.wallMs;
        longest = std::max(longest, with.longestBatchMs);
        grouping += with.groupingMs;
        rows = with.rows;
        groups = with.groups;
        ++runs;
    }
    state.counters["sources"] = benchgrouping::kSources;
    state.counters["rows"] = rows;
    state.counters["title_rows"] = groups;
    state.counters["plain_ms"] = plain / runs;
    state.counters["grouped_ms"] = grouped / runs;
    state.counters["ratio"] = grouped / plain;     // at most 1.05
    state.counters["longest_batch_ms"] = longest;  // at most 16
    state.counters["grouping_ms"] = grouping / runs;
}

BENCHMARK(GroupingWhileSourcesAnswer)
    ->ArgName("delays")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
